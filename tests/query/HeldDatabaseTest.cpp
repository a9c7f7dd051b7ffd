/*
 * Checks how the query windows behave while another program holds the production database file.
 * The windows are the employee or activity filter and the employee selection list. Each Press
 * entry bundles a window, a setup step run with the file free, the press itself, the statement its
 * first read runs, the box expected when that statement fails, and a check of the result once the
 * file is free. The parameterised test runs every entry inside one modal window through three
 * phases: held, failing statement, and free. stateOf snapshots what a window shows, so a failed
 * press can be compared with the state before it. Further tests cover opening the windows while
 * held, a writer's lock that leaves reads possible, and presses that act only on rows already
 * read.
 */
#include "QueryFixture.h"
#include "framework/clsFooterToolBar.h"
#include "platform/ui/ErrorBox.h"
#include "query/FilterDateBox.h"
#include "query/RecordsetGrid.h"
#include "query/frmFindNew.h"
#include "query/frmGeneralFilter.h"
#include "query/frmNewSort.h"
#include "query/frmSelection.h"
#include "support/FailingStatement.h"
#include "support/FormActions.h"
#include "support/OtherProgramLock.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <memory>

using namespace zv::query;

namespace {

// The where clause handed to Show_Form with the EMP key. It joins employee rows to designation and
// department rows by their numbers.
const QString kEmpJoin = QStringLiteral("where em.Sys_Desg_Num=dm.Sys_Desg_Num AND dp.Sys_Dept_Num = em.Sys_Dept_Num");
// Row source for the selection list. The ORDER BY fixes the item order, so an index such as item 2
// in PressesOnTheRowsShownWorkWhileHeld always points at the same employee.
const QString kEmployees = QStringLiteral("SELECT Emp_Name, Emp_Shrt_Name, Sys_Emp_Num FROM Emp_Mast ORDER BY Emp_Name");
// Matched as a substring of the one prompt in expectToldInUseOnce, so whatever text comes before
// it in the box is not pinned.
const QString kInUse = QStringLiteral("is in use by another program. Please try again when it is closed.");
// The statement the other program holds in the held phases; those phases need it to make every
// read by the windows fail.
const QString kExclusive = QStringLiteral("BEGIN EXCLUSIVE");
// The update sets a column to itself, so the write lock is taken without changing any data;
// AWriterStopsNoRead holds it to show that readers still get through.
const QString kWriter = QStringLiteral("BEGIN IMMEDIATE; UPDATE Cmpny_Mast SET Cmpny_Name = Cmpny_Name");

// What a window shows: the same after a press that failed.
QString stateOf(QWidget *w) {
    QStringList s;
    if (auto *f = qobject_cast<frmGeneralFilter *>(w)) {
        // The filter's mode is read from its buttons: the middle Ok is visible while criteria are
        // entered, so its absence means rows are shown.
        s << (f->middleButton("Ok")->isVisible() ? "criteria" : "rows")
          << QString::number(f->dgdGrid()->gridModel()->rowCount())
          << (f->dgdGrid()->isVisibleTo(f) ? "grid shown" : "grid hidden") << f->tlbFooter()->Status()
          << (f->footerButton("Ok")->isVisible() ? "footer Ok" : "");
        // Each text field's contents, marked when disabled, so a failed press that changed or
        // locked a field shows up as a difference in the snapshot.
        for (int i = 0; i < f->textFieldCount(); ++i)
            s << f->txtFld(i)->text() + (f->txtFld(i)->isEnabled() ? "" : " (locked)");
        // Date boxes are numbered from 1 to dateFieldCount, unlike text fields, which run from 0.
        for (int i = 1; i <= f->dateFieldCount(); ++i)
            s << f->DTPic(i)->text() + (f->DTPic(i)->isEnabled() ? "" : " (locked)");
    } else if (auto *d = qobject_cast<frmSelection *>(w)) {
        // For the selection list: open or closed, footer status, the result, then one entry per
        // item. An unticked item adds an empty entry, so the positions of ticks stay aligned.
        s << (d->isVisible() ? "open" : "closed") << d->tlbFooter()->Status() << d->result();
        for (int i = 0; i < d->lstDataField()->count(); ++i)
            s << (d->lstDataField()->item(i)->isSelected() ? "ticked" : "");
    }
    // Joined into one string, so a single EXPECT_EQ compares the whole snapshot and prints it on
    // mismatch. A widget of neither type gives an empty string.
    return s.join(" | ");
}

// Which window inWindow opens: the filter under the EMP key with kEmpJoin, the filter under
// ACTMASTAS, or the selection list over kEmployees.
enum class Window { EmployeeFilter, ActivityFilter, Selection };

// Shows the window modally and runs `act` in it; the window is closed after.
void inWindow(Window window, const std::function<void(QWidget *)> &act) {
    // The handler is set up before the show call, which returns only once the window closes. act
    // runs inside the handler, and reject then closes the window so the show call returns.
    if (window == Window::Selection) {
        onModal<frmSelection>([&](frmSelection *d) {
            act(d);
            d->reject();
        });
        // The list's return value is dropped here; only the window's state while act runs matters.
        frmSelection::ShowValues("Employee Name", kEmployees, 0, "", 2, 0);
        return;
    }
    onModal<frmGeneralFilter>([&](frmGeneralFilter *w) {
        act(w);
        w->reject();
    });
    // Only the employee filter is given the join clause; the activity key is opened without one.
    if (window == Window::EmployeeFilter)
        frmGeneralFilter::Show_Form("EMP", kEmpJoin);
    else
        frmGeneralFilter::Show_Form("ACTMASTAS");
}

// Casts that give null for the other window type; each Press callback knows which window its entry
// opens.
frmGeneralFilter *filter(QWidget *w) { return qobject_cast<frmGeneralFilter *>(w); }
frmSelection *selection(QWidget *w) { return qobject_cast<frmSelection *>(w); }

// A press in one of the query windows that reads the production database.
struct Press {
    // Printed by PrintTo and used as the instance name by the generator below, so it must be
    // unique and a valid test-name identifier.
    const char *name;
    Window window;
    std::function<void(QWidget *)> before;   // brings the window to the press, the file free
    // Runs four times per test: twice while held, once with the first read failing, and once with
    // the file free.
    std::function<void(QWidget *)> press;
    // Another failure of the press's first read: the text of its statement,
    // and the window's own box for it.
    const char *firstRead;
    QString failureBox;
    // The press's work, done once the file is let go: the window it opened,
    // the boxes shown.
    std::function<void(QWidget *, const QString &opened, const QStringList &prompts)> worked;
};

// gtest calls this to print a Press parameter, so failure messages name the entry instead of
// dumping its bytes.
void PrintTo(const Press &p, std::ostream *os) { *os << p.name; }

// The setup step for presses that need nothing done before them.
void nothing(QWidget *) {}
// Triggers the filter's middle Ok, which runs the search and switches the filter to rows. It is
// used both as a press and as the setup step for the Find presses, which need rows.
void search(QWidget *w) { filter(w)->middleButton("Ok")->trigger(); }

// Expects all five fixture employees in the grid, the criteria Ok hidden, no window opened and no
// box shown.
void showsRows(QWidget *w, const QString &opened, const QStringList &prompts) {
    EXPECT_EQ(filter(w)->dgdGrid()->gridModel()->rowCount(), 5);
    EXPECT_FALSE(filter(w)->middleButton("Ok")->isVisible());
    EXPECT_EQ(opened, "");
    EXPECT_EQ(prompts, QStringList());
}
// pressWatching reports an opened window by its class name, so this expects the find dialog and no
// box.
void opensFind(QWidget *, const QString &opened, const QStringList &prompts) {
    EXPECT_EQ(opened, "zv::query::frmFindNew");
    EXPECT_EQ(prompts, QStringList());
}
// With nothing ticked, the list refuses through a footer status and stays open. No box is shown
// and no window is opened.
void refusesNothingTicked(QWidget *w, const QString &opened, const QStringList &prompts) {
    EXPECT_TRUE(selection(w)->tlbFooter()->Status().startsWith("KRE024")) << selection(w)->tlbFooter()->Status().toStdString();
    EXPECT_TRUE(selection(w)->isVisible());
    EXPECT_EQ(opened, "");
    EXPECT_EQ(prompts, QStringList());
}

// One entry per press that reads. The first read differs by press: most searches and the Find
// presses fail on the grid filter read, while a search finding nothing and the selection presses
// fail on another statement.
const Press kPresses[] = {
    {"SearchByF9", Window::EmployeeFilter, [](QWidget *w) { filter(w)->txtFld(0)->setText("E00"); },
     [](QWidget *w) { pressKey(filter(w)->txtFld(0), Qt::Key_F9); }, "sys_grid_fltr", "interrupted", showsRows},
    {"SearchByItsButton", Window::EmployeeFilter, nothing, search, "sys_grid_fltr", "interrupted", showsRows},
    {"SearchFindingNothing", Window::EmployeeFilter, [](QWidget *w) { filter(w)->txtFld(1)->setText("Nobody"); },
     [](QWidget *w) { pressKey(filter(w)->txtFld(1), Qt::Key_F9); }, "Err_Msg", "interrupted",
     [](QWidget *w, const QString &opened, const QStringList &prompts) {
         // No match: the filter stays in criteria mode and the footer shows a status code.
         EXPECT_TRUE(filter(w)->tlbFooter()->Status().startsWith("ZVE001")) << filter(w)->tlbFooter()->Status().toStdString();
         EXPECT_TRUE(filter(w)->middleButton("Ok")->isVisible());
         EXPECT_EQ(opened, "");
         EXPECT_EQ(prompts, QStringList());
     }},
    // A date typed in part is refused, but only after the read the search begins with.
    {"SearchWithADateTypedInPart", Window::ActivityFilter,
     [](QWidget *w) {
         // Typing from position 0 fills the day and month of the first date box and leaves the
         // year's placeholders, which gives the text '31-Feb-____' seen in the expected prompt.
         FilterDateBox *box = filter(w)->DTPic(1);
         box->setFocus();
         box->setCursorPosition(0);
         QTest::keyClicks(box, "31feb");
     },
     [](QWidget *w) { pressKey(filter(w)->DTPic(1), Qt::Key_F9); }, "sys_grid_fltr", "interrupted",
     [](QWidget *w, const QString &opened, const QStringList &prompts) {
         // Once free, the press shows the invalid-date prompt and stays in criteria mode. While
         // held, the same press showed only the in-use box, so the read runs before the date
         // check.
         EXPECT_EQ(prompts, QStringList({"'31-Feb-____' is not a valid date"}));
         EXPECT_TRUE(filter(w)->middleButton("Ok")->isVisible());
         EXPECT_EQ(opened, "");
     }},
    {"FindByF3", Window::EmployeeFilter, search, [](QWidget *w) { pressKey(w, Qt::Key_F3); }, "sys_grid_fltr",
     "interrupted", opensFind},
    {"FindByItsButton", Window::EmployeeFilter, search,
     [](QWidget *w) { clickShown(filter(w)->tlbMiddle(), filter(w)->middleButton("Find")); }, "sys_grid_fltr",
     "interrupted", opensFind},
    {"SelectionOkByF9WithNothingTicked", Window::Selection, nothing, [](QWidget *w) { pressKey(w, Qt::Key_F9); },
     "Err_Msg", "interrupted\r3712", refusesNothingTicked},
    {"SelectionOkButtonWithNothingTicked", Window::Selection, nothing,
     [](QWidget *w) {
         // Triggers the footer's Ok action found by object name, instead of going through the F9
         // key like the previous entry.
         for (QAction *a : selection(w)->tbFooter()->actions())
             if (a->objectName() == QLatin1String("Ok"))
                 a->trigger();
     },
     "Err_Msg", "interrupted\r3712", refusesNothingTicked},
};

} // namespace

