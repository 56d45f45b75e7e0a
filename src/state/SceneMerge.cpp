// Scene merge: the effective filter, the socket locks and preamp holds, then the record field by field.
#include "SceneMerge.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "GangRepair.h"
#include "NVData.h"
#include "RecordUpgrade.h"
#include "RegistryDest.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace {

using namespace NVImage;

constexpr unsigned kNumSocketTypes = 51;
constexpr unsigned kSocketsPerType = 256;
constexpr unsigned kPAFLChannel = 106;
// This flag is read from the live channel, not the scene. Channels() copies just bits 0x01 and
// 0x02 of mFlags, so the channel merge cannot switch it on or off.
constexpr UBYTE kRecallSafeFlag = 0x04;
constexpr std::uint64_t kRecallSafeWord = 0xFFDFFFFFFFFFFFFFull; // every bit but the gang bit 53

// Bits of a channel word (what each protects when set).
enum eChannelBit : unsigned {
    CH_NAME = 0,
    CH_COLOUR = 1,
    CH_ROUTE0 = 2,
    // Setting this bit alone also keeps route 0 itself, because kChannelLocks locks SOCKET_ROUTE0
    // for it just as for CH_ROUTE0. The preamp bits of routes 1 to 3 have no such row and leave
    // their routes free to change.
    CH_ROUTE0_PREAMP = 3,
    CH_DCA = 4,
    CH_MUTE_GROUP = 5,
    CH_INSERT_SOURCE = 6,
    CH_ROUTE1 = 7,
    CH_ROUTE1_PREAMP = 8,
    CH_INSERT = 9,
    CH_TRIM = 10,
    CH_FLAG0 = 11,
    CH_PREAMP = 12,
    CH_PREAMP_MODEL = 13,
    CH_PREAMP_MODEL_81 = 14,
    CH_HPF = 15,
    CH_HPF_IN = 16,
    CH_LPF = 17,
    CH_ROUTE2 = 19,
    CH_ROUTE2_PREAMP = 20,
    CH_GATE_SIDE = 21,
    CH_GATE = 22,
    CH_GATE_IN = 23,
    CH_PEQ = 24,
    CH_PEQ_IN = 25,
    CH_GEQ = 26,
    CH_GEQ_IN = 27,
    CH_ROUTE3 = 28,
    CH_ROUTE3_PREAMP = 29,
    CH_COMP_SIDE_CHAIN = 30,
    CH_COMP = 31,
    CH_COMP_IN = 32,
    CH_DELAY_TIME = 33,
    CH_DELAY_IN = 34,
    CH_MIXER_VALUE = 35,
    // No field is copied under this bit. It works through the locks alone: routes that name socket
    // type 15 or 16 at this channel's index are then held by RouteRule.
    CH_SOCKET_15_16 = 36,
    CH_FLAG1 = 39,
    CH_MAIN_SEND_LEVEL = 40,
    CH_MAIN_SEND_PAN = 41,
    CH_MAIN_SEND_FLAG1 = 42,
    CH_SEND_LEVEL = 43,
    CH_SEND_PAN = 44,
    CH_SEND_FLAG1 = 45,
    CH_SEND_FLAG0 = 46,
    CH_MIX_SEND_LEVEL = 47,
    CH_MIX_SEND_PAN = 48,
    CH_MIX_SEND_FLAG1 = 49,
    CH_MIX_SEND_FLAG0 = 50,
    CH_MIXER_BYTE_328 = 51,
    CH_MIXER_BYTE_329 = 52,
    CH_GANG = 53,
    CH_STEREO = 54,
};

// Bits of the global flag byte.
constexpr UBYTE kGlobalLayers = 0x01;
constexpr UBYTE kGlobalFXValue = 0x02;
constexpr UBYTE kGlobalAMM = 0x04;
constexpr UBYTE kGlobalGangs = 0x08;
constexpr UBYTE kGlobalHoldTielinePreamps = 0x10;
// Section s is protected by bit 14 + s of mGlobalWord, so the five sections use bits 14 to 18.
constexpr unsigned kFirstSectionWordBit = 14;

// Socket types that the merge names.
enum eSocket : UBYTE {
    SOCKET_NONE = 0,
    SOCKET_LOCAL = 1,
    SOCKET_TYPE2 = 2,
    SOCKET_TYPE4 = 4,
    SOCKET_INSERT_SEND_A = 5,
    SOCKET_INSERT_SEND_B = 6,
    SOCKET_CHANNEL_15 = 15,
    SOCKET_CHANNEL_16 = 16,
    SOCKET_FX_RETURN_A = 22,
    SOCKET_FX_RETURN_B = 23,
    SOCKET_FX_RETURN_C = 24,
    SOCKET_FX_RETURN_D = 25,
    // Section s has socket type 26 + s, so the values 26 to 30 must stay contiguous and in the
    // order of the cases in SectionOf.
    SOCKET_FIRST_SECTION = 26,
    SOCKET_SECTION_PQ = 27,
    SOCKET_LAST_SECTION = 30,
    SOCKET_FIRST_WIDE = 31,
    SOCKET_ROUTE0 = 32,
    SOCKET_ROUTE1 = 33,
    SOCKET_ROUTE2 = 34,
    SOCKET_ROUTE2_B = 35,
    SOCKET_ROUTE3 = 36,
    SOCKET_ROUTE3_B = 37,
    SOCKET_FX_INPUT = 43,
    SOCKET_FX_INPUT_B = 44,
};
// Types 1 to 4 can be held, each in mPreampHolds[type - 1]. SocketPreamps has no table for type 3,
// so a hold on that type has no effect.
constexpr UBYTE kMaxPreampSocket = 4;
constexpr unsigned kMergeRoutedFXUnits = 12;
constexpr unsigned kNumSections = 5;

