/*
 * Checks how KeyPreview routes a key. The form handlers run in the order they were added, then the
 * focused control's own handler, then the widget itself. Each Recorder appends "name:event:code"
 * to one shared log, so the order of a whole key reads as a single string list. A hook that sets
 * the code to 0 swallows the key at that point; one that changes the code changes what is typed.
 * The last tests cover the key-code conversions and a form that is never shown.
 */
#include "platform/ui/KeyPreview.h"
#include "platform/ui/VbKeys.h"
#include "PrintQt.h"
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include "support/Modal.h"
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace zv::ui;

namespace {

// Records every call as "<name>:<event>:<code>" into a shared log; the hooks
// may change the code.
class Recorder : public KeyHandler {
public:
    // Holds a reference to the log, so the log must outlive the recorder; the fixture declares log
    // before its recorders for this reason.
    Recorder(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}
    std::function<void(int &, int)> onDown;
    std::function<void(int &)> onPress;
    std::function<void(int &, int)> onUp;

    // The call is logged before the hook runs, so the log shows the code as this handler received
    // it, not as the hook leaves it.
    void KeyDown(int &KeyCode, int Shift) override {
        m_log << QStringLiteral("%1:down:%2:%3").arg(m_name).arg(KeyCode).arg(Shift);
        if (onDown)
            onDown(KeyCode, Shift);
    }
    void KeyPress(int &KeyAscii) override {
        m_log << QStringLiteral("%1:press:%2").arg(m_name).arg(KeyAscii);
        if (onPress)
            onPress(KeyAscii);
    }
    void KeyUp(int &KeyCode, int Shift) override {
        m_log << QStringLiteral("%1:up:%2:%3").arg(m_name).arg(KeyCode).arg(Shift);
        if (onUp)
            onUp(KeyCode, Shift);
    }

private:
    QString m_name;
    QStringList &m_log;
};

// A small form: the key preview is made first, the two line edits after it,
// as forms build their controls.
class KeyPreviewTest : public ::testing::Test {
protected:
    // Order matters here: header is added before footer, which sets the chain order, and only
    // edit1 gets a control handler, so edit2 has none.
    void SetUp() override {
        form = std::make_unique<QDialog>();
        preview = new KeyPreview(form.get());
        auto *layout = new QVBoxLayout(form.get());
        edit1 = new QLineEdit(form.get());
        edit2 = new QLineEdit(form.get());
        layout->addWidget(edit1);
        layout->addWidget(edit2);
        preview->addFormHandler(&header);
        preview->addFormHandler(&footer);
        preview->setControlHandler(edit1, &control1);
        form->show();
        form->activateWindow();
        // Later tests rely on edit1 holding the focus, for example the Tab test and the
        // focused-control routing; a window that never became active would make them fail for the
        // wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        edit1->setFocus();
        ASSERT_TRUE(edit1->hasFocus());
    }

