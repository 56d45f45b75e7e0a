// Shows on real folders: SHOW.DAT bytes, show numbering, the show list, saving and recalling a whole
// show over the real system's recall, refused recalls that leave the live state alone, templates, the
// busy state and the current-show archive of offline sessions.
#include "ShowManager.h"
#include "FileErrorMessage.h"
#include "FileIO.h"
#include "FileSizeLimit.h"
#include "Library.h"
#include "LibraryManager.h"
#include "LibraryManagerRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "QtShowManagerDriver.h"
#include "QtWorkingFSManager.h"
#include "Show.h"
#include "ShowManagerFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>

#include <cstring>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does. A missing file
// therefore fails a byte comparison instead of stopping the test; where the difference matters,
// the tests ask QFileInfo::exists as well.
QByteArray FileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ShowFile, TheNameTakesTheFirstSeventeenBytes)
{
    // The name field holds at most 16 characters and a closing zero. "ABCDEFGHIJKLMNOPQRST" has 20
    // characters, so it is cut after P and byte 16 is zero. Letters outside ASCII go two ways:
    // U+00E9, which Latin-1 has, becomes a dot, and U+0141, which Latin-1 lacks, becomes a
    // question mark.
    const struct {
        QString name;
        QByteArray first17;
    } cases[] = {
        {QStringLiteral("Main Show"), QByteArray("Main Show") + QByteArray(8, 0)},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QByteArray("ABCDEFGHIJKLMNOP") + QByteArray(1, 0)},
        {QString(), QByteArray(17, 0)},
        {QStringLiteral("Caf\u00e9"), QByteArray("Caf.") + QByteArray(13, 0)},
        {QStringLiteral("A\u0141B"), QByteArray("A?B") + QByteArray(14, 0)},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = cShowManager::ShowFileBytes(c.name);
        // The size is asserted first because left() and mid() quietly return less from a short
        // array. The 17 bytes of name and the 495 zeros checked below then account for all 512.
        ASSERT_EQ(bytes.size(), 512) << c.name.toStdString();
        EXPECT_EQ(bytes.left(17), c.first17) << c.name.toStdString();
        EXPECT_EQ(bytes.mid(17), QByteArray(495, 0)) << c.name.toStdString();
    }
}

TEST(ShowFile, ARenameKeepsTheRestAndAShortFileIsCompleted)
{
    QTemporaryDir dir;
    // The filler is not zero, so a rename that cleared or rebuilt anything behind the name field
    // would show. It fills the old name field too, which means the ten zeros after "Renamed" must
    // have been written by the rename itself.
    QByteArray existing(512, char(0x5A));
    WriteBytes(dir.filePath("SHOW.DAT"), existing);
    ASSERT_EQ(cShowManager::RenameShowFile(QStringLiteral("Renamed"), dir.path()), 0);
    const QByteArray renamed = FileContents(dir.filePath("SHOW.DAT"));
    EXPECT_EQ(renamed.left(17), QByteArray("Renamed") + QByteArray(10, 0));
    EXPECT_EQ(renamed.mid(17), existing.mid(17));
    EXPECT_EQ(cShowManager::ShowNameFromFolder(dir.path()), QStringLiteral("Renamed"));

    // A short file reads as what it holds and is completed to 512 bytes by a rename.
    WriteBytes(dir.filePath("SHOW.DAT"), QByteArray("Shor"));
    EXPECT_EQ(cShowManager::ShowNameFromFolder(dir.path()), QStringLiteral("Shor"));
    ASSERT_EQ(cShowManager::RenameShowFile(QStringLiteral("Longer name"), dir.path()), 0);
    // Comparing with ShowFileBytes checks the tail as well: whatever the four-byte file lacked
    // behind the new name must come out as zeros.
    EXPECT_EQ(FileContents(dir.filePath("SHOW.DAT")), cShowManager::ShowFileBytes(QStringLiteral("Longer name")));

    // No SHOW.DAT: an empty name, and a rename fails without making one.
    QTemporaryDir empty;
    EXPECT_TRUE(cShowManager::ShowNameFromFolder(empty.path()).isEmpty());
    // A rename edits a file that is already there. The result and the missing file are checked
    // together, since opening a file for writing would normally create it.
    EXPECT_EQ(cShowManager::RenameShowFile(QStringLiteral("x"), empty.path()), -1);
    EXPECT_FALSE(QFileInfo::exists(empty.filePath("SHOW.DAT")));
}

