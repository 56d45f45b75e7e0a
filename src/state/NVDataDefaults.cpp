// Factory default state of a console model and the defaults a mix and its sends take after a mix
// type change.
#include "NVData.h"

#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "DynamicsReset.h"
#include "FactoryDefaultTables.h"
#include "FactoryPresets.h"
#include "RoutingType.h"
#include "SocketMapperObjectBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace NVImage;
namespace FD = FactoryDefaults;

namespace {

constexpr UBYTE kHeaderMarker = 0xA1;
constexpr std::uint32_t kHeaderWord8 = 10;
// Copied byte for byte into the header's version field, so the four bytes lie in memory in this
// order whatever the byte order of the host.
constexpr UBYTE kHeaderVersion[4] = {2, 0, 3, 1};

constexpr UWORD kUnityLevel = 0x8000; // 0 dB, offset binary
// In the offset binary scale zero is the lowest value, so a cleared level is fully down and not 0
// dB. That is why code that zeroes a block has to write kUnityLevel afterwards where 0 dB is
// wanted.
constexpr UWORD kOffLevel = 0;
constexpr UWORD kCentrePan = 37;
constexpr UBYTE kSendPre = 0x01; // bit 0
constexpr UBYTE kSendOn = 0x02;  // bit 1
constexpr UBYTE kMixByteDefault = 3;
constexpr UBYTE kAuxMixByteVariant0 = 1;

// Mixes of DefaultMixSetup by their fixed types.
struct sMixRun {
    unsigned mFirst;
    unsigned mLast;
    unsigned mType;
};
// Both ends of a run are inclusive. Mixes 33 and 34 are in no run: 34 gets only its stereo bit in
// DefaultMixSetup, and 33 gets no mix type settings at all.
constexpr sMixRun kDefaultMixes[] = {
    {0, 15, CHANNEL_KIND_GROUP},   {16, 31, CHANNEL_KIND_AUX},  {35, 42, CHANNEL_KIND_FX_SEND},
    {43, 49, CHANNEL_KIND_MATRIX}, {32, 32, CHANNEL_KIND_MAIN},
};
constexpr unsigned kStereoOnlyMix = 34;

// Source channels whose sends a mix type resets.
struct sChannelRun {
    unsigned mFirst;
    unsigned mLast;
};
// Mix channels start at 72, so the runs read as follows: a group takes channels 0 to 71 and no
// mix; the bus run adds mixes 0 to 15 (72 + 15 = 87), the default groups; a matrix takes mixes 0
// to 32 (72 + 32 = 104) and no input channel.
constexpr sChannelRun kSendSourcesGroup{0, 71};
constexpr sChannelRun kSendSourcesBus{0, 87};
constexpr sChannelRun kSendSourcesMatrix{72, 104};

// Mix stereo bits DefaultRoutingSetup clears, by variant.
constexpr unsigned kMonoAuxFirst = 16;
// Inclusive ends: variant 0 makes mixes 16 to 19 mono, variant 1 mixes 16 to 21.
constexpr unsigned kMonoAuxLast[FD::kNumVariants] = {19, 21};

// FX returns feed mix channel FX-unit + 35 from the FX send of their own unit.
constexpr unsigned kFXSendMixOffset = 35;

// Any value other than 1 counts as variant 0, so the result can index the two-entry tables without
// a further range check.
unsigned VariantIndex(std::uint32_t variant)
{
    return variant == 1 ? 1 : 0;
}

void SetChannelName(UBYTE (&name)[kNameLength], const char* text)
{
    // Clearing first leaves no remains of a longer old name. A text of kNameLength characters or
    // more is cut and fills the field without a terminating null, so readers must bound the name
    // by its length.
    std::memset(name, 0, sizeof name);
    std::strncpy(reinterpret_cast<char*>(name), text, sizeof name);
}

void ApplyFXPreset(sNVFXPreset& unit, const char* presetName)
{
    // An unknown name is logged and leaves the unit as it was. DefaultRack relies on this by
    // loading the empty preset first, so a failed lookup ends in whatever that first pass left.
    if (const uLibrary* preset = FindFactoryFXPreset(presetName))
        unit = preset->mFX;
    else
        LOG_ERROR("cNVData::%s No factory FX preset named %s", "InitialiseDefaults", presetName);
}

// A fresh channel's gate, compressor and graphic EQ hold what a reset of the block writes for their
// models, so that a fresh show and a reset block read alike (the recipients' own defaults leave the gate's
// side chain at 0); the GEQ stays switched out, as its own default has it.
void DefaultProcessingBlocks(sNVChannel& channel)
{
    ResetGate(channel.mGate);
    ResetComp(channel.mComp);
    const UBYTE geqIn = channel.mGEQ.mIn;
    ResetGEQ(channel.mGEQ);
    channel.mGEQ.mIn = geqIn;
}

void DefaultSendsAndGroups(sNVData& data)
{
    for (auto& sends : data.mMixSends) {
        for (sNVMixSend& send : sends) {
            send.mLevel = kOffLevel;
            send.mPan = kCentrePan;
            // Only the pre and on bits are cleared; the other bits of the flag byte survive a
            // reset to defaults.
            send.mFlags &= static_cast<UBYTE>(~(kSendPre | kSendOn));
        }
    }
    for (sNVDCA& dca : data.mDCAs) {
        dca = sNVDCA{};
        // The value-initialised DCA has level 0, which is fully down, so unity has to be written
        // after it.
        dca.mLevel = kUnityLevel;
    }
    for (sNVMuteGroup& group : data.mMuteGroups)
        group = sNVMuteGroup{};
}

// Every input socket's preamp, except that of the socket the third mixer route names.
void DefaultPreamps(cNVData& record)
{
    // This reads the route as it stood before the defaults, so it must run before
    // DefaultMixerAndMonitor overwrites the mixer routes. When the route names no preamp the entry
    // is null, nothing matches it and every preamp is reset.
    const sNVRouting& kept = record.mData.mMixerRoutes[2];
    const sNVSocketPreamp* keptEntry = record.GetPreampEntry(kept.mType, kept.mIndex);
    for (unsigned type : {ROUTING_SRC_LOCAL, ROUTING_SRC_ZLINE, ROUTING_SRC_IOPORT}) {
        const unsigned count = type == ROUTING_SRC_LOCAL ? kNumLocalPreamps : kNumDigitalPreamps;
        for (unsigned i = 0; i < count; ++i) {
            sNVSocketPreamp* entry = record.GetPreampEntry(type, i);
            if (entry != keptEntry)
                *entry = FD::kSocketPreamp;
        }
    }
}

void ClearRoutingTables(sNVData& data)
{
    sNVRoutingTables& tables = data.mRoutingTables;
    std::fill(std::begin(tables.mLocal), std::end(tables.mLocal), sNVRouting{});
    std::fill(std::begin(tables.mPQ), std::end(tables.mPQ), sNVRouting{});
    std::fill(std::begin(tables.mZline), std::end(tables.mZline), sNVRouting{});
    std::fill(std::begin(tables.mUSB), std::end(tables.mUSB), sNVRouting{});
    std::fill(std::begin(tables.mIOPort), std::end(tables.mIOPort), sNVRouting{});
    std::memset(&data.mDigitalSockets, 0, sizeof data.mDigitalSockets);
    // Names only these four routes of a unit; DefaultRack later resets the whole structure.
    for (sNVFXRoutes& unit : tables.mFXUnits)
        unit.mInput = unit.mSpare1 = unit.mSideChain = unit.mSpare2 = sNVRouting{};
}

void DefaultMixerAndMonitor(sNVData& data, unsigned v)
{
    std::fill(std::begin(data.mMixerRoutes), std::end(data.mMixerRoutes), FD::kMixerRoute);
    data.mMixerFlags = FD::kMixerFlags;
    // The kept bits have to be saved before the monitor block is replaced. The result takes each
    // bit inside the mask from the old flags and each bit outside it from the variant's table, so
    // neither side can leak into the other.
    const UWORD keptFlags = data.mMonitor.mFlags & FD::kMonitorFlagsKept;
    data.mMonitor = FD::Monitor();
    data.mMonitor.mFlags = static_cast<UWORD>(keptFlags | (FD::kMonitorFlags[v] & ~FD::kMonitorFlagsKept));
}

void DefaultKeys(sNVData& data, unsigned v)
{
    for (sNVSoftKey& key : data.mSoftKeys)
        key = sNVSoftKey{};
    // Two banks follow each other in the array, and the values restart at 0 in the second: key 0
    // and key kSoftKeysPerBank both hold value 0 and differ only in type.
    for (std::size_t i = 0; i < FD::kSoftKeysPerBank; ++i) {
        data.mSoftKeys[i].mType = FD::kSoftKeyFirstBankType;
        data.mSoftKeys[i].mValue = static_cast<UWORD>(i);
        data.mSoftKeys[FD::kSoftKeysPerBank + i].mType = FD::kSoftKeySecondBankType;
        data.mSoftKeys[FD::kSoftKeysPerBank + i].mValue = static_cast<UWORD>(i);
    }
    // These are exceptions to the banks just filled, so they must come after the loop or it would
    // overwrite them.
    if (v == 0) {
        data.mSoftKeys[FD::kVariant0EmptyKey] = sNVSoftKey{};
        data.mSoftKeys[FD::kVariant0SpecialKey].mType = FD::kVariant0SpecialKeyType;
        data.mSoftKeys[FD::kVariant0SpecialKey].mValue = 0;
    }
    for (sNVSoftRotary& rotary : data.mSoftRotaries)
        rotary = sNVSoftRotary{};
    for (sNVAuxKeyEntry& entry : data.mAuxKeyEntries)
        entry = sNVAuxKeyEntry{};
}

void DefaultSceneStatus(sNVData& data, unsigned v)
{
    std::uint32_t& status = data.mSceneStatus.mStatus;
    // The status word is edited bit by bit, because its remaining bits are not part of the
    // defaults and must be kept.
    status = v == 1 ? (status | FD::kSceneStatusVariantBit) : (status & ~FD::kSceneStatusVariantBit);
    status &= ~FD::kSceneStatusClearedBit;
}

// FX routes and units, FX globals, the mic mixer (the recipients' defaults held by the reference
// record), the spare word, the gangs with every channel in none, and the analysers (whose recipient keeps
// no defaults of its own).
void DefaultRack(sNVData& data, unsigned v, const cNVData& reference)
{
    // Clears the FX inputs too, so it has to run before DefaultRoutingSetup patches the FX sends
    // into them.
    for (sNVFXRoutes& unit : data.mRoutingTables.mFXUnits)
        unit = sNVFXRoutes{};
    for (sNVFXPreset& unit : data.mFXUnits)
        ApplyFXPreset(unit, FD::kEmptyFXPreset);
    // Overwrites the first kNumDefaultFXUnits units with the variant's presets; units beyond them
    // keep the empty preset.
    for (std::size_t u = 0; u < FD::kNumDefaultFXUnits; ++u)
        ApplyFXPreset(data.mFXUnits[u], FD::kDefaultFXPresets[v][u]);
    data.mFXGlobals.mDelayTime = FD::kFXDelayTime;
    data.mAMM = reference.mData.mAMM;
    data.mSpareWord = FD::kSpareWord;
    for (sNVGang& gang : data.mGangs)
        gang.mBits = FD::kGangWord;
    for (sNVChannel& channel : data.mChannels)
        channel.mGang = FD::kChannelGang;
    for (std::size_t e = 0; e < kNumRTAEntries; ++e)
        std::memcpy(&data.mRTA.mEntries[e], FD::kRTAEntries[e], kRTAEntrySize);
    data.mRTA.mWord = FD::kRTAWord;
}

void DefaultControlTabs(sNVData& data)
{
    for (std::size_t t = 0; t < kNumControlTabs; ++t) {
        sNVControlTab& tab = data.mControlTabs[t];
        std::fill(std::begin(tab.mSlots), std::end(tab.mSlots), FD::kEmptyControlSlot);
        std::memset(tab.mName, 0, sizeof tab.mName);
        // Tabs are numbered from 1 for display, so tab 0 gets number 1. The argument is an
        // unsigned long, which the conversion in the format constant has to match. snprintf cuts a
        // long name and still terminates it.
        std::snprintf(reinterpret_cast<char*>(tab.mName), sizeof tab.mName, FD::kControlTabNameFormat,
                      static_cast<unsigned long>(t + 1));
        std::fill(std::begin(tab.mWords), std::end(tab.mWords), 0u);
    }
}

} // namespace

