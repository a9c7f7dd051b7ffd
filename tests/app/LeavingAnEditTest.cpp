// Every data form that asks the save question on leaving an edit: Esc asks
// it, No gives the edit up and leaves the form open in view, and the next
// Esc closes the form without asking again. Nothing is written.
//
// An edit that holds its row's lock owns it: the lock ends with the edit,
// whichever way the edit ends, and no other lock is taken while it is held.
#include "activity/ActivityForms.h"
#include "core/FormRegistry.h"
#include "core/frmCheckPswd.h"
#include "framework/DataForm.h"
#include "masters/MasterForms.h"
#include "support/FormActions.h"
#include "support/Modal.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include "DataForms.h"
#include "support/ShownBox.h"
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <set>
#include <stdexcept>

namespace {

// The edits that hold their row's lock.
std::vector<EditCase> lockedEdits() {
    std::vector<EditCase> locked;
    for (const EditCase &c : editCases())
        if (c.row.table)
            locked.push_back(c);
    return locked;
}

// The form's own row lock routine, reached as a key's step would reach it.
struct RowLocks : zv::fw::DataForm {
    static bool take(zv::fw::DataForm &form, const QString &table, qint64 key) {
        return bool((form.*(&RowLocks::takeRowLock))(table, key));
    }
    static zv::fw::DataForm::RowLockGuard guard(zv::fw::DataForm &form, const QString &table, qint64 key) {
        return (form.*(&RowLocks::takeRowLock))(table, key);
    }
};

class LeavingAnEdit : public EditForms {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditForms::SetUp());
        insert("INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Dept_Num, Sys_Emp_Num, Start_Date, End_Date, "
               "Sys_Const_Num, Assign_By) VALUES (5, 1, 7, '2026-11-09', '2026-11-30', 14, 0)");
        // Someone who reports to nobody yet: a mapping's line has an employee to choose.
        insert("INSERT INTO Emp_Mast (Sys_Emp_Num, Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num, Emp_Shrt_Name) "
               "VALUES (9, 'E009', 'MEERA NAIR', 1, 1, 'MEERA')");
    }
    // Whether another user can lock the edit's row now.
    bool rowFree(const EditRow &row) {
        try {
            other.lockRow(QString::fromLatin1(row.table), row.key);
            return true;
        } catch (const zv::db::DbError &) {
            return false;
        }
    }
    QByteArray digest() {
        QFile f(folder->productionDb());
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }
};

class EscNoEsc : public LeavingAnEdit, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EscNoEsc, GivesTheEditUpAndThenCloses) {
    const EditCase &c = GetParam();
    const std::unique_ptr<QDialog> form = openEdit(c);
    auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->isEditing());
    ASSERT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(" / ").toStdString();
    const QByteArray before = digest();

    messages.answer(zv::ui::vbNo);
    key(*form, Qt::Key_Escape);
    ASSERT_EQ(messages.prompts().size(), 1);
    EXPECT_TRUE(shownBox(messages, 0).prompt.startsWith("Do you want to save the changes you")) << shownBox(messages, 0).prompt.toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(data->isEditing());
    EXPECT_FALSE(data->rowLocked());

    messages.clear();
    key(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(" / ").toStdString();
    EXPECT_EQ(digest(), before);
}

INSTANTIATE_TEST_SUITE_P(DataForms, EscNoEsc, ::testing::ValuesIn(editCases()),
                         [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.label); });

// The ways an edit ends.
enum class End { Ok, Cancel, EscNo, CloseNo, CloseYes, RowGoneCancel };

struct EndCase {
    EditCase edit;
    End end;
};
void PrintTo(const EndCase &c, std::ostream *os) { *os << c.edit.label << " " << int(c.end); }

std::vector<EndCase> endCases() {
    std::vector<EndCase> all;
    for (const EditCase &c : lockedEdits())
        for (End e : {End::Ok, End::Cancel, End::EscNo, End::CloseNo, End::CloseYes, End::RowGoneCancel})
            all.push_back({c, e});
    return all;
}

std::string endName(const ::testing::TestParamInfo<EndCase> &info) {
    static const char *const names[] = {"Ok", "Cancel", "EscNo", "CloseNo", "CloseYes", "RowGoneCancel"};
    return std::string(info.param.edit.label) + "_" + names[int(info.param.end)];
}

class EditsLock : public LeavingAnEdit, public ::testing::WithParamInterface<EndCase> {};

