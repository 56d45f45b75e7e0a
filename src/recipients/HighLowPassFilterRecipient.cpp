// High/low-pass filter recipient: the six filter fields of a channel and their repair after a recall.
#include "HighLowPassFilterRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RecallNotice.h"

namespace {

// Points at one filter field of a channel record. Frequencies are 16 bits wide and the other
// fields are bytes, so a known parameter sets exactly one pointer and an unknown one sets neither.
struct sFilterField {
    UWORD* mValue;
    UBYTE* mByte;
};

// Setter and getter share this mapping, so a parameter is read from the field it was written to.
// The pointers lead into the live record.
sFilterField FieldOf(sNVFilters& filters, UBYTE param)
{
    switch (param) {
    case PARAM_HPF_IN:
        return {nullptr, &filters.mHPFIn};
    case PARAM_HPF_FREQ:
        return {&filters.mHPFFrequency, nullptr};
    case PARAM_HPF_TYPE:
        return {nullptr, &filters.mHPFByte};
    case PARAM_LPF_IN:
        return {nullptr, &filters.mLPFIn};
    case PARAM_LPF_FREQ:
        return {&filters.mLPFFrequency, nullptr};
    case PARAM_LPF_TYPE:
        return {nullptr, &filters.mLPFByte};
    default:
        return {nullptr, nullptr};
    }
}

} // namespace

cHighLowPassFilterRecipient::cHighLowPassFilterRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels)
{
}

cHighLowPassFilterRecipient::~cHighLowPassFilterRecipient() = default;

cNVData* cHighLowPassFilterRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cHighLowPassFilterRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

bool cHighLowPassFilterRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    // Parameters 12 to 17 have no gaps, so this test keeps FieldOf from returning two null
    // pointers, one of which would be dereferenced below.
    if (param < PARAM_HPF_IN || param > PARAM_LPF_TYPE) {
        LOG_ERROR("cHighLowPassFilterRecipient::%s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cHighLowPassFilterRecipient::%s Channel out of range:%d", "SetNVValueForParam", channel);
        return false;
    }
    const sFilterField field = FieldOf(Record()->mData.mChannels[channel].mFilters, param);
    // The value is cut to the width of the field without a range check: 300 sent to a byte field
    // is stored as 44.
    if (field.mValue)
        *field.mValue = UWORD(value);
    else
        *field.mByte = UBYTE(value);
    return true;
}

ULONG cHighLowPassFilterRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (param < PARAM_HPF_IN || param > PARAM_LPF_TYPE) {
        LOG_ERROR("cHighLowPassFilterRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
        return 0;
    }
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cHighLowPassFilterRecipient::%s Channel out of range:%d", "GetNVValueForParam", channel);
        return 0;
    }
    const sFilterField field = FieldOf(Record()->mData.mChannels[channel].mFilters, param);
    return field.mValue ? *field.mValue : *field.mByte;
}

namespace {

void ResetHighPass(sNVFilters& filters)
{
    filters.mHPFFrequency = cHighLowPassFilterRecipient::kDefaultHPFFrequency;
    filters.mHPFByte = 0;
    filters.mHPFIn = 0;
}

void ResetLowPass(sNVFilters& filters)
{
    filters.mLPFFrequency = cHighLowPassFilterRecipient::kDefaultLPFFrequency;
    filters.mLPFByte = cHighLowPassFilterRecipient::kLPFType;
    filters.mLPFIn = 0;
}

} // namespace

// Covers the whole channel array, while the recall repair stops at kRepairedChannels.
void cHighLowPassFilterRecipient::ResetToDefaults()
{
    for (sNVChannel& channel : Record()->mData.mChannels) {
        ResetHighPass(channel.mFilters);
        ResetLowPass(channel.mFilters);
    }
}

// Changes the record directly and sends no message. Channels from 72 upwards keep what the recall
// gave them.
void cHighLowPassFilterRecipient::NVUpdated(cCMNetMessage& notice)
{
    if (RecallNotice::Kind(notice) != RecallNotice::kKindRepair)
        return;
    for (unsigned channel = 0; channel < kRepairedChannels; ++channel) {
        sNVFilters& filters = Record()->mData.mChannels[channel].mFilters;
        // Only the type is tested. Types 0 to 2 leave the filter alone, even with an odd
        // frequency; a type of 3 resets frequency, type and in flag together.
        if (filters.mHPFByte >= kHPFTypeCount)
            ResetHighPass(filters);
        // The two filters are judged separately, so a bad low-pass type does not disturb a good
        // high-pass filter.
        if (filters.mLPFByte != kLPFType)
            ResetLowPass(filters);
    }
}