// The query tools read while another program holds the production file.
class HeldDatabase : public QueryFixture {
protected:
    // The production database's file name without its folder, as UTF-8 bytes, in the form
    // FailingStatement takes.
    QByteArray fileName() const { return QFileInfo(folder.productionDb()).fileName().toUtf8(); }

    // Exactly one box since the last clear, the in-use box.
    void expectToldInUseOnce(const std::string &where) {
        // The ASSERT ends the test when the count is wrong, so first() below never runs on an
        // empty list.
        const QStringList prompts = messages.prompts();
        ASSERT_EQ(prompts.size(), 1) << where << ": " << prompts.join(" | ").toStdString();
        EXPECT_TRUE(prompts.first().contains(kInUse)) << where << ": " << prompts.first().toStdString();
    }
};

// Each instance of this fixture receives one Press from kPresses through GetParam.
class HeldPress : public HeldDatabase, public ::testing::WithParamInterface<Press> {};

// Every press that reads: each failing press says why, once, the second time
// too; nothing after the failed read runs; the same press works once let go.
TEST_P(HeldPress, TellsEachFailureOnceChangesNothingAndWorksOnceLetGo) {
    const Press &p = GetParam();
    inWindow(p.window, [&](QWidget *w) {
        // The snapshot is taken after the setup step, so every failed press is compared with the
        // ready-to-press state.
        p.before(w);
        const QString shown = stateOf(w);
        {
            // The lock lasts for this block. Its release is asserted inside the block, so failing
            // to let the file go is reported here rather than in a later phase.
            OtherProgramLock theirs(folder.productionDb(), kExclusive);
            ASSERT_TRUE(theirs.held()) << theirs.output().constData();
            // The press is repeated to show the first failure left nothing behind that would hide
            // or double the second in-use box.
            for (int n = 1; n <= 2; ++n) {
                const std::string where = "held, press " + std::to_string(n);
                messages.clear();
                // pressWatching returns the class name of any window opened during the press, or
                // empty when none opened.
                const QString opened = pressWatching(w, [&] { p.press(w); });
                expectToldInUseOnce(where);
                EXPECT_EQ(opened, "") << where;
                EXPECT_EQ(stateOf(w), shown) << where;
            }
            ASSERT_TRUE(theirs.release());
        }
        {
            // The read fails otherwise: told in the window's own box.
            const FailingStatement failing(fileName(), p.firstRead);
            modCommon::CloseMainConnection();
            messages.clear();
            const QString opened = pressWatching(w, [&] { p.press(w); });
            // failed() shows the named statement was actually reached, so the box checked next
            // comes from that read.
            EXPECT_TRUE(failing.failed());
            // Exactly the window's own box, and not the in-use box of the held phase.
            EXPECT_EQ(messages.prompts(), QStringList({p.failureBox}));
            EXPECT_EQ(opened, "");
            EXPECT_EQ(stateOf(w), shown);
        }
        // The file is free again: the same press now does its work, and the entry's worked
        // callback checks it.
        messages.clear();
        const QString opened = pressWatching(w, [&] { p.press(w); });
        p.worked(w, opened, messages.prompts());
    });
}

