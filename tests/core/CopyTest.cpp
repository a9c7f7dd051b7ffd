// The copy under backup, restore and reset: on its own, what it leaves beside
// its destination, the order of its durable steps, and which leftovers of
// killed copies it clears; under each of the three windows, a copy whose
// flush fails.
#include "AdminFixture.h"
#include "core/DatabaseFiles.h"
#include "core/frmBackup.h"
#include "core/frmDBPathSetting.h"
#include "core/frmRestore.h"
#include "FsyncRecorder.h"
#include "support/OtherProgramLock.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const QStringList kSideSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// Another process holding a file without SQLite: open with flags and, when
// given, a POSIX record lock on [start, start + length), until this object ends.
class HeldElsewhere {
public:
    HeldElsewhere(const QString &path, int flags, short lockType = F_UNLCK, off_t start = 0, off_t length = 0) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const QByteArray file = QFile::encodeName(path);
        m_child = fork();
        if (m_child == 0) {
            // Only calls that are safe after fork in a threaded process.
            ::close(ready[0]);
            const int fd = ::open(file.constData(), flags);
            struct flock lock {};
            lock.l_type = lockType;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = length;
            const bool ok = fd >= 0 && (lockType == F_UNLCK || ::fcntl(fd, F_SETLK, &lock) == 0);
            const char said = ok ? 'y' : 'n';
            (void)!::write(ready[1], &said, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char said = 'n';
        m_held = m_child > 0 && ::read(ready[0], &said, 1) == 1 && said == 'y';
        ::close(ready[0]);
    }
    ~HeldElsewhere() {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    HeldElsewhere(const HeldElsewhere &) = delete;
    HeldElsewhere &operator=(const HeldElsewhere &) = delete;
    bool held() const { return m_held; }

private:
    pid_t m_child = -1;
    bool m_held = false;
};

} // namespace

class CopyTest : public AdminTest {
public:
    void SetUp() override {
        AdminTest::SetUp();
        ASSERT_TRUE(target.isValid());
        stamp(production(), QStringLiteral("today"));
        modCommon::CloseConnections();
    }
    QString inTarget(const QString &name) const { return target.path() + QLatin1Char('/') + name; }
    // A copy of `from` in the target folder, told apart by its stamp.
    QString stampedCopy(const QString &name, const QString &from, const QString &label) {
        const QString path = inTarget(name);
        EXPECT_TRUE(QFile::copy(from, path)) << name.toStdString();
        stamp(path, label);
        return path;
    }
    // The integrity check and the mark, read as the program opens a database: for writing.
    static QString openedForWriting(const QString &path) {
        zv::db::Connection c;
        c.open(path);
        const QString seen = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString() + QLatin1Char(' ') +
                             c.scalar(QStringLiteral("SELECT v FROM TestStamp")).toString();
        c.close();
        return seen;
    }

