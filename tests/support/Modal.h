#pragma once
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <gtest/gtest.h>

// Ends a modal window whatever its close box would ask, so that the exec()
// waiting for it returns.
inline void endModal(QWidget *w) {
    if (auto *d = qobject_cast<QDialog *>(w))
        d->done(QDialog::Rejected);
    else if (w)
        w->close();
}

// A modal window a test's steps should have closed and did not fails the test
// and is ended, instead of leaving its exec() to wait for ctest's timeout. A
// close that goes through the event loop (a posted unload, a worker's end)
// is waited for: the wait ends when the window closes. Not a timing: the
// deadline, far beyond any machine's close, only ends a window left open.
inline constexpr int kLeftOpenAfterMs = 30000;

// The window a failure names: its class and its caption.
inline std::string windowName(const QWidget *w) {
    return std::string(w->metaObject()->className()) + " '" + w->windowTitle().toStdString() + "'";
}

// Fails the test, naming the window and what should have ended it, and ends it.
inline void failLeftOpen(QWidget *w, const std::string &what) {
    ADD_FAILURE() << "the window " << windowName(w) << " stayed open: " << what;
    endModal(w);
}

inline void failIfLeftOpen(QWidget *w, const char *what) {
    QPointer<QWidget> guard(w);
    const QDeadlineTimer deadline(kLeftOpenAfterMs);
    while (guard && guard->isVisible() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (guard && guard->isVisible())
            QThread::msleep(5);
    }
    if (guard && guard->isVisible())
        failLeftOpen(guard, std::string("the modal ") + what + " was left open");
}

// A deadline for a modal window whose loop the test's own steps end, from
// when it is set until it goes out of scope: a window still open at the
// deadline fails the test, named, and is ended, so that its exec() returns
// instead of waiting for ctest's timeout. Not a timing: the deadline lies
// far beyond any machine's steps.
class ModalDeadline {
public:
    ModalDeadline(QWidget *w, std::string what) : m_window(w), m_what(std::move(what)) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_window && m_window->isVisible())
                failLeftOpen(m_window, m_what);
        });
        m_timer.start(kLeftOpenAfterMs);
    }

private:
    QPointer<QWidget> m_window;
    std::string m_what;
    QTimer m_timer;
};

// Runs `act` on the first modal window of type T once it is shown, from
// inside its event loop. A window that never shows fails the test (and the
// modal shown instead is ended); so does one that `act` leaves open. With a
// context, the wait ends when the context goes (a form a step expects to ask
// nothing), so that it never answers a later test's window.
template <class T>
void onModal(std::function<void(T *)> act, int attempts = 200, const QObject *context = nullptr) {
    QTimer::singleShot(0, context ? context : QCoreApplication::instance(), [act, attempts, context] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            act(w);
            failIfLeftOpen(w, T::staticMetaObject.className());
            return;
        }
        if (attempts <= 0) {
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
            endModal(QApplication::activeModalWidget());
            return;
        }
        onModal<T>(act, attempts - 1, context);
    });
}

// Counts the showings of the window it watches (install it as its event
// filter): a window that must never reach the screen has none.
class ShowWatch : public QObject {
public:
    int shown = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Expose)
            ++shown;
        return false;
    }
};

// Runs a step and closes every other modal window it opens; opened() names
// the first one's class, "" when none opened.
class Watched {
public:
    Watched(QWidget *window, const std::function<void()> &step) {
        auto state = std::make_shared<State>();
        poll(state, window);
        step();
        state->over = true;
        m_opened = state->opened;
    }
    QString opened() const { return m_opened; }

private:
    struct State {
        QString opened;
        bool over = false;
    };
    static void poll(std::shared_ptr<State> state, QWidget *window) {
        QTimer::singleShot(0, [state, window] {
            if (state->over)
                return;
            QWidget *m = QApplication::activeModalWidget();
            if (m && m != window) {
                if (state->opened.isEmpty())
                    state->opened = QString::fromLatin1(m->metaObject()->className());
                endModal(m);
            }
            poll(state, window);
        });
    }
    QString m_opened;
};

inline QString pressWatching(QWidget *window, const std::function<void()> &step) { return Watched(window, step).opened(); }
