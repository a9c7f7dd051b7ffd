/*
 * Keeps a holiday list per year: one header per year and one line per holiday date, shown in a
 * grid with the week day worked out from each date. Form_Activate either shows an empty view when
 * no list exists or opens the filter through select, and the form ends if nothing is chosen.
 * DetailAdd opens the line frame, and Ok runs saveLine: it checks the year, the date, the
 * description and any work already allocated, then writes the line, creating the year's header
 * with it when missing. Lines are read before the screen changes, so a failed read leaves the form
 * as it was. DetailDelete rechecks the list and the line, then deletes under a row lock on the
 * header.
 */
#include "frmHolidayMaster.h"
#include "HolidayStore.h"
#include "core/FormRegistry.h"
#include "core/modCommon.h"
#include "dateinput/DateText.h"
#include "framework/FormKeys.h"
#include "framework/ImageList.h"
#include "framework/TextRules.h"
#include "platform/db/Dates.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include "platform/ui/VbKeys.h"
#include "query/RecordsetGrid.h"
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QFocusEvent>
#include <QMouseEvent>
#include <utility>

using namespace zv::ui;
using namespace zv::masters;
using namespace zv::fw;
using zv::dateinput::kMonthNameMask;
using zv::dateinput::kMonthNameMaskSlashed;

namespace {


// Asked by allocationPass on its First pass; the Later pass asks kLaterAllocationQuestion instead.
const QString kFirstAllocationQuestion =
    QStringLiteral("Work has been allocated to some of the employees. Do you want to consider this as a holiday?");
const QString kLaterAllocationQuestion =
    QStringLiteral("Work has been allocated to some of the employees. Do you want to consider as a holiday?");
// Replaces the usual delete question in detailDelete when workAllocated finds work on the line's
// day.
const QString kAllocatedDeleteQuestion =
    QStringLiteral("Activity already allocated for the day. Are you sure you want to delete this record?");

// Week days and month names are English whatever the locale.
QString weekDayName(const QDate &d) { return d.isValid() ? QLocale::c().dayName(d.dayOfWeek()) : QString(); }

// Either form of the mask means no date was typed; dateCheck reports it as a missing date rather
// than an invalid one.
bool isEmptyMask(const QString &text) { return text == kMonthNameMask || text == kMonthNameMaskSlashed; }

} // namespace

