/*
 * Tests the message service behind MsgBox and the file choosers. Most tests go through
 * ScriptedMessageService, which while alive replaces the service messages() returns, records each
 * box shown, and answers from a queue, then from an answerer, then with the box's default button.
 * Tests read the record through shownBox and lastShownBox, which fail the test rather than read
 * past its end. The last test drives the real service: onModal inspects and clicks the QMessageBox
 * from inside its event loop, and MsgBox returns the clicked button as its vb value.
 */
#include "platform/ui/MessageService.h"
#include "PrintQt.h"
#include "support/Modal.h"
#include "support/ShownBox.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace zv::ui;

// The queue holds one answer, so only the first MsgBox takes it. Every later box falls back to its
// default button, chosen by the vbDefaultButton flag added into the buttons number.
TEST(ScriptedMessageService, AnswersFromItsQueueThenWithTheDefaultButtonAndRecordsEverything) {
    ScriptedMessageService script;
    script.answer(vbNo);
    EXPECT_EQ(MsgBox("Do you want to exit from the Application?", vbYesNo + vbQuestion + vbDefaultButton2,
                     "Exit Confirmation"),
              vbNo);

    struct Case {
        int buttons;
        int expected;
    };
    // The default-button flag counts along the order boxButtons gives, so vbOKCancel plus
    // vbDefaultButton2 picks Cancel.
    const Case defaults[] = {
        {vbOKOnly + vbInformation, vbOK},
        {vbYesNo + vbQuestion, vbYes},
        {vbYesNo + vbQuestion + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbRetryCancel, vbRetry},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore},
        {vbOKOnly + vbDefaultButton2, vbOK},   // no second button: the first
    };
    for (const Case &c : defaults)
        EXPECT_EQ(MsgBox("p", c.buttons, "t"), c.expected) << c.buttons;

    // Nine boxes are recorded: the queued one and the eight defaults, whether a box was answered
    // from the queue or by its default.
    ASSERT_EQ(script.shown().size(), 9);
    const ShownMessage &first = shownBox(script, 0);
    EXPECT_EQ(first.kind, "MsgBox");
    EXPECT_EQ(first.prompt, "Do you want to exit from the Application?");
    EXPECT_EQ(first.buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(first.title, "Exit Confirmation");
    // The recorded answer is kept as the text of the returned number, not as a button name.
    EXPECT_EQ(first.answer, "7");
    EXPECT_EQ(script.prompts(), QStringList{"Do you want to exit from the Application?"} + QStringList(8, "p"));

    // clear() empties the record, so index 0 below is the box shown after it.
    script.clear();
    MsgBox("Help not available", vbInformation);
    EXPECT_EQ(shownBox(script, 0).title, QCoreApplication::applicationName()) << "an empty title shows the program's";
}

// An answerer answers what the queue leaves, seeing each box as it is shown.
TEST(ScriptedMessageService, AnAnswererAnswersTheBoxesTheQueueLeaves) {
    ScriptedMessageService script;
    QList<ShownMessage> asked;
    // The answerer gets the recorded box and returns the last button boxButtons lists for it:
    // Cancel for vbYesNoCancel, Ignore for vbAbortRetryIgnore.
    script.setAnswerer([&](const ShownMessage &box) {
        asked.append(box);
        return boxButtons(box.buttons).last();
    });
    script.answer(vbYes);
    EXPECT_EQ(MsgBox("first", vbYesNoCancel, "t"), vbYes) << "the queue comes first";
    EXPECT_EQ(MsgBox("second", vbYesNoCancel + vbExclamation, "Exit Confirmation"), vbCancel);
    EXPECT_EQ(MsgBox("third", vbAbortRetryIgnore), vbIgnore);
    // Only the second and third boxes reach the answerer, because the queue took the first.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).prompt, "second");
    EXPECT_EQ(asked.at(0).buttons, vbYesNoCancel + vbExclamation);
    EXPECT_EQ(asked.at(0).title, "Exit Confirmation");
    // The answerer's choice is recorded like a queued one, as the number's text.
    EXPECT_EQ(shownBox(script, 1).answer, "2");

    // An empty function removes the answerer.
    script.setAnswerer({});
    EXPECT_EQ(MsgBox("fourth", vbYesNo + vbDefaultButton2), vbNo) << "without one, the default button";
}

// A test reads a box by its place through shownBox: one that was not shown
// fails the test, naming how many were and what they said, and reads as an
// empty box, never past the end of the list.
TEST(ScriptedMessageService, ABoxReadThatWasNotShownFailsTheTestNamingWhatWas) {
    ScriptedMessageService script;
    // EXPECT_NONFATAL_FAILURE's statement cannot use local variables, so the script is reached
    // through this static pointer, set again on each run.
    static const ScriptedMessageService *read;   // what the failure checks may name
    read = &script;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shownBox(*read, 0).prompt, QString()),
                            "reads the box shown at index 0, but no box was shown");
    EXPECT_NONFATAL_FAILURE(lastShownBox(*read), "reads the last box shown, but no box was shown");
    MsgBox("Do you want to exit?", vbYesNo + vbQuestion, "Exit Confirmation");
    MsgBox("Done", vbInformation);
    // Past the end of the record, the message counts the boxes and joins their prompts with " | ".
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shownBox(*read, 2).kind, QString()),
                            "reads the box shown at index 2, but 2 boxes were shown: Do you want to exit? | Done");
    EXPECT_EQ(shownBox(script, 0).title, "Exit Confirmation");
    EXPECT_EQ(shownBox(script, 1).prompt, "Done");
    EXPECT_EQ(lastShownBox(script).prompt, "Done");
}

