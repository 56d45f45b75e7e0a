// Protocol core: dispatch, ring, scan lists and the destination-0 parameters.
#include "CMNet2SystemBase.h"

#include "BoxInfo.h"
#include "CMNetMessage.h"
#include "CMNetMessagePool.h"
#include "CMNetObject.h"
#include "ConsoleLink.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVDataBase.h"
#include "NetworkConnection.h"
#include "NullRecipient.h"
#include "SocketMapperObjectBase.h"
#include "WriteGate.h"

#include <QMutexLocker>
#include <QWaitCondition>

#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

// Moves protocol messages between the console side and the recipients in a destination table.
// Posted messages are copied into a ring, and ProcessMessageBuffer drains it into
// SendLocalMessage, which chooses the handler by message type under the data lock. Locally made
// messages enter SendLocalMessage directly with a source and may go on to the console. Tick
// parameters addressed to the system itself run the scan lists, and recalls change the live record
// first and then broadcast notices. Where both are needed, the data lock is taken before the
// object-list lock, and the ring lock is released before a dispatch begins.
std::atomic<cCMNet2SystemBase*> gSystem{nullptr};
std::atomic<bool> gEventLoopRunning{false};
std::atomic<QWaitCondition*> gSyscallWaitCondition{nullptr};
std::atomic<iActionTickWaker*> gActionTickWaker{nullptr};
QMutex gSyscallWaitMutex;
bool gSyscallWakePending = false; // guarded by gSyscallWaitMutex
bool gSyscallWaiting = false;     // guarded by gSyscallWaitMutex: the thread sleeps on the condition
// Held while the condition is signalled or replaced, never by the sleeping thread: a waker never
// signals a condition that its owner has deleted, and the woken thread never runs into it.
QMutex gSyscallSignalMutex;

// Update kinds: the step of an update at which a notice comes.
constexpr UBYTE kNoticeStart = 0;
constexpr UBYTE kNoticeChanged = 1;
constexpr UBYTE kNoticeShowDone = 2;
constexpr UBYTE kNoticeSceneDone = 3;

// The show-recall refusal logs: the checksum field as the record's reference computes it from the
// body start, and a line of 74 "=" around the version refusal.
constexpr int kShowCRCStart = 516;
constexpr int kSceneCRCLogValue = 32767;
constexpr const char* kShowRuleLine = "==========================================================================";

// Puts the least significant byte first whatever the host's byte order, and needs no alignment: 78
// 56 34 12 reads as 0x12345678. Each byte is widened to 32 unsigned bits before its shift, because
// a plain promoted int shifted by 24 could run into the sign bit.
std::uint32_t ReadLE32(const UBYTE* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// SendLocalMessage asks this in its default branch. The types listed here reach only the
// registry's inform lists, and only while messages are accepted; a type missing from the list
// falls through to SendUnhandledLocalMessage.
bool IsMeterOrTimeMessage(UBYTE type)
{
    switch (type) {
    case MV_MT_METER_A:
    case MV_MT_METER_B:
    case MV_MT_METER_C:
    case MV_MT_METER_D:
    case MV_MT_METER_E:
    case MV_MT_TIME_REQUEST:
        return true;
    default:
        return false;
    }
}

// The number of messages waiting in each system's ring, written under that ring's lock whenever its
// indexes move; the queue-depth query reads the published system's entry without a ring lock of its own.
QMutex gWaitingMutex;
// The system's address serves as a key only and is not dereferenced. The destructor erases the
// entry, so a query for a system without one gets 0.
std::unordered_map<const void*, uint32_t> gWaiting;

// The ring size is added before subtracting so that a wrapped write index cannot push the unsigned
// difference below zero. With write at 3 and read at 2056 the result is (3 + 2058 - 2056) % 2058 =
// 5 messages.
void NoteWaiting(const void* system, uint32_t writeIndex, uint32_t readIndex)
{
    const uint32_t size = cCMNet2SystemBase::kRingSize;
    QMutexLocker lock(&gWaitingMutex);
    gWaiting[system] = (writeIndex + size - readIndex) % size;
}

} // namespace

cCMNet2SystemBase::cCMNet2SystemBase(cNVDataBase* liveRecord, cNVDataBase* referenceRecord, cBoxInfo* boxInfo,
                                     cSocketMapperObjectBase* socketMapper)
    : cRecipientBase(liveRecord, kParams, kChannels), mReferenceRecord(referenceRecord), mSocketMapper(socketMapper),
      mBoxInfo(boxInfo)
{
    mAccept = 0;
    QMutexLocker lock(&mRingLock);
    Initialise();
}

