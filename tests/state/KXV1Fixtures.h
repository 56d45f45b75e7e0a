// Earlier-layout bodies, images and FX units for the importer tests: the earlier-body export plus a
// small envelope writer, and hand-built FX units (the export refuses to write those).
#pragma once

#include "KXV1ImageLayout.h"
#include "KXV1SceneImporter.h"
#include "StateImageFixtures.h"

#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace V1Fixtures {

using StateFixtures::Image;

inline void PutLE16(UBYTE* at, UWORD value)
{
    at[0] = static_cast<UBYTE>(value);
    at[1] = static_cast<UBYTE>(value >> 8);
}

inline UWORD LE16(const UBYTE* at)
{
    return static_cast<UWORD>(at[0] | at[1] << 8);
}

// The export of record (it logs its two refusals).
inline Image Body(const sNVData& record)
{
    Image body;
    cKXV1SceneImporter().SerialiseToBuffer(record, body);
    return body;
}

// Distinct non-zero bytes with the fourteen sentinels at their earlier offsets.
inline Image PatternBody(unsigned seed = 0)
{
    Image body(NVImageV1::kBodySize);
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<UBYTE>((i * 89 + 5 + seed * 11) % 251 + 1);
    for (std::size_t n = 1; n <= NVImage::kNumSentinels; ++n)
        StateFixtures::PutWord(body, NVImage::kV1SentinelOffsets[n - 1], NVImage::SentinelValue(n));
    return body;
}

// A whole 128 KiB earlier image around body: marker, name, fill and the checksum from offset 20.
inline Image Envelope(const Image& body, UBYTE marker = 0xB5, const char* name = "Old Scene")
{
    Image image(NVImage::kImageSize, NVImage::kFillByte);
    std::copy(body.begin(), body.end(), image.begin());
    image[NVImageV1::kMarkerOffset] = marker;
    std::memset(image.data() + NVImageV1::kNameOffset, 0, NVImage::kNameSize);
    std::strncpy(reinterpret_cast<char*>(image.data() + NVImageV1::kNameOffset), name, NVImage::kNameSize);
    const auto crc = crc32(0L, image.data() + NVImage::kOtherCRCStart,
                           static_cast<uInt>(NVImage::kCRCOffset - NVImage::kOtherCRCStart));
    StateFixtures::PutWord(image, NVImage::kCRCOffset, static_cast<std::uint32_t>(crc));
    return image;
}

// One earlier FX unit (154 bytes).
struct sV1Unit {
    UBYTE mUnitByte = 0;
    UBYTE mType = 0;
    std::string mName;
    std::vector<std::pair<unsigned, UWORD>> mParams; // earlier index, value
    UWORD mWord150 = 0;
    UWORD mWord152 = 0;
};

inline void PutUnit(UBYTE* at, const sV1Unit& unit)
{
    using namespace NVImageV1;
    std::memset(at, 0, kFXUnitSize);
    at[kFXUnitByteOffset] = unit.mUnitByte;
    at[kFXTypeOffset] = unit.mType;
    std::memcpy(at + kFXNameOffset, unit.mName.data(), std::min(unit.mName.size(), kFXNameSize));
    at[kFXNameOffset + kFXNameSize] = 0xEE; // byte 21: never read
    for (auto [index, value] : unit.mParams)
        PutLE16(at + kFXParamsOffset + 2 * index, value);
    PutLE16(at + kFXWord14Offset, unit.mWord150);
    PutLE16(at + kFXWord13Offset, unit.mWord152);
}

inline std::vector<UBYTE> UnitBytes(const sV1Unit& unit)
{
    std::vector<UBYTE> bytes(NVImageV1::kFXUnitSize);
    PutUnit(bytes.data(), unit);
    return bytes;
}

// Bits of the record that reading sets whatever the record held before: read over all-zero and
// all-one records, the bits that agree.
inline std::vector<UBYTE> FedBits(const std::function<void(sNVData&)>& read)
{
    auto zeros = StateFixtures::ZeroRecord();
    auto ones = StateFixtures::ZeroRecord();
    std::memset(ones.get(), 0xFF, sizeof(sNVData));
    read(*zeros);
    read(*ones);
    const auto* a = reinterpret_cast<const UBYTE*>(zeros.get());
    const auto* b = reinterpret_cast<const UBYTE*>(ones.get());
    std::vector<UBYTE> fed(sizeof(sNVData));
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = static_cast<UBYTE>(~(a[i] ^ b[i]));
    return fed;
}

} // namespace V1Fixtures
