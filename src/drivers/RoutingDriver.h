// The source patched to one routing destination of the router (destination 11), and the router
// message that patches a new one.
#pragma once

#include "NVCommon.h"
#include "RvDriverBase.h"

#include <mutex>

class cRoutingRecipient;

// Two routing ends are the same when index and type are; the fourth byte is carried, never compared.
inline bool IsSameRouteEnd(const sNVRouting& a, const sNVRouting& b)
{
    return a.mIndex == b.mIndex && a.mType == b.mType;
}

// Whether a payload of destination 0 or 2 is a recall that can move routes: a show or scene recall, the
// update notice, a paste, or a library recall of a whole input or mix channel.
bool IsRoutingRecall(const UBYTE* data);

class cRoutingDriver : public cRvDriverBase
{
public:
    // Callers hold the data lock. Reads the current source, subscribes, and builds the router message.
    cRoutingDriver(const sNVRouting& destination, eCMNetObjectScanStyle style);

    // Sends the stored source once per requested scan; there is no comparison with the mirror.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Refresh(true); }
    const char* GetClassName() const override { return "cRoutingDriver"; }
    virtual void Refresh(bool force);
    // Told the current source after a refresh that changed it or was forced.
    virtual void SourceChanged(const sNVRouting& source);
    // Takes the router's source for the destination; true when it differed from the stored one.
    virtual bool ReadRoute(sNVRouting& oldSource, sNVRouting& currentSource);

    // Callers hold the data lock: subscriptions change and the route is read again.
    void SetDestination(const sNVRouting& destination);
    // From the GUI: stores a new source and asks for one scan, only when index or type differ.
    bool SetSource(const sNVRouting& source);
    sNVRouting GetSource() const;
    sNVRouting GetDestination() const;

    // The router's source of a routing destination; false (and an empty source) when it has no route.
    static bool LookUpRoute(cRoutingRecipient* router, UWORD index, UBYTE type, sNVRouting& source);

protected:
    void RegisterRoutingEntrypoints();
    // Whether a recall or router message asks this driver to read its route again.
    bool IsRoutingRefresh(const UBYTE* data) const;
    cRoutingRecipient* GetRoutingRecipient() const { return mRoutingRecipient; }

private:
    void BuildRouterMessage();

    UWORD mDestIndex;
    UBYTE mDestType;
    sNVRouting mSource{};
    cRoutingRecipient* mRoutingRecipient = nullptr;
    mutable std::mutex mMutex;
};