// Overwrites the null recipient, the responder and every destination slot without freeing what
// they held, so it expects a system that owns none of these yet. The constructor calls it with the
// ring lock held.
void cCMNet2SystemBase::Initialise()
{
    {
        QMutexLocker lists(&mObjectListLock);
        mTickList.Clear();
        mSecondTickList.Clear();
        mDeferredTickLists[0].Clear();
        mDeferredTickLists[1].Clear();
        mDeferredSelector = 0;
        // Zero means that a deferred request may be waiting, so the first action tick looks at the
        // deferred list once even if nothing was added.
        mDeferredIdle.store(0);
    }
    mProcessMessages.store(1);
    mMessageResponder = nullptr;
    mLocalResponder = 1;
    mSync = 0;
    mAccept = 1;
    mWriteIndex = 0;
    mReadIndex = 0;
    NoteWaiting(this, mWriteIndex, mReadIndex);
    mPools = std::make_unique<cCMNetMessagePool>();
    mPoolsFullReported = 0;
    mRingFullReported = 0;
    mNullRecipient = new cNullRecipient(mNVData);
    // An empty slot points to the shared null recipient instead of being null, which lets dispatch
    // call through any slot in range without a test.
    mDestinations.fill(mNullRecipient);
}

// The recipients, including the null recipient built on mNVData, are deleted before mNVData
// itself. Keep that order when adding owned objects that refer to the live record.
cCMNet2SystemBase::~cCMNet2SystemBase()
{
    {
        QMutexLocker lists(&mObjectListLock);
        mTickList.Clear();
        mSecondTickList.Clear();
        mDeferredTickLists[0].Clear();
        mDeferredTickLists[1].Clear();
    }
    mPools.reset();
    {
        QMutexLocker lock(&gWaitingMutex);
        gWaiting.erase(this);
    }
    for (cRecipientBase*& slot : mDestinations) {
        if (IsOwnedRecipient(slot))
            delete slot;
        slot = nullptr;
    }
    delete mNullRecipient;
    delete mMessageResponder;
    delete mBoxInfo;
    delete mReferenceRecord;
    delete mSocketMapper;
    delete mNVData;
    // The published pointer is cleared only if it still names this system, so destroying an old
    // system leaves a newer one in place. A failed exchange writes into its first argument, hence
    // the local copy.
    cCMNet2SystemBase* self = this;
    gSystem.compare_exchange_strong(self, nullptr);
}

// The table may also hold the system itself and the null recipient, which many slots share.
// Deleting either through a slot would destroy something still in use or free it twice.
bool cCMNet2SystemBase::IsOwnedRecipient(const cRecipientBase* recipient) const
{
    return recipient && recipient != this && recipient != mNullRecipient;
}

// ---- dispatch ----

void cCMNet2SystemBase::SendLocalMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // The lock is recursive, so a handler reached from here can send another message on the same
    // thread without blocking itself.
    QMutexLocker lock(&mDataLock);
    cRecipientBase* registry = mDestinations[DEST_REGISTRY];
    // A refusal belongs to one delivery: a driver's prebuilt message is sent many times.
    message.ClearRefusal();

    switch (message.mType) {
    case MV_MT_KEEP_ALIVE:
        return;
    case MV_MT_DISCOVERY_REPLY:
    case MV_MT_LAMPS:
    case MV_MT_ADMISSION_REPLY:
        registry->Inform(message, nullptr);
        return;
    case MV_MT_SYNC_REPLY:
        // Read first: whoever hears of the reply must find the record's verdict on it.
        registry->EntrypointMessage(message, source);
        registry->Inform(message, nullptr);
        return;
    case MV_MT_PARAM: {
        // Checked before the first byte is read, so that the target byte below and the recipients
        // behind it get a parameter message of full length.
        if (message.GetLength() < ParamMsg::kLength) {
            LOG_ERROR("%s Unexpected Length:%u", "SendLocalMessage", message.GetLength());
            return;
        }
        // While messages are not accepted, parameters for the registry still pass and those for
        // other destinations are dropped without a log line.
        const UBYTE target = message.At(ParamMsg::kTargetDest);
        if (!mAccept && target != DEST_REGISTRY)
            return;
        // Made here for the console: the user's rights are tested now, before the mirror changes, and the
        // maker takes back what it showed.
        if (source && !MayWrite(message)) {
            source->WriteRefused(message);
            return;
        }
        if (target >= kNumberOfDestinations)
            LOG_ERROR("%s - Destination out of range %d", "SendLocalMessage", target);
        else
            mDestinations[target]->EntrypointMessage(message, source);
        // A recipient can refuse the message while handling it. It then goes neither to the
        // console nor to the responder, so they do not learn of a change that was not taken.
        if (message.IsRefused())
            return;
        // Without a source the message came from the console or a responder, and sending it out
        // again would echo it back to them.
        if (source) {
            SendMessageToConsole(message);
            if (mMessageResponder)
                mMessageResponder->EntrypointMessage(message, source);
        }
        return;
    }
    case MV_MT_OTA_UPDATE:
        // A firmware image made here goes to the console only with the user's right, as every write.
        if (source) {
            if (MayWrite(message))
                SendMessageToConsole(message);
            else
                source->WriteRefused(message);
        } else {
            registry->Inform(message, nullptr);
        }
        return;
    default:
        if (IsMeterOrTimeMessage(message.mType)) {
            if (mAccept)
                registry->Inform(message, nullptr);
            return;
        }
        if (!SendUnhandledLocalMessage(message, source))
            LOG_ERROR("cCMNet2SystemBase::SendLocalMessage Unhandled Message.mType:%d", message.mType);
        return;
    }
}

