#pragma once
#include <QDialog>

namespace zv::ui {

// A dialog that may end while it is being shown: its first showing loads it,
// and a load that fails ends it. QDialog cannot end there: hidden from inside
// its showing, its window is put on the screen after all, and exec() then
// runs a loop that nothing ends. Here a window ended while it is being shown
// is hidden once the showing is over, and exec() then returns at once.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    int exec() override;
    void setVisible(bool visible) override;

protected:
    using QDialog::QDialog;
    // Inside the showing (the first showing's load runs there).
    bool beingShown() const { return m_beingShown; }

private:
    bool m_beingShown = false;
    bool m_hideWhenShown = false;
};

} // namespace zv::ui
