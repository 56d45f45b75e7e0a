// A drive file entry with a fixed name field: stereo files (255 characters) and multitrack projects (11).
#pragma once

#include "FileCacheItemBase.h"
#include "KXDriveFormat.h"

#include <cstddef>
#include <cstring>

template <std::size_t tNameSize> class cKXDriveFile final : public cFileCacheItemBase
{
public:
    static constexpr std::size_t kNameSize = tNameSize;
    static constexpr std::size_t kMaxNameLength = tNameSize - 1;

    ULONG GetSerialisedSize() const override { return tNameSize; }
    bool IsValid() const override { return mValid; }
    void SetValid(bool valid) override { mValid = valid; }

    // Copies up to the first zero byte, zero-fills the rest, and always keeps the last byte zero.
    void Deserialise(const UBYTE* record) override
    {
        std::size_t i = 0;
        for (; i < tNameSize && record[i] != 0; ++i)
            mName[i] = static_cast<char>(record[i]);
        std::memset(mName + i, 0, tNameSize - i);
        mName[kMaxNameLength] = 0;
        mValid = mName[0] != 0;
    }

    std::string ToString() const override { return {}; }

    // Replaces the name with at most kMaxNameLength characters of text; valid when any were given.
    void SetName(const char* text, std::size_t length)
    {
        if (length > kMaxNameLength)
            length = kMaxNameLength;
        std::memset(mName, 0, tNameSize);
        std::memcpy(mName, text, length);
        mValid = length != 0;
    }

    const char* GetName() const { return mName; }

private:
    char mName[tNameSize] = {};
    bool mValid = false;
};

using cKXDriveLongFile = cKXDriveFile<KXDriveFormat::kLongRecordSize>;
using cKXDriveShortFile = cKXDriveFile<KXDriveFormat::kShortRecordSize>;
