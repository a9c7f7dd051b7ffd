/*
 * A one-name master form set up by NameMasterSpec. The constructor builds the label and box from
 * the spec, and the header actions (add, modify, remove, select) and the footer keys (Ok, Cancel,
 * Reset) move the form between modes. Every read and write goes through a NameStore built fresh
 * from db() and the spec's table. Modify keeps its row lock for the edit only after the stored
 * name is read and the mode is set, while remove holds a lock only around the delete. The checks
 * always run before insert or update, and saveBeforeClose runs the same chain when the form closes
 * with an edit open.
 */
#include "NameMaster.h"
#include "core/modCommon.h"
#include "framework/TextRules.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/MessageService.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace zv::ui;
using zv::db::DbError;
using zv::fw::kDeleteRecord;

namespace zv::masters {

NameMaster::NameMaster(NameMasterSpec spec, QWidget *parent, zv::fw::FormServices services)
    : MasterForm(spec.caption, parent, std::move(services)), m_spec(std::move(spec)) {
    setObjectName(m_spec.caption);
    auto *row = new QHBoxLayout;
    lblCountryName = new QLabel(m_spec.fieldCaption + QLatin1Char('*'), Frame1);
    lblCountryName->setObjectName(QStringLiteral("lblCountryName"));
    txtName = new QLineEdit(Frame1);
    txtName->setObjectName(m_spec.boxName);
    // The box accepts at most 40 characters.
    txtName->setMaxLength(40);
    row->addWidget(lblCountryName);
    row->addWidget(txtName, 1);
    fieldArea()->addLayout(row);
    resize(480, 200);

    // Load
    setUpToolbars({"Add", "Modify", "Delete", "Attachment", "Separator", "Select", "Refresh", "Separator", "Help",
                   "Exit"});
    filterKeys(txtName, KeyFilter::Text, punctuationList());
    zv::fw::refuseOverlongPaste(txtName);
    // Any change to the text clears the status line, so an earlier check message does not stay
    // beside edited text.
    onSignal(txtName, &QLineEdit::textChanged, [this] { clearStatus(); });
    showBars(Bars::Empty);
    tlbHeader.setAttachmentVisible(false);
    tlbHeader.setAttachmentEnable(false);
    UsrSetFieldsToDisableMode();
    utility.UsrSetValue();
    // The form opens with no row shown, so the admin rule is applied as for an empty form. Select
    // and a successful save apply it with true.
    applyAdminRule(false);
}

NameMaster::~NameMaster() = default;

QString NameMaster::probeSql() const { return NameStore::probeStatement(m_spec.rows); }

QString NameMaster::escQuestion() const {
    return saveChangesQuestion(m_spec.caption);
}

QString NameMaster::closeQuestion() const {
    return saveChangesQuestion(m_spec.caption, true);
}

// ---------------------------------------------------------------- field states

void NameMaster::UsrInitializeAllFields() { txtName->clear(); }

void NameMaster::UsrSetFieldsToAddMode() {
    setFieldOpen(txtName, true);
    txtName->setFocus();
}

void NameMaster::UsrSetFieldsToDisableMode() {
    setFieldOpen(txtName, false);
}

bool NameMaster::UsrRefreshScreen() {
    const std::optional<QString> name = store().name(keyValue().toLongLong());
    if (!name) {
        emptyView();
        applyAdminRule(false);
        status(QStringLiteral("ZVE034"));
        return false;
    }
    txtName->setText(*name);
    return true;
}

bool NameMaster::rowExists() { return store().exists(keyValue().toLongLong()); }

// A read that fails ends the key: unknown is neither protected nor free.
bool NameMaster::rowProtected() { return store().isProtected(keyValue().toLongLong()); }

bool NameMaster::UsrIsReferenced() { return store().inUse(keyValue().toLongLong()); }

// ---------------------------------------------------------------- header

void NameMaster::add() {
    // The key "0" marks a row that has not been saved yet. UsrInsertRecord replaces it with the
    // key of the new row.
    m_currentKey = QStringLiteral("0");
    setMode(Mode::Add, Bars::Add);
    UsrInitializeAllFields();
    UsrSetFieldsToAddMode();
}

void NameMaster::help() { showHelp(m_spec.helpTopic); }

// Checks run in this order: a missing row returns to view with ZVE035, and a protected row shows
// ZVE160 with no lock taken. Only then is the lock taken, and rowExists is passed in so it can
// check the row again.
void NameMaster::modify() {
    if (!rowExists()) {
        backToView(QStringLiteral("ZVE035"));
        return;
    }
    if (rowProtected()) {
        status(QStringLiteral("ZVE160"));
        return;
    }
    RowLockGuard lock = lockForModify(m_spec.rows.table, [this] { return rowExists(); });
    if (!lock)
        return;
    // The name on file is read before the mode and the toolbars change: a
    // failed read leaves them as they were.
    if (!UsrRefreshScreen())
        return;
    setMode(Mode::Modify, Bars::Modify);
    UsrSetFieldsToModifyMode();
    // keep is reached only when every step before it has succeeded, so an early return does not
    // carry the lock into an edit.
    lock.keep();
}

void NameMaster::remove() {
    if (!rowExists()) {
        backToView();
        return;
    }
    if (rowProtected()) {
        status(QStringLiteral("ZVE161"));
        return;
    }
    if (UsrIsReferenced()) {
        status(QStringLiteral("ZVE030"));
        return;
    }
    if (!confirmDelete(kDeleteRecord))
        return;
    // The row is checked again after the confirmation because it may have been deleted while the
    // question was open.
    if (!rowExists()) {
        backToView();
        return;
    }
    {
        // The lock is held only for the block around the delete. If it cannot be taken, ZVE028 is
        // shown and nothing is deleted.
        const RowLockGuard lock = takeRowLock(m_spec.rows.table, keyValue());
        if (!lock) {
            status(QStringLiteral("ZVE028"));
            return;
        }
        store().remove(keyValue().toLongLong());
    }
    // After the delete no row is current, and the box is emptied and closed.
    setMode(Mode::None, Bars::Empty);
    applyAdminRule(false);
    UsrInitializeAllFields();
    UsrSetFieldsToDisableMode();
    status(QStringLiteral("ZVE008"));
}

void NameMaster::select() {
    // The filter returns the key first and then the name. An empty list or an empty key leaves the
    // form as it was.
    const QStringList chosen = ShowGeneralFilter(m_spec.screenKey);
    if (!chosen.isEmpty() && !chosen.at(0).isEmpty()) {
        m_currentKey = chosen.at(0);
        txtName->setText(chosen.value(1));
        setMode(Mode::Select, Bars::Shown);
        applyAdminRule(true);
    }
}

// ---------------------------------------------------------------- footer

void NameMaster::tlbFooter_FooterClick(const QString &Key) {
    if (Key == QLatin1String("Ok")) {
        // The validate methods return true when a check fails, so each early return keeps the form
        // in its mode with the message shown.
        if (refuseInvalidCharacters())
            return;
        bool saved = false;
        if (mode() == Mode::Add) {
            if (UsrValidateScreenFieldsAddMode())
                return;
            saved = UsrInsertRecord();
        } else if (mode() == Mode::Modify) {
            if (UsrValidateScreenFieldsModifyMode())
                return;
            saved = UsrUpdateRecord();
        }
        // A save that failed stays in its mode with the failure shown.
        if (saved)
            setMode(Mode::Select);
    } else if (Key == QLatin1String("Cancel")) {
        // Cancelling an add empties the view. Cancelling a modify reads the stored name again
        // before the edit is left.
        if (mode() == Mode::Add) {
            emptyView();
            applyAdminRule(false);
            UsrSetFieldsToDisableMode();
        } else if (mode() == Mode::Modify) {
            // The stored name is read before the edit is left: a failed read leaves it open.
            if (UsrRefreshScreen()) {
                setMode(Mode::Select, Bars::Shown);
                applyAdminRule(true);
            }
            UsrSetFieldsToDisableMode();
        }
        setMode(Mode::Select);
    } else if (Key == QLatin1String("Reset")) {
        // Reset in add mode clears the box. In modify mode it reads the stored name again.
        if (mode() == Mode::Add) {
            UsrInitializeAllFields();
        } else if (mode() == Mode::Modify && !UsrRefreshScreen()) {
            // Gone meanwhile: nothing is left to modify (ZVE034 shown).
            UsrSetFieldsToDisableMode();
            setMode(Mode::None);
            return;
        }
        clearStatus();
    }
}

bool NameMaster::refuseInvalidCharacters() {
    // Blank text is left to the empty-field check, so only text that is not blank is tested for
    // invalid characters.
    return !txtName->text().trimmed().isEmpty() && zv::fw::refuseInvalidCharacters(txtName);
}

// Returns true to refuse the save. When modifying, the row itself is excluded, so saving under its
// own name is not a duplicate. For example, when adding " Sales " while "sales" is stored, ZVE006
// is shown.
bool NameMaster::duplicateName(bool modifying) {
    try {
        const auto except = modifying ? std::optional<qint64>(keyValue().toLongLong()) : std::nullopt;
        if (!store().nameTaken(txtName->text(), except))
            return false;
    } catch (const std::exception &e) {
        // Unknown is never "free": the save ends, told as a failed save.
        saveFailed(e, [&] { modCommon::ShowErrorMessage(e); });
        return true;
    }
    status(QStringLiteral("ZVE006"), m_spec.fieldCaption);
    focusIfUsable(txtName);
    return true;
}

bool NameMaster::UsrValidateScreenFieldsAddMode() {
    if (utility.CheckNullText(txtName, &tlbFooter, m_spec.fieldCaption, 1))
        return true;
    return duplicateName(false);
}

bool NameMaster::UsrValidateScreenFieldsModifyMode() {
    if (utility.CheckNullText(txtName, &tlbFooter, m_spec.fieldCaption, 1))
        return true;
    return duplicateName(true);
}

bool NameMaster::UsrInsertRecord() {
    try {
        m_currentKey = QString::number(store().insert(txtName->text().trimmed()));
    } catch (const std::exception &e) {
        saveFailed(e, QStringLiteral("ZVE004"));
        return false;
    }
    utility.UsrSetValue();
    showSaved(QStringLiteral("ZVE003"));
    applyAdminRule(true);
    return true;
}

bool NameMaster::UsrUpdateRecord() {
    try {
        requireRowLock();
        // Both calls are inside the try, so a throw from either ends in saveFailed with ZVE035 and
        // the form stays in modify mode.
        requireOneRowChanged(store().rename(keyValue().toLongLong(), txtName->text()));
    } catch (const std::exception &e) {
        saveFailed(e, QStringLiteral("ZVE035"));
        return false;
    }
    // Saved: the edit ends, and its lock with it, before anything is read.
    setMode(Mode::Select);
    utility.UsrSetValue();
    showSaved(QStringLiteral("ZVE002"));
    applyAdminRule(true);
    return true;
}

// Returns true when the form may close, which is when no edit is open or the save succeeded.
bool NameMaster::saveBeforeClose() {
    // A save that fails keeps the form open with its status, like a failing check.
    if (mode() == Mode::Add)
        return !refuseInvalidCharacters() && !UsrValidateScreenFieldsAddMode() && UsrInsertRecord();
    if (mode() == Mode::Modify)
        return !refuseInvalidCharacters() && !UsrValidateScreenFieldsModifyMode() && UsrUpdateRecord();
    return true;
}

} // namespace zv::masters
