// The GUI-thread face of the console's user accounts: the eleven users, the logged-in user, the list of
// active users for the login screens, and the permission checks every protected control asks for.
#pragma once

#include "KXTypes.h"
#include "UsersBlock.h"

#include <QList>
#include <QObject>
#include <QStringList>

class cMenuItemInterfaceModel;
class cMenuModel;
class cQtCurrentUser;
class cQtUser;
class cQtUserPermissionDriver;
class cWriteRights;

Q_MOC_INCLUDE("MenuItemInterfaceModel.h")
Q_MOC_INCLUDE("QtUser.h")
Q_MOC_INCLUDE("QtUserPermissionDriver.h")

class cQtUserPermissionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuItemInterfaceModel* userNameModel READ userNameModel CONSTANT)
    Q_PROPERTY(cQtUserPermissionDriver* driver READ driver NOTIFY driverChanged)
    Q_PROPERTY(QStringList permissionStrings READ permissionStrings CONSTANT)
    Q_PROPERTY(uint appPermission READ appPermission CONSTANT)
    Q_PROPERTY(cQtUser* currentUser READ currentUser NOTIFY currentUserChanged)

public:
    enum eQmlUserPermissions {
        USER_PERMISSION_NONE = 0,
        USER_PERMISSION_USERPERMISSIONS,
        USER_PERMISSION_FADER_CALIBRATION,
        USER_PERMISSION_USB_FIRMWARE,
        USER_PERMISSION_MIXER_CONFIG_INPUT_STEREOS,
        USER_PERMISSION_MIXER_CONFIG_MIX_STEREOS,
        USER_PERMISSION_MIXER_CONFIG_BUS_CONFIG,
        USER_PERMISSION_AUDIO_PAFL_TB,
        USER_PERMISSION_AUDIO_SIGGEN,
        USER_PERMISSION_AUDIO_SYNC,
        USER_PERMISSION_IOPATCH_INPUT,
        USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX,
        USER_PERMISSION_ROUTING_CH_MIX_SETTINGS,
        USER_PERMISSION_ROUTING_ASSIGN_PREPOST,
        USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN,
        USER_PERMISSION_USBDATA_RECALL,
        USER_PERMISSION_USBDATA_STORE,
        USER_PERMISSION_USBDATA_MODIFY,
        USER_PERMISSION_SCENE_RECALL,
        USER_PERMISSION_SCENE_STORE,
        USER_PERMISSION_SCENE_MODIFY,
        USER_PERMISSION_SCENE_PREFS,
        USER_PERMISSION_LIB_RECALL,
        USER_PERMISSION_LIB_STORE,
        USER_PERMISSION_LIB_MODIFY,
        USER_PERMISSION_SCENE_GLOBAL_FILTER,
        USER_PERMISSION_SCENE_SAFES,
        USER_PERMISSION_USB_SETUP,
        USER_PERMISSION_USB_FORMAT,
        USER_PERMISSION_KXDRIVE_PLAY,
        USER_PERMISSION_KXDRIVE_REC_STEREO,
        USER_PERMISSION_KXDRIVE_REC_MULTITRACK,
        USER_PERMISSION_AMM_SETUP_ASSIGN,
        USER_PERMISSION_AMM_OVERVIEW,
        USER_PERMISSION_STRIP_ASSIGN,
        USER_PERMISSION_STRIP_NAME_COLOUR,
        USER_PERMISSION_SOFT_CONTROLS,
        USER_PERMISSION_INPUT_GRP_PREAMP,
        USER_PERMISSION_INPUT_GRP_EQ,
        USER_PERMISSION_INPUT_GRP_PROCESSING,
        USER_PERMISSION_MIX_PREAMP,
        USER_PERMISSION_MIX_EQ,
        USER_PERMISSION_MIX_PROCESSING,
        USER_PERMISSION_MIDI,
        USER_PERMISSION_FX_PARAMS,
        USER_PERMISSION_FXLIB_RECALL,
        USER_PERMISSION_FXLIB_STORE,
        USER_PERMISSION_FXLIB_MODIFY,
        USER_PERMISSION_RESET_MIX_SETTINGS,
        USER_PERMISSION_MASTER_FADER_MODE,
        USER_PERMISSION_NETWORK_SETTTINGS,
        USER_PERMISSION_IOPORT_SETTINGS,
        USER_PERMISSION_MIX_01, // groups 1 to 16
        USER_PERMISSION_MIX_02,
        USER_PERMISSION_MIX_03,
        USER_PERMISSION_MIX_04,
        USER_PERMISSION_MIX_05,
        USER_PERMISSION_MIX_06,
        USER_PERMISSION_MIX_07,
        USER_PERMISSION_MIX_08,
        USER_PERMISSION_MIX_09,
        USER_PERMISSION_MIX_10,
        USER_PERMISSION_MIX_11,
        USER_PERMISSION_MIX_12,
        USER_PERMISSION_MIX_13,
        USER_PERMISSION_MIX_14,
        USER_PERMISSION_MIX_15,
        USER_PERMISSION_MIX_16,
        USER_PERMISSION_MIX_17, // auxes 1 to 16
        USER_PERMISSION_MIX_18,
        USER_PERMISSION_MIX_19,
        USER_PERMISSION_MIX_20,
        USER_PERMISSION_MIX_21,
        USER_PERMISSION_MIX_22,
        USER_PERMISSION_MIX_23,
        USER_PERMISSION_MIX_24,
        USER_PERMISSION_MIX_25,
        USER_PERMISSION_MIX_26,
        USER_PERMISSION_MIX_27,
        USER_PERMISSION_MIX_28,
        USER_PERMISSION_MIX_29,
        USER_PERMISSION_MIX_30,
        USER_PERMISSION_MIX_31,
        USER_PERMISSION_MIX_32,
        USER_PERMISSION_MIX_33, // main
        USER_PERMISSION_MIX_34, // main R
        USER_PERMISSION_MIX_35, // PAFL
        USER_PERMISSION_MIX_36, // FX sends 1 to 8
        USER_PERMISSION_MIX_37,
        USER_PERMISSION_MIX_38,
        USER_PERMISSION_MIX_39,
        USER_PERMISSION_MIX_40,
        USER_PERMISSION_MIX_41,
        USER_PERMISSION_MIX_42,
        USER_PERMISSION_MIX_43,
        USER_PERMISSION_MIX_44, // matrices 1 to 7
        USER_PERMISSION_MIX_45,
        USER_PERMISSION_MIX_46,
        USER_PERMISSION_MIX_47,
        USER_PERMISSION_MIX_48,
        USER_PERMISSION_MIX_49,
        USER_PERMISSION_MIX_50,
        USER_PERMISSION_BANK_SEL_1, // layers A to H
        USER_PERMISSION_BANK_SEL_2,
        USER_PERMISSION_BANK_SEL_3,
        USER_PERMISSION_BANK_SEL_4,
        USER_PERMISSION_BANK_SEL_5,
        USER_PERMISSION_BANK_SEL_6,
        USER_PERMISSION_BANK_SEL_7,
        USER_PERMISSION_BANK_SEL_8,
        USER_PERMISSION_APP_VELLOQ,
        USER_PERMISSION_APP_YUVVO,
        USER_PERMISSION_DATASYNC_PUSH,
        USER_PERMISSION_DATASYNC_PULL,
        USER_PERMISSION_GANGING,
        USER_PERMISSION_RTA_SETTINGS,
        USER_PERMISSION_RTA_FOLLOW,
        USER_PERMISSION_CUELIST_MODIFY,
        USER_PERMISSION_METER_SETTINGS,
        USER_PERMISSION_APP_KXCONTROL,
        USER_PERMISSION_KXCONTROL_SETUP,
        USER_PERMISSION_SCREEN_ACCESS_ALL,
        USER_PERMISSION_SCREEN_ACCESS_KXCONTROL,
        USER_PERMISSION_SCREEN_ACCESS_FADERS,
        USER_PERMISSION_MIX_51, // DUV sends 1 to 8
        USER_PERMISSION_MIX_52,
        USER_PERMISSION_MIX_53,
        USER_PERMISSION_MIX_54,
        USER_PERMISSION_MIX_55,
        USER_PERMISSION_MIX_56,
        USER_PERMISSION_MIX_57,
        USER_PERMISSION_MIX_58,
        NUMBER_OF_USER_PERMISSIONS
    };
    Q_ENUM(eQmlUserPermissions)

    static constexpr int kLastPermission = NUMBER_OF_USER_PERMISSIONS - 1;

    explicit cQtUserPermissionManager(QObject* parent = nullptr);
    ~cQtUserPermissionManager() override;

    cMenuItemInterfaceModel* userNameModel() const;
    cQtUserPermissionDriver* driver() const { return mDriver; }
    // The 132 display texts, index = permission number; built once per run.
    static const QStringList& permissionStrings();
    uint appPermission() const { return USER_PERMISSION_APP_VELLOQ; }
    cQtUser* currentUser() const;

    // 0 to 10, null otherwise.
    cQtUser* User(int UserId) const;
    // The stored set of a user 0 to 10; the empty set (every check denies) for any other id.
    sUserPermissionSet PermissionsForUser(int UserId) const;
    // Whether the console took the logged-in user out of use since the last login.
    bool CurrentUserRevoked() const { return mCurrentUserRevoked; }
    // True when Set holds every listed permission. A number outside 0 to 131 is logged and denies the
    // whole list; an empty list is allowed.
    static bool ListAllowed(const sUserPermissionSet& Set, const QList<int>& Permissions);
    // Whether the writes this application sends are tested against the current user's rights: while a
    // session with a console is complete, as at every permission item.
    void SetWritesChecked(bool Checked);
    cWriteRights* WriteRights() const { return mWriteRights; }

    Q_INVOKABLE void setCurrentUserId(int UserId);
    Q_INVOKABLE bool passwordMatches(int UserId, const QString& Password) const;
    Q_INVOKABLE bool isAllowed(int UserId, const QList<int>& Permisssions) const;
    Q_INVOKABLE bool isAllowedForCurrentUser(const QList<int>& Permisssions) const;
    Q_INVOKABLE bool isActiveUser(int UserId) const;
    // The rights the write gate asks now of a write of the driver (a parameter driver), from the gate's
    // own table: what a cover over a control that writes it names. Empty for another object, and for a
    // write no right guards.
    Q_INVOKABLE QList<int> writeRights(QObject* driver) const;

