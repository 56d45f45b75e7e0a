// The zipped share of a show folder on real folders: the archive is read back with libzip, its
// central directory's flags from the bytes, and the desktop's URL opener is captured.
#include "FileIO.h"
#include "LogCapture.h"
#include "MacFileSharer.h"
#include "StorageFixture.h"

#include <QQuickItem>

#include <algorithm>
#include <map>
#include <vector>
#include <zip.h>

namespace {

// A folder is an entry as well: its name ends in a slash and its data is empty.
struct sEntry {
    QByteArray mName;
    QByteArray mData;
};

// The archive's entries in their order, with the contents of the files.
std::vector<sEntry> ReadArchive(const QString& path)
{
    std::vector<sEntry> entries;
    int code = 0;
    // An archive that cannot be opened yields an empty list, which then fails the callers' checks
    // on names or counts.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // The raw flag returns the name's bytes as stored; otherwise libzip could convert them and
        // hide how they were written.
        sEntry entry{zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW), {}};
        zip_stat_t stat;
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (file && zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0) {
            // stat.size is the uncompressed size. The buffer must have that length before
            // zip_fread writes into it.
            entry.mData.resize(qsizetype(stat.size));
            zip_fread(file, entry.mData.data(), stat.size);
        }
        if (file)
            zip_fclose(file);
        entries.push_back(entry);
    }
    // Closes the archive without writing anything back, which suits one that was only read.
    zip_discard(archive);
    return entries;
}

QList<QByteArray> Names(const std::vector<sEntry>& entries)
{
    QList<QByteArray> names;
    for (const sEntry& entry : entries)
        names << entry.mName;
    return names;
}

// The general-purpose flags of each central-directory record, by entry name.
std::map<QByteArray, quint16> CentralFlags(const QByteArray& archive)
{
    std::map<QByteArray, quint16> flags;
    // ZIP stores numbers with the low byte first: the bytes 00 08 give 0x0800. The cast to uchar
    // keeps bytes above 0x7f from being extended with their sign.
    const auto word = [&](qsizetype at) { return quint16(uchar(archive[at]) | uchar(archive[at + 1]) << 8); };
    // Each record begins with this signature and has 46 fixed bytes, with the flags at offset 8,
    // the name's length at 28 and the name itself right after them. The size check keeps these
    // reads inside the data, and the next search starts just past the signature.
    for (qsizetype at = archive.indexOf("PK\x01\x02"); at >= 0 && at + 46 <= archive.size();
         at = archive.indexOf("PK\x01\x02", at + 4))
        flags[archive.mid(at + 46, word(at + 28))] = word(at + 8);
    return flags;
}

// Bit 11, value 2048, marks an entry's name as UTF-8 in the ZIP format.
constexpr quint16 kUtf8NameFlag = 1 << 11;

class ZipShareTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // The three files and the folder "sub" make four archive entries, the number that later
        // tests build on.
        mShow = Path("work/KXP-SHW/SHOW0001");
        WriteFile(mShow + "/SHOW.DAT", "Main Show");
        WriteFile(mShow + "/NVDATA.DAT", QByteArray(4000, '\x5a'));
        WriteFile(mShow + "/sub/a.dat", "inner");
    }
    // Expects the name as it ends up on disk; characters that ZipAndShare replaces must already be
    // replaced here.
    QString Archive(const QString& name) const { return cMacFileSharer::SharingFolder() + "/" + name + ".zip"; }

    QString mShow;
    QQuickItem mAnchor;
    cUrlCatcher mCatcher;
};

} // namespace

TEST_F(ZipShareTest, TheShowFolderIsArchivedUnderRelativeNamesAndShown)
{
    LogCapture log;
    // An empty string means success; a failure returns its message as text.
    EXPECT_EQ(cMacFileSharer::ZipAndShare(mShow, "Main Show", &mAnchor), QString());
    const QString archive = Archive("Main Show");
    EXPECT_EQ(archive, Path("tmp/") + QCoreApplication::applicationName() + "/MorvaneFileSharer/Main Show.zip");

    const std::vector<sEntry> entries = ReadArchive(archive);
    const QList<QByteArray> names = Names(entries);
    // The order of a folder listing is not fixed, so the set of names is compared sorted. The
    // unsorted list is kept for the next check, where a folder has to come before its contents.
    QList<QByteArray> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<QByteArray>{"NVDATA.DAT", "SHOW.DAT", "sub/", "sub/a.dat"}));
    EXPECT_LT(names.indexOf("sub/"), names.indexOf("sub/a.dat"));
    for (const sEntry& entry : entries) {
        if (!entry.mName.endsWith('/')) {
            EXPECT_EQ(entry.mData, ReadFile(mShow + "/" + entry.mName)) << entry.mName.constData();
        }
    }

    // The copy the user is shown sits in the temporary folder under the archive's own name.
    EXPECT_EQ(mCatcher.mUrls, QList<QUrl>{QUrl::fromLocalFile(QDir::tempPath())});
    // Compares bytes, so the copy must be the complete archive and not merely a file of that name.
    EXPECT_EQ(ReadFile(QDir::tempPath() + "/Main Show.zip"), ReadFile(archive));
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
}

