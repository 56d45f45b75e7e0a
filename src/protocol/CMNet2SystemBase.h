// The process-wide protocol core: destination table, message ring and pools, dispatch by message
// type under the data lock, scan lists and the destination-0 parameters.
#pragma once

#include "CMNetMessage.h"
#include "KXTypes.h"
#include "MessageTypes.h"
#include "RecipientBase.h"
#include "RegistryDest.h"
#include "ScanList.h"

#include <QRecursiveMutex>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

class cBoxInfo;
class cCMNetMessagePool;
class cNullRecipient;
class cSocketMapperObjectBase;
class QWaitCondition;
struct sCMNetMessageList;
struct sNVData;

// Destination-0 parameters that the core answers itself.
enum eBaseParam : UBYTE {
    PARAM_BASE_INIT = 0,
    PARAM_BASE_SHOW_RECALL = 2,
    PARAM_BASE_SCENE_RECALL = 3,
    PARAM_BASE_LIB_RECALL = 4,
    PARAM_BASE_PASTE = 5,
    PARAM_BASE_USER_LOGIN = 6,
    PARAM_BASE_NAMECOLOUR = 7,
    PARAM_BASE_GANG = 8,
    PARAM_BASE_ACTION_TICK = 12,
    PARAM_BASE_SECOND_TICK = 13,
    PARAM_BASE_NV_UPDATE = 19,
};

// Update types of an update notice (bytes 3-6 of the type-0 notice that NVUpdated receives).
enum eNVUpdateType : ULONG {
    NV_UPDATE_POWERON = 0,
    NV_UPDATE_SHOW = 1,
    NV_UPDATE_SCENE = 2,
    NV_UPDATE_MIXERCONFIG = 3,
};

class cCMNet2SystemBase : public cRecipientBase
{
public:
    static constexpr std::size_t kParams = 30;
    static constexpr std::size_t kChannels = 300;
    static constexpr uint32_t kRingSize = 2058;

    // Takes ownership of all four objects.
    cCMNet2SystemBase(cNVDataBase* liveRecord, cNVDataBase* referenceRecord, cBoxInfo* boxInfo,
                      cSocketMapperObjectBase* socketMapper);
    ~cCMNet2SystemBase() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cCMNet2SystemBase"; }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override = 0;
    void Inform(cCMNetMessage& message, cCMNetObject* source) override = 0;

    // Returns once no dispatch is running.
    virtual void WaitForDataLock();
    // Message types the core does not route; answers whether it took the message.
    virtual bool SendUnhandledLocalMessage(cCMNetMessage& message, cCMNetObject* source);
    virtual void RecallResult(bool ok, const char* text);

    // State-record recall; each takes the data lock, which the callers normally hold already.
    // A whole show image: refused (logged, false, live record and destinations untouched) when its
    // checksum fails or when convert(image bytes, bool* valid) yields no valid record; otherwise the
    // converted record is recalled as below.
    template <typename Convert> bool RecallShow(const char* image, Convert convert, bool withPowerOn);
    // After the version check the record becomes the live one, gets its post-import fix-up and every
    // present destination is told: power-on (when asked), then the two show notices.
    bool RecallShow(const sNVData& record, bool withPowerOn);
    // Merges a valid scene of a compatible version under the recall filters and tells every destination.
    bool RecallScene(const cNVDataBase* scene);
    static const char* NVUpdateTypeName(ULONG updateType);

    // Dispatch. A null source: from the console or a responder. Otherwise made here, bound for the console.
    void SendLocalMessage(cCMNetMessage& message, cCMNetObject* source);
    void AddMessageToMessageBuffer(const cCMNetMessage& message);
    void PostMessage(const cCMNetMessage& message);
    void ProcessMessageBuffer();
    void SetProcessMessages(bool process);
    bool GetProcessMessages() const { return mProcessMessages.load(std::memory_order_acquire) != 0; }
    // Straight to the recipient of byte 1, no lock, no type check.
    void DeliverToDestination(cCMNetMessage& message);

    // Scan lists; every operation takes the object-list lock.
    void AddToTickList(cCMNetObject* object);
    void RemoveFromTickList(cCMNetObject* object);
    void AddToSecondTickList(cCMNetObject* object);
    void RemoveFromSecondTickList(cCMNetObject* object);
    void AddToDeferredTickList(cCMNetObject* object);
    void RemoveFromDeferredTickList(cCMNetObject* object);
    void RunActionTick();
    void RunSecondTickList();
    // Whether the action tick has work: a requested tick, or a listed object that needs regular ticks
    // (as the last tick found it, or listed since). False lets the tick rest.
    bool TicksWanted() const;

    // Inform-list wrappers by destination; callers hold the data lock.
    void AddToInformList(cCMNetObject* object, UBYTE dest, UBYTE param);
    void RemoveFromInformList(cCMNetObject* object, UBYTE dest, UBYTE param);
    void AddToInformList(cCMNetObject* object, UBYTE dest, UBYTE param, UWORD channel);
    void RemoveFromInformList(cCMNetObject* object, UBYTE dest, UBYTE param, UWORD channel);
    void AddToAllChannelInformList(cCMNetObject* object, UBYTE dest, UBYTE param);
    void RemoveFromAllChannelInformList(cCMNetObject* object, UBYTE dest, UBYTE param);

    // Destination table.
    cRecipientBase* GetRecipient(int dest) const;
    // Enters a recipient into a slot and takes ownership; the slot's previous owned recipient is deleted.
    void SetRecipient(int dest, cRecipientBase* recipient);
    bool IsDestinationValid(int dest) const;
    void DumpDestinations() const;

    // The offline message responder, offered every locally made parameter message; owned.
    void SetMessageResponder(iEntryPointInterface* responder);
    iEntryPointInterface* GetMessageResponder() const { return mMessageResponder; }

