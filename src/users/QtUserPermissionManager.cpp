// User permission manager: the users, the current user, the name list and the permission checks.
#include "QtUserPermissionManager.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "CoveredPressCanceller.h"
#include "MenuModel.h"
#include "ParamDriverBase.h"
#include "QQmlObjectListModel.h"
#include "QtCurrentUser.h"
#include "QtUser.h"
#include "QtUserPermissionDriver.h"
#include "SystemDataLock.h"
#include "UserPasswordHash.h"
#include "WriteRights.h"

#include <QByteArray>

#include <cstring>
#include <utility>

using Manager = cQtUserPermissionManager;

// A permission number is at once a bit position in the stored sets and an index into the display
// texts. These checks tie the enum to the shared constants and pin some numbers along its length,
// so an entry inserted or removed in the middle stops the build instead of silently shifting the
// meaning of the later ones.
static_assert(Manager::NUMBER_OF_USER_PERMISSIONS == UserPermission::kNumberOfUserPermissions);
static_assert(Manager::USER_PERMISSION_USERPERMISSIONS == UserPermission::kUserPermissions);
static_assert(Manager::USER_PERMISSION_FADER_CALIBRATION == UserPermission::kFaderCalibration);
static_assert(Manager::USER_PERMISSION_USB_FIRMWARE == UserPermission::kUSBFirmware);
static_assert(Manager::USER_PERMISSION_SCENE_RECALL == 18 && Manager::USER_PERMISSION_IOPORT_SETTINGS == 51);
static_assert(Manager::USER_PERMISSION_MIX_35 == 86 && Manager::USER_PERMISSION_BANK_SEL_1 == 102);
static_assert(Manager::USER_PERMISSION_APP_VELLOQ == 110 && Manager::USER_PERMISSION_RTA_FOLLOW == 116);
static_assert(Manager::USER_PERMISSION_MIX_51 == 124);

namespace {

// Both ends are included: "Group", 1, 16 appends sixteen texts, "Group 1" to "Group 16".
void AppendNumbered(QStringList& texts, const char* prefix, int first, int last)
{
    for (int n = first; n <= last; ++n)
        texts.append(QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(n));
}

// The order must follow eQmlUserPermissions exactly, because texts are looked up by permission
// number. The literal list covers 0 to 51; a new permission needs its text at the same position
// here as in the enum.
QStringList BuildPermissionStrings()
{
    QStringList texts = {"None",
                         "User Permissions",
                         "Fader Calibration",
                         "Firmware Update",
                         "Input Stereo",
                         "Mix Stereo",
                         "Bus Config",
                         "PAFL/Talkback",
                         "Signal Generator",
                         "Audio Sync",
                         "Input Patch/Library",
                         "Output/Insert/FX Patch",
                         "Dir Out & Mix Settings",
                         "Mix Assign & Pre/Post",
                         "DCA/Mute Grp Assign",
                         "USB Data Recall",
                         "USB Data Store",
                         "USB Data Modify",
                         "Scene Recall",
                         "Scene Store",
                         "Scene Modify",
                         "Scene Preferences",
                         "Library Recall",
                         "Library Store",
                         "Library Modify",
                         "Global Filter",
                         "Channel Safes",
                         "USB",
                         "USB Format",
                         "KX Drive Playback",
                         "KX Drive Stereo Rec",
                         "KX Drive Multitrack Rec",
                         "AMM Setup/Assign",
                         "AMM Parameters",
                         "Strip Assign",
                         "Edit Name & Colour",
                         "Soft Control Setup",
                         "Input/Grp Preamp",
                         "Input/Grp EQ",
                         "Input/Grp Other Proc.",
                         "Mix Preamp",
                         "Mix EQ",
                         "Mix Other Proc.",
                         "MIDI Settings",
                         "FX Parameters",
                         "FX Lib Recall",
                         "FX Lib Store",
                         "FX Lib Modify",
                         "Reset Mix Settings",
                         "Master Fader Mode",
                         "Network Settings",
                         "I/O Port Settings"};
    // Groups take numbers 52 to 67 and auxes 68 to 83, which puts "Main" at 84 and "PAFL" at 86,
    // the value asserted above for USER_PERMISSION_MIX_35.
    AppendNumbered(texts, "Group", 1, 16);
    AppendNumbered(texts, "Aux", 1, 16);
    texts << "Main"
          << "Main R"
          << "PAFL";
    // FX sends are 87 to 94, matrices 95 to 101 and layers A to H 102 to 109, so "Velloq" lands on
    // 110.
    AppendNumbered(texts, "FX Send", 1, 8);
    AppendNumbered(texts, "Matrix", 1, 7);
    for (char layer = 'A'; layer <= 'H'; ++layer)
        texts.append(QStringLiteral("Layer %1").arg(QLatin1Char(layer)));
    texts << "Velloq"
          << "Yuvvo"
          << "Sync Push"
          << "Sync Pull"
          << "Ganging Setup"
          << "RTA Settings"
          << "RTA Follow"
          << "Cue List Modify"
          << "Meter Settings"
          << "KX Control App"
          << "KX Control Setup"
          << "All Screens"
          << "KX Control Screen"
          << "Faders Screen";
    // The DUV sends take 124 to 131 and complete the 132 texts.
    AppendNumbered(texts, "DUV Send", 1, 8);
    return texts;
}

// Signed on purpose: CurrentUserId gives -1 when there is no current user, and that value has to
// fail here.
bool IsUserId(int UserId)
{
    return UserId >= 0 && UserId <= kLastUser;
}

} // namespace

