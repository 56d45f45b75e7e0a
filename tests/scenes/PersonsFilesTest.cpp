// The person's own files and shows beside what the application saves, as real copies meet them in a data
// folder that really lives (restored from a backup, synced to another computer, on a FAT stick or a network
// share, beside the person's own files): a start-up, an overwrite and an archive keep every file whose name
// only looks like a save's; a show moved aside by an overwrite survives its number being taken, however
// that comes about, and the person is told where it is; a lock file no running copy holds is taken over at
// the next start whatever it holds; a lock file removed under a running copy never lets a second copy
// write the data folder, and neither does one that no copy can open or make (a folder, a link, a file of
// another user's or of no rights, a read-only data folder), nor a data folder that cannot be made (told
// once, in the window); two start-ups placing one show moved aside
// both say where it is; and an archive or an overwrite replaced at once by another copy's whole save says
// so.
#include "FolderSnapshot.h"
#include "TwoCopiesFixture.h"

#include <QDirIterator>
#include <QSysInfo>

#include <csignal>
#include <grp.h>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TwoCopies;

namespace {

using tVariables = QList<QPair<const char*, QString>>;

// Names of the person's that look like a save's: dot files, "~" backups, ".new", ".old" and ".tmp" names,
// an earlier release's temporary file (a data file's name, a dot and six characters), process ids with
// six letters in forms a save never makes, the exact form of a save's with a target that is no data file
// of the folder, and the exact form of a data file's temporary file inside a folder of the person's.
const char* const kLookAlikes[] = {
    ".notes.old",
    ".mine.new",
    ".hidden",
    ".SCENE003.DAT",
    "SCENE003.DAT~",
    "NVDATA.DAT~",
    "~LIB005.DAT",
    "SCENE003.DAT.new",
    "NVDATA.DAT.old",
    "LIB005.DAT.tmp",
    ".SHOW.DAT.tmp",
    "SCENE003.DAT.backup",
    "SCENE003.DAT.250101",
    "NVDATA.DAT.before",
    "LIB005.DAT.copy_1",
    "SHOW.DAT.orig01",
    "SCENE003.DAT.new-12345-abcdef",
    ".SCENE003.DAT.12345-abcdef",
    ".SCENE003.DAT.new-12345-abcde",
    ".SCENE003.DAT.new-12345-abcdefg",
    ".SCENE003.DAT.new-0-abcdef",
    ".NVDATA.DAT.tmp-12345-abcdef",
    ".notes.txt.new-12345-abcdef",
    ".mix.old-2024-backup",
    ".SCENE3.DAT.new-12345-abcdef",
    ".SCENE003.DAT.old-12345-abcdef",
    ".SHOW0001.old-12345-abcdef",
    "Backup/.SCENE003.DAT.new-12345-abcdef",
    "Backup/.NVDATA.DAT.new-12345-abcdef",
    "Backup/.SHOW0000.old-12345-abcdef",
};
static_assert(std::size(kLookAlikes) == 30);

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The id of a process that has ended.
qint64 EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

class PersonsFiles : public TwoCopiesFixture
{
protected:
    // A show as the person has it: its name, a state, a scene and a file of the person's own.
    static void WriteShow(const QString& Folder, const char* Name)
    {
        WriteFile(Folder + QStringLiteral("/SHOW.DAT"), cShowManager::ShowFileBytes(QString::fromLatin1(Name)));
        WriteFile(Folder + QStringLiteral("/NVDATA.DAT"), QByteArray(4096, Name[0]));
        WriteFile(Folder + QStringLiteral("/SCENE001.DAT"), QByteArray(300, 'S'));
        WriteFile(Folder + QStringLiteral("/NOTES.TXT"), QByteArray("notes of ") + Name);
    }
    // The hidden entries of a folder: what a save leaves beside its target, or the person's look-alikes.
    static QStringList Hidden(const QString& Folder)
    {
        return QDir(Folder).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString LockFile() const
    {
        return DataFolder() + QLatin1Char('/') + QLatin1String(FileStorageFormat::kDataFolderLock);
    }
};

} // namespace

// The person's look-alike files in every folder a start-up clears and an overwrite or an archive replaces,
// and folders of look-alike names beside the shows and the current show: one start-up, an overwrite of the
// show, an archive and a rename of the show keep every one of them, byte for byte.
TEST_F(PersonsFiles, LookAlikeNamesSurviveAStartUpAnOverwriteAnArchiveAndARenameByteForByte)
{
    WriteShow(Show(0), "Kept");
    QMap<QString, QByteArray> before;
    for (const QString& folder :
         {CurrentShow(), Show(0), mWorking + QStringLiteral("/KXP-SCN"), mWorking + QStringLiteral("/KXP-LIB")}) {
        for (const char* name : kLookAlikes)
            before.insert(folder + QLatin1Char('/') + QLatin1String(name),
                          QByteArray("the person's ") + name + " in " + QDir(folder).dirName().toLatin1());
    }
    for (const QString& folder :
         {mShows + QStringLiteral("/.SHOW0000.old"), mShows + QStringLiteral("/.SHOW0000.new"),
          DataFolder() + QStringLiteral("/.CurrentShow.old"), DataFolder() + QStringLiteral("/.CurrentShow.new")})
        before.insert(folder + QStringLiteral("/KEEP.TXT"), "kept by the person");
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        WriteFile(it.key(), it.value());

    auto copy = Start(QStringLiteral("StartUpOverwriteArchiveAndRename"));
    ASSERT_TRUE(copy->Finish(kFinishMs));
    EXPECT_EQ(copy->Lines(), (QStringList{"overwritten 0", "archived 1", "renamed Renamed"}))
        << copy->Errors().toStdString();
    QStringList lost;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (ReadFile(it.key()) != it.value())
            lost << QDir(mHome.path()).relativeFilePath(it.key());
    EXPECT_EQ(lost, QStringList{});
}

namespace {

// What takes the number of a show while an overwrite has it moved aside.
enum class eTaker {
    RunningCopyStores, // a copy already running stores a new show
    NextStartStores,   // a copy started afterwards stores a new show
    FolderPutThere,    // a folder of that name is put there (copied in, synced, an earlier release's store)
};

struct sWay {
    const char* name;
    CutAtRename::eAction cut; // the overwrite, at its rename onto the show's folder: killed or stopped
    eTaker taker;
    bool reusedOwner;      // the process id in the aside's name (and the current show's) now names a living,
                           // unrelated process while the next copy starts
    bool workingFolderOut; // the working folder is not there when the next copy starts, and comes later
    int keptAs;            // where the show as it was is in the end: its number, or -1 when overwritten
};

void PrintTo(const sWay& way, std::ostream* os)
{
    *os << way.name;
}

const sWay kWays[] = {
    {"TwoCopiesAndACut", CutAtRename::eAction::Kill, eTaker::RunningCopyStores, false, false, 0},
    {"OneCopyAndAReusedProcessId", CutAtRename::eAction::Kill, eTaker::NextStartStores, true, false, 0},
    {"TwoCopiesAndNoCut", CutAtRename::eAction::Stop, eTaker::RunningCopyStores, false, false, -1},
    {"AFolderPutThereAndNoCut", CutAtRename::eAction::Stop, eTaker::FolderPutThere, false, false, 1},
    {"AFolderPutThereAndACut", CutAtRename::eAction::Kill, eTaker::FolderPutThere, false, false, 1},
    {"TheWorkingFolderComesLater", CutAtRename::eAction::Kill, eTaker::NextStartStores, false, true, 0},
};

class ShowMovedAside : public PersonsFiles, public ::testing::WithParamInterface<sWay>
{
};

} // namespace

// An overwrite of show 0 where two folders cannot be exchanged (FAT, network shares) moves the show aside
// and its number is free for a moment; the overwrite is then cut (killed, or stopped and continued), and
// the number taken in one of the ways. After the next start-up the show as it was is whole under its own
// number or another (and the person is told which), unless the overwrite itself went in; what took the
// number has a number of its own; and nothing is left aside.
TEST_P(ShowMovedAside, SurvivesItsNumberBeingTaken)
{
    const sWay& way = GetParam();
    const tVariables noExchange{{kNoExchangeVariable, QStringLiteral("1")}};
    WriteShow(Show(0), "Old");
    const tSnapshot old = Snapshot(Show(0));
    WriteShow(CurrentShow(), "Current");
    const tSnapshot current = Snapshot(CurrentShow());

    std::unique_ptr<cCopy> store;
    if (way.taker == eTaker::RunningCopyStores) {
        store = Start(QStringLiteral("StoreOneShow"), QStringLiteral("Stored"), noExchange);
        ASSERT_TRUE(store->WaitForLine(QStringLiteral("ready"), kReadyMs)) << store->Errors().toStdString();
    }
    const bool killed = way.cut == CutAtRename::eAction::Kill;
    const QString cut = QLatin1String(killed ? "kill" : "stop") + QStringLiteral(":SHOW0000");
    auto overwrite = Start(QStringLiteral("OverwriteShowZero"), QStringLiteral("Overwrite"),
                           noExchange + tVariables{{kCutVariable, cut}});
    if (killed) {
        ASSERT_TRUE(overwrite->Finish(kFinishMs));
        ASSERT_EQ(overwrite->Process().exitStatus(), QProcess::CrashExit) << overwrite->Errors().toStdString();
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return overwrite->IsStopped(); }, kReadyMs))
            << overwrite->Errors().toStdString();
    }
    // The show moved aside beside the overwrite's staging folder, and its number free.
    const QStringList aside = Hidden(mShows).filter(QStringLiteral(".SHOW0000.old-"));
    ASSERT_EQ(aside.size(), 1) << Hidden(mShows).join(' ').toStdString();
    ASSERT_FALSE(QFileInfo::exists(Show(0))) << "the number is not free";

    // A process of the system that has nothing to do with the application.
    QProcess unrelated;
    if (way.reusedOwner) {
        unrelated.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        ASSERT_TRUE(unrelated.waitForStarted(kReadyMs)) << unrelated.errorString().toStdString();
        const QString owner = QStringLiteral("-%1-").arg(unrelated.processId());
        const QString reused = QString(aside.constFirst()).replace(QRegularExpression(QStringLiteral("-\\d+-")), owner);
        ASSERT_TRUE(QDir(mShows).rename(aside.constFirst(), reused)) << reused.toStdString();
        ASSERT_TRUE(QDir(DataFolder())
                        .rename(QStringLiteral("CurrentShow"),
                                QStringLiteral(".CurrentShow.old") + owner + QStringLiteral("AbCdEf")));
    }
    const QString unplugged = mHome.filePath(QStringLiteral("Unplugged"));
    if (way.workingFolderOut) {
        ASSERT_TRUE(QDir().rename(mWorking, unplugged));
    }

    switch (way.taker) {
    case eTaker::RunningCopyStores:
        Touch(kGoFile);
        ASSERT_TRUE(store->Finish(kFinishMs));
        break;
    case eTaker::FolderPutThere:
        WriteShow(Show(0), "Put there");
        break;
    case eTaker::NextStartStores: {
        tVariables variables = noExchange;
        if (way.workingFolderOut)
            variables += tVariables{{kStickVariable, mWorking}, {kWorkingVariable, mHome.filePath("Elsewhere")}};
        store = Start(QStringLiteral("StoreOneShow"), QStringLiteral("Stored"), variables);
        ASSERT_TRUE(store->WaitForLine(QStringLiteral("ready"), kReadyMs)) << store->Errors().toStdString();
        // While the process its names now name lives, the start-up has put back the show and the current show.
        if (way.reusedOwner) {
            EXPECT_TRUE(Snapshot(CurrentShow()) == current)
                << Differences(current, Snapshot(CurrentShow())).toStdString();
            EXPECT_TRUE(Snapshot(Show(0)) == old) << Differences(old, Snapshot(Show(0))).toStdString();
        }
        if (way.workingFolderOut) {
            ASSERT_TRUE(QDir().rename(unplugged, mWorking));
        }
        Touch(kGoFile);
        ASSERT_TRUE(store->Finish(kFinishMs));
        // Put back as soon as the folder is there, before the store wrote into it.
        if (way.workingFolderOut) {
            EXPECT_TRUE(Snapshot(Show(0)) == old) << Differences(old, Snapshot(Show(0))).toStdString();
        }
        break;
    }
    }
    if (!killed) {
        ::kill(pid_t(overwrite->Pid()), SIGCONT);
        ASSERT_TRUE(overwrite->Finish(kFinishMs));
    }
    if (way.reusedOwner) {
        unrelated.kill();
        ASSERT_TRUE(unrelated.waitForFinished(kFinishMs));
    }
    auto next = Start(QStringLiteral("StartUp"));
    ASSERT_TRUE(next->Finish(kFinishMs));
    ASSERT_TRUE(next->Lines().contains(QStringLiteral("started"))) << next->Errors().toStdString();

    const QStringList lines = overwrite->Lines() + (store ? store->Lines() : QStringList{}) + next->Lines();
    const QStringList told = lines.filter(QRegularExpression(QStringLiteral("^told ")));
    if (way.keptAs >= 0) {
        EXPECT_TRUE(Snapshot(Show(way.keptAs)) == old) << Differences(old, Snapshot(Show(way.keptAs))).toStdString();
    } else {
        // The overwrite went in: the show's name and the person's file carried over, its state new.
        EXPECT_TRUE(overwrite->Lines().contains(QStringLiteral("overwritten 0"))) << lines.join('\n').toStdString();
        const tSnapshot now = Snapshot(Show(0));
        EXPECT_EQ(now.value("SHOW.DAT"), old.value("SHOW.DAT"));
        EXPECT_EQ(now.value("NOTES.TXT"), old.value("NOTES.TXT"));
        EXPECT_NE(now.value("NVDATA.DAT"), old.value("NVDATA.DAT"));
    }
    if (way.taker == eTaker::FolderPutThere) {
        EXPECT_EQ(cShowManager::ShowNameFromFolder(Show(0)), QStringLiteral("Put there"));
        // Told once, by the overwrite or by the start-up after the cut, where the show is kept.
        ASSERT_EQ(told.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(told.constFirst().startsWith(QStringLiteral("told Show Kept | ")))
            << told.constFirst().toStdString();
        EXPECT_TRUE(told.constFirst().contains(QStringLiteral("kept as show 0001, in ") + Show(1)))
            << told.constFirst().toStdString();
    } else {
        EXPECT_EQ(told, QStringList{});
        EXPECT_TRUE(store->Lines().contains(QStringLiteral("stored Stored 1"))) << lines.join('\n').toStdString();
        EXPECT_EQ(cShowManager::ShowNameFromFolder(Show(1)), QStringLiteral("Stored"));
    }
    EXPECT_EQ(Hidden(mShows), QStringList{});
    EXPECT_EQ(Hidden(DataFolder()), QStringList{});
    if (way.reusedOwner) {
        EXPECT_TRUE(Snapshot(CurrentShow()) == current) << Differences(current, Snapshot(CurrentShow())).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ShowMovedAside, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<sWay>& info) { return std::string(info.param.name); });

