// USB drive error codes, playback modes, audio states and the records carried by drive host messages.
#pragma once

#include "KXDriveFormat.h"
#include "KXTypes.h"

#include <QObject>

#include <cstdint>

// Drive error codes; the codes without an enumerator have user texts but no names.
enum eKXDriveError : int {
    KXD_ERR_NONE = 0,
    KXD_ERR_CANNOT_CREATE_MULTI_REC_PROJECT = 1,
    KXD_ERR_CANNOT_WRITE_MULTI_REC_HEADER = 2,
    KXD_ERR_NO_USB_SOURCE_CHANNELS_MAPPED = 3,
    KXD_ERR_NO_SPACE_TO_ARM_RECORDING = 4,
    KXD_ERR_CANNOT_CREATE_FILE = 8,
    KXD_ERR_CANNOT_OPEN_FILE = 9,
    KXD_ERR_PLAY_UNDERRUN = 10,
    KXD_ERR_COUNT = 25,
};

enum eKXuDrivePlaybackMode : int {
    KXDUA_MODE_PLAY_ALL = 0,
    KXDUA_MODE_PLAY_SINGLE = 1,
    KXDUA_MODE_REPEAT_ALL = 2,
    KXDUA_MODE_REPEAT_SINGLE = 3,
    KXDUA_MODE_INVALID = 4,
};

// A namespace with a meta-object, so QML reads the audio states by name.
namespace KXDriveGlobal {
Q_NAMESPACE
enum eUsbAudioState : int {
    UAS_INVALID = 0,
    UAS_STOPPED = 1,
    UAS_ARMED = 2,
    UAS_ACTIVE = 3,
    UAS_PAUSED = 4,
    UAS_NUM_STATES = 5,
};
Q_ENUM_NS(eUsbAudioState)
// The plain transport commands (byte 3 of a drive transport command).
enum eKXuDriveUsbAudioCommand : int {
    KXDUA_CMD_PREV = 0,
    KXDUA_CMD_STOP = 1,
    KXDUA_CMD_PLAY_PAUSE = 2,
    KXDUA_CMD_RECORD = 3,
    KXDUA_CMD_NEXT = 4,
};
Q_ENUM_NS(eKXuDriveUsbAudioCommand)
} // namespace KXDriveGlobal

// Enumerator names for diagnostics; an empty text for a value without one.
const char* GetDriveErrorName(int code);
const char* GetPlaybackModeName(int mode);
const char* GetAudioStateName(int state);

// The transport report of stereo and multitrack play and record (host parameters 18, 19, 24 and 25).
struct sUsbTransportTimeRecord {
    std::uint32_t mValue = 0;
    std::uint32_t mFileNumber = 0; // multitrack: the file number when non-zero
    std::uint32_t mTotalTime = 0;
    std::uint32_t mCurrentTime = 0;
    std::uint16_t mErrorCount = 0;
    UBYTE mDriveFull = 0;
    UBYTE mFlag = 0;
    // Always terminated: a name that fills the whole wire field keeps all of its bytes.
    char mFileName[KXDriveFormat::Transport::kFileNameSize + 1] = {};
};

// Buffer loads of the drive (host parameter 28).
struct sUsbAudioStatistics {
    struct sEntry {
        std::uint32_t mValue = 0;
        UBYTE mFlag = 0;
    };
    sEntry mEntries[KXDriveFormat::Statistics::kNumEntries];
};
