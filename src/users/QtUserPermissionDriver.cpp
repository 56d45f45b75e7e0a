// User records driver: the mirror of the users block, its change signals and the current-user message.
#include "QtUserPermissionDriver.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVLibrary.h"
#include "RegistryDest.h"
#include "UserPermissionsRecipient.h"

#include <QMutexLocker>

#include <cstring>

namespace {

// Destination 0 re-announces the users sync reply under this key, on channel 0.
constexpr UBYTE kUsersSyncInformParam = 27;
constexpr UBYTE kFirstEditableUser = 1; // the administrator's scene range is fixed
constexpr unsigned kBitsPerWord = 32;

// Takes the full 32 bits because name and password messages carry the id as a 32-bit value.
// Narrowed to a byte first, 256 would pass as user 0; compared whole, it is rejected.
bool IsUser(std::uint32_t UserId)
{
    return UserId <= kLastUser;
}

} // namespace

cQtUserPermissionDriver::cQtUserPermissionDriver() : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_NONE)
{
    for (UBYTE param : {PARAM_USERS_NAME, PARAM_USERS_ACTIVE, PARAM_USERS_PASSWORD, PARAM_USERS_PERMISSIONS,
                        PARAM_USERS_SCENE_RANGE_FROM, PARAM_USERS_SCENE_RANGE_TO})
        AddEntrypoint(DEST_USERS, param, 0);
    AddEntrypoint(DEST_REGISTRY, kUsersSyncInformParam, 0);
    // A library recall carries its target user in the channel byte, so one entry point is
    // registered for each user id, 0 to 10.
    for (UWORD target = 0; target <= kLastUser; ++target)
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, target);
    // The pointer stays null when there is no system yet or when the recipient is of another type.
    // EntrypointMessage then ignores every message and the mirror keeps its initial zeros.
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mUsers = dynamic_cast<cUserPermissionsRecipient*>(system->GetRecipient(DEST_USERS));
}

cQtUserPermissionDriver::~cQtUserPermissionDriver() = default;

void cQtUserPermissionDriver::ActionTick()
{
    // Sends what SendCurrentUserId queued, on the thread that runs the ticks.
    mQueue.SendAll();
}

void cQtUserPermissionDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!mUsers)
        return;
    // Tested before the parameter checks because a sync reply is another message type, with its
    // own minimum length, which SyncReply checks.
    if (message.mType == MV_MT_USERS_SYNC_REPLY) {
        SyncReply(message);
        return;
    }
    // The handlers below read fixed byte positions without checking again, so anything shorter
    // than a whole parameter message has to stop here.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    if (message.At(ParamMsg::kTargetDest) == DEST_USERS)
        UsersParam(message);
    else if (message.At(ParamMsg::kTargetDest) == DEST_REGISTRY &&
             message.At(ParamMsg::kParam) == PARAM_BASE_LIB_RECALL)
        LibraryRecall(message);
}

void cQtUserPermissionDriver::SyncReply(const cCMNetMessage& message)
{
    // The recipient has refused (and logged) a reply too short for the block: the mirror keeps its data.
    if (message.GetLength() < UsersWire::kBlockSize)
        return;
    {
        // The block scope releases the mutex before the signal goes out. QMutex is not recursive,
        // so a directly connected slot that called CopyMirror would otherwise deadlock.
        QMutexLocker lock(&mMirrorMutex);
        mMirror = mUsers->GetUsersBlock();
    }
    emit SyncSignal();
}