// Each list reads left to right as the box shows it; icon and default-button flags added into the
// number leave it unchanged.
TEST(ScriptedMessageService, BoxButtonsAreEachSetsInTheOrderTheBoxShowsThem) {
    EXPECT_EQ(boxButtons(vbOKOnly + vbCritical), QList<int>{vbOK});
    EXPECT_EQ(boxButtons(vbOKCancel), (QList<int>{vbOK, vbCancel}));
    EXPECT_EQ(boxButtons(vbAbortRetryIgnore), (QList<int>{vbAbort, vbRetry, vbIgnore}));
    EXPECT_EQ(boxButtons(vbYesNoCancel + vbDefaultButton3), (QList<int>{vbYes, vbNo, vbCancel}));
    EXPECT_EQ(boxButtons(vbYesNo + vbQuestion), (QList<int>{vbYes, vbNo}));
    EXPECT_EQ(boxButtons(vbRetryCancel), (QList<int>{vbRetry, vbCancel}));
}

// Two paths are queued. The directory chooser takes the first, the open chooser takes the empty
// one, and the save chooser finds the queue empty and returns an empty string.
TEST(ScriptedMessageService, ChoosersTakeQueuedPathsAndAreCancelledWithoutOne) {
    ScriptedMessageService script;
    script.answerPath("/tmp/backup");
    script.answerPath("");
    EXPECT_EQ(messages().existingDirectory("Select folder", "/"), "/tmp/backup");
    EXPECT_EQ(messages().openFileName("Restore", "/", "Database (*.mdb)"), QString());
    EXPECT_EQ(messages().saveFileName("Save as", "/", "Database (*.mdb)"), QString());
    ASSERT_EQ(script.shown().size(), 3);
    // Choosers are recorded alongside boxes, with the kind named after the method and the prompt
    // holding the chooser's caption.
    EXPECT_EQ(shownBox(script, 0).kind, "existingDirectory");
    EXPECT_EQ(shownBox(script, 0).answer, "/tmp/backup");
    EXPECT_EQ(shownBox(script, 1).kind, "openFileName");
    EXPECT_EQ(shownBox(script, 2).kind, "saveFileName");
    EXPECT_EQ(shownBox(script, 2).prompt, "Save as");
}

// Each script installs itself when built and, when destroyed, puts back whatever was installed
// before, so nested scripts unwind like a stack.
TEST(ScriptedMessageService, InstallsItselfWhileAliveAndRestoresThePreviousService) {
    MessageService *real = &messages();
    {
        ScriptedMessageService outer;
        EXPECT_EQ(&messages(), &outer);
        {
            ScriptedMessageService inner;
            EXPECT_EQ(&messages(), &inner);
            MsgBox("inner");
            EXPECT_EQ(inner.shown().size(), 1);
        }
        EXPECT_EQ(&messages(), &outer);
        // The inner box was recorded only by the inner script.
        EXPECT_TRUE(outer.shown().isEmpty());
    }
    EXPECT_EQ(&messages(), real);
}

// The real boxes: what a box built from the service's arguments (buttons, icon
// and default button added into one number, and a title) shows, and which
// answer a click gives back. The box is inspected and answered from inside its
// own event loop.
TEST(RealMessageService, BuildsTheBoxFromTheVbArgumentsAndReturnsTheClickedButton) {
    struct Case {
        int buttons;
        QString title;
        QMessageBox::Icon icon;
        QList<QMessageBox::StandardButton> shown;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton click;
        int expected;
        QString expectedTitle;
    };
    // Each case gives the vb number, the title passed, then the icon, buttons and default the box
    // must show, the button to click, the expected vb answer and the expected window title. With
    // no vbDefaultButton flag the first button is the default, and an empty title shows the
    // application name.
    const Case cases[] = {
        {vbYesNo + vbQuestion + vbDefaultButton2, "Exit Confirmation", QMessageBox::Question,
         {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No, QMessageBox::Yes, vbYes, "Exit Confirmation"},
        {vbYesNoCancel + vbExclamation, "Warning", QMessageBox::Warning,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Yes, QMessageBox::Cancel, vbCancel,
         "Warning"},
        {vbOKOnly + vbCritical, "", QMessageBox::Critical, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Ok, vbOK,
         QCoreApplication::applicationName()},
        {vbOKOnly + vbInformation, "Information", QMessageBox::Information, {QMessageBox::Ok}, QMessageBox::Ok,
         QMessageBox::Ok, vbOK, "Information"},
    };
    for (const Case &c : cases) {
        bool inspected = false;
        // The callback runs while the box is open, and clicking a button closes it so the MsgBox
        // call below can return.
        onModal<QMessageBox>([&](QMessageBox *box) {
            inspected = true;
            EXPECT_EQ(box->text(), "Prompt text");
            EXPECT_EQ(box->windowTitle(), c.expectedTitle);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->buttons().size(), c.shown.size());
            for (QMessageBox::StandardButton b : c.shown)
                EXPECT_NE(box->button(b), nullptr) << b;
            EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
            box->button(c.click)->click();
        });
        EXPECT_EQ(MsgBox("Prompt text", c.buttons, c.title), c.expected);
        // Without this check, a box that never opened would leave the checks inside unrun and the
        // case passing.
        EXPECT_TRUE(inspected);
    }
}
