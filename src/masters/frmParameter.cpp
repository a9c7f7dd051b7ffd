/*
 * Edits the transaction period stored in the parameter table: the administrator types a start
 * date, and the end date is derived from it and written into the second box, which this form never
 * opens for typing. Modify takes a row lock and reloads the stored period, Ok checks the start
 * date and its year and then saves both dates, and Cancel or Refresh reads the stored period back.
 * Every change to the start box passes through dtpStartPeriod_Change, which validates the text
 * once it is complete and derives the end date. Leaving the box by Tab or mouse validates it
 * again. A save also updates the program's global period strings and the main window's caption.
 */
#include "frmParameter.h"
#include "ParameterStore.h"
#include "core/MDIZVS.h"
#include "core/modCommon.h"
#include "dateinput/DateText.h"
#include "framework/FormKeys.h"
#include "platform/db/Dates.h"
#include "platform/ui/ProgramSets.h"
#include "platform/ui/Ui.h"
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopedValueRollback>

using namespace zv::ui;
using zv::db::DbError;
using zv::dateinput::kMonthNameMask;

frmParameter::frmParameter(QWidget *parent, zv::fw::FormServices services)
    : MasterForm(QStringLiteral("Parameter"), parent, std::move(services)) {
    setObjectName(QStringLiteral("frmParameter"));
    fraTransaction = new QGroupBox(QStringLiteral("Transaction Period"), Frame1);
    fraTransaction->setObjectName(QStringLiteral("fraTransaction"));
    auto *form = new QFormLayout(fraTransaction);
    dtpStartPeriod = new QLineEdit(fraTransaction);
    dtpStartPeriod->setObjectName(QStringLiteral("dtpStartPeriod"));
    dtpEndPeriod = new QLineEdit(fraTransaction);
    dtpEndPeriod->setObjectName(QStringLiteral("dtpEndPeriod"));
    form->addRow(QStringLiteral("Start Date*"), dtpStartPeriod);
    form->addRow(QStringLiteral("End Date"), dtpEndPeriod);
    fieldArea()->addWidget(fraTransaction);
    resize(420, 220);

    // Load
    setUpToolbars({"Add", "Modify", "Attachment", "Delete", "Select", "Refresh", "Separator", "Help", "Exit"});
    // Each box gets a date object tied to the form's key preview; m_checkDate is bound to no box
    // and is used only for validating.
    m_startDate.setTxtdate(dtpStartPeriod, zv::fw::keyPreviewOf(this));
    m_endDate.setTxtdate(dtpEndPeriod, zv::fw::keyPreviewOf(this));
    // Both boxes start from the empty mask, the same text that is written to the end box whenever
    // no end date can be derived.
    dtpStartPeriod->setText(kMonthNameMask);
    dtpEndPeriod->setText(kMonthNameMask);
    onSignal(dtpStartPeriod, &QLineEdit::textChanged, [this] { dtpStartPeriod_Change(); });
    // Writing the derived end date clears whatever the footer said before.
    onSignal(dtpEndPeriod, &QLineEdit::textChanged, [this] { clearStatus(); });
    // The filter lets eventFilter run its check when the start box loses focus.
    dtpStartPeriod->installEventFilter(this);

    showBars(Bars::Empty);
    tlbHeader.setFilterVisible(false);
    UsrEnableButtons();
    SetFieldsToDisableMode();
    tlbHeader.setRefreshEnable(true);
    // The form edits one existing row, so Add, Delete and Attachment are both hidden and disabled.
    tlbHeader.setAddEnable(false);
    tlbHeader.setAddVisible(false);
    tlbHeader.setDeleteEnable(false);
    tlbHeader.setDeleteVisible(false);
    tlbHeader.setAttachmentEnable(false);
    tlbHeader.setAttachmentVisible(false);
}

frmParameter::~frmParameter() = default;

QString frmParameter::probeSql() const { return zv::masters::ParameterStore::probeStatement(); }

void frmParameter::Form_Activate() {
    // A period form that cannot read its table is of no use: its failure is
    // told and the form ends (a database that did not open has ended it).
    MasterForm::Form_Activate();
    if (unloading())
        return;
    // Without the stored period there is nothing to change: the form ends too.
    CancelModify();
    showPeriod();
}

void frmParameter::showPeriod() {
    // Select mode with the bars shown and Modify offered is the form's resting state after
    // loading, saving or cancelling.
    setMode(Mode::Select, Bars::Shown);
    UsrEnableButtons();
}

QString frmParameter::escQuestion() const {
    return saveChangesQuestion(windowTitle(), true);
}

void frmParameter::UsrEnableButtons() {
    tlbHeader.setModifyVisible(true);
    tlbHeader.setModifyEnable(true);
}

// Only the start box is enabled; the end box is always filled by deriveEndDate.
void frmParameter::UsrSetFieldsToAddMode() { dtpStartPeriod->setEnabled(true); }

