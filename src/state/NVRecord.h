// The whole console state as one flat record of 100,136 bytes, blocks in image order.
#pragma once

#include "NVChannel.h"
#include "NVDataBase.h"
#include "NVMixerBlocks.h"
#include "NVRackBlocks.h"
#include "NVRecallFilter.h"

#include <cstddef>

// The first 512 bytes of the record; the image holds them verbatim.
union uSceneHeader {
    // Raw view of the same storage as mFields, covering the whole header so that bytes without a
    // named field are kept too.
    UBYTE mBytes[NVImage::kHeaderSize];
    // Names only the first 49 bytes; the rest can be reached through mBytes alone.
    struct {
        std::uint32_t mMarker; // 0xA1 in current-layout images
        std::uint32_t mBoxID;  // model data files: 11, 12 or 13
        std::uint32_t mWord8;
        std::uint32_t mVersion; // byte 0 major, 1 minor, 2 and 3 further parts
        UBYTE mName[NVImage::kNameSize];
        UBYTE mHasFilter;
    } mFields;
};

// Sentinel n holds NVImage::SentinelValue(n) in a record read from a current-layout image.
struct sNVData {
    // Sits at offset 0, as in the image.
    uSceneHeader mHeader;
    // Three padding bytes follow, since sentinel 1 needs a four-byte boundary.
    UBYTE mConfigByte;
    std::uint32_t mSentinel1;
    sNVConfig mConfig;
    // The first block wider than its image form: 260 bytes a layer instead of 97, which adds 8 *
    // 163 = 1304 bytes.
    sNVLayer mLayers[NVImage::kNumLayers];
    std::uint32_t mSentinel2;
    // Each channel takes 340 bytes here against 336 in the image. The 122 * 4 = 488 extra bytes
    // and the 1304 from the layers make up the full shift of 1792.
    sNVChannel mChannels[NVImage::kNumChannels];
    std::uint32_t mSentinel3;
    sNVDCA mDCAs[NVImage::kNumDCAs];
    std::uint32_t mSentinel4;
    sNVMuteGroup mMuteGroups[NVImage::kNumMuteGroups];
    std::uint32_t mSentinel5;
    // Channel first, then mix: one channel's 50 sends are contiguous, while the sends to one mix
    // lie 300 bytes apart.
    sNVMixSend mMixSends[NVImage::kNumChannels][NVImage::kNumMixes];
    std::uint32_t mSentinel6;
    sNVSocketPreamps mSocketPreamps;
    std::uint32_t mSentinel7;
    sNVRoutingTables mRoutingTables;
    std::uint32_t mSentinel8;
    sNVRouting mMixerRoutes[NVImage::kNumMixerRoutes];
    std::uint32_t mSentinel9;
    // Two single bytes, so the monitor block can follow at the next even offset without padding.
    sNVMixerFlags mMixerFlags;
    sNVMonitor mMonitor;
    std::uint32_t mSentinel10;
    sNVSoftKey mSoftKeys[NVImage::kNumSoftKeys];
    sNVSoftRotary mSoftRotaries[NVImage::kNumSoftRotaries];
    sNVAuxKeyEntry mAuxKeyEntries[NVImage::kNumAuxKeyEntries];
    std::uint32_t mSentinel11;
    sNVLibraryState mLibraryState;
    sNVSceneStatus mSceneStatus;
    sNVMidi mMidi;
    std::uint32_t mSentinel12;
    sNVRecallFilter mSceneFilter;
    // Same type as mSceneFilter and directly behind it, with no sentinel between the two.
    sNVRecallFilter mRecallFilter;
    // Three padding bytes follow before sentinel 13.
    UBYTE mFilterSpare;
    std::uint32_t mSentinel13;
    sNVFXPreset mFXUnits[NVImage::kNumFXUnits];
    sNVFXGlobals mFXGlobals;
    sNVChannelMeterSetup mChannelMeterSetup[NVImage::kNumChannelMeterSetups];
    std::uint32_t mSentinel14;
    // Its 64-bit masks give the whole record 8-byte alignment. The shift of 1792 is a multiple of
    // 8, so the padding in front of this block is the same as in the image.
    sNVAMM mAMM;
    UWORD mSpareWord;
    sNVGang mGangs[NVImage::kNumGangs];
    sNVDigitalSockets mDigitalSockets;
    sNVRTA mRTA;
    sCueListEntry mCueList[NVImage::kNumCueEntries];
    UWORD mSceneWords[NVImage::kNumSceneWords]; // cross-fade time per scene slot
    // The last block ends at 100132; four bytes of tail padding round the record up to 100136.
    sNVControlTab mControlTabs[NVImage::kNumControlTabs];
};