// The order matters: the users must exist before the current user can follow one of them, and the
// driver before the write gate that reads its mirror. Until somebody logs in, the administrator is
// the current user.
cQtUserPermissionManager::cQtUserPermissionManager(QObject* parent) : QObject(parent)
{
    mUserNameModel = new cMenuModel(QStringLiteral("UserNameModel"), this);
    for (int u = 0; u <= kLastUser; ++u)
        mUsers[u] = new cQtUser(u, this);
    mCurrentUser = new cQtCurrentUser(mUsers[kAdministratorUser], this);
    LockSystemData(); // the driver subscribes under it
    mDriver = new cQtUserPermissionDriver();
    UnlockSystemData();
    // The driver emits on the system-call thread: every slot runs queued on this object's thread.
    connect(mDriver, &cQtUserPermissionDriver::SyncSignal, this, &Manager::SyncSlot);
    connect(mDriver, &cQtUserPermissionDriver::NameChangeSignal, this, &Manager::NameChangeSlot);
    connect(mDriver, &cQtUserPermissionDriver::ActiveChangeSignal, this, &Manager::ActiveChangeSlot);
    connect(mDriver, &cQtUserPermissionDriver::PermissionChangeSignal, this, &Manager::PermissionChangeSlot);
    connect(mDriver, &cQtUserPermissionDriver::PasswordChangeSignal, this, &Manager::UserLongIdChangedSlot);
    connect(mDriver, &cQtUserPermissionDriver::SceneRangeFromChangeSignal, this, &Manager::SceneRangeFromChangeSlot);
    connect(mDriver, &cQtUserPermissionDriver::SceneRangeToChangeSignal, this, &Manager::SceneRangeToChangeSlot);
    mWriteRights = new cWriteRights(mDriver, this);
    mWriteRights->SetCurrentUser(kAdministratorUser, false);
    // A refusal is announced only if the canceller lets this one be claimed. value() gives an
    // empty text, not an out-of-range access, for a number without one.
    connect(mWriteRights, &cWriteRights::refused, this, [this](int permission) {
        if (cCoveredPressCanceller::ClaimRefusal())
            emit writeRefused(permissionStrings().value(permission));
    });
}

cQtUserPermissionManager::~cQtUserPermissionManager()
{
    // The gate reads the driver's mirror: it goes first.
    delete std::exchange(mWriteRights, nullptr);
    // The member is cleared and the change announced before the object is deleted, so that
    // bindings read null instead of a dying user. The driver below goes the same way.
    cQtCurrentUser* current = mCurrentUser;
    mCurrentUser = nullptr;
    emit currentUserChanged();
    delete current;

    // The driver has no parent and is deleted by hand, because its destruction, like its
    // construction, needs the data lock. The eleven users are children and go later, with the
    // QObject base.
    LockSystemData();
    cQtUserPermissionDriver* driver = mDriver;
    mDriver = nullptr;
    emit driverChanged();
    delete driver;
    UnlockSystemData();
}