void frmParameter::UsrSetFieldsToModifyMode() {
    setFieldOpen(dtpStartPeriod, true);
}

void frmParameter::SetFieldsToDisableMode() {
    setFieldsOpen({dtpStartPeriod, dtpEndPeriod}, false);
}

void frmParameter::CancelModify() {
    // Unread, the stored period is unknown: the edit stays open rather than
    // show typed dates as if they were on file.
    if (const auto period = zv::masters::ParameterStore(db()).period())
        showStoredPeriod(*period);
    SetFieldsToDisableMode();
}

void frmParameter::showStoredPeriod(const zv::masters::PeriodRow &period) {
    // The stored dates are turned into display form before they are shown.
    dtpEndPeriod->setText(zv::db::isoToDisplay(period.end));
    zv::ui::setText(dtpStartPeriod, zv::db::isoToDisplay(period.start));
}

bool frmParameter::startIsDate() const { return zv::db::fromDisplayDate(dtpStartPeriod->text()).isValid(); }

// Reads the last four characters as a number: "15/04/2024" gives 2024, and text that does not end
// in digits gives 0, which falls below the 2000 bound.
int frmParameter::startYear() const { return dtpStartPeriod->text().right(4).toInt(); }

void frmParameter::usrdatevalidate() {
    // Problems the date object finds reach the footer through the callback; the code below treats
    // an empty result, or either mask, as no date.
    const QString result = m_checkDate.validateDate(
        dtpStartPeriod->text(),
        [this](const QString &code, const QString &prefix, const QString &suffix) { status(code, prefix, suffix); },
        QStringLiteral("dd/mm/yyyy"), true, QString(), QStringLiteral("Start Date"));
    m_validatedStart = result;
    if (!result.isEmpty() && result != kMonthNameMask && result != zv::dateinput::kMonthNameMaskSlashed) {
        m_invalidStart = false;
        // A valid result is rewritten in display form, and the box is written only when its text
        // differs.
        const QString shown = zv::db::toDisplayDate(zv::dateinput::dateOfValidated(result));
        if (dtpStartPeriod->text() != shown)
            zv::ui::setText(dtpStartPeriod, shown);
        return;
    }
    // The form's own message replaces the date object's.
    if (result == kMonthNameMask)
        status(QStringLiteral("ZVE128"), QStringLiteral("Start Period"));
    else
        status(QStringLiteral("ZVE009"), QString(), QStringLiteral("Date"));
    focusIfUsable(dtpStartPeriod);
    setMousePointer(0);
    // The Ok path and the focus-out check both read this flag afterwards.
    m_invalidStart = true;
}

bool frmParameter::deriveEndDate() {
    const int year = startYear();
    // Years 2000 through 9998 are accepted: 1999, or an unreadable year (0), gets ZVE029 with the
    // lower bound, and 9999 gets ZVE019 with 9998.
    if (year >= 2000 && year <= 9998) {
        usrdatevalidate();
        const QDate start = zv::db::fromDisplayDate(dtpStartPeriod->text());
        // periodEnd computes the end from the parsed start, and the result is shown in display
        // form.
        dtpEndPeriod->setText(zv::db::toDisplayDate(zv::masters::periodEnd(start)));
        return true;
    }
    // No end date for a start that cannot be saved.
    dtpEndPeriod->setText(kMonthNameMask);
    // The message is set after the end box is written, because that write clears the footer
    // through its textChanged handler.
    clearStatus();
    if (year > 9998)
        status(QStringLiteral("ZVE019"), QStringLiteral("Year"), QStringLiteral("9998"));
    else
        status(QStringLiteral("ZVE029"), QStringLiteral("Year"), QStringLiteral("2000"));
    return false;
}

void frmParameter::dtpStartPeriod_Change() {
    // The check below sets the box again: that change is this one's.
    if (m_inChange)
        return;
    // The flag is restored on every exit, including when validation throws.
    const QScopedValueRollback changing(m_inChange, true);
    if (!startIsDate()) {
        dtpEndPeriod->setText(kMonthNameMask);
        clearStatus();
        // While the text still holds an underscore, no check runs; a complete text that is not a
        // date is reported by usrdatevalidate.
        if (!dtpStartPeriod->text().contains(QLatin1Char('_'))) {
            clearStatus();
            usrdatevalidate();
        }
    } else {
        deriveEndDate();
    }
}

bool frmParameter::eventFilter(QObject *watched, QEvent *event) {
    if (watched == dtpStartPeriod && event->type() == QEvent::FocusOut && dtpStartPeriod->isEnabled()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab, Backtab and mouse moves trigger the check; focus lost in other ways, such as
        // to another window, does not.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
            tellingFailures([this] {
                usrdatevalidate();
                // ZVE009 replaces the ZVE128 that usrdatevalidate shows for an empty mask, so
                // leaving the box reports every bad date the same way.
                if (m_invalidStart)
                    status(QStringLiteral("ZVE009"), QString(), QStringLiteral("Date"));
            });
        }
    }
    // The base filter still receives every event, including the ones handled above.
    return MasterForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- header and footer

