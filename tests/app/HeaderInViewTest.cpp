// A form whose body scrolls (a screen too small for it) shows its header
// fields again as it returns to its view state, whatever scrolled them away:
// a line or a header saved, a line cancelled, a record shown anew, a record
// or a line deleted. In the view state those fields take no keys, so nothing
// else would bring back which record is on show. The control with the focus
// stays in view meanwhile (a grid by its top rows). CMakeLists.txt runs this
// on the small screens; a case whose body does not hide its header on the
// screen skips.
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
#include <algorithm>
#include <memory>
#include <ostream>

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

// Lines to delete: two of the seeded activity and of the holiday list, a
// second report of the seeded mapping. One is left to show after a line's
// delete.
const QStringList kActivityLines{
    "INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Actvty_Line_Num, Sys_Dept_Num, Sys_Emp_Num, Start_Date, "
    "End_Date, Sys_Const_Num, Assign_By) VALUES (5, 51, 1, 7, '2026-10-01', '2026-10-31', 16, 0), "
    "(5, 52, 1, 7, '2026-12-01', '2026-12-31', 16, 0)",
    "INSERT INTO Actvty_Mast_Freq (Sys_Actvty_Num, Sys_Actvty_Line_Num, DOW) VALUES (5, 51, 2), (5, 52, 2)"};
const QStringList kHolidayLines{"INSERT INTO Holday_List_Det (Sys_Holday_List_Num, Holday_Date, Holday_Desc) "
                                "VALUES (4, '2026-10-02', 'Founders Day'), (4, '2026-12-25', 'Year End')"};
const QStringList kMappingLines{
    "INSERT INTO Emp_Mast (Sys_Emp_Num, Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num, Emp_Shrt_Name) "
    "VALUES (9, 'E009', 'MEERA NAIR', 1, 1, 'MEERA')",
    "INSERT INTO Emp_Spvr_Mapg_Det (Sys_Mapg_Num, Sys_Emp_Num) VALUES (3, 9)"};
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete this record?");

struct Return {
    const char *label;
    QString form;
    QStringList chosen;          // when given, Select (F8) with it first
    QList<Qt::Key> into;         // the keys that open the edit, each followed by fill
    Fill fill;                   // none: the form's described fill
    QString button;              // the footer's Ok or Cancel, else a header button
    QString status;              // the status it ends with; empty: not checked
    QStringList header;          // the header fields, by object name
    QStringList seed = {};       // rows written before the form opens
    QString question = {};       // the one question the button asks, answered Yes
    const char *focus = nullptr; // the control given the focus before the button (a line picked in the grid)
};

const Return kReturns[] = {
    {"ActivityHeaderSaved", frmActvtyMast, {}, {Qt::Key_F2}, {}, "Ok", "ZVE003",
     {"txtEntryDate", "txtActDesc"}},
    {"ActivityLineSaved", frmActvtyMast, kActivity, {Qt::Key_F5}, weeklyLine, "Ok", "ZVE003",
     {"txtEntryDate", "txtActDesc"}},
    {"ActivityLineCancelled", frmActvtyMast, kActivity, {Qt::Key_F5}, weeklyLine, "Cancel", "",
     {"txtEntryDate", "txtActDesc"}},
    {"ActivitySelected", frmActvtyMast, kActivity, {}, {}, "Select", "", {"txtEntryDate", "txtActDesc"}},
    {"ActivityDeleted", frmActvtyMast, kActivity, {}, {}, "Delete", "ZVE008", {"txtEntryDate", "txtActDesc"},
     kActivityLines, kDeleteQuestion},
    {"ActivityLineDeleted", frmActvtyMast, kActivity, {}, {}, "DetailDelete", "ZVE008",
     {"txtEntryDate", "txtActDesc"}, kActivityLines, kDeleteQuestion, "dgdAM"},
    {"HolidayLineSaved", frmHolidayMaster, {}, {Qt::Key_F5}, {}, "Ok", "ZVE003", {"txtYear"}},
    {"HolidayLineCancelled", frmHolidayMaster, {}, {Qt::Key_F5}, {}, "Cancel", "", {"txtYear"}},
    {"HolidayRefreshed", frmHolidayMaster, {}, {}, {}, "Refresh", "", {"txtYear"}, kHolidayLines},
    {"HolidayLineDeleted", frmHolidayMaster, {}, {}, {}, "DetailDelete", "ZVE008", {"txtYear"}, kHolidayLines,
     kDeleteQuestion, "dgdHolidayList"},
    {"MappingSaved", frmEmpMngrAssgn, {}, {Qt::Key_F2, Qt::Key_F5}, {}, "Ok", "ZVE003", {"cmbManager"}},
    {"MappingLineCancelled", frmEmpMngrAssgn, kMapping, {Qt::Key_F5}, {}, "Cancel", "", {"cmbManager"}},
    {"MappingSelected", frmEmpMngrAssgn, kMapping, {}, {}, "Select", "", {"cmbManager"}},
    {"MappingDeleted", frmEmpMngrAssgn, kMapping, {}, {}, "Delete", "ZVE008", {"cmbManager"}, kMappingLines,
     QStringLiteral("Are you sure you want to delete the Manager as well as Employees?")},
    {"MappingLineDeleted", frmEmpMngrAssgn, kMapping, {}, {}, "DetailDelete", "ZVE008", {"cmbManager"},
     kMappingLines, kDeleteQuestion, "dgGrid"},
};

