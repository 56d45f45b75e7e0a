// Earlier library payloads: channels through the earlier channel form, FX units through the FX
// conversion, permission sets and input patches as they are.
#include "KXV1LibraryImporter.h"

#include "ChannelImage.h"
#include "ConsoleLog.h"
#include "KXV1ChannelImage.h"
#include "KXV1FXConversion.h"
#include "KXV1ImageLayout.h"
#include "LittleEndian.h"
#include "MixerImage.h"

#include <stdexcept>
#include <string>

// Converts one library payload in place: DeserialiseImage takes the type from the library's
// header, steps to the payload and lets DeserialiseData pick the conversion, so the header must be
// filled first. Channel types share one path; FX units, permission words and patch routes have
// their own. Nothing is cleared beforehand, and writing only sizes the buffer.
static_assert(cKXV1LibraryImporter::kBufferSize == NVImageV1::kBodySize);

bool cKXV1LibraryImporter::SerialiseToBuffer(const sLibrary&, std::vector<UBYTE>& buffer)
{
    buffer.resize(kBufferSize);
    return true;
}

bool cKXV1LibraryImporter::DeserialiseFromBuffer(sLibrary& library, const std::vector<UBYTE>& buffer)
{
    // A buffer of another size leaves library untouched; the result is true either way.
    if (buffer.size() == kBufferSize)
        DeserialiseImage(library, buffer.data());
    return true;
}

bool cKXV1LibraryImporter::DeserialiseImage(sLibrary& library, const UBYTE* image)
{
    const std::uint32_t type = library.mHeader.mFields.mType;
    try {
        DeserialiseData(image + LibImage::kV1PayloadOffset, library.mData, type);
    } catch (const std::exception& e) {
        // The type is put in front of the reason; parts converted before the throw stay in
        // library.
        throw std::runtime_error("Library Type:" + std::to_string(type) + " " + e.what());
    }
    return true;
}

void cKXV1LibraryImporter::DeserialiseData(const UBYTE* payload, uLibrary& contents, std::uint32_t type)
{
    // The range test needs the channel types to be numbered without a gap. Each of them converts
    // the whole channel.
    if (type >= LIB_INPUTCHANNEL && type <= LIB_COMP) {
        sLibraryChannel& channel = contents.mChannel;
        const bool withPreamp = payload[LibImage::kV1PreampFlagOffset] != 0;
        channel.mPreampFlag = withPreamp ? 1 : 0;
        DeserialiseV1Channel(payload + LibImage::kV1ChannelOffset, channel.mChannel);
        // Without the flag the preamp entry keeps its old value.
        if (withPreamp)
            CopyInputPatchEntry(payload + LibImage::kV1PreampEntryOffset, channel.mPreampEntry);
        return;
    }
    switch (type) {
    case LIB_NONE:
        return;
    case LIB_FX:
        DeserialiseV1FXUnit(payload, contents.mFX);
        return;
    case LIB_USERPERMISSIONS:
        for (std::size_t i = 0; i < LibImage::kNumPermissionWords; ++i)
            contents.mPermissions[i] = ReadLE32(payload + 4 * i);
        return;
    case LIB_INPUTPATCH:
        for (std::size_t i = 0; i < LibImage::kNumPatchRoutes; ++i)
            CopySourceRoute(payload + 4 * i, contents.mInputPatch[i]);
        return;
    default:
        LOG_ERROR("%s Unexpected LibType (%d)", "DeserialiseData", static_cast<int>(type));
        return;
    }
}
