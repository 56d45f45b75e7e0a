// Factory of the protocol 1.6 unit.
#pragma once

#include "IProtocolFactory.h"

class KXV1ProtocolFactory : public IProtocolFactory
{
public:
    IMeteringProtocolInterface* CreateMeteringProtocol() override;
};
