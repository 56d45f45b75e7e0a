// Destination 50: the settings of the console's two real-time analysers, stored in the mirror and
// told per analyser.
#pragma once

#include "CMNetRecipient.h"

class cNVData;
struct sNVRTAEntry;

class cRTARecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 28;
    static constexpr std::size_t kChannels = 256;

    explicit cRTARecipient(cNVData* mirror);
    ~cRTARecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cRTARecipient"; }
    void ResetToDefaults() override {}
    // The channel is the analyser index; an index above 1 stores nothing. Every param gives true.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    // 0 for params not stored and for an analyser index above 1.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Subscribers are told per (param, analyser).
    void Inform(cCMNetMessage& message, cCMNetObject* source) override;

    // The two status bytes of an analyser; false, after a log line, for an index above 1.
    bool GetRTAStatus(UBYTE rtaIndex, UBYTE* statusA, UBYTE* statusB) const;

private:
    sNVRTAEntry* Entry(UWORD rtaIndex) const;
};
