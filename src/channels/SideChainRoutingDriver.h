// The driver behind a side-chain source choice: it reads the side chain's route from the router's part
// of the mirror and sends the choice, as a dynamics parameter (gate, compressor) or, for a DUV unit, as
// a router message that patches the source into the unit's side-chain input.
#pragma once

#include "KXTypes.h"
#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>

class cRecipientBase;

class cSideChainRoutingDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    // The route's source type of a side chain keyed from another channel.
    static constexpr UBYTE kChannelSourceType = 13;

    // Callers hold the data lock. Channel is the bound channel's index (the FX unit for a DUV unit).
    cSideChainRoutingDriver(UBYTE Channel, int MessageDest, UBYTE RoutingType, UBYTE MessageParam,
                            eCMNetObjectScanStyle Style);

    const char* GetClassName() const override { return "cSideChainRoutingDriver"; }
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

    // Any thread. A changed source asks for one tick, at which it is sent.
    void SetSource(UWORD Index, UBYTE Type);
    // Callers hold the data lock. Re-subscribes for another channel and re-reads its route.
    void SetChannel(UBYTE Channel);
    UWORD GetSourceIndex() const;
    UBYTE GetSourceType() const;
    UBYTE Channel() const { return mChannel; }

signals:
    void UpdateRoutingDataSignal(UWORD Channel, UWORD Index, UBYTE Type);

protected:
    // Fills the message from the current source (under the mutex).
    virtual void BuildMessage();
    // Reads the route of this side chain for the router parameter and announces it.
    virtual void Refresh(UBYTE Param);
    // The route of this side chain in the mirror, or false when the router has none.
    bool ReadRoute(UBYTE Param, UWORD& Index, UBYTE& Type) const;
    void Subscribe();

    UBYTE mChannel;
    UBYTE mRoutingType;
    mutable QMutex mMutex;
    UWORD mSourceIndex = 0;                 // under mMutex
    UBYTE mSourceType = kChannelSourceType; // under mMutex
    cRecipientBase* mRouter = nullptr;
    int mMessageDest;
    UBYTE mMessageParam;
};

// A DUV unit's side-chain input: unassigned is the unit's own DUV channel.
class cFxSideChainRoutingDriver : public cSideChainRoutingDriver
{
    Q_OBJECT

public:
    // Callers hold the data lock. FxUnit 0-11.
    explicit cFxSideChainRoutingDriver(UBYTE FxUnit);

    const char* GetClassName() const override { return "cFxSideChainRoutingDriver"; }

    // Callers hold the data lock. The DUV channel that stands for "no source", then the unit.
    void SetUnassignedIndex(UBYTE Index);
    void SetChannel(UBYTE FxUnit, UBYTE UnassignedIndex);
    UBYTE UnassignedIndex() const;

protected:
    void BuildMessage() override;
    void Refresh(UBYTE Param) override;

private:
    UBYTE mUnassignedIndex = 255; // under mMutex
};
