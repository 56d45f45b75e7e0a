// User permissions recipient: the users sync reply, the per-field parameters and the default table.
#include "UserPermissionsRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "MessageWords.h"
#include "NVData.h"
#include "ParamFilterRow.h"
#include "UserPasswordHash.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Keeps the user table up to date from two kinds of message. A users sync reply replaces the
// table's fields in one go and ends there; a parameter message changes one field of one user
// through ApplyParam and is then passed to Inform. The table is created by Users() on first
// access, so every path goes through that method. The default table is a separate constant block,
// used to build a sync reply and never loaded into the stored table here.
constexpr std::size_t kUserDataOffset = ParamMsg::kLength;
constexpr std::size_t kHashSize = 4;
constexpr std::size_t kPermissionsSize = UsersWire::kNumPermissionWords * 4;
constexpr UBYTE kFirstEditableUser = 1; // the administrator's name, flag, range and rights are fixed
constexpr UWORD kNoUserScene = 0xFFFF;
constexpr UWORD kLastScene = 299;

using MessageWords::Word16;
using MessageWords::Word32;

// Takes 32 bits because the name message carries a 32-bit user number. Narrowed to a byte, 257
// would pass as user 1.
bool IsEditableUser(std::uint32_t user)
{
    return user >= kFirstEditableUser && user <= kLastUser;
}

// A name that fills the field has no terminator, so readers must bound their reads by the field
// size. Clearing first removes the rest of a longer old name.
void WriteName(sUserRecord& record, const char* name)
{
    std::memset(record.mName, 0, sizeof record.mName);
    std::memcpy(record.mName, name, strnlen(name, sizeof record.mName));
}

// Sets or clears just these three bits and keeps the other permissions. With permissions 1 to 3,
// clearing turns 0xFFFFFFFF into 0xFFFFFFF1.
void SetAdministratorPermissions(sUserPermissionSet& set, bool on)
{
    for (unsigned p :
         {UserPermission::kUserPermissions, UserPermission::kFaderCalibration, UserPermission::kUSBFirmware}) {
        const std::uint32_t bit = 1u << p; // all three lie in word 0
        set.mWords[0] = on ? (set.mWords[0] | bit) : (set.mWords[0] & ~bit);
    }
}

sUsersBlock MakeDefaultUsers()
{
    sUsersBlock block;
    // Filling with ones grants every permission and also gives the fields not assigned below, such
    // as the spare bytes and the tail, a defined value. It must come before the single
    // assignments.
    std::memset(&block, 0xFF, sizeof block);
    block.mByteA = 0;
    block.mByteB = 0;
    for (unsigned u = 0; u <= kLastUser; ++u) {
        sUserRecord& user = block.mUsers[u];
        SetAdministratorPermissions(user.mPermissions, false);
        // One byte more than the field leaves room for the terminator of snprintf, which WriteName
        // does not need to store.
        char name[UsersWire::kNameSize + 1];
        std::snprintf(name, sizeof name, "User %u", u);
        WriteName(user, name);
        user.mPasswordHash = cUserPermissionsRecipient::GetEmptyPasswordHash();
        user.mUserScene = kNoUserScene;
        user.mSceneRangeTo = kLastScene;
        user.mSceneRangeFrom = 0;
        user.mActive = 0;
    }
    // Runs after the loop, because the loop has already named this user "User 0", made it inactive
    // and cleared the three permissions restored here.
    sUserRecord& admin = block.mUsers[kAdministratorUser];
    SetAdministratorPermissions(admin.mPermissions, true);
    WriteName(admin, "Admin");
    admin.mActive = 1;
    return block;
}

} // namespace

cUserPermissionsRecipient::cUserPermissionsRecipient(cNVData* mirror) : cCMNetRecipient(mirror, kParams, kChannels) {}

cUserPermissionsRecipient::~cUserPermissionsRecipient() = default;

const sUsersBlock& cUserPermissionsRecipient::BuildDefaultUsers()
{
    // Built on the first call and shared afterwards; the language makes this initialisation safe
    // against concurrent first calls.
    static const sUsersBlock block = MakeDefaultUsers();
    return block;
}

std::uint32_t cUserPermissionsRecipient::GetEmptyPasswordHash()
{
    static const std::uint32_t hash = HashUserPassword("");
    return hash;
}

void cUserPermissionsRecipient::FillDefaultUsersMessage(cCMNetMessage& message)
{
    // The length comes first, since WriteUsersBlock fills the whole block size without checking
    // the room it has.
    message.SetLength(UsersWire::kBlockSize);
    message.mType = MV_MT_USERS_SYNC_REPLY;
    message.SetLongFrame(true);
    WriteUsersBlock(BuildDefaultUsers(), message.GetData());
}

// Const readers may also create the block, which is why mUsers is mutable. Value initialisation
// zeroes it.
sUsersBlock& cUserPermissionsRecipient::Users() const
{
    if (!mUsers)
        mUsers = std::make_unique<sUsersBlock>();
    return *mUsers;
}

// Clears in place, so references handed out by GetUsersBlock stay valid. The result is an empty
// table, not the one from BuildDefaultUsers.
void cUserPermissionsRecipient::ResetToDefaults()
{
    if (mUsers)
        std::memset(mUsers.get(), 0, sizeof *mUsers);
}

ULONG cUserPermissionsRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    LOG_ERROR("cUserPermissionsRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
    return 0;
}

