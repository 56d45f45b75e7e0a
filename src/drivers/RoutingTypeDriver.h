// Watches the sources of a run of routing destinations of one type and reports each of them.
#pragma once

#include "NVCommon.h"
#include "RvDriverBase.h"

class cRoutingRecipient;

class cRoutingTypeDriver : public cRvDriverBase
{
public:
    // Callers hold the data lock. Never scanned; covers destinations first to first + count - 1.
    cRoutingTypeDriver(UWORD firstIndex, UWORD count, UBYTE type);

    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Refresh(true); }
    const char* GetClassName() const override { return "cRoutingTypeDriver"; }
    // Reports the source of every covered destination in ascending order, then that it finished.
    virtual void Refresh(bool force);
    virtual void SourceForDstChanged(const sNVRouting& source, const sNVRouting& destination) = 0;
    virtual void SourceUpdateFinished() = 0;

    // The router's source of the destination; an empty one, logged, when it has no route. A destination
    // the model has not got (a channel source of a channel the layout lacks) is empty, without asking.
    sNVRouting GetSourceForDst(const sNVRouting& destination) const;
    bool DestinationExists(UWORD index) const;

    UWORD GetFirstIndex() const { return mFirstIndex; }
    UWORD GetCount() const { return mCount; }
    UBYTE GetType() const { return mType; }
    bool Covers(UWORD index) const { return index >= mFirstIndex && index - mFirstIndex < mCount; }

private:
    UWORD mFirstIndex;
    UWORD mCount;
    UBYTE mType;
    cRoutingRecipient* mRoutingRecipient = nullptr;
};
