// RTA recipient: the fields of each analyser's entry by param.
#include "RTARecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

namespace {

// Maps parameter messages onto the fields of an analyser's entry, with the channel byte as the
// analyser index. The flag parameters share one byte and go through a shift and mask that setter
// and getter both use; the other stored parameters have plain fields. The setter reports success
// even when nothing is stored, so a complete parameter message goes on to the subscribers of its
// parameter and analyser.
struct sFlagField {
    unsigned mShift;
    UBYTE mMask; // in place
};

constexpr sFlagField kBit2{2, 0x04};
constexpr sFlagField kBit4{4, 0x10};
constexpr sFlagField kBits56{5, 0x60};

const sFlagField* FlagFieldOf(UBYTE param)
{
    switch (param) {
    case PARAM_RTA_FLAG_BIT2:
        return &kBit2;
    case PARAM_RTA_FLAG_BIT4:
        return &kBit4;
    case PARAM_RTA_FLAG_BITS56:
        return &kBits56;
    default:
        return nullptr;
    }
}

} // namespace

cRTARecipient::cRTARecipient(cNVData* mirror) : cCMNetRecipient(mirror, kParams, kChannels) {}

cRTARecipient::~cRTARecipient() = default;

// The one bounds check for every access to an entry; callers must handle null.
sNVRTAEntry* cRTARecipient::Entry(UWORD rtaIndex) const
{
    if (rtaIndex >= NVImage::kNumRTAEntries)
        return nullptr;
    return &static_cast<cNVData*>(mNVData)->mData.mRTA.mEntries[rtaIndex];
}

void cRTARecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // The length is tested before the reads below, which need a full parameter message.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const ULONG value = message.Word16At(ParamMsg::kValueLo);
    if (SetNVValueForParam(value, message.At(ParamMsg::kChannel), message.At(ParamMsg::kMix),
                           message.At(ParamMsg::kParam), nullptr))
        Inform(message, source);
}

void cRTARecipient::Inform(cCMNetMessage& message, cCMNetObject* source)
{
    // A short message lacks the parameter and channel bytes that select the subscribers, so the
    // base class handles it.
    if (message.GetLength() < ParamMsg::kLength) {
        cRecipientBase::Inform(message, source);
        return;
    }
    InformSubscribers(message.At(ParamMsg::kParam), message.At(ParamMsg::kChannel), message, source);
}

bool cRTARecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    sNVRTAEntry* entry = Entry(channel);
    if (!entry)
        return true;
    if (const sFlagField* field = FlagFieldOf(param)) {
        // Clears the field, then inserts the shifted value cut to the mask. With flags 0x15 and
        // value 2 for bits 5-6, 0x40 is added and the result is 0x55; value 5 would be cut to 1.
        entry->mFlags = UBYTE((entry->mFlags & ~field->mMask) | ((value << field->mShift) & field->mMask));
        return true;
    }
    switch (param) {
    // One message carries both status bytes, the first in the value and the second in the mix.
    case PARAM_RTA_STATUS:
    case PARAM_RTA_STATUS_B:
        entry->mStatus[0] = UBYTE(value);
        entry->mStatus[1] = mix;
        break;
    case PARAM_RTA_BYTE9:
        entry->mByte13 = UBYTE(value);
        break;
    case PARAM_RTA_STATUS_MIX:
        entry->mStatus[1] = mix;
        break;
    case PARAM_RTA_WORD4:
        entry->mValue19 = UWORD(value);
        break;
    case PARAM_RTA_WORD2:
        entry->mValue20 = UWORD(value);
        break;
    case PARAM_RTA_BYTE8:
        entry->mByte21 = UBYTE(value);
        break;
    case PARAM_RTA_WORD6:
        entry->mValue22 = UWORD(value);
        break;
    default:
        break;
    }
    return true;
}

ULONG cRTARecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    const sNVRTAEntry* entry = Entry(channel);
    if (!entry)
        return 0;
    if (const sFlagField* field = FlagFieldOf(param))
        return (entry->mFlags & field->mMask) >> field->mShift;
    switch (param) {
    case PARAM_RTA_BYTE9:
        return entry->mByte13;
    case PARAM_RTA_WORD4:
        return entry->mValue19;
    case PARAM_RTA_WORD2:
        return entry->mValue20;
    case PARAM_RTA_BYTE8:
        return entry->mByte21;
    case PARAM_RTA_WORD6:
        return entry->mValue22;
    // The status parameters end here and read as 0; their two bytes are read through GetRTAStatus.
    default:
        return 0;
    }
}

bool cRTARecipient::GetRTAStatus(UBYTE rtaIndex, UBYTE* statusA, UBYTE* statusB) const
{
    const sNVRTAEntry* entry = Entry(rtaIndex);
    if (!entry) {
        LOG_ERROR("cRTARecipient::%s() - Out of range: RTAIndex:%d ", "GetRTAStatus", rtaIndex);
        return false;
    }
    // Either pointer may be null when the caller wants only one of the bytes.
    if (statusA)
        *statusA = entry->mStatus[0];
    if (statusB)
        *statusB = entry->mStatus[1];
    return true;
}
