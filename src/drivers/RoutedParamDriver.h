// A 16-bit parameter addressed at the source patched to a routing destination: channel = the source's
// index, mix = its type; so an input channel's preamp controls always reach the socket that feeds it.
#pragma once

#include "RoutingDriver.h"

#include <atomic>

class cRecipientBase;

class cRoutedParamDriver : public cRoutingDriver
{
public:
    static constexpr UBYTE kNoExtraChannel = 255;

    // Callers hold the data lock. The value is not read until Refresh.
    cRoutedParamDriver(UBYTE param, eRegistryDest dest, const sNVRouting& routingDestination, UBYTE extraChannel,
                       eCMNetObjectScanStyle style);

    // Sends the value to the current source when the mirror differs; a stereo input channel whose
    // source preamp is shared with the next socket gets it sent there too. Without a source (no
    // route, or an unassigned one) the value reads 0 and nothing is sent.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cRoutingDestination"; }
    void Refresh(bool force) override;
    // Moves the parameter's subscription with the source.
    bool ReadRoute(sNVRouting& oldSource, sNVRouting& currentSource) override;
    // Swaps the value; true when it changed, or when forced. Sends nothing.
    virtual bool SetValue(UWORD value, bool force);

    // Callers hold the data lock.
    void SetDestination(const sNVRouting& routingDestination, UBYTE extraChannel);
    UWORD GetValue() const { return mValue.load(std::memory_order_acquire); }
    UBYTE GetParam() const { return mParam; }
    eRegistryDest GetDest() const { return mDest; }
    UBYTE GetExtraChannel() const { return mExtraChannel; }

private:
    void RegisterParamEntrypoints();
    // The mirror's value of the parameter at the source.
    ULONG ReadMirror(const sNVRouting& source) const;
    // Whether the routing destination is a stereo input whose source socket shares its preamp.
    bool SendsToNextSocket(const sNVRouting& source) const;

    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mExtraChannel;
    cRecipientBase* mRecipient = nullptr;
    std::atomic<UWORD> mValue{0};
    cCMNetMessage mParamMessage;
};
