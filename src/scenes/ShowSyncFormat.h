// The show sync conversation with the console's show manager (destination 5): the parameters, the result
// byte of a reply and the message sizes of the file transfers.
#pragma once

#include "KXTypes.h"
#include "LibraryImageLayout.h"
#include "MessageTypes.h"
#include "NVImageLayout.h"

#include <cstddef>
#include <cstdint>

namespace ShowSync {

constexpr UBYTE kDest = 5;

enum eParam : UBYTE {
    PARAM_SHOWMANAGER_REMOTE_SYNC_READY = 13,
    PARAM_SHOWMANAGER_SYNC_REQUEST = 14,
    PARAM_SHOWMANAGER_PUSH_START = 15,
    PARAM_SHOWMANAGER_PULL_START = 16,
    PARAM_SHOWMANAGER_SCENES_PUSH_START = 17,
    PARAM_SHOWMANAGER_LIBS_PUSH_START = 18,
    PARAM_SHOWMANAGER_NV_PUSH = 19,
    PARAM_SHOWMANAGER_NV_PUSH_REPLY = 20,
    PARAM_SHOWMANAGER_SCENE_PUSH = 21,
    PARAM_SHOWMANAGER_SCENE_PUSH_REPLY = 22,
    PARAM_SHOWMANAGER_LIB_PUSH = 23,
    PARAM_SHOWMANAGER_LIB_PUSH_REPLY = 24,
    PARAM_SHOWMANAGER_NV_PULL = 25,
    PARAM_SHOWMANAGER_NV_PULL_REPLY = 26,
    PARAM_SHOWMANAGER_SCENE_PULL = 27,
    PARAM_SHOWMANAGER_SCENE_PULL_REPLY = 28,
    PARAM_SHOWMANAGER_LIB_PULL = 29,
    PARAM_SHOWMANAGER_LIB_PULL_REPLY = 30,
    PARAM_SHOWMANAGER_SYNC_END = 31,
    PARAM_SHOWMANAGER_SYNC_END_ACK = 32,
};

// Byte 5 of a reply.
enum eShowManagerResult : UBYTE {
    SM_RESULT_OK = 0,
    SM_RESULT_SM_BUSY = 1,
    SM_RESULT_NVDATA_CRC_FAIL = 3,
    SM_RESULT_VER_FAIL = 4,
    SM_RESULT_SCENE_CRC_FAIL = 5,
    SM_RESULT_LIB_CRC_FAIL = 7,
    SM_RESULT_FILE_OPEN_ERROR = 12,
};

constexpr std::size_t kResultByte = ParamMsg::kValueLo;
constexpr std::size_t kPayload = ParamMsg::kLength;
// A request or reply that carries a state or scene image, and one that carries a library.
constexpr std::uint32_t kImageMessageLength = std::uint32_t(kPayload + NVImage::kImageSize);
constexpr std::uint32_t kLibraryMessageLength = std::uint32_t(kPayload + LibImage::kImageSize);

constexpr ULONG kTickPeriodMs = 20;
constexpr ULONG kRequestRepeatMs = 250;
constexpr ULONG kReplyTimeoutMs = 5000;

constexpr std::size_t kNumScenes = 300;
constexpr std::size_t kNumUserLibraries = 512;

} // namespace ShowSync
