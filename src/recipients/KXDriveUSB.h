// Destination 25: the USB drive settings; only the data-rate choice is kept, in the state record.
#pragma once

#include "CMNetRecipient.h"

class cKXDriveUSB : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 21;
    static constexpr std::size_t kChannels = 256;

    explicit cKXDriveUSB(cNVDataBase* record);
    ~cKXDriveUSB() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cKXDriveUSB"; }
    // The data rate belongs to the console, not to a show.
    void ResetToDefaults() override {}
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsParam32Bit(UBYTE param) const override;
};