    QTemporaryDir target;
};

// A journal or a WAL beside the destination belongs to another file (an
// older one of that name, or one deleted since): played into the copy at its
// next open, it would corrupt it. The copy removes them even where nothing
// opened the destination before it (a new name, a file nobody held).
TEST_F(CopyTest, StaleJournalsBesideTheDestinationGoBeforeTheCopyIsOpened) {
    struct Case {
        const char *name;
        bool destinationExists;
        bool wal;
    };
    const Case cases[] = {
        {"a hot journal beside a new name", false, false},
        {"a hot journal beside an old file", true, false},
        {"a committed WAL and its index beside a new name", false, true},
        {"a committed WAL and its index beside an old file", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString dest = inTarget(QStringLiteral("MONDAY.mdb"));
        const QString other = inTarget(QStringLiteral("OTHER.mdb"));
        for (const QString &base : {dest, other})
            for (const QString &suffix : QStringList{QString()} + kSideSuffixes)
                QFile::remove(base + suffix);
        ASSERT_TRUE(QFile::copy(templateDb(), other));
        stamp(other, QStringLiteral("another file"));
        if (c.wal)
            ASSERT_NO_FATAL_FAILURE(leaveCommittedWal(other));
        else
            ASSERT_NO_FATAL_FAILURE(leaveHotJournal(other));
        if (c.destinationExists)
            ASSERT_TRUE(QFile::copy(templateDb(), dest));
        for (const QString &suffix : kSideSuffixes)
            if (QFileInfo::exists(other + suffix))
                ASSERT_TRUE(QFile::rename(other + suffix, dest + suffix));

        zv::admin::copyDatabaseFile(production(), dest, true);

        for (const QString &suffix : kSideSuffixes)
            EXPECT_FALSE(QFileInfo::exists(dest + suffix)) << suffix.toStdString();
        EXPECT_TRUE(bytesOf(dest) == bytesOf(production()));
        EXPECT_TRUE(soundDatabase(dest));
        EXPECT_NO_THROW(EXPECT_EQ(openedForWriting(dest), QStringLiteral("ok today")));
        EXPECT_TRUE(bytesOf(dest) == bytesOf(production())) << "changed by its first open";
    }
}

// The copy's bytes are on the disk before its name replaces the old file's,
// and its name before the folder is flushed: a crash at any point leaves the
// old file or the whole new one.
TEST_F(CopyTest, TheBytesReachTheDiskBeforeTheNameAndTheNameBeforeTheFolder) {
    const QByteArray source = bytesOf(production());
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "over an old file" : "a new file");
        const QString dest = inTarget(overwrite ? QStringLiteral("OLD.mdb") : QStringLiteral("NEW.mdb"));
        if (overwrite)
            ASSERT_TRUE(QFile::copy(templateDb(), dest));
        const QByteArray before = bytesOf(dest);
        QStringList steps;
        zv::admin::CopyHooks hooks;
        hooks.onStep = [&](zv::admin::CopyStep step, const QString &path) {
            switch (step) {
            case zv::admin::CopyStep::SyncCopy:
                steps << QStringLiteral("sync copy");
                EXPECT_EQ(QFileInfo(path).absolutePath(), target.path());
                EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1Char('.') + QFileInfo(dest).fileName() +
                                                                  QLatin1Char('.')))
                    << path.toStdString();
                EXPECT_TRUE(bytesOf(path) == source) << "synced before every byte was written";
                EXPECT_TRUE(bytesOf(dest) == before);
                break;
            case zv::admin::CopyStep::PutInPlace:
                steps << QStringLiteral("put in place");
                EXPECT_EQ(path, dest);
                EXPECT_TRUE(bytesOf(dest) == before);
                break;
            case zv::admin::CopyStep::SyncFolder:
                steps << QStringLiteral("sync folder");
                EXPECT_EQ(path, target.path());
                EXPECT_TRUE(bytesOf(dest) == source);
                break;
            }
        };
        zv::admin::copyDatabaseFile(production(), dest, overwrite, nullptr, hooks);
        EXPECT_EQ(steps, (QStringList{QStringLiteral("sync copy"), QStringLiteral("put in place"),
                                      QStringLiteral("sync folder")}));
        EXPECT_TRUE(bytesOf(dest) == source);
    }
}

