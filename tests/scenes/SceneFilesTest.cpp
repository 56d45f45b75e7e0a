// Scene files on real folders: the file form of a slot, folder loads with their failures, the working
// folder's storage list and the copies between it and the slots, and the current show offline.
#include "FileErrorMessage.h"
#include "FileIO.h"
#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "QtWorkingFSManager.h"
#include "SceneManagerFixture.h"

#include <QFileInfo>
#include <QSignalSpy>

namespace {

using Image = std::vector<UBYTE>;

// Makes a valid image under the given name. The name may be empty: the storage list test uses that
// to see the file name shown in its place.
Image SceneImage(const char* name)
{
    cNVData record;
    record.InitialiseEmptyRecord();
    record.SetName(name);
    record.SerialiseScene();
    Image image(NVImage::kImageSize);
    record.CopyImage(image.data());
    return image;
}

// Replaces a file that already exists but does not create folders. The assertion leaves only this
// helper when it fails, so the calling test goes on.
void WriteBytes(const QString& path, const Image& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

Image ReadBytes(const QString& path)
{
    // A file that cannot be opened gives an empty image, so callers that need content check the
    // size before they look at a byte.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return Image(bytes.begin(), bytes.end());
}

} // namespace

// Gives the manager a real working folder inside a temporary directory and collects the error
// messages as "title | text" lines, so a test can check both the files and what the user would be
// told.
class SceneFilesTest : public SceneManagerFixture
{
protected:
    void SetUp() override
    {
        SceneManagerFixture::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mWorking = mDir.filePath(QStringLiteral("Work"));
        ASSERT_TRUE(cFileIO::CreateValidWorkingDirectory(mWorking));
        mScenesFolder = mWorking + QStringLiteral("/KXP-SCN");
        FileErrorMessage::SetSink([this](const QString& title, const QString& text) {
            mMessages.append(title + QStringLiteral(" | ") + text);
        });
        mFolder = std::make_unique<cQtWorkingFSManager>(
            nullptr, cQtWorkingFSManager::sSettingAccess{[this] { return mWorking; }, {}});
        // Replaces the manager made by the base fixture with one that knows the working folder. It
        // keeps a plain pointer to mFolder, so mFolder is created first.
        mManager = std::make_unique<cSceneManager>(mFolder.get(), nullptr);
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture and is removed before anything is taken down.
        // The manager then goes before the folder it points to; left to the destructors the order
        // would be the reverse, since mFolder belongs to the derived class and mManager is
        // inherited.
        FileErrorMessage::SetSink({});
        mManager.reset();
        mFolder.reset();
        SceneManagerFixture::TearDown();
    }

    // Puts the image straight into the slot without a request to the responder, so the menu model
    // has to be refreshed by hand before a test reads it.
    void StoreImage(int slot, const Image& image)
    {
        cNVData scene;
        scene.LoadImage(image.data(), true);
        ASSERT_TRUE(scene.IsValid());
        ASSERT_TRUE(mManager->StoreSceneImage(scene, slot));
        mManager->RefreshSceneMenuModelFromSceneArray();
    }
    Image SlotImage(int slot)
    {
        // Starts as zeros, and the result of the read is not checked, so a refused read that
        // writes nothing returns an image of zeros.
        Image image(NVImage::kImageSize);
        mManager->GetSceneImage(image.data(), slot);
        return image;
    }
    // The number is padded to three digits, so 2 becomes SCENE002.DAT.
    QString FileOf(const QString& folder, int number) const
    {
        return folder + QLatin1Char('/') + cSceneManager::SceneFileName(number);
    }
    cMenuModel* Storage() const { return mManager->storageSceneMenuModel(); }
    void Rebuild() { mManager->RebuildStorageSceneModelAtPath(mScenesFolder); }

