// The roles of a copy in the two-copies tests: the real show manager, scene manager and library manager
// on the home and working folder the tests share between copies, each role doing what one copy of the
// application does (saving in a loop, starting up in a loop, storing new shows, holding the data folder)
// or what else may touch the same folders, and telling what came of it in "@@ " lines; a save cut at a
// rename as the environment arms it, and the start of a copy that takes the lock.
#include "DataFolderLock.h"
#include "FileErrorMessage.h"
#include "LocalSettingsFormat.h"
#include "LogCapture.h"
#include "MenuModel.h"
#include "ShowManagerFixture.h"
#include "TwoCopies.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// No copy runs longer than this, whatever becomes of the test that started it.
constexpr int kLongestRunMs = 120000;

// The cut the environment arms, if any (see TwoCopies::kCutVariable).
void ArmCut(const char* Variable = TwoCopies::kCutVariable)
{
    const QString cut = qEnvironmentVariable(Variable);
    if (cut.isEmpty())
        return;
    const QString action = cut.section(QLatin1Char(':'), 0, 0);
    CutAtRename::Arm(cut.section(QLatin1Char(':'), 1).toLocal8Bit().constData(),
                     action == QLatin1String("kill")   ? CutAtRename::eAction::Kill
                     : action == QLatin1String("stop") ? CutAtRename::eAction::Stop
                                                       : CutAtRename::eAction::StopAfter);
}

QString Tag()
{
    return qEnvironmentVariable(TwoCopies::kTagVariable);
}

const char* ResultName(cDataFolderLock::eResult Result)
{
    switch (Result) {
    case cDataFolderLock::eResult::Taken:
        return "taken";
    case cDataFolderLock::eResult::HeldByAnother:
        return "held by another";
    case cDataFolderLock::eResult::CannotTell:
        return "cannot tell";
    case cDataFolderLock::eResult::Unavailable:
        break;
    }
    return "unavailable";
}

// Tallies of saves: each reported as saved and found whole, reported as saved but not whole, or failed.
struct sTally {
    int whole = 0;
    int incomplete = 0;
    int failed = 0;
    void Count(bool saved, bool whole)
    {
        if (saved && whole)
            ++this->whole;
        else if (saved)
            ++incomplete;
        else
            ++failed;
    }
};

class TwoCopiesWorker : public ShowManagerFixture
{
protected:
    void SetUp() override
    {
        ArmCut(TwoCopies::kStartUpCutVariable);
        ShowManagerFixture::SetUp();
        FileErrorMessage::SetSink(
            [this](const QString& title, const QString& text) { mTold.append(title + QStringLiteral(" | ") + text); });
    }
    void TearDown() override
    {
        FileErrorMessage::SetSink({});
        ShowManagerFixture::TearDown();
    }

    // The shared home of the environment (HOME and XDG_*), under the application's own names: the data
    // folder is the one the application itself uses there.
    void UseUserFolders() override
    {
        QCoreApplication::setApplicationName(
            QStringLiteral("%1 %2").arg(QString::fromUtf8(LocalSettingsFormat::kApplicationName),
                                        QString::fromUtf8(LocalSettingsFormat::kVersionText)));
    }
    QString WorkingFolder() const override { return qEnvironmentVariable(TwoCopies::kWorkingVariable); }

