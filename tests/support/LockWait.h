#pragma once
#include "SleepVfs.h"
#include <functional>
#include <mutex>
#include <optional>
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
        m_vfs.emplace("zv-test-lockwait");
    }
    ~LockWaitWatch() {
        m_vfs.reset();
        std::lock_guard<std::mutex> lock(mutex());
        pending() = nullptr;
    }
    LockWaitWatch(const LockWaitWatch &) = delete;
    LockWaitWatch &operator=(const LockWaitWatch &) = delete;

private:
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
        return defaultVfs()->xSleep(defaultVfs(), micros);
    }

    std::optional<SleepVfs<&LockWaitWatch::sleep>> m_vfs;
};
