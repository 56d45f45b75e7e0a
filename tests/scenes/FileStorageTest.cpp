// The file storage on real folders: the atomic save and its failures (a size limit in a child process,
// since permission bits stop nothing for root), the load, deletion, the application's folders, the
// working folder's checks and the members the screens use.
#include "FileIO.h"
#include "FileStorageFormat.h"
#include "LogCapture.h"
#include "StorageFixture.h"

#include <QMetaEnum>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileStorageTest : public StorageFixture
{
};

// Runs SaveToFile in a child whose files may not grow beyond Limit bytes (SIGXFSZ ignored, so the
// write fails instead of killing it). The child's result, or 99 when it did not end normally.
int SaveUnderSizeLimit(const QByteArray& data, const QString& path, rlim_t Limit)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{Limit, Limit};
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(98);
        _exit(-cFileIO::SaveToFile(data, path));
    }
    int status = 0;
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
    EXPECT_EQ(Entries(Path("show")), QStringList{"SHOW.DAT"});
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
}

TEST_F(FileStorageTest, ASaveThatCannotOpenCreatesNothing)
{
    WriteFile(Path("plain"), "a file, not a folder");
    const QString cases[] = {Path("missing/x.dat"), Path("plain/x.dat")};
    for (const QString& target : cases) {
        LogCapture log;
        EXPECT_EQ(cFileIO::SaveToFile("bytes", target), -1) << target.toStdString();
        EXPECT_EQ(log.Count("SaveToFile Cannot open file: " + target), 1) << log.Texts().join('\n').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Path("missing")));
    EXPECT_EQ(ReadFile(Path("plain")), "a file, not a folder");
}

TEST_F(FileStorageTest, AFailedWriteOrCommitKeepsTheOldFileAndNoTemporaryFile)
{
    // 100,000 bytes exceed a write buffer; 12,000 would fit one, whose flush failure at the commit
    // Qt loses. Either way nothing partial replaces the old file.
    const QByteArray old(5000, 'o');
    for (const int size : {100000, 12000}) {
        const QString folder = Path(QStringLiteral("limit%1").arg(size));
        WriteFile(folder + "/NVDATA.DAT", old);
        const int result = SaveUnderSizeLimit(QByteArray(size, 'n'), folder + "/NVDATA.DAT", 10000);
        EXPECT_TRUE(result == -2 || result == -3) << "size " << size << ": " << result;
        EXPECT_EQ(ReadFile(folder + "/NVDATA.DAT"), old) << "size " << size;
        EXPECT_EQ(Entries(folder), QStringList{"NVDATA.DAT"}) << "size " << size;
    }
}

TEST_F(FileStorageTest, LoadReadsUpToTheLimitOrEverything)
{
    const QByteArray hundred(100, 'h');
    WriteFile(Path("short.dat"), hundred);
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
        QByteArray out("previous");
        EXPECT_EQ(cFileIO::LoadFromFile(out, Path(c.mFile), c.mMaxLength), 0) << c.mFile;
        EXPECT_EQ(out, c.mExpected) << c.mFile << " " << c.mMaxLength;
    }

    LogCapture log;
    QByteArray out("previous");
    EXPECT_EQ(cFileIO::LoadFromFile(out, Path("none.dat"), 0), -1);
    EXPECT_EQ(out, "previous");
    EXPECT_EQ(log.Count("LoadFromFile Cannot open path: " + Path("none.dat")), 1);
}

TEST_F(FileStorageTest, DeletionReportsAndLogsFailures)
{
    WriteFile(Path("gone.dat"), "x");
    WriteFile(Path("tree/a/b.dat"), "x");
    EXPECT_EQ(cFileIO::DeleteFile(Path("gone.dat")), 0);
    EXPECT_EQ(cFileIO::RemoveDirectory(Path("tree")), 0);
    EXPECT_EQ(Entries(Path("")), (QStringList{"home", "tmp"}));

    LogCapture log;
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
    ASSERT_TRUE(data.startsWith(Path("home/"))) << data.toStdString();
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

    for (const char* name : {"KXP-LIB", "KXP-SCN", "KXP-SHW"}) {
        const QString sub = working + "/" + name;
        ASSERT_TRUE(QDir(sub).removeRecursively());
        WriteFile(sub, "a file where a folder belongs");
        EXPECT_FALSE(cFileIO::IsValidWorkingDirectory(working)) << name;
        EXPECT_FALSE(cFileIO::CreateValidWorkingDirectory(working)) << name;
        EXPECT_EQ(ReadFile(sub), "a file where a folder belongs") << name;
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
    const QString quoted = Path("a\"b");
    WriteFile(quoted + "/SHOW.DAT", "x");
    cFileIO fileIO;
    cUrlCatcher catcher;

    fileIO.revealInFileBrowser(quoted);
    fileIO.revealInFileBrowser(quoted + "/SHOW.DAT", true);
    fileIO.revealInFileBrowser(quoted + "/SHOW.DAT", false);
    ASSERT_EQ(catcher.mUrls.size(), 3);
    for (const QUrl& url : catcher.mUrls)
        EXPECT_EQ(url.toLocalFile(), quoted) << url.toString().toStdString();
}

TEST_F(FileStorageTest, TheScreensSeeTheLabelTheStatusesAndTheWatcher)
{
    cFileIO fileIO;
    EXPECT_EQ(fileIO.property("revealFileString").toString(), QStringLiteral("Show in Finder"));
    EXPECT_EQ(fileIO.property("fileSystemWatcher").value<QFileSystemWatcher*>(), fileIO.fileSystemWatcher());
    EXPECT_TRUE(fileIO.fileSystemWatcher()->directories().isEmpty());

    const QMetaEnum statuses = QMetaEnum::fromType<cFileIO::eFileStatus>();
    EXPECT_EQ(statuses.keyToValue("CANNOT_OPEN"), -1);
    EXPECT_EQ(statuses.keyToValue("SUCCESS"), 0);
    EXPECT_EQ(statuses.keyToValue("ALREADY_EXISTS"), 1);
}
