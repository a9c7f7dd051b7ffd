// Every coded status a form shows in this folder's tests is one its
// description names, with a prefix and a suffix no longer than the longest it
// describes: the tests that press every key of every form keep the
// descriptions whole, and what they describe is what StatusWhole fits. A
// status on a form of the skeleton that no row describes fails as well. The
// query tools' windows (the general filter, the selection list) are no
// registered forms: their statuses are their own.
#include "activity/ActivityUtilityForms.h"
#include "core/AdminForms.h"
#include "framework/FormBase.h"
#include "framework/FormUtilityBase.h"
#include "BareMaster.h"
#include "support/FormActions.h"
#include "reports/ReportForms.h"
#include "DataForms.h"
#include <gtest/gtest-spi.h>
#include <memory>

namespace {

std::string described(const QString &text) { return '"' + text.toStdString() + '"'; }

void checkShown(const QWidget *form, const QString &code, const QString &prefix, const QString &suffix) {
    if (!qobject_cast<const zv::fw::FormBase *>(form))
        return;
    const FormDescription *row = describing(form);
    if (!row) {
        ADD_FAILURE() << form->metaObject()->className() << " shows " << code.toStdString()
                      << " and has no description";
        return;
    }
    const auto status = std::find_if(row->statuses.begin(), row->statuses.end(),
                                     [&](const Status &s) { return s.code == code; });
    if (status == row->statuses.end()) {
        ADD_FAILURE() << row->name.toStdString() << " shows " << code.toStdString()
                      << ", which its description lacks (prefix " << described(prefix) << ", suffix "
                      << described(suffix) << ")";
        return;
    }
    if (prefix.size() > status->prefix.size())
        ADD_FAILURE() << row->name.toStdString() << " shows " << code.toStdString() << " with the prefix "
                      << described(prefix) << ", longer than the described " << described(status->prefix);
    if (suffix.size() > status->suffix.size())
        ADD_FAILURE() << row->name.toStdString() << " shows " << code.toStdString() << " with the suffix "
                      << described(suffix) << ", longer than the described " << described(status->suffix);
}

class ShownStatusesAreDescribed : public ::testing::Environment {
public:
    void SetUp() override { zv::fw::setStatusObserver(checkShown); }
    void TearDown() override { zv::fw::setStatusObserver({}); }
};

[[maybe_unused]] ::testing::Environment *const kShownStatuses =
    ::testing::AddGlobalTestEnvironment(new ShownStatusesAreDescribed);

// Shows a coded status as the forms do.
class StatusUtility : public FormUtilityBase {
public:
    StatusUtility() : FormUtilityBase(nullptr) {}
};

// A form of the skeleton that no row describes.
class Undescribed : public BareMaster {
public:
    explicit Undescribed(zv::fw::FormServices services) : BareMaster(QStringLiteral("Undescribed"), std::move(services)) {}
};

class ShownStatuses : public RegisteredDataForms {};

TEST_F(ShownStatuses, FailTheTestWhereTheFormsDescriptionLacksThem) {
    const std::unique_ptr<QDialog> made(zv::forms::createForm(zv::forms::names::frmCompanySetup));
    auto *form = qobject_cast<zv::fw::FormBase *>(made.get());
    ASSERT_NE(form, nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showForm(*form);
    StatusUtility utility;

    utility.DisplayStatus(QStringLiteral("ZVE128"), &form->tlbFooter, QStringLiteral("Company Name"));
    utility.DisplayStatus(QStringLiteral("ZVE030"), &form->tlbFooter);
    EXPECT_NONFATAL_FAILURE(utility.DisplayStatus(QStringLiteral("ZVE161"), &form->tlbFooter),
                            "frmCompanySetup shows ZVE161, which its description lacks");
    EXPECT_NONFATAL_FAILURE(
        utility.DisplayStatus(QStringLiteral("ZVE128"), &form->tlbFooter, QStringLiteral("Company Name or City")),
        "longer than the described \"Company Name\"");
    EXPECT_NONFATAL_FAILURE(
        utility.DisplayStatus(QStringLiteral("ZVE030"), &form->tlbFooter, {}, QStringLiteral("elsewhere")),
        "with the suffix \"elsewhere\"");

    Undescribed undescribed(answers.forms());
    EXPECT_NONFATAL_FAILURE(utility.DisplayStatus(QStringLiteral("ZVE030"), &undescribed.tlbFooter),
                            " shows ZVE030 and has no description");
}

// Every registered form has one row, found from the form itself; no row
// names a form the program does not register.
TEST_F(ShownStatuses, EveryRegisteredFormHasOneRowFoundFromTheForm) {
    zv::admin::registerForms();
    zv::activity::registerUtilityForms();
    zv::reports::registerForms(answers.forms());
    QStringList rows;
    for (const FormDescription &d : formDescriptions())
        rows << d.name;
    for (const QString &name : zv::forms::registeredForms()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(rows.count(name), 1);
        const std::unique_ptr<QDialog> form(zv::forms::createForm(name));
        ASSERT_TRUE(form);
        EXPECT_EQ(describing(form.get()), describedForm(name)) << form->metaObject()->className();
    }
    for (const QString &row : rows)
        EXPECT_TRUE(zv::forms::isRegistered(row)) << row.toStdString();
}

} // namespace
