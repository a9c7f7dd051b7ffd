// The general filter as each form opens it, with the screen key the form
// passes: what its rows offer the user (Find and Sort, F3 and F4) is written
// out here for each form, not taken from the filter's own table.
#include "activity/ActivityForms.h"
#include "core/FormRegistry.h"
#include "framework/FormBase.h"
#include "masters/FormServices.h"
#include "masters/MasterForms.h"
#include "query/RecordsetGrid.h"
#include "query/frmGeneralFilter.h"
#include "support/FormActions.h"
#include "support/Modal.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using zv::query::frmGeneralFilter;

// The windows F3 and F4 open, by class; "" for none.
const std::string kFind = "zv::query::frmFindNew";
const std::string kSort = "zv::query::frmNewSort";

// What the user met in one filter window a form asked for.
struct Met {
    std::string screenKey;                    // the key the form passed
    bool opened = false;                      // the filter window showed
    bool rowsFound = false;
    bool findShown = false, sortShown = false;
    std::string byF3, byF4;                   // the window each key opened
    std::string byFindButton, bySortButton;   // the same by a click, where the button shows
    bool keysLeftItAsItWas = false;           // F3 and F4 changed nothing the filter shows, told nothing
};

bool shows(frmGeneralFilter *w, const char *button) {
    const QWidget *b = shownButton(w->tlbMiddle(), w->middleButton(QLatin1String(button)));
    return b && b->isVisible() && b->isEnabled();
}

// Everything the filter shows and where it stands.
QStringList filterShows(frmGeneralFilter *w) {
    QStringList s;
    for (QToolBar *bar : {w->tlbMiddle(), w->tbFooter()})
        for (QAction *a : bar->actions())
            s << a->objectName() + (a->isVisible() ? "" : "h") + (a->isEnabled() ? "+" : "-");
    s << (w->inResultMode() ? "result" : "criteria") << w->tlbFooter()->Status();
    if (auto rs = w->mrecGrid())
        s << rs->sortSpec() << QString::number(rs->absolutePosition());
    const auto *model = w->dgdGrid()->gridModel();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            s << model->cellText(r, c);
    s << QString::number(w->dgdGrid()->currentIndex().row());
    return s;
}

// The boxes the user was shown, readable in a failure.
std::string boxesShown(const zv::ui::ScriptedMessageService &messages) {
    return messages.prompts().join(QStringLiteral(" | ")).toStdString();
}

enum Offers { FindAndSort, Neither };

// A form handed the filter: the key it passes, and whether the rows found
// offer Find and Sort. The one-name masters and the holiday list, whose lists
// are short, offer neither; F3 and F4 then do nothing at all. The company
// master offers no Select, so no form passes the companies' key.
struct FormCase {
    const QString *form;
    const char *screenKey;   // nullptr: the form opens no filter
    Offers offers;
};
void PrintTo(const FormCase &c, std::ostream *os) { *os << c.form->toStdString(); }

namespace names = zv::forms::names;
const FormCase kCases[] = {
    {&names::frmDepartment, "F011", Neither},
    {&names::frmDesignation, "F012", Neither},
    {&names::FrmEmp, "EMP", FindAndSort},
    {&names::frmHolidayMaster, "HOLDAY", Neither},
    {&names::frmEmpMngrAssgn, "MNGREMP", FindAndSort},
    {&names::frmActvtyMast, "ACTMASTAS", FindAndSort},
    {&names::frmCompanySetup, nullptr, Neither},
    {&names::frmParameter, nullptr, Neither},
};

