#include "ActivityFixture.h"
#include "activity/frmViewActivity.h"
#include "support/WholeColumns.h"
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QAbstractButton>
#include <QScrollBar>
#include <functional>
#include <QStyle>

namespace {

// Columns, headings and captions hold their text at the font in use: the
// designed twips widths are a lower bound. Checked at the normal font and a
// large one.
class Fit : public ActivityTest, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ActivityTest::SetUp());
        m_font = QApplication::font();
        if (GetParam() > 0) {
            QFont big = m_font;
            big.setPointSize(GetParam());
            QApplication::setFont(big);
        }
    }
    void TearDown() override {
        view.reset();
        ActivityTest::TearDown();
        QApplication::setFont(m_font);
    }

    // The widest date of any month, at the grid's font.
    static int widestDate(const QFontMetrics &fm) {
        int widest = 0;
        for (int m = 1; m <= 12; ++m)
            widest = std::max(widest, fm.horizontalAdvance(zv::db::toDisplayDate(QDate(2024, m, 28))));
        return widest;
    }
    // A heading needs its text and the header's margins on both sides.
    static void expectHeadingFits(zv::query::RecordsetGrid *grid, int column, const QString &heading) {
        auto *header = grid->horizontalHeader();
        EXPECT_EQ(grid->columnCaption(column).trimmed(), heading);
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        EXPECT_GE(grid->columnWidth(column), header->fontMetrics().horizontalAdvance(heading) + margin)
            << heading.toStdString();
    }
    static void expectDatesFit(zv::query::RecordsetGrid *grid, int column) {
        EXPECT_GT(grid->columnWidth(column), widestDate(grid->fontMetrics()) + 4) << column;
    }
    // In a grid narrower than its columns a scroll bar brings the last column
    // whole into view; in a wider one the last column reaches the right edge.
    // Either way it keeps at least its fitted width.
    static void expectLastColumnReachable(zv::query::RecordsetGrid *grid, const std::function<void(int)> &resizeTo) {
        auto *header = grid->horizontalHeader();
        const int last = header->logicalIndex(header->count() - 1);
        const int fitted = grid->columnWidth(last);
        for (const bool narrow : {true, false}) {
            SCOPED_TRACE(narrow ? "narrow" : "wide");
            resizeTo(narrow ? 300 : header->length() + 300);
            QCoreApplication::processEvents();
            QScrollBar *bar = grid->horizontalScrollBar();
            EXPECT_EQ(bar->maximum() > 0, narrow);
            EXPECT_EQ(bar->isVisible(), narrow);
            bar->setValue(bar->maximum());
            EXPECT_EQ(header->sectionViewportPosition(last) + header->sectionSize(last), grid->viewport()->width());
            EXPECT_GE(grid->columnWidth(last), fitted);
        }
    }

    // The day view of 30-Sep-2004 (September is month row 9), with names
    // and descriptions as long as real ones get.
    void showDayView() {
        const qint64 emp = insert("INSERT INTO Emp_Mast (Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num) SELECT 'E9', "
                                  "'Ananthapadmanabhan Venkataraman', Sys_Desg_Num, Sys_Dept_Num FROM Emp_Mast WHERE Sys_Emp_Num = ?",
                                  {asha});
        const qint64 month = insert("INSERT INTO actvty_mnth_hdr (Sys_Const_Num, Sys_Emp_Num, yr) VALUES (9, ?, 2004)", {emp});
        insert("INSERT INTO actvty_mnth_det (Sys_Afm_Num, Actvty_Desc, Day30) VALUES (?, ?, '*')",
               {month, QStringLiteral("Reconcile the bank statements of the branch")});
        view = std::make_unique<frmViewActivity>();
        ASSERT_TRUE(view->showActivity("30-Sep-2004"));
        ASSERT_EQ(view->dgdActivity->model()->rowCount(), 1);
        view->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<frmViewActivity> view;

private:
    QFont m_font;
};

TEST_P(Fit, ActivityGridDatesAndHeadings) {
    const qint64 act = activity("Audit");
    line(act, "2024-05-28", "2024-09-30", kWeekly, "2024-09-28");
    open();
    select(act);
    ASSERT_EQ(cell(0, 2), "28-May-2024");
    for (int column : {2, 3, 4})
        expectDatesFit(form->dgdAM, column);
    expectHeadingFits(form->dgdAM, 2, "Start Date");
    expectHeadingFits(form->dgdAM, 3, "End Date");
    expectHeadingFits(form->dgdAM, 4, "Last Generated Date");
    expectHeadingFits(form->dgdAM, 7, "Responsible Person");
    // The date boxes of the detail frame as well.
    for (QLineEdit *box : {form->txtStartDate, form->txtEndDate})
        EXPECT_GT(box->width(), widestDate(box->fontMetrics()) + 4) << box->objectName().toStdString();
}

// The day view opens wide enough for each column whole.
TEST_P(Fit, DayViewColumnsAtTheOpeningSize) {
    ASSERT_NO_FATAL_FAILURE(showDayView());
    expectHeadingFits(view->dgdActivity, 1, "Activity Description");
    expectHeadingFits(view->dgdActivity, 2, "Plan Date");
    expectDatesFit(view->dgdActivity, 2);
    expectColumnsWhole(view->dgdActivity);
}