// Hook for derived classes. Returning false makes SendLocalMessage log the type as unhandled, so
// an override must return true for each type it takes.
bool cCMNet2SystemBase::SendUnhandledLocalMessage(cCMNetMessage&, cCMNetObject*)
{
    return false;
}

// Does nothing by default; RecallScene calls it on each way out, so an override hears of refusals
// as well as success.
void cCMNet2SystemBase::RecallResult(bool, const char*) {}

// ---- state-record recall ----

bool cCMNet2SystemBase::ShowImageChecksumMatches(const UBYTE* image) const
{
    if (image == nullptr) {
        LOG_ERROR("%s image is nullptr", "RecallShow");
        return false;
    }
    // The reference record does the calculation when there is one, otherwise the live record. With
    // neither, the image counts as failed.
    const cNVDataBase* reference = mReferenceRecord ? mReferenceRecord : mNVData;
    const std::uint32_t stored = ReadLE32(image + cNVDataBase::kSceneCRCOffset);
    if (reference && reference->CalcImageCRC(image) == stored)
        return true;
    LOG_ERROR("%s CRC Fail!", "RecallShow");
    LOG_ERROR("Sizeof sNVData: %zu", cNVDataBase::kNVRecordSize);
    LOG_ERROR("SCENE_CRC: %d", kSceneCRCLogValue);
    LOG_ERROR("Expected CRC: %08X", cNVDataBase::CalcSceneCRC(image, kShowCRCStart));
    LOG_ERROR("Found CRC:    %08X", stored);
    return false;
}

// The version is tested before the valid flag, so a record that fails both is reported as an
// incompatible version. Neither refusal has touched the live record yet.
bool cCMNet2SystemBase::RecallConvertedShow(const sNVData& record, bool valid, bool withPowerOn)
{
    QMutexLocker lock(&mDataLock);
    if (!IsShowVersionCompatible(record))
        return false;
    // An image whose checksum only covers the header and that holds no layout converts to nothing.
    if (!valid) {
        LOG_ERROR("%s Image holds no valid state record, SHOW NOT LOADED", "RecallShow");
        return false;
    }
    return InstallShow(record, withPowerOn);
}

bool cCMNet2SystemBase::RecallShow(const sNVData& record, bool withPowerOn)
{
    QMutexLocker lock(&mDataLock);
    if (!IsShowVersionCompatible(record))
        return false;
    return InstallShow(record, withPowerOn);
}

bool cCMNet2SystemBase::IsShowVersionCompatible(const sNVData& record) const
{
    const cNVDataBase* reference = mReferenceRecord ? mReferenceRecord : mNVData;
    if (reference && reference->IsVersionCompatible(record))
        return true;
    LOG_ERROR("%s", kShowRuleLine);
    LOG_ERROR("cCMNet2SystemBase::RecallShow() INCOMPATIBLE SHOW VERSION!!!, SHOW NOT LOADED  ");
    LOG_ERROR("%s", kShowRuleLine);
    return false;
}

