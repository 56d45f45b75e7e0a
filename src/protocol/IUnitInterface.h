// A protocol unit: what differs on the application side between the console protocol versions.
#pragma once

#include "KXTypes.h"

class IProtocolFactory;

// The unit's fixed facts about its protocol version.
struct sUnitInfo {
    UWORD mPort;                // TCP control port
    UWORD mSceneCacheEntrySize; // bytes per entry of the scene-cache reply
};

class IUnitInterface
{
public:
    virtual ~IUnitInterface() = default;

    // Internal message type to the type byte written on the wire.
    virtual UBYTE MapTypeToWire(UBYTE type) const = 0;
    // Received type byte to the internal message type.
    virtual UBYTE MapTypeFromWire(UBYTE wireType) const = 0;
    virtual const sUnitInfo& GetUnitInfo() const = 0;
    // Makes the metering protocol of this version; not owned by the caller.
    virtual IProtocolFactory* GetProtocolFactory() const { return mProtocolFactory; }
    // Whether a console of this version can take a firmware update from the application.
    virtual bool IsFirmwareUpdatePossible() const = 0;

protected:
    IProtocolFactory* mProtocolFactory = nullptr;
};
