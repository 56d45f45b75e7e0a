// Console handshake: the step table run by the action tick and the reply table run by the entry point.
#include "CMNet2RvDiscoveryObjectBase.h"

#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLink.h"
#include "ConsoleLog.h"
#include "HandshakeFormat.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "NVUpdateMessage.h"
#include "OTAImageFolder.h"
#include "ProtocolUnits.h"
#include "RecipientBase.h"
#include "SceneMessages.h"

#include <QMutexLocker>

#include <algorithm>
#include <array>

using namespace HandshakeFormat;

namespace {

// Runs the console handshake as a state machine driven from two sides. ActionTick() looks up the
// current state in kSteps and sends a request, counts down a wait or moves on; EntrypointMessage()
// matches an incoming message against kReplies and moves the state out of its wait. Both sides
// share mDiscoveryState, guarded by mStateMutex. BeginDiscovery() starts a run, which ends in
// DISCOVERY_IDLE after completion or a timeout, in DISCOVERY_FAILED after a refusal, or in
// DISCOVERY_OTA_MODE for a firmware update.
enum eRequest : int {
    REQUEST_DISCOVERY,
    REQUEST_USERS,
    REQUEST_ADMISSION,
    REQUEST_SOCKET_MAPS,
    REQUEST_MIDI_STRIPS,
    REQUEST_SCENE_CACHE,
    REQUEST_LIBRARY_CACHE,
    REQUEST_PROCESSING_LIBRARY,
    REQUEST_FX_LIBRARY,
    REQUEST_DRIVE_INFO,
    REQUEST_USB_HOST,
    REQUEST_STEREO_LIST,
    REQUEST_MULTITRACK_LIST,
    REQUEST_STATUS,
    REQUEST_SCENE_SYNC,
    NUMBER_OF_REQUESTS,
};

// A long request of its own type, or a pull: a parameter message that names its destination as both
// source and target, or one that its destination's own builder makes.
struct sRequest {
    // Selects the form in SendRequest(): true sends mType as a long frame and ignores mDest and
    // mParam, false sends a parameter message.
    bool mLong;
    UBYTE mType;
    UBYTE mDest;
    UBYTE mParam;
    // When set, it makes the whole message and SendRequest() reads no other field of the row.
    void (*mBuild)(cCMNetMessage&) = nullptr;
};

constexpr sRequest LongRequest(UBYTE type)
{
    return {true, type, 0, 0};
}

constexpr sRequest Pull(UBYTE dest, UBYTE param)
{
    return {false, MV_MT_PARAM, dest, param};
}

constexpr sRequest BuiltPull(void (*build)(cCMNetMessage&))
{
    return {false, MV_MT_PARAM, 0, 0, build};
}

// Indexed by eRequest, so the rows must keep the order of the enum. The compiler does not check
// this: swapped rows would send the wrong request, and a missing last row would become a zeroed
// one.
constexpr std::array<sRequest, NUMBER_OF_REQUESTS> kRequests = {
    LongRequest(kDiscoveryRequest),
    LongRequest(kUsersSyncRequest),
    LongRequest(kAdmissionRequest),
    LongRequest(kSocketMapSyncRequest),
    LongRequest(kMidiStripSyncRequest),
    BuiltPull(&BuildSceneCachePullMessage),
    Pull(DEST_LIBRARYMANAGER, kLibraryCachePull),
    Pull(DEST_LIBRARYMANAGER, kProcessingLibraryPull),
    Pull(DEST_LIBRARYMANAGER, kFXLibraryPull),
    Pull(DEST_KXUDRIVE_HOST, kDriveInfoPull),
    Pull(DEST_KXUDRIVE_HOST, kUSBHostPull),
    Pull(DEST_KXDRIVE_STEREO, kRecordListPull),
    Pull(DEST_KXDRIVE_MULTITRACK, kRecordListPull),
    BuiltPull(&BuildSceneManagerStatusPullMessage),
    LongRequest(kSceneSyncRequest),
};

// Where the replies arrive, in registration order: the destination-0 inform lists of the replies that
// are not parameter messages, then the pull replies.
struct sReplyEntrypoint {
    eRegistryDest mDest;
    UBYTE mParam;
};

// The constructor registers every row. A reply added to kReplies needs its arrival point here too;
// otherwise it never reaches EntrypointMessage() and its wait runs into the timeout.
constexpr sReplyEntrypoint kEntrypoints[] = {
    {DEST_REGISTRY, REGISTRY_INFORM_DISCOVERY_REPLY},
    {DEST_REGISTRY, REGISTRY_INFORM_USERS},
    {DEST_REGISTRY, REGISTRY_INFORM_ADMISSION_REPLY},
    {DEST_REGISTRY, REGISTRY_INFORM_SOCKET_MAPS},
    {DEST_REGISTRY, REGISTRY_INFORM_MIDI_STRIPS},
    {DEST_REGISTRY, REGISTRY_INFORM_SYNC_REPLY},
    {DEST_SCENEMANAGER, kSceneCacheReply},
    {DEST_SCENEMANAGER, kSceneManagerStatusReply},
    {DEST_LIBRARYMANAGER, kLibraryCacheReply},
    {DEST_LIBRARYMANAGER, kProcessingLibraryReply},
    {DEST_LIBRARYMANAGER, kFXLibraryReply},
    {DEST_KXDRIVE_STEREO, kStereoRecordListReply},
    {DEST_KXDRIVE_MULTITRACK, kMultitrackRecordListReply},
    {DEST_KXUDRIVE_HOST, kDriveInfoReply},
    {DEST_KXUDRIVE_HOST, kUSBHostReply},
};

// BOXID_DESK_C4 is not listed, so a console that reports it ends in DISCOVERY_ERROR_BOX_ID before
// its version is compared.
constexpr UBYTE kAcceptedBoxIDs[] = {BOXID_DESK_A1, BOXID_DESK_A2, BOXID_DESK_A3, BOXID_DESK_A4,
                                     BOXID_DESK_C1, BOXID_DESK_C2, BOXID_DESK_C3};

bool IsAcceptedBoxID(UBYTE boxID)
{
    // An ID must pass both the bound and the list, so accepting one above BOXID_DESK_C3 means
    // changing both.
    return boxID <= BOXID_DESK_C3 &&
           std::find(std::begin(kAcceptedBoxIDs), std::end(kAcceptedBoxIDs), boxID) != std::end(kAcceptedBoxIDs);
}

// The action decides where the next state comes from: STEP_SEND and STEP_ADVANCE take it from the
// row's mNext, while the code behind the other actions chooses it.
enum eStepAction {
    STEP_START,
    STEP_SEND,
    STEP_WAIT,
    STEP_ADVANCE,
    STEP_CHECK_REPLY,
    STEP_SEND_FILTER,
    STEP_SESSION_END,
    STEP_COMPLETE,
};

} // namespace

