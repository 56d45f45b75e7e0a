// Show folders and the current-show archive replaced whole: a save that fails part-way leaves the folder
// byte for byte as it was and says what was not saved; a save cut short by a crash is cleaned up at the
// next start; staging meets nothing already there; an overwrite keeps what the show does not own; a
// rename that cannot be written says so.
#include "FileErrorMessage.h"
#include "FileSizeLimit.h"
#include "FileStorageFormat.h"
#include "FolderSnapshot.h"
#include "LibraryManagerRecipient.h"
#include "MenuModel.h"
#include "ShowManagerFixture.h"
#include "StagingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Library files (2,048 bytes) fit under this limit; scene and state files (131,072 bytes) do not: an
// archive gets part of the way.
constexpr rlim_t kRoomForLibrariesOnly = 4096;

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

const char* const kNotSaved = "Current Show | The current show was not saved (mixer state, scenes and libraries): a "
                              "file could not be written. The current show saved before is kept whole; changes made "
                              "since then are not in it.";

class ShowArchiveTest : public ShowManagerFixture
{
protected:
    void SetUp() override
    {
        ShowManagerFixture::SetUp();
        FileErrorMessage::SetSink([this](const QString& title, const QString& text) {
            mMessages.append(title + QStringLiteral(" | ") + text);
        });
        mCurrent = cFileIO::CurrentShowPath();
    }
    void TearDown() override
    {
        FileErrorMessage::SetSink({});
        ShowManagerFixture::TearDown();
    }

