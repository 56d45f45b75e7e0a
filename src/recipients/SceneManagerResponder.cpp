// Scene manager responder.
#include "SceneManagerResponder.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "MessageWords.h"
#include "NVData.h"
#include "NVUpdateMessage.h"
#include "RecallFilterImage.h"
#include "RecallNotice.h"
#include "RegistryDest.h"
#include "SceneManagerRecipient.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Reply status bits of byte 4, above the scene number's high nibble.
constexpr UBYTE kReplySuccess = cSceneManagerRecipient::kMixSuccess;
constexpr UBYTE kReplyRename = cSceneManagerRecipient::kMixRenamed;

constexpr UWORD kMaxSceneNumber = 0x0FFF;
constexpr std::size_t kSceneNameLength = 16;
constexpr std::uint32_t kStoredSceneMarker = 161;

// Long replies: the recall filter of one slot, and the four status words.
constexpr std::size_t kFilterReplyLength = ParamMsg::kLength + NVImage::kRecallFilterSize;
constexpr std::size_t kStatusReplyLength = ParamMsg::kLength + 4 * sizeof(UWORD);
// These checks pin the wire lengths, so a change to the filter image or the word size stops the
// build instead of silently changing the replies.
static_assert(kFilterReplyLength == 1403);
static_assert(kStatusReplyLength == 15);

UWORD SceneNumber(const cCMNetMessage& message)
{
    // Twelve bits reach 4095, well past the 300 slots, so handlers rely on GetScene returning null
    // for a number without a slot.
    return static_cast<UWORD>(
        (message.At(ParamMsg::kChannel) | ((message.At(ParamMsg::kMix) & cSceneManagerRecipient::kMixIndexBits) << 8)) &
        kMaxSceneNumber);
}

UBYTE IndexHighBits(const cCMNetMessage& message)
{
    return message.At(ParamMsg::kMix) & cSceneManagerRecipient::kMixIndexBits;
}

void PutWord(cCMNetMessage& message, std::size_t at, UWORD value)
{
    // Low byte first, as the recipient reads it: 300 is 0x012C and goes out as 0x2C, 0x01.
    message.Put(at, static_cast<UBYTE>(value));
    message.Put(at + 1, static_cast<UBYTE>(value >> 8));
}

using MessageWords::Word32;

} // namespace

cSceneManagerResponder::cSceneManagerResponder() : cDestinationResponder(DEST_SCENEMANAGER)
{
    // mMessage is one buffer shared by the replies. Each handler rebuilds it before calling
    // Answer, and Recall refills it several times in a row, so nothing may be expected to survive
    // in it from one reply to the next.
    PrepareParamMessage(mMessage, DEST_SCENEMANAGER, DEST_SCENEMANAGER, 0);
}

cSceneManagerRecipient* cSceneManagerResponder::Scenes() const
{
    // Null when the attached recipient is missing or of another class. EntrypointMessage tests
    // this once before dispatching, which is why most handlers use the result without a test of
    // their own.
    return dynamic_cast<cSceneManagerRecipient*>(mRecipient);
}

void cSceneManagerResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder() || !Scenes())
        return;
    switch (message.At(ParamMsg::kParam)) {
    case kParamStoreRequest:
        Store(message);
        return;
    case kParamRecallRequest:
        Recall(message);
        return;
    case kParamDeleteRequest:
        Delete(message);
        return;
    case PARAM_SCENEMANAGER_RENAME:
        Rename(message);
        return;
    case PARAM_SCENEMANAGER_NEXT_SCENE:
        // Nothing is stored here; the scene number is echoed back in an answer. Only the channel
        // and mix bytes are copied, not the value bytes.
        PrepareParamMessage(mMessage, DEST_SCENEMANAGER, DEST_SCENEMANAGER, PARAM_SCENEMANAGER_NEXT_SCENE);
        mMessage.Put(ParamMsg::kChannel, message.At(ParamMsg::kChannel));
        mMessage.Put(ParamMsg::kMix, message.At(ParamMsg::kMix));
        Answer(mMessage);
        return;
    case kParamInitialise:
        Initialise(message);
        return;
    case PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST:
        PullSceneFilter(message);
        return;
    case kParamStatusRequest:
        SendStatus();
        return;
    default:
        return;
    }
}

void cSceneManagerResponder::Reply(UBYTE param, UBYTE byte3, UBYTE byte4)
{
    PrepareParamMessage(mMessage, DEST_SCENEMANAGER, DEST_SCENEMANAGER, param);
    mMessage.Put(ParamMsg::kChannel, byte3);
    mMessage.Put(ParamMsg::kMix, byte4);
    Answer(mMessage);
}

