// The process-wide protocol core: destination table, message ring and pools, dispatch by message
// type under the data lock, scan lists and the destination-0 parameters.
#pragma once

#include "KXTypes.h"
#include "RecipientBase.h"
#include "RegistryDest.h"
#include "ScanList.h"

#include <QRecursiveMutex>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class cBoxInfo;
class cCMNetMessagePool;
class cNullRecipient;
class cSocketMapperObjectBase;
class QWaitCondition;
struct sCMNetMessageList;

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

    QRecursiveMutex mDataLock;
    QRecursiveMutex mRingLock;
    QRecursiveMutex mObjectListLock;

    cScanList mTickList;
    cScanList mSecondTickList;
    cScanList mDeferredTickLists[2];
    UBYTE mDeferredSelector = 0;
    std::atomic<UBYTE> mDeferredIdle{0};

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
};

// Process-wide access. Publishing a system also creates the network connection manager.
void SetCMNet2System(cCMNet2SystemBase* system);
cCMNet2SystemBase* GetCMNet2System();
void LockSystemData();
void UnlockSystemData();
void PostMessageToSystem(const cCMNetMessage& message);
void CMNet2Shutdown();

bool IsEventLoopRunning();
void SetEventLoopRunning(bool running);

// Messages waiting for the system-call thread, as the action tick weighs them; always 0.
ULONG GetNumberOfMessagesInBuffer();

// The condition the system-call thread sleeps on; every post wakes it.
void SetSyscallWaitCondition(QWaitCondition* condition);
QWaitCondition* GetSyscallWaitCondition();
// Marks a wake pending and wakes the system-call thread. Both sides take one mutex, so a wake that
// comes between a drain and the next wait is not lost.
void WakeSyscallThread();
// The system-call thread's sleep: returns once a wake is pending (and consumes it) or running is false.
void WaitForSyscallWake(const std::atomic<bool>& running);
