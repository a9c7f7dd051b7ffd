#pragma once
#include <QSize>

class QWidget;

namespace zv::ui {

// Grows the window toward `wanted`, never past the available area of its
// screen (before it is shown, the screen of the window it belongs to), its
// frame included: a frame the window system has not reported yet is given
// room. A side already as long as wanted stays as it is: the window never
// shrinks. A window on show that the growth carries past the area's right or
// bottom edge moves back onto it. A maximized or full-screen window keeps its
// size. Returns the window's size.
//
// Every window whose size follows what it shows grows through here, so that
// no window grows past its screen.
QSize growWithinScreen(QWidget *window, QSize wanted);

} // namespace zv::ui
