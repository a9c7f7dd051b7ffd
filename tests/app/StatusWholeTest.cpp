// Every form the program registers shows every status it can show whole, at
// the size it opens with: the message wraps onto further lines and the footer
// gets the room for them, the window as wide as it opened, the fields keeping
// their room, and no word hidden.
//
// The table holds, for each form with a status line, every code it can show
// with the longest prefix and suffix it composes for it, and the sources
// whose codes it can show; a code in those sources missing from the table
// fails, so that a new status cannot be forgotten here.
#include "activity/ActivityForms.h"
#include "activity/ActivityUtilityForms.h"
#include "core/AdminForms.h"
#include "core/FormRegistry.h"
#include "framework/FormBase.h"
#include "framework/FormUtilityBase.h"
#include "masters/MasterForms.h"
#include "platform/ui/StatusLabel.h"
#include "reports/ReportForms.h"
#include "support/FontFor.h"
#include "support/FormActions.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Status {
    QString code;
    QString prefix;
    QString suffix;
};

struct FormStatuses {
    // Under src/: the files whose status codes the form can show.
    QStringList sources;
    std::vector<Status> statuses;
};

const QStringList kMasterForm{"framework/MasterForm.cpp"};
const QStringList kHeaderDetailWrites{"framework/HeaderDetailForm.cpp", "framework/HeaderDetailForm.h"};
const QStringList kReportForm{"framework/ReportForm.cpp", "reports/ReportFilterForm.cpp"};
const QStringList kMonthDateFilter{"reports/MonthDateFilterForm.cpp"};

std::vector<Status> nameMaster(const QString &field) {
    return {{"ZVE002"}, {"ZVE003"}, {"ZVE004"}, {"ZVE006", field}, {"ZVE008"}, {"ZVE027"}, {"ZVE028"},
            {"ZVE030"}, {"ZVE034"}, {"ZVE035"}, {"ZVE160"}, {"ZVE161"}, {"ZVE164", field}};
}

std::vector<Status> monthDateReport(const QString &captionPrefix) {
    return {{"ZVE001"},
            {"ZVE007", captionPrefix + "Month"},
            {"ZVE009", "", "Date"},
            {"ZVE015", "Report is "},
            {"ZVE128", "Target Date"},
            {"ZVE129", "Invalid Date"}};
}

