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
#include <QTabWidget>
#include <QToolBar>
#include <string>

// Everything a form shows and where it stands, to compare before and after a
// key that failed: a data form's mode (and line entry), whether it edits and
// holds a row lock; every box, list, grid, tab and frame of the form's own
// window with its enabled state (a frame with whether it shows, too); the
// toolbars' buttons (their own Enabled and Visible) and, when asked, the
// status line.
inline QStringList formShows(const QDialog &form, bool withStatus) {
    const auto on = [](const QWidget *w) { return QString(w->isEnabled() ? "+" : "-"); };
    const auto own = [&](const QWidget *w) { return w->window() == &form; };
    QStringList s;
    if (const auto *data = qobject_cast<const zv::fw::DataForm *>(&form))
        s << QStringLiteral("mode %1").arg(int(data->mode())) << (data->isEditing() ? "editing" : "")
          << (data->rowLocked() ? "locked" : "");
    if (const auto *hd = qobject_cast<const zv::fw::HeaderDetailForm *>(&form))
        s << QStringLiteral("line %1").arg(int(hd->detailMode()));
    for (const QLineEdit *box : form.findChildren<QLineEdit *>())
        if (own(box) && !qobject_cast<const QComboBox *>(box->parent()))   // a list's own edit: the list tells it
            s << box->objectName() + '=' + box->text() + on(box);
    for (const QComboBox *c : form.findChildren<QComboBox *>())
        if (own(c))
            s << c->objectName() + '=' + c->currentText() +
                     QStringLiteral("#%1/%2").arg(c->currentIndex()).arg(c->count()) + on(c);
    for (const QAbstractItemView *v : form.findChildren<QAbstractItemView *>()) {
        if (!own(v) || v->objectName().isEmpty() || !v->model())
            continue;   // a list's pop-up
        QString cells;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            for (int c = 0; c < v->model()->columnCount(); ++c)
                cells += v->model()->index(r, c).data().toString() + ',';
        s << v->objectName() + on(v) + QStringLiteral("@%1:").arg(v->currentIndex().row()) + cells;
    }
    for (const QTabWidget *t : form.findChildren<QTabWidget *>())
        if (own(t))
            s << t->objectName() + on(t) + QStringLiteral(" tab %1").arg(t->currentIndex());
    for (const QGroupBox *g : form.findChildren<QGroupBox *>())
        if (own(g))
            s << g->objectName() + on(g) + (g->isVisibleTo(&form) ? "" : "h");
    if (const auto *base = qobject_cast<const zv::fw::FormBase *>(&form)) {
        for (const QToolBar *bar : {base->tbHeader, base->tbFooter})
            for (const QAction *a : bar->actions())
                if (const QString key = zv::fw::buttonKey(a); !key.isEmpty())
                    s << key + (zv::fw::isButtonEnabled(a) ? "+" : "-") + (a->isVisible() ? "" : "h");
        if (withStatus)
            s << base->lblStatus->text();
    }
    return s;
}

inline std::string formState(const zv::fw::DataForm &form, bool withStatus) {
    return formShows(form, withStatus).join('|').toStdString();
}

// What is no longer shown and what is shown now, a line each.
inline std::string whatChanged(const QStringList &before, const QStringList &after) {
    QStringList lines;
    for (const QString &b : before)
        if (!after.contains(b))
            lines << QStringLiteral("was  ") + b;
    for (const QString &a : after)
        if (!before.contains(a))
            lines << QStringLiteral("now  ") + a;
    return lines.join('\n').toStdString();
}
