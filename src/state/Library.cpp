// Library image: reading with its checks, writing with its checksum, and the data part by type.
#include "Library.h"

#include "ChannelImage.h"
#include "ConsoleLog.h"
#include "KXV1LibraryImporter.h"
#include "LittleEndian.h"
#include "MixerImage.h"
#include "NVDataBase.h"
#include "RackImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Stands for "no checksum" in both CalcLibraryCRC and CRCFromBuffer. Under an unsupported version
// the two results would therefore match, so ReadBody has to refuse the version before it compares
// them.
constexpr std::uint32_t kNoCRC = 0xFFFFFFFFu;

// Relies on the channel-based types being contiguous in eLibraryType: a value placed between these
// two bounds is read, written and sized as a channel record.
bool IsChannelType(std::uint32_t type)
{
    return type >= LIB_INPUTCHANNEL && type <= LIB_COMP;
}

std::string VersionText(const uLibraryHeader& header)
{
    const UBYTE* v = header.mFields.mVersion;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    return text;
}

void LogUnsupportedVersion(const char* operation, const uLibraryHeader& header)
{
    const UBYTE* v = header.mFields.mVersion;
    LOG_ERROR("%s Unsupported library version: %d.%d.%d.%d", operation, v[0], v[1], v[2], v[3]);
}

} // namespace

cLibrary::cLibrary()
{
    std::memset(mImage, 0, sizeof mImage);
    std::memset(&mLibrary, 0, sizeof mLibrary);
}

cLibrary::cLibrary(const UBYTE* image, bool keepCopy) : cLibrary()
{
    // The checksum test comes first, so a refused image leaves the zeroed image and record of the
    // delegated constructor, with the reason in mErrorText.
    if (Deserialise(image, true) && keepCopy)
        std::memcpy(mImage, image, sizeof mImage);
}

cLibrary::cLibrary(const sLibrary& record) : cLibrary()
{
    // Only the record keeps its own version bytes; the image built below always carries the
    // written version, 2.0.3.1.
    mLibrary = record;
    mValid = 1;
    SerialiseImage();
}

bool cLibrary::Deserialise(const UBYTE* image, bool testCRC)
{
    if (image == nullptr) {
        LOG_ERROR("cLibrary::%s image is nullptr", "Deserialise");
        mErrorText = "No library image";
        return false;
    }
    // Read whole into a scratch copy (fields an image does not carry keep their values): a refused
    // image must not leave its header over the old data.
    sLibrary scratch = mLibrary;
    try {
        ReadHeader(image, scratch);
        ReadBody(image, testCRC, scratch);
    } catch (const std::exception& e) {
        LOG_ERROR("%s Msg:%s", "Deserialise", e.what());
        mErrorText = e.what();
        return false;
    }
    mLibrary = scratch;
    // Reached only after both reads succeed. A failure leaves mValid describing the old record, so
    // callers judge the read by the return value, not by IsValid.
    mValid = 1;
    mErrorText.clear();
    return true;
}

void cLibrary::ReadHeader(const UBYTE* image, sLibrary& library)
{
    auto& fields = library.mHeader.mFields;
    std::memcpy(fields.mVersion, image + LibImage::kVersionOffset, LibImage::kVersionSize);
    fields.mWord8 = ReadLE32(image + LibImage::kWord8Offset);
    // The major version sits at the same offset in both forms, so it can be read first and then
    // select where type and name lie: type at 16 or 20, name at 20 or 368. Any other major version
    // takes the current offsets here and is refused in ReadBody.
    const bool earlier = fields.mVersion[0] == LibImage::kV1MajorVersion;
    fields.mType = image[earlier ? LibImage::kV1TypeOffset : LibImage::kTypeOffset];
    std::memcpy(fields.mName, image + (earlier ? LibImage::kV1NameOffset : LibImage::kNameOffset), LibImage::kNameSize);
    // An image may fill all 19 name bytes; forcing the last to zero limits the name to 18
    // characters and keeps it terminated.
    fields.mName[LibImage::kNameSize - 1] = 0;
}

