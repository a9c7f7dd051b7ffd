#include "DatabaseFiles.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ReadWatch.h"
#include "platform/ui/WindowWait.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zv::admin {

namespace {

QString canonicalOrCleaned(const QString &path) {
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(fi.absolutePath());
    return QDir::cleanPath(folder + QLatin1Char('/') + fi.fileName());
}

constexpr long kReadFailed = 57;

[[noreturn]] void raise(long number, const QString &description, const QString &blocked) {
    throw CopyFailure(number, description, blocked);
}

// A write the file system refused, told as what was being done and the file
// system's words for why: a full disk (or a file larger than may be written,
// which leaves no room all the same) is told apart from a folder that cannot
// be written.
[[noreturn]] void failWrite(const QString &what, const QString &blocked, int error = errno) {
    const bool noRoom = error == ENOSPC || error == EDQUOT || error == EFBIG;
    raise(noRoom ? kDiskFull : zv::db::err::ReadOnlyFile,
          what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)), blocked);
}

// A copy's temporary file beside its destination: "." and the destination's
// name, "." and six letters or digits. Each one is held (an exclusive flock)
// while it is written, so one that can be held by another is left over from a
// copy that was killed.
QString temporaryTemplate(const QString &folder, const QString &destName) {
    return folder + QLatin1Char('/') + QLatin1Char('.') + destName + QStringLiteral(".XXXXXX");
}