    QTemporaryDir mDir;
    QString mWorking;
    QString mScenesFolder;
    QStringList mMessages;
    std::unique_ptr<cQtWorkingFSManager> mFolder;
};

TEST_F(SceneFilesTest, ASlotWrittenToAFileReadsBackAsTheSameScene)
{
    const Image image = SceneImage("Seven");
    StoreImage(7, image);
    // Slot and file number are independent: slot 7 goes to file 0. The folder is passed with its
    // closing slash.
    ASSERT_TRUE(mManager->SaveLocalSceneToPath(mScenesFolder + QLatin1Char('/'), 7, 0));
    const Image file = ReadBytes(FileOf(mScenesFolder, 0));
    ASSERT_EQ(file.size(), NVImage::kImageSize);
    EXPECT_EQ(file[0], 0xA1);
    // The file differs from the serialised image in its first byte, which is 0xA1 on disk, so the
    // comparison starts at the second.
    EXPECT_TRUE(std::equal(file.begin() + 1, file.end(), image.begin() + 1));

    ASSERT_EQ(mManager->AddLocalSceneFromFileToIndex(FileOf(mScenesFolder, 0), 9), cSceneManager::SUCCESS);
    // Loading keeps that first byte, so the slot now equals the file and not the image it was
    // first made from.
    EXPECT_EQ(SlotImage(9), file);
    EXPECT_EQ(Scene(9)->type(), cSceneManager::STORED);
    EXPECT_EQ(Scene(9)->buttonText(), QStringLiteral("Seven"));
    EXPECT_EQ(Scene(9)->subtext(), FileOf(mScenesFolder, 0));

    // An empty slot writes nothing.
    EXPECT_FALSE(mManager->SaveLocalSceneToPath(mScenesFolder + QLatin1Char('/'), 8, 1));
    EXPECT_FALSE(QFileInfo::exists(FileOf(mScenesFolder, 1)));
}

// The lowest unused number wins: files 0 and 2 give 1. With 0 to 998 all taken there is no number
// left and the answer is -1.
TEST_F(SceneFilesTest, FreeFileNumbersFollowTheFirstGap)
{
    const struct {
        std::vector<int> files;
        int next;
    } cases[] = {{{}, 0},
                 {{0, 1, 2, 3, 4}, 5},
                 {{0, 2}, 1},
                 {[] {
                      std::vector<int> all;
                      for (int i = 0; i <= 998; ++i)
                          all.push_back(i);
                      return all;
                  }(),
                  -1}};
    int run = 0;
    for (const auto& c : cases) {
        // Each case has its own folder, because files left by an earlier one would fill the gaps.
        const QString folder = mDir.filePath(QStringLiteral("numbers%1").arg(run++));
        QDir().mkpath(folder);
        // One byte is enough, since only the file names matter for the numbering.
        for (int number : c.files)
            WriteBytes(FileOf(folder, number), {1});
        EXPECT_EQ(cSceneManager::NextFreeSceneFileNumber(folder), c.next) << c.files.size();
    }

    // A full scene folder refuses a further copy.
    for (int i = 0; i <= 998; ++i)
        WriteBytes(FileOf(mScenesFolder, i), {1});
    // The slot holds a scene, so the refusal can only come from the full folder.
    StoreImage(0, SceneImage("Full"));
    EXPECT_FALSE(mManager->copyLocalToWorking(0));
    EXPECT_EQ(mMessages,
              QStringList{QStringLiteral("Copy to Working | Failed to save scene to file. Exceeded Maximum Scenes.")});
}

TEST_F(SceneFilesTest, AFolderLoadCountsEveryFileThatDoesNotBecomeAScene)
{
    const QString show = mDir.filePath(QStringLiteral("SHOW0001"));
    QDir().mkpath(show);
    Image badCRC = SceneImage("Bad");
    badCRC[NVImage::kChannelsOffset + 3] ^= 0x01;
    WriteBytes(FileOf(show, 12), SceneImage("Twelve"));
    WriteBytes(show + QStringLiteral("/SCENE12.DAT"), SceneImage("Ignored"));
    WriteBytes(FileOf(show, 300), SceneImage("No slot"));
    WriteBytes(FileOf(show, 13), badCRC);
    WriteBytes(FileOf(show, 14), Image(1000, 0x11));
    WriteBytes(FileOf(show, 15), Image(NVImage::kImageSize, 0xFF)); // no sentinels
    // Fills slot 13 so that the load has something to remove: its file fails the checksum, and the
    // slot must end up empty instead of keeping "Before".
    StoreImage(13, SceneImage("Before"));

    // Six files were written, but SCENE12.DAT has only two digits and is not listed.
    EXPECT_EQ(cSceneManager::ListSceneFiles(show).size(), 5);
    QSignalSpy failures(mManager.get(), &cSceneManager::lastImportFailureCountChanged);
    mManager->LoadAllScenesFromPath(show);
    // The four are file 300, which has no slot, and files 13, 14 and 15, which are damaged, short
    // and without sentinels. The signal comes once for the whole load, not once for each file.
    EXPECT_EQ(mManager->lastImportFailureCount(), 4);
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(Scene(12)->buttonText(), QStringLiteral("Twelve"));
    for (int slot : {13, 14, 15}) {
        EXPECT_EQ(Scene(slot)->type(), cSceneManager::EMPTY) << slot;
        sSceneSummary summary;
        UWORD crossFade = 0;
        ASSERT_TRUE(mManager->GetSceneSummary(slot, summary, crossFade));
        EXPECT_FALSE(summary.bValid) << slot;
    }
}

TEST_F(SceneFilesTest, TheStorageListShowsEveryFileByNameAndDisablesInvalidOnes)
{
    WriteBytes(FileOf(mScenesFolder, 3), SceneImage("beta"));
    WriteBytes(FileOf(mScenesFolder, 1), SceneImage("Alpha"));
    WriteBytes(FileOf(mScenesFolder, 2), SceneImage(""));
    WriteBytes(FileOf(mScenesFolder, 5), Image(1000, 0x11));
    Rebuild();
    ASSERT_EQ(Storage()->items()->count(), 4);
    // Entries without a usable scene name come first under their file name, then the named ones in
    // alphabetical order. File 2 is valid but unnamed and stays enabled; file 5 is too short and
    // is disabled. The value is the file number, not the row.
    const struct {
        QString text;
        int value;
        bool enabled;
    } rows[] = {{QStringLiteral("SCENE002.DAT"), 2, true},
                {QStringLiteral("SCENE005.DAT"), 5, false},
                {QStringLiteral("Alpha"), 1, true},
                {QStringLiteral("beta"), 3, true}};
    for (int row = 0; row < 4; ++row) {
        const iQtMenuItemInterface* item = Storage()->ItemAt(row);
        EXPECT_EQ(item->buttonText(), rows[row].text) << row;
        EXPECT_EQ(item->value(), rows[row].value) << row;
        EXPECT_EQ(item->enabled(), rows[row].enabled) << row;
        EXPECT_EQ(item->subtext(), FileOf(mScenesFolder, rows[row].value)) << row;
    }

    // The selected file stays selected over a rebuild that adds a file before it.
    Storage()->setCurrentIndex(3);
    WriteBytes(FileOf(mScenesFolder, 7), SceneImage("Aardvark"));
    Rebuild();
    ASSERT_NE(Storage()->itemAtCurrentIndex(), nullptr);
    // "Aardvark" sorts before "Alpha", so "beta" moves from row 3 to row 4. Checking the file
    // number shows that the selection followed the file and not the row.
    EXPECT_EQ(Storage()->itemAtCurrentIndex()->value(), 3);

    // Without a valid working folder the list stays empty.
    QDir(mWorking + QStringLiteral("/KXP-LIB")).removeRecursively();
    Rebuild();
    EXPECT_EQ(Storage()->items()->count(), 0);
}

TEST_F(SceneFilesTest, CopiesBetweenTheSlotsAndTheWorkingFolder)
{
    StoreImage(4, SceneImage("Four"));
    ASSERT_TRUE(mManager->copyLocalToWorking(4));
    EXPECT_TRUE(QFileInfo::exists(FileOf(mScenesFolder, 0)));
    Rebuild();
    ASSERT_EQ(Storage()->items()->count(), 1);

    // Into the first empty slot.
    StoreImage(0, SceneImage("Zero"));
    ASSERT_TRUE(mManager->copyWorkingToLocal(0));
    EXPECT_EQ(Scene(1)->type(), cSceneManager::STORED);
    EXPECT_EQ(Scene(1)->buttonText(), QStringLiteral("Four"));

    // The working file takes slot 0's scene, then is deleted.
    EXPECT_TRUE(mManager->overwriteWorking(0, 0));
    // No rebuild is asked for here or after the deletion, so both calls have to bring the list up
    // to date themselves.
    ASSERT_EQ(Storage()->items()->count(), 1);
    EXPECT_EQ(Storage()->ItemAt(0)->buttonText(), QStringLiteral("Zero"));
    EXPECT_TRUE(mManager->deleteWorking(0));
    EXPECT_FALSE(QFileInfo::exists(FileOf(mScenesFolder, 0)));
    EXPECT_EQ(Storage()->items()->count(), 0);
    // Nothing has been reported so far, so the list compared at the end holds only the failures
    // that follow.
    EXPECT_TRUE(mMessages.isEmpty());

    // Failures answer false and say what failed: a listed file gone before its deletion, an overwrite
    // past a size limit (the file keeps its scene), a row that does not exist.
    ASSERT_TRUE(mManager->copyLocalToWorking(4));
    Rebuild();
    const Image four = ReadBytes(FileOf(mScenesFolder, 0));
    {
        // The limit lies far below the 131072 bytes of an image, and the object lives only within
        // this block.
        cFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(mManager->overwriteWorking(0, 0));
    }
    // Slot 0 holds "Zero" and the file "Four", so even a partly written overwrite would show up
    // here.
    EXPECT_EQ(ReadBytes(FileOf(mScenesFolder, 0)), four);
    // Removed behind the manager's back and without a rebuild, so row 0 is still listed and the
    // deletion gets as far as the missing file.
    ASSERT_TRUE(QFile::remove(FileOf(mScenesFolder, 0)));
    EXPECT_FALSE(mManager->deleteWorking(0));
    EXPECT_FALSE(mManager->overwriteWorking(5, 0));
    EXPECT_FALSE(mManager->deleteWorking(5));
    // Four calls failed but only two reported something: a row that does not exist is answered
    // with false alone.
    EXPECT_EQ(mMessages, (QStringList{"Scene Overwrite Working | Failed to save scene: a file could not be written",
                                      "Scene Delete Working | Failed to delete scene file: the file " +
                                          FileOf(mScenesFolder, 0) + " is no longer there"}));
}

// Tries a damaged, a short and a sentinel-free file by each route into a slot: overwriting,
// copying to an empty slot and loading by path.
TEST_F(SceneFilesTest, AFileThatFailsItsChecksNeverReplacesAStoredScene)
{
    StoreImage(4, SceneImage("Good"));
    const Image before = SlotImage(4);
    Image badCRC = SceneImage("Bad");
    badCRC[NVImage::kChannelsOffset + 3] ^= 0x01;
    WriteBytes(FileOf(mScenesFolder, 0), badCRC);
    WriteBytes(FileOf(mScenesFolder, 1), Image(1000, 0x11));
    WriteBytes(FileOf(mScenesFolder, 2), Image(NVImage::kImageSize, 0xFF));
    Rebuild();
    ASSERT_EQ(Storage()->items()->count(), 3);
    for (int row = 0; row < 3; ++row) {
        LogCapture log;
        mMessages.clear();
        mManager->overwriteLocal(4, row);
        EXPECT_EQ(SlotImage(4), before) << row;
        EXPECT_EQ(mMessages.size(), 1) << row;
        EXPECT_FALSE(mManager->copyWorkingToLocal(row)) << row;
        // The copy would have gone to slot 0, the first empty one. The first stored slot is still
        // 4, so nothing was added in front of it.
        EXPECT_EQ(mManager->fullSceneMenuModel()->indexForType(cSceneManager::STORED), 4) << row;
    }
    EXPECT_EQ(mManager->AddLocalSceneFromFileToIndex(FileOf(mScenesFolder, 0), 4), cSceneManager::BAD_DATA);
    // A file that is too short is answered like one that is not there, while a failed checksum
    // gives BAD_DATA.
    EXPECT_EQ(mManager->AddLocalSceneFromFileToIndex(FileOf(mScenesFolder, 1), 4), cSceneManager::NOT_FOUND);
    EXPECT_EQ(SlotImage(4), before);
}

TEST_F(SceneFilesTest, OfflineAnswersMirrorTheSceneIntoTheCurrentShow)
{
    const QString current = cFileIO::CurrentShowPath();
    // Stops the test unless the current show lies inside the temporary home, before anything is
    // stored or deleted there.
    ASSERT_TRUE(current.startsWith(mHomeDir.path()));
    Store(6);
    // The mirrored file keeps the slot's number, unlike a copy to the working folder, which takes
    // the first free one.
    const Image file = ReadBytes(FileOf(current, 6));
    ASSERT_EQ(file.size(), NVImage::kImageSize);
    EXPECT_EQ(file[0], 0xA1);

    mManager->deleteScene(6);
    // Called only for its tick, which takes the delete request to the responder; the file is
    // removed with its answer.
    SentAtNextTick();
    EXPECT_FALSE(QFileInfo::exists(FileOf(current, 6)));
}
