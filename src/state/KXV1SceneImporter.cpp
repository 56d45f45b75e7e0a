// Earlier-layout state image: one walk over the record's blocks at their earlier offsets, for both
// directions, with the conversions where the earlier form differs.
#include "KXV1SceneImporter.h"

#include "ChannelFields.h"
#include "ConsoleLog.h"
#include "ImageReader.h"
#include "ImageWriter.h"
#include "KXV1ChannelImage.h"
#include "KXV1FXConversion.h"
#include "KXV1ImageLayout.h"
#include "LittleEndian.h"
#include "MixerFields.h"
#include "NVRecord.h"
#include "RackFields.h"
#include "RecallFilterFields.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

using namespace NVFields;

namespace {

// Both runs have one form in the record and in the earlier body.
constexpr std::size_t kSendsRunStart = offsetof(sNVData, mSentinel5);
// The run ends where the FX units' routes begin, because those have a different form in the
// earlier body.
constexpr std::size_t kSendsRunSize = offsetof(sNVData, mRoutingTables.mFXUnits) - kSendsRunStart;
constexpr std::size_t kMixerRunStart = offsetof(sNVData, mSentinel8);
constexpr std::size_t kMixerRunSize = offsetof(sNVData, mMonitor) + sizeof(sNVMonitor) - kMixerRunStart;
// These checks tie the record's memory layout to the earlier offsets: the first run must be 82940
// - 43420 = 39520 bytes, the second 58. A record change that resizes either run stops the build
// instead of shifting the copied bytes.
static_assert(NVImageV1::kSendsRunOffset + kSendsRunSize == NVImageV1::kFXRouteItemsOffset);
static_assert(NVImageV1::kMixerRunOffset + kMixerRunSize + 2 == NVImageV1::kSoftKeysOffset - 4);

// Header: only the marker, version, word and name exist in the earlier form; the marker becomes a
// full word and the box id 0.
void ReadV1Header(const UBYTE* image, uSceneHeader& header)
{
    // One cursor serves all three fields, since version (12), word (16) and name (20) follow each
    // other without a gap.
    cImageReader io(image + NVImageV1::kVersionOffset);
    io.U32(header.mFields.mVersion);
    io.U32(header.mFields.mWord8);
    io.Bytes(header.mFields.mName);
    header.mFields.mMarker = image[NVImageV1::kMarkerOffset] == NVImageV1::kCurrentMarker ? NVImageV1::kCurrentMarker
                                                                                          : NVImageV1::kOtherMarker;
    header.mFields.mBoxID = 0;
}

// Earlier status: five values, then bits 0-7 and a byte of bits 8-14 and bit 17.
template <class IO, class R> void VisitV1SceneStatus(IO& io, R& status)
{
    for (auto& value : status.mValues)
        io.U16(value);
    // Example: status 0x21234 gives low 0x34 and high 0x92, that is 0x12 from bits 8-14 plus 0x80
    // for bit 17. Reading these two bytes back gives 0x21234 again.
    if constexpr (IO::kWriting) {
        const std::uint32_t word = status.mStatus;
        const UBYTE low = static_cast<UBYTE>(word & NVImageV1::kStatusLowBits);
        const UBYTE high = static_cast<UBYTE>((word & NVImageV1::kStatusMiddleBits) >> 8 |
                                              ((word >> NVImageV1::kStatusHighBit) & 1u) << 7);
        io.U8(low);
        io.U8(high);
    } else {
        UBYTE low = 0;
        UBYTE high = 0;
        io.U8(low);
        io.U8(high);
        // Bits 15 and 16 stay as the record had them, because the earlier form cannot express
        // them; bits 18 and above are cleared.
        status.mStatus = (status.mStatus & NVImageV1::kStatusKeptBits) | low |
                         (std::uint32_t(high) << 8 & NVImageV1::kStatusMiddleBits) |
                         std::uint32_t(high >> 7) << NVImageV1::kStatusHighBit;
    }
}

// Earlier MIDI: the word's three bytes; the channel bytes are not there.
template <class IO, class R> void VisitV1Midi(IO& io, R& midi)
{
    // The bytes go lowest first: 0x34, 0x12, 0x01 make 0x011234. The mask is applied in both
    // directions, so bits outside it neither leave nor enter the record, and an import replaces
    // the whole word rather than merging into it.
    if constexpr (IO::kWriting) {
        const std::uint32_t word = midi.mWord & kMidiWordBits;
        for (std::size_t i = 0; i < NVImageV1::kMidiSize; ++i) {
            const UBYTE byte = static_cast<UBYTE>(word >> (8 * i));
            io.U8(byte);
        }
    } else {
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < NVImageV1::kMidiSize; ++i) {
            UBYTE byte = 0;
            io.U8(byte);
            word |= std::uint32_t(byte) << (8 * i);
        }
        midi.mWord = word & kMidiWordBits;
    }
}