    // The show the user had: scenes 3, 10 and 20, library 3, the live state named "Before"; archived.
    void ArchiveFirstShow()
    {
        StoreImage(3, SceneBytes("Three"));
        StoreImage(10, SceneBytes("Ten"));
        StoreImage(20, SceneBytes("Twenty"));
        SetLibrarySlot(3, LibraryImage("Before"));
        mLibraries->RebuildUserLibModelsSlot();
        SetLiveName("Before");
        ASSERT_TRUE(mShows->archiveCurrentShow());
        ASSERT_TRUE(QFileInfo::exists(mCurrent + "/SCENE003.DAT"));
        ASSERT_TRUE(QFileInfo::exists(mCurrent + "/LIB003.DAT"));
    }
    // Then edited offline: scene 3 emptied, 10 and 20 changed, 21 added, library 3 changed, the state too.
    void EditTheShow()
    {
        mManager->ClearAllScenes();
        StoreImage(10, SceneBytes("Ten again"));
        StoreImage(20, SceneBytes("Twenty again"));
        StoreImage(21, SceneBytes("Twenty-one"));
        SetLibrarySlot(3, LibraryImage("After"));
        mLibraries->RebuildUserLibModelsSlot();
        SetLiveName("After");
    }
    // The hidden folders beside the archive or the shows, which only an unfinished save leaves.
    static QStringList Leftovers(const QString& Parent)
    {
        return QDir(Parent).entryList({QStringLiteral(".*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString AppData() const { return QFileInfo(mCurrent).absolutePath(); }

    QStringList mMessages;
    QString mCurrent;
};

} // namespace

// A full disk part-way through the archive: the libraries could be written, the scenes and the state
// not. The archive stays the previous one whole (no new library beside old scenes), the person is told
// what was not saved, and nothing is left beside it. With room again the next archive is the new show.
TEST_F(ShowArchiveTest, AnArchiveThatFailsPartWayLeavesThePreviousOneByteForByte)
{
    ArchiveFirstShow();
    const tSnapshot before = Snapshot(mCurrent);
    EditTheShow();
    mMessages.clear();
    {
        cFileSizeLimit limit(kRoomForLibrariesOnly);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(mShows->archiveCurrentShow());
    }
    const tSnapshot after = Snapshot(mCurrent);
    EXPECT_TRUE(after == before) << Differences(before, after).toStdString();
    EXPECT_EQ(mMessages, QStringList{kNotSaved});
    EXPECT_EQ(Leftovers(AppData()), QStringList{});

    mMessages.clear();
    ASSERT_TRUE(mShows->archiveCurrentShow());
    EXPECT_EQ(QDir(mCurrent).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"LIB003.DAT", "NVDATA.DAT", "SCENE010.DAT", "SCENE020.DAT", "SCENE021.DAT"}));
    EXPECT_NE(Snapshot(mCurrent).value("LIB003.DAT"), before.value("LIB003.DAT"));
    EXPECT_EQ(mMessages, QStringList{});
    EXPECT_EQ(Leftovers(AppData()), QStringList{});
}

// Before a show sync the failure is answered, not shown: the menu asks the person itself.
TEST_F(ShowArchiveTest, TheArchiveBeforeASyncAnswersWhatWasNotSavedInsteadOfShowingIt)
{
    ArchiveFirstShow();
    EditTheShow();
    mMessages.clear();
    {
        cFileSizeLimit limit(kRoomForLibrariesOnly);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_EQ(mShows->archiveCurrentShowBeforeSync(), QString::fromLatin1(kNotSaved).section(" | ", 1));
    }
    EXPECT_EQ(mMessages, QStringList{});
    EXPECT_EQ(mShows->archiveCurrentShowBeforeSync(), QString());
    // An archive after it reports again.
    cFileSizeLimit limit(kRoomForLibrariesOnly);
    EXPECT_FALSE(mShows->archiveCurrentShow());
    EXPECT_EQ(mMessages, QStringList{kNotSaved});
}

// The archive of the state alone (before a change of console model) writes no scene and keeps those of
// the archive.
TEST_F(ShowArchiveTest, AnArchiveOfTheStateKeepsTheArchivedScenes)
{
    ArchiveFirstShow();
    const tSnapshot before = Snapshot(mCurrent);
    EditTheShow();
    ASSERT_TRUE(mShows->archiveCurrentState());
    const tSnapshot after = Snapshot(mCurrent);
    for (const char* scene : {"SCENE003.DAT", "SCENE010.DAT", "SCENE020.DAT"})
        EXPECT_EQ(after.value(scene), before.value(scene)) << scene;
    EXPECT_FALSE(after.contains("SCENE021.DAT"));
    EXPECT_NE(after.value("NVDATA.DAT"), before.value("NVDATA.DAT"));
    EXPECT_NE(after.value("LIB003.DAT"), before.value("LIB003.DAT"));
}

// What a crash during a save leaves is cleaned up when the show manager starts: a staging folder is removed
// and the archive kept; a folder moved aside whose replacement never arrived is put back, over the empty
// one a start-up made. Only names of exactly the form a save makes are the manager's: folders of an
// earlier release's names, of other targets, and files of such names, stay.
TEST_F(ShowArchiveTest, AStartAfterACrashRemovesTheStagingAndKeepsTheArchive)
{
    ArchiveFirstShow();
    const tSnapshot archive = Snapshot(mCurrent);
    const QString appData = AppData();
    const QString ended = QString::number(EndedProcess());
    WriteBytes(appData + "/.CurrentShow.new-" + ended + "-Ab12Cd/SCENE001.DAT", "half written");
    WriteBytes(appData + "/.CurrentShow.new-Ab12Cd/NVDATA.DAT", "an earlier release's");
    WriteBytes(appData + "/.CurrentShow.new/NVDATA.DAT", "an earlier release's");
    WriteBytes(appData + "/.Other.new-" + ended + "-Ab12Cd/KEEP.TXT", "not ours");
    StoreImage(0, SceneBytes("Zero"));
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Stored")), 0);
    const tSnapshot shows = Snapshot(mShowsFolder);
    WriteBytes(mShowsFolder + "/.SHOW0000.new-" + ended + "-Zz99Yy/SHOW.DAT", "half written");
    WriteBytes(mShowsFolder + "/.SHOW0001.new", "a file of the user's");
    const QStringList kept{".CurrentShow.new", ".CurrentShow.new-Ab12Cd", ".Other.new-" + ended + "-Ab12Cd"};

    mShows.reset();
    cShowManager::sShellHooks hooks;
    mShows = std::make_unique<cShowManager>(mManager.get(), mLibraries.get(), mFolder.get(), hooks);
    EXPECT_EQ(Leftovers(appData), kept);
    EXPECT_TRUE(Snapshot(mCurrent) == archive) << Differences(archive, Snapshot(mCurrent)).toStdString();
    EXPECT_EQ(Leftovers(mShowsFolder), QStringList{});
    EXPECT_TRUE(QFileInfo(mShowsFolder + "/.SHOW0001.new").isFile());
    QFile::remove(mShowsFolder + "/.SHOW0001.new");
    EXPECT_TRUE(Snapshot(mShowsFolder) == shows);

    // Moved aside and never replaced: the start-up (which has made an empty archive folder) puts it back.
    ASSERT_TRUE(QDir().rename(mCurrent, appData + "/.CurrentShow.old-" + ended + "-Qq11Rr"));
    ASSERT_TRUE(QDir().mkpath(mCurrent));
    mShows.reset();
    mShows = std::make_unique<cShowManager>(mManager.get(), mLibraries.get(), mFolder.get(), hooks);
    EXPECT_TRUE(Snapshot(mCurrent) == archive) << Differences(archive, Snapshot(mCurrent)).toStdString();
    EXPECT_EQ(Leftovers(appData), kept);
}

namespace {

enum class eWhere { AppData, CurrentShow, Shows, ShowZero, Scenes, Libraries };

struct sLeftover {
    eWhere where;
    const char* name; // "%1": the owner's process id
    enum { Ended, Living, This, ThisHolding, None } owner;
    bool folder;
    bool kept;
};

} // namespace

// What a save left beside its target, by the owner its name gives: a start-up removes it only where no
// living process owns it. A name that gives no owner (an earlier release's temporary file, or the
// person's own file of such a name) is not the start-up's: it stays, and an archive carries it.
TEST_F(ShowArchiveTest, AStartUpRemovesOnlyWhatNoLivingProcessOwns)
{
    ArchiveFirstShow();
    StoreImage(0, SceneBytes("Zero"));
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Stored")), 0);
    const qint64 ended = EndedProcess();
    // A staging folder this process is filling right now.
    cStagingFolder filling(mShowsFolder + QStringLiteral("/SHOW0007"));
    ASSERT_TRUE(filling.IsValid());
    const sLeftover leftovers[] = {
        {eWhere::AppData, ".CurrentShow.new-%1-Ab12Cd", sLeftover::Ended, true, false},
        {eWhere::AppData, ".CurrentShow.new-%1-Cd34Ef", sLeftover::Living, true, true},
        {eWhere::Shows, ".SHOW0002.new-%1-Zz99Yy", sLeftover::Ended, true, false},
        {eWhere::Shows, ".SHOW0002.new-%1-Yy88Xx", sLeftover::Living, true, true},
        {eWhere::Shows, ".SHOW0003.new-%1-Qq11Rr", sLeftover::This, true, false},
        {eWhere::Shows, "", sLeftover::ThisHolding, true, true},
        {eWhere::CurrentShow, "SCENE010.DAT.tXDCJD", sLeftover::None, false, true},
        {eWhere::CurrentShow, ".SCENE011.DAT.new-%1-Ab12Cd", sLeftover::Ended, false, false},
        {eWhere::CurrentShow, ".LIB001.DAT.new-%1-Ab12Cd", sLeftover::Living, false, true},
        {eWhere::CurrentShow, "NOTES.TXT.abcdef", sLeftover::None, false, true},
        {eWhere::Scenes, ".SCENE001.DAT.new-%1-Gh56Ij", sLeftover::Ended, false, false},
        {eWhere::Libraries, "LIB002.DAT.AbCdEf", sLeftover::None, false, true},
        {eWhere::ShowZero, ".SHOW.DAT.new-%1-Kl78Mn", sLeftover::Ended, false, false},
        {eWhere::ShowZero, ".NVDATA.DAT.new-%1-Op90Qr", sLeftover::Living, false, true},
    };
    const auto path = [&](const sLeftover& leftover) {
        const QString folders[] = {
            AppData(), mCurrent, mShowsFolder, Folder(0), mWorking + "/KXP-SCN", mWorking + "/KXP-LIB"};
        if (leftover.owner == sLeftover::ThisHolding)
            return filling.Path();
        // Process 1 lives as long as the system does.
        const qint64 owner = leftover.owner == sLeftover::Ended    ? ended
                             : leftover.owner == sLeftover::Living ? 1
                                                                   : QCoreApplication::applicationPid();
        return folders[int(leftover.where)] + QLatin1Char('/') + QString::fromLatin1(leftover.name).arg(owner);
    };
    for (const sLeftover& leftover : leftovers) {
        if (leftover.owner != sLeftover::ThisHolding)
            WriteBytes(path(leftover) + (leftover.folder ? "/SCENE001.DAT" : ""), "left by a save");
    }

    mShows.reset();
    mShows =
        std::make_unique<cShowManager>(mManager.get(), mLibraries.get(), mFolder.get(), cShowManager::sShellHooks{});
    for (const sLeftover& leftover : leftovers)
        EXPECT_EQ(QFileInfo::exists(path(leftover)), leftover.kept) << path(leftover).toStdString();

    // An archive carries no save's leftover, a living one's neither; every other file it keeps.
    ASSERT_TRUE(mShows->archiveCurrentShow());
    EXPECT_EQ(QDir(mCurrent).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"LIB003.DAT", "NOTES.TXT.abcdef", "NVDATA.DAT", "SCENE000.DAT", "SCENE003.DAT",
                           "SCENE010.DAT", "SCENE010.DAT.tXDCJD", "SCENE020.DAT"}));
}

