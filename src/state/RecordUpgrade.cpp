// State record version upgrade: one fix-up per data version that lacked a setting, then the stamp.
#include "RecordUpgrade.h"

#include "AMMDefaults.h"
#include "ChannelConfigTable.h"
#include "FXDefinitions.h"
#include "FactoryDefaultTables.h"
#include "NVRecord.h"
#include "SceneFilterItems.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

using namespace NVImage;

// Lifts an older state record to the current data layout by running a chain of fix-up steps, each
// chosen by comparing the split source version with the version that brought a setting in. The
// steps run from oldest to newest on the same record, so an old record collects all the later
// changes as well. A null filter means the whole record is being upgraded; a given filter shields
// parts of it and switches off the whole-record steps. The version stamp comes last. A separate
// check refills analyser entries that are entirely zero, whatever the version.
struct sVersion {
    unsigned mMajor;
    unsigned mMinor;
    unsigned mThird;
};

// The major number sits in the lowest byte: 0x01030002 splits into 2, 0, 3. The top byte is
// dropped, so the fourth number never influences which steps run.
sVersion SplitVersion(std::uint32_t word)
{
    return {word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF};
}

// Global flag byte of a filter.
constexpr UBYTE kFlagGangs = 0x08;
constexpr UBYTE kFlagAMM = 0x04;
// The two stereo flags are not tested here; StereoItemsAndControlTabs sets them in the record's
// own scene filter.
constexpr UBYTE kFlagInputStereo = 0x20;
constexpr UBYTE kFlagMixStereo = 0x40;
// Output-socket word bits that protect routing-table sections 0, 2 and 4.
constexpr std::uint32_t kSection0Word = 1u << 14;
constexpr std::uint32_t kSection2Word = 1u << 16;
constexpr std::uint32_t kSection4Word = 1u << 18;

constexpr UWORD kSpareWordValue = 1540;
constexpr UBYTE kNoGang = 0xFF;
constexpr UBYTE kRouteFlag = 0x01;

// Bits of the scene-status word.
constexpr std::uint32_t StatusBit(unsigned bit)
{
    return 1u << bit;
}
constexpr std::uint32_t kStatusBits8To12 = 0x1F00;
constexpr std::uint32_t kStatusBits8And9 = 0x0300;

// Soft rotaries of type 7 derive their byte at entry offset 27 from the one at 25.
constexpr unsigned kRotaryType = 0;
constexpr unsigned kRotaryParam1 = 1;
constexpr unsigned kRotaryParam3 = 3;
constexpr UBYTE kRotaryTypeSeven = 7;

// FX programs 18 and 19 got a parameter (112, 0) whose old values mean nothing.
constexpr UBYTE kFXProgWithNewParamA = 18;
constexpr UBYTE kFXProgWithNewParamB = 19;
constexpr std::uint32_t kNewFXParamType = 112;
constexpr std::uint32_t kNewFXParamSubType = 0;
constexpr UWORD kFXParamCentre = 0x8000;
constexpr unsigned kNumRoutedFXUnits = 12;

constexpr UBYTE kRTAHeadDefault[12] = {};
constexpr UBYTE kLibraryByte3Flag = 0x01;
constexpr std::uint32_t kMidiBit8 = 1u << 8;
// Older names keep their first six bytes and the rest become zero.
constexpr std::size_t kNameKeep = 6;

constexpr UBYTE kEmptyDigitalSocket = 0;
constexpr UBYTE kUpperDigitalSocket = 3;
constexpr std::size_t kLowerDigitalSockets = 128;

constexpr UWORD kEmptyCueScene = 0xFFFF;
constexpr std::uint32_t kCueStep = 65536;

constexpr unsigned kFirstMixToClear = 46;
constexpr unsigned kLastMixToClear = 50;
constexpr unsigned kInputStereoItem = 85;
constexpr unsigned kMixStereoItem = 86;
constexpr unsigned kControlItem = 84;

