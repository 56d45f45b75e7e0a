// Delay recipient: channel delay in and time, the global delay word.
#include "DelayRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

// Maps delay parameters onto fields of the shared record, which it reaches through the base class
// pointer and does not copy. Incoming messages go to the inherited ApplyParamMessage, while the
// setter and getter below translate a parameter and channel into a field. Two parameters are per
// channel and bounds-checked; the global one ignores the channel.
cDelayRecipient::cDelayRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cDelayRecipient::~cDelayRecipient() = default;

cNVData* cDelayRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cDelayRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

bool cDelayRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    sNVData& data = Record()->mData;
    switch (param) {
    case PARAM_DELAY_IN:
    case PARAM_DELAY_TIME:
        // Guards the array index: the channel is a 16-bit argument and can exceed the record's
        // channel count.
        if (channel >= NVImage::kNumChannels) {
            LOG_ERROR("cDelayRecipient::%s Channel out of range:%d", "SetNVValueForParam", channel);
            return false;
        }
        // The fields differ in width: delay in keeps the low 8 bits, so 0x101 would be stored as
        // 1, while time keeps 16. No range is enforced here.
        if (param == PARAM_DELAY_IN)
            data.mChannels[channel].mDelay.mIn = static_cast<UBYTE>(value);
        else
            data.mChannels[channel].mDelay.mTime = static_cast<UWORD>(value);
        return true;
    case PARAM_DELAY_GLOBAL:
        data.mMonitor.mMonitorDelay = static_cast<UWORD>(value);
        return true;
    default:
        LOG_ERROR("cDelayRecipient::EntrypointMessage Unknown Param:%d", param);
        return false;
    }
}

ULONG cDelayRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    const sNVData& data = Record()->mData;
    switch (param) {
    case PARAM_DELAY_IN:
    case PARAM_DELAY_TIME:
        if (channel >= NVImage::kNumChannels) {
            LOG_ERROR("cDelayRecipient::%s Channel out of range:%d", "GetNVValueForParam", channel);
            return 0;
        }
        return param == PARAM_DELAY_IN ? data.mChannels[channel].mDelay.mIn : data.mChannels[channel].mDelay.mTime;
    case PARAM_DELAY_GLOBAL:
        return data.mMonitor.mMonitorDelay;
    default:
        LOG_ERROR("cDelayRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
        // An unknown parameter reads as all bits set, unlike an out-of-range channel, which reads
        // as 0.
        return kAllBits;
    }
}

void cDelayRecipient::ResetToDefaults()
{
    // Walks the channels only; the global delay word keeps its value through a reset.
    for (sNVChannel& channel : Record()->mData.mChannels) {
        channel.mDelay.mIn = 0;
        channel.mDelay.mTime = 0;
    }
}
