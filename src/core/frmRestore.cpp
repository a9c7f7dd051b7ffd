/*
 * Restores the production database from a backup file the user picks. Browse fills the read-only
 * path box, and OK runs RestoreDatabase: it checks the name, rules out the production file itself,
 * and runs a cancellable integrity check. It then takes holds on both files, asks for
 * confirmation, and copies the backup over the production database in the background. After a good
 * copy it clears gDBInvalid, enables the main menus, reopens the main connection and reloads the
 * period. m_done is shared by Browse, the restore and closeEvent: it decides whether closing asks
 * before leaving.
 */
#include "frmRestore.h"
#include "DatabaseFiles.h"
#include "modCommon.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

using namespace modCommon;
using namespace zv::ui;

namespace {
const QString kCaption = QStringLiteral("Restore Production Database");
}

frmRestore::frmRestore(QWidget *parent) : AdminDialog(parent, QStringLiteral("frmRestore"), kCaption) {
    auto *lblPath = new QLabel(QStringLiteral("Restore From*"), this);
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    // The path is set only through Browse: it is read-only and paste is refused below.
    txtPath->setReadOnly(true);
    txtPath->setStyleSheet(QStringLiteral("QLineEdit { background-color: #e0e0e0; }"));
    txtPath->setMinimumWidth(360);
    lblPath->setBuddy(txtPath);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    connect(cmdBrowse, &QPushButton::clicked, this, zv::ui::asAction([this] { cmdBrowse_Click(); }));

    makeToolbar();

    auto *row = new QHBoxLayout;
    row->addWidget(lblPath);
    row->addWidget(txtPath, 1);
    row->addWidget(cmdBrowse);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(tlbOkCancel.bar);

    previewKeys();
    zv::ui::refusePaste(txtPath);
}

frmRestore::~frmRestore() = default;

// The box is emptied on every show, so a reopened dialog starts blank and closes without the exit
// question.
void frmRestore::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    placeOnFirstShow();
    txtPath->clear();
}

// Index 1 is OK, 2 Cancel and 3 Help; any other index does nothing.
void frmRestore::tlbOkCancel_ButtonClick(int index) {
    switch (index) {
    case 1:
        RestoreDatabase();
        break;
    case 2:
        close();
        break;
    case 3:
        zv::admin::showHelpTopic(this, QStringLiteral("Html/Restore.htm"));
        break;
    default:
        break;
    }
}

void frmRestore::cmdBrowse_Click() {
    const QString backupFolder = appFile(QStringLiteral("Backup"));
    const QString start = QFileInfo(backupFolder).isDir() ? backupFolder : appPath();
    const QString chosen = messages().openFileName(QStringLiteral("Select Data File"), start,
                                                   QStringLiteral("Zorvane Database Files (*.mdb)"));
    // A result with no '/', such as an empty one, is not taken as a path and leaves the box
    // unchanged.
    if (!chosen.contains(QLatin1Char('/')))
        return;
    txtPath->setText(chosen);
    txtPath->setFocus();
    // A new choice makes the dialog unfinished again, so closing now asks first.
    if (!txtPath->text().trimmed().isEmpty())
        m_done = false;
}

zv::admin::FileCheck frmRestore::IsValidBackup() {
    // The integrity check reads the whole file: on a large one it takes a while.
    const QString path = txtPath->text().trimmed();
    auto result = zv::admin::FileCheck::Invalid;
    // runCancellable returning false means the user stopped the check; otherwise the result is
    // whatever checkDatabaseFile set, starting from Invalid.
    if (!runCancellable(QStringLiteral("Checking ") + path + QStringLiteral(" ..."),
                        [&](WorkProgress &progress) { result = zv::admin::checkDatabaseFile(path, progress); }))
        return zv::admin::FileCheck::Cancelled;
    return result;
}

