// Destination 20: the delay of every channel and the mixer's global delay word.
#pragma once

#include "CMNetRecipient.h"

#include <cstddef>

class cNVData;

enum eDelayParam : UBYTE {
    PARAM_DELAY_IN = 12,
    PARAM_DELAY_TIME = 13,
    PARAM_DELAY_GLOBAL = 14, // 32-bit, no channel
};

class cDelayRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kChannels = 256;

    explicit cDelayRecipient(cNVData* record);
    ~cDelayRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cDelayRecipient"; }
    // Delay in and time of every channel to 0.
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsParam32Bit(UBYTE param) const override { return param == PARAM_DELAY_GLOBAL; }

private:
    cNVData* Record() const;
};