// A show folder a save has moved aside keeps its number; a hidden folder of any other name does not.
TEST(ShowFolders, NumbersFillTheFirstGapUpToAHundredShows)
{
    // Each row gives the numbers in use, the hidden folders beside them and the number expected
    // next. Shows 0, 1 and 3 leave the gap 2; a folder moved aside from 2 closes that gap, so the
    // answer is 4. The last row has three near misses, one without a suffix, one marked new and
    // one with a single suffix part, and 2 stays free.
    const struct {
        std::vector<int> shows;
        std::vector<const char*> hidden;
        int next;
    } cases[] = {{{}, {}, 0},
                 {{0, 1, 3}, {}, 2},
                 {[] {
                      // The lambda is called on the spot to fill 0 to 99. With all hundred numbers
                      // taken the answer is -1, while the row after it shows that a lone SHOW0100
                      // does not keep 0 from being given.
                      std::vector<int> all;
                      for (int i = 0; i < 100; ++i)
                          all.push_back(i);
                      return all;
                  }(),
                  {},
                  -1},
                 {{100}, {}, 0},
                 {{0, 1, 3}, {".SHOW0002.old-4242-AbCdEf"}, 4},
                 {{0, 1}, {".SHOW0002.old", ".SHOW0002.new-4242-AbCdEf", ".SHOW0002.old-Ab12Cd"}, 2}};
    for (const auto& c : cases) {
        // Each case gets its own folder, because shows left from the case before would close the
        // gaps this one counts on.
        QTemporaryDir dir;
        for (int number : c.shows)
            QDir().mkpath(dir.filePath(cShowManager::ShowFolderName(number)));
        for (const char* name : c.hidden)
            QDir().mkpath(dir.filePath(QLatin1String(name)));
        EXPECT_EQ(cShowManager::NextFreeShowNumber(dir.path()), c.next) << c.shows.size() << " " << c.hidden.size();
    }
    QTemporaryDir names;
    // The list wants the upper-case prefix followed by four digits. These names break that rule
    // one at a time, by case, by too few digits and by letters for digits; SHOW0009 below has the
    // right name but is a file.
    for (const char* folder : {"SHOW0007", "show0008", "SHOW7", "SHOWABCD"})
        QDir().mkpath(names.filePath(QString::fromLatin1(folder)));
    WriteBytes(names.filePath("SHOW0009"), "a file");
    EXPECT_EQ(cShowManager::ShowFolderList(names.path()), QStringList{QStringLiteral("SHOW0007")});
}

class ShowManagerTest : public ShowManagerFixture
{
};

TEST_F(ShowManagerTest, ASavedShowIsListedAfterTheCallAndRecallsWithItsScenes)
{
    // The scene name "Three" and the state name "Saved" are what the later checks look for, so
    // both must be in place before the save takes its copy.
    StoreImage(3, SceneBytes("Three"));
    SetLiveName("Saved");
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Main Show")), 0);
    // A successful save returns the number of the new show, here 1 after 0. The empty name is
    // accepted, and the list then shows the folder name in its place.
    EXPECT_EQ(mShows->saveCurrentShowToWorkingFolder(QString()), 1);
    // The list follows on the next pass of the event loop.
    EXPECT_EQ(mShows->shows()->items()->count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShowTexts(), (QStringList{QStringLiteral("Main Show"), QStringLiteral("SHOW0001")}));
    const iQtMenuItemInterface* first = mShows->shows()->ItemAt(0);
    EXPECT_EQ(first->subtext(), Folder(0));
    EXPECT_EQ(first->type(), 2);
    EXPECT_EQ(first->value(), 0);
    EXPECT_TRUE(QFileInfo::exists(Folder(0) + QStringLiteral("/SCENE003.DAT")));
    EXPECT_EQ(FileContents(Folder(0) + QStringLiteral("/NVDATA.DAT")).size(), qsizetype(NVImage::kImageSize));

    // A recall installs the saved state in its current version; a second recall gives the same bytes.
    ASSERT_EQ(mShows->recallShow(0), cShowManager::SUCCESS);
    // The reference is taken after a first recall and not at the save, since a recall may bring
    // the image to the current version. The comparison further down then sets one recall against
    // another and leaves out byte 0.
    const Image saved = LiveImage();
    cNVData fromFile;
    ASSERT_EQ(cShowManager::GetCurrentStateFromFilePath(fromFile, Folder(0) + QStringLiteral("/NVDATA.DAT")), 0);
    EXPECT_EQ(fromFile.GetSceneName(), "Saved");

    // Change the live state and the scenes, then recall: the signal comes before the scenes load.
    SetLiveName("Changed");
    mManager->ClearAllScenes();
    int typeAtSignal = -1;
    // A lambda connected without a context object runs inside the emit, so it sees slot 3 exactly
    // as it is at that moment: still empty from ClearAllScenes, although the slot is stored again
    // once recallShow returns.
    QObject::connect(mShows.get(), &cShowManager::recallSuccessSignal, [&] { typeAtSignal = Scene(3)->type(); });
    EXPECT_EQ(mShows->recallShow(0), cShowManager::SUCCESS);
    EXPECT_EQ(typeAtSignal, cSceneManager::EMPTY);
    EXPECT_EQ(Scene(3)->type(), cSceneManager::STORED);
    EXPECT_EQ(Scene(3)->buttonText(), QStringLiteral("Three"));
    const Image recalled = LiveImage();
    EXPECT_TRUE(std::equal(recalled.begin() + 1, recalled.end(), saved.begin() + 1));
    // The recall ends by archiving the new current show.
    EXPECT_TRUE(QFileInfo::exists(cFileIO::CurrentShowPath() + QStringLiteral("/SCENE003.DAT")));
    // Two shows are listed, as rows 0 and 1, so row 2 is the first one past the end.
    EXPECT_EQ(mShows->recallShow(2), cShowManager::OUT_OF_RANGE);
}

