// A press on a file another program holds waits for it one second, then says
// the file is in use: long enough for another program's save, and no longer
// than a user waits without wondering. Every connection the program opens
// waits so long: the main one (opened, and at a press), the system one, the
// template as reset opens it, the holds of a backup, a restore and a reset,
// and restore's check of the backup. The wait runs on a simulated clock.
#include "AdminFixture.h"
#include "core/DatabaseFiles.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowWait.h"
#include "support/OtherProgramLock.h"
#include "support/SimulatedBusyWait.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// Not the program's constant: the bound it must keep.
constexpr long long kHeldFileWaitMs = 1000;

class BusyWait : public AdminTest {};

TEST_F(BusyWait, EveryConnectionWaitsOneSecondForAHeldFileThenSaysItIsInUse) {
    QTemporaryDir backups;
    ASSERT_TRUE(backups.isValid());
    const QString backup = backups.path() + QStringLiteral("/MONDAY.mdb");
    ASSERT_TRUE(QFile::copy(production(), backup));

    // Each step meets the held file and answers whether it was told "in use".
    const struct {
        const char *label;
        std::function<QString()> held;
        std::function<bool()> step;
    } cases[] = {
        {"the main connection opened", [&] { return production(); },
         [&] {
             modCommon::CloseMainConnection();
             return modCommon::OpenDatabase() == zv::db::OpenOutcome::InUse;
         }},
        {"a press on the open main connection", [&] { return production(); },
         [&] {
             try {
                 modCommon::MainConnection().scalar(QStringLiteral("SELECT count(*) FROM Parm"));
             } catch (const zv::db::DbError &e) {
                 return e.number() == zv::db::err::DatabaseInUse;
             }
             return false;
         }},
        {"the system connection", [&] { return systemDb(); },
         [&] {
             modCommon::CloseConnections();
             return modCommon::OpenSystemDatabase() == zv::db::OpenOutcome::InUse;
         }},
        {"the template, as reset opens it", [&] { return templateDb(); },
         [&] {
             modCommon::CloseMainConnection();
             modCommon::gDBPath = templateDb();
             return modCommon::OpenDatabase() == zv::db::OpenOutcome::InUse;
         }},
        {"a hold for reading (backup's of production, restore's of the backup)", [&] { return production(); },
         [&] {
             modCommon::CloseMainConnection();
             return zv::db::FileHold(production(), zv::db::FileHold::Kind::Read).inUse();
         }},
        {"a hold for writing (the file a backup, a restore or a reset replaces)", [&] { return backup; },
         [&] { return zv::db::FileHold(backup, zv::db::FileHold::Kind::Write).inUse(); }},
        {"restore's check of the backup", [&] { return backup; },
         [&] {
             zv::ui::WorkProgress progress;
             return zv::admin::checkDatabaseFile(backup, progress) == zv::admin::FileCheck::InUse;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The clock runs from before the program's connections are opened:
        // a connection waits through the file layer it was opened over.
        const SimulatedBusyWait clock;
        modCommon::gDBPath = production();
        modCommon::CloseConnections();
        modCommon::OpenSystemDatabase();
        modCommon::OpenDatabase();
        ASSERT_TRUE(modCommon::MainConnectionIsOpen());
        OtherProgramLock other(c.held());
        ASSERT_TRUE(other.held()) << other.output().constData();
        messages.clear();
        const qsizetype before = clock.asked().size();
        EXPECT_TRUE(c.step());
        const QList<int> asked = clock.asked().mid(before);
        long long waitedMicros = 0;
        for (int micros : asked)
            waitedMicros += micros;
        EXPECT_EQ(waitedMicros, kHeldFileWaitMs * 1000) << asked.size() << " sleeps";
        ASSERT_TRUE(other.release());
    }
}

} // namespace
