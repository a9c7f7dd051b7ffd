// A text the program puts into a box reads from its start, whichever way it
// is put there; where the user types, the caret stays where typing leaves it.
#include "support/ShownText.h"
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

TEST(TextFromStart, WhereTheUserTypesTheCaretStaysWhereTypingLeftIt) {
    Window w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.box->setFocus();
    QTest::keyClicks(w.box, kLong);
    // Left for another box before it was painted again.
    w.other->setFocus();
    EXPECT_EQ(w.box->cursorPosition(), kLong.size());
    EXPECT_GT(firstShownCharacter(w.box), 0) << "the end of the typing is in view";

    // A list's box hears no focus of its own: what was typed there when last
    // shown is what the user left.
    w.list->setFocus();
    QTest::keyClicks(w.list, kLong);
    firstShownCharacter(w.list->lineEdit());
    w.other->setFocus();
    EXPECT_GT(firstShownCharacter(w.list->lineEdit()), 0);

    // The program's own text in the box the user types in (a mask filling its
    // blanks) keeps the caret it places.
    w.box->setFocus();
    w.box->setText(QStringLiteral("__-___-____ ") + kLong);
    w.box->setCursorPosition(10);
    firstShownCharacter(w.box);
    EXPECT_EQ(w.box->cursorPosition(), 10);

    // Once it takes no keys, its start is shown: nothing else would show it.
    w.box->end(false);
    w.other->setFocus();
    w.box->setEnabled(false);
    EXPECT_EQ(firstShownCharacter(w.box), 0);
}
