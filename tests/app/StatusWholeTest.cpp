// Every form the program registers shows every status it can show whole, at
// the size it opens with: the message wraps onto further lines and the footer
// gets the room for them, the window as wide as it opened, the fields keeping
// their room, and no word hidden. Where the screen stops the window growing
// (CMakeLists.txt runs these on the small screens too), the fields scroll
// and the footer still shows the message whole beside Ok and Cancel.
//
// The statuses are those of the forms' descriptions (FormDescriptions.h),
// each with the longest prefix and suffix the form composes for it; a form
// that shows a status its description lacks fails the test that made it
// show it (ShownStatuses.cpp).
#include "activity/ActivityForms.h"
#include "activity/ActivityUtilityForms.h"
#include "core/AdminForms.h"
#include "core/FormRegistry.h"
#include "framework/FormBase.h"
#include "framework/FormUtilityBase.h"
#include "masters/MasterForms.h"
#include "platform/ui/StatusLabel.h"
#include "platform/ui/WindowSize.h"
#include "reports/ReportForms.h"
#include "support/EveryForm.h"
#include "support/FontFor.h"
#include "support/FormActions.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include "FormDescriptions.h"
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QScreen>
#include <QToolBar>
#include <memory>
#include <vector>

namespace {

// The least room a window keeps for its frame on a desktop.
const QMargins kLeastFrame(8, 24, 8, 8);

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
        registerEveryForm(answers.forms());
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

TEST_F(StatusWhole, EveryDescribedStatusHasAMessage) {
    for (const FormDescription &form : formDescriptions()) {
        SCOPED_TRACE(form.name.toStdString());
        for (const Status &s : form.statuses)
            EXPECT_FALSE(composed(other, s).isEmpty()) << s.code.toStdString() << " has no message";
    }
}

namespace {

// Shows each described status on each registered form, opened afresh at
// the application's font; returns how many were shown.
int showEveryStatus(zv::db::Connection &other, TestServices &answers, const QString &tag) {
    StatusUtility utility;
    int checked = 0;
    for (const QString &name : zv::forms::registeredForms()) {
        SCOPED_TRACE(name.toStdString());
        // A form that opens on a row chosen in the general filter (the holiday
        // master) gets the one its description chooses.
        answers.filter = [answer = filterAnswer(name)](const QString &) { return answer; };
        std::unique_ptr<QDialog> dialog(zv::forms::createForm(name));
        if (!dialog) {
            ADD_FAILURE() << "not registered";
            continue;
        }
        const FormDescription *described = describedForm(name);
        auto *form = qobject_cast<zv::fw::FormBase *>(dialog.get());
        if (!form) {
            // A window without a footer has no status line to fit.
            EXPECT_EQ(dialog->findChild<zv::ui::StatusLabel *>(), nullptr);
            EXPECT_TRUE(!described || described->statuses.empty());
            continue;
        }
        if (!described || described->statuses.empty()) {
            ADD_FAILURE() << "a form with a status line whose statuses are not described";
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
        for (const Status &s : described->statuses) {
            const QString text = composed(other, s);
            SCOPED_TRACE(text.toStdString());
            utility.DisplayStatus(s.code, &form->tlbFooter, s.prefix, s.suffix);
            QCoreApplication::processEvents();
            EXPECT_EQ(label->text(), text);
            EXPECT_TRUE(label->isVisible());
            // Never wider, and within the screen with room for a frame.
            EXPECT_EQ(form->width(), opened.width());
            EXPECT_GE(form->height(), opened.height());
            const QSize screen = form->screen()->availableGeometry().size();
            EXPECT_LE(form->height() + kLeastFrame.top() + kLeastFrame.bottom(), screen.height());
            // The fields keep their room: where the window could not grow by
            // all the line needs, they scroll, none squeezed below its need.
            if (zv::ui::bodyGaveWay(form)) {
                EXPECT_GE(form->Frame1->height(), form->Frame1->minimumSizeHint().height());
                EXPECT_GE(form->Frame1->width(), form->Frame1->minimumSizeHint().width());
            } else {
                EXPECT_EQ(form->Frame1->size(), fields);
            }
            // The line lies within the window, below the footer's buttons,
            // which are whole in view.
            EXPECT_TRUE(form->rect().contains(label->geometry()))
                << "the line at " << label->geometry().y() << "+" << label->height() << " in " << form->height();
            EXPECT_TRUE(form->rect().contains(form->tbFooter->geometry()));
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

int statusesDescribed() {
    int statuses = 0;
    for (const QString &name : zv::forms::registeredForms())
        if (const FormDescription *described = describedForm(name))
            statuses += int(described->statuses.size());
    return statuses;
}

} // namespace

TEST_F(StatusWhole, EveryFormShowsEveryStatusWholeAtItsOpeningSize) {
    EXPECT_EQ(showEveryStatus(other, answers, "font"), statusesDescribed());
}

// A larger font than the platform's (a user's setting, a screen with more
// dots to the inch) wraps more of them: still whole.
TEST_F(StatusWhole, EveryStatusIsWholeAtALargerFontToo) {
    const FontFor font(FontFor::largest());
    EXPECT_EQ(showEveryStatus(other, answers, "larger"), statusesDescribed());
}