// The same order with the program's own flushes, no test's in their place:
// with no flush hook, the copy's file (the one that ends up at the
// destination) is flushed whole while the destination does not yet name it,
// and the destination's folder once it does. Through the copy alone, over an
// old file and to a new name, and through backup, restore and reset as the
// user runs them.
TEST_F(CopyTest, TheProgramsOwnFlushesComeBeforeTheNameAndAfterIt) {
    const QString backup = stampedCopy(QStringLiteral("MONDAY.mdb"), production(), QStringLiteral("monday"));
    const QString oldFile = inTarget(QStringLiteral("OLD.mdb"));
    ASSERT_TRUE(QFile::copy(templateDb(), oldFile));
    const QString oldCopy = inTarget(QStringLiteral("ZV-DATA.mdb"));
    ASSERT_TRUE(QFile::copy(templateDb(), oldCopy));
    // Every question answered Yes, every other box with its one button.
    messages.setAnswerer([](const zv::ui::ShownMessage &box) {
        const QList<int> buttons = zv::ui::boxButtons(box.buttons);
        return buttons.contains(zv::ui::vbYes) ? int(zv::ui::vbYes) : buttons.first();
    });

    using Window = std::unique_ptr<zv::admin::AdminDialog>;
    using Run = std::function<void(Window &)>;
    auto copying = [&](const QString &dest, bool overwrite) -> Run {
        return [&, dest, overwrite](Window &) { zv::admin::copyDatabaseFile(production(), dest, overwrite); };
    };
    auto backingUp = [&](const QString &name) -> Run {
        return [&, name](Window &window) {
            auto *form = new frmBackup();
            window.reset(form);
            form->show();
            messages.answerPath(target.path());
            form->BrowseFolder();
            form->txtFile->setText(name);
            form->BackupDatabase();
        };
    };
    const Run restoring = [&](Window &window) {
        auto *form = new frmRestore();
        window.reset(form);
        form->show();
        messages.answerPath(backup);
        form->cmdBrowse_Click();
        form->RestoreDatabase();
    };
    const Run resetting = [&](Window &window) {
        modCommon::OpenDatabase();
        auto *form = new frmDBPathSetting();
        window.reset(form);
        form->setTag(QStringLiteral("0"));
        form->show();
        form->ResetProductionDatabase();
    };
    const struct {
        const char *label;
        QString source;
        QString destination;
        Run run;
        QStringList told;   // the boxes that only tell
    } cases[] = {
        {"a copy over an old file", production(), oldFile, copying(oldFile, true), {}},
        {"a copy to a new name", production(), inTarget(QStringLiteral("NEW.mdb")),
         copying(inTarget(QStringLiteral("NEW.mdb")), false), {}},
        {"backup over an old copy", production(), oldCopy, backingUp(QStringLiteral("ZV-Data")),
         {QStringLiteral("Backup process is complete")}},
        {"backup to a new name", production(), inTarget(QStringLiteral("FRIDAY.mdb")),
         backingUp(QStringLiteral("Friday")), {QStringLiteral("Backup process is complete")}},
        {"restore", backup, production(), restoring, {QStringLiteral("Database has been Restored succesfully.")}},
        {"reset", templateDb(), production(), resetting, {QStringLiteral("Production Database is reset")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        modCommon::CloseConnections();
        const QByteArray source = bytesOf(c.source);
        Window window;
        messages.clear();
        FsyncRecorder recorder(c.destination);
        c.run(window);
        const QList<FsyncRecorder::Flush> flushes = recorder.flushes();

        EXPECT_EQ(messages.told(), c.told);
        ASSERT_TRUE(bytesOf(c.destination) == source) << "no copy at the destination";
        using FileId = FsyncRecorder::FileId;
        const FileId copy = FileId::of(c.destination);
        const FileId folderOfIt = FileId::of(QFileInfo(c.destination).absolutePath());
        bool wholeBeforeNamed = false, folderAfterNamed = false;
        QStringList seen;
        for (const FsyncRecorder::Flush &f : flushes) {
            const QString when = f.named == copy ? QStringLiteral("named") : QStringLiteral("not yet named");
            if (f.file == copy) {
                seen << QStringLiteral("the copy at %1 bytes, %2").arg(f.size).arg(when);
                wholeBeforeNamed |= f.named != copy && f.size == source.size();
            } else if (f.file == folderOfIt) {
                seen << QStringLiteral("the folder, the copy ") + when;
                folderAfterNamed |= f.named == copy;
            } else {
                seen << QStringLiteral("another file");
            }
        }
        const std::string all =
            "; flushes: " + (seen.isEmpty() ? QStringLiteral("none") : seen.join(QStringLiteral(", "))).toStdString();
        EXPECT_TRUE(wholeBeforeNamed) << "the copy was not flushed whole before the destination named it" << all;
        EXPECT_TRUE(folderAfterNamed) << "the folder was not flushed after the destination named the copy" << all;
    }
}

// Clearing the leftovers of killed copies removes a file of their name only
// when nothing holds it. A link of that name stays, and so does what it
// names; a file another program has open for writing, or holds a record lock
// on (a database program reading or inside a write), stays whole.
TEST_F(CopyTest, LeftoverCopiesThatAnythingHoldsOrThatAreLinksStay) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString linked = elsewhere.path() + QStringLiteral("/WEEK.mdb");
    ASSERT_TRUE(QFile::copy(templateDb(), linked));
    const QByteArray linkedBytes = bytesOf(linked);
    const QString link = inTarget(QStringLiteral(".MONDAY.mdb.Link01"));
    ASSERT_TRUE(QFile::link(linked, link));

    const QString free = inTarget(QStringLiteral(".MONDAY.mdb.Free01"));
    const QString writing = inTarget(QStringLiteral(".MONDAY.mdb.Write1"));
    const QString reading = inTarget(QStringLiteral(".MONDAY.mdb.Read01"));
    const QString inAWrite = inTarget(QStringLiteral(".MONDAY.mdb.Sqlite"));
    for (const QString &file : {free, writing, reading, inAWrite})
        ASSERT_TRUE(QFile::copy(templateDb(), file)) << file.toStdString();
    const QByteArray readingBytes = bytesOf(reading);

    // Open for writing, no lock at all.
    const HeldElsewhere writer(writing, O_WRONLY);
    ASSERT_TRUE(writer.held());
    // Open for reading only, with the record lock a database reader takes (its shared bytes).
    const HeldElsewhere reader(reading, O_RDONLY, F_RDLCK, 0x40000002, 510);
    ASSERT_TRUE(reader.held());
    // A database program inside a write, its journal beside the file.
    OtherProgramLock program(inAWrite, QStringLiteral("BEGIN IMMEDIATE; CREATE TABLE Mine (v TEXT); "
                                                      "INSERT INTO Mine VALUES ('mine');"));
    ASSERT_TRUE(program.held()) << program.output().constData();

    zv::admin::copyDatabaseFile(production(), inTarget(QStringLiteral("MONDAY.mdb")), true);

    EXPECT_FALSE(QFileInfo::exists(free));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), linked);
    EXPECT_TRUE(bytesOf(linked) == linkedBytes);
    EXPECT_TRUE(QFileInfo::exists(writing));
    EXPECT_TRUE(bytesOf(reading) == readingBytes);
    EXPECT_TRUE(QFileInfo::exists(inAWrite));
    EXPECT_TRUE(program.release());
    EXPECT_TRUE(QFileInfo::exists(inAWrite));
    EXPECT_FALSE(QFileInfo::exists(inAWrite + QStringLiteral("-journal")));
    EXPECT_NO_THROW(EXPECT_EQ(stampOf(inAWrite), QStringLiteral("")));
    EXPECT_TRUE(soundDatabase(inTarget(QStringLiteral("MONDAY.mdb"))));
}

