// Preamp recipient: socket preamps checked against the socket mapper, channel trim, polarity and stereo
// settings, and the preamp pairing of newly linked inputs.
#include "PreampRecipient.h"

#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RecallNotice.h"
#include "SocketMapperObject.h"

#include <algorithm>

namespace {

// Serves two sorts of parameter through one setter and getter: gain, phantom and pad address a
// socket's preamp entry, the rest a channel record. Socket writes must first pass the socket
// mapper. Separately, the recipient copies the link words at the power-on and done notices and
// compares the record with that copy at a mixer-configuration repair. A pair whose link bit
// changed has its stereo settings reset and, when newly linked, its socket preamps matched, as far
// as the channel kind allows. Before the first copy the comparison runs against zeros, so a linked
// pair then counts as new.
constexpr unsigned kPreampRouteChannelSource = 0;
constexpr unsigned kPreampPairsPerWord = 32;

bool PreampKindHas(std::uint32_t kind, std::uint32_t capability)
{
    return (ChannelKindCapabilities(kind) & capability) != 0;
}

const char* SocketParamName(UBYTE param)
{
    switch (param) {
    case PARAM_PREAMP_GAIN:
        return "PARAM_PREAMP_GAIN";
    case PARAM_PREAMP_PP_IN:
        return "PARAM_PREAMP_PP_IN";
    default:
        return "PARAM_PREAMP_PAD";
    }
}

// Whether the mapper lets the socket's preamp take this parameter; no mapper lets nothing through.
bool SocketAccepts(UBYTE param, UWORD socket, UBYTE type)
{
    cSocketMapperObject* mapper = GetSystemSocketMapper();
    const auto routingType = static_cast<eRoutingType>(type);
    // Validity is asked first, so the feature queries below run only for sockets the mapper knows.
    if (!mapper || !mapper->SourceSocketIsValid(routingType, socket))
        return false;
    switch (param) {
    case PARAM_PREAMP_GAIN:
        return mapper->SourceSocketHasPreamp(routingType, socket);
    case PARAM_PREAMP_PP_IN:
        return mapper->SourceSocketHasPreampOption1(routingType, socket);
    // Pad takes the default branch here and in the other socket helpers; SetNVValueForParam sends
    // them nothing but gain, phantom and pad.
    default:
        return mapper->SourceSocketHasPreampOption2(routingType, socket);
    }
}

} // namespace

cPreampRecipient::cPreampRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cPreampRecipient::~cPreampRecipient() = default;

cNVData* cPreampRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cPreampRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

// Passes two gates before writing. A refusal by the mapper is quiet, but a socket the mapper
// accepts and the record has no entry for is logged, because the two then disagree.
bool cPreampRecipient::SetSocketPreamp(ULONG value, UWORD socket, UBYTE type, UBYTE param)
{
    if (!SocketAccepts(param, socket, type))
        return false; // a socket without this preamp feature is no error
    sNVSocketPreamp* entry = Record()->GetPreampEntry(type, socket);
    if (!entry) {
        LOG_ERROR("%s - No preamp found for Type:%d Channel%d", SocketParamName(param), type, socket);
        return false;
    }
    switch (param) {
    case PARAM_PREAMP_GAIN:
        entry->mGain = UWORD(value);
        break;
    case PARAM_PREAMP_PP_IN:
        // Phantom and pad are reduced to on or off, so a value of 5 is stored as 1.
        entry->mPhantom = value != 0;
        break;
    default:
        entry->mPad = value != 0;
        break;
    }
    return true;
}

bool cPreampRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    // Socket parameters leave before the channel range check, because for them the channel
    // argument is a socket number and has its own limits.
    switch (param) {
    case PARAM_PREAMP_GAIN:
    case PARAM_PREAMP_PP_IN:
    case PARAM_PREAMP_PAD:
        return SetSocketPreamp(value, channel, mix, param);
    case PARAM_PREAMP_TRIM:
    case PARAM_PREAMP_POLARITY:
    case PARAM_PREAMP_STEREO_MODE:
    case PARAM_PREAMP_STEREO_WIDTH:
        break;
    default:
        LOG_ERROR("cPreampRecipient::SetNVValueForParam - Unhandled Param:%d", param);
        return false;
    }
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cPreampRecipient::SetNVValueForParam - Channel out of range:%d", channel);
        return false;
    }
    sNVChannel& record = Record()->mData.mChannels[channel];
    switch (param) {
    case PARAM_PREAMP_TRIM:
        record.mTrim = UWORD(value);
        break;
    case PARAM_PREAMP_POLARITY:
        // Only the polarity bit changes: flags 0x06 become 0x07 when it is set and return to 0x06
        // when it is cleared.
        record.mFlags = value != 0 ? UBYTE(record.mFlags | kPolarityBit) : UBYTE(record.mFlags & ~kPolarityBit);
        break;
    case PARAM_PREAMP_STEREO_MODE:
        record.mPreamp.mStereoMode = UBYTE(value);
        break;
    default:
        // The limit is applied to the full value before narrowing, so 65537 gives 100; narrowed
        // first, it would pass as 1.
        record.mPreamp.mStereoWidth = UWORD(std::min<ULONG>(value, kMaxStereoWidth));
        break;
    }
    return true;
}

