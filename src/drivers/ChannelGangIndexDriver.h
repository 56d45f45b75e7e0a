// The gang that one input channel belongs to, as the state record holds it (255: in no gang).
#pragma once

#include "RvDriverBase.h"

#include <atomic>

class cRecipientBase;

class cChannelGangIndexDriver : public cRvDriverBase
{
public:
    static constexpr UBYTE kNoGang = 255;

    // Callers hold the data lock. Never scanned; the record is not read until Update.
    explicit cChannelGangIndexDriver(UBYTE channel);

    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Update(); }
    // Told the channel's gang byte on every read, changed or not.
    virtual void SetGangIndex(UBYTE gangIndex);

    // Re-reads the gang index; a channel that is no input of the current layout keeps its index.
    void Update();
    UBYTE GetGangIndex() const { return mGangIndex.load(std::memory_order_acquire); }
    UBYTE GetChannel() const { return mChannel; }

private:
    UBYTE mChannel;
    std::atomic<UBYTE> mGangIndex{kNoGang};
    cRecipientBase* mGangManager = nullptr;
};
