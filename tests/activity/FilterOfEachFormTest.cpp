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
#include <QToolBar>
#include <memory>
#include <string>
#include <vector>

namespace {

using zv::query::frmGeneralFilter;

// The windows F3 and F4 open, by class; "" for none.
const std::string kFind = "zv::query::frmFindNew";
const std::string kSort = "zv::query::frmNewSort";

// What the user met in one filter window a form opened.
struct Met {
    std::string screenKey;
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

class FilterOfEachForm : public ProductionDbTest {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        modCommon::gStartPeriod = "01-Apr-2026";
        modCommon::gEndPeriod = "31-Mar-2027";
        // The program's own windows, the filter among them; each filter a form
        // opens is met as the user meets it, with the key the form passed.
        zv::fw::FormServices services = zv::masters::formServices();
        services.generalFilter = [this, real = services.generalFilter](const QString &screenKey,
                                                                          const QString &join) {
            onModal<frmGeneralFilter>([this, screenKey](frmGeneralFilter *w) { meet(w, screenKey); });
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
    void meet(frmGeneralFilter *w, const QString &screenKey) {
        Met m;
        m.screenKey = screenKey.toStdString();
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
        met.push_back(m);
        key(*w, Qt::Key_F9);   // the footer's Ok: the current row chosen
    }

    std::vector<Met> met;
};

// Each form handed the filter: the key it passes, and whether the rows found
// offer Find and Sort. The one-name masters and the holiday list, whose lists
// are short, offer neither; F3 and F4 then do nothing at all. The company
// master offers no Select, so no form passes the companies' key. A form made
// with the filter and missing here fails.
TEST_F(FilterOfEachForm, OffersFindAndSortOnlyWhereItsListIsLong) {
    namespace names = zv::forms::names;
    enum Offers { FindAndSort, Neither };
    const struct {
        const QString &form;
        const char *screenKey;   // nullptr: the form opens no filter
        Offers offers;
    } cases[] = {
        {names::frmDepartment, "F011", Neither},
        {names::frmDesignation, "F012", Neither},
        {names::FrmEmp, "EMP", FindAndSort},
        {names::frmHolidayMaster, "HOLDAY", Neither},
        {names::frmEmpMngrAssgn, "MNGREMP", FindAndSort},
        {names::frmActvtyMast, "ACTMASTAS", FindAndSort},
        {names::frmCompanySetup, nullptr, Neither},
        {names::frmParameter, nullptr, Neither},
    };
    QStringList listed;
    for (const auto &c : cases)
        listed << c.form;
    QStringList registered = zv::forms::registeredForms();
    registered.sort();
    listed.sort();
    EXPECT_EQ(listed.join(' ').toStdString(), registered.join(' ').toStdString());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        met.clear();
        std::unique_ptr<QDialog> form(zv::forms::createForm(c.form));
        ASSERT_TRUE(form);
        showForm(*form);   // the holiday list opens its filter here, before it shows
        ASSERT_TRUE(form->isVisible());
        const std::size_t atOpening = met.size();
        key(*form, Qt::Key_F8);   // Select
        EXPECT_EQ(met.size(), c.screenKey ? atOpening + 1 : atOpening) << "F8 opened no filter, or one too many";
        const bool offered = c.offers == FindAndSort;
        for (const Met &m : met) {
            SCOPED_TRACE(m.screenKey);
            EXPECT_EQ(m.screenKey, c.screenKey ? c.screenKey : "(no filter)");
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
    }
    EXPECT_EQ(messages.prompts(), QStringList());
}

} // namespace