// Source routes 0 to 3: the socket type whose lock holds the route and the bit that holds its preamp.
struct sRouteRule {
    UBYTE mHoldType;
    unsigned mPreampBit;
};
// Entry r describes mSourceRoutes[r], so the order of the rows matters. Routes 2 and 3 name one of
// their two socket types, which is enough because one channel bit locks both.
constexpr sRouteRule kChannelRoutes[] = {
    {SOCKET_ROUTE0, CH_ROUTE0_PREAMP},
    {SOCKET_ROUTE1, CH_ROUTE1_PREAMP},
    {SOCKET_ROUTE2, CH_ROUTE2_PREAMP},
    {SOCKET_ROUTE3, CH_ROUTE3_PREAMP},
};

// Channel bits that lock sockets at the channel's own index.
struct sChannelLock {
    unsigned mBit;
    UBYTE mTypes[2];
};
// A row with one socket type repeats it to fill the pair. Locking the same socket twice changes
// nothing.
constexpr sChannelLock kChannelLocks[] = {
    {CH_ROUTE0, {SOCKET_ROUTE0, SOCKET_ROUTE0}},
    {CH_ROUTE0_PREAMP, {SOCKET_ROUTE0, SOCKET_ROUTE0}},
    {CH_INSERT_SOURCE, {SOCKET_INSERT_SEND_A, SOCKET_INSERT_SEND_B}},
    {CH_ROUTE1, {SOCKET_ROUTE1, SOCKET_ROUTE1}},
    {CH_ROUTE2, {SOCKET_ROUTE2, SOCKET_ROUTE2_B}},
    {CH_ROUTE3, {SOCKET_ROUTE3, SOCKET_ROUTE3_B}},
    {CH_SOCKET_15_16, {SOCKET_CHANNEL_15, SOCKET_CHANNEL_16}},
};
constexpr UBYTE kFXUnitLocks[] = {SOCKET_FX_RETURN_A, SOCKET_FX_RETURN_B, SOCKET_FX_RETURN_C,
                                  SOCKET_FX_RETURN_D, SOCKET_FX_INPUT,    SOCKET_FX_INPUT_B};

constexpr unsigned kNumMixerFlagBits = 5;
constexpr UBYTE kMixerFlagForFilterBit[kNumMixerFlagBits] = {0x01, 0x04, 0x02, 0x08, 0x10}; // bits 1 and 2 cross
constexpr UBYTE kMixerSourceFilterBit = 0x20;
// The three mixer routes after the two that no sink reaches; the first and the third hold their preamps.
constexpr unsigned kFirstMixerFlagRoute = 2;
constexpr unsigned kMixerPreampRoutes[] = {2, 4};

constexpr std::size_t kMergeNameKeep = 6;
constexpr unsigned kMainMixA = 32;
constexpr unsigned kMainMixB = 33;
constexpr std::uint32_t kStereoMixKinds[] = {CHANNEL_KIND_GROUP, CHANNEL_KIND_AUX, CHANNEL_KIND_MATRIX};
constexpr unsigned kNumInputPairs = 24;
// Entry i of such a section pairs with digital-socket byte 128 + i.
constexpr unsigned kFirstDigitalSectionSocket = 128;
// The body ends where mGainRangeParam14 starts, so copying it leaves that field to its own filter
// bit.
constexpr std::size_t kFXPresetBodySize = offsetof(sNVFXPreset, mGainRangeParam14);

// A fixed 256-bit set.
struct sSocketSet {
    std::uint64_t mWords[kSocketsPerType / 64];

    // An index of 256 or more reads as absent, and the range test comes first so that mWords is
    // not read past its end. Index 70, for example, is bit 6 of word 1.
    bool Test(unsigned index) const { return index < kSocketsPerType && (mWords[index / 64] >> (index % 64)) & 1u; }
    // Indexes outside the set are dropped without notice, so callers may pass a route's index, or
    // that index plus one, unchecked.
    void Set(unsigned index)
    {
        if (index < kSocketsPerType)
            mWords[index / 64] |= std::uint64_t{1} << (index % 64);
    }
};

// Only bit 0 of the flags counts. Two routes with equal index and type but flags 0x00 and 0x02 are
// the same route, while 0x00 and 0x01 differ.
bool SameRoute(const sNVRouting& a, const sNVRouting& b)
{
    return a.mIndex == b.mIndex && a.mType == b.mType && ((a.mFlags ^ b.mFlags) & 0x01) == 0;
}

// Clears the name, then copies at most six characters (stopAtEnd: up to the scene name's first zero).
template <std::size_t N> void CopyShortName(UBYTE (&live)[N], const UBYTE (&scene)[N], bool stopAtEnd)
{
    static_assert(N >= kMergeNameKeep);
    // The name is built here first, so bytes after an early stop are zero. With scene bytes 'A',
    // 'B', 0, 'X', stopAtEnd gives "AB" and zeros, while without it the 'X' behind the zero is
    // copied too. A field longer than six bytes ends in zeros.
    UBYTE kept[kMergeNameKeep] = {};
    for (std::size_t i = 0; i < kMergeNameKeep; ++i) {
        if (stopAtEnd && scene[i] == 0)
            break;
        kept[i] = scene[i];
    }
    std::fill(std::begin(live), std::end(live), UBYTE{0});
    std::copy(std::begin(kept), std::end(kept), std::begin(live));
}

// A view into a record's own arrays; it owns nothing and is valid only as long as the record.
template <typename Routing, typename Byte> struct sSection {
    Routing* mRoutes;
    std::size_t mCount;
    Byte* mDigital; // the section's digital-socket bytes from socket 128, or none
};

