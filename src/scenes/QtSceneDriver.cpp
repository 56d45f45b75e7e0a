// Scene driver: request building, the queued send at the tick, and the scene-manager news as signals.
#include "QtSceneDriver.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "CopyPasteType.h"
#include "GlobalRecall.h"
#include "LittleEndian.h"
#include "MessageTypes.h"
#include "NVUpdateMessage.h"
#include "RegistryDest.h"
#include "SceneFilterRecipient.h"
#include "SceneManagerRecipient.h"
#include "SceneMessages.h"
#include "SceneSummary.h"

#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <cstring>

using namespace SceneMessages;

namespace {

// The scene-manager parameters the driver hears, on channel 0.
constexpr UBYTE kSceneManagerEntrypoints[] = {
    PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY,
    PARAM_BASE_SHOW_RECALL,
    PARAM_BASE_SCENE_RECALL,
    PARAM_SCENEMANAGER_STORE,
    PARAM_SCENEMANAGER_CLEAR,
    PARAM_SCENEMANAGER_NEXT_SCENE,
    PARAM_SCENEMANAGER_CURRENT_SCENE,
    PARAM_SCENEMANAGER_STATUS_PULL_REPLY,
    PARAM_SCENEMANAGER_RENAME,
    PARAM_SCENEMANAGER_CUELIST_PULL_REPLY,
    PARAM_SCENEMANAGER_CUELIST_ACTIVE,
    PARAM_SCENEMANAGER_CUELIST_ADDED,
    PARAM_SCENEMANAGER_CUELIST_REMOVED,
    PARAM_SCENEMANAGER_CUELIST_CLEARED,
    PARAM_SCENEMANAGER_CUELIST_DATA,
    PARAM_SCENEMANAGER_AUTO_INCREMENT,
    PARAM_SCENEMANAGER_CROSSFADE,
};

// A show recall with this value asks for the scene cache again.
constexpr std::uint32_t kCacheReloadValue = 1;

} // namespace

cQtSceneDriver::cQtSceneDriver()
    : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mNextSceneIndex(cSceneManagerRecipient::kNoScene),
      mNextCueIndex(cSceneManagerRecipient::kNoScene), mScenes(nullptr)
{
    // The pointer stays null when there is no system or when the recipient found is of another
    // type. RefreshFromRecipient and EntrypointMessage test it, and the methods they call rely on
    // that test.
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mScenes = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));

    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    for (UWORD channel = 0; channel < cSceneManagerRecipient::kNumScenes; ++channel)
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_PASTE, channel);
    for (UBYTE param : kSceneManagerEntrypoints)
        AddEntrypoint(DEST_SCENEMANAGER, param, 0);
    // The update carries its scene number in the channel field, so a subscription to one channel
    // would miss the other scenes.
    AddAllChannelEntrypoint(DEST_SCENEFILTER, PARAM_SCENEFILTER_UPDATE);

    // The cached indexes are written directly here because the internal signals that carry later
    // changes are connected only below.
    if (mScenes) {
        mNextSceneIndex = mScenes->GetNextSceneIndex();
        mNextCueIndex = mScenes->GetNextCueIndex();
        emit CueListActiveSignal(UBYTE(mScenes->GetNVValueForParam(0, 0, PARAM_SCENEMANAGER_CUELIST_ACTIVE, nullptr)));
        emit AutoIncrementSignal(UBYTE(mScenes->GetNVValueForParam(0, 0, PARAM_SCENEMANAGER_AUTO_INCREMENT, nullptr)));
        emit CachePullCompleteSignal(mScenes->IsOnlineIgnoreSceneData());
    }
    // These are automatic connections: an emit on this object's own thread runs the slot at once,
    // while an emit on the system-call thread is queued to the object's thread. That keeps every
    // later write of the cached indexes on one thread, so they need no lock.
    connect(this, &cQtSceneDriver::NextSceneIndexChangedInternalSignal, this,
            &cQtSceneDriver::NextSceneIndexChangedInternalSlot);
    connect(this, &cQtSceneDriver::NextCueIndexChangedInternalSignal, this,
            &cQtSceneDriver::NextCueIndexChangedInternalSlot);
}

cQtSceneDriver::~cQtSceneDriver() = default;

// ---- requests ----

