// The scene-manager requests of destination 2: their parameters, flag bits and byte layouts, the
// 12-bit scene index form, the packed cue number, and the two pulls the handshake and the scene driver send.
#pragma once

#include "KXTypes.h"
#include "MessageTypes.h"
#include "SceneManagerRecipient.h"
#include "SceneManagerResponder.h"
#include "SceneSummary.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class cCMNetMessage;

namespace SceneMessages {

// Request parameters; the replies are the recipient's (eSceneManagerParam).
constexpr UBYTE kParamStore = cSceneManagerResponder::kParamStoreRequest;
constexpr UBYTE kParamRecallSpecific = 16;
constexpr UBYTE kParamRecall = cSceneManagerResponder::kParamRecallRequest;
constexpr UBYTE kParamDelete = cSceneManagerResponder::kParamDeleteRequest;
constexpr UBYTE kParamRename = PARAM_SCENEMANAGER_RENAME;
constexpr UBYTE kParamNext = PARAM_SCENEMANAGER_NEXT_SCENE;
constexpr UBYTE kParamSceneCachePull = 32;
constexpr UBYTE kParamStatusPull = cSceneManagerResponder::kParamStatusRequest;
constexpr UBYTE kParamCueListActive = PARAM_SCENEMANAGER_CUELIST_ACTIVE;
constexpr UBYTE kParamInsertCue = 39;
constexpr UBYTE kParamAddCue = 40;
constexpr UBYTE kParamRemoveCue = PARAM_SCENEMANAGER_CUELIST_REMOVED;
constexpr UBYTE kParamRemoveAllCues = PARAM_SCENEMANAGER_CUELIST_CLEARED;
constexpr UBYTE kParamMoveCueUp = 44;
constexpr UBYTE kParamMoveCueDown = 45;
constexpr UBYTE kParamRenumberCues = 47;
constexpr UBYTE kParamCrossFade = PARAM_SCENEMANAGER_CROSSFADE;
constexpr UBYTE kParamAutoIncrement = PARAM_SCENEMANAGER_AUTO_INCREMENT;

// Byte 4 of the 12-bit index form: bits 8-11 of the index, then flags.
constexpr UBYTE kIndexHighBits = cSceneManagerRecipient::kMixIndexBits;
constexpr UBYTE kFlagAutoIncrement = cSceneManagerResponder::kRecallWantsNext;
constexpr UBYTE kFlagStore = cSceneManagerRecipient::kMixSuccess;
constexpr UBYTE kFlagName = cSceneManagerRecipient::kMixRenamed;

// Rename form (long frame): the name field from byte 7, then a zero byte.
constexpr std::size_t kNameOffset = ParamMsg::kLength;
constexpr std::size_t kNameSize = 16;
constexpr std::size_t kRenameLength = kNameOffset + kNameSize + 1;
static_assert(kRenameLength == 24);

// Renumber form (long frame): first and last cue, packed start number, packed increment.
constexpr std::size_t kRenumberFirst = 3;
constexpr std::size_t kRenumberLast = 5;
constexpr std::size_t kRenumberNumber = 7;
constexpr std::size_t kRenumberIncrement = 11;
constexpr std::size_t kRenumberLength = 15;

// Added-cue reply (41, long frame): the packed cue number follows the 7-byte head.
constexpr std::size_t kAddedCueLength = ParamMsg::kLength + 4;

// The scene index of the 12-bit form: byte 3 and the low nibble of byte 4.
UWORD SceneIndex12(const UBYTE* message);
// Byte 3 and byte 4 of the 12-bit form with the given flags.
void PutSceneIndex12(UBYTE* message, UWORD index, UBYTE flags);

// A cue number given in hundredths packed as sCueListEntry::CueNumber: hundredths digit in byte 0,
// tenths digit in byte 1, whole part in bytes 2-3.
std::uint32_t PackCueNumber(UWORD hundredths);
// "whole.tenths hundredths", e.g. 5.25.
QString CueNumberText(std::uint32_t packed);
// The summary's name, read as UTF-8.
QString SummaryName(const sSceneSummary& summary);

} // namespace SceneMessages

// The 7-byte pulls of destination 2 (destination 2 as source too): the scene cache (parameter 32) and
// the scene-manager status (parameter 36).
void BuildSceneCachePullMessage(cCMNetMessage& message);
void BuildSceneManagerStatusPullMessage(cCMNetMessage& message);
