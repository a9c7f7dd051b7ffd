/*
 * Adds rows to a report's filter window that choose either a month and year or a single date, with
 * a Datewise checkbox switching between the two modes. addMonthDateRows builds the rows hidden and
 * in month mode, and wireMonthDateRows hooks up their keys and changes. showOnServerMonth fills
 * the rows from the server's date and shows them. applyDatewise moves between modes, and
 * checkFilter validates whichever boxes are enabled. The mode is read back from which boxes are
 * enabled.
 */
#include "MonthDateFilterForm.h"
#include "core/modCommon.h"
#include "dateinput/DateText.h"
#include "framework/FormKeys.h"
#include "platform/db/Dates.h"
#include "platform/ui/BoxGuards.h"
#include "platform/ui/Ui.h"
#include "platform/ui/VbKeys.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using namespace zv::ui;

namespace zv::reports {

namespace {
// setBoxEnabled applies these with the enabled state: white for enabled boxes, grey for disabled
// ones.
const QString kEnabledStyle = QStringLiteral("background-color: #FFFFFF;");
const QString kDisabledStyle = QStringLiteral("background-color: #E0E0E0;");
} // namespace

MonthDateFilterForm::MonthDateFilterForm(QWidget *parent, const QString &captionPrefix,
                                         zv::fw::FormServices services)
    : ReportFilterForm(parent, std::move(services)), m_captionPrefix(captionPrefix) {}

int MonthDateFilterForm::ShowForm(qint64 employee, int month, int year) {
    // The one employee becomes the report's selection list.
    m_selectionList = QString::number(employee);
    // A month outside 1–12 leaves the month list as it was.
    if (month >= 1 && month <= 12)
        cmbTargetMnth->setCurrentIndex(month - 1);
    txtTargetYear->setText(QString::number(year));
    return exec();
}

int MonthDateFilterForm::ShowRpt(qint64 employee) {
    m_selectionList = QString::number(employee);
    return exec();
}

QDate MonthDateFilterForm::serverDate() { return modCommon::GetServerDate(); }

void MonthDateFilterForm::addMonthDateRows() {
    Fradate = new QFrame(this);
    Fradate->setObjectName(QStringLiteral("Fradate"));
    auto *rows = new QFormLayout(Fradate);
    rows->setContentsMargins(0, 0, 0, 0);
    // Each label is the buddy of its field, so the label's mnemonic moves focus to the field.
    auto row = [&](QLabel *&label, const QString &caption, QWidget *field) {
        label = new QLabel(caption, Fradate);
        label->setBuddy(field);
        rows->addRow(label, field);
    };
    Chckdat = new QCheckBox(Fradate);
    Chckdat->setObjectName(QStringLiteral("Chckdat"));
    row(Label5, QStringLiteral("Datewise"), Chckdat);
    TxtFdate = new QLineEdit(Fradate);
    TxtFdate->setObjectName(QStringLiteral("TxtFdate"));
    TxtFdate->setMaxLength(11);
    // The empty captions here are filled by showModeCaptions.
    row(lblSelDate, QString(), TxtFdate);
    cmbTargetMnth = pickList(QStringLiteral("cmbTargetMnth"), Fradate);
    addMonths(cmbTargetMnth);
    row(Label3, QString(), cmbTargetMnth);
    txtTargetYear = new QLineEdit(Fradate);
    txtTargetYear->setObjectName(QStringLiteral("txtTargetYear"));
    txtTargetYear->setMaxLength(4);
    row(Label4, QString(), txtTargetYear);
    CmbSord = pickList(QStringLiteral("CmbSord"), Fradate);
    row(Label6, QStringLiteral("Sort Order"), CmbSord);
    addFilterSpan(Fradate);
    Fradate->hide();

    // Design state: month mode.
    setBoxEnabled(TxtFdate, false);
    setBoxEnabled(cmbTargetMnth, true);
    setBoxEnabled(txtTargetYear, true);
    setBoxEnabled(CmbSord, true);
    showModeCaptions();
}

void MonthDateFilterForm::showModeCaptions() {
    const bool byDate = Chckdat->isChecked();
    // The asterisk marks the boxes the current mode requires. E.g. with prefix "Target ", date
    // mode gives "Target Date*", "Target Month" and "Target Year".
    lblSelDate->setText(m_captionPrefix + (byDate ? QStringLiteral("Date*") : QStringLiteral("Date")));
    Label3->setText(m_captionPrefix + (byDate ? QStringLiteral("Month") : QStringLiteral("Month*")));
    Label4->setText(m_captionPrefix + (byDate ? QStringLiteral("Year") : QStringLiteral("Year*")));
}

void MonthDateFilterForm::showOnServerMonth() {
    showServerMonth();
    Fradate->show();
    fillSortEntries();
}

void MonthDateFilterForm::applyDatewise() {
    const bool byDate = Chckdat->isChecked();
    setBoxEnabled(txtTargetYear, !byDate);
    setBoxEnabled(cmbTargetMnth, !byDate);
    // Date mode empties month and year, so monthNumber and yearNumber read nothing stale.
    if (byDate) {
        txtTargetYear->clear();
        cmbTargetMnth->setCurrentIndex(-1);
        cmbTargetMnth->setEditText(QString());
        setBoxEnabled(TxtFdate, true);
        showModeCaptions();
        bindDateBox();
        return;
    }
    // The date box is disabled before showServerMonth runs, so showServerMonth refills only month
    // and year.
    showModeCaptions();
    setBoxEnabled(TxtFdate, false);
    TxtFdate->clear();
    showServerMonth();
}

void MonthDateFilterForm::wireMonthDateRows() {
    onSignal(Chckdat, &QCheckBox::clicked, [this] { Chckdat_Click(); });
    tabOnEnter(Chckdat);
    for (QComboBox *combo : {cmbTargetMnth, CmbSord}) {
        // Typed keys go through the combo filter, and any change of text or choice clears the
        // footer's status.
        keysOf(combo)->press = [this, combo](int &KeyAscii) { m_comboFilter.KeyPress(combo, KeyAscii, false); };
        auto changed = [this, combo] {
            m_comboFilter.Change(combo, true);
            clearStatus();
        };
        onSignal(combo, &QComboBox::editTextChanged, changed);
        onSignal(combo, qOverload<int>(&QComboBox::activated), changed);
    }
    onSignal(TxtFdate, &QLineEdit::textChanged, [this] { clearStatus(); });
    onSignal(txtTargetYear, &QLineEdit::textChanged, [this] { clearStatus(); });
    zv::ui::selectAllOnFocus(txtTargetYear);
    zv::ui::KeyFunctions *year = keysOf(txtTargetYear);
    year->down = [this](int &KeyCode, int) {
        // Return is turned into a Tab and goes no further.
        if (KeyCode == vbKey::Return) {
            KeyCode = 0;
            sendTab(txtTargetYear);
        }
    };
    year->press = [this](int &KeyAscii) {
        if (KeyAscii != vbKey::Return)
            KeyAscii = m_keyFilter.FilterKey(TextBox(txtTargetYear), 0, KeyAscii, QString());
    };
}

void MonthDateFilterForm::setBoxEnabled(QWidget *box, bool enabled) {
    box->setEnabled(enabled);
    box->setStyleSheet(enabled ? kEnabledStyle : kDisabledStyle);
}

// With no month chosen the index is -1, so this gives 0.
int MonthDateFilterForm::monthNumber() const { return cmbTargetMnth->currentIndex() + 1; }

int MonthDateFilterForm::yearNumber() const {
    const QString t = txtTargetYear->text().trimmed();
    int end = 0;
    // Only leading digits count: "2024x" gives 2024, and text with no leading digit gives 0.
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.left(end).toInt();
}

// True only when both month boxes are enabled, as applyDatewise leaves them with Datewise
// unchecked.
bool MonthDateFilterForm::monthMode() const { return txtTargetYear->isEnabled() && cmbTargetMnth->isEnabled(); }

QDate MonthDateFilterForm::dateOfReport() const {
    // An empty result or the bare mask means no date was accepted, which gives an invalid QDate.
    if (m_reportDate.isEmpty() || m_reportDate == zv::dateinput::kMonthNameMask)
        return {};
    return zv::dateinput::dateOfValidated(m_reportDate);
}

void MonthDateFilterForm::showServerMonth() {
    const QDate today = serverDate();
    // Only enabled boxes are filled, so boxes emptied for the other mode stay empty.
    if (cmbTargetMnth->isEnabled()) {
        cmbTargetMnth->setCurrentIndex(today.month() - 1);
        cmbTargetMnth->setEditText(monthName(today.month()));
    }
    if (txtTargetYear->isEnabled())
        txtTargetYear->setText(QString::number(today.year()));
    if (TxtFdate->isEnabled())
        bindDateBox();
}

void MonthDateFilterForm::bindDateBox() {
    // Binds the date entry to the box on every call, but fills in the server date only when the
    // box is enabled.
    m_dateEntry.setTxtdate(TxtFdate, zv::fw::keyPreviewOf(this));
    if (TxtFdate->isEnabled())
        TxtFdate->setText(zv::db::toDisplayDate(serverDate()));
}

void MonthDateFilterForm::validateDateBox() {
    // A hidden or disabled date box is not checked, and m_dateInvalid keeps its last value.
    if (!TxtFdate->isVisible() || !TxtFdate->isEnabled())
        return;
    m_reportDate = m_dateCheck.validateDate(
        TxtFdate->text(), [this](const QString &code, const QString &prefix, const QString &suffix) { status(code, prefix, suffix); },
        QStringLiteral("dd/mm/yyyy"), true, QString(), QStringLiteral("Target Date"));
    if (m_reportDate.isEmpty() || m_reportDate == zv::dateinput::kMonthNameMask) {
        // The form's own message replaces the date object's.
        status(QStringLiteral("ZVE009"), QString(), QStringLiteral("Date"));
        focusIfAble(TxtFdate);
        setMousePointer(0);
        // checkFilter reads this flag to stop.
        m_dateInvalid = true;
        return;
    }
    m_dateInvalid = false;
    // A valid entry is rewritten in display form.
    TxtFdate->setText(zv::db::toDisplayDate(dateOfReport()));
}

bool MonthDateFilterForm::checkFilter() {
    if (TxtFdate->isEnabled()) {
        // A box showing only the mask is reported as missing (ZVE007) before any validation.
        if (TxtFdate->text() == zv::dateinput::kMonthNameMask) {
            status(QStringLiteral("ZVE007"), m_captionPrefix + QStringLiteral("Date"));
            focusIfAble(TxtFdate);
            setMousePointer(0);
            return false;
        }
        validateDateBox();
        if (m_dateInvalid)
            return false;
    }
    if (cmbTargetMnth->isEnabled()) {
        // A true result from CheckNullText means the box is empty, and the check stops there with
        // the pointer reset.
        if (utility.CheckNullText(cmbTargetMnth, &tlbFooter, m_captionPrefix + QStringLiteral("Month"), 0)) {
            setMousePointer(0);
            return false;
        }
        if (utility.CheckNullText(txtTargetYear, &tlbFooter, m_captionPrefix + QStringLiteral("Year"), 0)) {
            setMousePointer(0);
            return false;
        }
    }
    // Date mode needs only the date, and month mode only the month and year.
    return true;
}

} // namespace zv::reports
