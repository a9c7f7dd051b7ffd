#pragma once
#include <QList>
#include <mutex>
#include <sqlite3.h>

// While alive: a connection opened meanwhile that waits for a lock another
// connection or program holds waits on a simulated clock. SQLite's busy wait
// is a run of sleeps it asks of the file system layer until their sum reaches
// the connection's busy timeout (the last one cut short to end there); here
// each sleep is counted and returns at once. A test reads how long a wait
// lasts without waiting for it, the same on every machine.
//
// The connections use the default VFS with its sleep counted (it stays
// registered, so a connection may outlive the clock; a sleep asked once the
// clock is gone is a real one).
class SimulatedBusyWait {
public:
    SimulatedBusyWait() {
        {
            std::lock_guard<std::mutex> lock(mutex());
            sleeps().clear();
            active() = true;
        }
        sqlite3_vfs_register(&simulated(), 1);
    }
    ~SimulatedBusyWait() {
        sqlite3_vfs_register(base(), 1);
        std::lock_guard<std::mutex> lock(mutex());
        active() = false;
    }
    SimulatedBusyWait(const SimulatedBusyWait &) = delete;
    SimulatedBusyWait &operator=(const SimulatedBusyWait &) = delete;

    // The sleeps asked so far, in microseconds, in order.
    QList<int> asked() const {
        std::lock_guard<std::mutex> lock(mutex());
        return sleeps();
    }

private:
    static sqlite3_vfs *base() {
        static sqlite3_vfs *const vfs = sqlite3_vfs_find(nullptr);
        return vfs;
    }
    static sqlite3_vfs &simulated() {
        static sqlite3_vfs vfs = [] {
            sqlite3_vfs v = *base();
            v.pNext = nullptr;
            v.zName = "zv-test-busyclock";
            v.xSleep = &sleep;
            return v;
        }();
        return vfs;
    }
    static std::mutex &mutex() {
        static std::mutex m;
        return m;
    }
    static QList<int> &sleeps() {
        static QList<int> list;
        return list;
    }
    static bool &active() {
        static bool on = false;
        return on;
    }
    static int sleep(sqlite3_vfs *, int micros) {
        {
            std::lock_guard<std::mutex> lock(mutex());
            if (active()) {
                sleeps().append(micros);
                return micros;
            }
        }
        return base()->xSleep(base(), micros);
    }
};