struct sHandshakeStep {
    int mState;
    eStepAction mAction;
    // Index into kRequests, read for STEP_SEND only; the 0 in other rows has no meaning.
    int mRequest = 0;
    // How many ticks the wait after a STEP_SEND lasts. It must be at least 1, because
    // TickTimeout() ends a wait on the tick that finds the count at 1.
    UWORD mTimeout = 0;
    int mNext = DISCOVERY_IDLE;
    // Reported when a STEP_WAIT row times out, and given by WaitingErrorCode() while the wait
    // lasts.
    int mErrorCode = 0;
};

namespace {

using tStep = sHandshakeStep;

constexpr tStep Do(int state, eStepAction action)
{
    return {state, action};
}

constexpr tStep Send(int state, int request, UWORD timeout, int next)
{
    return {state, STEP_SEND, request, timeout, next};
}

// The row holds no timeout because the step that sent the request has already loaded the count.
// Its next state is not read either: TickTimeout() sets idle itself, and a reply brings its own
// next state from kReplies.
constexpr tStep Wait(int state, int errorCode)
{
    return {state, STEP_WAIT, 0, 0, DISCOVERY_IDLE, errorCode};
}

// Lets a reply handler do no more than change the state; the next request then leaves from a later
// action tick instead of from inside the handling of the reply.
constexpr tStep Advance(int state, int next)
{
    return {state, STEP_ADVANCE, 0, 0, next};
}

// One row per state that does something on a tick; idle, failed and firmware-update states do nothing.
constexpr tStep kSteps[] = {
    Do(DISCOVERY_START, STEP_START),
    Wait(DISCOVERY_WAIT_DISCOVERY_REPLY, DISCOVERY_ERROR_DISCOVERY_TIMEOUT),
    Do(DISCOVERY_CHECK_REPLY, STEP_CHECK_REPLY),
    Send(DISCOVERY_SEND_USERS, REQUEST_USERS, kShortTimeout, DISCOVERY_WAIT_USERS),
    Wait(DISCOVERY_WAIT_USERS, DISCOVERY_ERROR_USERS_TIMEOUT),
    Advance(DISCOVERY_USERS_RECEIVED, DISCOVERY_SEND_ADMISSION),
    Send(DISCOVERY_SEND_ADMISSION, REQUEST_ADMISSION, kShortTimeout, DISCOVERY_WAIT_ADMISSION),
    Wait(DISCOVERY_WAIT_ADMISSION, DISCOVERY_ERROR_ADMISSION_TIMEOUT),
    Do(DISCOVERY_SEND_FILTER, STEP_SEND_FILTER),
    Send(DISCOVERY_SEND_SOCKET_MAPS, REQUEST_SOCKET_MAPS, kLongTimeout, DISCOVERY_WAIT_SOCKET_MAPS),
    Wait(DISCOVERY_WAIT_SOCKET_MAPS, DISCOVERY_ERROR_SOCKET_MAPS_TIMEOUT),
    Advance(DISCOVERY_SOCKET_MAPS_RECEIVED, DISCOVERY_SEND_MIDI_STRIPS),
    Send(DISCOVERY_SEND_MIDI_STRIPS, REQUEST_MIDI_STRIPS, kShortTimeout, DISCOVERY_WAIT_MIDI_STRIPS),
    Wait(DISCOVERY_WAIT_MIDI_STRIPS, DISCOVERY_ERROR_MIDI_STRIPS_TIMEOUT),
    Advance(DISCOVERY_MIDI_STRIPS_RECEIVED, DISCOVERY_SEND_SCENE_CACHE),
    Send(DISCOVERY_SEND_SCENE_CACHE, REQUEST_SCENE_CACHE, kLongTimeout, DISCOVERY_WAIT_SCENE_CACHE),
    Wait(DISCOVERY_WAIT_SCENE_CACHE, DISCOVERY_ERROR_SCENE_CACHE_TIMEOUT),
    Advance(DISCOVERY_SCENE_CACHE_RECEIVED, DISCOVERY_SEND_LIBRARY_CACHE),
    Send(DISCOVERY_SEND_LIBRARY_CACHE, REQUEST_LIBRARY_CACHE, kLongTimeout, DISCOVERY_WAIT_LIBRARY_CACHE),
    Wait(DISCOVERY_WAIT_LIBRARY_CACHE, DISCOVERY_ERROR_LIBRARY_CACHE_TIMEOUT),
    Advance(DISCOVERY_LIBRARY_CACHE_RECEIVED, DISCOVERY_SEND_PROCESSING_LIBRARY),
    Send(DISCOVERY_SEND_PROCESSING_LIBRARY, REQUEST_PROCESSING_LIBRARY, kLongTimeout,
         DISCOVERY_WAIT_PROCESSING_LIBRARY),
    Wait(DISCOVERY_WAIT_PROCESSING_LIBRARY, DISCOVERY_ERROR_PROCESSING_LIBRARY_TIMEOUT),
    Advance(DISCOVERY_PROCESSING_LIBRARY_RECEIVED, DISCOVERY_SEND_FX_LIBRARY),
    Send(DISCOVERY_SEND_FX_LIBRARY, REQUEST_FX_LIBRARY, kLongTimeout, DISCOVERY_WAIT_FX_LIBRARY),
    Wait(DISCOVERY_WAIT_FX_LIBRARY, DISCOVERY_ERROR_FX_LIBRARY_TIMEOUT),
    Do(DISCOVERY_FX_LIBRARY_RECEIVED, STEP_SESSION_END),
    Send(DISCOVERY_SEND_DRIVE_INFO, REQUEST_DRIVE_INFO, kLongTimeout, DISCOVERY_WAIT_DRIVE_INFO),
    Wait(DISCOVERY_WAIT_DRIVE_INFO, DISCOVERY_ERROR_DRIVE_INFO_TIMEOUT),
    Advance(DISCOVERY_DRIVE_INFO_RECEIVED, DISCOVERY_SEND_USB_HOST),
    Send(DISCOVERY_SEND_USB_HOST, REQUEST_USB_HOST, kLongTimeout, DISCOVERY_WAIT_USB_HOST),
    Wait(DISCOVERY_WAIT_USB_HOST, DISCOVERY_ERROR_USB_HOST_TIMEOUT),
    Advance(DISCOVERY_USB_HOST_RECEIVED, DISCOVERY_SEND_STEREO_LIST),
    Send(DISCOVERY_SEND_STEREO_LIST, REQUEST_STEREO_LIST, kLongTimeout, DISCOVERY_WAIT_STEREO_LIST),
    Wait(DISCOVERY_WAIT_STEREO_LIST, DISCOVERY_ERROR_STEREO_LIST_TIMEOUT),
    Advance(DISCOVERY_STEREO_LIST_RECEIVED, DISCOVERY_SEND_MULTITRACK_LIST),
    Send(DISCOVERY_SEND_MULTITRACK_LIST, REQUEST_MULTITRACK_LIST, kLongTimeout, DISCOVERY_WAIT_MULTITRACK_LIST),
    Wait(DISCOVERY_WAIT_MULTITRACK_LIST, DISCOVERY_ERROR_MULTITRACK_LIST_TIMEOUT),
    Advance(DISCOVERY_MULTITRACK_LIST_RECEIVED, DISCOVERY_SEND_STATUS),
    Send(DISCOVERY_SEND_STATUS, REQUEST_STATUS, kShortTimeout, DISCOVERY_WAIT_STATUS),
    Wait(DISCOVERY_WAIT_STATUS, DISCOVERY_ERROR_STATUS_TIMEOUT),
    Advance(DISCOVERY_STATUS_RECEIVED, DISCOVERY_SEND_SCENE_SYNC),
    Send(DISCOVERY_SEND_SCENE_SYNC, REQUEST_SCENE_SYNC, kLongTimeout, DISCOVERY_WAIT_SCENE_SYNC),
    Wait(DISCOVERY_WAIT_SCENE_SYNC, DISCOVERY_ERROR_SCENE_SYNC_TIMEOUT),
    Advance(DISCOVERY_SCENE_SYNC_RECEIVED, DISCOVERY_COMPLETE),
    Do(DISCOVERY_COMPLETE, STEP_COMPLETE),
};

// Null means that the state has no row. ActionTick() then does nothing and NeedsRegularTicks() is
// false, which is how idle, failed and firmware-update states come to rest.
const tStep* FindStep(int state)
{
    for (const tStep& step : kSteps)
        if (step.mState == state)
            return &step;
    return nullptr;
}

} // namespace

