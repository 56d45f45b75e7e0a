// Makes the objects whose behaviour depends on the console's protocol version.
#pragma once

class IMeteringProtocolInterface;

class IProtocolFactory
{
public:
    virtual ~IProtocolFactory() = default;

    // A new metering protocol of the factory's version; the caller owns it.
    virtual IMeteringProtocolInterface* CreateMeteringProtocol() = 0;
};
