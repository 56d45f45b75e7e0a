// Destination 22: the automatic mic mixer: which channel each of its 48 inputs takes, the inputs'
// values and flags, the two units with their bypass, and the side-chain filters.
#pragma once

#include "AMMDefaults.h"
#include "CMNetRecipient.h"

#include <cstddef>

class cNVData;
struct sNVAMM;

enum eAMMParam : UBYTE {
    PARAM_AUTO_MIC_MIXER_BYPASS = 12,     // channel: unit
    PARAM_AUTO_MIC_MIXER_ASSIGN = 13,     // channel: AMM input, value: the channel it takes
    PARAM_AUTO_MIC_MIXER_UNASSIGN = 14,   // channel: AMM input
    PARAM_AUTO_MIC_MIXER_COUNT = 15,      // 32-bit
    PARAM_AUTO_MIC_MIXER_INPUT_FLAG = 16, // channel: AMM input
    PARAM_AUTO_MIC_MIXER_INPUT_VALUE = 17,
    PARAM_AUTO_MIC_MIXER_HPF_FREQ = 18,     // 32-bit
    PARAM_AUTO_MIC_MIXER_LPF_FREQ = 19,     // 32-bit
    PARAM_AUTO_MIC_MIXER_FOLLOW_FADER = 20, // 32-bit
    PARAM_AUTO_MIC_MIXER_LAST = 27,
};

class cAMMRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 28;
    static constexpr std::size_t kChannels = 256;
    static constexpr UBYTE kNumUnits = 2;
    static constexpr UWORD kUnassignedValue = kAMMUnassignedValue;
    static constexpr UWORD kHPFMin = 10699, kHPFMax = 47406;
    static constexpr UWORD kLPFMin = 22611, kLPFMax = 56622;

    explicit cAMMRecipient(cNVData* record);
    ~cAMMRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cAMMRecipient"; }
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsParam32Bit(UBYTE param) const override;

    // The mic mixer of a fresh record: nothing assigned, two units in, follow-fader on.
    static void DefaultNVAmm(sNVAMM& amm);

private:
    void Assign(sNVAMM& amm, UWORD input, UBYTE channel);
    // Shares the 48 inputs among the new number of units: inputs beyond the new share are cleared and
    // the units that appear or vanish are switched in or out.
    static void ChangeUnitCount(sNVAMM& amm, UBYTE count);
    static void ClearInput(sNVAMM& amm, std::size_t input);
    static bool IsAssigned(const sNVAMM& amm, std::size_t input);
    cNVData* Record() const;
};
