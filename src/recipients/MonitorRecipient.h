// Destination 21: the PAFL and monitor settings and the signal generator.
#pragma once

#include "CMNetRecipient.h"

#include <cstddef>

// Declares the recipient that maps parameter numbers to the monitor block of the NV record. A
// message enters through EntrypointMessage, while the set and get methods reach the same fields by
// parameter number and make no use of channel or mix.
class cNVData;

// The values are the numbers carried in messages, with gaps at 21 and 26, so each is written out
// and must not be renumbered.
enum eMonitorParam : UBYTE {
    PARAM_MONITOR_PAFL = 12,
    PARAM_MONITOR_EVENT_13 = 13,
    PARAM_MONITOR_ADDITIVE = 14,
    PARAM_MONITOR_SEL_FOLLOWS_PAFL = 15,
    PARAM_MONITOR_LR_TO_PAFL = 16,
    PARAM_MONITOR_FOLLOWS_MIX = 17,
    PARAM_MONITOR_OUTPUT_AFL = 18,
    PARAM_MONITOR_INPUT_AFL = 19,
    PARAM_MONITOR_INPUT_OVERRIDE_MIX = 20,
    PARAM_MONITOR_EXT_IN_TRIM = 22,
    PARAM_MONITOR_EXT_IN_MUTE = 23,
    PARAM_MONITOR_PAFL_OUT_TRIM = 24,
    PARAM_MONITOR_PAFL_TRIM = 25,
    PARAM_MONITOR_SIGGEN_TYPE = 27,
    PARAM_MONITOR_SIGGEN_FREQ = 28,
    PARAM_MONITOR_SIGGEN_LEVEL = 29,
    PARAM_MONITOR_SIGGEN_MUTE = 30,
};

class cMonitorRecipient : public cCMNetRecipient
{
public:
    // Has to stay above the highest parameter, now 30.
    static constexpr std::size_t kParams = 34;
    static constexpr std::size_t kChannels = 256;

    explicit cMonitorRecipient(cNVData* record);
    ~cMonitorRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cMonitorRecipient"; }
    // A reset leaves the monitor settings as they are.
    void ResetToDefaults() override {}
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    ULONG GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const override;
    bool IsParam32Bit(UBYTE param) const override;

private:
    cNVData* Record() const;
};
