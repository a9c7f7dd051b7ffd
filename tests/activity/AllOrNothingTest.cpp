/*
 * Checks that a write refused part-way through by the activity master leaves the tables exactly as
 * they were. Each test plants a trigger on the second connection `other` that aborts one
 * statement, presses a key, and checks three things: the success code is not shown, the rows are
 * unchanged, and the form stays in its mode.
 */
#include "ActivityFixture.h"
#include "support/ShownBox.h"

using zv::ui::vbYes;

namespace {

// A statement that fails part-way (a trigger of the test refuses it) leaves
// nothing half-written or half-deleted, and the form never says it was done.
class AllOrNothing : public ActivityTest {
public:
    void refuse(const QString &when) {
        // RAISE(ABORT) fails only the statement the trigger fires on, so any earlier rows the form
        // wrote must be undone by the form's own transaction.
        other.execute("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // Drops the one trigger named refuse, so the same key can be pressed again and succeed.
    void allow() { other.execute("DROP TRIGGER refuse"); }
};

TEST_F(AllOrNothing, ALineWithItsRuleRows) {
    const qint64 act = activity("Audit");
    open();
    select(act);
    refuse("BEFORE INSERT ON Actvty_Mast_Freq");
    beginLine("01apr2024", "30apr2024", "W");
    clickWeekday(2);
    press(Qt::Key_F9);
    EXPECT_NE(statusCode(), "ZVE003");
    ASSERT_EQ(messages.prompts().size(), 1);
    EXPECT_TRUE(shownBox(messages, 0).prompt.endsWith("In InsertDetail"));
    EXPECT_EQ(form->lineMode(), DetailMode::DetailAdd);
    // The line's own insert ran before the refused rule-row insert, yet no line is left.
    EXPECT_EQ(count("SELECT count(*) FROM Actvty_Mast_Det"), 0);

    // The second press shows the form kept its unsaved line, which now saves with its single rule
    // row.
    allow();
    press(Qt::Key_F9);
    EXPECT_EQ(statusCode(), "ZVE003");
    EXPECT_EQ(rules(newestLine()), QStringList{"0/2/0"});
}

TEST_F(AllOrNothing, ARewrittenLineKeepsTheOldOneOnFailure) {
    const qint64 act = activity("Audit");
    const qint64 ln = line(act, "2024-05-01", "2024-05-31");
    open();
    select(act);
    press(Qt::Key_F6);
    chooseByText(form->CmbResP, "Ravi");
    // Saving the changed line inserts a new detail row, so refusing that insert must keep the old
    // line, its employee and its rule.
    refuse("BEFORE INSERT ON Actvty_Mast_Det");
    press(Qt::Key_F9);
    EXPECT_NE(statusCode(), "ZVE002");
    EXPECT_EQ(form->lineMode(), DetailMode::DetailModify);
    EXPECT_TRUE(form->rowLocked());
    EXPECT_EQ(scalar("SELECT Sys_Emp_Num FROM Actvty_Mast_Det WHERE Sys_Actvty_Line_Num = ?", {ln}).toLongLong(), asha);
    EXPECT_EQ(rules(ln), QStringList{"0/2/0"});
}

TEST_F(AllOrNothing, AnActivityWithItsEntries) {
    const qint64 act = activity("Audit");
    const qint64 ln = line(act, "2024-05-01", "2024-05-31");
    entry(act, ln, "2024-05-06");
    open();
    select(act);
    // Entries, rule rows and line all still count 1, so none of the deletes in the refused
    // operation remain.
    refuse("BEFORE DELETE ON Actvty_Mast");
    messages.answer(vbYes);
    press(Qt::Key_F4);
    EXPECT_NE(statusCode(), "ZVE008");
    EXPECT_EQ(count("SELECT count(*) FROM Statry_Cmpltd_Entry"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Actvty_Mast_Freq"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Actvty_Mast_Det"), 1);
    EXPECT_EQ(form->txtActDesc->text(), "Audit");
    EXPECT_FALSE(form->rowLocked());
}

TEST_F(AllOrNothing, ALineWithItsEntries) {
    const qint64 act = activity("Audit");
    const qint64 ln = line(act, "2024-05-01", "2024-05-31", kWeekly, "2024-05-06");
    entry(act, ln, "2024-05-06");
    open();
    select(act);
    refuse("BEFORE DELETE ON Actvty_Mast_Det");
    messages.answer(vbYes);
    press(Qt::Key_F7);
    EXPECT_NE(statusCode(), "ZVE008");
    EXPECT_EQ(count("SELECT count(*) FROM Statry_Cmpltd_Entry"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Actvty_Mast_Freq"), 1);
    EXPECT_FALSE(form->rowLocked());
}

TEST_F(AllOrNothing, AnActivityHeader) {
    open();
    refuse("BEFORE UPDATE ON Actvty_Mast");   // the lock number written after the insert
    press(Qt::Key_F2);
    typeDate(form->txtEntryDate, "01apr2024");
    type(form->txtActDesc, "Audit");
    press(Qt::Key_F9);
    EXPECT_NE(statusCode(), "ZVE003");
    EXPECT_EQ(form->headerMode(), HeaderMode::Add);
    // The inserted header must go too, even though only the update after it was refused.
    EXPECT_EQ(count("SELECT count(*) FROM Actvty_Mast"), 0);
}

} // namespace
