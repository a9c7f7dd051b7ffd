/*
 * Each setter changes its widget inside runStep, so a failing step that its signal ran ends the
 * action.
 */
#include "ProgramSets.h"
#include <QComboBox>
#include <QLineEdit>

namespace zv::ui {

void setIndex(QComboBox *list, int index) {
    runStep([&] { list->setCurrentIndex(index); });
}

void setText(QLineEdit *box, const QString &text) {
    runStep([&] { box->setText(text); });
}

} // namespace zv::ui