bool cSceneManagerResponder::StoreNv(UWORD sceneNumber)
{
    cSceneManagerRecipient* scenes = Scenes();
    cNVData* slot = scenes ? scenes->GetScene(sceneNumber) : nullptr;
    const cNVData* live = LiveRecord();
    if (!slot || !live) {
        LOG_ERROR("%s(%d) No scene found", "StoreNv", sceneNumber);
        return false;
    }
    const bool wasStored = slot->IsValid();
    std::string name;
    sNVRecallFilter filter{};
    UBYTE hasFilter = 0;
    // Assigning the live record replaces the whole slot, so a scene that was already stored has
    // its name, filter and filter flag saved first and put back afterwards. Storing over a scene
    // thus renews its settings but keeps its identity.
    if (wasStored) {
        name = slot->GetSceneName().substr(0, kSceneNameLength);
        filter = slot->mData.mRecallFilter;
        hasFilter = slot->mData.mHeader.mFields.mHasFilter;
    }
    *slot = *live;
    if (wasStored) {
        slot->mData.mRecallFilter = filter;
        slot->mData.mHeader.mFields.mHasFilter = hasFilter;
        slot->SetName(name.c_str());
    } else {
        // Slots count from 0 and the shown names from 1, so slot 0 becomes "Scene 1".
        slot->SetName(cSceneManagerRecipient::DefaultSceneName(sceneNumber + 1).c_str());
    }
    slot->mData.mHeader.mFields.mMarker = kStoredSceneMarker;
    slot->SetValid(true);
    // Serialising comes last so that the name, filter, marker and valid state set above are all in
    // place when it runs.
    slot->SerialiseScene();
    return true;
}

void cSceneManagerResponder::Store(const cCMNetMessage& request)
{
    // The requester gets an answer either way, and a failure shows only in the missing success
    // bit. Storing scene 299 (0x12B) answers with byte 3 = 0x2B and byte 4 = 0x01 + 0x40 + 0x20 =
    // 0x61.
    const bool stored = StoreNv(SceneNumber(request));
    Reply(PARAM_SCENEMANAGER_STORE, request.At(ParamMsg::kChannel),
          static_cast<UBYTE>(IndexHighBits(request) | kReplyRename | (stored ? kReplySuccess : 0)));
}

void cSceneManagerResponder::Recall(const cCMNetMessage& request)
{
    const UWORD number = SceneNumber(request);
    const cNVData* scene = Scenes()->GetScene(number);
    if (!scene) {
        // A number past the slots names no scene: nothing is recalled and nothing is reported.
        LOG_ERROR("%s Scene == nullptr @ SceneNumber = %d", "PARAM_SCENEMANAGER_RECALL", number);
        return;
    }
    // The scene is recalled before anything is announced, so whoever reacts to the update finds
    // the new state. The current scene number follows, and the next scene comes last.
    GetCMNet2System()->RecallScene(scene);
    BuildNVUpdateMessage(mMessage, NV_UPDATE_SCENE);
    Answer(mMessage);
    Reply(PARAM_SCENEMANAGER_CURRENT_SCENE, request.At(ParamMsg::kChannel), IndexHighBits(request));
    if (!(request.At(ParamMsg::kMix) & kRecallWantsNext))
        return;
    // Starting one past the recalled scene keeps it from being found as its own successor. The
    // search does not wrap, so after the last stored scene no next-scene message is sent.
    const UWORD next = Scenes()->NextValidSceneIndex(number + 1u);
    if (next == cSceneManagerRecipient::kNoScene)
        return;
    PrepareParamMessage(mMessage, DEST_SCENEMANAGER, DEST_SCENEMANAGER, PARAM_SCENEMANAGER_NEXT_SCENE);
    PutWord(mMessage, ParamMsg::kChannel, next);
    Answer(mMessage);
}

void cSceneManagerResponder::Delete(const cCMNetMessage& request)
{
    cNVData* slot = Scenes()->GetScene(SceneNumber(request));
    // Only the valid mark goes; the contents stay in the slot until something overwrites them.
    // Deleting a slot that is already empty therefore also reports success.
    if (slot)
        slot->SetValid(false);
    Reply(PARAM_SCENEMANAGER_CLEAR, request.At(ParamMsg::kChannel),
          static_cast<UBYTE>(IndexHighBits(request) | (slot ? kReplySuccess : 0)));
}

