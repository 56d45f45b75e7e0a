// The stored image of a gate library with a name, as a library file or a user slot holds it.
#pragma once

#include "Library.h"
#include "LibraryImageLayout.h"

#include <QByteArray>

#include <cstring>

inline QByteArray LibraryImage(const char* name)
{
    sLibrary record;
    std::memset(&record, 0, sizeof record);
    record.mHeader.mFields.mType = LIB_GATE;
    std::strncpy(record.mHeader.mFields.mName, name, LibImage::kNameLength);
    QByteArray image(qsizetype(LibImage::kImageSize), char(0));
    cLibrary(record).CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}
