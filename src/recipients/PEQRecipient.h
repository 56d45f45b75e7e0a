// Destination 17: the four-band parametric equaliser of every channel, its defaults and its repair
// after a recall.
#pragma once

#include "CMNetMessage.h"
#include "CMNetRecipient.h"

#include <cstddef>

class cNVData;
struct sNVPEQ;

enum ePEQParam : UBYTE {
    PARAM_PEQ_B1_GAIN = 12,
    PARAM_PEQ_B1_FREQ = 13,
    PARAM_PEQ_B1_WIDTH = 14,
    PARAM_PEQ_B1_TYPE = 15,
    PARAM_PEQ_B2_GAIN = 16,
    PARAM_PEQ_B2_FREQ = 17,
    PARAM_PEQ_B2_WIDTH = 18,
    PARAM_PEQ_B3_GAIN = 19,
    PARAM_PEQ_B3_FREQ = 20,
    PARAM_PEQ_B3_WIDTH = 21,
    PARAM_PEQ_B4_GAIN = 22,
    PARAM_PEQ_B4_FREQ = 23,
    PARAM_PEQ_B4_WIDTH = 24,
    PARAM_PEQ_B4_TYPE = 25,
    PARAM_PEQ_IN = 26,
};

// Band shapes: the bell of every band, the shelves of band 1 and of band 4.
enum ePEQBandType : UBYTE {
    PEQ_TYPE_BELL = 0,
    PEQ_TYPE_B1_SHELF_HI_IN = 6,
    PEQ_TYPE_B4_SHELF_HI_OUT = 7,
    PEQ_TYPE_B4_SHELF_LOW_OUT = 10,
    PEQ_TYPE_B1_SHELF_LOW_IN = 11,
};

class cPEQRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 27;
    static constexpr std::size_t kChannels = 256;
    static constexpr UWORD kFlatGain = 0x8000;

    explicit cPEQRecipient(cNVData* record);
    ~cPEQRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cPEQRecipient"; }
    // Every channel: the default bands, switched out.
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Kind 1: a block with a type it cannot have gets the whole default, switched in.
    void NVUpdated(cCMNetMessage& notice) override;

    static bool IsRepairNeeded(const sNVPEQ& peq);

private:
    cNVData* Record() const;
    // A low shelf's gain control shows the flat gain; the stored gain stays.
    void TellFlatGain(UBYTE gainParam, UBYTE channel);

    cCMNetMessage mFlatGainNotice; // prebuilt: dispatch does not allocate
};