    // Declared before the recorders: members are built in declaration order, and each recorder
    // binds to log.
    QStringList log;
    Recorder header{QStringLiteral("header"), log};
    Recorder footer{QStringLiteral("footer"), log};
    Recorder control1{QStringLiteral("txt1"), log};
    std::unique_ptr<QDialog> form;
    KeyPreview *preview = nullptr;
    QLineEdit *edit1 = nullptr;
    QLineEdit *edit2 = nullptr;
};

TEST_F(KeyPreviewTest, FormHandlersRunFirstInOrderThenTheControlAndTheCharacterIsTyped) {
    QTest::keyClick(edit1, Qt::Key_X);
    // Key_X arrives as code 88, the uppercase letter code, on down and up, and as 120 on press,
    // the character 'x' that is actually typed.
    EXPECT_EQ(log, QStringList({"header:down:88:0", "footer:down:88:0", "txt1:down:88:0", "header:press:120",
                                "footer:press:120", "txt1:press:120", "header:up:88:0", "footer:up:88:0",
                                "txt1:up:88:0"}));
    EXPECT_EQ(edit1->text(), "x");

    log.clear();
    QTest::keyClick(edit1, Qt::Key_Y, Qt::ShiftModifier);
    // With Shift held, Key_Y gives down code 89 and shift state 1.
    EXPECT_EQ(log.count("header:down:89:1"), 1) << "with the shift state";
}

TEST_F(KeyPreviewTest, OnlyTheFocusedControlsOwnHandlerRuns) {
    edit2->setFocus();
    // edit2 has no control handler, so only header and footer appear in the log.
    QTest::keyClick(edit2, Qt::Key_A);
    EXPECT_EQ(log, QStringList({"header:down:65:0", "footer:down:65:0", "header:press:97", "footer:press:97",
                                "header:up:65:0", "footer:up:65:0"}));
    EXPECT_EQ(edit2->text(), "a");
}

TEST_F(KeyPreviewTest, ASwallowedKeyDownStopsTheChainAndNeverReachesTheWidget) {
    // 'Q' is code 81. Zeroing it on down keeps it from footer, from txt1 and from any press (113
    // is 'q'), so only 'p' and 'r' are typed.
    header.onDown = [](int &code, int) {
        if (code == 'Q')
            code = 0;
    };
    QTest::keyClicks(edit1, "pqr");
    EXPECT_EQ(edit1->text(), "pr");
    EXPECT_FALSE(log.contains("footer:down:81:0"));
    EXPECT_FALSE(log.contains("txt1:down:81:0"));
    EXPECT_FALSE(log.contains("header:press:113"));
}

// A form-level handler that fails ends the key there, at any of its three
// events: told once, and no later handler, nor the control's, nor the widget
// gets it. The next key goes on as usual.
TEST_F(KeyPreviewTest, AFailedHandlerEndsTheKeyWhereItFailedAndIsToldOnce) {
    // One failure shared by the three cases; only the hook that is armed calls it.
    const auto fail = [] { throw std::runtime_error("handler failed"); };
    struct Case {
        const char *event;
        std::function<void()> arm;
        QStringList unseen;
        QString typed;
    };
    // A failure on down or press leaves nothing typed. On up, "q" is already typed, since the
    // character goes in at press, before the release.
    const Case cases[] = {
        {"down", [&] { header.onDown = [&](int &, int) { fail(); }; },
         {"footer:down:81:0", "txt1:down:81:0", "header:press:113", "txt1:press:113"}, ""},
        {"press", [&] { header.onPress = [&](int &) { fail(); }; }, {"footer:press:113", "txt1:press:113"}, ""},
        {"up", [&] { header.onUp = [&](int &, int) { fail(); }; }, {"footer:up:81:0", "txt1:up:81:0"}, "q"},
    };
    // Each pass sets a fresh teller and clears every hook, so told counts only that case and an
    // earlier case's hook cannot fire.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        QStringList told;
        preview->setTeller([&](const std::exception &e) { told << QString::fromLatin1(e.what()); });
        header.onDown = {};
        header.onPress = {};
        header.onUp = {};
        edit1->clear();
        log.clear();
        c.arm();
        QTest::keyClick(edit1, Qt::Key_Q);
        EXPECT_EQ(told, QStringList{"handler failed"});
        for (const QString &u : c.unseen)
            EXPECT_FALSE(log.contains(u)) << u.toStdString();
        EXPECT_EQ(edit1->text(), c.typed);

        header.onDown = {};
        header.onPress = {};
        header.onUp = {};
        // With the hooks cleared, R must type normally and tell nothing more: told stays at one.
        QTest::keyClick(edit1, Qt::Key_R);
        EXPECT_EQ(edit1->text(), c.typed + "r");
        EXPECT_EQ(told.size(), 1);
    }
}

TEST_F(KeyPreviewTest, ASwallowedKeyAsciiIsNotTypedAndLaterHandlersDoNotSeeIt) {
    // Digits are zeroed at footer's press: footer logs 49 ('1'), but txt1 after it never sees it,
    // and neither digit is typed.
    footer.onPress = [](int &ascii) {
        if (ascii >= '0' && ascii <= '9')
            ascii = 0;
    };
    QTest::keyClicks(edit1, "a1b2");
    EXPECT_EQ(edit1->text(), "ab");
    EXPECT_TRUE(log.contains("footer:press:49"));
    EXPECT_FALSE(log.contains("txt1:press:49"));
}

