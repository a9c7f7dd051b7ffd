/*
 * Runs the employee master form. It builds the employee and login fields, filters their keys, and
 * answers the header keys Add, Modify, Delete, Select and Help and the footer's Ok and Cancel,
 * reading and writing rows through EmployeeStore. Each header action reads what it needs first and
 * only then changes the mode and the screen. Ok validates the fields and then inserts or updates;
 * the validators answer true when they refuse. m_currentKey is set by Select and by a successful
 * insert, and m_ownRecord, set when Modify starts, tells the update whether the signed-in user's
 * login name must follow the edit.
 */
#include "FrmEmp.h"
#include "EmployeeStore.h"
#include "core/MDIZVS.h"
#include "core/frmCheckPswd.h"
#include "core/modCommon.h"
#include "framework/FormKeys.h"
#include "framework/TextRules.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace zv::ui;
using zv::db::DbError;
using zv::masters::EmployeeRow;
using zv::masters::EmployeeStore;
using zv::masters::NamedKey;

namespace {

// One title serves the window, the global screen title and the text handed to the admin password
// prompt.
const QString kTitle = QStringLiteral("Employee Master");
// Enabled fields are white and disabled ones grey. The field-state methods set these per control,
// not on the form.
const QString kEnabledStyle = QStringLiteral("QLineEdit, QComboBox { background-color: #FFFFFF; "
                                             "lineedit-password-character: 42; }");
const QString kDisabledStyle = QStringLiteral("QLineEdit, QComboBox { background-color: #E0E0E0; "
                                              "lineedit-password-character: 42; }");

// The punctuation list without the backquote, which names and passwords may hold.
const QString &shortSet() {
    // Built once, on the first call, and shared by every later call.
    static const QString set = [] {
        QString s = punctuationList();
        s.remove(QLatin1Char('`'));
        return s;
    }();
    return set;
}

// An e-mail address needs "@", ".", "-", "_" and "+": the box refuses the rest of the list.
const QString &emailRefused() {
    // Each of the five characters is removed from the list if present, so this set never refuses
    // them in the address box.
    static const QString set = [] {
        QString s = punctuationList();
        for (QChar c : QStringLiteral("@.-_+"))
            s.remove(c);
        return s;
    }();
    return set;
}

// Any other widget type gives an empty string, which validate then treats as a missing value.
QString textOf(const QWidget *w) {
    if (auto *box = qobject_cast<const QLineEdit *>(w))
        return box->text();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    return QString();
}

// Asks with the form's title; every caller goes on only when this answers true.
bool askAdminPassword(QWidget *parent) {
    QString text = kTitle;
    return frmCheckPswd::Ask(text, parent);
}

QLineEdit *lineBox(QWidget *parent, const char *name, int maxLength) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    return box;
}

// A caption in the grid's cell and its field in the cell to the right, spanning columns.
void addField(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1) {
    grid->addWidget(new QLabel(caption, grid->parentWidget()), row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

// Typed text is capped at 40 characters, the same limit designationKeyPress enforces key by key.
QComboBox *comboBox(QWidget *parent, const char *name) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // Matching what is typed with the list is the form's own: no completer,
    // and Enter never adds the text to the list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(40);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(20);
    return combo;
}

} // namespace

