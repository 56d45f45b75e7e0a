// One entry of a drive file list: a name taken from a fixed-size wire record, and whether it holds a file.
#pragma once

#include "KXTypes.h"

#include <string>

class cFileCacheItemBase
{
public:
    virtual ~cFileCacheItemBase() = default;

    // Bytes of one record of this entry kind in a list message.
    virtual ULONG GetSerialisedSize() const = 0;
    virtual bool IsValid() const = 0;
    virtual void SetValid(bool valid) = 0;
    // Takes the name from one record of GetSerialisedSize() bytes.
    virtual void Deserialise(const UBYTE* record) = 0;
    virtual std::string ToString() const = 0;
};