// The record is assigned and upgraded before the first notice goes out, so recipients that read it
// in response find the finished state. With power-on the notices are, as kind and type, 0/0, 1/1
// and 2/1; without it only the last two. Callers have checked the version and hold the data lock.
bool cCMNet2SystemBase::InstallShow(const sNVData& record, bool withPowerOn)
{
    mNVData->AssignRecord(record);
    mNVData->UpgradeFromVersion(record, nullptr);
    if (withPowerOn)
        BroadcastNVUpdate(kNoticeStart, NV_UPDATE_POWERON);
    BroadcastNVUpdate(kNoticeChanged, NV_UPDATE_SHOW);
    BroadcastNVUpdate(kNoticeShowDone, NV_UPDATE_SHOW);
    return true;
}

bool cCMNet2SystemBase::RecallScene(const cNVDataBase* scene)
{
    QMutexLocker lock(&mDataLock);
    if (scene == nullptr || !scene->IsValid()) {
        LOG_ERROR("%s Scene->IsValid() -> false", "RecallScene");
        RecallResult(false, "Invalid Scene");
        return false;
    }
    const sNVData* record = scene->GetRecord();
    // Compared against the live record, not the reference record, because the scene is merged into
    // the live one.
    if (record == nullptr || !mNVData->IsVersionCompatible(*record)) {
        LOG_ERROR("%s Version Check Fail!", "RecallScene");
        RecallResult(false, "Failed Version Check");
        return false;
    }
    mNVData->MergeScene(scene);
    BroadcastNVUpdate(kNoticeChanged, NV_UPDATE_SCENE);
    BroadcastNVUpdate(kNoticeSceneDone, NV_UPDATE_SCENE);
    RecallResult(true, "Ok");
    return true;
}

const char* cCMNet2SystemBase::NVUpdateTypeName(ULONG updateType)
{
    switch (updateType) {
    case NV_UPDATE_POWERON:
        return "NV_UPDATE_POWERON";
    case NV_UPDATE_SHOW:
        return "NV_UPDATE_SHOW";
    case NV_UPDATE_SCENE:
        return "NV_UPDATE_SCENE";
    case NV_UPDATE_MIXERCONFIG:
        return "NV_UPDATE_MIXERCONFIG";
    default:
        return "NV_UPDATE ...Unexpected";
    }
}

// Taking and releasing the lock waits for whichever other thread holds it. The lock is recursive,
// so a thread that already holds it passes straight through and waits for nothing.
void cCMNet2SystemBase::WaitForDataLock()
{
    mDataLock.lock();
    mDataLock.unlock();
}

// Handles what is addressed to the system as a recipient. Sync replies go to the live record, the
// two tick parameters run their scan lists, an update parameter goes to the derived class's
// Inform, and parameters without a case are ignored.
void cCMNet2SystemBase::EntrypointMessage(cCMNetMessage& message, cCMNetObject*)
{
    if (message.mType == MV_MT_SYNC_REPLY) {
        if (mNVData)
            mNVData->EntrypointMessage(message);
        return;
    }
    if (message.mType == MV_MT_OTA_UPDATE) {
        LOG_ERROR("MV_MT_OTA_UPDATE");
        return;
    }
    // DeliverToDestination checks the length only as far as the target byte, so a shorter message
    // can arrive here. kParam is an index, which is why a length equal to it is still too short.
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kParam)
        return;

    switch (message.At(ParamMsg::kParam)) {
    case PARAM_BASE_INIT:
        LOG_ERROR("cCMNet2SystemBase::%s - PARAM_BASE_INIT Not implemented", "EntrypointMessage");
        break;
    case PARAM_BASE_SHOW_RECALL:
        LOG_ERROR("cCMNet2SystemBase::%s - PARAM_BASE_SHOW_RECALL Not implemented", "EntrypointMessage");
        break;
    case PARAM_BASE_SCENE_RECALL:
        LOG_ERROR("cCMNet2SystemBase::%s - PARAM_BASE_SCENE_RECALL Not implemented", "EntrypointMessage");
        break;
    case PARAM_BASE_USER_LOGIN:
        LOG_ERROR("cCMNet2SystemBase::%s - PARAM_BASE_USER_LOGIN Not implemented", "EntrypointMessage");
        break;
    case PARAM_BASE_ACTION_TICK:
        RunActionTick();
        break;
    case PARAM_BASE_SECOND_TICK:
        RunSecondTickList();
        break;
    case PARAM_BASE_NV_UPDATE:
        Inform(message, nullptr);
        break;
    default:
        break;
    }
}

