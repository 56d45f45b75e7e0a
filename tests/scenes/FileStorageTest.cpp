// The file storage on real folders: the atomic save and its failures (a size limit in a child process,
// since permission bits stop nothing for root), the load, deletion, the application's folders, the
// working folder's checks and the members the screens use.
#include "FileIO.h"
#include "FileStorageFormat.h"
#include "LogCapture.h"
#include "StagingFolder.h"
#include "StorageFixture.h"

#include <functional>

#include <QMetaEnum>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the file and staging-folder calls against real files below the fixture's folder, then
// checks the returned status, the log and what is left on disk. Most tests arrange files with
// WriteFile, act once and compare folder listings and bytes, so that a stray temporary file shows
// as well as a wrong result. A save that must run out of room goes through a forked child, and
// only its exit status comes back to the test. The staging tests follow one order: make the
// folder, write into it, declare what was written, then put it in place.
class FileStorageTest : public StorageFixture
{
};

// Runs SaveToFile in a child whose files may not grow beyond Limit bytes (SIGXFSZ ignored, so the
// write fails instead of killing it). The child's result, or 99 when it did not end normally.
int SaveUnderSizeLimit(const QByteArray& data, const QString& path, rlim_t Limit)
{
    // The limit is set in a child because it lowers the hard limit too, which an unprivileged
    // process cannot raise again; the test process keeps its own limits.
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{Limit, Limit};
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(98);
        // An exit status carries only eight bits without a sign, so the zero or negative result is
        // negated here and turned back below: -2 leaves as 2 and returns as -2. _exit skips the
        // exit handlers and stream buffers inherited from the test process, which would otherwise
        // run or be flushed twice.
        _exit(-cFileIO::SaveToFile(data, path));
    }
    int status = 0;
    // The failed fork is tested first: waitpid with -1 would wait for any child. The 99 is
    // positive, and a failed setrlimit comes back as -98, so neither can pass for a result of the
    // save.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 99;
    return -WEXITSTATUS(status);
}

} // namespace

TEST_F(FileStorageTest, SaveReplacesTheFileAndLeavesNothingElse)
{
    const QString target = Path("show/SHOW.DAT");
    WriteFile(target, "old contents");
    LogCapture log;
    EXPECT_EQ(cFileIO::SaveToFile(QByteArray(3000, 'n'), target), 0);
    EXPECT_EQ(ReadFile(target), QByteArray(3000, 'n'));
    // A temporary file left beside the target would appear in this listing.
    EXPECT_EQ(Entries(Path("show")), QStringList{"SHOW.DAT"});
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
}

TEST_F(FileStorageTest, ASaveThatCannotOpenCreatesNothing)
{
    WriteFile(Path("plain"), "a file, not a folder");
    // Two reasons why the open fails: the parent folder does not exist, or the parent is a plain
    // file.
    const QString cases[] = {Path("missing/x.dat"), Path("plain/x.dat")};
    for (const QString& target : cases) {
        LogCapture log;
        EXPECT_EQ(cFileIO::SaveToFile("bytes", target), -1) << target.toStdString();
        EXPECT_EQ(log.Count("SaveToFile Cannot open file: " + target), 1) << log.Texts().join('\n').toStdString();
    }
    // The save must not make the missing parent folder on its own.
    EXPECT_FALSE(QFileInfo::exists(Path("missing")));
    EXPECT_EQ(ReadFile(Path("plain")), "a file, not a folder");
}

TEST_F(FileStorageTest, AFailedWriteOrCommitKeepsTheOldFileAndNoTemporaryFile)
{
    // 100,000 bytes exceed a write buffer; 12,000 would fit one, whose flush failure at the commit
    // Qt loses. Either way nothing partial replaces the old file.
    const QByteArray old(5000, 'o');
    // Both sizes lie above the limit of 10,000 bytes, while the old file's 5,000 lie below it.
    // Each size gets a folder of its own, so what one run leaves cannot hide in the other's
    // listing.
    for (const int size : {100000, 12000}) {
        const QString folder = Path(QStringLiteral("limit%1").arg(size));
        WriteFile(folder + "/NVDATA.DAT", old);
        const int result = SaveUnderSizeLimit(QByteArray(size, 'n'), folder + "/NVDATA.DAT", 10000);
        // Either code will do, since the failure may surface at the write or only at the commit. A
        // result of 0 would mean that the loss went unnoticed.
        EXPECT_TRUE(result == -2 || result == -3) << "size " << size << ": " << result;
        EXPECT_EQ(ReadFile(folder + "/NVDATA.DAT"), old) << "size " << size;
        EXPECT_EQ(Entries(folder), QStringList{"NVDATA.DAT"}) << "size " << size;
    }
}

