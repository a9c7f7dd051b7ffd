#pragma once
#include <QList>
#include <QString>
#include <sys/types.h>

// The program's own calls of fsync, as the kernel gets them. This test
// executable defines fsync (FsyncRecorder.cpp), so that every call the
// program's code linked into it makes reaches that definition first, and is
// passed on to the C library's (or, under the sanitizers, their runtime's)
// fsync. SQLite and Qt flush with fdatasync, which is not recorded.
// While a recorder is alive each call is recorded, whichever thread makes
// it, with the file it flushes, that file's size and the file the watched
// path names at that moment; only one recorder may be alive at a time.
class FsyncRecorder {
public:
    // A file system object: its device and inode. Zero for none.
    struct FileId {
        dev_t dev = 0;
        ino_t ino = 0;
        bool operator==(const FileId &) const = default;
        explicit operator bool() const { return ino != 0; }
        // The object path names (links followed); none when it names nothing.
        static FileId of(const QString &path);
    };
    struct Flush {
        FileId file;       // what was flushed (none when the descriptor was not open)
        qint64 size = 0;   // its size then
        FileId named;      // what the watched path named then
    };

    explicit FsyncRecorder(const QString &watched);
    ~FsyncRecorder();
    FsyncRecorder(const FsyncRecorder &) = delete;
    FsyncRecorder &operator=(const FsyncRecorder &) = delete;

    // The calls recorded so far, in the order they were made.
    QList<Flush> flushes() const;

    // Called by the fsync of this executable, before it passes the call on.
    static void record(int fd);

private:
    QString m_watched;
    QList<Flush> m_flushes;
};
