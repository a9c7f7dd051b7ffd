#include "ErrorBox.h"
#include "KeyPreview.h"
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <exception>
#include <utility>

namespace zv::ui {

void endAction() { throw ActionEnded(); }

void tellFailure(const std::exception &e) {
    const zv::db::DbError failure = zv::db::failureOf(e);
    if (failure.number() == 0)
        return;
    ErrorBox(failure, zv::db::ErrorLayout::Standard, vbCritical, QStringLiteral("Information"));
}

// A running action: what a step that failed inside it left to tell.
struct ActionFrame {
    ActionFrame();
    ~ActionFrame();
    ActionFrame(const ActionFrame &) = delete;
    ActionFrame &operator=(const ActionFrame &) = delete;
    // Throws what a step kept, once.
    void rethrowKept() {
        if (kept)
            std::rethrow_exception(std::exchange(kept, nullptr));
    }
    ActionFrame *outer;
    std::exception_ptr kept;
};

namespace {
// The innermost action running on this thread since the event being
// delivered began.
thread_local ActionFrame *t_running = nullptr;
// Whether events are delivered in scopes of their own (EventScope).
std::atomic<bool> g_eventScopes{false};
} // namespace

ActionFrame::ActionFrame() : outer(t_running) { t_running = this; }
ActionFrame::~ActionFrame() { t_running = outer; }

bool runAction(const std::function<void()> &step, const Teller &tell) {
    ActionFrame frame;
    try {
        step();
        // A step failed under a change that no runStep made.
        frame.rethrowKept();
        return true;
    } catch (const ActionEnded &) {
    } catch (const std::exception &e) {
        if (tell)
            tell(e);
        else
            tellFailure(e);
    }
    return false;
}

bool actionRunning() { return t_running && g_eventScopes.load(); }

bool runSlot(const std::function<void()> &step, const Teller &tell) {
    if (!actionRunning())
        return runAction(step, tell);
    // A step of the running action, emitted perhaps from a widget's code: its
    // failure is kept for the action and nothing after it runs.
    ActionFrame &action = *t_running;
    if (action.kept)
        return false;
    try {
        step();
        return true;
    } catch (const ActionEnded &) {
        action.kept = std::current_exception();
    } catch (const std::exception &) {
        action.kept = std::current_exception();
    }
    return false;
}

void runStep(const std::function<void()> &change) {
    change();
    if (actionRunning())
        t_running->rethrowKept();
}

EventScope::EventScope() : m_outer(t_running) {
    g_eventScopes.store(true);
    t_running = nullptr;
}

EventScope::~EventScope() { t_running = m_outer; }

Teller tellerOf(const QObject *inside) {
    QPointer<const QObject> at(inside);
    return [at](const std::exception &e) {
        const QObject *o = at.data();
        while (o && !o->isWidgetType())
            o = o->parent();
        if (o) {
            const QWidget *window = static_cast<const QWidget *>(o)->window();
            if (auto *keys = window->findChild<KeyPreview *>(QString(), Qt::FindDirectChildrenOnly))
                if (const Teller &tell = keys->teller()) {
                    tell(e);
                    return;
                }
        }
        tellFailure(e);
    };
}

// Nothing is wrong with the user's data, and waiting is the remedy: a warning.
void InUseBox(const QString &subject) {
    MsgBox(zv::db::inUseText(subject), vbExclamation, QStringLiteral("Warning"));
}

void ErrorBox(const std::exception &e, zv::db::ErrorLayout layout, int buttons, const QString &title,
              const QString &where) {
    if (zv::db::isInUse(e)) {
        InUseBox();
        return;
    }
    MsgBox(zv::db::errorText(e, layout, where), buttons, title);
}

} // namespace zv::ui
