// The callbacks through which the console handshake reports its outcome; the LAN discovery object
// turns them into Qt signals.
#pragma once

#include "KXTypes.h"

class cCMNetRvDiscoveryObjectInterface
{
public:
    virtual ~cCMNetRvDiscoveryObjectInterface() = default;

    virtual void DiscoveryComplete(UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion,
                                   ULONG SvnVersion) = 0;
    virtual void SceneSyncComplete() = 0;
    virtual void DiscoveryError(int Code) = 0;
    virtual void EnableOTAMode() = 0;
};