// A reply: a message type, or for a parameter message its destination and parameter; the state it is
// awaited in and the one it leads to; the name its out-of-turn log line gives it.
struct sHandshakeReply {
    UBYTE mType;
    UBYTE mDest;
    UBYTE mParam;
    // The one state in which this reply may move the handshake; in any other it is logged as
    // unexpected.
    int mExpected;
    // Taken when the reply is good; HandleReply() uses DISCOVERY_FAILED instead for a refused
    // admission or a refused state image.
    int mNext;
    // Used for log text only and not unique: the drive-info and USB-host replies carry the same
    // name.
    const char* mName;
};

namespace {

using tReply = sHandshakeReply;

constexpr tReply kReplies[] = {
    {MV_MT_DISCOVERY_REPLY, 0, 0, DISCOVERY_WAIT_DISCOVERY_REPLY, DISCOVERY_CHECK_REPLY, "MV_MT_DISCOVERY_REPLY"},
    {MV_MT_USERS_SYNC_REPLY, 0, 0, DISCOVERY_WAIT_USERS, DISCOVERY_USERS_RECEIVED, "MV_MT_USERS_SYNC_REPLY"},
    {MV_MT_ADMISSION_REPLY, 0, 0, DISCOVERY_WAIT_ADMISSION, DISCOVERY_SEND_FILTER, "MV_MT_FEATURE_SET_REPLY"},
    {MV_MT_SOCKET_MAPPER_SYNC_REPLY, 0, 0, DISCOVERY_WAIT_SOCKET_MAPS, DISCOVERY_SOCKET_MAPS_RECEIVED,
     "MV_MT_SOCKET_MAPPER_SYNC_REPLY"},
    {MV_MT_MIDI_STRIP_SYNC_REPLY, 0, 0, DISCOVERY_WAIT_MIDI_STRIPS, DISCOVERY_MIDI_STRIPS_RECEIVED,
     "MV_MT_MIDI_STRIP_SYNC_REPLY"},
    {MV_MT_PARAM, DEST_SCENEMANAGER, kSceneCacheReply, DISCOVERY_WAIT_SCENE_CACHE, DISCOVERY_SCENE_CACHE_RECEIVED,
     "PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY"},
    {MV_MT_PARAM, DEST_LIBRARYMANAGER, kLibraryCacheReply, DISCOVERY_WAIT_LIBRARY_CACHE,
     DISCOVERY_LIBRARY_CACHE_RECEIVED, "PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY"},
    {MV_MT_PARAM, DEST_LIBRARYMANAGER, kProcessingLibraryReply, DISCOVERY_WAIT_PROCESSING_LIBRARY,
     DISCOVERY_PROCESSING_LIBRARY_RECEIVED, "PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY"},
    {MV_MT_PARAM, DEST_LIBRARYMANAGER, kFXLibraryReply, DISCOVERY_WAIT_FX_LIBRARY, DISCOVERY_FX_LIBRARY_RECEIVED,
     "PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY"},
    {MV_MT_PARAM, DEST_KXUDRIVE_HOST, kDriveInfoReply, DISCOVERY_WAIT_DRIVE_INFO, DISCOVERY_DRIVE_INFO_RECEIVED,
     "STATE_WAITING_KXDRIVEINFO_PULL_REPLY"},
    {MV_MT_PARAM, DEST_KXUDRIVE_HOST, kUSBHostReply, DISCOVERY_WAIT_USB_HOST, DISCOVERY_USB_HOST_RECEIVED,
     "STATE_WAITING_KXDRIVEINFO_PULL_REPLY"},
    {MV_MT_PARAM, DEST_KXDRIVE_STEREO, kStereoRecordListReply, DISCOVERY_WAIT_STEREO_LIST,
     DISCOVERY_STEREO_LIST_RECEIVED, "PARAM_KXD_HOST_STEREO_REC_REMOTE_PULL_REPLY"},
    {MV_MT_PARAM, DEST_KXDRIVE_MULTITRACK, kMultitrackRecordListReply, DISCOVERY_WAIT_MULTITRACK_LIST,
     DISCOVERY_MULTITRACK_LIST_RECEIVED, "PARAM_KXD_HOST_MULTI_REMOTE_PULL_REPLY"},
    {MV_MT_PARAM, DEST_SCENEMANAGER, kSceneManagerStatusReply, DISCOVERY_WAIT_STATUS, DISCOVERY_STATUS_RECEIVED,
     "PARAM_SCENEMANAGER_STATUS_PULL_REPLY"},
    {MV_MT_SYNC_REPLY, 0, 0, DISCOVERY_WAIT_SCENE_SYNC, DISCOVERY_SCENE_SYNC_RECEIVED, "MV_MT_SYNC_REPLY"},
};

const tReply* FindReply(const cCMNetMessage& message)
{
    const bool param = message.mType == MV_MT_PARAM;
    // The destination and parameter are read below, so the message must reach past the parameter's
    // offset; a shorter one matches no reply.
    if (param && message.GetLength() <= ParamMsg::kParam)
        return nullptr;
    for (const tReply& reply : kReplies) {
        if (reply.mType != message.mType)
            continue;
        // Other types are matched by type alone. Parameter messages share one type, so the
        // destination and the parameter must both agree: DEST_LIBRARYMANAGER alone has three
        // replies that differ only in the parameter.
        if (!param ||
            (reply.mDest == message.At(ParamMsg::kTargetDest) && reply.mParam == message.At(ParamMsg::kParam)))
            return &reply;
    }
    return nullptr;
}

} // namespace