// A plain file or a folder already under the next number is passed by: the show takes the first number
// nothing has, and a show named after its number is named after the one it got.
TEST_F(ShowArchiveTest, ANewShowTakesTheFirstNumberNothingHas)
{
    WriteBytes(Folder(0), "a plain file");
    StoreImage(1, SceneBytes("One"));
    EXPECT_EQ(mShows->saveCurrentShowToWorkingFolder(QString()), 1);
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Folder(1)), QStringLiteral("SHOW0001"));
    EXPECT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Named")), 2);
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Folder(2)), QStringLiteral("Named"));
    QFile plain(Folder(0));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("a plain file"));
    EXPECT_EQ(Leftovers(mShowsFolder), QStringList{});
    EXPECT_EQ(mMessages, QStringList{});
}

// A plain file that bears a staging name, as an earlier version's was, stops no save and is not touched.
TEST_F(ShowArchiveTest, StagingMeetsNothingAlreadyThere)
{
    WriteBytes(mShowsFolder + "/.SHOW0000.new", "user's");
    WriteBytes(mShowsFolder + "/.SHOW0000.old", "user's");
    WriteBytes(AppData() + "/.CurrentShow.new", "user's");
    StoreImage(1, SceneBytes("One"));
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("First")), 0);
    Rebuild();
    StoreImage(2, SceneBytes("Two"));
    EXPECT_EQ(mShows->overwriteShow(0), cShowManager::SUCCESS);
    EXPECT_TRUE(mShows->archiveCurrentShow());
    EXPECT_EQ(QDir(Folder(0)).entryList(QDir::Files),
              (QStringList{"NVDATA.DAT", "SCENE001.DAT", "SCENE002.DAT", "SHOW.DAT"}));
    for (const QString& file :
         {mShowsFolder + "/.SHOW0000.new", mShowsFolder + "/.SHOW0000.old", AppData() + "/.CurrentShow.new"}) {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(kept.readAll(), QByteArray("user's"));
    }
    EXPECT_EQ(mMessages, QStringList{});
}