void cLibrary::ReadBody(const UBYTE* image, bool testCRC, sLibrary& library)
{
    const uLibraryHeader& header = library.mHeader;
    const UBYTE major = header.mFields.mVersion[0];
    // Refused before anything is read: no checksum rule and no data layout is known for it.
    if (major != LibImage::kMajorVersion && major != LibImage::kV1MajorVersion)
        throw std::runtime_error("Unsupported library version: " + VersionText(header));

    // Skipped for images whose checksum field was never filled, such as those rebuilt from a
    // message.
    if (testCRC) {
        const std::uint32_t stored = CRCFromBuffer(image, header);
        if (CalcLibraryCRC(image, header) != stored) {
            char text[64];
            std::snprintf(text, sizeof text, "Library contains invalid checksum: 0x%x", stored);
            throw std::runtime_error(text);
        }
    }
    const std::uint32_t type = header.mFields.mType;
    // In the current form the checksum starts at offset 512 and does not cover the type byte at
    // 16, so this test is needed even after a matching checksum. It also bounds the value before
    // the cast to eLibraryType.
    if (type >= NUMBER_OF_LIB_TYPES)
        throw std::runtime_error("Unknown library type: " + std::to_string(type));

    if (major == LibImage::kV1MajorVersion) {
        // The importer names the library type in its own failure text.
        cKXV1LibraryImporter importer;
        importer.DeserialiseImage(library, image);
        return;
    }
    try {
        DeserialiseData(image + LibImage::kDataOffset, &library.mData, static_cast<eLibraryType>(type));
    } catch (const std::exception& e) {
        throw std::runtime_error("Library Type:" + std::to_string(type) + " " + e.what());
    }
}

bool cLibrary::DeserialiseKeepImage(cLibrary& library, const UBYTE* image, bool testCRC)
{
    if (!library.Deserialise(image, testCRC))
        return false;
    // Copies 2,048 bytes whatever the version, so even an image in the 512-byte earlier form must
    // lie in a buffer of the full size.
    std::memcpy(library.mImage, image, sizeof library.mImage);
    return true;
}

bool cLibrary::DeserialiseFromPayload(const UBYTE* payload, std::size_t length)
{
    // The type byte is read only when the message reaches past offset 16; otherwise 0 stands in
    // and the length test below refuses the message, since at least 512 bytes are needed. A
    // channel type needs 512 + 341 = 853.
    const std::size_t type = payload && length > LibImage::kTypeOffset ? payload[LibImage::kTypeOffset] : 0;
    const std::size_t needed = LibImage::kDataOffset + DataSize(type);
    if (payload == nullptr || length < needed) {
        LOG_ERROR("cLibrary::%s library message too short:%zu, expected %zu", "DeserialiseFromPayload", length,
                  needed);
        mErrorText = "Library message too short: " + std::to_string(length) + " bytes";
        return false;
    }
    // Bytes beyond the message stay zero, and anything past 2,048 is cut. The checksum at 2044
    // normally lies beyond the message, hence the read without the test.
    UBYTE image[LibImage::kImageSize] = {};
    std::memcpy(image, payload, std::min(length, LibImage::kImageSize));
    return Deserialise(image, false);
}

bool cLibrary::ReloadImage()
{
    // Works from the kept image only. If none was kept or built, the major version is 0 and the
    // reload is refused, leaving the record as it is.
    return Deserialise(mImage, false);
}

void cLibrary::CopyImage(UBYTE* out) const
{
    std::memcpy(out, mImage, sizeof mImage);
}

void cLibrary::SerialiseImage()
{
    // Serialise clears only up to offset 860, while the checksum runs over [512, 2044). Without
    // this, old bytes from 860 on would enter the sum.
    std::memset(mImage, 0, sizeof mImage);
    Serialise(&mLibrary, mImage);
    // Must follow Serialise, as it sums the finished data part. Header fields lie outside the
    // range, so a changed name alone gives the same checksum.
    WriteLE32(mImage + LibImage::kCRCOffset, cNVDataBase::CalcCRC(mImage, LibImage::kDataOffset, LibImage::kCRCOffset));
}

