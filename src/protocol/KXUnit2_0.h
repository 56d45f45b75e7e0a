// The protocol unit of console protocol 2.0.
#pragma once

#include "IUnitInterface.h"
#include "KXV2ProtocolFactory.h"

// Describes protocol 2.0 to the application and supplies its metering factory; message types are
// the same internally and on the wire.
class KXUnit2_0 : public IUnitInterface
{
public:
    // The factory is a member and must not be deleted through the base's pointer.
    KXUnit2_0() { mProtocolFactory = &mFactory; }

    static constexpr sUnitInfo kInfo{51330, 33};

    UBYTE MapTypeToWire(UBYTE type) const override { return type; }
    UBYTE MapTypeFromWire(UBYTE wireType) const override { return wireType; }
    const sUnitInfo& GetUnitInfo() const override { return kInfo; }
    bool IsFirmwareUpdatePossible() const override { return true; }

private:
    KXV2ProtocolFactory mFactory;
};
