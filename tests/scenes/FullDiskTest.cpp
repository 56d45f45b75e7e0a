// Every kind of save on a disk that really fills (a tmpfs of the test's own, or a file-size limit where the
// machine allows no mount): each found an earlier save on disk, and with no room (or only part of the room
// it needs) it fails, says so as the person sees it, and leaves every file byte for byte, deleting
// nothing. With room for all of it, the current-show archive is the new show and nothing is left beside.
#include "FullDisk.h"
#include "FileErrorMessage.h"
#include "FolderSnapshot.h"
#include "MenuModel.h"
#include "PersistentSettingInt.h"
#include "ShowManagerFixture.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

enum class eKind {
    ShowStore,
    ShowOverwrite,
    ShowRename,
    SceneSaveAll,
    SceneArchive,
    LibrarySaveAll,
    LibraryOverwrite,
    CurrentShowArchive,
    Settings,
};

enum class eRoom {
    None, // nothing more fits
    Part, // a library file fits, a scene or state file does not
    All,  // room for everything
};

struct sFullDiskSave {
    const char* name;
    eKind kind;
    eRoom room;
};

void PrintTo(const sFullDiskSave& c, std::ostream* os)
{
    *os << c.name;
}

// The room of each kind in bytes: on the tmpfs the free space, under the limit the largest file.
qint64 RoomBytes(eRoom room)
{
    switch (room) {
    case eRoom::None:
        return 0;
    case eRoom::Part:
        return 64 * 1024;
    case eRoom::All:
        break;
    }
    return -1;
}

class FullDiskTest : public ShowManagerFixture, public ::testing::WithParamInterface<sFullDiskSave>
{
protected:
    void SetUp() override
    {
        RecordProperty("filesystem", FullDisk::Description().toStdString());
        ASSERT_NE(FullDisk::Kind(), FullDisk::eKind::None) << FullDisk::Description().toStdString();
        ShowManagerFixture::SetUp();
        FileErrorMessage::SetSink([this](const QString& title, const QString& text) {
            mMessages.append(title + QStringLiteral(" | ") + text);
        });
        mCurrent = cFileIO::CurrentShowPath();
    }
    void TearDown() override
    {
        FullDisk::Release();
        FileErrorMessage::SetSink({});
        ShowManagerFixture::TearDown();
    }

    // What each kind finds, saved earlier while there was room; sets mAct to the save itself, which
    // answers whether it succeeded.
    void Arrange(eKind kind)
    {
        StoreImage(1, SceneBytes("One"));
        StoreImage(2, SceneBytes("Two"));
        SetLibrarySlot(3, LibraryImage("Stored"));
        mLibraries->RebuildUserLibModelsSlot();
        ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Existing")), 0);
        ASSERT_TRUE(mShows->archiveCurrentShow());
        Rebuild();
        // The edits that the save would keep.
        mManager->ClearAllScenes();
        StoreImage(2, SceneBytes("Two again"));
        StoreImage(5, SceneBytes("Five"));
        SetLibrarySlot(3, LibraryImage("Changed"));
        SetLibrarySlot(4, LibraryImage("New"));
        mLibraries->RebuildUserLibModelsSlot();
        SetLiveName("Changed");
        const QString other = mDir.filePath(QStringLiteral("Other"));
        switch (kind) {
        case eKind::ShowStore:
            mAct = [this] { return Shown(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("New"))); };
            return;
        case eKind::ShowOverwrite:
            mAct = [this] { return Shown(mShows->overwriteShow(0)); };
            return;
        case eKind::ShowRename:
            mAct = [this] {
                mShows->renameShow(QStringLiteral("Renamed"), 0);
                return ShowTexts() == QStringList{"Renamed"};
            };
            return;
        case eKind::SceneSaveAll:
            ASSERT_TRUE(QDir().mkpath(other));
            ASSERT_TRUE(mManager->SaveAllLocalScenesToPath(other + "/"));
            StoreImage(7, SceneBytes("Seven"));
            mAct = [this, other] { return mManager->SaveAllLocalScenesToPath(other + "/"); };
            return;
        case eKind::LibrarySaveAll:
            ASSERT_TRUE(QDir().mkpath(other));
            ASSERT_TRUE(mLibraries->SaveAllLibrariesToPath(other + "/"));
            SetLibrarySlot(6, LibraryImage("Six"));
            mAct = [this, other] { return mLibraries->SaveAllLibrariesToPath(other + "/"); };
            return;
        case eKind::SceneArchive:
            // A scene of the working folder into slot 2, whose archived file holds its earlier scene.
            WriteBytes(mWorking + "/KXP-SCN/SCENE000.DAT", AsBytes(SceneBytes("Working")));
            mManager->RebuildStorageSceneModelAtPath(mWorking + "/KXP-SCN");
            ASSERT_EQ(mManager->storageSceneMenuModel()->items()->count(), 1);
            mAct = [this] { return mManager->overwriteLocal(2, 0); };
            return;
        case eKind::LibraryOverwrite:
            WriteBytes(mWorking + "/KXP-LIB/LIB010.DAT", LibraryImage("Working"));
            mLibraries->RebuildStorageLibModelAtPath(mWorking + "/KXP-LIB");
            ASSERT_EQ(mLibraries->storageUserLibModel()->items()->count(), 1);
            mAct = [this] { return mLibraries->overwriteLocal(mLibraries->userLibModel()->indexForValue(3), 0); };
            return;
        case eKind::CurrentShowArchive:
            mAct = [this] { return mShows->archiveCurrentShow(); };
            return;
        case eKind::Settings:
            mSetting = std::make_unique<cPersistentSettingInt>(QStringLiteral("FullDiskCount"), 1, nullptr);
            mSetting->setValue(2);
            mAct = [this] {
                mSetting->setValue(3);
                return mMessages.isEmpty();
            };
            return;
        }
    }

    // A show result as the show screens read it: true for success.
    bool Shown(int result)
    {
        mShownResult = mShows->stringFromShowResult(result < 0 ? result : 0);
        return result >= 0;
    }

    // What the person is told of the failure, as the screen's result or the alert.
    QStringList Told(eKind kind) const
    {
        // The cause as it is: a full disk on the tmpfs; under the size limit the disk has room, and a file
        // could not be written.
        const bool full = FullDisk::Kind() == FullDisk::eKind::Tmpfs;
        const QString cause = full ? QStringLiteral("the disk is full") : QStringLiteral("a file could not be written");
        switch (kind) {
        case eKind::ShowStore:
        case eKind::ShowOverwrite:
            return {full ? "result | The disk is full" : "result | Cannot write to file path"};
        case eKind::ShowRename:
            return {QStringLiteral("Rename Show | The show could not be renamed to \"Renamed\" (%1); it keeps the name "
                                   "\"Existing\".")
                        .arg(cause)};
        case eKind::SceneSaveAll:
        case eKind::LibrarySaveAll:
            // Parts of a show save, whose own result or alert tells the person (the rows above and below).
            return {};
        case eKind::SceneArchive:
            return {QStringLiteral("Current Show | Failed to save scene 3 to the current show: %1").arg(cause)};
        case eKind::LibraryOverwrite:
            return {QStringLiteral("Library Overwrite Local | Failed to save library 4 to the current show (%1); the "
                                   "library was not changed")
                        .arg(cause)};
        case eKind::CurrentShowArchive:
            return {QStringLiteral("Current Show | The current show was not saved (mixer state, scenes and libraries): "
                                   "%1. The current show saved before is kept whole; changes made since then are not "
                                   "in it.")
                        .arg(cause)};
        case eKind::Settings:
            return {"Settings | A setting could not be saved: the settings file keeps its earlier values, and changes "
                    "made now are lost when the application quits."};
        }
        return {};
    }

    QStringList mMessages;
    QString mCurrent;
    QString mShownResult;
    std::function<bool()> mAct;
    std::unique_ptr<cPersistentSettingInt> mSetting;
};

} // namespace

