#pragma once
// Header only: it uses the framework's form classes, which the test
// executables that include it link, not zv_test_support.
#include "framework/HeaderDetailForm.h"
#include "framework/ToolbarButtons.h"
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <string>

// Everything a data form shows and where it stands, to compare before and
// after a key that failed: its mode (and line entry), whether it edits and
// holds a row lock, every box, list and grid with its enabled state, the
// toolbars' buttons (their own Enabled and Visible) and, when asked, the
// status line.
inline std::string formState(const zv::fw::DataForm &form, bool withStatus) {
    const auto on = [](const QWidget *w) { return QString(w->isEnabled() ? "+" : "-"); };
    QStringList s{QStringLiteral("mode %1").arg(int(form.mode())), form.isEditing() ? "editing" : "",
                  form.rowLocked() ? "locked" : ""};
    if (const auto *hd = qobject_cast<const zv::fw::HeaderDetailForm *>(&form))
        s << QStringLiteral("line %1").arg(int(hd->detailMode()));
    for (const QLineEdit *box : form.findChildren<QLineEdit *>())
        if (!qobject_cast<const QComboBox *>(box->parent()))   // a list's own edit: the list tells it
            s << box->objectName() + '=' + box->text() + on(box);
    for (const QComboBox *c : form.findChildren<QComboBox *>())
        s << c->objectName() + '=' + c->currentText() + QStringLiteral("#%1/%2").arg(c->currentIndex()).arg(c->count()) +
                 on(c);
    for (const QAbstractItemView *v : form.findChildren<QAbstractItemView *>()) {
        if (v->objectName().isEmpty() || !v->model())
            continue;   // a list's pop-up
        QString cells;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            for (int c = 0; c < v->model()->columnCount(); ++c)
                cells += v->model()->index(r, c).data().toString() + ',';
        s << v->objectName() + on(v) + QStringLiteral("@%1:").arg(v->currentIndex().row()) + cells;
    }
    for (const QGroupBox *g : form.findChildren<QGroupBox *>())
        s << g->objectName() + on(g);
    for (const QToolBar *bar : {form.tbHeader, form.tbFooter})
        for (const QAction *a : bar->actions())
            if (const QString key = zv::fw::buttonKey(a); !key.isEmpty())
                s << key + (zv::fw::isButtonEnabled(a) ? "+" : "-") + (a->isVisible() ? "" : "h");
    if (withStatus)
        s << form.lblStatus->text();
    return s.join('|').toStdString();
}
