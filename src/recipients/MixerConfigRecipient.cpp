// Mixer configuration recipient: group count, input links, mix stereo bits, and the reset of mixes that
// a change of the group/aux split takes away.
#include "MixerConfigRecipient.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RecallNotice.h"
#include "RoutingType.h"

#include <cstring>

namespace {

// Applies changes of the group/aux split, the input links and the mix stereo bits to the record,
// and clears the mixes that a new split drops. A group count message writes just the counts; the
// clean-up waits until a repair notice reaches NVUpdated. That step compares the record's group
// count with the one saved in mConfigCopy, so the copy has to hold the old configuration until the
// repair has run. Power-on and done notices and a show recall bring the copy up to date.
constexpr unsigned kConfigFirstMixChannel = NVImage::kFirstMixChannel;
constexpr unsigned kFirstGroupChannel = 72;
constexpr unsigned kLastGroupChannel = 87;
constexpr unsigned kFirstAuxChannel = 88;
constexpr unsigned kLastAuxChannel = 103;
constexpr unsigned kMaxMaskBits = 32;
constexpr unsigned kConfigRouteChannelSource = 0;
// The mix-type defaults every reset takes (the first variant).
constexpr std::uint32_t kDefaultsVariant = 0;

// One stretch of the parameter-14 walk.
struct sMixRun {
    // Both ends belong to the stretch; they are mix numbers, counted from kConfigFirstMixChannel.
    unsigned mFirst;
    unsigned mLast;
    // Checked against a bit counter that runs on from stretch to stretch: 12 covers groups and
    // auxes together, and 18 covers those plus the matrices.
    unsigned mBitLimit;
    bool mPanResetWhenMono;
};
// The order decides which bit belongs to which mix, for SetupMixStereo and CompactMixStereoMask
// alike. With 4 groups and 8 auxes, the groups take bits 0 to 3, the auxes bits 4 to 11, and the
// matrices start at bit 12. Mixes 32 to 42 lie in no stretch and get no bit.
constexpr sMixRun kMixRuns[] = {
    {0, cMixerConfigRecipient::kLastGroupMix, cMixerConfigRecipient::kGroupAuxBitLimit, false},
    {cMixerConfigRecipient::kLastGroupMix + 1, cMixerConfigRecipient::kLastAuxMix,
     cMixerConfigRecipient::kGroupAuxBitLimit, true},
    {cMixerConfigRecipient::kFirstMatrixMix, cMixerConfigRecipient::kLastMatrixMix,
     cMixerConfigRecipient::kMatrixBitLimit, true},
};

bool MixExists(unsigned mix)
{
    return ChannelKind(kConfigFirstMixChannel + mix) != CHANNEL_KIND_NONE;
}

} // namespace

cMixerConfigRecipient::cMixerConfigRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cMixerConfigRecipient::~cMixerConfigRecipient() = default;

cNVData* cMixerConfigRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cMixerConfigRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    sParamChMixVal parsed;
    if (!DeserialiseParamChMixVal(parsed, message))
        return;
    sNVConfig& config = Record()->mData.mConfig;
    switch (parsed.mParam) {
    case PARAM_BASE_SHOW_RECALL:
        Record()->EntrypointMessage(message);
        // Copied after the record has handled the recall, so that a later repair measures its
        // change from the recalled split.
        std::memcpy(mConfigCopy, config.mBytes, sizeof mConfigCopy);
        Inform(message, source);
        return;
    case PARAM_MIXER_CONFIG_GROUP_COUNT:
        config.mBytes[kGroupCountByte] = UBYTE(parsed.mValue);
        // The console derives the aux count itself; a local change has to do it here.
        if (source)
            config.mBytes[kAuxCountByte] = UBYTE(kConfigurableMixes - UBYTE(parsed.mValue));
        return;
    case PARAM_MIXER_CONFIG_INPUT_STEREO:
        // The 32-bit value fills word 0 alone, which holds the links of pairs 0 to 31.
        if (config.mInputStereo[0] != std::uint32_t(parsed.mValue))
            config.mInputStereo[0] = std::uint32_t(parsed.mValue);
        return;
    case PARAM_MIXER_CONFIG_MIX_STEREO:
        SetupMixStereo(parsed.mValue);
        Inform(message, source);
        return;
    default:
        return;
    }
}

void cMixerConfigRecipient::SetupMixStereo(ULONG bits)
{
    sNVData& data = Record()->mData;
    unsigned k = 0;
    for (const sMixRun& run : kMixRuns) {
        for (unsigned mix = run.mFirst; mix <= run.mLast; ++mix) {
            if (!MixExists(mix))
                continue;
            if (k >= run.mBitLimit) {
                LOG_ERROR("SetupMixStereo: Too many Valid Mix Group/Auxes/Matrix %ld", long(run.mBitLimit));
                k = run.mBitLimit;
                continue;
            }
            const bool wantStereo = ((bits >> k) & 1u) != 0;
            // Advanced before the test for a change, because a mix that stays as it is still owns
            // its bit.
            ++k;
            // Stereo as the layout table has it now; the table follows at the next configuration update.
            const bool stereo = ChannelIsStereo(kConfigFirstMixChannel + mix);
            if (stereo == wantStereo)
                continue;
            cNVData::SetMixStereo(mix, wantStereo, data);
            // An aux or matrix that turns mono gets the pan of every channel's send into it
            // centred; sends into a group keep their pan.
            if (!wantStereo && run.mPanResetWhenMono) {
                for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel)
                    data.mMixSends[channel][mix].mPan = kCentrePan;
            }
        }
    }
}

