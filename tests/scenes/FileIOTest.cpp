// Folder copy and comparison on real folders.
#include "FileIO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, since opening a file for writing does not create them. A failed
// ASSERT leaves only this helper, so the calling test runs on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker text stands for a file that cannot be opened, so a missing file fails a comparison
// differently from an empty one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FileIOTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mSource = mDir.filePath("source");
        WriteFile(mSource + "/SHOW.DAT", "show");
        WriteFile(mSource + "/NVDATA.DAT", QByteArray(3000, '\x5a'));
        WriteFile(mSource + "/.hidden", "hidden");
    }

    QTemporaryDir mDir;
    QString mSource;
};

} // namespace

TEST_F(FileIOTest, CopiesThePlainFilesIntoANewFolder)
{
    const QString target = mDir.filePath("a/b/copy");
    // Neither a nor b exists yet, so the copy has to make the whole path. The result is 1 even at
    // verify 2 although .hidden stays behind: the check does not count hidden files.
    EXPECT_EQ(cFileIO::CopyDirectory(mSource, target, 2), 1);
    EXPECT_EQ(ReadFile(target + "/SHOW.DAT"), "show");
    EXPECT_EQ(ReadFile(target + "/NVDATA.DAT"), QByteArray(3000, '\x5a'));
    EXPECT_FALSE(QFile::exists(target + "/.hidden"));
}

TEST_F(FileIOTest, SubFoldersAreNotCopiedSoOnlyAnUnverifiedCopySucceeds)
{
    WriteFile(mSource + "/Sub/inner.dat", "inner");
    // The files arrive in all three cases; with verify 1 or 2 the absent Sub turns the result into
    // 0, and the copied files stay.
    struct sCase {
        int verify;
        int expected;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}};
    for (const sCase& c : cases) {
        // A fresh target for each round, because files left by an earlier one would make the copy
        // fail.
        const QString target = mDir.filePath(QStringLiteral("copy%1").arg(c.verify));
        EXPECT_EQ(cFileIO::CopyDirectory(mSource, target, c.verify), c.expected) << "verify " << c.verify;
        EXPECT_TRUE(QFile::exists(target + "/SHOW.DAT"));
        EXPECT_FALSE(QFile::exists(target + "/Sub"));
    }
}

TEST_F(FileIOTest, AnExistingFileIsNeverOverwritten)
{
    const QString target = mDir.filePath("busy");
    WriteFile(target + "/SHOW.DAT", "mine");
    WriteFile(target + "/NVDATA.DAT", "mine too");
    EXPECT_EQ(cFileIO::CopyDirectory(mSource, target, 0), 0);
    EXPECT_EQ(ReadFile(target + "/SHOW.DAT"), "mine");
    EXPECT_EQ(ReadFile(target + "/NVDATA.DAT"), "mine too");

    // A missing source also gives 0, and leaves no empty target folder.
    EXPECT_EQ(cFileIO::CopyDirectory(mDir.filePath("missing"), mDir.filePath("out"), 0), 0);
    EXPECT_FALSE(QDir(mDir.filePath("out")).exists());
}

TEST_F(FileIOTest, ComparisonByNamesOrByContents)
{
    const QString other = mDir.filePath("other");
    // Same name and length as the source's "show", so only the bytes differ.
    WriteFile(other + "/SHOW.DAT", "SHOW");
    WriteFile(other + "/NVDATA.DAT", QByteArray(3000, '\x5a'));
    EXPECT_TRUE(cFileIO::CompareDirectories(mSource, other, false));
    EXPECT_FALSE(cFileIO::CompareDirectories(mSource, other, true));

    WriteFile(other + "/SHOW.DAT.bak", "x");
    EXPECT_FALSE(cFileIO::CompareDirectories(mSource, other, false));

    // Two missing folders count as equal, whereas a missing file below never equals an existing
    // one.
    EXPECT_TRUE(cFileIO::CompareDirectories(mDir.filePath("none1"), mDir.filePath("none2"), true));
    EXPECT_TRUE(cFileIO::CompareFiles(mSource + "/NVDATA.DAT", other + "/NVDATA.DAT"));
    EXPECT_FALSE(cFileIO::CompareFiles(mSource + "/SHOW.DAT", other + "/SHOW.DAT"));
    EXPECT_FALSE(cFileIO::CompareFiles(mSource + "/SHOW.DAT", mDir.filePath("none")));
}
