// A text the program puts into a box reads from its start, whichever way it
// is put there; where the user types, the caret stays where typing leaves it.
#include "support/ShownText.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

class Window : public QWidget {
public:
    Window() {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(other), static_cast<QWidget *>(list)}) {
            w->setFixedWidth(120);
            layout->addWidget(w);
        }
        list->setEditable(true);
        show();
        activateWindow();
    }
    QLineEdit *box = new QLineEdit;
    QLineEdit *other = new QLineEdit;
    QComboBox *list = new QComboBox;
};

const QString kLong = QStringLiteral("Quarterly insurance review of all company vehicles, premises and staff group "
                                     "policies with the broker");

struct ProgramSet {
    const char *label;
    std::function<void(Window &)> put;
    QLineEdit *(*box)(Window &);
};

QLineEdit *theBox(Window &w) { return w.box; }
QLineEdit *theListsBox(Window &w) { return w.list->lineEdit(); }

const ProgramSet kProgramSets[] = {
    {"Enabled", [](Window &w) { w.box->setText(kLong); }, theBox},
    {"Disabled", [](Window &w) { w.box->setEnabled(false); w.box->setText(kLong); }, theBox},
    {"ReadOnly", [](Window &w) { w.box->setReadOnly(true); w.box->setText(kLong); }, theBox},
    {"SignalsBlocked",
     [](Window &w) {
         const QSignalBlocker quiet(w.box);
         w.box->setText(kLong);
     },
     theBox},
    {"ShownThenEnabled",
     [](Window &w) {
         w.box->setEnabled(false);
         w.box->setText(kLong);
         firstShownCharacter(w.box);
         w.box->setEnabled(true);
     },
     theBox},
    {"AfterTheUserLeft",
     [](Window &w) {
         w.box->setFocus();
         QTest::keyClicks(w.box, QStringLiteral("typed by the user, then left for another box"));
         w.other->setFocus();
         w.box->setText(kLong);
     },
     theBox},
    {"ListItemChosen",
     [](Window &w) {
         w.list->addItems({QStringLiteral("Short"), kLong});
         w.list->setCurrentIndex(1);
     },
     theListsBox},
    {"ListTextSet", [](Window &w) { w.list->setEditText(kLong); }, theListsBox},
    // What the focus did counts for nothing where the user typed nothing.
    {"FocusPassedThroughNothingTyped",
     [](Window &w) {
         w.box->setText(kLong);
         w.box->setFocus();
         firstShownCharacter(w.box);
         w.box->selectAll();   // as a box that selects its text on the focus does
         w.other->setFocus();
     },
     theBox},
    {"TabbedThrough",
     [](Window &w) {
         w.box->setText(kLong);
         w.box->setFocus();
         w.box->end(false);
         QTest::keyClick(w.box, Qt::Key_Tab);
     },
     theBox},
    {"ListTabbedThrough",
     [](Window &w) {
         w.list->addItems({QStringLiteral("Short"), kLong});
         w.list->setCurrentIndex(1);
         w.list->setFocus();
         firstShownCharacter(w.list->lineEdit());
         w.list->lineEdit()->end(false);
         QTest::keyClick(w.list, Qt::Key_Tab);
     },
     theListsBox},
    // A view state: the focus passes on as the box is disabled, and the
    // box is enabled again before it is painted.
    {"FocusPassedOnAsDisabledThenEnabled",
     [](Window &w) {
         w.box->setText(kLong);
         w.box->setFocus();
         firstShownCharacter(w.box);
         w.box->end(false);
         w.box->setEnabled(false);
         w.box->setEnabled(true);
     },
     theBox},
    // An edit given up: the typing is gone, the stored text put back.
    {"TypedThenTheProgramsTextPutBack",
     [](Window &w) {
         w.box->setFocus();
         QTest::keyClicks(w.box, QStringLiteral("typed by the user, then given up"));
         w.box->setText(kLong);
         firstShownCharacter(w.box);
         w.other->setFocus();
     },
     theBox},
    {"TypedThenTheSameTextSetAgain",
     [](Window &w) {
         w.box->setFocus();
         QTest::keyClicks(w.box, kLong);
         w.other->setFocus();
         w.box->setText(QString());
         w.box->setText(kLong);
         w.box->setFocus();
         w.box->end(false);
         w.other->setFocus();
     },
     theBox},
};

} // namespace

