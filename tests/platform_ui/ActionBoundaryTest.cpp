// Where a failure ends: each event starts its own action, a slot the program
// emits inside an action is a step of it, a pick that fails puts its list
// back, what no boundary took is told once by the application's last net, and
// a window ended while it is being shown gets no loop.
#include "platform/ui/Application.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ListPick.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalDialog.h"
#include "PrintQt.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include "support/Modal.h"
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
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
            emit header.HeaderClick(QStringLiteral("Add"));   // emitted by the program inside the action
            wentOn = true;
        },
        [&](const std::exception &e) { actionTold << QString::fromLatin1(e.what()); }));
    EXPECT_TRUE(slotTold.isEmpty()) << "the slot is a step of the action, not an action of its own";
    EXPECT_EQ(actionTold, QStringList{"the slot failed"}) << "the action tells it, once";
    EXPECT_FALSE(wentOn) << "nothing after the failed step runs";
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

// A window that ends while it is being shown: its opening failed, as a form's
// does, and the box that said so ran the events that were waiting.
class EndsWhileShown : public ModalDialog {
public:
    enum class How { Directly, FromTheBoxsLoop };
    explicit EndsWhileShown(How how) : m_how(how) {}

protected:
    void showEvent(QShowEvent *event) override {
        ModalDialog::showEvent(event);
        if (m_how == How::Directly) {
            done(QDialog::Rejected);
            return;
        }
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        MsgBox(QStringLiteral("The opening failed."), vbCritical);
    }

private:
    How m_how;
};

TEST(ModalDialog, AWindowEndedWhileItIsShownGetsNoLoopAndLeavesNoWindowOnTheScreen) {
    ScriptedMessageService boxes;
    for (auto how : {EndsWhileShown::How::Directly, EndsWhileShown::How::FromTheBoxsLoop}) {
        SCOPED_TRACE(int(how));
        boxes.clear();
        EndsWhileShown window(how);
        // A hang would wait here for ever: a watchdog ends the loop and says so.
        bool hung = false;
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (!window.isVisible()) {
                hung = true;
                window.show();
                window.done(QDialog::Rejected);
            }
        });
        watchdog.start(0);
        const ModalDeadline deadline(&window, "a window ended while it was shown is still on the screen");
        EXPECT_EQ(window.exec(), QDialog::Rejected);
        watchdog.stop();
        EXPECT_FALSE(hung) << "exec() ran a loop for a window that had ended";
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(!window.windowHandle() || !window.windowHandle()->isVisible()) << "its window was put on the screen";
    }
}

} // namespace

#include "ActionBoundaryTest.moc"
