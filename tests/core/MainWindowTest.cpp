/*
 * Checks the main window: the menu and toolbar layout, the rule that disables entries when the
 * production database is invalid or a form is unregistered, the caption and clock text, the backup
 * reminder, opening child forms through the form registry, help, and exit confirmation. Tests
 * register their forms before calling window(), because the first call builds the singleton and
 * the entries are checked as that build left them. MainWindowExit opens both connections first, so
 * the exit tests can show that they survive a No and are closed by a Yes.
 */
#include "CoreFixture.h"
#include "platform/help/Help.h"
#include "platform/help/HelpWindow.h"
#include "support/ShownBox.h"
#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

using namespace modCommon;
using zv::ui::vbNo;
using zv::ui::vbYes;
namespace names = zv::forms::names;

namespace {

// Every form that a menu or toolbar entry opens; registering them all keeps any entry from being
// disabled only because its form is missing.
const QStringList kAllForms = {
    names::frmDBPathSetting, names::frmBackup,       names::frmRestore,        names::frmChangePswd,
    names::frmParameter,     names::frmCompanySetup, names::frmDepartment,     names::frmDesignation,
    names::frmHolidayMaster, names::FrmEmp,          names::frmEmpMngrAssgn,   names::frmActvtyMast,
    names::frmLastGnrDateUpdation, names::frmGenReportDev3, names::frmGenReport, names::frmGenReport1,
    names::frmGenReportDev4};

class MainWindow : public CoreTest {
public:
    // Must run before window() builds the window, or the entries of these forms come up disabled
    // (see EntriesOfUnregisteredFormsAreDisabled).
    void registerAll() {
        for (const QString &n : kAllForms)
            registerClosingForm(n);
    }
    // The first call constructs the singleton, and later calls in the same test return that same
    // object.
    MDIZVS *window() { return MDIZVS::instance(); }
};

// Each list is compared in display order, so reordering or renaming any entry fails here.
TEST_F(MainWindow, MenusAndToolbarAsDesigned) {
    registerAll();
    MDIZVS *w = window();
    QStringList top;
    for (QAction *a : w->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Master", "&Reports", "&Help"}));
    // Help is a plain top-level action with no submenu behind it.
    EXPECT_EQ(w->mnuhelp->menu(), nullptr);

    QStringList file;
    for (QAction *a : w->mnuSys->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->shortcut().toString());
    EXPECT_EQ(file, (QStringList{"Sh&ow Production Database Path|Ctrl+O", "&Backup  Production Database|Ctrl+B",
                                 "&Restore Production Database|Ctrl+R", "Reset &Production Database|Ctrl+P",
                                 "&Change Admin Password|Ctrl+C", "Para&meter|Ctrl+M", "-", "E&xit|Ctrl+X"}));
    QStringList master;
    for (QAction *a : w->mnuMaster->actions())
        master << a->text() + QLatin1Char('|') + a->shortcut().toString();
    EXPECT_EQ(master, (QStringList{"Compa&ny Master|Ctrl+N", "&Department Master|Ctrl+D",
                                   "Desi&gnation Master|Ctrl+G", "&Holiday Master|Ctrl+H", "&Employee Master|Ctrl+E",
                                   "Emp&loyee Manager Relationship|Ctrl+L", "&Activity Master|Ctrl+A",
                                   "&Update Last Generation Date Details|Ctrl+U"}));
    QStringList reports;
    for (QAction *a : w->mnuReports->actions())
        reports << a->text() + QLatin1Char('|') + a->shortcut().toString();
    // The last report has no shortcut, so its string ends in a bare "|".
    EXPECT_EQ(reports, (QStringList{"&Activity checklist for a month Report|F5",
                                    "A&ctivities with target date Report|F6",
                                    "Activity &Projector/Actuals planner Report|F7",
                                    "Ac&tivities with target date pending works Report|F8",
                                    "&Diarized Activities Report|"}));

    // The data() key of each toolbar button, by position; the button-click handler and buttonByKey
    // find buttons through these keys.
    const QStringList keys = {"ShowDataBasePath", "BackUp Database", "Restore Database", "Reset Database",
                              "ChangePassword", "Parameter", "CmpnySetup", "Department", "Designation",
                              "Holiday Master", "EmpMaster", "Emp_Manager", "Activity Mast", "ULGDET", "Report1",
                              "Report2", "Report3", "Report4", "Help", "Exit"};
    // The check stops here on a wrong count, so the loop below never asks for a button that does
    // not exist.
    ASSERT_EQ(w->TlbImage->actions().size(), 20);
    // button() is 1-based: position 1 holds keys[0], and position 20 holds keys[19] ("Exit").
    for (int pos = 1; pos <= 20; ++pos)
        EXPECT_EQ(w->button(pos)->data().toString(), keys.at(pos - 1)) << pos;
    // The two spaces in this tooltip are part of the expected text.
    EXPECT_EQ(w->button(1)->toolTip(), QStringLiteral("Show  Production Database Path"));
    EXPECT_EQ(w->button(20)->toolTip(), QStringLiteral("Exit Application"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zorvane 2.0"));
}

// The enabling rule: on an invalid production database only the repair entries stay open.
TEST_F(MainWindow, EnablingRuleFollowsTheProductionDatabase) {
    registerAll();
    // Both cases run in one test, invalid first, each on a freshly built window.
    for (const bool invalid : {true, false}) {
        SCOPED_TRACE(invalid ? "invalid" : "valid");
        gDBInvalid = invalid;
        // Dropping the singleton makes window() build a new one, which reads the gDBInvalid value
        // just set.
        MDIZVS::releaseInstance();
        MDIZVS *w = window();
        EXPECT_EQ(w->mnuMaster->menuAction()->isEnabled(), !invalid);
        EXPECT_EQ(w->mnuReports->menuAction()->isEnabled(), !invalid);
        EXPECT_EQ(w->mnuShowDBPath->isEnabled(), !invalid);
        EXPECT_EQ(w->mnuBackup->isEnabled(), !invalid);
        EXPECT_EQ(w->mnuparameter->isEnabled(), !invalid);
        // These menu entries stay enabled whether the database is valid or not.
        for (QAction *a : {w->mnuRestore, w->mnuSetUpDB, w->mnuChangePswd, w->mnuExit, w->mnuhelp})
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        // With an invalid database, only toolbar positions 3 to 5 stay enabled (Restore, Reset,
        // ChangePassword); Help at 19 and Exit at 20 are disabled too, unlike their menu entries.
        for (int pos = 1; pos <= 20; ++pos)
            EXPECT_EQ(w->button(pos)->isEnabled(), (pos >= 3 && pos <= 5) || !invalid) << pos;
    }
}

TEST_F(MainWindow, EntriesOfUnregisteredFormsAreDisabled) {
    // Only the Department form is registered, so every other entry that opens a form should come
    // up disabled.
    registerClosingForm(names::frmDepartment);
    MDIZVS *w = window();
    EXPECT_TRUE(w->mnuDeptMast->isEnabled());
    EXPECT_TRUE(w->buttonByKey(QStringLiteral("Department"))->isEnabled());
    // Menu entries and toolbar buttons follow the same rule: no registered form means disabled.
    for (QAction *a : {w->mnucmpnysetup, w->mnuRestore, w->mnuShowDBPath, w->mnuACL, w->cmdULGD})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    for (const char *key : {"CmpnySetup", "Restore Database", "Report2"})
        EXPECT_FALSE(w->buttonByKey(QString::fromLatin1(key))->isEnabled()) << key;
    // Entries without a form stay usable.
    EXPECT_TRUE(w->mnuExit->isEnabled());
    EXPECT_TRUE(w->mnuhelp->isEnabled());
    EXPECT_TRUE(w->buttonByKey(QStringLiteral("Help"))->isEnabled());
    EXPECT_TRUE(w->buttonByKey(QStringLiteral("Exit"))->isEnabled());
}

TEST_F(MainWindow, Caption) {
    // CaptionText wraps the two period strings in a fixed frame.
    EXPECT_EQ(MDIZVS::CaptionText(QStringLiteral("01-Apr-2026"), QStringLiteral("31-Mar-2027")),
              QStringLiteral("Zorvane 2.0 - ADMIN (From:01-Apr-2026 To:31-Mar-2027)"));
    // Empty periods leave the labels with nothing after them ("From: To:").
    EXPECT_EQ(MDIZVS::CaptionText(QString(), QString()), QStringLiteral("Zorvane 2.0 - ADMIN (From: To:)"));
    // Dates are normalised: "1-apr-2026" becomes "01-Apr-2026" and "31-MAR-2027" becomes
    // "31-Mar-2027".
    EXPECT_EQ(MDIZVS::CaptionText(QStringLiteral("1-apr-2026"), QStringLiteral("31-MAR-2027")),
              QStringLiteral("Zorvane 2.0 - ADMIN (From:01-Apr-2026 To:31-Mar-2027)"));

    // A period saved by the parameter form shows at the next activation.
    gStartPeriod = QStringLiteral("01-Apr-2026");
    gEndPeriod = QStringLiteral("31-Mar-2027");
    // The closing callback stands in for the parameter form saving a new period before it closes.
    registerClosingForm(names::frmParameter, [](QDialog &) {
        gStartPeriod = QStringLiteral("01-Jan-2027");
        gEndPeriod = QStringLiteral("31-Dec-2027");
    });
    MDIZVS *w = window();
    w->show();
    // Activation builds the title from gStartPeriod and gEndPeriod as they are at that moment.
    w->Form_Activate();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zorvane 2.0 - ADMIN (From:01-Apr-2026 To:31-Mar-2027)"));
    // The title below already shows the new period once the trigger returns, without this test
    // calling Form_Activate again.
    w->mnuparameter->trigger();
    EXPECT_EQ(opened, QStringList{names::frmParameter});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zorvane 2.0 - ADMIN (From:01-Jan-2027 To:31-Dec-2027)"));
}

TEST_F(MainWindow, ClockFormat) {
    // The clock uses a 12-hour format: 14:05:07 shows as 02:05:07 PM, and 00:30:00 shows as
    // 12:30:00 AM.
    EXPECT_EQ(MDIZVS::ClockText(QDateTime(QDate(2026, 12, 9), QTime(14, 5, 7))),
              QStringLiteral("09-Dec-2026 - 02:05:07 PM"));
    EXPECT_EQ(MDIZVS::ClockText(QDateTime(QDate(2027, 1, 1), QTime(0, 30, 0))),
              QStringLiteral("01-Jan-2027 - 12:30:00 AM"));
    MDIZVS *w = window();
    // The timer is set to 500 ms and is already running once the window exists.
    EXPECT_EQ(w->tmrStatusbarTime->interval(), 500);
    EXPECT_TRUE(w->tmrStatusbarTime->isActive());
    // The panel is cleared first, so a match proves that the timer handler wrote the text.
    w->stberpPanel2->clear();
    w->tmrStatusbarTime_Timer();
    // Only the shape is checked, because the handler reads the current time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-[A-Z][a-z]{2}-\\d{4} - \\d\\d:\\d\\d:\\d\\d [AP]M$"))
                    .match(w->stberpPanel2->text())
                    .hasMatch())
        << w->stberpPanel2->text().toStdString();
}

TEST_F(MainWindow, BackupReminderOncePerRun) {
    MDIZVS *w = window();
    w->show();
    // Pending events from show() run first, so any activation they cause is counted along with the
    // two explicit ones.
    QCoreApplication::processEvents();
    w->Form_Activate();
    w->Form_Activate();
    // Two activations in one run still give a single reminder.
    EXPECT_EQ(messages.prompts().count(kReminder), 1);
    ASSERT_FALSE(messages.shown().isEmpty());
    EXPECT_EQ(shownBox(messages, 0).title, QStringLiteral("Information"));
    EXPECT_EQ(shownBox(messages, 0).buttons, zv::ui::vbInformation);
}

// Opens each child form modally, deletes it afterwards and releases the
// image-list form where the entry calls for it.
TEST_F(MainWindow, OpensRegisteredFormsModallyAndReleasesThem) {
    // QPointer turns null when its dialog is deleted, which is how the loop below sees that each
    // form was freed.
    QList<QPointer<QDialog>> created;
    QMap<QString, QVariant> tags;
    for (const QString &n : kAllForms)
        zv::forms::registerForm(n, [&, n](QWidget *parent) {
            auto *d = new QDialog(parent);
            created << d;
            // A zero-delay timer fires only once the dialog's own event loop runs, so the check
            // and the accept happen while the form is shown modally; with d as the context, the
            // timer is dropped if d dies first.
            QTimer::singleShot(0, d, [&, d, n] {
                opened << n;
                EXPECT_TRUE(d->isModal() || d->windowModality() != Qt::NonModal);
                // The key joins the form name with the window title, because two entries open
                // frmDBPathSetting and only the title tells them apart.
                tags.insert(n + d->windowTitle(), d->property("Tag"));
                d->accept();
            });
            return d;
        });
    int imgListReleases = 0;
    // Counts how often the image-list form is released, so each entry can be checked for releasing
    // it exactly once or not at all.
    zv::forms::registerRelease(names::frmImgList, [&] { ++imgListReleases; });
    MDIZVS *w = window();
    w->show();

    struct Case {
        const char *key;
        QString form;
        bool releasesImgList;
    };
    // Reset Database also opens frmDBPathSetting. Parameter, the master entries and the reports
    // release the image list; the database entries and ULGDET do not.
    const Case cases[] = {
        {"ShowDataBasePath", names::frmDBPathSetting, false}, {"BackUp Database", names::frmBackup, false},
        {"Restore Database", names::frmRestore, false},       {"Reset Database", names::frmDBPathSetting, false},
        {"ChangePassword", names::frmChangePswd, false},      {"Parameter", names::frmParameter, true},
        {"CmpnySetup", names::frmCompanySetup, true},         {"Department", names::frmDepartment, true},
        {"Designation", names::frmDesignation, true},         {"Holiday Master", names::frmHolidayMaster, true},
        {"EmpMaster", names::FrmEmp, true},                   {"Emp_Manager", names::frmEmpMngrAssgn, true},
        {"Activity Mast", names::frmActvtyMast, true},        {"ULGDET", names::frmLastGnrDateUpdation, false},
        {"Report1", names::frmGenReportDev3, true},           {"Report2", names::frmGenReport, true},
        {"Report3", names::frmGenReport1, true},              {"Report4", names::frmGenReportDev4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Both opened and gReportKey are cleared per case, so each expectation sees only what this
        // one click did.
        opened.clear();
        const int releasesBefore = imgListReleases;
        gReportKey.clear();
        w->TlbImage_ButtonClick(w->buttonByKey(QString::fromLatin1(c.key)));
        EXPECT_EQ(opened, QStringList{c.form});
        ASSERT_FALSE(created.isEmpty());
        // created.last() is the dialog this click made; null means the window deleted it once exec
        // returned.
        EXPECT_TRUE(created.last().isNull()) << "the form is deleted when it returns";
        EXPECT_EQ(imgListReleases - releasesBefore, c.releasesImgList ? 1 : 0);
        // Only Report1 sets a report key, "AChkLst"; every other entry leaves it empty.
        EXPECT_EQ(gReportKey, QString::fromLatin1(c.key) == QLatin1String("Report1") ? QStringLiteral("AChkLst")
                                                                                      : QString());
    }
    // The Tag property tells the path form its mode: "1" for showing the path and "0" for a reset.
    EXPECT_EQ(tags.value(names::frmDBPathSetting + QStringLiteral("Production Database Path")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(tags.value(names::frmDBPathSetting + QStringLiteral("Reset Production Database")).toString(),
              QStringLiteral("0"));
    // No exit prompt came up, so none of the entries was routed to Exit.
    EXPECT_EQ(messages.prompts().filter(QStringLiteral("exit")).size(), 0);
}

TEST_F(MainWindow, HelpWithoutHelpFile) {
    // No help file has been copied into the program folder in this test, so Help can only report
    // that it is missing.
    MDIZVS *w = window();
    messages.clear();
    w->buttonByKey(QStringLiteral("Help"))->trigger();
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Help not available")});
    // F1 on the window's keyboard target is Help too.
    messages.clear();
    // F1 goes straight to w->pic, and that is enough to start Help.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(w->pic, &f1);
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Help not available")});
}

TEST_F(MainWindow, HelpOpensTheStartPage) {
    // Copying the help file into the program's Help folder is what lets Help open instead of
    // prompting.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_HELP_FILE), folder->file(QStringLiteral("Help/ZVA.qch"))));
    MDIZVS *w = window();
    messages.clear();
    w->mnuhelp->trigger();
    EXPECT_TRUE(messages.prompts().isEmpty());
    zv::help::HelpWindow *help = zv::help::currentWindow();
    ASSERT_NE(help, nullptr);
    // The help window has no parent, so closing the main window does not take it along, and the
    // test must delete it itself.
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_TRUE(help->currentUrl().toString().endsWith(QStringLiteral("Front_Index.htm"), Qt::CaseInsensitive))
        << help->currentUrl().toString().toStdString();
    delete help;
}

class MainWindowExit : public MainWindow {
public:
    void SetUp() override {
        MainWindow::SetUp();
        // Both connections are opened against the fixture's production and system databases before
        // each exit test.
        gDBPath = folder->productionDb();
        ASSERT_EQ(OpenMainConnection(), zv::db::OpenOutcome::Opened);
        ASSERT_EQ(OpenSystemDatabase(), zv::db::OpenOutcome::Opened);
        // The address of the main connection and a shared_ptr to the system connection are kept;
        // the shared_ptr still answers isOpen() after gSysConn is cleared.
        main = &MainConnection();
        sys = gSysConn;
    }
    const zv::db::Connection *main = nullptr;
    std::shared_ptr<zv::db::Connection> sys;
};

// Every way of closing asks; No keeps the program and both connections.
TEST_F(MainWindowExit, EveryWayOfClosingAsks) {
    // Four routes to closing the window; each one must raise the same confirmation.
    const std::vector<std::pair<const char *, std::function<void(MDIZVS *)>>> ways = {
        {"close box", [](MDIZVS *w) { w->close(); }},
        {"Exit menu", [](MDIZVS *w) { w->mnuExit->trigger(); }},
        {"Exit button", [](MDIZVS *w) { w->TlbImage_ButtonClick(w->buttonByKey(QStringLiteral("Exit"))); }},
        {"cmdExit (Esc)", [](MDIZVS *w) { w->cmdExit->click(); }},
    };
    MDIZVS *w = window();
    w->show();
    QCoreApplication::processEvents();
    for (const auto &[name, way] : ways) {
        SCOPED_TRACE(name);
        messages.clear();
        // The recorded reply to the next box is No.
        messages.answer(vbNo);
        way(w);
        ASSERT_EQ(messages.shown().size(), 1);
        const zv::ui::ShownMessage &m = shownBox(messages, 0);
        EXPECT_EQ(m.prompt, QStringLiteral("Do you want to exit from the Application?"));
        // The question has Yes and No buttons with No as the default, so pressing Enter keeps the
        // program running.
        EXPECT_EQ(m.buttons, zv::ui::vbYesNo + zv::ui::vbQuestion + zv::ui::vbDefaultButton2);
        EXPECT_EQ(m.title, QStringLiteral("Exit Confirmation"));
        EXPECT_EQ(MDIZVS::existingInstance(), w);
        EXPECT_TRUE(w->isVisible());
        // The main connection is neither reopened nor replaced: it has the same path and the same
        // object.
        EXPECT_EQ(MainConnectionPath(), folder->productionDb());
        EXPECT_EQ(&MainConnection(), main);
        EXPECT_TRUE(sys->isOpen());
        // No request to end the program was made.
        EXPECT_EQ(endCount, 0);
    }
}

TEST_F(MainWindowExit, YesClosesBothConnectionsAndEnds) {
    MDIZVS *w = window();
    w->show();
    // Yes is queued as the answer, so close() goes on to end the program.
    messages.answer(vbYes);
    w->close();
    // The program end was requested exactly once.
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(MainConnectionPath().isEmpty());
    EXPECT_FALSE(MainConnectionIsOpen());
    EXPECT_FALSE(sys->isOpen());
    // The global system connection is reset to null, while the held shared_ptr shows the
    // connection itself is closed.
    EXPECT_EQ(gSysConn, nullptr);
    EXPECT_EQ(MDIZVS::existingInstance(), nullptr);
    // The lock file beside the production database is removed along with the connection.
    EXPECT_FALSE(QFile::exists(zv::db::lockFilePath(folder->productionDb())));
}

} // namespace