TEST_F(ShowManagerTest, RefusedRecallsLeaveTheLiveStateByteForByte)
{
    Image badCRC = SceneBytes("Bad");
    // One flipped bit in the channel data spoils the checksum and leaves the sentinels alone. That
    // is why row 1 is listed with type 2 like a good show and yet is refused when it is recalled.
    badCRC[NVImage::kChannelsOffset + 3] ^= 0x01;
    QDir().mkpath(Folder(0)); // no NVDATA.DAT
    WriteBytes(Folder(1) + QStringLiteral("/NVDATA.DAT"), AsBytes(badCRC));
    // One byte less than a full image is the closest a file can come to the right length and still
    // be too short.
    WriteBytes(Folder(2) + QStringLiteral("/NVDATA.DAT"), QByteArray(qsizetype(NVImage::kImageSize) - 1, 0));
    // The three folders were written straight to disk, so the list has to be built again before
    // rows 0 to 2 stand for them.
    Rebuild();
    ASSERT_EQ(mShows->shows()->items()->count(), 3);
    // The list's kinds: only the sentinels count, not the checksum.
    EXPECT_EQ(mShows->shows()->ItemAt(0)->type(), 0);
    EXPECT_EQ(mShows->shows()->ItemAt(1)->type(), 2);
    EXPECT_EQ(mShows->shows()->ItemAt(2)->type(), 0);

    const Image before = LiveImage();
    QSignalSpy success(mShows.get(), &cShowManager::recallSuccessSignal);
    // These refusals are told by the return value and the log, and neither signal is sent. A
    // refused template behaves differently: recallDefaultShow does send recallFailedSignal.
    QSignalSpy failed(mShows.get(), &cShowManager::recallFailedSignal);
    const struct {
        int row;
        int result;
        const char* line;
    } cases[] = {{0, cShowManager::NOT_FOUND, "GetCurrentStateFromFilePath NVDATA.DAT not found!"},
                 {1, cShowManager::INVALID_DATA, "GetCurrentStateFromFilePath Sentinel or checksum error"},
                 {2, cShowManager::INVALID_DATA, "GetCurrentStateFromFilePath NVDATA.DAT too short!"}};
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(mShows->recallShow(c.row), c.result) << c.row;
        EXPECT_EQ(log.Count(QString::fromLatin1(c.line)), 1) << c.row;
        EXPECT_EQ(LiveImage(), before) << c.row;
    }
    EXPECT_EQ(success.count(), 0);
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(ShowManagerTest, AShowStoredWithoutAnalyserSettingsReadsTheDefaultsOnceARead)
{
    // The analysers' defaults: averaging, hold, trim and opacity, analyser 1 following PAFL and analyser
    // 2 the selected channel, neither on a fixed channel.
    const UBYTE defaults[2][NVImage::kRTAEntrySize] = {
        {0x00, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0xBA, 0x00, 0x00, 0xFF},
        {0x5A, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0xBA, 0x01, 0x01, 0xFF},
    };
    const UBYTE custom[2][NVImage::kRTAEntrySize] = {
        {0x04, 0x00, 0x00, 0x10, 0x00, 0x20, 0x00, 0x80, 0x40, 0x01, 0x02, 0x05},
        {0x00, 0x00, 0x00, 0x10, 0x00, 0x20, 0x00, 0x80, 0x40, 0x00, 0x02, 0x07},
    };
    const UBYTE zero[2][NVImage::kRTAEntrySize] = {};
    // Zeroed entries are the mark of a show without analyser settings, and they are replaced by
    // the defaults whatever the word behind them holds. The word is replaced if it is zero too: 0
    // becomes 0x9400, while 0x1234 is kept. Settings of the user's own pass through untouched and
    // log nothing.
    const struct {
        const char* name;
        const UBYTE (*stored)[NVImage::kRTAEntrySize];
        UWORD storedWord;
        const UBYTE (*read)[NVImage::kRTAEntrySize];
        UWORD readWord;
        int lines;
    } cases[] = {
        {"stored before the analysers had defaults", zero, 0, defaults, 0x9400, 1},
        {"zeroed entries keep the word that follows them", zero, 0x1234, defaults, 0x1234, 1},
        {"the user's own settings", custom, 0x1234, custom, 0x1234, 0},
    };
    const QString file = Folder(0) + QStringLiteral("/NVDATA.DAT");
    const QString repaired =
        QStringLiteral("GetCurrentStateFromFilePath %1 holds no analyser settings: the defaults are taken").arg(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cNVData stored;
        stored.InitialiseEmptyRecord();
        std::memcpy(stored.mData.mRTA.mEntries, c.stored, sizeof stored.mData.mRTA.mEntries);
        stored.mData.mRTA.mWord = c.storedWord;
        // Serialising comes after the edits to mData, so that the image written to the file
        // contains them and carries a checksum that fits.
        stored.SerialiseScene();
        WriteBytes(file, AsBytes(ImageOf(stored)));

        // Every read repairs what it reads and says so once; the file is the user's and stays as it was.
        for (int read = 0; read < 2; ++read) {
            // A new capture for each read keeps the counts apart. If the first read had written
            // its repair back to the file, the second would find proper settings and log no line.
            LogCapture log;
            cNVData state;
            ASSERT_EQ(cShowManager::GetCurrentStateFromFilePath(state, file), cShowManager::SUCCESS);
            EXPECT_EQ(std::memcmp(state.mData.mRTA.mEntries, c.read, sizeof state.mData.mRTA.mEntries), 0);
            EXPECT_EQ(state.mData.mRTA.mWord, c.readWord);
            EXPECT_EQ(log.Count(repaired), c.lines);
            // The total is compared as well as the one text, so a read that logs anything besides
            // the repair fails here.
            EXPECT_EQ(log.Texts().size(), c.lines);
            // The image the record keeps says the same, so a copy of it is repaired too.
            const cNVData copy(ImageOf(state).data());
            EXPECT_EQ(std::memcmp(copy.mData.mRTA.mEntries, c.read, sizeof copy.mData.mRTA.mEntries), 0);
        }
        EXPECT_EQ(FileContents(file), AsBytes(ImageOf(stored)));
    }

    // A recall of such a show installs the defaults, saying so once.
    cNVData stored;
    stored.InitialiseEmptyRecord();
    stored.SerialiseScene();
    WriteBytes(file, AsBytes(ImageOf(stored)));
    Rebuild();
    // The capture starts after Rebuild, so whatever building the list may log is not counted as
    // the recall's single line.
    LogCapture log;
    ASSERT_EQ(mShows->recallShow(0), cShowManager::SUCCESS);
    EXPECT_EQ(log.Count(repaired), 1);
    // The live state is shared with the system, so it is read under the data lock, which is taken
    // after recallShow has returned.
    QMutexLocker lock(&mSystem->DataLock());
    EXPECT_EQ(std::memcmp(mSystem->GetNVData()->mData.mRTA.mEntries, defaults, sizeof defaults), 0);
}

