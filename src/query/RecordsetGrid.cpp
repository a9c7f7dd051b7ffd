/*
 * Shows a recordset as a read-only table and keeps the table's current row and the recordset's
 * current record in step. RecordsetGridModel binds each column to a recordset field by name and
 * formats values through formatCell. RecordsetGrid owns the model, and every change it makes to
 * its own current index during a reset or sync runs under m_syncing, so currentChanged writes back
 * to the recordset only for the user's own moves. An optional fill column takes the room the other
 * columns leave, and widenToWholeColumns grows the window so every column shows whole. Scroll bars
 * follow whether there are rows.
 */
#include "RecordsetGrid.h"
#include "platform/db/Dates.h"
#include "platform/ui/WindowSize.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

namespace zv::query {

// A null value shows as empty text in every format. The format is trimmed and upper-cased here, so
// " numeric" counts as NUMERIC. Formats not named below show the value's own text.
QString formatCell(const QVariant &value, const QString &format) {
    if (value.isNull())
        return QString();
    const QString f = format.trimmed().toUpper();
    if (f == QLatin1String("NUMERIC")) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        // Three decimals, then one trailing zero dropped, which leaves two or three decimals: 2.5
        // becomes "2.500" then "2.50", 2.125 stays "2.125", and 7 becomes "7.00".
        QString s = QString::number(d, 'f', 3);
        if (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        return s;
    }
    if (f == QLatin1String("DATETIME")) {
        const QString s = value.toString();
        // Only the first ten characters are read as an ISO date, so a value carrying a time part
        // still shows as a date. Text that does not parse shows unchanged.
        const QDate d = zv::db::fromIsoDate(s.left(10));
        return d.isValid() ? zv::db::toDisplayDate(d) : s;
    }
    const bool isBool = f == QLatin1String("CHECKBOX") || f == QLatin1String("OPTION") || f == QLatin1String("CLOP");
    if (isBool) {
        const bool on = value.toBool();
        if (f == QLatin1String("CHECKBOX"))
            return on ? QStringLiteral("Yes") : QStringLiteral("No");
        if (f == QLatin1String("OPTION"))
            return on ? QStringLiteral("Jigs") : QStringLiteral("Fixtures");
        // CLOP is the only boolean format left at this point.
        return on ? QStringLiteral("Open") : QStringLiteral("Close");
    }
    return value.toString();
}

// ------------------------------------------------------------------ model

RecordsetGridModel::RecordsetGridModel(QObject *parent) : QAbstractTableModel(parent) {}

// Without column definitions, every field gets a column captioned and bound by its own name, with
// no format, so it shows as plain text. A null recordset leaves no columns.
void RecordsetGridModel::setRecordset(std::shared_ptr<zv::db::Recordset> rs) {
    beginResetModel();
    m_rs = std::move(rs);
    m_columns.clear();
    m_fieldIndex.clear();
    if (m_rs) {
        for (int i = 0; i < m_rs->fieldCount(); ++i) {
            m_columns << GridColumn{m_rs->fieldNames().at(i), m_rs->fieldNames().at(i), QString(), 0};
            m_fieldIndex << i;
        }
    }
    endResetModel();
}

void RecordsetGridModel::setRecordset(std::shared_ptr<zv::db::Recordset> rs, const QList<GridColumn> &columns) {
    beginResetModel();
    m_rs = std::move(rs);
    bindColumns(columns);
    endResetModel();
}

void RecordsetGridModel::setColumns(const QList<GridColumn> &columns) {
    beginResetModel();
    bindColumns(columns);
    endResetModel();
}

// Fields are looked up by name once per binding. A column whose field the recordset lacks, or any
// column while no recordset is bound, gets -1 and shows empty cells.
void RecordsetGridModel::bindColumns(const QList<GridColumn> &columns) {
    m_columns = columns;
    m_fieldIndex.clear();
    for (const GridColumn &c : m_columns)
        m_fieldIndex << (m_rs ? m_rs->fieldIndex(c.dataField) : -1);
}

// An empty reset: the columns and the recordset stay, and views re-read every row, which is all a
// reorder in place needs.
void RecordsetGridModel::refresh() {
    beginResetModel();
    endResetModel();
}

// An out-of-range row or column, no recordset, or an unbound column all give empty text rather
// than failing.
QString RecordsetGridModel::cellText(int row, int column) const {
    if (!m_rs || row < 0 || row >= m_rs->recordCount() || column < 0 || column >= m_columns.size())
        return QString();
    const int f = m_fieldIndex.at(column);
    if (f < 0)
        return QString();
    return formatCell(m_rs->valueAt(row, f), m_columns.at(column).format);
}

int RecordsetGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !m_rs ? 0 : m_rs->recordCount();
}

int RecordsetGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant RecordsetGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    // An explicit column alignment wins. Otherwise numbers align right, dates centre and the rest
    // align left. Unlike formatCell, this compares the format as stored, without trimming or
    // upper-casing.
    if (role == Qt::TextAlignmentRole) {
        if (const Qt::Alignment a = m_columns.at(index.column()).alignment; a != Qt::Alignment())
            return int(a);
        const QString f = m_columns.at(index.column()).format;
        if (f == QLatin1String("NUMERIC") || f == QLatin1String("INTEGER"))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (f == QLatin1String("DATETIME"))
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant RecordsetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    // Empty row headings leave the row-selector column blank.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ------------------------------------------------------------------- view

namespace {
// Width in pixels of the row-selector column; the header's size hint and its fixed width both use
// it.
constexpr int kRowSelectorWidth = 18;

// The row selectors are a fixed, empty column. A plain header measures the
// heading of up to 200 rows whenever the row count changes, only to be held
// to the fixed width anyway.
class RowSelectorHeader : public QHeaderView {
public:
    explicit RowSelectorHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override { return {kRowSelectorWidth, 0}; }
};
} // namespace

RecordsetGrid::RecordsetGrid(QWidget *parent) : QTableView(parent), m_model(new RecordsetGridModel(this)) {
    setVerticalHeader(new RowSelectorHeader(this));
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are the font's height plus six pixels, so they follow a larger font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(kRowSelectorWidth);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &RecordsetGrid::HeadClick);
    // A column the user widens or narrows takes its room from the filling one.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical) {
        // The fill column's own resizes, which fitFillColumn makes, are ignored here.
        if (logical != m_fillColumn)
            fitFillColumn();
    });
    // A double-click anywhere on a row chooses it, as Enter does in keyPressEvent.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { emit RowChosen(); });
    // Set once now, while the model has no rows, and again whenever rows come or go.
    showBarsForRows();
    // An empty grid shows no scroll bar: the rows' count decides.
    connect(m_model, &QAbstractItemModel::modelReset, this, &RecordsetGrid::showBarsForRows);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &RecordsetGrid::showBarsForRows);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &RecordsetGrid::showBarsForRows);
}

void RecordsetGrid::setRecordset(std::shared_ptr<zv::db::Recordset> rs) {
    // The reset clears the view's current index. m_syncing stops currentChanged from moving the
    // recordset meanwhile, and syncCurrentRow then puts the view on the recordset's own current
    // record.
    m_syncing = true;
    m_model->setRecordset(std::move(rs));
    m_syncing = false;
    syncCurrentRow();
}

void RecordsetGrid::setRecordset(std::shared_ptr<zv::db::Recordset> rs, const QList<GridColumn> &columns) {
    m_syncing = true;
    m_model->setRecordset(std::move(rs), columns);
    m_syncing = false;
    syncCurrentRow();
}

QString RecordsetGrid::columnDataField(int column) const {
    return column >= 0 && column < m_model->columns().size() ? m_model->columns().at(column).dataField : QString();
}

QString RecordsetGrid::columnCaption(int column) const {
    return column >= 0 && column < m_model->columns().size() ? m_model->columns().at(column).caption : QString();
}

QString RecordsetGrid::columnFormat(int column) const {
    return column >= 0 && column < m_model->columns().size() ? m_model->columns().at(column).format : QString();
}

QString RecordsetGrid::columnNumberFormat(int column) const {
    // Only NUMERIC columns report a number format; every other column, and any column out of
    // range, gives empty text.
    return columnFormat(column) == QLatin1String("NUMERIC") ? QString::fromLatin1(kNumericFormat) : QString();
}

QString RecordsetGrid::currentText(int column) const {
    const auto rs = recordset();
    if (!rs || rs->bof() || rs->eof())
        return QString();
    // Reads the recordset's current record, not the view's current row; the two agree while they
    // are kept in step.
    return m_model->cellText(rs->currentIndex(), column);
}

void RecordsetGrid::fillWithLastColumn() {
    // Scans from the right for the last shown column. With every column hidden there is no fill
    // column, and the minimum is 0.
    m_fillColumn = -1;
    for (int c = m_model->columnCount() - 1; c >= 0 && m_fillColumn < 0; --c)
        if (!isColumnHidden(c))
            m_fillColumn = c;
    // The column's width at this moment becomes the least it ever shrinks to.
    m_fillMinimum = m_fillColumn >= 0 ? columnWidth(m_fillColumn) : 0;
    setHorizontalBarAsNeeded(true);
    fitFillColumn();
}

void RecordsetGrid::setHorizontalBarAsNeeded(bool asNeeded) {
    m_horizontalBar = asNeeded;
    showBarsForRows();
}