ULONG cMixerConfigRecipient::CompactMixStereoMask() const
{
    ULONG mask = 0;
    unsigned k = 0;
    for (const sMixRun& run : kMixRuns) {
        for (unsigned mix = run.mFirst; mix <= run.mLast && k < kMaxMaskBits; ++mix) {
            if (!MixExists(mix))
                continue;
            // Read from the record and not from the layout table, so the mask does not depend on
            // the layout having been rebuilt.
            if (Record()->IsMixStereo(kConfigFirstMixChannel + mix))
                mask |= ULONG(1) << k;
            ++k;
        }
    }
    return mask;
}

ULONG cMixerConfigRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    const sNVConfig& config = Record()->mData.mConfig;
    switch (param) {
    case PARAM_MIXER_CONFIG_GROUP_COUNT:
        return config.mBytes[kGroupCountByte];
    case PARAM_MIXER_CONFIG_INPUT_STEREO:
        return config.mInputStereo[0];
    case PARAM_MIXER_CONFIG_MIX_STEREO:
        return CompactMixStereoMask();
    default:
        return 0;
    }
}

void cMixerConfigRecipient::NVUpdated(cCMNetMessage& notice)
{
    const sNVConfig& config = Record()->mData.mConfig;
    switch (RecallNotice::Kind(notice)) {
    case RecallNotice::kKindPowerOn:
    case RecallNotice::kKindDone:
        std::memcpy(mConfigCopy, config.mBytes, sizeof mConfigCopy);
        return;
    case RecallNotice::kKindRepair:
        // The layout is rebuilt before the reset, because ResetDisappearedMix asks ChannelKind
        // about the mixes that the dropped one could send to.
        BuildChannelStereoLayout(config.mBytes, *Record());
        if (RecallNotice::Type(notice) == RecallNotice::kTypeMixerConfig)
            ResetDisappearedMixes();
        return;
    default:
        return;
    }
}

void cMixerConfigRecipient::ResetDisappearedMixes()
{
    const sNVConfig& config = Record()->mData.mConfig;
    const int change = int(config.mBytes[kGroupCountByte]) - int(mConfigCopy[kGroupCountByte]);
    if (change > 0) {
        // More groups: the auxes past the new aux count are gone.
        for (int k = 0; k < change; ++k) {
            // Relies on the aux count byte already holding the new count. Going from 4 groups to 6
            // leaves 6 auxes, so channels 88 + 6 = 94 and 95 are reset.
            const unsigned channel = kFirstAuxChannel + config.mBytes[kAuxCountByte] + unsigned(k);
            if (channel > kLastAuxChannel)
                break;
            ResetDisappearedMix(channel, CHANNEL_KIND_AUX);
        }
    } else {
        // An unchanged count also comes here and runs the loop zero times. Going from 6 groups to
        // 4 resets channels 72 + 4 = 76 and 77.
        for (int k = 0; k < -change; ++k) {
            const unsigned channel = kFirstGroupChannel + config.mBytes[kGroupCountByte] + unsigned(k);
            if (channel > kLastGroupChannel)
                break;
            ResetDisappearedMix(channel, CHANNEL_KIND_GROUP);
        }
    }
}

void cMixerConfigRecipient::ResetDisappearedMix(unsigned channel, std::uint32_t kind)
{
    cNVData& record = *Record();
    sNVChannel& target = record.mData.mChannels[channel];
    const cCMNet2SystemBase* system = GetCMNet2System();
    // With no system or no reference record the channel keeps its settings, apart from the fields
    // cleared below and what the mix reset changes.
    if (const auto* reference = system ? static_cast<const cNVData*>(system->GetReferenceRecord()) : nullptr)
        target = reference->mData.mChannels[channel];
    // Cleared after the copy, since the reference channel brings its own routing with it.
    target.mSourceRoutes[kConfigRouteChannelSource].mIndex = 0;
    target.mSourceRoutes[kConfigRouteChannelSource].mType = ROUTING_UNASSIGNED;
    target.mSigGenIn = 0;
    target.mRoutingByte = 0;

    const unsigned mix = channel - kConfigFirstMixChannel;
    record.ResetMixForType(kDefaultsVariant, mix, kind);
    for (unsigned into = 0; into < NVImage::kNumMixes; ++into) {
        const std::uint32_t intoKind = ChannelKind(kConfigFirstMixChannel + into);
        if (SendKindFlags(kind, intoKind) & 1u)
            record.ResetMixSendForType(kDefaultsVariant, channel, into, intoKind, true);
    }
}
