// Factory of the protocol 2.0 unit.
#pragma once

#include "KXV1ProtocolFactory.h"

class KXV2ProtocolFactory : public KXV1ProtocolFactory
{
public:
    IMeteringProtocolInterface* CreateMeteringProtocol() override;
};
