#include "StatusLabel.h"
#include "WindowSize.h"
#include <QLayout>
#include <QResizeEvent>
#include <algorithm>

namespace zv::ui {

namespace {
// Taller than any message, well within the range of the text layout's fixed-point numbers.
constexpr int kTallest = 100000;
} // namespace

StatusLabel::StatusLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // From the top of the room the line has, which may hold more lines than
    // the message needs (room kept for earlier messages).
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The width is the window's; the height is what the lines need
    // (heightForWidth), and the window's surplus goes to the fields.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int StatusLabel::heightForWidth(int w) const {
    // Laid out as the label draws it: word-wrapped in its contents, less its margin.
    const QMargins m = contentsMargins();
    const int frame = m.top() + m.bottom() + 2 * margin();
    const int inner = std::max(1, w - m.left() - m.right() - 2 * margin());
    const QFontMetrics metrics = fontMetrics();
    int lines = metrics.height();
    if (!text().isEmpty())
        lines = std::max(lines, metrics.boundingRect(QRect(0, 0, inner, kTallest),
                                                     int(alignment()) | Qt::TextWordWrap, text())
                                    .height());
    return std::min(std::max(lines + frame, m_kept), m_most);
}

int StatusLabel::neededHeight() const {
    // Until the layout has given the line its width, the message is laid
    // out on as few lines as it has.
    return heightForWidth(m_sizedWidth >= 0 ? width() : QWIDGETSIZE_MAX);
}

QSize StatusLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    const int w = m.left() + m.right() + 2 * margin() + fontMetrics().horizontalAdvance(QStringLiteral("...."));
    return {w, neededHeight()};
}

// The message never asks for width.
QSize StatusLabel::sizeHint() const { return minimumSizeHint(); }

void StatusLabel::setStatus(const QString &text) {
    const int had = height();
    m_most = QWIDGETSIZE_MAX;
    setText(text);
    // A window not on the screen yet is laid out when it is shown; one the
    // screen sizes gives the room from what it has.
    QWidget *w = window();
    if (m_sizedWidth < 0 || !isVisible() || w == this ||
        (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const int more = neededHeight() - had;
    if (more <= 0)
        return;
    // The window grows by the room the line needs, as far as its screen
    // allows, and the line keeps what it grew by: the rest of the window keeps
    // its height. Where the screen stops the window short, the window's body
    // gives way (scrolls) by the rest. While the window grows the line asks
    // for no more than it has, so that the layout's minimum never carries the
    // window past where the screen stopped it; a message that needs more than
    // both could give shows its first lines.
    m_most = had;
    const int before = w->height();
    const int grew = std::max(0, growWithinScreen(w, {w->width(), before + more}).height() - before);
    m_kept = had + grew;
    m_most = m_kept;
    if (grew < more) {
        // The line takes what the window grew by before the body is asked
        // for the rest, so that the body gives only room it has itself.
        updateGeometry();
        if (QLayout *layout = w->layout())
            layout->activate();
        m_kept += bodyGivesWay(w, more - grew);
        m_most = m_kept;
    }
    if (m_kept - had >= more)
        m_most = QWIDGETSIZE_MAX;
    updateGeometry();
}

void StatusLabel::resizeEvent(QResizeEvent *e) {
    QLabel::resizeEvent(e);
    if (e->size().width() == m_sizedWidth)
        return;
    // A new width: the lines wrap anew, and the room kept for earlier
    // messages is the window's again.
    m_sizedWidth = e->size().width();
    m_kept = 0;
    if (neededHeight() != e->size().height())
        updateGeometry();
}

} // namespace zv::ui
