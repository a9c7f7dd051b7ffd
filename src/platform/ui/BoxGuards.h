#pragma once

class QLineEdit;
class QWidget;

namespace zv::ui {

// Refuses every way of pasting into the box (paste keys, context menu,
// middle click, dropped text); what is typed still goes through its key rules.
// The clipboard itself is left alone.
void refusePaste(QWidget *box);

// Selects the box's whole text whenever it takes the focus.
void selectAllOnFocus(QLineEdit *box);

// Shows the start of the box's text wherever the user has not placed the
// caret: a box without the focus reads from its start while it is disabled
// and once the program has put a text into it since the user left it. Where
// the user typed, the caret stays as the typing left it. The application puts
// this on every line edit as it is polished.
void showTextFromStart(QLineEdit *box);

// Moves the window within the available area of its screen (the primary
// screen's when it has none): centred across, and down from the area's top by
// a quarter of the spare height (the area's less the window's, its frame
// counted once the window system reports it). Its size is WindowSize.h's.
void placeWindow(QWidget *window);

} // namespace zv::ui
