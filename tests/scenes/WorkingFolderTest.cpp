// The working folder manager on real folders: the setting it follows, validity, the watch over the
// sub-folders with the real file watcher, volume changes, and the move of older-layout show folders.
#include "FileErrorMessage.h"
#include "FileIO.h"
#include "QtWorkingFSManager.h"
#include "StorageFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A spy counts from its construction, so a fresh set starts at zero. The signals carry the
// sub-folder's path first and then a flag that is true when the list is only to be cleared.
struct sRebuildSpies {
    explicit sRebuildSpies(cQtWorkingFSManager* manager)
        : shows(manager, &cQtWorkingFSManager::RebuildShowsAtPath),
          scenes(manager, &cQtWorkingFSManager::RebuildScenesAtPath),
          libs(manager, &cQtWorkingFSManager::RebuildLibsAtPath)
    {
    }
    QSignalSpy shows;
    QSignalSpy scenes;
    QSignalSpy libs;
};

} // namespace

class WorkingFolderTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // Error messages are kept as "title | text" so that tests can compare them. The sink
        // captures this fixture, so TearDown has to take it away again.
        FileErrorMessage::SetSink([this](const QString& title, const QString& text) {
            mMessages.append(title + QStringLiteral(" | ") + text);
        });
    }
    void TearDown() override
    {
        // The manager goes first: its setting access points into this fixture, and a message sent
        // while it is being destroyed still finds the sink in place.
        mManager.reset();
        FileErrorMessage::SetSink({});
        StorageFixture::TearDown();
    }

    void MakeManager(cFileIO* fileIO = nullptr)
    {
        // mSetting stands in for the stored setting. A test can fill it before the manager is
        // made, change it behind the manager's back, or read what the manager wrote. With no
        // cFileIO given, tests call the volume slot by hand.
        cQtWorkingFSManager::sSettingAccess access{[this] { return mSetting; },
                                                   [this](const QString& path) { mSetting = path; }};
        mManager = std::make_unique<cQtWorkingFSManager>(fileIO, std::move(access));
    }
    QString MakeWorkingFolder(const QString& relative)
    {
        const QString path = Path(relative);
        // An EXPECT rather than an ASSERT, because ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(cFileIO::CreateValidWorkingDirectory(path));
        return path;
    }

    QString mSetting;
    QStringList mMessages;
    std::unique_ptr<cQtWorkingFSManager> mManager;
};

