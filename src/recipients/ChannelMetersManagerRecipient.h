// Destination 40: the five channel-meter setups (a level and two settings each) and their reset.
#pragma once

#include "CMNetMessage.h"
#include "CMNetRecipient.h"

#include <cstddef>

class cNVData;
struct sNVChannelMeterSetup;

enum eChannelMetersParam : UBYTE {
    PARAM_CHANNEL_METERS_LEVEL = 12, // entry: bytes 3-4 of the message
    PARAM_CHANNEL_METERS_VALUE1 = 13,
    PARAM_CHANNEL_METERS_VALUE2 = 14,
    PARAM_CHANNEL_METERS_RESET = 15,
};

class cChannelMetersManagerRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 16;
    static constexpr std::size_t kChannels = 256;
    static constexpr UWORD kLevelMin = 0x4E00, kLevelMax = 0xBC00;
    static constexpr UWORD kMaxValue1 = 9;
    static constexpr UWORD kMaxValue2 = 2;

    explicit cChannelMetersManagerRecipient(cNVData* record);
    ~cChannelMetersManagerRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cChannelMetersManagerRecipient"; }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    ULONG GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const override;

private:
    // Null, after a log line, for an entry beyond the five.
    sNVChannelMeterSetup* EntryOf(unsigned entry, const char* operation) const;
    // Every entry back to its default, each value told to its subscribers in entry order.
    void Reset();
    cNVData* Record() const;

    cCMNetMessage mMessage; // tells the subscribers of each reset value
};
