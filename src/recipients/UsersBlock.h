// The console's user table: eleven user records with their permission sets, as held in memory and as
// carried by the 720-byte users sync reply, with the operations on permission sets.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>

// Byte layout of the users block on the wire (little-endian).
namespace UsersWire {
constexpr std::size_t kNumUsers = 11;
constexpr std::size_t kRecordSize = 64;
constexpr std::size_t kBlockSize = 720;

// Within a user record.
constexpr std::size_t kPermissionsOffset = 0;
constexpr std::size_t kNumPermissionWords = 8;
constexpr std::size_t kNameOffset = 32;
constexpr std::size_t kNameSize = 16;
constexpr std::size_t kHashOffset = 48;
constexpr std::size_t kUserSceneOffset = 52;
constexpr std::size_t kSceneRangeToOffset = 54;
constexpr std::size_t kSceneRangeFromOffset = 56;
constexpr std::size_t kActiveOffset = 58;

// After the records.
constexpr std::size_t kWordOffset = kNumUsers * kRecordSize; // 704
constexpr std::size_t kByteAOffset = 708;
constexpr std::size_t kByteBOffset = 709;
constexpr std::size_t kTailOffset = 710;
constexpr std::size_t kTailSize = 10;
static_assert(kTailOffset + kTailSize == kBlockSize);
} // namespace UsersWire

// Permission numbers the users table itself deals in.
namespace UserPermission {
constexpr unsigned kUserPermissions = 1;
constexpr unsigned kFaderCalibration = 2;
constexpr unsigned kUSBFirmware = 3;
constexpr unsigned kNumberOfUserPermissions = 132;
} // namespace UserPermission

constexpr UBYTE kAdministratorUser = 0;
constexpr UBYTE kLastUser = UsersWire::kNumUsers - 1;

// 256 bits: permission p is bit p % 32 of word p / 32; bits 132 to 255 stand for nothing.
struct sUserPermissionSet {
    std::uint32_t mWords[UsersWire::kNumPermissionWords];
};

struct sUserRecord {
    sUserPermissionSet mPermissions;
    UBYTE mName[UsersWire::kNameSize]; // zero-terminated only when shorter than 16
    std::uint32_t mPasswordHash;
    UWORD mUserScene; // a scene index, 0xFFFF for none
    UWORD mSceneRangeTo;
    UWORD mSceneRangeFrom;
    UBYTE mActive;
    UBYTE mSpare[5];
};

struct sUsersBlock {
    sUserRecord mUsers[UsersWire::kNumUsers];
    std::uint32_t mWord;
    UBYTE mByteA;
    UBYTE mByteB;
    UBYTE mTail[UsersWire::kTailSize];
};

static_assert(sizeof(sUserPermissionSet) == 32);
static_assert(sizeof(sUserRecord) == UsersWire::kRecordSize);
static_assert(sizeof(sUsersBlock) == UsersWire::kBlockSize);

// Bit p; false for p above 131.
bool IsUserPermissionSet(const sUserPermissionSet& set, unsigned permission);
// Every bit set in any word of b is set in a.
bool UserPermissionsContain(const sUserPermissionSet& a, const sUserPermissionSet& b);
// Into user u when u is at most 10.
void SetUserPermissionWords(sUsersBlock& block, const sUserPermissionSet& set, unsigned user);

// The fields that mean something: permissions, name, hash, the three scene values, the active flag;
// the block adds the word and the two bytes after the records.
void CopyUserRecord(sUserRecord& to, const sUserRecord& from);
void CopyUsersBlock(sUsersBlock& to, const sUsersBlock& from);

// Between the block and its kBlockSize wire bytes; reading leaves the unread bytes of `block` as they are.
void ReadUsersBlock(const UBYTE* wire, sUsersBlock& block);
void WriteUsersBlock(const sUsersBlock& block, UBYTE* wire);
