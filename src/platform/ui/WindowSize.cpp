#include "WindowSize.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace zv::ui {

namespace {

// The least room kept for a window's frame, its borders and its title bar:
// one the window system has not reported yet (a window not yet on the
// screen) takes this much on a desktop, and one reported smaller (no window
// manager) may gain a title bar later.
constexpr QMargins kLeastFrame(8, 24, 8, 8);

const char *const kBodyProperty = "zvBody";

Q_LOGGING_CATEGORY(lcWindows, "zv.windows")

QScreen *screenOf(const QWidget *window) {
    // A window not yet shown opens over the window it belongs to.
    const QWidget *on = !window->isVisible() && window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen *screen = on->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QMargins frameOf(const QWidget *window) {
    const QWindow *native = window->windowHandle();
    const QMargins frame = native ? native->frameMargins() : QMargins();
    return QMargins(std::max(frame.left(), kLeastFrame.left()), std::max(frame.top(), kLeastFrame.top()),
                    std::max(frame.right(), kLeastFrame.right()), std::max(frame.bottom(), kLeastFrame.bottom()));
}

bool fillsScreen(const QWidget *window) {
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

int grown(int now, int wanted, int room) { return wanted > now ? std::max(now, std::min(wanted, room)) : now; }

// A body that gave way: it scrolls within the room the rest of its window
// leaves it. As large as the body wants where that fits, so that nothing
// scrolls there.
class BodyScroll : public QScrollArea {
public:
    explicit BodyScroll(QWidget *parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("zvBodyScroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        // A control that takes the focus scrolls into view, however it got it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && widget() && widget()->isAncestorOf(now))
                bringIntoView(now);
        });
    }
    QSize sizeHint() const override {
        return widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QScrollArea::sizeHint();
    }

    // Scrolls as little as brings the control into view; a large one (a
    // grid) only as far as its top rows, so that the fields above it stay in
    // view where they can.
    void bringIntoView(QWidget *control) {
        if (control->height() <= viewport()->height() / 2) {
            ensureWidgetVisible(control);
        } else {
            const QPoint top = control->mapTo(widget(), QPoint(0, 0));
            const int rows = 3 * control->fontMetrics().height();
            ensureVisible(top.x(), top.y() + rows, 0, rows);
        }
    }

protected:
    // The keys belong to the form's controls and its own key handling.
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
    // Tab scrolls as any other move of the focus does (above), not a whole grid into view.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// How deep the widgets under w nest.
int nesting(const QWidget *w) {
    int deepest = 0;
    for (const QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        deepest = std::max(deepest, 1 + nesting(child));
    return deepest;
}

QWidget *bodyOf(const QWidget *window) {
    const QList<QWidget *> marked = window->findChildren<QWidget *>();
    for (QWidget *w : marked)
        if (w->property(kBodyProperty).toBool() && w->window() == window)
            return w;
    return nullptr;
}

// The scroll area of a body that gave way; none while it is laid out as designed.
BodyScroll *scrollOf(const QWidget *window) {
    for (BodyScroll *scroll : window->findChildren<BodyScroll *>())
        if (scroll->window() == window)
            return scroll;
    return nullptr;
}

// The body can give way only from its place in its parent's layout, where
// the scroll area takes that place.
bool inParentsLayout(const QWidget *body) {
    const QWidget *parent = body->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(body) >= 0;
}

// A body placed where it cannot give way is a fault of the window's making,
// not of the screen: said where the program's warnings go (and failing
// every test that shows the window).
void checkBodyPlace(const QWidget *window) {
    const QWidget *body = bodyOf(window);
    if (body && !scrollOf(window) && !inParentsLayout(body))
        qCCritical(lcWindows, "The body of %s (%s) is not in its parent's layout: it cannot give way on a small screen",
                   window->metaObject()->className(), qPrintable(body->objectName()));
}

// Puts the body in a scroll area in its place in its parent's layout, or
// answers the one it already scrolls in. None when it cannot (checkBodyPlace).
BodyScroll *letBodyScroll(QWidget *body) {
    QWidget *window = body->window();
    if (BodyScroll *scroll = scrollOf(window))
        return scroll;
    if (!inParentsLayout(body)) {
        checkBodyPlace(window);
        return nullptr;
    }
    QWidget *parent = body->parentWidget();
    QLayout *layout = parent->layout();
    QPointer<QWidget> focus = window->focusWidget();
    auto *scroll = new BodyScroll(parent);
    delete layout->replaceWidget(body, scroll);
    scroll->setWidget(body);
    if (parent->isVisible())
        scroll->show();
    if (focus && window->focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    layout->activate();
    return scroll;
}

// The window's least size: what its layout needs, or what it was fixed at.
QSize leastOf(QWidget *window) {
    if (QLayout *layout = window->layout())
        layout->activate();
    return window->minimumSize();
}

// Moves a window that lies past an edge of the area back onto it, as far as
// its size allows. A window not placed yet is left to its placing: a dialog
// is centred as it is shown, any other window placed by the window system.
void keepOnScreen(QWidget *window, const QRect &area, const QMargins &frame) {
    const bool onScreen = window->windowHandle() && window->windowHandle()->isVisible();
    if (!onScreen && !window->testAttribute(Qt::WA_Moved))
        return;
    const QRect outer(window->pos(), window->size().grownBy(frame));
    QPoint at = outer.topLeft();
    if (outer.right() > area.right())
        at.setX(area.right() + 1 - outer.width());
    if (outer.bottom() > area.bottom())
        at.setY(area.bottom() + 1 - outer.height());
    at.setX(std::max(area.left(), at.x()));
    at.setY(std::max(area.top(), at.y()));
    if (at != outer.topLeft())
        window->move(at);
}

} // namespace

QSize growWithinScreen(QWidget *window, QSize wanted) {
    window = window->window();
    const QSize now = window->size();
    if (fillsScreen(window))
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
    if (window->isVisible())
        keepOnScreen(window, area, frame);
    return window->size();
}

QSize sizeWithinScreen(QWidget *window, QSize wanted) {
    window = window->window();
    if (fillsScreen(window))
        return window->size();
    const QScreen *screen = screenOf(window);
    if (!screen) {
        window->resize(wanted);
        return window->size();
    }
    const QSize room = screen->availableGeometry().size().shrunkBy(frameOf(window));
    QSize to = wanted.boundedTo(room);
    const QSize least = leastOf(window);
    if (least.width() > to.width() || least.height() > to.height()) {
        QWidget *body = bodyOf(window);
        if (body && !scrollOf(window) && letBodyScroll(body)) {
            // The scroll bar the body now shows takes room beside or below
            // it, where the screen has that room.
            const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
            if (least.height() > to.height())
                to.setWidth(std::min(room.width(), to.width() + bar));
            if (least.width() > to.width())
                to.setHeight(std::min(room.height(), to.height() + bar));
            leastOf(window);
        }
    }
    if (to != window->size())
        window->resize(to);
    keepOnScreen(window, screen->availableGeometry(), frameOf(window));
    return window->size();
}

QSize sizeToDesign(QWidget *window, QSize design, bool fixed) {
    window = window->window();
    if (window->layout()) {
        window->layout()->activate();
        design = design.expandedTo(window->sizeHint());
    }
    if (fixed) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    const QSize size = sizeWithinScreen(window, design);
    if (fixed)
        window->setFixedSize(size);
    return size;
}

void fitWithinScreen(QWidget *window) {
    checkBodyPlace(window->window());
    sizeWithinScreen(window, window->window()->size());
}

void setBody(QWidget *body) { body->setProperty(kBodyProperty, true); }

QWidget *frontWindow() {
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *active = QApplication::activeWindow();
    while (active && active->windowType() == Qt::Popup)
        active = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    if (active)
        return active;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

bool bodyGaveWay(const QWidget *window) { return scrollOf(window) != nullptr; }

int bodyGivesWay(QWidget *window, int height) {
    window = window->window();
    QWidget *body = bodyOf(window);
    if (height <= 0 || !body || fillsScreen(window))
        return 0;
    BodyScroll *scroll = letBodyScroll(body);
    if (!scroll)
        return 0;
    // What the scroll area has beyond the least it shows a body in.
    return std::clamp(scroll->height() - scroll->minimumSizeHint().height(), 0, height);
}

void showBodyTop(QWidget *window) {
    window = window->window();
    BodyScroll *scroll = scrollOf(window);
    if (!scroll || !scroll->widget())
        return;
    // Where the controls now lie, after what the step showed and hid: a
    // change is laid out one widget up at a time, from as deep as the body's
    // controls nest, and then the body takes its new size in the scroll area.
    for (int pass = nesting(scroll->widget()) + 2; pass > 0; --pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->minimum());
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->minimum());
    QWidget *focus = window->focusWidget();
    if (focus && focus->isVisible() && scroll->widget()->isAncestorOf(focus))
        scroll->bringIntoView(focus);
}

} // namespace zv::ui
