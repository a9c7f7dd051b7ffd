// The frequency picker: a grid of cells drawn in the picture box, in twips,
// one selection array per kind of rule.
#include "FrequencyPicker.h"
#include "ActivityLayout.h"
#include "platform/db/Dates.h"
#include "platform/ui/ListPick.h"
#include "platform/ui/VbKeys.h"
#include <QFontMetrics>
#include <QMouseEvent>
#include <QGridLayout>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace zv::ui;

namespace zv::activity {

namespace {

// Rounds to the nearest whole number, halves to even.
int roundEven(double v) { return int(std::nearbyint(v)); }

// Draws on a picture box in twips.
class Canvas {
public:
    // Opens a QPainter on the box's backing image with the box's font. Each coordinate is divided
    // by 15, so 300 twips land at 20 pixels.
    explicit Canvas(PictureBox *box) : m_box(box), m_p(&box->image()) { m_p.setFont(box->font()); }
    // Ends the painter and asks the box to repaint. A Canvas is made per drawing call, so its
    // strokes show once it goes out of scope.
    ~Canvas() {
        m_p.end();
        m_box->update();
    }
    void line(double x1, double y1, double x2, double y2, const QColor &c) {
        // A pen width of 0 is Qt's cosmetic one-pixel line, at any scale.
        m_p.setPen(QPen(c, 0));
        m_p.drawLine(QPointF(x1 / 15.0, y1 / 15.0), QPointF(x2 / 15.0, y2 / 15.0));
    }
    void fill(double x1, double y1, double x2, double y2, const QColor &c) {
        m_p.fillRect(QRectF(QPointF(x1 / 15.0, y1 / 15.0), QPointF(x2 / 15.0, y2 / 15.0)), c);
    }
    void frame(double x1, double y1, double x2, double y2, const QColor &c) {
        m_p.setPen(QPen(c, 0));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(QRectF(QPointF(x1 / 15.0, y1 / 15.0), QPointF(x2 / 15.0, y2 / 15.0)));
    }
    void text(double x, double y, const QString &s) {
        m_p.setPen(m_box->palette().color(QPalette::WindowText));
        // Text is laid in a 2000 by 100 pixel box from its top-left corner.
        m_p.drawText(QRectF(x / 15.0, y / 15.0, 2000, 100), Qt::AlignLeft | Qt::AlignTop, s);
    }

private:
    PictureBox *m_box;
    QPainter m_p;
};

// Captions for rows 2 to 6 of the nth-weekday grid, indexed by row minus 2.
const char *const kOrdinals[] = {"First", "Second", "Third", "Fourth", "Fifth"};

} // namespace

// ---------------------------------------------------------------- building

TabRows::TabRows(QTabWidget *tabs, int perRow) : QWidget(tabs), m_tabs(tabs) {
    // Replaces the tab strip with a grid of checkable buttons, perRow to a row. With twelve months
    // and 6 per row, button i sits at row i/6, column i%6, so the eighth month (i = 7) is at row
    // 1, column 1.
    setObjectName(tabs->objectName() + QStringLiteral("Rows"));
    // The tab on show is framed in the highlight colour; every tab takes the same room.
    setStyleSheet(QStringLiteral("QToolButton { border: 1px solid palette(mid); margin: 1px; background: palette(button);"
                                 " padding: 0px 2px; }"
                                 "QToolButton:checked { border: 2px solid palette(highlight); margin: 0px;"
                                 " background: palette(base); }"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(3, 2, 3, 1);
    grid->setSpacing(1);
    for (int i = 0; i < tabs->count(); ++i) {
        auto *b = new QToolButton(this);
        b->setText(tabs->tabText(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::TabFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The bold face of the tab on show is the widest a tab's text gets.
        QFont bold = b->font();
        bold.setBold(true);
        // The minimum width is the bold text plus 8 pixels, so a button does not grow when it
        // becomes current.
        b->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(b->text()) + 8);
        // showCurrent is called directly because setting the index the bar already has emits no
        // currentChanged.
        connect(b, &QToolButton::clicked, this, [this, i] {
            m_tabs->setCurrentIndex(i);
            showCurrent();   // the pick may have been put back
        });
        grid->addWidget(b, i / perRow, i % perRow);
        m_buttons << b;
    }
    // The tab strip's own row goes; the program's changes of the tab, made
    // with its signals blocked, still reach the hidden bar's.
    tabs->tabBar()->hide();
    // Follows the hidden bar, so changes of the current tab made elsewhere also move the checked
    // button.
    connect(tabs->tabBar(), &QTabBar::currentChanged, this, &TabRows::showCurrent);
    showCurrent();
}

// QList::value gives nullptr for an index outside the buttons.
QAbstractButton *TabRows::tab(int index) const { return m_buttons.value(index); }

// Exactly the current tab's button ends up checked and bold; the rest are cleared.
void TabRows::showCurrent() {
    for (int i = 0; i < m_buttons.size(); ++i) {
        QToolButton *b = m_buttons.at(i);
        const bool current = i == m_tabs->currentIndex();
        b->setChecked(current);
        QFont f = b->font();
        f.setBold(current);
        b->setFont(f);
    }
}

// Index 0 of sstMnth is the dates grid and index 1 the nth-weekday grid, as monthlyShape reads it.
// sstAdhoc has one tab per month under a TabRows of six. Both tab widgets share one spot under the
// frequency control and stay hidden, along with PicMain, until a grid is drawn.
FrequencyPicker::FrequencyPicker(QWidget *frame) : QObject(frame) {
    sstMnth = new QTabWidget(frame);
    sstMnth->setObjectName(QStringLiteral("sstMnth"));
    for (const char *tab : {"Month", "Week"})
        sstMnth->addTab(new QWidget, QString::fromLatin1(tab));
    sstAdhoc = new QTabWidget(frame);
    sstAdhoc->setObjectName(QStringLiteral("sstAdhoc"));
    for (int m = 1; m <= 12; ++m)
        sstAdhoc->addTab(new QWidget, zv::db::monthAbbrev(m));
    adhocMonths = new TabRows(sstAdhoc, 6);
    for (QTabWidget *tabs : {sstMnth, sstAdhoc}) {
        place(tabs, kFreqLeft, kFreqTop + kFreqHeight + 40, kTabWidth, kTabHeight);
        tabs->hide();
    }
    PicMain = new PictureBox(frame);
    PicMain->setObjectName(QStringLiteral("PicMain"));
    PicMain->hide();

    // Told in the box of the form the picker is part of.
    const zv::ui::Teller tell = zv::ui::tellerOf(this);
    zv::ui::onPick(sstMnth, this, [this] { monthTabChanged(); }, tell);
    zv::ui::onPick(sstAdhoc, this, [this] { adhocTabChanged(); }, tell);
    connect(PicMain, &PictureBox::MouseDown, this,
            zv::ui::asAction([this](int, int, double x, double y) { mouseDown(x, y); }, tell));
    PicMain->installEventFilter(this);
}

bool FrequencyPicker::eventFilter(QObject *watched, QEvent *event) {
    // A key pressed before the picture lost focus, hid or changed its enabled state is forgotten.
    // Its release then triggers neither a pick nor a move.
    if (watched == PicMain &&
        (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide ||
         event->type() == QEvent::EnabledChange))
        m_pressed.clear();
    return QObject::eventFilter(watched, event);
}

MonthlyShape FrequencyPicker::monthlyShape() const {
    return sstMnth->currentIndex() == 1 ? MonthlyShape::NthWeekday : MonthlyShape::Dates;
}

void FrequencyPicker::resetCursor() {
    // The cursor starts at the centre of the first cell.
    CursorX = CellSize / 2 + GridLeft;
    CursorY = CellSize / 2 + GridTop;
}

int FrequencyPicker::textTwips(const QString &text) const {
    // The font's width in pixels, times 15, gives twips.
    return QFontMetrics(PicMain->font()).horizontalAdvance(text) * 15;
}

void FrequencyPicker::hide() {
    PicMain->hide();
    sstAdhoc->hide();
    sstMnth->hide();
}

// Only the picture and the monthly tabs change state; sstAdhoc's enabled state is left as it is.
void FrequencyPicker::setPickable(bool pickable) {
    PicMain->setEnabled(pickable);
    sstMnth->setEnabled(pickable);
}

void FrequencyPicker::begin(RuleKind kind, const QDate &start) {
    m_kind = kind;
    m_start = start;
    for (QTabWidget *tabs : {sstAdhoc, sstMnth}) {
        // Signals are blocked, so resetting the tabs does not trigger a redraw through the
        // tab-change handlers before the cells are cleared.
        const QSignalBlocker block(tabs);
        tabs->setCurrentIndex(0);
    }
    hide();
    resetCursor();
    switch (kind) {
    case RuleKind::AdHoc:
        cells.clearAdhoc();
        drawAdhocGrid();
        break;
    case RuleKind::Monthly:
        cells.clearMonthDays();
        cells.clearMonthWeeks();
        drawMonthDayGrid();
        break;
    case RuleKind::Weekly:
        cells.clearWeek();
        drawWeekGrid();
        break;
    // With no rule everything stays hidden, since hide() already ran.
    case RuleKind::NoRule:
        break;
    }
}

// The cells are drawn as they stand; unlike begin(), nothing is cleared and the ad hoc tab is not
// reset.
void FrequencyPicker::showLoaded(RuleKind kind, const QDate &start, MonthlyShape shape) {
    m_kind = kind;
    m_start = start;
    resetCursor();
    switch (kind) {
    case RuleKind::AdHoc:
        drawAdhocGrid();
        break;
    case RuleKind::Monthly:
        // Only one of the two shapes was loaded: drawing the tab empties the other.
        {
            const QSignalBlocker block(sstMnth);
            sstMnth->setCurrentIndex(shape == MonthlyShape::NthWeekday ? 1 : 0);
        }
        if (shape == MonthlyShape::NthWeekday)
            drawMonthWeekGrid();
        else
            drawMonthDayGrid();
        break;
    case RuleKind::Weekly:
        drawWeekGrid();
        break;
    case RuleKind::NoRule:
        break;
    }
}

void FrequencyPicker::adhocTabChanged() {
    // Redraws only while the ad hoc grid is in use and on show.
    if (m_kind == RuleKind::AdHoc && !sstAdhoc->isHidden())
        drawAdhocGrid();
}

void FrequencyPicker::monthTabChanged() {
    if (m_kind != RuleKind::Monthly || sstMnth->isHidden())
        return;
    // Index 0 is the dates grid, index 1 the nth-weekday grid.
    if (sstMnth->currentIndex() == 0)
        drawMonthDayGrid();
    else
        drawMonthWeekGrid();
}

// ---------------------------------------------------------------- drawing

void FrequencyPicker::placeTabs(QTabWidget *tabs, int pictureTop, int widthLess, int heightLess, int grow) {
    // The tabs sit under the frequency control. The picture sits inside them, pictureTop plus grow
    // twips lower, sized as the tabs minus widthLess and heightLess. grow makes the tab widget
    // taller and pushes the picture down by the same amount.
    const int top = kFreqTop + kFreqHeight + 40;
    place(tabs, kFreqLeft, top, kTabWidth, kTabHeight + grow);
    m_picWidth = kTabWidth - widthLess;
    m_picHeight = kTabHeight - heightLess;
    place(PicMain, kFreqLeft, top + pictureTop + grow, m_picWidth, m_picHeight);
    tabs->show();
    PicMain->show();
    PicMain->raise();
}

void FrequencyPicker::printAt(int x, int y, const QString &text) { Canvas(PicMain).text(x, y, text); }

// Lists the grid's squares in twips; a and b index the cells, and cell marks a pickable square.
// The dates grid is 5 by 7 with places past 31 unpickable, so row 5, column 4 gives 32 and is not
// a cell. The nth-weekday grid is 6 by 8, with row 1 and column 1 holding captions. For ad hoc,
// isAdhocDate decides which days of the month on show are cells. The hit test keeps non-cells so a
// click on one still moves the cursor.
std::vector<FrequencyPicker::Position> FrequencyPicker::positions(bool forHitTest) const {
    std::vector<Position> out;
    switch (m_kind) {
    case RuleKind::Weekly:
        for (int k = 0; k < 7; ++k)
            out.push_back({GridLeft, GridTop + k * RowPitch, true, k, 0});
        break;
    case RuleKind::Monthly:
        if (monthlyShape() == MonthlyShape::Dates) {
            for (int r = 1; r <= 5; ++r)
                for (int c = 1; c <= 7; ++c) {
                    const int p = (r - 1) * 7 + c;
                    out.push_back({GridLeft + (c - 1) * ColPitch, GridTop + (r - 1) * RowPitch, p <= 31, p - 1, 0});
                }
        } else {
            // The first column holds the ordinals' captions.
            for (int r = 1; r <= 6; ++r)
                for (int c = 1; c <= 8; ++c)
                    out.push_back({c == 1 ? GridLeft : nthFirstCellLeft() + (c - 2) * ColPitch,
                                   GridTop + (r - 1) * RowPitch, r >= 2 && c >= 2, r - 2, c - 2});
        }
        break;
    case RuleKind::AdHoc: {
        const int m = sstAdhoc->currentIndex() + 1;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 7; ++c) {
                const int p = (r - 1) * 7 + c;
                out.push_back({GridLeft + (c - 1) * ColPitch, GridTop + (r - 1) * RowPitch,
                               isAdhocDate(m, p, m_start), m - 1, p - 1});
            }
        break;
    }
    case RuleKind::NoRule:
        break;
    }
    if (!forHitTest)
        std::erase_if(out, [](const Position &p) { return !p.cell; });
    return out;
}

void FrequencyPicker::drawCell(int x0, int y0, bool picked) {
    // A white square with black top and left edges. When picked, it gets a green centre inset 30
    // twips (2 pixels) and a raised bevel. Otherwise it gets a sunken inner edge, 15 twips (1
    // pixel) in.
    const double x = x0, y = y0, s = CellSize;
    const QColor white(255, 255, 255), black(0, 0, 0);
    Canvas c(PicMain);
    c.fill(x, y, x + s, y + s, white);
    c.line(x, y, x + s, y, black);
    c.line(x, y, x, y + s, black);
    if (picked) {
        c.fill(x + 30, y + 30, x + s - 30, y + s - 30, QColor(0, 255, 0));
        c.line(x, y, x + s, y, white);
        c.line(x, y, x, y + s, white);
        c.line(x + 15, y + 15, x + s - 15, y + 15, white);
        c.line(x + 15, y + 15, x + 15, y + s - 15, white);
        c.line(x + 15, y + s - 15, x + s - 15, y + s - 15, black);
        c.line(x + s - 15, y + 15, x + s - 15, y + s, black);
        c.line(x, y + s, x + s, y + s, black);
        c.line(x + s, y, x + s, y + s, black);
    } else {
        const QColor face = PicMain->palette().color(QPalette::Button);
        c.line(x + 15, y + 15, x + s - 15, y + 15, black);
        c.line(x + 15, y + 15, x + 15, y + s - 15, black);
        c.line(x + 15, y + s - 15, x + s - 15, y + s - 15, face);
        c.line(x + s - 15, y + 15, x + s - 15, y + s, face);
    }
}

void FrequencyPicker::drawFocusFrames() {
    // Each cell's frame, 30 twips outside it, is first repainted in the background colour. Then
    // the one holding the cursor is drawn in black, so the old cursor frame is wiped.
    const std::vector<Position> all = positions(false);
    if (all.empty())
        return;
    Canvas c(PicMain);
    const int s = CellSize;
    for (const Position &p : all) {
        c.frame(p.x - 30, p.y - 30, p.x + s + 30, p.y + s + 30, kPictureBack);
        if (CursorX >= p.x && CursorX <= p.x + s && CursorY >= p.y && CursorY <= p.y + s)
            c.frame(p.x - 30, p.y - 30, p.x + s + 30, p.y + s + 30, Qt::black);
    }
}

void FrequencyPicker::drawWeekGrid() {
    m_picWidth = kComboWidth;
    // The weekly grid has no tabs; the picture sits 20 twips under the frequency control.
    m_picHeight = 3030;
    place(PicMain, kFreqLeft, kFreqTop + kFreqHeight + 20, m_picWidth, m_picHeight);
    PicMain->show();
    PicMain->raise();
    // 3030 / 7.5 gives 404 twips between the seven rows.
    RowPitch = roundEven(3030 / 7.5);
    // One column: Left and Right have nowhere to go.
    ColPitch = 0;
    PicMain->clear(kPictureBack);
    for (const Position &p : positions(false)) {
        drawCellAt(p);
        // The weekday name starts 1.4 cell widths from the grid's left.
        printAt(GridLeft + roundEven(CellSize * 1.4), p.y, weekdayName(p.a + 1));
    }
    drawFocusFrames();
}

void FrequencyPicker::drawMonthDayGrid() {
    // Only one monthly shape is kept, so showing the dates grid drops any nth-weekday picks.
    cells.clearMonthWeeks();
    placeTabs(sstMnth, 300, 40, 330);
    // Seven columns and five rows share the picture evenly.
    ColPitch = roundEven(m_picWidth / 7.0);
    RowPitch = roundEven(m_picHeight / 5.0);
    PicMain->clear(kPictureBack);
    for (const Position &p : positions(false)) {
        drawCellAt(p);
        printAt(p.x + CellSize + 20, p.y, QStringLiteral(" ") + QString::number(p.a + 1));
    }
    drawFocusFrames();
}

void FrequencyPicker::drawMonthWeekGrid() {
    // Showing the nth-weekday grid drops any dates picks.
    cells.clearMonthDays();
    placeTabs(sstMnth, 300, 40, 330);
    // The columns are an eighth of the picture, or wider where the captions
    // need it at the font in use; the picture and its tabs grow to hold them.
    const int gap = 90;
    int widestDay = 0, widestOrdinal = 0;
    for (int c = 1; c <= 7; ++c)
        widestDay = std::max(widestDay, textTwips(weekdayName(c).left(3)));
    for (const char *o : kOrdinals)
        widestOrdinal = std::max(widestOrdinal, textTwips(QString::fromLatin1(o)));
    // The widest of three: an eighth of the picture, the widest three-letter weekday plus the gap,
    // or a cell plus the gap.
    ColPitch = std::max({roundEven(m_picWidth / 8.0), widestDay + gap, CellSize + gap});
    m_nthLabelWidth = std::max(ColPitch, widestOrdinal + gap);
    // From the first cell's left, six more pitches, then the last column's cell or caption, plus a
    // margin equal to GridLeft. When that exceeds the picture, both the picture and the tabs are
    // widened, the tabs by 40 more twips.
    const int needed = nthFirstCellLeft() + 6 * ColPitch + std::max(CellSize, widestDay) + GridLeft;
    if (needed > m_picWidth) {
        m_picWidth = needed;
        sstMnth->resize(twipsToPixels(needed + 40), sstMnth->height());
        PicMain->resize(twipsToPixels(needed), PicMain->height());
    }
    // Six rows: the weekday captions, then the five ordinals.
    RowPitch = roundEven(m_picHeight / 6.0);
    PicMain->clear(kPictureBack);
    for (int c = 1; c <= 7; ++c)
        printAt(nthFirstCellLeft() + (c - 1) * ColPitch, GridTop, weekdayName(c).left(3));
    for (int r = 2; r <= 6; ++r)
        printAt(GridLeft, GridTop + (r - 1) * RowPitch, QString::fromLatin1(kOrdinals[r - 2]));
    for (const Position &p : positions(false))
        drawCellAt(p);
    drawFocusFrames();
}

void FrequencyPicker::drawAdhocGrid() {
    // The picture keeps its size below the rows of month tabs, however tall
    // the font makes them: the strip grows instead.
    const int rows = adhocMonths->sizeHint().height();
    // rows is the button grid's height in pixels. Converted to twips with 2 pixels spare, any
    // excess over the 600-twip offset becomes grow; it is never negative.
    placeTabs(sstAdhoc, 600, 180, 630, std::max(0, pixelsToTwips(rows + 2) - 600));
    // The month buttons cover the top of the tab widget, where its own bar was.
    adhocMonths->setGeometry(0, 0, sstAdhoc->width(), rows);
    ColPitch = roundEven(m_picWidth / 7.0);
    RowPitch = roundEven(m_picHeight / 5.0);
    PicMain->clear(kPictureBack);
    for (const Position &p : positions(false)) {
        drawCellAt(p);
        printAt(p.x + CellSize + 20, p.y, QStringLiteral(" ") + QString::number(p.b + 1));
    }
    drawFocusFrames();
}

// ---------------------------------------------------------------- picking

void FrequencyPicker::mouseDown(double X, double Y) {
    // touched is emitted before the cell changes.
    emit touched();
    toggleCell(X, Y);
    drawFocusFrames();
}

namespace {
// The first position of the walk whose cell square holds the point, bounds included.
template <class Positions>
const typename Positions::value_type *hit(const Positions &all, double X, double Y, int size) {
    // Returns the first square in list order that holds the point, edges included.
    for (const auto &p : all)
        if (X >= p.x && X <= p.x + size && Y >= p.y && Y <= p.y + size)
            return &p;
    return nullptr;
}
} // namespace

// The picked flag behind a position of the grid on show.
qint16 &FrequencyPicker::cellAt(const Position &p) {
    // Returns a reference into cells, so a write through it changes the stored pick. The meaning
    // of a and b depends on the kind and shape on show.
    switch (m_kind) {
    case RuleKind::Weekly:
        return cells.WeekCells[p.a];
    case RuleKind::Monthly:
        if (monthlyShape() == MonthlyShape::Dates)
            return cells.MonthDayCells[p.a];
        return cells.MonthWeekCells[p.a][p.b];
    case RuleKind::AdHoc:
        return cells.AdhocCells[p.a][p.b];
    case RuleKind::NoRule:
        break;
    }
    // Without a rule there are no positions to ask about.
    throw std::logic_error("no picker cells without a frequency rule");
}

void FrequencyPicker::drawCellAt(const Position &p) { drawCell(p.x, p.y, cellAt(p) == 1); }

// Flips the cell under the point, if there is one, and moves the keyboard
// cursor there when a position was hit.
void FrequencyPicker::toggleCell(double X, double Y) {
    // Positions include non-cells here, so a hit on a caption is found but does not flip anything.
    const auto all = positions(true);
    const Position *p = hit(all, X, Y, CellSize);
    if (!p)
        return;
    if (p->cell) {
        qint16 &v = cellAt(*p);
        // 0 becomes 1 and any other value becomes 0. drawCellAt shows only 1 as picked.
        v = v == 0 ? 1 : 0;
        drawCellAt(*p);
    }
    // The cursor moves to the clicked point even when the hit was a caption.
    CursorX = int(std::lrint(X));
    CursorY = int(std::lrint(Y));
}

namespace {
// The picker's own keys: the release of a toolbar key (F9 ...) must not wipe
// the status that the key has just shown.
bool isPickerKey(int KeyCode) {
    static const int handled[] = {vbKey::Return, vbKey::Space, vbKey::Left, vbKey::Up, vbKey::Right, vbKey::Down};
    return std::find(std::begin(handled), std::end(handled), KeyCode) != std::end(handled);
}
} // namespace

void FrequencyPicker::keyDown(int &KeyCode, int) {
    // A held key that repeats is recorded once.
    if (isPickerKey(KeyCode) && std::find(m_pressed.begin(), m_pressed.end(), KeyCode) == m_pressed.end())
        m_pressed.push_back(KeyCode);
}

void FrequencyPicker::keyUp(int &KeyCode, int) {
    if (!isPickerKey(KeyCode))
        return;
    // A release whose press went elsewhere (the Enter that closed a message
    // box, the Space that pressed a button before the focus came here) is no
    // pick and no move.
    const auto pressed = std::find(m_pressed.begin(), m_pressed.end(), KeyCode);
    if (pressed == m_pressed.end())
        return;
    m_pressed.erase(pressed);
    // The release is consumed even when the picture is hidden or disabled; it simply does nothing.
    if (!PicMain->isVisible() || !PicMain->isEnabled())
        return;
    emit touched();
    switch (KeyCode) {
    case vbKey::Return:
    case vbKey::Space:
        // Return and Space pick at the cursor as a click there would.
        mouseDown(CursorX, CursorY);
        return;
    case vbKey::Left:
        // Moving within 75 twips of the left edge snaps to GridLeft rather than wrapping to the
        // far side. In the weekly grid ColPitch is 0, so Left and Right do not move the cursor.
        CursorX -= ColPitch;
        if (CursorX < 75)
            CursorX = GridLeft;
        break;
    case vbKey::Up:
        CursorY -= RowPitch;
        if (CursorY < 75)
            CursorY = GridTop;
        break;
    case vbKey::Right:
        CursorX += ColPitch;
        // Passing the right edge wraps back to the first column; Down wraps to the top row in the
        // same way.
        if (CursorX > m_picWidth - 75)
            CursorX = GridLeft;
        break;
    case vbKey::Down:
        CursorY += RowPitch;
        if (CursorY > m_picHeight - 75)
            CursorY = GridTop;
        break;
    }
    drawFocusFrames();
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    // StrongFocus lets the box take focus by click or Tab, so the picker's keys reach it.
    setFocusPolicy(Qt::StrongFocus);
    // The image covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::clear(const QColor &background) {
    // The image is remade only when the widget's size changed, and is never smaller than 1 by 1.
    if (m_image.size() != size())
        m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(background);
    update();
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void PictureBox::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The old drawing is kept at the top left, and any new area is filled with the background.
    QImage resized(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    resized.fill(kPictureBack);
    {
        QPainter p(&resized);
        p.drawImage(0, 0, m_image);
    }
    m_image = resized;
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
    // The button codes are 1, 2 and 4, and Shift, Ctrl and Alt are bits 1, 2 and 4 of shift. Any
    // other button gives 0.
    int button = 0;
    if (event->button() == Qt::LeftButton)
        button = 1;
    else if (event->button() == Qt::RightButton)
        button = 2;
    else if (event->button() == Qt::MiddleButton)
        button = 4;
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    // Focus is taken before the signal goes out, so keys that follow reach this box.
    setFocus(Qt::MouseFocusReason);
    // Pixel positions are multiplied by 15, so the handler works in twips.
    emit MouseDown(button, shift, event->position().x() * 15.0, event->position().y() * 15.0);
}

} // namespace zv::activity