TEST_P(FullDiskTest, KeepsEveryFileAndSaysSoOrSavesWhole)
{
    const sFullDiskSave& c = GetParam();
    SCOPED_TRACE(FullDisk::Description().toStdString());
    Arrange(c.kind);
    ASSERT_FALSE(HasFailure());
    const tSnapshot before = FullDisk::Disk();
    const tSnapshot archiveBefore = Snapshot(mCurrent);
    mMessages.clear();

    ASSERT_TRUE(FullDisk::LeaveRoom(RoomBytes(c.room))) << "the disk could not be filled";
    const bool saved = mAct();
    FullDisk::Release();

    QStringList told = mMessages;
    if (!mShownResult.isEmpty())
        told.prepend(QStringLiteral("result | ") + mShownResult);
    const tSnapshot after = FullDisk::Disk();
    if (c.room == eRoom::All) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(told, QStringList{});
        const tSnapshot archive = Snapshot(mCurrent);
        EXPECT_EQ(archive.keys(),
                  (QStringList{"LIB003.DAT", "LIB004.DAT", "NVDATA.DAT", "SCENE002.DAT", "SCENE005.DAT"}));
        EXPECT_NE(archive.value("LIB003.DAT"), archiveBefore.value("LIB003.DAT"));
        EXPECT_EQ(QDir(QFileInfo(mCurrent).absolutePath())
                      .entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{})
            << "nothing left beside the archive";
        return;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(told, Told(c.kind));
    // Not a byte changed, nothing deleted and nothing half-written left anywhere on the disk.
    EXPECT_TRUE(after == before) << Differences(before, after).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SaveKinds, FullDiskTest,
    ::testing::Values(sFullDiskSave{"ShowStore", eKind::ShowStore, eRoom::None},
                      sFullDiskSave{"ShowOverwrite", eKind::ShowOverwrite, eRoom::None},
                      sFullDiskSave{"ShowRename", eKind::ShowRename, eRoom::None},
                      sFullDiskSave{"SceneSaveAll", eKind::SceneSaveAll, eRoom::None},
                      sFullDiskSave{"SingleSceneArchive", eKind::SceneArchive, eRoom::None},
                      sFullDiskSave{"LibrarySaveAll", eKind::LibrarySaveAll, eRoom::None},
                      sFullDiskSave{"LibraryOverwrite", eKind::LibraryOverwrite, eRoom::None},
                      sFullDiskSave{"CurrentShowArchiveWithNoRoom", eKind::CurrentShowArchive, eRoom::None},
                      sFullDiskSave{"CurrentShowArchiveWithRoomForPart", eKind::CurrentShowArchive, eRoom::Part},
                      sFullDiskSave{"CurrentShowArchiveWithRoomForAll", eKind::CurrentShowArchive, eRoom::All},
                      sFullDiskSave{"Settings", eKind::Settings, eRoom::None}),
    [](const ::testing::TestParamInfo<sFullDiskSave>& info) { return std::string(info.param.name); });
