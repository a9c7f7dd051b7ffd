/*
 * Runs this test executable a second time as a child process that opens a SQLite file and holds a
 * lock on it, and also provides the child's own side of that. The parent passes the path, the SQL
 * and an optional repeat interval in environment variables, then reads the child's merged output
 * until it says HELD or FAILED. release() closes the child's stdin, which ends the child's read
 * loop; the child then rolls back, closes the file and exits. runIfChild() must run first in
 * main() so that a child never starts the tests.
 */
#include "OtherProgramLock.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <cstdio>
#include <iostream>
#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {
const char *kPathVar = "ZV_TEST_LOCK_DB";
const char *kSqlVar = "ZV_TEST_LOCK_SQL";
const char *kEveryVar = "ZV_TEST_LOCK_EVERY_MS";
// Not a timing: a child that never answers fails the test instead of hanging it.
constexpr int kNoAnswerMs = 60000;
} // namespace

OtherProgramLock::OtherProgramLock(const QString &path, const QString &lockSql) { start(path, lockSql, -1); }

OtherProgramLock::OtherProgramLock(const QString &path, const QString &lockSql, Every every) {
    start(path, lockSql, every.ms);
}

void OtherProgramLock::start(const QString &path, const QString &lockSql, int everyMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPathVar), path);
    env.insert(QString::fromLatin1(kSqlVar), lockSql);
    if (everyMs >= 0)
        env.insert(QString::fromLatin1(kEveryVar), QString::number(everyMs));
    else
        env.remove(QString::fromLatin1(kEveryVar));
    m_child.setProcessEnvironment(env);
    m_child.setProcessChannelMode(QProcess::MergedChannels);
    m_child.start(QCoreApplication::applicationFilePath(), {});
    if (!m_child.waitForStarted(kNoAnswerMs))
        return;
    // Stops at either word, or when nothing arrives within kNoAnswerMs or the child ends; m_held
    // then stays false and output() keeps whatever the child printed.
    while (!m_output.contains("HELD") && !m_output.contains("FAILED") && m_child.waitForReadyRead(kNoAnswerMs))
        m_output += m_child.readAll();
    m_held = m_output.contains("HELD");
}

OtherProgramLock::~OtherProgramLock() {
    release();
    if (m_child.state() != QProcess::NotRunning) {
        m_child.kill();
        m_child.waitForFinished(kNoAnswerMs);
    }
}

bool OtherProgramLock::release() {
    if (m_released)
        return true;
    // Set before the state check, so any later call returns true at once without waiting again,
    // whatever the first call returned.
    m_released = true;
    if (m_child.state() == QProcess::NotRunning)
        return false;
    m_child.closeWriteChannel();
    const bool ended = m_child.waitForFinished(kNoAnswerMs);
    m_output += m_child.readAll();
    return ended && m_child.exitStatus() == QProcess::NormalExit && m_child.exitCode() == 0;
}

std::optional<int> OtherProgramLock::runIfChild() {
    const QByteArray path = qgetenv(kPathVar);
    if (path.isEmpty())
        return std::nullopt;
    const QByteArray sql = qgetenv(kSqlVar);
    sqlite3 *db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a missing file fails instead of creating an empty
    // database.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::cout << "FAILED " << (db ? sqlite3_errmsg(db) : "open") << std::endl;
        sqlite3_close(db);
        return 1;
    }
    std::cout << "HELD" << std::endl;
    if (const QByteArray every = qgetenv(kEveryVar); !every.isEmpty()) {
        // Writes again and again until told to stop (stdin closed).
        std::atomic<bool> stop{false};
        std::thread reader([&stop] {
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            stop = true;
        });
        // Each repeated write waits up to 5 s for locks the test's connections hold, instead of
        // failing at once.
        sqlite3_busy_timeout(db, 5000);
        while (!stop) {
            // The stop flag is read only after each sleep, so release() can wait up to one
            // interval plus one run of the SQL.
            std::this_thread::sleep_for(std::chrono::milliseconds(every.toInt()));
            // A run that fails partway, such as a BEGIN that succeeded before a failing statement,
            // can leave a transaction open; rolling it back drops the lock before the next round.
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK &&
                !sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        reader.join();
        sqlite3_close(db);
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    // With the default BEGIN EXCLUSIVE the transaction is still open here, so rolling it back
    // releases the lock before the file is closed.
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}