TEST_F(ShowManagerTest, RenameOverwriteAndDeleteWorkOnTheListedShow)
{
    // The saves number the shows in the order of the calls: Bravo is 0, Alpha 1 and Charlie 2. The
    // list sorts by name, so a row is not a show number, and the calls below take rows while
    // Folder() takes numbers.
    for (const char* name : {"Bravo", "Alpha", "Charlie"})
        ASSERT_GE(mShows->saveCurrentShowToWorkingFolder(QString::fromLatin1(name)), 0);
    Rebuild();
    ASSERT_EQ(ShowTexts(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")}));

    // Bravo (show 0) becomes Zulu and moves to the end, still selected.
    mShows->renameShow(QStringLiteral("Zulu"), 1);
    EXPECT_EQ(ShowTexts(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Charlie"), QStringLiteral("Zulu")}));
    EXPECT_EQ(mShows->shows()->currentIndex(), 2);
    // Row 3 is one past the end of three shows; the rename is ignored and the list stays as long
    // as it was.
    mShows->renameShow(QStringLiteral("Nothing"), 3);
    EXPECT_EQ(ShowTexts().size(), 3);

    // An overwrite replaces the state and keeps the name.
    SetLiveName("Overwritten");
    // Row 2 is Zulu, whose files still lie in the folder of show 0. A rename changes the name
    // within SHOW.DAT and does not move the folder, so both checks below look in Folder(0).
    EXPECT_EQ(mShows->overwriteShow(2), cShowManager::SUCCESS);
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Folder(0)), QStringLiteral("Zulu"));
    cNVData state;
    ASSERT_EQ(cShowManager::GetCurrentStateFromFilePath(state, Folder(0) + QStringLiteral("/NVDATA.DAT")), 0);
    EXPECT_EQ(state.GetSceneName(), "Overwritten");
    EXPECT_EQ(mShows->overwriteShow(5), cShowManager::OUT_OF_RANGE);

    // Row 0 is Alpha, saved second, so the folder that must vanish is that of show 1.
    EXPECT_EQ(mShows->deleteShow(0), cShowManager::SUCCESS);
    EXPECT_FALSE(QFileInfo::exists(Folder(1)));
    Rebuild();
    EXPECT_EQ(mShows->deleteShow(-1), cShowManager::OUT_OF_RANGE);

    // Sharing hands over the folder and the shown name.
    EXPECT_EQ(mShows->shareShow(0, nullptr), cShowManager::SUCCESS);
    // With Alpha gone, the rebuilt list holds Charlie and Zulu, so row 0 is now Charlie.
    EXPECT_EQ(mShared, mShows->shows()->ItemAt(0)->subtext() + QStringLiteral("|Charlie"));
    EXPECT_EQ(mShows->shareShow(9, nullptr), cShowManager::OUT_OF_RANGE);
}

TEST_F(ShowManagerTest, AFullOrMissingShowsFolderRefusesASave)
{
    // Empty folders are enough to use up the numbers, since a slot counts as taken by its folder
    // and not by what is inside.
    for (int i = 0; i < cShowManager::kMaxShows; ++i)
        QDir().mkpath(Folder(i));
    EXPECT_EQ(mShows->freeShowSlotAvailable(), cShowManager::STORAGE_FULL);
    EXPECT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("x")), cShowManager::STORAGE_FULL);

    QDir(mShowsFolder).removeRecursively();
    LogCapture log;
    EXPECT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("x")), cShowManager::NOT_FOUND);
    EXPECT_EQ(log.Count(QStringLiteral("WorkingShowsDirectory: %1 in invalid").arg(mShowsFolder)), 1);
    // For the same missing folder the two calls answer differently: the save says NOT_FOUND, the
    // question for a free slot says CANNOT_WRITE. Callers that show the text of the result depend
    // on which of them they asked.
    EXPECT_EQ(mShows->freeShowSlotAvailable(), cShowManager::CANNOT_WRITE);
    EXPECT_EQ(mShows->stringFromShowResult(cShowManager::STORAGE_FULL), QStringLiteral("Storage full"));
    EXPECT_EQ(mShows->stringFromShowResult(-6), QStringLiteral("Cannot write to file path"));
    EXPECT_EQ(mShows->stringFromShowResult(42), QStringLiteral("Unknown"));
}

