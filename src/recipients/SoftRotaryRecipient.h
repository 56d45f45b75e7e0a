// Destination 33: the settings of the console's soft rotaries in the mirror and the names of their
// functions.
#pragma once

#include "CMNetRecipient.h"
#include "NVMixerBlocks.h"

class cNVData;

enum eSoftRotaryParam : UBYTE {
    PARAM_SOFTROTARY_SETTINGS = 14,
};

// Any of the four setting bytes differ.
bool operator!=(const sNVSoftRotary& a, const sNVSoftRotary& b);

class cSoftRotaryRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 17;
    static constexpr std::size_t kChannels = 256;
    static constexpr std::size_t kNumRotaries = NVImage::kNumSoftRotaries;
    static constexpr std::size_t kSettingsOffset = 4; // payload bytes 4 to 7: the four setting bytes

    explicit cSoftRotaryRecipient(cNVData* mirror);
    ~cSoftRotaryRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cSoftRotaryRecipient"; }
    // Param 14: *data = the rotary's sNVSoftRotary (channel = rotary index); the result is always 0.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // Writes param 14 for one rotary into an 8-byte payload (bytes 2 to 7).
    static void FillSoftRotaryMessage(const sNVSoftRotary& rotary, UBYTE rotaryIndex, UBYTE* payload);
    // An index beyond the table logs and gives "".
    static const char* SoftRotaryTypeStringFromType(UBYTE type);

private:
    cNVData& Mirror() const;
};