// A lock file no running copy holds: empty (a power cut between its making and its writing), garbled (a
// disk repair) or another computer's (a data folder restored or synced from elsewhere). The application's
// next start takes it over and runs, and its ordered end removes it.
TEST_F(PersonsFiles, ALockFileNoCopyHoldsIsTakenOverAtTheNextStartWhateverItHolds)
{
    REQUIRE_PRIVATE_NETWORK();
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"empty", {}},
        {"garbled", QByteArray("\x00\x17\xff\xfe?\n\n\x01", 8)},
        {"another computer's", "4242\nKX+ Velloq 2.0\nthe-studio-computer\n"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        WriteFile(LockFile(), file.bytes);
        cCopy application(QStringLiteral(KXPLUS_EXECUTABLE), Environment());
        const QByteArray named = QByteArray::number(application.Pid()) + '\n';
        EXPECT_TRUE(application.WaitFor([&] { return ReadFile(LockFile()).startsWith(named); }, kReadyMs))
            << application.Errors().toStdString();
        // An ordered end, as the desktop asks for one.
        application.Process().terminate();
        ASSERT_TRUE(application.Finish(kFinishMs));
        EXPECT_EQ(application.Process().exitCode(), 0) << application.Errors().toStdString();
        EXPECT_FALSE(QFileInfo::exists(LockFile()));
    }
}