class FilterOfEachForm : public ProductionDbTest {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        modCommon::gStartPeriod = "01-Apr-2026";
        modCommon::gEndPeriod = "31-Mar-2027";
        // The program's own windows, the filter among them; each filter a form
        // asks for is recorded with the key the form passed, and met as the
        // user meets it. The wait for the window ends with the form's call:
        // a filter that never shows leaves no wait behind to take a later
        // window for its own.
        zv::fw::FormServices services = zv::masters::formServices();
        services.generalFilter = [this, real = services.generalFilter](const QString &screenKey,
                                                                          const QString &join) {
            met.push_back(Met{.screenKey = screenKey.toStdString()});
            const std::size_t index = met.size() - 1;
            const QObject call;
            onModal<frmGeneralFilter>([this, index](frmGeneralFilter *w) { meet(w, met[index]); }, 200, &call);
            return real(screenKey, join);
        };
        zv::forms::clearRegistry();
        zv::masters::registerForms(services);
        zv::activity::registerForms(services);
    }
    void TearDown() override {
        zv::forms::clearRegistry();
        ProductionDbTest::TearDown();
    }

    // Searches with nothing typed, looks at Find and Sort, presses F3 and F4
    // and clicks whichever of the two shows, then chooses the current row.
    void meet(frmGeneralFilter *w, Met &m) {
        m.opened = true;
        key(*w, Qt::Key_F9);   // the search
        m.rowsFound = w->inResultMode();
        m.findShown = shows(w, "Find");
        m.sortShown = shows(w, "Sort");
        const QStringList before = filterShows(w);
        const qsizetype boxes = messages.shown().size();
        m.byF3 = pressWatching(w, [w] { key(*w, Qt::Key_F3); }).toStdString();
        m.byF4 = pressWatching(w, [w] { key(*w, Qt::Key_F4); }).toStdString();
        m.keysLeftItAsItWas = filterShows(w) == before && messages.shown().size() == boxes;
        if (m.findShown)
            m.byFindButton =
                pressWatching(w, [w] { clickShown(w->tlbMiddle(), w->middleButton("Find")); }).toStdString();
        if (m.sortShown)
            m.bySortButton =
                pressWatching(w, [w] { clickShown(w->tlbMiddle(), w->middleButton("Sort")); }).toStdString();
        key(*w, Qt::Key_F9);   // the footer's Ok: the current row chosen
    }

    std::vector<Met> met;
};

// Every form the registry makes has its case in kCases, whether it opens the
// filter or not: one missing there fails here.
TEST_F(FilterOfEachForm, EveryRegisteredFormHasItsCase) {
    QStringList listed;
    for (const FormCase &c : kCases)
        listed << *c.form;
    QStringList registered = zv::forms::registeredForms();
    registered.sort();
    listed.sort();
    EXPECT_EQ(listed.join(' ').toStdString(), registered.join(' ').toStdString());
}

// Each form on a fresh database, with nothing another form's case left.
class FilterOfForm : public FilterOfEachForm, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FilterOfForm, OffersFindAndSortOnlyWhereItsListIsLong) {
    const FormCase &c = GetParam();
    std::unique_ptr<QDialog> form(zv::forms::createForm(*c.form));
    ASSERT_TRUE(form);
    showForm(*form);   // the holiday list opens its filter here, before it shows
    ASSERT_TRUE(form->isVisible());
    const std::size_t atOpening = met.size();
    key(*form, Qt::Key_F8);   // Select
    EXPECT_EQ(met.size(), c.screenKey ? atOpening + 1 : atOpening) << "F8 asked for no filter, or for one too many";
    const bool offered = c.offers == FindAndSort;
    for (const Met &m : met) {
        SCOPED_TRACE("the filter asked for by the key " + m.screenKey);
        EXPECT_EQ(m.screenKey, c.screenKey ? c.screenKey : "(no filter)");
        EXPECT_TRUE(m.opened) << "the filter never showed; the boxes shown: " << boxesShown(messages);
        if (!m.opened)
            continue;
        EXPECT_TRUE(m.rowsFound);
        EXPECT_EQ(m.findShown, offered);
        EXPECT_EQ(m.sortShown, offered);
        EXPECT_EQ(m.byF3, offered ? kFind : "");
        EXPECT_EQ(m.byF4, offered ? kSort : "");
        EXPECT_EQ(m.byFindButton, offered ? kFind : "");
        EXPECT_EQ(m.bySortButton, offered ? kSort : "");
        if (!offered)
            EXPECT_TRUE(m.keysLeftItAsItWas);
    }
    form.reset();
    EXPECT_TRUE(messages.prompts().isEmpty()) << "the boxes shown: " << boxesShown(messages);
}

INSTANTIATE_TEST_SUITE_P(EachForm, FilterOfForm, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FormCase> &info) { return info.param.form->toStdString(); });

} // namespace
