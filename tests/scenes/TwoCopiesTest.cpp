// Two copies of the application on one computer, as real processes over one temporary home and working
// folder: a second start while the first archives ends saying why and costs the first nothing; below the
// data folder's lock (two copies without it, as two homes sharing a working folder are), a start-up passes
// by a living copy's save, two copies storing new shows never share a number, a save whose files are
// taken from under it is never reported as saved, and a cut single-file save's temporary file is gone
// after the next start-up while a living copy's stays.
#include "TwoCopiesFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>

using namespace TwoCopies;

namespace {

class TwoCopiesTest : public TwoCopiesFixture
{
};

} // namespace

// The lock refuses a living copy, names it, and is taken over from one that ended without letting go
// (killed); a release removes it. Where the data folder cannot be made, the folder above it stands in.
TEST_F(TwoCopiesTest, TheDataFolderLockRefusesALivingCopyAndTakesOverFromAnEndedOne)
{
    auto holder = Start(QStringLiteral("HoldTheLock"));
    ASSERT_TRUE(holder->WaitForLine(QStringLiteral("ready"), kReadyMs)) << holder->Errors().toStdString();
    cDataFolderLock lock(DataFolder());
    EXPECT_EQ(lock.Take(), cDataFolderLock::eResult::HeldByAnother);
    EXPECT_EQ(lock.HolderPid(), holder->Pid());

    holder->Process().kill();
    ASSERT_TRUE(holder->Finish(kFinishMs));
    ASSERT_TRUE(QFileInfo::exists(lock.FilePath())) << "a killed copy leaves its lock file";
    EXPECT_EQ(lock.Take(), cDataFolderLock::eResult::Taken);
    lock.Release();
    EXPECT_FALSE(QFileInfo::exists(lock.FilePath()));

    // A data folder that cannot be made: the folder above it is held in its place, and the copy is told why.
    const QString plain = mHome.filePath(QStringLiteral("plain"));
    WriteFile(plain, "a file where the folder would be");
    cDataFolderLock blocked(plain + QStringLiteral("/data"));
    EXPECT_EQ(blocked.Take(), cDataFolderLock::eResult::Taken);
    EXPECT_TRUE(cDataFolderLock::DataFolderUnmade());
    EXPECT_TRUE(
        blocked.Unmade(QStringLiteral("KX+ Velloq")).contains(QStringLiteral("(%1 is not a folder)").arg(plain)))
        << blocked.Unmade(QStringLiteral("KX+ Velloq")).toStdString();
    {
        cDataFolderLock again(plain + QStringLiteral("/data"));
        EXPECT_EQ(again.Take(), cDataFolderLock::eResult::HeldByAnother);
        EXPECT_TRUE(again.Refusal(cDataFolderLock::eResult::HeldByAnother, QStringLiteral("KX+ Velloq"))
                        .contains(QStringLiteral("another copy holds %1,").arg(mHome.path())));
    }
    EXPECT_TRUE(cDataFolderLock::DataFolderUnmade()) << "the refused lock leaves the holder's state";
    blocked.Release();
    EXPECT_FALSE(cDataFolderLock::DataFolderUnmade());
    EXPECT_FALSE(QFileInfo::exists(plain + QStringLiteral("/data")));
}