// Builds the year box, the list grid and the line frame, then starts with every field locked and
// the date box showing the empty mask.
frmHolidayMaster::frmHolidayMaster(QWidget *parent, zv::fw::FormServices services)
    : HeaderDetailForm(QStringLiteral("Holiday Master"), parent, std::move(services)) {
    setObjectName(QStringLiteral("frmHolidayMaster"));

    auto *yearRow = new QHBoxLayout;
    auto *lblYear = new QLabel(QStringLiteral("Year*"), Frame1);
    txtYear = new QLineEdit(Frame1);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setMaxLength(4);
    txtYear->setFixedWidth(twipsToPixels(900));
    yearRow->addWidget(lblYear);
    yearRow->addWidget(txtYear);
    yearRow->addStretch(1);
    fieldArea()->addLayout(yearRow);

    fieldArea()->addWidget(new QLabel(QStringLiteral("Holiday List*"), Frame1));
    // The first three column names match the recordset built by linesOf. The fourth, zero-width
    // column holds the line key, which detailDelete reads as value(3).
    dgdHolidayList = new LineGrid(Frame1, QStringLiteral("dgdHolidayList"),
                              {{QStringLiteral("Holday_Date"), QStringLiteral("Date"), QStringLiteral("DATETIME"), 1500},
                               {QStringLiteral("dayofweek"), QStringLiteral("Day"), QStringLiteral("TEXT"), 1600},
                               {QStringLiteral("Holday_Desc"), QStringLiteral("Description"), QStringLiteral("TEXT"), 5200},
                               {QStringLiteral("Sys_Holday_List_Line_Num"), QString(), QStringLiteral("INTEGER"), 0}},
                              {3});
    fieldArea()->addWidget(dgdHolidayList);

    fraDetail = new QGroupBox(QStringLiteral("Holiday Details"), Frame1);
    fraDetail->setObjectName(QStringLiteral("fraDetail"));
    auto *detail = new QFormLayout(fraDetail);
    auto *dateRow = new QHBoxLayout;
    dtpHolDate = new QLineEdit(fraDetail);
    dtpHolDate->setObjectName(QStringLiteral("dtpHolDate"));
    dtpHolDate->setFixedWidth(twipsToPixels(1500));
    txtWeekDay = new QLineEdit(fraDetail);
    txtWeekDay->setObjectName(QStringLiteral("txtWeekDay"));
    txtWeekDay->setReadOnly(true);
    txtWeekDay->setFocusPolicy(Qt::NoFocus);
    txtWeekDay->setFixedWidth(twipsToPixels(1500));
    picView = new QLabel(fraDetail);
    picView->setObjectName(QStringLiteral("picView"));
    picView->setPixmap(frmImgList::Picture(QStringLiteral("Holiday Master")).pixmap(20, 20));
    picView->setToolTip(QStringLiteral("Activities allocated on this day"));
    picView->setCursor(Qt::PointingHandCursor);
    dateRow->addWidget(dtpHolDate);
    dateRow->addWidget(txtWeekDay);
    dateRow->addWidget(picView);
    dateRow->addStretch(1);
    detail->addRow(QStringLiteral("Date*"), dateRow);
    txtHolidayDescription = new QLineEdit(fraDetail);
    txtHolidayDescription->setObjectName(QStringLiteral("txtHolidayDescription"));
    txtHolidayDescription->setMaxLength(50);
    detail->addRow(QStringLiteral("Description*"), txtHolidayDescription);
    fieldArea()->addWidget(fraDetail);
    setTabOrder(txtYear, dtpHolDate);
    setTabOrder(dtpHolDate, txtHolidayDescription);
    resize(660, 600);

    // Load
    setUpToolbars({"Add", "Modify", "Delete", "Attachment", "DetailAdd", "DetailModify", "DetailDelete", "Separator",
                   "Sort", "Find", "Select", "Refresh", "Print", "Help", "Exit"},
                  false);
    // Only digits go into the year box, which holds at most four characters, so yearCheck only has
    // to check for blanks and short input.
    guardBox(txtYear, KeyFilter::Digits, QString());
    guardBox(txtHolidayDescription, KeyFilter::Text, punctuationList());
    onSignal(txtYear, &QLineEdit::textChanged, [this] { clearStatus(); });
    onSignal(txtHolidayDescription, &QLineEdit::textChanged, [this] { clearStatus(); });
    onSignal(dtpHolDate, &QLineEdit::textChanged, [this] { dtpHolDate_Change(); });
    // Focus leaving the date box triggers the date check, and presses on the picture open the day
    // view; both are handled in eventFilter.
    dtpHolDate->installEventFilter(this);
    picView->installEventFilter(this);

    utility.DisableControls(this);
    fraDetail->setEnabled(false);
    setHeightTwips(dgdHolidayList, 5460);
    showBars(Bars::Empty);
    tlbHeader.setAddVisible(false);
    tlbHeader.setModifyVisible(false);
    tlbHeader.setDeleteVisible(false);
    tlbHeader.setAttachmentVisible(false);
    tlbHeader.setDetailModifyVisible(false);
    tlbHeader.setSortVisible(false);
    tlbHeader.setFindVisible(false);
    tlbHeader.setPrintVisible(false);
    resetFields();
    UsrDisableControls();
    tlbFooter.setSelectPicture(clsFooterToolBar::NoPicture);
    dtpHolDate->setText(kMonthNameMask);
    m_dateBox.setTxtdate(dtpHolDate, zv::fw::keyPreviewOf(this));
}

frmHolidayMaster::~frmHolidayMaster() = default;

void frmHolidayMaster::Form_Activate() {
    if (!dbOpen())
        return;
    probeOrEnd(HolidayStore::probeStatements(), unsupportedBox());
    // With no list at all there is nothing to choose: the form opens on the
    // current year, whose list its first line starts. Unread is no answer.
    if (!store().anyList()) {
        showBars(Bars::Empty);
        return;
    }
    // The filter opens before the form reaches the screen; cancelling it, or
    // a list that cannot be read, ends the form.
    m_noListChosen = true;
    select();
    if (m_noListChosen)
        unload();
}

// ---------------------------------------------------------------- field states

