// A form whose body scrolls (a screen too small for it) shows its header
// fields again as it returns to its view state, whatever scrolled them away:
// a line or a header saved, a line cancelled, a record shown anew. In the
// view state those fields take no keys, so nothing else would bring back
// which record is on show. CMakeLists.txt runs this on the small screens.
#include "activity/frmActvtyMast.h"
#include "activity/FrequencyPicker.h"
#include "framework/FormBase.h"
#include "platform/ui/WindowSize.h"
#include "support/FormActions.h"
#include "DataForms.h"
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <memory>

namespace {

using zv::forms::names::frmActvtyMast;
using zv::forms::names::frmEmpMngrAssgn;
using zv::forms::names::frmHolidayMaster;
using form_descriptions::kActivity;
using form_descriptions::kMapping;

void typeInto(QDialog &f, const char *name, const QString &text) {
    auto *box = child<QLineEdit>(f, name);
    if (!box)
        return;
    box->setFocus();
    box->setCursorPosition(0);
    QTest::keyClicks(box, text);
}

void choose(QDialog &f, const char *name, const QString &text) {
    auto *list = child<QComboBox>(f, name);
    if (!list)
        return;
    list->setFocus();
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    list->setCurrentIndex(i);
    emit list->activated(i);
}

// A weekly line of the seeded activity: dates, department, responsible
// person, Weekly and a day.
void weeklyLine(QDialog &f) {
    typeInto(f, "txtStartDate", QStringLiteral("01dec2026"));
    typeInto(f, "txtEndDate", QStringLiteral("31dec2026"));
    choose(f, "cmbDept", QStringLiteral("Accounts"));
    choose(f, "CmbResP", QStringLiteral("ASHA RAO"));
    auto &form = static_cast<zv::activity::frmActvtyMast &>(f);
    form.cmbFreq->setFocus();
    form.cmbFreq->lineEdit()->selectAll();
    QTest::keyClicks(form.cmbFreq, QStringLiteral("W"));
    const auto *p = form.picker;
    const int half = p->CellSize / 2;
    QTest::mouseClick(p->PicMain, Qt::LeftButton, {},
                      QPoint((p->GridLeft + half) / 15, (p->GridTop + p->RowPitch + half) / 15));   // Monday
}

struct Return {
    const char *label;
    QString form;
    QStringList chosen;          // when given, Select (F8) with it first
    QList<Qt::Key> into;         // the keys that open the edit, each followed by fill
    Fill fill;                   // none: the form's described fill
    QString button;              // the footer's Ok or Cancel, else a header button
    QString status;              // the status it ends with; empty: not checked
    QStringList header;          // the header fields, by object name
};

const Return kReturns[] = {
    {"ActivityHeaderSaved", frmActvtyMast, {}, {Qt::Key_F2}, {}, "Ok", "ZVE003",
     {"txtEntryDate", "txtActDesc"}},
    {"ActivityLineSaved", frmActvtyMast, kActivity, {Qt::Key_F5}, weeklyLine, "Ok", "ZVE003",
     {"txtEntryDate", "txtActDesc"}},
    {"ActivityLineCancelled", frmActvtyMast, kActivity, {Qt::Key_F5}, weeklyLine, "Cancel", "",
     {"txtEntryDate", "txtActDesc"}},
    {"ActivitySelected", frmActvtyMast, kActivity, {}, {}, "Select", "", {"txtEntryDate", "txtActDesc"}},
    {"HolidayLineSaved", frmHolidayMaster, {}, {Qt::Key_F5}, {}, "Ok", "ZVE003", {"txtYear"}},
    {"HolidayLineCancelled", frmHolidayMaster, {}, {Qt::Key_F5}, {}, "Cancel", "", {"txtYear"}},
    {"HolidayRefreshed", frmHolidayMaster, {}, {}, {}, "Refresh", "", {"txtYear"}},
    {"MappingSaved", frmEmpMngrAssgn, {}, {Qt::Key_F2, Qt::Key_F5}, {}, "Ok", "ZVE003", {"cmbManager"}},
    {"MappingLineCancelled", frmEmpMngrAssgn, kMapping, {Qt::Key_F5}, {}, "Cancel", "", {"cmbManager"}},
    {"MappingSelected", frmEmpMngrAssgn, kMapping, {}, {}, "Select", "", {"cmbManager"}},
};

class HeaderInView : public RegisteredDataForms {};

// Wholly on view: within the part of the body the window shows.
bool onView(QWidget *control, QAbstractScrollArea *scroll) {
    QWidget *view = scroll->viewport();
    return view->rect().contains(QRect(control->mapTo(view, QPoint(0, 0)), control->size()));
}

} // namespace

TEST_F(HeaderInView, AFormBackInItsViewStateShowsItsHeaderFields) {
    int scrolledAway = 0;
    for (const Return &r : kReturns) {
        SCOPED_TRACE(r.label);
        messages.clear();
        answers.filter = [answer = r.chosen.isEmpty() ? filterAnswer(r.form) : r.chosen](const QString &) {
            return answer;
        };
        std::unique_ptr<QDialog> made(zv::forms::createForm(r.form));
        auto *form = qobject_cast<zv::fw::FormBase *>(made.get());
        ASSERT_NE(form, nullptr);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*form);
        ASSERT_TRUE(form->isVisible());
        if (!r.chosen.isEmpty())
            key(*form, Qt::Key_F8);
        const Fill fill = r.fill ? r.fill : describedForm(r.form)->fill;
        for (Qt::Key k : r.into) {
            key(*form, k);
            fill(*form);
        }
        // The body scrolled down, as the line's boxes or the mouse leave it.
        auto *scroll = form->findChild<QAbstractScrollArea *>(QStringLiteral("zvBodyScroll"));
        QList<QWidget *> header;
        for (const QString &name : r.header)
            header << child<QWidget>(*form, name.toLatin1().constData());
        if (!scroll || header.contains(nullptr))
            continue;
        QScrollBar *bar = scroll->verticalScrollBar();
        bar->setValue(bar->maximum());
        if (onView(header.first(), scroll))
            continue;   // the body does not scroll far enough here to hide them
        ++scrolledAway;

        const bool footer = r.button == QLatin1String("Ok") || r.button == QLatin1String("Cancel");
        click(footer ? form->tbFooter : form->tbHeader,
              footer ? form->footerButton(r.button) : form->headerButton(r.button));
        QApplication::processEvents();
        if (!r.status.isEmpty())
            EXPECT_TRUE(form->lblStatus->text().startsWith(r.status)) << form->lblStatus->text().toStdString();
        EXPECT_FALSE(form->footerButton(QStringLiteral("Ok"))->isVisible()) << "not back in the view state";
        for (QWidget *field : header)
            EXPECT_TRUE(onView(field, scroll)) << field->objectName().toStdString() << " out of view";
        // And the control with the focus, where it lies in the body.
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == form && scroll->isAncestorOf(focus) &&
            focus->height() < scroll->viewport()->height() / 2)
            EXPECT_TRUE(onView(focus, scroll)) << focus->objectName().toStdString() << " has the focus out of view";
        // In its view state the form asks nothing as it closes, nor did it on the way.
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(QLatin1Char('|')).toStdString();
    }
    if (scrolledAway == 0)
        GTEST_SKIP() << "no form's body scrolls its header out of view on this screen";
}