// The application started while a first copy archives in a loop: it ends at once with one line on
// standard error naming the running copy, writes nothing (no settings store, no scratch folder, nothing
// in the data folder), and the first copy goes on, every archive whole.
TEST_F(TwoCopiesTest, ASecondStartEndsSayingWhyAndTheFirstCopysArchivesStayWhole)
{
    REQUIRE_PRIVATE_NETWORK();
    auto first = Start(QStringLiteral("ArchiveHoldingTheLock"));
    ASSERT_TRUE(first->WaitForLine(QStringLiteral("ready"), kReadyMs)) << first->Errors().toStdString();
    const QString told = QStringLiteral("%1 is already running (process %2, lock %3/%4): this copy ends without "
                                        "touching its shows or settings.")
                             .arg(QString::fromUtf8(LocalSettingsFormat::kApplicationName))
                             .arg(first->Pid())
                             .arg(DataFolder(), QString::fromLatin1(FileStorageFormat::kDataFolderLock));
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        cCopy second(QStringLiteral(KXPLUS_EXECUTABLE), Environment());
        const bool ended = second.Finish(kSideBySideMs);
        EXPECT_TRUE(ended) << "the second copy was still running";
        if (!ended)
            continue;
        EXPECT_EQ(second.Process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.Process().exitCode(), kSecondCopyExitCode);
        EXPECT_EQ(second.Errors().split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList{told});
    }
    // The first goes on archiving after the last second start.
    const int archived = first->Count(QStringLiteral("archived "));
    EXPECT_TRUE(first->WaitFor([&] { return first->Count(QStringLiteral("archived ")) > archived; }, kSideBySideMs));
    Touch(TwoCopies::kStopFile);
    ASSERT_TRUE(first->Finish(kFinishMs));
    EXPECT_EQ(first->Process().exitCode(), 0) << first->Errors().toStdString();
    const QStringList lines = first->Lines();
    EXPECT_GT(first->Count(QStringLiteral("archived ")), 1);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^archives "))),
              QStringList{QStringLiteral("archives whole %1 incomplete 0 failed 0").arg(first->Count("archived "))})
        << lines.join('\n').toStdString();
    EXPECT_EQ(Entries(mHome.filePath(QStringLiteral("config"))), QStringList{});
    EXPECT_EQ(Entries(mHome.filePath(QStringLiteral("tmp"))), QStringList{});
    EXPECT_EQ(Entries(DataFolder()), QStringList{QString::fromLatin1(FileStorageFormat::kCurrentShowFolder)});
}

// A copy starting again and again beside one that saves (no lock between them): every start-up passes
// by the living copy's staging folders, and every save is reported saved and found whole.
TEST_F(TwoCopiesTest, AStartUpPassesByALivingCopysSaveAndEverySaveStaysWhole)
{
    std::unique_ptr<cCopy> saver;
    std::unique_ptr<cCopy> starter;
    ASSERT_NO_FATAL_FAILURE(
        SaveBeside(QStringLiteral("StartUpInALoop"), QStringLiteral("passed by "), 3, saver, starter));

    EXPECT_GE(starter->Last(QStringLiteral("passed by ")), 3) << "the start-ups never met a save";
    const QStringList lines = saver->Lines();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^(saves|told) "))),
              QStringList{QStringLiteral("saves whole %1 incomplete 0 failed 0").arg(saver->Count("saved "))})
        << lines.join('\n').toStdString();
    EXPECT_EQ(Leftovers(DataFolder()), QStringList{QString::fromLatin1(FileStorageFormat::kCurrentShowFolder)});
    EXPECT_EQ(Leftovers(mShows), QStringList{"SHOW0000"});
}

