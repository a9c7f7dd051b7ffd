// Every window the program shows opens wholly within the available area of
// its screen, its frame included, at whatever scale the screen runs: this
// executable runs on a screen of 1024x768, on one of 1366x768 at a scale of
// 1.25, on one of 1024x768 with a 120-DPI font and on one of 800x600
// (CMakeLists.txt). Each
// window is opened as the user opens it, from the main window's menus and
// the windows they open; a form that gives up room keeps its footer (Ok,
// Cancel and the status line) whole in view.
#include "activity/ActivityForms.h"
#include "activity/ActivityUtilityForms.h"
#include "activity/frmActvtyMast.h"
#include "core/AdminForms.h"
#include "core/FormRegistry.h"
#include "core/MDIZVS.h"
#include "framework/FormBase.h"
#include "core/frmCheckPswd.h"
#include "core/frmLogin.h"
#include "masters/FormServices.h"
#include "masters/MasterForms.h"
#include "platform/help/Help.h"
#include "platform/help/HelpWindow.h"
#include "platform/report/FrmReportViewer.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/ui/WindowSize.h"
#include "query/frmFindNew.h"
#include "query/frmGeneralFilter.h"
#include "query/frmNewSort.h"
#include "query/frmSelection.h"
#include "reports/ReportForms.h"
#include "support/EveryForm.h"
#include "support/FormActions.h"
#include "support/Modal.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <iostream>

namespace {

// The least frame a window has on a desktop: borders and a title bar, which
// the offscreen screen reports smaller.
const QMargins kLeastFrame(8, 24, 8, 8);

std::string text(const QPoint &p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()).toStdString(); }

std::string text(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The parts of a window that stay in view whatever room it has: a form's
// footer toolbar and status line, an administration window's Ok and Cancel.
const char *const kFooterParts[] = {"tbFooter", "lblStatus", "tlbOkCancel"};

// Runs `act` once, on the first modal window of type T (that `wanted`
// takes) on the screen while it lives, whatever windows come before it.
template <class T>
class WhenShown {
public:
    explicit WhenShown(std::function<void(T *)> act, std::function<bool(T *)> wanted = {})
        : m_act(std::move(act)), m_wanted(std::move(wanted)) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || (m_wanted && !m_wanted(w)))
                return;
            m_poll.stop();
            m_seen = true;
            // One left open fails at the deadline instead of waiting for ctest's timeout.
            m_deadline.emplace(w, "a window the walk did not end");
            QApplication::setActiveWindow(w);
            m_act(w);
        });
        m_poll.start(0);
    }
    bool seen() const { return m_seen; }
    void stop() { m_poll.stop(); }

private:
    std::function<void(T *)> m_act;
    std::function<bool(T *)> m_wanted;
    QTimer m_poll;
    bool m_seen = false;
    std::optional<ModalDeadline> m_deadline;
};

