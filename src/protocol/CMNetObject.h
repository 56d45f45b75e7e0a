// Base of everything that sends messages, is informed of changes and may be ticked.
#pragma once

#include "CMNetMessage.h"

#include <atomic>
#include <cstdint>

enum eCMNetObjectScanStyle : int32_t {
    CMNET_OBJ_SCAN_NONE = 0,
    CMNET_OBJ_SCAN_ON_TICK = 1,        // first scan list (tick parameter 12)
    CMNET_OBJ_SCAN_ON_SECOND_TICK = 2, // second scan list (tick parameter 13)
    CMNET_OBJ_SCAN_ON_BOTH_TICKS = 3,
    CMNET_OBJ_SCAN_ON_REQUEST = 4, // once on the next parameter-12 tick after each request
};

class cCMNetObject
{
public:
    explicit cCMNetObject(eCMNetObjectScanStyle style);
    virtual ~cCMNetObject();
    cCMNetObject(const cCMNetObject&) = delete;
    cCMNetObject& operator=(const cCMNetObject&) = delete;

    virtual void ActionTick() {}
    // Whether an object on a regular tick list has work for the coming ticks. While no listed object
    // has and no tick is requested, the action tick rests (see cActionTickWorker); an object whose work
    // starts outside a tick wakes it (WakeActionTick).
    virtual bool NeedsRegularTicks() const { return true; }
    virtual void EntrypointMessage(cCMNetMessage&) {}
    virtual const char* GetClassName() const { return "cCMNetObject"; }
    // A message this object made was stopped before it changed anything (the user lacks the right when
    // it was sent): what the object shows as sent is to follow the mirror again. Data lock held.
    virtual void WriteRefused(const cCMNetMessage&) {}

    // Applies locally, sends to the console and offers to the responder; this object is not told.
    void SendMessage(cCMNetMessage& message);
    void SendLocalMessage(cCMNetMessage& message, cCMNetObject* source);
    void RequestDeferredTick();

    eCMNetObjectScanStyle GetScanStyle() const { return mScanStyle; }

protected:
    cCMNetMessage mMessage;

private:
    eCMNetObjectScanStyle mScanStyle;
    std::atomic<bool> mRequestedTick{false};
};