bool isTemporaryCopyName(const QString &name) {
    static const QRegularExpression pattern(QStringLiteral("^\\.[^/]+\\.mdb\\.[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

// fcntl's answer to a query about a leftover, or, where a test has the
// kernel refuse the query, -1 with the errno the kernel gives then.
int askKernel(const CopyHooks &hooks, LeftoverQuery query, const QString &path, int fd, int command, auto argument) {
    if (hooks.refuseQuery && hooks.refuseQuery(query, path)) {
        errno = query == LeftoverQuery::Lease ? EACCES : EINVAL;
        return -1;
    }
    return ::fcntl(fd, command, argument);
}

// Whether any other open file description, of any process (this one too),
// holds a POSIX record lock on some byte of the file: a database program's
// locks are such.
bool recordLocked(int fd, const CopyHooks &hooks, const QString &path) {
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    query.l_len = 0;   // the whole file and past its end, where SQLite's lock bytes are
    return askKernel(hooks, LeftoverQuery::RecordLock, path, fd, F_OFD_GETLK, &query) != 0 ||
           query.l_type != F_UNLCK;
}

// Asks the kernel that nobody has the file open for writing, and keeps it so:
// a read lease is granted only while no open file description (of any
// process, this one too) has the file open for writing, and while it is held
// an open for writing waits for it to go. A scan of /proc would miss what
// this user may not see. A lease is the file owner's (or needs CAP_LEASE):
// where it is refused the file counts as held. A writer's open asks for the
// lease back with a signal; SIGURG, which does nothing unhandled, instead of
// SIGIO, which would end the program.
bool leaseNoWriter(int fd, const CopyHooks &hooks, const QString &path) {
    return ::fcntl(fd, F_SETSIG, SIGURG) == 0 &&
           askKernel(hooks, LeftoverQuery::Lease, path, fd, F_SETLEASE, F_RDLCK) == 0;
}

// Removes the temporary copies that copies killed part-way left in folder:
// only names of that pattern, only regular files (never through a link), and
// only those nothing holds: no copy writing it (its flock), no program with it
// open for writing (the lease) and no record lock on it. One that cannot be
// removed stays; the copy that is asked for goes on.
void removeLeftoverCopies(const QString &folder, const CopyHooks &hooks) {
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!isTemporaryCopyName(name))
            continue;
        const QString file = folder + QLatin1Char('/') + name;
        const QByteArray path = QFile::encodeName(file);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat held {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            leaseNoWriter(fd, hooks, file)) {
            if (!recordLocked(fd, hooks, file) && ::lstat(path.constData(), &named) == 0 &&
                named.st_dev == held.st_dev && named.st_ino == held.st_ino)
                ::unlink(path.constData());
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        }
        ::close(fd);
    }
}

// Makes the temporary copy's file; false, with errno the file system's cause
// (or the cause a test has the making fail with), when it cannot be made.
bool makeTemporary(const CopyHooks &hooks, QTemporaryFile &tmp, const QString &folder) {
    if (hooks.refuseCreate) {
        if (const int error = hooks.refuseCreate(folder)) {
            errno = error;
            return false;
        }
    }
    errno = 0;
    return tmp.open();
}

void reportStep(const CopyHooks &hooks, CopyStep step, const QString &path) {
    if (hooks.onStep)
        hooks.onStep(step, path);
}

// Each durable step with its report, so that the two never part.
int syncCopy(const CopyHooks &hooks, int fd, const QString &path) {
    reportStep(hooks, CopyStep::SyncCopy, path);
    return hooks.syncCopy ? hooks.syncCopy(fd) : ::fsync(fd);
}

int putInPlace(const CopyHooks &hooks, const QString &tmp, const QString &dest, bool overwrite) {
    reportStep(hooks, CopyStep::PutInPlace, dest);
    const QByteArray from = QFile::encodeName(tmp);
    const QByteArray to = QFile::encodeName(dest);
    // link() refuses an existing name, so a file that appeared meanwhile is never replaced.
    return overwrite ? ::rename(from.constData(), to.constData()) : ::link(from.constData(), to.constData());
}

void syncFolder(const CopyHooks &hooks, const QString &folder) {
    reportStep(hooks, CopyStep::SyncFolder, folder);
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool sameFile(const QString &a, const QString &b) {
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    struct stat sa {}, sb {};
    const bool haveA = ::stat(QFile::encodeName(a).constData(), &sa) == 0;
    const bool haveB = ::stat(QFile::encodeName(b).constData(), &sb) == 0;
    if (haveA && haveB)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (haveA != haveB)
        return false;
    return canonicalOrCleaned(a) == canonicalOrCleaned(b);
}

void copyDatabaseFile(const QString &source, const QString &dest, bool overwrite, std::atomic<int> *percent,
                      const CopyHooks &hooks) {
    QFile in(source);
    if (!QFileInfo::exists(source))
        raise(zv::db::err::FileNotFound, QStringLiteral("File not found: ") + source, source);
    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo given(dest);
    const QFileInfo destInfo(given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
    const QString folder = destInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        raise(kPathNotFound, QStringLiteral("Path not found: ") + folder, folder);
    if (!overwrite && destInfo.exists())
        raise(kFileExists, QStringLiteral("File already exists: ") + dest, dest);
    if (destInfo.isDir())
        raise(zv::db::err::ReadOnlyFile, QStringLiteral("A folder has this name: ") + dest, dest);
    if (!in.open(QIODevice::ReadOnly))
        raise(kReadFailed, in.errorString() + QStringLiteral(": ") + source, source);

    removeLeftoverCopies(folder, hooks);
    // The temporary file lives beside dest so that the rename stays on one
    // file system and is atomic; it is removed again on any failure. It is
    // held while it is written (where the file system has no such locks,
    // nothing is held and nothing is cleared), and made anew should another
    // copy's clearing of leftovers have taken it between its making and its hold.
    std::optional<QTemporaryFile> tmp;
    for (int attempt = 0;; ++attempt) {
        tmp.emplace(temporaryTemplate(folder, destInfo.fileName()));
        tmp->setAutoRemove(true);
        if (!makeTemporary(hooks, *tmp, folder)) {
            // errno is the file system's cause (EACCES where it left none), told in its words.
            const int error = errno ? errno : EACCES;
            failWrite(QStringLiteral("Cannot create a file in ") + folder, folder, error);
        }
        while (::flock(tmp->handle(), LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat held {}, named {};
        const bool ours = ::fstat(tmp->handle(), &held) == 0 &&
                          ::stat(QFile::encodeName(tmp->fileName()).constData(), &named) == 0 &&
                          named.st_dev == held.st_dev && named.st_ino == held.st_ino;
        if (ours)
            break;
        if (attempt == 3)
            // No error of the file system's: another copy's clean-up took each one made.
            raise(zv::db::err::ReadOnlyFile,
                  QStringLiteral("Cannot keep a temporary file in ") + folder +
                      QStringLiteral(": another copy removed it each time it was made"),
                  folder);
    }
    const int fd = tmp->handle();
    const qint64 total = in.size();
    qint64 copied = 0;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0)
            raise(kReadFailed, in.errorString() + QStringLiteral(": ") + source, source);
        if (got == 0)
            break;
        qint64 done = 0;
        while (done < got) {
            const ssize_t n = ::write(fd, buffer.constData() + done, size_t(got - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                failWrite(QStringLiteral("Cannot write ") + tmp->fileName(), folder);
            }
            done += n;
        }
        copied += got;
        if (percent && total > 0)
            percent->store(int(qMin<qint64>(100, copied * 100 / total)));
    }
    if (syncCopy(hooks, fd, tmp->fileName()) != 0)
        failWrite(QStringLiteral("Cannot write ") + tmp->fileName(), folder);

    // Keep the permissions of the file being replaced; a new file gets the
    // source's, always writable by its owner (a read-only database would stop
    // the program at the next open).
    QFileDevice::Permissions perms =
        destInfo.exists() ? QFile::permissions(destInfo.absoluteFilePath()) : QFile::permissions(source);
    perms |= QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    tmp->setPermissions(perms);

    // A journal beside dest belongs to the file being replaced; left there it
    // would be rolled back into the new file at its next open.
    for (const QString &base : {given.absoluteFilePath(), destInfo.absoluteFilePath()}) {
        for (const char *suffix : {"-journal", "-wal", "-shm"}) {
            const QString side = base + QLatin1String(suffix);
            if (QFileInfo::exists(side) && ::unlink(QFile::encodeName(side).constData()) != 0 && errno != ENOENT)
                failWrite(QStringLiteral("Cannot remove ") + side, QFileInfo(side).absolutePath());
        }
    }

    if (putInPlace(hooks, tmp->fileName(), destInfo.absoluteFilePath(), overwrite) != 0) {
        if (!overwrite && errno == EEXIST)
            raise(kFileExists, QStringLiteral("File already exists: ") + dest, dest);
        failWrite((overwrite ? QStringLiteral("Cannot replace ") : QStringLiteral("Cannot write ")) + dest, folder);
    }
    if (overwrite)
        tmp->setAutoRemove(false);   // renamed away: nothing left to remove
    syncFolder(hooks, folder);
}

QString cannotBeWritten(const QString &path) {
    return path + QStringLiteral(" can not be written. Please make it writable.");
}

QString copyFailureCause(const std::exception &error) {
    const auto *db = dynamic_cast<const zv::db::DbError *>(&error);
    if (!db)
        return QString::fromLocal8Bit(error.what());
    const auto *copy = dynamic_cast<const CopyFailure *>(&error);
    const QString blocked = copy ? copy->blocked() : QString();
    switch (db->number()) {
    case zv::db::err::DatabaseInUse:
        return QStringLiteral("The specified file is being used by another program. Please try again when it is "
                              "closed.");
    case kDiskFull:
        return QStringLiteral("There is not enough space left on the disk. Please free some space and try again.");
    case zv::db::err::ReadOnlyFile:
        if (!blocked.isEmpty())
            return cannotBeWritten(blocked);
        break;
    case kPathNotFound:
        return QStringLiteral("The folder ") + blocked + QStringLiteral(" does not exist.");
    case zv::db::err::FileNotFound:
        return QStringLiteral("The file ") + blocked + QStringLiteral(" does not exist.");
    case kReadFailed:
        return blocked + QStringLiteral(" can not be read.");
    default:
        break;
    }
    return db->description();
}

QString unwritableLockFile(std::initializer_list<QString> files) {
    for (const QString &file : files)
        if (const QString blocked = zv::db::lockFileBlocked(file); !blocked.isEmpty())
            return cannotBeWritten(blocked);
    return QString();
}

bool hasIdentity(zv::db::Connection &conn) {
    try {
        if (!conn.isOpen())
            return false;
        const zv::db::Recordset rs =
            conn.query(QStringLiteral("SELECT 1 FROM Parm WHERE UPPER(DB_Check) = 'ZORVANE'"));
        return !rs.isEmpty();
    } catch (const std::exception &e) {
        // Only a damaged file or a missing table says "not ours": a lock, a
        // closed connection or a stopped read is no answer.
        if (!zv::db::isDamage(e))
            throw;
        return false;
    }
}

namespace {

// Entries per b-tree page, roughly: the levels of an index not gone down.
constexpr double kFanOut = 400;
// SQLite reads a database a page at a time, and no page is smaller; shorter
// reads are of the file's header.
constexpr int kSmallestPage = 512;
// The lookups timed before the check: this share of each table's rows, at
// least and at most so many.
constexpr double kSampleShare = 0.005;
constexpr double kFewestSampled = 100;
constexpr double kMostSampled = 20000;
// The share of the later work the timed lookups' pace stands for: the later
// work's own pace takes over as it goes past it.
constexpr double kPriorShare = 0.1;

qint64 pageFetches(sqlite3 *db) {
    int hits = 0, misses = 0, highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_HIT, &hits, &highest, 0);
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
    return qint64(hits) + misses;
}

QString quoted(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The percent of the check: the share of its time gone, from the time gone
// and the time left. The time left is each kind of work left at the pace that
// kind has gone on this run: reading the file's pages (the first read of
// each, from memory or from the disk), the first pass's own work on a page,
// and the work after it, in page fetches, whose pace comes from the lookups
// timed before the check and, once it is under way, from its own. A kind of
// work not timed yet goes as the work timed so far, fetch for fetch. The reads are
// watched as they happen, since the first pass reads the whole file in one
// step of the check's statement; Cancel refuses them.
class CheckProgress final : public zv::db::ReadWatch::Watcher {
public:
    CheckProgress(zv::ui::WorkProgress &progress, const CheckHooks &hooks) : m_progress(progress), m_hooks(hooks) {
        m_start = m_phaseFrom = now();
    }

    void connected(sqlite3 *db) {
        m_db = db;
        m_fetchesFrom = fetches();
    }

    // The work ahead: the pages in use, which the first pass reads and
    // checks, and the page fetches of the work after it, at laterPace seconds
    // each as the timed lookups tell it (0: not timed).
    void expect(double pagesToRead, double laterFetches, double laterPace) {
        m_pagesToRead = pagesToRead;
        m_laterFetches = std::max(1.0, laterFetches);
        m_laterPace = laterPace;
    }

    struct Work {
        double seconds = 0;   // the time of a phase, its first reads aside
        double fetches = 0;   // ... and its page fetches
    };
    // The lookups timed so far.
    Work sampled() const { return m_work[int(CheckPhase::Sampling)]; }

    // The check's work goes on to its next phase; the time and fetches since
    // the last one are that one's.
    void enter(CheckPhase phase) {
        const double time = now();
        const qint64 fetched = fetches();
        m_work[int(m_phase)].seconds += time - m_phaseFrom - (m_reading - m_readingFrom);
        m_work[int(m_phase)].fetches += double(fetched - m_fetchesFrom);
        m_phase = phase;
        m_phaseFrom = time;
        m_readingFrom = m_reading;
        m_fetchesFrom = fetched;
    }

    bool beforeRead(qint64 offset, int amount) override {
        if (m_progress.cancelRequested.load())
            return false;
        m_page = amount < kSmallestPage ? -1 : offset / amount;
        if (isFirstRead())
            m_readFrom = now();
        return true;
    }

    void afterRead(qint64, int) override {
        if (!isFirstRead())
            return;   // read before: the file system has it in memory now
        m_read[size_t(m_page)] = true;
        if (m_hooks.onPageRead)
            m_hooks.onPageRead();
        m_reading += now() - m_readFrom;
        ++m_firstReads;
        report();
    }

    // The statement's progress handler, every kStepOps steps: Cancel, and the
    // work after the first pass (which runs as one step: the first call after
    // it comes within kStepOps steps of its end). The percent is worked out
    // every kStepsReported calls.
    static int onStep(void *context) {
        auto *self = static_cast<CheckProgress *>(context);
        if (self->m_progress.cancelRequested.load())
            return 1;
        if (self->m_phase == CheckPhase::FirstPass)
            self->enter(CheckPhase::Later);
        if (++self->m_steps % kStepsReported == 0)
            self->report();
        return 0;
    }
    static constexpr int kStepOps = 64;
    static constexpr int kStepsReported = 64;

private:
    qint64 fetches() const { return m_db ? pageFetches(m_db) : 0; }
    double now() const { return m_hooks.seconds ? m_hooks.seconds(m_phase, fetches()) : steadySeconds(); }

    bool isFirstRead() {
        if (m_page < 0)
            return false;
        if (size_t(m_page) >= m_read.size())
            m_read.resize(size_t(m_page) + 1);
        return !m_read[size_t(m_page)];
    }

    // A phase's work so far, the phase under way up to time.
    Work workOf(CheckPhase phase, double time, qint64 fetched) const {
        Work work = m_work[int(phase)];
        if (phase == m_phase) {
            work.seconds += time - m_phaseFrom - (m_reading - m_readingFrom);
            work.fetches += double(fetched - m_fetchesFrom);
        }
        work.seconds = std::max(0.0, work.seconds);
        return work;
    }

    void report() {
        if (m_phase == CheckPhase::Planning)
            return;
        const double time = now();
        const qint64 fetched = fetches();
        const Work counting = workOf(CheckPhase::Counting, time, fetched);
        const Work sample = workOf(CheckPhase::Sampling, time, fetched);
        const Work pass = workOf(CheckPhase::FirstPass, time, fetched);
        const Work later = workOf(CheckPhase::Later, time, fetched);
        // Until a kind of work has a pace of its own, a page fetch of it is
        // taken to go as one of the work timed so far.
        const double timed = counting.fetches + sample.fetches + pass.fetches + later.fetches;
        if (timed <= 0)
            return;
        const double anyPace = (counting.seconds + sample.seconds + pass.seconds + later.seconds) / timed;
        const double passPace = pass.fetches > 0 ? pass.seconds / pass.fetches : anyPace;
        // The later work's pace: the timed lookups', until its own has gone on
        // for a share of it (the first tables it checks may be unlike the rest).
        const double priorWeight = m_laterPace > 0 ? kPriorShare * m_laterFetches : 0;
        const double laterPace = priorWeight + later.fetches > 0
                                     ? (m_laterPace * priorWeight + later.seconds) / (priorWeight + later.fetches)
                                     : anyPace;
        double left = std::max(0.0, m_laterFetches - later.fetches) * laterPace;
        if (m_phase != CheckPhase::Later) {
            const double readPace = m_firstReads > 0 ? m_reading / m_firstReads : 0;
            left += std::max(0.0, m_pagesToRead - m_firstReads) * readPace +
                    std::max(0.0, m_pagesToRead - pass.fetches) * passPace;
        }
        const double elapsed = time - m_start;
        if (elapsed + left <= 0)
            return;
        const int percent = qBound(0, int(100 * elapsed / (elapsed + left)), 99);
        m_progress.percent.store(std::max(percent, m_progress.percent.load()));
        if (m_hooks.onPercent)
            m_hooks.onPercent(m_progress.percent.load());
    }

    zv::ui::WorkProgress &m_progress;
    const CheckHooks &m_hooks;
    sqlite3 *m_db = nullptr;       // the check's connection, once open
    double m_start = 0;
    double m_pagesToRead = 0;      // the file's pages in use
    double m_laterFetches = 1;     // the page fetches expected after the first pass
    double m_laterPace = 0;        // ... and their pace, as the timed lookups tell it
    // The phases:
    CheckPhase m_phase = CheckPhase::Planning;
    Work m_work[int(CheckPhase::Later) + 1];   // of those gone by
    double m_phaseFrom = 0;        // when the one under way began
    double m_readingFrom = 0;      // ... the seconds of first reads then
    qint64 m_fetchesFrom = 0;      // ... and the fetches
    // The first reads:
    std::vector<bool> m_read;      // the pages read so far
    double m_firstReads = 0;
    double m_reading = 0;          // ... and the seconds they took
    qint64 m_page = -1;            // the page being read
    double m_readFrom = 0;         // when its read began
    qint64 m_steps = 0;            // the progress handler's calls
};

// A failure of a statement run only for the estimate: the check itself tells
// what is wrong with the file, but a stopped statement or a file in use ends it.
void passOver(const zv::db::DbError &e) {
    if (e.number() == zv::db::err::Interrupted || e.number() == zv::db::err::DatabaseInUse)
        throw;
}

// The page fetches of a lookup in an index: one for each of its levels below
// the root, which a lookup keeps. Counted by going down the index once, in a
// read transaction already begun (which fetches nothing more).
double lookupFetches(zv::db::Connection &conn, const QString &index, const QString &table, double rows) {
    const qint64 before = pageFetches(conn.handle());
    try {
        conn.query(QStringLiteral("SELECT 1 FROM ") + quoted(table) + QStringLiteral(" INDEXED BY ") + quoted(index) +
                   QStringLiteral(" LIMIT 1"));
        return std::max(0.0, double(pageFetches(conn.handle()) - before - 1));
    } catch (const zv::db::DbError &e) {
        passOver(e);
        return std::max(1.0, std::log(std::max(rows, 1.0)) / std::log(kFanOut));
    }
}

// The work of the check after its first pass (which reads every page once):
// it scans every table and looks each row up in each of the table's indexes,
// and counts the indexes.
struct LaterWork {
    struct Index {
        QString name;
        qint64 root = 0;
        QStringList columns;   // empty: not looked up by columns (an expression)
        double fetches = 0;    // a lookup's
    };
    struct Table {
        QString name;
        double rows = 0;
        double firstRowid = 0, lastRowid = 0;
        bool rowids = false;
        QList<Index> indexes;
        double pace = 0;       // seconds a page fetch of its timed lookups took
        double lookups() const {
            double fetches = 0;
            if (rows > 1)
                for (const Index &index : indexes)
                    fetches += rows * index.fetches;
            return fetches;
        }
    };
    double pages = 0;
    QList<Table> tables;

    double fetches() const {
        double fetches = pages;
        for (const Table &table : tables)
            fetches += table.lookups();
        return fetches;
    }
    // The pace of the later work's fetches as the timed lookups tell it: each
    // table's, weighted by the table's share of the lookups (0: none timed).
    double pace() const {
        double timed = 0, seconds = 0;
        for (const Table &table : tables) {
            if (table.pace > 0) {
                timed += table.lookups();
                seconds += table.lookups() * table.pace;
            }
        }
        return timed > 0 ? seconds / timed : 0;
    }
};

void stopOnCancel(const zv::ui::WorkProgress &progress) {
    if (progress.cancelRequested.load())
        throw zv::db::DbError(zv::db::err::Interrupted, QStringLiteral("Cancelled"));
}

// The tables with indexes, their indexes' columns and depths, and each
// table's rows as far as its rowids tell (a guess until counted).
LaterWork planLaterWork(zv::db::Connection &conn, double pages, const zv::ui::WorkProgress &progress) {
    LaterWork work;
    work.pages = pages;
    const zv::db::Recordset indexes = conn.query(QStringLiteral(
        "SELECT i.name, i.tbl_name, i.rootpage FROM sqlite_master i JOIN sqlite_master t ON t.name = i.tbl_name "
        "WHERE i.type = 'index' AND t.type = 'table' AND t.rootpage > 0 ORDER BY i.tbl_name"));
    for (int i = 0; i < indexes.recordCount(); ++i) {
        const QString table = indexes.valueAt(i, 1).toString();
        if (work.tables.isEmpty() || work.tables.last().name != table) {
            LaterWork::Table t;
            t.name = table;
            try {
                // Apart, each goes down one edge of the table; together they would read it all.
                const zv::db::Recordset span = conn.query(QStringLiteral("SELECT (SELECT min(rowid) FROM ") + quoted(table) +
                                                          QStringLiteral("), (SELECT max(rowid) FROM ") + quoted(table) +
                                                          QLatin1Char(')'));
                t.rowids = !span.valueAt(0, 0).isNull();
                t.firstRowid = span.valueAt(0, 0).toDouble();
                t.lastRowid = span.valueAt(0, 1).toDouble();
                t.rows = t.rowids ? t.lastRowid - t.firstRowid + 1 : 0;
            } catch (const zv::db::DbError &e) {
                passOver(e);   // no rowids, or unreadable: the check says which
            }
            work.tables.append(t);
        }
        LaterWork::Table &t = work.tables.last();
        LaterWork::Index index;
        index.name = indexes.valueAt(i, 0).toString();
        index.root = indexes.valueAt(i, 2).toLongLong();
        index.fetches = lookupFetches(conn, index.name, table, t.rows);
        try {
            const zv::db::Recordset columns = conn.query(QStringLiteral("PRAGMA index_info(") + quoted(index.name) + QLatin1Char(')'));
            for (int c = 0; c < columns.recordCount(); ++c) {
                if (columns.valueAt(c, 1).toInt() < 0) {
                    index.columns.clear();
                    break;
                }
                index.columns << columns.valueAt(c, 2).toString();
            }
        } catch (const zv::db::DbError &e) {
            passOver(e);
        }
        t.indexes.append(index);
        stopOnCancel(progress);
    }
    return work;
}

// The statement that times a table's lookups in index: a run of rows from
// the middle of the table, each looked up by its columns and rowid, as the
// check looks them up.
QString sampleSql(const QString &table, const LaterWork::Index &index) {
    QStringList columns, matches;
    for (int c = 0; c < index.columns.size(); ++c) {
        const QString name = QStringLiteral("c%1").arg(c);
        columns << quoted(index.columns[c]) + QStringLiteral(" AS ") + name;
        matches << QStringLiteral("u.") + quoted(index.columns[c]) + QStringLiteral(" IS s.") + name;
    }
    return QStringLiteral("SELECT count(*) FROM (SELECT rowid AS r, ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ") + quoted(table) + QStringLiteral(" WHERE rowid >= ? LIMIT ?) AS s WHERE EXISTS (SELECT 1 FROM ") +
           quoted(table) + QStringLiteral(" AS u INDEXED BY ") + quoted(index.name) + QStringLiteral(" WHERE ") +
           matches.join(QStringLiteral(" AND ")) + QStringLiteral(" AND u.rowid = s.r)");
}

// The index a table's count(*) reads: SQLite counts the entries of the
// narrowest index it has (which the statement's program opens).
const LaterWork::Index *countedIndex(zv::db::Connection &conn, const LaterWork::Table &table) {
    const zv::db::Recordset program = conn.query(QStringLiteral("EXPLAIN SELECT count(*) FROM ") + quoted(table.name));
    for (int i = 0; i < program.recordCount(); ++i) {
        if (program.valueAt(i, 1).toString() != QLatin1String("OpenRead"))
            continue;
        for (const LaterWork::Index &index : table.indexes)
            if (index.root == program.valueAt(i, 3).toLongLong())
                return &index;
        break;
    }
    return nullptr;
}

// Counts each table's rows, smallest first, the estimate's later work growing
// or shrinking as each count replaces what the rowids told, and times a
// sample of the table's lookups in the index the count read: with all of
// that index in memory, the sample reads no more than a few pages of the
// table, and the file is read no more than before.
void countAndSample(zv::db::Connection &conn, LaterWork &work, CheckProgress &estimate, double pagesToRead,
                    const zv::ui::WorkProgress &progress) {
    std::vector<LaterWork::Table *> tables;
    for (LaterWork::Table &table : work.tables)
        tables.push_back(&table);
    std::stable_sort(tables.begin(), tables.end(), [](const auto *a, const auto *b) { return a->rows < b->rows; });
    for (LaterWork::Table *table : tables) {
        estimate.enter(CheckPhase::Counting);
        const LaterWork::Index *counted = nullptr;
        try {
            counted = countedIndex(conn, *table);
            table->rows = conn.scalar(QStringLiteral("SELECT count(*) FROM ") + quoted(table->name)).toDouble();
        } catch (const zv::db::DbError &e) {
            passOver(e);   // a table that cannot be counted is the check's to report
        }
        stopOnCancel(progress);
        estimate.expect(pagesToRead, work.fetches(), work.pace());
        if (!counted || counted->columns.isEmpty() || !table->rowids || table->rows < 2)
            continue;
        sqlite3_stmt *sample = nullptr;
        // An index the lookup cannot use as written (a collation of its own, say) goes untimed.
        if (sqlite3_prepare_v2(conn.handle(), sampleSql(table->name, *counted).toUtf8().constData(), -1, &sample,
                               nullptr) == SQLITE_OK) {
            const double rows = std::clamp(std::ceil(table->rows * kSampleShare), kFewestSampled, kMostSampled);
            sqlite3_bind_int64(sample, 1, qint64(table->firstRowid + std::max(0.0, std::floor((table->rows - rows) / 2))));
            sqlite3_bind_int64(sample, 2, qint64(rows));
            const CheckProgress::Work before = estimate.sampled();
            estimate.enter(CheckPhase::Sampling);
            const bool timed = sqlite3_step(sample) == SQLITE_ROW;   // a failed sample only goes untimed
            estimate.enter(CheckPhase::Counting);
            const CheckProgress::Work after = estimate.sampled();
            if (timed && after.fetches > before.fetches)
                table->pace = (after.seconds - before.seconds) / (after.fetches - before.fetches);
        }
        sqlite3_finalize(sample);
        stopOnCancel(progress);
        estimate.expect(pagesToRead, work.fetches(), work.pace());
    }
}

} // namespace

FileCheck checkDatabaseFile(const QString &path, zv::ui::WorkProgress &progress, const CheckHooks &hooks) {
    if (!QFileInfo(path).isFile())
        return FileCheck::Invalid;
    CheckProgress estimate(progress, hooks);
    const zv::db::ReadWatch reads(estimate);
    auto outcome = [&](FileCheck result) { return progress.cancelRequested.load() ? FileCheck::Cancelled : result; };
    try {
        zv::db::Connection conn;
        conn.open(path, zv::db::Connection::Mode::ReadOnly, reads.vfsName());
        estimate.connected(conn.handle());
        if (!hasIdentity(conn))
            return outcome(FileCheck::Invalid);
        // Pages come through the page cache, so that their fetches are counted.
        conn.execute(QStringLiteral("PRAGMA mmap_size=0"));
        progress.percent.store(0);
        // Cancel works from here on; the estimate reports once its paces are timed.
        sqlite3_progress_handler(conn.handle(), CheckProgress::kStepOps, &CheckProgress::onStep, &estimate);
        const double pages = conn.scalar(QStringLiteral("PRAGMA page_count")).toDouble();
        const double pagesToRead = pages - conn.scalar(QStringLiteral("PRAGMA freelist_count")).toDouble();
        // The plan, in one read transaction: what the later work is, how many
        // rows the tables have, and how fast its lookups go here.
        conn.execute(QStringLiteral("BEGIN"));
        LaterWork later = planLaterWork(conn, pages, progress);
        estimate.expect(pagesToRead, later.fetches(), 0);
        countAndSample(conn, later, estimate, pagesToRead, progress);
        conn.execute(QStringLiteral("COMMIT"));
        estimate.enter(CheckPhase::FirstPass);
        const zv::db::Recordset rs = conn.query(QStringLiteral("PRAGMA integrity_check"));
        sqlite3_progress_handler(conn.handle(), 0, nullptr, nullptr);
        if (progress.cancelRequested.load())
            return FileCheck::Cancelled;
        progress.percent.store(100);
        const bool ok = rs.recordCount() == 1 && rs.valueAt(0, 0).toString() == QLatin1String("ok");
        return ok ? FileCheck::Valid : FileCheck::Invalid;
    } catch (const zv::db::DbError &e) {
        if (e.number() == zv::db::err::Interrupted)
            return FileCheck::Cancelled;
        if (e.number() == zv::db::err::DatabaseInUse)
            return outcome(FileCheck::InUse);
        return outcome(FileCheck::Invalid);
    } catch (...) {
        return outcome(FileCheck::Invalid);
    }
}

} // namespace zv::admin
