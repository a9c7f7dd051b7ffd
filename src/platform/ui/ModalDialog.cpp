#include "ModalDialog.h"
#include <QPointer>

namespace zv::ui {

bool ModalDialog::runOpening() {
    if (m_opening == Opening::NotRun) {
        QPointer<ModalDialog> self(this);
        m_opening = Opening::Running;
        const bool open = opening();
        if (!self)
            return false;
        m_opening = open ? Opening::Open : Opening::Ended;
    }
    return m_opening == Opening::Open;
}

void ModalDialog::setVisible(bool visible) {
    // Shown only once it has opened: never while its opening runs (a window
    // the opening asks first stands alone), never when it ended there.
    if (visible && (m_opening == Opening::Running || !runOpening()))
        return;
    QDialog::setVisible(visible);
}

int ModalDialog::exec() {
    QPointer<ModalDialog> self(this);
    if (!runOpening())
        return self ? result() : QDialog::Rejected;
    return QDialog::exec();
}

} // namespace zv::ui
