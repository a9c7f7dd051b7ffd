// The row lock an edit keeps follows the edit's own modes, never the save
// question: a form that words or skips its question differently keeps the
// same lock for the same edit.
#include "BareMaster.h"
#include "support/FormActions.h"
#include "support/ProductionDbTest.h"
#include "support/TestServices.h"
#include <gtest/gtest.h>

namespace {

// A form that never asks the save question.
class QuietForm : public BareMaster {
public:
    explicit QuietForm(zv::fw::FormServices services) : BareMaster(QStringLiteral("Quiet"), std::move(services)) {}
    bool isEditing() const override { return false; }

    bool modifyRow(qint64 key) {
        RowLockGuard lock = takeRowLock(QStringLiteral("Dept_Mast"), key);
        if (!lock)
            return false;
        setMode(Mode::Modify);
        lock.keep();
        return true;
    }
    // A step that records the mode again (Help during an edit).
    void recordAgain() { setMode(mode()); }
    void leave() { setMode(Mode::Select); }
};

class EditLock : public ProductionDbTest {
protected:
    bool rowFree(qint64 key) {
        try {
            other.lockRow(QStringLiteral("Dept_Mast"), key);
            return true;
        } catch (const zv::db::DbError &) {
            return false;
        }
    }
    TestServices answers;
};

TEST_F(EditLock, FollowsTheModesNotTheSaveQuestion) {
    other.execute("INSERT INTO Dept_Mast (Sys_Dept_Num, Dept_Desc) VALUES (1, 'Accounts')");
    QuietForm form(answers.forms());
    ASSERT_TRUE(form.modifyRow(1));
    EXPECT_FALSE(form.isEditing());
    EXPECT_TRUE(form.editOpen());
    EXPECT_TRUE(form.rowLocked());

    form.recordAgain();
    EXPECT_TRUE(form.rowLocked()) << "the edit is open and its lock went";
    EXPECT_FALSE(rowFree(1));

    form.leave();
    EXPECT_FALSE(form.rowLocked());
    EXPECT_TRUE(rowFree(1)) << "the edit has ended and its row is still locked";
}

} // namespace
