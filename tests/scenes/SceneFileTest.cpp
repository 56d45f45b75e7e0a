// Reading a scene file into a state record: a whole image is read with its checks; a missing or short
// file, or an image its checks refuse, is refused and leaves the record as it was.
#include "SceneManager.h"

#include "LogCapture.h"
#include "NVData.h"
#include "NVImageLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Image = std::vector<UBYTE>;

// Sets the name before serialising, since CopyImage hands out the serialised bytes. The buffer
// must already have the full image size, as CopyImage gets only a pointer.
Image ValidImage()
{
    cNVData record;
    record.InitialiseEmptyRecord();
    record.SetName("On Disk");
    record.SerialiseScene();
    Image image(NVImage::kImageSize);
    record.CopyImage(image.data());
    return image;
}

// The file is closed when it goes out of scope on return, so its contents are complete before the
// caller reads the path. A failed open is reported but does not stop the test.
QString Write(const QTemporaryDir& dir, const char* name, const Image& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

// A record that is recognisably not what any of the files hold.
std::unique_ptr<cNVData> MarkedRecord()
{
    auto record = std::make_unique<cNVData>();
    record->mData.mHeader.mFields.mBoxID = 77;
    record->mData.mConfigByte = 0x5A;
    return record;
}

} // namespace

// Each case gets a fresh marked record and its own log. A refusal must leave the record's data
// equal, byte for byte, to a copy taken before the call, while the error text is set.
TEST(SceneFile, AWholeImageIsReadWithItsChecksAndARefusedOneKeepsTheRecord)
{
    QTemporaryDir dir;
    const Image good = ValidImage();
    Image badCRC = good;
    // Flips one bit after serialising, so the data no longer matches the checksum stored with it.
    badCRC[NVImage::kChannelsOffset + 3] ^= 0x01;
    Image longer = good;
    // The extra 100 bytes give the 131172 in the expected log line: 131072 + 100.
    longer.resize(NVImage::kImageSize + 100, 0x11);
    const Image noSentinels(NVImage::kImageSize, 0xFF);

    struct Case {
        const char* name;
        Image bytes;
        int result;
        const char* logged; // a line that must be among the logged texts, or null for none at all
    };
    const Case cases[] = {
        {"SCENE000.DAT", good, 0, nullptr},
        {"SCENE001.DAT", longer, 0, "131172 bytes, expected 131072 - reading the first image only"},
        {"SCENE002.DAT", badCRC, cSceneManager::kSceneFileRefused, "Scene contains invalid checksum"},
        {"SCENE003.DAT", noSentinels, cSceneManager::kSceneFileRefused,
         "cNVData::DeserialiseScene: No valid sentinels found - invalid scene data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto record = MarkedRecord();
        const auto before = std::make_unique<sNVData>(record->mData);
        const QString path = Write(dir, c.name, c.bytes);
        EXPECT_EQ(cSceneManager::InitSceneFromPath(record.get(), path), c.result);
        EXPECT_EQ(record->IsValid(), c.result == 0);
        // A case may log several lines; they are joined so that the expected text can be found in
        // any of them.
        const QString logged = log.Texts().join('\n');
        if (c.logged)
            EXPECT_TRUE(logged.contains(QString::fromLatin1(c.logged))) << logged.toStdString();
        else
            EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
        if (c.result == 0) {
            EXPECT_EQ(record->GetSceneName(), "On Disk");
            EXPECT_TRUE(record->GetErrorText().empty());
        } else {
            EXPECT_EQ(std::memcmp(before.get(), &record->mData, sizeof(sNVData)), 0);
            EXPECT_FALSE(record->GetErrorText().empty());
            // The logged reason is compared with the record's own error text, so the two have to
            // agree.
            EXPECT_TRUE(logged.contains(QStringLiteral("InitSceneFromPath(Scene,%1) refused: %2")
                                            .arg(path, QString::fromStdString(record->GetErrorText()))))
                << logged.toStdString();
        }
    }
}

TEST(SceneFile, AMissingOrShortFileIsRefusedAndTheRecordKept)
{
    QTemporaryDir dir;
    const Image good = ValidImage();
    // Ends where the checksum would begin, so even a file with all the data before it counts as
    // short.
    const Image shortImage(good.begin(), good.begin() + NVImage::kCRCOffset);
    const QString shortPath = Write(dir, "SCENE004.DAT", shortImage);
    // Only the path is formed; nothing is written there.
    const QString missingPath = dir.filePath("SCENE005.DAT");

    const std::pair<QString, int> cases[] = {{shortPath, cSceneManager::kSceneFileShort},
                                             {missingPath, cSceneManager::kSceneFileUnreadable}};
    for (const auto& [path, result] : cases) {
        SCOPED_TRACE(path.toStdString());
        LogCapture log;
        auto record = MarkedRecord();
        const auto before = std::make_unique<sNVData>(record->mData);
        EXPECT_EQ(cSceneManager::InitSceneFromPath(record.get(), path), result);
        EXPECT_FALSE(record->IsValid());
        EXPECT_EQ(std::memcmp(before.get(), &record->mData, sizeof(sNVData)), 0);
        // Both failures log exactly one line with the same beginning, so only the result code
        // tells a short file from an unreadable one.
        ASSERT_EQ(log.Texts().size(), 1);
        EXPECT_TRUE(log.Texts().at(0).startsWith(QStringLiteral("InitSceneFromPath(Scene,%1) FAILED").arg(path)))
            << log.Texts().at(0).toStdString();
    }
}

// The expected line shows the lookup: ":/" is put before the bare name, and the resulting path
// goes through the same reader as a file on disk. A name that is not there gives -2.
TEST(SceneFile, AResourceNameIsLookedUpAtTheResourceRoot)
{
    LogCapture log;
    cNVData record;
    EXPECT_EQ(cSceneManager::InitSceneFromResource(&record, "NOSUCH.DAT"), -2);
    EXPECT_EQ(log.Texts(), QStringList{"InitSceneFromPath(Scene,:/NOSUCH.DAT) FAILED"});
}