    // Session flags.
    void SetLocalResponder(bool on) { mLocalResponder = on ? 1 : 0; }
    bool GetLocalResponder() const { return mLocalResponder != 0; }
    void SetSyncSession(bool on) { mSync = on ? 1 : 0; }
    bool GetSyncSession() const { return mSync != 0; }
    void SetAcceptMessages(bool on) { mAccept = on ? 1 : 0; }
    bool GetAcceptMessages() const { return mAccept != 0; }
    // Tells every present destination both session flags.
    void NotifyConnectionMode();
    // Passes an update notice (byte 2 the kind, bytes 3-6 the update type) to NVUpdated of every present
    // destination in id order; a kind above kMaxNVUpdateKind does nothing.
    void BroadcastNVUpdate(UBYTE kind, ULONG updateType);
    static constexpr UBYTE kMaxNVUpdateKind = 11;

    // Box information.
    UBYTE GetBoxID() const;
    void SetBoxInfo(int boxID, uint64_t major, UBYTE minor, UBYTE patch, uint64_t revision, UBYTE extra);
    void SetMismatchedBoxInfo(int boxID, uint64_t major, UBYTE minor, UBYTE patch, uint64_t revision, UBYTE extra);
    cBoxInfo* GetBoxInfo() const { return mBoxInfo; }

    cNVDataBase* GetReferenceRecord() const { return mReferenceRecord; }
    cSocketMapperObjectBase* GetSocketMapper() const { return mSocketMapper; }
    const cCMNetMessagePool& GetMessagePool() const { return *mPools; }

    QRecursiveMutex& DataLock() { return mDataLock; }

protected:
    void Initialise();

private:
    bool IsOwnedRecipient(const cRecipientBase* recipient) const;
    // After a tick, under both locks: whether a listed object needs the next ticks.
    void NoteRegularTicksWanted();
    // The checksum test of a show image against the reference record; logs a failure.
    bool ShowImageChecksumMatches(const UBYTE* image) const;
    bool RecallConvertedShow(const sNVData& record, bool valid, bool withPowerOn);
    bool IsShowVersionCompatible(const sNVData& record) const;
    bool InstallShow(const sNVData& record, bool withPowerOn);

    QRecursiveMutex mDataLock;
    QRecursiveMutex mRingLock;
    QRecursiveMutex mObjectListLock;

    cScanList mTickList;
    cScanList mSecondTickList;
    cScanList mDeferredTickLists[2];
    UBYTE mDeferredSelector = 0;
    std::atomic<UBYTE> mDeferredIdle{0};
    std::atomic<bool> mRegularTicksWanted{true};

    std::array<sCMNetMessageList*, kRingSize> mRing{};
    uint32_t mWriteIndex = 0;
    uint32_t mReadIndex = 0;
    UBYTE mPoolsFullReported = 0;
    UBYTE mRingFullReported = 0;
    std::unique_ptr<cCMNetMessagePool> mPools;
    std::atomic<UBYTE> mProcessMessages{0};

    std::array<cRecipientBase*, kNumberOfDestinations> mDestinations{};
    cNVDataBase* mReferenceRecord;
    cSocketMapperObjectBase* mSocketMapper;
    cNullRecipient* mNullRecipient = nullptr;
    iEntryPointInterface* mMessageResponder = nullptr;
    UBYTE mLocalResponder = 1;
    UBYTE mSync = 0;
    UBYTE mAccept = 0;
    cBoxInfo* mBoxInfo;
    cCMNetMessage mNotice{static_cast<uint32_t>(ParamMsg::kLength), 0};
    bool mNoticeInUse = false;
};

template <typename Convert> bool cCMNet2SystemBase::RecallShow(const char* image, Convert convert, bool withPowerOn)
{
    const auto* bytes = reinterpret_cast<const UBYTE*>(image);
    if (!ShowImageChecksumMatches(bytes))
        return false;
    using tRecord = std::remove_cvref_t<std::invoke_result_t<Convert&, const UBYTE*, bool*>>;
    bool valid = false;
    // On the heap: a whole record is too large for a worker thread's stack.
    const std::unique_ptr<tRecord> record(new tRecord(convert(bytes, &valid)));
    return RecallConvertedShow(*record, valid, withPowerOn);
}

// Process-wide access. Publishing a system also creates the network connection manager.
void SetCMNet2System(cCMNet2SystemBase* system);
cCMNet2SystemBase* GetCMNet2System();
void LockSystemData();
void UnlockSystemData();
void PostMessageToSystem(const cCMNetMessage& message);
void CMNet2Shutdown();

bool IsEventLoopRunning();
void SetEventLoopRunning(bool running);

// Messages waiting in the published system's ring for the system-call thread, as the action tick and
// the offline meter replay weigh them; 0 without a system.
ULONG GetNumberOfMessagesInBuffer();

// The action tick that rests while it has no work, and its wake from any thread: a tick request or an
// object's work starting outside a tick calls it. Allocation-free while the tick runs.
class iActionTickWaker
{
public:
    virtual ~iActionTickWaker() = default;
    virtual void Wake() = 0;
};
void SetActionTickWaker(iActionTickWaker* waker);
void WakeActionTick();

// The condition the system-call thread sleeps on; every post wakes it.
void SetSyscallWaitCondition(QWaitCondition* condition);
QWaitCondition* GetSyscallWaitCondition();
// Marks a wake pending and, when the system-call thread sleeps and no wake is pending yet, wakes it.
// Both sides take one mutex, so a wake that comes between a drain and the next wait is not lost.
void WakeSyscallThread();
// The system-call thread's sleep: returns once a wake is pending (and consumes it) or running is false.
void WaitForSyscallWake(const std::atomic<bool>& running);
