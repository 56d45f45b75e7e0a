// What a discovery object learns from the console's discovery reply, and the session kind it runs;
// ticked on both action-tick lists.
#pragma once

#include "KXTypes.h"
#include "RvDriverBase.h"

class cCMNetMessage;

class cCMNet2DiscoveryObjectBase : public cRvDriverBase
{
public:
    // kind: 2 console session, 3 editor sync session.
    explicit cCMNet2DiscoveryObjectBase(int sessionKind);
    ~cCMNet2DiscoveryObjectBase() override;

    void ActionTick() override {}
    void EntrypointMessage(cCMNetMessage&) override {}

    int GetSessionKind() const { return mSessionKind; }
    bool IsSyncSession() const;

    UBYTE GetDiscoveredBoxID() const { return mBoxID; }
    ULONG GetDiscoveredHWVersion() const { return mHWVersion; }
    UBYTE GetDiscoveredFeatureVersion() const { return mFeatureVersion; }
    UBYTE GetDiscoveredMaintenanceVersion() const { return mMaintenanceVersion; }
    ULONG GetDiscoveredSvnVersion() const { return mSvnVersion; }
    bool IsDiscoveredBusy() const { return mBusy; }
    UBYTE GetDiscoveredExtraByte() const { return mExtraByte; }

protected:
    // The caller has checked that the reply holds every field.
    void StoreDiscoveryReply(const cCMNetMessage& message);

private:
    UBYTE mBoxID = 0;
    ULONG mHWVersion = 0;
    UBYTE mFeatureVersion = 0;
    UBYTE mMaintenanceVersion = 0;
    ULONG mSvnVersion = 0;
    bool mBusy = false;
    UBYTE mExtraByte = 0;
    int mSessionKind;
};