void PrintTo(const Return &r, std::ostream *os) { *os << r.label; }

class HeaderInView : public RegisteredDataForms, public ::testing::WithParamInterface<Return> {};

// Wholly on view: within the part of the body the window shows.
bool onView(QWidget *control, QAbstractScrollArea *scroll) {
    QWidget *view = scroll->viewport();
    return view->rect().contains(QRect(control->mapTo(view, QPoint(0, 0)), control->size()));
}

// On view as far as the form keeps a control with the focus there: wholly,
// or one taller than half the view (a grid) by its top rows and left edge.
bool focusOnView(QWidget *control, QAbstractScrollArea *scroll) {
    QWidget *view = scroll->viewport();
    if (control->height() <= view->height() / 2)
        return onView(control, scroll);
    const QPoint at = control->mapTo(view, QPoint(0, 0));
    const int rows = std::min(control->height(), 3 * control->fontMetrics().height());
    return at.y() >= 0 && at.y() + rows <= view->height() && at.x() >= 0 && at.x() < view->width();
}

} // namespace

TEST_P(HeaderInView, AFormBackInItsViewStateShowsItsHeaderFields) {
    const Return &r = GetParam();
    for (const QString &sql : r.seed)
        other.execute(sql);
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
    ASSERT_FALSE(header.contains(nullptr));
    if (!scroll)
        GTEST_SKIP() << "the body does not scroll on this screen";
    QScrollBar *bar = scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
    if (onView(header.first(), scroll))
        GTEST_SKIP() << "the body does not scroll far enough on this screen to hide the header";

    if (r.focus)
        child<QWidget>(*form, r.focus)->setFocus();
    if (!r.question.isEmpty())
        messages.answer(zv::ui::vbYes);
    const bool footer = r.button == QLatin1String("Ok") || r.button == QLatin1String("Cancel");
    QAction *button = footer ? form->footerButton(r.button) : form->headerButton(r.button);
    ASSERT_TRUE(button && button->isEnabled() && button->isVisible()) << "the form does not offer it here";
    click(footer ? form->tbFooter : form->tbHeader, button);
    QApplication::processEvents();
    if (!r.status.isEmpty())
        EXPECT_TRUE(form->lblStatus->text().startsWith(r.status)) << form->lblStatus->text().toStdString();
    EXPECT_FALSE(form->footerButton(QStringLiteral("Ok"))->isVisible()) << "not back in the view state";
    for (QWidget *field : header)
        EXPECT_TRUE(onView(field, scroll)) << field->objectName().toStdString() << " out of view";
    // Nothing asked on the way but the button's question.
    EXPECT_EQ(messages.prompts(), r.question.isEmpty() ? QStringList() : QStringList{r.question});
    // And the control with the focus, where it lies in the body.
    QWidget *focus = form->focusWidget();
    if (r.focus)
        ASSERT_TRUE(focus && scroll->isAncestorOf(focus)) << "the focus left the body: nothing to check";
    if (focus && scroll->isAncestorOf(focus))
        EXPECT_TRUE(focusOnView(focus, scroll)) << focus->objectName().toStdString() << " has the focus out of view";
    // In its view state the form asks nothing as it closes.
    messages.clear();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(, HeaderInView, ::testing::ValuesIn(kReturns),
                         [](const ::testing::TestParamInfo<Return> &info) { return std::string(info.param.label); });