const cNVData* cNVData::PublishedReferenceRecord()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // Null in three cases: no system, a system without a reference record, or a reference record
    // that is not a cNVData. Callers need only the one test.
    return system ? dynamic_cast<const cNVData*>(system->GetReferenceRecord()) : nullptr;
}

// Sets three header fields and leaves the rest alone, so defaults applied to a live record keep
// its other header contents.
void cNVData::WriteDefaultHeader()
{
    auto& header = mData.mHeader.mFields;
    header.mMarker = kHeaderMarker;
    header.mWord8 = kHeaderWord8;
    std::memcpy(&header.mVersion, kHeaderVersion, sizeof header.mVersion);
}

void cNVData::InitialiseEmptyRecord()
{
    // Wipes the whole record, so it must precede the header and sentinels, and any defaults have
    // to be applied after this call. InitialiseDefaults writes no sentinels itself.
    std::memset(&mData, 0, sizeof mData);
    WriteDefaultHeader();
    std::uint32_t* sentinels[kNumSentinels] = {
        &mData.mSentinel1,  &mData.mSentinel2,  &mData.mSentinel3,  &mData.mSentinel4, &mData.mSentinel5,
        &mData.mSentinel6,  &mData.mSentinel7,  &mData.mSentinel8,  &mData.mSentinel9, &mData.mSentinel10,
        &mData.mSentinel11, &mData.mSentinel12, &mData.mSentinel13, &mData.mSentinel14};
    // Sentinel numbers start at 1 while the pointer array starts at 0, hence n - 1. The array
    // order has to follow the numbering, or each sentinel would get another one's value.
    for (std::size_t n = 1; n <= kNumSentinels; ++n)
        *sentinels[n - 1] = SentinelValue(n);
}