// Where the file system has no locks, the lock file says what it can: none, or one of a process of this
// computer that has ended, is taken; one of a living process refuses; anything else cannot be told, and
// the refusal names the file and says it may be removed when no copy runs.
TEST_F(PersonsFiles, WithoutLocksALockFileThatCannotBeToldIsNamedForThePersonToRemove)
{
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const struct {
        const char* name;
        bool present;
        QByteArray bytes;
        const char* result;
    } files[] = {
        {"none", false, {}, "taken"},
        {"of an ended process", true, QByteArray::number(EndedProcess()) + "\nKX+ Velloq\n" + host + '\n', "taken"},
        {"of a living process", true,
         QByteArray::number(QCoreApplication::applicationPid()) + "\nKX+ Velloq\n" + host + '\n', "held by another"},
        {"garbled", true, "\x01\x02 repaired\n", "cannot tell"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        QFile::remove(LockFile());
        if (file.present)
            WriteFile(LockFile(), file.bytes);
        auto copy = Start(QStringLiteral("TakeTheLock"), {}, {{kNoLocksVariable, QStringLiteral("1")}});
        ASSERT_TRUE(copy->Finish(kFinishMs));
        const QStringList lines = copy->Lines();
        ASSERT_FALSE(lines.isEmpty()) << copy->Errors().toStdString();
        EXPECT_EQ(lines.constFirst(), QStringLiteral("lock ") + QLatin1String(file.result));
        if (QLatin1String(file.result) == QLatin1String("cannot tell")) {
            ASSERT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines.at(1).contains(QStringLiteral("the lock file %1 is there").arg(LockFile())))
                << lines.at(1).toStdString();
            EXPECT_TRUE(lines.at(1).contains(QStringLiteral("If no copy of KX+ Velloq runs, remove that file")))
                << lines.at(1).toStdString();
        }
        // A taken lock goes with the copy's ordered end; a refused one stays as it was.
        EXPECT_EQ(ReadFile(LockFile()),
                  QLatin1String(file.result) == QLatin1String("taken") ? QByteArray() : file.bytes);
    }
}

