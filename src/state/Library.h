// One library (a stored preset) held both as a record and as its 2,048-byte image, with the
// conversions between them and the checks of the image.
#pragma once

#include "NVLibrary.h"

#include <cstddef>
#include <string>

class cLibrary
{
public:
    // An empty library: every data byte cleared, invalid, empty error text.
    cLibrary();
    // Reads image with the checksum test on; keepCopy keeps the 2,048 bytes of an accepted image.
    cLibrary(const UBYTE* image, bool keepCopy);
    // A valid library of record, with its image built.
    explicit cLibrary(const sLibrary& record);

    // Every read decodes into a scratch record and commits it, with the valid flag, only when the
    // version, the checksum (when tested) and the type pass; a refused image leaves the library (and
    // its kept image) exactly as it was, logs one line and keeps the reason as the error text. Each
    // answers whether the image was accepted. None throws.
    bool Deserialise(const UBYTE* image, bool testCRC);
    // Deserialise, then keeps the raw 2,048 bytes as library's image.
    static bool DeserialiseKeepImage(cLibrary& library, const UBYTE* image, bool testCRC);
    // Reads a library that travels in a message without its checksum: the length bytes it holds go into
    // a zeroed image, which is read with the checksum test off. A message shorter than the header and
    // the data part of its type is refused.
    bool DeserialiseFromPayload(const UBYTE* payload, std::size_t length);
    bool ReloadImage();
    void CopyImage(UBYTE* out) const;
    // Clears the image, writes the record into it and stores the checksum.
    void SerialiseImage();

    // Header and data part (no checksum) into out[0, LibImage::kSerialisedEnd).
    static void Serialise(const sLibrary* record, UBYTE* out);
    // Serialise into a scratch image and copy the first length bytes (at most the serialised part) to out.
    static void SerialiseToPayload(const sLibrary& record, UBYTE* out, std::size_t length);
    static void SerialiseData(const uLibrary* data, UBYTE* out, eLibraryType type);
    static void DeserialiseData(const UBYTE* in, uLibrary* data, eLibraryType type);
    // Copies the one processing block of type from a serialised channel record into channel.
    static void DeserialiseProcessing(const UBYTE* in, sNVChannel* channel, eLibraryType type);
    // The checksum the image should hold, and the one it holds, by the header's major version;
    // 0xFFFFFFFF for a null image or a version without a checksum rule (logged).
    static std::uint32_t CalcLibraryCRC(const UBYTE* image, const uLibraryHeader& header);
    static std::uint32_t CRCFromBuffer(const UBYTE* image, const uLibraryHeader& header);
    // Bytes of the data part of a type; 0 for a type without one.
    static std::size_t DataSize(std::uint32_t type);

    bool IsValid() const { return mValid != 0; }
    void SetValid(bool valid) { mValid = valid ? 1 : 0; }
    const std::string& GetErrorText() const { return mErrorText; }
    void SetErrorText(const std::string& text) { mErrorText = text; }
    sLibrary& GetLibrary() { return mLibrary; }
    const sLibrary& GetLibrary() const { return mLibrary; }
    const UBYTE* GetImage() const { return mImage; }
    eLibraryType GetType() const { return static_cast<eLibraryType>(mLibrary.mHeader.mFields.mType); }
    // The name, at most 18 characters.
    std::string GetName() const;

private:
    static void ReadHeader(const UBYTE* image, sLibrary& library);
    static void ReadBody(const UBYTE* image, bool testCRC, sLibrary& library);

    UBYTE mImage[LibImage::kImageSize];
    sLibrary mLibrary;
    UBYTE mValid = 0;
    std::string mErrorText;
};