TEST_F(FileStorageTest, LoadReadsUpToTheLimitOrEverything)
{
    const QByteArray hundred(100, 'h');
    WriteFile(Path("short.dat"), hundred);
    // The file is 131,076 bytes long: a limit of 131,072 cuts off exactly the four bytes of
    // "tail", and a limit of 0 reads them too.
    WriteFile(Path("long.dat"), QByteArray(131072, 'l') + "tail");
    struct sCase {
        const char* mFile;
        qint64 mMaxLength;
        QByteArray mExpected;
    } const cases[] = {
        {"short.dat", 512, hundred},
        {"short.dat", 0, hundred},
        {"long.dat", 131072, QByteArray(131072, 'l')},
        {"long.dat", 0, QByteArray(131072, 'l') + "tail"},
    };
    for (const sCase& c : cases) {
        // The buffer starts out filled, so a load that appended instead of replacing would be
        // caught.
        QByteArray out("previous");
        EXPECT_EQ(cFileIO::LoadFromFile(out, Path(c.mFile), c.mMaxLength), 0) << c.mFile;
        EXPECT_EQ(out, c.mExpected) << c.mFile << " " << c.mMaxLength;
    }

    LogCapture log;
    QByteArray out("previous");
    EXPECT_EQ(cFileIO::LoadFromFile(out, Path("none.dat"), 0), -1);
    // A load that cannot open its file leaves the caller's buffer as it was.
    EXPECT_EQ(out, "previous");
    EXPECT_EQ(log.Count("LoadFromFile Cannot open path: " + Path("none.dat")), 1);
}

TEST_F(FileStorageTest, DeletionReportsAndLogsFailures)
{
    WriteFile(Path("gone.dat"), "x");
    WriteFile(Path("tree/a/b.dat"), "x");
    EXPECT_EQ(cFileIO::DeleteFile(Path("gone.dat")), 0);
    EXPECT_EQ(cFileIO::RemoveDirectory(Path("tree")), 0);
    // Only the fixture's own two folders remain, so the tree went with its subfolder and file.
    EXPECT_EQ(Entries(Path("")), (QStringList{"home", "tmp"}));

    LogCapture log;
    // Deleting a file that is already gone counts as a failure and is logged.
    EXPECT_EQ(cFileIO::DeleteFile(Path("gone.dat")), -1);
    EXPECT_EQ(log.Count("DeleteFile Cannot delete path: " + Path("gone.dat")), 1);
}

TEST_F(FileStorageTest, TheApplicationFoldersAreCreatedWhereTheyBelong)
{
    const QString temp = cFileIO::WritableTempPath();
    EXPECT_EQ(temp, Path("tmp/") + QCoreApplication::applicationName());
    EXPECT_TRUE(QFileInfo(temp).isDir());

    // No data location exists yet: the current show's folder comes with every parent.
    const QString data = cFileIO::WritableAppDataPath();
    // An assertion rather than an expectation: the test stops here if the path lies outside the
    // fixture's home, before the next calls create folders there.
    ASSERT_TRUE(data.startsWith(Path("home/"))) << data.toStdString();
    // This has to come before CurrentShowPath, which creates the folder; asking for the data path
    // alone does not.
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_EQ(cFileIO::CurrentShowPath(), data + "/" + FileStorageFormat::kCurrentShowFolder);
    EXPECT_TRUE(cFileIO::IsWritableDirectory(data + "/CurrentShow"));
}

TEST_F(FileStorageTest, AWorkingFolderNeedsAllThreeSubFolders)
{
    const QString working = Path("drive/shows");
    EXPECT_FALSE(cFileIO::IsValidWorkingDirectory(working));
    ASSERT_TRUE(cFileIO::CreateValidWorkingDirectory(working));
    EXPECT_TRUE(cFileIO::IsValidWorkingDirectory(working));
    EXPECT_EQ(Entries(working), (QStringList{"KXP-LIB", "KXP-SCN", "KXP-SHW"}));
    // Creating again changes nothing.
    EXPECT_TRUE(cFileIO::CreateValidWorkingDirectory(working));

    // Each subfolder in turn becomes a plain file while the other two stay good, so a check that
    // passed over one of them would fail under its name.
    for (const char* name : {"KXP-LIB", "KXP-SCN", "KXP-SHW"}) {
        const QString sub = working + "/" + name;
        ASSERT_TRUE(QDir(sub).removeRecursively());
        WriteFile(sub, "a file where a folder belongs");
        EXPECT_FALSE(cFileIO::IsValidWorkingDirectory(working)) << name;
        // Creation reports the obstacle and leaves the file's bytes alone instead of replacing it.
        EXPECT_FALSE(cFileIO::CreateValidWorkingDirectory(working)) << name;
        EXPECT_EQ(ReadFile(sub), "a file where a folder belongs") << name;
        // Puts the folder right again, so that the next name starts from a complete working
        // folder.
        ASSERT_TRUE(QFile::remove(sub));
        ASSERT_TRUE(cFileIO::CreateValidWorkingDirectory(working));
    }
}