// Instances are named by Press::name, so those names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(QueryWindows, HeldPress, ::testing::ValuesIn(kPresses),
                         [](const ::testing::TestParamInfo<Press> &info) { return std::string(info.param.name); });

// Opening a window reads its rows: a read that fails is told once in the
// window's box and ends the opening key's action (never a cancel or an empty
// choice for the caller to act on); the window opens once let go.
TEST_F(HeldDatabase, OpeningTellsEachFailureOnceEndsTheActionAndOpensOnceLetGo) {
    // Like Press, but for opening a window from nothing: open shows it, firstRead and failureBox
    // describe the failing phase, and window tells inWindow how to open it freely at the end.
    struct Opening {
        const char *what;
        std::function<void()> open;
        const char *firstRead;
        QString failureBox;
        Window window;
    };
    const Opening openings[] = {
        {"the filter", [] { frmGeneralFilter::Show_Form("EMP", kEmpJoin); }, "sys_Qury_Fltr", "interrupted",
         Window::EmployeeFilter},
        {"the selection list", [] { frmSelection::ShowValues("Employee Name", kEmployees, 0, "1", 2, 0); }, "Emp_Mast",
         "interrupted\r3712\rError in FrmSelection.ShowValues", Window::Selection},
    };
    for (const Opening &o : openings) {
        // Tags every failure in this pass with which window was being opened.
        SCOPED_TRACE(o.what);
        // Starts true, so EXPECT_FALSE proves runAction returned false and not that it was never
        // reached.
        bool ran = true;
        {
            OtherProgramLock theirs(folder.productionDb(), kExclusive);
            ASSERT_TRUE(theirs.held()) << theirs.output().constData();
            for (int n = 1; n <= 2; ++n) {
                messages.clear();
                // No window exists yet, so pressWatching gets null; false from runAction means the
                // failed read ended the opening key's action.
                const QString opened = pressWatching(nullptr, [&] { ran = zv::ui::runAction(o.open); });
                expectToldInUseOnce("held, opening " + std::to_string(n));
                EXPECT_FALSE(ran);
                EXPECT_EQ(opened, "");
            }
            ASSERT_TRUE(theirs.release());
        }
        {
            const FailingStatement failing(fileName(), o.firstRead);
            modCommon::CloseMainConnection();
            messages.clear();
            // Same call as the held phase, now with the named statement failing instead of the
            // file held.
            const QString opened = pressWatching(nullptr, [&] { ran = zv::ui::runAction(o.open); });
            EXPECT_TRUE(failing.failed());
            EXPECT_EQ(messages.prompts(), QStringList({o.failureBox}));
            EXPECT_FALSE(ran);
            EXPECT_EQ(opened, "");
        }
        messages.clear();
        bool shown = false;
        // inWindow calls act only once the window is shown, so shown turning true proves it
        // opened.
        inWindow(o.window, [&](QWidget *) { shown = true; });
        EXPECT_TRUE(shown);
        EXPECT_EQ(messages.prompts(), QStringList());
    }
}

