// Scene-filter dispatch: mirror reads, the request and the update, and what the console reports.
#include "QtSceneFilterDriverDispatch.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "QtSceneFilterDriverBase.h"
#include "SceneFilterRecipient.h"
#include "SceneManagerRecipient.h"
#include "SystemDataLock.h"

#include <QMutexLocker>

#include <cstring>

namespace {

// Params 25 and 26 name their scene as a 12-bit number in bytes 3 and 4, flagged by bit 5 of byte 4.
constexpr UBYTE kSceneNamedFlag = 0x20;

// The scene of a pull reply, taken as a plain 16-bit word without the flag that NamesScene tests.
UWORD SceneWord(const cCMNetMessage& message)
{
    return message.Word16At(ParamMsg::kChannel);
}

// Scene 299 is 0x12B, so it matches with 0x2B in byte 3 and 0x21 in byte 4: flag 0x20 plus the
// high digit 1. Without the flag nothing matches, and kNoScene never does, since 12 bits reach
// only 0x0FFF.
bool NamesScene(const cCMNetMessage& message, UWORD scene)
{
    const UBYTE high = message.At(ParamMsg::kMix);
    return (high & kSceneNamedFlag) != 0 && ((high & 0x0F) << 8 | message.At(ParamMsg::kChannel)) == scene;
}

// Low byte first: 0x11223344 is written as 44 33 22 11.
void PutWord32(cCMNetMessage& message, std::size_t offset, std::uint32_t value)
{
    for (std::size_t b = 0; b < 4; ++b)
        message.Put(static_cast<uint32_t>(offset + b), static_cast<UBYTE>(value >> (8 * b)));
}

} // namespace

cQtSceneFilterDriverDispatch::cQtSceneFilterDriverDispatch(QObject* parent)
    : cQtSceneFilterDriverDispatchBase(parent), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST),
      mUpdateMessage(kUpdateLength, MV_MT_PARAM)
{
    // Queued signals can carry only registered types, and RefreshLocalSignal is also emitted from
    // the system-call thread.
    qRegisterMetaType<SceneFilterBFF>("SceneFilterBFF");
    // Only the fields that stay the same are filled here; ActionTick adds the scene and the masks
    // before each send.
    mUpdateMessage.Clear();
    mUpdateMessage.SetLongFrame(true);
    mUpdateMessage.Put(ParamMsg::kSourceDest, DEST_SCENEFILTER);
    mUpdateMessage.Put(ParamMsg::kTargetDest, DEST_SCENEFILTER);
    mUpdateMessage.Put(ParamMsg::kParam, PARAM_SCENEFILTER_UPDATE);
    // The object connects to itself so that a signal emitted on the system-call thread runs its
    // slot on the thread this object lives in.
    connect(this, &cQtSceneFilterDriverDispatch::RefreshLocalSignal, this,
            &cQtSceneFilterDriverDispatch::RefreshLocalSlot);
    connect(this, &cQtSceneFilterDriverDispatch::UpdateSceneFilterReadySignal, this,
            &cQtSceneFilterDriverDispatch::UpdateSceneFilterReadySlot);
}

cQtSceneFilterDriverDispatch::~cQtSceneFilterDriverDispatch() = default;

