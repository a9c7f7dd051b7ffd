/*
 * Implements the layer every data form shares: switching mode and toolbars together, row locks,
 * key filters for text boxes, and the save question on Esc and on the close box. setMode records
 * the mode and tells the header, then editStateChanged picks the toolbars through showBars,
 * falling back to barsOfMode, and drops a kept lock once no edit is open. takeRowLock numbers each
 * lock with m_locksTaken, and the RowLockGuard it returns only acts on the lock whose number it
 * carries. keep() hands that lock to the open edit (m_lockKept), and it then ends in
 * editStateChanged, Form_Unload or the destructor.
 */
#include "DataForm.h"
#include <QComboBox>
#include "platform/ui/BoxGuards.h"
#include "core/HelpTopic.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/VbKeys.h"
#include "platform/ui/WindowSize.h"
#include <QLineEdit>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

namespace zv::fw {

// Binds one line edit to the form's key filter. It holds the filter by reference; the form owns
// each BoxFilter in m_boxFilters, so the reference stays valid for as long as the handler does.
class DataForm::BoxFilter : public zv::ui::KeyHandler {
public:
    BoxFilter(const zv::ui::KeyFilter &filter, QLineEdit *box, int mode, QString chars, bool flag)
        : m_filter(filter), m_box(box), m_mode(mode), m_chars(std::move(chars)), m_flag(flag) {}
    void KeyPress(int &KeyAscii) override {
        // The key is replaced by whatever FilterKey returns for this box, mode and allowed
        // characters.
        KeyAscii = m_filter.FilterKey(zv::ui::TextBox(m_box), m_mode, KeyAscii, m_chars, 0, 0, m_flag);
    }

private:
    const zv::ui::KeyFilter &m_filter;
    QLineEdit *m_box;
    int m_mode;
    QString m_chars;
    bool m_flag;
};

QStringList DataForm::ShowGeneralFilter(const QString &screenKey, const QString &joinCondition) const {
    // Without the service the answer still has two elements, both empty.
    if (!services().generalFilter)
        return {QString(), QString()};
    return services().generalFilter(screenKey, joinCondition);
}

DataForm::DataForm(const QString &caption, QWidget *parent, FormServices services)
    : FormBase(caption, parent, std::move(services)) {
    // Frame1 exists here because the FormBase constructor, which creates it, has already run.
    m_fieldArea = new QVBoxLayout(Frame1);
}

// This releases a kept lock as well, because releaseRowLock clears m_lockKept.
DataForm::~DataForm() { releaseRowLock(); }

void DataForm::setMode(Mode mode) {
    // The mode is stored first so that barsOfMode and editOpen, called from editStateChanged, see
    // the new mode.
    m_mode = mode;
    if (m_modeHeader)
        m_modeHeader->setH_ButtonKey(int(mode));
    editStateChanged();
}

void DataForm::setMode(Mode mode, Bars bars) {
    m_mode = mode;
    if (m_modeHeader)
        m_modeHeader->setH_ButtonKey(int(mode));
    editStateChanged(bars);
}

bool DataForm::showBars(Bars bars) {
    // A set whose entry state differs from entryOpen() is refused and m_bars stays as it was.
    if (entryBars(bars) != entryOpen())
        return false;
    // This is computed before m_bars is overwritten, because it compares the old set with the new
    // one.
    const bool backToView = entryBars(m_bars) && !entryBars(bars);
    m_bars = bars;
    applyBars(bars);
    if (backToView)
        showHeaderFields();
    return true;
}

void DataForm::shownAnew() {
    // Only in the view state, and not once unloading has begun.
    if (!entryOpen() && !unloading())
        showHeaderFields();
}

void DataForm::showHeaderFields() {
    // In the view state the fields take no keys: only the top of a body that
    // scrolls tells the user which record is on show.
    zv::ui::showBodyTop(this);
}

void DataForm::editStateChanged(std::optional<Bars> bars) {
    // Named bars that showBars accepts end it here. Otherwise the mode's own set is shown, but
    // only when the set now on show no longer fits entryOpen(); a set that still fits is left as
    // it is.
    if (!(bars && showBars(*bars)) && entryBars(m_bars) != entryOpen())
        showBars(barsOfMode());
    // A lock kept by an edit goes as soon as the mode shows no open edit.
    if (m_lockKept && !editOpen())
        releaseRowLock();
}

DataForm::Bars DataForm::barsOfMode() const {
    switch (m_mode) {
    case Mode::Add: return Bars::Add;
    case Mode::Modify: return Bars::Modify;
    case Mode::Select: return Bars::Shown;
    case Mode::None: break;
    }
    // Mode::None, and any value outside the cases, maps to Empty.
    return Bars::Empty;
}

bool DataForm::pressHeader(const QString &key) { return m_modeHeader && m_modeHeader->press(key); }

QString DataForm::ownHeaderKey(int, int) const { return {}; }

DataForm::KeyButtons DataForm::buttonsOfKey(int KeyCode, int Shift) const {
    KeyButtons buttons;
    // The header's own hot key wins; ownHeaderKey is asked only when it has none. The footer is
    // looked up regardless.
    if (m_modeHeader)
        buttons.header = m_modeHeader->hotKeyButton(KeyCode, Shift);
    if (buttons.header.isEmpty())
        buttons.header = ownHeaderKey(KeyCode, Shift);
    buttons.footer = clsFooterToolBar::hotKeyButton(KeyCode);
    return buttons;
}

void DataForm::refusePaste(QWidget *box) {
    if (!box)
        return;
    zv::ui::refusePaste(box);
    // An editable combo box hands its keys to its line edit directly, past
    // that edit's event filters: the combo and the edit are both guarded.
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        zv::ui::refusePaste(combo->lineEdit());
}

void DataForm::filterKeys(QLineEdit *box, int mode, const QString &chars, bool flag) {
    // Each filter is held in a unique_ptr, so growing the vector never moves a filter whose
    // address the key preview already has.
    m_boxFilters.push_back(std::make_unique<BoxFilter>(m_keyFilter, box, mode, chars, flag));
    zv::fw::keyPreviewOf(this)->setControlHandler(box, m_boxFilters.back().get());
}

DataForm::RowLockGuard DataForm::takeRowLock(const QString &table, const QVariant &key) {
    // Given up without a word, the edit's lock would leave its row open to
    // another user while the edit goes on.
    if (m_lockKept)
        throw std::logic_error("A row lock was asked for while the open edit keeps one.");
    // An earlier lock that is not kept is dropped, so m_lock only ever holds one lock.
    releaseRowLock();
    try {
        // If lockRow throws, m_lock has already been reset above, so the form holds no lock.
        // RowHeld gives an empty guard, which tests false; any other exception passes on.
        m_lock = db().lockRow(table, key);
    } catch (const zv::db::RowHeld &) {
        return {};
    }
    // The pre-increment means the first take is 1, and 0 keeps meaning none. For example, a guard
    // from take 1 that is released after take 2 finds 1 ≠ 2 and leaves take 2's lock alone.
    return RowLockGuard(this, ++m_locksTaken);
}

DataForm::RowLockGuard &DataForm::RowLockGuard::operator=(RowLockGuard &&other) noexcept {
    if (this != &other) {
        // Whatever lock this guard held is let go before it takes over the other's. The moved-from
        // guard is left with no form and 0, so it tests false and its destructor does nothing.
        release();
        m_form = std::exchange(other.m_form, nullptr);
        m_taken = std::exchange(other.m_taken, 0);
    }
    return *this;
}

void DataForm::RowLockGuard::keep() {
    // This acts only on the lock this guard took, and only while the form still holds it.
    if (m_form && m_form->m_lock && m_form->m_locksTaken == m_taken) {
        if (!m_form->editOpen())
            throw std::logic_error("A row lock was kept without an open edit to end it.");
        m_form->m_lockKept = true;
    }
    // Detached in every case, so the destructor never releases a lock that has been kept.
    m_form = nullptr;
}

void DataForm::RowLockGuard::release() {
    // Only the lock this guard took: one the form took since is not ours.
    if (m_form && m_form->m_lock && m_form->m_locksTaken == m_taken)
        m_form->releaseRowLock();
    // Once detached, a second release or the destructor does nothing.
    m_form = nullptr;
}

void DataForm::releaseRowLock() {
    // Cleared even when there is no lock, so the kept flag never outlives one.
    m_lockKept = false;
    if (m_lock) {
        m_lock->release();
        m_lock.reset();
    }
}

void DataForm::showHelp(const QString &topic) { zv::core::ShowHelpTopic(this, topic); }

bool DataForm::confirmDelete(const QString &prompt) {
    // Yes/No buttons, the question icon, and No (the second button) as the default.
    return zv::ui::MsgBox(prompt, zv::ui::vbYesNo + zv::ui::vbQuestion + zv::ui::vbDefaultButton2,
                          QStringLiteral("Question")) == zv::ui::vbYes;
}

int DataForm::saveQuestionIcon() const { return zv::ui::vbQuestion; }

void DataForm::Form_KeyDown(int &KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode != zv::ui::vbKey::Escape)
        return;
    // Cleared before any branch, so the caller gets 0 back whichever way Esc is handled.
    KeyCode = 0;
    if (!isEditing()) {
        unload();
        return;
    }
    const int answer =
        zv::ui::MsgBox(escQuestion(), zv::ui::vbYesNoCancel + saveQuestionIcon(), saveQuestionTitle());
    // Any answer other than Yes or No is treated as Cancel, and the edit goes on.
    if (answer == zv::ui::vbYes)
        escYes();
    else if (answer == zv::ui::vbNo)
        escNo();
    else
        saveQuestionCancelled();
}

bool DataForm::Form_QueryUnload() {
    if (!isEditing())
        return true;
    const int answer =
        zv::ui::MsgBox(closeQuestion(), zv::ui::vbYesNoCancel + saveQuestionIcon(), saveQuestionTitle());
    // Cancel is tested first. Yes closes only when saveBeforeClose answers true (the default
    // answers false); any other answer closes unsaved.
    if (answer == zv::ui::vbCancel) {
        saveQuestionCancelled();
        return false;
    }
    if (answer == zv::ui::vbYes)
        return saveBeforeClose();
    closeWithoutSaving();
    return true;
}

// For example, subject "Order" gives "…made to 'Order'?", and with blankBeforeMark it gives
// "…'Order' ?".
QString DataForm::saveChangesQuestion(const QString &subject, bool blankBeforeMark) {
    return QStringLiteral("Do you want to save the changes you made to '") + subject +
           (blankBeforeMark ? QStringLiteral("' ?") : QStringLiteral("'?"));
}

void DataForm::Form_Unload() {
    formUtility().UsrResetValue();
    // This releases even a lock the open edit kept.
    releaseRowLock();
}

} // namespace zv::fw
