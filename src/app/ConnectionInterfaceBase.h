// The base of the connection interface, the application's root object as QML sees it: the part the
// console layer also needs (units helper, box information, versions) and the process-wide instance.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <cstdint>

class cBoxInfo;
class cChannelManager;
class cConnectionManager;
class cNetworkConnection;
class cQtUserPermissionManager;
class cRTAManager;
class cUnitsHelper;

Q_MOC_INCLUDE("ChannelManager.h")
Q_MOC_INCLUDE("ConnectionManager.h")
Q_MOC_INCLUDE("QtUserPermissionManager.h")
Q_MOC_INCLUDE("RTAManager.h")
Q_MOC_INCLUDE("UnitsHelper.h")

class cConnectionInterfaceBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cUnitsHelper* unitsHelper READ unitsHelper CONSTANT)
    Q_PROPERTY(cChannelManager* channelManager READ channelManager CONSTANT)
    Q_PROPERTY(cConnectionManager* connectionManager READ connectionManager CONSTANT)
    Q_PROPERTY(cQtUserPermissionManager* userPermissionManager READ userPermissionManager CONSTANT)
    Q_PROPERTY(cRTAManager* rtaManager READ rtaManager CONSTANT)
    Q_PROPERTY(cRTAManager* rtaPEQManager READ rtaPEQManager CONSTANT)
    Q_PROPERTY(bool guiResizing READ guiResizing WRITE setGuiResizing NOTIFY guiResizingChanged)
    Q_PROPERTY(bool kxPlus READ kxPlus NOTIFY boxInfoChanged)
    Q_PROPERTY(QString versionString READ versionString CONSTANT)
    Q_PROPERTY(QString revisionNumber READ revisionNumber CONSTANT)
    Q_PROPERTY(QString boxVersionAndRevision READ boxVersionAndRevision NOTIFY boxInfoChanged)
    Q_PROPERTY(UBYTE boxID READ boxID NOTIFY boxInfoChanged)
    Q_PROPERTY(QString boxModelName READ boxModelName NOTIFY boxInfoChanged)
    Q_PROPERTY(QString sysInfoProductVersion READ sysInfoProductVersion CONSTANT)
    Q_PROPERTY(QString sysInfoProductType READ sysInfoProductType CONSTANT)
    Q_PROPERTY(QString sysInfoPrettyProductName READ sysInfoPrettyProductName CONSTANT)

public:
    static constexpr const char* kVersionString = "V2.0.3";
    static constexpr int kRevisionNumber = 98223;
    // The hardware version of the plus models.
    static constexpr std::uint64_t kPlusHardwareVersion = 2;

    ~cConnectionInterfaceBase() override;

    // The process-wide interface; never creates one (null, logged, until QML first asks for it).
    static cConnectionInterfaceBase* Instance();

    cUnitsHelper* unitsHelper() const { return mUnitsHelper; }
    // Null only without a console system.
    cChannelManager* channelManager() const { return mChannelManager; }
    cConnectionManager* connectionManager() const { return mConnectionManager; }
    cQtUserPermissionManager* userPermissionManager() const { return mUserPermissionManager; }
    // Analysers 0 and 1; null only without a console system.
    cRTAManager* rtaManager() const { return mRtaManager; }
    cRTAManager* rtaPEQManager() const { return mRtaPEQManager; }
    bool guiResizing() const { return mGuiResizing; }
    void setGuiResizing(bool resizing);
    bool kxPlus() const;
    QString versionString() const { return QString::fromLatin1(kVersionString); }
    QString revisionNumber() const { return QString::number(kRevisionNumber); }
    QString boxVersionAndRevision() const;
    UBYTE boxID() const;
    // The connected console's model name ("KX3+"), from the handshake; empty without a system.
    QString boxModelName() const;
    QString sysInfoProductVersion() const;
    QString sysInfoProductType() const;
    QString sysInfoPrettyProductName() const;

    Q_INVOKABLE void refreshUnitFinder();
    // The normal connection is connected to a console.
    bool IsConnectedOnline() const;
    // The user edits offline and no sync connection is up.
    bool IsOfflineWithoutSync() const;
    // The low and the high half of user UserId's stored password hash; a random 0 to 65535 for an id
    // without a user record, so that no typed password matches it by design.
    Q_INVOKABLE int getGEQBandState(int UserId);
    Q_INVOKABLE int getPEQBandState(int UserId);

    // The console system's box information; null without a system.
    static const cBoxInfo* SystemBoxInfo();

public slots:
    // Every configuration or recall report of the channel manager ends here.
    virtual void ChannelManagerReadySlot(UBYTE NVUpdateType);

signals:
    void guiResizingChanged();
    void boxInfoChanged();

protected:
    explicit cConnectionInterfaceBase(cNetworkConnection* network);

    // Guards the process-wide pointer; the QML provider creates the interface under it.
    static QRecursiveMutex& InstanceMutex();
    static cConnectionInterfaceBase* ExistingInstance();
    static void SetInstance(cConnectionInterfaceBase* instance);

private:
    // The user's hash when UserId has a user object.
    bool StoredPasswordHash(int UserId, std::uint32_t& hash) const;
    static int RandomBandState();

    bool mGuiResizing = false;
    cUnitsHelper* mUnitsHelper = nullptr;
    cChannelManager* mChannelManager = nullptr;
    cConnectionManager* mConnectionManager = nullptr;
    cQtUserPermissionManager* mUserPermissionManager = nullptr;
    cRTAManager* mRtaManager = nullptr;
    cRTAManager* mRtaPEQManager = nullptr;
};
