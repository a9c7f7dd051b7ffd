/*
 * Tests the sort dialog, the find dialog, the grid's cell formats and the grid's model against the
 * fixture's rows. withResults opens the filter under a key, runs its search, sorts ascending by
 * one column with a header click, and hands the filter to a test. The test then sets a handler for
 * the next modal dialog and opens that dialog by key or by button, as a user would. The handler
 * fills the dialog and reads what it offers, and the test then checks the grid and the recorded
 * boxes. The find tests reset the dialog's remembered position first, since it persists between
 * uses.
 */
#include "QueryFixture.h"
#include "query/RecordsetGrid.h"
#include "query/frmFindNew.h"
#include "query/frmGeneralFilter.h"
#include "query/frmNewSort.h"
#include "support/FormActions.h"
#include "support/ModelCheck.h"
#include "support/ShownBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace zv::query;

namespace {

const QString kEmpJoin = QStringLiteral("where em.Sys_Desg_Num=dm.Sys_Desg_Num AND dp.Sys_Dept_Num = em.Sys_Dept_Num");

// The display texts of one column, in the grid's current row order.
QStringList names(frmGeneralFilter *w, int column) {
    QStringList texts;
    auto *m = w->dgdGrid()->gridModel();
    for (int r = 0; r < m->rowCount(); ++r)
        texts << m->cellText(r, column);
    return texts;
}

QStringList items(const QComboBox *c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The filter over `key` in result mode, sorted by `sortColumn` ascending, then `act`.
// Sort and Find are reached as the user reaches them, by F4 and F3 or a click
// on their button, so that one the key's rows do not offer cannot be pressed.
void withResults(const QString &key, const QString &join, int sortColumn, std::function<void(frmGeneralFilter *)> act) {
    onModal<frmGeneralFilter>([=](frmGeneralFilter *w) {
        // The middle Ok runs the search, so the grid holds rows before the header click sorts
        // them.
        clickShown(w->tlbMiddle(), w->middleButton("Ok"));
        // Fixes an ascending row order by this column, which the tests' row numbers rely on.
        emit w->dgdGrid()->HeadClick(sortColumn);
        act(w);
        w->reject();
    });
    frmGeneralFilter::Show_Form(key, join);
}

// Finds a named child and records a non-fatal failure when it is missing; callers still get null
// back.
template <class T>
T *child(QWidget *w, const char *name) {
    T *c = w->findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

class SortDialog : public QueryFixture {};

TEST_F(SortDialog, OrdersByTheChosenColumnsAllInOneDirection) {
    withResults("EMP", kEmpJoin, 1, [&](frmGeneralFilter *w) {
        // The current record is set before sorting, so the checks after it show the same record is
        // still current at its new row.
        w->dgdGrid()->setCurrentIndex(w->dgdGrid()->model()->index(2, 1));   // Asha Rao
        QStringList offered;
        onModal<frmNewSort>([&](frmNewSort *d) {
            offered = items(child<QComboBox>(d, "cmbSort1"));
            // Sort 1 and Sort 3 are set and Sort 2 is left empty. The spec skips the gap, and the
            // descending option applies to both columns.
            child<QComboBox>(d, "cmbSort1")->setCurrentIndex(offered.indexOf("Department"));
            child<QComboBox>(d, "cmbSort3")->setCurrentIndex(offered.indexOf("Employee Name"));
            child<QRadioButton>(d, "optDesc")->setChecked(true);
            child<QPushButton>(d, "cmdOK")->click();
        });
        pressKey(w, Qt::Key_F4);
        EXPECT_EQ(offered, QStringList({"Employee No", "Employee Name", "Designation", "Department", "Login Name"}));
        EXPECT_EQ(w->mrecGrid()->sortSpec(), "[Department] DESC,[Employee Name] DESC");
        EXPECT_EQ(names(w, 1), QStringList({"O'Brien Kate", "AnaXLee", "Obi Nnamdi", "Asha Rao", "Ana_Lee"}));
        // The current record stays the same record, and the grid shows it.
        EXPECT_EQ(w->dgdGrid()->currentText(1), "Asha Rao");
        // Row 3 is where the chosen record lands in the descending order.
        EXPECT_EQ(w->dgdGrid()->currentIndex().row(), 3);
    });
}

TEST_F(SortDialog, NothingChosenIsRefusedAndCancelKeepsTheOrder) {
    withResults("EMP", kEmpJoin, 1, [&](frmGeneralFilter *w) {
        const QStringList before = names(w, 1);
        bool stayedOpen = false;
        onModal<frmNewSort>([&](frmNewSort *d) {
            // OK with no column chosen shows an information box and leaves the dialog open; Cancel
            // then closes it without sorting.
            child<QPushButton>(d, "cmdOK")->click();
            stayedOpen = d->isVisible();
            child<QPushButton>(d, "cmdCancel")->click();
        });
        clickShown(w->tlbMiddle(), w->middleButton("Sort"));
        EXPECT_TRUE(stayedOpen);
        ASSERT_FALSE(messages.shown().isEmpty());
        EXPECT_EQ(lastShownBox(messages).prompt, "Sorting field has to be selected");
        EXPECT_EQ(lastShownBox(messages).title, "Information");
        EXPECT_EQ(names(w, 1), before);

        onModal<frmNewSort>([&](frmNewSort *d) {
            // Only the second combo is set, yet sortText gives one ascending term, so an empty
            // first choice is skipped.
            child<QComboBox>(d, "cmbSort2")->setCurrentIndex(0);   // only a Then By
            EXPECT_EQ(d->sortText(), "[Employee No] ASC");
            // Escape closes the dialog as a cancel, so the row order stays as it was.
            pressKey(d, Qt::Key_Escape);
        });
        clickShown(w->tlbMiddle(), w->middleButton("Sort"));
        EXPECT_EQ(names(w, 1), before);
    });
}

TEST_F(SortDialog, ColumnsEmptyInTheCurrentRowAreNotOffered) {
    withResults("ACTMASTAS", "", 2, [&](frmGeneralFilter *w) {
        // The current row has an empty remark, so the dialog leaves that column out of its
        // choices.
        const int row = names(w, 2).indexOf("File returns");   // no remark
        w->dgdGrid()->setCurrentIndex(w->dgdGrid()->model()->index(row, 2));
        QStringList offered;
        onModal<frmNewSort>([&](frmNewSort *d) {
            offered = items(child<QComboBox>(d, "cmbSort1"));
            d->reject();
        });
        clickShown(w->tlbMiddle(), w->middleButton("Sort"));
        EXPECT_EQ(offered, QStringList({"Date Of Entry", "Activity Description"}));
    });
}

class FindDialog : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        // Resets the position the find dialog keeps between uses, so these tests do not depend on
        // the order they run in.
        frmFindNew::setRememberedPosition(0);   // as at the program's start
    }
};

TEST_F(FindDialog, FindsEachMatchInTurnAndReportsTheEnd) {
    withResults("EMP", kEmpJoin, 1, [&](frmGeneralFilter *w) {
        // Rows by name: Ana_Lee, AnaXLee, Asha Rao, O'Brien Kate, Obi Nnamdi
        QList<int> rows;
        QStringList captions;
        onModal<frmFindNew>([&](frmFindNew *d) {
            auto *lookIn = child<QComboBox>(d, "cmbLookIn");
            auto *next = child<QPushButton>(d, "cmdNext");
            EXPECT_EQ(lookIn->currentIndex(), 0);
            EXPECT_EQ(child<QComboBox>(d, "cmbMatch")->currentText(), "Contains Text");
            EXPECT_FALSE(next->isEnabled());   // nothing typed yet
            lookIn->setCurrentIndex(items(lookIn).indexOf("Employee Name"));
            child<QLineEdit>(d, "txtActFind")->setText("lee");
            EXPECT_TRUE(next->isEnabled());
            // 'lee' matches both names ending in Lee regardless of case. absolutePosition counts
            // from 1, so the first two presses land on positions 1 and 2, and the third finds
            // nothing further, leaves the record on 2 and shows the finished box once.
            for (int i = 0; i < 3; ++i) {
                next->click();
                rows << w->mrecGrid()->absolutePosition();
                captions << next->text();
            }
            d->reject();
        });
        pressKey(w, Qt::Key_F3);
        EXPECT_EQ(rows, QList<int>({1, 2, 2}));
        EXPECT_EQ(captions, QStringList({"&Find Next", "&Find Next", "&Find Next"}));
        ASSERT_EQ(messages.prompts().size(), 1);
        EXPECT_EQ(shownBox(messages, 0).prompt, "ZV has finished searching, No more matches Found");
        EXPECT_EQ(w->dgdGrid()->currentIndex().row(), 1);   // the grid follows the record
    });
}

TEST_F(FindDialog, NothingFoundAtFirstUseThenAfterAClose) {
    withResults("EMP", kEmpJoin, 1, [&](frmGeneralFilter *w) {
        // Starts from row 3 with an Equals search that matches nothing.
        w->dgdGrid()->setCurrentIndex(w->dgdGrid()->model()->index(3, 1));
        QString caption;
        onModal<frmFindNew>([&](frmFindNew *d) {
            child<QComboBox>(d, "cmbMatch")->setCurrentIndex(0);   // Equals
            child<QLineEdit>(d, "txtActFind")->setText("Nobody");
            child<QPushButton>(d, "cmdNext")->click();
            caption = child<QPushButton>(d, "cmdNext")->text();
            child<QPushButton>(d, "cmdCancel")->click();
        });
        clickShown(w->tlbMiddle(), w->middleButton("Find"));
        // After a miss, the Next button's caption becomes New Search.
        EXPECT_EQ(caption, "&New Search");
        EXPECT_EQ(w->mrecGrid()->absolutePosition(), 1);
        EXPECT_EQ(messages.prompts(), QStringList({"ZV has finished searching,The search item was not found"}));
        // The miss moved the record to position 1 and left that as the remembered position.
        EXPECT_EQ(frmFindNew::rememberedPosition(), 1);

        messages.clear();
        w->dgdGrid()->setCurrentIndex(w->dgdGrid()->model()->index(3, 1));
        onModal<frmFindNew>([&](frmFindNew *d) {
            child<QLineEdit>(d, "txtActFind")->setText("Nobody");
            child<QPushButton>(d, "cmdNext")->click();
            d->reject();
        });
        clickShown(w->tlbMiddle(), w->middleButton("Find"));
        // The same miss after the dialog has been closed once gives the other finishing message,
        // and the record again goes to position 1.
        EXPECT_EQ(messages.prompts(), QStringList({"ZV has finished searching, No more matches Found"}));
        EXPECT_EQ(w->mrecGrid()->absolutePosition(), 1);
    });
}

TEST_F(FindDialog, QuoteInTheTextAndStartsWith) {
    withResults("EMP", kEmpJoin, 1, [&](frmGeneralFilter *w) {
        onModal<frmFindNew>([&](frmFindNew *d) {
            auto *lookIn = child<QComboBox>(d, "cmbLookIn");
            lookIn->setCurrentIndex(items(lookIn).indexOf("Employee Name"));
            // Starts With, with a quote in the typed text, lands on the one name that begins with
            // it and shows no box.
            child<QComboBox>(d, "cmbMatch")->setCurrentIndex(1);   // Starts With
            child<QLineEdit>(d, "txtActFind")->setText("O'B");
            child<QPushButton>(d, "cmdNext")->click();
            d->reject();
        });
        clickShown(w->tlbMiddle(), w->middleButton("Find"));
        EXPECT_EQ(w->dgdGrid()->currentText(1), "O'Brien Kate");
        EXPECT_TRUE(messages.prompts().isEmpty());
    });
}

// "Starts With" lands on the first row whose text begins with what was typed,
// not on an earlier one that only holds it: the grid shows the row found.
// "Contains Text" lands on the earlier one.
TEST_F(FindDialog, StartsWithPassesOverARowThatOnlyContainsTheText) {
    auto &c = modCommon::MainConnection();
    // Two more activities: one holding BETA after another word, and one that is only BETA.
    for (const char *desc : {"ALPHA BETA", "BETA"})
        c.execute("INSERT INTO Actvty_Mast (Entry_Date, Actvty_Desc, Remk) VALUES ('2004-06-01', ?, '')",
                  {QString::fromLatin1(desc)});
    const struct {
        const char *match;
        const char *landsOn;
    } cases[] = {
        {"Starts With", "BETA"},
        {"Contains Text", "ALPHA BETA"},
    };
    for (const auto &m : cases) {
        SCOPED_TRACE(m.match);
        messages.clear();
        frmFindNew::setRememberedPosition(0);
        withResults("ACTMASTAS", "", 2, [&](frmGeneralFilter *w) {
            // Sorted by description: the row that holds the text comes before the one that starts with it.
            const QStringList shown = names(w, 2);
            ASSERT_LT(shown.indexOf("ALPHA BETA"), shown.indexOf("BETA"));
            // From the last row, the search begins at the first.
            w->dgdGrid()->setCurrentIndex(w->dgdGrid()->model()->index(int(shown.size()) - 1, 2));
            onModal<frmFindNew>([&](frmFindNew *d) {
                // optFirstRecord makes the search begin at the top instead of after the current
                // row.
                child<QRadioButton>(d, "optFirstRecord")->click();
                auto *lookIn = child<QComboBox>(d, "cmbLookIn");
                lookIn->setCurrentIndex(items(lookIn).indexOf("Activity Description"));
                auto *match = child<QComboBox>(d, "cmbMatch");
                match->setCurrentIndex(items(match).indexOf(m.match));
                child<QLineEdit>(d, "txtActFind")->setText("BETA");
                child<QPushButton>(d, "cmdNext")->click();
                d->reject();
            });
            clickShown(w->tlbMiddle(), w->middleButton("Find"));
            EXPECT_EQ(w->dgdGrid()->currentIndex().row(), shown.indexOf(m.landsOn));
            EXPECT_EQ(w->dgdGrid()->currentText(2), QString::fromLatin1(m.landsOn));
            EXPECT_EQ(messages.prompts(), QStringList());
        });
    }
}

TEST_F(FindDialog, DateColumnsSearchByThePickedDay) {
    // The NULL remark keeps that column out of Find's choices while this row is current.
    modCommon::MainConnection().execute("INSERT INTO Actvty_Mast (Entry_Date, Actvty_Desc, Remk) VALUES ('2004-05-01', 'Zero remark', NULL)");
    withResults("ACTMASTAS", "", 2, [&](frmGeneralFilter *w) {
        const int nullRow = names(w, 2).indexOf("Zero remark");
        w->dgdGrid()->setCurrentIndex(w->dgdGrid()->model()->index(nullRow, 2));
        QStringList offered;
        bool textShown = true, matchShown = true, pickerShown = false, nextEnabled = false;
        onModal<frmFindNew>([&](frmFindNew *d) {
            auto *lookIn = child<QComboBox>(d, "cmbLookIn");
            offered = items(lookIn);   // the Null remark and the hidden key are not searchable
            lookIn->setCurrentIndex(offered.indexOf("Date Of Entry"));
            textShown = child<QLineEdit>(d, "txtActFind")->isVisibleTo(d);
            matchShown = child<QGroupBox>(d, "fraMatch")->isVisibleTo(d);
            // Choosing a date column swaps the text box and match options for a date picker, and
            // Next is enabled with nothing typed.
            pickerShown = child<QDateEdit>(d, "DtpFind")->isVisibleTo(d);
            nextEnabled = child<QPushButton>(d, "cmdNext")->isEnabled();
            child<QDateEdit>(d, "DtpFind")->setDate(QDate(2004, 4, 1));
            child<QPushButton>(d, "cmdNext")->click();
            d->reject();
        });
        clickShown(w->tlbMiddle(), w->middleButton("Find"));
        EXPECT_EQ(offered, QStringList({"Date Of Entry", "Activity Description"}));
        EXPECT_FALSE(textShown);
        EXPECT_FALSE(matchShown);
        EXPECT_TRUE(pickerShown);
        EXPECT_TRUE(nextEnabled);
        // The picked day matches the one activity entered on that date.
        EXPECT_EQ(w->dgdGrid()->currentText(2), "File returns");
    });
}

TEST(GridFormats, CellsShowAsTheirColumnFormatSays) {
    struct Case {
        QVariant value;
        const char *format;
        const char *text;
    };
    // NUMERIC shows at least two decimals and rounds to three (5 gives 5.00, 2.34567 gives 2.346);
    // DATETIME shows day-month-year; CHECKBOX, OPTION and CLOP turn flag values into words; a null
    // TEXT value shows nothing.
    const Case cases[] = {
        {QVariant(5), "NUMERIC", "5.00"},          {QVariant(5.125), "NUMERIC", "5.125"},
        {QVariant(2.34567), "NUMERIC", "2.346"},   {QVariant(42), "INTEGER", "42"},
        {QVariant("2004-03-05"), "DATETIME", "05-Mar-2004"},
        {QVariant(1), "CHECKBOX", "Yes"},          {QVariant(0), "CHECKBOX", "No"},
        {QVariant(1), "OPTION", "Jigs"},           {QVariant(0), "OPTION", "Fixtures"},
        {QVariant(-1), "CLOP", "Open"},            {QVariant(0), "CLOP", "Close"},
        {QVariant("as is"), "MEMO", "as is"},      {QVariant(), "TEXT", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatCell(c.value, QLatin1String(c.format)), QLatin1String(c.text)) << c.format;
}

// Qt's model tester finds nothing wrong while the grid's model is loaded,
// given its columns (one of them a field the rows lack), sorted, reset and
// emptied; the cells follow each step.
TEST(GridModel, PassesTheModelTesterThroughLoadColumnsSortAndReset) {
    RecordsetGrid grid;
    RecordsetGridModel &model = *grid.gridModel();
    // The checker watches the model from the start, so every later reset and change is tested.
    ModelCheck check(&model);
    auto rs = std::make_shared<zv::db::Recordset>(
        QStringList{"Sys_Emp_Num", "Emp_Name", "Join_Date"},
        QVector<zv::db::Recordset::Row>{{7, "Ravi", "2005-03-02"}, {3, "asha", QVariant()}, {5, "Bala", "2004-11-30"}});
    grid.setRecordset(rs);
    // Before setColumns, the model shows one column per recordset field.
    EXPECT_EQ(model.columnCount(), 3);
    // The fourth column names a field the recordset lacks; its cells show empty text.
    model.setColumns({{"Sys_Emp_Num", "Key", "INTEGER", 15},
                      {"Emp_Name", "Employee Name", "TEXT", 2000},
                      {"Join_Date", "Joined", "DATETIME", 1200},
                      {"Not_There", "Missing", "TEXT", 900}});
    EXPECT_EQ(model.cellText(0, 2), "02-Mar-2005");
    EXPECT_EQ(model.cellText(0, 3), "");

    // Sorting the recordset and then calling refresh makes the model show the new order. asha
    // comes before Bala and Ravi, so the sort ignores case.
    rs->sort("[Emp_Name] ASC");
    grid.refresh();
    EXPECT_EQ(model.cellText(0, 1), "asha");
    EXPECT_EQ(model.cellText(2, 1), "Ravi");
    EXPECT_EQ(rs->sortSpec(), "[Emp_Name] ASC");

    // An empty recordset, then none at all: rowCount falls to 0 each time, and columns can still
    // be set with no recordset.
    grid.setRecordset(std::make_shared<zv::db::Recordset>(QStringList{"A"}, QVector<zv::db::Recordset::Row>{}));
    EXPECT_EQ(model.rowCount(), 0);
    grid.setRecordset(nullptr);
    model.setColumns({{"Emp_Name", "Employee Name", "TEXT", 2000}});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 1);

    // Any problem the model tester found during the steps above is listed here.
    EXPECT_EQ(check.findings(), QStringList());
}
