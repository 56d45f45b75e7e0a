// Reads the payload of the earlier console generation's 512-byte library images.
#pragma once

#include "ILibraryImporter.h"
#include "NVLibrary.h"

// Whatever the earlier payload lacks keeps the library's value. Nothing is checked: the library
// image reader has tested the checksum and stored the header before.
class cKXV1LibraryImporter : public ILibraryImporter
{
public:
    // The buffer form is the scene importer's: 97,376 bytes.
    static constexpr std::size_t kBufferSize = 97376;

    bool SerialiseToBuffer(const sLibrary& library, std::vector<UBYTE>& buffer) override;
    bool DeserialiseFromBuffer(sLibrary& library, const std::vector<UBYTE>& buffer) override;
    // A failure comes out as std::runtime_error "Library Type:<type> <reason>".
    bool DeserialiseImage(sLibrary& library, const UBYTE* image) override;

    // The earlier payload of one library type into contents; an unknown type is logged and converts
    // nothing.
    static void DeserialiseData(const UBYTE* payload, uLibrary& contents, std::uint32_t type);
};
