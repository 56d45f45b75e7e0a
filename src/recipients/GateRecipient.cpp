// Gate recipient: writes and reads of the gate block by gate type, the threshold gap and the
// side-chain frequency range.
#include "GateRecipient.h"

#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RegistryDest.h"
#include "SideChainFilter.h"

#include <algorithm>

namespace {

// FIELD_A to FIELD_E are used directly as indexes into mValues, so their order and the start at 0
// must stay. FIELD_F stands for mByteF instead, and FIELD_NONE has to be ruled out before any read
// or write.
enum eGateField : int {
    FIELD_NONE = -1,
    FIELD_A = 0,
    FIELD_B,
    FIELD_C,
    FIELD_D,
    FIELD_E,
    FIELD_F, // a byte
};

// A parameter whose field depends on the gate type.
struct sTypedParam {
    // Indexed by the stored gate type, 0 to 4.
    eGateField mFieldByType[cGateRecipient::kNumGateTypes];
    const char* mWriteLogSuffix; // appended to the log line of a write the type has no field for
    bool mReadLogs;              // whether a read the type has no field for is logged
};

// The same parameter moves between words: types 0 and 1 keep the threshold in D, type 2 in C,
// types 3 and 4 in A. For type 2 this is the upper threshold, with the lower one in D.
constexpr sTypedParam kThreshold{{FIELD_D, FIELD_D, FIELD_C, FIELD_A, FIELD_A}, "", false};
constexpr sTypedParam kLowerThreshold{
    {FIELD_NONE, FIELD_NONE, FIELD_D, FIELD_NONE, FIELD_NONE}, " for PARAM_GATE_LOWER_THRESHOLD", false};
constexpr sTypedParam kDepth{{FIELD_E, FIELD_E, FIELD_E, FIELD_B, FIELD_B}, "", false};
constexpr sTypedParam kAttack{{FIELD_A, FIELD_A, FIELD_A, FIELD_NONE, FIELD_C}, "", true};
constexpr sTypedParam kRelease{{FIELD_B, FIELD_B, FIELD_B, FIELD_NONE, FIELD_E}, "", true};
constexpr sTypedParam kHold{{FIELD_C, FIELD_C, FIELD_NONE, FIELD_NONE, FIELD_NONE}, "", true};
// Kept in mByteF, the byte PARAM_GATE_EXP_LIN also uses, so a write of either one changes what the
// other reads.
constexpr sTypedParam kRatio{{FIELD_NONE, FIELD_NONE, FIELD_NONE, FIELD_NONE, FIELD_F}, " for PARAM_GATE_RATIO", false};

// Null means the parameter's place does not depend on the gate type. The write and the read below
// dereference the result untested, so a new parameter in their range needs a case here or in both
// of their switches.
const sTypedParam* TypedParamOf(UBYTE param)
{
    switch (param) {
    case PARAM_GATE_THRESHOLD:
        return &kThreshold;
    case PARAM_GATE_LOWER_THRESHOLD:
        return &kLowerThreshold;
    case PARAM_GATE_DEPTH:
        return &kDepth;
    case PARAM_GATE_ATTACK:
        return &kAttack;
    case PARAM_GATE_RELEASE:
        return &kRelease;
    case PARAM_GATE_HOLD:
        return &kHold;
    case PARAM_GATE_RATIO:
        return &kRatio;
    default:
        return nullptr;
    }
}

eGateField FieldFor(const sTypedParam& typed, UBYTE gateType)
{
    // The type byte is stored as it arrives, so a type of 5 or more must be caught here before it
    // indexes the table.
    return gateType < cGateRecipient::kNumGateTypes ? typed.mFieldByType[gateType] : FIELD_NONE;
}

UWORD ReadField(const sNVGate& gate, eGateField field)
{
    return field == FIELD_F ? gate.mByteF : gate.mValues[field];
}

void WriteField(sNVGate& gate, eGateField field, ULONG value)
{
    // The value is cut to the width of the field: 0x12345 is stored as 0x2345 in a word and as
    // 0x45 in the byte.
    if (field == FIELD_F)
        gate.mByteF = UBYTE(value);
    else
        gate.mValues[field] = UWORD(value);
}

constexpr int kMaxValue = 0xFFFF;

} // namespace

cGateRecipient::cThresholdCorrector::cThresholdCorrector() : cCMNetObject(CMNET_OBJ_SCAN_NONE)
{
    // The destination bytes are set once; Send fills in only the parameter, channel, mix and
    // value.
    const UBYTE bytes[ParamMsg::kLength] = {DEST_GATE, DEST_GATE, 0, 0, 0, 0, 0};
    mMessage = cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
}

