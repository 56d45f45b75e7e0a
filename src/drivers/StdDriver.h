// A driver of one console parameter held whole as a ULONG, so that 32-bit parameters travel in full.
#pragma once

#include "RvDriverBase.h"

#include <atomic>
#include <mutex>

class cRecipientBase;

class cStdDriver : public cRvDriverBase
{
public:
    static constexpr UBYTE kNoExtraChannel = 255;

    // Callers hold the data lock. The mirror is not read until Refresh.
    cStdDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel, bool channelSpecific,
               bool filterMix, eCMNetObjectScanStyle style);
    cStdDriver(UBYTE param, eRegistryDest dest, eCMNetObjectScanStyle style);

    // Sends the value when the mirror differs from it.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Refresh(true); }
    const char* GetClassName() const override { return "cStdDriver"; }
    // Disabled, the driver also leaves the global recall notices: it keeps its value through recalls.
    virtual void Reassign(UBYTE channel, UBYTE mix, UBYTE extraChannel, bool enable);
    virtual ULONG GetMin() const;
    virtual ULONG GetMax() const;
    virtual void Refresh(bool force);
    // Stores the value; true when it changed, or when forced. Sends nothing.
    virtual bool SetValue(ULONG value, bool force);
    virtual ULONG GetValue() const;

    // Asks for one tick when enabled and scanned on request.
    void ScheduleScan();

    bool IsEnabled() const { return mEnabled; }
    bool Is32Bit() const { return m32Bit; }

private:
    static constexpr UBYTE kValueOffset = 5;
    static constexpr UBYTE kLowDataValueOffset = 3;

    void RegisterEntrypoints();
    void OtherCMNetMessage(UBYTE dest, const UBYTE* data);
    ULONG ReadMirror() const;

    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    UBYTE mMix;
    UBYTE mExtraChannel;
    ULONG mValue = 0;
    bool mChannelSpecific;
    bool mFilterMix;
    std::atomic<bool> mEnabled{true};
    bool m32Bit = false;
    UBYTE mValueOffset = kValueOffset;
    cRecipientBase* mRecipient = nullptr;
    mutable std::mutex mMutex;
};