    static QString Home() { return qEnvironmentVariable("HOME"); }
    static bool Exists(const char* name) { return QFileInfo::exists(Home() + QLatin1Char('/') + QLatin1String(name)); }
    static bool Stopped() { return Exists(TwoCopies::kStopFile); }
    static void WaitForGo()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return Exists(TwoCopies::kGoFile); }, kLongestRunMs));
    }
    static void Say(const QString& line)
    {
        std::printf("%s%s\n", TwoCopies::kLinePrefix, line.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    // Loops until the stop file appears (or the longest run is over).
    static void Loop(const std::function<void(int)>& step)
    {
        const QDeadlineTimer deadline(kLongestRunMs);
        for (int i = 0; !Stopped() && !deadline.hasExpired(); ++i)
            step(i);
    }

    // The show saved by every save: scenes 1 to 3 and library 3.
    void StoreTheShow()
    {
        for (int slot = 1; slot <= 3; ++slot)
            StoreImage(slot, SceneBytes("Scene"));
        SetLibrarySlot(3, LibraryImage("Library"));
        mLibraries->RebuildUserLibModelsSlot();
    }
    // What the person was told since this was last called (messages a start-up defers come in now).
    void SayTold()
    {
        QCoreApplication::processEvents();
        for (; mSaidTold < mTold.size(); ++mSaidTold)
            Say(QStringLiteral("told %1").arg(mTold.at(mSaidTold)));
    }
    // What the person was told of failed saves, then the tally of the saves (Kind) as one line.
    void SayTally(const QString& Kind, const sTally& Tally)
    {
        SayTold();
        Say(QStringLiteral("%1 whole %2 incomplete %3 failed %4")
                .arg(Kind)
                .arg(Tally.whole)
                .arg(Tally.incomplete)
                .arg(Tally.failed));
    }
    // Whether Folder holds exactly the show's files (and Extra), its state being the live one.
    bool Whole(const QString& Folder, const QStringList& Extra = {})
    {
        QStringList expected =
            QStringList{"LIB003.DAT", "NVDATA.DAT", "SCENE001.DAT", "SCENE002.DAT", "SCENE003.DAT"} + Extra;
        expected.sort();
        const QStringList found =
            QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        QFile state(Folder + QStringLiteral("/NVDATA.DAT"));
        return found == expected && state.open(QIODevice::ReadOnly) && state.readAll() == AsBytes(LiveImage());
    }

    QStringList mTold;
    qsizetype mSaidTold = 0;
};

} // namespace

// Holds the data folder as the application does, until stopped or killed.
TEST_F(TwoCopiesWorker, HoldTheLock)
{
    cDataFolderLock lock(cFileIO::WritableAppDataPath());
    ASSERT_EQ(lock.Take(), cDataFolderLock::eResult::Taken);
    Say(QStringLiteral("ready"));
    Loop([](int) { QTest::qWait(20); });
}

// The first copy: holds the data folder and archives the current show in a loop (idle while the pause
// file is there), each archive checked.
TEST_F(TwoCopiesWorker, ArchiveHoldingTheLock)
{
    cDataFolderLock lock(cFileIO::WritableAppDataPath());
    ASSERT_EQ(lock.Take(), cDataFolderLock::eResult::Taken);
    StoreTheShow();
    sTally tally;
    Say(QStringLiteral("ready"));
    Loop([&](int i) {
        if (Exists(TwoCopies::kPauseFile)) {
            QTest::qWait(20);
            return;
        }
        SetLiveName(QStringLiteral("Archive %1").arg(i).toLatin1().constData());
        const bool saved = mShows->archiveCurrentShow();
        tally.Count(saved, Whole(cFileIO::CurrentShowPath()));
        Say(QString::fromLatin1(saved ? "archived %1" : "not archived %1").arg(i));
    });
    SayTally(QStringLiteral("archives"), tally);
}

// A copy without the lock: archives the current show and overwrites show 0 in turn, each save checked.
TEST_F(TwoCopiesWorker, SaveInALoop)
{
    StoreTheShow();
    if (!QFileInfo(Folder(0)).isDir()) {
        ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Kept")), 0);
    }
    Rebuild();
    const int show = mShows->shows()->indexForValue(0);
    ASSERT_GE(show, 0);
    sTally tally;
    Say(QStringLiteral("ready"));
    Loop([&](int i) {
        SetLiveName(QStringLiteral("Save %1").arg(i).toLatin1().constData());
        if (i % 2 == 0) {
            const bool saved = mShows->archiveCurrentShow();
            tally.Count(saved, Whole(cFileIO::CurrentShowPath()));
        } else {
            const bool saved = mShows->overwriteShow(show) == cShowManager::SUCCESS;
            tally.Count(saved, Whole(Folder(0), {"SHOW.DAT"}));
        }
        Say(QStringLiteral("saved %1").arg(i));
    });
    SayTally(QStringLiteral("saves"), tally);
}