FrmEmp::FrmEmp(QWidget *parent, zv::fw::FormServices services) : MasterForm(kTitle, parent, std::move(services)) {
    setObjectName(QStringLiteral("FrmEmp"));

    fraEmpDet = new QGroupBox(QStringLiteral("Employee Details"), Frame1);
    fraEmpDet->setObjectName(QStringLiteral("fraEmpDet"));
    txtEmpno = lineBox(fraEmpDet, "txtEmpno", 10);
    txtEmpName = lineBox(fraEmpDet, "txtEmpName", 40);
    cmbDesignation = comboBox(fraEmpDet, "cmbDesignation");
    CboDepartment = comboBox(fraEmpDet, "CboDepartment");
    txtemail = lineBox(fraEmpDet, "txtemail", 40);
    auto *emp = new QGridLayout(fraEmpDet);
    addField(emp, 0, 0, QStringLiteral("Employee No.*"), txtEmpno);
    addField(emp, 0, 2, QStringLiteral("Employee Name*"), txtEmpName);
    addField(emp, 1, 0, QStringLiteral("Designation*"), cmbDesignation);
    addField(emp, 1, 2, QStringLiteral("Department*"), CboDepartment);
    addField(emp, 2, 0, QStringLiteral("E-mail ID"), txtemail, 3);

    fraLoginDet = new QGroupBox(QStringLiteral("Login Details"), Frame1);
    fraLoginDet->setObjectName(QStringLiteral("fraLoginDet"));
    txtUserID = lineBox(fraLoginDet, "txtUserID", 8);
    txtEmpPassWord = lineBox(fraLoginDet, "txtEmpPassWord", 8);
    txtConfirmPassword = lineBox(fraLoginDet, "txtConfirmPassword", 8);
    txtEmpPassWord->setEchoMode(QLineEdit::Password);
    txtConfirmPassword->setEchoMode(QLineEdit::Password);
    auto *login = new QGridLayout(fraLoginDet);
    addField(login, 0, 0, QStringLiteral("Login Name*"), txtUserID);
    addField(login, 1, 0, QStringLiteral("Password*"), txtEmpPassWord);
    addField(login, 1, 2, QStringLiteral("Confirm Password*"), txtConfirmPassword);

    fieldArea()->addWidget(fraEmpDet);
    fieldArea()->addWidget(fraLoginDet);
    // The tab order follows entryControls, from Employee No. through Confirm Password.
    const QList<QWidget *> controls = entryControls();
    for (int i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1], controls[i]);
    resize(680, 380);

    // Load
    modCommon::gScreenTitle = kTitle;
    setUpToolbars({"Add", "Modify", "Delete", "Attachment", "Separator", "Select", "Refresh", "Separator", "Help",
                   "Exit"});
    filterKeys(txtEmpno, KeyFilter::LettersAndDigits, punctuationList(), true);
    filterKeys(txtEmpName, KeyFilter::Text, shortSet());
    filterKeys(txtemail, KeyFilter::Text, emailRefused());
    filterKeys(txtUserID, KeyFilter::LettersAndDigits, punctuationList());
    // The confirmation takes what the password takes, so any password can be confirmed;
    // the stored form holds 8-bit codes only.
    m_passwordKeys.press = [](int &k) {
        k = KeyFilter::filter(KeyFilter::TextWithoutBlanks, k, shortSet(), true);
        if (k >= 32 && !modCommon::CanEncodePassword(QString(QChar(char16_t(k)))))
            k = 0;
    };
    // Designation keys go through designationKeyPress, which adds the Enter, length and blank
    // rules; department keys go straight to m_combos.
    m_designationKeys.press = [this](int &k) { designationKeyPress(k); };
    m_departmentKeys.press = [this](int &k) { m_combos.KeyPress(CboDepartment, k); };
    KeyPreview *keys = zv::fw::keyPreviewOf(this);
    keys->setControlHandler(txtEmpPassWord, &m_passwordKeys);
    keys->setControlHandler(txtConfirmPassword, &m_passwordKeys);
    keys->setControlHandler(cmbDesignation, &m_designationKeys);
    keys->setControlHandler(CboDepartment, &m_departmentKeys);

    // Every entry control refuses paste, and any change to a line edit's text clears the status
    // line.
    for (QWidget *w : controls) {
        refusePaste(w);
        if (auto *box = qobject_cast<QLineEdit *>(w))
            onSignal(box, &QLineEdit::textChanged, [this] { clearStatus(); });
    }
    for (QComboBox *combo : {cmbDesignation, CboDepartment})
        onSignal(combo, &QComboBox::editTextChanged, [this, combo] {
            m_combos.Change(combo, true);
            clearStatus();
        });
    // Choosing a department from the drop-down runs the same check and also clears the status.
    onSignal(CboDepartment, &QComboBox::activated, [this] {
        m_combos.Change(CboDepartment, true);
        clearStatus();
    });

    tlbHeader.setAttachmentVisible(false);
    tlbHeader.setAttachmentEnable(false);
    tlbHeader.setHelpEnable(true);
    tlbHeader.setHelpVisible(true);
    utility.UsrSetValue();
    // The starting state: nothing shown, no current key, blank disabled fields, and among the
    // header keys only Add, Filter and Help enabled.
    showBars(Bars::Empty);
    m_currentKey.clear();
    UsrInitializeAllFields();
    UsrSetFieldsToDisableMode();
    tlbHeader.setAddEnable(true);
    tlbHeader.setModifyEnable(false);
    tlbHeader.setFilterEnable(true);
    tlbHeader.setDeleteEnable(false);
    tlbHeader.setRefreshEnable(false);
    clearStatus();
}