cCMNet2RvDiscoveryObjectBase::cCMNet2RvDiscoveryObjectBase(int sessionKind)
    : cCMNet2DiscoveryObjectBase(sessionKind), mTimeout(kShortTimeout)
{
    // Registered once, whatever the state, so replies can arrive when none is awaited;
    // HandleReply() sorts those out by the state.
    for (const sReplyEntrypoint& entry : kEntrypoints)
        AddEntrypoint(entry.mDest, entry.mParam, 0);
}

cCMNet2RvDiscoveryObjectBase::~cCMNet2RvDiscoveryObjectBase() = default;

// Only sets the state; the next tick runs StartHandshake() and sends the first request. The
// current state is not checked, so a call during a run starts it again from the beginning.
void cCMNet2RvDiscoveryObjectBase::BeginDiscovery()
{
    SetDiscoveryState(DISCOVERY_START);
}

// Gives a snapshot that another thread may outdate at once. To change the state only if it still
// has a certain value, use MoveDiscoveryState() rather than a read followed by a set.
int cCMNet2RvDiscoveryObjectBase::DiscoveryState() const
{
    QMutexLocker lock(&mStateMutex);
    return mDiscoveryState;
}

// Sets the state whatever it was before; replies go through MoveDiscoveryState() instead.
void cCMNet2RvDiscoveryObjectBase::SetDiscoveryState(int state)
{
    {
        QMutexLocker lock(&mStateMutex);
        mDiscoveryState = state;
    }
    // Done after the lock is released, since the tick it asks for reads the state under the same
    // mutex. A state without a row has nothing to run and wakes nobody.
    if (FindStep(state))
        WakeActionTick();
}