// Two copies storing new shows into one folder at once, with plain files named like show folders in it:
// every show is stored under a number of its own, the plain files are passed by and kept, and each
// folder holds the show reported for its number.
TEST_F(TwoCopiesTest, TwoCopiesStoringNewShowsNeverTakeTheSameNumber)
{
    WriteFile(Show(1), "a plain file");
    WriteFile(Show(4), "a plain file");
    auto a = Start(QStringLiteral("StoreShows"), QStringLiteral("A"));
    auto b = Start(QStringLiteral("StoreShows"), QStringLiteral("B"));
    ASSERT_TRUE(a->WaitForLine(QStringLiteral("ready"), kReadyMs)) << a->Errors().toStdString();
    ASSERT_TRUE(b->WaitForLine(QStringLiteral("ready"), kReadyMs)) << b->Errors().toStdString();
    Touch(TwoCopies::kGoFile);
    ASSERT_TRUE(a->Finish(kFinishMs));
    ASSERT_TRUE(b->Finish(kFinishMs));

    QMap<int, QString> stored;
    QStringList failed;
    QStringList twice;
    for (const QString& line :
         a->Lines().filter(QStringLiteral("stored ")) + b->Lines().filter(QStringLiteral("stored "))) {
        const QString name = line.section(QLatin1Char(' '), 1, 1);
        const int number = line.section(QLatin1Char(' '), 2, 2).toInt();
        if (number < 0)
            failed << line;
        else if (stored.contains(number))
            twice << line;
        else
            stored.insert(number, name);
    }
    EXPECT_EQ(failed, QStringList{});
    EXPECT_EQ(twice, QStringList{});
    EXPECT_EQ(stored.size(), 50);
    EXPECT_FALSE(stored.contains(1) || stored.contains(4));
    QStringList onDisk;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        EXPECT_EQ(cShowManager::ShowNameFromFolder(Show(it.key())), it.value()) << it.key();
        onDisk << cShowManager::ShowFolderName(it.key());
    }
    EXPECT_EQ(cShowManager::ShowFolderList(mShows), onDisk);
    for (int plain : {1, 4}) {
        QFile file(Show(plain));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("a plain file"));
    }
    EXPECT_EQ(QDir(mShows).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

// Something that removes staging folders heeding no owner, beside a copy that saves: saves fail, and say
// that their files were removed (never that the disk is full), but none whose set was cut short is
// reported as saved.
TEST_F(TwoCopiesTest, ASaveWhoseFilesAreTakenFromUnderItIsNeverReportedAsSaved)
{
    std::unique_ptr<cCopy> saver;
    std::unique_ptr<cCopy> remover;
    ASSERT_NO_FATAL_FAILURE(
        SaveBeside(QStringLiteral("RemoveStagingFolders"), QStringLiteral("removed "), 5, saver, remover));

    ASSERT_GE(remover->Last(QStringLiteral("removed ")), 1) << "nothing was taken from under a save";
    const QStringList lines = saver->Lines();
    const QStringList tally = lines.filter(QRegularExpression(QStringLiteral("^saves ")));
    ASSERT_EQ(tally.size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(tally.constFirst().section(QLatin1Char(' '), 3, 4), QStringLiteral("incomplete 0"))
        << lines.join('\n').toStdString();
    // A write whose temporary file alone was taken fails as a write; none is taken for a full disk, and
    // the saves whose folder or files went say so.
    const QStringList told = lines.filter(QRegularExpression(QStringLiteral("^told ")));
    EXPECT_EQ(told.filter(QStringLiteral("the disk is full")), QStringList{});
    EXPECT_FALSE(told.filter(QStringLiteral(" removed ")).isEmpty()) << lines.join('\n').toStdString();
}

// A show rename stopped between its write and its rename is a living copy's; a scene save into the
// current show killed there (after its own start-up passed by the first) leaves its whole temporary file.
// The next start-up removes the second and keeps the first, and its archive carries nothing of either;
// continued, the rename completes.
TEST_F(TwoCopiesTest, ACutSavesTemporaryFileIsGoneAfterTheNextStartUpAndALivingOnesStays)
{
    auto held = Start(QStringLiteral("StopAShowRename"));
    ASSERT_TRUE(held->WaitForLine(QStringLiteral("renaming"), kReadyMs)) << held->Errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->IsStopped(); }, kReadyMs));
    const QStringList heldLeft = Leftovers(Show(0));
    ASSERT_EQ(heldLeft.size(), 1) << "the stopped rename left " << heldLeft.join(' ').toStdString();

    auto cut = Start(QStringLiteral("CutASceneSave"));
    ASSERT_TRUE(cut->Finish(kFinishMs));
    ASSERT_EQ(cut->Process().exitStatus(), QProcess::CrashExit) << cut->Errors().toStdString();
    const QStringList cutLeft = Leftovers(CurrentShow());
    ASSERT_EQ(cutLeft.size(), 1) << "the cut save left " << cutLeft.join(' ').toStdString();
    EXPECT_EQ(Leftovers(Show(0)), heldLeft);

    auto next = Start(QStringLiteral("StartUpAndArchive"));
    ASSERT_TRUE(next->Finish(kFinishMs));
    EXPECT_TRUE(next->Lines().contains(QStringLiteral("archived"))) << next->Errors().toStdString();
    EXPECT_EQ(Leftovers(CurrentShow()), QStringList{});
    EXPECT_EQ(Leftovers(Show(0)), heldLeft);

    ::kill(pid_t(held->Pid()), SIGCONT);
    ASSERT_TRUE(held->Finish(kFinishMs));
    EXPECT_TRUE(held->Lines().contains(QStringLiteral("renamed"))) << held->Errors().toStdString();
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Show(0)), QStringLiteral("After"));
    EXPECT_EQ(Leftovers(Show(0)), QStringList{});
}
