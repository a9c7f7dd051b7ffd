/*
 * Builds the shared part of the report filter forms: a "Selection" group inside the base form's
 * Frame1, which subclasses fill row by row through the add* helpers, plus the employee selection
 * button with its greyed picture, month lists and per-control key rules. It also carries the
 * common report run. runReport guards against re-entry, takes the data step from read() on the
 * window's thread and runs it while a cancellable wait window shows, then fills m_formulas through
 * setValues and hands rows and values to the modal viewer. m_formulas is emptied before and after
 * every run and on failure, so values never leak between runs. After any window the form opened
 * has closed, activate() runs again.
 */
#include "ReportFilterForm.h"
#include "ReportSql.h"
#include "ReportStore.h"
#include "core/MDIZVS.h"
#include "core/modCommon.h"
#include "framework/FormKeys.h"
#include "platform/db/Dates.h"
#include "platform/report/FrmReportViewer.h"
#include "platform/ui/BoxGuards.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include "platform/ui/VbKeys.h"
#include "platform/ui/WindowWait.h"
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zv::ui;

namespace zv::reports {

namespace {

// Indexed by month - 1 in monthName, so index 0 is month 1.
const char *const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// A period that parses as a display date is written back in display form; anything that does not
// parse, empty text included, is returned unchanged.
QString periodText(const QString &period) {
    const QDate d = zv::db::fromDisplayDate(period);
    return d.isValid() ? zv::db::toDisplayDate(d) : period;
}

} // namespace

// Runs on every way out of the scope that holds it, exceptions included, so a run that returns
// early or throws still leaves the normal pointer.
NormalPointerAtEnd::~NormalPointerAtEnd() { setMousePointer(0); }

ReportFilterForm::ReportFilterForm(QWidget *parent, zv::fw::FormServices services)
    : ReportForm(parent, std::move(services)) {
    // Frame1 belongs to the base form; every filter row goes into this group through m_rows.
    fraSelection = new QGroupBox(QStringLiteral("Selection"), Frame1);
    fraSelection->setObjectName(QStringLiteral("fraSelection"));
    m_rows = new QFormLayout(fraSelection);
    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(fraSelection);
}

ReportFilterForm::~ReportFilterForm() = default;

// Each call appends one labelled row below the earlier ones. The label is the field's buddy, so
// its mnemonic moves the focus to the field. labelOut, when given, receives the label for later
// changes.
void ReportFilterForm::addFilterRow(const QString &label, QWidget *field, QLabel **labelOut) {
    auto *l = new QLabel(label, fraSelection);
    l->setBuddy(field);
    field->setParent(fraSelection);
    m_rows->addRow(l, field);
    if (labelOut)
        *labelOut = l;
}

// The widget spans both columns of the form layout, with no label.
void ReportFilterForm::addFilterSpan(QWidget *widget) {
    widget->setParent(fraSelection);
    m_rows->addRow(widget);
}

QRadioButton *ReportFilterForm::option(const QString &name, const QString &caption) {
    auto *b = new QRadioButton(caption, fraSelection);
    b->setObjectName(name);
    return b;
}

// The three buttons share one parent row, so they form a single exclusive group. "Both" starts
// checked. lblActvty is reassigned on each call, so after several option rows it names the last
// one's label.
void ReportFilterForm::addOptionRow(const QString &label, QRadioButton *first, QRadioButton *second,
                                    QRadioButton *both) {
    auto *row = new QWidget(fraSelection);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *b : {first, second, both}) {
        b->setParent(row);
        h->addWidget(b);
    }
    h->addStretch(1);
    both->setChecked(true);
    lblActvty = new QLabel(label, fraSelection);
    lblActvty->setObjectName(QStringLiteral("lblActvty"));
    m_rows->addRow(lblActvty, row);
}

// Sets optBoth, as addStatusOptions also does; a form that added both rows would keep only the
// second optBoth.
void ReportFilterForm::addTypeOptions() {
    optOff = option(QStringLiteral("optOff"), QStringLiteral("Official"));
    optPernl = option(QStringLiteral("optPernl"), QStringLiteral("Personal"));
    optBoth = option(QStringLiteral("optBoth"), QStringLiteral("Both"));
    addOptionRow(QStringLiteral("Activity Type"), optOff, optPernl, optBoth);
}

void ReportFilterForm::addStatusOptions() {
    optPlnd = option(QStringLiteral("optPlnd"), QStringLiteral("Not Completed"));
    optCpltd = option(QStringLiteral("optCpltd"), QStringLiteral("Completed"));
    optBoth = option(QStringLiteral("optBoth"), QStringLiteral("Both"));
    addOptionRow(QStringLiteral("Activity Status"), optPlnd, optCpltd, optBoth);
}

