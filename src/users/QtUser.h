// One of the console's eleven user accounts as the screens see it, and as an item of the user list.
#pragma once

#include "KXTypes.h"
#include "QtMenuItemInterface.h"
#include "UsersBlock.h"

#include <QString>

class cQtCurrentUser;

class cQtUser : public iQtMenuItemInterface
{
    Q_OBJECT
    Q_PROPERTY(int userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(int sceneRangeFrom READ sceneRangeFrom NOTIFY sceneRangeFromChanged)
    Q_PROPERTY(int sceneRangeTo READ sceneRangeTo NOTIFY sceneRangeToChanged)
    Q_PROPERTY(int scene READ scene NOTIFY sceneChanged)

public:
    cQtUser(int UserId, QObject* parent);
    ~cQtUser() override;

    int userId() const { return mData->mUserId; }
    QString name() const { return mData->mName; }
    bool active() const { return mData->mRecord.mActive != 0; }
    int sceneRangeFrom() const { return mData->mRecord.mSceneRangeFrom; }
    int sceneRangeTo() const { return mData->mRecord.mSceneRangeTo; }
    int scene() const { return mData->mRecord.mUserScene; }
    sUserPermissionSet Permissions() const { return mData->mRecord.mPermissions; }
    std::uint32_t PasswordHash() const { return mData->mRecord.mPasswordHash; }

    QString buttonText() const override { return name(); }
    int value() const override { return userId(); }
    bool enabled() const override { return active(); }
    QString toString() const override;

    // For the manager: each change is stored, and announced where a signal exists, only when it differs.
    void SetName(const QString& Name);
    void SetActive(bool Active);
    void SetSceneRangeFrom(int From);
    void SetSceneRangeTo(int To);
    void SetPermissions(const sUserPermissionSet& Permissions);
    void SetPasswordHash(ULONG Hash);
    // Name, active, "from", "to" and scene with their signals, then the set and the hash silently.
    void UpdateFromRecord(const sUserRecord& Record);

signals:
    void userIdChanged();
    void nameChanged();
    void activeChanged();
    void permissionChanged(); // declared for the screens; no change is announced through it
    void sceneRangeFromChanged();
    void sceneRangeToChanged();
    void sceneChanged();

protected:
    friend class cQtCurrentUser;

    struct sUserData {
        int mUserId = 0;
        QString mName;
        sUserRecord mRecord{};
    };

    // What the properties read: the own data, or for the current user the followed user's.
    sUserData* mData;
    sUserData mOwnData;

private:
    void SetScene(int Scene);
};