FrmEmp::~FrmEmp() = default;

// The order matters. It sets the tab order, and it is the set that the field-state methods clear,
// enable and disable.
QList<QWidget *> FrmEmp::entryControls() const {
    return {txtEmpno, txtEmpName, cmbDesignation, CboDepartment, txtemail, txtUserID, txtEmpPassWord, txtConfirmPassword};
}

QString FrmEmp::probeSql() const { return EmployeeStore::probeStatement(); }

QString FrmEmp::escQuestion() const {
    return saveChangesQuestion(modCommon::gScreenTitle);
}

int FrmEmp::saveQuestionIcon() const { return vbExclamation; }

bool FrmEmp::isOwnRecord() const {
    // Trims and upper-cases the shown login name before comparing, so " ab1 " becomes "AB1" and
    // matches that signed-in ID. An empty global ID never matches.
    return !modCommon::gLoginUserID.isEmpty() && txtUserID->text().trimmed().toUpper() == modCommon::gLoginUserID;
}

// ---------------------------------------------------------------- field states

void FrmEmp::UsrInitializeAllFields() {
    for (QWidget *w : entryControls()) {
        if (auto *box = qobject_cast<QLineEdit *>(w))
            box->clear();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setEditText(QString());
    }
}

void FrmEmp::UsrSetFieldsToModifyMode() {
    for (QWidget *w : entryControls()) {
        w->setEnabled(true);
        w->setStyleSheet(kEnabledStyle);
    }
}

void FrmEmp::UsrSetFieldsToAddMode() {
    // Add mode is modify mode plus focus on Employee No.
    UsrSetFieldsToModifyMode();
    txtEmpno->setFocus();
}

void FrmEmp::UsrSetFieldsToDisableMode() {
    for (QWidget *w : entryControls()) {
        w->setEnabled(false);
        w->setStyleSheet(kDisabledStyle);
    }
}

// ---------------------------------------------------------------- the two lists

namespace {
// Refills the list, keeping the typed text.
void fillList(QComboBox *combo, const QList<NamedKey> &rows) {
    const QString kept = combo->currentText();
    // Signals are blocked so the refill neither clears the status nor re-runs the list check.
    // Index -1 leaves no item chosen, and the kept text is put back, so a partly typed "Cl"
    // survives the refill.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const NamedKey &row : rows)
        combo->addItem(row.name, row.key);
    combo->setCurrentIndex(-1);
    combo->setEditText(kept);
}
} // namespace

void FrmEmp::UsrFillDesignation() {
    fillList(cmbDesignation, store().designations());
    // After a refill, the typed text is checked against the new items.
    m_combos.Change(cmbDesignation, true);
}

void FrmEmp::UsrFillDepartment() {
    fillList(CboDepartment, store().departments());
    m_combos.Change(CboDepartment, true);
}

void FrmEmp::showLists(const QList<NamedKey> &designations, const QList<NamedKey> &departments) {
    fillList(cmbDesignation, designations);
    m_combos.Change(cmbDesignation, true);
    fillList(CboDepartment, departments);
    m_combos.Change(CboDepartment, true);
}

void FrmEmp::designationKeyPress(int &KeyAscii) {
    QLineEdit *edit = cmbDesignation->lineEdit();
    // Backspace and Esc pass unchanged; Enter is consumed and sent on as a Tab.
    if (KeyAscii == 8 || KeyAscii == 27)
        return;
    if (KeyAscii == 13) {
        KeyAscii = 0;
        sendTab(cmbDesignation);
        return;
    }
    // Other control codes and 127 pass without the length and blank checks.
    if (KeyAscii < 32 || KeyAscii == 127)
        return;
    const QString text = edit->text();
    // What is left once the typed key replaces the selection.
    if (text.size() - edit->selectedText().size() >= 40) {
        // For example, 40 characters with 3 selected leave 37, so the key is taken; 40 with
        // nothing selected refuse it.
        KeyAscii = 0;
        return;
    }
    // A blank is refused while the text is still all blanks, so a designation cannot begin with
    // one.
    if (KeyAscii == ' ' && text.trimmed().isEmpty()) {
        KeyAscii = 0;
        return;
    }
    m_combos.KeyPress(cmbDesignation, KeyAscii);
}