// Mixer byte 328 of the aux and FX-send mixes took a new coding.
constexpr UBYTE kMixerByteTranslation[] = {0, 1, 1, 3, 2};
// Channel numbers, both ends included.
constexpr unsigned kTranslatedMixRanges[][2] = {{88, 103}, {107, 114}};

// Version 2.0.0 routed the DUV units' sends and returns differently.
constexpr unsigned kUpgradeFirstDUVSend = 111;
// Paired by position with channels 111 to 114: channel 111 gets index 28, channel 114 gets index
// 34.
constexpr UWORD kDUVSendRouteIndexes[] = {28, 30, 32, 34};
constexpr UBYTE kDUVSendRouteType = 21;
constexpr unsigned kUpgradeFirstDUVReturn = 56;
// Paired by position with channels 56 to 59, so channel 56 gets index 8 and channel 59 gets index
// 11.
constexpr UWORD kDUVReturnRouteIndexes[] = {8, 9, 10, 11};
constexpr UBYTE kDUVReturnRouteType = 22;
constexpr unsigned kDUVReturnMix = 32;
constexpr UWORD kDUVReturnSendLevel = 0x8000;
constexpr unsigned kFirstDUVItem = 18;
constexpr unsigned kLastDUVItem = 24;

class cUpgrade
{
public:
    // Keeps a reference and a pointer, no copies, so record and filter must outlive the object.
    cUpgrade(sNVData& record, std::uint32_t version, const sNVRecallFilter* filter)
        : mRecord(record), mVersion(SplitVersion(version)), mFilter(filter)
    {
    }

    // The tests overlap on purpose: a 1.0 record passes every one of them, while a 1.4.2 record
    // skips FXParameters and the steps before it but still gets NamesAndRTA and all that follows.
    // A new step belongs in version order before the stamp.
    void Run()
    {
        const unsigned M = mVersion.mMajor, m = mVersion.mMinor, t = mVersion.mThird;
        if (M == 1 && m <= 1)
            MicMixer();
        if (M == 1 && m <= 2)
            SoftRotaries();
        if (M == 1 && m <= 3)
            Gangs();
        if (M == 1 && (m < 4 || (m == 4 && t <= 1)))
            FXParameters();
        if (M == 1 && m < 5)
            NamesAndRTA();
        if (M == 1 && m < 6) {
            SceneLists();
            RouteFlags();
        }
        if (Unfiltered() && M <= 1)
            EarlyRoutesAndMixes();
        // A 2.1 record or later goes straight to the stamp.
        if (Unfiltered() && (M < 2 || (M == 2 && m == 0 && t == 0)))
            DUVRoutes();
        // The stamp is written for every source version and also under a filter. Once it is there,
        // a call with the record's own version runs no step, because 2.0.3 fails each test above.
        mRecord.mHeader.mFields.mWord8 = kCurrentHeaderWord8;
        mRecord.mHeader.mFields.mVersion = kCurrentDataVersion;
    }

private:
    bool Unfiltered() const { return mFilter == nullptr; }
    // False when there is no filter, so a negated test lets a whole record through without a
    // separate null check.
    bool GlobalFlag(UBYTE flag) const { return mFilter && (mFilter->mGlobalFlagBytes[0] & flag); }
    bool SocketWordBit(std::uint32_t bit) const { return mFilter && (mFilter->mGlobalWord & bit); }
    std::uint32_t& Status() { return mRecord.mSceneStatus.mStatus; }

    void MicMixer()
    {
        // True for a whole record as well as for a filter that leaves the mic mixer unprotected.
        if (!GlobalFlag(kFlagAMM))
            DefaultNVAmm(mRecord.mAMM);
        if (Unfiltered())
            mRecord.mSpareWord = kSpareWordValue;
    }

    void SoftRotaries()
    {
        for (unsigned k = 0; k < kNumSoftRotaries; ++k) {
            // Bit 0 of the rotary's own filter field protects it; the other rotaries are still
            // converted.
            if (mFilter && (mFilter->mSoftRotaryFields[k] & 0x01))
                continue;
            UBYTE* settings = mRecord.mSoftRotaries[k].mSettings;
            if (settings[kRotaryType] == kRotaryTypeSeven)
                settings[kRotaryParam3] = settings[kRotaryParam1] == 1 ? 2 : 1;
        }
        if (Unfiltered())
            Status() &= ~(StatusBit(4) | StatusBit(5));
    }