TEST_F(ShowManagerTest, ATemplateRecallStartsANewShowAndAFailedOneKeepsTheScenes)
{
    ASSERT_EQ(mShows->defaultShowTypes()->items()->count(), 3);
    EXPECT_EQ(mShows->defaultShowTypes()->currentIndex(), 0);
    // The templates are stored by box id and recalled by index, and the index is the id less 11:
    // 12 is template 1 and 13 is template 2.
    auto* kx2 = new cNVData();
    kx2->InitialiseEmptyRecord();
    kx2->SetName("KX2 default");
    kx2->SerialiseScene();
    kx2->SetValid(true);
    auto* refused = new cNVData(*kx2);
    // The version is changed in the copy alone, so kx2 remains a template that can be recalled
    // further down.
    refused->mData.mHeader.mFields.mVersion = 0x09; // major 9
    {
        QMutexLocker lock(&mSystem->DataLock());
        mScenes->SetDefaultScene(kx2, 12);
        mScenes->SetDefaultScene(refused, 13);
    }
    StoreImage(5, SceneBytes("Five"));

    // A refused template: signal, log, the scenes and the live state kept.
    const Image before = LiveImage();
    QSignalSpy failed(mShows.get(), &cShowManager::recallFailedSignal);
    // Index 2 is a real template with a refused version and gives -4, the incompatibility line and
    // the signal. Indexes 3 and -1 name no template and give -1 with a log line alone, which is
    // why the signal count after all three is 1.
    for (const auto& [index, result] : {std::pair{2, -4}, std::pair{3, -1}, std::pair{-1, -1}}) {
        LogCapture log;
        mShows->recallDefaultShow(index);
        EXPECT_EQ(log.Count(QStringLiteral("recallDefaultShow - Failed with result:%1").arg(result)), 1) << index;
        EXPECT_EQ(log.Count(QStringLiteral(
                      "cCMNet2SystemBase::RecallShow() INCOMPATIBLE SHOW VERSION!!!, SHOW NOT LOADED  ")),
                  result == -4 ? 1 : 0)
            << index;
    }
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(LiveImage(), before);
    EXPECT_EQ(Scene(5)->type(), cSceneManager::STORED);

    // A good template clears the scenes, sets the offline box to 12, asks for one restart with
    // that id and archives the result. The archive must not keep SCENE005.DAT, or the next offline
    // session would bring back a scene of the show before.
    mShows->recallDefaultShow(1);
    EXPECT_EQ(Scene(5)->type(), cSceneManager::EMPTY);
    EXPECT_EQ(mOfflineBoxId, 12);
    EXPECT_EQ(mRestarts, std::vector<int>{12});
    cNVData archived;
    ASSERT_EQ(cShowManager::GetCurrentStateFromFilePath(archived, cFileIO::CurrentShowPath() + "/NVDATA.DAT"), 0);
    EXPECT_EQ(archived.GetSceneName(), "KX2 default");
    EXPECT_FALSE(QFileInfo::exists(cFileIO::CurrentShowPath() + "/SCENE005.DAT"));
    mShows->UpdatePickerIndexForOfflineBoxIdSlot();
    EXPECT_EQ(mShows->defaultShowTypes()->currentIndex(), 1);
}