TEST_F(ZipShareTest, NamesOutsideAsciiAreStoredAsUtf8AndFlagged)
{
    WriteFile(mShow + QString::fromUtf8("/Café.dat"), "x");
    ASSERT_EQ(cMacFileSharer::ZipAndShare(mShow, "Show", &mAnchor), QString());
    const auto flags = CentralFlags(ReadFile(Archive("Show")));
    // The name has to be found first, because at() throws for a missing key. The bytes c3 a9 are
    // "é" in UTF-8.
    ASSERT_EQ(flags.count("Caf\xc3\xa9.dat"), 1u);
    EXPECT_EQ(flags.at("Caf\xc3\xa9.dat") & kUtf8NameFlag, kUtf8NameFlag);
    // Plain ASCII names read the same in any encoding; libzip leaves their flag clear.
    EXPECT_EQ(flags.size(), 5u);
}

TEST_F(ZipShareTest, ASecondShareOfTheSameNameReplacesTheArchive)
{
    ASSERT_EQ(cMacFileSharer::ZipAndShare(mShow, "Show", &mAnchor), QString());
    // The extra file tells the second archive from the first: had the old one been left in place,
    // SCENE000.DAT would be missing from it.
    WriteFile(mShow + "/SCENE000.DAT", "scene");
    ASSERT_EQ(cMacFileSharer::ZipAndShare(mShow, "Show", &mAnchor), QString());
    // One file only: the second share adds no further archive and leaves no working file behind.
    EXPECT_EQ(Entries(cMacFileSharer::SharingFolder()), QStringList{"Show.zip"});
    EXPECT_TRUE(Names(ReadArchive(Archive("Show"))).contains("SCENE000.DAT"));
    EXPECT_EQ(mCatcher.mUrls.size(), 2);
}

TEST_F(ZipShareTest, ANameNeverLeadsOutOfTheSharingFolder)
{
    struct sCase {
        const char* mName;
        // In "../x" both dots and the slash each become an underscore, giving "___x". A dot inside
        // the name stays, as in "v1.2".
        const char* mArchive;
    } const cases[] = {{"../x", "___x.zip"}, {"a/b\\c", "a_b_c.zip"}, {".hidden", "_hidden.zip"}, {"v1.2", "v1.2.zip"}};
    for (const sCase& c : cases) {
        ASSERT_EQ(cMacFileSharer::ZipAndShare(mShow, c.mName, &mAnchor), QString()) << c.mName;
        EXPECT_TRUE(QFileInfo::exists(cMacFileSharer::SharingFolder() + "/" + c.mArchive)) << c.mName;
    }
    // Four names give four separate archives, and the next check finds nothing written beside the
    // sharing folder.
    EXPECT_EQ(Entries(cMacFileSharer::SharingFolder()).size(), 4);
    EXPECT_EQ(Entries(cFileIO::WritableTempPath()), QStringList{"MorvaneFileSharer"});
}

TEST_F(ZipShareTest, SymbolicLinksAreSkipped)
{
    // Following this link would lead back into the folder that contains the show, and so round in
    // a circle. The other two cover a link to a folder elsewhere and one to a plain file of the
    // same show.
    ASSERT_TRUE(QFile::link("..", mShow + "/parent"));
    ASSERT_TRUE(QFile::link(Path("home"), mShow + "/sub/elsewhere"));
    ASSERT_TRUE(QFile::link(mShow + "/SHOW.DAT", mShow + "/alias.dat"));
    LogCapture log;
    ASSERT_EQ(cMacFileSharer::ZipAndShare(mShow, "Show", &mAnchor), QString());
    QList<QByteArray> names = Names(ReadArchive(Archive("Show")));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QList<QByteArray>{"NVDATA.DAT", "SHOW.DAT", "sub/", "sub/a.dat"}));
    for (const char* link : {"/parent", "/sub/elsewhere", "/alias.dat"})
        EXPECT_EQ(log.Count("SpiderDirectory Skipped symbolic link: " + mShow + link), 1) << link;
}

TEST_F(ZipShareTest, FailuresAreReportedAndNothingIsShared)
{
    LogCapture log;
    const QString missing = cMacFileSharer::ZipAndShare(Path("work/KXP-SHW/SHOW0009"), "Gone", &mAnchor);
    EXPECT_EQ(missing, QStringLiteral("Failed to open input directory: No such file or directory"));
    // The logged text has no space after the colon, unlike the returned one.
    EXPECT_EQ(log.Count("SpiderDirectory Failed to open input directory:No such file or directory"), 1);
    // A failed share must not leave an archive behind under the requested name.
    EXPECT_FALSE(QFileInfo::exists(Archive("Gone")));

    // A folder where the archive belongs can be neither deleted nor replaced.
    QDir().mkpath(Archive("Blocked"));
    const QString blocked = cMacFileSharer::ZipAndShare(mShow, "Blocked", &mAnchor);
    // Only the beginning is compared, since the reason after the colon comes from the library or
    // the system.
    EXPECT_TRUE(blocked.startsWith("Failed to open output file " + Archive("Blocked") + ": "))
        << blocked.toStdString();
    EXPECT_EQ(log.Count("ZipDirectory Failed to open output file"), 1);

    EXPECT_TRUE(mCatcher.mUrls.isEmpty());
    // Only the application's own folder is there, so no copy for the user was made for either
    // failure.
    EXPECT_EQ(Entries(QDir::tempPath()), QStringList{QCoreApplication::applicationName()});
}

TEST_F(ZipShareTest, WithoutAnAnchorTheArchiveIsMadeButNotShown)
{
    // No name is passed here; the archive takes that of the folder itself, SHOW0001.
    EXPECT_EQ(cMacFileSharer::ShareDirectory(mShow, nullptr), QString());
    EXPECT_EQ(Names(ReadArchive(Archive("SHOW0001"))).size(), 4);
    EXPECT_TRUE(mCatcher.mUrls.isEmpty());
}