void frmHolidayMaster::UsrEnableControls() {
    // The picture stays hidden when an entry opens; allocationPass shows it only after it finds
    // work on the entered day.
    txtYear->setEnabled(true);
    txtYear->setStyleSheet(kOpenBox);
    for (QLineEdit *box : {dtpHolDate, txtHolidayDescription}) {
        box->setEnabled(true);
        box->setVisible(true);
    }
    picView->setVisible(false);
    txtYear->setFocus();
}

void frmHolidayMaster::UsrDisableControls() {
    lockYear();
    for (QLineEdit *box : {dtpHolDate, txtHolidayDescription}) {
        box->setEnabled(false);
        box->setVisible(false);
    }
    picView->setVisible(false);
}

void frmHolidayMaster::lockYear() {
    txtYear->setEnabled(false);
    txtYear->setStyleSheet(kLockedBox);
}


// The year is read from hasCurrentRow before clearLines runs. With rows it is blanked; with none
// it becomes the server's current year. After clearLines the grid is enabled only if a row is
// still current.
void frmHolidayMaster::resetFields() {
    dtpHolDate->setStyleSheet(kOpenBox);
    dtpHolDate->setText(kMonthNameMask);
    txtYear->setText(hasCurrentRow(dgdHolidayList) ? QString()
                                                   : QString::number(modCommon::GetServerDate().year()));
    if (txtYear->isEnabled())
        txtYear->setStyleSheet(kOpenBox);
    txtHolidayDescription->clear();
    clearLines(dgdHolidayList);
    dgdHolidayList->setEnabled(hasCurrentRow(dgdHolidayList));
    focusIfUsable(txtYear);
}

// A blank key returns no recordset, and showList then clears the grid. Each line gives one row:
// the stored ISO date, its English week day (blank if the date does not parse), the description
// and the line key.
std::shared_ptr<zv::db::Recordset> frmHolidayMaster::linesOf(const QString &headerKey) {
    if (headerKey.trimmed().isEmpty())
        return nullptr;
    QVector<zv::db::Recordset::Row> rows;
    for (const HolidayLine &line : store().lines(headerKey.toLongLong()))
        rows.append({line.isoDate, weekDayName(zv::db::fromIsoDate(line.isoDate)), line.description, line.lineKey});
    // The grid's columns by name.
    return std::make_shared<zv::db::Recordset>(
        QStringList{QStringLiteral("Holday_Date"), QStringLiteral("dayofweek"), QStringLiteral("Holday_Desc"),
                    QStringLiteral("Sys_Holday_List_Line_Num")},
        rows);
}

void frmHolidayMaster::showList(std::shared_ptr<zv::db::Recordset> rs) {
    if (!rs) {
        clearLines(dgdHolidayList);
    } else {
        // Only after a line delete does the grid return to the row detailDelete recorded before
        // deleting; every other show starts at row 0.
        const int keep = detailMode() == DetailMode::DetailDelete ? m_rowPosition : 0;
        showLines(dgdHolidayList, std::move(rs), keep, false);
    }
    m_listHasRows = hasCurrentRow(dgdHolidayList);
    dgdHolidayList->setEnabled(m_listHasRows);
}

void frmHolidayMaster::readList() { showList(linesOf(m_headerKey)); }

// Shows and enables the line, refresh, filter and help buttons. With no current row, line delete
// and refresh are disabled, so only adding a line stays possible.
void frmHolidayMaster::defaultHeaderState() {
    tlbHeader.setDetailAddVisible(true);
    tlbHeader.setDetailDeleteVisible(true);
    tlbHeader.setRefreshVisible(true);
    tlbHeader.setFilterVisible(true);
    tlbHeader.setHelpVisible(true);
    tlbHeader.setDetailAddEnable(true);
    tlbHeader.setDetailDeleteEnable(true);
    tlbHeader.setRefreshEnable(true);
    tlbHeader.setFilterEnable(true);
    tlbHeader.setHelpEnable(true);
    tlbHeader.setExitEnable(true);
    if (!hasCurrentRow(dgdHolidayList)) {
        tlbHeader.setDetailDeleteEnable(false);
        tlbHeader.setRefreshEnable(false);
    }
}

// ---------------------------------------------------------------- header

