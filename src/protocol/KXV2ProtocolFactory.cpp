// Factory of the protocol 2.0 unit.
#include "KXV2ProtocolFactory.h"

#include "KXV2MeteringProtocol.h"

IMeteringProtocolInterface* KXV2ProtocolFactory::CreateMeteringProtocol()
{
    return new cKXV2MeteringProtocol();
}
