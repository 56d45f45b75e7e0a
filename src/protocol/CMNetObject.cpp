// Network object: registration on the scan lists for its whole life.
#include "CMNetObject.h"

#include "CMNet2SystemBase.h"

// Ties an object's presence on the system's tick lists to its lifetime and routes its messages to
// the system. The scan style given at construction selects the lists, and the destructor uses the
// same style to leave them. Deferred ticks are tracked separately by a flag. Without a system,
// registration, sending and requests do nothing.
cCMNetObject::cCMNetObject(eCMNetObjectScanStyle style) : mScanStyle(style)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return;
    switch (style) {
    case CMNET_OBJ_SCAN_ON_TICK:
        system->AddToTickList(this);
        break;
    case CMNET_OBJ_SCAN_ON_SECOND_TICK:
        system->AddToSecondTickList(this);
        break;
    case CMNET_OBJ_SCAN_ON_BOTH_TICKS:
        system->AddToTickList(this);
        system->AddToSecondTickList(this);
        break;
    default:
        break;
    }
}

cCMNetObject::~cCMNetObject()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return;
    switch (mScanStyle) {
    case CMNET_OBJ_SCAN_ON_TICK:
        system->RemoveFromTickList(this);
        break;
    case CMNET_OBJ_SCAN_ON_SECOND_TICK:
        system->RemoveFromSecondTickList(this);
        break;
    case CMNET_OBJ_SCAN_ON_BOTH_TICKS:
        system->RemoveFromTickList(this);
        system->RemoveFromSecondTickList(this);
        break;
    default:
        break;
    }
    // Any style may request a one-shot tick; none may stay listed once destroyed.
    if (mScanStyle == CMNET_OBJ_SCAN_ON_REQUEST || mRequestedTick.load(std::memory_order_acquire))
        system->RemoveFromDeferredTickList(this);
}

void cCMNetObject::SendMessage(cCMNetMessage& message)
{
    // Names this object as the source, which is how it can be left out when the change is told to
    // others.
    SendLocalMessage(message, this);
}

void cCMNetObject::SendLocalMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->SendLocalMessage(message, source);
}

void cCMNetObject::RequestDeferredTick()
{
    if (cCMNet2SystemBase* system = GetCMNet2System()) {
        // Set before listing, so the destructor knows to remove the object whatever its style. It
        // is never reset, so removal is attempted even after the requested tick has run.
        mRequestedTick.store(true, std::memory_order_release);
        system->AddToDeferredTickList(this);
    }
}