void cNVData::InitialiseDefaults(std::uint32_t variant, std::uint32_t boxID)
{
    const cNVData* reference = PublishedReferenceRecord();
    cCMNet2SystemBase* system = GetCMNet2System();
    if (reference == nullptr || system == nullptr) {
        LOG_ERROR("cNVData::%s No protocol system with a reference record", "InitialiseDefaults");
        return;
    }
    // A null socket mapper is passed on: the local inputs then stay unrouted, and all other
    // defaults are still applied.
    InitialiseDefaults(variant, boxID, *reference, system->GetSocketMapper());
}

// The order of steps matters. Channels are copied from the reference before anything adds names or
// routes, sends are zeroed before the mix setup raises some of them, and routing comes last
// because it needs cleared tables and the new configuration. Only the record changes here; the raw
// image follows when SerialiseScene runs.
void cNVData::InitialiseDefaults(std::uint32_t variant, std::uint32_t boxID, const cNVData& reference,
                                 cSocketMapperObjectBase* sockets)
{
    const unsigned v = VariantIndex(variant);
    WriteDefaultHeader();
    std::memcpy(mData.mConfig.mBytes, FD::kConfigBytes[v], kNumConfigBytes);
    std::memset(mData.mConfig.mInputStereo, 0, sizeof mData.mConfig.mInputStereo);
    std::memset(mData.mConfig.mMixStereo, 0, sizeof mData.mConfig.mMixStereo);
    FD::FillLayers(FD::LayerTableForBoxID(boxID), variant, mData.mLayers);
    for (unsigned c = 0; c < kNumChannels; ++c) {
        ResetChannelFromReference(c, reference);
        DefaultProcessingBlocks(mData.mChannels[c]);
        // These three values replace what the reference record holds, so they must follow the
        // copy. The loop covers mix channels as well as inputs.
        mData.mChannels[c].mTrim = FD::kChannelTrim;
        mData.mChannels[c].mMixerValue = FD::kChannelSourceTrim;
        mData.mChannels[c].mPreamp.mStereoWidth = FD::kChannelStereoWidth;
    }
    DefaultSendsAndGroups(mData);
    DefaultMixSetup(variant);
    DefaultPreamps(*this);
    ClearRoutingTables(mData);
    DefaultMixerAndMonitor(mData, v);
    std::fill(std::begin(mData.mMidi.mChannels), std::end(mData.mMidi.mChannels), FD::kNoMidiChannel);
    DefaultKeys(mData, v);
    DefaultSceneStatus(mData, v);
    DefaultRack(mData, v, reference);
    DefaultControlTabs(mData);
    DefaultRoutingSetup(variant, boxID, sockets);
}