// Bits 0-54 stay and bits 56-63 move down to 55-62. The record's bit 55 lands on bit 54 in the
// shifted copy, where the mask drops it, so it cannot disturb the low part.
std::uint64_t ChannelFilterToV1(std::uint64_t word)
{
    return (word & NVImageV1::kFilterLowBits) | (word >> 1 & NVImageV1::kFilterEarlierHighBits);
}

// Inverse of ChannelFilterToV1, except that bit 55 must come from the record. An earlier bit 60
// becomes bit 61; the earlier bit 63 is masked off before the shift.
std::uint64_t ChannelFilterFromV1(std::uint64_t earlier, std::uint64_t record)
{
    return (record & NVImageV1::kFilterRecordBit55) | (earlier & NVImageV1::kFilterLowBits) |
           (earlier & NVImageV1::kFilterEarlierHighBits) << 1;
}

// Earlier filter: the channel words' top bits sit one lower, byte 1384 and the field at 1385 are not
// there, the field at 1388 has one bit, and byte 1393 holds the record's byte 1394.
template <class IO, class R> void VisitV1RecallFilter(IO& io, R& filter)
{
    // Each call must move io by exactly 1396 bytes, gaps included, because the caller reads two
    // filters and the flag byte after them with one cursor: 84604, 86000, 87396.
    for (std::size_t c = 0; c < NVImage::kNumChannels; ++c) {
        if constexpr (IO::kWriting) {
            const std::uint64_t word = ChannelFilterToV1(filter.mChannelWords[c]);
            io.U64(word);
        } else {
            std::uint64_t word = 0;
            io.U64(word);
            filter.mChannelWords[c] = ChannelFilterFromV1(word, filter.mChannelWords[c]);
        }
    }
    VisitRecallFilterFields(io, filter);
    io.Gap(3);
    io.Gap(2); // filter byte and two-bit field
    io.Gap(2);
    io.Bits8(filter.mTwoBitField1388, NVImageV1::kFilterByte1388Bits);
    io.Gap(3);
    io.U8(filter.mGlobalFlagBytes[0]);
    // Index 1 is passed over on purpose: that flag byte has no place here and keeps the record's
    // value on import.
    io.U8(filter.mGlobalFlagBytes[2]);
    io.Gap(2);
    // Compiled for reading only, as the record is const when writing.
    if constexpr (!IO::kWriting)
        filter.mLastByte = 0;
}

