#include "WindowSize.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace zv::ui {

namespace {

// Room for a frame the window system has not reported yet (a window not yet
// shown): its borders and its title bar.
constexpr QMargins kUnreportedFrame(8, 24, 8, 8);

QScreen *screenOf(const QWidget *window) {
    // A window not yet shown opens over the window it belongs to.
    const QWidget *on = !window->isVisible() && window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen *screen = on->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QMargins frameOf(const QWidget *window) {
    const QWindow *native = window->windowHandle();
    const QMargins frame = native ? native->frameMargins() : QMargins();
    return frame.isNull() ? kUnreportedFrame : frame;
}

int grown(int now, int wanted, int room) { return wanted > now ? std::max(now, std::min(wanted, room)) : now; }

} // namespace

QSize growWithinScreen(QWidget *window, QSize wanted) {
    window = window->window();
    const QSize now = window->size();
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return now;
    const QScreen *screen = screenOf(window);
    if (!screen) {
        // Nothing to show it on, nothing to bound it by.
        window->resize(now.expandedTo(wanted));
        return window->size();
    }
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    const QSize to(grown(now.width(), wanted.width(), room.width()), grown(now.height(), wanted.height(), room.height()));
    if (to == now)
        return now;
    window->resize(to);
    // The window grows to the right and down; one on show that this carries
    // past the area's edge comes back onto it. One not yet shown is placed
    // when it is, and one left where it is keeps its place to come.
    if (window->isVisible()) {
        const QRect outer(window->pos(), window->size().grownBy(frame));
        QPoint at = outer.topLeft();
        if (outer.right() > area.right())
            at.setX(std::max(area.left(), area.right() + 1 - outer.width()));
        if (outer.bottom() > area.bottom())
            at.setY(std::max(area.top(), area.bottom() + 1 - outer.height()));
        if (at != outer.topLeft())
            window->move(at);
    }
    return window->size();
}

} // namespace zv::ui
