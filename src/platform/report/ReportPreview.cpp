/*
 * Shows one report page at a time on an inner Page widget inside a scroll area. applyZoom sizes
 * that widget to the page at the current zoom plus kMargin on every side. Page::paintEvent paints
 * a white sheet and then has the Report paint the current page, scaled by the zoom times the
 * screen's DPI over 96. m_page is 0-based while the public page numbers are 1-based. Report
 * changes, mode or factor changes and window resizes all go through applyZoom. Page Down, Page Up
 * and the wheel turn the page once the scroll bar is at its end.
 */
#include "ReportPreview.h"
#include "Report.h"
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zv::report {

class ReportPreview::Page : public QWidget {
public:
    explicit Page(ReportPreview *preview) : QWidget(preview), m_preview(preview) {
        setObjectName(QStringLiteral("page"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setBackgroundRole(QPalette::Dark);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter p(this);
        p.fillRect(event->rect(), palette().color(QPalette::Dark));
        const QRect paper(QPoint(kMargin, kMargin), m_preview->pageSizeOnScreen());
        p.fillRect(paper, Qt::white);
        const Report *report = m_preview->m_report;
        const int page = m_preview->m_page;
        // With no report, or a page not laid out yet, only the blank sheet is shown and pageShown
        // is not emitted.
        if (!report || page >= report->pageCount())
            return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Report coordinates are taken at 96 per inch, the same scale paperOnScreen uses. For
        // example, at 144 DPI and a zoom of 0.5, s is 1.5 × 0.5 = 0.75.
        const double s = m_preview->m_zoom * m_preview->screenScale();
        p.setClipRect(paper);
        p.translate(paper.topLeft());
        p.scale(s, s);
        report->paintPage(p, page);
        p.end();
        // Emitted after every paint that reached the report, scroll repaints included, so the same
        // page can be announced many times.
        emit m_preview->pageShown(page + 1);
    }

private:
    ReportPreview *m_preview;
};

ReportPreview::ReportPreview(QWidget *parent) : QScrollArea(parent) {
    setAlignment(Qt::AlignCenter);
    // Not resizable, so the page widget keeps the size applyZoom gives it, and scroll bars appear
    // when it is larger than the viewport.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    m_pageWidget = new Page(this);
    // A placeholder size until applyZoom sizes the widget from a report.
    m_pageWidget->resize(1, 1);
    setWidget(m_pageWidget);
    setFocusPolicy(Qt::StrongFocus);
}

void ReportPreview::setReport(const Report *report) {
    m_report = report;
    m_page = 0;
    updatePreview();
}

int ReportPreview::pageCount() const { return m_report ? m_report->pageCount() : 0; }

void ReportPreview::setCurrentPage(int page) {
    const int pages = pageCount();
    // The page is clamped to the range from 1 to the page count, then made 0-based. With 5 pages,
    // 9 shows index 4; with no pages, index 0. Asking for the page already shown returns without a
    // signal.
    const int wanted = std::clamp(page, 1, std::max(1, pages)) - 1;
    if (wanted == m_page)
        return;
    m_page = wanted;
    // A new page starts at its head. turnPage moves the bar to the foot afterwards when going
    // back.
    verticalScrollBar()->setValue(0);
    m_pageWidget->update();
    emit previewChanged();
}

void ReportPreview::updatePreview() {
    // Keeps m_page valid when the page count shrinks: with 3 pages, index 5 becomes 2; with none,
    // it becomes 0.
    m_page = std::clamp(m_page, 0, std::max(0, pageCount() - 1));
    applyZoom();
    m_pageWidget->update();
    emit previewChanged();
}

double ReportPreview::screenScale() const { return logicalDpiX() / 96.0; }

QSizeF ReportPreview::paperOnScreen() const {
    if (!m_report)
        return QSizeF();
    return m_report->paperSize() * screenScale();
}

QSize ReportPreview::pageSizeOnScreen() const {
    const QSizeF paper = paperOnScreen() * m_zoom;
    // At least 1×1, so the page widget never gets an empty size, even with no report.
    return QSize(std::max(1, qRound(paper.width())), std::max(1, qRound(paper.height())));
}

void ReportPreview::setZoomMode(ZoomMode mode) {
    m_mode = mode;
    applyZoom();
    emit previewChanged();
}

void ReportPreview::setZoomFactor(double factor) {
    m_mode = CustomZoom;
    // For example, 12 becomes 8.0 and 0.01 becomes 0.1.
    m_zoom = std::clamp(factor, 0.1, 8.0);
    applyZoom();
    emit previewChanged();
}

void ReportPreview::applyZoom() {
    const QSizeF paper = paperOnScreen();
    // With no report the widget is not resized and the zoom stays as it was.
    if (paper.isEmpty())
        return;
    const double was = m_zoom;
    if (m_mode != CustomZoom) {
        // The room the viewport has without scroll bars; fit width leaves
        // room for the vertical bar when the page is taller than the window.
        const QSize room = maximumViewportSize() - QSize(2 * kMargin, 2 * kMargin);
        const double bar = verticalScrollBar()->sizeHint().width();
        double z = room.width() / paper.width();
        // For example, with room of 800×600 and paper of 794×1123, z is about 1.01. The page would
        // then be taller than the room, so FitToWidth subtracts the scroll bar's width first.
        // FitInView takes the smaller ratio, 600/1123 ≈ 0.53. The result never drops below 0.05.
        if (m_mode == FitToWidth && paper.height() * z > room.height())
            z = (room.width() - bar) / paper.width();
        if (m_mode == FitInView)
            z = std::min(z, room.height() / paper.height());
        m_zoom = std::max(0.05, z);
    }
    m_pageWidget->resize(pageSizeOnScreen() + QSize(2 * kMargin, 2 * kMargin));
    m_pageWidget->update();
    // Only when this call changed the value, as a fit mode does after a resize.
    if (m_zoom != was)
        emit zoomChanged();
}

bool ReportPreview::turnPage(bool forward) {
    QScrollBar *bar = verticalScrollBar();
    // Forward only at the foot of a page that is not the last; backward only at the head of a page
    // after the first. Going back then scrolls to the foot of the previous page so reading
    // continues upward.
    if (forward && bar->value() >= bar->maximum() && currentPage() < pageCount()) {
        setCurrentPage(currentPage() + 1);
        return true;
    }
    if (!forward && bar->value() <= bar->minimum() && currentPage() > 1) {
        setCurrentPage(currentPage() - 1);
        bar->setValue(bar->maximum());
        return true;
    }
    return false;
}

void ReportPreview::keyPressEvent(QKeyEvent *event) {
    if ((event->key() == Qt::Key_PageDown && turnPage(true)) || (event->key() == Qt::Key_PageUp && turnPage(false)))
        return;
    QScrollArea::keyPressEvent(event);
}

void ReportPreview::wheelEvent(QWheelEvent *event) {
    const int dy = event->angleDelta().y();
    // Ctrl+wheel goes to the base class untouched; a negative delta (wheel down) is forward.
    if (dy != 0 && !(event->modifiers() & Qt::ControlModifier) && turnPage(dy < 0)) {
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void ReportPreview::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    // Fit modes follow the viewport's new size; a custom zoom keeps its factor.
    if (m_mode != CustomZoom)
        applyZoom();
}

} // namespace zv::report
