#pragma once
#include <QDialog>

namespace zv::ui {

// A dialog with an opening: its first reads, and any window it asks first,
// run once before it is first shown, whoever shows it (show(), exec(), an
// opener that runs the opening itself). An opening that ends the dialog
// leaves it never shown: exec() then returns at once, with no loop.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    // Runs the opening unless it has run; false when the dialog ended in it.
    bool runOpening();
    int exec() override;
    void setVisible(bool visible) override;

protected:
    using QDialog::QDialog;
    // The opening: false ends the dialog unshown.
    virtual bool opening() { return true; }

private:
    enum class Opening { NotRun, Running, Open, Ended };
    Opening m_opening = Opening::NotRun;
};

} // namespace zv::ui