// Routing-table section s of a record, const or not.
template <typename Record> auto SectionOf(Record& record, unsigned s)
{
    // Constness follows the record, so one function gives a writable view of the live record and a
    // read-only one of the scene. Every case must return the same tSection, or the deduced return
    // type would not compile.
    constexpr bool kConst = std::is_const_v<Record>;
    using tSection = sSection<std::conditional_t<kConst, const sNVRouting, sNVRouting>,
                              std::conditional_t<kConst, const UBYTE, UBYTE>>;
    auto& t = record.mRoutingTables;
    auto& d = record.mDigitalSockets;
    switch (s) {
    case 0:
        return tSection{t.mLocal, std::size(t.mLocal), nullptr};
    case 1:
        return tSection{t.mPQ, std::size(t.mPQ), nullptr};
    case 2:
        return tSection{t.mZline, std::size(t.mZline), d.mType2 + kFirstDigitalSectionSocket};
    case 3:
        return tSection{t.mUSB, std::size(t.mUSB), nullptr};
    // This case serves section 4 but would also catch larger numbers, so callers must keep s below
    // kNumSections.
    default:
        return tSection{t.mIOPort, std::size(t.mIOPort), d.mType4 + kFirstDigitalSectionSocket};
    }
}

// Merges one scene into one live record. BuildFilter settles what is protected and FillLocks turns
// that into locked sockets; the route steps obey the locks and collect preamp holds, which
// SocketPreamps finally applies. The socket sets only ever gain members, so an object serves a
// single Run. Both records are held by reference and must outlive it.
class cSceneMerge
{
public:
    cSceneMerge(cNVData& live, const cNVData& scene) : mLiveObject(live), mLive(live.mData), mScene(scene.mData) {}

    // The order of the steps is part of the logic: several of them read what an earlier one left
    // in the live record or in the socket sets.
    void Run(const sNVRecallFilter& given)
    {
        // This must come first, since the steps below read mFilter, which has no value until it is
        // built.
        BuildFilter(given);
        // The locks depend on the routes the live record had before the merge, so they are taken
        // before any route is written.
        FillLocks();
        Stereo();
        if (!Global(kGlobalLayers))
            std::memcpy(mLive.mLayers, mScene.mLayers, sizeof mLive.mLayers);
        // This clears source routes 4 and 5, which FXRoutes and Sections fill again. Run after
        // them, it would wipe the back references.
        Channels();
        DCAs();
        MuteGroups();
        ChannelRoutes();
        FXRoutes();
        // It must see the merged channel routes, and Sections needs its result, so it sits between
        // the two.
        NoteChannelSources();
        Sections();
        // It judges each insert by source route 4, which is complete only after both FXRoutes and
        // Sections have written their back references.
        InsertConsistency();
        // The preamps behind these two mixer routes are held whatever the filter says. The mixer
        // routes themselves are not merged, so these are the live record's own sockets.
        for (unsigned r : kMixerPreampRoutes)
            HoldPreamp(mLive.mMixerRoutes[r].mType, mLive.mMixerRoutes[r].mIndex);
        // The last hold has been placed by now. A hold added after this step would come too late,
        // because the scene's preamp would already be copied.
        SocketPreamps();
        MixerFlags();
        Keys();
        FXUnits();
        if (!Global(kGlobalFXValue))
            mLive.mFXGlobals.mDelayTime = mScene.mFXGlobals.mDelayTime;
        if (!Global(kGlobalAMM))
            mLive.mAMM = mScene.mAMM;
        if (!Global(kGlobalGangs))
            std::copy(std::begin(mScene.mGangs), std::end(mScene.mGangs), std::begin(mLive.mGangs));
        // The scene's version is passed rather than the live record's, since the values just
        // merged came from the scene. The effective filter goes along with it.
        UpgradeRecordFromVersion(mLive, mScene.mHeader.mFields.mVersion, &mFilter);
        RepairGangs();
    }

private:
    // There is no range check: the channel must be below kNumChannels and the bit below 64.
    bool Protected(unsigned channel, unsigned bit) const { return (mFilter.mChannelWords[channel] >> bit) & 1u; }
    bool Global(UBYTE flag) const { return (mFilter.mGlobalFlagBytes[0] & flag) != 0; }
    // A type or index outside the tables counts as not locked. Type 0 is not locked either, as
    // FillLocks locks only real socket types, so an unconnected route is free to change.
    bool Locked(UBYTE type, unsigned index) const { return type < kNumSocketTypes && mLocks[type].Test(index); }
    bool Locked(const sNVRouting& route) const { return Locked(route.mType, route.mIndex); }
    void Lock(UBYTE type, unsigned index)
    {
        if (type < kNumSocketTypes)
            mLocks[type].Set(index);
    }
    // Routes of any type may be passed; those that do not name a socket of types 1 to 4 are
    // ignored.
    void HoldPreamp(UBYTE type, unsigned index)
    {
        if (type >= SOCKET_LOCAL && type <= kMaxPreampSocket)
            mPreampHolds[type - 1].Set(index);
    }

    template <typename T> void Take(unsigned channel, unsigned bit, T& live, const T& scene) const
    {
        if (!Protected(channel, bit))
            live = scene;
    }

