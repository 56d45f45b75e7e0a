// Offline discovery object: discovery, the generated sync replies and the show recall, one per tick.
#include "QtCMNet2OfflineDiscoveryObject.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "HandshakeFormat.h"
#include "MidiRecipient.h"
#include "NVData.h"
#include "NVUpdateMessage.h"
#include "ProtocolUnits.h"
#include "SceneManagerRecipient.h"
#include "SocketMapFormat.h"
#include "UserPermissionsRecipient.h"

#include <QMutexLocker>

namespace {

// The generated socket maps carry this flag, as a console's do.
constexpr UBYTE kGeneratedSocketMapFlag = 1;
constexpr UBYTE kOfflineExtraByte = 0;

} // namespace

cQtCMNet2OfflineDiscoveryObject::cQtCMNet2OfflineDiscoveryObject()
    : cQtCMNet2DiscoveryInterface(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_BOTH_TICKS)
{
}

cQtCMNet2OfflineDiscoveryObject::~cQtCMNet2OfflineDiscoveryObject() = default;

void cQtCMNet2OfflineDiscoveryObject::Start(UBYTE OfflineBoxID)
{
    {
        QMutexLocker lock(&mStateMutex);
        // The id and the state change under one lock, so a tick that sees OFFLINE_STARTED also
        // sees the id that belongs to it.
        mOfflineBoxID = OfflineBoxID;
        mOfflineState = OFFLINE_STARTED;
    }
    // Called after the lock is released, because the tick takes the same non-recursive mutex to
    // read the state.
    WakeActionTick();
}

bool cQtCMNet2OfflineDiscoveryObject::NeedsRegularTicks() const
{
    return OfflineState() != OFFLINE_IDLE;
}

int cQtCMNet2OfflineDiscoveryObject::OfflineState() const
{
    QMutexLocker lock(&mStateMutex);
    return mOfflineState;
}

UBYTE cQtCMNet2OfflineDiscoveryObject::OfflineBoxID() const
{
    QMutexLocker lock(&mStateMutex);
    return mOfflineBoxID;
}

void cQtCMNet2OfflineDiscoveryObject::SetOfflineState(int state)
{
    {
        QMutexLocker lock(&mStateMutex);
        mOfflineState = state;
    }
    // Going idle ends the session, so no further tick is requested.
    if (state != OFFLINE_IDLE)
        WakeActionTick();
}

// Runs one step per tick and lets each step set the next state. The numeric path is 2, 3, 1, 0:
// started, discovered, replies generated, idle. The values are not in running order, so compare
// states by name and never with less-than.
void cQtCMNet2OfflineDiscoveryObject::ActionTick()
{
    switch (OfflineState()) {
    case OFFLINE_STARTED:
        CompleteDiscovery();
        break;
    case OFFLINE_DISCOVERED:
        GenerateSyncReplies();
        break;
    case OFFLINE_REPLIES_GENERATED:
        RecallShow();
        break;
    default:
        break;
    }
}

void cQtCMNet2OfflineDiscoveryObject::CompleteDiscovery()
{
    using namespace HandshakeFormat;
    const UBYTE boxID = OfflineBoxID();
    // The session speaks the version it announces, as a discovered console's session does.
    SetCurrentUnitForMajorVersion(kLocalHardwareVersion);
    // A missing system does not stop the session here. Discovery is still announced, and
    // RecallShow reports the failure two ticks later.
    if (cCMNet2SystemBase* system = GetCMNet2System()) {
        system->SetLocalResponder(true);
        system->SetSyncSession(false);
        system->NotifyConnectionMode();
        system->SetBoxInfo(boxID, kLocalHardwareVersion, kLocalFeatureVersion, kLocalMaintenanceVersion,
                           kOfflineRevision, kOfflineExtraByte);
    }
    // The state moves on before the signal. If a directly connected listener called Start again,
    // setting the state afterwards would overwrite its OFFLINE_STARTED.
    SetOfflineState(OFFLINE_DISCOVERED);
    emit DiscoveryCompleteSignal(boxID, kLocalHardwareVersion, kLocalFeatureVersion, kLocalMaintenanceVersion,
                                 kOfflineRevision);
}

void cQtCMNet2OfflineDiscoveryObject::GenerateSyncReplies()
{
    // No source: the local destinations take them as if the console had sent them.
    FillDefaultSocketMapMessage(mMessage, kGeneratedSocketMapFlag);
    // One message buffer serves all three replies, so each is sent before the next is filled in:
    // socket maps, then users, then MIDI strips.
    SendLocalMessage(mMessage, nullptr);
    cUserPermissionsRecipient::FillDefaultUsersMessage(mMessage);
    SendLocalMessage(mMessage, nullptr);
    cMidiRecipient::FillMidiStripSyncMessage(mMessage);
    SendLocalMessage(mMessage, nullptr);
    SetOfflineState(OFFLINE_REPLIES_GENERATED);
}

void cQtCMNet2OfflineDiscoveryObject::RecallShow()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (system == nullptr) {
        Fail("no protocol system");
        return;
    }
    system->SetAcceptMessages(true);
    const cNVData* scene = SceneToRecall();
    if (scene == nullptr) {
        Fail("no valid scene to recall");
        return;
    }
    // A refused scene ends the session here, so the update message and the completion signal go
    // out only for a show that was recalled.
    if (!system->RecallShow(*scene->GetRecord(), true)) {
        Fail("the scene was refused");
        return;
    }
    BuildNVUpdateMessage(mMessage, NV_UPDATE_SHOW);
    SendLocalMessage(mMessage, nullptr);
    // Idle before the signal, for the same reason as in CompleteDiscovery: a listener may start a
    // new session.
    SetOfflineState(OFFLINE_IDLE);
    emit SceneSyncCompleteSignal();
}

// Expects a protocol system to exist; RecallShow has checked that before calling. The returned
// scene still belongs to the scene manager, so the caller must not delete it.
const cNVData* cQtCMNet2OfflineDiscoveryObject::SceneToRecall() const
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // The cast gives null both when no recipient is registered and when it is of another type;
    // either way there is no scene to offer.
    auto* scenes = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
    if (scenes == nullptr)
        return nullptr;
    // A valid current scene wins without regard to the chosen model; the box id matters only for
    // the fallback.
    if (scenes->CurrentScene().IsValid())
        return &scenes->CurrentScene();
    const UBYTE boxID = OfflineBoxID();
    const cNVData* fallback = scenes->GetSceneByBoxID(boxID);
    // Null is tested first, and the log tells the two cases apart: "no image" for a model without
    // a default scene, "invalid image" for one that fails its check.
    if (fallback == nullptr || !fallback->IsValid()) {
        LOG_ERROR("cQtCMNet2OfflineDiscoveryObject::%s No valid default scene for BoxID:%d (%s)", "ActionTick", boxID,
                  fallback ? "invalid image" : "no image");
        return nullptr;
    }
    return fallback;
}

// Ends the session from any point of RecallShow. The specific reason goes to the log only, while
// the user gets one fixed text. Being idle again stops the regular ticks and leaves the object
// ready for another Start.
void cQtCMNet2OfflineDiscoveryObject::Fail(const char* reason)
{
    LOG_ERROR("cQtCMNet2OfflineDiscoveryObject::%s Offline session not started: %s", "ActionTick", reason);
    SetOfflineState(OFFLINE_IDLE);
    emit DiscoveryErrorInternalSignal(
        QStringLiteral("The offline session could not load a show for this console model"));
}

#include "moc_QtCMNet2OfflineDiscoveryObject.cpp"
