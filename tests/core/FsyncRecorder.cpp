#include "FsyncRecorder.h"
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Guards the recorder in force and what it records: the program may flush on
// a worker thread.
std::mutex gMutex;
FsyncRecorder *gRecorder = nullptr;

using FsyncFn = int (*)(int);

FsyncFn realFsync() {
    static const FsyncFn real = [] {
        const auto found = reinterpret_cast<FsyncFn>(::dlsym(RTLD_NEXT, "fsync"));
        if (!found) {
            std::fprintf(stderr, "FsyncRecorder: no fsync after this executable's\n");
            std::abort();
        }
        return found;
    }();
    return real;
}

} // namespace

// Every fsync this executable's code calls comes here first (a definition in
// the executable goes before any shared library's, the sanitizers' runtime
// included), then goes on to the next one.
extern "C" int fsync(int fd) {
    const int saved = errno;
    FsyncRecorder::record(fd);
    errno = saved;
    return realFsync()(fd);
}

FsyncRecorder::FileId FsyncRecorder::FileId::of(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

FsyncRecorder::FsyncRecorder(const QString &watched) : m_watched(watched) {
    const std::lock_guard<std::mutex> lock(gMutex);
    if (gRecorder) {
        std::fprintf(stderr, "FsyncRecorder: one recorder at a time\n");
        std::abort();
    }
    gRecorder = this;
}

FsyncRecorder::~FsyncRecorder() {
    const std::lock_guard<std::mutex> lock(gMutex);
    gRecorder = nullptr;
}

QList<FsyncRecorder::Flush> FsyncRecorder::flushes() const {
    const std::lock_guard<std::mutex> lock(gMutex);
    return m_flushes;
}

void FsyncRecorder::record(int fd) {
    const std::lock_guard<std::mutex> lock(gMutex);
    if (!gRecorder)
        return;
    Flush flush;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        flush.file = {st.st_dev, st.st_ino};
        flush.size = st.st_size;
    }
    flush.named = FileId::of(gRecorder->m_watched);
    gRecorder->m_flushes << flush;
}
