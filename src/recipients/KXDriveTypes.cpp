// Names of the USB drive error codes, playback modes and audio states.
#include "KXDriveTypes.h"

// Turns numeric codes into the spelling of their enumerators for diagnostic texts. The error codes
// have gaps and go through a switch, while playback modes and audio states run on from 0 and index
// a table after a range check. The result is a string literal or an empty text, so it is not null
// and must not be freed.
const char* GetDriveErrorName(int code)
{
    switch (code) {
    case KXD_ERR_NONE:
        return "KXD_ERR_NONE";
    case KXD_ERR_CANNOT_CREATE_MULTI_REC_PROJECT:
        return "KXD_ERR_CANNOT_CREATE_MULTI_REC_PROJECT";
    case KXD_ERR_CANNOT_WRITE_MULTI_REC_HEADER:
        return "KXD_ERR_CANNOT_WRITE_MULTI_REC_HEADER";
    case KXD_ERR_NO_USB_SOURCE_CHANNELS_MAPPED:
        return "KXD_ERR_NO_USB_SOURCE_CHANNELS_MAPPED";
    case KXD_ERR_NO_SPACE_TO_ARM_RECORDING:
        return "KXD_ERR_NO_SPACE_TO_ARM_RECORDING";
    case KXD_ERR_CANNOT_CREATE_FILE:
        return "KXD_ERR_CANNOT_CREATE_FILE";
    case KXD_ERR_CANNOT_OPEN_FILE:
        return "KXD_ERR_CANNOT_OPEN_FILE";
    case KXD_ERR_PLAY_UNDERRUN:
        return "KXD_ERR_PLAY_UNDERRUN";
    case KXD_ERR_COUNT:
        return "KXD_ERR_COUNT";
    default:
        return "";
    }
}

const char* GetPlaybackModeName(int mode)
{
    static const char* const kNames[] = {"KXDUA_MODE_PLAY_ALL", "KXDUA_MODE_PLAY_SINGLE", "KXDUA_MODE_REPEAT_ALL",
                                         "KXDUA_MODE_REPEAT_SINGLE", "KXDUA_MODE_INVALID"};
    // The table has to keep the order of the enumerators. Mode 4 still has a name, -1 and 5 give
    // the empty text.
    return mode >= 0 && mode <= KXDUA_MODE_INVALID ? kNames[mode] : "";
}

const char* GetAudioStateName(int state)
{
    static const char* const kNames[] = {"UAS_INVALID", "UAS_STOPPED", "UAS_ARMED",
                                         "UAS_ACTIVE",  "UAS_PAUSED",  "UAS_NUM_STATES"};
    return state >= 0 && state <= KXDriveGlobal::UAS_NUM_STATES ? kNames[state] : "";
}

#include "moc_KXDriveTypes.cpp"
