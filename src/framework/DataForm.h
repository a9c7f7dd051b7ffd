#pragma once
#include "FormBase.h"
#include "FormModes.h"
#include "HeaderToolbarBase.h"
#include "platform/db/Connection.h"
#include "platform/ui/KeyFilter.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace zv::fw {

// What every data form shares on top of the form skeleton, whatever its
// header object: the field area, the key-press filters of its boxes, the row
// lock of the row being changed, Select through the general filter, help,
// and the delete and save questions.
//
// The single-table masters build on it through MasterForm, the header/detail
// forms through HeaderDetailForm; each of those wires its own header object.
class DataForm : public FormBase {
    Q_OBJECT
public:
    ~DataForm() override;

    using Mode = zv::fw::Mode;
    using Bars = zv::fw::Bars;
    // The form's one record of its mode.
    Mode mode() const { return m_mode; }
    bool rowLocked() const { return m_lock != nullptr; }
    // An edit is open (an add or a modify; on header/detail forms also a line
    // being entered), by the modes alone: the kept row lock ends with it.
    virtual bool editOpen() const { return m_mode == Mode::Add || m_mode == Mode::Modify; }
    // The mode shows Ok and Cancel: an open edit, or a line on view.
    virtual bool entryOpen() const { return editOpen(); }
    // Leaving the form asks the save question. A form may narrow it (a mode
    // where nothing typed can be lost); the lock never follows it.
    virtual bool isEditing() const { return editOpen(); }
    // The toolbars on show, set only with the mode.
    Bars bars() const { return m_bars; }
    // The toolbar buttons a key stands for, by key: the header's (its hot
    // key's, else the one a key of the form's own stands for) and the
    // footer's. Empty where the key stands for none. The key acts only
    // through a button that is on its toolbar, enabled and visible.
    struct KeyButtons {
        QString header;
        QString footer;
    };
    KeyButtons buttonsOfKey(int KeyCode, int Shift) const;
    // The header button a key of the form's own stands for beside the
    // header's hot keys (the activity master's Alt+F2 for Refresh); its
    // handler presses it with pressHeader. Empty for none.
    virtual QString ownHeaderKey(int KeyCode, int Shift) const;

protected:
    DataForm(const QString &caption, QWidget *parent, FormServices services);

    // Chooses a row through the general filter (the form's service) by screen
    // key: the texts of the chosen grid row, element 0 empty when nothing was chosen.
    QStringList ShowGeneralFilter(const QString &screenKey, const QString &joinCondition = QString()) const;

    template <class Header>
    void setUpToolbars(Header &header, const QStringList &headerKeys, bool withReset) {
        FormBase::setUpToolbars(header, headerKeys, FooterButtons{withReset});
        m_modeHeader = &header;
    }
    // The one place that sets the mode and the toolbars together; the
    // header object's button code records the mode as well. Without toolbars
    // named, the ones on show stay while they fit the mode, else the mode's
    // own (barsOfMode) are shown. A mode that leaves the edit ends the lock
    // the edit kept.
    void setMode(Mode mode);
    void setMode(Mode mode, Bars bars);
    // Toolbars within the mode on show (a row shown, a list re-read): shown
    // when they fit it, that is when they show Ok and Cancel exactly when
    // the mode does. Answers whether they are on show. Back from an entry
    // set to a view set, the header fields come back into view.
    bool showBars(Bars bars);
    // Where the form's body scrolls, its header fields (its top) come into
    // view, as far as the control with the focus stays in view: done as the
    // form returns to its view state (a save, a cancel) and after a header
    // key that shows the record anew in it (shownAnew).
    void showHeaderFields();
    void shownAnew() override;
    // The form's edit state changed (a mode of a derived form): the toolbars
    // follow it as setMode's do, and the kept lock goes once no edit is open.
    void editStateChanged(std::optional<Bars> bars = std::nullopt);
    // The toolbars of the mode when a step names none, and how the form's
    // utility object shows each set.
    virtual Bars barsOfMode() const;
    virtual void applyBars(Bars bars) = 0;
    // The sets both utility objects show alike (Empty, Shown, Add, Modify);
    // false for the others, which each form's kind shows its own way.
    template <class Utility, class Header>
    bool applyCommonBars(Utility &utility, Header &header, Bars bars) {
        switch (bars) {
        case Bars::Empty:
            utility.ActivateHeaderToolBar(&header);
            utility.ActivateFooterToolBar(&tlbFooter);
            return true;
        case Bars::Shown: utility.ToolBarsForFilter(&header, &tlbFooter); return true;
        case Bars::Add: utility.ToolBarsForAdd(&header, &tlbFooter); return true;
        case Bars::Modify: utility.ToolBarsForModify(&header, &tlbFooter); return true;
        case Bars::Lines:
        case Bars::Lock: break;
        }
        return false;
    }
    // A key, click or picture that stands for a header button acts through
    // it, as the button's hot key does: only when the button is enabled and
    // visible in the mode on show. Answers whether it acted.
    bool pressHeader(const QString &key);
    // The layout inside Frame1 for the form's fields.
    QVBoxLayout *fieldArea() const { return m_fieldArea; }

