// A row lock that cannot be taken for any reason but another user's hold (here
// the main connection cannot lock rows at all) is a failure like any other:
// the key ends with the error box, told once, and never says that another
// user holds the record (ZVE027, ZVE028). Nothing is written and no edit opens.
#include "framework/DataForm.h"
#include "support/FormActions.h"
#include "DataForms.h"
#include <QFile>
#include <QLabel>

namespace {

// Every key of every described form that takes a row lock.
using LockCase = OfForm<LockKey>;
std::vector<LockCase> lockCases() { return casesOf(&FormDescription::lockKeys); }

class RowLockFailure : public RegisteredDataForms, public ::testing::WithParamInterface<LockCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RegisteredDataForms::SetUp());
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
        RegisteredDataForms::TearDown();
    }
    QString rows() { return everyRow(); }
    QStringList boxes() const { return messages.told(); }
    std::unique_ptr<QDialog> form;
};

TEST_P(RowLockFailure, IsToldAsTheFailureItIsAndEndsTheKey) {
    const LockCase &c = GetParam();
    answers.filter = [&](const QString &) { return c.chosen; };
    form.reset(zv::forms::createForm(c.form));
    ASSERT_TRUE(form);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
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

INSTANTIATE_TEST_SUITE_P(DataForms, RowLockFailure, ::testing::ValuesIn(lockCases()),
                         [](const ::testing::TestParamInfo<LockCase> &info) { return std::string(info.param.label); });

// A form whose edit locks a row has the keys that take its locks described.
TEST(RowLockKeys, EveryFormWhoseEditLocksARowHasThem) {
    for (const FormDescription &d : formDescriptions())
        if (std::any_of(d.edits.begin(), d.edits.end(), [](const Edit &e) { return e.row.table != nullptr; }))
            EXPECT_FALSE(d.lockKeys.empty()) << d.name.toStdString();
}

} // namespace