TEST(WorkingFolderNumbers, TheDigitsOfANameAreItsNumber)
{
    const struct {
        const char* name;
        // Leading zeros do not make the number octal: "0042" gives 42, not 34. A name without
        // digits gives 0, and so does 99999999999, which does not fit into an int.
        int number;
    } cases[] = {{"SHOW0042", 42}, {"SCENE007.DAT", 7}, {"LIB123.DAT", 123}, {"SHOW", 0}, {"SCENE99999999999.DAT", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cQtWorkingFSManager::FileNumberFromName(QString::fromLatin1(c.name)), c.number) << c.name;
}

TEST_F(WorkingFolderTest, TheFolderFollowsTheSettingAndIsWrittenBack)
{
    // First start: nothing chosen, nothing valid, the lists rebuilt from empty paths.
    MakeManager();
    EXPECT_TRUE(mManager->workingDirString().isEmpty());
    EXPECT_FALSE(mManager->workingDirIsValid());
    sRebuildSpies spies(mManager.get());

    const QString folder = MakeWorkingFolder(QStringLiteral("Work"));
    QSignalSpy urlChanged(mManager.get(), &cQtWorkingFSManager::workingDirUrlChanged);
    mManager->setWorkingDirUrl(QUrl::fromLocalFile(folder));
    // The setting receives the plain local path, not the URL that was passed in.
    EXPECT_EQ(mSetting, folder);
    EXPECT_EQ(mManager->workingDirString(), folder);
    EXPECT_TRUE(mManager->workingDirIsValid());
    EXPECT_EQ(mManager->WorkingScenesString(), folder + QStringLiteral("/KXP-SCN"));

    // The same folder again changes nothing but still asks every list to rebuild.
    spies.shows.clear();
    spies.scenes.clear();
    spies.libs.clear();
    mManager->setWorkingDirUrl(QUrl::fromLocalFile(folder));
    // This spy was not cleared, so the 1 is still the signal from the first call; the repeated
    // call added none.
    EXPECT_EQ(urlChanged.count(), 1);
    ASSERT_EQ(spies.shows.count(), 1);
    EXPECT_EQ(spies.shows[0][0].toString(), folder + QStringLiteral("/KXP-SHW"));
    // False asks for a real rebuild from the folder rather than a mere clearing of the list.
    EXPECT_FALSE(spies.shows[0][1].toBool());
    EXPECT_EQ(spies.scenes.count(), 1);
    EXPECT_EQ(spies.libs.count(), 1);

    // A settings reset takes the stored folder again.
    mSetting = QString();
    // The manager does not notice that the stored value has changed until this slot makes it read
    // the setting again.
    mManager->PersistentSettingsChangedSlot();
    EXPECT_TRUE(mManager->workingDirString().isEmpty());
    EXPECT_FALSE(mManager->workingDirIsValid());
}

TEST_F(WorkingFolderTest, AFolderIsValidWithItsThreeWritableSubFoldersAndCreationAddsTheMissingOnes)
{
    MakeManager();
    const QString folder = Path(QStringLiteral("Partial"));
    QDir().mkpath(folder + QStringLiteral("/KXP-SHW"));
    QDir().mkpath(folder + QStringLiteral("/KXP-SCN"));
    const QUrl url = QUrl::fromLocalFile(folder);
    // Two of the three sub-folders are not enough; KXP-LIB is the one that creation has to add
    // below.
    EXPECT_FALSE(mManager->isValidWorkingDirectory(url));
    EXPECT_TRUE(mManager->createValidWorkingDirectory(url));
    EXPECT_TRUE(mManager->isValidWorkingDirectory(url));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/KXP-LIB")).isDir());
    // Creation does not change the working folder.
    EXPECT_TRUE(mManager->workingDirString().isEmpty());

    // A plain file where a sub-folder belongs is not valid and cannot be mended.
    const QString blocked = Path(QStringLiteral("Blocked"));
    QDir().mkpath(blocked);
    WriteFile(blocked + QStringLiteral("/KXP-LIB"), "x");
    EXPECT_FALSE(mManager->createValidWorkingDirectory(QUrl::fromLocalFile(blocked)));
    EXPECT_FALSE(mManager->isValidWorkingDirectory(QUrl::fromLocalFile(blocked)));
}

TEST_F(WorkingFolderTest, ANewShowFolderRebuildsTheShowsOnceAFileInsideAShowNothing)
{
    cFileIO fileIO;
    const QString folder = MakeWorkingFolder(QStringLiteral("Watched"));
    // This show exists before the manager starts, so the watch begins with it and it causes no
    // report of its own.
    QDir().mkpath(folder + QStringLiteral("/KXP-SHW/SHOW0001"));
    // Must come before MakeManager: no setWorkingDirUrl follows, so the manager can only learn the
    // folder to watch from the setting.
    mSetting = folder;
    MakeManager(&fileIO);
    // Built after the manager, so rebuilds requested during its construction are not counted.
    sRebuildSpies spies(mManager.get());

    ASSERT_TRUE(QDir().mkdir(folder + QStringLiteral("/KXP-SHW/SHOW0007")));
    ASSERT_TRUE(spies.shows.wait(5000));
    EXPECT_EQ(spies.shows.count(), 1);
    EXPECT_EQ(spies.shows[0][0].toString(), folder + QStringLiteral("/KXP-SHW"));
    EXPECT_FALSE(spies.shows[0][1].toBool());

    // A file rewritten inside a show folder is not reported; a new scene file afterwards is, so by
    // then any report of the first change would have arrived.
    WriteFile(folder + QStringLiteral("/KXP-SHW/SHOW0001/SHOW.DAT"), QByteArray(512, 0));
    WriteFile(folder + QStringLiteral("/KXP-SCN/SCENE000.DAT"), "x");
    ASSERT_TRUE(spies.scenes.wait(5000));
    // Delivers reports still queued, so that the counts below would include a late one for the
    // shows or the libraries.
    QCoreApplication::processEvents();
    EXPECT_EQ(spies.shows.count(), 1);
    EXPECT_EQ(spies.libs.count(), 0);
}

TEST_F(WorkingFolderTest, AVolumeChangeActsOnlyOnTheWorkingFoldersOwnVolume)
{
    MakeManager();
    // The path need not exist to become the working folder. It is kept although it is not valid,
    // which lets the cases compare volumes without a real mount.
    mManager->setWorkingDirUrl(QUrl::fromLocalFile(QStringLiteral("/media/user/Stick/Shows")));
    const struct {
        const char* volume;
        bool mounted;
        int rebuilds;
        // The expected second argument of the rebuild signals: true when the volume goes, since
        // there is nothing left to read, and false when it comes back. It is not checked where no
        // rebuild is expected.
        bool clearOnly;
    } cases[] = {
        {"/media/user/St", false, 0, false}, // a prefix that is not a whole component
        {"", false, 0, false},
        {"/media/other", false, 0, false},
        {"/media/user/Stick", false, 1, true},
        {"/media/user/Stick", true, 1, false},
    };
    for (const auto& c : cases) {
        // New spies for each case keep the rebuilds of one volume out of the next one's count.
        sRebuildSpies spies(mManager.get());
        mManager->DeviceVolumeChangedSlot(QString::fromLatin1(c.volume), c.mounted);
        EXPECT_EQ(spies.shows.count(), c.rebuilds) << c.volume;
        EXPECT_EQ(spies.scenes.count(), c.rebuilds) << c.volume;
        EXPECT_EQ(spies.libs.count(), c.rebuilds) << c.volume;
        // Without a rebuild the spy is empty and has no element 0 to look at.
        if (c.rebuilds) {
            EXPECT_EQ(spies.scenes[0][1].toBool(), c.clearOnly) << c.volume;
        }
        // The folder does not exist here: never valid.
        EXPECT_FALSE(mManager->workingDirIsValid());
    }

    // An unmount of a valid working folder's volume makes it invalid.
    const QString folder = MakeWorkingFolder(QStringLiteral("Vol/Shows"));
    mManager->setWorkingDirUrl(QUrl::fromLocalFile(folder));
    ASSERT_TRUE(mManager->workingDirIsValid());
    // "Vol" is an ordinary folder above the working folder and nothing is really unmounted. The
    // sub-folders are still on disk, so validity here follows the reported unmount and not a look
    // at the disk; the mount report then makes the folder valid again.
    mManager->DeviceVolumeChangedSlot(Path(QStringLiteral("Vol")), false);
    EXPECT_FALSE(mManager->workingDirIsValid());
    mManager->DeviceVolumeChangedSlot(Path(QStringLiteral("Vol")), true);
    EXPECT_TRUE(mManager->workingDirIsValid());
}

TEST_F(WorkingFolderTest, OlderLayoutShowsAreMovedIntoTheShowsFolder)
{
    MakeManager();
    const QString none = MakeWorkingFolder(QStringLiteral("None"));
    // Having nothing to move gives 0, which is distinct from the -1 of a failed copy.
    EXPECT_EQ(mManager->copyShowsToShowsDirectory(QUrl::fromLocalFile(none)), 0);

    const QString old = MakeWorkingFolder(QStringLiteral("Old"));
    // The gap between 1 and 5 matters: a search that stopped at the first missing number would
    // leave SHOW0005 behind.
    for (const char* show : {"SHOW0000", "SHOW0001", "SHOW0005"}) {
        WriteFile(old + QLatin1Char('/') + QString::fromLatin1(show) + QStringLiteral("/SHOW.DAT"), show);
        WriteFile(old + QLatin1Char('/') + QString::fromLatin1(show) + QStringLiteral("/NVDATA.DAT"), "state");
    }
    // The result counts show folders, not files: three folders with two files each give 3.
    EXPECT_EQ(mManager->copyShowsToShowsDirectory(QUrl::fromLocalFile(old)), 3);
    // Copying leaves the originals in place, so both sides can still be compared. Only
    // removeOriginalShows deletes them, which is why it is called after the copy has succeeded.
    EXPECT_TRUE(cFileIO::CompareFiles(old + QStringLiteral("/SHOW0005/SHOW.DAT"),
                                      old + QStringLiteral("/KXP-SHW/SHOW0005/SHOW.DAT")));
    mManager->removeOriginalShows(QUrl::fromLocalFile(old));
    for (const char* show : {"SHOW0000", "SHOW0001", "SHOW0005"}) {
        EXPECT_FALSE(QFileInfo::exists(old + QLatin1Char('/') + QString::fromLatin1(show))) << show;
        EXPECT_TRUE(QFileInfo::exists(old + QStringLiteral("/KXP-SHW/") + QString::fromLatin1(show))) << show;
    }
    EXPECT_TRUE(mMessages.isEmpty());

    // A show folder of the same name holding a file of the same name: the copy fails, nothing is lost.
    const QString clash = MakeWorkingFolder(QStringLiteral("Clash"));
    // The two files differ in content, so the last check of this case can tell whether the
    // existing one was overwritten.
    WriteFile(clash + QStringLiteral("/SHOW0002/SHOW.DAT"), "new");
    WriteFile(clash + QStringLiteral("/KXP-SHW/SHOW0002/SHOW.DAT"), "kept");
    EXPECT_EQ(mManager->copyShowsToShowsDirectory(QUrl::fromLocalFile(clash)), -1);
    // The list is compared as a whole, so a second message for the same failure would also fail
    // the test.
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("Copy Error | Failed to copy Show directory SHOW0002")});
    QFile kept(clash + QStringLiteral("/KXP-SHW/SHOW0002/SHOW.DAT"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));

    // Drops the clash message, so the next comparison sees only what the missing folder causes.
    mMessages.clear();
    const QString missing = Path(QStringLiteral("Missing"));
    // An unreadable source gives the same -1 as a clash; only the message tells the two apart.
    EXPECT_EQ(mManager->copyShowsToShowsDirectory(QUrl::fromLocalFile(missing)), -1);
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("Copy Error | Can not read source directory ") + missing});
}
