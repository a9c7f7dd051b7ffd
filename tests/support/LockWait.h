#pragma once
#include <functional>
#include <mutex>
#include <sqlite3.h>
#include <utility>

// While alive: the first time a connection opened meanwhile waits for a lock
// another connection or program holds, `act` runs, on the waiting thread,
// before the wait's first sleep. What another program does once this one is
// seen waiting for it, without timing it: a release in `act` is there before
// the next try, however late the machine runs it.
//
// SQLite counts a busy wait by the sleeps it asks for, not by the clock, so
// however long `act` takes, the wait does not run out meanwhile. The
// connections use the default VFS with its sleep watched (it stays
// registered, so a connection may outlive the watch).
class LockWaitWatch {
public:
    explicit LockWaitWatch(std::function<void()> act) {
        {
            std::lock_guard<std::mutex> lock(mutex());
            pending() = std::move(act);
        }
        sqlite3_vfs_register(&watched(), 1);
    }
    ~LockWaitWatch() {
        sqlite3_vfs_register(base(), 1);
        std::lock_guard<std::mutex> lock(mutex());
        pending() = nullptr;
    }
    LockWaitWatch(const LockWaitWatch &) = delete;
    LockWaitWatch &operator=(const LockWaitWatch &) = delete;

private:
    static sqlite3_vfs *base() {
        static sqlite3_vfs *const vfs = sqlite3_vfs_find(nullptr);
        return vfs;
    }
    static sqlite3_vfs &watched() {
        static sqlite3_vfs vfs = [] {
            sqlite3_vfs v = *base();
            v.pNext = nullptr;
            v.zName = "zv-test-lockwait";
            v.xSleep = &sleep;
            return v;
        }();
        return vfs;
    }
    static std::mutex &mutex() {
        static std::mutex m;
        return m;
    }
    static std::function<void()> &pending() {
        static std::function<void()> act;
        return act;
    }
    static int sleep(sqlite3_vfs *, int micros) {
        std::function<void()> once;
        {
            std::lock_guard<std::mutex> lock(mutex());
            once = std::exchange(pending(), nullptr);
        }
        if (once)
            once();
        return base()->xSleep(base(), micros);
    }
};
