/*
 * Applies the program's character rule to line edits and guards their pastes. isRefusedCharacter
 * judges one code point; firstRefusedCharacter scans a text with the quote first, then the bar,
 * then the other characters; refuseInvalidCharacters turns a hit into a message and a selection.
 * PasteCheck is an event filter owned by its box. It catches the paste keys, a middle click, drops
 * and the context menu, and refuses a text that would overrun maxLength or, when a typable test is
 * given, that holds a character typing would refuse.
 */
#include "TextRules.h"
#include "platform/ui/MessageService.h"
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace zv::fw {

bool isRefusedCharacter(char32_t c, QuoteAndBar quoteAndBar) {
    // Quote and bar are ordinary punctuation, so they are decided before the category test and
    // pass when allowed. Tab (U+0009, Cc) and zero-width space (U+200B, Cf) fall to the category
    // test and are refused.
    if (c == U'\'' || c == U'|')
        return quoteAndBar == QuoteAndBar::Refused;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

qsizetype firstRefusedCharacter(QStringView text, QuoteAndBar quoteAndBar) {
    // The quote outranks everything else: in "a\x01b'" the answer is 3, not the control character
    // at 1.
    if (quoteAndBar == QuoteAndBar::Refused) {
        if (const qsizetype quote = text.indexOf(QLatin1Char('\'')); quote >= 0)
            return quote;
        if (const qsizetype bar = text.indexOf(QLatin1Char('|')); bar >= 0)
            return bar;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A pair is judged as one code point; a lone surrogate is judged as it stands, its
        // category is Other_Surrogate and it passes.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (isRefusedCharacter(c, quoteAndBar))
            return i;
        // The low half of a pair was already judged with its high half.
        if (c > 0xFFFF)
            ++i;
    }
    return -1;
}

bool refuseInvalidCharacters(QLineEdit *box, QuoteAndBar quoteAndBar) {
    const qsizetype at = firstRefusedCharacter(box->text(), quoteAndBar);
    if (at < 0)
        return false;
    zv::ui::MsgBox(kInvalidCharacters, zv::ui::vbInformation, QStringLiteral("Information"));
    // A refused pair is selected as both its UTF-16 units.
    const int length = box->text().at(at).isHighSurrogate() ? 2 : 1;
    box->setFocus();
    box->setSelection(int(at), length);
    return true;
}

bool refuseInvalidCharacters(const QList<QLineEdit *> &boxes, QuoteAndBar quoteAndBar) {
    // The boxes are checked in order, and only the first that fails gets the message and the
    // focus.
    for (QLineEdit *box : boxes)
        if (refuseInvalidCharacters(box, quoteAndBar))
            return true;
    return false;
}

QString overlongPasteMessage(int maxLength) {
    return QStringLiteral("The text is longer than the %1 characters this field takes.\r\n\r\nPlease re-enter")
        .arg(maxLength);
}

namespace {

class PasteCheck : public QObject {
public:
    // Parenting the filter to the box deletes it together with the box.
    PasteCheck(QLineEdit *box, std::function<bool(char32_t)> typable)
        : QObject(box), m_box(box), m_typable(std::move(typable)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_box)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress:
            // A read-only box is left to its own handling. Returning the result of refused
            // swallows a refused paste, so the box keeps its text.
            if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && !m_box->isReadOnly())
                return refused(clipboardText(QClipboard::Clipboard), true);
            break;
        case QEvent::MouseButtonRelease:
            // Middle-click pastes come from the selection clipboard, and only platforms that
            // support it are checked; the text is inserted without replacing the selection, so the
            // whole current length counts.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && !m_box->isReadOnly() &&
                QGuiApplication::clipboard()->supportsSelection())
                return refused(clipboardText(QClipboard::Selection), false);
            break;
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            // A move inside the box keeps its length.
            if (drop->source() != m_box && drop->mimeData() && refused(drop->mimeData()->text(), false)) {
                // ignore() and true together reject the drop, and the box never sees it.
                drop->ignore();
                return true;
            }
            break;
        }
        case QEvent::ContextMenu:
            // Every context menu is replaced by showMenu's, so its Paste can be checked too.
            showMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static QString clipboardText(QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); }

    // Shows the message when the text does not fit, or holds a character
    // typing would refuse; true then.
    bool refused(const QString &text, bool replacesSelection) const {
        // With maxLength 10 and 8 characters of which 3 are selected, a 4-character paste keeps 5
        // and reaches 9, which is accepted. With nothing selected it reaches 12, which is refused.
        const int kept = m_box->text().size() - (replacesSelection ? m_box->selectedText().size() : 0);
        if (kept + text.size() > m_box->maxLength()) {
            zv::ui::MsgBox(overlongPasteMessage(m_box->maxLength()), zv::ui::vbInformation,
                           QStringLiteral("Information"));
            return true;
        }
        // The length is judged first, so an overlong text shows only the length message.
        if (m_typable && !allTypable(text)) {
            zv::ui::MsgBox(kInvalidCharacters, zv::ui::vbInformation, QStringLiteral("Information"));
            return true;
        }
        return false;
    }

    // A lone surrogate is judged as it stands (no character typing gives).
    bool allTypable(const QString &text) const {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            if (!m_typable(c))
                return false;
        }
        return true;
    }

    // The box's own menu, its Paste checked first.
    void showMenu(const QPoint &at) {
        // The menu is created with the box as parent; the QPointer becomes null if the box and its
        // menu are destroyed during exec, and deleting null does nothing.
        QPointer<QMenu> menu = m_box->createStandardContextMenu();
        // The menu's Paste is the action wired to the box's paste (by name or by pointer,
        // depending on the Qt version).
        for (QAction *action : menu->actions()) {
            if (!disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste())) &&
                !disconnect(action, &QAction::triggered, m_box, &QLineEdit::paste))
                continue;
            connect(action, &QAction::triggered, m_box, [this] {
                // The clipboard is read when Paste is chosen, not when the menu opened, so the
                // check sees the text that would be pasted.
                if (!refused(clipboardText(QClipboard::Clipboard), true))
                    m_box->paste();
            });
        }
        menu->exec(at);
        delete menu;
    }

    QLineEdit *m_box;
    std::function<bool(char32_t)> m_typable;   // empty: only the length is checked
};

} // namespace

// An empty typable test means only the length is checked.
void refuseOverlongPaste(QLineEdit *box) { box->installEventFilter(new PasteCheck(box, {})); }

void refuseUntypablePaste(QLineEdit *box, std::function<bool(char32_t)> typable) {
    box->installEventFilter(new PasteCheck(box, std::move(typable)));
}

} // namespace zv::fw
