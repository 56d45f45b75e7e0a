// Connection manager: owns the two connection statuses and the remembered login, and ties the two
// connections together.
#include "ConnectionManager.h"

#include "Application.h"
#include "ConnectionStatus.h"
#include "NetworkConnection.h"
#include "QtMacAppNapStopper.h"
#include "SessionInfo.h"

// Ties a normal and a sync connection together behind one object for the screens. Offline changes
// of the normal status arrive by signal, update the mirrored offline flag and the application's
// metering, and are announced again, while offline changes of either status re-evaluate App Nap.
// When a quick connection fails on one status, the other's state machine is told that its attempt
// failed.
cConnectionManager::cConnectionManager(cNetworkConnection* network, cQtBoxInfo* boxInfo, QObject* parent)
    : QObject(parent), mBoxInfo(boxInfo)
{
    mRemembered = new cSessionInfo(this);
    mNormalConnection = new cConnectionStatus(this, network, false);
    mNormalConnection->setObjectName(QStringLiteral("ConnectionStatusNormal"));
    mSyncConnection = new cConnectionStatus(this, network, true);
    mSyncConnection->setObjectName(QStringLiteral("ConnectionStatusSync"));

    if (network)
        connect(network, &cNetworkConnection::UnitLowTTLWarning, this, &cConnectionManager::lowTTLWarningSignal);
    connect(mNormalConnection, &cConnectionStatus::isOfflineChanged, this, &cConnectionManager::RefreshEditorMode);
    for (cConnectionStatus* status : {mNormalConnection, mSyncConnection})
        connect(status, &cConnectionStatus::quickConnectFailedSignal, this,
                &cConnectionManager::QuickConnectFailedSlot);
    connect(mNormalConnection, &cConnectionStatus::offlineModeDisconnectSignal, this,
            &cConnectionManager::offlineModeDisconnectSignal);
    for (cConnectionStatus* status : {mNormalConnection, mSyncConnection})
        connect(status, &cConnectionStatus::isOfflineChanged, this, &cConnectionManager::ApplyAppNapRule);
    // No change signal has fired yet, so the mirror is set by hand: the normal status starts
    // offline and mOfflineMode starts false, hence this call turns it true.
    RefreshEditorMode();
}

cConnectionManager::~cConnectionManager()
{
    // The statuses go first: their machines may still hold discovery objects.
    delete mSyncConnection;
    mSyncConnection = nullptr;
    delete mNormalConnection;
    mNormalConnection = nullptr;
}

void cConnectionManager::setEditorConnection(bool editorConnection)
{
    if (mEditorConnection == editorConnection)
        return;
    mEditorConnection = editorConnection;
    emit editorConnectionChanged();
}

void cConnectionManager::setPrimaryConnectionComplete(bool complete)
{
    if (mPrimaryConnectionComplete == complete)
        return;
    mPrimaryConnectionComplete = complete;
    emit primaryConnectionCompleteChanged();
}

void cConnectionManager::RefreshEditorMode()
{
    const bool offline = mNormalConnection->isOffline();
    if (offline == mOfflineMode)
        return;
    mOfflineMode = offline;
    cApplication::Instance()->SetOfflineMetering(offline);
    emit offlineModeChanged();
}

// Both statuses' machines are connected to this slot; the discovery values go unused, and only the
// normal connection's offline flag decides.
void cConnectionManager::DiscoveryCompleteSlot(UBYTE, ULONG, UBYTE, UBYTE, ULONG)
{
    if (mNormalConnection->isOffline())
        emit offlineModeConnectedSignal();
}

// sender() is set only while a signal drives the call, so a direct call picks the sync connection
// as the other one.
void cConnectionManager::QuickConnectFailedSlot()
{
    // A failed quick connection on one connection fails the attempt of the other.
    cConnectionStatus* other = sender() == mSyncConnection ? mNormalConnection : mSyncConnection;
    emit other->StateMachine()->ConnectionAttemptFailedSignal();
    emit quickConnectFailedSignal();
}

void cConnectionManager::requestLogoutDueToSyncConnectionFailure()
{
    emit mNormalConnection->StateMachine()->ConnectionAttemptFailedSignal();
    emit quickConnectFailedSignal();
}

void cConnectionManager::ApplyAppNapRule()
{
    // With the normal connection offline, the sync one decides: online gives PreventAppNap(true),
    // offline gives false. With the normal one online, prevention is requested only if not yet in
    // force.
    if (mNormalConnection->isOffline())
        cQtMacAppNapStopper::PreventAppNap(!mSyncConnection->isOffline());
    else if (!cQtMacAppNapStopper::IsAppNapPrevented())
        cQtMacAppNapStopper::PreventAppNap(true);
}

#include "moc_ConnectionManager.cpp"