// The lock file removed under a copy that holds the data folder: a second start ends at once all the same,
// and the first makes its lock file again within a few seconds. When another holder's lock file takes its
// place (one that does not hold the folder too, as an earlier release's), the first copy's next saves into
// the data folder refuse and say why, writing nothing, and its ordered end leaves that other lock file.
TEST_F(PersonsFiles, ARemovedLockFileNeverLetsTwoCopiesWriteTheDataFolder)
{
    REQUIRE_PRIVATE_NETWORK();
    Touch(kPauseFile);
    auto first = Start(QStringLiteral("ArchiveHoldingTheLock"));
    ASSERT_TRUE(first->WaitForLine(QStringLiteral("ready"), kReadyMs)) << first->Errors().toStdString();
    const QByteArray owner = ReadFile(LockFile());
    ASSERT_TRUE(owner.startsWith(QByteArray::number(first->Pid()) + '\n')) << owner.toStdString();
    ASSERT_TRUE(QFile::remove(LockFile()));

    {
        cCopy second(QStringLiteral(KXPLUS_EXECUTABLE), Environment());
        const bool ended = second.Finish(kSideBySideMs);
        EXPECT_TRUE(ended) << "the second copy was still running";
        EXPECT_EQ(second.Process().exitCode(), kSecondCopyExitCode) << second.Errors().toStdString();
        EXPECT_TRUE(second.Errors().contains(QStringLiteral("KX+ Velloq is already running (")) &&
                    second.Errors().contains(LockFile()))
            << second.Errors().toStdString();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFile(LockFile()) == owner; }, 10000))
        << "the lock file was not made again: " << ReadFile(LockFile()).toStdString();

    // Another holder's lock file, put in its place in one step and held here.
    const QByteArray other = QByteArray::number(QCoreApplication::applicationPid()) + "\nKX+ Velloq\nhere\n";
    WriteFile(LockFile() + QStringLiteral(".other"), other);
    QFile held(LockFile() + QStringLiteral(".other"));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::rename(QFile::encodeName(held.fileName()).constData(), QFile::encodeName(LockFile()).constData()), 0);
    const tSnapshot archive = Snapshot(CurrentShow());
    QFile::remove(mHome.filePath(QLatin1String(kPauseFile)));
    EXPECT_TRUE(first->WaitFor([&] { return first->Count(QStringLiteral("not archived ")) >= 3; }, kSideBySideMs));
    EXPECT_EQ(first->Count(QStringLiteral("archived ")), 0);
    EXPECT_TRUE(Snapshot(CurrentShow()) == archive) << Differences(archive, Snapshot(CurrentShow())).toStdString();
    Touch(kStopFile);
    ASSERT_TRUE(first->Finish(kFinishMs));
    EXPECT_EQ(first->Process().exitCode(), 0) << first->Errors().toStdString();
    const QStringList told = first->Lines().filter(QRegularExpression(QStringLiteral("^told ")));
    ASSERT_FALSE(told.isEmpty()) << first->Lines().join('\n').toStdString();
    for (const QString& line : told)
        EXPECT_TRUE(line.contains(QStringLiteral("another copy (process %1) holds its data folder, as the lock file %2 "
                                                 "was removed while this copy ran")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(LockFile())))
            << line.toStdString();
    EXPECT_EQ(ReadFile(LockFile()), other);
}

