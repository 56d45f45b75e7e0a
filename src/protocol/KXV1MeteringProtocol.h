// Metering protocol of protocol version 1.6: where that version's meter messages carry each point.
#pragma once

#include "KXMeteringProtocolBase.h"

class cKXV1MeteringProtocol : public cKXMeteringProtocolBase
{
protected:
    void SetMessageOffsetAndParam() override;
    bool IsRawSideSupported() const override { return false; }
};