// Takes no lock, so the caller must keep the table and the recipient from changing during the
// call. A message too short to hold a target, or with a target out of range, is dropped silently.
void cCMNet2SystemBase::DeliverToDestination(cCMNetMessage& message)
{
    if (message.GetLength() <= ParamMsg::kTargetDest)
        return;
    const UBYTE target = message.At(ParamMsg::kTargetDest);
    if (target < kNumberOfDestinations)
        mDestinations[target]->EntrypointMessage(message, nullptr);
}

// ---- ring ----

void cCMNet2SystemBase::AddMessageToMessageBuffer(const cCMNetMessage& message)
{
    // The message is copied into a pool entry chosen by its length, so the caller keeps its own.
    // The ring lock covers the pool as well as the indexes.
    QMutexLocker lock(&mRingLock);
    sCMNetMessageList* entry = mPools->GetCMNetMessageList(message.GetLength());
    if (!entry) {
        // Only Initialise clears this flag, so the first refusal is logged and later ones are
        // silent; the ring-full flag below works the same way.
        if (!mPoolsFullReported) {
            mPoolsFullReported = 1;
            LOG_ERROR("Message Pools Full, Message->GetLength() = %d", static_cast<int>(message.GetLength()));
        }
        return;
    }
    // Equal indexes mean an empty ring, so one slot stays unused and at most 2057 messages wait.
    // With write at 2057 and read at 0, next becomes 0 and the newcomer is refused.
    const uint32_t next = (mWriteIndex + 1) % kRingSize;
    if (next == mReadIndex) {
        // A full ring keeps what waits and refuses the newcomer.
        mPools->ReturnMessage(entry);
        if (!mRingFullReported) {
            mRingFullReported = 1;
            LOG_ERROR("Message Ring Full, Message->GetLength() = %d", static_cast<int>(message.GetLength()));
        }
        return;
    }
    entry->mMessage = message;
    mRing[mWriteIndex] = entry;
    mWriteIndex = next;
    NoteWaiting(this, mWriteIndex, mReadIndex);
}

// The message is queued before the wake, so the woken thread finds it in the ring. The wake is
// also sent when the message was refused.
void cCMNet2SystemBase::PostMessage(const cCMNetMessage& message)
{
    AddMessageToMessageBuffer(message);
    WakeSyscallThread();
}

void cCMNet2SystemBase::ProcessMessageBuffer()
{
    mRingLock.lock();
    if (!GetProcessMessages()) {
        mRingLock.unlock();
        return;
    }
    // The write index is read again on each round, so messages posted during a dispatch are
    // handled in the same call, oldest first.
    while (mReadIndex != mWriteIndex) {
        sCMNetMessageList* entry = mRing[mReadIndex];
        mRing[mReadIndex] = nullptr;
        // The entry leaves the ring before the lock is released, so its slot can be refilled while
        // the message is dispatched. The entry itself stays out of the pool until the dispatch is
        // over.
        mReadIndex = (mReadIndex + 1) % kRingSize;
        NoteWaiting(this, mWriteIndex, mReadIndex);
        // Released during the dispatch so that other threads, and the handlers themselves, can
        // post meanwhile, and so that the data lock is not awaited with the ring lock held.
        mRingLock.unlock();
        SendLocalMessage(entry->mMessage, nullptr);
        mRingLock.lock();
        mPools->ReturnMessage(entry);
        if (!GetProcessMessages())
            break;
    }
    mRingLock.unlock();
}

// Only sets the flag. A running drain sees it after the current message and leaves the rest queued
// in order; switching it on again wakes nobody.
void cCMNet2SystemBase::SetProcessMessages(bool process)
{
    mProcessMessages.store(process ? 1 : 0, std::memory_order_release);
}

// ---- scan lists ----

void cCMNet2SystemBase::AddToTickList(cCMNetObject* object)
{
    {
        QMutexLocker lock(&mObjectListLock);
        mTickList.Add(object);
    }
    // Set without asking the object whether it needs regular ticks; the next tick works that out.
    // The flag must be set before the wake, or a resting tick could wake, find no work and rest
    // again.
    mRegularTicksWanted.store(true, std::memory_order_release);
    WakeActionTick();
}

// A tick holds the same lock while it runs the list, so a call from another thread waits until
// that tick is over. The wanted flag is left alone and corrected by the next tick.
void cCMNet2SystemBase::RemoveFromTickList(cCMNetObject* object)
{
    QMutexLocker lock(&mObjectListLock);
    mTickList.Remove(object);
}

