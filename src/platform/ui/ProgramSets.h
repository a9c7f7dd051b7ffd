#pragma once
#include "ErrorBox.h"

class QComboBox;
class QLineEdit;
class QString;

namespace zv::ui {

// The program's own change of a widget inside a running action (runStep): a
// step that the widget's signal ran and that failed ends the action here,
// once the widget's code has returned.
void setIndex(QComboBox *list, int index);
void setText(QLineEdit *box, const QString &text);

} // namespace zv::ui
