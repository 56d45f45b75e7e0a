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
    // Whether the side is one a later protocol version carries and this one does not (the raw byte before
    // 2.0): a meter of such a side reads nothing in this version, as a point it does not carry, rather
    // than being set up here and reported as an unknown side.
    virtual bool LacksSide(AppDomain::Metering::eMeteringSide side) const = 0;
    // The caller holds the data lock. The driver is not owned.
    virtual void Initialise(IMeteringDriver* driver, AppDomain::Metering::eMeterSource source, int channel,
                            AppDomain::Metering::eMeterPoints point, AppDomain::Metering::eMeteringSide side) = 0;
    // The caller holds the data lock; the driver stays.
    virtual void Reinitialise(AppDomain::Metering::eMeterSource source, int channel,
                              AppDomain::Metering::eMeterPoints point, AppDomain::Metering::eMeteringSide side) = 0;
};
