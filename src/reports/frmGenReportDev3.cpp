/*
 * Filter form for a monthly activity checklist: month, year, sort order, activity type and chosen
 * employees. Ok checks the fields, then prepareRun stores month, year and a run key from
 * gTempUserID in members and builds the filter. runReport's data step fills the checklist rows
 * under that key and reads them back; fillFormulas then supplies title, company and day values.
 * The run's rows are deleted by key afterwards, even after a failure. Fill errors travel as
 * FillFailed, so showFailure can tell them from other failures and show them in their own box.
 * Employee selection works only while gReportKey is "ACL".
 */
#include "frmGenReportDev3.h"
#include "platform/ui/ErrorBox.h"
#include "core/FormRegistry.h"
#include "core/modCommon.h"
#include "framework/FormKeys.h"
#include "platform/db/Dates.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/BoxGuards.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include "platform/ui/VbKeys.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace zv::reports;
using namespace zv::ui;

namespace {
// A failure of the fill, which the checklist shows in a box of its own.
struct FillFailed : zv::db::DbError {
    // Copies the DbError, so it keeps the original text while showFailure can still pick it out by
    // type.
    explicit FillFailed(const zv::db::DbError &e) : DbError(e) {}
};
} // namespace

frmGenReportDev3::frmGenReportDev3(QWidget *parent, zv::fw::FormServices services)
    : ReportFilterForm(parent, std::move(services)) {
    setObjectName(QStringLiteral("frmGenReportDev3"));
    cmbMnth = pickList(QStringLiteral("cmbMnth"), this);
    addFilterRow(QStringLiteral("Month*"), cmbMnth);
    txtYear = new QLineEdit(this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setMaxLength(4);
    addFilterRow(QStringLiteral("Year*"), txtYear);
    CmbSort = pickList(QStringLiteral("CmbSort"), this);
    addFilterRow(QStringLiteral("Sort Order"), CmbSort);
    chkDate = new QCheckBox(QStringLiteral("Datewise"), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    txtdate = new QLineEdit(this);
    txtdate->setObjectName(QStringLiteral("txtdate"));
    addFilterRow(QString(), chkDate);
    addFilterRow(QStringLiteral("Date"), txtdate);
    addTypeOptions();
    // Official work unless another type is chosen: what the checklist always showed.
    optOff->setChecked(true);
    addEmployeeRow();

    // Load
    setUpToolbars();
    m_dateInput.setTxtdate(txtdate, zv::fw::keyPreviewOf(this));
    tlbHeader.setHelpVisible(false);
    setMainCaption(QStringLiteral("ADMIN"));
    m_selectionList.clear();
    // picSelFilter_Click acts only while the key is "ACL"; Cancel clears it and ShowForm sets it
    // again.
    modCommon::gReportKey = QStringLiteral("ACL");
    addMonths(cmbMnth);
    CmbSort->addItem(QStringLiteral("Entry Date"), 1);
    CmbSort->addItem(QStringLiteral("Activity Description"), 2);
    const QDate today = modCommon::GetServerDate();
    // Months map to index month - 1, so a server date in March selects index 2, "March".
    cmbMnth->setCurrentIndex(today.month() - 1);
    txtYear->setText(QString::number(today.year()));
    // Index 0 sorts by entry date; index 1 makes the row reads order by activity description.
    CmbSort->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Activity checklist for a month Report Filter"));
    tlbFooter.setRightToolbarVisible(true);
    tlbFooter.setResetVisible(false);
    picSelFilter->setToolTip(QStringLiteral("Ctrl+F1"));

    // Field behaviour
    for (QComboBox *combo : {cmbMnth, CmbSort}) {
        // Every typed key passes through the combo filter, and Change runs on the same list
        // straight after it.
        keysOf(combo)->press = [this, combo](int &KeyAscii) {
            m_comboFilter.KeyPress(combo, KeyAscii, false);
            m_comboFilter.Change(combo, true);
        };
    }
    onSignal(CmbSort, &QComboBox::editTextChanged, [this] { m_comboFilter.Change(CmbSort, true); });
    onSignal(cmbMnth, &QComboBox::editTextChanged, [this] { clearStatus(); });
    onSignal(txtYear, &QLineEdit::textChanged, [this] { clearStatus(); });
    zv::ui::selectAllOnFocus(txtYear);
    keysOf(txtYear)->press = [this](int &KeyAscii) {
        // The key code returned by the filter replaces the typed one.
        KeyAscii = m_keyFilter.FilterKey(TextBox(txtYear), 0, KeyAscii, QString());
    };
    for (QRadioButton *b : {optOff, optPernl, optBoth})
        keysOf(b)->down = [this](int &KeyCode, int) {
            if (KeyCode == vbKey::Return) {
                KeyCode = 0;
                focusIfAble(cmbMnth);
            }
        };
}

frmGenReportDev3::~frmGenReportDev3() = default;

// A month outside 1..12 keeps the current selection. The year is written without any check;
// checkFields checks it at Ok.
int frmGenReportDev3::ShowForm(qint64 employee, int month, int year) {
    m_selectionList = QString::number(employee);
    txtYear->setText(QString::number(year));
    if (month >= 1 && month <= 12)
        cmbMnth->setCurrentIndex(month - 1);
    modCommon::gReportKey = QStringLiteral("ACL");
    return exec();
}

void frmGenReportDev3::activate() {
    // Also after a window the form opened: a database that did not open has
    // ended the form, and the key that opened the window ends with it.
    if (!dbOpen())
        endAction();
    probeOrEnd(checklistProbeStatements(), corruptedBox());
}

void frmGenReportDev3::picSelFilter_Click(int Index) {
    // selectionButton runs first, so the footer is cleared even when the key is not "ACL" and
    // nothing else happens.
    if (!selectionButton(Index) || modCommon::gReportKey != QLatin1String("ACL"))
        return;
    m_selectionList = selectEmployees(EmployeeListOrder::NameFirst, employeeChoiceByName());
}

void frmGenReportDev3::tlbFooter_FooterClick(const QString &Key) {
    if (Key == QLatin1String("Ok")) {
        Ok();
    } else if (Key == QLatin1String("Cancel")) {
        // The report key goes with the form: a form kept open keeps its selection working.
        if (Form_QueryUnload()) {
            modCommon::gReportKey.clear();
            unloadForm(false);
        }
    }
}

// Checks run in field order, and the first failure sets the status and focus. For the year, "99"
// fails the length check, "1899" the lower bound and "20x4" the number parse, while "2024" passes.
bool frmGenReportDev3::checkFields() {
    if (cmbMnth->currentText().trimmed().isEmpty()) {
        status(QStringLiteral("ZVE007"), QStringLiteral("Month"));
        focusIfAble(cmbMnth);
        return false;
    }
    if (m_comboFilter.Change(cmbMnth, false)) {
        status(QStringLiteral("ZVE009"), QString(), QStringLiteral("Month"));
        focusIfAble(cmbMnth);
        return false;
    }
    const QString year = txtYear->text().trimmed();
    if (year.isEmpty()) {
        status(QStringLiteral("ZVE007"), QStringLiteral("Year"));
        focusIfAble(txtYear);
        return false;
    }
    bool ok = false;
    const int y = year.toInt(&ok);
    if (!ok || y < 1900 || year.size() < 4 || !QDate(y, 1, 1).isValid()) {
        status(QStringLiteral("ZVE009"), QString(), QStringLiteral("Year"));
        focusIfAble(txtYear);
        return false;
    }
    return true;
}

void frmGenReportDev3::Ok() {
    // Checked before anything else, so a second Ok during a run leaves the status and the pointer
    // as they are.
    if (reportRunning())
        return;
    if (QWidget *w = focusWidget())
        sendTab(w);
    // Declared before the pointer changes, so every return below, including the check failures,
    // resets it.
    NormalPointerAtEnd pointer;
    setMousePointer(11);
    status(QStringLiteral("ZVE043"), QStringLiteral("Report is "));
    if (!checkFields())
        return;
    status(QStringLiteral("ZVE015"), QStringLiteral("Report is"));
    ChecklistFilter f;
    if (!prepareRun(f))
        return;
    try {
        // Whatever the outcome (shown, no rows or cancelled), execution continues to deleteRun
        // below.
        runReport(
            [this, &f] {
                // The step captures copies of the filter, the key and the sort choice, so on the
                // worker thread it reads no control and no member.
                return RowsStep([f, key = m_runKey, byActivity = CmbSort->currentIndex() == 1](zv::db::Connection &c) {
                    try {
                        fillChecklist(c, key, f);
                    } catch (const zv::db::DbError &e) {
                        // Only fill errors are wrapped; a failure of the row read reaches
                        // showFailure as it is and gets the base box.
                        throw FillFailed(e);
                    }
                    return checklistRows(c, key, byActivity);
                });
            },
            QStringLiteral("ZVE001"), [this] { fillFormulas(); }, kTitle, kReportFile);
    } catch (...) {
        // Any error from the delete is swallowed inside, so the rethrown failure is the run's own.
        dropRunAfterFailure();
        throw;
    }
    // The run's rows go when it ends; a failure here is the action's own.
    deleteRun();
}

void frmGenReportDev3::dropRunAfterFailure() noexcept {
    try {
        deleteRun();
    } catch (const std::exception &) {
        // The run's own failure is the one told. Rows that cannot go now (the
        // file held or damaged) carry this run's key alone, and the next
        // start deletes them.
    }
}

bool frmGenReportDev3::prepareRun(ChecklistFilter &f) {
    if (m_comboFilter.Change(cmbMnth, false)) {
        status(QStringLiteral("ZVE165"), QStringLiteral("Month"));
        focusIfAble(cmbMnth);
        return false;
    }
    // Month data is the month number from addMonths, 1..12. The year was already checked by
    // checkFields.
    m_month = cmbMnth->currentData().toInt();
    m_year = txtYear->text().trimmed().toInt();
    // Kept in a member, so readRun, fillFormulas' companion steps and deleteRun all use this run's
    // key.
    m_runKey = checklistRunKey(modCommon::gTempUserID);
    f.month = m_month;
    f.year = m_year;
    // With neither Official nor Personal checked, the filter gets workType(false, false), which is
    // the Both button's case.
    f.type = workType(optOff->isChecked(), optPernl->isChecked());
    f.employees = m_selectionList;
    return true;
}

// Fills on the window's connection. A DbError is shown and gives false; any other failure goes on
// to the caller.
bool frmGenReportDev3::UsrGenarateTempTable() {
    ChecklistFilter f;
    if (!prepareRun(f))
        return false;
    try {
        fillChecklist(db(), m_runKey, f);
        return true;
    } catch (const zv::db::DbError &e) {
        showFillFailure(e);
        return false;
    }
}

void frmGenReportDev3::showFillFailure(const zv::db::DbError &e) {
    // The pointer goes back to normal before the modal box appears.
    setMousePointer(0);
    zv::ui::ErrorBox(e, zv::db::ErrorLayout::Labelled, vbOKOnly, QString(), QStringLiteral("Error in UsrGenarateTempTable"));
}

void frmGenReportDev3::showFailure(const std::exception &e) {
    // For a fill failure, the status is cleared here; for other failures, the base showFailure
    // clears it.
    if (const auto *fill = dynamic_cast<const FillFailed *>(&e)) {
        clearStatus();
        showFillFailure(*fill);
    } else {
        ReportFilterForm::showFailure(e);
    }
}

zv::db::Recordset frmGenReportDev3::readRun() { return checklistRows(db(), m_runKey, CmbSort->currentIndex() == 1); }

// For example, month 3 of 2024 gives the text "Checklist for the month of : " + monthAbbrev(3) + "
// - 2024". The day keys run from "1D" up to the month's length.
void frmGenReportDev3::fillFormulas() {
    m_formulas.RemoveAll();
    m_formulas.Add(QStringLiteral("month"), QStringLiteral("Checklist for the month of : ") +
                                                zv::db::monthAbbrev(m_month) + QStringLiteral(" - ") +
                                                QString::number(m_year));
    m_formulas.Add(QStringLiteral("Cmpny"), companyName());
    addMonthDays(m_month, m_year, QStringLiteral("D"));
}

void frmGenReportDev3::deleteRun() {
    // Before the first prepareRun there is no key, so nothing is deleted. The key is not cleared
    // after a delete, so a later call deletes under the same key again.
    if (m_runKey.isEmpty())
        return;
    deleteChecklist(db(), m_runKey);
}

// A form that ends itself (its probe failed) asks nothing: unload() never comes here.
bool frmGenReportDev3::Form_QueryUnload() { return exitConfirmed(QStringLiteral("Exit Confirmation")); }

// On unload, the frmImgList form is released through the form registry.
void frmGenReportDev3::Form_Unload() { zv::forms::release(zv::forms::names::frmImgList); }
