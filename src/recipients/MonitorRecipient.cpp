// Monitor recipient: monitor flag bits, trims and the signal-generator fields.
#include "MonitorRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

namespace {

// The bit of the monitor flag word a flag parameter sets; 0 for the other parameters.
UWORD FlagBit(UBYTE param)
{
    // The bits do not follow the parameter numbers, so they cannot be computed from them:
    // parameters 17, 18 and 19 give bits 6, 5 and 4.
    switch (param) {
    case PARAM_MONITOR_ADDITIVE:
        return 1u << 1;
    case PARAM_MONITOR_SEL_FOLLOWS_PAFL:
        return 1u << 2;
    case PARAM_MONITOR_LR_TO_PAFL:
        return 1u << 3;
    case PARAM_MONITOR_INPUT_AFL:
        return 1u << 4;
    case PARAM_MONITOR_OUTPUT_AFL:
        return 1u << 5;
    case PARAM_MONITOR_FOLLOWS_MIX:
        return 1u << 6;
    case PARAM_MONITOR_INPUT_OVERRIDE_MIX:
        return 1u << 7;
    case PARAM_MONITOR_EXT_IN_MUTE:
        return 1u << 8;
    default:
        return 0;
    }
}

// The 16-bit value or byte a value parameter addresses.
struct sMonitorField {
    // At most one of the two pointers is set, and the one that is set tells the width of the
    // field. Both null means the parameter has no field.
    UWORD* mValue;
    UBYTE* mByte;
};

sMonitorField FieldOf(sNVMonitor& monitor, UBYTE param)
{
    switch (param) {
    case PARAM_MONITOR_EXT_IN_TRIM:
        return {&monitor.mExtInTrim, nullptr};
    case PARAM_MONITOR_PAFL_OUT_TRIM:
        return {&monitor.mPAFLOutTrim, nullptr};
    case PARAM_MONITOR_PAFL_TRIM:
        return {&monitor.mPAFLTrim, nullptr};
    case PARAM_MONITOR_SIGGEN_TYPE:
        return {nullptr, &monitor.mSigGenType};
    case PARAM_MONITOR_SIGGEN_FREQ:
        return {&monitor.mSigGenFrequency, nullptr};
    case PARAM_MONITOR_SIGGEN_LEVEL:
        return {&monitor.mSigGenLevel, nullptr};
    case PARAM_MONITOR_SIGGEN_MUTE:
        return {nullptr, &monitor.mSigGenMute};
    default:
        return {nullptr, nullptr};
    }
}

// Packs both limits into one number, the minimum in the low 32 bits and the maximum above them:
// Range(0x6800, 0x9800) gives 0x980000006800.
constexpr ULONG Range(ULONG min, ULONG max)
{
    return min | max << 32;
}

} // namespace

cMonitorRecipient::cMonitorRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cMonitorRecipient::~cMonitorRecipient() = default;

cNVData* cMonitorRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cMonitorRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

bool cMonitorRecipient::SetNVValueForParam(ULONG value, UWORD, UBYTE, UBYTE param, const void*)
{
    sNVMonitor& monitor = Record()->mData.mMonitor;
    // These two parameters are accepted but have no place in the record, so success here does not
    // mean that something was stored. Reading them gives kAllBits.
    if (param == PARAM_MONITOR_PAFL || param == PARAM_MONITOR_EVENT_13)
        return true;
    // Flags are tried before fields; a result of 0 from FlagBit is what lets the search go on to
    // FieldOf.
    if (const UWORD bit = FlagBit(param)) {
        // Only the lowest bit of value counts, so 1 and 3 set the flag and 2 clears it. The other
        // bits of the shared word are kept.
        monitor.mFlags = (value & 1u) ? UWORD(monitor.mFlags | bit) : UWORD(monitor.mFlags & ~bit);
        return true;
    }
    const sMonitorField field = FieldOf(monitor, param);
    if (field.mValue) {
        *field.mValue = UWORD(value);
        return true;
    }
    // Byte fields keep the low 8 bits only: 0x101 is stored as 1.
    if (field.mByte) {
        *field.mByte = UBYTE(value);
        return true;
    }
    LOG_ERROR("%s Unhandled Param:%d", "SetNVValueForParam", param);
    return false;
}

ULONG cMonitorRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    sNVMonitor& monitor = Record()->mData.mMonitor;
    if (param == PARAM_MONITOR_PAFL || param == PARAM_MONITOR_EVENT_13)
        return kAllBits;
    // Gives 0 or 1 and not the bit in its place: with the external input mute set, the word holds
    // 0x100 and the result is 1.
    if (const UWORD bit = FlagBit(param))
        return (monitor.mFlags & bit) != 0;
    const sMonitorField field = FieldOf(monitor, param);
    if (field.mValue)
        return *field.mValue;
    if (field.mByte)
        return *field.mByte;
    LOG_ERROR("%s Unhandled Param:%d", "GetNVValueForParam", param);
    return 0;
}

ULONG cMonitorRecipient::GetParamRange(UBYTE param, UBYTE, UWORD) const
{
    // Relies on parameters 14 to 20 being consecutive and all flags; a new parameter numbered
    // between them would get this range too.
    if (param >= PARAM_MONITOR_ADDITIVE && param <= PARAM_MONITOR_INPUT_OVERRIDE_MIX)
        return Range(0, 1);
    switch (param) {
    case PARAM_MONITOR_EXT_IN_TRIM:
        return Range(0x6800, 0x9800);
    case PARAM_MONITOR_PAFL_OUT_TRIM:
        return Range(0, 0x8A00);
    case PARAM_MONITOR_PAFL_TRIM:
        return Range(0x6800, 0x8000);
    // Parameters without a case, those of the signal generator among them, report 0.
    default:
        return 0;
    }
}

bool cMonitorRecipient::IsParam32Bit(UBYTE param) const
{
    // False for 12, 13 and 27 to 30; every other number gives true, even one that has no
    // enumerator.
    return param != PARAM_MONITOR_PAFL && param != PARAM_MONITOR_EVENT_13 &&
           (param < PARAM_MONITOR_SIGGEN_TYPE || param > PARAM_MONITOR_SIGGEN_MUTE);
}