class EveryWindow : public ProductionDbTest {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        // The real windows: the general filter, the selection list and the day view among them.
        registerEveryForm(zv::masters::formServices());
        // The program's help and report files, as the program folder holds them.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_HELP_FILE), folder->file(QStringLiteral("Help/ZVA.qch"))));
        const QDir reports(QStringLiteral(ZV_REPORTS_DIR));
        for (const QString &file : reports.entryList({QStringLiteral("*.rpt")}))
            ASSERT_TRUE(QFile::copy(reports.filePath(file), folder->file(QStringLiteral("Reports/") + file)));
        main = MDIZVS::instance();
        main->applyEnablingRule(true);
        main->show();
        QApplication::setActiveWindow(main);
        QApplication::processEvents();
        messages.clear();   // the backup reminder
    }
    void TearDown() override {
        if (zv::help::HelpWindow *help = zv::help::currentWindow())
            help->close();
        MDIZVS::releaseInstance();
        zv::forms::clearRegistry();
        ProductionDbTest::TearDown();
    }

    // The window as it stands on the screen: wholly within the screen's
    // available area, and every footer part it shows whole within it.
    void check(const std::string &label, QWidget *window) {
        ++checked;
        const QRect area = window->screen()->availableGeometry();
        // Where the platform put it, its frame as reported...
        const QRect frame = window->frameGeometry();
        // ...and a size that leaves room for the frame a desktop gives it.
        const QSize outer = window->size().grownBy(kLeastFrame);
        if (qEnvironmentVariableIsSet("ZV_SHOW_WINDOWS"))
            std::cout << label << ": " << text(frame) << (zv::ui::bodyGaveWay(window) ? " (body scrolls)" : "")
                      << std::endl;
        EXPECT_TRUE(area.contains(frame)) << label << " at " << text(frame) << " on a screen of " << text(area);
        EXPECT_TRUE(outer.width() <= area.width() && outer.height() <= area.height())
            << label << " of " << outer.width() << "x" << outer.height() << " with a frame on a screen of "
            << text(area);
        for (const char *name : kFooterParts) {
            for (QWidget *part : window->findChildren<QWidget *>(QLatin1String(name))) {
                if (!part->isVisibleTo(window))
                    continue;
                const QRect in(part->mapTo(window, QPoint(0, 0)), part->size());
                EXPECT_TRUE(window->rect().contains(in)) << label << ": " << name << " at " << text(in) << " past the window";
                for (QWidget *up = part->parentWidget(); up && up != window; up = up->parentWidget())
                    EXPECT_FALSE(qobject_cast<QAbstractScrollArea *>(up)) << label << ": " << name << " scrolls";
            }
        }
    }

    // Opens a modal window of type T with `open`, checks it once it is on
    // the screen, runs `inside` on it and ends it.
    template <class T>
    void modal(const std::string &label, const std::function<void()> &open,
               const std::function<void(T *)> &inside = {}) {
        const WhenShown<T> shown([&](T *w) {
            check(label, w);
            if (inside)
                inside(w);
            if (w->isVisible())
                endModal(w);
        });
        open();
        EXPECT_TRUE(shown.seen()) << label << " never opened";
    }

    // A form from its menu entry, and the windows it opens: the general
    // filter it asks first (its first row chosen), its filter (Select) with
    // Find and Sort where they are offered, and its help.
    void openEntry(QAction *entry) {
        const std::string label = entry->text().remove(QLatin1Char('&')).toStdString();
        WhenShown<zv::query::frmGeneralFilter> filterFirst([&](zv::query::frmGeneralFilter *filter) {
            check(label + " (its filter, first)", filter);
            key(*filter, Qt::Key_F9);   // the search
            auto *rows = filter->findChild<QWidget *>(QStringLiteral("dgdGrid"));
            ASSERT_TRUE(rows && rows->isVisible()) << label << ": its filter found nothing";
            QTest::keyClick(rows, Qt::Key_Return);
        });
        const WhenShown<QDialog> form(
            [&](QDialog *f) {
                filterFirst.stop();
                check(label, f);
                if (auto *data = qobject_cast<zv::fw::FormBase *>(f)) {
                    if (offered(data->headerButton(QStringLiteral("Select"))))
                        filterOf(label, data);
                    if (offered(data->headerButton(QStringLiteral("Help"))))
                        helpOf(label, data);
                }
                if (f->isVisible())
                    endModal(f);
            },
            [](QDialog *f) { return !qobject_cast<zv::query::frmGeneralFilter *>(f); });
        entry->trigger();
        EXPECT_TRUE(form.seen()) << label << " never opened";
    }

    static bool offered(const QAction *button) { return button && button->isVisible() && button->isEnabled(); }

    // The general filter a form opens with F8, its rows found, then Sort and
    // Find where its screen key offers them.
    void filterOf(const std::string &label, QDialog *form) {
        modal<zv::query::frmGeneralFilter>(label + " filter", [form] { key(*form, Qt::Key_F8); },
                                           [&](zv::query::frmGeneralFilter *filter) {
                                               key(*filter, Qt::Key_F9);   // the search
                                               if (offered(filter->middleButton(QStringLiteral("Sort"))))
                                                   modal<zv::query::frmNewSort>(label + " filter's sort",
                                                                                [filter] { key(*filter, Qt::Key_F4); });
                                               if (offered(filter->middleButton(QStringLiteral("Find"))))
                                                   modal<zv::query::frmFindNew>(label + " filter's find",
                                                                                [filter] { key(*filter, Qt::Key_F3); });
                                           });
    }

    // The help window a form opens with F1.
    void helpOf(const std::string &label, QDialog *form) {
        key(*form, Qt::Key_F1);
        zv::help::HelpWindow *help = zv::help::currentWindow();
        ASSERT_TRUE(help && help->isVisible()) << label << ": F1 opened no help window";
        check(label + " help", help);
        help->close();
    }

    MDIZVS *main = nullptr;
    int checked = 0;
};