public slots:
    void SyncSlot();
    void NameChangeSlot(int UserId, QString Name);
    void ActiveChangeSlot(int UserId, bool bActive);
    void PermissionChangeSlot(int UserId);
    void UserLongIdChangedSlot(int UserId, ULONG Hash);
    void SceneRangeFromChangeSlot(int UserId, int From);
    void SceneRangeToChangeSlot(int UserId, int To);
    void UpdateUserNameModel(cQtUser& User);

signals:
    void driverChanged();
    void currentUserChanged();
    // A permission update for the current user, a repeated login as that user, or a sync that changed
    // that user's set.
    void currentUserPermissionChangeSignal();
    void userPermissionChangeSignal(int userId);
    void syncCompleteSignal();
    // The console took the logged-in user out of use: from now until the next login that user holds no
    // right; the session has to log in again.
    void currentUserDeactivatedSignal(QString userName);
    // A write was stopped when it was sent, for the right of this text: the person is told, once per
    // press under way and at most once per pass of the event loop.
    void writeRefused(QString text);

private:
    int CurrentUserId() const;
    // Called after a change of the current user's active flag that was seen active before it.
    void CheckCurrentUserDeactivated(bool WasActive);

    // Set while the current user lost its account under a session; cleared by the next login. While the
    // account stays out of use it holds no rights either.
    bool mCurrentUserRevoked = false;

    cMenuModel* mUserNameModel = nullptr;
    cQtUser* mUsers[UsersWire::kNumUsers] = {};
    cQtCurrentUser* mCurrentUser = nullptr;
    cQtUserPermissionDriver* mDriver = nullptr;
    cWriteRights* mWriteRights = nullptr;
};