    // A setting is protected if any one of four sources protects it: the channel's recall-safe
    // flag, the live record's filter, the filter given by the caller or the scene's own filter. No
    // source can lift what another protects.
    void BuildFilter(const sNVRecallFilter& given)
    {
        // The member has no initial value and the loop below only adds bits, so it must start from
        // zero.
        std::memset(&mFilter, 0, sizeof mFilter);
        for (unsigned c = 0; c < kNumChannels; ++c)
            if (mLive.mChannels[c].mFlags & kRecallSafeFlag)
                mFilter.mChannelWords[c] = kRecallSafeWord;
        auto* out = reinterpret_cast<UBYTE*>(&mFilter);
        const auto* a = reinterpret_cast<const UBYTE*>(&mLive.mSceneFilter);
        const auto* b = reinterpret_cast<const UBYTE*>(&given);
        const auto* s = reinterpret_cast<const UBYTE*>(&mScene.mRecallFilter);
        // The filter is treated as plain protection bits, so a bytewise OR merges all its fields
        // at once.
        for (std::size_t i = 0; i < sizeof mFilter; ++i)
            out[i] |= a[i] | b[i] | s[i];
        // The gang bits are rewritten last, so the merged global flag alone decides them. A gang
        // bit set for a single channel by one of the sources has no effect, and a recall-safe word
        // becomes all ones when the global flag is set.
        const std::uint64_t gangBit = std::uint64_t{1} << CH_GANG;
        const bool keepGangs = Global(kGlobalGangs);
        for (unsigned c = 0; c < kNumChannels; ++c) { // packed words: by value, never by reference
            const std::uint64_t word = mFilter.mChannelWords[c];
            mFilter.mChannelWords[c] = keepGangs ? (word | gangBit) : (word & ~gangBit);
        }
    }

    void FillLocks()
    {
        // Here the channel number is also the socket index: CH_INSERT_SOURCE on channel 7 locks
        // index 7 of types 5 and 6.
        for (unsigned c = 0; c < kNumChannels; ++c)
            for (const sChannelLock& lock : kChannelLocks)
                if (Protected(c, lock.mBit))
                    for (UBYTE type : lock.mTypes)
                        Lock(type, c);
        // Bit 0x08 protects a unit's connections: its return and input socket types are locked at
        // the unit's own index.
        for (unsigned u = 0; u < kMergeRoutedFXUnits; ++u) {
            if (!(mFilter.mFXUnitFields[u] & 0x08))
                continue;
            for (UBYTE type : kFXUnitLocks)
                Lock(type, u);
            // The insert send that feeds a protected unit is locked as well. A channel has just
            // one back-reference slot for that send, so another sink recalled onto it would
            // overwrite the reference to this unit.
            const sNVRouting& source = mLive.mRoutingTables.mFXUnits[u].mInput;
            if (source.mType == SOCKET_INSERT_SEND_A)
                Lock(source.mType, source.mIndex);
        }
        // A protected section locks each of its entries as sinks, and also the type 5 insert sends
        // that feed them, for the same reason as with the FX units.
        for (unsigned s = 0; s < kNumSections; ++s) {
            if (!((mFilter.mGlobalWord >> (kFirstSectionWordBit + s)) & 1u))
                continue;
            const auto section = SectionOf(mLive, s);
            for (std::size_t i = 0; i < section.mCount; ++i) {
                Lock(static_cast<UBYTE>(SOCKET_FIRST_SECTION + s), static_cast<unsigned>(i));
                if (section.mRoutes[i].mType == SOCKET_INSERT_SEND_A)
                    Lock(SOCKET_INSERT_SEND_A, section.mRoutes[i].mIndex);
            }
        }
    }

    void Stereo()
    {
        // The low byte is the major number and the next byte the minor one. 0x0601 reads as 1.6
        // and is accepted; 0x0501 reads as 1.5, and the live stereo settings stay as they are.
        const std::uint32_t version = mScene.mHeader.mFields.mVersion;
        const unsigned major = version & 0xFF, minor = (version >> 8) & 0xFF;
        if (!(major > 1 || (major == 1 && minor >= 6)))
            return;
        // One stereo bit serves two channels, so protection on either keeps it. Pair 3, for
        // example, changes only if channels 6 and 7 both allow it.
        for (unsigned p = 0; p < kNumInputPairs; ++p)
            if (!Protected(2 * p, CH_STEREO) && !Protected(2 * p + 1, CH_STEREO))
                CopyBit(mLive.mConfig.mInputStereo, mScene.mConfig.mInputStereo, p);
        // Mixes of other kinds keep their live stereo bit even when nothing protects them.
        for (unsigned m = 0; m < kNumMixes; ++m) {
            const std::uint32_t kind = ChannelKind(kFirstMixChannel + m);
            if (std::find(std::begin(kStereoMixKinds), std::end(kStereoMixKinds), kind) != std::end(kStereoMixKinds) &&
                !Protected(kFirstMixChannel + m, CH_STEREO))
                CopyBit(mLive.mConfig.mMixStereo, mScene.mConfig.mMixStereo, m);
        }
    }

    static void CopyBit(std::uint32_t (&live)[kNumStereoWords], const std::uint32_t (&scene)[kNumStereoWords],
                        unsigned bit)
    {
        // Bit 37, for example, is bit 5 of word 1. The other 31 bits of that live word are kept.
        const std::uint32_t one = 1u << (bit % 32);
        live[bit / 32] = (live[bit / 32] & ~one) | (scene[bit / 32] & one);
    }

    static void TakeFlag(UBYTE& live, UBYTE scene, UBYTE flag)
    {
        // Only the named bit comes from the scene: live 0x05 and scene 0x0A with flag 0x02 give
        // 0x07.
        live = static_cast<UBYTE>((live & ~flag) | (scene & flag));
    }

    // Turns the per-group fields into a bit mask of the groups whose membership may change. If
    // only fields[3] has bit 0 set, the result is 0xFFFFFFF7.
    std::uint32_t AllowedMembers(const std::uint32_t (&fields)[32]) const
    {
        std::uint32_t allowed = 0;
        for (unsigned i = 0; i < 32; ++i)
            if (!(fields[i] & 0x01))
                allowed |= 1u << i;
        return allowed;
    }

