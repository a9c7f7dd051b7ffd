// Two administrators on one file. The form has shown a record; then another
// administrator (the second connection) saves a change to it. An edit opened
// afterwards, without a refresh, starts from the record as stored, and its Ok
// never writes the old screen back over the other's change. A record gone
// meanwhile is told when the key is pressed, or at Ok when it went after the
// edit opened, with the form's status and no box.
#include "activity/frmActvtyMast.h"
#include "framework/DataForm.h"
#include "DataForms.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using form_descriptions::kActivity;
using form_descriptions::kEmployee;
using form_descriptions::kMapping;

// A box's text as the user reads it: a line edit's text, a list's chosen entry.
QString shownIn(QDialog &form, const char *name) {
    if (auto *combo = form.findChild<QComboBox *>(QLatin1String(name)))
        return combo->currentText();
    auto *box = form.findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(box, nullptr) << name;
    return box ? box->text() : QString();
}

class TwoAdministrators : public EditForms {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditForms::SetUp());
        // An entry date the fixed clock's today allows, and a line to change.
        other.execute("UPDATE Actvty_Mast SET Entry_Date = '2026-09-05' WHERE Sys_Actvty_Num = 5");
        insert("INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Actvty_Line_Num, Sys_Dept_Num, Sys_Emp_Num, "
               "Start_Date, End_Date, Sys_Const_Num, Assign_By) VALUES (5, 11, 1, 7, '2026-11-09', '2026-11-30', 14, 0)");
        // Someone who heads no mapping: another manager for the relationship.
        insert("INSERT INTO Emp_Mast (Sys_Emp_Num, Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num, Emp_Shrt_Name) "
               "VALUES (9, 'E009', 'MEERA NAIR', 2, 1, 'MEERA')");
    }
    // The form shown on the case's record, no edit open yet.
    std::unique_ptr<QDialog> showRecord(const QString &formName, const QStringList &chosen, bool company) {
        EditCase view;
        view.form = formName;
        view.chosen = chosen;
        view.company = company;
        view.label = "";
        return openEdit(view);
    }
    QString said(zv::fw::DataForm &form) {
        return messages.prompts().join(QStringLiteral(" / ")) + QStringLiteral(" | ") + form.lblStatus->text();
    }
};

// One edit path: the other administrator's change, what the edit must open
// with, and what is stored after this administrator's Ok.
struct Overwrite {
    const char *label;
    QString form;
    QStringList chosen;              // the filter's answer; empty: the form shows its record itself
    bool company = false;            // the company's row is needed
    QList<Qt::Key> keys;             // the keys that open the edit
    bool password = false;           // the last key asks the administrator's password
    const char *change;              // committed by the other administrator after the form showed the record
    const char *box;                 // the box that shows the changed value
    QString shown;                   // ... as the edit opens
    const char *stored;              // the changed value read back after Ok
    QString kept;                    // ... as the other administrator saved it
    QList<QPair<const char *, QString>> typed = {};   // what this administrator changes; empty: nothing
    QList<QPair<const char *, QString>> valid = {};   // boxes the save needs that the seeded row lacks
};
void PrintTo(const Overwrite &c, std::ostream *os) { *os << c.label; }

