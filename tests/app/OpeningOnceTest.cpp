// Every form the main window opens runs its opening (Form_Activate: the
// database, the probe, the first rows) once: opened as the main window opens
// it, and not again when it is shown or run again afterwards. A second run
// would read everything again, and ask again whatever the opening asks first.
#include "activity/ActivityForms.h"
#include "core/AdminForms.h"
#include "core/FormRegistry.h"
#include "core/MDIZVS.h"
#include "framework/FormBase.h"
#include "masters/MasterForms.h"
#include "reports/ReportForms.h"
#include "support/EveryForm.h"
#include "support/Modal.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace {

class OpeningOnce : public ProductionDbTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        registerEveryForm(answers.forms());
        // The holiday master asks for a list first; one is chosen, so that it opens.
        answers.filter = [](const QString &screenKey) {
            return screenKey == QLatin1String("HOLDAY") ? QStringList{QStringLiteral("4"), QStringLiteral("2026")}
                                                        : QStringList{QString(), QString()};
        };
    }
    void TearDown() override {
        zv::forms::clearRegistry();
        MDIZVS::releaseInstance();
        ProductionDbTest::TearDown();
    }

    // Runs what run starts (the form's loop) and ends the form once it shows
    // as the modal window: Form_Activate's runs by then, none when it never
    // showed. form may be made by run itself.
    static std::optional<int> activationsWhenShown(const QPointer<zv::fw::FormBase> &form,
                                                   const std::function<void()> &run) {
        std::optional<int> activations;
        const QDeadlineTimer deadline(kLeftOpenAfterMs);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!form || !form->isVisible())
                return;
            if (QApplication::activeModalWidget() == form) {
                activations = form->activations();
                endModal(form);
            } else if (deadline.hasExpired()) {
                failLeftOpen(form, "it never became the modal window");
            }
        });
        watch.start(0);
        run();
        return activations;
    }
};

TEST_F(OpeningOnce, EveryFormRunsItsOpeningOnceHoweverItIsShown) {
    MDIZVS *main = MDIZVS::instance();
    int checked = 0;
    for (const QString &name : zv::forms::registeredForms()) {
        SCOPED_TRACE(name.toStdString());
        {
            // Only the forms built on the skeleton open by Form_Activate: the
            // administration windows and the day view have no opening of their own.
            const std::unique_ptr<QDialog> probe(zv::forms::createForm(name, main));
            if (!qobject_cast<zv::fw::FormBase *>(probe.get())) {
                EXPECT_TRUE(qobject_cast<zv::admin::AdminDialog *>(probe.get()) ||
                            name == zv::forms::names::frmViewActivity)
                    << "a registered form of a kind this test does not know";
                continue;
            }
        }
        ++checked;
        messages.clear();

        // As the main window opens it: made, modal, run, deleted.
        QPointer<zv::fw::FormBase> form;
        const std::optional<int> opened = activationsWhenShown(form, [&] {
            zv::forms::showModal(name, main, [&](QDialog &d) { form = qobject_cast<zv::fw::FormBase *>(&d); });
        });
        ASSERT_TRUE(opened.has_value()) << "the form did not show: "
                                        << messages.prompts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(*opened, 1) << "opened by the main window";

        // Run again after its loop ended, shown again, and run once more.
        const std::unique_ptr<QDialog> made(zv::forms::createForm(name, main));
        form = qobject_cast<zv::fw::FormBase *>(made.get());
        ASSERT_TRUE(form);
        made->setWindowModality(Qt::ApplicationModal);
        EXPECT_EQ(activationsWhenShown(form, [&] { made->exec(); }), 1) << "run";
        made->show();
        EXPECT_TRUE(made->isVisible());
        made->hide();
        EXPECT_EQ(form->activations(), 1) << "shown again";
        EXPECT_EQ(activationsWhenShown(form, [&] { made->exec(); }), 1) << "run again";
        EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_GT(checked, 0);
}

} // namespace