    // The whole-record work stands before the early return. That return is only taken under a
    // filter with the gang flag set, so a whole record always runs to the end.
    void Gangs()
    {
        if (Unfiltered()) {
            Status() |= StatusBit(6);
            for (UBYTE* sockets : {mRecord.mDigitalSockets.mType2, mRecord.mDigitalSockets.mType4}) {
                // In both socket arrays the first 128 entries become 0 and the remaining ones 3.
                std::fill(sockets, sockets + kLowerDigitalSockets, kEmptyDigitalSocket);
                std::fill(sockets + kLowerDigitalSockets, sockets + kNumDigitalSockets, kUpperDigitalSocket);
            }
        }
        if (GlobalFlag(kFlagGangs))
            return;
        // Gang words and the channels' gang bytes are reset together, so that no channel still
        // names a gang whose word has been emptied.
        for (sNVGang& gang : mRecord.mGangs)
            gang.mBits = 0;
        for (sNVChannel& channel : mRecord.mChannels)
            channel.mGang = kNoGang;
        if (Unfiltered()) {
            // Whole items only: a bit that an older filter set alone takes its item's other bits along.
            sFilterItemMask items;
            // The items must be read before the clear, which wipes every bit an item owns. If only
            // bit 10 of one input channel was set, item 5 is found and comes back as bits 10 to
            // 14, 33 and 34 on all channels 0 to 55. Bits owned by no item stay as they were.
            PackChannelFilter(mRecord.mSceneFilter, items);
            ClearFilterItems(mRecord.mSceneFilter, FilterItemMask(kAllFilterItems));
            SetFilterItems(mRecord.mSceneFilter, items);
            Status() |= StatusBit(7);
        }
    }

    void FXParameters()
    {
        for (unsigned u = 0; u < kNumRoutedFXUnits; ++u) {
            // Bit 0 of the unit's filter field protects its parameters.
            if (mFilter && (mFilter->mFXUnitFields[u] & 0x01))
                continue;
            sNVFXPreset& unit = mRecord.mFXUnits[u];
            if (unit.mProgType != kFXProgWithNewParamA && unit.mProgType != kFXProgWithNewParamB)
                continue;
            UBYTE slot = 0;
            // The parameter is looked up by type because its slot depends on the program. The
            // range check keeps the slot inside mParams; a program without the parameter is left
            // unchanged.
            if (FindFXParamSlot(unit.mProgType, kNewFXParamType, kNewFXParamSubType, slot) && slot < kNumFXParams)
                unit.mParams[slot] = kFXParamCentre;
        }
    }

    static void CutName(UBYTE (&name)[kNameLength]) { std::fill(name + kNameKeep, name + kNameLength, UBYTE{0}); }

    // Names are cut with or without a filter, while the analyser, library, status and MIDI changes
    // are for whole records only.
    void NamesAndRTA()
    {
        if (Unfiltered()) {
            mRecord.mLibraryState.mBytes[3] &= static_cast<UBYTE>(~kLibraryByte3Flag);
            std::memcpy(&mRecord.mRTA, kRTAHeadDefault, sizeof kRTAHeadDefault);
            for (std::size_t e = 0; e < kNumRTAEntries; ++e)
                std::memcpy(&mRecord.mRTA.mEntries[e], FactoryDefaults::kRTAEntries[e], kRTAEntrySize);
        }
        for (sNVChannel& channel : mRecord.mChannels)
            CutName(channel.mName);
        for (sNVDCA& dca : mRecord.mDCAs)
            CutName(dca.mName);
        for (sNVMuteGroup& group : mRecord.mMuteGroups)
            CutName(group.mName);
        for (sNVSoftRotary& rotary : mRecord.mSoftRotaries)
            CutName(rotary.mName);
        if (Unfiltered()) {
            mRecord.mRTA.mWord = FactoryDefaults::kRTAWord;
            // The five-bit group is emptied first, so it ends up holding exactly 3 whatever it
            // held before.
            Status() = (Status() & ~kStatusBits8To12) | kStatusBits8And9;
            mRecord.mMidi.mWord &= ~kMidiBit8;
        }
    }

