// The generated model data files among the resources: the image envelope byte by byte, the checksum as
// zlib computes it, and the reader's acceptance with the checksum test on.
#include "ModelDataFiles.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "SceneManager.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>

namespace {

std::uint32_t Word(const QByteArray& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<UBYTE>(bytes[static_cast<qsizetype>(offset + i)])) << (8 * i);
    return value;
}

} // namespace

TEST(ModelData, EachFileIsAWholeCurrentLayoutImageOfItsModel)
{
    const std::pair<const char*, UBYTE> expected[] = {
        {"KXP1.DAT", 11}, {"KXP2.DAT", 12}, {"KXP3.DAT", 13}, {"KXPR.DAT", 14}};
    ASSERT_EQ(std::size(ModelData::kFiles), std::size(expected));
    for (const auto& [name, boxID] : expected) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(":/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_EQ(bytes.size(), 131072);
        EXPECT_EQ(static_cast<UBYTE>(bytes[0]), 0xA1);
        EXPECT_EQ(Word(bytes, 4), boxID);
        EXPECT_EQ(static_cast<UBYTE>(bytes[512]), 0xFF);
        const std::size_t sentinels[] = {516,   1340,  42336, 43108, 43880, 80484, 81748,
                                         83688, 83712, 83748, 85224, 85272, 88072, 90864};
        for (std::size_t n = 1; n <= 14; ++n)
            EXPECT_EQ(Word(bytes, sentinels[n - 1]), 0xA5A5A500u + n) << "sentinel " << n;
        // Beyond the body the files hold the fill, as the console's images do.
        EXPECT_EQ(bytes.mid(98344, 131068 - 98344), QByteArray(131068 - 98344, char(0xFF)));

        const auto* data = reinterpret_cast<const Bytef*>(bytes.constData());
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), data + 516, 131068 - 516);
        EXPECT_EQ(Word(bytes, 131068), static_cast<std::uint32_t>(crc));

        cNVData record;
        EXPECT_EQ(cSceneManager::InitSceneFromResource(&record, QString::fromLatin1(name)), 0);
        EXPECT_TRUE(record.IsValid()) << record.GetErrorText();
        EXPECT_EQ(record.mData.mHeader.mFields.mBoxID, boxID);
    }
}

TEST(ModelData, EveryModelGetsItsOwnDefaultState)
{
    // The desks differ in their layers and local inputs, so no two files may be the same.
    QList<QByteArray> images;
    for (const ModelData::sModelDataFile& file : ModelData::kFiles) {
        QFile in(QStringLiteral(":/") + QString::fromLatin1(file.mName));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray body = in.readAll().mid(516);
        EXPECT_FALSE(images.contains(body)) << file.mName;
        images << body;
    }
}

// A model's default state has no gangs: every channel's gang byte says "in no gang" (255). A 0 would
// put every channel into gang 1.
TEST(ModelData, EveryChannelOfTheDefaultStateIsInNoGang)
{
    for (const ModelData::sModelDataFile& file : ModelData::kFiles) {
        SCOPED_TRACE(file.mName);
        cNVData record;
        ASSERT_EQ(cSceneManager::InitSceneFromResource(&record, QString::fromLatin1(file.mName)), 0);
        for (std::size_t c = 0; c < NVImage::kNumChannels; ++c)
            EXPECT_EQ(record.mData.mChannels[c].mGang, 255) << "channel " << c;
        for (const sNVGang& gang : record.mData.mGangs)
            EXPECT_EQ(gang.mBits, 0u);
    }
}

// Offline work starts from these files: each holds the analysers' defaults (a 0 dB trim and mid-range
// average and maximum hold, the first analyser on PAFL, the second on the selected channel), so the
// analyser page starts offline as it does on a console.
TEST(ModelData, EachModelHoldsTheAnalyserDefaults)
{
    const UBYTE entries[NVImage::kNumRTAEntries][NVImage::kRTAEntrySize] = {
        {0x00, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0xBA, 0x00, 0x00, 0xFF},
        {0x5A, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0xBA, 0x01, 0x01, 0xFF},
    };
    for (const ModelData::sModelDataFile& file : ModelData::kFiles) {
        SCOPED_TRACE(file.mName);
        cNVData record;
        ASSERT_EQ(cSceneManager::InitSceneFromResource(&record, QString::fromLatin1(file.mName)), 0);
        for (std::size_t e = 0; e < NVImage::kNumRTAEntries; ++e)
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&record.mData.mRTA.mEntries[e]), NVImage::kRTAEntrySize),
                      QByteArray(reinterpret_cast<const char*>(entries[e]), NVImage::kRTAEntrySize))
                << "analyser " << e;
        EXPECT_EQ(record.mData.mRTA.mWord, 0x9400);
    }
}
