// Records and images for the state tests: a record with distinct bytes everywhere, sentinel fields
// set, and images serialised over a chosen fill.
#pragma once

#include "NVData.h"
#include "StateImage.h"

#include <cstring>
#include <memory>
#include <vector>

namespace StateFixtures {

using Image = std::vector<UBYTE>;

inline void SetSentinels(sNVData& r)
{
    std::uint32_t* fields[] = {&r.mSentinel1,  &r.mSentinel2,  &r.mSentinel3,  &r.mSentinel4, &r.mSentinel5,
                               &r.mSentinel6,  &r.mSentinel7,  &r.mSentinel8,  &r.mSentinel9, &r.mSentinel10,
                               &r.mSentinel11, &r.mSentinel12, &r.mSentinel13, &r.mSentinel14};
    for (std::size_t n = 1; n <= NVImage::kNumSentinels; ++n)
        *fields[n - 1] = NVImage::SentinelValue(n);
}

// Every byte non-zero and neighbours distinct, so a misplaced or dropped field shows.
inline std::unique_ptr<sNVData> PatternRecord(unsigned seed = 0)
{
    auto record = std::make_unique<sNVData>();
    auto* bytes = reinterpret_cast<UBYTE*>(record.get());
    for (std::size_t i = 0; i < sizeof(sNVData); ++i)
        bytes[i] = static_cast<UBYTE>((i * 131 + 17 + seed * 7) % 251 + 1);
    SetSentinels(*record);
    return record;
}

inline std::unique_ptr<sNVData> ZeroRecord()
{
    auto record = std::make_unique<sNVData>();
    std::memset(record.get(), 0, sizeof(sNVData));
    return record;
}

inline Image Serialised(const sNVData& record, UBYTE fill = NVImage::kFillByte)
{
    Image image(NVImage::kImageSize, fill);
    SerialiseStateImage(record, image.data());
    return image;
}

inline std::uint32_t Word(const Image& image, std::size_t offset)
{
    return std::uint32_t(image[offset]) | std::uint32_t(image[offset + 1]) << 8 |
           std::uint32_t(image[offset + 2]) << 16 | std::uint32_t(image[offset + 3]) << 24;
}

inline void PutWord(Image& image, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + i] = static_cast<UBYTE>(value >> (8 * i));
}

// A complete current-layout image as the container writes it: version 2.0.1.3, checksum set.
inline Image ValidImage(unsigned seed = 0, std::uint32_t version = 0x03010002)
{
    auto scene = std::make_unique<cNVData>();
    scene->mData = *PatternRecord(seed);
    scene->mData.mHeader.mFields.mVersion = version;
    scene->SerialiseScene();
    Image image(NVImage::kImageSize);
    scene->CopyImage(image.data());
    return image;
}

inline void FixBool(bool& flag)
{
    UBYTE byte;
    std::memcpy(&byte, &flag, 1);
    byte = byte != 0;
    std::memcpy(&flag, &byte, 1);
}

// What a write and read of record give back: the record with the reader's documented conversions.
inline void ApplyReaderConversions(sNVData& r)
{
    for (auto& layer : r.mLayers)
        for (auto& strip : layer.mStrips)
            strip.mAssignment &= 0xFF;
    for (auto& channel : r.mChannels) {
        FixBool(channel.mInsert.mIn);
        channel.mInsert.mValue &= 0xFF;
    }
    for (auto& entry : r.mAuxKeyEntries)
        FixBool(entry.mFlag);
    r.mSceneStatus.mStatus &= 0x01FFFFFF;
    r.mMidi.mWord &= 0x0001FFFF;
    for (sNVRecallFilter* filter : {&r.mSceneFilter, &r.mRecallFilter}) {
        filter->mGlobalWord &= 0x07FFC0FF;
        for (auto& field : filter->mMuteGroupFields)
            field &= 0x0FFF;
        for (auto& field : filter->mDCAFields)
            field &= 0x1FFF;
        filter->mLastByte = 0;
    }
    FixBool(r.mAMM.mUnitBypass[0]);
    FixBool(r.mAMM.mUnitBypass[1]);
    FixBool(r.mAMM.mFlag);
    for (auto& gang : r.mGangs)
        gang.mBits &= 0x000FFFFF;
    for (auto& entry : r.mCueList)
        entry.CueNumber &= 0x00FFFFFF;
}

} // namespace StateFixtures