// The view's buttons follow the list on show, whatever the set.
void frmHolidayMaster::applyBars(Bars bars) {
    if (entryBars(bars)) {
        HeaderDetailForm::applyBars(bars);
        return;
    }
    defaultHeaderState();
    utility.ActivateFooterToolBar(&tlbFooter);
}

void frmHolidayMaster::help() { showHelp(QStringLiteral("HTML/Holiday.htm")); }

void frmHolidayMaster::select() {
    // The filter's first value is the header key and its second is the year; a blank year means
    // the filter was cancelled, and the form stays as it was.
    const QStringList chosen = ShowGeneralFilter(QStringLiteral("HOLDAY"));
    if (chosen.value(1).trimmed().isEmpty())
        return;
    // The form moves to the chosen list only once its lines have been read.
    const QString key = QString::number(chosen.value(0).toLongLong());
    auto lines = linesOf(key);
    m_headerKey = key;
    showList(std::move(lines));
    txtYear->setText(chosen.value(1));
    m_noListChosen = false;
    showBars(Bars::Shown);
}

void frmHolidayMaster::refresh() {
    // A blank key becomes "0". The year is read again only for a positive key, so with "0" the
    // year already in the box stays.
    const QString key = m_headerKey.trimmed().isEmpty() ? QStringLiteral("0") : m_headerKey;
    // The year and the lines are read before the screen changes.
    const std::optional<QString> year = key.toLongLong() > 0 ? std::optional(yearOf(key)) : std::nullopt;
    auto lines = linesOf(key);
    m_headerKey = key;
    if (year)
        txtYear->setText(*year);
    showList(std::move(lines));
    // With nothing left in the list, only line add remains enabled, and ZVE034 is shown.
    if (!hasCurrentRow(dgdHolidayList)) {
        tlbHeader.setDetailDeleteEnable(false);
        tlbHeader.setDetailModifyEnable(false);
        tlbHeader.setDeleteEnable(false);
        tlbHeader.setDetailAddEnable(true);
        tlbHeader.setRefreshEnable(false);
        status(QStringLiteral("ZVE034"));
    }
}

void frmHolidayMaster::detailAdd() {
    // The list is read before anything changes: a failed read leaves the form as it was.
    readList();
    // Entry bars replace the view's buttons; the grid shrinks to 4500 twips here, and
    // restoreViewAfterEntry restores 5460.
    setDetailMode(DetailMode::DetailAdd, Bars::Lines);
    UsrEnableControls();
    dgdHolidayList->refresh();
    // The year stays open: typing another year starts that year's list.
    fraDetail->setEnabled(true);
    setHeightTwips(dgdHolidayList, 4500);
    dtpHolDate->setText(kMonthNameMask);
    txtWeekDay->clear();
    m_enteredDate.clear();
    txtHolidayDescription->setStyleSheet(kOpenBox);
    txtHolidayDescription->clear();
    dgdHolidayList->setEnabled(false);
    dtpHolDate->setFocus();
}

// The line's key and day are taken from the current grid row before any check. The list and the
// line are each checked again in the store, because another copy of the form may have removed
// them.
void frmHolidayMaster::detailDelete() {
    const auto endOfDelete = deletingLine();
    const auto rs = dgdHolidayList->recordset();
    if (!hasCurrentRow(dgdHolidayList))
        return;
    const qint64 lineKey = rs->value(3).toLongLong();
    const QDate day = zv::db::fromIsoDate(rs->text(QStringLiteral("Holday_Date")));

    // The whole list is gone: the form falls back to key "0" with an empty grid and offers only
    // line add.
    if (!store().listExists(m_headerKey.toLongLong())) {
        txtYear->clear();
        m_headerKey = QStringLiteral("0");
        showList(nullptr);
        tlbHeader.setDetailDeleteEnable(false);
        tlbHeader.setRefreshEnable(false);
        tlbHeader.setDetailAddEnable(true);
        status(QStringLiteral("ZVE034"), QStringLiteral("Cannot delete,"));
        return;
    }
    const auto lineExists = [&] { return store().lineExists(m_headerKey.toLongLong(), lineKey); };
    if (!lineExists()) {
        refresh();
        status(QStringLiteral("ZVE034"));
        return;
    }
    if (!confirmDelete(workAllocated(day) ? kAllocatedDeleteQuestion : kDeleteRecord))
        return;
    // Checked again after the question, since the line may have gone while the dialog waited.
    if (!lineExists())
        return;
    {
        // Held while the line goes: another copy of the form deleting from this list waits its turn.
        const RowLockGuard lock = takeRowLock(HolidayStore::headerTable, keyValue());
        if (!lock) {
            status(QStringLiteral("ZVE028"));
            return;
        }
        // Recorded for showList, so the grid stays near the deleted row once the lines are read
        // again.
        m_rowPosition = currentPosition(dgdHolidayList);
        store().deleteLine(m_headerKey.toLongLong(), lineKey);
    }
    // Deleted: said before the lines are read again, which may fail.
    showBars(Bars::Shown);
    status(QStringLiteral("ZVE008"));
    readList();
    defaultHeaderState();
}