cMenuItemInterfaceModel* cQtUserPermissionManager::userNameModel() const
{
    return mUserNameModel;
}

const QStringList& cQtUserPermissionManager::permissionStrings()
{
    static const QStringList texts = BuildPermissionStrings();
    return texts;
}

cQtUser* cQtUserPermissionManager::currentUser() const
{
    return mCurrentUser;
}

cQtUser* cQtUserPermissionManager::User(int UserId) const
{
    return IsUserId(UserId) ? mUsers[UserId] : nullptr;
}

int cQtUserPermissionManager::CurrentUserId() const
{
    // The pointer is null during destruction. The -1 then makes User return null, and the
    // permission checks deny.
    return mCurrentUser ? mCurrentUser->userId() : -1;
}

sUserPermissionSet cQtUserPermissionManager::PermissionsForUser(int UserId) const
{
    const cQtUser* user = User(UserId);
    // The empty set is given only while the revoked session's account is still out of use. Once
    // the account is active again its stored set is readable, which the login screens need, while
    // isAllowedForCurrentUser goes on refusing until the next login.
    if (!user || (mCurrentUserRevoked && UserId == CurrentUserId() && !user->active()))
        return sUserPermissionSet{};
    return user->Permissions();
}

// Gathers the list into one set of needed bits and compares once at the end. After a bad number
// the loop goes on, so each bad number in the list is logged.
bool cQtUserPermissionManager::ListAllowed(const sUserPermissionSet& Set, const QList<int>& Permissions)
{
    sUserPermissionSet need{};
    bool inRange = true;
    for (int permission : Permissions) {
        if (permission < 0 || permission > kLastPermission) {
            LOG_ERROR("Permission out of range:%d max:%d", permission, kLastPermission);
            inRange = false; // a check fails closed on a number it cannot test
            continue;
        }
        // For the list 18, 51 this sets bit 18 of word 0 and bit 19 of word 1. A repeated number
        // changes nothing.
        need.mWords[permission / 32] |= 1u << (permission % 32);
    }
    return inRange && UserPermissionsContain(Set, need);
}

void cQtUserPermissionManager::SetWritesChecked(bool Checked)
{
    // The gate is the first thing the destructor takes down, and the pointer is null from then on.
    if (mWriteRights)
        mWriteRights->SetChecked(Checked);
}

void cQtUserPermissionManager::setCurrentUserId(int UserId)
{
    cQtUser* user = User(UserId);
    if (!user)
        return;
    // A login after the console took the previous user out of use gives the session rights again.
    const bool wasRevoked = mCurrentUserRevoked;
    // The old id and the old revoked state are kept because both decide below which signals are
    // due. The flag itself is cleared before any signal, so that checks made in response already
    // count the session as valid.
    const int previous = CurrentUserId();
    mCurrentUserRevoked = false;
    // Refreshes the set from the mirror first, so the signals below find the current rights in the
    // user object.
    if (mDriver)
        user->SetPermissions(mDriver->CachedUserPermissionsForId(UserId));
    // A repeated login as the same user leaves the current id as it was, so the permission items
    // are told here to check again.
    if (UserId == previous)
        emit currentUserPermissionChangeSignal();
    emit userPermissionChangeSignal(UserId);
    if (mCurrentUser)
        mCurrentUser->SetUser(user, true);
    if (mWriteRights)
        mWriteRights->SetCurrentUser(UserId, false);
    // When another user logs in after a revocation, the signal waits until the current user and
    // the write gate have both switched. The same user was already covered above, and the
    // condition avoids a second signal.
    if (wasRevoked && UserId != previous)
        emit currentUserPermissionChangeSignal();
    // The cast loses nothing, since User has limited the id to 0 to 10.
    if (mDriver)
        mDriver->SendCurrentUserId(static_cast<UBYTE>(UserId));
}

