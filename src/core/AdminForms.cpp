/*
 * Builds the shared frame of the database administration windows: a toolbar whose OK, Cancel and
 * Help actions, and the F9, F10 and F1 keys, all call one button callback with 1, 2 or 3.
 * AdminDialog sends that callback to tlbOkCancel_ButtonClick, dropping toolbar clicks while
 * runInBackground or runCancellable has marked it busy. Its reject goes through close, so
 * closeEvent and then unload end the dialog. The file also registers the four administration forms
 * by name and holds the helpers for exit confirmation, period reload and ending the program.
 */
#include "AdminForms.h"
#include "FormRegistry.h"
#include "HelpTopic.h"
#include "MDIZVS.h"
#include "frmBackup.h"
#include "frmChangePswd.h"
#include "frmDBPathSetting.h"
#include "frmRestore.h"
#include "modCommon.h"
#include "platform/ui/BoxGuards.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include "platform/ui/VbKeys.h"
#include "platform/ui/WindowWait.h"
#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

namespace zv::admin {

using namespace zv::ui;

OkCancelToolbar makeOkCancelToolbar(QWidget *parent, const std::function<void(int)> &button, bool withHelp) {
    OkCancelToolbar t;
    t.bar = new QToolBar(parent);
    t.bar->setObjectName(QStringLiteral("tlbOkCancel"));
    t.bar->setMovable(false);
    t.bar->setFloatable(false);
    t.bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The lambda captures t by reference, so each action lands on the bar just made, and its
    // object name is the icon key.
    auto add = [&](const QString &key, const QString &text, const QString &tip) {
        QAction *a = t.bar->addAction(icon(key), text);
        a->setObjectName(key);
        a->setToolTip(tip);
        return a;
    };
    t.ok = add(QStringLiteral("Ok"), QStringLiteral("OK"), QStringLiteral("OK - F9"));
    t.cancel = add(QStringLiteral("Cancel"), QStringLiteral("Cancel"), QStringLiteral("Cancel - F10"));
    if (withHelp)
        t.help = add(QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("Help - F1"));
    // Each button is one user action: a failure it meets ends it and is told.
    QObject::connect(t.ok, &QAction::triggered, parent, asAction([button] { button(1); }));
    QObject::connect(t.cancel, &QAction::triggered, parent, asAction([button] { button(2); }));
    if (t.help)
        QObject::connect(t.help, &QAction::triggered, parent, asAction([button] { button(3); }));
    return t;
}

void okCancelKeyDown(int &KeyCode, QWidget *window, const OkCancelToolbar &toolbar,
                     const std::function<void(int)> &button) {
    const auto press = [&](const QAction *key, int index) {
        // KeyCode is zeroed even when the button is missing, hidden or disabled: F1 on a toolbar
        // made without Help is swallowed and does nothing.
        KeyCode = 0;
        if (key && key->isEnabled() && key->isVisible() && toolbar.bar && !toolbar.bar->isHidden())
            button(index);
    };
    switch (KeyCode) {
    case vbKey::F9:
        press(toolbar.ok, 1);
        break;
    case vbKey::F10:
        press(toolbar.cancel, 2);
        break;
    case vbKey::F1:
        press(toolbar.help, 3);
        break;
    case vbKey::Escape:
        KeyCode = 0;
        // Escape closes through the window's close path and never presses Cancel.
        window->close();
        break;
    default:
        break;
    }
}

void refuseQuoteAndBar(int &KeyAscii) {
    // Zeroing KeyAscii drops the keystroke, so neither character reaches the box.
    if (KeyAscii == '\'' || KeyAscii == '|')
        KeyAscii = 0;
}

AdminDialog::AdminDialog(QWidget *parent, const QString &name, const QString &caption) : ModalDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
}

void AdminDialog::makeToolbar() {
    // Toolbar clicks are dropped while m_busy is set, so a second action cannot start during
    // background work.
    tlbOkCancel = makeOkCancelToolbar(this, [this](int index) {
        if (!m_busy)
            tlbOkCancel_ButtonClick(index);
    });
}