std::vector<Overwrite> overwriteCases() {
    const std::vector<Overwrite> paths = {
        {"ActivityHeader", zv::forms::names::frmActvtyMast, kActivity, false, {Qt::Key_F3}, false,
         "UPDATE Actvty_Mast SET Actvty_Desc = 'Fire drill, all floors' WHERE Sys_Actvty_Num = 5", "txtActDesc",
         "Fire drill, all floors", "SELECT Actvty_Desc FROM Actvty_Mast WHERE Sys_Actvty_Num = 5",
         "Fire drill, all floors", {{"txtRemarks", "Every month"}}},
        {"ActivityLine", zv::forms::names::frmActvtyMast, kActivity, false, {Qt::Key_F6}, false,
         "UPDATE Actvty_Mast_Det SET End_Date = '2026-11-27' WHERE Sys_Actvty_Line_Num = 11", "txtEndDate",
         "27-Nov-2026", "SELECT End_Date FROM Actvty_Mast_Det WHERE Sys_Actvty_Num = 5", "2026-11-27"},
        {"Relationship", zv::forms::names::frmEmpMngrAssgn, kMapping, false, {Qt::Key_F3}, false,
         "UPDATE Emp_Spvr_Mapg_Hdr SET Sys_Emp_Num = 9 WHERE Sys_Mapg_Num = 3", "cmbManager", "MEERA NAIR - Manager",
         "SELECT Sys_Emp_Num FROM Emp_Spvr_Mapg_Hdr WHERE Sys_Mapg_Num = 3", "9"},
        {"TransactionPeriod", zv::forms::names::frmParameter, {}, false, {Qt::Key_F3}, false,
         "UPDATE Parm SET Start_Period = '2027-04-01', End_Period = '2028-03-31'", "dtpStartPeriod", "01-Apr-2027",
         "SELECT date(Start_Period) FROM Parm", "2027-04-01"},
        {"Department", zv::forms::names::frmDepartment, {"1", "Accounts"}, false, {Qt::Key_F3}, false,
         "UPDATE Dept_Mast SET Dept_Desc = 'Accounts and Audit' WHERE Sys_Dept_Num = 1", "txtDeptName",
         "Accounts and Audit", "SELECT Dept_Desc FROM Dept_Mast WHERE Sys_Dept_Num = 1", "Accounts and Audit"},
        {"Designation", zv::forms::names::frmDesignation, {"1", "Clerk"}, false, {Qt::Key_F3}, false,
         "UPDATE Desg_Mast SET Desg_Name = 'Senior Clerk' WHERE Sys_Desg_Num = 1", "txtDesgName", "Senior Clerk",
         "SELECT Desg_Name FROM Desg_Mast WHERE Sys_Desg_Num = 1", "Senior Clerk"},
        {"Employee", zv::forms::names::FrmEmp, kEmployee, false, {Qt::Key_F3}, true,
         "UPDATE Emp_Mast SET Email_ID = 'asha.rao@example.com' WHERE Sys_Emp_Num = 7", "txtemail",
         "asha.rao@example.com", "SELECT Email_ID FROM Emp_Mast WHERE Sys_Emp_Num = 7", "asha.rao@example.com",
         {{"txtEmpName", "ASHA R RAO"}},
         {{"txtEmpPassWord", "pass1"}, {"txtConfirmPassword", "pass1"}}},
        {"Company", zv::forms::names::frmCompanySetup, {}, true, {Qt::Key_F3}, false,
         "UPDATE Cmpny_Mast SET Wsite_Addr = 'www.acme.example.in' WHERE Sys_Cmpny_Num = 1", "txtweb",
         "www.acme.example.in", "SELECT Wsite_Addr FROM Cmpny_Mast WHERE Sys_Cmpny_Num = 1", "www.acme.example.in",
         {{"txtcity", "Mumbai"}}},
    };
    // Each path with nothing changed, and where the form has another field, with it changed.
    std::vector<Overwrite> all;
    for (const Overwrite &p : paths) {
        Overwrite untouched = p;
        untouched.typed.clear();
        all.push_back(untouched);
        if (!p.typed.isEmpty())
            all.push_back(p);
    }
    return all;
}

class StaleScreen : public TwoAdministrators, public ::testing::WithParamInterface<Overwrite> {};

TEST_P(StaleScreen, NeverWritesOverTheOthersSave) {
    const Overwrite &c = GetParam();
    const std::unique_ptr<QDialog> form = showRecord(c.form, c.chosen, c.company);
    ASSERT_TRUE(form);
    auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->isEditing());
    ASSERT_NE(scalar(c.stored).toString(), c.kept) << "the case changes nothing";

    other.execute(QString::fromLatin1(c.change));
    EditCase edit;
    edit.keys = c.keys;
    edit.password = c.password;
    openAgain(*form, edit);
    ASSERT_TRUE(data->isEditing()) << said(*data).toStdString();
    EXPECT_EQ(shownIn(*form, c.box), c.shown) << "the edit opened on the screen, not on the record as stored";

    for (const auto &[box, text] : c.valid + c.typed)
        form->findChild<QLineEdit *>(QLatin1String(box))->setText(text);
    key(*form, Qt::Key_F9);
    ASSERT_FALSE(data->isEditing()) << said(*data).toStdString();
    EXPECT_TRUE(data->lblStatus->text().startsWith("ZVE002")) << said(*data).toStdString();
    EXPECT_EQ(scalar(c.stored).toString(), c.kept) << "the other administrator's change was written over";
    for (const auto &[box, text] : c.typed)
        EXPECT_EQ(shownIn(*form, box), text) << box;
}