// The one password hash of the code base (agreement with a real console's stored hashes unverified).
bool cQtUserPermissionManager::passwordMatches(int UserId, const QString& Password) const
{
    const cQtUser* user = User(UserId);
    if (!user) {
        LOG_ERROR("%s UserId:%d invalid", "passwordMatches", UserId);
        return false;
    }
    // toLatin1 turns every character outside Latin-1 into "?"; the hash takes the first 16.
    const QByteArray latin1 = Password.toLatin1();
    return HashUserPassword(latin1.constData()) == user->PasswordHash();
}

bool cQtUserPermissionManager::isAllowed(int UserId, const QList<int>& Permisssions) const
{
    // The User test is not redundant: an empty list is allowed for any set, even the empty one, so
    // without it an invalid id would pass with an empty list.
    return User(UserId) && ListAllowed(PermissionsForUser(UserId), Permisssions);
}

// The session's checks: none passes from the moment the console took the logged-in user out of use until
// the next login, even once the account is in use again (the login screens check the account itself).
bool cQtUserPermissionManager::isAllowedForCurrentUser(const QList<int>& Permisssions) const
{
    return !mCurrentUserRevoked && isAllowed(CurrentUserId(), Permisssions);
}

QList<int> cQtUserPermissionManager::writeRights(QObject* driver) const
{
    // A null pointer or an object that is not a parameter driver ends up null here and gives an
    // empty list.
    const auto* param = dynamic_cast<const cParamDriverBase*>(driver);
    if (!param)
        return {};
    cCMNetMessage message;
    // What the gate reads beside the message (the routes a socket feeds, a library slot's kind) is the
    // data lock's.
    sSystemDataLock lock;
    // The driver fills in a message, and the rights are derived from that message, so the answer
    // depends on what the driver would write at this moment.
    param->WriteMessage(message);
    const cWriteRights::tRights rights = cWriteRights::RequiredRights(message);
    return QList<int>(rights.cbegin(), rights.cend());
}

bool cQtUserPermissionManager::isActiveUser(int UserId) const
{
    const cQtUser* user = User(UserId);
    return user && user->active();
}

void cQtUserPermissionManager::SyncSlot()
{
    if (!mDriver)
        return;
    // The selection goes back to row 0 before the rows are removed, so that it does not point at a
    // row that is gone.
    mUserNameModel->setCurrentIndex(0);
    if (!mUserNameModel->items()->isEmpty())
        mUserNameModel->items()->clear();
    // The fallback row, used when the current user is not among the active ones.
    int selectRow = mUserNameModel->currentIndex();
    // One copy serves the whole loop: all eleven users come from the same block, and the mirror
    // mutex is not held while UpdateFromRecord emits its signals.
    const sUsersBlock mirror = mDriver->CopyMirror();
    const int current = CurrentUserId();
    // Set and active flag have to be read before the loop, which overwrites the current user's
    // record along with the others.
    const sUserPermissionSet currentBefore = PermissionsForUser(current);
    const bool currentWasActive = isActiveUser(current);
    for (int u = 0; u <= kLastUser; ++u) {
        cQtUser* user = mUsers[u];
        user->UpdateFromRecord(mirror.mUsers[u]);
        if (!user->active())
            continue;
        // Rows are added in ascending id order, which UpdateUserNameModel relies on to find its
        // insertion point.
        mUserNameModel->AppendItem(user);
        // With users 0, 2 and 5 active and user 5 logged in, the count is 3 after the append and
        // row 2 is selected.
        if (u == current)
            selectRow = mUserNameModel->items()->count() - 1;
    }
    mUserNameModel->setCurrentIndex(selectRow);
    // A whole users block can withdraw a right of the current user: every permission item re-checks.
    const sUserPermissionSet currentAfter = PermissionsForUser(current);
    if (std::memcmp(currentBefore.mWords, currentAfter.mWords, sizeof currentAfter.mWords) != 0)
        emit currentUserPermissionChangeSignal();
    // Runs after the comparison, because it may set the revoked flag, which changes what
    // PermissionsForUser returns. It emits its own permission signals when it does.
    CheckCurrentUserDeactivated(currentWasActive);
    // Comes last, so that listeners find the list, the selection and the rights complete.
    emit syncCompleteSignal();
}

