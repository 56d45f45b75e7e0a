// Converter of a state image of another layout into the current state record.
#pragma once

#include "KXTypes.h"

#include <vector>

struct sNVData;

class ISceneImporter
{
public:
    virtual ~ISceneImporter() = default;

    // Writes record in the other layout into buffer, resized to that layout's body size.
    virtual bool SerialiseToBuffer(const sNVData& record, std::vector<UBYTE>& buffer) = 0;
    // Converts buffer into record when it holds exactly one body of the other layout.
    virtual bool DeserialiseFromBuffer(sNVData& record, const std::vector<UBYTE>& buffer) = 0;
    // Converts a whole image of the other layout into record.
    virtual bool DeserialiseImage(sNVData& record, const UBYTE* image) = 0;
};