TEST_F(FileStorageTest, FolderNamesAndParentsForTheFolderChooser)
{
    QDir().mkpath(Path("work/KXP-SHW"));
    WriteFile(Path("work/file.dat"), "x");
    const QUrl shows = QUrl::fromLocalFile(Path("work/KXP-SHW"));
    cFileIO fileIO;

    // Only an existing folder matches, and letter case counts. A trailing slash makes no
    // difference; a plain file does not match even under its own name.
    struct sNameCase {
        QUrl mPath;
        const char* mName;
        bool mMatches;
    } const nameCases[] = {
        {shows, "KXP-SHW", true},
        {QUrl::fromLocalFile(Path("work/KXP-SHW/")), "KXP-SHW", true},
        {shows, "kxp-shw", false},
        {QUrl::fromLocalFile(Path("work/file.dat")), "file.dat", false},
        {QUrl::fromLocalFile(Path("work/none")), "none", false},
    };
    for (const sNameCase& c : nameCases)
        EXPECT_EQ(fileIO.compareDirectoryName(c.mPath, c.mName), c.mMatches) << c.mPath.toString().toStdString();

    // The parent is given for an existing folder only; the root, a file, a missing path and an
    // empty URL all give an empty URL.
    struct sParentCase {
        QUrl mPath;
        QUrl mParent;
    } const parentCases[] = {
        {shows, QUrl::fromLocalFile(Path("work"))},
        {QUrl::fromLocalFile("/"), QUrl()},
        {QUrl::fromLocalFile(Path("work/file.dat")), QUrl()},
        {QUrl::fromLocalFile(Path("work/none")), QUrl()},
        {QUrl(), QUrl()},
    };
    for (const sParentCase& c : parentCases)
        EXPECT_EQ(fileIO.getParentDirectory(c.mPath), c.mParent) << c.mPath.toString().toStdString();
}

TEST_F(FileStorageTest, RevealOpensTheFolderThatHoldsTheItem)
{
    // The quotation mark would end a quoted string early if the path were pasted unescaped into a
    // command.
    const QString quoted = Path("a\"b");
    WriteFile(quoted + "/SHOW.DAT", "x");
    cFileIO fileIO;
    cUrlCatcher catcher;

    fileIO.revealInFileBrowser(quoted);
    fileIO.revealInFileBrowser(quoted + "/SHOW.DAT", true);
    fileIO.revealInFileBrowser(quoted + "/SHOW.DAT", false);
    ASSERT_EQ(catcher.mUrls.size(), 3);
    // The folder itself and the file inside it lead to the same folder, whichever flag is passed
    // with the file.
    for (const QUrl& url : catcher.mUrls)
        EXPECT_EQ(url.toLocalFile(), quoted) << url.toString().toStdString();
}

TEST_F(FileStorageTest, TheScreensSeeTheLabelTheStatusesAndTheWatcher)
{
    cFileIO fileIO;
    EXPECT_EQ(fileIO.property("revealFileString").toString(), QStringLiteral("Show in Finder"));
    // The property must hand out the same object as the getter, not a second watcher.
    EXPECT_EQ(fileIO.property("fileSystemWatcher").value<QFileSystemWatcher*>(), fileIO.fileSystemWatcher());
    EXPECT_TRUE(fileIO.fileSystemWatcher()->directories().isEmpty());

    const QMetaEnum statuses = QMetaEnum::fromType<cFileIO::eFileStatus>();
    EXPECT_EQ(statuses.keyToValue("CANNOT_OPEN"), -1);
    EXPECT_EQ(statuses.keyToValue("SUCCESS"), 0);
    EXPECT_EQ(statuses.keyToValue("ALREADY_EXISTS"), 1);
}

