// Users block: permission-set tests, field copies and the wire form.
#include "UsersBlock.h"

#include <cstring>

using namespace UsersWire;

namespace {

// Converts the users block between its structure and its wire form, and tests and copies parts of
// it. Numbers are moved byte by byte, low byte first, at fixed offsets, so neither the host's byte
// order nor structure padding affects the wire. Reading and copying leave the spare bytes and the
// tail of the target as they were, while writing sends them.
constexpr unsigned kBitsPerWord = 32;

// Bytes 78 56 34 12 give 0x12345678. Each byte is widened before shifting, since a high byte
// shifted by 24 as a signed int could overflow.
std::uint32_t Read32(const UBYTE* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

UWORD Read16(const UBYTE* at)
{
    return static_cast<UWORD>(at[0] | (at[1] << 8));
}

void Write32(UBYTE* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<UBYTE>(value >> (8 * i));
}

void Write16(UBYTE* at, UWORD value)
{
    at[0] = static_cast<UBYTE>(value);
    at[1] = static_cast<UBYTE>(value >> 8);
}

void ReadRecord(const UBYTE* wire, sUserRecord& record)
{
    for (std::size_t w = 0; w < kNumPermissionWords; ++w)
        record.mPermissions.mWords[w] = Read32(wire + kPermissionsOffset + 4 * w);
    // Copied as a fixed field; a full-length name carries no terminator.
    std::memcpy(record.mName, wire + kNameOffset, kNameSize);
    record.mPasswordHash = Read32(wire + kHashOffset);
    record.mUserScene = Read16(wire + kUserSceneOffset);
    record.mSceneRangeTo = Read16(wire + kSceneRangeToOffset);
    record.mSceneRangeFrom = Read16(wire + kSceneRangeFromOffset);
    record.mActive = wire[kActiveOffset];
}

void WriteRecord(const sUserRecord& record, UBYTE* wire)
{
    for (std::size_t w = 0; w < kNumPermissionWords; ++w)
        Write32(wire + kPermissionsOffset + 4 * w, record.mPermissions.mWords[w]);
    std::memcpy(wire + kNameOffset, record.mName, kNameSize);
    Write32(wire + kHashOffset, record.mPasswordHash);
    Write16(wire + kUserSceneOffset, record.mUserScene);
    Write16(wire + kSceneRangeToOffset, record.mSceneRangeTo);
    Write16(wire + kSceneRangeFromOffset, record.mSceneRangeFrom);
    wire[kActiveOffset] = record.mActive;
    std::memcpy(wire + kActiveOffset + 1, record.mSpare, sizeof record.mSpare);
}

} // namespace

// An unknown number counts as not granted, which also keeps the word index in range. Number 33
// would be bit 1 of word 1.
bool IsUserPermissionSet(const sUserPermissionSet& set, unsigned permission)
{
    if (permission >= UserPermission::kNumberOfUserPermissions)
        return false;
    return (set.mWords[permission / kBitsPerWord] >> (permission % kBitsPerWord)) & 1u;
}

// True when a holds every permission in b: 0110 contains 0010 but not 1000. An empty b is
// contained in any set.
bool UserPermissionsContain(const sUserPermissionSet& a, const sUserPermissionSet& b)
{
    for (std::size_t w = 0; w < kNumPermissionWords; ++w)
        if ((a.mWords[w] & b.mWords[w]) != b.mWords[w])
            return false;
    return true;
}

// A user number past the last one is ignored silently.
void SetUserPermissionWords(sUsersBlock& block, const sUserPermissionSet& set, unsigned user)
{
    if (user <= kLastUser)
        block.mUsers[user].mPermissions = set;
}

void CopyUserRecord(sUserRecord& to, const sUserRecord& from)
{
    to.mPermissions = from.mPermissions;
    std::memcpy(to.mName, from.mName, sizeof to.mName);
    to.mPasswordHash = from.mPasswordHash;
    to.mUserScene = from.mUserScene;
    to.mSceneRangeTo = from.mSceneRangeTo;
    to.mSceneRangeFrom = from.mSceneRangeFrom;
    to.mActive = from.mActive;
}

void CopyUsersBlock(sUsersBlock& to, const sUsersBlock& from)
{
    for (std::size_t u = 0; u < kNumUsers; ++u)
        CopyUserRecord(to.mUsers[u], from.mUsers[u]);
    to.mWord = from.mWord;
    to.mByteA = from.mByteA;
    to.mByteB = from.mByteB;
}

// The caller must supply a full block of bytes, as no length is checked here.
void ReadUsersBlock(const UBYTE* wire, sUsersBlock& block)
{
    for (std::size_t u = 0; u < kNumUsers; ++u)
        ReadRecord(wire + u * kRecordSize, block.mUsers[u]);
    block.mWord = Read32(wire + kWordOffset);
    block.mByteA = wire[kByteAOffset];
    block.mByteB = wire[kByteBOffset];
}

// The target needs room for the full block. Each record starts at its user number times the record
// size, and the trailing fields have their own offsets.
void WriteUsersBlock(const sUsersBlock& block, UBYTE* wire)
{
    for (std::size_t u = 0; u < kNumUsers; ++u)
        WriteRecord(block.mUsers[u], wire + u * kRecordSize);
    Write32(wire + kWordOffset, block.mWord);
    wire[kByteAOffset] = block.mByteA;
    wire[kByteBOffset] = block.mByteB;
    std::memcpy(wire + kTailOffset, block.mTail, kTailSize);
}
