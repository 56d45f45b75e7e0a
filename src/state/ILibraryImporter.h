// Converter of a library image of another form into the current library contents.
#pragma once

#include "KXTypes.h"

#include <vector>

struct sLibrary;

class ILibraryImporter
{
public:
    virtual ~ILibraryImporter() = default;

    // Resizes buffer to the importer's buffer size; libraries are never written in the other form.
    virtual bool SerialiseToBuffer(const sLibrary& library, std::vector<UBYTE>& buffer) = 0;
    // Converts buffer when it has exactly the importer's buffer size.
    virtual bool DeserialiseFromBuffer(sLibrary& library, const std::vector<UBYTE>& buffer) = 0;
    // Converts the payload of image for the type already stored in library's header.
    virtual bool DeserialiseImage(sLibrary& library, const UBYTE* image) = 0;
};
