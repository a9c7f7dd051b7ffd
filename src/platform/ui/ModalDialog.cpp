#include "ModalDialog.h"
#include <QPointer>

namespace zv::ui {

void ModalDialog::setVisible(bool visible) {
    if (!visible && m_beingShown) {
        m_hideWhenShown = true;
        return;
    }
    if (!visible || m_beingShown) {
        QDialog::setVisible(visible);
        return;
    }
    QPointer<ModalDialog> self(this);
    m_beingShown = true;
    m_hideWhenShown = false;
    QDialog::setVisible(true);
    if (!self)
        return;
    m_beingShown = false;
    if (m_hideWhenShown) {
        m_hideWhenShown = false;
        QDialog::setVisible(false);
    }
}

int ModalDialog::exec() {
    // Shown first, as QDialog::exec() would (its own show() then finds the
    // window shown): a window that ended while it was shown gets no loop.
    const bool wasShowModal = testAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_ShowModal, true);
    QPointer<ModalDialog> self(this);
    show();
    if (!self)
        return QDialog::Rejected;
    int result = this->result();
    if (isVisible())
        result = QDialog::exec();
    if (self)
        setAttribute(Qt::WA_ShowModal, wasShowModal);
    return result;
}

} // namespace zv::ui
