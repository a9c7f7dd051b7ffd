#include "AdminFixture.h"
#include "core/DatabaseFiles.h"
#include "core/frmBackup.h"
#include "support/OtherProgramLock.h"
#include "support/ShownBox.h"
#include <QApplication>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <optional>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace zv::ui;

namespace {
const QString kComplete = QStringLiteral("Backup process is complete");
const QString kExists = QStringLiteral("File already exists. Would you like to replace existing File?");

// Root writes into any folder. While one of these lives, this thread and the
// threads it starts meet a folder's permissions as its owner does; another
// user's run is unchanged.
class HeldToPermissions {
public:
    HeldToPermissions() {
        syscall(SYS_capget, &m_header, m_was);
        __user_cap_data_struct held[2] = {m_was[0], m_was[1]};
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, held);
    }
    ~HeldToPermissions() { syscall(SYS_capset, &m_header, m_was); }
    HeldToPermissions(const HeldToPermissions &) = delete;
    HeldToPermissions &operator=(const HeldToPermissions &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_was[2]{};
};
} // namespace

class BackupTest : public AdminTest {
public:
    void SetUp() override {
        AdminTest::SetUp();
        ASSERT_TRUE(target.isValid());
        form = std::make_unique<frmBackup>();
        form->show();
    }
    void TearDown() override {
        form.reset();
        AdminTest::TearDown();
    }
    // Chooses the folder through Browse and names the copy.
    void choose(const QString &folderPath, const QString &name) {
        messages.answerPath(folderPath);
        form->BrowseFolder();
        form->txtFile->setText(name);
        messages.clear();
    }
    QString inTarget(const QString &name) const { return target.path() + QLatin1Char('/') + name; }

    QTemporaryDir target;
    std::unique_ptr<frmBackup> form;
};

TEST_F(BackupTest, WritesTheNamedCopyAndReopensProduction) {
    stamp(production(), QStringLiteral("today"));
    EXPECT_EQ(form->txtFile->text(), QStringLiteral("ZV-Data"));
    choose(target.path(), QStringLiteral(" mybackup.mdb "));
    form->BackupDatabase();

    EXPECT_EQ(messages.prompts(), (QStringList{kComplete}));
    EXPECT_EQ(form->txtFile->text(), QStringLiteral("MYBACKUP"));
    EXPECT_EQ(stampOf(inTarget(QStringLiteral("MYBACKUP.mdb"))), QStringLiteral("today"));
    EXPECT_TRUE(soundDatabase(inTarget(QStringLiteral("MYBACKUP.mdb"))));
    EXPECT_TRUE(leftovers(target.path()).isEmpty());
    EXPECT_TRUE(mainConnectionOn(production()));
    EXPECT_TRUE(form->unloaded());
}

TEST_F(BackupTest, AsksBeforeReplacingAnExistingCopy) {
    const QString copy = inTarget(QStringLiteral("ZV-DATA.mdb"));
    ASSERT_TRUE(QFile::copy(production(), copy));
    stamp(copy, QStringLiteral("last week"));
    stamp(production(), QStringLiteral("today"));

    choose(target.path(), QStringLiteral("ZV-Data"));
    messages.answer(vbNo);
    form->BackupDatabase();
    EXPECT_EQ(messages.prompts(), (QStringList{kExists}));
    EXPECT_EQ(shownBox(messages, 0).buttons, vbYesNo + vbQuestion + vbDefaultButton1);
    EXPECT_EQ(stampOf(copy), QStringLiteral("last week"));
    EXPECT_FALSE(form->unloaded());
    EXPECT_TRUE(mainConnectionOn(production()));

    messages.clear();
    messages.answer(vbYes);
    form->BackupDatabase();
    EXPECT_EQ(messages.prompts(), (QStringList{kExists, kComplete}));
    EXPECT_EQ(stampOf(copy), QStringLiteral("today"));
    EXPECT_TRUE(form->unloaded());
}

