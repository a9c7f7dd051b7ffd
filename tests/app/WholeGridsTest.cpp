// Every grid of every form reads whole: at the size its window opens with,
// each shown column is as wide as its heading and its widest cell and lies
// within the grid, unless the window is already as wide as its screen
// allows; an empty grid shows no scroll bar.
#include "activity/ActivityForms.h"
#include "activity/ActivityUtilityForms.h"
#include "core/FormRegistry.h"
#include "core/modCommon.h"
#include "masters/MasterForms.h"
#include "query/RecordsetGrid.h"
#include "support/FormActions.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include "support/WholeColumns.h"
#include "FormDescriptions.h"
#include <QPointer>

namespace {

using zv::query::RecordsetGrid;

// Every grid view of every described form.
using GridCase = OfForm<GridView>;
std::vector<GridCase> gridCases() { return casesOf(&FormDescription::grids); }

class WholeGrids : public ProductionDbTest, public ::testing::WithParamInterface<GridCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        // Names and descriptions as long as real ones get.
        other.execute("UPDATE Emp_Mast SET Emp_Name = 'ANANTHAPADMANABHAN VENKATARAMAN' WHERE Sys_Emp_Num = 7");
        other.execute("UPDATE Desg_Mast SET Desg_Name = 'Senior Accounts Officer (Payables)' WHERE Sys_Desg_Num = 1");
        other.execute("UPDATE Dept_Mast SET Dept_Desc = 'Finance and Accounts Department' WHERE Sys_Dept_Num = 1");
        other.execute("INSERT INTO Holday_List_Det (Sys_Holday_List_Num, Holday_Date, Holday_Desc) "
                      "VALUES (4, '2026-12-25', 'Christmas Day and the Boxing Day that follows')");
        other.execute("INSERT INTO Holday_List_Hdr (Sys_Holday_List_Num, Fincl_Year) VALUES (6, 2027)");
        other.execute("UPDATE Parm SET Start_Period = '2026-04-01', End_Period = '2027-03-31'");
        modCommon::gStartPeriod = "01-Apr-2026";
        modCommon::gEndPeriod = "31-Mar-2027";
        other.execute("INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Dept_Num, Sys_Emp_Num, Start_Date, End_Date, "
                      "Last_Gnrtd_Date, Sys_Const_Num) VALUES (5, 1, 7, '2026-11-05', '2026-12-31', '2026-11-28', 16)");
        zv::forms::clearRegistry();
        zv::masters::registerForms(answers.forms());
        zv::activity::registerForms(answers.forms());
        zv::activity::registerUtilityForms();
    }
    void TearDown() override {
        zv::forms::clearRegistry();
        ProductionDbTest::TearDown();
    }
};

TEST_P(WholeGrids, AtTheOpeningSize) {
    const GridCase &c = GetParam();
    answers.filter = [&](const QString &) { return c.chosen; };
    QPointer<QDialog> created = zv::forms::createForm(c.form);
    ASSERT_TRUE(created);
    std::unique_ptr<QDialog> form(created.data());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showForm(*form);
    if (!c.chosen.isEmpty())
        key(*form, Qt::Key_F8);
    QApplication::processEvents();
    const QList<RecordsetGrid *> grids = form->findChildren<RecordsetGrid *>();
    ASSERT_FALSE(grids.isEmpty());
    for (RecordsetGrid *grid : grids) {
        // A grid with lines shows them; one without shows its headings.
        EXPECT_EQ(grid->model()->rowCount() > 0, c.rows);
        EXPECT_GT(grid->columnCount(), 0);
        expectColumnsWhole(grid);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, WholeGrids, ::testing::ValuesIn(gridCases()),
                         [](const ::testing::TestParamInfo<GridCase> &info) { return std::string(info.param.label); });

// Every registered form with a grid has its views described.
TEST_F(WholeGrids, EveryFormWithAGridIsInTheTable) {
    std::set<QString> covered;
    for (const GridCase &c : gridCases())
        covered.insert(c.form);
    for (const QString &name : zv::forms::registeredForms()) {
        std::unique_ptr<QDialog> form(zv::forms::createForm(name));
        if (form && !form->findChildren<RecordsetGrid *>().isEmpty())
            EXPECT_TRUE(covered.count(name)) << name.toStdString();
    }
}

} // namespace