void frmRestore::RestoreDatabase() {
    const QString shown = txtPath->text();
    const QString source = shown.trimmed();
    // This is a substring test in any letter case, so "Backup/day1.mdb" passes, and so does any
    // path that holds ".mdb" anywhere.
    if (!source.toUpper().contains(QStringLiteral(".MDB"))) {
        MsgBox(QStringLiteral("Select a Database to Restore."), vbInformation, QStringLiteral("Information"));
        cmdBrowse->setFocus();
        return;
    }
    const QString production = appFile(QString::fromLatin1(kProductionDb));
    // Copying the production file over itself would leave nothing behind to copy.
    if (zv::admin::sameFile(source, production)) {
        MsgBox(QStringLiteral("Can not Restore from the Production Database itself."), vbCritical,
               QStringLiteral("Error"));
        cmdBrowse->setFocus();
        return;
    }
    const QString sourceInUse = QStringLiteral("Can not Restore, Source Database in use.");
    const QString destInUse = QStringLiteral("Can not Restore, Destination Database in use.");
    // Only Valid goes on; the other three outcomes each end the restore.
    switch (IsValidBackup()) {
    case zv::admin::FileCheck::Valid:
        break;
    case zv::admin::FileCheck::Cancelled:
        return;
    case zv::admin::FileCheck::InUse:
        MsgBox(sourceInUse, vbCritical, QStringLiteral("Error"));
        return;
    case zv::admin::FileCheck::Invalid:
        MsgBox(QStringLiteral("Can not Restore. Not a valid Database."), vbCritical, QStringLiteral("Error"));
        cmdBrowse->setFocus();
        return;
    }
    if (!CheckAppFiles()) {
        zv::admin::endOnMissingFiles();
        return;
    }
    // gDBPath is pointed at the production file first, so that the hold below and the reopen after
    // the copy both use it.
    gDBPath = production;
    // The main connection is closed before the holds, which require that nobody has the production
    // file open.
    modCommon::CloseMainConnection();
    auto cannotRestore = [&](const QString &cause) {
        MsgBox(QStringLiteral("Can not Restore ") + shown + QStringLiteral(". ") + cause, vbCritical,
               QStringLiteral("Error"));
    };
    if (const QString cause = zv::admin::unwritableLockFile({source, production}); !cause.isEmpty()) {
        cannotRestore(cause);
        return;
    }
    // Asked and held in one step, before the question: nobody may have the
    // production file open, nobody may write the backup, and neither can be
    // taken while the question is up or the copy runs.
    zv::db::FileHold sourceHold(source, zv::db::FileHold::Kind::Read);
    if (sourceHold.inUse()) {
        MsgBox(sourceInUse, vbCritical, QStringLiteral("Error"));
        return;
    }
    zv::db::FileHold destHold(gDBPath, zv::db::FileHold::Kind::Write);
    if (destHold.inUse()) {
        MsgBox(destInUse, vbCritical, QStringLiteral("Error"));
        return;
    }
    if (MsgBox(QStringLiteral("Restore will overwrite the current Database with the contents of ") + shown +
                   QStringLiteral(". If you need to save the current Database please take Backup of your Database "
                                  "before proceeding. Are you sure you want to Restore the Database?"),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Restore Production database")) != vbYes)
        return;

    // The hourglass is optional so that both the success and the failure path can drop it before
    // showing a message box.
    std::optional<Hourglass> hourglass;
    try {
        setWindowTitle(QStringLiteral("Please wait Restore in progress..."));
        hourglass.emplace();
        modCommon::CloseMainConnection();
        const QString folder = QFileInfo(gDBPath).absolutePath();
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
            throw zv::admin::CopyFailure(zv::db::err::ReadOnlyFile, QStringLiteral("Cannot create ") + folder,
                                         QFileInfo(folder).absolutePath());
        const QString production = gDBPath;
        runInBackground(QStringLiteral("Restoring the Production Database from ") + source + QStringLiteral(" ..."),
                        [&](std::atomic<int> &percent) {
                            zv::admin::copyDatabaseFile(source, production, true, &percent, m_copyHooks);
                        });
        // The holds are released before OpenMainConnection reopens the production file.
        destHold.release();
        sourceHold.release();
        // The restored file passed the identity check: the restricted menus go.
        gDBInvalid = false;
        EnableMainMenus();
        setWindowTitle(kCaption);
        hourglass.reset();
        OpenMainConnection();
        zv::admin::reloadPeriod();
        MsgBox(QStringLiteral("Database has been Restored succesfully."), vbInformation,
               QStringLiteral("Information"));
        m_done = true;
        close();
    } catch (const std::exception &e) {
        setWindowTitle(kCaption);
        hourglass.reset();
        // copyFailureCause turns the exception into the text appended after "Can not Restore
        // <path>. ".
        cannotRestore(zv::admin::copyFailureCause(e));
        // m_done is still false here, so unless the box is empty this close goes through the exit
        // question in closeEvent.
        close();
    }
}

void frmRestore::closeEvent(QCloseEvent *event) {
    // The question is skipped when a restore has finished (m_done) or no path was chosen; a
    // refused confirmExit keeps the dialog open.
    if (!m_done && !txtPath->text().trimmed().isEmpty() && !zv::admin::confirmExit()) {
        event->ignore();
        return;
    }
    unload(event);
}