void cLibrary::Serialise(const sLibrary* record, UBYTE* out)
{
    // Byte 0 is left out because the marker overwrites it next. The clearing matters to
    // SerialiseData, which skips bytes such as the preamp entry when its flag is 0.
    std::memset(out + 1, 0, LibImage::kSerialisedEnd - 1);
    out[LibImage::kMarkerOffset] = LibImage::kMarker;
    std::memcpy(out + LibImage::kVersionOffset, LibImage::kWrittenVersion, LibImage::kVersionSize);
    const auto& fields = record->mHeader.mFields;
    WriteLE32(out + LibImage::kWord8Offset, fields.mWord8);
    out[LibImage::kTypeOffset] = static_cast<UBYTE>(fields.mType);
    try {
        // An exception ends only the data part: it is logged here, the name is still written and
        // the caller gets no result to test.
        SerialiseData(&record->mData, out + LibImage::kDataOffset, static_cast<eLibraryType>(fields.mType));
    } catch (const std::exception& e) {
        LOG_ERROR("%s Msg:%s sLibrary->Type:%d", "Serialise", e.what(), static_cast<int>(fields.mType));
    }
    std::memcpy(out + LibImage::kNameOffset, fields.mName, LibImage::kNameSize);
}

void cLibrary::SerialiseToPayload(const sLibrary& record, UBYTE* out, std::size_t length)
{
    // Serialise needs room for all 860 bytes, while a message may offer less. With 856 image bytes
    // the last four are dropped, yet the preamp flag at 512 + 340 = 852 still fits.
    UBYTE scratch[LibImage::kSerialisedEnd];
    Serialise(&record, scratch);
    std::memcpy(out, scratch, std::min(length, LibImage::kSerialisedEnd));
}

void cLibrary::SerialiseData(const uLibrary* data, UBYTE* out, eLibraryType type)
{
    if (IsChannelType(type)) {
        const sLibraryChannel& channel = data->mChannel;
        // The flag is stored for every channel type and tells the reader whether the entry at
        // offset 0 has meaning.
        out[LibImage::kPreampFlagOffset] = channel.mPreampFlag;
        SerialiseChannel(channel.mChannel, out + LibImage::kChannelOffset);
        if (channel.mPreampFlag)
            CopyInputPatchEntry(channel.mPreampEntry, out + LibImage::kPreampEntryOffset);
        return;
    }
    switch (type) {
    case LIB_NONE:
        return;
    case LIB_FX:
        SerialiseFXPreset(data->mFX, out);
        return;
    case LIB_USERPERMISSIONS:
        // Eight little-endian words fill 32 bytes, the size DataSize reports for this type; both
        // must change together.
        for (std::size_t i = 0; i < LibImage::kNumPermissionWords; ++i)
            WriteLE32(out + 4 * i, data->mPermissions[i]);
        return;
    case LIB_INPUTPATCH:
        for (std::size_t i = 0; i < LibImage::kNumPatchRoutes; ++i)
            CopySourceRoute(data->mInputPatch[i], out + 4 * i);
        return;
    default:
        LOG_ERROR("%s Unexpected LibType (%d)", "SerialiseData", static_cast<int>(type));
        return;
    }
}

void cLibrary::DeserialiseData(const UBYTE* in, uLibrary* data, eLibraryType type)
{
    if (IsChannelType(type)) {
        sLibraryChannel& channel = data->mChannel;
        // Any nonzero byte becomes 1. With 0 the entry is not read and the record keeps the one it
        // had.
        channel.mPreampFlag = in[LibImage::kPreampFlagOffset] != 0 ? 1 : 0;
        DeserialiseChannel(in + LibImage::kChannelOffset, channel.mChannel);
        if (channel.mPreampFlag)
            CopyInputPatchEntry(in + LibImage::kPreampEntryOffset, channel.mPreampEntry);
        return;
    }
    switch (type) {
    case LIB_NONE:
        return;
    case LIB_FX:
        DeserialiseFXPreset(in, data->mFX);
        return;
    case LIB_USERPERMISSIONS:
        for (std::size_t i = 0; i < LibImage::kNumPermissionWords; ++i)
            data->mPermissions[i] = ReadLE32(in + 4 * i);
        return;
    case LIB_INPUTPATCH:
        // Routes are 4 bytes apart, so 64 of them take 256 bytes, in the same order as
        // SerialiseData writes them.
        for (std::size_t i = 0; i < LibImage::kNumPatchRoutes; ++i)
            CopySourceRoute(in + 4 * i, data->mInputPatch[i]);
        return;
    default:
        LOG_ERROR("%s Unexpected LibType (%d)", "DeserialiseData", static_cast<int>(type));
        return;
    }
}

