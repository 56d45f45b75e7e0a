// Whole state image body: one walk over the record's blocks at their image offsets, for both directions.
#include "StateImage.h"

#include "ChannelFields.h"
#include "ImageReader.h"
#include "ImageWriter.h"
#include "MixerFields.h"
#include "RackFields.h"
#include "RecallFilterFields.h"

#include <cstddef>
#include <type_traits>

using namespace NVFields;
using namespace NVImage;

namespace {

// Converts a state record to and from its byte image. One templated walk serves both directions,
// with the writer or reader class passed in as IO, so a field added to the walk is both saved and
// loaded at the same place. Most blocks go field by field, because record and image may be laid
// out differently there; one middle run is copied whole. This assertion ties that run's size to
// the record, from sentinel 5 to the end of the monitor block, and stops the build if a member in
// between changes size.
static_assert(offsetof(sNVData, mMonitor) + sizeof(sNVMonitor) - offsetof(sNVData, mSentinel5) == kVerbatimRunSize);

// Blocks are placed by their named offsets; inside a block the cursor walks the fields and gaps.
template <class IO, class Image, class R> void VisitStateImage(Image* image, R& record)
{
    // Each block gets a fresh cursor at an absolute offset, so a block that consumes too few or
    // too many bytes does not shift the blocks placed after it.
    auto at = [image](std::size_t offset) { return IO(image + offset); };
    // Sentinels are moved as plain 32-bit fields; the walk does not compare them with an expected
    // value.
    auto sentinel = [&](std::size_t n, auto& field) {
        IO io = at(SentinelOffset(n));
        io.U32(field);
    };

    {
        IO io = at(0);
        io.Bytes(record.mHeader.mBytes);
        // Follows on the same cursor, so after the 512 header bytes this byte sits at offset 512.
        io.U8(record.mConfigByte);
    }
    sentinel(1, record.mSentinel1);
    {
        IO io = at(kConfigOffset);
        VisitConfigBlock(io, record);
    }
    sentinel(2, record.mSentinel2);
    {
        IO io = at(kChannelsOffset);
        for (auto& channel : record.mChannels)
            VisitChannel(io, channel);
    }
    sentinel(3, record.mSentinel3);
    {
        IO io = at(kDCAsOffset);
        for (auto& dca : record.mDCAs)
            VisitDCA(io, dca);
    }
    sentinel(4, record.mSentinel4);
    {
        IO io = at(kMuteGroupsOffset);
        for (auto& group : record.mMuteGroups)
            VisitMuteGroup(io, group);
    }
    {
        // Sentinels 5 to 9, sends, socket preamps, routing tables, mixer flags and monitor: same
        // layout in record and image, so one block copy.
        using Byte = std::conditional_t<std::is_const_v<R>, const UBYTE, UBYTE>;
        // Byte is const when saving and mutable when loading, which lets one cast serve both
        // directions.
        IO io = at(kVerbatimRunOffset);
        io.Run(reinterpret_cast<Byte*>(&record) + offsetof(sNVData, mSentinel5), kVerbatimRunSize);
    }
    sentinel(10, record.mSentinel10);
    {
        IO io = at(kSoftKeysOffset);
        VisitSoftKeyBlock(io, record);
    }
    sentinel(11, record.mSentinel11);
    {
        IO io = at(kLibraryStateOffset);
        VisitLibraryState(io, record.mLibraryState);
    }
    {
        IO io = at(kSceneStatusOffset);
        VisitSceneStatus(io, record.mSceneStatus);
    }
    {
        IO io = at(kMidiOffset);
        VisitMidi(io, record.mMidi);
    }
    sentinel(12, record.mSentinel12);
    {
        IO io = at(kSceneFilterOffset);
        // Both filters and the spare byte share one cursor, so their order here is the image
        // layout.
        VisitRecallFilter(io, record.mSceneFilter);
        VisitRecallFilter(io, record.mRecallFilter);
        io.U8(record.mFilterSpare);
    }
    sentinel(13, record.mSentinel13);
    {
        IO io = at(kFXUnitsOffset);
        for (auto& unit : record.mFXUnits)
            VisitFXPreset(io, unit);
        VisitFXGlobals(io, record.mFXGlobals);
        for (auto& setup : record.mChannelMeterSetup)
            VisitChannelMeterSetup(io, setup);
    }
    sentinel(14, record.mSentinel14);
    // Takes the image address instead of a cursor, so IO has to be named explicitly.
    VisitBlocksAfterSentinel14<IO>(image + kAMMOffset, record);
}

} // namespace

void SerialiseStateImage(const sNVData& record, UBYTE* image)
{
    VisitStateImage<cImageWriter>(image, record);
}

void DeserialiseStateImage(const UBYTE* image, sNVData& record)
{
    VisitStateImage<cImageReader>(image, record);
}

void SerialiseHeader(const uSceneHeader& header, UBYTE* image)
{
    cImageWriter io(image);
    io.Bytes(header.mBytes);
}

void DeserialiseHeader(const UBYTE* image, uSceneHeader& header)
{
    cImageReader io(image);
    io.Bytes(header.mBytes);
}
