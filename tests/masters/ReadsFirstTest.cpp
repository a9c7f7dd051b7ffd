#include "MasterFixture.h"
#include "core/frmCheckPswd.h"
#include "masters/FrmEmp.h"
#include "masters/frmCompanySetup.h"
#include "masters/frmDepartment.h"
#include "masters/frmEmpMngrAssgn.h"
#include "masters/frmHolidayMaster.h"
#include "masters/frmParameter.h"
#include "support/FailingStatement.h"
#include "support/FormState.h"
#include "support/Modal.h"
#include "support/Organisation.h"
#include <QComboBox>
#include <functional>

// A key changes the screen and the mode only once its reads have succeeded:
// when the last read of a key fails (another user may have changed the rows
// its earlier reads found), the failure is told in one box and the form is
// left as it was: its mode, its boxes, lists and grid, its toolbars, its row
// lock and, after a Cancel, its status. Nothing is written.
namespace {

class MasterForms;
using Step = std::function<void(MasterForms &)>;

struct FailedKey {
    const char *label;
    std::function<QDialog *(zv::fw::FormServices)> make;
    QStringList chosen;     // when given, Select (F8) shows this record first
    Step arrange;           // the form brought to the key; what another user changed meanwhile
    Step press;             // the key
    const char *failing;    // the key's last read
    int skip = 0;           // earlier statements of the same text that the key runs
    bool footer = false;    // a footer key: the status line stays too (a header key or Esc clears it first)
};
void PrintTo(const FailedKey &k, std::ostream *os) { *os << k.label; }

// The masters over a small organisation, a third employee, a holiday line and the company.
class MasterForms : public MasterTest {
public:
    void SetUp() override {
        MasterTest::SetUp();
        seedOrganisation(other);
        insert("INSERT INTO Emp_Mast (Sys_Emp_Num, Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num, Emp_Shrt_Name, Pswd) "
               "VALUES (9, 'E009', 'CHITRA', 1, 1, 'CHITRA', ?)",
               {modCommon::EncodePassword("pass1")});
        insert("INSERT INTO Holday_List_Det (Sys_Holday_List_Num, Holday_Date, Holday_Desc) VALUES (4, '2026-10-02', "
               "'Gandhi Jayanti')");
        insert("INSERT INTO Cmpny_Mast (Cmpny_Name, City) VALUES ('Acme', 'Pune')");
        other.execute("UPDATE Cmpny_Mast SET Sys_Lock_Num = Sys_Cmpny_Num");
    }
    void TearDown() override {
        form.reset();
        MasterTest::TearDown();
    }
    zv::fw::DataForm &data() { return static_cast<zv::fw::DataForm &>(*form); }
    // The form shown, on the chosen record when one is given.
    void open(const std::function<QDialog *(zv::fw::FormServices)> &make, const QStringList &chosen) {
        answers.filter = [chosen](const QString &) { return chosen; };
        form.reset(make(answers.forms()));
        showForm(*form);
        if (!chosen.isEmpty())
            press(Qt::Key_F8);
    }
    // The key, while the first statement with `failing` in it (after skip
    // such statements) fails; then what it left waiting.
    void pressFailing(const Step &key, const char *failing, int skip = 0) {
        modCommon::CloseMainConnection();   // opened again under the watch
        {
            const FailingStatement watch("ZV-DATA.mdb", failing, skip);
            key(*this);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(watch.failed()) << "the read was not reached: " << messages.prompts().join(" / ").toStdString();
        }
        QApplication::processEvents();
    }
    template <class F>
    F &as() {
        return static_cast<F &>(*form);
    }
    void press(Qt::Key k) { key(*form, k); }
    void escNo() {
        messages.answer(zv::ui::vbNo);
        press(Qt::Key_Escape);
    }
    void withPassword(Qt::Key k) {
        onModal<frmCheckPswd>([](frmCheckPswd *prompt) {
            QTest::keyClicks(prompt->txtPassword, "admin");
            QTest::keyClick(prompt->txtPassword, Qt::Key_Return);
        });
        press(k);
    }
    void chooseManager(const QString &name) {
        QComboBox *box = as<frmEmpMngrAssgn>().cmbManager;
        const int at = box->findText(name, Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << name.toStdString();
        box->setCurrentIndex(at);
    }
    // Another user removes the mapping on the screen, or the holiday list.
    void mappingGone() { other.executeScript("DELETE FROM Emp_Spvr_Mapg_Det; DELETE FROM Emp_Spvr_Mapg_Hdr;"); }
    void listGone() { other.executeScript("DELETE FROM Holday_List_Det; DELETE FROM Holday_List_Hdr;"); }
    QString rows() {
        return rowsOf({"Dept_Mast", "Desg_Mast", "Emp_Mast", "Cmpny_Mast", "Holday_List_Hdr", "Holday_List_Det",
                       "Emp_Spvr_Mapg_Hdr", "Emp_Spvr_Mapg_Det", "Parm"});
    }
    QStringList boxes() const { return messages.told(); }

    std::unique_ptr<QDialog> form;
};

class ReadsFirst : public MasterForms, public ::testing::WithParamInterface<FailedKey> {};

const QStringList kMapping{"", "RAVI", "", "3"};
const char *const kMappingLines = "FROM Emp_Spvr_Mapg_Det Det";
const char *const kManagersOffered = "WHERE EM.Sys_Emp_Num NOT IN (SELECT Sys_Emp_Num FROM Emp_Spvr_Mapg_Hdr";
const char *const kEmployeesOffered = "WHERE EM.Sys_Emp_Num <> ? AND EM.Sys_Emp_Num NOT IN";
const char *const kHolidayLines = "SELECT Holday_Date, Holday_Desc, Sys_Holday_List_Line_Num";
const char *const kHolidayYear = "SELECT Fincl_Year FROM Holday_List_Hdr WHERE Sys_Holday_List_Num";
const char *const kDepartmentName = "SELECT Dept_Desc FROM Dept_Mast WHERE";
const char *const kCompany = "FROM Cmpny_Mast ORDER BY Sys_Cmpny_Num LIMIT 1";
const char *const kDepartments = "SELECT Sys_Dept_Num, Dept_Desc FROM Dept_Mast ORDER BY Dept_Desc";
const char *const kPeriod = "SELECT Start_Period, End_Period FROM Parm";

QDialog *mapping(zv::fw::FormServices s) { return new frmEmpMngrAssgn(nullptr, s); }
QDialog *holiday(zv::fw::FormServices s) { return new frmHolidayMaster(nullptr, s); }
QDialog *department(zv::fw::FormServices s) { return new frmDepartment(nullptr, s); }

const Step nothing = [](MasterForms &) {};
const Step f3 = [](MasterForms &t) { t.press(Qt::Key_F3); };
const Step f5 = [](MasterForms &t) { t.press(Qt::Key_F5); };
const Step f10 = [](MasterForms &t) { t.press(Qt::Key_F10); };
const Step f11 = [](MasterForms &t) { t.press(Qt::Key_F11); };
const Step escNo = [](MasterForms &t) { t.escNo(); };
const Step newManager = [](MasterForms &t) {
    t.press(Qt::Key_F3);
    t.chooseManager("CHITRA");
};

const FailedKey kKeys[] = {
    // The relationship's header keys, the mapping removed meanwhile: what was
    // read first says it is gone, the mapping's lines cannot be read.
    {"MappingRefreshGone", mapping, kMapping, [](MasterForms &t) { t.mappingGone(); }, f11, kMappingLines},
    {"MappingModifyGone", mapping, kMapping, [](MasterForms &t) { t.mappingGone(); }, f3, kMappingLines},
    {"MappingDeleteGone", mapping, kMapping, [](MasterForms &t) { t.mappingGone(); },
     [](MasterForms &t) { t.press(Qt::Key_F4); }, kMappingLines},
    {"MappingLineAddGone", mapping, kMapping, [](MasterForms &t) { t.mappingGone(); }, f5, kMappingLines},
    {"MappingLineDeleteGone", mapping, kMapping, [](MasterForms &t) { t.mappingGone(); },
     [](MasterForms &t) { t.press(Qt::Key_F7); }, kMappingLines},
    // ... and with the mapping there.
    {"MappingModify", mapping, kMapping, nothing, f3, kManagersOffered},
    {"MappingLineAdd", mapping, kMapping, nothing, f5, kEmployeesOffered},
    {"MappingAddLineAdd", mapping, {},
     [](MasterForms &t) {
         t.press(Qt::Key_F2);
         t.chooseManager("CHITRA");
     },
     f5, kEmployeesOffered},
    // Cancel, and No at Esc, in each edit.
    {"MappingModifyCancel", mapping, kMapping, newManager, f10, kMappingLines, 0, true},
    {"MappingModifyEscNo", mapping, kMapping, newManager, escNo, kMappingLines},
    {"MappingLineCancel", mapping, kMapping, f5, f10, kMappingLines, 0, true},
    {"MappingLineEscNo", mapping, kMapping, f5, escNo, kMappingLines},

    {"HolidayRefreshGone", holiday, {"4", "2026"}, [](MasterForms &t) { t.listGone(); }, f11, kHolidayLines},
    {"HolidayLineDeleteGone", holiday, {"4", "2026"},
     [](MasterForms &t) { t.other.execute("DELETE FROM Holday_List_Det"); },
     [](MasterForms &t) { t.press(Qt::Key_F7); }, kHolidayLines},
    {"HolidayLineCancel", holiday, {"4", "2026"}, f5, f10, kHolidayYear, 0, true},
    {"HolidayLineEscNo", holiday, {"4", "2026"}, f5, escNo, kHolidayYear},

    {"DepartmentModify", department, {"1", "Accounts"}, nothing, f3, kDepartmentName},
    {"DepartmentCancel", department, {"1", "Accounts"}, f3, f10, kDepartmentName, 0, true},
    {"DepartmentEscNo", department, {"1", "Accounts"}, f3, escNo, kDepartmentName},
    {"DepartmentReset", department, {"1", "Accounts"}, f3,
     [](MasterForms &t) { MasterTest::clickFooter(t.data(), "Reset"); }, kDepartmentName, 0, true},

    {"CompanyModify", [](auto s) { return new frmCompanySetup(nullptr, s); }, {}, nothing, f3, kCompany, 1},
    {"CompanyCancel", [](auto s) { return new frmCompanySetup(nullptr, s); }, {}, f3, f10, kCompany, 0, true},

    {"EmployeeModify", [](auto s) { return new FrmEmp(nullptr, s); }, {"E007", "ASHA RAO", "", "", "7"}, nothing,
     [](MasterForms &t) { t.withPassword(Qt::Key_F3); }, kDepartments, 1},
    {"EmployeeCancel", [](auto s) { return new FrmEmp(nullptr, s); }, {"E007", "ASHA RAO", "", "", "7"},
     [](MasterForms &t) { t.withPassword(Qt::Key_F3); }, f10, kDepartments, 0, true},

    {"ParameterRefresh", [](auto s) { return new frmParameter(nullptr, s); }, {}, nothing, f11, kPeriod},
    {"ParameterCancel", [](auto s) { return new frmParameter(nullptr, s); }, {}, f3, f10, kPeriod, 0, true},
    {"ParameterEscNo", [](auto s) { return new frmParameter(nullptr, s); }, {}, f3, escNo, kPeriod},
};

TEST_P(ReadsFirst, AKeyWhoseLastReadFailsLeavesTheFormAsItWas) {
    const FailedKey &k = GetParam();
    open(k.make, k.chosen);
    k.arrange(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(boxes().isEmpty()) << messages.prompts().join(" / ").toStdString();
    const std::string state = formState(data(), k.footer);
    const QString before = rows();

    messages.clear();
    pressFailing(k.press, k.failing, k.skip);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(boxes().size(), 1) << messages.prompts().join(" / ").toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(formState(data(), k.footer), state);
    EXPECT_EQ(rows(), before);
}

INSTANTIATE_TEST_SUITE_P(Masters, ReadsFirst, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<FailedKey> &info) { return std::string(info.param.label); });

// A save whose write succeeded stands on the screen when the read after it
// fails: the failure is told once, the saved status shows, the edit is over
// (no second Ok could write it again) and the row is written once.
struct SaveThenFail {
    const char *label;
    std::function<QDialog *(zv::fw::FormServices)> make;
    QStringList chosen;
    Step edit;              // the edit opened and filled
    const char *failing;    // the read after the write
    const char *saved;      // the status code of the save
    const char *written;    // counts 1 once the save is written
};
void PrintTo(const SaveThenFail &k, std::ostream *os) { *os << k.label; }

const SaveThenFail kSaves[] = {
    {"EmployeeWithANewDesignation", [](auto s) { return new FrmEmp(nullptr, s); }, {},
     [](MasterForms &t) {
         t.press(Qt::Key_F2);
         auto &f = t.as<FrmEmp>();
         f.txtEmpno->setText("E010");
         f.txtEmpName->setText("Mani");
         f.cmbDesignation->setEditText("Keeper");
         f.CboDepartment->setEditText("Accounts");
         f.txtUserID->setText("MANI");
         f.txtEmpPassWord->setText("pass12");
         f.txtConfirmPassword->setText("pass12");
     },
     "SELECT Sys_Desg_Num, Desg_Name FROM Desg_Mast ORDER BY Desg_Name", "ZVE003",
     "SELECT count(*) FROM Emp_Mast WHERE Emp_Num = 'E010'"},
    {"HolidayLine", holiday, {"4", "2026"},
     [](MasterForms &t) {
         t.press(Qt::Key_F5);
         auto &f = t.as<frmHolidayMaster>();
         f.dtpHolDate->setText("15-Aug-2026");
         f.txtHolidayDescription->setText("Independence Day");
     },
     kHolidayLines, "ZVE003", "SELECT count(*) FROM Holday_List_Det WHERE Holday_Date = '2026-08-15'"},
    {"MappingLine", mapping, kMapping,
     [](MasterForms &t) {
         t.press(Qt::Key_F5);
         t.as<frmEmpMngrAssgn>().cmbEmpName->setCurrentIndex(0);
     },
     kMappingLines, "ZVE003", "SELECT count(*) FROM Emp_Spvr_Mapg_Det WHERE Sys_Emp_Num = 9"},
    {"MappingManagerChange", mapping, kMapping,
     [](MasterForms &t) {
         newManager(t);
         t.messages.answer(zv::ui::vbYes);   // the change's question
     },
     kMappingLines, "ZVE002", "SELECT count(*) FROM Emp_Spvr_Mapg_Hdr WHERE Sys_Emp_Num = 9"},
};

class SaveStands : public MasterForms, public ::testing::WithParamInterface<SaveThenFail> {};

TEST_P(SaveStands, WhenTheReadAfterItFails) {
    const SaveThenFail &k = GetParam();
    open(k.make, k.chosen);
    k.edit(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(data().isEditing());

    pressFailing([](MasterForms &t) { t.press(Qt::Key_F9); }, k.failing);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(boxes().size(), 1) << messages.prompts().join(" / ").toStdString();
    EXPECT_EQ(statusCode(data()), k.saved);
    EXPECT_FALSE(data().isEditing());
    EXPECT_FALSE(data().rowLocked());
    EXPECT_FALSE(data().footerButton("Ok")->isVisible());
    EXPECT_EQ(scalar(k.written).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Masters, SaveStands, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<SaveThenFail> &info) { return std::string(info.param.label); });

// A key that sets a box whose change reads: Cancel shows the stored period
// again, and its start date's change cannot read the status text for a year
// that another program stored and the form refuses. The failure is told once,
// in the form's box; the Cancel ends at the change and the edit stays open.
TEST_F(MasterForms, AKeyWhoseChangeOfABoxFailsEndsAtTheChange) {
    open([](auto s) { return new frmParameter(nullptr, s); }, {});
    press(Qt::Key_F3);
    other.execute("UPDATE Parm SET Start_Period = '1999-04-01'");
    ASSERT_TRUE(data().isEditing());
    ASSERT_TRUE(boxes().isEmpty()) << messages.prompts().join(" / ").toStdString();

    pressFailing([](MasterForms &t) { t.press(Qt::Key_F10); }, "FROM Err_Msg WHERE Err_Code");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(boxes().size(), 1) << messages.prompts().join(" / ").toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(as<frmParameter>().dtpStartPeriod->text(), "01-Apr-1999");
    EXPECT_TRUE(data().isEditing()) << "the Cancel went on after the change";
    EXPECT_TRUE(as<frmParameter>().dtpStartPeriod->isEnabled());
}

} // namespace
