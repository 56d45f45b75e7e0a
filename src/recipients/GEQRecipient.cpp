// GEQ recipient: in, type and band gains of each channel's graphic equaliser.
#include "GEQRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <algorithm>

// Reads and writes each channel's graphic equaliser settings directly in the record passed in,
// with no copy of its own. Both accessors check the parameter first, then the channel through
// GEQOf, and the band only for a gain. A failed write returns false and changes nothing; a failed
// read returns a fallback value.
cGEQRecipient::cGEQRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cGEQRecipient::~cGEQRecipient() = default;

cNVData* cGEQRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

sNVGEQ* cGEQRecipient::GEQOf(UWORD channel, const char* operation) const
{
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cGEQRecipient::%s Channel out of range:%d", operation, channel);
        return nullptr;
    }
    return &Record()->mData.mChannels[channel].mGEQ;
}

bool cGEQRecipient::BandInRange(UBYTE band, const char* operation)
{
    if (band < NVImage::kNumGEQBands)
        return true;
    LOG_ERROR("cGEQRecipient::%s Band out of range:%d", operation, band);
    return false;
}

void cGEQRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

bool cGEQRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    if (param < PARAM_GEQ_IN || param > PARAM_GEQ_BAND_GAIN) {
        LOG_ERROR("cGEQRecipient::EntrypointMessage PARAM_GEQ_TYPE Unknown Param:%d", param);
        return false;
    }
    sNVGEQ* geq = GEQOf(channel, "SetNVValueForParam");
    if (!geq)
        return false;
    switch (param) {
    case PARAM_GEQ_IN:
        // Any nonzero value is stored as 1.
        geq->mIn = value != 0 ? 1 : 0;
        return true;
    case PARAM_GEQ_TYPE:
        geq->mType = static_cast<UBYTE>(value);
        return true;
    // The range test above leaves only the band gain for this branch; a parameter added to that
    // range needs its own case.
    default:
        if (!BandInRange(mix, "SetNVValueForParam"))
            return false;
        geq->mBands[mix] = static_cast<UWORD>(value);
        return true;
    }
}

ULONG cGEQRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    if (param < PARAM_GEQ_IN || param > PARAM_GEQ_BAND_GAIN) {
        LOG_ERROR("cGEQRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
        // An unknown parameter gives all bits set, whereas a bad channel or band gives 0, which
        // could also be a stored value.
        return kAllBits;
    }
    const sNVGEQ* geq = GEQOf(channel, "GetNVValueForParam");
    if (!geq)
        return 0;
    switch (param) {
    case PARAM_GEQ_IN:
        return geq->mIn;
    case PARAM_GEQ_TYPE:
        return geq->mType;
    default:
        return BandInRange(mix, "GetNVValueForParam") ? geq->mBands[mix] : 0;
    }
}

void cGEQRecipient::ResetToDefaults()
{
    for (sNVChannel& channel : Record()->mData.mChannels) {
        // A flat band is 0x8000, not 0, so clearing the bytes would not reset the gains.
        std::fill(std::begin(channel.mGEQ.mBands), std::end(channel.mGEQ.mBands), kFlatGain);
        channel.mGEQ.mIn = 0;
        channel.mGEQ.mType = 0;
    }
}