TEST_F(ShowManagerTest, BusyFollowsTheDriversSignals)
{
    QSignalSpy busy(mShows.get(), &cShowManager::busyChanged);
    QSignalSpy reason(mShows.get(), &cShowManager::busyReasonChanged);
    emit mShows->Driver()->ShowRecallStartedSignal();
    EXPECT_TRUE(mShows->busy());
    EXPECT_EQ(mShows->busyReason(), QStringLiteral("Recalling show"));
    emit mShows->Driver()->ShowOverwriteStarted();
    EXPECT_EQ(mShows->busyReason(), QStringLiteral("Overwriting show"));
    // Going from one busy reason to another changes the text but not the flag. The counts run so:
    // two starts give one busy change and two reason changes, and the end adds one to each.
    EXPECT_EQ(busy.count(), 1);
    EXPECT_EQ(reason.count(), 2);
    emit mShows->Driver()->ShowRenameStarted(); // not followed
    EXPECT_EQ(mShows->busyReason(), QStringLiteral("Overwriting show"));
    emit mShows->Driver()->ShowOverwriteDone();
    EXPECT_FALSE(mShows->busy());
    EXPECT_TRUE(mShows->busyReason().isEmpty());
    EXPECT_EQ(busy.count(), 2);
    // A reset while nothing is running changes neither value, so neither signal is sent again.
    mShows->ResetBusySlot();
    EXPECT_EQ(busy.count(), 2);
    EXPECT_EQ(reason.count(), 3);
}