TEST_F(KeyPreviewTest, AChangedKeyAsciiTypesTheChangedCharacter) {
    // Subtracting 32 turns 'a'..'z' into 'A'..'Z'; '-' is outside that range and passes through
    // unchanged.
    control1.onPress = [](int &ascii) {
        if (ascii >= 'a' && ascii <= 'z')
            ascii -= 32;
    };
    QTest::keyClicks(edit1, "ab-c");
    EXPECT_EQ(edit1->text(), "AB-C");
}

TEST_F(KeyPreviewTest, FunctionKeysInALineEditAreDeliveredOnce) {
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F9, Qt::Key_F12}) {
        log.clear();
        QTest::keyClick(edit1, key);
        const int code = vbKeyCodeFromQt(key, Qt::NoModifier);
        // Counted as exactly 1, so that a key delivered twice, for example once as a shortcut
        // override and once as a key press, fails the test.
        EXPECT_EQ(log.count(QStringLiteral("header:down:%1:0").arg(code)), 1) << key;
        EXPECT_EQ(log.count(QStringLiteral("txt1:down:%1:0").arg(code)), 1) << key;
        EXPECT_EQ(log.filter(":press:").size(), 0) << "a function key types nothing";
    }
    log.clear();
    QTest::keyClick(edit1, Qt::Key_F4, Qt::ShiftModifier);
    // Shift+F4 gives code 115 with shift state 1.
    EXPECT_EQ(log.count("header:down:115:1"), 1);
}

TEST_F(KeyPreviewTest, AFunctionKeyThatIsAlsoAShortcutReachesTheHandlersOnceAndASwallowedOneFiresNoShortcut) {
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F5), form.get());
    QSignalSpy fired(shortcut, &QShortcut::activated);

    QTest::keyClick(edit1, Qt::Key_F5);
    // F5 is code 116. Unswallowed, it reaches header and txt1 once each and also fires the form's
    // shortcut once.
    EXPECT_EQ(log.count("header:down:116:0"), 1);
    EXPECT_EQ(log.count("txt1:down:116:0"), 1);
    EXPECT_EQ(fired.count(), 1);

    log.clear();
    header.onDown = [](int &code, int) {
        if (code == vbKey::F5)
            code = 0;
    };
    // header now zeroes F5, so txt1 never sees it and the spy's count stays at 1.
    QTest::keyClick(edit1, Qt::Key_F5);
    EXPECT_EQ(log.count("header:down:116:0"), 1);
    EXPECT_EQ(log.count("txt1:down:116:0"), 0);
    EXPECT_EQ(fired.count(), 1) << "a swallowed key fires no shortcut";
}

TEST_F(KeyPreviewTest, EscapeReachesTheFormUnlessSwallowed) {
    header.onDown = [](int &code, int) {
        if (code == vbKey::Escape)
            code = 0;
    };
    // Escape, code 27, is zeroed, so the dialog's own Esc handling never runs and the form stays
    // visible.
    QTest::keyClick(edit1, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(log.count("header:down:27:0"), 1);

    header.onDown = nullptr;
    log.clear();
    // Unswallowed, Escape also raises press 27 and then reaches QDialog, which rejects and hides
    // the form.
    QTest::keyClick(edit1, Qt::Key_Escape);
    EXPECT_EQ(log.count("header:down:27:0"), 1);
    EXPECT_EQ(log.count("header:press:27"), 1);
    EXPECT_FALSE(form->isVisible()) << "the dialog's own Esc handling runs once the key is not swallowed";
}

TEST_F(KeyPreviewTest, EditingKeysAndEnterReachTheLineEdit) {
    edit1->setText("abc");
    edit1->setCursorPosition(3);
    QSignalSpy returned(edit1, &QLineEdit::returnPressed);
    // Starting from "abc" with the cursor at the end: Backspace leaves "ab", Home moves the cursor
    // to 0, and Delete removes 'a', leaving "b".
    QTest::keyClick(edit1, Qt::Key_Backspace);
    QTest::keyClick(edit1, Qt::Key_Home);
    QTest::keyClick(edit1, Qt::Key_Delete);
    QTest::keyClick(edit1, Qt::Key_Return);
    EXPECT_EQ(edit1->text(), "b");
    EXPECT_EQ(returned.count(), 1);
    // Backspace and Return raise press with codes 8 and 13; Delete is seen only as down code 46.
    EXPECT_EQ(log.count("header:press:8"), 1);
    EXPECT_EQ(log.count("header:press:13"), 1);
    EXPECT_EQ(log.count("header:down:46:0"), 1);
    EXPECT_EQ(log.filter("header:press:").size(), 2) << "Home and Delete raise no KeyPress";
}

TEST_F(KeyPreviewTest, TabMovesTheFocusAfterTheHandlers) {
    // Tab is code 9. The handlers run first, and the widget's focus move still happens afterwards.
    QTest::keyClick(edit1, Qt::Key_Tab);
    EXPECT_TRUE(edit2->hasFocus());
    EXPECT_EQ(log.count("header:down:9:0"), 1);
}

TEST_F(KeyPreviewTest, KeysOfADialogOpenedByTheFormAreNotTheForms) {
    // The child dialog is parented to the form but is a window of its own; its keys must reach
    // none of the form's handlers, and the log stays empty.
    QDialog child(form.get());
    auto *childEdit = new QLineEdit(&child);
    child.show();
    child.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&child));
    childEdit->setFocus();
    QTest::keyClick(childEdit, Qt::Key_K);
    QTest::keyClick(childEdit, Qt::Key_F3);
    EXPECT_EQ(childEdit->text(), "k");
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