// Two copies archiving the current show at once (two copies on one data folder): the first is stopped
// right after its archive went in place, the second archives whole, and the first then says that another
// copy's whole archive replaced its own, not that files were removed.
TEST_F(PersonsFiles, AnArchiveReplacedAtOnceByAnotherCopysWholeArchiveSaysSo)
{
    auto first = Start(QStringLiteral("ArchiveOnce"), QStringLiteral("First"),
                       {{kCutVariable, QStringLiteral("stop-after:CurrentShow")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->IsStopped(); }, kReadyMs)) << first->Errors().toStdString();
    auto second = Start(QStringLiteral("ArchiveOnce"), QStringLiteral("Second"));
    ASSERT_TRUE(second->Finish(kFinishMs));
    EXPECT_EQ(second->Lines(), QStringList{QStringLiteral("archived 1")}) << second->Errors().toStdString();
    ::kill(pid_t(first->Pid()), SIGCONT);
    ASSERT_TRUE(first->Finish(kFinishMs));
    EXPECT_EQ(first->Lines(),
              (QStringList{QStringLiteral("archived 0"),
                           QStringLiteral("told Current Show | The current show was saved (mixer state, scenes and "
                                          "libraries), but another copy's save, whole, replaced it at once: the "
                                          "current show is now that copy's. Changes made here since it was saved "
                                          "are not in it.")}))
        << first->Errors().toStdString();
    EXPECT_EQ(Entries(CurrentShow()),
              (QStringList{"LIB003.DAT", "NVDATA.DAT", "SCENE001.DAT", "SCENE002.DAT", "SCENE003.DAT"}));
    EXPECT_EQ(Hidden(DataFolder()), QStringList{});
}

