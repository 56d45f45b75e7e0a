// Every act on the files of shows and of the current show, in every state its folder may be in: writable,
// read-only from the start (a read-only medium, a share without write rights), turned read-only between
// two acts, and on a disk that is full. A failed act is told with its cause, and leaves the disk byte for
// byte; an act that succeeds changes what it is for, and the person's own files in a show's folder stay.
#include "DataFolderLock.h"
#include "FileErrorMessage.h"
#include "FolderSnapshot.h"
#include "FullDisk.h"
#include "MenuModel.h"
#include "ShowManagerFixture.h"

#include <QDirIterator>
#include <QFileInfo>

#include <functional>

// Texts in a failure's message as text.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

enum class eAct { SceneClear, Store, Overwrite, Archive, Rename, Delete };
enum class eState {
    Writable,
    ReadOnlyBefore,  // read-only before the lists are made
    ReadOnlyBetween, // read-only after the same act went through once
    Full,
};

struct sFileAct {
    const char* name;
    eAct act;
    eState state;
};

void PrintTo(const sFileAct& c, std::ostream* os)
{
    *os << c.name;
}

constexpr const char* kNotes = "NOTES.TXT";

class FileActsTest : public ShowManagerFixture, public ::testing::WithParamInterface<sFileAct>
{
protected:
    void SetUp() override
    {
        RecordProperty("filesystem", FullDisk::Description().toStdString());
        ASSERT_NE(FullDisk::Kind(), FullDisk::eKind::None) << FullDisk::Description().toStdString();
        ASSERT_EQ(FullDisk::ModesBind(), QString()) << "read-only folders cannot be had here";
        ShowManagerFixture::SetUp();
        FileErrorMessage::SetSink([this](const QString& title, const QString& text) {
            mMessages.append(title + QStringLiteral(" | ") + text);
        });
    }
    void TearDown() override
    {
        FullDisk::Release();
        for (const QString& folder : std::as_const(mReadOnly))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FileErrorMessage::SetSink({});
        ShowManagerFixture::TearDown();
    }

    // The folder (with all below it) that an act writes: the current show's for the scene clear and the
    // archive, the working folder's for the shows.
    static QString Tree(eAct act)
    {
        return act == eAct::SceneClear || act == eAct::Archive ? cFileIO::WritableAppDataPath() : QString();
    }
    QString TreeOf(eAct act) const
    {
        const QString tree = Tree(act);
        return tree.isEmpty() ? mWorking : tree;
    }
    void MakeReadOnly(const QString& Tree)
    {
        QStringList folders{Tree};
        QDirIterator it(Tree, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders << it.next();
        for (const QString& folder : folders) {
            ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
                << folder.toStdString();
            mReadOnly.prepend(folder);
        }
        ASSERT_FALSE(QFileInfo(Tree).isWritable()) << "the folder still takes writes";
    }

    // Two shows, the first with a file of the person's; two scenes stored offline and the current show
    // archived with them.
    void Arrange()
    {
        StoreImage(1, SceneBytes("One"));
        ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Existing")), 0);
        ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("Second")), 1);
        WriteBytes(Folder(0) + QLatin1Char('/') + QLatin1String(kNotes), "the person's notes");
        Store(9);
        Store(10);
        ASSERT_TRUE(mShows->archiveCurrentShow());
        ASSERT_TRUE(QFileInfo::exists(SceneFile(9)) && QFileInfo::exists(SceneFile(10)));
        SetLiveName("Changed");
    }
    QString SceneFile(int slot) const
    {
        return cFileIO::CurrentShowPath() + QLatin1Char('/') + cSceneManager::SceneFileName(slot);
    }
    int Row(int number) const { return mShows->shows()->indexForValue(number); }
    bool Shown(int result)
    {
        mShownResult = mShows->stringFromShowResult(result < 0 ? result : 0);
        return result >= 0;
    }

    // The act, on a target of the first round or of the second; true when it answered success.
    bool Act(eAct act, bool first)
    {
        mShownResult.clear();
        switch (act) {
        case eAct::SceneClear: {
            const int slot = first ? 10 : 9;
            mManager->deleteScene(slot);
            SentAtNextTick();
            return !QFileInfo::exists(SceneFile(slot));
        }
        case eAct::Store:
            return Shown(mShows->saveCurrentShowToWorkingFolder(QLatin1String(first ? "First" : "New")));
        case eAct::Overwrite:
            return Shown(mShows->overwriteShow(Row(0)));
        case eAct::Archive:
            return mShows->archiveCurrentShow();
        case eAct::Rename: {
            const QString name = QLatin1String(first ? "First" : "Renamed");
            mShows->renameShow(name, Row(0));
            return cShowManager::ShowNameFromFolder(Folder(0)) == name;
        }
        case eAct::Delete:
            return Shown(mShows->deleteShow(Row(first ? 1 : 0)));
        }
        return false;
    }

    // Whether the act fails in the state.
    static bool Fails(eAct act, eState state)
    {
        if (state == eState::Writable)
            return false;
        // Removing a file takes no room.
        return state != eState::Full || (act != eAct::SceneClear && act != eAct::Delete);
    }

    // What the person is told of the failure: the show page's result, or the message.
    QStringList Told(eAct act, eState state) const
    {
        const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
        const bool onTmpfs = FullDisk::Kind() == FullDisk::eKind::Tmpfs;
        QString cause;
        if (state != eState::Full)
            cause = QStringLiteral("the folder %1 is read-only");
        else
            cause = onTmpfs ? QStringLiteral("the disk is full") : QStringLiteral("a file could not be written");
        const QString result = state != eState::Full ? QStringLiteral("result | The folder %1 is read-only")
                               : onTmpfs             ? QStringLiteral("result | The disk is full")
                                                     : QStringLiteral("result | Cannot write to file path");
        switch (act) {
        case eAct::SceneClear:
            return {QStringLiteral("Current Show | Failed to clear scene 10 from the current show: %1. The current "
                                   "show still holds scene 10, and it comes back when offline work resumes.")
                        .arg(cause.arg(native(cFileIO::CurrentShowPath())))};
        case eAct::Store:
        case eAct::Overwrite:
            return {result.arg(native(mShowsFolder))};
        case eAct::Archive:
            return {QStringLiteral("Current Show | The current show was not saved (mixer state, scenes and "
                                   "libraries): %1. The current show saved before is kept whole; changes made since "
                                   "then are not in it.")
                        .arg(cause.arg(native(cFileIO::WritableAppDataPath())))};
        case eAct::Rename:
            return {QStringLiteral("Rename Show | The show could not be renamed to \"Renamed\" (%1); it keeps the "
                                   "name \"%2\".")
                        .arg(cause.arg(native(Folder(0))),
                             QLatin1String(state == eState::ReadOnlyBetween ? "First" : "Existing"))};
        case eAct::Delete:
            return {result.arg(native(Folder(0)))};
        }
        return {};
    }

    QStringList mMessages;
    QString mShownResult;
    QStringList mReadOnly;
};

} // namespace

