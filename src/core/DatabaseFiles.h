#pragma once
#include "platform/db/DbError.h"
#include <QString>
#include <initializer_list>
#include <atomic>
#include <functional>

namespace zv::db { class Connection; }
namespace zv::ui { struct WorkProgress; }

// File operations of the database administration windows (reset, backup,
// restore). They work on closed database files only; the callers check the
// lock files first.
namespace zv::admin {

// Whether two paths name the same file: the same file system object when both
// exist (links resolved), otherwise the same canonical folder and the same
// name. Letter case counts, as it does on the file system.
bool sameFile(const QString &a, const QString &b);

// The steps that make a copy last, in the order they come: the temporary
// copy's bytes onto the disk, its name put in place of dest's (a rename, or
// a new link when nothing is overwritten), the folder's entry onto the disk.
enum class CopyStep { SyncCopy, PutInPlace, SyncFolder };

// The kernel queries by which the clearing of leftovers tells whether
// anything holds a leftover: the read lease (nobody has it open for writing)
// and the record-lock query.
enum class LeftoverQuery { Lease, RecordLock };

// What a test plays into copyDatabaseFile; the program gives none. onStep
// hears each step as it is done, with the file or folder it acts on. When
// refuseQuery answers true for a query on a leftover (its path), that query
// fails as the kernel fails it for another user's file or on a file system
// without leases or record locks, and the kernel is not asked. syncCopy, when
// given, flushes the temporary copy (its open file) in place of the kernel's
// fsync and answers as fsync does (-1 with errno set: the flush failed).
// refuseCreate, when given, is asked before the temporary copy is made in the
// destination's folder (the path given): when it answers an errno (EROFS a
// read-only file system, ENOSPC a full disk), the making fails with it as the
// file system fails it, and nothing is made; 0 lets the file system make it.
struct CopyHooks {
    std::function<void(CopyStep step, const QString &path)> onStep;
    std::function<bool(LeftoverQuery query, const QString &path)> refuseQuery;
    std::function<int(int fd)> syncCopy;
    std::function<int(const QString &folder)> refuseCreate;
};

// Copies the database file source to dest. The bytes go to a temporary file in
// dest's folder, which is flushed to disk and then renamed over dest, so a
// failure at any point leaves dest as it was. A rollback journal or a WAL
// (with its index) left beside dest, which would otherwise be played into the
// new file at its next open, is removed just before the rename.
// First the temporary copies that copies killed part-way left in dest's folder
// are removed: regular files named ".<name>.mdb.XXXXXX" (six letters or
// digits) that nothing holds. A link or a folder of that name stays, and so
// does a file that a copy is writing, that any program has open for writing
// or holds a record lock on (as a database program does), and one the program
// cannot tell about (a file system without leases, another user's file).
// Without overwrite an existing dest raises 58.
// Failures raise CopyFailure (a zv::db::DbError): 53 source missing, 76
// folder missing, 58 file exists, 61 no room left on the disk, 75 anything
// else the file system refuses. A failure the file system told names what the
// copy could not do and the file system's words for why ("Cannot create a
// file in <folder>: Read-only file system", "Cannot remove <file>: Permission
// denied"). percent, when given, follows the bytes copied (0 to 100).
void copyDatabaseFile(const QString &source, const QString &dest, bool overwrite,
                      std::atomic<int> *percent = nullptr, const CopyHooks &hooks = {});

// A failed copy, with the file or folder that stopped it.
class CopyFailure : public zv::db::DbError {
public:
    CopyFailure(long number, const QString &description, QString blocked)
        : DbError(number, description, QStringLiteral("zv.admin")), m_blocked(std::move(blocked)) {}
    const QString &blocked() const { return m_blocked; }

private:
    QString m_blocked;
};

// "<path> can not be written. Please make it writable.": a file or folder the
// program must write to and cannot.
QString cannotBeWritten(const QString &path);

// Why a copy over a database file failed, in words for the user: the folder
// that cannot be written, a full disk, the file in use.
QString copyFailureCause(const std::exception &error);

// Before a file is replaced: the cause to name when the lock file of one of
// files cannot be made ("<path> can not be written. ..."), else empty. Such a
// lock file is not someone using the database.
QString unwritableLockFile(std::initializer_list<QString> files);

// The identity query on an open connection: true when Parm holds the identity
// value. A damaged file or a missing table gives false; any other failure (a
// file in use among them) is no answer and reaches the caller.
bool hasIdentity(zv::db::Connection &conn);

// The work of restore's check, in order: planning it (the file's indexes and
// how deep they are), counting the tables' rows and timing a sample of their
// lookups (table by table), the first pass (every page read and checked
// once), and the later work (every row looked up in its table's indexes).
enum class CheckPhase { Planning, Counting, Sampling, FirstPass, Later };

// What a test plays into checkDatabaseFile; the program gives none. seconds is
// the clock the check's estimate reads (steady time when empty); it is told
// the phase and the page fetches the check's connection has made so far, so
// that a test's clock may follow the work instead of the time. onPageRead is
// called inside the first read of each page of the file, after its bytes are
// in and before the read's time is taken (a slow disk, say); onPercent hears
// the percent each time it is worked out.
struct CheckHooks {
    std::function<double(CheckPhase phase, qint64 fetches)> seconds;
    std::function<void()> onPageRead;
    std::function<void(int percent)> onPercent;
};

// Opens path read-only (creating nothing) and checks its identity and its
// integrity, for work under a busy window: progress.percent is the share of
// the check's time gone, whether its time goes to reading the file from
// the disk or to checking what it read; progress.cancelRequested stops it
// (Cancelled), while it reads the file too.
enum class FileCheck { Valid, Invalid, InUse, Cancelled };
FileCheck checkDatabaseFile(const QString &path, zv::ui::WorkProgress &progress, const CheckHooks &hooks = {});

inline constexpr long kFileExists = 58;
inline constexpr long kPathNotFound = 76;
inline constexpr long kDiskFull = 61;

} // namespace zv::admin