void ReportFilterForm::addEmployeeRow() {
    auto *row = new QWidget(fraSelection);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // Starts visible, with imgDisable hidden; offerSelectionIfAnyEmployee swaps the two when no
    // employee exists.
    picSelFilter = new QToolButton(row);
    picSelFilter->setObjectName(QStringLiteral("picSelFilter"));
    picSelFilter->setIcon(zv::ui::icon(QStringLiteral("Select")));
    picSelFilter->setAutoRaise(false);
    imgDisable = new QLabel(row);
    imgDisable->setObjectName(QStringLiteral("imgDisable"));
    imgDisable->setPixmap(zv::ui::icon(QStringLiteral("Select")).pixmap(16, 16, QIcon::Disabled));
    imgDisable->hide();
    h->addWidget(picSelFilter);
    h->addWidget(imgDisable);
    h->addStretch(1);
    lblSelSortField = new QLabel(QStringLiteral("Employee Name"), fraSelection);
    lblSelSortField->setObjectName(QStringLiteral("lblSelSortField"));
    m_rows->addRow(lblSelSortField, row);
    // A click is routed to the subclass's picSelFilter_Click with index 0, the employee selection.
    onSignal(picSelFilter, &QToolButton::clicked, [this] { picSelFilter_Click(0); });
}

void ReportFilterForm::offerSelectionIfAnyEmployee() {
    const bool anyEmployee = utility.RecordExists(QStringLiteral("Emp_Mast"));
    picSelFilter->setVisible(anyEmployee);
    imgDisable->setVisible(!anyEmployee);
}

// The loading reads come before activation, so activate() already sees loaded data.
void ReportFilterForm::Form_Activate() {
    readOnOpening();
    activate();
}

// The status line is cleared before the base box, so an earlier "being generated" text does not
// stay under the error.
void ReportFilterForm::showFailure(const std::exception &e) {
    clearStatus();
    ReportForm::showFailure(e);
}

// Editable so the user can type to search, but with NoInsert typed text never becomes a new entry.
QComboBox *ReportFilterForm::pickList(const QString &name, QWidget *parent) {
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

// Item data is the month number: "January" carries 1 and "December" carries 12, so currentIndex()
// + 1 equals currentData().
void ReportFilterForm::addMonths(QComboBox *list) {
    for (int m = 1; m <= 12; ++m)
        list->addItem(monthName(m), m);
}

// For example, 3 reads kMonthNames[2], "March"; 0 and 13 both give an empty string.
QString ReportFilterForm::monthName(int month) {
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonthNames[month - 1]) : QString();
}

// Each call creates a new handler that the form owns in m_controlKeys, so the pointer given to the
// key preview stays valid for as long as the form exists.
zv::ui::KeyFunctions *ReportFilterForm::keysOf(QWidget *control) {
    m_controlKeys.push_back(std::make_unique<zv::ui::KeyFunctions>());
    zv::fw::keyPreviewOf(this)->setControlHandler(control, m_controlKeys.back().get());
    return m_controlKeys.back().get();
}

void ReportFilterForm::tabOnEnter(QWidget *control) {
    // Zeroing KeyCode consumes Return before sendTab moves the focus, so Return does nothing else
    // in the control.
    keysOf(control)->down = [control](int &KeyCode, int) {
        if (KeyCode == vbKey::Return) {
            KeyCode = 0;
            sendTab(control);
        }
    };
}

QString ReportFilterForm::companyName() { return firstCompanyName(db()); }

// The query is kept even when no selection service exists, in which case the result is empty.
// activate() runs after the window closes because that window covered the form.
QString ReportFilterForm::chooseEmployees(const SelectionRequest &r) {
    m_selectionQuery = r.sql;
    const QString result = services().chooseEmployees ? services().chooseEmployees(r) : QString();
    activate();
    return result;
}

// For example, February 2024 with suffix "D" and a holiday on the 14th: "14D" is set to "(14)" in
// the first loop and skipped in the second. Days 1 to 29 are then filled, those on weekday 1 as
// "(d)" and the rest as "d". A month for which monthBounds fails adds nothing.
void ReportFilterForm::addMonthDays(int month, int year, const QString &keySuffix) {
    QString from, until;
    if (!monthBounds(month, year, from, until))
        return;
    const auto key = [&keySuffix](int day) { return QString::number(day) + keySuffix; };
    for (const QDate &holiday : holidaysIn(db(), from, until)) {
        const int day = holiday.day();
        // A date listed twice is one holiday.
        if (!m_formulas.Exists(key(day)))
            m_formulas.Add(key(day), QStringLiteral("(%1)").arg(day));
    }
    const int length = QDate(year, month, 1).daysInMonth();
    for (int d = 1; d <= length; ++d) {
        if (m_formulas.Exists(key(d)))
            continue;
        // The Exists check above keeps a key already added, whether by a holiday or by an earlier
        // call with the same suffix, since Add is never called twice for one key.
        m_formulas.Add(key(d), zv::db::vbWeekday(QDate(year, month, d)) == 1 ? QStringLiteral("(%1)").arg(d)
                                                                              : QString::number(d));
    }
}

