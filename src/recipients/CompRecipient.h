// Destination 19: the compressor block of every channel, whose first 48 bytes mean different things by
// compressor type; each write is kept inside the limits of the channel's type.
#pragma once

#include "CMNetMessage.h"
#include "CMNetRecipient.h"
#include "FXDefinitions.h"

#include <cstddef>
#include <optional>

class cNVData;
struct sNVComp;

enum eCompParam : UBYTE {
    PARAM_COMP_IN = 12,
    PARAM_COMP_TYPE = 13,
    PARAM_COMP_THRESHOLD = 14,
    PARAM_COMP_RATIO = 15,
    PARAM_COMP_GAIN = 16,
    PARAM_COMP_ATTACK = 17,
    PARAM_COMP_RELEASE = 18,
    PARAM_COMP_KNEE = 19,
    PARAM_COMP_OPTO_ATTACK_STATE = 20,
    PARAM_COMP_OPTO_RECOVERY_STATE = 21,
    PARAM_COMP_OPTO_BURN = 22,
    PARAM_COMP_OPTO_TRANSIENT = 23,
    PARAM_COMP_DUCKER_ATTACK = 24,
    PARAM_COMP_DUCKER_RELEASE = 25,
    PARAM_COMP_DUCKER_THRESHOLD = 26,
    PARAM_COMP_DUCKER_DEPTH = 27,
    PARAM_COMP_DUCKER_HOLD = 28,
    PARAM_COMP_A76_RATIO_STATE = 29,
    PARAM_COMP_A76_ATTACK = 30,
    PARAM_COMP_A76_RELEASE = 31,
    PARAM_COMP_AB_STATE = 32,
    PARAM_COMP_IN_GAIN = 33,
    PARAM_COMP_OUT_GAIN = 34,
    PARAM_COMP_SIGNED_GAIN = 35,
    PARAM_COMP_DYNA_COMP_DETECTOR = 36,
    PARAM_COMP_DYNA_THRESH_IN_GAIN = 37,
    PARAM_COMP_DYNA_RELEASE = 38,
    PARAM_COMP_SCF_PARAM = 39,
    PARAM_COMP_LEVEL_AMP_LIMIT = 40,
    PARAM_COMP_LEVEL_AMP_PEAK = 41,
    PARAM_COMP_DISTRESSOR_DISTORTION = 42,
    PARAM_COMP_SC_SOURCE = 43,
    PARAM_COMP_SC_FILTER_FREQ = 44,
    PARAM_COMP_SC_FILTER_TYPE = 45,
    PARAM_COMP_SC_FILTER_IN = 46,
    PARAM_COMP_PARALLEL_IN = 47,
    PARAM_COMP_PARALLEL_DRY = 48,
    PARAM_COMP_PARALLEL_WET = 49,
};

// Compressor types (byte 57 of the block).
enum eCompType : UBYTE {
    COMP_TYPE_MANUAL_PEAK = 0,
    COMP_TYPE_MANUAL_RMS = 1,
    COMP_TYPE_OPTO = 2,
    COMP_TYPE_16T = 3,
    COMP_TYPE_16_VU = 4,
    COMP_TYPE_DUCKER = 5,
    COMP_TYPE_AMPLIFIER_76 = 6,
    COMP_TYPE_DYNA_COMP = 7,
    COMP_TYPE_LEVEL_AMP = 8,
    COMP_TYPE_BUS = 9,
    COMP_TYPE_DISTRESSOR = 10,
    NUMBER_OF_COMP_TYPES = 11,
};

// Byte offsets in the compressor block; "W" a 16-bit little-endian value, "B" a byte. Offsets from 48
// on are the named fields of sNVComp.
namespace CompField {
constexpr std::size_t W0 = 0, W2 = 2, W4 = 4, W6 = 6, W8 = 8, W10 = 10, W12 = 12, W14 = 14, W16 = 16, W18 = 18,
                      W20 = 20;
constexpr std::size_t B0 = 0, B2 = 2, B3 = 3, B4 = 4, B5 = 5, B6 = 6, B8 = 8, B9 = 9, B10 = 10, B22 = 22, B23 = 23,
                      B24 = 24, B25 = 25, B26 = 26, B27 = 27, B28 = 28;
} // namespace CompField

class cCompRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 50;
    static constexpr std::size_t kChannels = 256;

    explicit cCompRecipient(cNVData* record);
    ~cCompRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cCompRecipient"; }
    // Every channel: the RMS defaults, with word 8 at 0 dB.
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // False for a parameter the channel's compressor type has no read of (threshold, ratio, soft knee).
    bool HasValueForParam(UWORD channel, UBYTE mix, UBYTE param) const override;
    // Range of the parameter for the channel's current compressor type.
    ULONG GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const override;

    // Clears the block, then sets the defaults of the type; an unknown type is logged and leaves the
    // block cleared.
    static void DefaultNVComp(UBYTE type, sNVComp& block);
    // The generic parameter type that gives the range of (type, parameter); 0 when there is none.
    static eParamType UnitParamFromCompTypeParam(UBYTE type, UBYTE param);
    // The same look-up without a word: false (and parameter type 0) for a pair not in the map.
    static bool FindUnitParam(UBYTE type, UBYTE param, eParamType& paramType);
    static const char* ParamName(UBYTE param);

    // Fields that only some types have; none for the others.
    static std::optional<UWORD> ThresholdOf(const sNVComp& block);
    static std::optional<UBYTE> RatioOf(const sNVComp& block);
    static std::optional<UWORD> SignedGainOf(const sNVComp& block);
    static std::optional<UBYTE> KneeOf(const sNVComp& block);

private:
    // Null, after a log line, for a channel that has no record.
    sNVComp* CompOf(UWORD channel, const char* operation) const;
    void CorrectSideChainFrequency(sNVComp& block, UBYTE channel);
    ULONG NotValid(UBYTE param, UBYTE type) const;
    cNVData* Record() const;

    cCMNetMessage mMessage; // tells the subscribers of a corrected side-chain frequency
};