const std::map<QString, FormStatuses> &table() {
    namespace names = zv::forms::names;
    static const std::map<QString, FormStatuses> t = {
        {names::frmDepartment, {QStringList{"masters/NameMaster.cpp"} + kMasterForm, nameMaster("Department Name")}},
        {names::frmDesignation, {QStringList{"masters/NameMaster.cpp"} + kMasterForm, nameMaster("Designation Name")}},
        {names::frmCompanySetup,
         {QStringList{"masters/frmCompanySetup.cpp"} + kMasterForm,
          {{"ZVE002"}, {"ZVE003"}, {"ZVE004"}, {"ZVE011"}, {"ZVE027"}, {"ZVE030"}, {"ZVE035"},
           {"ZVE128", "Company Name"}}}},
        {names::frmParameter,
         {QStringList{"masters/frmParameter.cpp"} + kMasterForm,
          {{"ZVE002"}, {"ZVE009", "", "Date"}, {"ZVE019", "Year", "9998"}, {"ZVE027"}, {"ZVE029", "Year", "2000"},
           {"ZVE030"}, {"ZVE035"}, {"ZVE128", "Start Period"}, {"ZVE129", "Invalid Date"}}}},
        {names::frmHolidayMaster,
         {QStringList{"masters/frmHolidayMaster.cpp"} + kHeaderDetailWrites,
          {{"ZVE003"}, {"ZVE004"}, {"ZVE006", "Holiday "}, {"ZVE008"}, {"ZVE009", "", "Year"}, {"ZVE028"},
           {"ZVE034", "Cannot delete,"}, {"ZVE041"}, {"ZVE128", "Holiday Date"}, {"ZVE129", "Invalid Date"},
           {"ZVE145"}}}},
        {names::frmEmpMngrAssgn,
         {QStringList{"masters/frmEmpMngrAssgn.cpp"} + kHeaderDetailWrites,
          {{"ZVE002"}, {"ZVE003"}, {"ZVE004"}, {"ZVE006", "Manager Name"}, {"ZVE007", "Employee Name"}, {"ZVE008"},
           {"ZVE027"}, {"ZVE028"}, {"ZVE030"}, {"ZVE034", "Cannot Modify. "}, {"ZVE128", "Employee Details"},
           {"ZVE157"}, {"ZVE158"}}}},
        {names::FrmEmp,
         {QStringList{"masters/FrmEmp.cpp"} + kMasterForm,
          {{"ZVE002"}, {"ZVE003"}, {"ZVE004"}, {"ZVE006", "Employee Name"}, {"ZVE007", "Employee Name"},
           {"ZVE008"}, {"ZVE013"}, {"ZVE021"}, {"ZVE022"}, {"ZVE027"}, {"ZVE028"}, {"ZVE030"}, {"ZVE034"},
           {"ZVE035"}, {"ZVE128", " Confirm Password"}, {"ZVE165", "Department"}, {"ZVE166"}}}},
        {names::frmActvtyMast,
         {{"activity/frmActvtyMast.cpp", "activity/ActivityLines.cpp", "activity/ActivityRules.cpp"},
          {{"ZVE002"}, {"ZVE003"}, {"ZVE006", "This Record "}, {"ZVE008"}, {"ZVE009", "", "Date"}, {"ZVE014"},
           {"ZVE019", "Date Of Entry", "Activity Start Date"}, {"ZVE027"}, {"ZVE028"},
           {"ZVE029", "Activity End Date", "Last Generated Date"}, {"ZVE030"}, {"ZVE034", "Cannot modify."}, {"ZVE119", "At least any one of the Monthly Date"},
           {"ZVE128", "Activity Description"}, {"ZVE129", "Invalid Date"}, {"ZVE165", "Responsible Person"},
           {"ZVE175"}, {"ZVE176"}, {"ZVE177"}}}},
        {names::frmGenReportDev3,
         {QStringList{"reports/frmGenReportDev3.cpp"} + kReportForm,
          {{"ZVE001"}, {"ZVE007", "Month"}, {"ZVE009", "", "Month"}, {"ZVE015", "Report is "},
           {"ZVE043", "Report is "}, {"ZVE165", "Month"}}}},
        {names::frmGenReportDev4,
         {QStringList{"reports/frmGenReportDev4.cpp"} + kReportForm, {{"ZVE001"}, {"ZVE015", "Report is "}}}},
        {names::frmGenReport,
         {QStringList{"reports/frmGenReport.cpp"} + kMonthDateFilter + kReportForm, monthDateReport("Target ")}},
        {names::frmGenReport1,
         {QStringList{"reports/frmGenReport1.cpp"} + kMonthDateFilter + kReportForm, monthDateReport("")}},
        {names::frmGenReport2,
         {QStringList{"reports/frmGenReport2.cpp"} + kReportForm,
          {{"DB001"}, {"DB015", "Report is "}, {"ZVE007", "Month"}}}},
    };
    return t;
}

// The codes a source can show: the codes it names, and those of the shared
// routines it calls (a blank check by its mode, the password length, a
// duplicate, a delete, a date box).
QSet<QString> codesIn(const QString &source) {
    QFile f(QStringLiteral(ZV_SOURCE_DIR "/src/") + source);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no source " << source.toStdString();
        return {};
    }
    const QString text = QString::fromUtf8(f.readAll());
    QSet<QString> codes;
    static const QRegularExpression named(QStringLiteral("\"((?:ZVE|KRE|DB)\\d{3})\""));
    for (const auto &m : named.globalMatch(text))
        codes << m.captured(1);
    static const QRegularExpression blank(QStringLiteral("CheckNullText\\([^;]*,\\s*([0-2])\\)"));
    for (const auto &m : blank.globalMatch(text))
        codes << QStringList{"ZVE007", "ZVE164", "ZVE165"}.at(m.captured(1).toInt());
    const std::pair<const char *, QStringList> routines[] = {
        {"ChequePswdLengthTest(", {"ZVE022"}},
        {"ChequeDuplicateRecord(", {"ZVE006"}},
        {"utility.DeleteRecord(", {"ZVE028", "ZVE030"}},
        {"validateDate(", {"ZVE128", "ZVE129"}},
    };
    for (const auto &[call, shown] : routines)
        if (text.contains(QLatin1String(call)))
            for (const QString &c : shown)
                codes << c;
    return codes;
}

// Shows a coded status as the forms do.
class StatusUtility : public FormUtilityBase {
public:
    StatusUtility() : FormUtilityBase(nullptr) {}
};

class StatusWhole : public ProductionDbTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        // The holiday list the Holiday Master opens on (its filter opens first).
        answers.filter = [](const QString &screen) {
            return screen == QLatin1String("HOLDAY") ? QStringList{"4", "2026"} : QStringList();
        };
        zv::forms::clearRegistry();
        zv::admin::registerForms();
        zv::masters::registerForms(answers.forms());
        zv::activity::registerForms(answers.forms());
        zv::activity::registerUtilityForms();
        zv::reports::registerForms(answers.forms());
    }
    void TearDown() override {
        zv::forms::clearRegistry();
        ProductionDbTest::TearDown();
    }
};