// The footer is cleared for every index, even those that then do nothing.
bool ReportFilterForm::selectionButton(int Index) {
    tlbFooter.setStatus(QString());
    tlbFooter.setSelectPicture(clsFooterToolBar::NoPicture);
    return Index == 0;
}

QString ReportFilterForm::selectEmployees(EmployeeListOrder order, const QString &sql) {
    SelectionRequest r;
    r.caption = QStringLiteral("Employee Name");
    r.sql = sql;
    r.current = m_selectionList;
    // NameFirst keeps the window's result as it is. KeyFirst strips brackets and quotes, so a
    // result of "['12','15']" becomes "12,15".
    if (order == EmployeeListOrder::NameFirst) {
        r.returnMode = 0;
        r.keyColumn = 2;
        r.firstColumn = 0;
        r.secondColumn = 1;
        r.thirdColumn = -1;
        return chooseEmployees(r);
    }
    r.returnMode = 1;
    r.keyColumn = 0;
    r.firstColumn = 2;
    r.secondColumn = 1;
    r.thirdColumn = 1;
    QString list = chooseEmployees(r);
    return list.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('\''));
}

bool ReportFilterForm::showReport(const QString &title, const QString &reportFile, const zv::db::Recordset &rows,
                                  const zv::report::FormulaDictionary &values) {
    bool shown = false;
    {
        // The viewer lives only inside this block, so it is gone before activate() runs.
        zv::report::FrmReportViewer viewer(this, services().viewer);
        // The viewer's own pointer: the hourglass is for building the report.
        setMousePointer(0);
        shown = viewer.ShowReport(title, reportFile, rows, &values);
    }
    // Not shown, the viewer has told why; the form never lost the focus.
    if (!shown)
        endAction();
    activate();
    return shown;
}

ReportFilterForm::RunOutcome ReportFilterForm::runReport(const std::function<RowsStep()> &read,
                                                         const QString &noRowsCode,
                                                         const std::function<void()> &setValues, const QString &title,
                                                         const QString &reportFile) {
    // A run started while another is on its way returns without touching the status or the values.
    if (m_running)
        return RunOutcome::AlreadyRunning;
    // m_running reverts to false on every exit, including a rethrown failure.
    const QScopedValueRollback<bool> running(m_running, true);
    try {
        setMousePointer(11);
        const RowsStep rows = read();
        // Opened (or reopened) here: the worker must not open windows.
        zv::db::Connection &c = db();
        zv::db::Recordset rs;
        WaitOptions waiting;
        waiting.cancellable = true;
        // Cancel only interrupts the connection. rs is written by the data step and read here only
        // after the wait has ended.
        waiting.onCancel = [&c] { c.interrupt(); };
        // The window's thread leaves the connection alone until the step has ended.
        if (runWhileWindowWaits(this, QStringLiteral("Reading the report's data ..."),
                                [&](WorkProgress &) { rs = rows(c); }, waiting) == WaitOutcome::Cancelled) {
            clearStatus();
            return RunOutcome::Cancelled;
        }
        // The no-rows status stays up; it is not cleared as it is on the other outcomes.
        if (rs.isEmpty()) {
            status(noRowsCode);
            return RunOutcome::NoRows;
        }
        // Cleared before setValues, so only this run's values reach the viewer.
        m_formulas.RemoveAll();
        setValues();
        showReport(title, reportFile, rs, m_formulas);
        clearStatus();
        m_formulas.RemoveAll();
        return RunOutcome::Shown;
    } catch (...) {
        // "Report is being generated" no longer holds; the failure is told where the action began.
        m_formulas.RemoveAll();
        clearStatus();
        throw;
    }
}

// A non-empty list is left as given; only an empty one is replaced.
void ReportFilterForm::everyEmployeeIfNone(zv::db::Connection &c, QString &employees) {
    if (employees.isEmpty())
        employees = allEmployeeKeys(c);
}

void ReportFilterForm::setMainCaption(const QString &who, bool withPeriod) {
    // Without a main window the caption is left alone.
    MDIZVS *main = MDIZVS::existingInstance();
    if (!main)
        return;
    QString caption = QStringLiteral("Zorvane 2.0 - ") + who;
    if (withPeriod)
        caption += QStringLiteral(" (From:") + periodText(modCommon::gStartPeriod) + QStringLiteral(" To:") +
                   periodText(modCommon::gEndPeriod) + QLatin1Char(')');
    main->setWindowTitle(caption);
}

void ReportFilterForm::Form_KeyDown(int &KeyCode, int Shift) {
    // Ctrl+F1 is consumed even when the button is hidden, so it never reaches the base form's
    // keys; with m_selectionKey false it passes on to them.
    if (KeyCode == vbKey::F1 && Shift == vbShiftMask::Ctrl && m_selectionKey) {
        KeyCode = 0;
        if (picSelFilter && picSelFilter->isVisible())
            picSelFilter_Click(0);
        return;
    }
    ReportForm::Form_KeyDown(KeyCode, Shift);
}

} // namespace zv::reports
