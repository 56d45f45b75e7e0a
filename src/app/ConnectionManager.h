// The screens' way to the connections: the normal connection and the editor's sync connection, the
// offline mode that follows the normal one, the remembered login, and the rules that tie the two
// connections together (a failed quick connection fails both; the process stays awake while either
// is online).
#pragma once

#include "KXTypes.h"

#include <QObject>

class cConnectionStatus;
class cNetworkConnection;
class cQtBoxInfo;
class cSessionInfo;

Q_MOC_INCLUDE("ConnectionStatus.h")
Q_MOC_INCLUDE("SessionInfo.h")

class cConnectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool offlineMode READ offlineMode NOTIFY offlineModeChanged)
    Q_PROPERTY(cConnectionStatus* normalConnection READ normalConnection CONSTANT)
    Q_PROPERTY(cConnectionStatus* syncConnection READ syncConnection CONSTANT)
    Q_PROPERTY(bool editorConnection READ editorConnection WRITE setEditorConnection NOTIFY editorConnectionChanged)
    Q_PROPERTY(bool primaryConnectionComplete READ primaryConnectionComplete WRITE setPrimaryConnectionComplete NOTIFY
                   primaryConnectionCompleteChanged)
    Q_PROPERTY(cSessionInfo* remembered READ remembered CONSTANT)

public:
    cConnectionManager(cNetworkConnection* network, cQtBoxInfo* boxInfo, QObject* parent = nullptr);
    ~cConnectionManager() override;

    bool offlineMode() const { return mOfflineMode; }
    cConnectionStatus* normalConnection() const { return mNormalConnection; }
    cConnectionStatus* syncConnection() const { return mSyncConnection; }
    bool editorConnection() const { return mEditorConnection; }
    void setEditorConnection(bool editorConnection);
    bool primaryConnectionComplete() const { return mPrimaryConnectionComplete; }
    void setPrimaryConnectionComplete(bool complete);
    cSessionInfo* remembered() const { return mRemembered; }

    Q_INVOKABLE void requestLogoutDueToSyncConnectionFailure();

public slots:
    void RefreshEditorMode();
    void DiscoveryCompleteSlot(UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion,
                               ULONG SvnVersion);
    void QuickConnectFailedSlot();

signals:
    void primaryConnectionCompleteChanged();
    void offlineModeChanged();
    void lowTTLWarningSignal(bool low);
    void editorConnectionChanged();
    void quickConnectFailedSignal();
    void cleanupSignal();
    void offlineModeConnectedSignal();
    void offlineModeDisconnectSignal();

private slots:
    void ApplyAppNapRule();

private:
    void TakeOverOfflineMode(bool offline);

    cSessionInfo* mRemembered = nullptr;
    cConnectionStatus* mNormalConnection = nullptr;
    cConnectionStatus* mSyncConnection = nullptr;
    cQtBoxInfo* mBoxInfo; // kept for the screens; not read here
    bool mOfflineMode = false;
    bool mEditorConnection = false;
    bool mPrimaryConnectionComplete = false;
};
