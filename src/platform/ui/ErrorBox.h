#pragma once
#include "MessageService.h"
#include "platform/db/ErrorText.h"
#include <QString>

class QObject;
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// How a failure ends the user's action and is told. The step that meets a
// failure throws; the boundary of the action (a key or click handler, a menu
// entry, a key pressed in a modal window, a window being shown or closed)
// catches it and tells it in one box. Nothing after the failed step runs, so
// one failing press gives one box, and every press that fails says why.
namespace zv::ui {

struct ActionFrame;

// Thrown by a step that has told its failure in its own words (a box of its
// own, the path form for a missing file): the action ends and the boundary
// says nothing more. Not a std::exception, so that no catch meant for a
// failure to tell takes it for one.
struct ActionEnded {};
[[noreturn]] void endAction();

// Tells a failure that reached an action's boundary.
using Teller = std::function<void(const std::exception &)>;

// The program's box for an unexpected failure ("Error Number is ...", title
// "Information"); a database another program holds is the in-use box.
void tellFailure(const std::exception &e);

// Runs one user action. A failure that reaches here ends it and is told by
// tell (tellFailure when empty), unless it was told already (ActionEnded).
// Returns whether the action ran to its end.
bool runAction(const std::function<void()> &step, const Teller &tell = {});

// Runs the work of a slot. A signal that an event raised (a key, a click, a
// list's change, a timer) starts a user action, and this is its boundary, as
// runAction. A signal that the program's own code emitted inside an action (a
// list filled or set by a key's step, a box's text set) makes the slot a step
// of that action. A step's failure never passes back through the emission,
// which may be a widget's own code: the running action keeps it and the slot
// ends there; no step of that action runs after it. The program's code that
// made the change throws it again once the widget's code has returned
// (runStep), else the action's boundary tells it when its own step returns.
// Returns whether the work ran to its end.
bool runSlot(const std::function<void()> &step, const Teller &tell = {});

// Whether a slot run now is a step of a running action (runSlot).
bool actionRunning();

// A change the program makes inside a running action whose signals may run
// steps (a list's index, a box's text, a check, a signal of its own): runs
// it, then throws the failure a step kept meanwhile, so that the action ends
// here and is told once. Outside an action it only runs the change.
void runStep(const std::function<void()> &change);

// A slot that runs as one user action (runSlot): connect(button, &QPushButton::clicked,
// this, asAction([this] { ... })). The step takes what the signal passes, or nothing.
template <class F>
auto asAction(F step, Teller tell = {}) {
    return [step = std::move(step), tell = std::move(tell)](auto &&...args) {
        runSlot(
            [&] {
                if constexpr (std::is_invocable_v<const F &, decltype(args)...>)
                    step(std::forward<decltype(args)>(args)...);
                else
                    step();
            },
            tell);
    };
}

// Each event delivered starts afresh: an action that the event starts is not
// a step of an action running further down the stack (a modal window's key,
// a window shown by a key's step). Made around each event the application
// delivers (zv::ui::Application); without it every slot is an action of its own.
class EventScope {
public:
    EventScope();
    ~EventScope();
    EventScope(const EventScope &) = delete;
    EventScope &operator=(const EventScope &) = delete;

private:
    ActionFrame *m_outer;
};

// How failures inside the window of `inside` are told: the teller its key
// preview was given (the form's own box), else tellFailure. Found when a
// failure is told, so a window whose teller changes is told as it is then.
Teller tellerOf(const QObject *inside);

// The error box of a failure, laid out as the caller's form lays it out. A
// database in use is the in-use box instead, whatever the layout.
void ErrorBox(const std::exception &e, zv::db::ErrorLayout layout, int buttons = vbOKOnly + vbCritical,
              const QString &title = QString(), const QString &where = QString());

// "<subject> is in use by another program. Please try again when it is
// closed." with the exclamation icon and the title "Warning": nothing is
// wrong with the data, and waiting is the remedy. Every telling of a held
// database comes here.
void InUseBox(const QString &subject = zv::db::kInUseSubject);

} // namespace zv::ui