QString composed(zv::db::Connection &c, const Status &s) {
    const auto rs = c.query(QStringLiteral("SELECT Err_Msg FROM Err_Msg WHERE Err_Code = ?"), {s.code});
    if (rs.isEmpty())
        return {};
    return s.code + " - " + s.prefix + " " + rs.valueAt(0, 0).toString() + " " + s.suffix;
}

} // namespace

TEST_F(StatusWhole, TheTableHasEveryCodeEachFormsSourcesShow) {
    for (const auto &[form, entry] : table()) {
        SCOPED_TRACE(form.toStdString());
        QSet<QString> inTable;
        for (const Status &s : entry.statuses)
            inTable << s.code;
        for (const QString &source : entry.sources)
            for (const QString &code : codesIn(source))
                EXPECT_TRUE(inTable.contains(code)) << source.toStdString() << " shows " << code.toStdString();
        for (const Status &s : entry.statuses)
            EXPECT_FALSE(composed(other, s).isEmpty()) << s.code.toStdString() << " has no message";
    }
}

namespace {

// Shows each status of the table on each registered form, opened afresh at
// the application's font; returns how many were shown.
int showEveryStatus(zv::db::Connection &other, const QString &tag) {
    StatusUtility utility;
    int checked = 0;
    for (const QString &name : zv::forms::registeredForms()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QDialog> dialog(zv::forms::createForm(name));
        if (!dialog) {
            ADD_FAILURE() << "not registered";
            continue;
        }
        auto *form = qobject_cast<zv::fw::FormBase *>(dialog.get());
        if (!form) {
            // A window without a footer has no status line to fit.
            EXPECT_EQ(dialog->findChild<zv::ui::StatusLabel *>(), nullptr);
            EXPECT_EQ(table().count(name), 0u);
            continue;
        }
        if (table().count(name) != 1) {
            ADD_FAILURE() << "a form with a status line that the table lacks";
            continue;
        }
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*form);
        if (!form->isVisible()) {
            ADD_FAILURE() << "the form did not open";
            continue;
        }
        auto *label = qobject_cast<zv::ui::StatusLabel *>(form->lblStatus);
        if (!label) {
            ADD_FAILURE() << "the status line is no StatusLabel";
            continue;
        }
        const QSize opened = form->size();
        const QSize fields = form->Frame1->size();
        for (const Status &s : table().at(name).statuses) {
            const QString text = composed(other, s);
            SCOPED_TRACE(text.toStdString());
            utility.DisplayStatus(s.code, &form->tlbFooter, s.prefix, s.suffix);
            QCoreApplication::processEvents();
            EXPECT_EQ(label->text(), text);
            EXPECT_TRUE(label->isVisible());
            // Never wider; the fields keep their room.
            EXPECT_EQ(form->width(), opened.width());
            EXPECT_GE(form->height(), opened.height());
            EXPECT_EQ(form->Frame1->size(), fields);
            // The line lies within the window, below the footer's buttons.
            EXPECT_TRUE(form->rect().contains(label->geometry()))
                << "the line at " << label->geometry().y() << "+" << label->height() << " in " << form->height();
            EXPECT_LE(form->tbFooter->geometry().bottom(), label->geometry().top());
            // Every word within the line's width, every line within its height.
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            const QFontMetrics metrics(label->font());
            const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                      int(label->alignment()) | Qt::TextWordWrap, text);
            EXPECT_LE(needed.width(), room.width());
            EXPECT_LE(needed.height(), room.height()) << "the line has room for " << room.height() / metrics.lineSpacing()
                                                      << " line(s) of " << needed.height() / metrics.lineSpacing();
            ++checked;
            // ZV_SCREENSHOTS=<folder>: a picture of each, to look at.
            if (const QString folder = qEnvironmentVariable("ZV_SCREENSHOTS"); !folder.isEmpty())
                form->grab().save(folder + "/" + tag + "-" + name + "-" + s.code + ".png");
        }
        form->close();
    }
    return checked;
}

int statusesInTable() {
    int statuses = 0;
    for (const QString &name : zv::forms::registeredForms())
        if (table().count(name))
            statuses += int(table().at(name).statuses.size());
    return statuses;
}

} // namespace

TEST_F(StatusWhole, EveryFormShowsEveryStatusWholeAtItsOpeningSize) {
    EXPECT_EQ(showEveryStatus(other, "font"), statusesInTable());
}

// A larger font than the platform's (a user's setting, a screen with more
// dots to the inch) wraps more of them: still whole.
TEST_F(StatusWhole, EveryStatusIsWholeAtALargerFontToo) {
    const FontFor font(FontFor::largest());
    EXPECT_EQ(showEveryStatus(other, "larger"), statusesInTable());
}