    void Channels()
    {
        const std::uint32_t dcaAllowed = AllowedMembers(mFilter.mDCAFields);
        const std::uint32_t groupAllowed = AllowedMembers(mFilter.mMuteGroupFields);
        for (unsigned c = 0; c < kNumChannels; ++c) {
            // This channel is left out here and in ChannelRoutes, so neither its settings nor its
            // sends are taken from the scene.
            if (c == kPAFLChannel)
                continue;
            sNVChannel& live = mLive.mChannels[c];
            const sNVChannel& scene = mScene.mChannels[c];
            if (!Protected(c, CH_NAME))
                CopyShortName(live.mName, scene.mName, true);
            Take(c, CH_COLOUR, live.mColour, scene.mColour);
            // Membership changes only where both the channel and the DCA allow it. With DCA 0
            // protected, live mask 0x3 and scene mask 0x4 give 0x5: member 0 is kept, 1 is dropped
            // and 2 is added.
            if (!Protected(c, CH_DCA))
                live.mDCAMask = (live.mDCAMask & ~dcaAllowed) | (scene.mDCAMask & dcaAllowed);
            if (!Protected(c, CH_MUTE_GROUP))
                live.mMuteGroupMask = (live.mMuteGroupMask & ~groupAllowed) | (scene.mMuteGroupMask & groupAllowed);
            Take(c, CH_INSERT, live.mInsert, scene.mInsert);
            Take(c, CH_TRIM, live.mTrim, scene.mTrim);
            // Bits are taken one at a time because the same byte also carries the recall-safe
            // flag, which has to keep its live value.
            if (!Protected(c, CH_FLAG0))
                TakeFlag(live.mFlags, scene.mFlags, 0x01);
            if (!Protected(c, CH_FLAG1))
                TakeFlag(live.mFlags, scene.mFlags, 0x02);
            Take(c, CH_PREAMP, live.mPreamp, scene.mPreamp);
            if (!Protected(c, CH_PREAMP_MODEL)) {
                // Byte 81 has a filter bit of its own. The whole struct is copied and the live
                // byte put back, and the Take below then decides about it; in the other order the
                // copy would undo that decision.
                const UBYTE keep81 = live.mPreampModel.mByte81;
                live.mPreampModel = scene.mPreampModel;
                live.mPreampModel.mByte81 = keep81;
            }
            Take(c, CH_PREAMP_MODEL_81, live.mPreampModel.mByte81, scene.mPreampModel.mByte81);
            Filters(c, live.mFilters, scene.mFilters);
            Gate(c, live.mGate, scene.mGate);
            if (!Protected(c, CH_PEQ)) {
                // As with byte 81, the live switch survives the struct copy, so that CH_PEQ_IN
                // alone decides it. The GEQ below is handled the same way.
                const UBYTE keepIn = live.mPEQ.mIn;
                live.mPEQ = scene.mPEQ;
                live.mPEQ.mIn = keepIn;
            }
            Take(c, CH_PEQ_IN, live.mPEQ.mIn, scene.mPEQ.mIn);
            if (!Protected(c, CH_GEQ)) {
                const UBYTE keepIn = live.mGEQ.mIn;
                live.mGEQ = scene.mGEQ;
                live.mGEQ.mIn = keepIn;
            }
            Take(c, CH_GEQ_IN, live.mGEQ.mIn, scene.mGEQ.mIn);
            Comp(c, live.mComp, scene.mComp);
            Take(c, CH_DELAY_TIME, live.mDelay.mTime, scene.mDelay.mTime);
            Take(c, CH_DELAY_IN, live.mDelay.mIn, scene.mDelay.mIn);
            Take(c, CH_MIXER_VALUE, live.mMixerValue, scene.mMixerValue);
            Take(c, CH_MIXER_BYTE_328, live.mMixerByte328, scene.mMixerByte328);
            Take(c, CH_MIXER_BYTE_329, live.mMixerByte329, scene.mMixerByte329);
            // These two routes are not settings but back references to the sinks fed by the
            // channel's insert sends. They are cleared whatever the filter says and rebuilt from
            // the merged sinks.
            for (unsigned r : {4u, 5u}) {
                live.mSourceRoutes[r].mIndex = 0;
                live.mSourceRoutes[r].mType = SOCKET_NONE;
            }
            Sends(c);
            // BuildFilter gave this bit the same value in every channel word, so the gang fields
            // are taken for all merged channels or for none.
            Take(c, CH_GANG, live.mGang, scene.mGang);
        }
    }

    void Filters(unsigned c, sNVFilters& live, const sNVFilters& scene) const
    {
        // The high-pass switch has its own bit, whereas the low-pass fields below go together
        // under one.
        if (!Protected(c, CH_HPF)) {
            live.mHPFFrequency = scene.mHPFFrequency;
            live.mHPFByte = scene.mHPFByte;
        }
        Take(c, CH_HPF_IN, live.mHPFIn, scene.mHPFIn);
        if (!Protected(c, CH_LPF)) {
            live.mLPFFrequency = scene.mLPFFrequency;
            live.mLPFByte = scene.mLPFByte;
        }
    }

    // Fields are copied one by one instead of as a struct, so that mIn and the side fields stay
    // under their own bits.
    void Gate(unsigned c, sNVGate& live, const sNVGate& scene) const
    {
        if (!Protected(c, CH_GATE_SIDE)) {
            live.mValue = scene.mValue;
            live.mByte118 = scene.mByte118;
            live.mByte119 = scene.mByte119;
        }
        if (!Protected(c, CH_GATE)) {
            std::copy(std::begin(scene.mValues), std::end(scene.mValues), std::begin(live.mValues));
            live.mByteF = scene.mByteF;
            live.mSpareByte = scene.mSpareByte;
            std::copy(std::begin(scene.mSpareWords), std::end(scene.mSpareWords), std::begin(live.mSpareWords));
            live.mType = scene.mType;
        }
        Take(c, CH_GATE_IN, live.mIn, scene.mIn);
    }

