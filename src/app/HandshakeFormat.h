// Wire constants of the console handshake: request types, the discovery reply layout, the parameter
// filter, the pulls, the accepted firmware version and the time-outs of its steps.
#pragma once

#include "KXDriveFormat.h"
#include "KXTypes.h"
#include "LibraryManagerRecipient.h"
#include "RegistryDest.h"
#include "SceneManagerRecipient.h"

#include <cstddef>

namespace HandshakeFormat {

// Session kinds, sent in the admission request.
constexpr int kConsoleSession = 2;
constexpr int kSyncSession = 3;

// Long-frame request types (replies are in MessageTypes.h).
constexpr UBYTE kDiscoveryRequest = 1;
constexpr UBYTE kSceneSyncRequest = 3;
constexpr UBYTE kParamFilterRequest = 10;
constexpr UBYTE kAdmissionRequest = 11;
constexpr UBYTE kSocketMapSyncRequest = 13;
constexpr UBYTE kMidiStripSyncRequest = 15;
constexpr UBYTE kUsersSyncRequest = 20;

constexpr std::size_t kAdmissionRequestLength = 2; // session kind, 0

// Discovery reply (message type 2).
namespace DiscoveryReply {
constexpr std::size_t kBoxID = 0;
constexpr std::size_t kHardwareVersion = 1;
constexpr std::size_t kFeatureVersion = 2;
constexpr std::size_t kMaintenanceVersion = 3;
constexpr std::size_t kRevision = 4; // 32-bit little-endian
constexpr std::size_t kBusy = 8;
constexpr std::size_t kExtraByte = 9;
constexpr std::size_t kLength = 10;
} // namespace DiscoveryReply

// Parameter filter (type 10): one 32-byte row per destination slot, row d for destination d.
constexpr std::size_t kFilterRowBytes = 32;
constexpr std::size_t kFilterRows = 256;
constexpr std::size_t kFilterLength = kFilterRowBytes * kFilterRows;
// The destinations a sync session asks about, with their restricted rows.
constexpr UBYTE kSyncFilterDestinations[] = {DEST_SCENEMANAGER, DEST_LIBRARYMANAGER, DEST_SHOWMANAGER, DEST_USERS};

// Parameters the pulls name, and those their replies come back on (the receiving recipients' own); the
// scene manager's two pulls come from its own builders (SceneMessages.h).
constexpr UBYTE kSceneCacheReply = PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY;
constexpr UBYTE kSceneManagerStatusReply = PARAM_SCENEMANAGER_STATUS_PULL_REPLY;
constexpr UBYTE kLibraryCachePull = PARAM_LIBRARYMANAGER_LIBCACHE_PULL;
constexpr UBYTE kLibraryCacheReply = PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY;
constexpr UBYTE kProcessingLibraryPull = PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL;
constexpr UBYTE kProcessingLibraryReply = PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY;
constexpr UBYTE kFXLibraryPull = PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL;
constexpr UBYTE kFXLibraryReply = PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY;
constexpr UBYTE kDriveInfoPull = 39;
constexpr UBYTE kDriveInfoReply = PARAM_KXD_HOST_STATUS_AND_INFO;
constexpr UBYTE kUSBHostPull = 33;
constexpr UBYTE kUSBHostReply = PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS;
constexpr UBYTE kRecordListPull = 33;
constexpr UBYTE kStereoRecordListReply = PARAM_KXD_STEREO_REC_LIST;
constexpr UBYTE kMultitrackRecordListReply = PARAM_KXD_MULTI_REC_LIST;

// The firmware this application speaks: 2.0.x with a revision above kMinimumRevision.
constexpr ULONG kLocalHardwareVersion = 2;
constexpr UBYTE kLocalFeatureVersion = 0;
constexpr UBYTE kLocalMaintenanceVersion = 3;
constexpr ULONG kMinimumRevision = 6950;
// What an offline session reports for itself.
constexpr ULONG kOfflineRevision = 1234;

// Time-outs in action ticks (one tick every 20 ms).
constexpr UWORD kShortTimeout = 250;
constexpr UWORD kLongTimeout = 500;

// The number of console sessions a console admits, for the refusal text.
constexpr int kMaximumConsoleSessions = 3;

} // namespace HandshakeFormat
