// A driver of one 16-bit console parameter: a cached value, a prebuilt message, and the tick that
// sends the cached value when the mirror differs from it.
#pragma once

#include "CommonDriverBase.h"

#include <atomic>

class cRecipientBase;

class cParamDriverBase : public cCommonDriverBase
{
public:
    static constexpr UBYTE kNoExtraChannel = 255;

    // Callers hold the data lock. The mirror is not read until Refresh.
    cParamDriverBase(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel,
                     bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style);

    // The only place a parameter driver sends.
    void ActionTick() override;
    const char* GetClassName() const override { return "cParamDriverBase"; }
    void Refresh(bool force) override;
    bool ParamMessage(const UBYTE* data) override;
    // Re-targets in place; disabled, the driver keeps its value and hears only the global recalls.
    virtual void Reassign(UBYTE channel, UBYTE mix, UBYTE extraChannel, bool enable);
    virtual ULONG GetMin() const;
    virtual ULONG GetMax() const;
    // Swaps the cached value; true when it changed, or when forced. Sends nothing.
    virtual bool SetValue(UWORD value, bool force);
    virtual UWORD GetValue() const;

    // The message a write of the driver sends, with the cached value: what the write gate tests of it.
    // Callers hold the data lock, under which the driver is re-targeted.
    void WriteMessage(cCMNetMessage& message) const;
    // Asks for one tick when enabled and scanned on request.
    void ScheduleScan();
    void RegisterEntrypoints();

    UBYTE GetParam() const { return mParam; }
    eRegistryDest GetDest() const { return mDest; }
    UBYTE GetChannel() const { return mChannel; }
    UBYTE GetMix() const { return mMix; }
    UBYTE GetExtraChannel() const { return mExtraChannel; }
    bool IsChannelSpecific() const { return mChannelSpecific; }
    bool IsFilterMix() const { return mFilterMix; }
    bool IsEnabled() const { return mEnabled.load(std::memory_order_acquire); }
    bool IsLowData() const { return mValueOffset == kLowDataValueOffset; }
    cRecipientBase* GetRecipient() const { return mRecipient; }

protected:
    // Told after Reassign moved the driver to another channel or mix, or enabled or disabled it: what a
    // write reaches is no longer what it reached before.
    virtual void TargetChanged() {}

private:
    static constexpr UBYTE kValueOffset = 5;
    static constexpr UBYTE kLowDataValueOffset = 3;

    ULONG ReadMirror() const;

    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    UBYTE mMix;
    UBYTE mExtraChannel;
    std::atomic<UWORD> mValue{0};
    bool mChannelSpecific;
    bool mFilterMix;
    std::atomic<bool> mEnabled{true};
    UBYTE mValueOffset = kValueOffset;
    cRecipientBase* mRecipient = nullptr;
};
