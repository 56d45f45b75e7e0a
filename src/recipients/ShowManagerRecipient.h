// Destination 5: the console's show-transfer steps, passed straight on to the subscribers.
#pragma once

#include "CMNetRecipient.h"

class cNVData;

enum eShowManagerParam : UBYTE {
    PARAM_SHOWMANAGER_REMOTE_SYNC_READY = 13,
};

class cShowManagerRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 34;
    static constexpr std::size_t kChannels = 256;

    explicit cShowManagerRecipient(cNVData* mirror);
    ~cShowManagerRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cShowManagerRecipient"; }
    // Restricted: the replies a sync being prepared needs (13, 20, 22, 24, 26, 28, 30 and 32).
    void FillFilterMask(UBYTE* row, std::size_t length, bool restricted) override;
};
