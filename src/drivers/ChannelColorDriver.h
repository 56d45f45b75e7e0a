// The colour of one channel or DCA as a colour index 0 to 8, read from and sent to the console as an
// RGB word with an on flag.
#pragma once

#include "RvDriverBase.h"

#include <mutex>

class cRecipientBase;

class cChannelColorDriver : public cRvDriverBase
{
public:
    // Callers hold the data lock. The mirror is not read until Refresh.
    cChannelColorDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, eCMNetObjectScanStyle style);

    // Sends the stored colour when the mirror holds another.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Refresh(); }
    const char* GetClassName() const override { return "cChannelColorDriver"; }
    // Told after every read of the mirror, whether or not the colour changed; the mutex is released.
    virtual void ColourChanged(int colourIndex);

    // Reads the colour from the mirror.
    void Refresh();
    int GetColourIndex() const;
    // Stores a new index; true when it differs from the stored one. Sends nothing.
    bool SetColourIndex(int colourIndex);

    UBYTE GetParam() const { return mParam; }
    eRegistryDest GetDest() const { return mDest; }
    UBYTE GetChannel() const { return mChannel; }
    UBYTE GetMix() const { return mMix; }

private:
    // The mirror's colour index; false when the recipient has no colour record for the channel.
    bool ReadMirror(int& colourIndex) const;

    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    UBYTE mMix;
    int mColourIndex = 0;
    cRecipientBase* mRecipient = nullptr;
    mutable std::mutex mMutex;
};
