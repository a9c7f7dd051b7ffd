/*
 * Base of report forms. It builds the header with the eight standard keys, then hides every button
 * but Exit, and shows the footer's right-hand buttons with Reset hidden. Header keys go straight
 * to runHeaderKey. A footer key first shows a progress status and commits the text being typed,
 * then Ok runs the report and Cancel unloads the form. Esc unloads, and Ctrl+Home opens the
 * password form when m_passwordKey is set.
 */
#include "ReportForm.h"
#include "platform/ui/ErrorBox.h"
#include "core/modCommon.h"
#include "core/FormRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include "platform/ui/VbKeys.h"
#include <QApplication>
#include <QLabel>

using namespace zv::ui;

namespace zv::fw {

ReportForm::ReportForm(QWidget *parent, FormServices services) : FormBase(QString(), parent, std::move(services)) {
    lblStatus->setText(QStringLiteral("Status Value"));
    resize(480, 360);
}

void ReportForm::setUpToolbars() {
    // Every key is added and then hidden rather than left out: the header's Visible and Enabled
    // setters fail with 35601 for a key that is not on the toolbar.
    FormBase::setUpToolbars(tlbHeader, {"Add", "Modify", "Delete", "Attachment", "Select", "Refresh", "Help", "Exit"},
                            FooterButtons{.reset = true});
    utility.ActivateHeaderToolBar(&tlbHeader);
    utility.ActivateFooterToolBar(&tlbFooter);
    tlbHeader.setAddVisible(false);
    tlbHeader.setModifyVisible(false);
    tlbHeader.setDeleteVisible(false);
    tlbHeader.setAttachmentVisible(false);
    tlbHeader.setAttachmentEnable(false);
    tlbHeader.setFilterVisible(false);
    tlbHeader.setRefreshVisible(false);
    tlbHeader.setHelpVisible(false);
    tlbHeader.setExitEnable(true);
    tlbFooter.setRightToolbarVisible(true);
    tlbFooter.setResetVisible(false);
}

// No check and no restoring of the mode, unlike the masters: a failure goes straight to the
// caller.
void ReportForm::tlbHeader_HeaderClick(const QString &Key) { runHeaderKey(Key); }

void ReportForm::progressStep(const QString &code) {
    clearStatus();
    DoEvents();
    DoEvents();
    status(code, QStringLiteral("Report is "));
    setMousePointer(11);
    // Out of the current control and back: what is being typed is taken.
    if (QWidget *w = QApplication::focusWidget(); w && w->window() == this) {
        // Only a focus widget in this form's window is moved, and the backtab returns the focus to
        // the same control.
        sendTab(w);
        w->setFocus(Qt::BacktabFocusReason);
    }
    DoEvents();
}

void ReportForm::footerStep(const QString &Key, const QString &progressCode) {
    progressStep(progressCode);
    // Ok runs with the pointer progressStep set; every other key first puts the pointer back to 0,
    // and a key other than Ok or Cancel does nothing more.
    if (Key == QLatin1String("Ok")) {
        Ok();
        return;
    }
    setMousePointer(0);
    if (Key == QLatin1String("Cancel")) {
        clearStatus();
        unloadForm();
    }
}

bool ReportForm::exitConfirmed(const QString &title) {
    // vbDefaultButton2 makes No the default, so pressing Enter does not exit.
    return MsgBox(QStringLiteral("Do you want to exit?"), vbYesNo + vbQuestion + vbDefaultButton2, title) == vbYes;
}

void ReportForm::unloadForm(bool ask) {
    // The unloading() guard stops a second unload while one is running; with ask, Form_QueryUnload
    // can veto the unload.
    if (unloading() || (ask && !Form_QueryUnload()))
        return;
    unload();
}

void ReportForm::Form_KeyDown(int &KeyCode, int Shift) {
    if (KeyCode == vbKey::Escape) {
        // KeyCode set to 0 marks the key as taken before the form goes away.
        KeyCode = 0;
        unloadForm();
    } else if (KeyCode == vbKey::Home && Shift == vbShiftMask::Ctrl && m_passwordKey) {
        KeyCode = 0;
        zv::forms::showModal(zv::forms::names::frmChangePswd, this);
    }
}

void ReportForm::showFailure(const std::exception &e) {
    // The pointer is reset before the error box, so the box does not appear under the busy
    // pointer.
    setMousePointer(0);
    zv::ui::ErrorBox(e, zv::db::ErrorLayout::NumberFirst, vbOKOnly);
}

} // namespace zv::fw
