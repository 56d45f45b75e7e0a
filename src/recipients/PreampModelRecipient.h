// Destination 13: the preamp-model (tube stage) block of the input channels.
#pragma once

#include "CMNetRecipient.h"

#include <cstddef>
#include <cstdint>

class cNVData;
struct sNVPreampModel;

enum ePreampModelParam : UBYTE {
    PARAM_PREMODEL_TUBE_IN = 12,
    PARAM_PREMODEL_MODE = 13,
    PARAM_PREMODEL_BYTE_14 = 14,
    PARAM_PREMODEL_BYTE_15 = 15,
    PARAM_PREMODEL_VALUE_16 = 16,
    PARAM_PREMODEL_BYTE_17 = 17,
    PARAM_PREMODEL_BYTE_18 = 18,
    PARAM_PREMODEL_VALUE_19 = 19, // read only
    PARAM_PREMODEL_TUBE_TRIM = 20,
    PARAM_PREMODEL_TUBE_TYPE = 21,
    PARAM_PREMODEL_TUBE_DRIVE = 22,
};

class cPreampModelRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 23;
    static constexpr std::size_t kChannels = 256;

    // Capability bit of a channel kind that has the block.
    static constexpr std::uint32_t kPreampModelCapability = 1u << 6;

    // Reset values.
    static constexpr unsigned kResetChannels = 56;
    static constexpr UWORD kDefaultTubeTrim = 0x6800;
    static constexpr UBYTE kChannel14Mode = 2;

    explicit cPreampModelRecipient(cNVData* record);
    ~cPreampModelRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cPreampModelRecipient"; }
    // Through SetNVValueForParam, so only the channels that have the block change.
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

private:
    cNVData* Record() const;
};