void cQtSceneDriver::Queue(const UBYTE* bytes, std::size_t length, bool longFrame)
{
    mMessageQueue.Push(cCMNetMessage(bytes, static_cast<std::uint32_t>(length), MV_MT_PARAM, longFrame), this);
    // Pushing alone sends nothing. The driver is scanned on request only, and ActionTick empties
    // the queue, so without this call the message would wait for some other request.
    RequestDeferredTick();
}

void cQtSceneDriver::Queue7(UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value)
{
    // The value goes low byte first: byte3 = 5, byte4 = 0 and value = 0x0102 end the message with
    // 05 00 02 01.
    const UBYTE bytes[ParamMsg::kLength] = {DEST_SCENEMANAGER, DEST_SCENEMANAGER, param, byte3, byte4,
                                            UBYTE(value),      UBYTE(value >> 8)};
    Queue(bytes, sizeof bytes, false);
}

void cQtSceneDriver::QueueSceneCommand(UBYTE param, UWORD scene, UBYTE flags)
{
    // Bytes not listed start at zero, so fields that PutSceneIndex12 does not fill go out as zero.
    // The news from the console uses the same packing: SceneManagerMessage reads the scene with
    // SceneIndex12 and the flags from the kMix byte.
    UBYTE bytes[ParamMsg::kLength] = {DEST_SCENEMANAGER, DEST_SCENEMANAGER, param};
    PutSceneIndex12(bytes, scene, flags);
    Queue(bytes, sizeof bytes, false);
}

void cQtSceneDriver::QueueWord(UBYTE param, UWORD word)
{
    // The word takes the place of byte3 and byte4, low byte first, and the value stays zero: cue
    // 300 (0x012C) goes out as 2C 01 00 00.
    Queue7(param, UBYTE(word), UBYTE(word >> 8), 0);
}

void cQtSceneDriver::QueueNext()
{
    // One request holds both next indexes, so a change of either one also repeats the other from
    // the cache. The cache must therefore be up to date before this is called.
    Queue7(kParamNext, UBYTE(mNextSceneIndex), UBYTE(mNextSceneIndex >> 8), mNextCueIndex);
}

void cQtSceneDriver::StoreScene(UWORD scene)
{
    QueueSceneCommand(kParamStore, scene, kFlagStore);
}

void cQtSceneDriver::RecallSpecificScene(UWORD scene)
{
    QueueSceneCommand(kParamRecallSpecific, scene, kFlagStore);
}

void cQtSceneDriver::RecallScene(UWORD scene, bool autoIncrement)
{
    // The automatic step is one more bit beside kFlagStore, so a recall without it has the same
    // flags as RecallSpecificScene and differs from it only in the parameter.
    QueueSceneCommand(kParamRecall, scene, UBYTE(kFlagStore | (autoIncrement ? kFlagAutoIncrement : 0)));
}

void cQtSceneDriver::DeleteScene(UWORD scene)
{
    QueueSceneCommand(kParamDelete, scene, kFlagStore);
}

void cQtSceneDriver::RenameScene(const QString& name, UWORD scene)
{
    // The array is zero-filled first, so a short name is padded with zeros and no old bytes go
    // out. A name that fills the whole field has no terminator.
    std::array<UBYTE, kRenameLength> bytes{DEST_SCENEMANAGER, DEST_SCENEMANAGER, kParamRename};
    PutSceneIndex12(bytes.data(), scene, kFlagName);
    // Latin-1 has one byte for each character, so the cut cannot split one. A four-letter name
    // fills four bytes of the field and leaves twelve zeros; characters outside Latin-1 do not
    // survive the conversion.
    const QByteArray latin1 = name.toLatin1().left(qsizetype(kNameSize));
    std::memcpy(bytes.data() + kNameOffset, latin1.constData(), std::size_t(latin1.size()));
    Queue(bytes.data(), bytes.size(), true);
}

void cQtSceneDriver::SetNextSceneIndex(UWORD index)
{
    if (index == mNextSceneIndex)
        return;
    // This must come before QueueNext. Called on the GUI thread, the emit runs the slot at once
    // and the slot stores the index that QueueNext then reads: with 4 cached and 7 asked for, the
    // request carries 7. From another thread the slot would run later and the request would still
    // carry 4.
    emit NextSceneIndexChangedInternalSignal(index);
    QueueNext();
}

void cQtSceneDriver::SetNextCueIndex(UWORD index)
{
    if (index == mNextCueIndex)
        return;
    // As for the scene index, the slot has to store the new cue index before QueueNext reads it.
    emit NextCueIndexChangedInternalSignal(index);
    QueueNext();
}

