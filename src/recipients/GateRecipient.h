// Destination 15: the gate block of every channel, whose fields mean different things by gate type.
#pragma once

#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "CMNetRecipient.h"

class cNVData;
struct sNVGate;

enum eGateParam : UBYTE {
    PARAM_GATE_IN = 12,
    PARAM_GATE_TYPE = 13,
    PARAM_GATE_THRESHOLD = 14,
    PARAM_GATE_LOWER_THRESHOLD = 15,
    PARAM_GATE_DEPTH = 16,
    PARAM_GATE_ATTACK = 17,
    PARAM_GATE_RELEASE = 18,
    PARAM_GATE_EXP_LIN = 19,
    PARAM_GATE_HOLD = 20,
    PARAM_GATE_SPEED_CONTROL = 21,
    PARAM_GATE_SC_SOURCE = 22,
    PARAM_GATE_SC_FILTER_FREQ = 23,
    PARAM_GATE_SC_FILTER_TYPE = 24,
    PARAM_GATE_SC_FILTER_IN = 25,
    PARAM_GATE_RATIO = 26,
};

class cGateRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 27;
    static constexpr std::size_t kChannels = 256;
    static constexpr UBYTE kNumGateTypes = 5;
    static constexpr UBYTE kTwoThresholdType = 2;
    // The two-threshold gate keeps its upper threshold at least this far above the lower one.
    static constexpr int kMinThresholdGap = 563;

    // Reset values.
    static constexpr UWORD kDefaultThreshold = 0x6200;
    static constexpr UWORD kDefaultDepth = 0x9400;
    static constexpr UWORD kDefaultAttack = 12966;
    static constexpr UWORD kDefaultRelease = 31584;
    static constexpr UWORD kDefaultHold = 30840;

    explicit cGateRecipient(cNVData* record);
    ~cGateRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cGateRecipient"; }
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // False for a parameter the channel's gate type has no value slot for.
    bool HasValueForParam(UWORD channel, UBYTE mix, UBYTE param) const override;

private:
    // Sends a threshold correction as a local change with itself as the source, from a message of
    // its own: a correction may set off the opposite one while it is still being dispatched.
    class cThresholdCorrector : public cCMNetObject
    {
    public:
        cThresholdCorrector();
        void Send(UBYTE param, UBYTE channel, UBYTE mix, UWORD value);
    };

    // Null, after a log line, for a channel that has no record.
    sNVGate* GateOf(UWORD channel, const char* operation) const;
    void CheckLowerThreshold(const sNVGate& gate, UBYTE channel, UBYTE mix);
    void CheckUpperThreshold(const sNVGate& gate, UBYTE channel, UBYTE mix);
    void CorrectSideChainFrequency(sNVGate& gate, UBYTE channel);

    cNVData* Record() const;

    cCMNetMessage mMessage;
    cThresholdCorrector mThresholdCorrector;      // source of corrections made after parameter 14
    cThresholdCorrector mLowerThresholdCorrector; // source of corrections made after parameter 15
};