// Sets what belongs to the mix itself: its stereo bit, its mixer byte and the level of its own
// send into the main mix. With mix channels starting at 72, mix 16 is channel 88. There is no
// range check here, so callers must pass a mix below kNumMixes.
void cNVData::ApplyMixTypeSettings(std::uint32_t variant, unsigned mix, unsigned type)
{
    const bool v1 = VariantIndex(variant) == 1;
    sNVChannel& channel = mData.mChannels[kFirstMixChannel + mix];
    UWORD& mainSend = mData.mMixSends[kFirstMixChannel + mix][FD::kMainMix].mLevel;
    // Every type is made stereo except an FX send, which is made mono.
    SetMixStereo(mix, type != CHANNEL_KIND_FX_SEND, mData);
    channel.mMixerByte328 = kMixByteDefault;
    switch (type) {
    case CHANNEL_KIND_AUX:
        mainSend = kUnityLevel;
        channel.mMixerByte328 = v1 ? kMixByteDefault : kAuxMixByteVariant0;
        break;
    case CHANNEL_KIND_MAIN:
        mainSend = v1 ? kOffLevel : kUnityLevel;
        break;
    case CHANNEL_KIND_MATRIX:
    case CHANNEL_KIND_FX_SEND:
        mainSend = kUnityLevel;
        break;
    // A group ends here: its send level into the main mix is left as it was, which is fully down
    // during a full default.
    default:
        break;
    }
}