void cCMNet2SystemBase::AddToSecondTickList(cCMNetObject* object)
{
    {
        QMutexLocker lock(&mObjectListLock);
        mSecondTickList.Add(object);
    }
    mRegularTicksWanted.store(true, std::memory_order_release);
    WakeActionTick();
}

void cCMNet2SystemBase::RemoveFromSecondTickList(cCMNetObject* object)
{
    QMutexLocker lock(&mObjectListLock);
    mSecondTickList.Remove(object);
}

// A request is good for one tick, because RunActionTick clears the list after running it. The
// entry and the idle flag change under one lock, so the tick cannot see one without the other.
void cCMNet2SystemBase::AddToDeferredTickList(cCMNetObject* object)
{
    {
        QMutexLocker lock(&mObjectListLock);
        mDeferredTickLists[mDeferredSelector].Add(object);
        mDeferredIdle.store(0, std::memory_order_release);
    }
    WakeActionTick();
}

void cCMNet2SystemBase::RemoveFromDeferredTickList(cCMNetObject* object)
{
    // Both lists are searched because an object may have asked again during its own deferred tick
    // and then be on each of them.
    QMutexLocker lock(&mObjectListLock);
    mDeferredTickLists[0].Remove(object);
    mDeferredTickLists[1].Remove(object);
}

// The regular list runs first, so a deferred request made by one of its objects is served in this
// same tick. Both locks are recursive, which lets ticked objects change the lists or send
// messages.
void cCMNet2SystemBase::RunActionTick()
{
    QMutexLocker data(&mDataLock);
    QMutexLocker lists(&mObjectListLock);
    mTickList.TickAll();
    // The flag is set to idle before the deferred ticks run. A request made during them sets it
    // back to 0 and so survives; setting it afterwards would lose that request.
    if (mDeferredIdle.exchange(1, std::memory_order_acq_rel) == 0) {
        // Requests made from inside these ticks land on the other list, for the next tick.
        cScanList& due = mDeferredTickLists[mDeferredSelector];
        // With the selector at 0, list 0 becomes due and new requests go to list 1. Flipping
        // before TickAll keeps the Clear below from wiping them.
        mDeferredSelector ^= 1;
        due.TickAll();
        due.Clear();
    }
    NoteRegularTicksWanted();
}

void cCMNet2SystemBase::RunSecondTickList()
{
    QMutexLocker data(&mDataLock);
    QMutexLocker lists(&mObjectListLock);
    mSecondTickList.TickAll();
    NoteRegularTicksWanted();
}

// One flag stands for both lists, so each tick must weigh both; judging by its own list alone
// would let the tick rest while the other still had work.
void cCMNet2SystemBase::NoteRegularTicksWanted()
{
    const bool wanted = mTickList.AnyNeedsRegularTicks() || mSecondTickList.AnyNeedsRegularTicks();
    mRegularTicksWanted.store(wanted, std::memory_order_release);
    // A resting tick's occasional round may find work nobody announced.
    if (wanted)
        WakeActionTick();
}

// Reads only atomics, so it can be asked without a lock. The deferred flag is inverted: 0 means
// that a request is waiting.
bool cCMNet2SystemBase::TicksWanted() const
{
    return mRegularTicksWanted.load(std::memory_order_acquire) || mDeferredIdle.load(std::memory_order_acquire) == 0;
}

// ---- inform-list wrappers ----

void cCMNet2SystemBase::AddToInformList(cCMNetObject* object, UBYTE dest, UBYTE param)
{
    AddToInformList(object, dest, param, 0);
}

void cCMNet2SystemBase::RemoveFromInformList(cCMNetObject* object, UBYTE dest, UBYTE param)
{
    RemoveFromInformList(object, dest, param, 0);
}

void cCMNet2SystemBase::AddToInformList(cCMNetObject* object, UBYTE dest, UBYTE param, UWORD channel)
{
    // GetRecipient logs an id out of range and returns null, and the call then does nothing. For
    // an empty slot the registration goes to the null recipient.
    if (cRecipientBase* recipient = GetRecipient(dest))
        recipient->AddToInformList(object, param, channel);
}

void cCMNet2SystemBase::RemoveFromInformList(cCMNetObject* object, UBYTE dest, UBYTE param, UWORD channel)
{
    if (cRecipientBase* recipient = GetRecipient(dest))
        recipient->RemoveFromInformList(object, param, channel);
}

void cCMNet2SystemBase::AddToAllChannelInformList(cCMNetObject* object, UBYTE dest, UBYTE param)
{
    if (cRecipientBase* recipient = GetRecipient(dest))
        recipient->AddToAllChannelInformList(object, param);
}