// The Department of the activity grid and the Plan Date of the day view.
TEST_P(Fit, TheLastColumnFillsTheGridOrScrollsIntoView) {
    const qint64 act = activity("Audit");
    line(act, "2024-05-28", "2024-09-30", kWeekly, "2024-09-28");
    open();
    select(act);
    ASSERT_EQ(form->dgdAM->columnCaption(9).trimmed(), "Department");
    expectLastColumnReachable(form->dgdAM, [&](int width) { form->dgdAM->resize(width, form->dgdAM->height()); });

    ASSERT_NO_FATAL_FAILURE(showDayView());
    auto *grid = view->dgdActivity;
    expectLastColumnReachable(grid, [&](int width) { view->resize(width + view->width() - grid->width(), view->height()); });
}

// The "Week" tab of a monthly rule: the ordinals before the first column of
// cells, the weekday captions within their column, every cell inside the picture.
TEST_P(Fit, PickerWeekTabCaptions) {
    const qint64 act = activity("Audit");
    open();
    select(act);
    beginLine("01may2024", "31may2024", "M");
    ASSERT_EQ(form->picker->kind(), zv::activity::RuleKind::Monthly);
    form->picker->sstMnth->setCurrentIndex(1);
    const auto *p = form->picker;
    const QFontMetrics fm(p->PicMain->font());
    for (const char *ordinal : {"First", "Second", "Third", "Fourth", "Fifth"})
        EXPECT_LT(fm.horizontalAdvance(QString::fromLatin1(ordinal)) * 15, p->nthFirstCellLeft() - p->GridLeft)
            << ordinal;
    for (const char *day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        EXPECT_LT(fm.horizontalAdvance(QString::fromLatin1(day)) * 15, p->ColPitch) << day;
    const int lastCellRight = p->nthFirstCellLeft() + 6 * p->ColPitch + p->CellSize;
    EXPECT_LE(lastCellRight, p->picWidth());
    EXPECT_LE(lastCellRight / 15, p->PicMain->width());
    // Still picked where the cell is drawn.
    clickNth(2, 4);
    EXPECT_EQ(p->cells.MonthWeekCells[1][3], 1);
}

// The ad-hoc months stand six to a row, each name whole in the bold face of
// the month on show, above the picture, which keeps its designed size.
TEST_P(Fit, PickerMonthTabsSixToARow) {
    const qint64 act = activity("Audit");
    open();
    select(act);
    beginLine("01apr2024", "31mar2025", "A");
    const auto *p = form->picker;
    ASSERT_TRUE(p->sstAdhoc->isVisible());
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        const QAbstractButton *tab = p->adhocMonths->tab(m);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->isVisible());
        EXPECT_EQ(tab->text(), zv::db::monthAbbrev(m + 1));
        QFont bold = tab->font();
        bold.setBold(true);
        EXPECT_GE(tab->width(), QFontMetrics(bold).horizontalAdvance(tab->text()) + 4);
        const QAbstractButton *first = p->adhocMonths->tab(m / 6 * 6);
        EXPECT_EQ(tab->y(), first->y());   // in its row
        if (m % 6 > 0)
            EXPECT_GT(tab->x(), p->adhocMonths->tab(m - 1)->geometry().right());
        if (m >= 6)
            EXPECT_GT(tab->y(), p->adhocMonths->tab(m - 6)->geometry().bottom());
        const QPoint below = tab->mapTo(form->fraDet, QPoint(0, tab->height()));
        EXPECT_LE(below.y(), p->PicMain->y());
    }
    EXPECT_EQ(p->PicMain->height(), 2475 / 15);
    EXPECT_LE(p->PicMain->geometry().bottom(), p->sstAdhoc->geometry().bottom());
    EXPECT_LE(p->sstAdhoc->geometry().bottom(), form->fraDet->height());
}

// While a line is entered or viewed the frame lies over the whole of the
// grid: nothing of the grid (its corner, its scroll bars) shows around it,
// and the grid stays disabled. The frame keeps its left edge.
TEST_P(Fit, TheDetailFrameCoversTheGrid) {
    const qint64 act = activity("Audit");
    for (int i = 0; i < 30; ++i)   // more lines than the grid shows: both bars
        line(act, QDate(2024, 4, 1).addDays(4 * i).toString(Qt::ISODate),
             QDate(2024, 4, 2).addDays(4 * i).toString(Qt::ISODate));
    open();
    select(act);
    auto *grid = form->dgdAM;
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
    const struct {
        const char *label;
        std::function<void()> open;
    } entries[] = {
        {"line added", [&] { press(Qt::Key_F5); }},
        {"line modified", [&] { press(Qt::Key_F6); }},
        {"line viewed", [&] { doubleClickRow(0); }},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.label);
        e.open();
        ASSERT_TRUE(form->fraDet->isVisible());
        EXPECT_EQ(form->fraDetLeft(), 180);
        EXPECT_FALSE(grid->isEnabled());
        EXPECT_TRUE(form->fraDet->geometry().contains(grid->geometry()))
            << form->fraDet->geometry().x() << "," << form->fraDet->geometry().width() << " over " << grid->geometry().x()
            << "," << grid->geometry().width();
        // Whatever of the grid's area is looked at, the frame is on top.
        QWidget *area = grid->parentWidget();
        const QRect r = grid->geometry();
        for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()}) {
            QWidget *seen = area->childAt(p);
            EXPECT_TRUE(seen == form->fraDet || form->fraDet->isAncestorOf(seen)) << p.x() << "," << p.y();
        }
        clickFooter("Cancel");
        ASSERT_FALSE(form->fraDet->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, Fit, ::testing::Values(0, 16), [](const auto &info) {
    return info.param == 0 ? std::string("NormalFont") : "Font" + std::to_string(info.param) + "pt";
});

} // namespace
