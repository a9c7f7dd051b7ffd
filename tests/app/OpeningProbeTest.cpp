// Every form whose opening probes its tables, opened as the main window opens
// it with a table or a column its probe reads taken away (each in turn), with
// its database open and with it closed (as a backup leaves it, so that the
// opening opens it itself): the form says so in its own box, exactly as its
// description words it, once, forgets the database's path where its box says
// to reset it, and ends, never shown. Every data form has a probe.
#include "activity/ActivityForms.h"
#include "core/FormRegistry.h"
#include "framework/DataForm.h"
#include "masters/MasterForms.h"
#include "platform/db/DbError.h"
#include "reports/ReportForms.h"
#include "support/Modal.h"
#include "support/ProductionDbTest.h"
#include "FormDescriptions.h"
#include "support/ShownBox.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScopedPointer>
#include <string>
#include <vector>

namespace {

struct MissingCase {
    QString form;
    QString gone;           // "Table" or "Table.Column"
    bool closedFirst = false;
};

void PrintTo(const MissingCase &c, std::ostream *os) {
    *os << c.form.toStdString() << " without " << c.gone.toStdString() << (c.closedFirst ? ", unopened" : "");
}

class RegisteredForms : public ProductionDbTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        zv::forms::clearRegistry();
        zv::masters::registerForms(answers.forms());
        zv::activity::registerForms(answers.forms());
        zv::reports::registerForms(answers.forms());
    }
    void TearDown() override {
        zv::forms::clearRegistry();
        ProductionDbTest::TearDown();
    }
};

class ProbeAtOpening : public RegisteredForms, public ::testing::WithParamInterface<MissingCase> {
protected:
    // Renamed away, so that nothing else about the file changes.
    void takeAway(const QString &gone) {
        const QStringList parts = gone.split(QLatin1Char('.'));
        if (parts.size() == 1)
            other.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(parts[0]));
        else
            other.execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2_gone").arg(parts[0], parts[1]));
    }
};

TEST_P(ProbeAtOpening, AMissingTableOrColumnIsToldInTheFormsOwnBoxAndTheFormEndsUnshown) {
    const MissingCase c = GetParam();
    const OpeningProbe &probe = *describedForm(c.form)->probe;
    if (c.closedFirst)
        modCommon::CloseMainConnection();
    ASSERT_NO_THROW(takeAway(c.gone));
    messages.clear();

    QPointer<QDialog> form = zv::forms::createForm(c.form);
    ASSERT_TRUE(form);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    ShowWatch shows;
    form->installEventFilter(&shows);
    form->show();
    QApplication::processEvents();

    EXPECT_EQ(shows.shown, 0) << "the form whose probe failed was shown";
    EXPECT_FALSE(form && form->isVisible());
    ASSERT_EQ(messages.shown().size(), 1) << messages.prompts().join(QStringLiteral(" | ")).toStdString();
    const long number = c.gone.contains(QLatin1Char('.')) ? zv::db::err::ColumnMissing : zv::db::err::TableMissing;
    expectProbeBox(shownBox(messages, 0), probe, number);
    EXPECT_EQ(modCommon::gDBPath, probe.forgetsPath ? QString() : folder->productionDb());
    if (form && form->isVisible())
        endModal(form);
    delete form.data();
}

std::vector<MissingCase> missingCases() {
    std::vector<MissingCase> all;
    for (const FormDescription &d : formDescriptions())
        if (d.probe)
            for (const QString &gone : d.probe->reads)
                for (bool closedFirst : {false, true})
                    all.push_back({d.name, gone, closedFirst});
    return all;
}

std::string missingName(const ::testing::TestParamInfo<MissingCase> &info) {
    QString gone = info.param.gone;
    return (info.param.form + QLatin1Char('_') + gone.replace(QLatin1Char('.'), QLatin1Char('_')) +
            (info.param.closedFirst ? QStringLiteral("_Unopened") : QString()))
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryProbe, ProbeAtOpening, ::testing::ValuesIn(missingCases()), missingName);

// A data form without a probe in its description would open on a file that
// lacks its tables: each one has a probe, and each reads a table at least.
class EveryDataForm : public RegisteredForms {};

TEST_F(EveryDataForm, HasAProbeInItsDescription) {
    int dataForms = 0;
    for (const QString &name : zv::forms::registeredForms()) {
        QScopedPointer<QDialog> form(zv::forms::createForm(name));
        if (!qobject_cast<zv::fw::DataForm *>(form.data()))
            continue;
        ++dataForms;
        const FormDescription *described = describedForm(name);
        ASSERT_NE(described, nullptr) << name.toStdString();
        EXPECT_TRUE(described->probe && !described->probe->reads.isEmpty()) << name.toStdString();
    }
    EXPECT_GT(dataForms, 0);
}

} // namespace
