/*
 * Supplies the header/detail toolbar's data for each key: its tooltip, the button code after a
 * click, and the button each unshifted function key stands for. Unlike the single-table header, it
 * keeps no list of loaded keys, so every mapped key goes straight to hotKeyClick. Only F1 is
 * passed with false as the last argument.
 */
#include "clsHeaderToolbar.h"
#include "platform/ui/VbKeys.h"

QString clsHeaderToolbar::GetToolTip(const QString &key) {
    static const char *const tips[][2] = {
        {"Add", "Add - F2"},         {"Modify", "Modify - F3"},
        {"Delete", "Delete - F4"},   {"Filter", "Select - F8"},
        {"DetailAdd", "DetailAdd - F5"}, {"DetailModify", "DetailModify - F6"},
        {"DetailDelete", "DetailDelete - F7"}, {"Select", "Select - F8"},
        {"Format", "Format - F7"},   {"Refresh", "Refresh - F11"},
        {"Sort", "Sort"},            {"Find", "Find"},
        {"Print", "Print - F12"},    {"Help", "Help - F1"},
        {"Exit", "Exit - Esc"}};
    // The first entry whose key matches wins, and an unknown key gets an empty tip.
    for (const auto &t : tips)
        if (key == QLatin1String(t[0]))
            return QString::fromLatin1(t[1]);
    return QString();
}

int clsHeaderToolbar::buttonCode(const QString &key, int previous) const {
    static const char *const codes[] = {"Add",       "Modify",       "Delete",      "Attachment",
                                        "Select",    "DetailAdd",    "DetailModify", "DetailDelete"};
    for (int i = 0; i < 8; ++i)
        if (key == QLatin1String(codes[i]))
            return i + 1;
    // The code is the position plus one, so DetailDelete, eighth, gives 8. Help hands back
    // previous unchanged, and any other key gives -1.
    if (key == QLatin1String("Help"))
        return previous;
    return -1;
}

QString clsHeaderToolbar::hotKeyButton(int KeyCode, int Shift) const {
    using namespace zv::ui;
    // Any Shift state other than 0 maps to no button, so Shift+F2 is left entirely to the form.
    if (Shift != 0)
        return {};
    static const struct {
        int code;
        const char *key;
    } hotKeys[] = {{vbKey::F1, "Help"},       {vbKey::F2, "Add"},          {vbKey::F3, "Modify"},
                   {vbKey::F4, "Delete"},     {vbKey::F8, "Select"},       {vbKey::F11, "Refresh"},
                   {vbKey::F5, "DetailAdd"},  {vbKey::F6, "DetailModify"}, {vbKey::F7, "DetailDelete"},
                   {vbKey::F12, "Print"}};
    // A linear search of the table; a key code not in it, such as Esc, maps to no button.
    for (const auto &hk : hotKeys)
        if (KeyCode == hk.code)
            return QString::fromLatin1(hk.key);
    return {};
}

void clsHeaderToolbar::ParentForm_KeyDown(int &KeyCode, int Shift) {
    const QString key = hotKeyButton(KeyCode, Shift);
    if (key.isEmpty())
        return;
    // A button the form did not load counts as neither enabled nor visible.
    // F1 stays with the form too, which may show its help itself.
    hotKeyClick(key, KeyCode, KeyCode != zv::ui::vbKey::F1);
}