void cNVData::ResetMixForType(std::uint32_t variant, unsigned mix, unsigned type)
{
    // The range test relies on the five mix types having consecutive values from group to FX send.
    if (mix >= kNumMixes || type < CHANNEL_KIND_GROUP || type > CHANNEL_KIND_FX_SEND)
        return;
    ApplyMixTypeSettings(variant, mix, type);
    // The call before this one sets the mix's own output; this one resets what other channels send
    // into the mix. Passing true also puts the pre bit at the type's default.
    ResetSendsForMixType(variant, mix, type, true);
}

// Touches only the sources that can feed the given type. After a change to matrix, for example,
// the sends from channels 0 to 71 into this mix keep their old contents.
void cNVData::ResetSendsForMixType(std::uint32_t variant, unsigned mix, unsigned type, bool clearOn)
{
    if (mix >= kNumMixes)
        return;
    sChannelRun sources{};
    switch (type) {
    case CHANNEL_KIND_GROUP:
        sources = kSendSourcesGroup;
        break;
    case CHANNEL_KIND_AUX:
    case CHANNEL_KIND_MAIN:
    case CHANNEL_KIND_FX_SEND:
        sources = kSendSourcesBus;
        break;
    case CHANNEL_KIND_MATRIX:
        sources = kSendSourcesMatrix;
        break;
    default:
        return;
    }
    for (unsigned source = sources.mFirst; source <= sources.mLast; ++source)
        ResetMixSendForType(variant, source, mix, type, clearOn);
}

// Pan, level and the on bit are written in every case. Despite its name, clearOn decides only
// about the pre bit: false keeps it, true sets it to the type's default, which is on for an aux in
// variant 0 and off otherwise.
void cNVData::ResetMixSendForType(std::uint32_t variant, unsigned source, unsigned mix, unsigned type, bool clearOn)
{
    if (source >= kNumChannels || mix >= kNumMixes)
        return;
    const bool v1 = VariantIndex(variant) == 1;
    sNVMixSend& send = mData.mMixSends[source][mix];
    const UBYTE both = kSendPre | kSendOn;
    send.mPan = kCentrePan;
    send.mLevel = kOffLevel;
    // Types 3, and 5 in variant 1: at 0 dB and switched off.
    const bool asGroup = type == CHANNEL_KIND_GROUP || (type == CHANNEL_KIND_MAIN && v1);
    if (asGroup) {
        send.mLevel = kUnityLevel;
        if (clearOn)
            send.mFlags &= static_cast<UBYTE>(~both);
        send.mFlags &= static_cast<UBYTE>(~kSendOn);
        return;
    }
    switch (type) {
    case CHANNEL_KIND_AUX:
        if (v1) {
            if (clearOn)
                send.mFlags &= static_cast<UBYTE>(~both);
            send.mFlags |= kSendOn;
        } else {
            send.mFlags |= kSendOn;
            // The one case where the flag sets the pre bit instead of clearing it: variant 0 auxes
            // default to pre.
            if (clearOn)
                send.mFlags |= kSendPre;
        }
        return;
    case CHANNEL_KIND_MAIN:
    case CHANNEL_KIND_MATRIX:
        if (clearOn)
            send.mFlags &= static_cast<UBYTE>(~both);
        send.mFlags |= kSendOn;
        return;
    case CHANNEL_KIND_FX_SEND: {
        if (clearOn)
            send.mFlags &= static_cast<UBYTE>(~kSendPre);
        // An FX return does not feed the FX send of its own unit.
        const sChannelConfigEntry& entry = ChannelConfigTable[source];
        // FX return unit 2 matches mix 2 + 35 = 37, and switching that send off avoids a feedback
        // loop through the unit. The test reads the process-wide layout table, so that table must
        // already describe the current configuration.
        const bool ownUnit = entry.mKind == CHANNEL_KIND_FX_RETURN && mix == entry.mNumber + kFXSendMixOffset;
        send.mFlags = ownUnit ? static_cast<UBYTE>(send.mFlags & ~kSendOn) : static_cast<UBYTE>(send.mFlags | kSendOn);
        return;
    }
    // Reached only by a direct call with a type outside the five mix types, as
    // ResetSendsForMixType returns before calling for those. The send ends fully down and off.
    default:
        if (clearOn)
            send.mFlags &= static_cast<UBYTE>(~both);
        send.mFlags &= static_cast<UBYTE>(~kSendOn);
        return;
    }
}