void cCMNet2SystemBase::RemoveFromAllChannelInformList(cCMNetObject* object, UBYTE dest, UBYTE param)
{
    if (cRecipientBase* recipient = GetRecipient(dest))
        recipient->RemoveFromAllChannelInformList(object, param);
}

// ---- destination table ----

cRecipientBase* cCMNet2SystemBase::GetRecipient(int dest) const
{
    if (dest < 0 || dest >= kNumberOfDestinations) {
        LOG_ERROR("%s - Destination out of range %d", "GetRecipient", dest);
        return nullptr;
    }
    return mDestinations[dest];
}

// Null empties the slot. An owned recipient may stand in one slot only, since each slot deletes
// its own. Inform-list registrations are not carried over from the recipient being replaced. No
// lock is taken here, although dispatch reads the table under the data lock.
void cCMNet2SystemBase::SetRecipient(int dest, cRecipientBase* recipient)
{
    if (dest < 0 || dest >= kNumberOfDestinations) {
        LOG_ERROR("%s - Destination out of range %d", "SetRecipient", dest);
        return;
    }
    cRecipientBase*& slot = mDestinations[dest];
    // Entering the recipient already there must end here, or it would be deleted and then stored
    // again.
    if (slot == recipient)
        return;
    if (IsOwnedRecipient(slot))
        delete slot;
    slot = recipient ? recipient : mNullRecipient;
}

bool cCMNet2SystemBase::IsDestinationValid(int dest) const
{
    return dest >= 0 && dest < kNumberOfDestinations && mDestinations[dest] != mNullRecipient;
}

void cCMNet2SystemBase::DumpDestinations() const
{
    for (int dest = 0; dest < kNumberOfDestinations; ++dest) {
        if (!IsDestinationValid(dest))
            continue;
        std::printf("Dest:%d\n", dest);
        std::fflush(stdout);
        mDestinations[dest]->DumpInformLists();
    }
}

// The session setters only store their flags, so this has to be called after a change for the
// recipients to learn of it.
void cCMNet2SystemBase::NotifyConnectionMode()
{
    QMutexLocker lock(&mDataLock);
    for (int dest = 0; dest < kNumberOfDestinations; ++dest)
        if (IsDestinationValid(dest))
            mDestinations[dest]->SetConnectionMode(GetLocalResponder(), GetSyncSession());
}

void cCMNet2SystemBase::BroadcastNVUpdate(UBYTE kind, ULONG updateType)
{
    if (kind > kMaxNVUpdateKind)
        return;
    // The type is stored low byte first. A finished scene, kind 3 and type 2, gives 0 0 3 2 0 0 0.
    const UBYTE bytes[ParamMsg::kLength] = {
        0, 0, kind, UBYTE(updateType), UBYTE(updateType >> 8), UBYTE(updateType >> 16), UBYTE(updateType >> 24)};
    QMutexLocker lock(&mDataLock);
    // The kept notice spares a recall any allocation; a notice sent from inside another gets its own.
    cCMNetMessage nested;
    cCMNetMessage& notice = mNoticeInUse ? nested : mNotice;
    // Only the call that claimed the kept notice releases it. If a nested call did so, a further
    // one would overwrite the notice the outermost is still passing round. The data lock guards
    // the flag.
    const bool outermost = !mNoticeInUse;
    mNoticeInUse = true;
    notice.SetLength(ParamMsg::kLength);
    notice.mType = 0;
    std::memcpy(notice.GetData(), bytes, sizeof bytes);
    for (int dest = 0; dest < kNumberOfDestinations; ++dest)
        if (IsDestinationValid(dest))
            mDestinations[dest]->NVUpdated(notice);
    if (outermost)
        mNoticeInUse = false;
}

void cCMNet2SystemBase::SetMessageResponder(iEntryPointInterface* responder)
{
    // Setting the same responder again must not delete the one being kept. Null removes the
    // current responder.
    if (responder == mMessageResponder)
        return;
    delete mMessageResponder;
    mMessageResponder = responder;
}

// ---- box information ----

UBYTE cCMNet2SystemBase::GetBoxID() const
{
    return mBoxInfo ? mBoxInfo->GetBoxID() : static_cast<UBYTE>(BOXID_DESK_C3);
}

