// Saves that fail, as on a full disk (a file-size limit) or where a folder stands in a file's place: every
// operation that writes shows, scenes or libraries returns the failure, tells the person where no result
// reaches a screen, and leaves every file it found on disk byte for byte.
#include "FileErrorMessage.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "LogCapture.h"
#include "MenuModel.h"
#include "ShowManagerFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

// An old file's bytes: a scene-sized block that no save writes.
QByteArray OldFile(char fill)
{
    return QByteArray(qsizetype(NVImage::kImageSize), fill);
}

enum class eOperation { SceneSaveAll, ShowStore, ShowOverwrite, CurrentShowArchive, SceneArchive, LibraryOverwrite };
enum class eFailure { SizeLimit, BlockedName };

struct sFailedSave {
    const char* name;
    eOperation operation;
    eFailure failure;
};

// Every file of these operations but SHOW.DAT is larger: under this limit no file of theirs is written.
constexpr rlim_t kSizeLimit = 1000;

void PrintTo(const sFailedSave& c, std::ostream* os)
{
    *os << c.name;
}

class FailedSaveTest : public ShowManagerFixture, public ::testing::WithParamInterface<sFailedSave>
{
protected:
    void SetUp() override
    {
        ShowManagerFixture::SetUp();
        mOther = mDir.filePath(QStringLiteral("Other"));
        ASSERT_TRUE(QDir().mkpath(mOther));
        FileErrorMessage::SetSink([this](const QString& title, const QString& text) {
            mMessages.append(title + QStringLiteral(" | ") + text);
        });
    }
    void TearDown() override
    {
        FileErrorMessage::SetSink({});
        ShowManagerFixture::TearDown();
    }

    // What each operation writes, and the files it finds; returns the folder it writes into.
    QString Arrange(eOperation operation)
    {
        const QString current = cFileIO::CurrentShowPath();
        switch (operation) {
        case eOperation::SceneSaveAll:
            // Slots 1 and 3 are stored; the folder's files are of slots now empty.
            StoreImage(1, SceneBytes("One"));
            StoreImage(3, SceneBytes("Three"));
            WriteBytes(mOther + "/SCENE002.DAT", OldFile('2'));
            WriteBytes(mOther + "/SCENE004.DAT", OldFile('4'));
            return mOther;
        case eOperation::ShowStore:
            StoreImage(1, SceneBytes("One"));
            EXPECT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Existing")), 0);
            return mShowsFolder;
        case eOperation::ShowOverwrite:
            StoreImage(1, SceneBytes("One"));
            EXPECT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Existing")), 0);
            Rebuild();
            mManager->ClearAllScenes();
            StoreImage(3, SceneBytes("Three"));
            SetLiveName("Changed");
            return mShowsFolder;
        case eOperation::CurrentShowArchive:
            // Slot 3 is stored; the archive's scene file is of a slot now empty.
            WriteBytes(current + "/SCENE001.DAT", OldFile('1'));
            StoreImage(3, SceneBytes("Three"));
            return current;
        case eOperation::SceneArchive:
            // A working file goes into slot 4, whose archived file holds its earlier scene.
            WriteBytes(current + "/SCENE004.DAT", OldFile('4'));
            StoreImage(4, SceneBytes("Earlier"));
            WriteBytes(mWorking + "/KXP-SCN/SCENE000.DAT", AsBytes(SceneBytes("Working")));
            mManager->RebuildStorageSceneModelAtPath(mWorking + "/KXP-SCN");
            EXPECT_EQ(mManager->storageSceneMenuModel()->items()->count(), 1);
            return current;
        case eOperation::LibraryOverwrite:
            // A working file goes into slot 3, whose archived file holds its library.
            SetLibrarySlot(3, LibraryImage("Stored"));
            WriteBytes(current + "/LIB003.DAT", LibraryImage("Stored"));
            WriteBytes(mWorking + "/KXP-LIB/LIB010.DAT", LibraryImage("Working"));
            mLibraries->RebuildUserLibModelsSlot();
            mLibraries->RebuildStorageLibModelAtPath(mWorking + "/KXP-LIB");
            EXPECT_EQ(mLibraries->storageUserLibModel()->items()->count(), 1);
            mSlotBefore = LibrarySlot(3);
            return current;
        }
        return {};
    }

    // The file that a folder takes the place of; empty when the operation has no such case.
    static QString BlockedName(eOperation operation)
    {
        switch (operation) {
        case eOperation::SceneSaveAll:
        case eOperation::CurrentShowArchive:
            return QStringLiteral("SCENE003.DAT");
        case eOperation::SceneArchive:
            return QStringLiteral("SCENE004.DAT");
        case eOperation::LibraryOverwrite:
            return QStringLiteral("LIB003.DAT");
        default:
            return {};
        }
    }

    // Runs the operation; true when it answered success.
    bool Act(eOperation operation)
    {
        switch (operation) {
        case eOperation::SceneSaveAll:
            return mManager->SaveAllLocalScenesToPath(mOther + "/");
        case eOperation::ShowStore:
        case eOperation::ShowOverwrite: {
            const int result = operation == eOperation::ShowStore
                                   ? mShows->saveCurrentShowToWorkingFolder(QStringLiteral("New"))
                                   : mShows->overwriteShow(0);
            EXPECT_EQ(mShows->stringFromShowResult(result), QStringLiteral("Cannot write to file path"));
            return result >= 0;
        }
        case eOperation::CurrentShowArchive:
            return mShows->archiveCurrentShow();
        case eOperation::SceneArchive:
            return mManager->overwriteLocal(4, 0);
        case eOperation::LibraryOverwrite: {
            const bool overwritten = mLibraries->overwriteLocal(mLibraries->userLibModel()->indexForValue(3), 0);
            EXPECT_EQ(LibrarySlot(3), mSlotBefore) << "the slot changes only with its file";
            return overwritten;
        }
        }
        return true;
    }