void cQtUserPermissionDriver::UsersParam(const cCMNetMessage& message)
{
    // The user id travels in two ways: name and password messages hold it in the 32-bit value,
    // while the others hold it in the channel byte and keep the value for the new setting.
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_USERS_NAME:
        NameChange(message.Word32At(ParamMsg::kValue32));
        break;
    case PARAM_USERS_ACTIVE:
        ActiveChange(message.At(ParamMsg::kChannel), message.At(ParamMsg::kValueLo) != 0);
        break;
    case PARAM_USERS_PASSWORD:
        PasswordChange(message.Word32At(ParamMsg::kValue32));
        break;
    case PARAM_USERS_SCENE_RANGE_FROM:
        SceneRangeChange(message, true);
        break;
    case PARAM_USERS_SCENE_RANGE_TO:
        SceneRangeChange(message, false);
        break;
    case PARAM_USERS_PERMISSIONS:
        // The mix byte is the permission number here, and a nonzero low value byte means granted.
        PermissionChange(message.At(ParamMsg::kChannel), message.At(ParamMsg::kMix),
                         message.At(ParamMsg::kValueLo) != 0);
        break;
    default:
        break;
    }
}

// Names, hashes and recalled sets come from the recipient, which has checked the message's length, so
// the mirror holds exactly what the recipient accepted.
void cQtUserPermissionDriver::NameChange(std::uint32_t UserId)
{
    if (!IsUser(UserId))
        return;
    QString name;
    bool active;
    {
        QMutexLocker lock(&mMirrorMutex);
        sUserRecord& user = mMirror.mUsers[UserId];
        // The message only says whose name changed; the bytes come from the recipient's block. The
        // copy must precede the call to CachedUserNameForId, which reads the mirror and relies on
        // this lock being held.
        std::memcpy(user.mName, mUsers->GetUsersBlock().mUsers[UserId].mName, sizeof user.mName);
        name = CachedUserNameForId(int(UserId));
        active = user.mActive != 0;
    }
    // The mirror takes the new name of a user out of use as well, but only a user in use is
    // announced.
    if (active)
        emit NameChangeSignal(int(UserId), name);
}

void cQtUserPermissionDriver::ActiveChange(UBYTE UserId, bool Active)
{
    if (!IsUser(UserId))
        return;
    {
        QMutexLocker lock(&mMirrorMutex);
        // The message itself carries the new state, so the recipient is not asked. Any nonzero
        // value is stored as 1.
        mMirror.mUsers[UserId].mActive = Active ? 1 : 0;
    }
    emit ActiveChangeSignal(UserId, Active);
}

// Works like NameChange: the message gives the user, the recipient's block gives the hash. Hash
// and active flag are copied to locals under the lock, so that the signal can be emitted after its
// release.
void cQtUserPermissionDriver::PasswordChange(std::uint32_t UserId)
{
    if (!IsUser(UserId))
        return;
    std::uint32_t hash;
    bool active;
    {
        QMutexLocker lock(&mMirrorMutex);
        sUserRecord& user = mMirror.mUsers[UserId];
        user.mPasswordHash = mUsers->GetUsersBlock().mUsers[UserId].mPasswordHash;
        hash = user.mPasswordHash;
        active = user.mActive != 0;
    }
    if (active)
        emit PasswordChangeSignal(int(UserId), ULONG(hash));
}

void cQtUserPermissionDriver::SceneRangeChange(const cCMNetMessage& message, bool From)
{
    const UBYTE UserId = message.At(ParamMsg::kChannel);
    const UWORD value = message.Word16At(ParamMsg::kValueLo);
    // Only ids 1 to 10 reach the mirror: id 0 leaves the administrator's mirrored range alone, and
    // a larger id would index past the last record.
    if (UserId >= kFirstEditableUser && UserId <= kLastUser) {
        QMutexLocker lock(&mMirrorMutex);
        sUserRecord& user = mMirror.mUsers[UserId];
        (From ? user.mSceneRangeFrom : user.mSceneRangeTo) = value;
    }
    // Announced for any id, as the console reports it.
    if (From)
        emit SceneRangeFromChangeSignal(UserId, value);
    else
        emit SceneRangeToChangeSignal(UserId, value);
}

