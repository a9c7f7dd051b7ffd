// On a screen no more than 1024 pixels wide (1024x768, with or without a
// 120-DPI font, and 800x600) at the largest font the tests use, no window
// whose size follows what it shows grows past the screen; the screen scaled
// by 1.25 is wider than that to a window, and skips these tests. Each such
// window is made to want more than the screen has, from a place on the
// screen where growing would carry it past the right or bottom edge: it grows
// as far as the screen allows, its frame within the screen, and no further.
#include "activity/frmActvtyMast.h"
#include "masters/frmDepartment.h"
#include "platform/help/Help.h"
#include "platform/help/HelpWindow.h"
#include "platform/report/FrmReportViewer.h"
#include "support/FontFor.h"
#include "support/FormActions.h"
#include "support/Modal.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTreeView>
#include <QWindow>
#include <functional>
#include <optional>

namespace {

// The room a window keeps for its frame on a desktop.
constexpr int kFrameRoomWide = 16;
constexpr int kFrameRoomHigh = 32;

std::string text(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class WithinScreen;
using Grown = std::function<void(QWidget *)>;

struct Grower {
    const char *label;
    // The sides on which the window wants more than the screen has.
    Qt::Orientations wants;
    // Places the window, makes it grow, and hands it to `grown` while it is on show.
    std::function<void(WithinScreen &, const Grown &)> run;
};
void PrintTo(const Grower &g, std::ostream *os) { *os << g.label; }

class WithinScreen : public ProductionDbTest, public ::testing::WithParamInterface<Grower> {
public:
    void SetUp() override {
        // What each window is made to want is more than a screen 1024 pixels wide has.
        if (QGuiApplication::primaryScreen()->availableGeometry().width() > 1024)
            GTEST_SKIP() << "a wider screen has room for what these windows want";
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        font.emplace(FontFor::largest());
    }

    std::optional<FontFor> font;
};

// The status line asks for room for a message longer than the screen can show.
void statusLine(WithinScreen &t, const Grown &grown) {
    frmDepartment form(nullptr, t.answers.forms());
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.move(300, 400);
    showForm(form);
    ASSERT_TRUE(form.isVisible());
    form.tlbFooter.setStatusVisible(true);
    QCoreApplication::processEvents();
    form.tlbFooter.setStatus(QStringLiteral("a message of many words ").repeated(300));
    // The line's room is laid out from the event loop.
    QCoreApplication::processEvents();
    grown(&form);
}

// The activity master's grid widens it for its columns as it is first shown.
void gridWidening(WithinScreen &t, const Grown &grown) {
    zv::activity::frmActvtyMast form(nullptr, t.answers.forms());
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.move(300, 40);
    showForm(form);
    ASSERT_TRUE(form.isVisible());
    grown(&form);
}

// The help window widens for its contents pane when the engine has built it.
void helpWindow(WithinScreen &, const Grown &grown) {
    std::unique_ptr<zv::help::HelpWindow> window(zv::help::createWindow(nullptr));
    ASSERT_TRUE(window) << "help module not loaded: " << zv::help::helpModule().toStdString();
    window->move(100, 50);
    window->show();
    ASSERT_TRUE(window->load(QStringLiteral(ZV_HELP_FILE)));
    auto *contents = window->findChild<QTreeView *>();
    ASSERT_NE(contents, nullptr);
    // Built on a thread of the engine's own; fitted, the top level expanded.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QAbstractItemModel *model = contents->model();
        return model && model->rowCount() > 0 && contents->isExpanded(model->index(0, 0));
    }));
    grown(window.get());
}

// The viewer sizes itself to a portrait page at opening, then to a landscape
// one after Printer Setup.
void reportViewer(WithinScreen &t, const Grown &grown) {
    QFile layout(t.folder->file(QStringLiteral("Reports/screen.rpt")));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write(R"({"format": "zv-report 1",
        "page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
        "reportHeader": [{"text": "Activities"}],
        "columns": [{"field": "Actvty_Desc", "caption": "Activity", "width": 60}]})");
    layout.close();
    zv::report::FrmReportViewer viewer;
    bool shown = false;
    onModal<zv::report::FrmReportViewer>([&](zv::report::FrmReportViewer *v) {
        shown = true;
        v->move(300, 20);
        v->setPrintDialogHook([](zv::report::PrintDialog, QPrinter &p) {
            p.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        v->cmdPrinterSelection->click();
        EXPECT_TRUE(QTest::qWaitFor([v] { return !v->building(); }));
        grown(v);
        v->close();
    });
    const zv::db::Recordset rows({QStringLiteral("Actvty_Desc")}, {{QStringLiteral("Fire drill")}});
    EXPECT_TRUE(viewer.ShowReport(QStringLiteral("Activities"), QStringLiteral("Reports/screen.rpt"), rows, nullptr));
    EXPECT_TRUE(shown);
}

const Grower kGrowers[] = {
    {"StatusLine", Qt::Vertical, statusLine},
    {"GridWidening", Qt::Horizontal, gridWidening},
    {"HelpWindow", Qt::Horizontal, helpWindow},
    {"ReportViewer", Qt::Horizontal | Qt::Vertical, reportViewer},
};

TEST_P(WithinScreen, NoWindowGrowsPastTheScreen) {
    const Grower &g = GetParam();
    bool checked = false;
    g.run(*this, [&](QWidget *window) {
        checked = true;
        const QRect screen = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        SCOPED_TRACE("the window's frame at " + text(frame));
        EXPECT_TRUE(screen.contains(frame)) << "past the screen";
        // As far as the screen allows, with room for a frame not reported yet.
        if (g.wants & Qt::Horizontal)
            EXPECT_GE(frame.width(), screen.width() - kFrameRoomWide) << "stopped short of the screen's width";
        if (g.wants & Qt::Vertical)
            EXPECT_GE(frame.height(), screen.height() - kFrameRoomHigh) << "stopped short of the screen's height";
    });
    EXPECT_TRUE(checked) << "the window never grew";
}

INSTANTIATE_TEST_SUITE_P(Windows, WithinScreen, ::testing::ValuesIn(kGrowers),
                         [](const ::testing::TestParamInfo<Grower> &info) { return std::string(info.param.label); });

} // namespace