    // What the person is told; empty where the returned result is what a screen shows.
    static QStringList Report(eOperation operation)
    {
        switch (operation) {
        case eOperation::CurrentShowArchive:
            return {"Current Show | The current show was not saved (mixer state, scenes and libraries): a file could "
                    "not be written. The current show saved before is kept whole; changes made since then are not in "
                    "it."};
        case eOperation::SceneArchive:
            return {"Current Show | Failed to save scene 5 to the current show: a file could not be written"};
        case eOperation::LibraryOverwrite:
            return {"Library Overwrite Local | Failed to save library 4 to the current show (a file could not be "
                    "written); the library was not changed"};
        default:
            return {};
        }
    }

    QByteArray LibrarySlot(int slot)
    {
        QByteArray image(qsizetype(LibImage::kImageSize), char(0));
        QMutexLocker lock(&mSystem->DataLock());
        const cLibrary* library = Libraries()->GetUserLibrary(std::size_t(slot));
        library->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
        return library->IsValid() ? image : QByteArray("<empty>");
    }

    QString mOther;
    QStringList mMessages;
    QByteArray mSlotBefore;
};

class ShowSaveTest : public ShowManagerFixture
{
};

} // namespace

TEST_P(FailedSaveTest, KeepsEveryFileItFoundAndReportsTheFailure)
{
    const sFailedSave& c = GetParam();
    const QString folder = Arrange(c.operation);
    ASSERT_FALSE(HasFailure());
    if (c.failure == eFailure::BlockedName) {
        // The folder takes the place of the file, old or not yet written, that the operation writes.
        const QString blocked = folder + QLatin1Char('/') + BlockedName(c.operation);
        QFile::remove(blocked);
        ASSERT_TRUE(QDir().mkpath(blocked));
    }
    const tSnapshot before = Snapshot(folder);
    ASSERT_FALSE(before.isEmpty());
    mMessages.clear();

    LogCapture log;
    bool succeeded = true;
    if (c.failure == eFailure::SizeLimit) {
        cFileSizeLimit limit(kSizeLimit);
        ASSERT_TRUE(limit.IsSet());
        succeeded = Act(c.operation);
    } else {
        succeeded = Act(c.operation);
    }
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(mMessages, Report(c.operation));

    const tSnapshot after = Snapshot(folder);
    if (c.failure == eFailure::SizeLimit) {
        // No file of the operation could be written: the folder is exactly as it was, no half-written
        // show and no scratch folder in it.
        EXPECT_EQ(after.keys().join(' ').toStdString(), before.keys().join(' ').toStdString());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const bool kept = after.contains(it.key()) && after.value(it.key()) == it.value();
        EXPECT_TRUE(kept) << it.key().toStdString() << (after.contains(it.key()) ? " changed" : " missing");
    }

    if (c.operation == eOperation::CurrentShowArchive) {
        EXPECT_TRUE(log.Contains("ArchiveToCurrentShowFolder Failed to archive the current show:" + folder + "/"))
            << log.Texts().join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FailedSaveTest,
    ::testing::Values(
        sFailedSave{"SceneSaveAllUnderASizeLimit", eOperation::SceneSaveAll, eFailure::SizeLimit},
        sFailedSave{"SceneSaveAllPastABlockedName", eOperation::SceneSaveAll, eFailure::BlockedName},
        sFailedSave{"ShowStoreUnderASizeLimit", eOperation::ShowStore, eFailure::SizeLimit},
        sFailedSave{"ShowOverwriteUnderASizeLimit", eOperation::ShowOverwrite, eFailure::SizeLimit},
        sFailedSave{"CurrentShowArchiveUnderASizeLimit", eOperation::CurrentShowArchive, eFailure::SizeLimit},
        sFailedSave{"CurrentShowArchivePastABlockedName", eOperation::CurrentShowArchive, eFailure::BlockedName},
        sFailedSave{"SceneArchiveUnderASizeLimit", eOperation::SceneArchive, eFailure::SizeLimit},
        sFailedSave{"SceneArchivePastABlockedName", eOperation::SceneArchive, eFailure::BlockedName},
        sFailedSave{"LibraryOverwriteUnderASizeLimit", eOperation::LibraryOverwrite, eFailure::SizeLimit},
        sFailedSave{"LibraryOverwritePastABlockedName", eOperation::LibraryOverwrite, eFailure::BlockedName}),
    [](const ::testing::TestParamInfo<sFailedSave>& info) { return std::string(info.param.name); });

// A successful overwrite puts the whole new show in place of the old one: the scenes no longer stored are
// gone, the name and any other file of the folder stay, and no scratch folder is left beside it.
TEST_F(ShowSaveTest, AnOverwriteReplacesTheShowWholeAndLeavesNoScratchFolder)
{
    StoreImage(1, SceneBytes("One"));
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Existing")), 0);
    WriteBytes(Folder(0) + "/NOTES.TXT", "kept");
    Rebuild();
    mManager->ClearAllScenes();
    StoreImage(3, SceneBytes("Three"));
    ASSERT_EQ(mShows->overwriteShow(0), cShowManager::SUCCESS);
    EXPECT_EQ(QDir(mShowsFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("SHOW0000")});
    EXPECT_EQ(QDir(Folder(0)).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"NOTES.TXT", "NVDATA.DAT", "SCENE003.DAT", "SHOW.DAT"}));
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Folder(0)), QStringLiteral("Existing"));
}
