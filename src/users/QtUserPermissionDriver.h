// Mirrors the console's users block for the GUI thread, turns each reported change into a signal and
// tells the console which user has logged in.
#pragma once

#include "DriverMessageQueue.h"
#include "RvDriverBase.h"
#include "UsersBlock.h"

#include <QMutex>
#include <QObject>
#include <QString>

class cUserPermissionsRecipient;

class cQtUserPermissionDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    // Built and destroyed under the data lock: the driver subscribes and takes the users recipient.
    cQtUserPermissionDriver();
    ~cQtUserPermissionDriver() override;

    // System-call thread, data lock held.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

    // The name of a user 0 to 10 in the mirror (up to its NUL, at most 16 bytes, UTF-8); any other id is
    // logged and gives "". Takes no lock: callers hold the mirror mutex.
    QString CachedUserNameForId(int UserId) const;
    // Under the mirror mutex; an id outside 0 to 10 gets the empty set, so every check on it denies.
    sUserPermissionSet CachedUserPermissionsForId(int UserId) const;
    // As the console holds them now: the set of a user in use, the empty set for one the console took out
    // of use (before any users block has arrived, the set as the messages so far left it).
    sUserPermissionSet CachedActiveUserPermissions(int UserId) const;
    // The whole mirror, copied under its mutex.
    sUsersBlock CopyMirror() const;
    // Queues the current-user message and asks for one tick; any thread.
    void SendCurrentUserId(UBYTE UserId);

    // The innermost lock of the system: nothing else is taken, and no slot runs, while it is held.
    QMutex& MirrorMutex() const { return mMirrorMutex; }

signals:
    void SyncSignal();
    void NameChangeSignal(int UserId, QString Name);
    void ActiveChangeSignal(int UserId, bool Active);
    void PasswordChangeSignal(int UserId, ULONG Hash);
    void PermissionChangeSignal(int UserId);
    void SceneRangeFromChangeSignal(int UserId, int From);
    void SceneRangeToChangeSignal(int UserId, int To);

private:
    void SyncReply(const cCMNetMessage& message);
    void UsersParam(const cCMNetMessage& message);
    void NameChange(std::uint32_t UserId);
    void ActiveChange(UBYTE UserId, bool Active);
    void PasswordChange(std::uint32_t UserId);
    void SceneRangeChange(const cCMNetMessage& message, bool From);
    void PermissionChange(UBYTE UserId, UBYTE Bit, bool Granted);
    void LibraryRecall(const cCMNetMessage& message);

    cUserPermissionsRecipient* mUsers = nullptr; // not owned
    sUsersBlock mMirror{};
    mutable QMutex mMirrorMutex;
    cDriverMessageQueue mQueue;
};
