/*
 * Drives the monthly activity checklist filter form end to end against seeded data. The fixture
 * allots activity lines with day marks to employees across months and years, registers holidays,
 * and plants rows of other runs in the working table. Each test shows the form, sets month and
 * year, picks options and clicks Ok. It then reads what the viewer captured, the status label, the
 * message boxes and the working-table rows under the form's run key. The whileShown and
 * duringDataStep hooks run code while the report is up or while the data step waits, so a test can
 * watch or disturb a run part way through.
 */
#include "ReportFixture.h"
#include "reports/frmGenReportDev3.h"
#include "support/FailingStatement.h"
#include "support/ShownBox.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

namespace {

// Data built so that each filter option selects a different known subset: only the four February
// 2005 lines qualify, and official, personal, type and employee split them further.
class ChecklistReport : public ReportTest {
public:
    void SetUp() override {
        ReportTest::SetUp();
        // The three lines below share this header, so they belong to one employee and one month.
        const qint64 ashaFeb = allocation(asha, 2, 2005);
        // Arguments are header, description, allotment date, official or personal flag,
        // transaction type, remark and marked days; {1, 6} puts '*' into Day1 and Day6.
        line(ashaFeb, "Pay tax", "2005-02-01", "O", "P", "quarterly", {1, 6});
        // Type "A" rather than "P": the report shows this line's remark as empty, which is why the
        // remark column reads "ravi's", "quarterly", "".
        line(ashaFeb, "Audit", "2005-02-03", "O", "A", "not copied", {3});
        // The only personal line, so it appears only under optPernl or optBoth.
        line(ashaFeb, "Gym", "2005-02-02", "P", "P", "", {2});
        // A second employee's line; it is the one that carries day 28 and that the single-employee
        // case selects.
        line(allocation(ravi, 2, 2005), "Close books", "2005-02-01", "O", "P", "ravi's", {28});
        // Same employee and month number but another month or year, so the February 2005 filter
        // must leave these out; the "march" validation case finds this line.
        line(allocation(asha, 3, 2005), "March work", "2005-03-01", "O", "P", "", {1});
        line(allocation(asha, 2, 2006), "Next year", "2006-02-01", "O", "P", "", {1});
        holiday("2005-02-14");   // a Monday
        // Day 20 is already a Sunday, so it gets the same single parenthesised mark as any Sunday.
        holiday("2005-02-20");   // a Sunday
        holiday("2005-03-01");
        // Rows of other runs: never shown, never deleted by this one.
        other.execute("INSERT INTO temp_mchklist (User_ID, Actvty_desc, Emp_Name) VALUES ('0', 'Old run', 'Asha Rao')");
        // These two rows are the total of 2 that later checks compare the whole table against.
        other.execute("INSERT INTO temp_mchklist (User_ID, Actvty_desc, Emp_Name) VALUES ('0-other', 'Other run', 'Asha Rao')");
    }
    // The month number goes into Sys_Const_Num; the returned id links detail lines through
    // Sys_Afm_Num.
    qint64 allocation(qint64 emp, int month, int year) {
        return insert("INSERT INTO actvty_mnth_hdr (Sys_Const_Num, Sys_Emp_Num, yr) VALUES (?, ?, ?)", {month, emp, year});
    }
    void line(qint64 afm, const QString &desc, const QString &allotted, const QString &op, const QString &type,
              const QString &remark, const QList<int> &days) {
        // Day marks are written as literals while the other six values are bound; for days {1, 6}
        // cols becomes ", Day1, Day6" and marks ", '*', '*'".
        QString cols, marks;
        QVariantList values{afm, desc, allotted, op, type, remark};
        for (int d : days) {
            cols += QString(", Day%1").arg(d);
            marks += ", '*'";
        }
        insert("INSERT INTO actvty_mnth_det (Sys_Afm_Num, Actvty_Desc, Almnt_Date, Offcl_Persnl, Trans_Type, Remk" +
                   cols + ") VALUES (?, ?, ?, ?, ?, ?" + marks + ")",
               values);
    }
    void filter(frmGenReportDev3 &form, const QString &month, const QString &year) {
        // Sets the edit text rather than an index, so partial or lowercase month names reach the
        // form's own validation unchanged.
        form.cmbMnth->setEditText(month);
        form.txtYear->setText(year);
    }
    // Shown, February 2005 chosen, Ok clicked.
    void okForFebruary2005(frmGenReportDev3 &form) {
        showForm(form);
        filter(form, "February", "2005");
        clickFooter(form, "Ok");
    }
    // Counts only this run's rows; runKey keeps them apart from the planted rows of other runs.
    int tempRows(const QString &key) { return scalar("SELECT count(*) FROM temp_mchklist WHERE User_ID = ?", {key}).toInt(); }
};

// Every case runs on a fresh form and afterwards checks the shown order, that the rows existed
// while the report was up, and that they are gone once it closes.
TEST_F(ChecklistReport, BuildsTheRunsRowsInTheChosenOrderAndDeletesThemAfterwards) {
    struct Case {
        const char *name;
        // Pointer to the radio member to check, so one loop covers the official, personal and both
        // options.
        QRadioButton *frmGenReportDev3::*option;
        // Combo index: 0 and 1 give different orders for the same three official lines, and index
        // 1 sorts them by description.
        int sort;
        std::function<QString(ChecklistReport &)> selection;
        QStringList rows;
    };
    // An empty selection list applies no employee filter; the cases show both employees' lines
    // then.
    const auto everybody = [](ChecklistReport &) { return QString(); };
    const Case cases[] = {
        {"official by entry date", &frmGenReportDev3::optOff, 0, everybody, {"Close books", "Pay tax", "Audit"}},
        {"official by description", &frmGenReportDev3::optOff, 1, everybody, {"Audit", "Close books", "Pay tax"}},
        {"personal", &frmGenReportDev3::optPernl, 0, everybody, {"Gym"}},
        {"both", &frmGenReportDev3::optBoth, 0, everybody, {"Close books", "Pay tax", "Gym", "Audit"}},
        {"one employee", &frmGenReportDev3::optOff, 0, [](ChecklistReport &t) { return QString::number(t.ravi); },
         {"Close books"}},
    };
    for (const Case &c : cases) {
        frmGenReportDev3 form(nullptr, answers.forms());
        showForm(form);
        filter(form, "February", "2005");
        (form.*c.option)->setChecked(true);
        form.CmbSort->setCurrentIndex(c.sort);
        form.setSelectionList(c.selection(*this));
        int rowsWhileShown = -1;
        // Runs while the report is shown, so the count proves the rows exist during viewing; the
        // later count of 0 proves they were deleted after it.
        whileShown = [&] { rowsWhileShown = tempRows(form.runKey()); };
        clickOkAfresh(form);
        // The status text goes into the failure output to explain why no report appeared.
        ASSERT_EQ(shown.count, 1) << c.name << " " << form.lblStatus->text().toStdString();
        EXPECT_EQ(shown.title, "Activity Check List Report");
        EXPECT_EQ(shown.path, folder->file("Reports/MonthlyEmpCheckList.rpt"));
        EXPECT_EQ(shown.column("Actvty_desc"), c.rows) << c.name;
        EXPECT_EQ(rowsWhileShown, c.rows.size()) << c.name;
        EXPECT_EQ(tempRows(form.runKey()), 0) << c.name;
        EXPECT_EQ(form.lblStatus->text(), "") << c.name;
    }
    // The other runs' rows are as they were.
    EXPECT_EQ(scalar("SELECT group_concat(Actvty_desc) FROM (SELECT Actvty_desc FROM temp_mchklist ORDER BY 1)").toString(),
              "Old run,Other run");
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Default option and sort: the rows are the three official lines. P1 is marked only on the line
// with day 1, P28 only on the other employee's line, and Mnth holds the month number.
TEST_F(ChecklistReport, RowsCarryTheDayMarksAndOnlyTheRemarksOfPlannedWork) {
    frmGenReportDev3 form(nullptr, answers.forms());
    okForFebruary2005(form);
    ASSERT_EQ(shown.count, 1);
    EXPECT_EQ(shown.column("Remk"), (QStringList{"ravi's", "quarterly", ""}));
    EXPECT_EQ(shown.column("P1"), (QStringList{"", "*", ""}));
    EXPECT_EQ(shown.column("P28"), (QStringList{"*", "", ""}));
    EXPECT_EQ(shown.column("Mnth"), (QStringList{"2", "2", "2"}));
    EXPECT_EQ(shown.column("Emp_Name"), (QStringList{"Ravi Kumar", "Asha Rao", "Asha Rao"}));
    EXPECT_TRUE(shown.text.contains("Employee: Asha Rao"));
    EXPECT_TRUE(shown.text.contains("Checklist for the month of : Feb - 2005"));
}

// The viewer receives 70 formula texts in a fixed order: position 4 is the heading, and positions
// 38 to 68 hold days 1 to 31.
TEST_F(ChecklistReport, FormulaValuesByPositionWithSundaysAndHolidays) {
    frmGenReportDev3 form(nullptr, answers.forms());
    okForFebruary2005(form);
    ASSERT_EQ(shown.count, 1);
    ASSERT_EQ(shown.formulaTexts.size(), 70);
    // Formula texts are string literals, so expected values include their quotes.
    EXPECT_EQ(shown.formulaTexts[4 - 1], "\"Checklist for the month of : Feb - 2005\"");
    EXPECT_EQ(shown.formulaTexts[70 - 1], "\"Zorvane Ltd\"");
    for (int d = 1; d <= 31; ++d) {
        QString expected = QString("\"%1\"").arg(d);
        if (d == 6 || d == 13 || d == 14 || d == 20 || d == 27)   // Sundays and the holidays
            expected = QString("\"(%1)\"").arg(d);
        if (d > 28)   // no such day in February 2005: the file's blank stays
            expected = "\"\"";
        // Day d sits at index 37 + d - 1; for example, day 14 is at index 50 and must read "(14)"
        // because it is a holiday.
        EXPECT_EQ(shown.formulaTexts[37 + d - 1], expected) << "day " << d;
    }
}

// Each bad month or year must stop the run before any row is written, name the field in the status
// and focus that field.
TEST_F(ChecklistReport, ChecksMonthAndYearBeforeWritingAnything) {
    struct Case {
        const char *month, *year;
        // The status code plus the field name, which some messages place before the text and
        // others after it.
        const char *code, *prefix, *suffix;
        const char *focus;
    };
    const Case cases[] = {
        {"", "2005", "ZVE007", "Month", "", "cmbMnth"},
        {"Janu", "2005", "ZVE009", "", "Month", "cmbMnth"},
        {"January", "", "ZVE007", "Year", "", "txtYear"},
        {"January", "05", "ZVE009", "", "Year", "txtYear"},
        {"January", "1899", "ZVE009", "", "Year", "txtYear"},
        {"January", "1900", "ZVE001", "", "", nullptr},   // valid: nothing allotted in 1900
        {"march", "2005", nullptr, nullptr, nullptr, nullptr},   // a month typed in any case is the month
    };
    for (const Case &c : cases) {
        frmGenReportDev3 form(nullptr, answers.forms());
        showForm(form);
        filter(form, c.month, c.year);
        clickOkAfresh(form);
        // A null code marks the one case that must show a report.
        if (!c.code) {
            EXPECT_EQ(shown.count, 1) << c.month;
            EXPECT_EQ(shown.column("Actvty_desc"), QStringList{"March work"});
            continue;
        }
        EXPECT_EQ(shown.count, 0) << c.month << c.year;
        EXPECT_EQ(form.lblStatus->text(), expectedStatus(c.code, c.prefix, c.suffix)) << c.month << "/" << c.year;
        if (c.focus)
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus);
        // Only the two planted rows, so a rejected filter wrote nothing.
        EXPECT_EQ(scalar("SELECT count(*) FROM temp_mchklist").toInt(), 2) << c.month << c.year;
    }
}

TEST_F(ChecklistReport, AFailedFillWritesNothing) {
    // With 2 planted rows, the run's first insert brings the count to 3 and its second insert
    // aborts; the final count of 2 shows that the first row was removed as well.
    other.execute("CREATE TRIGGER full_up BEFORE INSERT ON temp_mchklist "
                  "WHEN (SELECT count(*) FROM temp_mchklist) >= 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    frmGenReportDev3 form(nullptr, answers.forms());
    okForFebruary2005(form);
    EXPECT_EQ(shown.count, 0);
    ASSERT_EQ(messages.shown().size(), 1);
    // The box names the routine that failed and carries the database's own error text.
    EXPECT_TRUE(shownBox(messages, 0).prompt.endsWith("Error in UsrGenarateTempTable"));
    EXPECT_TRUE(shownBox(messages, 0).prompt.contains("disk full"));
    EXPECT_EQ(scalar("SELECT count(*) FROM temp_mchklist").toInt(), 2);   // only the other runs' rows
}

// The run's rows cannot be deleted once the report has been shown: said once,
// and the form goes on working; a later start deletes what was left.
TEST_F(ChecklistReport, RowsThatCannotGoAfterTheReportAreToldOnce) {
    // The failure is set up from inside whileShown, so only the deletion after viewing fails and
    // the fill succeeds.
    frmGenReportDev3 form(nullptr, answers.forms());
    std::unique_ptr<FailingStatement> failing;
    whileShown = [&] {
        modCommon::CloseMainConnection();   // reopened under the watch
        failing = std::make_unique<FailingStatement>("ZV-DATA.mdb", "DELETE FROM temp_mchklist");
    };
    okForFebruary2005(form);
    ASSERT_EQ(shown.count, 1);
    ASSERT_TRUE(failing && failing->failed());
    ASSERT_EQ(messages.prompts().size(), 1) << messages.prompts().join(" | ").toStdString();
    // The prompt starts with the error number followed by a carriage return.
    EXPECT_TRUE(shownBox(messages, 0).prompt.startsWith(QString::number(zv::db::err::Interrupted) + "\r"));
    EXPECT_TRUE(form.tlbFooter.Status().isEmpty());
    EXPECT_GT(tempRows(form.runKey()), 0);
    EXPECT_TRUE(form.isVisible());

    // Clearing the hook and the failing statement lets the next Ok run normally, and that run must
    // leave no rows under the key.
    whileShown = nullptr;
    failing.reset();
    messages.clear();
    clickOkAfresh(form);
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(messages.prompts(), QStringList());
    EXPECT_EQ(tempRows(form.runKey()), 0);
}

// Ctrl+F1 and the selection icon open the employee list only while gReportKey holds this form's
// key.
TEST_F(ChecklistReport, EmployeeSelectionRunsUnderItsReportKey) {
    frmGenReportDev3 form(nullptr, answers.forms());
    showForm(form);
    EXPECT_EQ(modCommon::gReportKey, "ACL");
    selectionAnswer = QString::number(ravi);
    key(form, Qt::Key_F1, Qt::ControlModifier);
    ASSERT_EQ(selections, 1);
    EXPECT_EQ(lastSelection.sql, "SELECT Emp_Name, Emp_Shrt_Name, Sys_emp_num FROM emp_mast ORDER BY emp_Name");
    // Return mode 0, key column 2 (Sys_emp_num), display columns 0 and 1, and -1 for the third.
    EXPECT_EQ(std::make_tuple(lastSelection.returnMode, lastSelection.keyColumn, lastSelection.firstColumn,
                              lastSelection.secondColumn, lastSelection.thirdColumn),
              std::make_tuple(0, 2, 0, 1, -1));
    EXPECT_EQ(form.selectionList(), QString::number(ravi));
    modCommon::gReportKey = "AChkLst";   // another form's key: no selection
    form.picSelFilter->click();
    // Still 1: with another form's key set, the click opened no selection.
    EXPECT_EQ(selections, 1);
}

// Cancel asks first: No keeps the form open and working, which the selection click proves; Yes
// closes it, giving a second box.
TEST_F(ChecklistReport, ClosingAsksAndNoKeepsTheFormWorking) {
    frmGenReportDev3 form(nullptr, answers.forms());
    showForm(form);
    EXPECT_EQ(form.windowTitle(), "Activity checklist for a month Report Filter");
    messages.answer(zv::ui::vbNo);
    clickFooter(form, "Cancel");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(shownBox(messages, 0).prompt, "Do you want to exit?");
    EXPECT_EQ(shownBox(messages, 0).title, "Exit Confirmation");
    // Flag sum: Yes and No buttons, question icon, and No as the default button.
    EXPECT_EQ(shownBox(messages, 0).buttons, zv::ui::vbYesNo + zv::ui::vbQuestion + zv::ui::vbDefaultButton2);
    EXPECT_TRUE(form.isVisible());
    form.picSelFilter->click();
    EXPECT_EQ(selections, 1);
    messages.answer(zv::ui::vbYes);
    key(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(messages.shown().size(), 2);
}

// With the working table dropped, the form closes itself once events are processed, shows one box
// and clears gDBPath.
TEST_F(ChecklistReport, ADamagedDatabaseClosesTheFormWithoutAsking) {
    other.execute("DROP TABLE temp_mchklist");
    frmGenReportDev3 form(nullptr, answers.forms());
    showForm(form);
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(shownBox(messages, 0).prompt, "Production Database is corrupted. Please reset the Production Database.");
    EXPECT_EQ(modCommon::gDBPath, "");
}

// Paint events that reach a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// While the fill waits, the event loop runs (timers, repainting) with the
// busy window and its Cancel up; keys, clicks and the close box do nothing
// to the form; the report is the one an undisturbed run shows.
TEST_F(ChecklistReport, TheWindowAnswersDuringTheDataStepAndTakesNoInput) {
    // A first undisturbed run gives the text and values that the disturbed run must reproduce.
    frmGenReportDev3 form(nullptr, answers.forms());
    okForFebruary2005(form);
    ASSERT_EQ(shown.count, 1);
    const ShownReport undisturbed = shown;

    const auto gate = holdWritesInto("temp_mchklist");
    PaintCount painted(&form);
    int paintsBefore = -1;
    bool busyShown = false, cancelOffered = false;
    QString statusMeanwhile, runKeyMeanwhile;
    QStringList promptsMeanwhile{"not seen"};
    // Returning false keeps waiting: first until the data step reaches the held write, then one
    // update is requested, then the callback waits for a paint to arrive, which proves the event
    // loop repaints during the wait. Only after that does it act as a user and open the gate.
    duringDataStep([&] {
        if (!gate->reached())
            return false;
        if (paintsBefore < 0) {
            paintsBefore = painted.paints;
            form.update();
            return false;
        }
        if (painted.paints == paintsBefore)
            return false;
        busyShown = zv::ui::busyWindow()->isVisible();
        cancelOffered = zv::ui::busyWindow()->findChild<QPushButton *>("cmdCancel") != nullptr;
        statusMeanwhile = form.lblStatus->text();
        runKeyMeanwhile = form.runKey();
        // What a user does meanwhile, with the form still the active window.
        QApplication::setActiveWindow(&form);
        form.txtYear->setFocus();
        QTest::keyClicks(form.txtYear, "7");
        key(form, Qt::Key_F9);
        key(form, Qt::Key_F10);
        key(form, Qt::Key_Escape);
        clickFooter(form, "Ok");
        form.close();
        promptsMeanwhile = messages.prompts();
        gate->open();
        return true;
    });
    clickOkAfresh(form);

    EXPECT_GT(painted.paints, paintsBefore);
    EXPECT_TRUE(busyShown);
    EXPECT_TRUE(cancelOffered);
    EXPECT_EQ(statusMeanwhile, expectedStatus("ZVE015", "Report is"));
    EXPECT_TRUE(promptsMeanwhile.isEmpty()) << promptsMeanwhile.join('|').toStdString();
    // The same run key and the year still "2005" show that the typed "7", the function keys, the
    // Ok click and the close all had no effect.
    EXPECT_EQ(form.runKey(), runKeyMeanwhile);
    EXPECT_EQ(form.txtYear->text(), "2005");
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(shown.count, 1);
    EXPECT_EQ(shown.text, undisturbed.text);
    EXPECT_EQ(shown.values, undisturbed.values);
    EXPECT_EQ(tempRows(form.runKey()), 0);
    EXPECT_EQ(form.lblStatus->text(), "");
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Cancel while the fill runs stops its statement: no viewer, the status
// cleared, no row of the run left, no transaction left open, and the form
// runs the next report as ever.
TEST_F(ChecklistReport, CancelDuringTheDataStepShowsNothingAndLeavesNoRows) {
    // The cancel happens at the run's first write, so no report, no status, no rows and no open
    // transaction may remain; a later run must still work.
    frmGenReportDev3 form(nullptr, answers.forms());
    showForm(form);
    filter(form, "February", "2005");
    form.optBoth->setChecked(true);   // four rows to write
    const auto gate = cancelAtFirstWriteInto("temp_mchklist");
    clickOkAfresh(form);
    EXPECT_EQ(gate->calls(), 1);   // stopped at its first row
    EXPECT_EQ(shown.count, 0);
    EXPECT_EQ(form.lblStatus->text(), "");
    EXPECT_EQ(tempRows(form.runKey()), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM temp_mchklist").toInt(), 2);   // only the other runs' rows
    EXPECT_FALSE(modCommon::MainConnection().inTransaction());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(zv::ui::busyWindow(), nullptr);

    // With writes released, the same form shows all four lines in the default order.
    releaseWritesInto("temp_mchklist");
    clickOkAfresh(form);
    ASSERT_EQ(shown.count, 1);
    EXPECT_EQ(shown.column("Actvty_desc"), (QStringList{"Close books", "Pay tax", "Gym", "Audit"}));
}

} // namespace