// Every field a report layout binds, wherever in the layout.
void collectFields(const QJsonValue &v, QStringList &fields) {
    if (v.isArray())
        for (const QJsonValue &e : v.toArray())
            collectFields(e, fields);
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() == QLatin1String("field") && it.value().isString() && !fields.contains(it.value().toString()))
            fields << it.value().toString();
        collectFields(it.value(), fields);
    }
}

QStringList fieldsOf(const QString &layoutFile) {
    QFile f(layoutFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList fields;
    collectFields(QJsonDocument::fromJson(f.readAll()).object(), fields);
    return fields;
}

struct Walk {
    const char *label;
    std::function<void(EveryWindow &)> run;
};
void PrintTo(const Walk &w, std::ostream *os) { *os << w.label; }

const Walk kWalks[] = {
    {"MainWindow", [](EveryWindow &t) { t.check("main window", t.main); }},
    {"Login",
     [](EveryWindow &t) {
         t.modal<frmLogin>("login", [] { frmLogin::instance()->exec(); });
         frmLogin::releaseInstance();
     }},
    {"MainHelp",
     [](EveryWindow &t) {
         t.main->mnuhelp->trigger();
         zv::help::HelpWindow *help = zv::help::currentWindow();
         ASSERT_TRUE(help && help->isVisible());
         t.check("help", help);
     }},
    {"Selection",
     [](EveryWindow &t) {
         t.modal<zv::query::frmSelection>("selection", [] {
             zv::query::frmSelection::ShowValues(QStringLiteral("Employee Name"),
                                                 QStringLiteral("SELECT Sys_Emp_Num, Emp_Name FROM Emp_Mast"), 0,
                                                 QString(), 0, 1);
         });
     }},
    {"DayView",
     [](EveryWindow &t) {
         std::unique_ptr<QDialog> view(zv::forms::createForm(zv::forms::names::frmViewActivity, t.main));
         ASSERT_TRUE(view);
         t.modal<QDialog>("day view", [&view] { view->exec(); });
     }},
    {"PasswordPrompt",
     [](EveryWindow &t) {
         t.modal<frmCheckPswd>("password prompt", [] {
             QString typed;
             frmCheckPswd::Ask(typed);
         });
     }},
    {"Viewer",
     [](EveryWindow &t) {
         // Each report's page, as the viewer opens on it.
         const QStringList files = QDir(t.folder->file(QStringLiteral("Reports"))).entryList({QStringLiteral("*.rpt")});
         ASSERT_FALSE(files.isEmpty());
         for (const QString &file : files) {
             zv::report::FrmReportViewer viewer;
             t.modal<zv::report::FrmReportViewer>("viewer of " + file.toStdString(), [&] {
                 const QString layout = QStringLiteral("Reports/") + file;
                 viewer.ShowReport(file, layout, zv::db::Recordset(fieldsOf(t.folder->file(layout)), {}), nullptr);
             });
         }
     }},
    {"PageSetup",
     [](EveryWindow &t) {
         zv::report::PageSetupDialog dialog(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
         t.modal<zv::report::PageSetupDialog>("page setup", [&dialog] { dialog.exec(); });
     }},
};

// Every entry of the main window's menus, the windows its form opens among them.
TEST_F(EveryWindow, EveryMenuEntrysWindowOpensWithinItsScreenWithItsFooterInView) {
    int entries = 0;
    for (QAction *menu : main->menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *entry : menu->menu()->actions()) {
            if (entry->isSeparator() || entry == main->mnuExit)
                continue;
            SCOPED_TRACE(entry->text().toStdString());
            ASSERT_TRUE(entry->isEnabled());
            ++entries;
            openEntry(entry);
        }
    }
    EXPECT_GE(checked, entries);
    EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(QLatin1Char('|')).toStdString();
}

class EveryWindowOpens : public EveryWindow, public ::testing::WithParamInterface<Walk> {};

TEST_P(EveryWindowOpens, WithinItsScreenWithItsFooterInView) {
    GetParam().run(*this);
    EXPECT_GT(checked, 0) << "no window was checked";
    EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AsTheUserOpensIt, EveryWindowOpens, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk> &info) { return std::string(info.param.label); });