void cSceneManagerResponder::Rename(const cCMNetMessage& request)
{
    const UWORD number = SceneNumber(request);
    cNVData* slot = Scenes()->GetScene(number);
    const std::uint32_t length = request.GetLength();
    bool renamed = false;
    if (!slot)
        LOG_ERROR("PARAM_SCENEMANAGER_RENAME Scene == nullptr @ SceneNumber = %d", number);
    if (length < ParamMsg::kLength)
        LOG_ERROR("PARAM_SCENEMANAGER_RENAME msg too short: %d bytes", static_cast<int>(length));
    if (slot && length >= ParamMsg::kLength) {
        // An empty slot is first filled from the live record, so that the new name belongs to a
        // real scene.
        if (!slot->IsValid())
            StoreNv(number);
        // The length test above keeps this subtraction from wrapping below zero. A request of 27
        // bytes carries 20 name bytes, of which 16 are used; a bare header gives an empty name.
        const std::size_t nameLength = std::min<std::size_t>(length - ParamMsg::kLength, kSceneNameLength);
        const auto* text = reinterpret_cast<const char*>(request.BytesAt(ParamMsg::kLength, uint32_t(nameLength)));
        const std::string name = text ? std::string(text, nameLength) : std::string();
        slot->Rename(name.c_str());
        renamed = true;
    }
    // A rename is answered as a store with the rename bit set, not under its own param.
    Reply(PARAM_SCENEMANAGER_STORE, request.At(ParamMsg::kChannel),
          static_cast<UBYTE>(IndexHighBits(request) | kReplyRename | (renamed ? kReplySuccess : 0)));
}

void cSceneManagerResponder::Initialise(const cCMNetMessage& request)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    cNVData* live = LiveRecord();
    if (!system || !live)
        return;
    // The reset driver carries the box id beside the wire bytes and the role (the defaults' variant) in
    // byte 3; a request without it names the box id in bytes 3-6.
    const std::uint32_t carriedBoxID = request.GetReserved();
    const std::uint32_t boxID = carriedBoxID != 0 ? carriedBoxID : Word32(request, ParamMsg::kValue32);
    const std::uint32_t variant = carriedBoxID != 0 ? request.At(ParamMsg::kChannel) : 0;
    // The defaults go into the live record before the broadcasts, because those tell others to
    // look at it again.
    live->InitialiseDefaults(variant, boxID);
    system->BroadcastNVUpdate(RecallNotice::kKindRepair, NV_UPDATE_SHOW);
    system->BroadcastNVUpdate(RecallNotice::kKindDone, NV_UPDATE_SHOW);
    BuildNVUpdateMessage(mMessage, NV_UPDATE_SCENE);
    Answer(mMessage);
}

void cSceneManagerResponder::PullSceneFilter(const cCMNetMessage& request)
{
    // This request carries its scene number as a full 16-bit word, without status bits, so
    // SceneNumber and its mask are not used. A number without a slot is logged and gets no reply.
    const UWORD number = request.Word16At(ParamMsg::kChannel);
    const cNVData* slot = Scenes()->GetScene(number);
    if (!slot) {
        LOG_ERROR("PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST Scene == nullptr @ SceneNumber = %d", number);
        return;
    }
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLength(kFilterReplyLength);
    mMessage.Clear();
    mMessage.SetLongFrame(true);
    mMessage.Put(ParamMsg::kSourceDest, DEST_SCENEMANAGER);
    mMessage.Put(ParamMsg::kTargetDest, DEST_SCENEMANAGER);
    mMessage.Put(ParamMsg::kParam, PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY);
    // The recipient reads the number from all of bytes 3-6, so bytes 5 and 6 have to be zero
    // beside this word.
    PutWord(mMessage, ParamMsg::kChannel, number);
    // The filter is written straight into the message buffer behind the header, so SetLength has
    // to come first to provide the room.
    SerialiseRecallFilter(slot->mData.mRecallFilter, mMessage.GetData() + ParamMsg::kLength);
    Answer(mMessage);
}

void cSceneManagerResponder::SendStatus()
{
    // Four words, as the scene-manager recipient reads them: the current scene (the first stored one
    // here), a second word, and no next scene and no next cue.
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLength(kStatusReplyLength);
    mMessage.Clear();
    mMessage.SetLongFrame(true);
    mMessage.Put(ParamMsg::kSourceDest, DEST_SCENEMANAGER);
    mMessage.Put(ParamMsg::kTargetDest, DEST_SCENEMANAGER);
    mMessage.Put(ParamMsg::kParam, PARAM_SCENEMANAGER_STATUS_PULL_REPLY);
    // With no stored scene this is kNoScene as well, and all four words go out as 0xFFFF.
    PutWord(mMessage, ParamMsg::kLength, Scenes()->FirstValidSceneIndex());
    PutWord(mMessage, ParamMsg::kLength + 2, cSceneManagerRecipient::kNoScene);
    PutWord(mMessage, ParamMsg::kLength + 4, cSceneManagerRecipient::kNoScene);
    PutWord(mMessage, ParamMsg::kLength + 6, cSceneManagerRecipient::kNoScene);
    Answer(mMessage);
}