TEST_P(FileActsTest, AFailedActIsToldWithItsCauseAndChangesNothing)
{
    const sFileAct& c = GetParam();
    SCOPED_TRACE(FullDisk::Description().toStdString());
    Arrange();
    ASSERT_FALSE(HasFailure());
    if (c.state == eState::ReadOnlyBefore) {
        ASSERT_NO_FATAL_FAILURE(MakeReadOnly(TreeOf(c.act)));
    }
    // The lists as the person finds them: a read-only folder still lists its shows.
    Rebuild();
    ASSERT_EQ(ShowTexts(), (QStringList{"Existing", "Second"}));
    if (c.state == eState::ReadOnlyBetween) {
        ASSERT_TRUE(Act(c.act, true)) << mShownResult.toStdString() << mMessages.join('\n').toStdString();
        ASSERT_EQ(mMessages, QStringList{});
        ASSERT_NO_FATAL_FAILURE(MakeReadOnly(TreeOf(c.act)));
    }
    const tSnapshot before = FullDisk::Disk();
    mMessages.clear();
    if (c.state == eState::Full) {
        ASSERT_TRUE(FullDisk::LeaveRoom(0)) << "the disk could not be filled";
    }
    const bool done = Act(c.act, false);
    FullDisk::Release();
    QStringList told = mMessages;
    if (!done && !mShownResult.isEmpty())
        told.prepend(QStringLiteral("result | ") + mShownResult);
    const tSnapshot after = FullDisk::Disk();

    if (Fails(c.act, c.state)) {
        EXPECT_FALSE(done);
        EXPECT_EQ(told, Told(c.act, c.state));
        EXPECT_TRUE(after == before) << Differences(before, after).toStdString();
        return;
    }
    EXPECT_TRUE(done) << told.join('\n').toStdString();
    EXPECT_EQ(told, QStringList{});
    EXPECT_FALSE(after == before) << "the act changed nothing on disk";
    if (c.act == eAct::Delete) {
        // The show's own files go; the person's file stays, and its folder with it.
        const tSnapshot show = Snapshot(Folder(0));
        EXPECT_EQ(show.keys(), QStringList{QLatin1String(kNotes)});
        EXPECT_EQ(show.value(QLatin1String(kNotes)), QByteArray("the person's notes"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ActsAndStates, FileActsTest,
    ::testing::Values(sFileAct{"SceneClearWritable", eAct::SceneClear, eState::Writable},
                      sFileAct{"SceneClearReadOnlyBefore", eAct::SceneClear, eState::ReadOnlyBefore},
                      sFileAct{"SceneClearReadOnlyBetween", eAct::SceneClear, eState::ReadOnlyBetween},
                      sFileAct{"SceneClearFull", eAct::SceneClear, eState::Full},
                      sFileAct{"StoreWritable", eAct::Store, eState::Writable},
                      sFileAct{"StoreReadOnlyBefore", eAct::Store, eState::ReadOnlyBefore},
                      sFileAct{"StoreReadOnlyBetween", eAct::Store, eState::ReadOnlyBetween},
                      sFileAct{"StoreFull", eAct::Store, eState::Full},
                      sFileAct{"OverwriteWritable", eAct::Overwrite, eState::Writable},
                      sFileAct{"OverwriteReadOnlyBefore", eAct::Overwrite, eState::ReadOnlyBefore},
                      sFileAct{"OverwriteReadOnlyBetween", eAct::Overwrite, eState::ReadOnlyBetween},
                      sFileAct{"OverwriteFull", eAct::Overwrite, eState::Full},
                      sFileAct{"ArchiveWritable", eAct::Archive, eState::Writable},
                      sFileAct{"ArchiveReadOnlyBefore", eAct::Archive, eState::ReadOnlyBefore},
                      sFileAct{"ArchiveReadOnlyBetween", eAct::Archive, eState::ReadOnlyBetween},
                      sFileAct{"ArchiveFull", eAct::Archive, eState::Full},
                      sFileAct{"RenameWritable", eAct::Rename, eState::Writable},
                      sFileAct{"RenameReadOnlyBefore", eAct::Rename, eState::ReadOnlyBefore},
                      sFileAct{"RenameReadOnlyBetween", eAct::Rename, eState::ReadOnlyBetween},
                      sFileAct{"RenameFull", eAct::Rename, eState::Full},
                      sFileAct{"DeleteWritable", eAct::Delete, eState::Writable},
                      sFileAct{"DeleteReadOnlyBefore", eAct::Delete, eState::ReadOnlyBefore},
                      sFileAct{"DeleteReadOnlyBetween", eAct::Delete, eState::ReadOnlyBetween},
                      sFileAct{"DeleteFull", eAct::Delete, eState::Full}),
    [](const ::testing::TestParamInfo<sFileAct>& info) { return std::string(info.param.name); });

// A working folder on a read-only medium: its shows are listed and recalled into the current show, which
// is the application's own; the page's first question before a store already says the folder is read-only.
TEST_F(FileActsTest, AReadOnlyWorkingFolderListsItsShowsAndTheyAreRecalled)
{
    StoreImage(4, SceneBytes("Four"));
    ASSERT_EQ(mShows->saveCurrentShowToWorkingFolder(QStringLiteral("On the stick")), 0);
    mManager->ClearAllScenes();
    ASSERT_NO_FATAL_FAILURE(MakeReadOnly(mWorking));
    const tSnapshot stick = Snapshot(mWorking);

    Rebuild();
    ASSERT_EQ(ShowTexts(), QStringList{"On the stick"});
    EXPECT_FALSE(mFolder->workingDirIsValid());
    // As the window reads it.
    EXPECT_TRUE(mFolder->property("workingDirIsReadOnly").toBool());
    EXPECT_EQ(mShows->recallShow(0), cShowManager::SUCCESS);
    EXPECT_EQ(Scene(4)->buttonText(), QStringLiteral("Four"));
    EXPECT_TRUE(QFileInfo::exists(cFileIO::CurrentShowPath() + QStringLiteral("/SCENE004.DAT")))
        << "the recalled show is the current show";
    EXPECT_EQ(mShows->stringFromShowResult(mShows->freeShowSlotAvailable()),
              QStringLiteral("The folder %1 is read-only").arg(QDir::toNativeSeparators(mShowsFolder)));
    EXPECT_EQ(mMessages, QStringList{});
    EXPECT_TRUE(Snapshot(mWorking) == stick) << Differences(stick, Snapshot(mWorking)).toStdString();
}

// Where the data folder cannot be made, the person is told once, at the start, that nothing of the current
// show is kept (the lock's message, which the window shows): scenes stored and cleared offline and the
// archives then write nothing and tell nothing more, and the sync asks nothing of an archive.
TEST_F(FileActsTest, WithoutADataFolderTheCurrentShowIsLeftOutAndNothingMoreIsTold)
{
    const QString data = cFileIO::WritableAppDataPath();
    ASSERT_TRUE(QDir(data).removeRecursively());
    ASSERT_NO_FATAL_FAILURE(MakeReadOnly(QFileInfo(data).absolutePath()));
    cDataFolderLock lock(data);
    EXPECT_EQ(lock.Take(), cDataFolderLock::eResult::Taken);

    Store(9);
    Store(10);
    mManager->deleteScene(9);
    SentAtNextTick();
    EXPECT_FALSE(mShows->archiveCurrentShow());
    EXPECT_EQ(mShows->archiveCurrentShowBeforeSync(), QString());
    EXPECT_EQ(mMessages, QStringList{});
    EXPECT_FALSE(QFileInfo::exists(data));
}