// A file another program puts at a new name while the copy runs is kept, byte
// for byte: the copy goes in only where nothing is, and the user is asked, as
// for a file that was there before.
TEST_F(BackupTest, AFileThatAppearsAtTheNameDuringTheCopyIsKeptAndTheUserIsAsked) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString theirs = elsewhere.path() + QStringLiteral("/THEIRS.mdb");
    ASSERT_TRUE(QFile::copy(production(), theirs));
    stamp(theirs, QStringLiteral("another program's"));
    const QByteArray theirBytes = bytesOf(theirs);
    stamp(production(), QStringLiteral("today"));
    const QString copy = inTarget(QStringLiteral("FRIDAY.mdb"));

    int appeared = 0;
    zv::admin::CopyHooks hooks;
    hooks.onStep = [&](zv::admin::CopyStep step, const QString &path) {
        if (step == zv::admin::CopyStep::PutInPlace && path == copy && !QFileInfo::exists(copy))
            appeared += QFile::copy(theirs, copy);
    };
    form->setCopyHooks(hooks);
    choose(target.path(), QStringLiteral("Friday"));
    messages.answer(vbNo);
    form->BackupDatabase();

    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(messages.prompts(), (QStringList{kExists}));
    EXPECT_TRUE(bytesOf(copy) == theirBytes);
    EXPECT_TRUE(leftovers(target.path()).isEmpty());
    EXPECT_FALSE(form->unloaded());
    EXPECT_TRUE(mainConnectionOn(production()));
}