    void Comp(unsigned c, sNVComp& live, const sNVComp& scene) const
    {
        if (!Protected(c, CH_COMP_SIDE_CHAIN)) {
            live.mSCFilterFrequency = scene.mSCFilterFrequency;
            live.mSCFilterType = scene.mSCFilterType;
            live.mSCFilterIn = scene.mSCFilterIn;
        }
        // The raw parameter block and mType share one bit, so the live record cannot end up with
        // one type and another type's parameters.
        if (!Protected(c, CH_COMP)) {
            std::memcpy(live.mUnion, scene.mUnion, sizeof live.mUnion);
            live.mParallelWet = scene.mParallelWet;
            live.mParallelDry = scene.mParallelDry;
            live.mParallelIn = scene.mParallelIn;
            live.mType = scene.mType;
        }
        Take(c, CH_COMP_IN, live.mIn, scene.mIn);
    }

    void Sends(unsigned c)
    {
        for (unsigned m = 0; m < kNumMixes; ++m) {
            sNVMixSend& live = mLive.mMixSends[c][m];
            const sNVMixSend& scene = mScene.mMixSends[c][m];
            const unsigned mixChannel = kFirstMixChannel + m;
            // For these two mixes only the sending channel's bits count. Flag 0x01 of the send is
            // not merged here and keeps its live value.
            if (m == kMainMixA || m == kMainMixB) {
                Take(c, CH_MAIN_SEND_LEVEL, live.mLevel, scene.mLevel);
                Take(c, CH_MAIN_SEND_PAN, live.mPan, scene.mPan);
                if (!Protected(c, CH_MAIN_SEND_FLAG1))
                    TakeFlag(live.mFlags, scene.mFlags, 0x02);
                continue;
            }
            // Other sends need the consent of both ends: protecting the level on the mix channel
            // keeps that mix's send levels from all channels, and protecting it on the sender
            // keeps its levels to all such mixes.
            if (!Protected(c, CH_SEND_LEVEL) && !Protected(mixChannel, CH_MIX_SEND_LEVEL))
                live.mLevel = scene.mLevel;
            if (!Protected(c, CH_SEND_PAN) && !Protected(mixChannel, CH_MIX_SEND_PAN))
                live.mPan = scene.mPan;
            if (!Protected(c, CH_SEND_FLAG1) && !Protected(mixChannel, CH_MIX_SEND_FLAG1))
                TakeFlag(live.mFlags, scene.mFlags, 0x02);
            if (!Protected(c, CH_SEND_FLAG0) && !Protected(mixChannel, CH_MIX_SEND_FLAG0))
                TakeFlag(live.mFlags, scene.mFlags, 0x01);
        }
    }

    void DCAs()
    {
        for (unsigned d = 0; d < kNumDCAs; ++d) {
            // Bit 0x01 of this field is not tested here; AllowedMembers has already used it for
            // the membership masks.
            const std::uint32_t field = mFilter.mDCAFields[d];
            sNVDCA& live = mLive.mDCAs[d];
            const sNVDCA& scene = mScene.mDCAs[d];
            if (!(field & 0x04))
                live.mLevel = scene.mLevel;
            if (!(field & 0x02))
                live.mMute = scene.mMute;
            if (!(field & 0x08))
                CopyShortName(live.mName, scene.mName, false);
            if (!(field & 0x10))
                live.mColour = scene.mColour;
        }
    }

    void MuteGroups()
    {
        for (unsigned g = 0; g < kNumMuteGroups; ++g) {
            // The bit layout differs from the DCA field: name and colour are 0x04 and 0x08 here,
            // but 0x08 and 0x10 there.
            const std::uint32_t field = mFilter.mMuteGroupFields[g];
            sNVMuteGroup& live = mLive.mMuteGroups[g];
            const sNVMuteGroup& scene = mScene.mMuteGroups[g];
            if (!(field & 0x02))
                live.mMute = scene.mMute;
            if (!(field & 0x04))
                CopyShortName(live.mName, scene.mName, true);
            if (!(field & 0x08))
                live.mColour = scene.mColour;
        }
    }

    // A route never moves onto a protected socket, and a route feeding one never changes.
    void RouteRule(sNVRouting& live, const sNVRouting& scene) const
    {
        // An equal route returns early, so flag bits other than bit 0 keep their live values. A
        // sink fed by a locked socket keeps its route, whatever the scene wants.
        if (SameRoute(live, scene) || Locked(live))
            return;
        // The sink is disconnected instead of left on its old source. If the scene wants insert
        // send A of channel 7 and that socket is locked, the route becomes type 0, index 0.
        if (Locked(scene)) {
            live.mIndex = 0;
            live.mType = SOCKET_NONE;
        } else {
            live = scene;
        }
    }

    void InsertBackReference(const sNVRouting& route, UBYTE sinkType, unsigned entry)
    {
        // The index comes from the record and would otherwise reach past the channel array.
        if (route.mIndex >= kNumChannels)
            return;
        unsigned slot;
        if (route.mType == SOCKET_INSERT_SEND_B)
            slot = 5;
        else if (route.mType == SOCKET_INSERT_SEND_A)
            slot = 4;
        else
            return;
        // Slot 4 belongs to type 5 and slot 5 to type 6. An FX unit 2 fed by type 5, index 10,
        // sets slot 4 of channel 10 to type 43, index 2. If several sinks name the same send, the
        // last one written stays.
        sNVRouting& back = mLive.mChannels[route.mIndex].mSourceRoutes[slot];
        back.mType = sinkType;
        back.mIndex = static_cast<UWORD>(entry);
    }

    void ChannelRoutes()
    {
        for (unsigned c = 0; c < kNumChannels; ++c) {
            if (c == kPAFLChannel)
                continue;
            for (unsigned r = 0; r < std::size(kChannelRoutes); ++r) {
                sNVRouting& live = mLive.mChannels[c].mSourceRoutes[r];
                // Two checks apply: this one asks whether the channel's own sink is locked, and
                // RouteRule then looks at the old and new source sockets.
                if (!Locked(kChannelRoutes[r].mHoldType, c))
                    RouteRule(live, mScene.mChannels[c].mSourceRoutes[r]);
                if (!Protected(c, kChannelRoutes[r].mPreampBit))
                    continue;
                // The hold falls on the socket the route names after the merge, so a route that
                // has just changed holds the live settings of its new socket. A stereo channel
                // holds the following socket too.
                HoldPreamp(live.mType, live.mIndex);
                if (ChannelIsStereo(c))
                    HoldPreamp(live.mType, live.mIndex + 1u);
            }
        }
    }

