// Destination 50: the settings of the console's two real-time analysers, stored in the mirror and
// told per analyser.
#pragma once

#include "CMNetRecipient.h"

class cNVData;
struct sNVRTAEntry;

// Params by the field of the analyser entry they write.
enum eRTAParam : UBYTE {
    PARAM_RTA_STATUS = 12, // byte 10 = value, byte 11 = mix
    PARAM_RTA_BYTE9 = 13,
    PARAM_RTA_FOLLOW_ME = 14,          // not stored: an analyser asked to follow this application
    PARAM_RTA_FOLLOWED_SELECTION = 16, // not stored: the channel this application selected
    PARAM_RTA_STATUS_MIX = 17, // byte 11 = mix
    PARAM_RTA_STATUS_B = 18,   // as 12
    PARAM_RTA_WORD4 = 19,
    PARAM_RTA_WORD2 = 20,
    PARAM_RTA_BYTE8 = 21,
    PARAM_RTA_WORD6 = 22,
    PARAM_RTA_FLAG_BIT2 = 24,      // bit 2 of byte 0 = bit 0 of the value
    PARAM_RTA_FLAG_BIT4 = 25,      // bit 4 of byte 0 = bit 0 of the value
    PARAM_RTA_FLAG_BITS56 = 26,    // bits 5-6 of byte 0 = bits 0-1 of the value
    PARAM_RTA_STATUS_REQUEST = 27, // offline answered with param 12
};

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
