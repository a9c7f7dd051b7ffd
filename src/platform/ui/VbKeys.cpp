/*
 * Converts key codes and shift states both ways between Qt's key events and the codes the forms'
 * key handlers take. Letters, digits and function keys are worked out from their ranges, and every
 * other key is looked up in two tables: one general, one for keypad keys other than digits.
 * Looking up a Qt key tries the keypad table first when the keypad modifier is set. Looking up a
 * code returns the first table entry holding it. Shift states map bit by bit between Qt's
 * modifiers and a 1/2/4 mask.
 */
#include "platform/ui/VbKeys.h"

namespace zv::ui {

namespace {

// One Qt key and its handler code; several Qt keys may share one code.
struct KeyPair {
    int qt;
    int vb;
};

// Keys whose code does not follow from a range. The first entry of a key code
// is the Qt key that code converts back to.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vbKey::Back},      {Qt::Key_Tab, vbKey::Tab},
    {Qt::Key_Backtab, vbKey::Tab},         {Qt::Key_Clear, 12},
    {Qt::Key_Return, vbKey::Return},       {Qt::Key_Enter, vbKey::Return},
    {Qt::Key_Shift, vbKey::Shift},         {Qt::Key_Control, vbKey::Control},
    {Qt::Key_Alt, 18},                     {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},                {Qt::Key_Escape, vbKey::Escape},
    {Qt::Key_Space, vbKey::Space},         {Qt::Key_PageUp, vbKey::PageUp},
    {Qt::Key_PageDown, vbKey::PageDown},   {Qt::Key_End, vbKey::End},
    {Qt::Key_Home, vbKey::Home},           {Qt::Key_Left, vbKey::Left},
    {Qt::Key_Up, vbKey::Up},               {Qt::Key_Right, vbKey::Right},
    {Qt::Key_Down, vbKey::Down},           {Qt::Key_Select, 41},
    {Qt::Key_Print, 42},                   {Qt::Key_Execute, 43},
    {Qt::Key_SysReq, 44},                  {Qt::Key_Insert, vbKey::Insert},
    {Qt::Key_Delete, vbKey::Delete},       {Qt::Key_Help, 47},
    {Qt::Key_NumLock, 144},                {Qt::Key_ScrollLock, 145},
    {Qt::Key_Menu, 93},
    // Punctuation keys of a US keyboard, unshifted and shifted.
    {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},      {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},      {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},   {Qt::Key_QuoteDbl, 222},
    // Shifted top-row digits.
    {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49},    {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},    {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55}, {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
};

// Keypad keys other than digits.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
    {Qt::Key_Enter, vbKey::Return},
};

} // namespace

// Returns 0 for a key in no range or table.
int vbKeyCodeFromQt(int qtKey, Qt::KeyboardModifiers mods) {
    const bool keypad = mods.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    // Digits split on the keypad modifier: Qt::Key_5 gives 53 from the top row and 96 + 5 = 101
    // from the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? 96 : 48) + (qtKey - Qt::Key_0);
    // Key_F1..Key_F24 give 112..135; Key_F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vbKey::F1 + (qtKey - Qt::Key_F1);
    // The keypad table goes first because some keys are in both tables: keypad Key_Asterisk gives
    // 106, the shifted top-row one 56. A keypad key missing from this table, such as an arrow,
    // falls through to the general table.
    if (keypad) {
        for (const KeyPair &k : kKeypad)
            if (k.qt == qtKey)
                return k.vb;
    }
    for (const KeyPair &k : kKeys)
        if (k.qt == qtKey)
            return k.vb;
    return 0;
}

// Returns 0 for a code with no Qt key.
int qtKeyFromVbKeyCode(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z')
        return Qt::Key_A + (keyCode - 'A');
    if (keyCode >= 48 && keyCode <= 57)
        return Qt::Key_0 + (keyCode - 48);
    // Both digit ranges map to the same Qt keys, so 53 and 101 each give Key_5.
    if (keyCode >= 96 && keyCode <= 105)   // keypad digits: the modifier is the caller's
        return Qt::Key_0 + (keyCode - 96);
    if (keyCode >= vbKey::F1 && keyCode <= vbKey::F1 + 23)
        return Qt::Key_F1 + (keyCode - vbKey::F1);
    // Return is skipped here so that code 13 reaches the general table's first entry, Key_Return,
    // rather than the keypad's Key_Enter. Code 110 gives Key_Period, the first of its two keypad
    // entries.
    for (const KeyPair &k : kKeypad)
        if (k.vb == keyCode && keyCode != vbKey::Return)
            return k.qt;
    // Shared codes give their first entry: 186 gives Key_Semicolon, not Key_Colon, and 9 gives
    // Key_Tab, not Key_Backtab.
    for (const KeyPair &k : kKeys)
        if (k.vb == keyCode)
            return k.qt;
    return 0;
}

// Only Shift, Control and Alt are carried over; the keypad and Meta modifiers are dropped, so a
// round trip through the mask loses them.
int vbShiftFromQt(Qt::KeyboardModifiers mods) {
    int shift = 0;
    if (mods.testFlag(Qt::ShiftModifier))
        shift |= vbShiftMask::Shift;
    if (mods.testFlag(Qt::ControlModifier))
        shift |= vbShiftMask::Ctrl;
    if (mods.testFlag(Qt::AltModifier))
        shift |= vbShiftMask::Alt;
    return shift;
}

Qt::KeyboardModifiers qtModifiersFromVbShift(int shift) {
    Qt::KeyboardModifiers mods;
    if (shift & vbShiftMask::Shift)
        mods |= Qt::ShiftModifier;
    if (shift & vbShiftMask::Ctrl)
        mods |= Qt::ControlModifier;
    if (shift & vbShiftMask::Alt)
        mods |= Qt::AltModifier;
    return mods;
}

} // namespace zv::ui
