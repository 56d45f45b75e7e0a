// Discovery object base: the discovery reply fields.
#include "CMNet2DiscoveryObjectBase.h"

#include "CMNetMessage.h"
#include "HandshakeFormat.h"

// Keeps the session kind given at construction and the fields of the latest discovery reply.
// StoreDiscoveryReply() copies them out of the message, so the getters still serve them once the
// message is gone.
cCMNet2DiscoveryObjectBase::cCMNet2DiscoveryObjectBase(int sessionKind)
    : cRvDriverBase(CMNET_OBJ_SCAN_ON_BOTH_TICKS), mSessionKind(sessionKind)
{
}

cCMNet2DiscoveryObjectBase::~cCMNet2DiscoveryObjectBase() = default;

bool cCMNet2DiscoveryObjectBase::IsSyncSession() const
{
    return mSessionKind == HandshakeFormat::kSyncSession;
}

void cCMNet2DiscoveryObjectBase::StoreDiscoveryReply(const cCMNetMessage& message)
{
    using namespace HandshakeFormat::DiscoveryReply;
    mBoxID = message.At(kBoxID);
    mHWVersion = message.At(kHardwareVersion);
    mFeatureVersion = message.At(kFeatureVersion);
    mMaintenanceVersion = message.At(kMaintenanceVersion);
    mSvnVersion = message.Word32At(kRevision);
    // Any nonzero byte means busy, not only 1.
    mBusy = message.At(kBusy) != 0;
    mExtraByte = message.At(kExtraByte);
}