// ---------------------------------------------------------------- loading the row

bool FrmEmp::UsrRefreshScreen() {
    // Everything is read before anything on screen changes.
    auto employees = store();
    const std::optional<EmployeeRow> row = employees.employee(keyValue().toLongLong());
    // A missing row empties the view with ZVE034 and answers false, before the lists or fields are
    // touched.
    if (!row) {
        emptyView();
        status(QStringLiteral("ZVE034"));
        return false;
    }
    const QList<NamedKey> designations = employees.designations();
    const QList<NamedKey> departments = employees.departments();
    // An entry that is not in the list (gone since) shows its name, if any.
    const auto nameOf = [](const QList<NamedKey> &list, const QVariant &key,
                           const std::function<std::optional<QString>()> &name) {
        for (const NamedKey &k : list)
            if (QVariant(k.key) == key)
                return QString();
        return name().value_or(QString());
    };
    const QString designationName =
        nameOf(designations, row->designation, [&] { return employees.designationName(row->designation); });
    const QString departmentName =
        nameOf(departments, row->department, [&] { return employees.departmentName(row->department); });

    // The lists are filled first so that findData below can find the stored keys among their
    // items.
    showLists(designations, departments);
    txtEmpno->setText(row->number);
    txtEmpName->setText(row->name);
    txtemail->setText(row->email);
    txtUserID->setText(row->loginName);
    txtEmpPassWord->setText(row->password);
    txtConfirmPassword->setText(row->password);
    // Selects the item whose data is the key. Failing that, it shows the looked-up name, or
    // nothing, as typed text.
    const auto show = [](QComboBox *combo, const QVariant &key, const QString &name) {
        const int at = combo->findData(key);
        if (at >= 0)
            combo->setCurrentIndex(at);
        else
            combo->setEditText(name);
    };
    show(cmbDesignation, row->designation, designationName);
    show(CboDepartment, row->department, departmentName);
    // A disabled field, as in view mode, gets no focus.
    if (txtEmpName->isEnabled())
        txtEmpName->setFocus();
    return true;
}

// ---------------------------------------------------------------- header

bool FrmEmp::headerKeyAllowed(const QString &Key) {
    // Every key but Help probes the table first, as the opening does.
    if (Key != QLatin1String("Help"))
        probeOrEnd({probeSql()}, damageBox());
    return true;
}

// Help must not end an edit.
void FrmEmp::help() { showHelpKeepingEdit(QStringLiteral("Html/EmployeeMaster.htm")); }

void FrmEmp::add() {
    // The lists are read before anything on screen changes.
    auto employees = store();
    const QList<NamedKey> designations = employees.designations();
    const QList<NamedKey> departments = employees.departments();
    setMode(Mode::Add, Bars::Add);
    tlbFooter.setResetVisible(false);
    // The fields are cleared before the lists are shown, so fillList keeps an empty text in both
    // combos.
    UsrInitializeAllFields();
    UsrSetFieldsToAddMode();
    showLists(designations, departments);
}

void FrmEmp::modify() {
    // If the row has gone before Modify starts, the form returns to view with ZVE035.
    if (!rowExists()) {
        backToView(QStringLiteral("ZVE035"));
        return;
    }
    // The mode changes only once the row is ours, read and shown.
    if (!UsrRefreshScreen() || !askAdminPassword(this))
        return;
    // Lets pending events run after the prompt closes, before the lock is taken.
    DoEvents();
    // The row as it stands now that it is ours; it may have gone while the prompt was open.
    RowLockGuard lock = lockForModify(EmployeeStore::table, [this] { return UsrRefreshScreen(); });
    if (!lock)
        return;
    setMode(Mode::Modify, Bars::Modify);
    tlbFooter.setResetVisible(false);
    UsrSetFieldsToModifyMode();
    // Taken from the login name as read, before any edit. UsrUpdateRecord uses it to decide
    // whether the signed-in ID and the main title follow the saved values.
    m_ownRecord = isOwnRecord();
    if (txtEmpno->isEnabled())
        txtEmpno->setFocus();
    // Called last, after every step that can return early.
    lock.keep();
}