void cQtSceneDriver::SetCueListActive(UBYTE value)
{
    Queue7(kParamCueListActive, value, 0, 0);
}

void cQtSceneDriver::InsertCue(UWORD scene, UWORD cue)
{
    // The scene travels in the channel word and the cue in the value word, the same places from
    // which the news of an added cue is read.
    Queue7(kParamInsertCue, UBYTE(scene), UBYTE(scene >> 8), cue);
}

void cQtSceneDriver::AddCue(UWORD cue)
{
    QueueWord(kParamAddCue, cue);
}

void cQtSceneDriver::RemoveCue(UWORD cue)
{
    QueueWord(kParamRemoveCue, cue);
}

void cQtSceneDriver::RemoveAllCues()
{
    Queue7(kParamRemoveAllCues, 0, 0, 0);
}

void cQtSceneDriver::MoveCueUp(UWORD cue)
{
    QueueWord(kParamMoveCueUp, cue);
}

void cQtSceneDriver::MoveCueDown(UWORD cue)
{
    QueueWord(kParamMoveCueDown, cue);
}

void cQtSceneDriver::RenumberCueRange(UWORD firstCue, UWORD lastCue, std::uint32_t number, std::uint32_t increment)
{
    // This request needs more room than the seven-byte form, so it goes as a long frame with each
    // field at its own offset, low byte first. The range and the packed numbers are passed on as
    // given.
    std::array<UBYTE, kRenumberLength> bytes{DEST_SCENEMANAGER, DEST_SCENEMANAGER, kParamRenumberCues};
    WriteLE16(bytes.data() + kRenumberFirst, firstCue);
    WriteLE16(bytes.data() + kRenumberLast, lastCue);
    WriteLE32(bytes.data() + kRenumberNumber, number);
    WriteLE32(bytes.data() + kRenumberIncrement, increment);
    Queue(bytes.data(), bytes.size(), true);
}

void cQtSceneDriver::SetCrossFade(UWORD scene, UWORD value)
{
    UBYTE bytes[ParamMsg::kLength] = {DEST_SCENEMANAGER, DEST_SCENEMANAGER, kParamCrossFade};
    // The scene takes the packed index field and the fade the value word; SceneManagerMessage
    // reads cross-fade news from the same two places.
    PutSceneIndex12(bytes, scene, kFlagName);
    WriteLE16(bytes + ParamMsg::kValueLo, value);
    Queue(bytes, sizeof bytes, false);
}

void cQtSceneDriver::SetAutoIncrement(UBYTE value)
{
    Queue7(kParamAutoIncrement, value, 0, 0);
}

void cQtSceneDriver::SendLocalInitFromNv(UBYTE kind)
{
    cCMNetMessage notice;
    BuildNVUpdateMessage(notice, kind);
    // Null in place of this driver sets the local notice apart from the requests that Queue
    // pushes.
    mMessageQueue.Push(notice, nullptr);
    RequestDeferredTick();
}

void cQtSceneDriver::RequestStatusRefresh()
{
    {
        // A flag instead of a queued message lets several requests before one tick end in a single
        // pull. It is set before the tick is requested so that the tick finds it, and the lock is
        // released first.
        QMutexLocker lock(&mMutex);
        mStatusRefreshRequested = true;
    }
    RequestDeferredTick();
}

// ---- the cached next indexes ----

void cQtSceneDriver::NextSceneIndexChangedInternalSlot(UWORD Index)
{
    // News often repeats an index the cache already holds, for example the console's answer to
    // SetNextSceneIndex. Stopping here means the public signal is emitted once for each real
    // change.
    if (Index == mNextSceneIndex)
        return;
    mNextSceneIndex = Index;
    emit NextSceneIndexChanged(Index);
}

void cQtSceneDriver::NextCueIndexChangedInternalSlot(UWORD Index)
{
    if (Index == mNextCueIndex)
        return;
    mNextCueIndex = Index;
    emit NextCueIndexChanged(Index);
}

// ---- system-call thread ----

void cQtSceneDriver::ActionTick()
{
    // Queued requests go out first, so a status pull in the same tick follows the changes they ask
    // for.
    mMessageQueue.SendAll();
    bool refresh;
    {
        QMutexLocker lock(&mMutex);
        // The flag is read and cleared under one lock, so a request made at the same moment is
        // either taken now or left for the next tick. It is cleared even if the test below sends
        // nothing: a refresh asked for without a local responder is dropped, not kept for later.
        refresh = mStatusRefreshRequested;
        mStatusRefreshRequested = false;
    }
    const cCMNet2SystemBase* system = GetCMNet2System();
    if (!refresh || !system || !system->GetLocalResponder())
        return;
    BuildSceneManagerStatusPullMessage(mMessage);
    SendMessage(mMessage);
}

