#pragma once
#include "SleepVfs.h"
#include <QList>
#include <mutex>
#include <optional>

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
        m_vfs.emplace("zv-test-busyclock");
    }
    ~SimulatedBusyWait() {
        m_vfs.reset();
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
        return defaultVfs()->xSleep(defaultVfs(), micros);
    }

    std::optional<SleepVfs<&SimulatedBusyWait::sleep>> m_vfs;
};