bool FrmEmp::rowExists() { return store().exists(keyValue().toLongLong()); }

void FrmEmp::remove() {
    if (!rowExists()) {
        backToView();
        return;
    }
    // Held through the question and the password, until the delete is done.
    const RowLockGuard lock = takeRowLock(EmployeeStore::table, keyValue());
    // A lock failure answers ZVE028 and a referenced row ZVE030; either one leaves the form in
    // Mode::None.
    if (!lock) {
        status(QStringLiteral("ZVE028"));
        setMode(Mode::None);
        return;
    }
    if (!UsrReferencedBy().isEmpty()) {
        status(QStringLiteral("ZVE030"));
        setMode(Mode::None);
        return;
    }
    UsrDeleteRecord();
}

QString FrmEmp::UsrReferencedBy() { return store().referencedBy(keyValue().toLongLong()); }

// Runs under the row lock Delete took.
void FrmEmp::UsrDeleteRecord() {
    // The signed-in user's own row is refused with ZVE013 before any question is asked.
    if (isOwnRecord()) {
        status(QStringLiteral("ZVE013"));
        return;
    }
    // A declined confirmation or a failed password ends the delete with nothing changed.
    if (!confirmDelete(zv::fw::kDeleteRecord) || !askAdminPassword(this))
        return;
    int deleted = 0;
    try {
        deleted = store().remove(keyValue().toLongLong());
    } catch (const DbError &e) {
        // Any other failure ends the key, told once by its boundary.
        if (e.number() != zv::db::err::RelatedRows)
            throw;
        // Other rows still refer to the employee, so the row is re-read and ZVE030 is shown.
        UsrRefreshScreen();
        status(QStringLiteral("ZVE030"));
        return;
    }
    if (deleted == 0) {
        backToView();   // gone meanwhile: ZVE034
        return;
    }
    // On success the fields are blanked and disabled, and ZVE008 is shown.
    setMode(Mode::None, Bars::Empty);
    UsrInitializeAllFields();
    UsrSetFieldsToDisableMode();
    status(QStringLiteral("ZVE008"));
}

void FrmEmp::select() {
    const QStringList chosen = ShowGeneralFilter(QStringLiteral("EMP"), EmployeeStore::filterJoin());
    // A cancelled filter, or one whose first column is empty, leaves the form as it was.
    if (chosen.isEmpty() || chosen.at(0).isEmpty())
        return;
    // The hidden fifth column holds the employee's key. The form moves to it
    // only once its row has been read.
    const QString shown = m_currentKey;
    // The value is parsed as a number, so " 17" becomes "17" and text that is not a number gives
    // 0.
    m_currentKey = QString::number(chosen.value(4).trimmed().toLongLong());
    // On an exception the previous key is restored. A false answer keeps the new key, with the
    // view already emptied by UsrRefreshScreen.
    try {
        if (!UsrRefreshScreen())
            return;
    } catch (...) {
        m_currentKey = shown;
        throw;
    }
    setMode(Mode::Select, Bars::Shown);
}

// ---------------------------------------------------------------- footer

void FrmEmp::tlbFooter_FooterClick(const QString &Key) {
    // Footer keys other than Ok and Cancel are ignored.
    if (Key == QLatin1String("Ok")) {
        ok();
    } else if (Key == QLatin1String("Cancel")) {
        // Cancel takes Add to Select and takes Modify to None after cancelModify; any other mode
        // goes to Select.
        if (mode() == Mode::Add) {
            cancelAdd();
            setMode(Mode::Select);
        } else if (mode() == Mode::Modify) {
            cancelModify();
            setMode(Mode::None);
        } else {
            setMode(Mode::Select);
        }
    }
}

// A save that fails keeps the form in its mode with the typed values.
bool FrmEmp::ok() {
    // The validators answer true on a refusal and the savers answer true on success, hence the
    // mixed tests. Modes other than Add and Modify go straight to Select.
    if (mode() == Mode::Add) {
        if (UsrValidateScreenFieldsAddMode() || !UsrInsertRecord())
            return false;
    } else if (mode() == Mode::Modify) {
        if (UsrValidateScreenFieldsModifyMode() || !UsrUpdateRecord())
            return false;
    }
    setMode(Mode::Select);
    return true;
}