// The cache is written on the GUI thread only: from here the indexes travel through the internal signals.
void cQtSceneDriver::RefreshFromRecipient()
{
    if (!mScenes)
        return;
    // The indexes are not compared here because the slots drop unchanged ones. The three signals
    // after them have no such filter and are repeated at each refresh, so their receivers must
    // accept the same value again.
    emit NextSceneIndexChangedInternalSignal(mScenes->GetNextSceneIndex());
    emit NextCueIndexChangedInternalSignal(mScenes->GetNextCueIndex());
    emit CueListActiveSignal(UBYTE(mScenes->GetNVValueForParam(0, 0, PARAM_SCENEMANAGER_CUELIST_ACTIVE, nullptr)));
    emit AutoIncrementSignal(UBYTE(mScenes->GetNVValueForParam(0, 0, PARAM_SCENEMANAGER_AUTO_INCREMENT, nullptr)));
    emit CachePullCompleteSignal(mScenes->IsOnlineIgnoreSceneData());
}

QString cQtSceneDriver::ValidSceneName(UWORD scene) const
{
    const sSceneSummary summary = mScenes->GetSceneInfo(scene);
    // A slot without a valid scene gives an empty name, whatever text its summary holds. The
    // caller must have made sure that mScenes is set.
    return summary.bValid ? SummaryName(summary) : QString();
}

void cQtSceneDriver::AnnounceNextScene()
{
    const UWORD next = mScenes->GetNextSceneIndex();
    // This is emitted even when the index is unchanged, so a new name for the same scene gets
    // through. It leaves before the cached index is updated, so receivers should use the index it
    // carries and not NextSceneIndex().
    emit NextSceneChanged(next, ValidSceneName(next));
    emit NextSceneIndexChangedInternalSignal(next);
    emit NextCueIndexChangedInternalSignal(mScenes->GetNextCueIndex());
}

void cQtSceneDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The fixed offsets used below need a whole parameter message. The test of mScenes covers
    // SceneManagerMessage and its helpers too, which use the pointer without asking again.
    if (!IsWholeParamMessage(message, "cQtSceneDriver") || !mScenes)
        return;
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    const UBYTE param = data[ParamMsg::kParam];
    switch (data[ParamMsg::kTargetDest]) {
    case DEST_REGISTRY:
        // An update notice has no details that are used here, so everything is read again from the
        // recipient. A paste names its content type in the channel byte and the scene in the value
        // word; pastes of other types are ignored.
        if (param == PARAM_BASE_NV_UPDATE)
            RefreshFromRecipient();
        else if (param == PARAM_BASE_PASTE && data[ParamMsg::kChannel] == CPR_TYPE_SCENE)
            emit SceneChanged(ReadLE16(data + ParamMsg::kValueLo));
        return;
    case DEST_SCENEFILTER:
        if (param == PARAM_SCENEFILTER_UPDATE) {
            const UWORD scene = ReadLE16(data + ParamMsg::kChannel);
            // The message tells only which scene changed; whether it now has a filter is looked up
            // in the recipient.
            emit SceneFilterChangedSignal(scene, mScenes->GetSceneInfo(scene).bHasFilter);
        }
        return;
    case DEST_SCENEMANAGER:
        SceneManagerMessage(message);
        return;
    default:
        return;
    }
}