    void FXRoutes()
    {
        for (unsigned u = 0; u < kMergeRoutedFXUnits; ++u) {
            sNVRouting& live = mLive.mRoutingTables.mFXUnits[u].mInput;
            if (!Locked(SOCKET_FX_INPUT, u))
                RouteRule(live, mScene.mRoutingTables.mFXUnits[u].mInput);
            // This is done for locked units as well, since Channels cleared the references of
            // their feeding channels too.
            InsertBackReference(live, SOCKET_FX_INPUT, u);
        }
    }

    // Which preamp sockets the channels' first two routes and the mixer routes name, by flag bit.
    void NoteChannelSources()
    {
        // Sockets are kept apart by bit 0 of the route flags, so a socket named with flag 0 does
        // not count as named with flag 1.
        auto note = [this](const sNVRouting& route) {
            if (route.mType >= SOCKET_LOCAL && route.mType <= kMaxPreampSocket)
                mNamedSources[route.mFlags & 0x01][route.mType - 1].Set(route.mIndex);
        };
        for (const sNVChannel& channel : mLive.mChannels) {
            note(channel.mSourceRoutes[0]);
            note(channel.mSourceRoutes[1]);
        }
        for (unsigned r = kFirstMixerFlagRoute; r < kNumMixerRoutes; ++r)
            note(mLive.mMixerRoutes[r]);
    }

    void Sections()
    {
        const bool holdTielines = Global(kGlobalHoldTielinePreamps);
        for (unsigned s = 0; s < kNumSections; ++s) {
            const auto live = SectionOf(mLive, s);
            const auto from = SectionOf(mScene, s);
            const UBYTE sinkType = static_cast<UBYTE>(SOCKET_FIRST_SECTION + s);
            for (std::size_t i = 0; i < live.mCount; ++i) {
                sNVRouting& route = live.mRoutes[i];
                if (!Locked(sinkType, static_cast<unsigned>(i))) {
                    RouteRule(route, from.mRoutes[i]);
                    // The digital byte follows the entry's lock alone. It is taken from the scene
                    // even when RouteRule kept or cleared the route.
                    if (live.mDigital)
                        live.mDigital[i] = from.mDigital[i];
                }
                InsertBackReference(route, sinkType, static_cast<unsigned>(i));
                // With the global flag set, a preamp socket that feeds a section directly keeps
                // its live settings, unless a channel's first two routes or a noted mixer route
                // name it with the same flag bit.
                if (holdTielines && route.mType >= SOCKET_LOCAL && route.mType <= kMaxPreampSocket &&
                    !mNamedSources[route.mFlags & 0x01][route.mType - 1].Test(route.mIndex))
                    HoldPreamp(route.mType, route.mIndex);
            }
        }
    }

    // Checks that each channel's insert send (route 4) and its return (route 1) form a valid pair,
    // and drops the return if not. Protection bits are not consulted, so even a protected return
    // is cleared.
    void InsertConsistency()
    {
        for (sNVChannel& channel : mLive.mChannels) {
            const sNVRouting& send = channel.mSourceRoutes[4];
            sNVRouting& ret = channel.mSourceRoutes[1];
            const UBYTE t4 = send.mType, t1 = ret.mType;
            const bool returnIsPreamp = t1 >= SOCKET_LOCAL && t1 <= kMaxPreampSocket;
            bool broken;
            // Without a send there may be no return. Sends to types 26, 28, 29 and 30 need a
            // return from a preamp socket. An FX input needs a type 24 return with the same low
            // index byte: send 43/2 fits return 24/2 but not 24/3.
            if (t4 == SOCKET_NONE)
                broken = t1 != SOCKET_NONE;
            else if (t4 < SOCKET_FIRST_SECTION || t4 == SOCKET_SECTION_PQ)
                broken = true;
            else if (t4 <= SOCKET_LAST_SECTION)
                broken = !returnIsPreamp;
            else
                broken =
                    !(t4 == SOCKET_FX_INPUT && t1 == SOCKET_FX_RETURN_C && (send.mIndex & 0xFF) == (ret.mIndex & 0xFF));
            // The last branch above relies on no type lying between the sections and the types it
            // handles.
            static_assert(SOCKET_LAST_SECTION + 1 == SOCKET_FIRST_WIDE);
            if (!broken)
                continue;
            ret.mIndex = 0;
            ret.mType = SOCKET_NONE;
            channel.mInsert.mIn = true;
        }
    }

    void SocketPreamps()
    {
        struct sPreampTable {
            UBYTE mType;
            sNVSocketPreamp* mLive;
            const sNVSocketPreamp* mScene;
            std::size_t mCount;
            UBYTE* mLiveDigital;
            const UBYTE* mSceneDigital;
        };
        // The hold set is chosen by mType - 1, not by the row's position: the three rows use sets
        // 0, 1 and 3.
        const sPreampTable tables[] = {
            {SOCKET_LOCAL, mLive.mSocketPreamps.mLocal, mScene.mSocketPreamps.mLocal, kNumLocalPreamps, nullptr,
             nullptr},
            {SOCKET_TYPE2, mLive.mSocketPreamps.mType2, mScene.mSocketPreamps.mType2, kNumDigitalPreamps,
             mLive.mDigitalSockets.mType2, mScene.mDigitalSockets.mType2},
            {SOCKET_TYPE4, mLive.mSocketPreamps.mType4, mScene.mSocketPreamps.mType4, kNumDigitalPreamps,
             mLive.mDigitalSockets.mType4, mScene.mDigitalSockets.mType4},
        };
        for (const sPreampTable& table : tables) {
            for (std::size_t i = 0; i < table.mCount; ++i) {
                // A held socket keeps both its preamp record and its digital byte, so the two stay
                // matched.
                if (mPreampHolds[table.mType - 1].Test(static_cast<unsigned>(i)))
                    continue;
                table.mLive[i] = table.mScene[i];
                if (table.mLiveDigital)
                    table.mLiveDigital[i] = table.mSceneDigital[i];
            }
        }
    }

