/*
 * A modal Find dialog over a recordset shown in a RecordsetGrid. ShowForm fills the Look In list
 * from the grid's shown columns whose value in the current record can be searched as text or a
 * date. It attaches each column's data type, read for the screen key, and runs the dialog.
 * Choosing an entry switches the inputs between a text box with a match rule and a date picker.
 * Each press of cmdNext turns the inputs into an operator and value for the recordset's find,
 * moves the recordset to the match and puts the grid on it. The last match's position lives in a
 * file-level variable that every instance shares and that lasts between openings.
 */
#include "frmFindNew.h"
#include "platform/ui/WindowSize.h"
#include "WindowBox.h"
#include "platform/ui/ErrorBox.h"
#include "GeneralFilterQuery.h"
#include "RecordsetGrid.h"
#include "core/modCommon.h"
#include "platform/clock/Clock.h"
#include "platform/db/Dates.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Ui.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::query {

namespace {
// Absolute position, counting from 1, of the last match or chosen start record; below 1 means
// none. Closing the dialog sets it to 1.
int g_rememberedPosition = 0;

const QString kStartSearch = QStringLiteral("&Start Search");
const QString kFindNext = QStringLiteral("&Find Next");
const QString kNewSearch = QStringLiteral("&New Search");

// A Bool-typed value, or text reading True or False in any letter case, counts as yes/no and is
// not offered for search.
bool isYesNoValue(const QVariant &v) {
    if (v.typeId() == QMetaType::Bool)
        return true;
    const QString s = v.toString();
    return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

bool isBooleanFormat(const QString &format) {
    return format == QLatin1String("CHECKBOX") || format == QLatin1String("OPTION") ||
           format == QLatin1String("CLOP");
}

// The dialog's box for a failure: its description.
const WindowBox windowBox{zv::db::ErrorLayout::Description, zv::ui::vbOKOnly + zv::ui::vbCritical, QString()};

QPushButton *button(const QString &text, const char *name, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // With autoDefault off, a button does not become the dialog's default button as it takes the
    // focus.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// Reads and sets the same file-level position that every search and every close uses.
int frmFindNew::rememberedPosition() { return g_rememberedPosition; }
void frmFindNew::setRememberedPosition(int pos) { g_rememberedPosition = pos; }

frmFindNew::frmFindNew(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFindNew"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(true);

    cmbLookIn = new QComboBox(this);
    cmbLookIn->setObjectName(QStringLiteral("cmbLookIn"));
    cmbMatch = new QComboBox(this);
    cmbMatch->setObjectName(QStringLiteral("cmbMatch"));
    cmbMatch->addItems({QStringLiteral("Equals"), QStringLiteral("Starts With"), QStringLiteral("Contains Text")});
    // Starts with no match rule chosen, so ShowForm picks Contains Text on the first opening and
    // keeps the user's choice on later ones.
    cmbMatch->setCurrentIndex(-1);
    txtActFind = new QLineEdit(this);
    txtActFind->setObjectName(QStringLiteral("txtActFind"));
    DtpFind = new QDateEdit(this);
    DtpFind->setObjectName(QStringLiteral("DtpFind"));
    // A fixed English locale keeps the month abbreviations of the dd-MMM-yyyy format the same on
    // every system.
    DtpFind->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    DtpFind->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    DtpFind->setCalendarPopup(true);
    DtpFind->setDate(zv::clock::today());
    lbl = new QLabel(QStringLiteral("Select Date "), this);
    lbl->setObjectName(QStringLiteral("lbl"));
    optCurrentRecord = new QRadioButton(QStringLiteral("Current &Record"), this);
    optCurrentRecord->setObjectName(QStringLiteral("optCurrentRecord"));
    optFirstRecord = new QRadioButton(QStringLiteral("First Rec&ord"), this);
    optFirstRecord->setObjectName(QStringLiteral("optFirstRecord"));
    // A search starts from the first record unless the user picks otherwise.
    optFirstRecord->setChecked(true);
    cmdNext = button(kStartSearch, "cmdNext", this);
    cmdCancel = button(QStringLiteral("&Close"), "cmdCancel", this);

    auto *fraLookIn = new QGroupBox(QStringLiteral("Look In :"), this);
    (new QVBoxLayout(fraLookIn))->addWidget(cmbLookIn);
    fraMatch = new QGroupBox(QStringLiteral("Match If :"), this);
    fraMatch->setObjectName(QStringLiteral("fraMatch"));
    (new QVBoxLayout(fraMatch))->addWidget(cmbMatch);
    auto *fraFind = new QGroupBox(QStringLiteral("Find What? :"), this);
    auto *findLayout = new QHBoxLayout(fraFind);
    findLayout->addWidget(txtActFind);
    findLayout->addWidget(lbl);
    findLayout->addWidget(DtpFind);
    auto *fraStart = new QGroupBox(QStringLiteral("Start Search From :"), this);
    auto *startLayout = new QHBoxLayout(fraStart);
    startLayout->addWidget(optCurrentRecord);
    startLayout->addWidget(optFirstRecord);

    auto *grid = new QGridLayout(this);
    grid->addWidget(fraLookIn, 0, 0);
    grid->addWidget(fraMatch, 0, 1);
    grid->addWidget(fraFind, 1, 0, 1, 2);
    grid->addWidget(fraStart, 2, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 1);

    // Enter on these controls moves the focus on (see eventFilter); the text box is not among
    // them.
    for (QWidget *w : {static_cast<QWidget *>(cmbLookIn), static_cast<QWidget *>(cmbMatch),
                       static_cast<QWidget *>(optCurrentRecord), static_cast<QWidget *>(optFirstRecord),
                       static_cast<QWidget *>(DtpFind)})
        w->installEventFilter(this);

    // Each handler runs as one action, and a failure it throws is told in the dialog's own box
    // with its description.
    connect(cmbLookIn, &QComboBox::currentIndexChanged, this, windowBox.pressed([this] { cmbLookIn_Click(); }));
    connect(txtActFind, &QLineEdit::textChanged, this, windowBox.pressed([this] { txtActFind_Change(); }));
    connect(optFirstRecord, &QRadioButton::clicked, this, windowBox.pressed([this] { optFirstRecord_Click(); }));
    connect(optCurrentRecord, &QRadioButton::clicked, this, windowBox.pressed([this] { optCurrentRecord_Click(); }));
    connect(cmdNext, &QPushButton::clicked, this, windowBox.pressed([this] { cmdNext_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: nothing typed yet.
    if (txtActFind->text().trimmed().isEmpty()) {
        // The text is always empty at this point, so the date inputs start hidden and the search
        // button disabled until an entry or typed text enables it.
        lbl->hide();
        DtpFind->hide();
        cmdNext->setEnabled(false);
    }
    // Place and size are designed in twips and converted to pixels; sizeToDesign with fixed set
    // keeps the user from resizing.
    move(zv::ui::twipsToPixels(5700), zv::ui::twipsToPixels(100));
    zv::ui::sizeToDesign(this, {zv::ui::twipsToPixels(5685), zv::ui::twipsToPixels(2685)}, true);
}

frmFindNew::~frmFindNew() = default;

void frmFindNew::ShowForm(std::shared_ptr<zv::db::Recordset> rs, RecordsetGrid *grid, const QString &screenKey) {
    // The data types of the shown grid columns, in order. Read first: a read
    // that fails ends the press that opens the dialog, never offering text
    // boxes for dates.
    const QStringList types = readShownColumnTypes(modCommon::MainConnection(), screenKey);
    {
        // Blocked so that clearing the list does not run cmbLookIn_Click against the previous
        // opening's entries.
        const QSignalBlocker block(cmbLookIn);
        cmbLookIn->clear();
    }
    m_entries.clear();
    m_screenKey = screenKey;
    m_grid = grid;
    m_rs = std::move(rs);
    // A new opening starts a fresh search: the next press does not skip the current record.
    m_afterMatch = false;

    QList<int> shownOrdinal;   // per entry: which shown grid column it is
    // Entries come only while the recordset is on a record, because the current record's values
    // decide which columns are offered. Otherwise the list stays empty and a search does nothing.
    if (grid && m_rs && !m_rs->bof() && !m_rs->eof()) {
        int shown = -1;
        for (int i = 0; i < grid->columnCount(); ++i) {
            if (grid->isColumnHidden(i))
                continue;
            // Counted before any skip, so shown is the column's place among all shown columns,
            // which is the index the types list is read by.
            ++shown;
            const int field = m_rs->fieldIndex(grid->columnDataField(i));
            if (field < 0)
                continue;
            const QVariant value = m_rs->value(field);
            // A column is not offered when its current value is null or yes/no, its format is a
            // boolean one, its caption is blank, or it is a NUMERIC column.
            if (value.isNull() || isYesNoValue(value) || isBooleanFormat(grid->columnFormat(i)))
                continue;
            const QString caption = grid->columnCaption(i).trimmed();
            if (caption.isEmpty() || grid->columnNumberFormat(i) == QLatin1String(kNumericFormat))
                continue;
            m_entries << SearchEntry{grid->columnDataField(i), QString()};
            shownOrdinal << shown;
            const QSignalBlocker block(cmbLookIn);
            cmbLookIn->addItem(caption);
        }
    }

    // An entry's type is the type at its shown-column place; past the list's end it is empty.
    // Example: shown columns A, B and C with B skipped make entries for A and C, which read types
    // 0 and 2.
    for (int e = 0; e < m_entries.size(); ++e)
        m_entries[e].dataType = types.value(shownOrdinal.at(e));

    // Index 2 is Contains Text.
    if (cmbMatch->currentIndex() < 0)
        cmbMatch->setCurrentIndex(2);
    if (cmbLookIn->count() > 0) {
        // The entry chosen on opening sets the inputs by its type, as a choice does.
        {
            const QSignalBlocker block(cmbLookIn);
            // Chosen with signals blocked and then handled by one direct call, so the first
            // entry's type sets the inputs exactly once.
            cmbLookIn->setCurrentIndex(0);
        }
        cmbLookIn_Click();
    }
    // Blocks until the dialog closes. The recordset and grid are then released, so the dialog
    // holds neither between openings.
    exec();
    m_rs.reset();
    m_grid = nullptr;
}

void frmFindNew::done(int result) {
    // Every close, by any button or key, resets the remembered position to 1.
    g_rememberedPosition = 1;
    QDialog::done(result);
}

void frmFindNew::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The text box takes the focus only when the chosen entry is not a date.
    if (txtActFind->isVisible())
        txtActFind->setFocus();
}

void frmFindNew::cmbLookIn_Click() {
    const int k = cmbLookIn->currentIndex();
    if (k >= 0 && k < m_entries.size()) {
        const QString type = m_entries.at(k).dataType;
        // A date entry searches with the picker alone. The match rule does not apply and is
        // hidden, and the button is enabled because a date is always set.
        if (type == QLatin1String("DATETIME")) {
            txtActFind->hide();
            fraMatch->hide();
            lbl->show();
            DtpFind->show();
            cmdNext->setEnabled(true);
            cmdNext->setText(kStartSearch);
        } else if (type == QLatin1String("INTEGER") || type == QLatin1String("NUMERIC") ||
                   type == QLatin1String("NUMBER") || type == QLatin1String("TEXT")) {
            // A text or number entry enables the button only once text is typed (see below). Any
            // other type leaves the inputs as they were.
            txtActFind->show();
            fraMatch->show();
            lbl->hide();
            DtpFind->hide();
            cmdNext->setEnabled(false);
        }
    }
    // A new entry starts a new search, so the current record is examined again.
    m_afterMatch = false;
    if (!txtActFind->text().trimmed().isEmpty())
        cmdNext->setEnabled(true);
}

void frmFindNew::txtActFind_Change() {
    // Any edit restarts the search: the button reads Start Search again and the next press does
    // not skip the current record. Blank text disables the button.
    cmdNext->setEnabled(true);
    cmdNext->setText(kStartSearch);
    m_afterMatch = false;
    if (txtActFind->text().trimmed().isEmpty())
        cmdNext->setEnabled(false);
}

void frmFindNew::optFirstRecord_Click() {
    if (!m_rs || m_rs->isEmpty())
        return;
    // Picking First Record moves the recordset and the grid there at once, not only at the next
    // search.
    m_rs->moveFirst();
    g_rememberedPosition = m_rs->absolutePosition();
    m_afterMatch = false;
    if (m_grid)
        m_grid->syncCurrentRow();
}

void frmFindNew::optCurrentRecord_Click() {
    if (!m_rs)
        return;
    // Starting from the current record remembers where the recordset is without moving it.
    g_rememberedPosition = m_rs->absolutePosition();
    m_afterMatch = false;
}

void frmFindNew::cmdNext_Click() {
    // Without a chosen entry, the first one is used.
    if (cmbLookIn->currentIndex() < 0 && cmbLookIn->count() > 0)
        cmbLookIn->setCurrentIndex(0);
    const int k = cmbLookIn->currentIndex();
    if (!m_rs || m_rs->isEmpty() || k < 0 || k >= m_entries.size())
        return;
    const SearchEntry entry = m_entries.at(k);
    const bool dateColumn = entry.dataType == QLatin1String("DATETIME");
    const QString match = cmbMatch->currentText();

    QString op;
    QVariant value;
    // Dates match by equality against the picked date as ISO text.
    if (dateColumn) {
        op = QStringLiteral("=");
        value = zv::db::toIsoDate(DtpFind->date());
    } else {
        // The text is searched for exactly as typed; a quote in it is just a character.
        const QString v = txtActFind->text();
        if (match == QLatin1String("Equals")) {
            op = QStringLiteral("=");
            value = v;
        } else if (match == QLatin1String("Starts With")) {
            op = QStringLiteral("LIKE");
            // Starts With and Contains Text become LIKE patterns: typing ab gives ab% and %ab%
            // respectively.
            value = v + QLatin1Char('%');
        } else {
            op = QStringLiteral("LIKE");
            value = QLatin1Char('%') + v + QLatin1Char('%');
        }
    }

    // After a match, the next press skips the matched record, so Find Next moves on instead of
    // finding it again.
    bool skipCurrent = m_afterMatch;
    // Position before the search, kept to restore it if find throws; only a position of 1 or more
    // is restored.
    const int before = m_rs->absolutePosition();
    if (optFirstRecord->isChecked()) {
        // A search from the first record examines that record too.
        m_rs->moveFirst();
        skipCurrent = false;
    }
    bool found = false;
    try {
        found = m_rs->find(entry.field, op, value, skipCurrent);
    } catch (...) {
        // A criterion the recordset rejects leaves it where it was, and is told.
        if (before >= 1)
            m_rs->setAbsolutePosition(before);
        // Rethrown so the press's action tells the failure in the dialog's box.
        throw;
    }

    if (found && m_rs->absolutePosition() >= 1) {
        {
            // Both options' signals are blocked so switching to Current Record does not run its
            // click handler, which would clear m_afterMatch. Later presses then continue from the
            // match.
            const QSignalBlocker b1(optCurrentRecord);
            const QSignalBlocker b2(optFirstRecord);
            optCurrentRecord->setChecked(true);
        }
        // The button now reads Find Next, and the match's position is remembered for when the
        // search runs out.
        cmdNext->setText(kFindNext);
        g_rememberedPosition = m_rs->absolutePosition();
        m_afterMatch = true;
        if (m_grid)
            m_grid->syncCurrentRow();
        return;
    }

    // With no remembered position, the search ends on the first record and the button reads New
    // Search. The next press examines records afresh.
    if (g_rememberedPosition < 1) {
        m_rs->moveFirst();
        cmdNext->setText(kNewSearch);
        m_afterMatch = false;
        if (m_grid)
            m_grid->syncCurrentRow();
        nothingFound(dateColumn, match);
        if (dateColumn)
            DtpFind->setFocus();
        else
            txtActFind->setFocus();
    } else {
        // Otherwise the recordset returns to the remembered match, held within the records: a
        // position of 12 in 9 records becomes 9. m_afterMatch stays set, so a further press goes
        // past it.
        m_rs->setAbsolutePosition(qBound(1, g_rememberedPosition, m_rs->recordCount()));
        m_afterMatch = true;
        if (m_grid)
            m_grid->syncCurrentRow();
        zv::ui::MsgBox(QStringLiteral("ZV has finished searching, No more matches Found"),
                       zv::ui::vbOKOnly + zv::ui::vbInformation, QStringLiteral("Information"));
        if (dateColumn)
            DtpFind->setFocus();
        else
            txtActFind->setFocus();
    }
}

// Tells in an information box that the search item was not found; the text used depends on the
// column kind and the match rule.
void frmFindNew::nothingFound(bool dateColumn, const QString &match) {
    QString text;
    if (dateColumn)
        text = QStringLiteral("ZV has finished searching, The search item was not found");
    else if (match == QLatin1String("Equals"))
        text = QStringLiteral("ZV has finished searching,The search item was not found");
    else
        text = QStringLiteral("ZV has finished searching, The search item was not found");
    zv::ui::MsgBox(text, zv::ui::vbOKOnly + zv::ui::vbInformation, QStringLiteral("Information"));
}

bool frmFindNew::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Enter or Return on a filtered control moves the focus to the next control and is
        // consumed, so the dialog itself does not act on it.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            zv::ui::sendTab(static_cast<QWidget *>(watched));
            return true;
        }
    }
    // All other events go on to the dialog's own handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace zv::query
