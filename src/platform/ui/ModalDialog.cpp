#include "ModalDialog.h"
#include <QEvent>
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
    QDialog::setVisible(true);
    if (!self)
        return;
    m_beingShown = false;
    endAsAsked();
}

void ModalDialog::done(int result) {
    if (m_beingShown) {
        m_doneWhenShown = result;
        return;
    }
    QDialog::done(result);
}

bool ModalDialog::event(QEvent *event) {
    if (event->type() == QEvent::Close && m_beingShown) {
        m_closeWhenShown = true;
        event->ignore();
        return true;
    }
    return QDialog::event(event);
}

void ModalDialog::endAsAsked() {
    const std::optional<int> result = std::exchange(m_doneWhenShown, std::nullopt);
    const bool close = std::exchange(m_closeWhenShown, false);
    const bool hide = std::exchange(m_hideWhenShown, false);
    if (result)
        done(*result);
    else if (close)
        this->close();
    else if (hide)
        QDialog::setVisible(false);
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
