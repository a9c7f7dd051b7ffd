/*
 * Screens one typed character code against a mode and a character list. filter holds the whole
 * decision, FilterKey passes a text box's key to it with the box and the reserved values unused,
 * and admits applies the same rule to characters that arrive otherwise than typed.
 */
#include "KeyFilter.h"

namespace zv::ui {

const QString &punctuationList() {
    static const QString list = QStringLiteral("~!@#$%^&*()_+{}:\"<>?`-=\\[];,./");
    return list;
}

namespace {
bool isControl(int code) { return (code >= 0 && code < 32) || code == 127; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

int KeyFilter::filter(int Mode, int KeyAscii, const QString &Chars, bool Flag) {
    // Control codes pass before any other test, so Backspace (8) still works in Digits mode and
    // whatever Chars holds.
    if (isControl(KeyAscii))
        return KeyAscii;
    // A code outside one UTF-16 unit cannot become a QChar and is dropped.
    if (KeyAscii < 0 || KeyAscii > 0xFFFF)
        return 0;
    const QChar c(static_cast<char16_t>(KeyAscii));
    // These two break the statements and the list texts the data ends up in.
    if (c == u'\'' || c == u'|')
        return 0;
    if (!c.isPrint())
        return 0;

    switch (Mode) {
    case Digits:
        return (isAsciiDigit(c) || Chars.contains(c)) ? KeyAscii : 0;
    case LettersAndDigits:
        // Here Chars lists refused characters, while in Digits it lists admitted ones. With Flag
        // set, 'a' (97) comes back as 'A' (65).
        if (Chars.contains(c) || !(isAsciiLetter(c) || isAsciiDigit(c)))
            return 0;
        return Flag ? c.toUpper().unicode() : KeyAscii;
    case TextWithoutBlanks:
        if (c.isSpace())
            return 0;
        return Chars.contains(c) ? 0 : KeyAscii;
    default:
        return Chars.contains(c) ? 0 : KeyAscii;
    }
}

bool KeyFilter::admits(int Mode, char32_t c, const QString &Chars) {
    // Rejects what filter would let through as a key: a pasted tab or newline is text here, not a
    // key.
    if (c > 0xFFFF || isControl(int(c)))
        return false;
    return filter(Mode, int(c), Chars) != 0;
}

int KeyFilter::FilterKey(const TextBox &box, int Mode, int KeyAscii, const QString &Chars, int Reserved1,
                         int Reserved2, bool Flag) const {
    (void)box;
    (void)Reserved1;
    (void)Reserved2;
    return filter(Mode, KeyAscii, Chars, Flag);
}

} // namespace zv::ui
