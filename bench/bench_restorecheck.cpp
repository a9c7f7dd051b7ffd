// How closely restore's check tells its progress: the percent it shows at a
// quarter, half and three quarters of its time, against 25, 50 and 75, on a
// production database of about half a gigabyte (every table of the schema
// filled) read from the disk (the file dropped from the page cache first) and
// in memory, in alternating runs. The check runs on a worker thread and its
// percent is read every millisecond from another, as the busy window reads it.
// Each run prints its time, its three percents and its points off (the
// furthest of the three from its mark); each kind of run the median of its
// points off with the middle half of them. The last line is the worst run's,
// which the goal judges.
//   bench_restorecheck [megabytes [runs]]     (default 500, 2 of each kind)
#include "BenchSupport.h"
#include "core/DatabaseFiles.h"
#include "platform/ui/WindowWait.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using bench::check;

namespace {

constexpr double kGoalPoints = 10;   // at most this far from 25, 50 and 75

void exec(sqlite3 *db, const char *sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }

std::string text(const char *format, long long n) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

std::string day(std::mt19937 &random, int year) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, int(random() % 12) + 1, int(random() % 28) + 1);
    return buffer;
}

// The schema's tables filled as a busy organisation's are after some years,
// scaled so that the file is about megabytes large (5,000 employees; at 500 MB
// some 4 million schedule entries).
void fill(const QString &path, int megabytes) {
    const double scale = megabytes / 316.0;
    const int employees = 5000, activities = int(20000 * scale), lines = 5 * activities;
    const long long entries = std::llround(2500000 * scale);
    const int monthHeaders = employees * 12, monthLines = int(300000 * scale), targets = int(100000 * scale);
    std::mt19937 random(7);
    sqlite3 *db = bench::openRaw(path);
    // A scratch file: no journal, no waiting for the disk, and a cache that holds the indexes being built.
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-1048576; BEGIN");
    exec(db, "INSERT INTO Cmpny_Mast (Cmpny_Name, City, Sys_Lock_Num) VALUES ('Northwind Services', 'Leeds', 1)");
    {
        bench::Statement dept(db, "INSERT INTO Dept_Mast (Dept_Desc) VALUES (?)");
        bench::Statement desg(db, "INSERT INTO Desg_Mast (Desg_Name) VALUES (?)");
        for (int i = 1; i <= 50; ++i) {
            dept.t(1, text("Department %lld", i)).run();
            desg.t(1, text("Designation %lld", i)).run();
        }
        bench::Statement emp(db, "INSERT INTO Emp_Mast (Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num, Email_ID, "
                                 "Emp_Shrt_Name) VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 1; i <= employees; ++i)
            emp.t(1, text("E%05lld", i)).t(2, text("Employee number %lld", i)).i(3, i % 50 + 1).i(4, i % 50 + 1)
                .t(5, text("employee%lld@example.com", i)).t(6, text("EMP%lld", i)).run();
        bench::Statement mapHdr(db, "INSERT INTO Emp_Spvr_Mapg_Hdr (Sys_Emp_Num) VALUES (?)");
        bench::Statement mapDet(db, "INSERT INTO Emp_Spvr_Mapg_Det (Sys_Mapg_Num, Sys_Emp_Num) VALUES (?, ?)");
        for (int m = 1; m <= 500; ++m) {
            const long long key = mapHdr.i(1, m).run();
            for (int k = 0; k < 10; ++k)
                mapDet.i(1, key).i(2, int(random() % employees) + 1).run();
        }
        bench::Statement holHdr(db, "INSERT INTO Holday_List_Hdr (Fincl_Year) VALUES (?)");
        bench::Statement holDet(db, "INSERT INTO Holday_List_Det (Sys_Holday_List_Num, Holday_Date, Holday_Desc) "
                                    "VALUES (?, ?, ?)");
        for (int year = 2015; year <= 2025; ++year) {
            const long long key = holHdr.i(1, year).run();
            for (int h = 0; h < 20; ++h)
                holDet.i(1, key).t(2, day(random, year)).t(3, text("Holiday %lld", h)).run();
        }
    }
    {
        bench::Statement act(db, "INSERT INTO Actvty_Mast (Entry_Date, Actvty_Desc, Remk) VALUES ('2024-01-01', ?, ?)");
        for (int a = 1; a <= activities; ++a)
            act.t(1, text("Activity description %lld", a)).t(2, text("Remark %lld", a)).run();
        bench::Statement line(db, "INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Dept_Num, Sys_Emp_Num, "
                                  "Start_Date, End_Date, Sys_Const_Num) VALUES (?, ?, ?, '2024-01-01', '2026-12-31', 16)");
        bench::Statement freq(db, "INSERT INTO Actvty_Mast_Freq (Sys_Actvty_Num, Sys_Actvty_Line_Num, Mnth, Dow, Days) "
                                  "VALUES (?, ?, ?, ?, ?)");
        for (int l = 0; l < lines; ++l) {
            const long long key = line.i(1, l / 5 + 1).i(2, l % 50 + 1).i(3, int(random() % employees) + 1).run();
            freq.i(1, l / 5 + 1).i(2, key).i(3, l % 12 + 1).i(4, l % 7 + 1).i(5, l % 28 + 1).run();
        }
    }
    {
        bench::Statement entry(db, "INSERT INTO Statry_Cmpltd_Entry (Sys_Actvty_Num, Sys_Actvty_Line_Num, Sys_Emp_Num, "
                                   "Expctd_Date, Cmpltd_Date, Remk) VALUES (?, ?, ?, ?, ?, ?)");
        for (long long e = 0; e < entries; ++e) {
            const int l = int(random() % lines);
            entry.i(1, l / 5 + 1).i(2, l + 1).i(3, int(random() % employees) + 1).t(4, day(random, 2024));
            if (e % 2)
                entry.t(5, "2024-06-30");
            else
                entry.null(5);
            if (e % 5 == 0)
                entry.t(6, "Done on time");
            else
                entry.null(6);
            entry.run();
        }
    }
    {
        bench::Statement hdr(db, "INSERT INTO actvty_mnth_hdr (Sys_Const_Num, Sys_Emp_Num, yr) VALUES (?, ?, 2024)");
        for (int h = 0; h < monthHeaders; ++h)
            hdr.i(1, h % 12 + 1).i(2, h / 12 + 1).run();
        std::string sql = "INSERT INTO actvty_mnth_det (Sys_Afm_Num, Actvty_Desc, Offcl_Persnl, Almnt_Date";
        for (int d = 1; d <= 31; ++d)
            sql += text(", Day%lld", d);
        sql += ") VALUES (?, ?, 'O', '2024-01-01'";
        for (int d = 1; d <= 31; ++d)
            sql += ", ?";
        sql += ")";
        bench::Statement det(db, sql.c_str());
        for (int m = 0; m < monthLines; ++m) {
            det.i(1, int(random() % monthHeaders) + 1).t(2, text("Monthly activity %lld", m));
            for (int d = 1; d <= 31; ++d) {
                if (random() % 10 < 3)
                    det.t(d + 2, "*");
                else
                    det.null(d + 2);
            }
            det.run();
        }
        bench::Statement thdr(db, "INSERT INTO actvty_target_hdr (Sys_Emp_Num) VALUES (?)");
        for (int e = 1; e <= employees; ++e)
            thdr.i(1, e).run();
        bench::Statement tdet(db, "INSERT INTO actvty_target_det (Sys_Awt_Num, Almnt_Date, Start_Date, Actvty_Desc, "
                                  "Offcl_Persnl, Target_Date) VALUES (?, '2024-01-01', '2024-01-02', ?, 'P', '2024-03-01')");
        for (int t = 0; t < targets; ++t)
            tdet.i(1, int(random() % employees) + 1).t(2, text("Target activity %lld", t)).run();
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The share of the file's pages in the page cache, from 0 to 1 (-1 when it
// cannot be told).
double residentShare(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    struct stat st {};
    ::fstat(fd, &st);
    const size_t size = size_t(st.st_size);
    void *map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return -1;
    const long page = ::sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> in((size + size_t(page) - 1) / size_t(page));
    double share = -1;
    if (::mincore(map, size, in.data()) == 0)
        share = double(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; })) / double(in.size());
    ::munmap(map, size);
    return share;
}

// Flushes the file and asks the kernel to drop its pages from the page cache
// (which needs no root for a file of one's own); the share still there after.
double dropFromPageCache(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    return residentShare(path);
}

void readWhole(const QString &path) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        while (!f.read(1 << 20).isEmpty()) {
        }
}