void cGateRecipient::cThresholdCorrector::Send(UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
{
    mMessage.Put(ParamMsg::kParam, param);
    mMessage.Put(ParamMsg::kChannel, channel);
    mMessage.Put(ParamMsg::kMix, mix);
    // Low byte first: 563 is 0x0233 and goes out as 0x33, then 0x02.
    mMessage.Put(ParamMsg::kValueLo, UBYTE(value));
    mMessage.Put(ParamMsg::kValueHi, UBYTE(value >> 8));
    SendMessage(mMessage);
}

cGateRecipient::cGateRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels)
{
    const UBYTE bytes[ParamMsg::kLength] = {DEST_GATE, DEST_GATE, 0, 0, 0, 0, 0};
    mMessage = cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
}

cGateRecipient::~cGateRecipient() = default;

cNVData* cGateRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

sNVGate* cGateRecipient::GateOf(UWORD channel, const char* operation) const
{
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cGateRecipient::%s Channel out of range:%d", operation, channel);
        return nullptr;
    }
    return &Record()->mData.mChannels[channel].mGate;
}

void cGateRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // A new model may change what every other parameter of the channel holds.
    ApplyModelParamMessage(message, source, PARAM_GATE_TYPE, DEST_GATE);
}

// False means an unknown parameter or a channel without a record. True does not prove that
// something was stored: a parameter the gate type has no field for also returns true, after a log
// line.
bool cGateRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    if (param < PARAM_GATE_IN || param > PARAM_GATE_RATIO) {
        LOG_ERROR("cGateRecipient::%s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
    sNVGate* gate = GateOf(channel, "SetNVValueForParam");
    if (!gate)
        return false;

    const UBYTE low = UBYTE(value);
    switch (param) {
    case PARAM_GATE_IN:
        gate->mIn = low;
        return true;
    case PARAM_GATE_TYPE:
        // Only the type changes; the five words stay and are read by the new type's table. Going
        // from type 0 to type 2, the old threshold in D becomes the lower threshold and the old
        // hold value in C the upper one.
        gate->mType = low;
        return true;
    case PARAM_GATE_EXP_LIN:
        gate->mByteF = low;
        return true;
    case PARAM_GATE_SPEED_CONTROL:
        // Replaces the low byte of word C and keeps the high one: 0x1234 with a value of 0x56
        // becomes 0x1256.
        gate->mValues[FIELD_C] = UWORD((gate->mValues[FIELD_C] & 0xFF00) | low);
        return true;
    case PARAM_GATE_SC_SOURCE:
        return true; // a routing; nothing of it is stored here
    case PARAM_GATE_SC_FILTER_FREQ:
        gate->mValue = UWORD(value);
        return true;
    case PARAM_GATE_SC_FILTER_TYPE:
        // Stored before the correction, which takes the filter type from the record.
        gate->mByte118 = low;
        CorrectSideChainFrequency(*gate, UBYTE(channel));
        return true;
    case PARAM_GATE_SC_FILTER_IN:
        gate->mByte119 = low;
        return true;
    default:
        break;
    }

    // The range check and the switch above leave only the seven parameters that have a table, so
    // the pointer is not null here.
    const sTypedParam& typed = *TypedParamOf(param);
    const eGateField field = FieldFor(typed, gate->mType);
    if (field == FIELD_NONE) {
        LOG_ERROR("cGateRecipient::%s Unhandled Gate Type:%d%s", "SetNVValueForParam", gate->mType,
                  typed.mWriteLogSuffix);
        return true;
    }
    WriteField(*gate, field, value);
    // The checks compare the two stored words, so they must come after the write.
    if (gate->mType == kTwoThresholdType) {
        if (param == PARAM_GATE_THRESHOLD)
            CheckLowerThreshold(*gate, UBYTE(channel), mix);
        else if (param == PARAM_GATE_LOWER_THRESHOLD)
            CheckUpperThreshold(*gate, UBYTE(channel), mix);
    }
    return true;
}

ULONG cGateRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    // The side-chain source is refused because its write keeps nothing that could be read back.
    if (param < PARAM_GATE_IN || param > PARAM_GATE_RATIO || param == PARAM_GATE_SC_SOURCE) {
        LOG_ERROR("cGateRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
        return 0;
    }
    const sNVGate* gate = GateOf(channel, "GetNVValueForParam");
    if (!gate)
        return 0;

    switch (param) {
    case PARAM_GATE_IN:
        return gate->mIn;
    case PARAM_GATE_TYPE:
        return gate->mType;
    case PARAM_GATE_EXP_LIN:
        return gate->mByteF;
    case PARAM_GATE_SPEED_CONTROL:
        return gate->mValues[FIELD_C] & 0xFF;
    case PARAM_GATE_SC_FILTER_FREQ:
        return gate->mValue;
    case PARAM_GATE_SC_FILTER_TYPE:
        return gate->mByte118;
    case PARAM_GATE_SC_FILTER_IN:
        return gate->mByte119;
    default:
        break;
    }

    const sTypedParam& typed = *TypedParamOf(param);
    const eGateField field = FieldFor(typed, gate->mType);
    if (field == FIELD_NONE) {
        if (typed.mReadLogs)
            LOG_ERROR("cGateRecipient::%s Unhandled Gate Type:%d", "GetNVValueForParam", gate->mType);
        // This 0 looks like a stored 0; HasValueForParam tells the two apart.
        return 0;
    }
    return ReadField(*gate, field);
}

bool cGateRecipient::HasValueForParam(UWORD channel, UBYTE, UBYTE param) const
{
    const sTypedParam* typed = TypedParamOf(param);
    // A parameter of every type, a channel beyond the record or an unknown parameter is for the read.
    if (!typed || channel >= NVImage::kNumChannels)
        return true;
    // Also false for a gate type outside the table.
    return FieldFor(*typed, Record()->mData.mChannels[channel].mGate.mType) != FIELD_NONE;
}

// After the upper threshold u was stored: the lower one follows it down to u - gap.
void cGateRecipient::CheckLowerThreshold(const sNVGate& gate, UBYTE channel, UBYTE mix)
{
    // Held as int so the sums cannot wrap. With upper 1000 and lower 800 the gap is too small and
    // 437 is sent for the lower threshold; when that is written, the opposite check finds 1000 -
    // 563 = 437 and stops.
    const int upper = gate.mValues[FIELD_C];
    const int lower = gate.mValues[FIELD_D];
    if (upper >= lower + kMinThresholdGap)
        return;
    // Held at the bottom of the range: a wrapped value would set off the opposite correction
    // again and again.
    mThresholdCorrector.Send(PARAM_GATE_LOWER_THRESHOLD, channel, mix, UWORD(std::max(upper - kMinThresholdGap, 0)));
}

// After the lower threshold l was stored: the upper one follows it up to l + gap.
void cGateRecipient::CheckUpperThreshold(const sNVGate& gate, UBYTE channel, UBYTE mix)
{
    const int upper = gate.mValues[FIELD_C];
    const int lower = gate.mValues[FIELD_D];
    if (upper - kMinThresholdGap >= lower)
        return;
    // At the top of the range a lower threshold of 65500 would need 66063, so the upper one is
    // sent as 65535. Writing that leads to a lower threshold of 64972, where the gap fits exactly.
    // The separate corrector keeps this from overwriting a message mThresholdCorrector is still
    // sending.
    mLowerThresholdCorrector.Send(PARAM_GATE_THRESHOLD, channel, mix,
                                  UWORD(std::min(lower + kMinThresholdGap, kMaxValue)));
}

void cGateRecipient::CorrectSideChainFrequency(sNVGate& gate, UBYTE channel)
{
    // A copy is adjusted, so the record changes only when ClampFrequency returns true.
    UWORD frequency = gate.mValue;
    if (!SideChainFilter::ClampFrequency(gate.mByte118, frequency))
        return;
    // Written straight to the record before subscribers are informed, so one that reads the
    // frequency back gets the corrected value.
    gate.mValue = frequency;
    mMessage.Put(ParamMsg::kParam, PARAM_GATE_SC_FILTER_FREQ);
    mMessage.Put(ParamMsg::kChannel, channel);
    mMessage.Put(ParamMsg::kMix, 0);
    mMessage.Put(ParamMsg::kValueLo, UBYTE(frequency));
    mMessage.Put(ParamMsg::kValueHi, UBYTE(frequency >> 8));
    InformSubscribers(PARAM_GATE_SC_FILTER_FREQ, channel, mMessage, nullptr);
}

// The gate type itself is not reset. Defaults without a field for that type are logged and
// skipped, such as attack, release and hold for type 3.
void cGateRecipient::ResetToDefaults()
{
    struct sDefault {
        UBYTE mParam;
        UWORD mValue;
    };
    // Each through its parameter's write, so the channel's gate type picks the field.
    static constexpr sDefault kDefaults[] = {
        {PARAM_GATE_IN, 0},
        {PARAM_GATE_THRESHOLD, kDefaultThreshold},
        {PARAM_GATE_DEPTH, kDefaultDepth},
        {PARAM_GATE_ATTACK, kDefaultAttack},
        {PARAM_GATE_RELEASE, kDefaultRelease},
        {PARAM_GATE_HOLD, kDefaultHold},
    };
    for (UWORD channel = 0; channel < NVImage::kNumChannels; ++channel) {
        // For type 2 the threshold default can also move the lower threshold: 0x6200 is 25088, so
        // a lower one above 24525 is corrected to 24525.
        for (const sDefault& d : kDefaults)
            SetNVValueForParam(d.mValue, channel, 0, d.mParam, nullptr);
    }
}
