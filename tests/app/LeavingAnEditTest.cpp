// Every data form that asks the save question on leaving an edit: Esc asks
// it, No gives the edit up and leaves the form open in view, and the next
// Esc closes the form without asking again. Nothing is written.
#include "activity/ActivityForms.h"
#include "core/FormRegistry.h"
#include "core/frmCheckPswd.h"
#include "framework/DataForm.h"
#include "masters/MasterForms.h"
#include "support/FormActions.h"
#include "support/Modal.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include "DataForms.h"
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <set>

namespace {

struct EditCase {
    const char *label;
    QString form;
    QStringList chosen;        // the filter's answer; when given, Select (F8) first
    QList<Qt::Key> keys;       // the keys that open the edit
    bool password = false;     // the last key asks the administrator's password
    bool company = false;      // the company's row exists
};
void PrintTo(const EditCase &c, std::ostream *os) { *os << c.label; }

const QStringList kMapping{"", "RAVI", "", "3"};
const QStringList kActivity{"5", "", "", ""};

const EditCase kCases[] = {
    {"DepartmentAdd", "frmDepartment", {}, {Qt::Key_F2}},
    {"DepartmentModify", "frmDepartment", {"1", "Accounts"}, {Qt::Key_F3}},
    {"DesignationAdd", "frmDesignation", {}, {Qt::Key_F2}},
    {"DesignationModify", "frmDesignation", {"1", "Clerk"}, {Qt::Key_F3}},
    {"CompanyAdd", "frmCompanySetup", {}, {Qt::Key_F2}},
    {"CompanyModify", "frmCompanySetup", {}, {Qt::Key_F3}, false, true},
    {"ParameterModify", "frmParameter", {}, {Qt::Key_F3}},
    {"EmployeeAdd", "FrmEmp", {}, {Qt::Key_F2}},
    {"EmployeeModify", "FrmEmp", {"E007", "ASHA RAO", "Clerk", "Accounts", "7", "ASHA"}, {Qt::Key_F3}, true},
    {"HolidayLine", "frmHolidayMaster", {"4", "2026"}, {Qt::Key_F5}},
    {"MappingAdd", "frmEmpMngrAssgn", {}, {Qt::Key_F2}},
    {"MappingModify", "frmEmpMngrAssgn", kMapping, {Qt::Key_F3}},
    {"MappingLine", "frmEmpMngrAssgn", kMapping, {Qt::Key_F5}},
    {"MappingAddLine", "frmEmpMngrAssgn", {}, {Qt::Key_F2, Qt::Key_Down, Qt::Key_F5}},
    {"ActivityAdd", "frmActvtyMast", {}, {Qt::Key_F2}},
    {"ActivityModify", "frmActvtyMast", kActivity, {Qt::Key_F3}},
    {"ActivityLine", "frmActvtyMast", kActivity, {Qt::Key_F5}},
};

class LeavingAnEdit : public RegisteredDataForms {
protected:
    QByteArray digest() {
        QFile f(folder->productionDb());
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }
};

class EscNoEsc : public LeavingAnEdit, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EscNoEsc, GivesTheEditUpAndThenCloses) {
    const EditCase &c = GetParam();
    if (c.company)
        insert("INSERT INTO Cmpny_Mast (Cmpny_Name, City) VALUES ('Acme', 'Pune')");
    answers.filter = [&](const QString &) { return c.chosen; };
    QPointer<QDialog> created = zv::forms::createForm(c.form);
    ASSERT_TRUE(created);
    std::unique_ptr<QDialog> form(created.data());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
    ASSERT_NE(data, nullptr);
    showForm(*form);
    if (!c.chosen.isEmpty())
        key(*form, Qt::Key_F8);
    if (c.password)
        onModal<frmCheckPswd>([](frmCheckPswd *prompt) {
            QTest::keyClicks(prompt->txtPassword, "admin");
            QTest::keyClick(prompt->txtPassword, Qt::Key_Return);
        });
    for (Qt::Key k : c.keys)
        key(*form, k);
    ASSERT_TRUE(data->isEditing());
    ASSERT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(" / ").toStdString();
    const QByteArray before = digest();

    messages.answer(zv::ui::vbNo);
    key(*form, Qt::Key_Escape);
    ASSERT_EQ(messages.prompts().size(), 1);
    EXPECT_TRUE(messages.prompts().first().startsWith("Do you want to save the changes you")) << messages.prompts().first().toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(data->isEditing());
    EXPECT_FALSE(data->rowLocked());

    messages.clear();
    key(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(" / ").toStdString();
    EXPECT_EQ(digest(), before);
}

INSTANTIATE_TEST_SUITE_P(DataForms, EscNoEsc, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.label); });

// Every registered data form has its edit in the table above.
TEST_F(LeavingAnEdit, EveryDataFormIsInTheTable) {
    std::set<QString> covered;
    for (const EditCase &c : kCases)
        covered.insert(c.form);
    for (const QString &name : zv::forms::registeredForms()) {
        std::unique_ptr<QDialog> form(zv::forms::createForm(name));
        if (qobject_cast<zv::fw::DataForm *>(form.get()))
            EXPECT_TRUE(covered.count(name)) << name.toStdString();
    }
}

} // namespace