// A key whose handler opens a dialog in which keys are typed runs its handler once:
// the dialog's keys do not make the form forget that its own key was handled.
TEST_F(KeyPreviewTest, AKeyHandlerThatOpensADialogRunsOnce) {
    int opened = 0;
    // The hook swallows F3 (114) and opens a modal prompt. The timer types into the prompt from
    // inside exec, so the prompt's keys are handled while the form's F3 handler is still running.
    header.onDown = [&](int &code, int) {
        if (code != vbKey::F3)
            return;
        code = 0;
        ++opened;
        QDialog prompt(form.get());
        auto *box = new QLineEdit(&prompt);
        QTimer::singleShot(0, &prompt, [&prompt, box] {
            QTest::keyClicks(box, "ab");
            QTest::keyClick(box, Qt::Key_Return);   // the dialog's default action: accept
            prompt.accept();
        });
        // The message names a prompt that never reached its accept; here exec() would otherwise
        // wait for ever.
        const ModalDeadline deadline(&prompt, "the prompt a key opened did not end at its accept");
        prompt.exec();
    };
    QTest::keyClick(edit1, Qt::Key_F3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(log.count("header:down:114:0"), 1);
}

// One press is one action, whatever the action lets run: the key's release
// handled while its handler still runs (events let through for a progress
// step, or a modal window the action opens) does not make the key press that
// follows a second action.
TEST_F(KeyPreviewTest, AReleaseHandledDuringTheActionDoesNotRepeatIt) {
    const struct {
        const char *name;
        bool insideModal;   // the release arrives while a modal window of the action is open
    } cases[] = {{"events let run", false}, {"inside a modal window", true}};
    // In both cases the F9 release is handled while the press's handler is still inside it. The
    // count checks that this release does not make the next press a repeat.
    for (const auto &c : cases) {
        int actions = 0;
        header.onDown = [&](int &code, int) {
            if (code != vbKey::F9)
                return;
            code = 0;
            ++actions;
            // Here the release was posted before the press, so this processEvents call handles it
            // while the handler is running.
            if (!c.insideModal) {
                QCoreApplication::processEvents();
                return;
            }
            QDialog viewer(form.get());
            QTimer::singleShot(0, &viewer, [&viewer, this] {
                // In the modal case, the release is sent from a timer inside viewer.exec(), again
                // before the handler returns.
                QTest::keyRelease(edit1, Qt::Key_F9);
                viewer.reject();
            });
            const ModalDeadline deadline(&viewer, "the window a key opened did not end at its reject");
            viewer.exec();
        };
        if (!c.insideModal)
            QCoreApplication::postEvent(edit1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier));
        // A press only: its release comes either from the posted event or from the modal timer.
        QTest::keyPress(edit1, Qt::Key_F9);
        QCoreApplication::processEvents();
        EXPECT_EQ(actions, 1) << c.name;
        // The next press is a new key.
        QTest::keyClick(edit1, Qt::Key_F9);
        EXPECT_EQ(actions, 2) << c.name;
    }
}