    void SceneLists()
    {
        if (!Unfiltered())
            return;
        Status() &= ~(StatusBit(13) | StatusBit(14));
        // The first entry gets number 65536 and the second 131072, which leaves room for numbers
        // in between; the scene value 0xFFFF marks each as empty.
        for (std::uint32_t i = 0; i < kNumCueEntries; ++i)
            mRecord.mCueList[i] = {(i + 1) * kCueStep, kEmptyCueScene};
        std::fill(std::begin(mRecord.mSceneWords), std::end(mRecord.mSceneWords), UWORD{0});
    }

    // Only bit 0 is cleared; the other flag bits, the type and the index of each route survive.
    static void ClearRouteFlags(sNVRouting* routes, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            routes[i].mFlags &= static_cast<UBYTE>(~kRouteFlag);
    }

    // Three of the routing sections can be protected, each by its own bit of the filter's global
    // word. The channels' source routes and the PQ and USB sections are cleared whatever the
    // filter says.
    void RouteFlags()
    {
        mRecord.mSpareWord = kSpareWordValue;
        for (sNVChannel& channel : mRecord.mChannels)
            ClearRouteFlags(channel.mSourceRoutes, kNumSourceRoutes);
        sNVRoutingTables& tables = mRecord.mRoutingTables;
        if (!SocketWordBit(kSection0Word))
            ClearRouteFlags(tables.mLocal, std::size(tables.mLocal));
        ClearRouteFlags(tables.mPQ, std::size(tables.mPQ));
        if (!SocketWordBit(kSection2Word))
            ClearRouteFlags(tables.mZline, std::size(tables.mZline));
        ClearRouteFlags(tables.mUSB, std::size(tables.mUSB));
        if (!SocketWordBit(kSection4Word))
            ClearRouteFlags(tables.mIOPort, std::size(tables.mIOPort));
        if (Unfiltered())
            StereoItemsAndControlTabs();
    }

    // Adds items to the record's scene filter without taking any away. Packing reports an item as
    // soon as one of its bits is set, so an item that was only partly set also becomes whole here.
    void AddItems(std::initializer_list<unsigned> added)
    {
        sFilterItemMask items;
        PackChannelFilter(mRecord.mSceneFilter, items);
        for (unsigned item : added)
            AddFilterItem(items, item);
        SetFilterItems(mRecord.mSceneFilter, items);
    }

    void StereoItemsAndControlTabs()
    {
        mRecord.mSceneFilter.mGlobalFlagBytes[0] |= kFlagInputStereo | kFlagMixStereo;
        // Besides the flag byte, these two items own bit 54 of the input, group, aux and matrix
        // channel words, which is set through the item tables.
        AddItems({kInputStereoItem, kMixStereoItem});
        for (unsigned mix = kFirstMixToClear; mix <= kLastMixToClear; ++mix)
            mRecord.mConfig.mMixStereo[mix / 32] &= ~(1u << (mix % 32));
        AddItems({kControlItem});

        for (std::size_t n = 0; n < kNumControlTabs; ++n) {
            sNVControlTab& tab = mRecord.mControlTabs[n];
            for (sNVControlSlot& slot : tab.mSlots)
                slot = {0, 0, 0xFF, 0xFF, 0xFFFF, 0xFFFF, 0xFFFFFFFFu};
            // Cleared first because the image carries the whole name array: the bytes behind the
            // text must not keep remains of an older name.
            std::memset(tab.mName, 0, sizeof tab.mName);
            std::snprintf(reinterpret_cast<char*>(tab.mName), sizeof tab.mName, "Tab %lu",
                          static_cast<unsigned long>(n + 1));
            std::fill(std::begin(tab.mWords), std::end(tab.mWords), 0u);
        }
    }