// A leftover that the clearing cannot ask about stays, byte for byte: the
// kernel refuses the read lease (another user's file, a file system without
// leases) or the record-lock query, so nothing tells that no program writes
// it or holds a lock on it. A leftover it can ask about goes as ever, and the
// copy goes on.
TEST_F(CopyTest, LeftoverCopiesThatCannotBeAskedAboutStay) {
    using zv::admin::LeftoverQuery;
    const struct {
        const char *label;
        LeftoverQuery refused;
    } cases[] = {{"the lease refused", LeftoverQuery::Lease},
                 {"the record-lock query refused", LeftoverQuery::RecordLock}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString dest = inTarget(QStringLiteral("MONDAY.mdb"));
        const QString unknown = inTarget(QStringLiteral(".MONDAY.mdb.Unkno1"));
        const QString free = inTarget(QStringLiteral(".MONDAY.mdb.Free01"));
        for (const QString &file : {unknown, free}) {
            QFile::remove(file);
            ASSERT_TRUE(QFile::copy(templateDb(), file)) << file.toStdString();
        }
        stamp(unknown, QStringLiteral("a copy nobody can tell about"));
        const QByteArray unknownBytes = bytesOf(unknown);

        int refused = 0;
        zv::admin::CopyHooks hooks;
        hooks.refuseQuery = [&](LeftoverQuery query, const QString &path) {
            const bool refuse = query == c.refused && QFileInfo(path).fileName() == QFileInfo(unknown).fileName();
            refused += refuse;
            return refuse;
        };
        zv::admin::copyDatabaseFile(production(), dest, true, nullptr, hooks);

        EXPECT_EQ(refused, 1) << "the query was not made once";
        EXPECT_TRUE(QFileInfo::exists(unknown));
        EXPECT_TRUE(bytesOf(unknown) == unknownBytes);
        EXPECT_FALSE(QFileInfo::exists(free));
        EXPECT_TRUE(bytesOf(dest) == bytesOf(production()));
    }
}