// A window that belongs to the window in front opens at one place whether the
// user asked from a key, with the main window active, or from a menu, which
// leaves no window active as it closes: never alone on the screen.
TEST_F(EveryWindow, OpensAtOnePlaceFromAKeyAndFromAMenu) {
    struct Case {
        const char *label;
        std::function<QPoint(EveryWindow &)> open;   // where the window opened
    };
    const auto placeOf = [](auto *window) {
        const QPoint at = window->pos();
        endModal(window);
        return at;
    };
    const Case cases[] = {
        {"holiday filter",
         [placeOf](EveryWindow &t) {
             QPoint at;
             const WhenShown<zv::query::frmGeneralFilter> filter(
                 [&](zv::query::frmGeneralFilter *f) { at = placeOf(f); });
             t.main->mnuHoliday->trigger();
             EXPECT_TRUE(filter.seen());
             return at;
         }},
        {"selection list",
         [placeOf](EveryWindow &) {
             QPoint at;
             const WhenShown<zv::query::frmSelection> list([&](zv::query::frmSelection *l) { at = placeOf(l); });
             zv::query::frmSelection::ShowValues(QStringLiteral("Employee Name"),
                                                 QStringLiteral("SELECT Sys_Emp_Num, Emp_Name FROM Emp_Mast"), 0,
                                                 QString(), 0, 1);
             EXPECT_TRUE(list.seen());
             return at;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QApplication::setActiveWindow(main);
        const QPoint fromKey = c.open(*this);
        QApplication::setActiveWindow(nullptr);
        const QPoint fromMenu = c.open(*this);
        EXPECT_EQ(text(fromMenu), text(fromKey));
    }
}

// The Activity Master where its body scrolls: its grid taking the focus
// leaves the fields above it in view, and a line opens with its first box in
// view.
TEST_F(EveryWindow, TheActivityMastersScrollingBodyKeepsItsFieldsAndTheLineInView) {
    bool scrolls = false;
    QAbstractScrollArea *scroll = nullptr;
    const auto inView = [&scroll](QWidget *control) {
        QWidget *view = scroll->viewport();
        return view->rect().contains(QRect(control->mapTo(view, QPoint(0, 0)), control->size()));
    };
    modal<zv::activity::frmActvtyMast>("activity master", [this] { main->mnuActvtyMast->trigger(); },
                                        [&](zv::activity::frmActvtyMast *form) {
        scrolls = zv::ui::bodyGaveWay(form);
        if (!scrolls)
            return;
        scroll = form->findChild<QAbstractScrollArea *>(QStringLiteral("zvBodyScroll"));
        ASSERT_TRUE(scroll);
        form->dgdAM->setFocus();
        EXPECT_TRUE(inView(form->txtEntryDate)) << "the grid's focus scrolled the fields away";
        key(*form, Qt::Key_F2);   // Add
        form->txtActDesc->setText(QStringLiteral("Audit of the stores"));
        key(*form, Qt::Key_F9);   // saved
        key(*form, Qt::Key_F5);   // a line
        // The line opens with its first box, in view.
        EXPECT_EQ(QApplication::focusWidget(), form->txtStartDate);
        EXPECT_TRUE(inView(form->txtStartDate));
        messages.answer(zv::ui::vbNo);   // the line's save question
    });
    if (!scrolls)
        GTEST_SKIP() << "the Activity Master fits this screen";
}

} // namespace