// A copy without the lock starting again and again: each start-up recovers interrupted saves.
TEST_F(TwoCopiesWorker, StartUpInALoop)
{
    LogCapture log;
    Say(QStringLiteral("ready"));
    int passedBy = 0;
    Loop([&](int) {
        mShows.reset();
        mShows = std::make_unique<cShowManager>(mManager.get(), mLibraries.get(), mFolder.get(),
                                                cShowManager::sShellHooks{});
        const int seen = log.Texts().filter(QStringLiteral("Passed by what a living process is writing")).size();
        log.Clear();
        if (seen > 0) {
            passedBy += seen;
            Say(QStringLiteral("passed by %1").arg(passedBy));
        }
    });
}

// Something else that clears hidden folders beside the current show and the shows, heeding no owner (an
// earlier release's start-up, a clean-up tool): in turn whole folders, and the files found in them (as a
// removal does that a writer outruns, whose folder then stays with what was written after). The saves
// of the copy beside it must not take what is left for a whole show.
TEST_F(TwoCopiesWorker, RemoveStagingFolders)
{
    Say(QStringLiteral("ready"));
    int removed = 0;
    Loop([&](int i) {
        for (const QString& parent : {cFileIO::WritableAppDataPath(), mShowsFolder}) {
            const QStringList hidden =
                QDir(parent).entryList({QStringLiteral(".*.new-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString& name : hidden) {
                const QDir staging(parent + QLatin1Char('/') + name);
                bool done = false;
                if (i % 2 == 0) {
                    done = QDir(staging.path()).removeRecursively();
                } else {
                    for (const QString& file : staging.entryList(QDir::Files))
                        done = QFile::remove(staging.filePath(file)) || done;
                }
                if (done)
                    Say(QStringLiteral("removed %1").arg(++removed));
            }
        }
    });
}

// Stores new shows named after the tag, from the moment the go file appears.
TEST_F(TwoCopiesWorker, StoreShows)
{
    const QString tag = qEnvironmentVariable(TwoCopies::kTagVariable);
    Say(QStringLiteral("ready"));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QFileInfo::exists(Home() + QLatin1Char('/') + QLatin1String(TwoCopies::kGoFile)); },
                        kLongestRunMs));
    for (int i = 0; i < 25; ++i) {
        const QString name = QStringLiteral("%1-%2").arg(tag).arg(i);
        Say(QStringLiteral("stored %1 %2").arg(name).arg(mShows->saveCurrentShowToWorkingFolder(name)));
    }
}

// A scene saved into the current show, cut between its write and its rename.
TEST_F(TwoCopiesWorker, CutASceneSave)
{
    StoreImage(10, SceneBytes("Ten"));
    ASSERT_TRUE(mShows->archiveCurrentShow());
    StoreImage(10, SceneBytes("Ten again"));
    CutAtRename::Arm("SCENE010.DAT", CutAtRename::eAction::Kill);
    mManager->SaveLocalSceneToPath(cFileIO::CurrentShowPath() + QLatin1Char('/'), 10, 10);
    Say(QStringLiteral("not cut"));
}

// A rename of show 0 stopped between its write and its rename: a living copy still writing.
TEST_F(TwoCopiesWorker, StopAShowRename)
{
    if (!QFileInfo(Folder(0)).isDir()) {
        ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Before")), 0);
    }
    CutAtRename::Arm("SHOW.DAT", CutAtRename::eAction::Stop);
    Say(QStringLiteral("renaming"));
    EXPECT_EQ(cShowManager::RenameShowFile(QStringLiteral("After"), Folder(0)), 0);
    Say(QStringLiteral("renamed"));
}

