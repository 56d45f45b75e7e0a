// The QML permission item: its cached set, the posted evaluation and the manager's change signals.
#include "QmlUserPermission.h"

#include "ConsoleLog.h"
#include "QtUserPermissionManager.h"

#include <QMetaObject>

// Answers whether a user holds a permission from a cached copy of that user's set. Property
// setters store the value, refresh the cache or text where needed and post an evaluation, so
// several changes in a row lead to one answer. The manager's change signals re-read the set and
// evaluate at once. Both ways end in EvaluatePermission, which announces the answer when it
// differs from the last.
cQmlUserPermission::cQmlUserPermission(QObject* parent) : QObject(parent) {}

cQmlUserPermission::~cQmlUserPermission() = default;

void cQmlUserPermission::setPermission(uint Permission)
{
    const bool valid = Permission < cQtUserPermissionManager::NUMBER_OF_USER_PERMISSIONS;
    if (!valid)
        LOG_ERROR("%s(%d) Invalid permission", "setPermission", int(Permission));
    // Recorded before the early return, because a valid value equal to the held one must still
    // lift a refusal. With 3 held, a refused value followed by 3 emits no permissionChanged but
    // does evaluate again.
    SetRefused(mPermissionRefused, !valid);
    if (!valid || Permission == mPermission)
        return;
    mPermission = Permission;
    emit permissionChanged();
    RefreshPermissionString();
    // While disabled the answer does not depend on the permission; setEnabled posts an evaluation
    // when that changes.
    if (mEnabled)
        RequestEvaluation();
}

void cQmlUserPermission::setUserId(int UserId)
{
    const bool valid = UserId >= 0 && UserId <= kLastUser;
    if (!valid)
        LOG_ERROR("%s(%d) Invalid user", "setUserId", UserId);
    SetRefused(mUserIdRefused, !valid);
    if (!valid || UserId == mUserId)
        return;
    mUserId = UserId;
    // The set is read before the signal, so the cache already belongs to the new user when
    // handlers run.
    ReadPermissions();
    emit userIdChanged();
    if (mEnabled)
        RequestEvaluation();
}

void cQmlUserPermission::setEnabled(bool Enabled)
{
    if (Enabled == mEnabled)
        return;
    mEnabled = Enabled;
    emit enabledChanged();
    // Needed in both directions: switching off must also bring a denied answer back to allowed.
    RequestEvaluation();
}

void cQmlUserPermission::setManager(cQtUserPermissionManager* Manager)
{
    if (Manager == mManager)
        return;
    if (mManager) {
        disconnect(mManager, &cQtUserPermissionManager::userPermissionChangeSignal, this,
                   &cQmlUserPermission::UserPermissionChangeSlot);
        disconnect(mManager, &cQtUserPermissionManager::syncCompleteSignal, this,
                   &cQmlUserPermission::UserPermissionSyncCompleteSlot);
    }
    mManager = Manager;
    if (mManager) {
        connect(mManager, &cQtUserPermissionManager::userPermissionChangeSignal, this,
                &cQmlUserPermission::UserPermissionChangeSlot);
        connect(mManager, &cQtUserPermissionManager::syncCompleteSignal, this,
                &cQmlUserPermission::UserPermissionSyncCompleteSlot);
    }
    // Text and cache are renewed before managerChanged, but isAllowed follows later, with the
    // posted evaluation.
    RefreshPermissionString();
    ReadPermissions();
    RequestEvaluation();
    emit managerChanged();
}

QString cQmlUserPermission::permissionString() const
{
    if (!mManager)
        return {};
    const QStringList& texts = mManager->permissionStrings();
    return mPermission < uint(texts.size()) ? texts.at(qsizetype(mPermission)) : QString();
}

void cQmlUserPermission::EvaluatePermission()
{
    // Cleared first, so a property changed by a handler of isAllowedChanged can post the next
    // evaluation.
    mEvaluationPending = false;
    // Allowed is the starting answer and stands while the item is disabled or has no manager. A
    // refused user or permission denies even without a manager.
    bool allowed = true;
    if (mEnabled && (mUserIdRefused || mPermissionRefused))
        allowed = false;
    else if (mEnabled && mManager)
        allowed = IsUserPermissionSet(mPermissions, mPermission);
    if (allowed == mIsAllowed)
        return;
    mIsAllowed = allowed;
    emit isAllowedChanged();
}

void cQmlUserPermission::UserPermissionChangeSlot(int UserId)
{
    if (UserId != mUserId)
        return;
    ReadPermissions();
    EvaluatePermission();
}

void cQmlUserPermission::UserPermissionSyncCompleteSlot()
{
    // A completed sync names no user, so the set is read again without comparing ids.
    ReadPermissions();
    EvaluatePermission();
}

void cQmlUserPermission::SetRefused(bool& Refused, bool Value)
{
    if (Refused == Value)
        return;
    Refused = Value;
    if (mEnabled)
        RequestEvaluation();
}

void cQmlUserPermission::RequestEvaluation()
{
    if (mEvaluationPending)
        return;
    mEvaluationPending = true;
    // The slot is invoked by its name as text, so renaming it means changing this string too. The
    // queued call runs after the current code has returned to the event loop.
    QMetaObject::invokeMethod(this, "EvaluatePermission", Qt::QueuedConnection);
}

void cQmlUserPermission::RefreshPermissionString()
{
    // The stored text serves to detect a change; permissionString itself looks the text up each
    // time.
    const QString text = permissionString();
    if (text == mPermissionString)
        return;
    mPermissionString = text;
    emit permissionStringChanged();
}

void cQmlUserPermission::ReadPermissions()
{
    // Without a manager the old set stays in the cache, and EvaluatePermission does not consult it
    // then.
    if (mManager)
        mPermissions = mManager->PermissionsForUser(mUserId);
}

#include "moc_QmlUserPermission.cpp"