TEST(TextFromStart, AnyTextTheProgramPutsIntoABoxWithoutTheFocusReadsFromItsStart) {
    for (const ProgramSet &c : kProgramSets) {
        SCOPED_TRACE(c.label);
        Window w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.other->setFocus();
        c.put(w);
        QLineEdit *box = c.box(w);
        ASSERT_FALSE(box->hasFocus());
        ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width());
        EXPECT_EQ(firstShownCharacter(box), 0);
        // And again once shown: nothing scrolls it back.
        EXPECT_EQ(firstShownCharacter(box), 0);
    }
}

namespace {

// Where the user typed, or the box has its window's focus: the caret the
// step leaves, which painting the box must keep.
struct UserCaret {
    const char *label;
    std::function<int(Window &)> act;
    QLineEdit *(*box)(Window &);
};

const UserCaret kUserCarets[] = {
    {"TypedThenLeft",
     [](Window &w) {
         w.box->setFocus();
         QTest::keyClicks(w.box, kLong);
         // Left for another box before it was painted again.
         w.other->setFocus();
         return int(kLong.size());
     },
     theBox},
    {"TypedThenTabbedAway",
     [](Window &w) {
         w.box->setFocus();
         QTest::keyClicks(w.box, kLong);
         firstShownCharacter(w.box);
         QTest::keyClick(w.box, Qt::Key_Tab);
         return int(kLong.size());
     },
     theBox},
    {"TypedThenTheCaretMovedBack",
     [](Window &w) {
         w.box->setFocus();
         QTest::keyClicks(w.box, kLong);
         for (int i = 0; i < 5; ++i)
             QTest::keyClick(w.box, Qt::Key_Left);
         w.other->setFocus();
         return int(kLong.size()) - 5;
     },
     theBox},
    {"TypedThenTheFocusPassedThroughAgain",
     [](Window &w) {
         w.box->setFocus();
         QTest::keyClicks(w.box, kLong);
         w.other->setFocus();
         firstShownCharacter(w.box);
         w.box->setFocus();
         w.box->end(false);
         w.other->setFocus();
         return int(kLong.size());
     },
     theBox},
    // A list's box hears no focus of its own.
    {"TypedInAList",
     [](Window &w) {
         w.list->setFocus();
         QTest::keyClicks(w.list, kLong);
         firstShownCharacter(w.list->lineEdit());
         w.other->setFocus();
         return int(kLong.size());
     },
     theListsBox},
    // The program's own text in the box the user types in (a mask filling
    // its blanks) keeps the caret it places...
    {"ProgramsTextInTheBoxWithTheFocus",
     [](Window &w) {
         w.box->setFocus();
         w.box->setText(QStringLiteral("__-___-____ ") + kLong);
         w.box->setCursorPosition(10);
         return 10;
     },
     theBox},
    // ...also while a message is in front of its window.
    {"ProgramsTextInTheBoxWithTheFocusUnderAnotherWindow",
     [](Window &w) {
         w.box->setFocus();
         w.box->setText(QStringLiteral("__-___-____ ") + kLong);
         w.box->setCursorPosition(10);
         auto *front = new QLineEdit(&w);   // a message's window, taking the keys
         front->setWindowFlags(Qt::Window);
         front->show();
         QApplication::setActiveWindow(front);
         EXPECT_FALSE(w.box->hasFocus());
         return 10;
     },
     theBox},
};

} // namespace

TEST(TextFromStart, WhereTheUserTypesTheCaretStaysWhereTypingLeftIt) {
    for (const UserCaret &c : kUserCarets) {
        SCOPED_TRACE(c.label);
        Window w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const int caret = c.act(w);
        QLineEdit *box = c.box(w);
        firstShownCharacter(box);
        EXPECT_EQ(box->cursorPosition(), caret);
        if (box->fontMetrics().horizontalAdvance(box->text().left(caret)) > box->contentsRect().width())
            EXPECT_GT(firstShownCharacter(box), 0) << "the caret is in view";
    }
}

TEST(TextFromStart, ABoxThatTakesNoKeysReadsFromItsStartWhateverWasTyped) {
    Window w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.box->setFocus();
    QTest::keyClicks(w.box, kLong);
    w.other->setFocus();
    ASSERT_GT(firstShownCharacter(w.box), 0);
    // Once it takes no keys, its start is shown: nothing else would show it.
    w.box->setEnabled(false);
    EXPECT_EQ(firstShownCharacter(w.box), 0);
    // And it stays so once it takes keys again, the edit being over.
    w.box->setEnabled(true);
    w.box->setFocus();
    w.box->end(false);
    w.other->setFocus();
    EXPECT_EQ(firstShownCharacter(w.box), 0);
}
