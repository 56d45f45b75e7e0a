// What a metering protocol feeds: the holder of one meter point's latest reading.
#pragma once

#include "KXTypes.h"
#include "MeteringTypes.h"

class IMeteringDriver
{
public:
    virtual ~IMeteringDriver() = default;

    // Called on the system-call thread for every reading; must not block.
    virtual void SetGain(GAIN gain) = 0;
    virtual void Reinitialise(AppDomain::Metering::eMeterSource source, int channel,
                              AppDomain::Metering::eMeterPoints point, AppDomain::Metering::eMeteringSide side) = 0;
};