struct Run {
    double seconds = 0;
    int at[3] = {0, 0, 0};   // the percent at a quarter, half and three quarters of the time
    double pointsOff = 0;
};

// One check of the file, its percent read every millisecond from this thread
// while it runs on another.
Run checkOnce(const QString &path) {
    zv::ui::WorkProgress progress;
    std::atomic<bool> done{false};
    zv::admin::FileCheck result = zv::admin::FileCheck::Invalid;
    std::vector<std::pair<double, int>> seen;
    QElapsedTimer clock;
    clock.start();
    std::thread worker([&] {
        result = zv::admin::checkDatabaseFile(path, progress);
        done = true;
    });
    while (!done.load()) {
        seen.emplace_back(clock.nsecsElapsed() / 1e9, progress.percent.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    Run run;
    run.seconds = clock.nsecsElapsed() / 1e9;
    if (result != zv::admin::FileCheck::Valid) {
        std::fprintf(stderr, "the check found the file not valid\n");
        std::exit(1);
    }
    for (int i = 0; i < 3; ++i) {
        const double share = 0.25 * (i + 1);
        for (const auto &[at, percent] : seen)
            if (at <= share * run.seconds)
                run.at[i] = std::max(percent, 0);
        run.pointsOff = std::max(run.pointsOff, std::abs(run.at[i] - 100 * share));
    }
    return run;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int megabytes = bench::sizeArg(argc, argv, 1, 500);
    const int runs = bench::sizeArg(argc, argv, 2, 2);
    QTemporaryDir dir;
    const QString db = bench::filledProductionCopy(dir, [&](const QString &path) { fill(path, megabytes); },
                                                   QStringLiteral("about %1 MB").arg(megabytes));
    if (db.isEmpty())
        return 1;
    std::printf("file %.0f MB\n", QFile(db).size() / 1048576.0);

    std::vector<double> fromDisk, inMemory;
    double leftInCache = 0;
    for (int i = 0; i < runs; ++i) {
        for (const bool disk : {true, false}) {
            double resident = 0;
            if (disk) {
                resident = dropFromPageCache(db);
                leftInCache = std::max(leftInCache, resident);
            } else {
                readWhole(db);
                resident = residentShare(db);
            }
            const Run run = checkOnce(db);
            (disk ? fromDisk : inMemory).push_back(run.pointsOff);
            std::printf("%-10s %5.0f%% in cache  %6.1f s   at 1/4 %3d%%  1/2 %3d%%  3/4 %3d%%   %2.0f points off\n",
                        disk ? "from disk" : "in memory", 100 * resident, run.seconds, run.at[0], run.at[1],
                        run.at[2], run.pointsOff);
        }
    }
    if (leftInCache < 0)
        std::printf("whether the file left the page cache could not be told (mincore)\n");
    else
        std::printf("the file was dropped from the page cache with fsync and posix_fadvise DONTNEED (%.0f%% of it "
                    "stayed at worst)\n",
                    100 * leftInCache);
    const auto spread = [](const std::vector<double> &v) {
        const bench::Spread s = bench::spreadOf(v);
        char text[64];
        std::snprintf(text, sizeof text, "%.0f (%.0f-%.0f)", s.median, s.low, s.high);
        return std::string(text);
    };
    std::printf("from disk  points off %s\nin memory  points off %s\n", spread(fromDisk).c_str(),
                spread(inMemory).c_str());
    double worst = 0;
    for (const double points : fromDisk)
        worst = std::max(worst, points);
    for (const double points : inMemory)
        worst = std::max(worst, points);
    const bool dropped = leftInCache <= 0.5;
    if (!dropped)
        std::fprintf(stderr, "the file stayed in the page cache: the runs from disk were not\n");
    const bool ok = worst <= kGoalPoints && dropped;
    std::printf("points off at worst %.0f (goal at most %.0f: %s)\n", worst, kGoalPoints, ok ? "within" : "MISSED");
    return ok ? 0 : 1;
}
