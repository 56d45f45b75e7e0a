// The console handshake: a state machine advanced one step per action tick that asks the console who
// it is, checks model and firmware, fetches users, asks for admission, sends the parameter filter and
// pulls the console's maps, caches, lists and state image, each wait with its own time-out and error code.
#pragma once

#include "CMNet2DiscoveryObjectBase.h"
#include "CMNetRvDiscoveryObjectInterface.h"

#include <QMutex>

#include <string>

enum eDiscoveryState : int {
    DISCOVERY_IDLE = 0,
    DISCOVERY_FAILED = 1,
    DISCOVERY_COMPLETE = 2,
    DISCOVERY_START = 3,
    DISCOVERY_WAIT_DISCOVERY_REPLY = 4,
    DISCOVERY_CHECK_REPLY = 5,
    DISCOVERY_SEND_USERS = 6,
    DISCOVERY_WAIT_USERS = 7,
    DISCOVERY_USERS_RECEIVED = 8,
    DISCOVERY_SEND_ADMISSION = 9,
    DISCOVERY_WAIT_ADMISSION = 10,
    DISCOVERY_SEND_FILTER = 11,
    DISCOVERY_SEND_SOCKET_MAPS = 12,
    DISCOVERY_WAIT_SOCKET_MAPS = 13,
    DISCOVERY_SOCKET_MAPS_RECEIVED = 14,
    DISCOVERY_SEND_MIDI_STRIPS = 18,
    DISCOVERY_WAIT_MIDI_STRIPS = 19,
    DISCOVERY_MIDI_STRIPS_RECEIVED = 20,
    DISCOVERY_SEND_SCENE_CACHE = 22,
    DISCOVERY_WAIT_SCENE_CACHE = 23,
    DISCOVERY_SCENE_CACHE_RECEIVED = 24,
    DISCOVERY_SEND_LIBRARY_CACHE = 25,
    DISCOVERY_WAIT_LIBRARY_CACHE = 26,
    DISCOVERY_LIBRARY_CACHE_RECEIVED = 27,
    DISCOVERY_SEND_PROCESSING_LIBRARY = 28,
    DISCOVERY_WAIT_PROCESSING_LIBRARY = 29,
    DISCOVERY_PROCESSING_LIBRARY_RECEIVED = 30,
    DISCOVERY_SEND_FX_LIBRARY = 31,
    DISCOVERY_WAIT_FX_LIBRARY = 32,
    DISCOVERY_FX_LIBRARY_RECEIVED = 33,
    DISCOVERY_SEND_USB_HOST = 34,
    DISCOVERY_WAIT_USB_HOST = 35,
    DISCOVERY_USB_HOST_RECEIVED = 36,
    DISCOVERY_SEND_STEREO_LIST = 37,
    DISCOVERY_WAIT_STEREO_LIST = 38,
    DISCOVERY_STEREO_LIST_RECEIVED = 39,
    DISCOVERY_SEND_MULTITRACK_LIST = 40,
    DISCOVERY_WAIT_MULTITRACK_LIST = 41,
    DISCOVERY_MULTITRACK_LIST_RECEIVED = 42,
    DISCOVERY_SEND_DRIVE_INFO = 43,
    DISCOVERY_WAIT_DRIVE_INFO = 44,
    DISCOVERY_DRIVE_INFO_RECEIVED = 45,
    DISCOVERY_SEND_STATUS = 46,
    DISCOVERY_WAIT_STATUS = 47,
    DISCOVERY_STATUS_RECEIVED = 48,
    DISCOVERY_SEND_SCENE_SYNC = 49,
    DISCOVERY_WAIT_SCENE_SYNC = 50,
    DISCOVERY_SCENE_SYNC_RECEIVED = 51,
    DISCOVERY_OTA_MODE = 52,
};

