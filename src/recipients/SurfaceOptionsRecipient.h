// Destination 36: the console's surface options; nothing is stored, every message is told on.
#pragma once

#include "CMNetRecipient.h"

class cNVData;

class cSurfaceOptionsRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 32;
    static constexpr std::size_t kChannels = 256;

    explicit cSurfaceOptionsRecipient(cNVData* mirror);
    ~cSurfaceOptionsRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cSurfaceOptionsRecipient"; }
    // Stores nothing and accepts every value.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
};