// ---------------------------------------------------------------- footer

void frmHolidayMaster::ok() {
    // With no line frame open, Ok only checks the year.
    if (lineOpen())
        saveLine();
    else
        yearCheck();
}

bool frmHolidayMaster::yearCheck() {
    const QString year = txtYear->text().trimmed();
    // Blank is reported as missing (ZVE128) and fewer than four digits as invalid (ZVE009); for
    // example "202" fails and "2024" passes.
    if (year.isEmpty())
        status(QStringLiteral("ZVE128"), QStringLiteral("Year"));
    else if (year.size() < 4)
        status(QStringLiteral("ZVE009"), QString(), QStringLiteral("Year"));
    else
        return true;
    focusIfUsable(txtYear);
    return false;
}

QDate frmHolidayMaster::enteredDate() const { return zv::dateinput::dateOfValidated(m_enteredDate); }

bool frmHolidayMaster::dateCheck() {
    // validateDate returns the accepted date text, or the mask or an empty string on failure. The
    // result is kept in m_enteredDate, from which enteredDate() derives the date.
    const QString result = m_dateCheck.validateDate(
        dtpHolDate->text(),
        [this](const QString &code, const QString &prefix, const QString &suffix) { status(code, prefix, suffix); },
        QStringLiteral("dd-MMM-yyyy"), false, QString(), QStringLiteral("Holiday Date"));
    m_enteredDate = result;
    // On success the box is rewritten in display form, for example as dd-MMM-yyyy. That rewrite
    // fires dtpHolDate_Change.
    if (!result.isEmpty() && !isEmptyMask(result)) {
        m_dateInvalid = false;
        const QString shown = zv::db::toDisplayDate(enteredDate());
        if (dtpHolDate->text() != shown)
            dtpHolDate->setText(shown);
        m_enteredDate = result;   // the box's change forgets it
        return true;
    }
    // A mask result is reported as a missing date; any other failure is reported as an invalid
    // date, and the box keeps focus.
    if (isEmptyMask(result))
        status(QStringLiteral("ZVE128"), QStringLiteral("Holiday Date"));
    else
        status(QStringLiteral("ZVE009"), QString(), QStringLiteral("Date"));
    focusIfUsable(dtpHolDate);
    m_dateInvalid = true;
    return false;
}

// A failure is thrown: an unread year is no empty one.
QString frmHolidayMaster::yearOf(const QString &headerKey) {
    return store().yearOf(headerKey.toLongLong()).value_or(QString());
}

// A failure is thrown: the save or delete must not go on as if nothing were booked.
bool frmHolidayMaster::yearHasList(int year) { return store().yearHasList(year); }

bool frmHolidayMaster::workAllocated(const QDate &day) {
    if (!day.isValid())
        return false;
    return store().workAllocated(day);
}