// A staging folder goes into its target's place only when it still is the folder made and holds exactly
// what was carried into it and written: else the target keeps every byte and the staging folder goes (a
// folder of the same name made by someone else stays).
TEST_F(FileStorageTest, AStagingFolderIsPutInPlaceOnlyWhenItHoldsWhatWasWritten)
{
    using eResult = cStagingFolder::eResult;
    struct sCase {
        const char* name;
        std::function<void(const QString& staging)> meanwhile;
        eResult result;
    } const cases[] = {
        {"whole", [](const QString&) {}, eResult::Done},
        {"a written file removed", [](const QString& s) { QFile::remove(s + "/B.DAT"); }, eResult::Incomplete},
        {"a file added", [](const QString& s) { WriteFile(s + "/C.DAT", "c"); }, eResult::Incomplete},
        {"a carried file removed", [](const QString& s) { QFile::remove(s + "/KEEP.TXT"); }, eResult::Incomplete},
        {"the folder removed", [](const QString& s) { QDir(s).removeRecursively(); }, eResult::Vanished},
        {"the folder replaced",
         [](const QString& s) {
             // The new folder has the same path but is not the one that was made, so the result is
             // Vanished and not Incomplete: identity decides before contents do.
             QDir(s).removeRecursively();
             WriteFile(s + "/A.DAT", "someone else's");
         },
         eResult::Vanished},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = Path(QStringLiteral("show"));
        // Starts each case afresh: the first one puts B.DAT into the target, which would upset the
        // listings of the later ones.
        QDir(target).removeRecursively();
        WriteFile(target + "/A.DAT", "old a");
        WriteFile(target + "/KEEP.TXT", "kept");
        // Kept outside the inner scope because the path is checked after the staging folder's
        // destructor has run.
        QString staging;
        {
            cStagingFolder folder(target);
            ASSERT_TRUE(folder.IsValid());
            staging = folder.Path();
            // The names passed are those about to be written anew; KEEP.TXT is not among them and
            // is therefore the file carried over.
            ASSERT_TRUE(folder.CarryOver({"A.DAT", "B.DAT"}));
            WriteFile(staging + "/A.DAT", "new a");
            WriteFile(staging + "/B.DAT", "new b");
            folder.AddWritten({"A.DAT", "B.DAT"});
            c.meanwhile(staging);
            EXPECT_EQ(folder.Replace(), c.result);
        }
        if (c.result == eResult::Done) {
            EXPECT_EQ(Entries(target), (QStringList{"A.DAT", "B.DAT", "KEEP.TXT"}));
            EXPECT_EQ(ReadFile(target + "/A.DAT"), "new a");
        } else {
            EXPECT_EQ(Entries(target), (QStringList{"A.DAT", "KEEP.TXT"}));
            EXPECT_EQ(ReadFile(target + "/A.DAT"), "old a");
        }
        // After Done the staging folder has become the target, and after most failures it is
        // removed; only the folder put there by someone else stays.
        EXPECT_EQ(QFileInfo::exists(staging), QString(c.name) == "the folder replaced");
        QDir(staging).removeRecursively();
    }
}

// A new name is taken only when nothing has it, folder or file.
TEST_F(FileStorageTest, AStagingFolderTakesANewNameOnlyWhenNothingHasIt)
{
    WriteFile(Path("shows/SHOW0000"), "a plain file");
    // An empty folder is the delicate case, because a plain POSIX rename of a folder onto an empty
    // one succeeds and replaces it.
    ASSERT_TRUE(QDir().mkpath(Path("shows/SHOW0001")));
    cStagingFolder folder(Path("shows/SHOW0000"));
    ASSERT_TRUE(folder.IsValid());
    WriteFile(folder.Path() + "/NVDATA.DAT", "state");
    folder.AddWritten({"NVDATA.DAT"});
    // Taken does not use up the staging folder: the same object is offered the next name until one
    // is free, with its contents intact.
    EXPECT_EQ(folder.PlaceAsNew(Path("shows/SHOW0000")), cStagingFolder::eResult::Taken);
    EXPECT_EQ(folder.PlaceAsNew(Path("shows/SHOW0001")), cStagingFolder::eResult::Taken);
    EXPECT_EQ(folder.PlaceAsNew(Path("shows/SHOW0002")), cStagingFolder::eResult::Done);
    EXPECT_EQ(Entries(Path("shows")), (QStringList{"SHOW0000", "SHOW0001", "SHOW0002"}));
    EXPECT_EQ(ReadFile(Path("shows/SHOW0000")), "a plain file");
    EXPECT_EQ(Entries(Path("shows/SHOW0001")), QStringList{});
    EXPECT_EQ(ReadFile(Path("shows/SHOW0002/NVDATA.DAT")), "state");
}