TEST_F(KeyPreviewTest, RemovedHandlersAndDestroyedControlsAreForgotten) {
    // With footer removed and edit1's handler cleared, only header logs B: down 66 and press 98.
    preview->removeFormHandler(&footer);
    preview->setControlHandler(edit1, nullptr);
    QTest::keyClick(edit1, Qt::Key_B);
    EXPECT_EQ(log, QStringList({"header:down:66:0", "header:press:98", "header:up:66:0"}));

    auto *extra = new QLineEdit(form.get());
    preview->setControlHandler(extra, &control1);
    // edit1 keeps "b" from the key above. Deleting a control that still has a handler set must not
    // disturb later keys, so C still types, giving "bc".
    delete extra;
    log.clear();
    QTest::keyClick(edit1, Qt::Key_C);
    EXPECT_EQ(edit1->text(), "bc");
}

TEST(VbKeys, QtKeysMapToVbCodesAndBack) {
    struct Case {
        int qt;
        Qt::KeyboardModifiers mods;
        int vb;
    };
    // Keypad keys get codes of their own (5 gives 101, minus gives 109). Shift+Exclam maps to 49,
    // the code of its digit key, and an unknown key maps to 0.
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, vbKey::F1},          {Qt::Key_F12, Qt::NoModifier, vbKey::F12},
        {Qt::Key_Return, Qt::NoModifier, vbKey::Return},  {Qt::Key_Enter, Qt::KeypadModifier, vbKey::Return},
        {Qt::Key_Escape, Qt::NoModifier, vbKey::Escape},  {Qt::Key_Backspace, Qt::NoModifier, vbKey::Back},
        {Qt::Key_Delete, Qt::NoModifier, vbKey::Delete},  {Qt::Key_Left, Qt::NoModifier, vbKey::Left},
        {Qt::Key_A, Qt::NoModifier, 65},                  {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_5, Qt::NoModifier, 53},                  {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Minus, Qt::NoModifier, 189},             {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Slash, Qt::NoModifier, 191},             {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_Space, Qt::NoModifier, vbKey::Space},    {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vbKeyCodeFromQt(c.qt, c.mods), c.vb) << c.qt;
    // Round trip: converting each code to a Qt key and back must return the same code.
    for (int vb : {int(vbKey::F1), int(vbKey::F10), int(vbKey::Return), int(vbKey::Escape), int(vbKey::Back),
                   int(vbKey::Tab), int(vbKey::Delete), int(vbKey::Home), 65, 90, 48, 57, 189, 191})
        EXPECT_EQ(vbKeyCodeFromQt(qtKeyFromVbKeyCode(vb), Qt::NoModifier), vb) << vb;
    // Modifiers combine as bit masks in both directions.
    EXPECT_EQ(vbShiftFromQt(Qt::ShiftModifier | Qt::ControlModifier), vbShiftMask::Shift | vbShiftMask::Ctrl);
    EXPECT_EQ(qtModifiersFromVbShift(vbShiftMask::Alt | vbShiftMask::Shift), Qt::AltModifier | Qt::ShiftModifier);
}

// Forms under test are often never shown: keys sent straight to a widget of a
// hidden form are delivered the same way.
TEST(KeyPreviewHidden, KeysReachTheHandlersOfAFormThatIsNotShown) {
    // The form is never shown. Keys sent straight to its line edit still pass through the preview:
    // F2 logs down 113, and press turns 'b' into 'B'.
    QStringList log;
    Recorder header(QStringLiteral("header"), log);
    QWidget form;
    KeyPreview preview(&form);
    preview.addFormHandler(&header);
    auto *edit = new QLineEdit(&form);
    header.onPress = [](int &ascii) {
        if (ascii == 'b')
            ascii = 'B';
    };
    QTest::keyClick(edit, Qt::Key_F2);
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(log.count("header:down:113:0"), 1);
    EXPECT_EQ(edit->text(), "aB");
}

} // namespace