void cQtUserPermissionManager::NameChangeSlot(int UserId, QString Name)
{
    // An id outside 0 to 10 gives null and is dropped; the other slots guard in the same way.
    if (cQtUser* user = User(UserId))
        user->SetName(Name);
}

void cQtUserPermissionManager::ActiveChangeSlot(int UserId, bool bActive)
{
    cQtUser* user = User(UserId);
    if (!user)
        return;
    // Read before SetActive, because only a change from active to inactive revokes the session.
    const bool wasActive = user->active();
    user->SetActive(bActive);
    // Must follow SetActive, since the list is brought into line with the user's active flag.
    UpdateUserNameModel(*user);
    if (UserId != CurrentUserId())
        return;
    CheckCurrentUserDeactivated(wasActive);
    // The session's user taken out of use reads as holding nothing; put back in use, its own rights read
    // again at once, so that the login screens' checks of it let it log in.
    if (bActive && !wasActive && mCurrentUserRevoked)
        emit userPermissionChangeSignal(UserId);
}

// The console's users block says nothing of a session whose user is taken out of use; the safe reading
// is that the session no longer holds that user's rights. Every permission item checks again at once.
void cQtUserPermissionManager::CheckCurrentUserDeactivated(bool WasActive)
{
    const cQtUser* user = User(CurrentUserId());
    // Acts only on the step from active to inactive, and once per login: a repeated report for a
    // user already out of use emits nothing more.
    if (!user || !WasActive || user->active() || mCurrentUserRevoked)
        return;
    // The flag and the gate are set before the signals, so that every check made in response
    // already finds the rights withdrawn.
    mCurrentUserRevoked = true;
    if (mWriteRights)
        mWriteRights->SetCurrentUser(user->userId(), true);
    LOG_INFO("Current user %d deactivated by the console: its rights are withdrawn", user->userId());
    emit currentUserPermissionChangeSignal();
    emit userPermissionChangeSignal(user->userId());
    emit currentUserDeactivatedSignal(user->name());
}

// The set is read from the mirror when the slot runs, not when the change was reported. If two
// changes are queued, the first run may already pick up both, and the second then stores the same
// set but still signals.
void cQtUserPermissionManager::PermissionChangeSlot(int UserId)
{
    cQtUser* user = User(UserId);
    if (!user || !mDriver)
        return;
    user->SetPermissions(mDriver->CachedUserPermissionsForId(UserId));
    if (UserId == CurrentUserId())
        emit currentUserPermissionChangeSignal();
    emit userPermissionChangeSignal(UserId);
}

// Despite the name, what arrives is the user's new password hash, which passwordMatches compares
// against.
void cQtUserPermissionManager::UserLongIdChangedSlot(int UserId, ULONG Hash)
{
    if (cQtUser* user = User(UserId))
        user->SetPasswordHash(Hash);
}

void cQtUserPermissionManager::SceneRangeFromChangeSlot(int UserId, int From)
{
    if (cQtUser* user = User(UserId))
        user->SetSceneRangeFrom(From);
}

void cQtUserPermissionManager::SceneRangeToChangeSlot(int UserId, int To)
{
    if (cQtUser* user = User(UserId))
        user->SetSceneRangeTo(To);
}

// Adds or removes a single row to match the user's active flag, without the full rebuild that
// SyncSlot does. If the list already agrees, nothing happens, so a repeated report cannot add a
// user twice.
void cQtUserPermissionManager::UpdateUserNameModel(cQtUser& User)
{
    QQmlObjectListModel<iQtMenuItemInterface>* items = mUserNameModel->items();
    const bool listed = items->indexOf(&User) >= 0;
    if (User.active() == listed)
        return;
    if (listed) {
        mUserNameModel->RemoveItem(&User);
        return;
    }
    int row = 0;
    // Skips the rows with lower ids to keep the list sorted. With users 0, 2 and 5 listed, user 3
    // stops at row 2 and goes in before user 5; user 9 runs past the end and is appended.
    while (row < items->count() && items->at(row)->value() <= User.userId())
        ++row;
    if (row < items->count())
        mUserNameModel->InsertItem(row, &User);
    else
        mUserNameModel->AppendItem(&User);
}

#include "moc_QtUserPermissionManager.cpp"