// An overwrite replaces what the show owns (its state and scene and library files) and keeps whatever
// else the user keeps in the show's folder, sub-folders and all, byte for byte.
TEST_F(ShowArchiveTest, AnOverwriteKeepsWhatTheShowDoesNotOwn)
{
    StoreImage(1, SceneBytes("One"));
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Kept")), 0);
    WriteBytes(Folder(0) + "/NOTES.TXT", "notes");
    WriteBytes(Folder(0) + "/Audio/Take 1/L.WAV", QByteArray(5000, 'L'));
    WriteBytes(Folder(0) + "/Audio/readme", "takes");
    WriteBytes(Folder(0) + "/.hidden", "hidden");
    ASSERT_TRUE(QDir().mkpath(Folder(0) + "/Empty"));
    tSnapshot kept = Snapshot(Folder(0));
    for (const char* owned : {"NVDATA.DAT", "SCENE001.DAT"})
        kept.remove(owned);
    Rebuild();
    mManager->ClearAllScenes();
    StoreImage(2, SceneBytes("Two"));
    ASSERT_EQ(mShows->overwriteShow(0), cShowManager::SUCCESS);
    tSnapshot after = Snapshot(Folder(0));
    EXPECT_TRUE(after.contains("SCENE002.DAT"));
    EXPECT_FALSE(after.contains("SCENE001.DAT"));
    for (const char* owned : {"NVDATA.DAT", "SCENE002.DAT"})
        after.remove(owned);
    EXPECT_TRUE(after == kept) << Differences(kept, after).toStdString();
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Folder(0)), QStringLiteral("Kept"));
}

// A rename that cannot be written leaves SHOW.DAT and the list as they were and says so once.
TEST_F(ShowArchiveTest, ARenameThatCannotBeWrittenSaysSoAndKeepsTheName)
{
    StoreImage(1, SceneBytes("One"));
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Old Name")), 0);
    Rebuild();
    const tSnapshot before = Snapshot(Folder(0));
    {
        cFileSizeLimit limit(100);
        ASSERT_TRUE(limit.IsSet());
        mShows->renameShow(QStringLiteral("New Name"), 0);
    }
    EXPECT_TRUE(Snapshot(Folder(0)) == before);
    EXPECT_EQ(ShowTexts(), QStringList{"Old Name"});
    EXPECT_EQ(mMessages, QStringList{"Rename Show | The show could not be renamed to \"New Name\" (a file could not be "
                                     "written); it keeps the name \"Old Name\"."});
}