namespace {

// What a person's computer may have left where the lock file goes, so that no copy can open it.
enum class eInTheWay { Folder, LinkToAFile, DanglingLink, Mode000, AnotherUsersFile, ReadOnlyFolder };

struct sLockInTheWay {
    const char* name;
    eInTheWay what;
    bool unprivileged; // the copies run as a user who is not root, whom permissions bind
    const char* told;  // what is in the way and how to clear it, as the person is told
};

void PrintTo(const sLockInTheWay& lock, std::ostream* os)
{
    *os << lock.name;
}

const sLockInTheWay kLocksInTheWay[] = {
    {"AFolder", eInTheWay::Folder, false, "it is a folder): to clear this, remove that folder"},
    {"ALinkToAFile", eInTheWay::LinkToAFile, false, "it is a symbolic link): to clear this, remove that link"},
    {"ADanglingLink", eInTheWay::DanglingLink, false, "it is a symbolic link): to clear this, remove that link"},
    {"Mode000", eInTheWay::Mode000, true, "this user may not open it): to clear this, remove that file"},
    {"AnotherUsersFile", eInTheWay::AnotherUsersFile, true,
     "this user may not open it): to clear this, remove that file"},
    {"AReadOnlyDataFolder", eInTheWay::ReadOnlyFolder, true,
     "its folder is read-only): to clear this, make that folder writable"},
};

// The unprivileged user the copies of a case run as.
struct sUser {
    uid_t uid = 0;
    gid_t gid = 0;
};

class LockInTheWay : public PersonsFiles, public ::testing::WithParamInterface<sLockInTheWay>
{
protected:
    // Hands the whole home to User, as a person's own home is theirs.
    void HandHomeTo(const sUser& User) const
    {
        QStringList paths{mHome.path()};
        QDirIterator it(mHome.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        for (const QString& path : paths)
            ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), User.uid, User.gid), 0) << path.toStdString();
    }
    // The application, run as User when one is given.
    std::unique_ptr<cCopy> StartApplication(const std::optional<sUser>& User) const
    {
        std::function<void()> modifier;
        if (User) {
            const sUser user = *User;
            modifier = [user] {
                // Exit code 126 tells the test the user could not be taken.
                if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
                    ::_exit(126);
            };
        }
        return std::make_unique<cCopy>(QStringLiteral(KXPLUS_EXECUTABLE), Environment(), modifier);
    }
};

} // namespace

