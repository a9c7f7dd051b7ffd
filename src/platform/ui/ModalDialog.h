#pragma once
#include <QDialog>
#include <optional>

namespace zv::ui {

// A dialog that may end while it is being shown: its first showing loads it,
// and a load that fails ends it. QDialog cannot end there: closed or hidden
// from inside its showing, its window is put on the screen after all, and
// exec() then runs a loop that nothing ends. Here the end (done(), a close, a
// hide) asked for while the window is being shown comes once the showing is
// over, and exec() then returns at once.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    int exec() override;
    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    using QDialog::QDialog;
    bool event(QEvent *event) override;

private:
    // What was asked while the window was being shown, done once it is.
    void endAsAsked();
    bool m_beingShown = false;
    std::optional<int> m_doneWhenShown;
    bool m_closeWhenShown = false;
    bool m_hideWhenShown = false;
};

} // namespace zv::ui
