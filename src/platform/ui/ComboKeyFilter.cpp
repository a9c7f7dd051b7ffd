/*
 * Keyboard and change helpers for a form's editable combo box. KeyPress filters one typed
 * character and autocompletes the line edit from the first item that starts with the text typed so
 * far, selecting the completed tail. Change, called from the form's change handler, sets the
 * current index to the item whose whole text matches the edit, ignoring case, and reports whether
 * none did. KeyPress returns 0 and zeroes KeyAscii when it consumed or refused the key; otherwise
 * it returns the key to let it through.
 */
#include "ComboKeyFilter.h"
#include "ProgramSets.h"
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zv::ui {

namespace {
int indexOfText(const QComboBox *combo, const QString &text) {
    // Empty text matches no item, so Change clears the current index.
    if (text.isEmpty())
        return -1;
    return combo->findText(text, Qt::MatchFixedString);   // whole text, case ignored
}

int indexStartingWith(const QComboBox *combo, const QString &prefix) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}
} // namespace

int ComboKeyFilter::KeyPress(QComboBox *combo, int &KeyAscii, bool Flag) {
    (void)Flag;
    const int code = KeyAscii;
    // Control codes such as Backspace or Enter, and DEL, pass unchanged.
    if ((code >= 0 && code < 32) || code == 127)
        return KeyAscii;
    // Apostrophe, pipe and codes outside one UTF-16 unit are refused before the combo is checked,
    // so even for a null or non-editable box.
    if (code == '\'' || code == '|' || code < 0 || code > 0xFFFF) {
        KeyAscii = 0;
        return 0;
    }
    if (!combo || !combo->isEditable() || !combo->lineEdit())
        return KeyAscii;

    QLineEdit *edit = combo->lineEdit();
    const QString text = edit->text();
    // A selection counts as the range the typed character replaces; without one, the caret is an
    // empty range.
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selEnd = edit->hasSelectedText() ? selStart + edit->selectedText().size() : selStart;
    // Completion only when typing at the end of the text.
    if (selEnd < text.size())
        return KeyAscii;

    // For example, with text "Ma" and the caret at 2, typing 'r' gives "Mar". If the first match
    // is "March", the edit then shows "March" with "ch" selected, so the next key replaces the
    // completion.
    const QString prefix = text.left(selStart) + QChar(static_cast<char16_t>(code));
    const int idx = indexStartingWith(combo, prefix);
    if (idx < 0)
        return KeyAscii;

    const QString item = combo->itemText(idx);
    if (combo->currentIndex() != idx)
        setIndex(combo, idx);
    if (edit->text() != item)
        setText(edit, item);
    edit->setSelection(prefix.size(), item.size() - prefix.size());
    KeyAscii = 0;
    return 0;
}

bool ComboKeyFilter::Change(QComboBox *combo, bool Flag) {
    if (!combo)
        return true;
    // A non-editable box reports true only when nothing is selected.
    if (!combo->isEditable() || !combo->lineEdit())
        return combo->currentIndex() < 0;

    QLineEdit *edit = combo->lineEdit();
    const QString text = edit->text();
    const int idx = indexOfText(combo, text);
    const bool keepTyped = Flag || idx < 0;

    // Setting the index on an editable combo rewrites the edit's text. So when the typed text is
    // to be kept, it is put back with its selection or caret.
    if (combo->currentIndex() != idx) {
        const int cursor = edit->cursorPosition();
        const int selStart = edit->selectionStart();
        const int selLen = edit->selectedText().size();
        // The form calls this from its own change handler: no signals, no recursion.
        QSignalBlocker blockCombo(combo);
        QSignalBlocker blockEdit(edit);
        combo->setCurrentIndex(idx);
        if (keepTyped && edit->text() != text) {
            edit->setText(text);
            if (selStart >= 0 && selLen > 0)
                edit->setSelection(selStart, selLen);
            else
                edit->setCursorPosition(cursor);
        }
    }
    // Without Flag, a matched text takes the item's own spelling: "march" becomes "March". The
    // return value is true when no item matches.
    if (!Flag && idx >= 0 && edit->text() != combo->itemText(idx)) {
        QSignalBlocker blockCombo(combo);
        QSignalBlocker blockEdit(edit);
        edit->setText(combo->itemText(idx));
    }
    return idx < 0;
}

} // namespace zv::ui
