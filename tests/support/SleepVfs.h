#pragma once
#include <sqlite3.h>

// The default VFS as SQLite first had it.
inline sqlite3_vfs *defaultVfs() {
    static sqlite3_vfs *const vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

// While alive: the default VFS is a copy of the first one whose sleep is
// `Sleep`, for every connection opened meanwhile. The copy stays registered,
// so a connection may outlive it; `Sleep` sleeps for real through
// defaultVfs() where it does not stand in for the sleep.
template <int (*Sleep)(sqlite3_vfs *, int)>
class SleepVfs {
public:
    explicit SleepVfs(const char *name) { sqlite3_vfs_register(&vfs(name), 1); }
    ~SleepVfs() { sqlite3_vfs_register(defaultVfs(), 1); }
    SleepVfs(const SleepVfs &) = delete;
    SleepVfs &operator=(const SleepVfs &) = delete;

private:
    static sqlite3_vfs &vfs(const char *name) {
        static sqlite3_vfs copy = [name] {
            sqlite3_vfs v = *defaultVfs();
            v.pNext = nullptr;
            v.zName = name;
            v.xSleep = Sleep;
            return v;
        }();
        return copy;
    }
};
