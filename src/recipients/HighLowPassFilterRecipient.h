// Destination 14: the high-pass and low-pass filters of every channel, with their repair after a recall.
#pragma once

#include "CMNetRecipient.h"

#include <cstddef>

class cNVData;

enum eHighLowPassParam : UBYTE {
    PARAM_HPF_IN = 12,
    PARAM_HPF_FREQ = 13,
    PARAM_HPF_TYPE = 14,
    PARAM_LPF_IN = 15,
    PARAM_LPF_FREQ = 16,
    PARAM_LPF_TYPE = 17,
};

class cHighLowPassFilterRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 18;
    static constexpr std::size_t kChannels = 256;

    // Repair after a recall, for the channels below kRepairedChannels.
    static constexpr unsigned kRepairedChannels = 72;
    static constexpr UBYTE kHPFTypeCount = 3;
    static constexpr UWORD kDefaultHPFFrequency = 21398;
    static constexpr UBYTE kLPFType = 1;
    static constexpr UWORD kDefaultLPFFrequency = 47406;

    explicit cHighLowPassFilterRecipient(cNVData* record);
    ~cHighLowPassFilterRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cHighLowPassFilterRecipient"; }
    // Every channel: both filters out, at the frequencies and types the recall repair gives them.
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Kind 1: a high-pass type the filter does not have, or a low-pass type other than 1, resets that filter.
    void NVUpdated(cCMNetMessage& notice) override;

private:
    cNVData* Record() const;
};
