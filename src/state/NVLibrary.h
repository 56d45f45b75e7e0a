// One stored preset as a record: the library header and the data part by library type.
#pragma once

#include "LibraryImageLayout.h"
#include "NVChannel.h"
#include "NVMixerBlocks.h"
#include "NVRackBlocks.h"

#include <cstddef>
#include <cstdint>

enum eLibraryType : std::uint32_t {
    LIB_NONE = 0,
    LIB_INPUTCHANNEL = 1,
    LIB_MIXCHANNEL = 2,
    LIB_PREAMPMODEL = 3,
    LIB_GATE = 4,
    LIB_PEQ = 5,
    LIB_GEQ = 6,
    LIB_COMP = 7,
    LIB_FX = 8,
    LIB_USERPERMISSIONS = 9,
    LIB_INPUTPATCH = 10,
    NUMBER_OF_LIB_TYPES = 11,
};

// The first 512 bytes of a library record; only these fields are used.
union uLibraryHeader {
    UBYTE mBytes[LibImage::kDataOffset];
    struct {
        UBYTE mUnused[LibImage::kWord8Offset];
        std::uint32_t mWord8;
        UBYTE mVersion[LibImage::kVersionSize]; // major, minor, third and fourth part
        std::uint32_t mType;                    // eLibraryType
        char mName[LibImage::kNameSize];        // the last byte is kept 0
    } mFields;
};

// Library types 1 to 7: a whole channel, of which a processing library uses one block.
struct sLibraryChannel {
    sNVSocketPreamp mPreampEntry; // of the channel's source socket, when mPreampFlag is set
    sNVChannel mChannel;
    UBYTE mPreampFlag;
};

union uLibrary {
    sLibraryChannel mChannel;
    sNVFXPreset mFX;
    std::uint32_t mPermissions[LibImage::kNumPermissionWords];
    sNVRouting mInputPatch[LibImage::kNumPatchRoutes]; // source route 0 of inputs 0 to 63
    UBYTE mBytes[348];
};

struct sLibrary {
    uLibraryHeader mHeader;
    uLibrary mData;
};

static_assert(offsetof(uLibraryHeader, mFields.mWord8) == LibImage::kWord8Offset);
static_assert(offsetof(uLibraryHeader, mFields.mVersion) == LibImage::kVersionOffset);
static_assert(offsetof(uLibraryHeader, mFields.mType) == LibImage::kTypeOffset);
static_assert(offsetof(uLibraryHeader, mFields.mName) == LibImage::kNameOffset);
static_assert(sizeof(uLibraryHeader) == LibImage::kDataOffset);
static_assert(sizeof(uLibrary) == sizeof(uLibrary::mBytes));
static_assert(sizeof(sLibrary) == LibImage::kSerialisedEnd);
