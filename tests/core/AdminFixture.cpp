/*
 * Sets up and inspects the admin test fixture. SetUp clears the shared modCommon state, makes a
 * fresh program folder, and opens the system database and then production as the main connection;
 * TearDown undoes these steps in reverse order. The static helpers open their own short-lived
 * connections, so they never use the main connection. FileSizeLimit caps this process's file
 * writes for as long as it lives. The free functions either fork a child that dies
 * mid-transaction, leaving SQLite side files behind, or send synthetic key events straight to a
 * widget.
 */
#include "AdminFixture.h"
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

void AdminTest::SetUp() {
    modCommon::ResetState();
    folder = std::make_unique<ProgramFolder>();
    modCommon::setAppPath(folder->path());
    // Ending the program only increments endCount, so tests can count how many times it was asked
    // for.
    modCommon::setEndProgramHandler([this] { ++endCount; });
    modCommon::OpenSystemDatabase();
    // The production path is set after the system database opens and before OpenDatabase; the
    // assertion that follows checks that the main connection came up.
    modCommon::gDBPath = production();
    modCommon::OpenDatabase();
    ASSERT_TRUE(modCommon::MainConnectionIsOpen());
    ASSERT_TRUE(modCommon::gSysOpen);
    messages.clear();
}

void AdminTest::TearDown() {
    modCommon::CloseConnections();
    modCommon::ResetState();
    // The handler captures this, so it is cleared before the fixture is destroyed.
    modCommon::setEndProgramHandler({});
    modCommon::setAppPath(QString());
    folder.reset();
}

void AdminTest::stamp(const QString &path, const QString &text) {
    zv::db::Connection c;
    c.open(path);
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS TestStamp (v TEXT)"));
    // Deleting first keeps exactly one row, so stampOf's scalar reads the latest mark.
    c.execute(QStringLiteral("DELETE FROM TestStamp"));
    c.execute(QStringLiteral("INSERT INTO TestStamp (v) VALUES (?)"), {text});
    c.close();
}

QString AdminTest::stampOf(const QString &path) {
    zv::db::Connection c;
    c.open(path, zv::db::Connection::Mode::ReadOnly);
    const bool has = !c.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'TestStamp'")).isEmpty();
    const QString v = has ? c.scalar(QStringLiteral("SELECT v FROM TestStamp")).toString() : QString();
    c.close();
    // A missing table or a null value becomes "", so callers can compare against an empty literal.
    return v.isNull() ? QStringLiteral("") : v;
}

QByteArray AdminTest::bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool AdminTest::soundDatabase(const QString &path) {
    try {
        zv::db::Connection c;
        c.open(path, zv::db::Connection::Mode::ReadOnly);
        const bool genuine =
            !c.query(QStringLiteral("SELECT 1 FROM Parm WHERE UPPER(DB_Check) = 'ZORVANE'")).isEmpty();
        const bool intact = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
        return genuine && intact;
    } catch (...) {
        return false;
    }
}

QStringList AdminTest::leftovers(const QString &folderPath) {
    // Files only, hidden ones included; a dot-named folder is not listed.
    return QDir(folderPath).entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

bool AdminTest::mainConnectionOn(const QString &path) {
    const QString open = modCommon::MainConnectionPath();
    // Canonical paths let a link or a ".." spelling match the file that is open.
    return !open.isEmpty() && QFileInfo(open).canonicalFilePath() == QFileInfo(path).canonicalFilePath();
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    // Writing past the limit raises SIGXFSZ; ignored, the write fails with EFBIG instead.
    m_previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    // Only the soft limit changes; the hard limit goes back to setrlimit unchanged.
    m_soft = lim.rlim_cur;
    lim.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &lim);
}

// For example, a 1,000,000-byte file gives a 500,000-byte limit.
qint64 FileSizeLimit::halfOf(const QString &path) { return QFileInfo(path).size() / 2; }

FileSizeLimit::~FileSizeLimit() {
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = m_soft;
    setrlimit(RLIMIT_FSIZE, &lim);
    std::signal(SIGXFSZ, m_previous);
}

namespace {
// A child process opens path, runs sql and dies without closing the file.
void dieAfter(const QString &path, const char *sql) {
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child calls _exit and uses SQLite directly, so no destructors, atexit handlers or close
    // run, and the file is left as a crash leaves it.
    if (child == 0) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            _exit(2);
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(3);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Exit code 2 means the open failed and 3 means the SQL failed, which tells the two apart in
    // the message.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
} // namespace

void leaveHotJournal(const QString &path) {
    // A tiny cache makes the pages spill into the database file before the commit.
    ASSERT_NO_FATAL_FAILURE(dieAfter(path, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN;"
                                           "CREATE TABLE Spill (v BLOB);"
                                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                                           " INSERT INTO Spill SELECT randomblob(3000) FROM n;"));
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

void leaveCommittedWal(const QString &path) {
    // With autocheckpoint off, the committed frames stay in the WAL instead of the database file.
    ASSERT_NO_FATAL_FAILURE(dieAfter(path, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                           "CREATE TABLE FromTheWal (v BLOB);"
                                           "INSERT INTO FromTheWal SELECT randomblob(3000) FROM sqlite_master;"));
    ASSERT_TRUE(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
}

void typeKey(QWidget *target, int qtKey, const QString &text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void typeText(QWidget *target, const QString &text) {
    for (QChar c : text) {
        // Qt letter keys use uppercase code points, while the event text keeps the character's own
        // case.
        const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        typeKey(target, key, QString(c));
    }
}
