// CRC-32 of state and library images: the standard reflected CRC-32, its ranges and its refusals.
#include "NVDataBase.h"

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

// Checks the image checksum against known values and against zlib's crc32 as an independent
// reference. CalcCRC takes an index range whose end is exclusive, while CalcSceneCRC takes only a
// start and stops before the stored word at 0x1FFFC. CRC32Update reaches the same sum one byte at
// a time, starting from 0. An empty or reversed range yields 0 without a log line; a null buffer
// yields 0xFFFFFFFF with one.
TEST(CRCTest, KnownValuesAndTheRunningStepAgree)
{
    const UBYTE abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(cNVDataBase::CalcCRC(abc, 0, 3), 0x352441C2u);
    EXPECT_EQ(cNVDataBase::CalcCRC(abc, 1, 3), static_cast<std::uint32_t>(crc32(0L, abc + 1, 2)));
    std::uint32_t running = 0;
    for (UBYTE b : abc)
        running = CRC32Update(running, b);
    EXPECT_EQ(running, 0x352441C2u);
    EXPECT_EQ(CRC32Update(0, 0), 0xD202EF8Du);
}

TEST(CRCTest, EmptyAndRefusedRanges)
{
    const UBYTE bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    LogCapture log;
    EXPECT_EQ(cNVDataBase::CalcCRC(bytes, 4, 4), 0u);
    EXPECT_EQ(cNVDataBase::CalcCRC(bytes, 5, 4), 0u);
    EXPECT_TRUE(log.Texts().isEmpty());

    EXPECT_EQ(cNVDataBase::CalcSceneCRC(nullptr, 516), 0xFFFFFFFFu);
    EXPECT_EQ(log.Texts(), QStringList{"CalcSceneCRC: pBuf is nullptr"});
}

TEST(CRCTest, SceneChecksumCoversFromStartUpToTheStoredWord)
{
    std::vector<UBYTE> image(cNVDataBase::kSceneImageSize);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<UBYTE>(i * 7 + 3);
    // The length is 0x1FFFC minus the start: 131068 - 516 = 130552 bytes. A start of 0x1FFFB
    // leaves one byte, and from 0x1FFFC on nothing is left.
    const struct {
        int start;
        std::uint32_t expected;
    } cases[] = {
        {516, static_cast<std::uint32_t>(crc32(0L, image.data() + 516, 130552))},
        {20, static_cast<std::uint32_t>(crc32(0L, image.data() + 20, 0x1FFFC - 20))},
        {0x1FFFB, static_cast<std::uint32_t>(crc32(0L, image.data() + 0x1FFFB, 1))},
        {0x1FFFC, 0},
        {0x20000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cNVDataBase::CalcSceneCRC(image.data(), c.start), c.expected) << c.start;

    // Bytes at and after the stored word do not count.
    image[0x1FFFC] ^= 0xFF;
    EXPECT_EQ(cNVDataBase::CalcSceneCRC(image.data(), 516), cases[0].expected);
}
