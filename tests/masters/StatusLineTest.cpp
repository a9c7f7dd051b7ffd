#include "MasterFixture.h"
#include "masters/frmDepartment.h"
#include "masters/frmHolidayMaster.h"
#include <QHelpEvent>
#include <QToolTip>

namespace {

class StatusLine : public MasterTest {};

// What the label's tooltip shows when the pointer rests on it; "" when none
// (the label leaves the event to its parent).
QString tooltipOf(QLabel *label) {
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(label, &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// A message longer than the status line wraps onto further lines, all of
// them shown: the window gets taller by what they need, never wider, and the
// fields keep their room. No tooltip is needed to read it. A shorter message
// that follows leaves the window as it is.
TEST_F(StatusLine, ALongMessageWrapsWholeAndNeverWidensTheForm) {
    const qint64 year = insert("INSERT INTO Holday_List_Hdr (Fincl_Year) VALUES (2026)");
    answers.filter = [year](const QString &) { return QStringList{QString::number(year), "2026"}; };
    const struct {
        const char *name;
        std::function<zv::fw::FormBase *()> make;
    } forms[] = {
        {"department", [&] { return new frmDepartment(nullptr, answers.forms()); }},
        {"holiday list", [&] { return new frmHolidayMaster(nullptr, answers.forms()); }},
    };
    const QString longText = "ZVE006 - Department Name " + QString("Regional Accounts and Statutory Compliance ").repeated(4) +
                             "already exists";
    for (const auto &f : forms) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<zv::fw::FormBase> form(f.make());
        showForm(*form);
        const QSize opened = form->size();
        const QSize fields = form->Frame1->size();
        const int oneLine = form->lblStatus->height();

        form->tlbFooter.setStatus(longText);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->width(), opened.width());
        EXPECT_GT(form->height(), opened.height());
        EXPECT_EQ(form->Frame1->size(), fields);
        EXPECT_EQ(form->tlbFooter.Status(), longText);
        const QRect room = form->lblStatus->contentsRect();
        const QRect needed = form->lblStatus->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                                         Qt::TextWordWrap, longText);
        EXPECT_GT(needed.height(), oneLine) << "the message takes more than one line";
        EXPECT_LE(needed.height(), room.height());
        EXPECT_LE(needed.width(), room.width());
        EXPECT_TRUE(form->rect().contains(form->lblStatus->geometry()));
        EXPECT_EQ(tooltipOf(form->lblStatus), "");

        const QSize grown = form->size();
        form->tlbFooter.setStatus("ZVE003 - Saved");
        QCoreApplication::processEvents();
        EXPECT_EQ(form->size(), grown);
        EXPECT_EQ(form->Frame1->size(), fields);
        form->tlbFooter.setStatus(longText);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->size(), grown) << "the line kept the room it was given";
    }
}