// Waiting states count as well as sending ones, because their timeouts are counted in ticks.
bool cCMNet2RvDiscoveryObjectBase::NeedsRegularTicks() const
{
    return FindStep(DiscoveryState()) != nullptr;
}

// Tests and changes the state under one lock, so of two equal replies only the first can move it.
// A second users reply, for example, finds DISCOVERY_USERS_RECEIVED instead of
// DISCOVERY_WAIT_USERS and gets false. The state seen goes into found in either case, so the
// caller can log exactly what the test saw.
bool cCMNet2RvDiscoveryObjectBase::MoveDiscoveryState(int from, int to, int& found)
{
    {
        QMutexLocker lock(&mStateMutex);
        found = mDiscoveryState;
        if (mDiscoveryState != from)
            return false;
        mDiscoveryState = to;
    }
    if (FindStep(to))
        WakeActionTick();
    return true;
}

// Counts one tick of the current wait and returns true on the one that uses it up. The test sees
// the value before the decrement: a count of 3 is seen as 3, 2 and 1, and the third tick ends the
// wait.
bool cCMNet2RvDiscoveryObjectBase::TickTimeout()
{
    if (mTimeout-- != 1)
        return false;
    // The state goes idle before the caller reports the error, so a new run begun from
    // DiscoveryError() is not overwritten afterwards.
    SetDiscoveryState(DISCOVERY_IDLE);
    return true;
}

