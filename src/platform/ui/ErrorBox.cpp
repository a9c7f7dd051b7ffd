#include "ErrorBox.h"
#include "KeyPreview.h"
#include <QPointer>
#include <QWidget>
#include <atomic>

namespace zv::ui {

void endAction() { throw ActionEnded(); }

void tellFailure(const std::exception &e) {
    const zv::db::DbError failure = zv::db::failureOf(e);
    if (failure.number() == 0)
        return;
    ErrorBox(failure, zv::db::ErrorLayout::Standard, vbCritical, QStringLiteral("Information"));
}

namespace {

// Actions running on this thread since the event being delivered began.
thread_local int t_actions = 0;
// Whether events are delivered in scopes of their own (EventScope).
std::atomic<bool> g_eventScopes{false};

struct ActionFrame {
    ActionFrame() { ++t_actions; }
    ~ActionFrame() { --t_actions; }
    ActionFrame(const ActionFrame &) = delete;
    ActionFrame &operator=(const ActionFrame &) = delete;
};

} // namespace

bool runAction(const std::function<void()> &step, const Teller &tell) {
    const ActionFrame frame;
    try {
        step();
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

bool runSlot(const std::function<void()> &step, const Teller &tell) {
    if (t_actions > 0 && g_eventScopes.load()) {
        // Emitted by a step of the running action: its boundary tells.
        const ActionFrame frame;
        step();
        return true;
    }
    return runAction(step, tell);
}

EventScope::EventScope() : m_outer(t_actions) {
    g_eventScopes.store(true);
    t_actions = 0;
}

EventScope::~EventScope() { t_actions = m_outer; }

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