// The input is the channel record itself, which starts 4 bytes into the data part, not a whole
// image or data part. A type that names no single block is logged and changes nothing, and so do
// null arguments, without a log.
void cLibrary::DeserialiseProcessing(const UBYTE* in, sNVChannel* channel, eLibraryType type)
{
    if (in == nullptr || channel == nullptr)
        return;
    // The stored record read over a copy of the live one, so only the chosen block differs.
    sNVChannel stored = *channel;
    DeserialiseChannel(in, stored);
    switch (type) {
    case LIB_PREAMPMODEL:
        channel->mPreampModel = stored.mPreampModel;
        return;
    case LIB_GATE:
        channel->mGate = stored.mGate;
        return;
    case LIB_PEQ:
        // The high-pass fields travel with the equaliser although they live in mFilters; they are
        // copied one by one so that the other filter settings of the live channel survive.
        channel->mFilters.mHPFFrequency = stored.mFilters.mHPFFrequency;
        channel->mFilters.mHPFByte = stored.mFilters.mHPFByte;
        channel->mFilters.mHPFIn = stored.mFilters.mHPFIn;
        channel->mPEQ = stored.mPEQ;
        return;
    case LIB_GEQ:
        channel->mGEQ = stored.mGEQ;
        return;
    case LIB_COMP:
        channel->mComp = stored.mComp;
        return;
    default:
        LOG_ERROR("Unexpected LibType (%d)", static_cast<int>(type));
        return;
    }
}

std::uint32_t cLibrary::CalcLibraryCRC(const UBYTE* image, const uLibraryHeader& header)
{
    if (image == nullptr) {
        LOG_ERROR("CalcLibraryCRC: pBuf is nullptr");
        return kNoCRC;
    }
    switch (header.mFields.mVersion[0]) {
    case LibImage::kMajorVersion:
        // Covers the data part only, 1,532 bytes from 512 up to the stored checksum.
        return cNVDataBase::CalcCRC(image, LibImage::kDataOffset, LibImage::kCRCOffset);
    case LibImage::kV1MajorVersion:
        // Starts at the type byte, offset 20, and ends at 508, so in the earlier form type and
        // name are protected too, but not the version bytes.
        return cNVDataBase::CalcCRC(image, LibImage::kV1CRCStart, LibImage::kV1CRCOffset);
    default:
        LogUnsupportedVersion("CalcLibraryCRC", header);
        return kNoCRC;
    }
}

std::uint32_t cLibrary::CRCFromBuffer(const UBYTE* image, const uLibraryHeader& header)
{
    if (image == nullptr) {
        LOG_ERROR("CRCFromBuffer: pBuf is nullptr");
        return kNoCRC;
    }
    switch (header.mFields.mVersion[0]) {
    case LibImage::kMajorVersion:
        return ReadLE32(image + LibImage::kCRCOffset);
    case LibImage::kV1MajorVersion:
        return ReadLE32(image + LibImage::kV1CRCOffset);
    default:
        LogUnsupportedVersion("CRCFromBuffer", header);
        return kNoCRC;
    }
}

std::size_t cLibrary::DataSize(std::uint32_t type)
{
    // Sizes every channel-based type alike, because even a single-block type such as a gate stores
    // the whole channel record.
    if (IsChannelType(type))
        return LibImage::kChannelDataSize;
    switch (type) {
    case LIB_FX:
        return LibImage::kFXDataSize;
    case LIB_USERPERMISSIONS:
        return LibImage::kPermissionDataSize;
    case LIB_INPUTPATCH:
        return LibImage::kPatchDataSize;
    default:
        return 0;
    }
}

std::string cLibrary::GetName() const
{
    const char* name = mLibrary.mHeader.mFields.mName;
    // The bounded search stops after 18 characters, so a name set through GetLibrary without a
    // terminator is not read past its field.
    return std::string(name, strnlen(name, LibImage::kNameLength));
}
