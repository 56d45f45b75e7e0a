// Destination 18: the graphic equaliser of every channel: in, type and 31 band gains.
#pragma once

#include "CMNetRecipient.h"

#include <cstddef>

class cNVData;
struct sNVGEQ;

enum eGEQParam : UBYTE {
    PARAM_GEQ_IN = 12,
    PARAM_GEQ_TYPE = 13,
    PARAM_GEQ_BAND_GAIN = 14, // mix: band
};

class cGEQRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kChannels = 256;
    static constexpr UWORD kFlatGain = 0x8000;

    explicit cGEQRecipient(cNVData* record);
    ~cGEQRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cGEQRecipient"; }
    // Every channel flat, out, type 0.
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

private:
    // Null, after a log line, for a channel without a record or a band beyond the 31.
    sNVGEQ* GEQOf(UWORD channel, const char* operation) const;
    static bool BandInRange(UBYTE band, const char* operation);
    cNVData* Record() const;
};
