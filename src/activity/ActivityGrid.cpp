/*
 * Shows activity lines in a recordset grid. Each line becomes one row of a recordset whose fields
 * follow gridColumns in order. The columns are then sized to fit their headings and the widest
 * text they may hold. The grid keeps its own copy of the lines in the same order as the rows, so
 * the current record's index picks its line back out.
 */
#include "ActivityGrid.h"
#include "platform/db/Dates.h"
#include "platform/ui/Ui.h"
#include <QHeaderView>
#include <QStyle>

using zv::query::GridColumn;

namespace zv::activity {

// The 28th exists in every month, so all twelve month names are tried; the widest of these dates
// bounds any date in the display format.
QStringList widestDates() {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << zv::db::toDisplayDate(QDate(2004, m, 28));
    return out;
}

// A column under 100 twips wide is a hidden key column and keeps its own width. Any other column
// starts from its twips width and grows to its header's size hint and to each sample text plus the
// margin. samples runs in column order, and a column past its end has no samples.
void setFittedColumns(zv::query::RecordsetGrid *grid, const QList<GridColumn> &columns,
                      const QList<QStringList> &samples) {
    grid->gridModel()->setColumns(columns);
    const QFontMetrics cellFont = grid->fontMetrics();
    // The cell's frame and text margins on both sides.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 6;
    for (int i = 0; i < columns.size(); ++i) {
        const bool key = columns.at(i).widthTwips < 100;
        grid->setColumnHidden(i, key);
        int width = zv::ui::twipsToPixels(columns.at(i).widthTwips);
        if (!key) {
            width = std::max(width, grid->horizontalHeader()->sectionSizeHint(i));
            for (const QString &s : i < samples.size() ? samples.at(i) : QStringList())
                width = std::max(width, cellFont.horizontalAdvance(s) + margin);
        }
        grid->setColumnWidth(i, width);
    }
    grid->fillWithLastColumn();
}

namespace {

// recordsetOf's row values and showLines' sample lists follow this order. Widths are in twips; 15
// marks a hidden key column.
QList<GridColumn> gridColumns() {
    const QString date = QStringLiteral("DATETIME");
    return {
        GridColumn{QStringLiteral("Sys_Actvty_Num"), QStringLiteral("Sys_Actvty_Num"), QString(), 1170, Qt::AlignCenter},
        GridColumn{QStringLiteral("Sys_Actvty_Line_Num"), QStringLiteral("Sys_Actvty_Line_Num"), QString(), 15},
        GridColumn{QStringLiteral("Start_Date"), QStringLiteral("Start Date"), date, 1245},
        GridColumn{QStringLiteral("End_Date"), QStringLiteral("End Date"), date, 1245},
        GridColumn{QStringLiteral("Last_Gnrtd_Date"), QStringLiteral("Last Generated Date"), date, 1245},
        GridColumn{QStringLiteral("Freq"), QStringLiteral("Frequency"), QString(), 1245},
        GridColumn{QStringLiteral("Assign_Name"), QStringLiteral("Assigned By"), QString(), 1995},
        GridColumn{QStringLiteral("Emp_Name"), QStringLiteral("Responsible Person"), QString(), 1995},
        GridColumn{QStringLiteral("Assign_By"), QStringLiteral("Assign_By"), QString(), 15},
        GridColumn{QStringLiteral("Dept_Name"), QStringLiteral("Department"), QString(), 1995},
    };
}

// Each row's n-th value belongs to the n-th column, whose dataField names the field.
std::shared_ptr<zv::db::Recordset> recordsetOf(const QList<ActivityLine> &lines) {
    QVector<QVector<QVariant>> rows;
    rows.reserve(lines.size());
    for (const ActivityLine &l : lines)
        rows.append({l.activity, l.line, zv::db::dateParam(l.start), zv::db::dateParam(l.end),
                     zv::db::dateParam(l.lastGenerated), l.freqName, l.assignName, l.empName, l.assignBy, l.deptName});
    QStringList fields;
    for (const GridColumn &c : gridColumns())
        fields << c.dataField;
    return std::make_shared<zv::db::Recordset>(fields, rows);
}

} // namespace

// Headings show even before any line is loaded.
ActivityGrid::ActivityGrid(QWidget *parent) : zv::query::RecordsetGrid(parent) { clearLines(); }

// keep is a 1-based position to return to, clamped to the record count. With keep 7 and 5 records,
// the fifth becomes current; 0 or less leaves the first.
void ActivityGrid::showLines(const QList<ActivityLine> &lines, int keep) {
    m_lines = lines;
    auto rs = recordsetOf(lines);
    setRecordset(rs);
    // The names each column lists are as wide as it gets, the dates as any date.
    const QStringList dates = widestDates();
    QStringList freqs, assigners, people, departments;
    for (const ActivityLine &l : lines) {
        freqs << l.freqName;
        assigners << l.assignName;
        people << l.empName;
        departments << l.deptName;
    }
    setFittedColumns(this, gridColumns(), {{}, {}, dates, dates, dates, freqs, assigners, people, {}, departments});
    // An empty recordset has no record to move to.
    if (rs->recordCount() > 0) {
        rs->moveFirst();
        if (keep > 0)
            rs->setAbsolutePosition(std::min(keep, rs->recordCount()));
        syncCurrentRow();
    }
}

void ActivityGrid::clearLines() {
    // No lines: the columns' headings stay.
    showLines({});
}

// Returns nothing at bof or eof, or when the index lies past the copy of the lines.
std::optional<ActivityLine> ActivityGrid::current() const {
    const auto rs = recordset();
    if (!rs || rs->bof() || rs->eof() || rs->currentIndex() >= m_lines.size())
        return std::nullopt;
    return m_lines.at(rs->currentIndex());
}

// Returns 0 when no record is current.
int ActivityGrid::position() const {
    const auto rs = recordset();
    return rs && !rs->bof() && !rs->eof() ? rs->absolutePosition() : 0;
}

} // namespace zv::activity
