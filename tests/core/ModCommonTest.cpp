/*
 * Checks the shared routines: program-relative paths, the check that the program databases are
 * present, opening the main and system connections and how each failure is reported, the identity
 * and period reads, time stamps, digit keys, the error box, and password scrambling. The tests
 * work on the fixture's program folder, the globals gDBPath, gConn, gSysConn and gSysOpen, a
 * message recorder, and endCount, which counts requests to end the program. A failure can lead to
 * a form, a message, or an end of the program, and several tests check which of the three happens
 * and which connections stay open.
 */
#include "support/OtherProgramLock.h"
#include "CoreFixture.h"
#include "core/password/Password.h"
#include "platform/clock/Clock.h"
#include "support/ShownBox.h"
#include <QDialog>
#include <QDir>
#include <QRegularExpression>

using namespace modCommon;
namespace names = zv::forms::names;

namespace {

using Routines = CoreTest;

TEST_F(Routines, ProgramRelativePathsHaveOneSeparator) {
    // appFile joins the program path and the relative path with exactly one "/", even when the
    // program path is the root.
    setAppPath(QStringLiteral("/opt/zv"));
    EXPECT_EQ(appFile(QStringLiteral("SysData/ZV-SYS.mdb")), QStringLiteral("/opt/zv/SysData/ZV-SYS.mdb"));
    setAppPath(QStringLiteral("/"));
    EXPECT_EQ(appFile(QStringLiteral("SysData/ZV-SYS.mdb")), QStringLiteral("/SysData/ZV-SYS.mdb"));
}

TEST_F(Routines, CheckAppFilesNeedsAllThree) {
    // The fixture's folder has all three files; each loop pass then points the program at a fresh
    // folder with one of them removed.
    EXPECT_TRUE(CheckAppFiles());
    for (const char *rel : {kTemplateDb, kSystemDb, kProductionDb}) {
        ProgramFolder other;
        setAppPath(other.path());
        QFile::remove(other.file(QString::fromLatin1(rel)));
        EXPECT_FALSE(CheckAppFiles()) << rel;
    }
}

// The system connection opens without touching the main connection or gDBPath.
TEST_F(Routines, OpenSystemDatabaseTouchesOnlyTheSystemConnection) {
    gDBPath = folder->productionDb();
    OpenDatabase();
    ASSERT_TRUE(MainConnectionIsOpen());
    // The main connection object is kept, to prove that opening the system database neither
    // replaces it nor closes it.
    const auto main = gConn;
    OpenSystemDatabase();
    EXPECT_TRUE(gSysOpen);
    ASSERT_TRUE(gSysConn && gSysConn->isOpen());
    EXPECT_EQ(gSysConn->path(), folder->systemDb());
    EXPECT_EQ(gDBPath, folder->productionDb());
    EXPECT_EQ(gConn, main);
    EXPECT_TRUE(gConn->isOpen());
    EXPECT_TRUE(messages.prompts().isEmpty());
}

TEST_F(Routines, OpenSystemDatabaseMissingFile) {
    QFile::remove(folder->systemDb());
    // gSysOpen is set first, so the check below proves that the failed open clears it.
    gSysOpen = true;
    OpenSystemDatabase();
    EXPECT_FALSE(gSysOpen);
    EXPECT_EQ(messages.prompts(),
              QStringList{"Some of the Application Folders/Files are missing. Can not open the Application."});
    // A missing system file gives the message but does not end the program.
    EXPECT_EQ(endCount, 0);
}

TEST_F(Routines, OpenDatabaseFailures) {
    // A missing file opens the path form with an empty path box; the main connection stays closed.
    QVariant tag = QStringLiteral("unset"), clear;
    registerClosingForm(names::frmDBPathSetting, [&](QDialog &d) {
        tag = d.property("Tag");
        clear = d.property("ClearPath");
    });
    gDBPath = folder->file(QStringLiteral("Data/missing.mdb"));
    OpenDatabase();
    EXPECT_EQ(opened, QStringList{names::frmDBPathSetting});
    EXPECT_EQ(tag.toString(), QString());
    EXPECT_TRUE(clear.toBool());
    EXPECT_FALSE(MainConnectionIsOpen());
    EXPECT_TRUE(messages.prompts().isEmpty());

    // A damaged template is silent; a damaged production database says so.
    damage(folder->templateDb());
    gDBPath = folder->templateDb();
    OpenDatabase();
    EXPECT_FALSE(MainConnectionIsOpen());
    EXPECT_TRUE(messages.prompts().isEmpty());
    damage(folder->productionDb());
    gDBPath = folder->productionDb();
    OpenDatabase();
    EXPECT_FALSE(MainConnectionIsOpen());
    EXPECT_EQ(messages.prompts(),
              QStringList{"Production Database is corrupted. Please reset the Production Database."});
    EXPECT_EQ(endCount, 0);
}

// A lock file that cannot be made beside a database (here a folder in its
// place) is no fault of the database: the message names what cannot be
// written and advises no reset.
TEST_F(Routines, ALockFileThatCannotBeWrittenIsNotCalledCorruption) {
    // The production database is named generically in its message, while the template and system
    // databases are named by their full path.
    struct Case {
        QString database;
        bool system;
        QString message;
    };
    const QString tail = QStringLiteral(" can not be written. Please make it writable.");
    const QList<Case> cases = {
        {folder->productionDb(), false,
         QStringLiteral("Production Database can not be opened: ") + zv::db::lockFilePath(folder->productionDb()) + tail},
        {folder->templateDb(), false,
         QStringLiteral("Database ") + folder->templateDb() + QStringLiteral(" can not be opened: ") +
             zv::db::lockFilePath(folder->templateDb()) + tail},
        {folder->systemDb(), true,
         QStringLiteral("Database ") + folder->systemDb() + QStringLiteral(" can not be opened: ") +
             zv::db::lockFilePath(folder->systemDb()) + tail},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.database.toStdString());
        messages.clear();
        endCount = 0;
        const QString lock = zv::db::lockFilePath(c.database);
        // A directory at the lock file's path means the lock file cannot be created.
        ASSERT_TRUE(QDir().mkdir(lock));
        if (c.system) {
            OpenSystemDatabase();
            EXPECT_FALSE(gSysOpen);
            EXPECT_EQ(endCount, 1);   // nothing works without the system database
        } else {
            CloseMainConnection();
            gDBPath = c.database;
            OpenDatabase();
            EXPECT_FALSE(MainConnectionIsOpen());
            // gDBPath keeps the path that failed.
            EXPECT_EQ(gDBPath, c.database);
            EXPECT_EQ(endCount, 0);
        }
        EXPECT_EQ(messages.prompts(), QStringList{c.message});
        // The directory is removed so the next case starts without it.
        ASSERT_TRUE(QDir().rmdir(lock));
    }
}

