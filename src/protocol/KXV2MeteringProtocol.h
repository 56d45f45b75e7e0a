// Metering protocol of protocol version 2.0: where that version's meter messages carry each point.
#pragma once

#include "KXMeteringProtocolBase.h"

class cKXV2MeteringProtocol : public cKXMeteringProtocolBase
{
protected:
    void SetMessageOffsetAndParam() override;
    bool IsRawSideSupported() const override { return true; }

private:
    void SetFXVUMessageOffset();
};