// A writer keeps no reader out: every read of the windows works while it holds
// the file, with nothing told.
TEST_F(HeldDatabase, AWriterStopsNoRead) {
    // Held for the whole test; every read below runs while the write lock is pending.
    OtherProgramLock theirs(folder.productionDb(), kWriter);
    ASSERT_TRUE(theirs.held()) << theirs.output().constData();
    QString findOpened;
    // The -1 values make a callback that never ran fail the count checks.
    int rows = -1, offered = -1;
    inWindow(Window::EmployeeFilter, [&](QWidget *w) {
        search(w);
        rows = filter(w)->dgdGrid()->gridModel()->rowCount();
        // Find opens while the writer holds the file, and pressWatching records it by class name.
        findOpened = pressWatching(w, [w] { pressKey(w, Qt::Key_F3); });
    });
    // One offered item per row of kEmployees, five in the fixture.
    inWindow(Window::Selection, [&](QWidget *w) { offered = selection(w)->lstDataField()->count(); });
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(findOpened, "zv::query::frmFindNew");
    EXPECT_EQ(offered, 5);
    EXPECT_EQ(messages.prompts(), QStringList());
}

// The presses that act on the rows already read need no file: held, they work
// and say nothing.
TEST_F(HeldDatabase, PressesOnTheRowsShownWorkWhileHeld) {
    const QString path = folder.productionDb();
    QString sortedBy, headed, found, statusAfterMove;
    QStringList chosen;
    // The search runs before any lock, so the rows are in memory before the file is held.
    onModal<frmGeneralFilter>([&](frmGeneralFilter *w) {
        search(w);
        {
            OtherProgramLock theirs(path, kExclusive);
            ASSERT_TRUE(theirs.held()) << theirs.output().constData();
            // A header click sorts by that column, using only the rows already read.
            emit w->dgdGrid()->HeadClick(1);
            headed = w->mrecGrid()->sortSpec();
            // Answers the sort dialog that F4 opens: Department as the first column, then OK.
            onModal<frmNewSort>([](frmNewSort *d) {
                auto *first = d->findChild<QComboBox *>("cmbSort1");
                first->setCurrentIndex(first->findText("Department"));
                d->findChild<QPushButton *>("cmdOK")->click();
            });
            pressKey(w, Qt::Key_F4);
            sortedBy = w->mrecGrid()->sortSpec();
            ASSERT_TRUE(theirs.release());
        }
        // Find reads the columns' types as it opens; its searches read nothing.
        onModal<frmFindNew>([&](frmFindNew *d) {
            // The lock is taken inside the handler, after Find has opened and read its column
            // types, so only its search runs while held.
            OtherProgramLock theirs(path, kExclusive);
            ASSERT_TRUE(theirs.held()) << theirs.output().constData();
            auto *lookIn = d->findChild<QComboBox *>("cmbLookIn");
            lookIn->setCurrentIndex(lookIn->findText("Employee Name"));
            ASSERT_GE(lookIn->currentIndex(), 0);
            d->findChild<QLineEdit *>("txtActFind")->setText("Obi");
            d->findChild<QPushButton *>("cmdNext")->click();
            found = w->dgdGrid()->currentText(1);
            d->reject();
            ASSERT_TRUE(theirs.release());
        });
        // Opens Find; the handler above runs while it is shown.
        pressKey(w, Qt::Key_F3);
        // Held until the footer Ok closes the filter, covering a row move and the choice of a row.
        OtherProgramLock theirs(path, kExclusive);
        ASSERT_TRUE(theirs.held()) << theirs.output().constData();
        pressKey(w->dgdGrid(), Qt::Key_Down);
        statusAfterMove = w->tlbFooter()->Status();
        pressKey(w, Qt::Key_F9);   // the footer's Ok: the row chosen
        ASSERT_TRUE(theirs.release());
    });
    // The handler above drives this call, which returns the chosen row's fields, six for this key.
    chosen = frmGeneralFilter::Show_Form("EMP", kEmpJoin);
    EXPECT_EQ(headed, "[Employee Name] ASC");
    EXPECT_EQ(sortedBy, "[Department] ASC");
    EXPECT_EQ(found, "Obi Nnamdi");
    EXPECT_TRUE(statusAfterMove.startsWith(" Current Record : ")) << statusAfterMove.toStdString();
    EXPECT_EQ(chosen.size(), 6);
    EXPECT_FALSE(chosen.value(0).isEmpty());

    QString ticked;
    onModal<frmSelection>([&](frmSelection *d) {
        OtherProgramLock theirs(path, kExclusive);
        ASSERT_TRUE(theirs.held()) << theirs.output().constData();
        // Select all, then deselect all, before ticking one item; all of this runs with the file
        // held, on the list already in memory.
        d->optSelAll()->click();
        d->optDSelAll()->click();
        d->lstDataField()->item(2)->setSelected(true);
        pressKey(d, Qt::Key_F9);
        ASSERT_TRUE(theirs.release());
    });
    // Returns the value of the ticked item, pinned below for item 2 in name order.
    ticked = frmSelection::ShowValues("Employee Name", kEmployees, 0, "", 2, 0);
    EXPECT_EQ(ticked, "1");
    EXPECT_EQ(messages.prompts(), QStringList());
}