ULONG cPreampRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    switch (param) {
    case PARAM_PREAMP_GAIN:
    case PARAM_PREAMP_PP_IN:
    case PARAM_PREAMP_PAD: {
        const sNVSocketPreamp* entry = Record()->GetPreampEntry(mix, channel);
        // A missing entry reads as 1 without a log line. The mapper is not asked on reads.
        if (!entry)
            return 1;
        return param == PARAM_PREAMP_GAIN ? entry->mGain : param == PARAM_PREAMP_PP_IN ? entry->mPhantom : entry->mPad;
    }
    // This event has no stored value and reads as 0 quietly, while the setter logs it as
    // unhandled.
    case PARAM_PREAMP_EVENT_19:
        return 0;
    case PARAM_PREAMP_TRIM:
    case PARAM_PREAMP_POLARITY:
    case PARAM_PREAMP_STEREO_MODE:
    case PARAM_PREAMP_STEREO_WIDTH:
        break;
    default:
        LOG_ERROR("cPreampRecipient::GetNVValueForParam - Unhandled Param:%d", param);
        return 0;
    }
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cPreampRecipient::GetNVValueForParam - Channel out of range:%d", channel);
        return 0;
    }
    const sNVChannel& record = Record()->mData.mChannels[channel];
    switch (param) {
    case PARAM_PREAMP_TRIM:
        return record.mTrim;
    case PARAM_PREAMP_POLARITY:
        return record.mFlags & kPolarityBit;
    case PARAM_PREAMP_STEREO_MODE:
        return record.mPreamp.mStereoMode;
    default:
        return record.mPreamp.mStereoWidth;
    }
}

void cPreampRecipient::NVUpdated(cCMNetMessage& notice)
{
    cNVData& record = *Record();
    switch (RecallNotice::Kind(notice)) {
    case RecallNotice::kKindPowerOn:
    case RecallNotice::kKindDone:
        record.CopyInputStereoWordsOut(mInputStereoCopy);
        record.CopyMixStereoWordsOut(mMixStereoCopy);
        return;
    case RecallNotice::kKindRepair:
        if (RecallNotice::Type(notice) != RecallNotice::kTypeMixerConfig)
            return;
        // Steps over the even channels 0 to 60, which makes 31 pairs. Channel 60 is pair 30, held
        // in bit 30 of word 0.
        for (unsigned first = 0; first <= kLastLinkedPairChannel; first += 2) {
            const unsigned pair = first / 2;
            const std::uint32_t bit = std::uint32_t{1} << (pair % kPreampPairsPerWord);
            const bool linked = (record.mData.mConfig.mInputStereo[pair / kPreampPairsPerWord] & bit) != 0;
            // The copy is not refreshed during a repair, so a second repair before the next done
            // notice finds the same changes again.
            const bool wasLinked = (mInputStereoCopy[pair / kPreampPairsPerWord] & bit) != 0;
            if (linked != wasLinked)
                LinkChanged(first, linked);
        }
        return;
    default:
        return;
    }
}

// Runs for linking and unlinking alike. The stereo settings are reset both ways, the sockets are
// matched only on a new link, and only the first channel's kind and settings are used.
void cPreampRecipient::LinkChanged(unsigned firstChannel, bool linked)
{
    const std::uint32_t kind = ChannelKind(firstChannel);
    if (linked && PreampKindHas(kind, kSourceCapability))
        PairSocketPreamps(firstChannel);
    if (PreampKindHas(kind, kStereoSettingsCapability)) {
        sNVPreamp& preamp = Record()->mData.mChannels[firstChannel].mPreamp;
        preamp.mStereoWidth = kMaxStereoWidth;
        preamp.mStereoMode = 0;
    }
}

void cPreampRecipient::PairSocketPreamps(unsigned firstChannel)
{
    cSocketMapperObject* mapper = GetSystemSocketMapper();
    const sNVRouting& route = Record()->mData.mChannels[firstChannel].mSourceRoutes[kPreampRouteChannelSource];
    const auto type = static_cast<eRoutingType>(route.mType);
    if (!mapper || !mapper->SourceSocketIsValid(type, route.mIndex))
        return;
    // An odd socket is refused because its successor belongs to the next pair: 5 would be matched
    // with 6 instead of 4. Independent preamps keep their own settings.
    if (mapper->IsSourcePreampIndependent(type, route.mIndex) || !cSocketMapperObject::TypeHasPreamps(type) ||
        (route.mIndex & 1u) != 0)
        return;
    sNVSocketPreamp* even = Record()->GetPreampEntry(type, route.mIndex);
    sNVSocketPreamp* odd = Record()->GetPreampEntry(type, route.mIndex + 1u);
    // Both entries must exist before anything is written, so a pair is not left half changed.
    if (!even || !odd)
        return;
    odd->mGain = even->mGain;
    odd->mPad = even->mPad;
    // Worked out before either side is written. On with off gives off for both, so linking cannot
    // switch phantom power on at a socket that had it off.
    const UBYTE phantom = even->mPhantom != 0 && odd->mPhantom != 0;
    even->mPhantom = phantom;
    odd->mPhantom = phantom;
}
