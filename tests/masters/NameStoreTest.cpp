#include "MasterFixture.h"
#include "masters/NameStore.h"

using zv::masters::NameStore;
using zv::masters::NameTable;

namespace {

class NameStoreTest : public MasterTest {};

// A row is in use exactly when a table the name table lists as referring to
// it names the row: every listed table is looked at, and a table that nothing
// refers to lets every row go.
TEST_F(NameStoreTest, ARowIsInUseWhenATableReferringToItNamesIt) {
    const qint64 used = insert("INSERT INTO Dept_Mast (Dept_Desc) VALUES ('Sales')");
    const qint64 free = insert("INSERT INTO Dept_Mast (Dept_Desc) VALUES ('Stores')");
    employeeIn(used, 0);
    struct Case {
        const char *label;
        QStringList referredToBy;
        bool usedInUse;
    } const cases[] = {
        {"the program's departments", zv::masters::kDepartments.referredToBy, true},
        {"the employees after another table", {QStringLiteral("Actvty_Mast_Det"), QStringLiteral("Emp_Mast")}, true},
        {"a table that refers elsewhere only", {QStringLiteral("Actvty_Mast_Det")}, false},
        {"nothing refers to it", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        NameTable table = zv::masters::kDepartments;
        table.referredToBy = c.referredToBy;
        NameStore store(db(), table);
        EXPECT_EQ(store.inUse(used), c.usedInUse);
        EXPECT_FALSE(store.inUse(free));
    }
}

} // namespace