void cQtSceneDriver::SceneManagerMessage(const cCMNetMessage& message)
{
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    const std::size_t length = message.GetLength();
    switch (data[ParamMsg::kParam]) {
    case PARAM_BASE_SHOW_RECALL:
        // Other values, and a recipient for which IsOnlineIgnoreSceneData() is false, are ignored.
        // Otherwise the state held now is announced first and the pull waits for the next tick;
        // its reply comes back as a separate message and ends in CachePullCompleteSignal.
        if (mScenes->IsOnlineIgnoreSceneData() && ReadLE32(data + ParamMsg::kValue32) == kCacheReloadValue) {
            RefreshFromRecipient();
            cCMNetMessage pull;
            BuildSceneCachePullMessage(pull);
            mMessageQueue.Push(pull, this);
            RequestDeferredTick();
        }
        return;
    case PARAM_BASE_SCENE_RECALL: {
        // The recall emits nothing itself. It asks for the status, and the reply to that announces
        // the current scene and then the next one.
        cCMNetMessage pull;
        BuildSceneManagerStatusPullMessage(pull);
        mMessageQueue.Push(pull, this);
        RequestDeferredTick();
        return;
    }
    case PARAM_SCENEMANAGER_RENAME: {
        // The name field runs to the end of the message at most: a short rename is never read past it.
        const std::size_t field = length > kNameOffset ? std::min(length - kNameOffset, kNameSize) : 0;
        const auto* text = reinterpret_cast<const char*>(message.BytesAt(uint32_t(kNameOffset), uint32_t(field)));
        // The text ends at the first zero or at the end of the field, whichever comes first,
        // because a full field has no terminator. With five bytes after kNameOffset, four letters
        // and a zero, the name has four letters; with none, it is empty.
        const QString name = field && text ? QString::fromUtf8(text, qsizetype(strnlen(text, field))) : QString();
        emit SceneRenameSignal(name, SceneIndex12(data));
        return;
    }
    case PARAM_SCENEMANAGER_STORE: {
        const UWORD scene = SceneIndex12(data);
        const sSceneSummary summary = mScenes->GetSceneInfo(scene);
        // The kMix byte answers two separate questions: kFlagStore tells success and kFlagName
        // tells a rename, so each combination can occur. The filter state and the name come from
        // the recipient, not from the message.
        emit SceneStoreDoneSignal(scene, (data[ParamMsg::kMix] & kFlagStore) != 0,
                                  (data[ParamMsg::kMix] & kFlagName) != 0, summary.bHasFilter, SummaryName(summary));
        return;
    }
    case PARAM_SCENEMANAGER_CLEAR:
        emit SceneStoreClearSignal(SceneIndex12(data), (data[ParamMsg::kMix] & kFlagStore) != 0);
        return;
    case PARAM_SCENEMANAGER_NEXT_SCENE:
        AnnounceNextScene();
        return;
    case PARAM_SCENEMANAGER_CURRENT_SCENE:
        emit CurrentSceneIndexChanged(mScenes->GetCurrentSceneIndex());
        return;
    case PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY:
    case PARAM_SCENEMANAGER_CUELIST_PULL_REPLY:
        // Both replies end in the same signal. Its argument is the recipient's own state, so the
        // arrival of a reply alone does not mean true.
        emit CachePullCompleteSignal(mScenes->IsOnlineIgnoreSceneData());
        return;
    case PARAM_SCENEMANAGER_STATUS_PULL_REPLY:
        emit CurrentSceneIndexChanged(mScenes->GetCurrentSceneIndex());
        AnnounceNextScene();
        return;
    case PARAM_SCENEMANAGER_CUELIST_ACTIVE:
        emit CueListActiveSignal(data[ParamMsg::kChannel]);
        return;
    case PARAM_SCENEMANAGER_CUELIST_ADDED:
        // The recipient tells of a short one too, having stored nothing: there is no added cue to show.
        if (message.IsLongFrame() && length >= kAddedCueLength)
            emit CueListAddedSignal(ReadLE16(data + ParamMsg::kValueLo), ReadLE16(data + ParamMsg::kChannel));
        return;
    case PARAM_SCENEMANAGER_CUELIST_REMOVED:
        // For cue news the channel word holds the cue index, except for an added cue, where it
        // holds the scene and the value word holds the index.
        emit CueListRemovedSignal(ReadLE16(data + ParamMsg::kChannel));
        return;
    case PARAM_SCENEMANAGER_CUELIST_CLEARED:
        emit CueListClearedSignal();
        return;
    case PARAM_SCENEMANAGER_CUELIST_DATA:
        // The 32-bit index becomes signed here, so 0xFFFFFFFF reaches receivers as -1.
        emit CueDataUpdated(static_cast<int>(ReadLE32(data + ParamMsg::kValue32)));
        return;
    case PARAM_SCENEMANAGER_CROSSFADE:
        emit CrossFadeSignal(SceneIndex12(data), ReadLE16(data + ParamMsg::kValueLo));
        return;
    case PARAM_SCENEMANAGER_AUTO_INCREMENT:
        emit AutoIncrementSignal(data[ParamMsg::kChannel]);
        return;
    default:
        return;
    }
}

#include "moc_QtSceneDriver.cpp"