    void MixerFlags()
    {
        const UBYTE filter = mFilter.mInputPatchField;
        // The table maps filter bits to flags: a filter of 0x02 keeps the live flag 0x04, and a
        // filter of 0x04 keeps flag 0x02.
        for (unsigned bit = 0; bit < kNumMixerFlagBits; ++bit)
            if (!(filter & (1u << bit)))
                TakeFlag(mLive.mMixerFlags.mDirectOutFollow, mScene.mMixerFlags.mDirectOutFollow,
                         kMixerFlagForFilterBit[bit]);
        if (!(filter & kMixerSourceFilterBit))
            mLive.mMixerFlags.mDirectOutSource = mScene.mMixerFlags.mDirectOutSource;
    }

    void Keys()
    {
        for (unsigned k = 0; k < kNumSoftKeys; ++k) {
            if (mFilter.mSoftKeyFlags[k] & 0x01)
                continue;
            // Just these three fields are merged; anything else in the key entry keeps its live
            // value.
            mLive.mSoftKeys[k].mValue = mScene.mSoftKeys[k].mValue;
            mLive.mSoftKeys[k].mType = mScene.mSoftKeys[k].mType;
            mLive.mSoftKeys[k].mSubType = mScene.mSoftKeys[k].mSubType;
        }
        for (unsigned k = 0; k < kNumSoftRotaries; ++k) {
            const UBYTE field = mFilter.mSoftRotaryFields[k];
            sNVSoftRotary& live = mLive.mSoftRotaries[k];
            const sNVSoftRotary& scene = mScene.mSoftRotaries[k];
            if (!(field & 0x01))
                std::copy(std::begin(scene.mSettings), std::end(scene.mSettings), std::begin(live.mSettings));
            if (!(field & 0x02))
                live.mColour = scene.mColour;
            if (!(field & 0x04))
                CopyShortName(live.mName, scene.mName, true);
        }
        for (unsigned j = 0; j < kNumAuxKeyEntries; ++j) {
            const UBYTE field = mFilter.mFootswitchFields[j];
            sNVAuxKeyEntry& live = mLive.mAuxKeyEntries[j];
            const sNVAuxKeyEntry& scene = mScene.mAuxKeyEntries[j];
            if (!(field & 0x01)) {
                live.mValue = scene.mValue;
                std::copy(std::begin(scene.mBytes), std::end(scene.mBytes), std::begin(live.mBytes));
            }
            if (!(field & 0x02)) {
                live.mByte = scene.mByte;
                live.mFlag = scene.mFlag;
            }
        }
    }

    void FXUnits()
    {
        // The presets of all units are merged here, while FXRoutes handles the inputs of the first
        // twelve. Bit 0x08 of the field concerns those connections and is not tested here.
        for (unsigned u = 0; u < kNumFXUnits; ++u) {
            const std::uint32_t field = mFilter.mFXUnitFields[u];
            sNVFXPreset& live = mLive.mFXUnits[u];
            const sNVFXPreset& scene = mScene.mFXUnits[u];
            if (!(field & 0x01))
                std::memcpy(&live, &scene, kFXPresetBodySize);
            if (!(field & 0x04))
                live.mGainRangeParam14 = scene.mGainRangeParam14;
            if (!(field & 0x02))
                live.mGainRangeParam13 = scene.mGainRangeParam13;
        }
    }

    void RepairGangs()
    {
        cCMNet2SystemBase* system = GetCMNet2System();
        // The comparison is by address: a merge into any other record ends here with a trace line,
        // because the gang manager is reached through the system and its own live record.
        if (!system || system->GetNVData() != &mLiveObject) {
            LOG_TRACE("%s: not the system's live record, gangs not repaired", "MergeSceneUnderFilter");
            return;
        }
        // The cast gives null when there is no recipient or it does not offer iGangRepair, and the
        // repair is then skipped silently.
        if (auto* repair = dynamic_cast<iGangRepair*>(system->GetRecipient(DEST_GANG_MANAGER)))
            repair->RepairGangsAfterRecall(mLive, mFilter);
    }

    // Kept beside mLive only so that RepairGangs can compare its address with the system's record.
    cNVData& mLiveObject;
    sNVData& mLive;
    const sNVData& mScene;
    sNVRecallFilter mFilter;
    // Indexed by socket type. A member is a socket that must keep its connections, whether it
    // appears as a sink or as a source.
    sSocketSet mLocks[kNumSocketTypes] = {};
    sSocketSet mPreampHolds[kMaxPreampSocket] = {};
    // The first index is bit 0 of the route flags, the second the socket type minus one.
    sSocketSet mNamedSources[2][kMaxPreampSocket] = {};
};

// Stops the build if the preset layout shifts, since the raw copy in FXUnits would then cover
// different fields.
static_assert(kFXPresetBodySize == 166);

} // namespace

void MergeSceneUnderFilter(cNVData& live, const cNVData& scene, const sNVRecallFilter& filter, std::uint32_t& result)
{
    // The result is set to 0 before the merge and not touched again, so skipped steps such as the
    // gang repair are not reported through it.
    result = 0;
    cSceneMerge(live, scene).Run(filter);
}