TEST_F(Routines, OpenDatabaseReadOnlyEndsTheProgram) {
    OpenSystemDatabase();
    ASSERT_TRUE(gSysOpen);
    // Read-only permissions on the production file end the program and also close the system
    // connection opened above.
    QFile::setPermissions(folder->productionDb(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    gDBPath = folder->productionDb();
    OpenDatabase();
    EXPECT_EQ(messages.prompts(), QStringList{"Database is Read Only. Exiting the application."});
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(gSysConn->isOpen());
    EXPECT_FALSE(MainConnectionIsOpen());
}

TEST_F(Routines, OpenSystemDatabaseReadOnlyEndsTheProgram) {
    gDBPath = folder->productionDb();
    OpenDatabase();
    ASSERT_TRUE(MainConnectionIsOpen());
    QFile::setPermissions(folder->systemDb(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    OpenSystemDatabase();
    // This message differs in spelling from the one for the production database ("DataBase",
    // "Exiting Application.").
    EXPECT_EQ(messages.prompts(), QStringList{"DataBase is Read Only. Exiting Application."});
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(gConn->isOpen());
    EXPECT_FALSE(gSysOpen);
}

TEST_F(Routines, DatabaseChecksAndPeriod) {
    // With no connection open, both checks answer false rather than throwing.
    EXPECT_FALSE(CheckDatabaseIdentity());   // no connection
    EXPECT_FALSE(CheckSystemTable());
    gDBPath = folder->productionDb();
    OpenDatabase();
    OpenSystemDatabase();
    EXPECT_TRUE(CheckDatabaseIdentity());
    EXPECT_TRUE(CheckSystemTable());
    LoadPeriod();
    // The period comes from the Parm row of the fixture's production database.
    EXPECT_EQ(gStartPeriod, QStringLiteral("01-Apr-2026"));
    EXPECT_EQ(gEndPeriod, QStringLiteral("31-Mar-2027"));
    EXPECT_EQ(GetServerDate(), zv::clock::today());

    // An empty Parm: no identity, and the period load fails to its caller.
    gConn->execute(QStringLiteral("DELETE FROM Parm"));
    EXPECT_FALSE(CheckDatabaseIdentity());
    EXPECT_THROW(LoadPeriod(), zv::db::DbError);
    // A closed connection also answers false instead of throwing.
    gConn->close();
    EXPECT_FALSE(CheckDatabaseIdentity());
}

// Another program that takes the file after it was opened leaves the identity
// check without an answer: its error reaches the caller, which tells it as in
// use; it is never taken for a file without the identity.
TEST_F(Routines, AnIdentityCheckOnAHeldFileGivesNoAnswer) {
    gDBPath = folder->productionDb();
    OpenDatabase();
    ASSERT_TRUE(MainConnectionIsOpen());
    {
        // OtherProgramLock holds the file from a separate process; its output is printed if it
        // fails to take the file.
        OtherProgramLock other(gDBPath);
        ASSERT_TRUE(other.held()) << other.output().constData();
        try {
            CheckDatabaseIdentity();
            ADD_FAILURE() << "a held file answered the identity question";
        } catch (const zv::db::DbError &e) {
            // The error carries DatabaseInUse, which is how the caller tells "in use" apart from a
            // file that lacks the identity.
            EXPECT_EQ(e.number(), zv::db::err::DatabaseInUse);
        }
        ASSERT_TRUE(other.release());
    }
    // Once the other program lets go, the same connection answers again.
    EXPECT_TRUE(CheckDatabaseIdentity());
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Asking whether the main connection is open never opens it: a closed one stays
// closed and nothing is shown, even where opening it would say that another
// program holds the file.
TEST_F(Routines, AskingWhetherTheMainConnectionIsOpenNeverOpensIt) {
    gDBPath = folder->productionDb();
    OpenDatabase();
    EXPECT_TRUE(MainConnectionIsOpen());
    CloseMainConnection();
    EXPECT_FALSE(MainConnectionIsOpen());
    {
        OtherProgramLock other(gDBPath);
        ASSERT_TRUE(other.held()) << other.output().constData();
        EXPECT_FALSE(MainConnectionIsOpen());
        ASSERT_TRUE(other.release());
    }
    // Closing clears the path, and the check while the file was held left it empty.
    EXPECT_TRUE(MainConnectionPath().isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());
    // Calling MainConnection() opens the connection when it is closed, unlike
    // MainConnectionIsOpen().
    MainConnection();
    EXPECT_TRUE(MainConnectionIsOpen());
}

TEST_F(Routines, TimeStampIsFourteenDigits) {
    // The digits are day, month, year, hour, minute, second: 9 Dec 2026 14:05:07 gives 09 12 2026
    // 14 05 07.
    EXPECT_EQ(GetTimeStampString(QDateTime(QDate(2026, 12, 9), QTime(14, 5, 7))), QStringLiteral("09122026140507"));
    const QString now = GetTimeStampString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}$")).match(now).hasMatch()) << now.toStdString();
}

TEST_F(Routines, IsDigitKey) {
    struct Case { int ascii, code; bool digit; };
    // ascii 53 ("5") counts and 65 ("A") does not; key codes 48, 57, 96, 100 and 105 count, while
    // 106 does not, and neither does the pair 47 and 58, nor two zeros.
    for (const Case &c : {Case{53, 0, true}, Case{65, 0, false}, Case{0, 100, true}, Case{0, 48, true},
                          Case{0, 57, true}, Case{0, 96, true}, Case{0, 105, true}, Case{0, 106, false},
                          Case{47, 58, false}, Case{0, 0, false}})
        EXPECT_EQ(IsDigitKey(c.ascii, c.code), c.digit) << c.ascii << " " << c.code;
}

TEST_F(Routines, ShowErrorMessage) {
    // A null error shows nothing at all.
    ShowErrorMessage(nullptr);
    EXPECT_TRUE(messages.shown().isEmpty());
    const zv::db::DbError e(-2147217887, QStringLiteral("Related rows"), QStringLiteral("zv.db"));
    ShowErrorMessage(e);
    ASSERT_EQ(messages.shown().size(), 1);
    // The parts are joined with carriage returns, and the description follows several spaces.
    EXPECT_EQ(shownBox(messages, 0).prompt,
              QStringLiteral("Error Number is -2147217887\rError Description is    Related rows\rzv.db\r"
                             "Contact System Administrator"));
    EXPECT_EQ(shownBox(messages, 0).buttons, zv::ui::vbCritical);
    EXPECT_EQ(shownBox(messages, 0).title, QStringLiteral("Information"));
}

TEST(Password, ScrambleRoundTrip) {
    QString all;
    // Every code from 1 to 245 in a single password; 245 is the highest code CanEncodePassword
    // accepts.
    for (int c = 1; c <= 245; ++c)
        all.append(QChar(c));
    for (const QString &p : {QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("Pass Word'|9"), all,
                             QStringLiteral("\u00e9t\u00e9")}) {
        // Each encoding draws new keys, so repeated rounds cover different key pairs.
        for (int round = 0; round < 20; ++round) {   // different key draws
            const QString stored = EncodePassword(p);
            // The stored form is one key character, then the password, then a second key
            // character, each key between 1 and 10.
            ASSERT_EQ(stored.size(), p.size() + 2);
            EXPECT_GE(stored.front().unicode(), 1);
            EXPECT_LE(stored.front().unicode(), 10);
            EXPECT_GE(stored.back().unicode(), 1);
            EXPECT_LE(stored.back().unicode(), 10);
            EXPECT_EQ(DecodePassword(stored), p);
        }
    }
}

TEST(Password, ShapeAndUndecodableValues) {
    // Odd positions shift by the last key, even ones by the first.
    const QString stored = QString(QChar(2)) + QChar('a' + 5) + QChar('b' + 2) + QChar('c' + 5) + QChar(5);
    EXPECT_EQ(DecodePassword(stored), QStringLiteral("abc"));
    // Two keys with nothing between them decode to an empty but non-null string, which sets a
    // stored empty password apart from an undecodable value.
    EXPECT_EQ(DecodePassword(QString(QChar(3)) + QChar(4)), QStringLiteral(""));
    EXPECT_FALSE(DecodePassword(QString(QChar(3)) + QChar(4)).isNull());
    // One character cannot hold both keys, so decoding gives a null string.
    EXPECT_TRUE(DecodePassword(QStringLiteral("x")).isNull());
    // The middle character 2, shifted back by the last key 9, leaves no valid character, so
    // decoding gives null.
    EXPECT_TRUE(DecodePassword(QString(QChar(1)) + QChar(2) + QChar(9)).isNull());
    EXPECT_TRUE(CanEncodePassword(QString(QChar(245))));
    EXPECT_FALSE(CanEncodePassword(QString(QChar(246))));
}

} // namespace