// The header is copied as it stands, so its size and field offsets must equal those of the image.
static_assert(sizeof(uSceneHeader) == NVImage::kHeaderSize);
static_assert(offsetof(uSceneHeader, mFields.mVersion) == NVImage::kVersionOffset);
static_assert(offsetof(uSceneHeader, mFields.mName) == NVImage::kNameOffset);
static_assert(offsetof(uSceneHeader, mFields.mHasFilter) == NVImage::kHasFilterOffset);
// Ties the struct to the size the base class declares; adding or widening a member fails here
// until both agree.
static_assert(sizeof(sNVData) == cNVDataBase::kNVRecordSize);

// Up to the layers the record and the image share their offsets; the wider layer strips and
// channel inserts move every later block by the same amount, so the record's later blocks lie
// exactly as in the image (this is what lets the serialisers copy whole runs).
constexpr std::size_t kNVRecordShift = 1792;

namespace NVRecordLayoutCheck {
using namespace NVImage;
// Turns an image offset into a record offset, for example 42340 into 44132 for the DCAs. It holds
// only from the end of the channels onward, as earlier blocks have not yet gained the full shift.
constexpr std::size_t Shifted(std::size_t imageOffset)
{
    return imageOffset + kNVRecordShift;
}
// Nothing has been widened before the layers, so these five checks use the plain image offsets.
static_assert(offsetof(sNVData, mConfigByte) == kConfigByteOffset);
static_assert(offsetof(sNVData, mSentinel1) == SentinelOffset(1));
static_assert(offsetof(sNVData, mConfig) == kConfigOffset);
static_assert(offsetof(sNVData, mConfig.mInputStereo) == kConfigWordsOffset);
static_assert(offsetof(sNVData, mLayers) == kLayersOffset);
// Only the layers' share of the shift applies here: 1340 + 1304 = 2644.
static_assert(offsetof(sNVData, mSentinel2) == SentinelOffset(2) + kNumLayers * (sizeof(sNVLayer) - kLayerSize));
// Checks the end of the channel array, where the rest of the shift has been added: 42336 + 1792 =
// 44128. A change in the size of sNVChannel shows up here first.
static_assert(offsetof(sNVData, mChannels) + kNumChannels * sizeof(sNVChannel) == Shifted(SentinelOffset(3)));
// From here on each block must sit at exactly its image offset plus 1792. If one fails, look for a
// resized block or changed padding just before it, since every later offset moves along.
static_assert(offsetof(sNVData, mSentinel3) == Shifted(SentinelOffset(3)));
static_assert(offsetof(sNVData, mDCAs) == Shifted(kDCAsOffset));
static_assert(offsetof(sNVData, mSentinel4) == Shifted(SentinelOffset(4)));
static_assert(offsetof(sNVData, mMuteGroups) == Shifted(kMuteGroupsOffset));
static_assert(offsetof(sNVData, mSentinel5) == Shifted(SentinelOffset(5)));
static_assert(offsetof(sNVData, mMixSends) == Shifted(kMixSendsOffset));
static_assert(offsetof(sNVData, mSentinel6) == Shifted(SentinelOffset(6)));
static_assert(offsetof(sNVData, mSocketPreamps) == Shifted(kSocketPreampsOffset));
static_assert(offsetof(sNVData, mSentinel7) == Shifted(SentinelOffset(7)));
static_assert(offsetof(sNVData, mRoutingTables) == Shifted(kRoutingTablesOffset));
// Checks inside the routing tables that the output routes still fill 1648 bytes before the FX
// routes.
static_assert(offsetof(sNVData, mRoutingTables.mFXUnits) == Shifted(kFXRoutesOffset));
static_assert(offsetof(sNVData, mSentinel8) == Shifted(SentinelOffset(8)));
static_assert(offsetof(sNVData, mMixerRoutes) == Shifted(kMixerRoutesOffset));
static_assert(offsetof(sNVData, mSentinel9) == Shifted(SentinelOffset(9)));
static_assert(offsetof(sNVData, mMixerFlags) == Shifted(kMixerFlagsOffset));
static_assert(offsetof(sNVData, mMonitor) == Shifted(kMonitorOffset));
static_assert(offsetof(sNVData, mSentinel10) == Shifted(SentinelOffset(10)));
static_assert(offsetof(sNVData, mSoftKeys) == Shifted(kSoftKeysOffset));
static_assert(offsetof(sNVData, mSoftRotaries) == Shifted(kSoftRotariesOffset));
static_assert(offsetof(sNVData, mAuxKeyEntries) == Shifted(kAuxKeyEntriesOffset));
static_assert(offsetof(sNVData, mSentinel11) == Shifted(SentinelOffset(11)));
static_assert(offsetof(sNVData, mLibraryState) == Shifted(kLibraryStateOffset));
static_assert(offsetof(sNVData, mSceneStatus) == Shifted(kSceneStatusOffset));
static_assert(offsetof(sNVData, mMidi) == Shifted(kMidiOffset));
static_assert(offsetof(sNVData, mSentinel12) == Shifted(SentinelOffset(12)));
static_assert(offsetof(sNVData, mSceneFilter) == Shifted(kSceneFilterOffset));
static_assert(offsetof(sNVData, mRecallFilter) == Shifted(kRecallFilterOffset));
static_assert(offsetof(sNVData, mFilterSpare) == Shifted(kFilterSpareOffset));
static_assert(offsetof(sNVData, mSentinel13) == Shifted(SentinelOffset(13)));
static_assert(offsetof(sNVData, mFXUnits) == Shifted(kFXUnitsOffset));
static_assert(offsetof(sNVData, mFXGlobals) == Shifted(kFXGlobalsOffset));
static_assert(offsetof(sNVData, mChannelMeterSetup) == Shifted(kChannelMeterSetupOffset));
static_assert(offsetof(sNVData, mSentinel14) == Shifted(SentinelOffset(14)));
// Depends on alignment as well as size: a shift that is not a multiple of 8 would change the
// padding ahead of the masks.
static_assert(offsetof(sNVData, mAMM) == Shifted(kAMMOffset));
static_assert(offsetof(sNVData, mSpareWord) == Shifted(kSpareWordOffset));
static_assert(offsetof(sNVData, mGangs) == Shifted(kGangsOffset));
static_assert(offsetof(sNVData, mDigitalSockets) == Shifted(kDigitalSocketsOffset));
static_assert(offsetof(sNVData, mRTA) == Shifted(kRTAOffset));
// Covers the padding inside sNVRTA, between the three leading bytes and the two four-bit fields.
static_assert(offsetof(sNVData, mRTA.mEntries) == Shifted(kRTAEntriesOffset));
static_assert(offsetof(sNVData, mCueList) == Shifted(kCueListOffset));
static_assert(offsetof(sNVData, mSceneWords) == Shifted(kSceneWordsOffset));
static_assert(offsetof(sNVData, mControlTabs) == Shifted(kControlTabsOffset));
// Checks the end of the last block, 98340 + 1792 = 100132, which the total size alone would not
// pin down because of the tail padding.
static_assert(offsetof(sNVData, mControlTabs) + kNumControlTabs * sizeof(sNVControlTab) == Shifted(kBodyEnd));
} // namespace NVRecordLayoutCheck