// Where the lock file cannot be opened or made, the first copy holds the data folder alone for as long as
// it runs and tells the person once which file is in the way; a second copy is refused with one line
// naming that file and how to clear it. Each time exactly one of the two runs, and what was in the way
// stays as it was.
TEST_P(LockInTheWay, ExactlyOneOfTwoCopiesRunsAndTheSecondNamesTheFile)
{
    REQUIRE_PRIVATE_NETWORK();
    const sLockInTheWay& lock = GetParam();
    std::optional<sUser> user;
    if (lock.unprivileged) {
        // Root opens any file: the copies must run as someone permissions bind.
        ASSERT_EQ(::geteuid(), 0u) << "the test hands its home to an unprivileged user, which only root can do";
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr) << "no unprivileged user \"nobody\" to run the copies as";
        user = sUser{nobody->pw_uid, nobody->pw_gid};
    }
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    const QString other = mHome.filePath(QStringLiteral("elsewhere.lock"));
    const QByteArray earlier = "4242\nKX+ Velloq\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    switch (lock.what) {
    case eInTheWay::Folder:
        ASSERT_TRUE(QDir().mkpath(LockFile() + QStringLiteral("/inside")));
        break;
    case eInTheWay::LinkToAFile:
        WriteFile(other, earlier);
        ASSERT_TRUE(QFile::link(other, LockFile()));
        break;
    case eInTheWay::DanglingLink:
        ASSERT_TRUE(QFile::link(mHome.filePath(QStringLiteral("gone.lock")), LockFile()));
        break;
    case eInTheWay::Mode000:
    case eInTheWay::AnotherUsersFile:
    case eInTheWay::ReadOnlyFolder:
        break;
    }
    if (user) {
        ASSERT_NO_FATAL_FAILURE(HandHomeTo(*user));
    }
    switch (lock.what) {
    case eInTheWay::Mode000:
        WriteFile(LockFile(), earlier);
        ASSERT_EQ(::lchown(QFile::encodeName(LockFile()).constData(), user->uid, user->gid), 0);
        ASSERT_TRUE(QFile::setPermissions(LockFile(), {}));
        break;
    case eInTheWay::AnotherUsersFile:
        // As a copy once run through sudo leaves it: root's, readable by all, writable by root alone.
        WriteFile(LockFile(), earlier);
        break;
    case eInTheWay::ReadOnlyFolder:
        ASSERT_TRUE(QFile::setPermissions(DataFolder(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        break;
    default:
        break;
    }
    const tSnapshot before = Snapshot(mHome.path());

    auto first = StartApplication(user);
    ASSERT_TRUE(first->WaitFor([&] { return first->Errors().contains(QStringLiteral("Booted in: ")); }, kReadyMs))
        << first->Errors().toStdString();
    const QString toldOnce = QStringLiteral("The lock file %1 cannot be used (%2 once no copy of KX+ Velloq runs.")
                                 .arg(LockFile(), QLatin1String(lock.told));
    {
        auto second = StartApplication(user);
        const bool ended = second->Finish(kSideBySideMs);
        EXPECT_TRUE(ended) << "the second copy was still running";
        EXPECT_EQ(second->Process().exitCode(), kSecondCopyExitCode) << second->Errors().toStdString();
        EXPECT_EQ(second->Errors().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  QStringList{QStringLiteral("KX+ Velloq is already running: another copy holds its data folder. %1 "
                                             "This copy ends without touching its shows or settings.")
                                  .arg(toldOnce)});
    }
    EXPECT_EQ(first->Process().state(), QProcess::Running) << first->Errors().toStdString();
    EXPECT_TRUE(first->WaitFor([&] { return first->Errors().contains(toldOnce); }, kReadyMs))
        << first->Errors().toStdString();
    first->Process().terminate();
    ASSERT_TRUE(first->Finish(kFinishMs));
    EXPECT_EQ(first->Process().exitCode(), 0) << first->Errors().toStdString();
    // Told once, in the window, naming the file.
    EXPECT_EQ(first->Errors().count(QStringLiteral("ErrorMessage(Lock File,") + toldOnce), 1)
        << first->Errors().toStdString();
    const tSnapshot after = Snapshot(mHome.path());
    for (const QString& kept : before.keys())
        if (kept.startsWith(QStringLiteral("data/")))
            EXPECT_EQ(after.value(kept), before.value(kept)) << kept.toStdString();
    EXPECT_EQ(QFileInfo(LockFile()).isSymLink(),
              lock.what == eInTheWay::LinkToAFile || lock.what == eInTheWay::DanglingLink);
}

INSTANTIATE_TEST_SUITE_P(Table, LockInTheWay, ::testing::ValuesIn(kLocksInTheWay),
                         [](const ::testing::TestParamInfo<sLockInTheWay>& info) {
                             return std::string(info.param.name);
                         });

// No data folder, and the folder above it read-only (a locked-down home): the first copy runs, holding
// that folder in the data folder's place, and tells the person once, in the window, which folder cannot be
// made and that nothing of the current show is kept, and nothing more of it as it ends; a second copy is
// refused, naming the folder held. Nothing is made where the data folder would be.
TEST_F(LockInTheWay, ADataFolderThatCannotBeMadeIsToldOnceAndCopiesRunOneAtATime)
{
    REQUIRE_PRIVATE_NETWORK();
    ASSERT_EQ(::geteuid(), 0u) << "the test hands its home to an unprivileged user, which only root can do";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no unprivileged user \"nobody\" to run the copies as";
    const sUser user{nobody->pw_uid, nobody->pw_gid};
    const QString above = mHome.filePath(QStringLiteral("data"));
    ASSERT_FALSE(QFileInfo::exists(DataFolder()));
    ASSERT_NO_FATAL_FAILURE(HandHomeTo(user));
    ASSERT_TRUE(QFile::setPermissions(above, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                 QFile::ReadOther | QFile::ExeOther));
    const QString cause = QStringLiteral("the folder %1 is read-only").arg(above);

    auto first = StartApplication(user);
    ASSERT_TRUE(first->WaitFor([&] { return first->Errors().contains(QStringLiteral("Booted in: ")); }, kReadyMs))
        << first->Errors().toStdString();
    const QString toldOnce =
        QStringLiteral("The data folder %1 cannot be made (%2): nothing of the current show is kept, so its mixer "
                       "state, scenes and libraries are lost when KX+ Velloq ends. Shows stored in the working folder "
                       "are kept as always.")
            .arg(DataFolder(), cause);
    {
        auto second = StartApplication(user);
        const bool ended = second->Finish(kSideBySideMs);
        EXPECT_TRUE(ended) << "the second copy was still running";
        EXPECT_EQ(second->Process().exitCode(), kSecondCopyExitCode) << second->Errors().toStdString();
        const QStringList lines = second->Errors().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(
            lines.value(lines.size() - 1),
            QStringLiteral("KX+ Velloq is already running: another copy holds %1, as its data folder %2 cannot be "
                           "made (%3). This copy ends without touching its shows or settings.")
                .arg(above, DataFolder(), cause));
    }
    EXPECT_EQ(first->Process().state(), QProcess::Running) << first->Errors().toStdString();
    EXPECT_TRUE(first->WaitFor([&] { return first->Errors().contains(toldOnce); }, kReadyMs))
        << first->Errors().toStdString();
    first->Process().terminate();
    ASSERT_TRUE(first->Finish(kFinishMs));
    EXPECT_EQ(first->Process().exitCode(), 0) << first->Errors().toStdString();
    // Told once, in the window; the archive of its ending, which has nowhere to go, tells nothing more.
    EXPECT_EQ(first->Errors().count(QStringLiteral("ErrorMessage(Data Folder,") + toldOnce), 1)
        << first->Errors().toStdString();
    EXPECT_EQ(first->Errors().count(QStringLiteral("ErrorMessage(")), 1) << first->Errors().toStdString();
    EXPECT_EQ(Entries(above), QStringList{});
}

// Two start-ups recovering one show moved aside at once, whose number another show has taken: the first
// keeps it under the next free number; the second, stopped right before its own rename, finds it there.
// Both tell the person that number, and neither an old path nor "every show number is taken".
TEST_F(PersonsFiles, TwoStartUpsRecoveringOneAsideBothTellWhereTheShowIs)
{
    WriteShow(Show(0), "Put there");
    const QString aside = mShows + QStringLiteral("/.SHOW0000.old-%1-AbCdEf").arg(EndedProcess());
    WriteShow(aside, "Old");
    const tSnapshot old = Snapshot(aside);

    auto second = Start(QStringLiteral("StartUp"), {}, {{kStartUpCutVariable, QStringLiteral("stop:SHOW0001")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->IsStopped(); }, kReadyMs)) << second->Errors().toStdString();
    auto first = Start(QStringLiteral("StartUp"));
    ASSERT_TRUE(first->Finish(kFinishMs));
    ::kill(pid_t(second->Pid()), SIGCONT);
    ASSERT_TRUE(second->Finish(kFinishMs));

    const QString told = QStringLiteral("told Show Kept | A save over show 0000 was cut short, and another show has "
                                        "taken its number since. The show as it was is kept as show 0001, in %1.")
                             .arg(Show(1));
    EXPECT_EQ(first->Lines(), (QStringList{told, QStringLiteral("started")})) << first->Errors().toStdString();
    EXPECT_EQ(second->Lines(), (QStringList{told, QStringLiteral("started")})) << second->Errors().toStdString();
    EXPECT_TRUE(Snapshot(Show(1)) == old) << Differences(old, Snapshot(Show(1))).toStdString();
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Show(0)), QStringLiteral("Put there"));
    EXPECT_EQ(Hidden(mShows), QStringList{});
}