void cCMNet2SystemBase::SetBoxInfo(int boxID, uint64_t major, UBYTE minor, UBYTE patch, uint64_t revision, UBYTE extra)
{
    // The new id is in place before the maps are reset, so the reset already works with it.
    if (mSocketMapper) {
        mSocketMapper->SetBoxID(ReduceBoxID(boxID));
        mSocketMapper->ResetMaps();
    }
    if (mBoxInfo)
        mBoxInfo->SetBoxInfo(boxID, major, minor, patch, revision, extra, false);
}

// Leaves the socket mapper as it was: only the box information is updated, with its last argument
// marking the mismatch.
void cCMNet2SystemBase::SetMismatchedBoxInfo(int boxID, uint64_t major, UBYTE minor, UBYTE patch, uint64_t revision,
                                             UBYTE extra)
{
    if (mBoxInfo)
        mBoxInfo->SetBoxInfo(boxID, major, minor, patch, revision, extra, true);
}

// ---- process-wide ----

void SetCMNet2System(cCMNet2SystemBase* system)
{
    // The release store pairs with the acquire load in GetCMNet2System, so a thread that sees the
    // pointer also sees the system fully built.
    gSystem.store(system, std::memory_order_release);
    // The way to the console exists from the moment there is a system to feed.
    if (system)
        cNetworkConnection::Instance();
}

cCMNet2SystemBase* GetCMNet2System()
{
    return gSystem.load(std::memory_order_acquire);
}

// Lock and unlock each look up the published system, so it must not be changed between the two
// calls. Without a system both do nothing.
void LockSystemData()
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->DataLock().lock();
}

void UnlockSystemData()
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->DataLock().unlock();
}

void PostMessageToSystem(const cCMNetMessage& message)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->PostMessage(message);
}

void CMNet2Shutdown() {}

bool IsEventLoopRunning()
{
    return gEventLoopRunning.load(std::memory_order_acquire);
}

void SetEventLoopRunning(bool running)
{
    gEventLoopRunning.store(running, std::memory_order_release);
}

// The waker is not owned. It has to stay alive while any thread may still call WakeActionTick;
// null detaches it.
void SetActionTickWaker(iActionTickWaker* waker)
{
    gActionTickWaker.store(waker, std::memory_order_release);
}

void WakeActionTick()
{
    if (iActionTickWaker* waker = gActionTickWaker.load(std::memory_order_acquire))
        waker->Wake();
}

// Waits for a signal in progress, so once this returns the previous condition is no longer being
// signalled. A thread asleep on that condition is not moved to the new one.
void SetSyscallWaitCondition(QWaitCondition* condition)
{
    QMutexLocker signal(&gSyscallSignalMutex);
    gSyscallWaitCondition.store(condition, std::memory_order_release);
}

QWaitCondition* GetSyscallWaitCondition()
{
    return gSyscallWaitCondition.load(std::memory_order_acquire);
}

// A message leaves the count when its dispatch starts, so the one being handled is not included.
ULONG GetNumberOfMessagesInBuffer()
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return 0;
    QMutexLocker lock(&gWaitingMutex);
    const auto found = gWaiting.find(system);
    return found == gWaiting.end() ? 0 : found->second;
}

void WakeSyscallThread()
{
    {
        QMutexLocker lock(&gSyscallWaitMutex);
        // A wake not yet taken covers this one; a thread that is not asleep sees the flag before it
        // sleeps again.
        const bool signal = !gSyscallWakePending && gSyscallWaiting;
        // Set even when nobody sleeps, so the next wait returns at once. Of three posts during one
        // sleep, the first signals and the other two find the flag already set.
        gSyscallWakePending = true;
        if (!signal)
            return;
    }
    // Signalled once the wait mutex is free, so the woken thread does not wake only to block on it.
    QMutexLocker signal(&gSyscallSignalMutex);
    if (QWaitCondition* condition = GetSyscallWaitCondition())
        condition->wakeOne();
}

// The loop guards against wake-ups without a cause. Clearing running does not end a sleep by
// itself: whoever clears it must also call WakeSyscallThread. Without a condition it returns at
// once.
void WaitForSyscallWake(const std::atomic<bool>& running)
{
    QMutexLocker lock(&gSyscallWaitMutex);
    QWaitCondition* condition = GetSyscallWaitCondition();
    while (condition && !gSyscallWakePending && running.load(std::memory_order_acquire)) {
        gSyscallWaiting = true;
        condition->wait(&gSyscallWaitMutex);
        gSyscallWaiting = false;
    }
    // One wake can stand for many posts, so the caller must drain the whole ring after this
    // returns, not take a single message.
    gSyscallWakePending = false;
}
