// Channel-meters recipient: three values per meter setup, their ranges and the reset of all five.
#include "ChannelMetersManagerRecipient.h"

#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RegistryDest.h"

namespace {

constexpr std::size_t kNumValues = 3;

// Defaults by entry: the level and the two settings.
constexpr UWORD kMeterSetupDefaults[NVImage::kNumChannelMeterSetups][kNumValues] = {
    {0x8C00, 2, 2}, {0x8300, 3, 2}, {0x6C00, 5, 2}, {0x5800, 6, 2}, {0x4E00, 7, 2},
};

// The three value parameters are consecutive, 12 to 14, so an accepted one minus
// PARAM_CHANNEL_METERS_LEVEL is an index of 0 to 2 into mValues. Both the write and the read rely
// on this test for that bound.
bool IsValueParam(UBYTE param)
{
    return param >= PARAM_CHANNEL_METERS_LEVEL && param <= PARAM_CHANNEL_METERS_VALUE2;
}

// Minimum in the low 32 bits, maximum in the high 32; the shift binds tighter than the or. The
// level's range comes out as 0x0000BC0000004E00.
ULONG MeterRange(ULONG minimum, ULONG maximum)
{
    return minimum | maximum << 32;
}

} // namespace

cChannelMetersManagerRecipient::cChannelMetersManagerRecipient(cNVData* record)
    : cCMNetRecipient(record, kParams, kChannels)
{
    // Only the destination bytes and the type are fixed here. Reset fills in parameter, channel,
    // mix and value before each send, so one message serves them all.
    const UBYTE bytes[ParamMsg::kLength] = {DEST_CHANNEL_METERS_MANAGER, DEST_CHANNEL_METERS_MANAGER, 0, 0, 0, 0, 0};
    mMessage = cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
}

cChannelMetersManagerRecipient::~cChannelMetersManagerRecipient() = default;

cNVData* cChannelMetersManagerRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

sNVChannelMeterSetup* cChannelMetersManagerRecipient::EntryOf(unsigned entry, const char* operation) const
{
    if (entry >= NVImage::kNumChannelMeterSetups) {
        LOG_ERROR("cChannelMetersManagerRecipient::%s Entry out of range:%d", operation, entry);
        return nullptr;
    }
    return &Record()->mData.mChannelMeterSetup[entry];
}

void cChannelMetersManagerRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    sParamChMixVal parsed;
    if (!DeserialiseParamChMixVal(parsed, message))
        return;
    // Tested before IsValueParam, which would turn parameter 15 away. The record already holds the
    // defaults when the reset message itself is passed to Inform.
    if (parsed.mParam == PARAM_CHANNEL_METERS_RESET) {
        Reset();
        Inform(message, source);
        return;
    }
    if (!IsValueParam(parsed.mParam))
        return;
    // The entry is a 16-bit number with its low byte in the channel and its high byte in the mix.
    // Channel 4 with mix 0 is entry 4; channel 0 with mix 1 is 256, which EntryOf refuses.
    const unsigned entry = parsed.mChannel | parsed.mMix << 8;
    sNVChannelMeterSetup* setup = EntryOf(entry, "EntrypointMessage");
    if (!setup)
        return;
    setup->mValues[parsed.mParam - PARAM_CHANNEL_METERS_LEVEL] = static_cast<UWORD>(parsed.mValue);
    // Told to the entry's own subscribers, as the reset does: the generic inform would tell entry 0's
    // drivers of every entry's change and the others of none.
    InformSubscribers(parsed.mParam, static_cast<UWORD>(entry), message, source);
}

void cChannelMetersManagerRecipient::Reset()
{
    sNVChannelMeterSetup* setups = Record()->mData.mChannelMeterSetup;
    // All entries are stored before the first subscriber is told, so one that reads another entry
    // while being informed finds the default there, not a leftover.
    for (std::size_t entry = 0; entry < NVImage::kNumChannelMeterSetups; ++entry) {
        for (std::size_t i = 0; i < kNumValues; ++i)
            setups[entry].mValues[i] = kMeterSetupDefaults[entry][i];
    }
    for (std::size_t entry = 0; entry < NVImage::kNumChannelMeterSetups; ++entry) {
        for (std::size_t i = 0; i < kNumValues; ++i) {
            const UBYTE param = static_cast<UBYTE>(PARAM_CHANNEL_METERS_LEVEL + i);
            const UWORD value = setups[entry].mValues[i];
            mMessage.Put(ParamMsg::kParam, param);
            mMessage.Put(ParamMsg::kChannel, static_cast<UBYTE>(entry));
            mMessage.Put(ParamMsg::kMix, 0);
            // The value goes out low byte first: 0x8C00 is sent as 0x00, then 0x8C.
            mMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(value));
            mMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(value >> 8));
            InformSubscribers(param, static_cast<UWORD>(entry), mMessage, nullptr);
        }
    }
}

ULONG cChannelMetersManagerRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    if (!IsValueParam(param))
        return 0;
    // Builds the entry number as EntrypointMessage does; an entry beyond the five is logged and
    // reads as 0.
    const sNVChannelMeterSetup* setup = EntryOf(channel | mix << 8, "GetNVValueForParam");
    return setup ? setup->mValues[param - PARAM_CHANNEL_METERS_LEVEL] : 0;
}

// The limits depend on the parameter alone, so the entry is not checked.
ULONG cChannelMetersManagerRecipient::GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const
{
    switch (param) {
    case PARAM_CHANNEL_METERS_LEVEL:
        return MeterRange(kLevelMin, kLevelMax);
    case PARAM_CHANNEL_METERS_VALUE1:
        return MeterRange(0, kMaxValue1);
    case PARAM_CHANNEL_METERS_VALUE2:
        return MeterRange(0, kMaxValue2);
    default:
        return cCMNetRecipient::GetParamRange(param, mix, channel);
    }
}
