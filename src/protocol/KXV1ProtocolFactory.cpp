// Factory of the protocol 1.6 unit.
#include "KXV1ProtocolFactory.h"

#include "KXV1MeteringProtocol.h"

IMeteringProtocolInterface* KXV1ProtocolFactory::CreateMeteringProtocol()
{
    return new cKXV1MeteringProtocol();
}
