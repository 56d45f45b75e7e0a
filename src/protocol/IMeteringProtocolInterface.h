// How a meter driver holds its metering protocol, whatever the protocol version.
#pragma once

#include "MeteringTypes.h"

class IMeteringDriver;

class IMeteringProtocolInterface
{
public:
    virtual ~IMeteringProtocolInterface() = default;

    // Safe from any thread; applies from the next meter message.
    virtual void SetMeteringSide(AppDomain::Metering::eMeteringSide side) = 0;
    // The caller holds the data lock. The driver is not owned.
    virtual void Initialise(IMeteringDriver* driver, AppDomain::Metering::eMeterSource source, int channel,
                            AppDomain::Metering::eMeterPoints point, AppDomain::Metering::eMeteringSide side) = 0;
    // The caller holds the data lock; the driver stays.
    virtual void Reinitialise(AppDomain::Metering::eMeterSource source, int channel,
                              AppDomain::Metering::eMeterPoints point, AppDomain::Metering::eMeteringSide side) = 0;
};
