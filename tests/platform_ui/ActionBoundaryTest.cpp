// Where a failure ends: each event starts its own action, a slot the program
// emits inside an action is a step of it, a pick that fails puts its list
// back, what no boundary took is told once by the application's last net, and
// a window ended while it is being shown gets no loop.
#include "platform/ui/Application.h"
#include "platform/ui/ComboKeyFilter.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ListPick.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/ProgramSets.h"
#include "PrintQt.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include "support/Modal.h"
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace zv::ui;

namespace {

[[noreturn]] void fail(const char *what) { throw std::runtime_error(what); }

// A window with its own teller, as every form has.
struct Window {
    Window() {
        auto *keys = new KeyPreview(&dialog);
        keys->setTeller([this](const std::exception &e) { told << QString::fromLatin1(e.what()); });
        auto *layout = new QVBoxLayout(&dialog);
        button = new QPushButton(QStringLiteral("Go"), &dialog);
        list = new QComboBox(&dialog);
        list->addItems({"one", "two", "three"});
        tabs = new QTabWidget(&dialog);
        tabs->addTab(new QWidget, QStringLiteral("Days"));
        tabs->addTab(new QWidget, QStringLiteral("Weeks"));
        layout->addWidget(button);
        layout->addWidget(list);
        layout->addWidget(tabs);
    }
    QDialog dialog;
    QPushButton *button = nullptr;
    QComboBox *list = nullptr;
    QTabWidget *tabs = nullptr;
    QStringList told;
};

// The tests' own net observer fails any test that reaches the net; these
// tests reach it on purpose and count instead.
class NetCount {
public:
    NetCount() {
        Application::setNetObserver([this](const QString &what) { caught << what; });
    }
    ~NetCount() {
        Application::setNetObserver([](const QString &what) {
            ADD_FAILURE() << "a failure reached the application's net: " << what.toStdString();
        });
    }
    QStringList caught;
};

// A signal of the program's own (a header's click, as its hot key raises it).
class Header : public QObject {
    Q_OBJECT
signals:
    void HeaderClick(const QString &key);
};

TEST(ActionBoundary, AClickIsAnActionOfItsOwnAndASignalTheProgramEmitsIsAStepOfTheRunningAction) {
    Window w;
    Header header;
    QStringList slotTold;
    const Teller slotTeller = [&](const std::exception &e) { slotTold << QString::fromLatin1(e.what()); };
    QObject::connect(w.button, &QPushButton::clicked, &w.dialog, asAction([] { fail("the slot failed"); }, slotTeller));
    QObject::connect(&header, &Header::HeaderClick, &w.dialog, asAction([] { fail("the slot failed"); }, slotTeller));
    w.dialog.show();

    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(slotTold, QStringList{"the slot failed"}) << "a click is its own action, told by its slot";

    slotTold.clear();
    QStringList actionTold;
    bool wentOn = false;
    EXPECT_FALSE(runAction(
        [&] {
            runStep([&] { emit header.HeaderClick(QStringLiteral("Add")); });   // emitted by the program
            wentOn = true;
        },
        [&](const std::exception &e) { actionTold << QString::fromLatin1(e.what()); }));
    EXPECT_TRUE(slotTold.isEmpty()) << "the slot is a step of the action, not an action of its own";
    EXPECT_EQ(actionTold, QStringList{"the slot failed"}) << "the action tells it, once";
    EXPECT_FALSE(wentOn) << "nothing after the failed step runs";
}

// The widgets a program sets inside an action, each with a slot on its change.
struct Widgets : Window {
    Widgets() {
        auto *layout = dialog.layout();
        box = new QLineEdit(&dialog);
        typed = new QComboBox(&dialog);
        typed->setEditable(true);
        typed->addItems({"one", "two"});
        check = new QCheckBox(&dialog);
        date = new QDateEdit(QDate(2026, 9, 15), &dialog);
        rows = new QListWidget(&dialog);
        rows->addItems({"one", "two"});
        for (QWidget *w : std::initializer_list<QWidget *>{box, typed, check, date, rows})
            layout->addWidget(w);
    }
    QLineEdit *box = nullptr;
    QComboBox *typed = nullptr;
    QCheckBox *check = nullptr;
    QDateEdit *date = nullptr;
    QListWidget *rows = nullptr;
    Header header;
};

using Slot = std::function<void()>;
struct ProgramSet {
    const char *label;
    // Hangs the slot on the widget's change: a step of the window's, as a form connects it.
    std::function<void(Widgets &, Slot)> hang;
    // Hangs a plain observer on the same change, called by Qt after the slot.
    std::function<void(Widgets &, Slot)> observe;
    std::function<void(Widgets &)> set;   // the program's own change
};
void PrintTo(const ProgramSet &k, std::ostream *os) { *os << k.label; }

template <class Sender, class Signal>
void hangStep(Widgets &w, Sender *sender, Signal signal, Slot slot) {
    QObject::connect(sender, signal, &w.dialog, asAction(std::move(slot), tellerOf(&w.dialog)));
}

const ProgramSet kSets[] = {
    {"ListIndex", [](Widgets &w, Slot s) { onPick(w.list, &w.dialog, std::move(s), tellerOf(&w.dialog)); },
     [](Widgets &w, Slot s) { QObject::connect(w.list, &QComboBox::currentIndexChanged, s); },
     [](Widgets &w) { setIndex(w.list, 2); }},
    {"BoxText", [](Widgets &w, Slot s) { hangStep(w, w.box, &QLineEdit::textChanged, std::move(s)); },
     [](Widgets &w, Slot s) { QObject::connect(w.box, &QLineEdit::textChanged, s); },
     [](Widgets &w) { setText(w.box, QStringLiteral("typed")); }},
    {"ListText", [](Widgets &w, Slot s) { hangStep(w, w.typed, &QComboBox::editTextChanged, std::move(s)); },
     [](Widgets &w, Slot s) { QObject::connect(w.typed, &QComboBox::editTextChanged, s); },
     [](Widgets &w) { runStep([&] { w.typed->setEditText(QStringLiteral("three")); }); }},
    {"Check", [](Widgets &w, Slot s) { hangStep(w, w.check, &QCheckBox::toggled, std::move(s)); },
     [](Widgets &w, Slot s) { QObject::connect(w.check, &QCheckBox::toggled, s); },
     [](Widgets &w) { runStep([&] { w.check->setChecked(true); }); }},
    {"Tab", [](Widgets &w, Slot s) { onPick(w.tabs, &w.dialog, std::move(s), tellerOf(&w.dialog)); },
     [](Widgets &w, Slot s) { QObject::connect(w.tabs, &QTabWidget::currentChanged, s); },
     [](Widgets &w) { runStep([&] { w.tabs->setCurrentIndex(1); }); }},
    {"Date", [](Widgets &w, Slot s) { hangStep(w, w.date, &QDateEdit::dateChanged, std::move(s)); },
     [](Widgets &w, Slot s) { QObject::connect(w.date, &QDateEdit::dateChanged, s); },
     [](Widgets &w) { runStep([&] { w.date->setDate(QDate(2026, 10, 2)); }); }},
    {"GridRow", [](Widgets &w, Slot s) { hangStep(w, w.rows, &QListWidget::currentRowChanged, std::move(s)); },
     [](Widgets &w, Slot s) { QObject::connect(w.rows, &QListWidget::currentRowChanged, s); },
     [](Widgets &w) { runStep([&] { w.rows->setCurrentRow(1); }); }},
    {"OwnSignal", [](Widgets &w, Slot s) { hangStep(w, &w.header, &Header::HeaderClick, std::move(s)); },
     [](Widgets &w, Slot s) { QObject::connect(&w.header, &Header::HeaderClick, s); },
     [](Widgets &w) { runStep([&] { emit w.header.HeaderClick(QStringLiteral("Add")); }); }},
};

class ProgramSets : public ::testing::TestWithParam<ProgramSet> {};

// The slot fails as a read does. Its failure never passes back through the
// widget's code, whose own work after the slot runs to its end; the action
// ends at the change and tells it once; a second step on the same change
// does not run after the failure.
TEST_P(ProgramSets, ASlotThatFailsEndsTheActionAtTheChangeAndIsToldOnceByIt) {
    const ProgramSet &k = GetParam();
    Widgets w;
    int secondSteps = 0;
    int widgetWentOn = 0;
    k.hang(w, [] { fail("the read failed"); });
    k.hang(w, [&] { ++secondSteps; });
    k.observe(w, [&] { ++widgetWentOn; });
    w.dialog.show();

    QStringList actionTold;
    bool wentOn = false;
    EXPECT_FALSE(runAction(
        [&] {
            k.set(w);
            wentOn = true;
        },
        [&](const std::exception &e) { actionTold << QString::fromLatin1(e.what()); }));
    EXPECT_EQ(actionTold, QStringList{"the read failed"}) << "the action tells it, once";
    EXPECT_TRUE(w.told.isEmpty()) << "the slot is a step of the action, not an action of its own";
    EXPECT_FALSE(wentOn) << "nothing after the change runs";
    EXPECT_EQ(secondSteps, 0) << "no step after the failed one runs";
    EXPECT_EQ(widgetWentOn, 1) << "the failure passed back through the widget's code";
}

INSTANTIATE_TEST_SUITE_P(ActionBoundary, ProgramSets, ::testing::ValuesIn(kSets),
                         [](const ::testing::TestParamInfo<ProgramSet> &info) { return std::string(info.param.label); });

// A change made without runStep inside an action still ends it: the slot's
// failure, kept by the action, is told once when the action's step returns.
TEST(ActionBoundary, AFailureKeptFromAChangeNoRunStepMadeIsToldOnceWhenTheActionReturns) {
    Widgets w;
    hangStep(w, w.box, &QLineEdit::textChanged, [] { fail("the read failed"); });
    w.dialog.show();
    QStringList actionTold;
    EXPECT_FALSE(runAction([&] { w.box->setText(QStringLiteral("typed")); },
                           [&](const std::exception &e) { actionTold << QString::fromLatin1(e.what()); }));
    EXPECT_EQ(actionTold, QStringList{"the read failed"});
    EXPECT_TRUE(w.told.isEmpty());
}

// A letter typed in a list picks its first match inside the key's action;
// the pick's step fails: the key ends at the pick, told once in the window's
// box, with neither the completion's selection nor the letter after it.
TEST(ActionBoundary, ALetterTypedInAListWhosePickFailsEndsTheKeyAtThePick) {
    Window w;
    auto *typed = new QComboBox(&w.dialog);
    typed->setEditable(true);
    typed->addItems({"Accounts", "Stores"});
    typed->setCurrentIndex(-1);
    w.dialog.layout()->addWidget(typed);
    ComboKeyFilter filter;
    KeyFunctions keys;
    keys.press = [&](int &KeyAscii) { KeyAscii = filter.KeyPress(typed, KeyAscii); };
    w.dialog.findChild<KeyPreview *>()->setControlHandler(typed, &keys);
    onPick(typed, &w.dialog, [] { fail("the read failed"); }, tellerOf(&w.dialog));
    w.dialog.show();
    typed->setFocus();

    QTest::keyClick(typed, Qt::Key_S);
    EXPECT_EQ(w.told, QStringList{"the read failed"});
    EXPECT_EQ(typed->currentText(), "Stores");
    EXPECT_FALSE(typed->lineEdit()->hasSelectedText()) << "the key went on after the pick";
}

TEST(ActionBoundary, AListTheProgramSetInAnActionThatFailedIsLeftAsTheActionLeftIt) {
    Window w;
    onPick(w.list, &w.dialog, [] { fail("the read failed"); }, tellerOf(&w.dialog));
    w.dialog.show();
    EXPECT_FALSE(runAction([&] { setIndex(w.list, 2); }, [](const std::exception &) {}));
    EXPECT_EQ(w.list->currentIndex(), 2) << "only a user's pick is put back";
}

TEST(ActionBoundary, AFailedPickShowsTheListAsItWasBeforeTheKeyAndTheTabAsBeforeTheClick) {
    Window w;
    onPick(w.list, &w.dialog, [&] {
        if (w.list->currentIndex() == 2)
            fail("cannot show three");
    }, tellerOf(&w.dialog));
    onPick(w.tabs, &w.dialog, [] { fail("cannot draw"); }, tellerOf(&w.dialog));
    w.dialog.show();
    w.list->setFocus();

    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_EQ(w.list->currentIndex(), 1);
    EXPECT_TRUE(w.told.isEmpty());
    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_EQ(w.told, QStringList{"cannot show three"}) << "told in the window's box";
    EXPECT_EQ(w.list->currentIndex(), 1) << "the list shows what it showed before the key";

    // Picked in the list's drop-down, opened by a click.
    w.told.clear();
    QTest::mouseClick(w.list, Qt::LeftButton);
    QAbstractItemView *view = w.list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(w.told, QStringList{"cannot show three"});
    EXPECT_EQ(w.list->currentIndex(), 1);

    w.told.clear();
    QTabBar *bar = w.tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(w.told, QStringList{"cannot draw"});
    EXPECT_EQ(w.tabs->currentIndex(), 0);
}

// A part of a window whose own event handler throws: no boundary of ours
// around it.
class Throwing : public QObject {
public:
    using QObject::QObject;
    static constexpr QEvent::Type kPoke = QEvent::User;

protected:
    bool event(QEvent *e) override {
        if (e->type() == kPoke)
            fail("no boundary took this");
        return QObject::event(e);
    }
};

TEST(ApplicationNet, AFailureNoBoundaryTookIsToldOnceInItsWindowAndItsModalLoopGoesOn) {
    NetCount net;
    Window w;
    auto *raw = new Throwing(w.button);
    bool stillShown = false;
    QTimer::singleShot(0, &w.dialog, [&] {
        QEvent poke(Throwing::kPoke);
        QCoreApplication::sendEvent(raw, &poke);
        stillShown = w.dialog.isVisible();
        QCoreApplication::sendEvent(raw, &poke);
        w.dialog.done(QDialog::Accepted);
    });
    const ModalDeadline deadline(&w.dialog, "the window did not end at its done()");
    EXPECT_EQ(w.dialog.exec(), QDialog::Accepted) << "the window's loop ended as the window said, not by the failure";
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(w.told, QStringList({"no boundary took this", "no boundary took this"})) << "once an event";
    EXPECT_EQ(net.caught.size(), 2);
}

// A window with an opening: it counts its openings and its showings, and its
// opening ends it (directly, or from the loop of the box that says why) or not.
class WithOpening : public ModalDialog {
public:
    enum class How { Opens, EndsDirectly, EndsFromTheBoxsLoop };
    explicit WithOpening(How how) : m_how(how) {}
    int openings = 0;
    int showings = 0;
    bool visibleWhileOpening = false;

protected:
    bool opening() override {
        ++openings;
        visibleWhileOpening = visibleWhileOpening || isVisible();
        if (m_how == How::Opens)
            return true;
        if (m_how == How::EndsDirectly) {
            done(QDialog::Rejected);
            return false;
        }
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        MsgBox(QStringLiteral("The opening failed."), vbCritical);
        return false;
    }
    void showEvent(QShowEvent *event) override {
        ++showings;
        ModalDialog::showEvent(event);
    }

private:
    How m_how;
};

// The opening runs once, before the window is shown, however it is shown. One
// that ends the window leaves it never shown, and exec() runs no loop for it.
TEST(ModalDialog, TheOpeningRunsOnceBeforeTheWindowIsShownAndOneThatEndsItLeavesItUnshown) {
    ScriptedMessageService boxes;
    for (auto how : {WithOpening::How::EndsDirectly, WithOpening::How::EndsFromTheBoxsLoop}) {
        SCOPED_TRACE(int(how));
        WithOpening window(how);
        // A hang would wait here for ever: a watchdog ends the loop and says so.
        bool hung = false;
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (window.isVisible()) {
                hung = true;
                window.QDialog::done(QDialog::Rejected);
            }
        });
        watchdog.start(0);
        EXPECT_EQ(window.exec(), QDialog::Rejected);
        watchdog.stop();
        EXPECT_FALSE(hung) << "exec() showed a window whose opening ended it";
        window.show();
        EXPECT_EQ(window.openings, 1);
        EXPECT_EQ(window.showings, 0) << "a window whose opening ended it was shown";
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(!window.windowHandle() || !window.windowHandle()->isVisible()) << "its window was put on the screen";
    }
    WithOpening opens(WithOpening::How::Opens);
    opens.show();
    EXPECT_EQ(opens.openings, 1);
    EXPECT_FALSE(opens.visibleWhileOpening);
    EXPECT_EQ(opens.showings, 1);
    opens.hide();
    opens.show();
    EXPECT_EQ(opens.openings, 1) << "the opening ran again";
}

} // namespace

#include "ActionBoundaryTest.moc"
