/*
 * Tests the admin login window. A table of outcomes first prepares the program folder (a file
 * removed, damaged or edited), then types a user and password and presses OK. Each outcome then
 * checks the messages shown, whether the program ended, the main window, the system and main
 * connections, gDBPath, the invalid flag and the loaded period. Fixture tests then cover one case
 * each: a second OK after a wrong password, an unwritable lock-file place, databases held by
 * another program, the exit question on Cancel, Esc and close, the characters the boxes refuse,
 * and F9/F10. Every test relies on the CoreTest fixture's folder, its recorded messages and
 * endCount.
 */
#include "CoreFixture.h"
#include "core/frmLogin.h"
#include "support/StatementWatch.h"
#include "support/OtherProgramLock.h"
#include "support/ShownBox.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

using namespace modCommon;
using zv::ui::vbNo;
using zv::ui::vbYes;

namespace {

const QString kMissingExit = QStringLiteral("Some of the Application Folders/Files are missing. Exiting the Application.");
const QString kCorruptedExit =
    QStringLiteral("Some of the Application Folders/Files are corrupted. Exiting the Application.");
const QString kInvalidPassword = QStringLiteral("Enter a valid Password");
// Differs from kProdDamaged only in the case of "DataBase". The table compares messages exactly,
// so the failed-identity row and the unopenable-file row each prove which check fired.
const QString kProdIdentity = QStringLiteral("Production DataBase is corrupted. Please reset the Production Database.");
const QString kProdDamaged = QStringLiteral("Production Database is corrupted. Please reset the Production Database.");

// Where gDBPath is expected to end. Unchanged and Empty are both checked as an empty string by the
// switch in the test body.
enum class Path { Unchanged, Template, Production, Empty };

// One row of the table, given in the field order listed above INSTANTIATE_TEST_SUITE_P.
struct Outcome {
    const char *name;
    std::function<void(CoreTest &, ProgramFolder &)> prepare;
    QString user;
    QString password;
    QStringList messages;   // shown by the login, in order (the backup reminder aside)
    // True when the login calls the program's end exactly once; the row's later fields are then
    // not checked.
    bool ended;
    bool mainWindow;
    // Expected state of both gSysOpen and the gSysConn connection.
    bool sysOpen;
    // When true, the main connection must also be on the folder's production file.
    bool mainConnectionOpen;
    Path dbPath;
    bool dbInvalid;
    // When true, the period must be 01-Apr-2026 to 31-Mar-2027; when false, both ends must be
    // empty.
    bool periodLoaded;
};

// Google Test prints a parameter with this in failure output, so a failing row shows its name
// instead of a raw dump of the struct.
void PrintTo(const Outcome &o, std::ostream *os) { *os << o.name; }

class LoginOutcome : public CoreTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(LoginOutcome, LeavesTheStateOfTheTable) {
    const Outcome &c = GetParam();
    // Rows with an empty prepare run against the folder as the fixture leaves it.
    if (c.prepare)
        c.prepare(*this, *folder);

    frmLogin login;
    login.show();
    login.txtUserName->setText(c.user);
    login.txtPassword->setText(c.password);
    // Button 1 is OK; the Cancel tests below use 2.
    login.tlbOkCancel_ButtonClick(1);
    // Lets anything the click posted to the event loop run before the state is checked.
    QCoreApplication::processEvents();