void cQtSceneFilterDriverDispatch::Subscribe()
{
    ClearEntrypoints();
    const UWORD scene = mSceneIndex.load();
    if (scene < kNumScenes) {
        AddEntrypoint(DEST_SCENEFILTER, PARAM_SCENEFILTER_UPDATE, scene);
        AddEntrypoint(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY, scene);
        // Clear and store are registered under 0, not under the scene; EntrypointMessage picks out
        // those for the present scene with NamesScene.
        AddEntrypoint(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CLEAR, 0);
        AddEntrypoint(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_STORE, 0);
    }
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

bool cQtSceneFilterDriverDispatch::ReadMirrorFilter(SceneFilterBFF& Filter)
{
    // Zeroed first, so each failure below leaves the caller a filter with all items off.
    Filter = {};
    const UWORD scene = mSceneIndex.load();
    const cCMNet2SystemBase* system = GetCMNet2System();
    const cRecipientBase* filters = system ? system->GetRecipient(DEST_SCENEFILTER) : nullptr;
    const void* data = nullptr;
    // The scene is tested first, so the recipient is not asked for an index of 300 or more.
    if (scene >= kNumScenes || filters == nullptr ||
        filters->GetNVValueForParam(scene, 0, PARAM_SCENEFILTER_UPDATE, &data) != 0 || data == nullptr) {
        emit sceneIndexOutOfRange();
        return false;
    }
    // Two conversions: the stored filter becomes an item mask, and the mask's two halves become
    // the bit field the switches use.
    sFilterItemMask mask{};
    PackChannelFilter(*static_cast<const sNVRecallFilter*>(data), mask);
    PackFilterMask(FilterMaskLow(mask), FilterMaskHigh(mask), Filter);
    return true;
}

// The read's result can be ignored: a failed read gives an all-zero filter, which clears the
// switches.
void cQtSceneFilterDriverDispatch::RefreshFromMirror()
{
    SceneFilterBFF filter;
    ReadMirrorFilter(filter);
    emit RefreshLocalSignal(filter);
}

void cQtSceneFilterDriverDispatch::DropScene()
{
    // Must come before the refresh: with no scene set the mirror read fails, and that is what
    // clears the switches.
    mSceneIndex = kNoScene;
    RefreshFromMirror();
}

// Edits the local copy only; nothing is sent until CommitChanges. The :: picks the free function,
// which this method's name would otherwise hide.
void cQtSceneFilterDriverDispatch::SetFilterBit(UWORD Index, UBYTE Value)
{
    QMutexLocker lock(&mFlagLock);
    ::SetFilterBit(mLocalFilter, Index, Value == 1);
}

void cQtSceneFilterDriverDispatch::SetSceneIndex(UWORD SceneIndex)
{
    SceneFilterBFF filter;
    {
        // The new index, its subscriptions and the first read form one step under the data lock,
        // so no message handled under that lock sees them half changed. The signal follows after
        // release, because its slot runs switch handlers.
        sSystemDataLock lock;
        mSceneIndex = SceneIndex;
        Subscribe();
        ReadMirrorFilter(filter);
    }
    emit RefreshLocalSignal(filter);
}

// Loads a filter into the switches with SetValue, not setValue, so that they do not write the bits
// back through SetFilterBit.
void cQtSceneFilterDriverDispatch::RefreshLocalSlot(SceneFilterBFF NewLocalBf)
{
    for (UWORD i = 0; i < kNumFilterDrivers; ++i) {
        const UWORD bit = static_cast<UWORD>(GetFilterBit(NewLocalBf, i));
        // By position: a handler of valueChanged may register or remove a switch meanwhile.
        for (std::size_t k = 0; k < DriversOf(i).size(); ++k)
            DriversOf(i)[k]->SetValue(bit);
    }
    // Locked only after the loop: a valueChanged() handler may call SetFilterBit, which takes this
    // same mutex. Uncommitted edits are replaced by the loaded filter.
    QMutexLocker lock(&mFlagLock);
    mLocalFilter = NewLocalBf;
}

void cQtSceneFilterDriverDispatch::RequestSceneFilter()
{
    const UWORD scene = mSceneIndex.load();
    if (scene >= kNumScenes)
        return;
    // The exchange announces only the step from ready to not ready; a second request before the
    // reply emits nothing.
    if (mReady.exchange(false))
        emit sceneFilterReadyChanged();
    // Scene 299 goes out as 0x2B, 0x01.
    const UBYTE request[ParamMsg::kLength] = {DEST_SCENEMANAGER,
                                              DEST_SCENEMANAGER,
                                              PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST,
                                              static_cast<UBYTE>(scene & 0xFF),
                                              static_cast<UBYTE>(scene >> 8),
                                              0,
                                              0};
    // Queued before the flag is set, so a tick that sees PENDING_REQUEST finds the message
    // waiting.
    mQueue.Push(request, ParamMsg::kLength, MV_MT_PARAM, this);
    {
        QMutexLocker lock(&mFlagLock);
        mPending |= PENDING_REQUEST;
    }
    RequestDeferredTick();
}

// Only sets a flag, so several commits before the next tick lead to one update holding the latest
// edits.
void cQtSceneFilterDriverDispatch::CommitChanges()
{
    {
        QMutexLocker lock(&mFlagLock);
        mPending |= PENDING_COMMIT;
    }
    RequestDeferredTick();
}

void cQtSceneFilterDriverDispatch::ActionTick()
{
    UBYTE pending = 0;
    {
        // Flags are read and cleared in one locked step; one set after this belongs to the next
        // tick.
        QMutexLocker lock(&mFlagLock);
        pending = mPending;
        mPending = 0;
    }
    if (pending & PENDING_REQUEST)
        mQueue.SendAll();
    if (!(pending & PENDING_COMMIT))
        return;

    // Works on a copy, so mFlagLock is not held during the mirror read and the signals it may
    // emit.
    SceneFilterBFF local;
    {
        QMutexLocker lock(&mFlagLock);
        local = mLocalFilter;
    }
    SceneFilterBFF mirror;
    // Without a mirror filter there is nothing to compare with. The flag is already cleared, so
    // this commit is not retried and sendMessageFailed() is the only notice the screen gets.
    if (!ReadMirrorFilter(mirror)) {
        LOG_ERROR("%s SceneFilterUpdate msg not sent", "ActionTick");
        emit sendMessageFailed();
        return;
    }
    // Edits that were undone again, or never made, cost no message.
    if (std::memcmp(&local, &mirror, sizeof local) == 0)
        return;

    const UWORD scene = mSceneIndex.load();
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    UnpackFilterMask(local, low, high);
    mUpdateMessage.Put(ParamMsg::kChannel, static_cast<UBYTE>(scene & 0xFF));
    mUpdateMessage.Put(ParamMsg::kMix, static_cast<UBYTE>(scene >> 8));
    // Four 32-bit words, the low half first, fill 16 bytes from this offset.
    const std::size_t masks = cSceneFilterRecipient::kUpdateMaskOffset;
    PutWord32(mUpdateMessage, masks, static_cast<std::uint32_t>(low));
    PutWord32(mUpdateMessage, masks + 4, static_cast<std::uint32_t>(low >> 32));
    PutWord32(mUpdateMessage, masks + 8, static_cast<std::uint32_t>(high));
    PutWord32(mUpdateMessage, masks + 12, static_cast<std::uint32_t>(high >> 32));
    // The mirror's scene-filter destination applies it before it goes to the console.
    SendMessage(mUpdateMessage);
}

void cQtSceneFilterDriverDispatch::EntrypointMessage(cCMNetMessage& message)
{
    // Requires the full fixed part, since the scene bytes behind the parameter are read too.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    if (dest == DEST_SCENEFILTER && param == PARAM_SCENEFILTER_UPDATE) {
        RefreshFromMirror();
    } else if (dest == DEST_SCENEMANAGER && param == PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY) {
        // The filter signal goes out before the ready signal; queued in that order, the switches
        // are loaded by the time the screen hears that the filter is ready.
        RefreshFromMirror();
        emit UpdateSceneFilterReadySignal(SceneWord(message), true);
    } else if (dest == DEST_SCENEMANAGER && param == PARAM_SCENEMANAGER_STORE) {
        // A store to the present scene may have changed its filter, so the console is asked again.
        if (NamesScene(message, mSceneIndex.load()))
            RequestSceneFilter();
    } else if (dest == DEST_SCENEMANAGER && param == PARAM_SCENEMANAGER_CLEAR) {
        if (NamesScene(message, mSceneIndex.load()))
            DropScene();
    } else if ((dest == DEST_SCENEMANAGER && param == PARAM_BASE_SHOW_RECALL) ||
               (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE)) {
        DropScene();
    }
}

void cQtSceneFilterDriverDispatch::UpdateSceneFilterReadySlot(UWORD SceneIndex, bool bReady)
{
    // A reply can arrive after another scene was chosen; its scene number no longer matches and it
    // is ignored. An unchanged state is not announced again.
    if (SceneIndex != mSceneIndex.load() || bReady == mReady.load())
        return;
    mReady = bReady;
    emit sceneFilterReadyChanged();
}

#include "moc_QtSceneFilterDriverDispatch.cpp"
