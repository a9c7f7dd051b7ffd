#pragma once
// Header only: one description of each form the program registers, the one
// table every registry-wide test of this folder reads. A new form joins those
// tests with its row here; a registered form without a row, or a row a test
// finds wrong, fails them.
#include "core/FormRegistry.h"
#include "platform/ui/MessageService.h"
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <vector>

template <class W>
inline W *child(QDialog &form, const char *name) {
    auto *w = form.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void setText(QDialog &form, const char *box, const QString &text) {
    if (auto *b = child<QLineEdit>(form, box); b && b->isEnabled())
        b->setText(text);
}

inline void chooseFirst(QDialog &form, const char *combo) {
    if (auto *c = child<QComboBox>(form, combo); c && c->isEnabled() && c->count() > 0 && c->currentIndex() < 0)
        c->setCurrentIndex(0);
}

// Puts valid values into the boxes a header key opened.
using Fill = std::function<void(QDialog &)>;

// A coded status with the longest prefix and suffix (in characters) the form
// composes for it.
struct Status {
    QString code;
    QString prefix = {};
    QString suffix = {};
};

// A box of an edit that takes free text, by object name; Ok refuses a quote in
// a name or a text that ends up in list texts, whichever way it came in.
enum class Quote { Taken, Refused };
struct TextBox {
    QString name;
    Quote quote = Quote::Taken;
};

// The row an edit locks while it is open.
struct EditRow {
    const char *table = nullptr;   // none: the edit holds no lock
    qint64 key = 0;
};

// One way into an edit, as a user opens it, on the organisation the tests seed
// (support/Organisation.h).
struct Edit {
    const char *label;             // names the test cases: "DepartmentModify"
    QStringList chosen;            // the filter's answer; when given, Select (F8) first
    QList<Qt::Key> keys;           // the keys that open the edit
    bool password = false;         // the last key asks the administrator's password
    bool company = false;          // needs the company's row
    EditRow row = {};
    // Boxes, by object name, given values the save takes (the seeded row lacks them).
    QList<QPair<const char *, QString>> valid = {};
};

// A key that takes the row lock of the record the filter's answer shows (a
// delete's lock is taken after its question, answered Yes).
struct LockKey {
    const char *label;
    QStringList chosen;            // empty: the form shows its record itself
    Qt::Key key;
};

// A view of the form's grids: the filter's answer, and whether they show lines.
struct GridView {
    const char *label;
    QStringList chosen;            // when given, Select (F8) with it
    bool rows = false;
};

// What a form's opening tells when its probe finds a table or a column
// missing. Each of `reads` ("Table", or "Table.Column") is taken away in turn.
struct OpeningProbe {
    QStringList reads;
    QString box;                   // the box's text; empty: the failure told as it is
    QString title = {};
    bool forgetsPath = false;      // the path of the database is forgotten
};

struct FormDescription {
    QString name;                  // as registered
    // A data form's save as a user makes it: the header keys of its edit,
    // each followed by fill, then Ok. Every data form has one.
    QStringList save = {};
    Fill fill = {};
    // The header keys of the edit that changes what the save wrote; none where
    // the form offers no change of it.
    QStringList change = {};
    QString passwordKey = {};      // the header key that asks the administrator's password first
    std::vector<TextBox> textBoxes = {};   // every free-text box the save's and the change's edits open
    std::vector<Edit> edits = {};  // every edit the form opens (add, modify, a line)
    std::vector<LockKey> lockKeys = {};
    std::vector<GridView> grids = {};      // every form with a grid has one at least
    std::vector<Status> statuses = {};     // every status the form can show
    // The opening's probe; every data form has one.
    std::optional<OpeningProbe> probe = {};
};

namespace form_descriptions {

inline std::vector<Status> nameMaster(const QString &field) {
    return {{"ZVE002"}, {"ZVE003"}, {"ZVE004"}, {"ZVE006", field}, {"ZVE008"}, {"ZVE027"}, {"ZVE028"},
            {"ZVE030"}, {"ZVE034"}, {"ZVE035"}, {"ZVE160"}, {"ZVE161"}, {"ZVE164", field}};
}

inline std::vector<Status> monthDateReport(const QString &captionPrefix) {
    return {{"ZVE001"},
            {"ZVE007", captionPrefix + "Month"},
            {"ZVE009", "", "Date"},
            {"ZVE015", "Report is "},
            {"ZVE128", "Target Date"},
            {"ZVE129", "Invalid Date"}};
}

// The probe's boxes, as the user reads them.
inline const QString kCorrupted =
    QStringLiteral("Production Database is corrupted. Please reset the Production Database.");
inline const QString kUnsupported =
    QStringLiteral("Production Database doesn't Support, Please Reset The Production Database");

inline OpeningProbe corrupted(QStringList reads) {
    return {.reads = std::move(reads), .box = kCorrupted, .title = QStringLiteral("Error"), .forgetsPath = true};
}
inline OpeningProbe unsupported(QStringList reads) {
    return {.reads = std::move(reads), .box = kUnsupported, .title = QStringLiteral("Information")};
}

inline const QStringList kEmployee{"E007", "ASHA RAO", "Clerk", "Accounts", "7", "ASHA"};
inline const QStringList kHolidays{"4", "2026"};
inline const QStringList kMapping{"", "RAVI", "", "3"};
inline const QStringList kActivity{"5", "", "", ""};

} // namespace form_descriptions

inline const std::vector<FormDescription> &formDescriptions() {
    namespace names = zv::forms::names;
    using namespace form_descriptions;
    const QStringList add{QStringLiteral("Add")};
    const QStringList modify{QStringLiteral("Modify")};
    static const std::vector<FormDescription> table = {
        {.name = names::frmDepartment,
         .save = add,
         .fill = [](QDialog &f) { setText(f, "txtDeptName", QStringLiteral("Stores")); },
         .change = modify,
         .textBoxes = {{"txtDeptName", Quote::Refused}},
         .edits = {{"DepartmentAdd", {}, {Qt::Key_F2}},
                   {"DepartmentModify", {"1", "Accounts"}, {Qt::Key_F3}, false, false, {"Dept_Mast", 1}}},
         .lockKeys = {{"DepartmentModify", {"1", "Accounts"}, Qt::Key_F3},
                      {"DepartmentDelete", {"9", "Stores"}, Qt::Key_F4}},
         .statuses = nameMaster("Department Name"),
         .probe = corrupted({"Dept_Mast", "Dept_Mast.Edit_Allow"})},
        {.name = names::frmDesignation,
         .save = add,
         .fill = [](QDialog &f) { setText(f, "txtDesgName", QStringLiteral("Keeper")); },
         .change = modify,
         .textBoxes = {{"txtDesgName", Quote::Refused}},
         .edits = {{"DesignationAdd", {}, {Qt::Key_F2}},
                   {"DesignationModify", {"1", "Clerk"}, {Qt::Key_F3}, false, false, {"Desg_Mast", 1}}},
         .lockKeys = {{"DesignationModify", {"1", "Clerk"}, Qt::Key_F3}},
         .statuses = nameMaster("Designation Name"),
         .probe = corrupted({"Desg_Mast", "Desg_Mast.Desg_Name"})},
        {.name = names::frmCompanySetup,
         .save = add,
         .fill =
             [](QDialog &f) {
                 setText(f, "txtcmpnyname", QStringLiteral("Held Works"));
                 setText(f, "txtcity", QStringLiteral("Pune"));
             },
         .change = modify,
         .textBoxes = {{"txtcmpnyname"}, {"txtaddrline1"}, {"txtaddrline2"}, {"txtcity"}, {"txtstate"},
                       {"txtcountry"}, {"txtzipcode"}, {"txtweb"}},
         .edits = {{"CompanyAdd", {}, {Qt::Key_F2}},
                   {"CompanyModify", {}, {Qt::Key_F3}, false, true, {"Cmpny_Mast", 1}}},
         .lockKeys = {{"CompanyModify", {}, Qt::Key_F3}},
         .statuses = {{"ZVE002"}, {"ZVE003"}, {"ZVE004"}, {"ZVE011"}, {"ZVE027"}, {"ZVE030"}, {"ZVE035"},
                      {"ZVE128", "Company Name"}},
         .probe = corrupted({"Cmpny_Mast", "Cmpny_Mast.Sys_Lock_Num"})},
        {.name = names::frmParameter,
         .save = modify,
         .fill = [](QDialog &f) { setText(f, "dtpStartPeriod", QStringLiteral("01-Apr-2027")); },
         .edits = {{"ParameterModify", {}, {Qt::Key_F3}, false, false, {"Parm", 1}}},
         .lockKeys = {{"ParameterModify", {}, Qt::Key_F3}},
         .statuses = {{"ZVE002"}, {"ZVE009", "", "Date"}, {"ZVE019", "Year", "9998"}, {"ZVE027"},
                      {"ZVE029", "Year", "2000"}, {"ZVE030"}, {"ZVE035"}, {"ZVE128", "Start Period"},
                      {"ZVE129", "Invalid Date"}},
         .probe = OpeningProbe{.reads = {"Parm", "Parm.DB_Check"}}},
        {.name = names::FrmEmp,
         .save = add,
         .fill =
             [](QDialog &f) {
                 setText(f, "txtEmpno", QStringLiteral("E900"));
                 setText(f, "txtEmpName", QStringLiteral("HELD PERSON"));
                 chooseFirst(f, "CboDepartment");
                 chooseFirst(f, "cmbDesignation");
                 setText(f, "txtemail", QStringLiteral("held@example.com"));
                 setText(f, "txtUserID", QStringLiteral("HELD"));
                 setText(f, "txtEmpPassWord", QStringLiteral("pass1"));
                 setText(f, "txtConfirmPassword", QStringLiteral("pass1"));
             },
         .change = modify,
         .passwordKey = QStringLiteral("Modify"),
         .textBoxes = {{"txtEmpName"}, {"txtemail"}},
         .edits = {{"EmployeeAdd", {}, {Qt::Key_F2}},
                   {"EmployeeModify",
                    kEmployee,
                    {Qt::Key_F3},
                    true,
                    false,
                    {"Emp_Mast", 7},
                    {{"txtEmpPassWord", "pass1"}, {"txtConfirmPassword", "pass1"}}}},
         .lockKeys = {{"EmployeeDelete", kEmployee, Qt::Key_F4}},
         .statuses = {{"ZVE002"}, {"ZVE003"}, {"ZVE004"}, {"ZVE006", "Employee Name"}, {"ZVE007", "Employee Name"},
                      {"ZVE008"}, {"ZVE013"}, {"ZVE021"}, {"ZVE022"}, {"ZVE027"}, {"ZVE028"}, {"ZVE030"},
                      {"ZVE034"}, {"ZVE035"}, {"ZVE128", " Confirm Password"}, {"ZVE165", "Department"},
                      {"ZVE166"}},
         .probe = corrupted({"Emp_Mast", "Emp_Mast.Email_ID"})},
        {.name = names::frmHolidayMaster,
         .save = {QStringLiteral("DetailAdd")},
         .fill =
             [](QDialog &f) {
                 setText(f, "dtpHolDate", QStringLiteral("15-Aug-2026"));
                 setText(f, "txtHolidayDescription", QStringLiteral("Independence Day"));
             },
         .textBoxes = {{"txtHolidayDescription"}},
         .edits = {{"HolidayLine", kHolidays, {Qt::Key_F5}}},
         .lockKeys = {{"HolidayDetailDelete", kHolidays, Qt::Key_F7}},
         .grids = {{"HolidaysEmpty", {"6", "2027"}}, {"HolidaysShown", kHolidays, true}},
         .statuses = {{"ZVE003"}, {"ZVE004"}, {"ZVE006", "Holiday "}, {"ZVE008"}, {"ZVE009", "", "Year"}, {"ZVE028"},
                      {"ZVE034", "Cannot delete,"}, {"ZVE041"}, {"ZVE128", "Holiday Date"},
                      {"ZVE129", "Invalid Date"}, {"ZVE145"}},
         .probe = unsupported({"Holday_List_Hdr", "Holday_List_Det", "Holday_List_Det.Holday_Desc"})},
        {.name = names::frmEmpMngrAssgn,
         .save = {QStringLiteral("Add"), QStringLiteral("DetailAdd")},
         .fill =
             [](QDialog &f) {
                 chooseFirst(f, "cmbManager");
                 chooseFirst(f, "cmbEmpName");
             },
         .change = {QStringLiteral("Modify"), QStringLiteral("DetailModify")},
         .edits = {{"MappingAdd", {}, {Qt::Key_F2}},
                   {"MappingModify", kMapping, {Qt::Key_F3}, false, false, {"Emp_Spvr_Mapg_Hdr", 3}},
                   {"MappingLine", kMapping, {Qt::Key_F5, Qt::Key_Down}, false, false, {"Emp_Spvr_Mapg_Hdr", 3}},
                   {"MappingAddLine", {}, {Qt::Key_F2, Qt::Key_Down, Qt::Key_F5}}},
         .lockKeys = {{"MappingModify", kMapping, Qt::Key_F3}, {"MappingDelete", kMapping, Qt::Key_F4}},
         .grids = {{"MappingOpened", {}}, {"MappingShown", kMapping, true}},
         .statuses = {{"ZVE002"}, {"ZVE003"}, {"ZVE004"}, {"ZVE006", "Manager Name"}, {"ZVE007", "Employee Name"},
                      {"ZVE008"}, {"ZVE027"}, {"ZVE028"}, {"ZVE030"}, {"ZVE034", "Cannot Modify. "},
                      {"ZVE128", "Employee Details"}, {"ZVE157"}, {"ZVE158"}},
         .probe = unsupported({"Emp_Spvr_Mapg_Hdr", "Emp_Spvr_Mapg_Det", "Emp_Spvr_Mapg_Det.Sys_Mapg_Line_Num"})},
        {.name = names::frmActvtyMast,
         .save = add,
         .fill =
             [](QDialog &f) {
                 setText(f, "txtActDesc", QStringLiteral("Held review"));
                 setText(f, "txtRemarks", QStringLiteral("Weekly"));
             },
         .change = modify,
         .textBoxes = {{"txtActDesc", Quote::Refused}, {"txtRemarks", Quote::Refused}},
         .edits = {{"ActivityAdd", {}, {Qt::Key_F2}},
                   {"ActivityModify",
                    kActivity,
                    {Qt::Key_F3},
                    false,
                    false,
                    {"Actvty_Mast", 5},
                    {{"txtEntryDate", "05-Sep-2026"}}},
                   {"ActivityLine", kActivity, {Qt::Key_F5}},
                   {"ActivityLineModify", kActivity, {Qt::Key_F6}, false, false, {"Actvty_Mast", 5}}},
         .lockKeys = {{"ActivityModify", kActivity, Qt::Key_F3},
                      {"ActivityDelete", kActivity, Qt::Key_F4},
                      {"ActivityDetailModify", kActivity, Qt::Key_F6},
                      {"ActivityDetailDelete", kActivity, Qt::Key_F7}},
         .grids = {{"ActivityOpened", {}}, {"ActivityShown", kActivity, true}},
         .statuses = {{"ZVE002"}, {"ZVE003"}, {"ZVE006", "This Record "}, {"ZVE008"}, {"ZVE009", "", "Date"},
                      {"ZVE014"}, {"ZVE019", "Date Of Entry", "Activity Start Date"}, {"ZVE027"}, {"ZVE028"},
                      {"ZVE029", "Activity Start Date", "Last Generated Date"}, {"ZVE030"},
                      {"ZVE034", "Cannot modify."}, {"ZVE119", "At least any one of the Monthly Date"},
                      {"ZVE128", "Activity Description"}, {"ZVE129", "Invalid Date"},
                      {"ZVE165", "Responsible Person"}, {"ZVE175"}, {"ZVE176"}, {"ZVE177"}},
         // Its own wording: no full stop.
         .probe = OpeningProbe{.reads = {"Actvty_Mast", "Actvty_Mast_Det", "Actvty_Mast_Freq",
                                         "Actvty_Mast.Sys_Lock_Num", "Actvty_Mast_Freq.Dow"},
                               .box = QStringLiteral("Production Database is corrupted. Please reset the "
                                                     "Production Database"),
                               .title = QStringLiteral("Error"),
                               .forgetsPath = true}},
        {.name = names::frmViewActivity, .grids = {{"DayViewOpened", {}}}},
        {.name = names::frmGenReportDev3,
         .statuses = {{"ZVE001"}, {"ZVE007", "Month"}, {"ZVE009", "", "Month"}, {"ZVE015", "Report is "},
                      {"ZVE043", "Report is "}, {"ZVE165", "Month"}},
         .probe = corrupted({"actvty_mnth_hdr", "actvty_mnth_det", "temp_mchklist", "actvty_mnth_hdr.Sys_Lock",
                             "actvty_mnth_det.Day31", "temp_mchklist.A31"})},
        {.name = names::frmGenReportDev4, .statuses = {{"ZVE001"}, {"ZVE015", "Report is "}}},
        {.name = names::frmGenReport, .statuses = monthDateReport("Target ")},
        {.name = names::frmGenReport1, .statuses = monthDateReport("")},
        {.name = names::frmGenReport2, .statuses = {{"DB001"}, {"DB015", "Report is "}, {"ZVE007", "Month"}}},
        // The administration windows: no footer, no status line.
        {.name = names::frmDBPathSetting},
        {.name = names::frmBackup},
        {.name = names::frmRestore},
        {.name = names::frmChangePswd},
        {.name = names::frmLastGnrDateUpdation},
    };
    return table;
}

// The form's row; null when it has none.
inline const FormDescription *describedForm(const QString &name) {
    for (const FormDescription &d : formDescriptions())
        if (d.name == name)
            return &d;
    return nullptr;
}

// The row of a form made from the registry: each form's class bears its
// registered name (a namespace aside). Null when no row has its name.
inline const FormDescription *describing(const QWidget *form) {
    if (!form)
        return nullptr;
    QString cls = QString::fromLatin1(form->metaObject()->className());
    if (const qsizetype at = cls.lastIndexOf(QLatin1String("::")); at >= 0)
        cls = cls.mid(at + 2);
    return describedForm(cls);
}

// The one box a form's opening showed when its probe met a failure with that
// number: the form's box, or the failure told as it is.
inline void expectProbeBox(const zv::ui::ShownMessage &box, const OpeningProbe &probe, long number) {
    if (probe.box.isEmpty()) {
        EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error Number is ") + QString::number(number)))
            << box.prompt.toStdString();
        EXPECT_EQ(box.buttons, zv::ui::vbOKOnly + zv::ui::vbCritical);
        return;
    }
    EXPECT_EQ(box.prompt.toStdString(), probe.box.toStdString());
    EXPECT_EQ(box.title.toStdString(), probe.title.toStdString());
    EXPECT_EQ(box.buttons, zv::ui::vbOKOnly + zv::ui::vbCritical);
}

// The general filter's answer for the form on the organisation the tests
// seed: the row the first of its edits, lock keys and grid views that chooses
// one chooses. Empty where none does.
inline QStringList filterAnswer(const QString &form) {
    const FormDescription *d = describedForm(form);
    if (!d)
        return {};
    for (const Edit &e : d->edits)
        if (!e.chosen.isEmpty())
            return e.chosen;
    for (const LockKey &k : d->lockKeys)
        if (!k.chosen.isEmpty())
            return k.chosen;
    for (const GridView &g : d->grids)
        if (!g.chosen.isEmpty())
            return g.chosen;
    return {};
}

// One item of a list of a form's description (an edit, a lock key, a grid
// view) with its form's name: a case of a test over every form.
template <class Item>
struct OfForm : Item {
    QString form;
};
template <class Item>
void PrintTo(const OfForm<Item> &c, std::ostream *os) {
    *os << c.label;
}

// Every item of that list of every description, in the table's order.
template <class Item>
std::vector<OfForm<Item>> casesOf(std::vector<Item> FormDescription::*list) {
    std::vector<OfForm<Item>> all;
    for (const FormDescription &d : formDescriptions())
        for (const Item &item : d.*list)
            all.push_back({item, d.name});
    return all;
}