// The restricted row leaves out the scene range, user scene and notice params; the unrestricted
// one is left to the base class.
void cUserPermissionsRecipient::FillFilterMask(UBYTE* row, std::size_t length, bool restricted)
{
    if (!restricted) {
        cCMNetRecipient::FillFilterMask(row, length, restricted);
        return;
    }
    ParamFilterRow::SetParams(row, length,
                              {PARAM_USERS_NAME, PARAM_USERS_ACTIVE, PARAM_USERS_PASSWORD, PARAM_USERS_PERMISSIONS});
}

void cUserPermissionsRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // A sync reply is not passed to Inform, whether it was stored or refused.
    if (message.mType == MV_MT_USERS_SYNC_REPLY) {
        ReadSyncReply(message);
        return;
    }
    if (message.mType != MV_MT_PARAM)
        return;
    if (message.GetLength() < ParamMsg::kLength) {
        LOG_ERROR("cUserPermissionsRecipient::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE param = message.At(ParamMsg::kParam);
    if (param < PARAM_USERS_NAME || param > PARAM_USERS_NOTICE) {
        LOG_ERROR("cUserPermissionsRecipient::%s Unhandled Param:%d", "EntrypointMessage", param);
        return;
    }
    // A true result means long enough, not stored: a change to a fixed or unknown user leaves the
    // table alone but is still informed.
    if (!ApplyParam(message, param)) {
        LOG_ERROR("cUserPermissionsRecipient::%s Param:%d too short:%u", "EntrypointMessage", param,
                  message.GetLength());
        return;
    }
    Inform(message, source);
}

void cUserPermissionsRecipient::ReadSyncReply(const cCMNetMessage& message)
{
    // A longer message is accepted and its extra bytes are ignored. A short one leaves the old
    // table whole.
    if (message.GetLength() < UsersWire::kBlockSize) {
        LOG_ERROR("cUserPermissionsRecipient::%s users sync reply too short:%u, expected %zu", "EntrypointMessage",
                  message.GetLength(), UsersWire::kBlockSize);
        return;
    }
    if (const UBYTE* block = message.BytesAt(0, UsersWire::kBlockSize))
        ReadUsersBlock(block, Users());
}

bool cUserPermissionsRecipient::ApplyParam(const cCMNetMessage& message, UBYTE param)
{
    // Valid for the params handled in this switch and for permissions; name and password messages
    // carry the user in a 32-bit word instead.
    const UBYTE user = message.At(ParamMsg::kChannel);
    const UWORD value = Word16(message, ParamMsg::kValueLo);
    switch (param) {
    case PARAM_USERS_NAME:
        return SetName(message);
    case PARAM_USERS_ACTIVE:
        if (IsEditableUser(user))
            Users().mUsers[user].mActive = message.At(ParamMsg::kValueLo);
        return true;
    case PARAM_USERS_PASSWORD:
        return SetPasswordHash(message);
    case PARAM_USERS_SCENE_RANGE_FROM:
        if (IsEditableUser(user))
            Users().mUsers[user].mSceneRangeFrom = value;
        return true;
    case PARAM_USERS_SCENE_RANGE_TO:
        if (IsEditableUser(user))
            Users().mUsers[user].mSceneRangeTo = value;
        return true;
    case PARAM_USERS_USER_SCENE:
        // Unlike the scene range, the user scene can also be changed for the administrator.
        if (user <= kLastUser)
            Users().mUsers[user].mUserScene = value;
        return true;
    case PARAM_USERS_PERMISSIONS:
        return SetPermissions(message);
    default: // PARAM_USERS_NOTICE
        return true;
    }
}

bool cUserPermissionsRecipient::SetName(const cCMNetMessage& message)
{
    const std::uint32_t user = Word32(message, ParamMsg::kValue32);
    if (!IsEditableUser(user))
        return true;
    // The text ends at its terminator, after 16 characters or at the end of the message.
    if (message.GetLength() <= kUserDataOffset)
        return false;
    // Cannot wrap below zero, as the length was just found to be greater than the offset.
    const std::size_t available = message.GetLength() - kUserDataOffset;
    const char* text = reinterpret_cast<const char*>(message.BytesAt(kUserDataOffset, available));
    if (text == nullptr)
        return false;
    sUserRecord& record = Users().mUsers[user];
    std::memset(record.mName, 0, sizeof record.mName);
    // Bounded by both sizes: five bytes of text without a terminator copy five characters, and
    // twenty copy sixteen.
    std::memcpy(record.mName, text, strnlen(text, std::min(available, sizeof record.mName)));
    return true;
}

bool cUserPermissionsRecipient::SetPasswordHash(const cCMNetMessage& message)
{
    const std::uint32_t user = Word32(message, ParamMsg::kValue32);
    // The administrator is included here, so only numbers past the last user are skipped.
    if (user > kLastUser)
        return true;
    if (message.GetLength() < kUserDataOffset + kHashSize)
        return false;
    Users().mUsers[user].mPasswordHash = Word32(message, kUserDataOffset);
    return true;
}

bool cUserPermissionsRecipient::SetPermissions(const cCMNetMessage& message)
{
    const UBYTE user = message.At(ParamMsg::kChannel);
    if (!IsEditableUser(user))
        return true;
    if (message.GetLength() < kUserDataOffset + kPermissionsSize)
        return false;
    // The set is assembled in full from the message and then replaces the old one; permissions are
    // not merged.
    sUserPermissionSet set;
    for (std::size_t w = 0; w < UsersWire::kNumPermissionWords; ++w)
        set.mWords[w] = Word32(message, kUserDataOffset + 4 * w);
    SetUserPermissionWords(Users(), set, user);
    return true;
}
