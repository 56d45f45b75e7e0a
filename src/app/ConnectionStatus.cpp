// Connection status: the connection's flags and the operations the screens call, each turned into a
// signal of its state machine.
#include "ConnectionStatus.h"

#include "ConnectionManager.h"
#include "ConsoleLog.h"
#include "DiscoveryFormat.h"
#include "MenuModel.h"
#include "PersistentLocalSettings.h"
#include "SessionInfo.h"
#include "UnitFinderModel.h"

// Turns the screens' calls into signals of a state machine that this object owns, and passes the
// machine's announcements back out. An operation first stores what the attempt depends on, such as
// host and offline flag, and then emits the machine's signal, so the machine finds the new values
// in place. The calls report no connection result; progress shows through currentState and the
// signals. Console names and addresses come from the finder model built here.
cConnectionStatus::cConnectionStatus(cConnectionManager* manager, cNetworkConnection* network, bool editorConnection)
    : QObject(manager), mManager(manager), mIsEditorConnection(editorConnection)
{
    mStateMachine = new cConnectionInterfaceStateMachine(this, network);
    using Machine = cConnectionInterfaceStateMachine;
    connect(mStateMachine, &Machine::currentStateChanged, this, &cConnectionStatus::currentStateChanged);
    if (mManager) {
        // The manager's cleanupSignal therefore follows the normal connection alone, while
        // discovery results below reach it from both connections.
        if (!mIsEditorConnection)
            connect(mStateMachine, &Machine::CleanupCompleteSignal, mManager, &cConnectionManager::cleanupSignal);
        connect(mStateMachine, &Machine::DiscoveryCompleteSignal, mManager, &cConnectionManager::DiscoveryCompleteSlot);
    }
    connect(mStateMachine, &Machine::DataSyncCompleteSignal, this, &cConnectionStatus::connectionProcceedSignal);
    // Only the normal connection passes the text for an offline entry; the sync connection passes
    // an empty one.
    mUnitFinderModel = new cUnitFinderModel(QString::fromLatin1(DiscoveryFormat::kConsoleSearchText),
                                            mIsEditorConnection ? QString() : QString::fromLatin1(kOfflineEntryText),
                                            this);
}

cConnectionStatus::~cConnectionStatus()
{
    // The machine deletes its discovery object under the data lock before the status goes.
    delete mStateMachine;
    mStateMachine = nullptr;
}

void cConnectionStatus::setIsOffline(bool offline)
{
    if (mIsOffline == offline)
        return;
    mIsOffline = offline;
    emit isOfflineChanged();
}

void cConnectionStatus::setConnectionFailureReason(const QString& reason)
{
    mConnectionFailureReason = reason;
    emit connectionFailureReasonChanged();
}

cConnectionInterfaceStateMachine::eCurrentState cConnectionStatus::currentState() const
{
    // The pointer is null while the machine's constructor runs and after the destructor has
    // deleted it; both cases read as disconnected.
    return mStateMachine ? mStateMachine->currentState() : cConnectionInterfaceStateMachine::DisconnectedState;
}

void cConnectionStatus::SetHostIPAddress(const QString& address)
{
    // Stored and announced without a comparison, so connecting again to the same address still
    // notifies.
    mHostIPAddress = address;
    emit hostIPAddressChanged();
}

// Only logs; the calling operation carries on regardless.
void cConnectionStatus::WarnIfEditor(const char* operation) const
{
    if (mIsEditorConnection)
        LOG_ERROR("%s This  should never need to happen. Why are you doing this?", operation);
}

void cConnectionStatus::disconnectFromHost()
{
    // The offline notice goes out before the machine hears of the disconnect. The offline flag
    // itself is left as it is.
    if (mIsOffline)
        emit offlineModeDisconnectSignal();
    emit mStateMachine->UserDisconnectedSignal();
}

void cConnectionStatus::cancelConnectionAttempt()
{
    emit mStateMachine->UserCancelledConnectionAttemptSignal();
}

bool cConnectionStatus::connectToUnit(int UnitIndex)
{
    const QString address = mUnitFinderModel->ipStringFromIndex(UnitIndex);
    if (address.isEmpty())
        return false;
    connectToHostByIpAddress(address, false);
    return true;
}

void cConnectionStatus::connectToDemoUnit()
{
    WarnIfEditor("connectToDemoUnit");
    cPersistentLocalSettings::Instance()->lastSessionWasOffline()->setValue(true);
    // Must precede the start signal: the same signal starts online and offline sessions, and only
    // this flag tells them apart. The change also makes the manager refresh its offline mode
    // first.
    setIsOffline(true);
    emit mStateMachine->StartConnectToUnitSignal();
    emit startingEditorSignal();
}

void cConnectionStatus::connectToHostByIpAddress(QString HostIPAddress, bool bOther)
{
    cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    settings->lastConnectedHost()->setValue(HostIPAddress);
    settings->lastSessionWasOffline()->setValue(false);
    settings->lastSessionWasOther()->setValue(bOther);
    SetHostIPAddress(HostIPAddress);
    setIsOffline(false);
    emit mStateMachine->StartConnectToUnitSignal();
    emit startingConnectionSignal();
}

bool cConnectionStatus::isHostRemebered(QString HostIPAddress)
{
    const cSessionInfo* session = mManager ? mManager->remembered() : nullptr;
    // The non-empty check on the stored address keeps an empty argument from matching an empty
    // record. A matching address still needs both a user name and a real user ID.
    return session && !session->unitIP().isEmpty() && session->unitIP() == HostIPAddress &&
           !session->userName().isEmpty() && session->userID() != cSessionInfo::kNoUser;
}

void cConnectionStatus::disconnectForSync()
{
    emit mStateMachine->StartSyncFromVelloq();
}

// Unlike connectToHostByIpAddress, this writes no persistent settings, so the remembered last host
// and session kind stay as they were.
void cConnectionStatus::quickConnect(QString HostIPAddress)
{
    SetHostIPAddress(HostIPAddress);
    setIsOffline(false);
    emit mStateMachine->StartQuickConnect();
}

void cConnectionStatus::endSyncAndGoToEditor()
{
    WarnIfEditor("endSyncAndGoToEditor");
    setIsOffline(true);
    emit mStateMachine->EndSyncAndGoToEditor();
    // Announced straight away, without waiting for a discovery result as DiscoveryCompleteSlot
    // does.
    if (mManager)
        emit mManager->offlineModeConnectedSignal();
}

bool cConnectionStatus::isHostAvailable(QString HostIPAddress)
{
    return mUnitFinderModel->model()->IndexForSubtext(HostIPAddress) >= 0;
}

QString cConnectionStatus::nameFromIP(QString HostIPAddress)
{
    if (HostIPAddress.isEmpty())
        return QString();
    const cMenuModel* model = mUnitFinderModel->model();
    const int index = model->IndexForSubtext(HostIPAddress);
    // A negative index means no entry carries this address, and ItemAt is then not called.
    return index >= 0 ? model->ItemAt(index)->buttonText() : QString();
}

void cConnectionStatus::triggerOTAUpdate()
{
    emit mStateMachine->EnableOTAModeSignal();
    // Sent in addition to the machine's own forwarded change, so listeners must tolerate a
    // notification with an unchanged state.
    emit currentStateChanged();
}

#include "moc_ConnectionStatus.cpp"