// The hardware and feature versions must be equal and the revision must be above kMinimumRevision;
// a console at exactly that revision does not match. The maintenance version is logged but not
// compared.
bool cCMNet2RvDiscoveryObjectBase::LocalVersionMatchesDiscoveredVersion() const
{
    if (GetDiscoveredHWVersion() == kLocalHardwareVersion && GetDiscoveredFeatureVersion() == kLocalFeatureVersion &&
        GetDiscoveredSvnVersion() > kMinimumRevision)
        return true;
    LOG_ERROR("%s : Version mismatch: Remote V%d.%d.%d r%d, Local V%d.%d.%d", "LocalVersionMatchesDiscoveredVersion",
              int(GetDiscoveredHWVersion()), GetDiscoveredFeatureVersion(), GetDiscoveredMaintenanceVersion(),
              int(GetDiscoveredSvnVersion()), int(kLocalHardwareVersion), kLocalFeatureVersion,
              kLocalMaintenanceVersion);
    return false;
}

// ---- steps ----

void cCMNet2RvDiscoveryObjectBase::ActionTick()
{
    // Runs at most one step per tick. The users exchange shows the pace: one tick sends the
    // request, the reply sets DISCOVERY_USERS_RECEIVED, the next tick moves to
    // DISCOVERY_SEND_ADMISSION, and the one after sends the admission request.
    if (const sHandshakeStep* step = FindStep(DiscoveryState()))
        RunStep(*step);
}

void cCMNet2RvDiscoveryObjectBase::RunStep(const sHandshakeStep& step)
{
    switch (step.mAction) {
    case STEP_START:
        StartHandshake();
        break;
    case STEP_SEND:
        // The state moves before the request leaves, so even an instant reply finds it waiting.
        mTimeout = step.mTimeout;
        SetDiscoveryState(step.mNext);
        SendRequest(step.mRequest);
        break;
    case STEP_WAIT:
        if (TickTimeout())
            DiscoveryError(step.mErrorCode);
        break;
    case STEP_ADVANCE:
        SetDiscoveryState(step.mNext);
        break;
    case STEP_CHECK_REPLY:
        CheckDiscoveryReply();
        break;
    case STEP_SEND_FILTER:
        SendParamFilter();
        break;
    case STEP_SESSION_END:
        // An editor sync session is finished once it has the libraries; a console session goes on
        // with the drives, the record lists, the status and the whole scene state.
        SetDiscoveryState(IsSyncSession() ? DISCOVERY_COMPLETE : DISCOVERY_SEND_DRIVE_INFO);
        break;
    case STEP_COMPLETE:
        CompleteHandshake();
        break;
    }
}

void cCMNet2RvDiscoveryObjectBase::StartHandshake()
{
    if (cCMNet2SystemBase* system = GetCMNet2System()) {
        // The session kind and the responder are set before NotifyConnectionMode(), so that
        // whoever is notified finds the new mode in place. A sync session leaves the local
        // responder as it was.
        system->SetSyncSession(IsSyncSession());
        if (!IsSyncSession())
            system->SetLocalResponder(false);
        system->NotifyConnectionMode();
    }
    mTimeout = kShortTimeout;
    // The count and the waiting state are in place before the request leaves, in the same order as
    // for STEP_SEND, or a fast reply would be logged as unexpected and dropped.
    SetDiscoveryState(DISCOVERY_WAIT_DISCOVERY_REPLY);
    SendRequest(REQUEST_DISCOVERY);
}