void RecordsetGrid::showBarsForRows() {
    const bool rows = m_model->rowCount() > 0;
    // Scrolling back before the horizontal bar goes keeps an emptied grid from staying scrolled
    // sideways with no bar to scroll back.
    if (!rows)
        horizontalScrollBar()->setValue(0);
    setHorizontalScrollBarPolicy(rows && m_horizontalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // A grid with rows keeps its vertical bar even when all rows fit, so its viewport width does
    // not change as rows come and go.
    setVerticalScrollBarPolicy(rows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int RecordsetGrid::wholeColumnsWidth() const {
    // The vertical bar's width is counted whether or not it shows, as in a grid with rows.
    // Example: frame 1, bar 17, row selectors 18, a column of 100 and a fill column with a minimum
    // of 80 give 2 + 17 + 18 + 100 + 80 = 217.
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    if (!verticalHeader()->isHidden())
        width += verticalHeader()->width();
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c))
            width += c == m_fillColumn ? m_fillMinimum : columnWidth(c);
    return width;
}

namespace {

void widenNow(RecordsetGrid *grid) {
    QWidget *window = grid->window();
    // How many pixels the grid lacks. The window grows by that much and keeps its height, and
    // growWithinScreen caps it at the screen and never shrinks it. Example: 217 needed in a grid
    // 180 wide grows the window by 37.
    const int missing = grid->wholeColumnsWidth() - grid->width();
    if (missing > 0)
        zv::ui::growWithinScreen(window, {window->width() + missing, window->height()});
}

// Widens the grid's window once, when it is first shown: its layout has
// placed the grid by then, and the window is not yet on the screen.
class WidenOnShow : public QObject {
public:
    // Parented to the grid, so the filter goes with the grid if its window is never shown.
    explicit WidenOnShow(RecordsetGrid *grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_grid->window() && event->type() == QEvent::Show) {
            // The filter removes itself before widening, so later shows of the window widen
            // nothing. It returns false so the window still handles its Show.
            watched->removeEventFilter(this);
            widenNow(m_grid);
            deleteLater();
        }
        return false;
    }

private:
    RecordsetGrid *m_grid;
};

} // namespace

void widenToWholeColumns(RecordsetGrid *grid) {
    if (grid->window()->isVisible()) {
        widenNow(grid);
        return;
    }
    // Installed on the window, not the grid, because it is the window's first Show that is
    // awaited.
    grid->window()->installEventFilter(new WidenOnShow(grid));
}

void RecordsetGrid::fitFillColumn() {
    // Nothing to do without a shown fill column. m_fitting stops a re-entry while this call sets
    // the width.
    if (m_fitting || m_fillColumn < 0 || m_fillColumn >= m_model->columnCount() || isColumnHidden(m_fillColumn))
        return;
    int others = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (c != m_fillColumn && !isColumnHidden(c))
            others += columnWidth(c);
    // The fill column gets whatever the viewport leaves after the other shown columns, never less
    // than its minimum. Example: a viewport of 500 with others of 350 gives 150. Others of 450
    // give the minimum, say 80, and the columns overflow so the horizontal bar can show.
    const int width = std::max(m_fillMinimum, viewport()->width() - others);
    // Skipping an unchanged width avoids a needless resize signal.
    if (columnWidth(m_fillColumn) == width)
        return;
    m_fitting = true;
    setColumnWidth(m_fillColumn, width);
    m_fitting = false;
}

void RecordsetGrid::resizeEvent(QResizeEvent *event) {
    // The base handler runs first so viewport() already has its new width.
    QTableView::resizeEvent(event);
    fitFillColumn();
}

void RecordsetGrid::refresh() {
    m_syncing = true;
    m_model->refresh();
    m_syncing = false;
    syncCurrentRow();
}

void RecordsetGrid::syncCurrentRow() {
    const auto rs = recordset();
    // With no current record, the view is left with no current cell at all.
    if (!rs || rs->bof() || rs->eof()) {
        m_syncing = true;
        setCurrentIndex(QModelIndex());
        m_syncing = false;
        return;
    }
    // Keeps the column the user was in. If it is hidden, the next shown column to its right is
    // used; if there is none, column 0.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < m_model->columnCount() && isColumnHidden(column))
        ++column;
    if (column >= m_model->columnCount())
        column = 0;
    const QModelIndex idx = m_model->index(rs->currentIndex(), column);
    m_syncing = true;
    // Setting the index and selecting the row under m_syncing keeps currentChanged from writing
    // the same position back to the recordset.
    setCurrentIndex(idx);
    selectRow(idx.row());
    m_syncing = false;
    scrollTo(idx);
    // Emitted on every sync that has a current record, even when the row is unchanged.
    emit MoveComplete();
}

void RecordsetGrid::keyPressEvent(QKeyEvent *event) {
    // Enter on a row chooses it instead of moving to the next row.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit RowChosen();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RecordsetGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    // Moves made by setRecordset, refresh or syncCurrentRow come from the recordset itself and are
    // not written back.
    if (m_syncing)
        return;
    const auto rs = recordset();
    if (!rs || !current.isValid())
        return;
    // A move within the same row changes nothing unless the recordset has drifted from the view.
    // Absolute positions count from 1, so row 0 is position 1.
    if (current.row() != previous.row() || rs->currentIndex() != current.row()) {
        rs->setAbsolutePosition(current.row() + 1);
        emit MoveComplete();
    }
}

} // namespace zv::query