    EXPECT_EQ(promptsWithout(kReminder), c.messages);
    EXPECT_EQ(endCount, c.ended ? 1 : 0);
    if (c.ended)
        return;   // the program would be gone: nothing further is defined
    // The main window exists only on success, and then the login window is hidden, so both follow
    // mainWindow.
    EXPECT_EQ(MDIZVS::existingInstance() != nullptr, c.mainWindow);
    EXPECT_EQ(login.loginSucceeded(), c.mainWindow);
    EXPECT_EQ(login.isVisible(), !c.mainWindow);
    EXPECT_EQ(gIsAdmin, c.mainWindow);
    EXPECT_EQ(gSysOpen, c.sysOpen);
    // gSysConn may be null when the system database was never opened; the && keeps that case false
    // without dereferencing it.
    EXPECT_EQ(gSysConn && gSysConn->isOpen(), c.sysOpen);
    EXPECT_EQ(MainConnectionIsOpen(), c.mainConnectionOpen);
    EXPECT_EQ(MainConnectionPath(), c.mainConnectionOpen ? folder->productionDb() : QString());
    switch (c.dbPath) {
    case Path::Unchanged: EXPECT_EQ(gDBPath, QString()); break;
    case Path::Template: EXPECT_EQ(gDBPath, folder->templateDb()); break;
    case Path::Production: EXPECT_EQ(gDBPath, folder->productionDb()); break;
    case Path::Empty: EXPECT_TRUE(gDBPath.isEmpty()); break;
    }
    EXPECT_EQ(gDBInvalid, c.dbInvalid);
    EXPECT_EQ(gStartPeriod, c.periodLoaded ? QStringLiteral("01-Apr-2026") : QString());
    EXPECT_EQ(gEndPeriod, c.periodLoaded ? QStringLiteral("31-Mar-2027") : QString());
    // Checked only when a window exists. In ProductionFailsIdentity the window opens with
    // dbInvalid true, so the Master menu must be disabled and the caption built from empty
    // periods.
    if (MDIZVS *w = MDIZVS::existingInstance()) {
        EXPECT_EQ(w->windowTitle(), MDIZVS::CaptionText(gStartPeriod, gEndPeriod));
        EXPECT_EQ(w->mnuMaster->menuAction()->isEnabled(), !c.dbInvalid);
    }
}

// Returns a prepare step that writes DB_Check in production's Parm table. The value is captured by
// copy, so each row keeps its own after the factory returns.
const auto setProdCheck = [](const QString &value) {
    return [value](CoreTest &t, ProgramFolder &f) {
        t.execOn(f.productionDb(), QStringLiteral("UPDATE Parm SET DB_Check = ?"), {value});
    };
};
// Same shape for the stored password in ZV_SYS; the null row passes an empty QVariant.
const auto setStoredPassword = [](const QVariant &value) {
    return [value](CoreTest &t, ProgramFolder &f) {
        t.execOn(f.systemDb(), QStringLiteral("UPDATE ZV_SYS SET Pswd = ?"), {value});
    };
};

// name, prepare, user, password, messages, ended, main window, sysOpen, main open, gDBPath, invalid, period
INSTANTIATE_TEST_SUITE_P(
    Core, LoginOutcome,
    ::testing::Values(
        Outcome{"Success", {}, "Admin", "admin", {}, false, true, true, true, Path::Production, false, true},
        Outcome{"AnyUserNameAndTrimmedPassword", {}, "nobody", "  admin ", {}, false, true, true, true,
                Path::Production, false, true},
        Outcome{"BlankUserName", {}, "   ", "admin", {"Enter a User Name"}, false, false, false, false,
                Path::Unchanged, false, false},
        Outcome{"BlankPassword", {}, "Admin", "  ", {"Enter a Password "}, false, false, false, false,
                Path::Unchanged, false, false},
        Outcome{"WrongPassword", {}, "Admin", "wrong", {kInvalidPassword}, false, false, true, false,
                Path::Template, false, false},
        Outcome{"LetterCaseCounts", {}, "Admin", "ADMIN", {kInvalidPassword}, false, false, true, false,
                Path::Template, false, false},
        Outcome{"NoSystemRow",
                [](CoreTest &t, ProgramFolder &f) {
                    // With no system row there is no stored password to match. The login reports a
                    // wrong password, not corruption, and stays on the template with the system
                    // connection open.
                    t.execOn(f.systemDb(), QStringLiteral("DELETE FROM ZV_SYS"));
                },
                "Admin", "admin", {kInvalidPassword}, false, false, true, false, Path::Template, false, false},
        Outcome{"StoredPasswordNull", setStoredPassword(QVariant()), "Admin", "admin", {kInvalidPassword}, false,
                false, true, false, Path::Template, false, false},
        Outcome{"StoredPasswordOneCharacter", setStoredPassword(QStringLiteral("x")), "Admin", "admin",
                {kInvalidPassword}, false, false, true, false, Path::Template, false, false},
        Outcome{"StoredPasswordBelowZero", setStoredPassword(QString::fromLatin1("\x05\x01\x09")), "Admin", "admin",
                {kInvalidPassword}, false, false, true, false, Path::Template, false, false},
        Outcome{"ProductionFileMissing",
                [](CoreTest &, ProgramFolder &f) { QFile::remove(f.productionDb()); },
                "Admin", "admin", {kMissingExit}, true, false, false, false, Path::Unchanged, false, false},
        Outcome{"TemplateFileMissing",
                [](CoreTest &, ProgramFolder &f) { QFile::remove(f.templateDb()); },
                "Admin", "admin", {kMissingExit}, true, false, false, false, Path::Unchanged, false, false},
        Outcome{"TemplateDamaged",
                [](CoreTest &t, ProgramFolder &f) { t.damage(f.templateDb()); },
                "Admin", "admin", {kCorruptedExit}, true, false, false, false, Path::Unchanged, false, false},
        Outcome{"TemplateWithoutIdentity",
                [](CoreTest &t, ProgramFolder &f) {
                    // Any identity value other than the expected one makes the template count as
                    // corrupted, and the program ends.
                    t.execOn(f.templateDb(), QStringLiteral("UPDATE Parm SET DB_Check = 'OTHER'"));
                },
                "Admin", "admin", {kCorruptedExit}, true, false, false, false, Path::Unchanged, false, false},
        Outcome{"SystemTableWrong",
                [](CoreTest &t, ProgramFolder &f) {
                    // ZV_SYS is replaced by a table without DB_Path and Pswd, the columns the
                    // login reads (see the read statements below), so the table check fails as
                    // corruption.
                    t.execOn(f.systemDb(), QStringLiteral("DROP TABLE ZV_SYS"));
                    t.execOn(f.systemDb(), QStringLiteral("CREATE TABLE ZV_SYS (Other TEXT)"));
                },
                "Admin", "admin", {kCorruptedExit}, true, false, false, false, Path::Unchanged, false, false},
        Outcome{"SystemDatabaseDamaged",
                [](CoreTest &t, ProgramFolder &f) { t.damage(f.systemDb()); },
                "Admin", "admin", {kCorruptedExit}, true, false, false, false, Path::Unchanged, false, false},
        Outcome{"ProductionIdentityInLowerCase", setProdCheck(QStringLiteral("zorvane")), "Admin", "admin", {}, false,
                true, true, true, Path::Production, false, true},
        Outcome{"ProductionFailsIdentity", setProdCheck(QStringLiteral("OTHER")), "Admin", "admin", {kProdIdentity},
                false, true, true, false, Path::Empty, true, false},
        // Counted as invalid: only the repair entries stay open.
        Outcome{"ProductionCannotBeOpened",
                [](CoreTest &t, ProgramFolder &f) { t.damage(f.productionDb()); },
                "Admin", "admin", {kProdDamaged}, false, true, true, false, Path::Empty, true, false},
        Outcome{"ProductionReadOnly",
                [](CoreTest &, ProgramFolder &f) {
                    // Removing every write bit leaves the file readable. The row expects the
                    // read-only message and an end, with the system database already open.
                    QFile::setPermissions(f.productionDb(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
                },
                "Admin", "admin", {QStringLiteral("Database is Read Only. Exiting the application.")}, true, false,
                true, false, Path::Unchanged, false, false}),
    [](const ::testing::TestParamInfo<Outcome> &info) { return std::string(info.param.name); });

// sendEvent delivers both events at once, so the widget's key handling is finished when this
// returns. The text is what the box would insert.
void sendKey(QWidget *w, Qt::Key key, const QString &text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Qt's letter keys use upper-case codes, so 'a' becomes 0x41 (Key_A), while the text keeps the
// lower-case 'a'. The apostrophe becomes 0x27 (Key_Apostrophe) and '|' becomes 0x7C (Key_Bar).
void typeText(QWidget *w, const QString &text) {
    for (QChar ch : text)
        sendKey(w, ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(ch.toUpper().unicode()), QString(ch));
}

using LoginWindow = CoreTest;

TEST_F(LoginWindow, SecondOkAfterAWrongPasswordReusesTheSystemConnection) {
    frmLogin login;
    login.show();
    login.txtPassword->setText(QStringLiteral("wrong"));
    login.tlbOkCancel_ButtonClick(1);
    ASSERT_TRUE(gSysOpen);
    // Copies the shared pointer; the later EXPECT_EQ compares which connection object it points
    // to.
    const auto sys = gSysConn;
    login.txtPassword->setText(QStringLiteral("admin"));
    login.tlbOkCancel_ButtonClick(1);
    EXPECT_EQ(gSysConn, sys);
    EXPECT_TRUE(login.loginSucceeded());
    ASSERT_NE(MDIZVS::existingInstance(), nullptr);
    // The only message across both clicks is the first click's wrong-password box.
    EXPECT_EQ(promptsWithout(kReminder), QStringList{kInvalidPassword});
}

// A production folder where the lock file cannot be made: the login says
// so and does not call the database corrupted.
TEST_F(LoginWindow, ProductionLockFileThatCannotBeMadeIsNotCalledCorruption) {
    const QString lock = zv::db::lockFilePath(folder->productionDb());
    // A directory at the lock file's path makes creating the lock file as a file fail.
    ASSERT_TRUE(QDir().mkdir(lock));
    frmLogin login;
    login.show();
    login.txtPassword->setText(QStringLiteral("admin"));
    login.tlbOkCancel_ButtonClick(1);
    EXPECT_EQ(promptsWithout(kReminder),
              QStringList{QStringLiteral("Production Database can not be opened: ") + lock +
                          QStringLiteral(" can not be written. Please make it writable.")});
    EXPECT_EQ(endCount, 0);
    // The login still counts as succeeded with production unopened, as in the invalid-production
    // rows.
    EXPECT_TRUE(login.loginSucceeded());
    EXPECT_FALSE(MainConnectionIsOpen());
}

// Another program holds a database (the employees' program shares production):
// the login says it is in use and to try again, never that it is corrupted,
// and offers no reset; once the other program lets go, OK logs in.
TEST_F(LoginWindow, ADatabaseAnotherProgramHoldsIsInUseNotCorrupted) {
    // The production message names no file; the template and system messages name the held path.
    const struct {
        const char *name;
        QString path;
        QString message;
    } cases[] = {
        {"production", folder->productionDb(),
         QStringLiteral("Production Database is in use by another program. Please try again when it is closed.")},
        {"template", folder->templateDb(),
         QStringLiteral("Database ") + folder->templateDb() +
             QStringLiteral(" is in use by another program. Please try again when it is closed.")},
        {"system", folder->systemDb(),
         QStringLiteral("Database ") + folder->systemDb() +
             QStringLiteral(" is in use by another program. Please try again when it is closed.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts logged out, with no window and no connections from the case before.
        ResetState();
        messages.clear();
        frmLogin login;
        login.show();
        login.txtPassword->setText(QStringLiteral("admin"));
        {
            // The hold lasts for the block; release() is asserted before the scope ends so the
            // retry below finds the file free.
            OtherProgramLock other(c.path);
            ASSERT_TRUE(other.held()) << other.output().constData();
            login.tlbOkCancel_ButtonClick(1);
            EXPECT_EQ(promptsWithout(kReminder), QStringList{c.message});
            EXPECT_EQ(endCount, 0);
            EXPECT_FALSE(login.loginSucceeded());
            EXPECT_EQ(MDIZVS::existingInstance(), nullptr);
            // An in-use database is not marked invalid, so no reset is offered.
            EXPECT_FALSE(gDBInvalid);
            ASSERT_TRUE(other.release());
        }
        messages.clear();
        // The same window, clicked again once the other program has let go, must log in with no
        // message.
        login.tlbOkCancel_ButtonClick(1);
        EXPECT_EQ(promptsWithout(kReminder), QStringList{});
        EXPECT_TRUE(login.loginSucceeded());
        EXPECT_TRUE(MainConnectionIsOpen());
        EXPECT_FALSE(gDBInvalid);
        EXPECT_EQ(endCount, 0);
    }
}

// Another program takes the system database between the login's open of it
// and one of its reads (the table check, the password): the in-use box names
// the system database, the file that is held, never "corrupted"; nothing
// ends, and the next OK logs in.
TEST_F(LoginWindow, ASystemDatabaseTakenBeforeAReadIsNamedAsInUse) {
    // The two statements the login runs on the system database. The watch fires the hold at one of
    // them, after the open has already succeeded.
    const struct {
        const char *read;
        QByteArray statement;
    } reads[] = {
        {"table check", "SELECT DB_Path, Pswd FROM ZV_SYS WHERE 1 = 2"},
        {"password", "SELECT DB_Path, Pswd FROM ZV_SYS"},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.read);
        ResetState();
        messages.clear();
        // Reset because each case expects no end, whatever the previous case counted.
        endCount = 0;
        frmLogin login;
        login.show();
        login.txtPassword->setText(QStringLiteral("admin"));
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(folder->systemDb()).constData(), &other), SQLITE_OK);
        // Records that the exclusive transaction was really taken, so the in-use message cannot
        // pass with no hold in place.
        bool took = false;
        {
            StatementWatch watch(
                "/" + QFileInfo(folder->systemDb()).fileName().toUtf8(), r.statement,
                [&] { took = sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK; },
                true);
            login.tlbOkCancel_ButtonClick(1);
        }
        // Rolling back and closing frees the system database before the second OK.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(took);
        EXPECT_EQ(promptsWithout(kReminder),
                  QStringList{QStringLiteral("Database ") + folder->systemDb() +
                              QStringLiteral(" is in use by another program. Please try again when it is closed.")});
        EXPECT_FALSE(login.loginSucceeded());
        EXPECT_EQ(endCount, 0);

        messages.clear();
        login.tlbOkCancel_ButtonClick(1);
        EXPECT_EQ(promptsWithout(kReminder), QStringList{});
        EXPECT_TRUE(login.loginSucceeded());
    }
}

TEST_F(LoginWindow, CancelAsksAndNoKeepsTheWindowUsable) {
    frmLogin login;
    login.show();
    messages.answer(vbNo);
    login.tlbOkCancel_ButtonClick(2);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(shownBox(messages, 0).prompt, QStringLiteral("Do you want to exit?"));
    // Yes/No buttons with the question icon and the second button, No, as the default.
    EXPECT_EQ(shownBox(messages, 0).buttons, zv::ui::vbYesNo + zv::ui::vbQuestion + zv::ui::vbDefaultButton2);
    EXPECT_EQ(shownBox(messages, 0).title, QStringLiteral("Exit Confirmation"));
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(endCount, 0);

    // Still usable: the login goes through afterwards.
    login.txtPassword->setText(QStringLiteral("admin"));
    login.tlbOkCancel_ButtonClick(1);
    EXPECT_TRUE(login.loginSucceeded());

    // Once logged in, closing asks nothing.
    messages.clear();
    login.close();
    // After a successful login, closing must show no prompt containing "exit".
    EXPECT_TRUE(messages.prompts().filter(QStringLiteral("exit")).isEmpty());
}

TEST_F(LoginWindow, EscAndCloseBoxAskAndYesEndsTheProgram) {
    frmLogin login;
    login.show();
    messages.answer(vbNo);
    // Esc uses the No queued above, and the window stays; the Yes queued next is used by close.
    sendKey(login.txtUserName, Qt::Key_Escape);
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Do you want to exit?")});
    EXPECT_TRUE(login.isVisible());
    messages.answer(vbYes);
    login.close();
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(login.isVisible());
}

TEST_F(LoginWindow, KeysOfTheBoxes) {
    frmLogin login;
    login.show();
    login.activateWindow();
    login.txtUserName->clear();
    login.txtUserName->setFocus();
    // The apostrophe and bar are refused, so "ad'm|in" leaves "admin".
    typeText(login.txtUserName, QStringLiteral("ad'm|in"));
    EXPECT_EQ(login.txtUserName->text(), QStringLiteral("admin"));

    login.txtPassword->setFocus();
    // The space is refused in the password as well; five kept characters show as five asterisks.
    typeText(login.txtPassword, QStringLiteral("ad m'i|n"));
    EXPECT_EQ(login.txtPassword->text(), QStringLiteral("admin"));
    EXPECT_EQ(login.txtPassword->displayText(), QStringLiteral("*****"));

    // Enter in the password box logs in.
    sendKey(login.txtPassword, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(login.loginSucceeded());
}

TEST_F(LoginWindow, F9LogsInAndF10Cancels) {
    frmLogin login;
    login.show();
    messages.answer(vbNo);
    // F10 asks the exit question like Cancel; No keeps the window for the F9 login.
    sendKey(login.txtPassword, Qt::Key_F10);
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Do you want to exit?")});
    login.txtPassword->setText(QStringLiteral("admin"));
    sendKey(login.txtPassword, Qt::Key_F9);
    EXPECT_TRUE(login.loginSucceeded());
}

} // namespace