INSTANTIATE_TEST_SUITE_P(DataForms, StaleScreen, ::testing::ValuesIn(overwriteCases()),
                         [](const ::testing::TestParamInfo<Overwrite> &info) {
                             return std::string(info.param.label) + (info.param.typed.isEmpty() ? "_Unchanged" : "_Changed");
                         });

// Every form whose edit holds a row lock has its edit path above.
TEST(TwoAdministratorsCases, EveryLockedEditHasItsCase) {
    for (const EditCase &e : editCases()) {
        if (!e.row.table)
            continue;
        const auto paths = overwriteCases();
        EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [&](const Overwrite &o) { return o.form == e.form; }))
            << e.form.toStdString();
    }
}

// A record another administrator deleted after the form showed it.
struct Gone {
    const char *label;
    QString form;
    QStringList chosen;
    QList<Qt::Key> opened;   // an edit opened before the delete; empty: none
    const char *change;      // the other administrator's delete
    Qt::Key key;             // the key that meets it
    QString status;          // the status the form then shows
    // What the form shows afterwards: the grid's lines, the activity's description.
    std::function<void(QDialog &)> after = {};
};
void PrintTo(const Gone &c, std::ostream *os) { *os << c.label; }

const char *const kLineDeleted = "DELETE FROM Actvty_Mast_Det WHERE Sys_Actvty_Line_Num = 11";
// As another administrator's Ok of a line's change writes it: anew, under a new key.
const char *const kLineRewritten =
    "DELETE FROM Actvty_Mast_Det WHERE Sys_Actvty_Line_Num = 11; "
    "INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Actvty_Line_Num, Sys_Dept_Num, Sys_Emp_Num, Start_Date, "
    "End_Date, Sys_Const_Num, Assign_By) VALUES (5, 12, 1, 7, '2026-11-09', '2026-11-27', 14, 0);";
const char *const kActivityDeleted =
    "DELETE FROM Actvty_Mast_Freq WHERE Sys_Actvty_Num = 5; DELETE FROM Actvty_Mast_Det WHERE Sys_Actvty_Num = 5; "
    "DELETE FROM Actvty_Mast WHERE Sys_Actvty_Num = 5;";
const char *const kMappingDeleted =
    "DELETE FROM Emp_Spvr_Mapg_Det WHERE Sys_Mapg_Num = 3; DELETE FROM Emp_Spvr_Mapg_Hdr WHERE Sys_Mapg_Num = 3;";

void showsLines(QDialog &form, QList<qint64> keys) {
    QList<qint64> shown;
    for (const auto &l : static_cast<zv::activity::frmActvtyMast &>(form).dgdAM->lines())
        shown.append(l.line);
    EXPECT_EQ(shown, keys) << "the grid was not read again";
}
void showsNoActivity(QDialog &form) {
    auto &activity = static_cast<zv::activity::frmActvtyMast &>(form);
    EXPECT_EQ(activity.activityKey(), 0);
    EXPECT_TRUE(activity.txtActDesc->text().isEmpty());
    EXPECT_TRUE(activity.dgdAM->lines().isEmpty());
}

