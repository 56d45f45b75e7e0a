// Abstract socket mapper: the console's box id under its own mutex, and a map rebuild.
#pragma once

#include "KXTypes.h"

#include <QMutex>

class cSocketMapperObjectBase
{
public:
    virtual ~cSocketMapperObjectBase() = default;

    // Rebuilds every socket map for the stored box id.
    virtual void ResetMaps() = 0;
    virtual bool IsSourcePreampIndependent(UBYTE socketType, UWORD socket) = 0;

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