// Unlike ResetMixForType this does not reset the sends into each mix, so during a full default
// they stay down and off as DefaultSendsAndGroups left them. Running it before that function would
// lose the main send levels set here.
void cNVData::DefaultMixSetup(std::uint32_t variant)
{
    for (const sMixRun& run : kDefaultMixes) {
        for (unsigned mix = run.mFirst; mix <= run.mLast; ++mix)
            ApplyMixTypeSettings(variant, mix, run.mType);
    }
    SetMixStereo(kStereoOnlyMix, true, mData);
}

void cNVData::DefaultRoutingSetup(std::uint32_t variant, std::uint32_t boxID)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // Without a protocol system the mapper is null, which skips only the local input routes.
    DefaultRoutingSetup(variant, boxID, system ? system->GetSocketMapper() : nullptr);
}

void cNVData::DefaultRoutingSetup(std::uint32_t variant, std::uint32_t boxID, cSocketMapperObjectBase* sockets)
{
    const unsigned v = VariantIndex(variant);
    // Undoes the stereo bit DefaultMixSetup gave these auxes, so it has to run after it.
    for (unsigned mix = kMonoAuxFirst; mix <= kMonoAuxLast[v]; ++mix)
        SetMixStereo(mix, false, mData);

    // Inputs from the local socket of the same number, where the desk has that socket.
    const sSurfaceLayout* layout = GetSurfaceLayoutForBoxID(ReduceBoxID(static_cast<int>(boxID)));
    // The table entry is one more than the number of inputs, which is why the loop tests i + 1: an
    // entry of 33 gives sockets 0 to 31. An unknown desk uses the largest layout, and the socket
    // mapper then filters out sockets it does not have.
    const unsigned localCount = (layout ? *layout : GetLargestSurfaceLayout())[sSurfaceLayout::LOCAL_INPUTS_PLUS_ONE];
    if (sockets == nullptr)
        LOG_ERROR("cNVData::%s No socket mapper: inputs left unrouted", "DefaultRoutingSetup");
    for (unsigned i = 0; sockets && i + 1 < localCount; ++i) {
        if (i != FD::kNoLocalRouteSocket && sockets->SocketIsValid(ROUTING_SRC_LOCAL, static_cast<UWORD>(i)))
            mData.mChannels[i].mSourceRoutes[0] = sNVRouting{static_cast<UWORD>(i), ROUTING_SRC_LOCAL, 0};
    }

    if (v == 0) {
        // Each entry is a stereo pair: the channel takes the left route and the next one the
        // right, while the name goes on the first only. These routes replace any local socket the
        // loop above gave the same channels.
        for (const FD::sNamedInput& input : FD::kVariant0Inputs) {
            SetChannelName(mData.mChannels[input.mChannel].mName, input.mName);
            SetInputStereoPair(input.mChannel, true, mData);
            mData.mChannels[input.mChannel].mSourceRoutes[0] = input.mLeft;
            mData.mChannels[input.mChannel + 1].mSourceRoutes[0] = input.mRight;
        }
    } else {
        // Variant 1 marks a single channel and leaves its source route as the local input loop set
        // it.
        sNVChannel& channel = mData.mChannels[FD::kVariant1NamedChannel];
        SetChannelName(channel.mName, FD::kVariant1ChannelName);
        channel.mColour.mValue = FD::kVariant1ChannelColour;
        channel.mColour.mFlags = FD::kVariant1ChannelColourFlag;
    }

    sNVRoutingTables& tables = mData.mRoutingTables;
    for (std::size_t i = 0; i < FD::kLocalOutputCount[v]; ++i)
        tables.mLocal[i] =
            sNVRouting{static_cast<UWORD>(FD::kLocalOutputFirstChannel + i), FD::kLocalOutputSourceType, 0};
    // The test for at least 1 keeps boxID 0 from wrapping round in the subtraction. IDs 1 to 13
    // become desks 0 to 12: desks 0 to 2 and 6 take the first patch table, 10 to 12 the other, and
    // 3 to 5 and 7 to 9 keep the plain outputs. ID 7, for example, is desk 6 and takes the first.
    if (v == 1 && boxID >= 1 && boxID - 1 <= 12) {
        const unsigned desk = boxID - 1;
        // A generic lambda, so that patch tables of different lengths can be passed. Patches
        // overwrite single local outputs and must therefore follow the loop that fills them.
        auto apply = [&tables](const auto& patches) {
            for (const FD::sOutputPatch& patch : patches)
                tables.mLocal[patch.mSink] = patch.mRoute;
        };
        if (desk <= 2 || desk == 6)
            apply(FD::kOutputPatchDeskA);
        else if (desk >= 10)
            apply(FD::kOutputPatchDeskC);
    }

    for (std::size_t i = 0; i < FD::kNumDefaultOutputRoutes; ++i)
        tables.mZline[i] = sNVRouting{static_cast<UWORD>(i), FD::kDefaultOutputSourceType, 0};

    // The FX unit each FX send feeds follows the channel layout of the configuration just set.
    BuildChannelStereoLayout(mData.mConfig.mBytes, *this);
    for (const FD::sFXSendRoute& route : FD::kFXSendRoutes) {
        const UBYTE unit = ChannelConfigTable[route.mChannel].mNumber;
        // A channel whose layout number is no FX unit is skipped, which keeps the index inside the
        // unit array.
        if (unit < kNumFXUnits)
            tables.mFXUnits[unit].mInput = sNVRouting{route.mMix, FD::kFXSendRouteType, 0};
    }
    for (const FD::sFXReturnRoute& route : FD::kFXReturnRoutes) {
        mData.mChannels[route.mChannel].mSourceRoutes[0] = sNVRouting{route.mSocket, FD::kFXReturnSourceType, 0};
        // Raises only the level of the return's send into the main mix; its pan and flags stay as
        // they were.
        mData.mMixSends[route.mChannel][FD::kMainMix].mLevel = kUnityLevel;
    }
    for (unsigned c = FD::kRoutingByteFirst; c <= FD::kRoutingByteLast[v]; ++c)
        mData.mChannels[c].mRoutingByte = 1;
}

void cNVData::ResetChannelFromReference(unsigned channel)
{
    const cNVData* reference = PublishedReferenceRecord();
    if (reference == nullptr) {
        LOG_ERROR("cNVData::%s No protocol system with a reference record", "ResetChannelFromReference");
        return;
    }
    ResetChannelFromReference(channel, *reference);
}

// Restores only the channel record. Sends are held in a separate table and are not touched, so a
// caller wanting a fully fresh channel must reset those as well.
void cNVData::ResetChannelFromReference(unsigned channel, const cNVData& reference)
{
    if (channel >= kNumChannels) {
        LOG_ERROR("cNVData::%s Channel %u out of range", "ResetChannelFromReference", channel);
        return;
    }
    sNVChannel& target = mData.mChannels[channel];
    // The copy brings over the reference's name and all its source routes, so the name and route 0
    // are cleared after it; the other source routes stay as the reference has them.
    target = reference.mData.mChannels[channel];
    std::memset(target.mName, 0, sizeof target.mName);
    target.mSourceRoutes[0] = sNVRouting{};
}
