// Abstract socket mapper: the console's box id under its own mutex, and the reset of the socket maps.
#pragma once

#include "ConsoleLog.h"
#include "KXTypes.h"
#include "RoutingType.h"

#include <QMutex>

class cSocketMapperObjectBase
{
public:
    virtual ~cSocketMapperObjectBase() = default;

    // Restores every socket map and port state to its default; run whenever box information is stored.
    virtual void ResetMaps() = 0;
    // Whether a source socket's preamp stays its own when its channel is stereo (also: is it a stereo socket).
    virtual bool IsSourcePreampIndependent(eRoutingType type, UWORD socket) = 0;
    // Whether the connected console has that source or sink socket.
    virtual bool SocketIsValid(eRoutingType, UWORD)
    {
        LOG_ERROR("%s Override me!", "SocketIsValid");
        return false;
    }

    UBYTE GetBoxID() const
    {
        QMutexLocker lock(&mBoxIDMutex);
        return mBoxID;
    }
    void SetBoxID(UBYTE boxID)
    {
        QMutexLocker lock(&mBoxIDMutex);
        mBoxID = boxID;
    }

private:
    mutable QMutex mBoxIDMutex;
    UBYTE mBoxID = 13;
};