// Arguments of DiscoveryError: the step that failed.
enum eDiscoveryError : int {
    DISCOVERY_ERROR_BOX_ID = 0,
    DISCOVERY_ERROR_VERSION = 1,
    DISCOVERY_ERROR_BUSY = 2,
    DISCOVERY_ERROR_ADMISSION = 3,
    DISCOVERY_ERROR_DISCOVERY_TIMEOUT = 4,
    DISCOVERY_ERROR_USERS_TIMEOUT = 5,
    DISCOVERY_ERROR_ADMISSION_TIMEOUT = 6,
    DISCOVERY_ERROR_SOCKET_MAPS_TIMEOUT = 7,
    DISCOVERY_ERROR_MIDI_STRIPS_TIMEOUT = 9,
    DISCOVERY_ERROR_SCENE_CACHE_TIMEOUT = 10,
    DISCOVERY_ERROR_LIBRARY_CACHE_TIMEOUT = 11,
    DISCOVERY_ERROR_PROCESSING_LIBRARY_TIMEOUT = 12,
    DISCOVERY_ERROR_FX_LIBRARY_TIMEOUT = 13,
    DISCOVERY_ERROR_STEREO_LIST_TIMEOUT = 14,
    DISCOVERY_ERROR_MULTITRACK_LIST_TIMEOUT = 15,
    DISCOVERY_ERROR_DRIVE_INFO_TIMEOUT = 16,
    DISCOVERY_ERROR_USB_HOST_TIMEOUT = 17,
    DISCOVERY_ERROR_STATUS_TIMEOUT = 18,
    DISCOVERY_ERROR_SCENE_SYNC_TIMEOUT = 19,
    DISCOVERY_ERROR_STATE_REFUSED = 20, // the console's state image failed its checks
};

// Rows of the handshake's step and reply tables.
struct sHandshakeStep;
struct sHandshakeReply;

class cCMNet2RvDiscoveryObjectBase : public cCMNet2DiscoveryObjectBase, public cCMNetRvDiscoveryObjectInterface
{
public:
    // Callers hold the data lock: the replies' entry points are registered here.
    explicit cCMNet2RvDiscoveryObjectBase(int sessionKind);
    ~cCMNet2RvDiscoveryObjectBase() override;

    // Any thread; the handshake starts on the next tick.
    void BeginDiscovery();
    int DiscoveryState() const;

    // One step per call, on the system-call thread under the data lock.
    void ActionTick() override;
    // A handshake step is due in the current state; idle, failed, connected and firmware-update states
    // do nothing on a tick.
    bool NeedsRegularTicks() const override;
    // The replies; a reply that comes in the wrong state is logged and changes nothing.
    void EntrypointMessage(cCMNetMessage& message) override;

    bool LocalVersionMatchesDiscoveredVersion() const;
    // The error code of the step now waiting for a reply; -1 when none is waiting.
    int WaitingErrorCode() const;
    // Why the console's state image was refused (DISCOVERY_ERROR_STATE_REFUSED); empty otherwise.
    const std::string& StateRefusal() const { return mStateRefusal; }

protected:
    // Counts one tick of a wait down; on its last tick the state returns to idle and true is answered.
    bool TickTimeout();

private:
    void SetDiscoveryState(int state);
    // Moves from `from` to `to` when the state is `from`; otherwise answers false with the state found.
    bool MoveDiscoveryState(int from, int to, int& found);

    void RunStep(const sHandshakeStep& step);
    void StartHandshake();
    void CheckDiscoveryReply();
    void SendParamFilter();
    void CompleteHandshake();
    void SendRequest(int request);
    void HandleReply(const sHandshakeReply& reply, cCMNetMessage& message);
    void HandleStateImageReply(const sHandshakeReply& reply);
    static bool IsAdmitted(const cCMNetMessage& message);

    mutable QMutex mStateMutex;
    int mDiscoveryState = DISCOVERY_IDLE; // guarded by mStateMutex
    UWORD mTimeout;
    std::string mStateRefusal; // system-call thread
};