void frmParameter::modify() {
    using zv::masters::ParameterStore;
    // Held until Ok or Cancel, as the other masters hold their row: a period
    // another administrator is changing is not changed here meanwhile.
    RowLockGuard lock = takeRowLock(QString::fromLatin1(ParameterStore::table), ParameterStore::periodKey);
    if (!lock) {
        // Another holder has the row: the stored period is shown again and the edit is refused.
        CancelModify();
        status(QStringLiteral("ZVE027"));
        return;
    }
    // The edit starts from the period as stored now that it is ours, not
    // from the screen: another administrator may have saved one since.
    const auto period = ParameterStore(db()).period();
    // The early returns never reach lock.keep() at the end of the method.
    if (!period) {
        status(QStringLiteral("ZVE035"));
        return;
    }
    showStoredPeriod(*period);
    clearStatus();
    // The start box is enabled before the mode change and opened by UsrSetFieldsToModifyMode after
    // it; the end box stays closed.
    UsrSetFieldsToAddMode();
    setMode(Mode::Modify, Bars::Modify);
    tlbFooter.setResetVisible(false);
    UsrSetFieldsToModifyMode();
    DoEvents();
    dtpStartPeriod->setFocus();
    lock.keep();
}

void frmParameter::help() { showHelp(QStringLiteral("Html/Parameter.htm")); }

bool frmParameter::UsrValidatePeriod() {
    usrdatevalidate();
    if (m_invalidStart) {
        status(QStringLiteral("ZVE009"), QString(), QStringLiteral("Date"));
        focusIfUsable(dtpStartPeriod);
        return false;
    }
    // The date object accepted the text but the display parser cannot read it: the end box returns
    // to the mask and nothing is saved.
    if (!startIsDate()) {
        dtpEndPeriod->setText(kMonthNameMask);
        clearStatus();
        return false;
    }
    // Its result is ignored here, because okAfterCheck tests the year again and stops there.
    deriveEndDate();
    return true;
}

bool frmParameter::okAfterCheck() {
    const int year = startYear();
    // The range is checked before usrdatevalidate runs, so an out-of-range year reports only the
    // bound it broke.
    if (year < 2000 || year > 9998) {
        clearStatus();
        deriveEndDate();   // says which bound the year broke
        return false;
    }
    usrdatevalidate();
    deriveEndDate();
    // This method is also reached from escYes and saveBeforeClose; outside Modify mode nothing is
    // saved and false is returned.
    if (mode() != Mode::Modify)
        return false;
    // A failed save stays in modify mode with the error shown: nothing was stored.
    if (!UsrSavePeriod())
        return false;
    showPeriod();
    status(QStringLiteral("ZVE002"));
    SetFieldsToDisableMode();
    return true;
}

void frmParameter::tlbFooter_FooterClick(const QString &Key) {
    if (Key == QLatin1String("Ok")) {
        clearStatus();
        if (UsrValidatePeriod())
            okAfterCheck();
    } else if (Key == QLatin1String("Cancel")) {
        if (mode() == Mode::Modify) {
            CancelModify();
            showPeriod();
        }
    }
}

bool frmParameter::UsrSavePeriod() {
    const QDate start = zv::db::fromDisplayDate(dtpStartPeriod->text());
    const QDate end = zv::db::fromDisplayDate(dtpEndPeriod->text());
    try {
        requireRowLock();
        // Any row count other than one, including zero when the row is gone, is turned into a
        // DbError so the single catch handles it.
        if (zv::masters::ParameterStore(db()).savePeriod(start, end) != 1)
            throw DbError(zv::db::err::NoCurrentRecord,
                          QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    } catch (const DbError &e) {
        saveFailed(e, [&] { modCommon::ShowErrorMessage(&e); });
        return false;
    }
    // The globals change only after a successful save, and they are held in display form.
    modCommon::gStartPeriod = zv::db::toDisplayDate(start);
    modCommon::gEndPeriod = zv::db::toDisplayDate(end);
    // The caption is updated only when the main window exists.
    if (MDIZVS *main = MDIZVS::existingInstance())
        main->setWindowTitle(MDIZVS::CaptionText(modCommon::gStartPeriod, modCommon::gEndPeriod));
    return true;
}

void frmParameter::escYes() {
    if (UsrValidatePeriod())
        okAfterCheck();
}

// Closing goes ahead only when the check passed and the period was saved.
bool frmParameter::saveBeforeClose() { return UsrValidatePeriod() && okAfterCheck(); }