// Two copies overwriting one show (a working folder shared by two homes): the first is stopped right
// after its folder went in place, the second overwrites whole, and the first then fails and tells the
// person that another copy's whole save replaced its own.
TEST_F(PersonsFiles, AnOverwriteReplacedAtOnceByAnotherCopysWholeSaveSaysSo)
{
    WriteShow(Show(0), "Shared");
    auto first = Start(QStringLiteral("OverwriteShowZero"), QStringLiteral("First"),
                       {{kCutVariable, QStringLiteral("stop-after:SHOW0000")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->IsStopped(); }, kReadyMs)) << first->Errors().toStdString();
    auto second = Start(QStringLiteral("OverwriteShowZero"), QStringLiteral("Second"));
    ASSERT_TRUE(second->Finish(kFinishMs));
    EXPECT_EQ(second->Lines(), QStringList{QStringLiteral("overwritten 0")}) << second->Errors().toStdString();
    ::kill(pid_t(first->Pid()), SIGCONT);
    ASSERT_TRUE(first->Finish(kFinishMs));
    EXPECT_EQ(first->Lines(),
              (QStringList{QStringLiteral("overwritten -6"),
                           QStringLiteral("told Overwrite Show | Show 0000 was saved, but another copy's save, whole, "
                                          "replaced it at once: the show is now that copy's. Changes made here since "
                                          "it was saved are not in it.")}))
        << first->Errors().toStdString();
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Show(0)), QStringLiteral("Shared"));
    EXPECT_EQ(Hidden(mShows), QStringList{});
}