    // Runs the key presses of a text box through the key-press filter, in
    // one of its modes by name (zv::ui::KeyFilter::Text, ...).
    void filterKeys(QLineEdit *box, int mode, const QString &chars, bool flag = false);
    // Refuses every way of pasting into a line edit or an editable combo box
    // (paste keys, context menu, middle click, dropped text), so what reaches
    // it has passed its key rules. The clipboard itself is left alone.
    static void refusePaste(QWidget *box);

    // The row lock a step takes on the row it modifies or deletes. Released
    // when the step ends, whichever way it ends, unless the step keeps it for
    // the edit it opens: the edit then owns it, and it ends with the edit
    // (the mode leaving the edit, whatever leaves it, or the form's end).
    // False when another connection holds the row.
    class [[nodiscard]] RowLockGuard {
    public:
        RowLockGuard() = default;
        RowLockGuard(RowLockGuard &&other) noexcept { *this = std::move(other); }
        RowLockGuard &operator=(RowLockGuard &&other) noexcept;
        RowLockGuard(const RowLockGuard &) = delete;
        RowLockGuard &operator=(const RowLockGuard &) = delete;
        ~RowLockGuard() { release(); }
        explicit operator bool() const { return m_taken != 0; }
        // The edit the step has opened holds the lock past the step. Only
        // an open edit keeps a lock (std::logic_error otherwise).
        void keep();
        // Lets it go now (a step that locks only to test the row).
        void release();

    private:
        friend class DataForm;
        RowLockGuard(DataForm *form, quint64 taken) : m_form(form), m_taken(taken) {}
        DataForm *m_form = nullptr;
        quint64 m_taken = 0;   // which of the form's takes it was; 0 none
    };
    // A lock an earlier step took and still holds is given up first; one an
    // open edit keeps is never given up for another: taking one then is a
    // programming error (std::logic_error), the edit's lock kept. Any failure
    // but another user's hold (the connection will not open, the lock file
    // cannot be locked) reaches the caller with its own cause.
    RowLockGuard takeRowLock(const QString &table, const QVariant &key);

    // Help page of the form.
    void showHelp(const QString &topic);

    // "Yes" to a delete question (Yes and No, No the default, title "Question").
    static bool confirmDelete(const QString &prompt);
    // "Do you want to save the changes you made to '<subject>'?", asked on
    // leaving an edit; some of the questions have a blank before the mark.
    static QString saveChangesQuestion(const QString &subject, bool blankBeforeMark = false);

    // Leaving the form. Not editing, Esc ends it and the close box closes it.
    // Editing, the save question (Yes, No, Cancel; "Exit Confirmation"): at
    // Esc, Yes runs Ok and No runs Cancel, the form staying open; at the close
    // box, Yes closes once the edit was saved and No closes without saving.
    // The question's texts (the close-box wording may differ) and its icon:
    virtual QString escQuestion() const { return saveChangesQuestion(windowTitle()); }
    virtual QString closeQuestion() const { return escQuestion(); }
    virtual int saveQuestionIcon() const;
    virtual QString saveQuestionTitle() const { return QStringLiteral("Exit Confirmation"); }
    virtual void escYes() { tlbFooter_FooterClick(QStringLiteral("Ok")); }
    virtual void escNo() { tlbFooter_FooterClick(QStringLiteral("Cancel")); }
    // Cancel to the question, at Esc or at the close box: the edit goes on.
    virtual void saveQuestionCancelled() {}
    // Yes at the close box: true when the edit was saved and the form may close.
    virtual bool saveBeforeClose() { return false; }
    // No at the close box, before the form closes unsaved.
    virtual void closeWithoutSaving() {}
    void Form_KeyDown(int &KeyCode, int Shift) override;
    bool Form_QueryUnload() override;

    // Ends the form: withdraws the rights and releases the lock.
    void Form_Unload() override;

private:
    class BoxFilter;
    Mode m_mode = Mode::None;
    Bars m_bars = Bars::Empty;
    HeaderToolbarBase *m_modeHeader = nullptr;
    QVBoxLayout *m_fieldArea = nullptr;
    void releaseRowLock();
    std::unique_ptr<zv::db::RowLock> m_lock;
    bool m_lockKept = false;   // the open edit owns m_lock
    quint64 m_locksTaken = 0;
    zv::ui::KeyFilter m_keyFilter;
    std::vector<std::unique_ptr<BoxFilter>> m_boxFilters;
};

inline const QString kDeleteRecord = QStringLiteral("Are you sure you want to delete this record?");

} // namespace zv::fw