// The next start-up (the fixture's), then an archive.
TEST_F(TwoCopiesWorker, StartUpAndArchive)
{
    StoreImage(10, SceneBytes("Ten"));
    EXPECT_TRUE(mShows->archiveCurrentShow());
    Say(QStringLiteral("archived"));
}

// A start-up, and what the person was told of it.
TEST_F(TwoCopiesWorker, StartUp)
{
    SayTold();
    Say(QStringLiteral("started"));
}

// A start-up, then an overwrite of show 0, an archive of the current show and a rename of show 0, as a
// person saves.
TEST_F(TwoCopiesWorker, StartUpOverwriteArchiveAndRename)
{
    StoreTheShow();
    Rebuild();
    Say(QStringLiteral("overwritten %1").arg(mShows->overwriteShow(mShows->shows()->indexForValue(0))));
    Say(QStringLiteral("archived %1").arg(mShows->archiveCurrentShow() ? 1 : 0));
    mShows->renameShow(QStringLiteral("Renamed"), mShows->shows()->indexForValue(0));
    Say(QStringLiteral("renamed %1").arg(cShowManager::ShowNameFromFolder(Folder(0))));
    SayTold();
}

// An overwrite of show 0 with the live state named after the tag, cut as the environment arms it.
TEST_F(TwoCopiesWorker, OverwriteShowZero)
{
    Rebuild();
    const int show = mShows->shows()->indexForValue(0);
    ASSERT_GE(show, 0);
    SetLiveName(Tag().toLatin1().constData());
    ArmCut();
    Say(QStringLiteral("overwritten %1").arg(mShows->overwriteShow(show)));
    SayTold();
}

// A copy that stores one show named after the tag once the go file appears. With a stick named, its
// working folder is that one, which need not be there when it starts.
TEST_F(TwoCopiesWorker, StoreOneShow)
{
    const QString stick = qEnvironmentVariable(TwoCopies::kStickVariable);
    std::unique_ptr<cQtWorkingFSManager> stickFolder;
    if (!stick.isEmpty()) {
        mShows.reset();
        stickFolder = std::make_unique<cQtWorkingFSManager>(
            nullptr, cQtWorkingFSManager::sSettingAccess{[stick] { return stick; }, {}});
        mShows = std::make_unique<cShowManager>(mManager.get(), mLibraries.get(), stickFolder.get(),
                                                cShowManager::sShellHooks{});
    }
    SayTold();
    Say(QStringLiteral("ready"));
    WaitForGo();
    Say(QStringLiteral("stored %1 %2").arg(Tag()).arg(mShows->saveCurrentShowToWorkingFolder(Tag())));
    SayTold();
    mShows.reset();
}

// Archives the current show once, its live state named after the tag, cut as the environment arms it.
TEST_F(TwoCopiesWorker, ArchiveOnce)
{
    StoreTheShow();
    SetLiveName(Tag().toLatin1().constData());
    ArmCut();
    Say(QStringLiteral("archived %1").arg(mShows->archiveCurrentShow() ? 1 : 0));
    SayTold();
}

// Takes the data folder's lock as a start does, tells what came of it, and lets go in order.
TEST_F(TwoCopiesWorker, TakeTheLock)
{
    cDataFolderLock lock(cFileIO::WritableAppDataPath());
    const cDataFolderLock::eResult result = lock.Take();
    Say(QStringLiteral("lock %1").arg(QLatin1String(ResultName(result))));
    if (result == cDataFolderLock::eResult::HeldByAnother || result == cDataFolderLock::eResult::CannotTell)
        Say(QStringLiteral("refused %1").arg(lock.Refusal(result, QStringLiteral("KX+ Velloq"))));
}