// IO sets the direction, and R is const for an export. Each block gets a fresh cursor at its own
// offset, so a length error in one does not move the next. An import overwrites only what the
// earlier form holds; everything else in record keeps its value, so the caller decides what those
// fields start from.
template <class IO, class Image, class R> void VisitV1Image(Image* image, R& record)
{
    using Byte = std::conditional_t<std::is_const_v<R>, const UBYTE, UBYTE>;
    auto at = [image](std::size_t offset) { return IO(image + offset); };
    // n counts from 1, as in the field names. The word is carried like any other field and not
    // compared here.
    auto sentinel = [&](std::size_t n, auto& field) {
        IO io = at(NVImage::kV1SentinelOffsets[n - 1]);
        io.U32(field);
    };
    // Copies raw record memory, so it suits only blocks whose bytes are the same in both forms.
    auto run = [&](std::size_t offset, std::size_t recordOffset, std::size_t size) {
        IO io = at(offset);
        io.Run(reinterpret_cast<Byte*>(&record) + recordOffset, size);
    };

    if constexpr (IO::kWriting)
        cKXV1SceneImporter::Serialise(record.mHeader, image);
    else
        ReadV1Header(image, record.mHeader);
    {
        IO io = at(NVImageV1::kConfigByteOffset);
        io.U8(record.mConfigByte);
    }
    sentinel(1, record.mSentinel1);
    {
        IO io = at(NVImageV1::kConfigOffset);
        VisitConfigBlock(io, record);
    }
    sentinel(2, record.mSentinel2);
    for (std::size_t c = 0; c < NVImage::kNumChannels; ++c) {
        Image* channel = image + NVImageV1::kChannelsOffset + NVImage::kChannelSize * c;
        if constexpr (IO::kWriting)
            SerialiseV1Channel(record.mChannels[c], channel);
        else
            DeserialiseV1Channel(channel, record.mChannels[c]);
    }
    sentinel(3, record.mSentinel3);
    {
        IO io = at(NVImageV1::kDCAsOffset);
        for (auto& dca : record.mDCAs)
            VisitDCA(io, dca);
    }
    sentinel(4, record.mSentinel4);
    {
        IO io = at(NVImageV1::kMuteGroupsOffset);
        for (auto& group : record.mMuteGroups)
            VisitMuteGroup(io, group);
    }
    // Sentinels 5 to 7, sends, socket preamps and the routing tables up to the FX units' routes.
    run(NVImageV1::kSendsRunOffset, kSendsRunStart, kSendsRunSize);
    {
        // Each FX unit's routes as one 6-byte item: the input route and the two bytes. The import
        // takes the first eight; the export writes all sixteen.
        IO io = at(NVImageV1::kFXRouteItemsOffset);
        const std::size_t items = IO::kWriting ? NVImageV1::kNumFXRouteItems : NVImageV1::kNumImportedFXRouteItems;
        for (std::size_t g = 0; g < items; ++g) {
            auto& routes = record.mRoutingTables.mFXUnits[g];
            VisitRoute(io, routes.mInput);
            io.Bytes(routes.mBytes);
        }
    }
    // Sentinels 8 and 9, the mixer routes, mixer flags and monitor settings.
    run(NVImageV1::kMixerRunOffset, kMixerRunStart, kMixerRunSize);
    sentinel(10, record.mSentinel10);
    {
        IO io = at(NVImageV1::kSoftKeysOffset);
        VisitSoftKeyBlock(io, record);
    }
    sentinel(11, record.mSentinel11);
    {
        IO io = at(NVImageV1::kLibraryStateOffset);
        VisitLibraryState(io, record.mLibraryState);
    }
    {
        IO io = at(NVImageV1::kSceneStatusOffset);
        VisitV1SceneStatus(io, record.mSceneStatus);
    }
    {
        IO io = at(NVImageV1::kMidiOffset);
        VisitV1Midi(io, record.mMidi);
    }
    sentinel(12, record.mSentinel12);
    {
        IO io = at(NVImageV1::kSceneFilterOffset);
        VisitV1RecallFilter(io, record.mSceneFilter);
        VisitV1RecallFilter(io, record.mRecallFilter);
        io.U8(record.mHeader.mFields.mHasFilter);
    }
    sentinel(13, record.mSentinel13);
    // Eight of the sixteen units are visited in both directions; the bytes of the others, from
    // 88636 up to 89868, are passed over.
    for (std::size_t n = 0; n < NVImageV1::kNumImportedFXUnits; ++n) {
        Image* unit = image + NVImageV1::kFXUnitsOffset + NVImageV1::kFXUnitSize * n;
        if constexpr (IO::kWriting)
            cKXV1SceneImporter::Serialise(record.mFXUnits[n], unit);
        else
            DeserialiseV1FXUnit(unit, record.mFXUnits[n]);
    }
    {
        IO io = at(NVImageV1::kFXGlobalsOffset);
        // The meter setups start right after this 16-bit value, at 89870, so the same cursor
        // carries on.
        io.U16(record.mFXGlobals.mDelayTime);
        for (auto& setup : record.mChannelMeterSetup)
            VisitChannelMeterSetup(io, setup);
    }
    sentinel(14, record.mSentinel14);
    // These blocks keep their spacing and are only moved as a whole, so the shared visitor works
    // from the earlier base address.
    VisitBlocksAfterSentinel14<IO>(image + NVImageV1::kAMMOffset, record);
}

} // namespace

bool cKXV1SceneImporter::SerialiseToBuffer(const sNVData& record, std::vector<UBYTE>& buffer)
{
    // resize zeroes only the bytes it adds; a buffer that already had content keeps it wherever
    // the walk writes nothing.
    buffer.resize(NVImageV1::kBodySize);
    if (buffer.size() == NVImageV1::kBodySize)
        VisitV1Image<cImageWriter>(buffer.data(), record);
    return true;
}

bool cKXV1SceneImporter::DeserialiseFromBuffer(sNVData& record, const std::vector<UBYTE>& buffer)
{
    // With any other size record stays untouched, and the result is still true.
    if (buffer.size() == NVImageV1::kBodySize)
        VisitV1Image<cImageReader>(buffer.data(), record);
    return true;
}

bool cKXV1SceneImporter::DeserialiseImage(sNVData& record, const UBYTE* image)
{
    // No length is known here: image must hold the whole 97376-byte body.
    VisitV1Image<cImageReader>(image, record);
    return true;
}

void cKXV1SceneImporter::Serialise(const uSceneHeader& header, UBYTE* image)
{
    // An export logs nine such errors, one here and one for each of the eight FX units, and still
    // carries on. Marker and name are not written.
    LOG_ERROR("%s Not supported serialisation to V1 format", "Serialise");
    cImageWriter io(image + NVImageV1::kVersionOffset);
    io.U32(header.mFields.mVersion);
    io.U32(header.mFields.mWord8);
}

void cKXV1SceneImporter::Serialise(const sNVFXPreset& unit, UBYTE* earlierUnit)
{
    LOG_ERROR("Can't Serialise V1 Scene out");
    // Type 0 maps to the empty program, so a unit read back has all parameters zero, while its
    // name and the two words survive.
    earlierUnit[NVImageV1::kFXTypeOffset] = 0;
    std::memcpy(earlierUnit + NVImageV1::kFXNameOffset, unit.mName, NVImageV1::kFXNameSize);
    WriteLE16(earlierUnit + NVImageV1::kFXWord14Offset, unit.mGainRangeParam14);
    WriteLE16(earlierUnit + NVImageV1::kFXWord13Offset, unit.mGainRangeParam13);
}