TEST_F(ShowManagerTest, OfflineSessionsResumeFromTheCurrentShow)
{
    StoreImage(5, SceneBytes("Five"));
    SetLiveName("Offline");
    // Going offline writes the live state and the stored scenes to the current-show folder and
    // also makes the live state the current scene, all of which the next checks read back.
    mShows->offlineModeDisconnectSlot();
    const QString current = cFileIO::CurrentShowPath();
    ASSERT_TRUE(QFileInfo::exists(current + "/NVDATA.DAT"));
    ASSERT_TRUE(QFileInfo::exists(current + "/SCENE005.DAT"));
    EXPECT_EQ(mScenes->CurrentScene().GetSceneName(), "Offline");

    mManager->ClearAllScenes();
    mShows->offlineModeConnectedSlot();
    EXPECT_EQ(Scene(5)->buttonText(), QStringLiteral("Five"));

    // A new show manager (a restart, or a settings reset) takes the archive as the current scene.
    {
        QMutexLocker lock(&mSystem->DataLock());
        // A blank record replaces the current scene first. Without it the name "Offline" would
        // still be there from the disconnect and the check would prove nothing about reading the
        // archive.
        mScenes->SetCurrentScene(cNVData());
    }
    mShows->PersistentSettingsChangedSlot();
    EXPECT_TRUE(mScenes->CurrentScene().IsValid());
    EXPECT_EQ(mScenes->CurrentScene().GetSceneName(), "Offline");

    // Without a state file the scenes are cleared.
    QFile::remove(current + "/NVDATA.DAT");
    mShows->offlineModeConnectedSlot();
    EXPECT_EQ(Scene(5)->type(), cSceneManager::EMPTY);
}

TEST_F(ShowManagerTest, ASaveWhoseWritesFailReportsIt)
{
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Kept")), 0);
    Rebuild();
    ASSERT_EQ(ShowTexts(), QStringList{QStringLiteral("Kept")});
    // A state file larger than the disk allows: the store and the overwrite fail, no show is added and
    // the name stays.
    {
        // The limit of 1000 bytes lets the 512 bytes of SHOW.DAT through and stops the larger
        // state image, so the failure comes part of the way into a save. The block ends the limit
        // before the folders are looked at.
        cFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Blocked")), cShowManager::CANNOT_WRITE);
        EXPECT_EQ(mShows->overwriteShow(0), cShowManager::CANNOT_WRITE);
    }
    // The failed save must leave no SHOW0001 behind, because a half-written folder would be listed
    // and would use up a number.
    EXPECT_EQ(cShowManager::ShowFolderList(mShowsFolder), QStringList{QStringLiteral("SHOW0000")});
    EXPECT_EQ(cShowManager::ShowNameFromFolder(Folder(0)), QStringLiteral("Kept"));
}

TEST_F(ShowManagerTest, ShowsCarryTheUserLibraries)
{
    cLibraryManagerRecipient* libraries = Libraries();
    auto setSlot = [&](int slot, const char* name) { SetLibrarySlot(slot, LibraryImage(name)); };
    // Lists the valid user libraries as "slot:name", for example "2:Kick", so one comparison
    // covers both place and name. It takes the data lock itself, so it is called with the lock
    // free.
    auto names = [&] {
        QStringList listed;
        QMutexLocker lock(&mSystem->DataLock());
        for (std::size_t slot = 0; slot < cLibraryManagerRecipient::kUserSlots; ++slot)
            if (libraries->GetUserLibrary(slot)->IsValid())
                listed << QStringLiteral("%1:%2").arg(slot).arg(
                    QString::fromStdString(libraries->GetUserLibrary(slot)->GetName()));
        return listed;
    };
    setSlot(2, "Kick");
    setSlot(300, "Snare");
    const QStringList saved = names();
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("With Libraries")), 0);
    EXPECT_EQ(cLibraryManager::LibraryFileNames(Folder(0)), (QStringList{"LIB002.DAT", "LIB300.DAT"}));

    mLibraries->ClearAllUserLibraries();
    // Slot 7 is filled after the save. It has to be gone after the recall, which shows that the
    // libraries of the show replace those in memory and are not merged with them.
    setSlot(7, "Other");
    // The list learns of the new show on this pass of the event loop; before it, row 0 would not
    // exist for recallShow.
    QCoreApplication::processEvents();
    ASSERT_EQ(mShows->recallShow(0), cShowManager::SUCCESS);
    EXPECT_EQ(names(), saved);
    EXPECT_EQ(mLibraries->userLibModel()->items()->count(), 2);
    // The recall archives the libraries as the current show, which offline sessions load again.
    EXPECT_EQ(cLibraryManager::LibraryFileNames(cFileIO::CurrentShowPath()), (QStringList{"LIB002.DAT", "LIB300.DAT"}));
    mLibraries->ClearAllUserLibraries();
    mShows->offlineModeConnectedSlot();
    EXPECT_EQ(names(), saved);

    // A template recall starts without user libraries.
    auto* kx1 = new cNVData();
    kx1->InitialiseEmptyRecord();
    kx1->SerialiseScene();
    kx1->SetValid(true);
    {
        QMutexLocker lock(&mSystem->DataLock());
        mScenes->SetDefaultScene(kx1, 11);
    }
    mShows->recallDefaultShow(0);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(cLibraryManager::LibraryFileNames(cFileIO::CurrentShowPath()).isEmpty());
}