TEST_F(BackupTest, RefusesCopiesOverTheProgramsOwnDatabases) {
    // The program's folders reached through a link are the same folders.
    const QString link = inTarget(QStringLiteral("program"));
    ASSERT_TRUE(QFile::link(folder->path(), link));
    const QByteArray system = bytesOf(systemDb()), templ = bytesOf(templateDb());
    struct Case {
        QString folder, name, message;
    };
    const QList<Case> cases = {
        {link + QStringLiteral("/SysData"), QStringLiteral("ZV-ORG"), QStringLiteral("Can not overwrite the System Database")},
        {folder->file(QStringLiteral("SysData/")), QStringLiteral("zv-sys.mdb"),
         QStringLiteral("Can not overwrite the System Database!")},
        {link + QStringLiteral("/Data/../Data"), QStringLiteral("zv-data"),
         QStringLiteral("Can not overwrite the Production Database!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        messages.clear();
        choose(c.folder, c.name);
        form->BackupDatabase();
        EXPECT_EQ(messages.prompts(), QStringList{c.message});
        EXPECT_FALSE(form->unloaded());
    }
    EXPECT_TRUE(bytesOf(systemDb()) == system);
    EXPECT_TRUE(bytesOf(templateDb()) == templ);
    EXPECT_TRUE(soundDatabase(production()));
}

TEST_F(BackupTest, RefusesWhileADatabaseIsInUseAndGoesAheadOverAStaleLock) {
    const QString copy = inTarget(QStringLiteral("ZV-DATA.mdb"));
    ASSERT_TRUE(QFile::copy(production(), copy));
    stamp(copy, QStringLiteral("last week"));
    stamp(production(), QStringLiteral("today"));
    choose(target.path(), QStringLiteral("ZV-Data"));
    {
        zv::db::Connection other;
        other.open(production());
        form->BackupDatabase();
        EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Backup failed. Source Database in use.")});
    }
    {
        messages.clear();
        zv::db::Connection other;
        other.open(copy);
        form->BackupDatabase();
        EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Backup failed. Destination Database in use.")});
    }
    EXPECT_EQ(stampOf(copy), QStringLiteral("last week"));

    // Lock files nobody holds, left by a program that died.
    for (const QString &db : {production(), copy}) {
        QFile stale(zv::db::lockFilePath(db));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    messages.clear();
    messages.answer(vbYes);
    form->BackupDatabase();
    EXPECT_EQ(messages.prompts(), (QStringList{kExists, kComplete}));
    EXPECT_EQ(stampOf(copy), QStringLiteral("today"));
}

// Another program holding production for its writes: nothing is copied, since
// the copy could catch a write half done; once it lets go, the backup goes ahead.
TEST_F(BackupTest, AProductionHeldByAnotherProgramIsNotCopied) {
    choose(target.path(), QStringLiteral("HELD"));
    {
        OtherProgramLock other(production());
        ASSERT_TRUE(other.held()) << other.output().constData();
        form->BackupDatabase();
        EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Backup failed. Source Database in use.")});
        EXPECT_FALSE(QFileInfo::exists(inTarget(QStringLiteral("HELD.mdb"))));
        EXPECT_FALSE(form->unloaded());
        ASSERT_TRUE(other.release());
    }
    messages.clear();
    form->BackupDatabase();
    EXPECT_EQ(messages.prompts(), QStringList{kComplete});
    EXPECT_TRUE(soundDatabase(inTarget(QStringLiteral("HELD.mdb"))));
}

// Both files held by other programs: the destination is the one named, and
// neither changes.
TEST_F(BackupTest, WhenBothFilesAreHeldTheDestinationIsNamed) {
    const QString copy = inTarget(QStringLiteral("ZV-DATA.mdb"));
    ASSERT_TRUE(QFile::copy(production(), copy));
    stamp(copy, QStringLiteral("last week"));
    const QByteArray oldCopy = bytesOf(copy);
    choose(target.path(), QStringLiteral("ZV-Data"));
    OtherProgramLock onProduction(production());
    OtherProgramLock onCopy(copy);
    ASSERT_TRUE(onProduction.held()) << onProduction.output().constData();
    ASSERT_TRUE(onCopy.held()) << onCopy.output().constData();
    messages.answer(vbYes);   // were it asked
    form->BackupDatabase();
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Backup failed. Destination Database in use.")});
    ASSERT_TRUE(onCopy.release());
    ASSERT_TRUE(onProduction.release());
    EXPECT_TRUE(bytesOf(copy) == oldCopy);
    EXPECT_FALSE(form->unloaded());
}

// While the copy runs another program cannot commit a change to production:
// the copy never catches a write half done. Tried the moment the busy window
// shows, with the copy under way.
TEST_F(BackupTest, NoChangeIsCommittedToProductionWhileTheCopyRuns) {
    stamp(production(), QStringLiteral("before"));
    choose(target.path(), QStringLiteral("DURING"));
    struct OnShow : QObject {
        std::function<void()> act;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::Show && act)
                act();
            return false;
        }
    } onShow;
    bool tried = false;
    QByteArray writer;
    onShow.act = [&] {
        if (tried || !form->busy())
            return;
        tried = true;
        OtherProgramLock other(production(),
                               QStringLiteral("BEGIN IMMEDIATE; UPDATE TestStamp SET v = 'during'; COMMIT;"));
        if (other.held())
            writer = "committed";
    };
    qApp->installEventFilter(&onShow);
    form->BackupDatabase();
    qApp->removeEventFilter(&onShow);
    EXPECT_TRUE(tried);
    EXPECT_EQ(writer, QByteArray());
    EXPECT_EQ(messages.prompts(), QStringList{kComplete});
    EXPECT_EQ(stampOf(inTarget(QStringLiteral("DURING.mdb"))), QStringLiteral("before"));
    EXPECT_EQ(stampOf(production()), QStringLiteral("before"));
}

TEST_F(BackupTest, ACopyThatFailsHalfWayLeavesTheOldCopyAndProductionWhole) {
    const QString copy = inTarget(QStringLiteral("ZV-DATA.mdb"));
    ASSERT_TRUE(QFile::copy(production(), copy));
    stamp(copy, QStringLiteral("last week"));
    const QByteArray oldCopy = bytesOf(copy);
    modCommon::CloseConnections();
    const QByteArray prod = bytesOf(production());

    choose(target.path(), QStringLiteral("ZV-Data"));
    messages.answer(vbYes);
    {
        FileSizeLimit limit(FileSizeLimit::halfOf(production()));
        form->BackupDatabase();
    }
    ASSERT_EQ(messages.prompts().size(), 2);
    EXPECT_EQ(shownBox(messages, 0).prompt, kExists);
    // No room left for the copy: the disk-full number, with the file system's words.
    EXPECT_TRUE(shownBox(messages, 1).prompt.startsWith(QStringLiteral("Error Number: 61\r\n")));
    EXPECT_TRUE(bytesOf(copy) == oldCopy);
    EXPECT_TRUE(bytesOf(production()) == prod);
    EXPECT_TRUE(leftovers(target.path()).isEmpty());
    EXPECT_FALSE(form->unloaded());
}

TEST_F(BackupTest, NameAndFolderChecks) {
    struct Case {
        QString folder, name, message;
    };
    const QList<Case> cases = {
        {QString(), QStringLiteral("ZV-Data"), QStringLiteral("Select a Destination Folder")},
        {target.path(), QStringLiteral("   "), QStringLiteral("Enter a Destination Database Name")},
        {target.path(), QStringLiteral("a/b"), QStringLiteral("Enter a Destination Database Name")},
        {target.path(), QStringLiteral("c:x"), QStringLiteral("Enter a Destination Database Name")},
        {target.path(), QStringLiteral(".mdb"), QStringLiteral("Enter a Destination Database Name")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        messages.clear();
        form->txtPath->setText(c.folder);
        form->txtFile->setText(c.name);
        form->BackupDatabase();
        EXPECT_EQ(messages.prompts(), QStringList{c.message});
    }
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

TEST_F(BackupTest, ClosingAsksUntilTheBackupIsDone) {
    messages.answer(vbNo);
    form->close();
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Do you want to exit?")});
    EXPECT_EQ(shownBox(messages, 0).buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_TRUE(form->isVisible());
    messages.answer(vbYes);
    form->close();
    EXPECT_TRUE(form->unloaded());
}

TEST_F(BackupTest, TheNameBoxTakesFileNameCharactersOnlyAndEnterStartsTheBackup) {
    form->txtFile->clear();
    form->txtFile->setFocus();
    typeText(form->txtFile, QStringLiteral("a'b?c.d-_ |e*"));
    EXPECT_EQ(form->txtFile->text(), QStringLiteral("abc.d-_ e"));
    typeKey(form->txtFile, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(messages.prompts(), QStringList{QStringLiteral("Select a Destination Folder")});
}

// A journal left beside an old copy by a writer that died must not be played
// back into the new copy.
TEST_F(BackupTest, AStaleJournalBesideTheOldCopyIsRemoved) {
    const QString copy = inTarget(QStringLiteral("ZV-DATA.mdb"));
    ASSERT_TRUE(QFile::copy(production(), copy));
    stamp(copy, QStringLiteral("last week"));
    leaveHotJournal(copy);
    stamp(production(), QStringLiteral("today"));

    choose(target.path(), QStringLiteral("ZV-Data"));
    messages.answer(vbYes);
    form->BackupDatabase();
    EXPECT_EQ(messages.prompts(), (QStringList{kExists, kComplete}));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-journal")));
    modCommon::CloseConnections();
    EXPECT_TRUE(bytesOf(copy) == bytesOf(production()));
    EXPECT_TRUE(soundDatabase(copy));
}

// The journal of a copy deleted since, beside a name nothing opens before the
// backup writes it, must not be played into the new copy either.
TEST_F(BackupTest, AStaleJournalBesideANewNameIsRemoved) {
    const QString copy = inTarget(QStringLiteral("MONDAY.mdb"));
    ASSERT_TRUE(QFile::copy(production(), copy));
    stamp(copy, QStringLiteral("last week"));
    leaveHotJournal(copy);
    ASSERT_TRUE(QFile::remove(copy));
    stamp(production(), QStringLiteral("today"));

    choose(target.path(), QStringLiteral("Monday"));
    form->BackupDatabase();
    EXPECT_EQ(messages.prompts(), (QStringList{kComplete}));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-journal")));
    modCommon::CloseConnections();
    EXPECT_TRUE(bytesOf(copy) == bytesOf(production()));
    EXPECT_TRUE(soundDatabase(copy));
    EXPECT_NO_THROW(EXPECT_EQ(stampOf(copy), QStringLiteral("today")));
}

// A backup killed during its copy leaves its hidden temporary copy beside the
// backups; the next backup into that folder removes such leftovers of the
// program's own temporary names, and nothing else: not a name that only looks
// alike, not a folder, not a copy another backup is writing at that moment.
TEST_F(BackupTest, LeftoversOfKilledCopiesGoWithTheNextBackupIntoTheirFolder) {
    const QStringList leftover = {QStringLiteral(".MONDAY.mdb.AbCdEf"), QStringLiteral(".ZV-DATA.mdb.Xy12Zq")};
    const QStringList alike = {QStringLiteral(".MONDAY.mdb.AbCdE"),  QStringLiteral(".MONDAY.mdb.AbCdEfG"),
                               QStringLiteral("MONDAY.mdb.AbCdEf"),  QStringLiteral(".notes.txt.AbCdEf"),
                               QStringLiteral(".MONDAY.mdb.AbC-Ef"), QStringLiteral(".MONDAY.mdb"),
                               QStringLiteral(".MONDAY.mdb.AbCdEf.bak")};
    for (const QString &name : leftover + alike)
        ASSERT_TRUE(QFile::copy(production(), inTarget(name))) << name.toStdString();
    ASSERT_TRUE(QDir(target.path()).mkdir(QStringLiteral(".WEEK.mdb.MnOpQr")));
    const QString writing = inTarget(QStringLiteral(".TUESDAY.mdb.GhIjKl"));
    ASSERT_TRUE(QFile::copy(production(), writing));
    const int held = ::open(QFile::encodeName(writing).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    choose(target.path(), QStringLiteral("ZV-Data"));
    form->BackupDatabase();
    ::close(held);

    EXPECT_EQ(messages.prompts(), (QStringList{kComplete}));
    EXPECT_TRUE(soundDatabase(inTarget(QStringLiteral("ZV-DATA.mdb"))));
    QStringList stayed = alike + QStringList{QStringLiteral(".TUESDAY.mdb.GhIjKl"), QStringLiteral("ZV-DATA.mdb")};
    stayed.sort();
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), stayed);
    EXPECT_TRUE(QFileInfo(inTarget(QStringLiteral(".WEEK.mdb.MnOpQr"))).isDir());
}

// A write the folder refuses while the copy's temporary file is made: the
// failure box names what the copy could not do and the file system's own
// words for why, once, whether the copy is new or replaces one there; the old
// copy stays as it was and nothing is left beside it. A folder whose
// permissions refuse it is met as it is; a read-only file system and a full
// disk are the file system's answer played into the making of the file.
TEST_F(BackupTest, AWriteTheFolderRefusesIsToldWithItsOwnCauseOnce) {
    const struct Cause {
        const char *label;
        int played;          // the errno the making fails with; 0: the folder's permissions refuse it
        const char *number;  // the box's error number
        const char *words;   // the file system's words for the cause
    } causes[] = {
        {"a folder that refuses writes", 0, "75", "Permission denied"},
        {"a read-only file system", EROFS, "75", "Read-only file system"},
        {"a full disk", ENOSPC, "61", "No space left on device"},
    };
    for (const Cause &cause : causes) {
        SCOPED_TRACE(cause.label);
        const QString closed = inTarget(QString::fromLatin1(cause.label).replace(QLatin1Char(' '), QLatin1Char('-')));
        ASSERT_TRUE(QDir().mkdir(closed));
        const QString oldCopy = closed + QStringLiteral("/ZV-DATA.mdb");
        ASSERT_TRUE(QFile::copy(production(), oldCopy));
        stamp(oldCopy, QStringLiteral("last week"));
        const QString folder = QFileInfo(closed).canonicalFilePath();
        const QString told = QStringLiteral("Error Number: ") + QLatin1String(cause.number) +
                             QStringLiteral("\r\nCannot create a file in ") + folder + QStringLiteral(": ") +
                             QLatin1String(cause.words);
        const struct {
            const char *name;
            QStringList prompts;
        } presses[] = {
            {"Friday", {told}},
            {"ZV-Data", {kExists, told}},
        };
        QStringList asked;   // the folders the played cause was asked for
        zv::admin::CopyHooks hooks;
        if (cause.played)
            hooks.refuseCreate = [&asked, played = cause.played](const QString &in) {
                asked << in;
                return played;
            };
        form->setCopyHooks(hooks);
        const auto open = QFile::permissions(closed);
        if (!cause.played)
            ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            std::optional<HeldToPermissions> held;
            if (!cause.played)
                held.emplace();
            for (const auto &press : presses) {
                SCOPED_TRACE(press.name);
                choose(closed, QString::fromLatin1(press.name));
                if (press.prompts.first() == kExists)
                    messages.answer(vbYes);
                form->BackupDatabase();
                EXPECT_EQ(messages.prompts(), press.prompts);
                EXPECT_FALSE(form->unloaded());
            }
        }
        form->setCopyHooks({});
        ASSERT_TRUE(QFile::setPermissions(closed, open));
        EXPECT_EQ(asked, (cause.played ? QStringList{folder, folder} : QStringList()));
        EXPECT_EQ(stampOf(oldCopy), QStringLiteral("last week"));
        EXPECT_EQ(QDir(closed).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ZV-DATA.mdb")});
    }
}

// A journal left beside the name the user chose, which the copy must remove
// and cannot: the box names the journal and the file system's cause. Here the
// name is a link in a folder that refuses writes to a copy in another folder,
// which the copy replaces; the copy there stays as it was, and so does the
// journal.
TEST_F(BackupTest, AJournalThatCannotBeRemovedIsToldWithItsCause) {
    const QString closed = inTarget(QStringLiteral("closed"));
    const QString open = inTarget(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(closed));
    ASSERT_TRUE(QDir().mkdir(open));
    const QString oldCopy = open + QStringLiteral("/ZV-DATA.mdb");
    ASSERT_TRUE(QFile::copy(production(), oldCopy));
    stamp(oldCopy, QStringLiteral("last week"));
    const QString named = closed + QStringLiteral("/ZV-DATA.mdb");
    ASSERT_TRUE(QFile::link(oldCopy, named));
    const QString journal = named + QStringLiteral("-journal");
    {
        QFile left(journal);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        ASSERT_EQ(left.write("left over"), 9);
    }
    const QString told = QStringLiteral("Error Number: 75\r\nCannot remove ") + QFileInfo(closed).canonicalFilePath() +
                         QStringLiteral("/ZV-DATA.mdb-journal: Permission denied");

    const auto permissions = QFile::permissions(closed);
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        const HeldToPermissions held;
        choose(closed, QStringLiteral("ZV-Data"));
        messages.answer(vbYes);
        form->BackupDatabase();
        EXPECT_EQ(messages.prompts(), (QStringList{kExists, told}));
        EXPECT_FALSE(form->unloaded());
    }
    ASSERT_TRUE(QFile::setPermissions(closed, permissions));
    EXPECT_EQ(stampOf(oldCopy), QStringLiteral("last week"));
    EXPECT_TRUE(QFileInfo::exists(journal));
    EXPECT_EQ(QDir(open).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ZV-DATA.mdb")});
}