// Go lets the save go on, Stop ends the Ok with the entry still open, and GivenUp means the user
// declined and the entry was cancelled. While the picture is hidden, a day with allocated work
// only reveals the picture and stops, so the user gets to see the work before a second Ok asks the
// question.
frmHolidayMaster::Pass frmHolidayMaster::allocationPass(Question question) {
    const bool later = question == Question::Later;
    const QDate day = enteredDate();
    if (picView->isHidden()) {
        if (!workAllocated(day))
            return Pass::Go;
        // The first Ok only tells: the picture now opens the day's work.
        picView->setVisible(true);
        dtpHolDate->setFocus();
        status(QStringLiteral("ZVE041"));
        return Pass::Stop;
    }
    // A First pass asks at most once, because m_allocationAsked stays set afterwards. A Later pass
    // asks only while m_allocationConfirmed is true, and saveLine sets that flag after each saved
    // line.
    if (later ? !m_allocationConfirmed : m_allocationAsked)
        return Pass::Go;
    if (!workAllocated(day))
        return Pass::Go;
    if (!later)
        m_allocationAsked = true;
    if (MsgBox(later ? kLaterAllocationQuestion : kFirstAllocationQuestion, vbYesNo + vbQuestion + vbDefaultButton2,
               QStringLiteral("Question")) != vbYes) {
        footerCancel();
        return Pass::GivenUp;
    }
    // A Yes on the first question clears m_allocationConfirmed, so the Later passes of the same
    // save go on without asking again.
    if (!later)
        m_allocationConfirmed = false;
    return Pass::Go;
}

// Returns true when the line was saved or the user gave up at an allocation question, and false
// when a check failed and the entry stays open. Checks run in order: year, date, the date's year
// against the typed year, description, its characters, an existing holiday on that day, then the
// allocation questions.
bool frmHolidayMaster::saveLine() {
    if (!yearCheck() || !dateCheck())
        return false;
    const QDate day = enteredDate();
    const int fiscalYear = txtYear->text().trimmed().toInt();
    // The date must fall in the typed year; for example year 2024 with 05-Jan-2025 gives ZVE145.
    if (day.year() != fiscalYear) {
        status(QStringLiteral("ZVE145"));
        dtpHolDate->setFocus();
        return false;
    }
    const QString description = txtHolidayDescription->text().trimmed();
    if (description.isEmpty()) {
        status(QStringLiteral("ZVE128"), QStringLiteral("Description"));
        focusIfUsable(txtHolidayDescription);
        return false;
    }
    if (zv::fw::refuseInvalidCharacters(txtHolidayDescription, zv::fw::QuoteAndBar::Allowed))
        return false;
    // A day is a holiday in one list only.
    if (store().isHoliday(day)) {
        status(QStringLiteral("ZVE006"), QStringLiteral("Holiday "));
        return false;
    }
    if (const Pass p = allocationPass(Question::First); p != Pass::Go)
        return p == Pass::GivenUp;
    // When the year already has a list, the date is checked again and two Later allocation passes
    // run before the write.
    if (yearHasList(fiscalYear)) {
        if (!dateCheck())
            return false;
        for (int pass = 0; pass < 2; ++pass)
            if (const Pass p = allocationPass(Question::Later); p != Pass::Go)
                return p == Pass::GivenUp;
    }

    // The year's header, when still missing, is written with its first line.
    qint64 listKey = 0;
    bool yearTaken = false;
    // saveLine fills listKey with the year's header key. YearTaken and DayInAnotherList are the
    // two refusals the store can return from inside the write.
    const bool written = writeTogether([&](zv::db::Connection &c) {
        switch (HolidayStore(c).saveLine(fiscalYear, day, description, listKey)) {
        case HolidayStore::LineSaved::Saved:
            break;
        case HolidayStore::LineSaved::YearTaken:
            yearTaken = true;
            break;
        case HolidayStore::LineSaved::DayInAnotherList:
            throw Refused{QStringLiteral("ZVE006"), QStringLiteral("Holiday ")};
        }
    });
    if (!written)
        return false;
    // The year's header could not be used for this list: the key falls back to "0" and the year is
    // reported as existing.
    if (yearTaken) {
        m_headerKey = QStringLiteral("0");
        status(QStringLiteral("ZVE006"), QStringLiteral("Year"));
        return false;
    }
    // The new key points the form at the year's list, so readList shows the saved line within it.
    m_headerKey = QString::number(listKey);
    m_allocationConfirmed = true;
    // Saved: the entry ends before the lines are read again, so a read that
    // fails after the write never leaves the saved line open.
    restoreViewAfterEntry();
    status(QStringLiteral("ZVE003"));
    readList();
    defaultHeaderState();
    return true;
}

// Closes the line frame and returns the grid to full height with the year locked; both saveLine
// and cancel end entry here.
void frmHolidayMaster::restoreViewAfterEntry() {
    setHeightTwips(dgdHolidayList, 5460);
    fraDetail->setEnabled(false);
    setDetailMode(DetailMode::None, Bars::Shown);
    lockYear();
    dgdHolidayList->setEnabled(true);
    dgdHolidayList->setFocus();
}