void cQtUserPermissionDriver::PermissionChange(UBYTE UserId, UBYTE Bit, bool Granted)
{
    if (!IsUser(UserId))
        return;
    {
        QMutexLocker lock(&mMirrorMutex);
        // Permission numbers are spread over 32-bit words, lowest bit first. Number 37 is in word
        // 37 / 32 = 1 at bit 37 % 32 = 5, so the mask is 0x20; granting sets that bit and
        // withdrawing clears it, with the other 31 left as they were.
        std::uint32_t& word = mMirror.mUsers[UserId].mPermissions.mWords[Bit / kBitsPerWord];
        const std::uint32_t mask = 1u << (Bit % kBitsPerWord);
        word = Granted ? (word | mask) : (word & ~mask);
    }
    // The signal carries no set. The manager's slot fetches it from the mirror when it runs, so it
    // sees the latest state even if more changes came in meanwhile.
    emit PermissionChangeSignal(UserId);
}

// A recall replaces the user's whole set at once, unlike PermissionChange, which alters one bit.
// Recalls of other library kinds arrive through the same entry points and are dropped by the mix
// byte.
void cQtUserPermissionDriver::LibraryRecall(const cCMNetMessage& message)
{
    const UBYTE target = message.At(ParamMsg::kChannel);
    if (message.At(ParamMsg::kMix) != LIB_USERPERMISSIONS || !IsUser(target))
        return;
    {
        QMutexLocker lock(&mMirrorMutex);
        mMirror.mUsers[target].mPermissions = mUsers->GetUsersBlock().mUsers[target].mPermissions;
    }
    emit PermissionChangeSignal(target);
}

QString cQtUserPermissionDriver::CachedUserNameForId(int UserId) const
{
    if (UserId < 0 || UserId > kLastUser) {
        LOG_ERROR("%s User:%d too large!", "CachedUserNameForId", UserId);
        return {};
    }
    const char* name = reinterpret_cast<const char*>(mMirror.mUsers[UserId].mName);
    // A name that fills all 16 bytes has no terminating NUL, so the length is bounded by the field
    // size instead of being left to a plain C string read.
    return QString::fromUtf8(name, qsizetype(strnlen(name, UsersWire::kNameSize)));
}

sUserPermissionSet cQtUserPermissionDriver::CachedUserPermissionsForId(int UserId) const
{
    if (UserId < 0 || UserId > kLastUser)
        return {};
    QMutexLocker lock(&mMirrorMutex);
    return mMirror.mUsers[UserId].mPermissions;
}

sUserPermissionSet cQtUserPermissionDriver::CachedActiveUserPermissions(int UserId) const
{
    if (UserId < 0 || UserId > kLastUser)
        return {};
    QMutexLocker lock(&mMirrorMutex);
    const sUserRecord& user = mMirror.mUsers[UserId];
    if (user.mActive != 0)
        return user.mPermissions;
    // A block with nobody in use is no users block yet (none has arrived): the set is all it says.
    bool anyInUse = false;
    // With user 0 in use and user 3 not, asking for user 3 gives the empty set. With all eleven
    // flags at 0, the same question gives user 3's mirrored set.
    for (const sUserRecord& other : mMirror.mUsers)
        anyInUse = anyInUse || other.mActive != 0;
    return anyInUse ? sUserPermissionSet{} : user.mPermissions;
}

sUsersBlock cQtUserPermissionDriver::CopyMirror() const
{
    // The returned copy is made before the locker is destroyed, so the caller gets one consistent
    // block and can work on it without the lock.
    QMutexLocker lock(&mMirrorMutex);
    return mMirror;
}

void cQtUserPermissionDriver::SendCurrentUserId(UBYTE UserId)
{
    // The user id goes in the fourth byte, the channel position of a parameter message; the value
    // bytes stay 0.
    const UBYTE bytes[ParamMsg::kLength] = {DEST_USERS, DEST_USERS, PARAM_USERS_NOTICE, UserId, 0, 0, 0};
    mQueue.Push(bytes, ParamMsg::kLength, MV_MT_PARAM, this);
    // Requested after the push, so that the tick finds the message already in the queue.
    RequestDeferredTick();
}

#include "moc_QtUserPermissionDriver.cpp"