// A copy whose bytes the disk did not take (its flush failed: a file system
// that finds it has no room only when it writes them out says so there) is
// no copy: backup, restore and reset say why the copy failed, and the file
// they were to replace is as it was, with nothing left beside it.
TEST_F(CopyTest, ACopyWhoseFlushFailsReplacesNothingAndSaysSo) {
    const QString backup = stampedCopy(QStringLiteral("MONDAY.mdb"), production(), QStringLiteral("monday"));
    const QString oldCopy = stampedCopy(QStringLiteral("ZV-DATA.mdb"), production(), QStringLiteral("last week"));
    const QString noRoom = QStringLiteral("There is not enough space left on the disk. Please free some space and try again.");

    using Window = std::unique_ptr<zv::admin::AdminDialog>;
    // Makes and shows the window with the hooks, scripts its answers, and presses OK.
    using Run = std::function<void(Window &, const zv::admin::CopyHooks &)>;
    auto backingUp = [&](const QString &name, bool replaces) -> Run {
        return [&, name, replaces](Window &window, const zv::admin::CopyHooks &hooks) {
            auto *form = new frmBackup();
            window.reset(form);
            form->setCopyHooks(hooks);
            form->show();
            messages.answerPath(target.path());
            form->BrowseFolder();
            form->txtFile->setText(name);
            messages.clear();
            if (replaces)
                messages.answer(zv::ui::vbYes);
            form->BackupDatabase();
        };
    };
    const Run restoring = [&](Window &window, const zv::admin::CopyHooks &hooks) {
        auto *form = new frmRestore();
        window.reset(form);
        form->setCopyHooks(hooks);
        form->show();
        messages.answerPath(backup);
        form->cmdBrowse_Click();
        messages.clear();
        messages.answer(zv::ui::vbYes);   // the restore question
        messages.answer(zv::ui::vbOK);    // the failure
        messages.answer(zv::ui::vbYes);   // "Do you want to exit?" as the window closes after it
        form->RestoreDatabase();
    };
    const Run resetting = [&](Window &window, const zv::admin::CopyHooks &hooks) {
        modCommon::OpenDatabase();
        auto *form = new frmDBPathSetting();
        window.reset(form);
        form->setCopyHooks(hooks);
        form->setTag(QStringLiteral("0"));
        form->show();
        messages.clear();
        messages.answer(zv::ui::vbYes);
        form->ResetProductionDatabase();
    };
    // What the user is told, in order; a backup's failure box starts with its
    // number and the file system's words, then names the temporary file.
    struct Told {
        QString text;
        bool whole = true;
    };
    const struct {
        const char *label;
        QString destination;
        Run run;
        QList<Told> told;
    } cases[] = {
        {"backup over an old copy", oldCopy, backingUp(QStringLiteral("ZV-Data"), true),
         {{QStringLiteral("File already exists. Would you like to replace existing File?")},
          {QStringLiteral("Error Number: 61\r\nCannot write ") + target.path() + QStringLiteral("/.ZV-DATA.mdb."), false}}},
        {"backup to a new name", inTarget(QStringLiteral("FRIDAY.mdb")), backingUp(QStringLiteral("Friday"), false),
         {{QStringLiteral("Error Number: 61\r\nCannot write ") + target.path() + QStringLiteral("/.FRIDAY.mdb."), false}}},
        {"restore", production(), restoring,
         {{QStringLiteral("Restore will overwrite the current Database with the contents of ") + backup +
           QStringLiteral(". If you need to save the current Database please take Backup of your Database before "
                          "proceeding. Are you sure you want to Restore the Database?")},
          {QStringLiteral("Can not Restore ") + backup + QStringLiteral(". ") + noRoom},
          {QStringLiteral("Do you want to exit?")}}},
        {"reset", production(), resetting,
         {{QStringLiteral("Are you sure to reset the Database?")}, {QStringLiteral("Cannot Reset. ") + noRoom}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        modCommon::CloseConnections();
        const bool existed = QFileInfo::exists(c.destination);
        const QByteArray before = bytesOf(c.destination);
        int flushes = 0;
        zv::admin::CopyHooks hooks;
        hooks.syncCopy = [&](int) {
            ++flushes;
            errno = ENOSPC;
            return -1;
        };
        Window window;
        messages.clear();
        c.run(window, hooks);

        EXPECT_EQ(flushes, 1);
        const QStringList prompts = messages.prompts();
        EXPECT_EQ(prompts.size(), c.told.size()) << prompts.join(QStringLiteral(" | ")).toStdString();
        for (qsizetype i = 0; i < std::min(prompts.size(), c.told.size()); ++i) {
            if (c.told[i].whole)
                EXPECT_EQ(prompts[i], c.told[i].text);
            else
                EXPECT_TRUE(prompts[i].startsWith(c.told[i].text)) << prompts[i].toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(c.destination), existed);
        EXPECT_TRUE(bytesOf(c.destination) == before);
        const QString folderOfIt = QFileInfo(c.destination).absolutePath();
        EXPECT_TRUE(leftovers(folderOfIt).isEmpty()) << leftovers(folderOfIt).join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(stampOf(production()), QStringLiteral("today"));
}