// Judges the stored reply in a fixed order, busy, then box ID, then version, and the first failure
// decides which error is reported. It runs on the tick after the reply, not while the message is
// being handled.
void cCMNet2RvDiscoveryObjectBase::CheckDiscoveryReply()
{
    if (IsDiscoveredBusy()) {
        LOG_ERROR("Show Manager Busy");
        // The failed state is set before DiscoveryError() is called, so that a new run started
        // from there keeps its own state. The other refusals follow the same order.
        SetDiscoveryState(DISCOVERY_FAILED);
        DiscoveryError(DISCOVERY_ERROR_BUSY);
        return;
    }
    if (!IsAcceptedBoxID(GetDiscoveredBoxID())) {
        LOG_ERROR("Invalid Box Id");
        SetDiscoveryState(DISCOVERY_FAILED);
        DiscoveryError(DISCOVERY_ERROR_BOX_ID);
        return;
    }
    // The console's protocol becomes the session's only once the console goes on (accepted, or taken to a
    // firmware update): every meter follows the current unit, and a refused console must not move them.
    const uint64_t major = GetDiscoveredHWVersion();
    cCMNet2SystemBase* system = GetCMNet2System();
    if (LocalVersionMatchesDiscoveredVersion()) {
        // Switched before messages are accepted and before DiscoveryComplete(), so that whatever
        // those set off already finds the unit of this console.
        SetCurrentUnitForMajorVersion(major);
        if (system) {
            system->SetAcceptMessages(true);
            system->SetBoxInfo(GetDiscoveredBoxID(), GetDiscoveredHWVersion(), GetDiscoveredFeatureVersion(),
                               GetDiscoveredMaintenanceVersion(), GetDiscoveredSvnVersion(), GetDiscoveredExtraByte());
        }
        // Despite its name, DiscoveryComplete() comes near the start of the handshake: the console
        // is identified, but users, admission and all later requests are still to come.
        // SceneSyncComplete() marks the real end.
        SetDiscoveryState(DISCOVERY_SEND_USERS);
        DiscoveryComplete(GetDiscoveredBoxID(), GetDiscoveredHWVersion(), GetDiscoveredFeatureVersion(),
                          GetDiscoveredMaintenanceVersion(), GetDiscoveredSvnVersion());
        return;
    }

    LOG_ERROR("Version mixmatch");
    if (system)
        system->SetMismatchedBoxInfo(GetDiscoveredBoxID(), GetDiscoveredHWVersion(), GetDiscoveredFeatureVersion(),
                                     GetDiscoveredMaintenanceVersion(), GetDiscoveredSvnVersion(),
                                     GetDiscoveredExtraByte());
    // An update is offered only with an image to send; without one it could only fail.
    if (GetUnitForMajorVersion(major)->IsFirmwareUpdatePossible() &&
        cOTAImageFolder::HasImageFor(GetDiscoveredBoxID())) {
        SetCurrentUnitForMajorVersion(major);
        // This state has no row in kSteps, so the handshake rests here and no error is reported.
        SetDiscoveryState(DISCOVERY_OTA_MODE);
        EnableOTAMode();
    } else {
        SetDiscoveryState(DISCOVERY_FAILED);
        DiscoveryError(DISCOVERY_ERROR_VERSION);
    }
}

// Sends the console a table with one row of kFilterRowBytes per destination, each filled by that
// destination's recipient. No reply is awaited, so the state moves straight on to the next
// request.
void cCMNet2RvDiscoveryObjectBase::SendParamFilter()
{
    const bool sync = IsSyncSession();
    mMessage.mType = kParamFilterRequest;
    mMessage.SetLongFrame(true);
    mMessage.SetLength(kFilterLength);
    // mMessage is reused for one request after another; without clearing, rows that no recipient
    // fills would carry bytes of an earlier message.
    mMessage.Clear();
    UBYTE* rows = mMessage.GetData();
    if (cCMNet2SystemBase* system = GetCMNet2System()) {
        // A row's place is fixed by its destination number, so destination 2 starts at 2 *
        // kFilterRowBytes even when rows 0 and 1 stay empty. A destination without a valid
        // recipient keeps a row of zeros.
        const auto fill = [&](int dest) {
            if (system->IsDestinationValid(dest))
                system->GetRecipient(dest)->FillFilterMask(rows + dest * kFilterRowBytes, kFilterRowBytes, sync);
        };
        if (sync) {
            for (UBYTE dest : kSyncFilterDestinations)
                fill(dest);
        } else {
            for (int dest = 0; dest < kNumberOfDestinations; ++dest)
                fill(dest);
        }
    }
    // A sync session skips the socket maps and the MIDI strips and goes directly to the scene
    // cache.
    SetDiscoveryState(sync ? DISCOVERY_SEND_SCENE_CACHE : DISCOVERY_SEND_SOCKET_MAPS);
    SendMessageToConsole(mMessage);
}

void cCMNet2RvDiscoveryObjectBase::CompleteHandshake()
{
    // A sync session ends without having asked for the scene state, so it has no new show to
    // announce.
    if (!IsSyncSession()) {
        // No source: only the local destinations hear that a show has arrived.
        BuildNVUpdateMessage(mMessage, NV_UPDATE_SHOW);
        SendLocalMessage(mMessage, nullptr);
    }
    // Idle is set before SceneSyncComplete(), so that a run begun from that call is not
    // overwritten.
    SetDiscoveryState(DISCOVERY_IDLE);
    SceneSyncComplete();
}

// Builds and sends one row of kRequests. The index is not checked and must be below
// NUMBER_OF_REQUESTS. It does not touch the state: callers that await a reply must already have
// moved to the waiting state.
void cCMNet2RvDiscoveryObjectBase::SendRequest(int request)
{
    const sRequest& r = kRequests[request];
    if (r.mBuild) {
        r.mBuild(mMessage);
        SendMessageToConsole(mMessage);
        return;
    }
    mMessage.mType = r.mType;
    mMessage.SetLongFrame(r.mLong);
    if (!r.mLong) {
        mMessage.SetLength(ParamMsg::kLength);
        mMessage.Clear();
        mMessage.Put(ParamMsg::kSourceDest, r.mDest);
        mMessage.Put(ParamMsg::kTargetDest, r.mDest);
        mMessage.Put(ParamMsg::kParam, r.mParam);
    } else if (request == REQUEST_ADMISSION) {
        // The admission request is the only long one here with a payload; its first byte tells the
        // console the session kind, 2 for a console session and 3 for an editor sync session.
        mMessage.SetLength(kAdmissionRequestLength);
        mMessage.Put(0, static_cast<UBYTE>(GetSessionKind()));
        mMessage.Put(1, 0);
    } else {
        // The type alone makes up these requests; the length is set to zero because mMessage may
        // still have that of the request before.
        mMessage.SetLength(0);
    }
    SendMessageToConsole(mMessage);
}