TEST(ShowItem, TheNameIsTheItemsTextAndTheNumberItsValue)
{
    cShow show(7, QStringLiteral("Gala"), QStringLiteral("/shows/SHOW0007"), QTime(10, 30));
    QSignalSpy name(&show, &cShow::nameChanged);
    QSignalSpy text(&show, &iQtMenuItemInterface::buttonTextChanged);
    EXPECT_EQ(show.value(), 7);
    EXPECT_EQ(show.buttonText(), QStringLiteral("Gala"));
    EXPECT_EQ(show.path(), QStringLiteral("/shows/SHOW0007"));
    show.setName(QStringLiteral("Gala 2"));
    // Setting the same name again is no change, so each of the two signals stays at one.
    show.setName(QStringLiteral("Gala 2"));
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(text.count(), 1);
    EXPECT_EQ(show.buttonText(), QStringLiteral("Gala 2"));

    const cShow bare(3, QStringLiteral("Bare"));
    EXPECT_TRUE(bare.path().isEmpty());
    EXPECT_FALSE(bare.dateCreated().isValid());
    EXPECT_EQ(bare.number(), 3);
}

namespace {

// The show manager's driver with an ear on what reaches it.
class ListeningShowManagerDriver : public cQtShowManagerDriver
{
public:
    // Counts first and then hands the message on, so the real driver's own handling is still what
    // the test observes.
    void EntrypointMessage(cCMNetMessage& message) override
    {
        ++mHeard;
        cQtShowManagerDriver::EntrypointMessage(message);
    }
    int mHeard = 0;
};

class ShowManagerDriverTest : public SystemFixture
{
};

} // namespace

TEST_F(ShowManagerDriverTest, AShowRecallReachesTheDriverAndChangesNothing)
{
    std::unique_ptr<ListeningShowManagerDriver> driver;
    {
        // Creating the driver enters it in a list that the dispatch of console messages goes
        // through, and destroying it takes it out again. Both are therefore done under the data
        // lock.
        QMutexLocker lock(&mSystem->DataLock());
        driver = std::make_unique<ListeningShowManagerDriver>();
    }
    using tSignal = void (cQtShowManagerDriver::*)();
    const tSignal kSignals[] = {
        &cQtShowManagerDriver::ShowStoreNewStarted,     &cQtShowManagerDriver::ShowStoreNewDone,
        &cQtShowManagerDriver::ShowOverwriteStarted,    &cQtShowManagerDriver::ShowOverwriteDone,
        &cQtShowManagerDriver::ShowRecallStartedSignal, &cQtShowManagerDriver::ShowRecallDoneSignal,
        &cQtShowManagerDriver::ShowRenameStarted,       &cQtShowManagerDriver::ShowRenameDone,
    };
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (tSignal signal : kSignals)
        spies.push_back(std::make_unique<QSignalSpy>(driver.get(), signal));

    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 1);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1); // not subscribed
    EXPECT_EQ(driver->mHeard, 1);
    // A signal that had been queued would arrive on this pass, so the zeros below cover late
    // signals as well as direct ones.
    QCoreApplication::processEvents();
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0);

    // Gone, it has left the list: a later recall reaches nobody.
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    // No expectation follows: the test passes if this message is dispatched without touching the
    // destroyed driver.
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 1);
}
