/*
 * Supplies the single-table header's data for each key: its tooltip, the button code after a
 * click, and the button each unshifted function key stands for. Looking up a tooltip is also what
 * records a hot key in m_loaded. ParentForm_KeyDown then acts only on a key that is both mapped
 * and recorded, so a function key whose button never had its tip asked for does nothing here.
 */
#include "clsHeader.h"
#include "platform/ui/VbKeys.h"

QString clsHeader::GetToolTip(const QString &key) {
    static const struct {
        const char *key;
        const char *tip;
        bool hotKey;
    } tips[] = {{"Add", "Add - F2", true},         {"Modify", "Modify - F3", true},
                {"Delete", "Delete - F4", true},   {"Select", "Select - F8", true},
                {"Attachment", "Attachment - F7", false}, {"Refresh", "Refresh - F11", true},
                {"Help", "Help - F1", true},       {"Print", "Print - F12", false},
                {"Exit", "Exit - Esc", false}};
    for (const auto &t : tips) {
        if (key != QLatin1String(t.key))
            continue;
        // Only entries flagged as hot keys are recorded, each at most once, so Attachment, Print
        // and Exit never are.
        if (t.hotKey && !m_loaded.contains(key))
            m_loaded << key;
        return QString::fromLatin1(t.tip);
    }
    return QString();
}

int clsHeader::buttonCode(const QString &key, int /*previous*/) const {
    static const char *const codes[] = {"Add", "Modify", "Delete", "Attachment", "Select", "Refresh"};
    // The code is the key's position plus one: Select, fifth in the list, gives 5. Unknown keys
    // give 0, and previous is not used.
    for (int i = 0; i < 6; ++i)
        if (key == QLatin1String(codes[i]))
            return i + 1;
    return 0;
}

QString clsHeader::hotKeyButton(int KeyCode, int Shift) const {
    using namespace zv::ui;
    if (Shift != 0)
        return {};
    switch (KeyCode) {
    case vbKey::F1: return QStringLiteral("Help");
    case vbKey::F2: return QStringLiteral("Add");
    case vbKey::F3: return QStringLiteral("Modify");
    case vbKey::F4: return QStringLiteral("Delete");
    case vbKey::F8: return QStringLiteral("Select");
    case vbKey::F11: return QStringLiteral("Refresh");
    default: return {};
    }
}

void clsHeader::ParentForm_KeyDown(int &KeyCode, int Shift) {
    const QString key = hotKeyButton(KeyCode, Shift);
    if (key.isEmpty() || !m_loaded.contains(key))
        return;
    hotKeyClick(key, KeyCode, true);
}