void AdminDialog::previewKeys() {
    m_keys = new KeyPreview(this);
    m_formKeys.down = [this](int &k, int s) { Form_KeyDown(k, s); };
    m_formKeys.press = [this](int &k) { Form_KeyPress(k); };
    m_keys->addFormHandler(&m_formKeys);
}

void AdminDialog::Form_KeyDown(int &KeyCode, int Shift) {
    (void)Shift;
    okCancelKeyDown(KeyCode, this, tlbOkCancel, [this](int index) { tlbOkCancel_ButtonClick(index); });
}

void AdminDialog::closeEvent(QCloseEvent *event) { unload(event); }

// Turning reject into close makes Escape's default dialog path take closeEvent, and so unload,
// rather than ending the dialog directly.
void AdminDialog::reject() { close(); }

void AdminDialog::unload(QCloseEvent *event, int result) {
    // The event is accepted and m_unloaded set before done, so callers can tell the window has
    // ended.
    event->accept();
    m_unloaded = true;
    QDialog::done(result);
}

void AdminDialog::placeOnFirstShow() {
    if (!m_placed) {
        m_placed = true;
        placeWindow(this);
    }
}

void AdminDialog::runInBackground(const QString &label, const BackgroundWork &work) {
    // The rollback restores m_busy when the work ends, also when its exception is rethrown.
    const QScopedValueRollback<bool> busy(m_busy, true);
    runWhileWindowWaits(this, label, [&work](WorkProgress &progress) { work(progress.percent); });
}

bool AdminDialog::runCancellable(const QString &label, const std::function<void(WorkProgress &)> &work) {
    const QScopedValueRollback<bool> busy(m_busy, true);
    WaitOptions options;
    options.cancellable = true;
    // Only WaitOutcome::Finished gives true; any other outcome gives false.
    return runWhileWindowWaits(this, label, work, options) == WaitOutcome::Finished;
}

void showHelpTopic(QWidget *parent, const QString &topic) { zv::core::ShowHelpTopic(parent, topic); }

void registerForms() {
    using namespace zv::forms;
    registerForm(names::frmDBPathSetting, [](QWidget *p) { return new frmDBPathSetting(p); });
    registerForm(names::frmBackup, [](QWidget *p) { return new frmBackup(p); });
    registerForm(names::frmRestore, [](QWidget *p) { return new frmRestore(p); });
    registerForm(names::frmChangePswd, [](QWidget *p) { return new frmChangePswd(p); });
}

bool confirmExit(bool yesIsDefault) {
    // The flags add up: Yes/No buttons, a question icon, and Yes or No as the default depending on
    // yesIsDefault.
    return MsgBox(QStringLiteral("Do you want to exit?"),
                  vbYesNo + vbQuestion + (yesIsDefault ? vbDefaultButton1 : vbDefaultButton2),
                  QStringLiteral("Exit Confirmation")) == vbYes;
}

void reloadPeriod() {
    // The periods are cleared first, so a LoadPeriod that throws leaves them empty rather than
    // holding the previous file's. Its DbError is shown, not passed on.
    modCommon::gStartPeriod.clear();
    modCommon::gEndPeriod.clear();
    try {
        modCommon::LoadPeriod();
    } catch (const zv::db::DbError &e) {
        modCommon::ShowErrorMessage(&e);
    }
    // The caption is refreshed only when existingInstance returns a window, whether or not the
    // load succeeded.
    if (MDIZVS *main = MDIZVS::existingInstance())
        main->ShowPeriodCaption();
}

void endProgramClosingConnections() {
    // Connections are closed before EndProgram is called.
    modCommon::CloseConnections();
    modCommon::EndProgram();
}

void endOnMissingFiles() {
    MsgBox(QStringLiteral("Some of the Application Folders/Files are missing. Exiting the Application."), vbCritical,
           QStringLiteral("Error"));
    endProgramClosingConnections();
}

} // namespace zv::admin