std::vector<Gone> goneCases() {
    const QString activity = zv::forms::names::frmActvtyMast;
    const QString mapping = zv::forms::names::frmEmpMngrAssgn;
    const QString cannotModify = QStringLiteral("ZVE034 - Cannot modify.");
    return {
        {"LineDeletedThenDetailModify", activity, kActivity, {}, kLineDeleted, Qt::Key_F6, cannotModify,
         [](QDialog &f) { showsLines(f, {}); }},
        {"LineRewrittenThenDetailModify", activity, kActivity, {}, kLineRewritten, Qt::Key_F6, cannotModify,
         [](QDialog &f) { showsLines(f, {12}); }},
        {"ActivityDeletedThenDetailAdd", activity, kActivity, {}, kActivityDeleted, Qt::Key_F5, cannotModify,
         showsNoActivity},
        {"ActivityDeletedThenModify", activity, kActivity, {}, kActivityDeleted, Qt::Key_F3, cannotModify,
         showsNoActivity},
        {"ActivityDeletedThenDetailModify", activity, kActivity, {}, kActivityDeleted, Qt::Key_F6, cannotModify,
         showsNoActivity},
        // Gone after the edit opened (by a program that takes no row locks): told at Ok.
        {"LineDeletedInItsEntryThenOk", activity, kActivity, {Qt::Key_F6}, kLineDeleted, Qt::Key_F9, cannotModify,
         [](QDialog &f) { showsLines(f, {}); }},
        {"ActivityDeletedInALineEntryThenOk", activity, kActivity, {Qt::Key_F6}, kActivityDeleted, Qt::Key_F9,
         cannotModify, showsNoActivity},
        {"MappingDeletedThenModify", mapping, kMapping, {}, kMappingDeleted, Qt::Key_F3,
         QStringLiteral("ZVE034 - Cannot Modify. ")},
        {"MappingDeletedThenDetailAdd", mapping, kMapping, {}, kMappingDeleted, Qt::Key_F5,
         QStringLiteral("ZVE034 - Cannot Add. ")},
        {"PeriodDeletedThenModify", zv::forms::names::frmParameter, {}, {}, "DELETE FROM Parm", Qt::Key_F3,
         QStringLiteral("ZVE035")},
    };
}

class DeletedMeanwhile : public TwoAdministrators, public ::testing::WithParamInterface<Gone> {};

TEST_P(DeletedMeanwhile, IsToldAtTheKey) {
    const Gone &c = GetParam();
    const std::unique_ptr<QDialog> form = showRecord(c.form, c.chosen, false);
    ASSERT_TRUE(form);
    auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
    ASSERT_NE(data, nullptr);
    for (Qt::Key k : c.opened)
        key(*form, k);
    ASSERT_EQ(data->isEditing(), !c.opened.isEmpty()) << said(*data).toStdString();

    other.executeScript(QString::fromLatin1(c.change));
    messages.clear();
    key(*form, c.key);
    EXPECT_TRUE(messages.prompts().isEmpty()) << "a box was shown: " << said(*data).toStdString();
    EXPECT_TRUE(data->lblStatus->text().startsWith(c.status)) << said(*data).toStdString();
    EXPECT_FALSE(data->isEditing()) << "an edit opened on a record that is gone";
    EXPECT_FALSE(data->rowLocked());
    if (c.after)
        c.after(*form);
}

INSTANTIATE_TEST_SUITE_P(DataForms, DeletedMeanwhile, ::testing::ValuesIn(goneCases()),
                         [](const ::testing::TestParamInfo<Gone> &info) { return std::string(info.param.label); });

// The period's edit holds its lock as the masters' edits do: a second
// administrator's Modify meanwhile is refused, shown the stored period.
TEST_F(TwoAdministrators, ThePeriodIsChangedByOneAdministratorAtATime) {
    const std::unique_ptr<QDialog> form = showRecord(zv::forms::names::frmParameter, {}, false);
    ASSERT_TRUE(form);
    auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
    ASSERT_NE(data, nullptr);
    {
        const auto held = other.lockRow(QStringLiteral("Parm"), 1);
        other.execute("UPDATE Parm SET Start_Period = '2027-04-01', End_Period = '2028-03-31'");
        key(*form, Qt::Key_F3);
        EXPECT_FALSE(data->isEditing());
        EXPECT_TRUE(data->lblStatus->text().startsWith("ZVE027")) << said(*data).toStdString();
        EXPECT_EQ(shownIn(*form, "dtpStartPeriod"), "01-Apr-2027");
    }
    key(*form, Qt::Key_F3);
    ASSERT_TRUE(data->isEditing()) << said(*data).toStdString();
    EXPECT_THROW(other.lockRow(QStringLiteral("Parm"), 1), zv::db::RowHeld);
}

} // namespace