// Closing with unsaved changes saves through the same path as Ok and answers what ok answers.
bool FrmEmp::saveBeforeClose() { return ok(); }

void FrmEmp::cancelAdd() {
    emptyView();
    UsrSetFieldsToDisableMode();
}

void FrmEmp::cancelModify() {
    // The stored row is read before the edit is left: a failed read leaves
    // the edit open with its lock.
    if (UsrRefreshScreen())
        setMode(Mode::Select, Bars::Shown);
    UsrSetFieldsToDisableMode();
}

// ---------------------------------------------------------------- checks

void FrmEmp::refuse(QWidget *field, const QString &code, const QString &prefix, Text text) {
    // The status is always shown. Focus and selection go only to an enabled field, and selection
    // only to a line edit asked for Text::Selected.
    status(code, prefix);
    if (!field->isEnabled())
        return;
    field->setFocus();
    if (auto *box = qobject_cast<QLineEdit *>(field); box && text == Text::Selected)
        box->selectAll();
}

bool FrmEmp::duplicate(QLineEdit *box, EmployeeStore::Unique field, const QString &prefix, bool modifying) {
    try {
        // When modifying, the row's own key is excluded, so keeping an unchanged number is not a
        // duplicate.
        const auto except = modifying ? std::optional<qint64>(keyValue().toLongLong()) : std::nullopt;
        if (!store().taken(field, box->text(), except))
            return false;
    } catch (const std::exception &e) {
        // Unknown is never "free": the save ends, told as a failed save.
        saveFailed(e, [&] { modCommon::ShowErrorMessage(e); });
        return true;
    }
    // When the value is taken, ZVE006 is shown with the field's prefix, and the field is focused
    // and selected if enabled.
    status(QStringLiteral("ZVE006"), prefix);
    if (box->isEnabled()) {
        box->setFocus();
        box->selectAll();
    }
    return true;
}

bool FrmEmp::validate(bool modifying) {
    // The checks stop at the first refusal, in this order: required fields, characters,
    // department, reserved login name, password length and match, then uniqueness.
    struct Required {
        QWidget *field;
        const char *code;
        const char *prefix;
    };
    // All blanks is no more a value than nothing: the row is stored trimmed.
    for (const Required &r : {Required{txtEmpno, "ZVE007", "Employee No."},
                              Required{txtEmpName, "ZVE007", "Employee Name"},
                              Required{cmbDesignation, "ZVE007", "Designation"},
                              Required{CboDepartment, "ZVE007", "Department"},
                              Required{txtUserID, "ZVE128", "Login Name"},
                              Required{txtEmpPassWord, "ZVE128", "Password"},
                              Required{txtConfirmPassword, "ZVE128", " Confirm Password"}}) {
        // A value of only blanks counts as missing; for example, "   " in Employee No. gives
        // ZVE007.
        if (textOf(r.field).trimmed().isEmpty()) {
            refuse(r.field, QString::fromLatin1(r.code), QString::fromLatin1(r.prefix));
            return true;
        }
    }
    // The key rules keep quotes out already; what they cannot see is checked here.
    if (zv::fw::refuseInvalidCharacters({txtEmpno, txtEmpName, cmbDesignation->lineEdit(), CboDepartment->lineEdit(),
                                         txtemail, txtUserID, txtEmpPassWord, txtConfirmPassword},
                                        zv::fw::QuoteAndBar::Allowed))
        return true;
    // Only a department of the list can be stored.
    if (m_combos.Change(CboDepartment, false)) {
        // A true answer from Change(…, false), read in this form as typed text that is not one of
        // the items, is refused as ZVE165.
        refuse(CboDepartment, QStringLiteral("ZVE165"), QStringLiteral("Department"));
        return true;
    }
    // The login name ADMIN is refused in any case and with blanks around it, such as " admin ".
    if (txtUserID->text().trimmed().toUpper() == QLatin1String("ADMIN")) {
        refuse(txtUserID, QStringLiteral("ZVE166"), QString(), Text::Selected);
        return true;
    }
    // The length test answers true when it refuses, and it reports through the footer.
    if (utility.ChequePswdLengthTest(txtEmpPassWord, &tlbFooter, QString()))
        return true;
    // The two passwords are compared exactly as typed, without trimming.
    if (txtEmpPassWord->text() != txtConfirmPassword->text()) {
        refuse(txtConfirmPassword, QStringLiteral("ZVE021"), QString(), Text::Selected);
        return true;
    }
    // The checks run on number, then name, then login name, and || stops at the first value that
    // is taken or whose check fails.
    return duplicate(txtEmpno, EmployeeStore::Unique::Number, QStringLiteral("Employee No."), modifying) ||
           duplicate(txtEmpName, EmployeeStore::Unique::Name, QStringLiteral("Employee Name"), modifying) ||
           duplicate(txtUserID, EmployeeStore::Unique::LoginName,
                     modifying ? QStringLiteral(" Login Name") : QStringLiteral("Login Name"), modifying);
}