    void EarlyRoutesAndMixes()
    {
        for (sNVFXRoutes& unit : mRecord.mRoutingTables.mFXUnits) {
            // The unit's main input route is not touched here; DUVRoutes sets it for the units it
            // concerns.
            for (sNVRouting* route : {&unit.mSpare1, &unit.mSideChain, &unit.mSpare2}) {
                route->mIndex = 0;
                route->mType = 0;
                route->mFlags &= static_cast<UBYTE>(~kRouteFlag);
            }
        }
        std::fill(std::begin(mRecord.mMidi.mChannels), std::end(mRecord.mMidi.mChannels), UBYTE{0xFF});
        for (const auto& range : kTranslatedMixRanges) {
            for (unsigned c = range[0]; c <= range[1]; ++c) {
                UBYTE& byte = mRecord.mChannels[c].mMixerByte328;
                // Values of 5 and above have no entry and stay as they are. The translation must
                // run once only: 4 becomes 2, but a second pass would turn that 2 into 1. The
                // version stamp prevents the repeat.
                if (byte < std::size(kMixerByteTranslation))
                    byte = kMixerByteTranslation[byte];
            }
        }
    }

    void DUVRoutes()
    {
        for (unsigned k = 0; k < std::size(kDUVSendRouteIndexes); ++k) {
            // The channel table names the FX unit that belongs to each send; a number beyond the
            // unit array is skipped rather than used as an index.
            const UBYTE entry = ChannelConfigTable[kUpgradeFirstDUVSend + k].mNumber;
            if (entry >= kNumFXUnits)
                continue;
            sNVRouting& route = mRecord.mRoutingTables.mFXUnits[entry].mInput;
            route.mType = kDUVSendRouteType;
            route.mIndex = kDUVSendRouteIndexes[k];
        }
        for (unsigned k = 0; k < std::size(kDUVReturnRouteIndexes); ++k) {
            // Only the first source route of each return channel is replaced.
            sNVRouting& route = mRecord.mChannels[kUpgradeFirstDUVReturn + k].mSourceRoutes[0];
            route.mType = kDUVReturnRouteType;
            route.mIndex = kDUVReturnRouteIndexes[k];
            mRecord.mMixSends[kUpgradeFirstDUVReturn + k][kDUVReturnMix].mLevel = kDUVReturnSendLevel;
        }
        // Items 18 to 24, both ends included, leave the two filters stored in the record, not the
        // filter passed in by the caller.
        sFilterItemMask duvItems{};
        for (unsigned item = kFirstDUVItem; item <= kLastDUVItem; ++item)
            AddFilterItem(duvItems, item);
        ClearFilterItems(mRecord.mSceneFilter, duvItems);
        ClearFilterItems(mRecord.mRecallFilter, duvItems);
    }

    sNVData& mRecord;
    sVersion mVersion;
    // Null when the whole record is upgraded; otherwise only read.
    const sNVRecallFilter* mFilter;
};

} // namespace

void UpgradeRecordFromVersion(sNVData& record, std::uint32_t sourceVersion, const sNVRecallFilter* filter)
{
    // The steps follow the version passed in, not the one in the record's header.
    cUpgrade(record, sourceVersion, filter).Run();
}

bool RepairZeroedAnalysers(sNVData& record)
{
    const auto* entries = reinterpret_cast<const UBYTE*>(record.mRTA.mEntries);
    // One nonzero byte in either entry is enough to leave the whole record alone.
    if (std::any_of(entries, entries + sizeof record.mRTA.mEntries, [](UBYTE byte) { return byte != 0; }))
        return false;
    for (std::size_t e = 0; e < kNumRTAEntries; ++e)
        std::memcpy(&record.mRTA.mEntries[e], FactoryDefaults::kRTAEntries[e], kRTAEntrySize);
    if (record.mRTA.mWord == 0)
        record.mRTA.mWord = FactoryDefaults::kRTAWord;
    return true;
}
