// A row lock that cannot be taken for any reason but another user's hold (here
// the main connection cannot lock rows at all) is a failure like any other:
// the key ends with the error box, told once, and never says that another
// user holds the record (ZVE027, ZVE028). Nothing is written and no edit opens.
#include "activity/frmActvtyMast.h"
#include "masters/FrmEmp.h"
#include "masters/frmCompanySetup.h"
#include "masters/frmDepartment.h"
#include "masters/frmEmpMngrAssgn.h"
#include "masters/frmHolidayMaster.h"
#include "support/FormActions.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include <QFile>
#include <QLabel>
#include <functional>

namespace {

struct LockCase {
    const char *label;
    std::function<QDialog *(zv::fw::FormServices)> make;
    // The filter's answer that brings the record the key acts on; empty: the form shows it itself.
    QStringList chosen;
    Qt::Key key;
};
void PrintTo(const LockCase &c, std::ostream *os) { *os << c.label; }

const QStringList kDepartment{"1", "Accounts"};
const QStringList kEmployee{"E007", "ASHA RAO", "Clerk", "Accounts", "7", "ASHA"};
const QStringList kMapping{"", "RAVI", "", "3"};
const QStringList kActivity{"5", "", "", ""};

const LockCase kCases[] = {
    {"DepartmentModify", [](auto s) { return new frmDepartment(nullptr, s); }, kDepartment, Qt::Key_F3},
    {"DepartmentDelete", [](auto s) { return new frmDepartment(nullptr, s); }, {"9", "Stores"}, Qt::Key_F4},
    {"DesignationModify", [](auto s) { return new frmDesignation(nullptr, s); }, {"1", "Clerk"}, Qt::Key_F3},
    {"CompanyModify", [](auto s) { return new frmCompanySetup(nullptr, s); }, {}, Qt::Key_F3},
    {"EmployeeDelete", [](auto s) { return new FrmEmp(nullptr, s); }, kEmployee, Qt::Key_F4},
    {"HolidayDetailDelete", [](auto s) { return new frmHolidayMaster(nullptr, s); }, {"4", "2026"}, Qt::Key_F7},
    {"MappingModify", [](auto s) { return new frmEmpMngrAssgn(nullptr, s); }, kMapping, Qt::Key_F3},
    {"MappingDelete", [](auto s) { return new frmEmpMngrAssgn(nullptr, s); }, kMapping, Qt::Key_F4},
    {"ActivityModify", [](auto s) { return new zv::activity::frmActvtyMast(nullptr, s); }, kActivity, Qt::Key_F3},
    {"ActivityDelete", [](auto s) { return new zv::activity::frmActvtyMast(nullptr, s); }, kActivity, Qt::Key_F4},
    {"ActivityDetailModify", [](auto s) { return new zv::activity::frmActvtyMast(nullptr, s); }, kActivity,
     Qt::Key_F6},
    {"ActivityDetailDelete", [](auto s) { return new zv::activity::frmActvtyMast(nullptr, s); }, kActivity,
     Qt::Key_F7},
};

class RowLockFailure : public ProductionDbTest, public ::testing::WithParamInterface<LockCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        insert("INSERT INTO Dept_Mast (Sys_Dept_Num, Dept_Desc) VALUES (9, 'Stores')");   // no employee in it
        insert("INSERT INTO Cmpny_Mast (Cmpny_Name, City) VALUES ('Acme', 'Pune')");
        other.execute("UPDATE Cmpny_Mast SET Sys_Lock_Num = Sys_Cmpny_Num");
        insert("INSERT INTO Holday_List_Det (Sys_Holday_List_Num, Holday_Date, Holday_Desc) VALUES (4, '2026-10-02', "
               "'Gandhi Jayanti')");
        insert("INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Dept_Num, Sys_Emp_Num, Start_Date, End_Date, "
               "Sys_Const_Num, Assign_By) VALUES (5, 1, 7, '2026-11-09', '2026-11-30', 14, 0)");
    }
    void TearDown() override {
        form.reset();
        ProductionDbTest::TearDown();
    }
    QString rows() {
        return rowsOf({"Dept_Mast", "Desg_Mast", "Emp_Mast", "Cmpny_Mast", "Holday_List_Hdr", "Holday_List_Det",
                       "Emp_Spvr_Mapg_Hdr", "Emp_Spvr_Mapg_Det", "Actvty_Mast", "Actvty_Mast_Det"});
    }
    QStringList boxes() const { return messages.told(); }
    std::unique_ptr<QDialog> form;
};

TEST_P(RowLockFailure, IsToldAsTheFailureItIsAndEndsTheKey) {
    const LockCase &c = GetParam();
    answers.filter = [&](const QString &) { return c.chosen; };
    form.reset(c.make(answers.forms()));
    showForm(*form);
    if (!c.chosen.isEmpty())
        key(*form, Qt::Key_F8);
    auto &data = static_cast<zv::fw::DataForm &>(*form);
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(" / ").toStdString();
    const QString before = rows();

    // The main connection now reads but cannot lock a row.
    const QString path = modCommon::gConn->path();
    modCommon::gConn->close();
    modCommon::gConn->open(path, zv::db::Connection::Mode::ReadOnly);
    ASSERT_TRUE(modCommon::MainConnectionIsOpen());

    messages.answer(zv::ui::vbYes);   // a delete's question
    key(*form, c.key);
    QApplication::processEvents();
    const QStringList told = boxes();
    ASSERT_EQ(told.size(), 1) << messages.prompts().join(" / ").toStdString();
    EXPECT_TRUE(told.first().contains("cannot be locked")) << told.first().toStdString();
    const QString status = data.lblStatus->text();
    EXPECT_FALSE(status.startsWith("ZVE027") || status.startsWith("ZVE028")) << status.toStdString();
    EXPECT_FALSE(data.isEditing());
    EXPECT_FALSE(data.rowLocked());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(rows(), before);
}

INSTANTIATE_TEST_SUITE_P(DataForms, RowLockFailure, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LockCase> &info) { return std::string(info.param.label); });

} // namespace