void frmHolidayMaster::cancel() {
    const bool entry = lineOpen();
    // What the view shows is read first: a failed read leaves the entry as it was.
    auto lines = linesOf(m_headerKey);
    // The year is read again only when cancelling an open entry on a saved list; otherwise the box
    // keeps its text.
    const QString year = entry && m_headerKey.toLongLong() > 0 ? yearOf(m_headerKey) : QString();
    if (entry) {
        fraDetail->setEnabled(false);
        txtHolidayDescription->clear();
        dtpHolDate->setText(kMonthNameMask);
        txtWeekDay->clear();
        m_enteredDate.clear();
    }
    showList(std::move(lines));
    restoreViewAfterEntry();
    if (!year.isEmpty())
        txtYear->setText(year);
    clearStatus();
}

// ---------------------------------------------------------------- date box and day view

void frmHolidayMaster::dtpHolDate_Change() {
    clearStatus();
    // A date that does not parse also clears m_enteredDate, so enteredDate() is invalid until
    // dateCheck accepts a date again.
    const QDate d = zv::db::fromDisplayDate(dtpHolDate->text());
    if (d.isValid()) {
        txtWeekDay->setText(weekDayName(d));
    } else {
        txtWeekDay->clear();
        m_enteredDate.clear();
    }
}

void frmHolidayMaster::showDayView() {
    clearStatus();
    // Uses the date in the box, or else the last validated date. Nothing opens when neither is
    // valid or when no dayView service is set.
    QDate d = zv::db::fromDisplayDate(dtpHolDate->text());
    if (!d.isValid())
        d = enteredDate();
    if (d.isValid())
        if (services().dayView)
            services().dayView(this, zv::db::toDisplayDate(d));
    focusIfUsable(dtpHolDate);
}

bool frmHolidayMaster::eventFilter(QObject *watched, QEvent *event) {
    // The date is checked only when focus leaves by Tab, Backtab or mouse, with a line open and
    // something typed; other focus changes, such as a window switch, skip the check.
    if (watched == dtpHolDate && event->type() == QEvent::FocusOut && lineOpen() &&
        !isEmptyMask(dtpHolDate->text())) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            tellingFailures([this] { dateCheck(); });
    } else if (watched == picView) {
        if (event->type() == QEvent::MouseButtonPress) {
            picView->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            m_picViewPressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            picView->setFrameStyle(QFrame::NoFrame);
            // Only the release of a press it received opens the day view.
            const bool pressed = std::exchange(m_picViewPressed, false);
            if (pressed && picView->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                tellingFailures([this] { showDayView(); });
        }
    }
    // Every event still goes on to the base filter; none is consumed here.
    return HeaderDetailForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keys and closing

void frmHolidayMaster::Form_KeyDown(int &KeyCode, int Shift) {
    // F12 is swallowed by setting KeyCode to 0, so the base form never sees it.
    if (KeyCode == vbKey::F12) {
        KeyCode = 0;
        return;
    }
    // A Shift value of 2 is the Control key alone, so Ctrl+F in the date box opens the day view,
    // but only once the picture is visible.
    if (KeyCode == 'F' && Shift == 2 && focusWidget() == dtpHolDate && !picView->isHidden()) {
        KeyCode = 0;
        showDayView();
        return;
    }
    DataForm::Form_KeyDown(KeyCode, Shift);
}

// Only an open line counts as editing, so Esc and the close box ask their question only then.
bool frmHolidayMaster::isEditing() const { return lineOpen(); }

QString frmHolidayMaster::closeQuestion() const {
    return QStringLiteral("Do you want to save the changes you have made to '") + windowTitle() +
           QStringLiteral("' ?");
}

void frmHolidayMaster::escNo() {
    footerCancel();
    clearStatus();
}

bool frmHolidayMaster::saveBeforeClose() {
    // Runs the same path as the footer's Ok, then lets pending events run. The form may close when
    // the line frame is no longer open, whether the line was saved or the user gave up.
    footerOk();
    DoEvents();
    // A line that failed a check stays on screen with its status.
    return !lineOpen();
}
