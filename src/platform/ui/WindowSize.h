#pragma once
#include <QSize>

class QWidget;

namespace zv::ui {

// Every window's size goes through here, so that no window is ever larger
// than its screen: the available area of the screen it is on (before it is
// shown, the screen of the window it belongs to), its frame included; a frame
// the window system has not reported yet is given room. Where the program
// sets a window's place rather than its size: placeWindow (BoxGuards.h).

// Grows the window toward `wanted` as far as the screen allows. A side
// already as long as wanted stays as it is: the window never shrinks. A
// window on show that the growth carries past the area's right or bottom edge
// moves back onto it. A maximized or full-screen window keeps its size.
// Returns the window's size. Every window whose size follows what it shows
// grows through here.
QSize growWithinScreen(QWidget *window, QSize wanted);

// Gives the window the size `wanted` (its design, or the size of what it
// shows), bounded by the screen: where the screen is smaller, the window's
// body gives way (see setBody). Never below what the window's layout needs
// where the screen has room for that. A window on show that lies past an
// edge of the screen moves back onto it. Returns the window's size.
QSize sizeWithinScreen(QWidget *window, QSize wanted);

// The size of a window of a fixed design: its design, grown where its
// layout asks for more (a larger font), within its screen (sizeWithinScreen).
// A side of 0 in the design is what the layout asks for. With `fixed` the
// user does not resize the window. Returns the window's size.
QSize sizeToDesign(QWidget *window, QSize design, bool fixed = false);

// Fits a window that is being shown into its screen, keeping its size where
// it fits: sizeWithinScreen with its own size. The application does this for
// every window as it is shown.
void fitWithinScreen(QWidget *window);

// Marks the part of a window (a widget in its parent's layout) that gives way
// when the window does not fit its screen: the rest of the window (toolbars,
// the footer with its buttons and status line) keeps its room, and the body
// scrolls within what is left. Until then the body is laid out as designed.
// The body is a widget directly in its parent's layout, whose place its
// scroll area takes; one placed otherwise cannot give way, and showing its
// window says so as a critical message of the category "zv.windows".
void setBody(QWidget *body);

// Whether the window's body has given way (scrolls).
bool bodyGaveWay(const QWidget *window);

// The window's body gives up to `height` pixels of its room to the rest of
// the window, which needs them where the window cannot grow (a status line
// of more lines): it scrolls, where it did not already. Answers what it can
// give: no more than leaves it the least room a scrolling body shows. The
// window keeps its size; the caller's part of it asks for the room.
int bodyGivesWay(QWidget *window, int height);

// Brings the top of a scrolling body back into view (its first fields, the
// form's header), as far as the control with the focus, where it is in the
// body, stays in view. Nothing where the body does not scroll.
void showBodyTop(QWidget *window);

// The window a new window belongs to and opens over: the modal window in
// front, else the active window, else (nothing active, as a menu closes) the
// program's main window; never a menu.
QWidget *frontWindow();

} // namespace zv::ui
