// The strip assignments of the surface layers: the console's confirmed banks, the user's edited banks,
// and the tick that sends every edited strip that differs from the console's.
#pragma once

#include "DriverMessageQueue.h"
#include "NVMixerBlocks.h"
#include "RvDriverBase.h"

#include <QMutex>

#include <cstdint>

class cNVData;

class cLayerConfigDriverBase : public cRvDriverBase
{
public:
    static constexpr int kNumBanks = 6;
    static constexpr int kNumStrips = static_cast<int>(NVImage::kNumLayerStrips);

    // Callers hold the data lock: the driver subscribes.
    explicit cLayerConfigDriverBase(eCMNetObjectScanStyle style);
    ~cLayerConfigDriverBase() override;

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Update(true); }

    // The user's version of one bank (0 to 5); the first stripCount strips (0 to 32) of every dirty bank
    // are compared at the next tick.
    void SetLayerConfig(int bank, int stripCount, const sNVLayer& layer);
    // The console's version of a bank, copied by the equality rule; true when anything differed.
    bool CopyConfirmedLayer(sNVLayer& layer, int bank);
    bool GetAllLayers(sNVLayer (&layers)[kNumBanks]);
    // Re-reads the mirror and reports; a changed console model always counts as a change.
    void Update(bool force);

    // Both references 0, or reference, byte and flag bit 0 alike.
    static bool StripsEqual(const sNVLayerStrip& a, const sNVLayerStrip& b);

protected:
    virtual void LayerConfigChanged(bool changed) = 0;
    virtual void StripChanged(UBYTE bank, UBYTE strip, UBYTE reference, UBYTE byte) = 0;

    cDriverMessageQueue mQueue;

private:
    static constexpr int kBankRoom = static_cast<int>(NVImage::kNumLayers);

    // Copies the flag bit and each strip that is not equal; true when anything differed.
    static bool CopyBank(sNVLayer& to, const sNVLayer& from);
    // Under mMutex: the mirror's six banks into the confirmed ones.
    bool UpdateFromImage();
    // Under mMutex: whether the connected console's model changed since the last read; stores it.
    bool TakeBoxIDChange();
    void StripMessage(const UBYTE* data);

    QMutex mMutex;
    sNVLayer mConfirmed[kBankRoom]{};
    sNVLayer mEdited[kBankRoom]{};
    std::uint32_t mDirtyBanks = 0;
    int mStripCount = 0;
    UBYTE mBoxID = 0;
};
