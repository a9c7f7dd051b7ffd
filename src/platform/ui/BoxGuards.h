#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

namespace zv::ui {

// Refuses every way of pasting into the box (paste keys, context menu,
// middle click, dropped text); what is typed still goes through its key rules.
// The clipboard itself is left alone.
void refusePaste(QWidget *box);

// Selects the box's whole text whenever it takes the focus.
void selectAllOnFocus(QLineEdit *box);

// Shows the start of the box's text wherever the user's typing has not placed
// the caret: a box without the focus reads from its start unless it takes
// keys and holds the text exactly as the user's last edit left it, where the
// caret stays as the typing left it. What counts is what the user changed,
// not where the focus went: a box only tabbed through, one whose text the
// program has set since the user typed, or one disabled since (its edit is
// over), reads from its start once the focus is elsewhere. The box that has
// its window's focus is never touched, also while another window is in front
// (a form places the caret there itself). The application puts this on every
// line edit as it is polished.
void showTextFromStart(QLineEdit *box);

// Keeps the list box as wide as its design makes it, whatever its entries
// hold: its width no longer follows its entries (Qt's default measures them),
// so a long name neither widens the box nor pushes its window's fields, its
// body or the window itself sideways. The box's minimum width, its minimum
// contents length and its layout or place decide its width; its drop-down
// still opens as wide as its widest entry. A box its form has already so
// made (the Employee Master's, with a minimum contents length, and the
// activity lines') is left as it is. The application puts this on
// every list box as its window is polished for its first show (a list made
// later, as it is polished itself).
void keepDesignedWidth(QComboBox *list);

// Moves the window within the available area of its screen (the primary
// screen's when it has none): centred across, and down from the area's top by
// a quarter of the spare height (the area's less the window's, its frame
// counted once the window system reports it). Its size is WindowSize.h's.
void placeWindow(QWidget *window);

} // namespace zv::ui