// ---- replies ----

void cCMNet2RvDiscoveryObjectBase::EntrypointMessage(cCMNetMessage& message)
{
    // A message that matches no row is ignored without a log line.
    if (const sHandshakeReply* reply = FindReply(message))
        HandleReply(*reply, message);
}

// Every branch moves the state through MoveDiscoveryState(), so a late or repeated reply cannot
// push the handshake on; it is only logged. A discovery reply still replaces the stored fields in
// that case.
void cCMNet2RvDiscoveryObjectBase::HandleReply(const sHandshakeReply& reply, cCMNetMessage& message)
{
    int found = DISCOVERY_IDLE;
    if (reply.mType == MV_MT_DISCOVERY_REPLY) {
        // Stored whatever the state, as long as it holds every field.
        if (message.GetLength() < DiscoveryReply::kLength) {
            LOG_ERROR("Refused MV_MT_DISCOVERY_REPLY Length:%u, expected %zu DiscoveryState():%d", message.GetLength(),
                      DiscoveryReply::kLength, DiscoveryState());
            return;
        }
        // The fields must be stored before the state moves, because a tick may run
        // CheckDiscoveryReply() as soon as it sees DISCOVERY_CHECK_REPLY.
        StoreDiscoveryReply(message);
        if (!MoveDiscoveryState(reply.mExpected, reply.mNext, found))
            LOG_ERROR("Unexpected MV_MT_DISCOVERY_REPLY this:%p DiscoveryState():%d", static_cast<void*>(this), found);
        return;
    }
    if (reply.mType == MV_MT_ADMISSION_REPLY) {
        // Decided before the move, so that a single locked change leads either to the filter or to
        // the failed state. An error is reported only if that change took place: a refusal that
        // nobody awaits is just logged.
        const bool admitted = IsAdmitted(message);
        if (!MoveDiscoveryState(reply.mExpected, admitted ? reply.mNext : int(DISCOVERY_FAILED), found)) {
            LOG_ERROR("Unexpected MV_MT_FEATURE_SET_REPLY mCurrentState:%d", found);
            return;
        }
        if (!admitted)
            DiscoveryError(DISCOVERY_ERROR_ADMISSION);
        return;
    }
    if (reply.mType == MV_MT_SYNC_REPLY) {
        HandleStateImageReply(reply);
        return;
    }
    // For the remaining replies only the arrival counts here; their contents are not read.
    if (!MoveDiscoveryState(reply.mExpected, reply.mNext, found))
        LOG_ERROR("Unexpected %s DiscoveryState():%d", reply.mName, found);
}

void cCMNet2RvDiscoveryObjectBase::HandleStateImageReply(const sHandshakeReply& reply)
{
    // The live record has read the image before this reply is heard; a refused one has left the record as
    // it was and must not end in a session that mirrors a state the console does not hold.
    auto* system = dynamic_cast<cCMNet2System*>(GetCMNet2System());
    // With no cCMNet2System or no record there is no refusal text either, and the reply counts as
    // accepted.
    const cNVData* record = system ? system->GetNVData() : nullptr;
    const std::string refusal = record ? record->GetErrorText() : std::string();
    int found = DISCOVERY_IDLE;
    if (!MoveDiscoveryState(reply.mExpected, refusal.empty() ? reply.mNext : int(DISCOVERY_FAILED), found)) {
        LOG_ERROR("Unexpected %s DiscoveryState():%d", reply.mName, found);
        return;
    }
    if (refusal.empty())
        return;
    // Kept before DiscoveryError() is called, so the reason is already there for whoever handles
    // the error.
    mStateRefusal = refusal;
    DiscoveryError(DISCOVERY_ERROR_STATE_REFUSED);
}

// Gives the error that the current wait would end in, such as DISCOVERY_ERROR_USERS_TIMEOUT during
// DISCOVERY_WAIT_USERS, and -1 in a state that is not a wait.
int cCMNet2RvDiscoveryObjectBase::WaitingErrorCode() const
{
    const sHandshakeStep* step = FindStep(DiscoveryState());
    return step && step->mAction == STEP_WAIT ? step->mErrorCode : -1;
}

// Any nonzero first byte admits; an empty reply counts as a refusal, and the length test keeps
// At() from reading it.
bool cCMNet2RvDiscoveryObjectBase::IsAdmitted(const cCMNetMessage& message)
{
    return message.GetLength() >= 1 && message.At(0) != 0;
}
