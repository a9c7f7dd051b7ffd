/*
 * Carries out the steps that single-table master forms share on top of DataForm. A header click
 * runs the form's own check and then the key's step inside tellingFailures, putting back the mode
 * the key found when the step fails. Smaller helpers switch the toolbar sets and the
 * administrator's buttons, open or close fields, and move the form between the empty view, the
 * saved row and the plain view. lockForModify takes the row lock, then checks that the row still
 * exists before an edit may open.
 */
#include "MasterForm.h"
#include "core/modCommon.h"
#include "framework/FormKeys.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/VbKeys.h"
#include <QCloseEvent>

using namespace zv::ui;

namespace zv::fw {

MasterForm::MasterForm(const QString &caption, QWidget *parent, FormServices services)
    : DataForm(caption, parent, std::move(services)) {}

MasterForm::~MasterForm() = default;

void MasterForm::tlbHeader_HeaderClick(const QString &Key) {
    clearStatus();
    // A key that fails leaves the mode it found: a key pressed during an
    // edit (Help) leaves the edit open.
    const Mode before = mode();
    tellingFailures([&] {
        if (!headerKeyAllowed(Key))
            return;
        try {
            runHeaderKey(Key);
        } catch (const zv::db::DbError &e) {
            // A delete refused because related rows exist is answered in the status line and
            // swallowed, so backFromFailure is skipped and the form stays in the mode the step had
            // reached.
            if (e.number() == zv::db::err::RelatedRows) {
                status(QStringLiteral("ZVE030"));
                return;
            }
            // The mode goes back before the rethrow, so the failure is reported with the form
            // already in the mode the key found.
            backFromFailure(before);
            throw;
        } catch (...) {
            backFromFailure(before);
            throw;
        }
    });
}

void MasterForm::backFromFailure(Mode before) { setMode(before); }

void MasterForm::applyBars(Bars bars) {
    // applyCommonBars answers false for the sets it does not cover, and every such set falls back
    // to the modify bars.
    if (!applyCommonBars(utility, tlbHeader, bars))
        utility.ToolBarsForModify(&tlbHeader, &tlbFooter);
}

// With gIsAdmin false, Add, Modify and Delete are all disabled whatever withModifyDelete says;
// with gIsAdmin true and withModifyDelete false, only Add is enabled and Modify and Delete keep
// their current state.
void MasterForm::applyAdminRule(bool withModifyDelete) {
    tlbHeader.setAddEnable(modCommon::gIsAdmin);
    if (withModifyDelete || !modCommon::gIsAdmin) {
        tlbHeader.setModifyEnable(modCommon::gIsAdmin);
        tlbHeader.setDeleteEnable(modCommon::gIsAdmin);
    }
}

void MasterForm::setFieldOpen(QWidget *field, bool open) {
    static const QString openStyle = QStringLiteral("QLineEdit { background-color: #FFFFFF; }");
    static const QString closedStyle = QStringLiteral("QLineEdit { background-color: #E0E0E0; }");
    field->setEnabled(open);
    // The colour rule selects QLineEdit, so a widget of another type changes only its enabled
    // state, apart from any line edits inside it.
    field->setStyleSheet(open ? openStyle : closedStyle);
}

void MasterForm::emptyView() {
    UsrInitializeAllFields();
    setMode(Mode::None, Bars::Empty);
}

void MasterForm::showSaved(const QString &code) {
    setMode(Mode::Select, Bars::Shown);
    status(code);
    UsrSetFieldsToDisableMode();
}

void MasterForm::requireRowLock() const {
    if (!rowLocked())
        throw zv::db::DbError(zv::db::err::GeneralFailure, QStringLiteral("The row is not locked for editing."));
}

void MasterForm::requireOneRowChanged(int changed) {
    // Both 0 rows (the row was deleted meanwhile) and more than one row throw, and the header
    // click then puts back the form's mode.
    if (changed != 1)
        throw zv::db::DbError(zv::db::err::NoCurrentRecord, QStringLiteral("The row has gone."));
}

void MasterForm::backToView(const QString &code) {
    refresh();
    if (!code.isEmpty())
        status(code);
    setMode(Mode::None);
}

MasterForm::RowLockGuard MasterForm::lockForModify(const QString &table, const std::function<bool()> &stillThere) {
    // An empty guard counts as false, so callers test the result before opening the edit.
    RowLockGuard lock = takeRowLock(table, keyValue());
    if (!lock) {
        backToView(QStringLiteral("ZVE027"));
        return {};
    }
    // It may have gone before the lock was ours.
    if (!stillThere()) {
        backToView(QStringLiteral("ZVE035"));
        return {};
    }
    return lock;
}

void MasterForm::showHelpKeepingEdit(const QString &topic) {
    showHelp(topic);
    setMode(mode());
}

void MasterForm::Form_Activate() {
    // Nothing is probed while the database is closed; the probe list holds the form's single
    // statement.
    if (dbOpen())
        probeOrEnd({probeSql()}, damageBox());
}

} // namespace zv::fw
