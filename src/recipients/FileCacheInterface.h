// The operations of a drive file list; every one holds the list's own mutex for its whole duration.
#pragma once

#include "KXTypes.h"

class cFileCacheInterface
{
public:
    virtual ULONG GetSize() const = 0;
    // False for an index past the last entry, which is then left alone.
    virtual bool SetItem(const UBYTE* record, ULONG index) = 0;
    // Reads one record per entry, GetSize() records in all.
    virtual void SetAll(const UBYTE* records) = 0;
    // Fills consecutive entries from the first one that holds no file; never past the last entry.
    virtual void Append(const UBYTE* records, ULONG count) = 0;
    // Empties the list, then places each record at its position, or at the entry its first byte names.
    virtual void Replace(const UBYTE* records, ULONG count, bool indexed) = 0;
    virtual void SetValid(bool valid, ULONG index) = 0;
    // The names stay; only the valid flags change.
    virtual void SetAllValid(bool valid) = 0;
    // -1 when there is none.
    virtual int FirstValidIndex() const = 0;
    virtual int FirstFreeIndex() const = 0;
    virtual void Dump() const = 0;

protected:
    // Lists are members of their recipients and never deleted through this interface.
    ~cFileCacheInterface() = default;
};