// ---------------------------------------------------------------- saves

EmployeeRow FrmEmp::rowToSave(const QString &password) {
    EmployeeRow row;
    // The designation of the list, or the name typed, found or added with the employee.
    const QString designation = cmbDesignation->currentText().trimmed();
    // The trimmed text is written back first, so the list check sees it trimmed. The designation
    // key is stored only when Change finds the text in the list; the name is always stored.
    if (cmbDesignation->currentText() != designation)
        cmbDesignation->setEditText(designation);
    if (!m_combos.Change(cmbDesignation, false))
        row.designation = cmbDesignation->currentData().toLongLong();
    row.designationName = designation;
    row.department = departmentForSave();
    row.number = txtEmpno->text().trimmed();
    row.name = txtEmpName->text().trimmed();
    row.loginName = txtUserID->text().trimmed();
    row.password = password;
    row.email = txtemail->text().trimmed();
    return row;
}

QVariant FrmEmp::departmentForSave() {
    // Change(…, false) runs first, and then currentData holds the chosen item's key. No chosen
    // item gives an invalid QVariant, and a DbError is thrown.
    m_combos.Change(CboDepartment, false);
    const QVariant department = CboDepartment->currentData();
    if (!department.isValid())
        throw DbError(zv::db::err::GeneralFailure, QStringLiteral("No department is chosen."));
    return department;
}

bool FrmEmp::UsrInsertRecord() {
    // Asked before the save, while the box still holds the typed text; a true answer makes the
    // list refill after a successful save.
    const bool newDesignation = m_combos.Change(cmbDesignation, false);
    try {
        // A std::exception from building the row or from the insert answers false with ZVE004, so
        // ok keeps Add mode and the typed values.
        m_currentKey = QString::number(store().insert(rowToSave(txtEmpPassWord->text())).key);
    } catch (const std::exception &e) {
        saveFailed(e, QStringLiteral("ZVE004"));
        return false;
    }
    // Saved: the edit ends before the list is read again, which may fail.
    showSaved(QStringLiteral("ZVE003"));
    setMode(Mode::Select);
    if (newDesignation)
        UsrFillDesignation();
    return true;
}

bool FrmEmp::UsrUpdateRecord() {
    const bool newDesignation = m_combos.Change(cmbDesignation, false);
    try {
        // The row lock must still be held. A false update goes to requireOneRowChanged with a
        // count of 0.
        requireRowLock();
        // Unlike the insert, the update stores the trimmed password.
        if (!store().update(keyValue().toLongLong(), rowToSave(txtEmpPassWord->text().trimmed())))
            requireOneRowChanged(0);
    } catch (const std::exception &e) {
        saveFailed(e, QStringLiteral("ZVE004"));
        return false;
    }
    if (m_ownRecord) {
        // The logged-in user's own login name may have changed.
        modCommon::gLoginUserID = txtUserID->text().trimmed().toUpper();
        if (MDIZVS *main = MDIZVS::existingInstance())
            main->setWindowTitle(QStringLiteral("Zorvane - ") + txtEmpName->text().trimmed() + QLatin1Char('[') +
                                 txtUserID->text().trimmed() + QLatin1Char(']'));
    }
    // Saved: the edit ends before the list is read again, which may fail.
    setMode(Mode::Select, Bars::Shown);
    UsrSetFieldsToDisableMode();
    DoEvents();
    status(QStringLiteral("ZVE002"));
    if (newDesignation)
        UsrFillDesignation();
    return true;
}