// Held while the edit is open; free once it has ended, however it ended:
// saved, given up, left by the save question or the close box, or given up
// after another user deleted the row.
TEST_P(EditsLock, TheRowUntilTheEditEnds) {
    const EndCase &c = GetParam();
    const std::unique_ptr<QDialog> form = openEdit(c.edit);
    auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->isEditing());
    ASSERT_TRUE(data->rowLocked());
    ASSERT_FALSE(rowFree(c.edit.row));
    for (const auto &[box, text] : c.edit.valid)
        form->findChild<QLineEdit *>(QLatin1String(box))->setText(text);

    switch (c.end) {
    case End::Ok:
        key(*form, Qt::Key_F9);
        break;
    case End::Cancel:
        key(*form, Qt::Key_F10);
        break;
    case End::EscNo:
        messages.answer(zv::ui::vbNo);
        key(*form, Qt::Key_Escape);
        break;
    case End::CloseNo:
    case End::CloseYes:
        messages.answer(c.end == End::CloseNo ? zv::ui::vbNo : zv::ui::vbYes);
        form->close();
        break;
    case End::RowGoneCancel:
        other.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF; DELETE FROM %1 WHERE rowid = %2;")
                                .arg(QLatin1String(c.edit.row.table))
                                .arg(c.edit.row.key));
        key(*form, Qt::Key_F10);
        break;
    }
    // Closed, the form has ended with its edit; else the edit has ended.
    const bool closing = c.end == End::CloseNo || c.end == End::CloseYes;
    const std::string said = messages.prompts().join(" / ").toStdString() + " " + data->lblStatus->text().toStdString();
    EXPECT_EQ(form->isVisible(), !closing) << said;
    EXPECT_TRUE(closing || !data->isEditing()) << said;
    EXPECT_FALSE(data->rowLocked());
    EXPECT_TRUE(rowFree(c.edit.row)) << "the edit has ended and its row is still locked";
}

INSTANTIATE_TEST_SUITE_P(DataForms, EditsLock, ::testing::ValuesIn(endCases()), endName);

class SecondLock : public LeavingAnEdit, public ::testing::WithParamInterface<EditCase> {};

// A lock asked for while the edit holds its own is a programming error: the
// step fails and the edit keeps its row.
TEST_P(SecondLock, WhileTheEditKeepsOneIsRefused) {
    const EditCase &c = GetParam();
    const std::unique_ptr<QDialog> form = openEdit(c);
    auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->rowLocked());

    EXPECT_THROW(RowLocks::take(*data, QStringLiteral("Dept_Mast"), 9), std::logic_error);
    EXPECT_TRUE(data->isEditing());
    EXPECT_TRUE(data->rowLocked());
    EXPECT_FALSE(rowFree(c.row)) << "the edit's row was let go";
    EXPECT_TRUE(rowFree({"Dept_Mast", 9})) << "the refused lock was taken";
}

INSTANTIATE_TEST_SUITE_P(DataForms, SecondLock, ::testing::ValuesIn(lockedEdits()),
                         [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.label); });

class KeepWithoutAnEdit : public LeavingAnEdit, public ::testing::WithParamInterface<EditCase> {};

// A lock kept with no edit open is a programming error: no edit would end it.
// The step fails, and the lock ends with the step that took it.
TEST_P(KeepWithoutAnEdit, IsRefused) {
    EditCase view = GetParam();
    view.keys.clear();   // the form in view on the edit's row
    view.password = false;
    const std::unique_ptr<QDialog> form = openEdit(view);
    auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->isEditing());
    {
        auto lock = RowLocks::guard(*data, QString::fromLatin1(view.row.table), view.row.key);
        ASSERT_TRUE(lock);
        ASSERT_TRUE(data->rowLocked());
        EXPECT_THROW(lock.keep(), std::logic_error);
        EXPECT_FALSE(data->isEditing());
    }
    EXPECT_FALSE(data->rowLocked());
    EXPECT_TRUE(rowFree(view.row)) << "the lock outlived its step";
    bool another = false;   // a later step's lock
    EXPECT_NO_THROW(another = RowLocks::take(*data, QStringLiteral("Dept_Mast"), 9))
        << "the lock was kept as an edit's";
    EXPECT_TRUE(another);
}

INSTANTIATE_TEST_SUITE_P(DataForms, KeepWithoutAnEdit, ::testing::ValuesIn(lockedEdits()),
                         [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.label); });

// Every registered data form has its edits described.
TEST_F(LeavingAnEdit, EveryDataFormIsInTheTable) {
    std::set<QString> covered;
    for (const EditCase &c : editCases())
        covered.insert(c.form);
    for (const QString &name : zv::forms::registeredForms()) {
        std::unique_ptr<QDialog> form(zv::forms::createForm(name));
        if (qobject_cast<zv::fw::DataForm *>(form.get()))
            EXPECT_TRUE(covered.count(name)) << name.toStdString();
    }
}

} // namespace
