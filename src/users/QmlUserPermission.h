// Lets a screen ask declaratively whether one user holds one permission, and keeps the answer current
// while that user's rights change.
#pragma once

#include "UsersBlock.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cQtUserPermissionManager;

Q_MOC_INCLUDE("QtUserPermissionManager.h")

class cQmlUserPermission : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(uint permission READ permission WRITE setPermission NOTIFY permissionChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool isAllowed READ isAllowed NOTIFY isAllowedChanged)
    Q_PROPERTY(QString permissionString READ permissionString NOTIFY permissionStringChanged)
    Q_PROPERTY(cQtUserPermissionManager* manager READ manager WRITE setManager NOTIFY managerChanged)

public:
    explicit cQmlUserPermission(QObject* parent = nullptr);
    ~cQmlUserPermission() override;

    int userId() const { return mUserId; }
    uint permission() const { return mPermission; }
    bool enabled() const { return mEnabled; }
    bool isAllowed() const { return mIsAllowed; }
    cQtUserPermissionManager* manager() const { return mManager; }

    // Each logs and keeps the property on a value it cannot hold; until a valid value follows, the object
    // answers "not allowed" (while enabled), never for the user or permission it held before.
    void setUserId(int UserId);
    void setPermission(uint Permission);
    void setEnabled(bool Enabled);
    void setManager(cQtUserPermissionManager* Manager);

    // The manager's text at `permission`; "" without a manager or past the list's end. Also the property's
    // reader: QML reaches it as the property, which shadows a method of the same name.
    QString permissionString() const;

public slots:
    void EvaluatePermission();
    void UserPermissionChangeSlot(int UserId);
    void UserPermissionSyncCompleteSlot();

signals:
    void userIdChanged();
    void permissionChanged();
    void isAllowedChanged();
    void enabledChanged();
    void managerChanged();
    void permissionStringChanged();

private:
    // Posts one evaluation per event-loop pass, however many properties change in it.
    void RequestEvaluation();
    // Records whether the last value set for a property was refused; a change re-evaluates.
    void SetRefused(bool& Refused, bool Value);
    void RefreshPermissionString();
    void ReadPermissions();

    uint mPermission = 0;
    int mUserId = 0;
    bool mIsAllowed = true;
    bool mEnabled = true;
    bool mEvaluationPending = false;
    bool mUserIdRefused = false;
    bool mPermissionRefused = false;
    QPointer<cQtUserPermissionManager> mManager;
    sUserPermissionSet mPermissions{};
    QString mPermissionString;
};
