// The protocol unit of console protocol 1.6.
#pragma once

#include "IUnitInterface.h"
#include "KXV1ProtocolFactory.h"

// Supplies the fixed facts of protocol 1.6 and its metering factory, passing message types through
// unchanged.
class KXUnit1_6 : public IUnitInterface
{
public:
    // The base points at this unit's own member, so the factory lives as long as the unit.
    KXUnit1_6() { mProtocolFactory = &mFactory; }

    static constexpr sUnitInfo kInfo{51326, 18};

    UBYTE MapTypeToWire(UBYTE type) const override { return type; }
    UBYTE MapTypeFromWire(UBYTE wireType) const override { return wireType; }
    const sUnitInfo& GetUnitInfo() const override { return kInfo; }
    bool IsFirmwareUpdatePossible() const override { return false; }

private:
    KXV1ProtocolFactory mFactory;
};
