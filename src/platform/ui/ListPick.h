#pragma once
#include "ErrorBox.h"
#include <functional>

class QComboBox;
class QObject;
class QTabWidget;

namespace zv::ui {

// A pick in a list the window shows details of (a drop-down list, a tab) runs
// `step` as one user action (runSlot), told by `tell`. When the step fails,
// the list shows again what it showed before the user's key, click or wheel,
// so that it matches the rest of the window, which the failed step left as it
// was. A change the program makes itself inside an action is a step of that
// action and is left to it.
void onPick(QComboBox *list, QObject *context, std::function<void()> step, Teller tell);
void onPick(QTabWidget *tabs, QObject *context, std::function<void()> step, Teller tell);

} // namespace zv::ui
