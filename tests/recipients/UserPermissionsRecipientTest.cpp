// The users recipient in slot 35 of the real system: the default table, the users sync reply, the
// per-field parameters with their user ranges, short messages, permission sets and the password hash.
#include "UserPermissionsRecipient.h"

#include "InformProbe.h"
#include "LogCapture.h"
#include "SystemFixture.h"
#include "UserPasswordHash.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// A name that fills the 16-byte field has no terminator, so the length comes from a search that
// stops at 16 instead of from strlen.
std::string NameOf(const sUserRecord& user)
{
    return std::string(reinterpret_cast<const char*>(user.mName),
                       strnlen(reinterpret_cast<const char*>(user.mName), 16));
}

// The seven header bytes are the destination twice, the parameter and bytes 3 to 6, so data starts
// at byte 7 and a message without data is 7 bytes long. The last constructor argument is true just
// when there is data.
cCMNetMessage UsersMessage(UBYTE param, std::array<UBYTE, 4> bytes3to6, const Bytes& data = {})
{
    Bytes payload = {DEST_USERS, DEST_USERS, param, bytes3to6[0], bytes3to6[1], bytes3to6[2], bytes3to6[3]};
    payload.insert(payload.end(), data.begin(), data.end());
    return cCMNetMessage(payload.data(), static_cast<uint32_t>(payload.size()), MV_MT_PARAM, data.size() > 0);
}

Bytes Text(const char* text)
{
    return Bytes(text, text + std::strlen(text) + 1);
}

std::uint32_t Word32(const UBYTE* at)
{
    // The lowest byte comes first: F1 FF FF FF reads as 0xFFFFFFF1. The top byte is cast before
    // its shift because a promoted signed int has no room for a value of 0x80 or more moved up by
    // 24 bits.
    return at[0] | at[1] << 8 | at[2] << 16 | std::uint32_t(at[3]) << 24;
}

} // namespace

class UserPermissionsRecipientTest : public SystemFixture
{
protected:
    // mSystem comes from the base fixture, whose SetUp has to run before it is used. If the slot
    // held another type, the cast would give null and the fatal assertion would keep the test body
    // from running.
    void SetUp() override
    {
        SystemFixture::SetUp();
        mUsers = dynamic_cast<cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS));
        ASSERT_NE(mUsers, nullptr);
        mUsers->GetUsersBlock() = cUserPermissionsRecipient::BuildDefaultUsers();
    }
    void Send(cCMNetMessage message) { mConsole->SendFromConsole(std::move(message)); }
    sUserRecord& User(unsigned u) { return mUsers->GetUsersBlock().mUsers[u]; }

    cUserPermissionsRecipient* mUsers = nullptr;
};

TEST_F(UserPermissionsRecipientTest, DefaultUsersMessageCarriesAdminAndTenInactiveUsers)
{
    cCMNetMessage message;
    cUserPermissionsRecipient::FillDefaultUsersMessage(message);
    // Eleven records of 64 bytes make 704, and 16 closing bytes bring the message to 720.
    ASSERT_EQ(message.GetLength(), 720u);
    EXPECT_EQ(message.mType, MV_MT_USERS_SYNC_REPLY);
    EXPECT_TRUE(message.IsLongFrame());
    const UBYTE* wire = message.GetData();
    const std::uint32_t emptyHash = cUserPermissionsRecipient::GetEmptyPasswordHash();
    EXPECT_EQ(emptyHash, HashUserPassword(""));

    for (unsigned u = 0; u <= 10; ++u) {
        const UBYTE* user = wire + 64 * u;
        const std::string expectedName = u == 0 ? "Admin" : "User " + std::to_string(u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(user + 32)), expectedName);
        EXPECT_EQ(user[32 + 15], 0) << u; // zero-padded
        // The admin's first permission word has every bit set. The other users get 0xFFFFFFF1,
        // which ends in binary 0001: permissions 1, 2 and 3 are missing, while 0 and those from 4
        // up are present.
        EXPECT_EQ(Word32(user), u == 0 ? 0xFFFFFFFFu : 0xFFFFFFF1u) << u;
        for (unsigned w = 1; w < 8; ++w)
            EXPECT_EQ(Word32(user + 4 * w), 0xFFFFFFFFu) << u << " word " << w;
        EXPECT_EQ(Word32(user + 48), emptyHash) << u;
        EXPECT_EQ(user[52] | user[53] << 8, 0xFFFF) << u;
        EXPECT_EQ(user[54] | user[55] << 8, 299) << u;
        EXPECT_EQ(user[56] | user[57] << 8, 0) << u;
        EXPECT_EQ(user[58], u == 0 ? 1 : 0) << u;
    }
    EXPECT_EQ(Word32(wire + 704), 0xFFFFFFFFu);
    EXPECT_EQ(wire[708], 0);
    EXPECT_EQ(wire[709], 0);
    for (std::size_t i = 710; i < 720; ++i)
        EXPECT_EQ(wire[i], 0xFF) << i;
}

TEST_F(UserPermissionsRecipientTest, SyncReplyReplacesTheBlockAndShortOneIsRefused)
{
    mUsers->ResetToDefaults();
    EXPECT_EQ(User(0).mActive, 0);
    InformProbe own(DEST_USERS, 0, 0);

    cCMNetMessage reply;
    cUserPermissionsRecipient::FillDefaultUsersMessage(reply);
    reply.Put(64 * 3 + 58, 1); // user 3 active
    reply.Put(704, 0x12);
    mSystem->SendLocalMessage(reply, nullptr);
    EXPECT_EQ(NameOf(User(0)), "Admin");
    EXPECT_EQ(User(3).mActive, 1);
    EXPECT_EQ(User(10).mSceneRangeTo, 299);
    EXPECT_EQ(mUsers->GetUsersBlock().mWord, 0xFFFFFF12u);
    EXPECT_EQ(own.Count(), 0);

    // This is one byte less than the 720 of a full reply. Clearing user 3's active byte makes even
    // a partly applied message visible, because the flag would drop from 1 to 0.
    cCMNetMessage shortReply(reply.GetData(), 719, MV_MT_USERS_SYNC_REPLY, true);
    shortReply.Put(64 * 3 + 58, 0);
    LogCapture log;
    mSystem->SendLocalMessage(shortReply, nullptr);
    EXPECT_EQ(User(3).mActive, 1);
    EXPECT_EQ(log.Texts().size(), 1);
}

// The admin's name, active flag, scene range start and permissions stay as they are, but its
// password and user scene can be changed. User 11 is one past the last record and changes nothing.
// A refused change still informs once, so a listener must not take the inform as proof of a new
// value.
TEST_F(UserPermissionsRecipientTest, ParamsChangeOnlyTheirUsersAndAlwaysInform)
{
    const Bytes newWords(32, 0x11);
    struct Case {
        const char* name;
        cCMNetMessage message;
        unsigned user;
        bool changes;
    };
    // The user is one byte, and the value takes bytes 5 and 6 with the low byte first: 17 for user
    // 2 gives 2, 0, 17, 0.
    auto byteUser = [](UBYTE param, UBYTE user, UWORD value) {
        return UsersMessage(param, {user, 0, UBYTE(value), UBYTE(value >> 8)});
    };
    auto longUser = [](UBYTE param, std::uint32_t user, const Bytes& data) {
        return UsersMessage(param, {UBYTE(user), UBYTE(user >> 8), UBYTE(user >> 16), UBYTE(user >> 24)}, data);
    };
    const Case cases[] = {
        {"name of admin", longUser(PARAM_USERS_NAME, 0, Text("Boss")), 0, false},
        {"name of user 4", longUser(PARAM_USERS_NAME, 4, Text("Bob")), 4, true},
        {"name of user 11", longUser(PARAM_USERS_NAME, 11, Text("Nobody")), 10, false},
        {"active of admin", byteUser(PARAM_USERS_ACTIVE, 0, 0), 0, false},
        {"active of user 10", byteUser(PARAM_USERS_ACTIVE, 10, 1), 10, true},
        {"password of admin", longUser(PARAM_USERS_PASSWORD, 0, {1, 2, 3, 4}), 0, true},
        {"password of user 11", longUser(PARAM_USERS_PASSWORD, 11, {1, 2, 3, 4}), 10, false},
        {"range from of admin", byteUser(PARAM_USERS_SCENE_RANGE_FROM, 0, 5), 0, false},
        {"range from of user 1", byteUser(PARAM_USERS_SCENE_RANGE_FROM, 1, 5), 1, true},
        {"range to of user 2", byteUser(PARAM_USERS_SCENE_RANGE_TO, 2, 17), 2, true},
        {"user scene of admin", byteUser(PARAM_USERS_USER_SCENE, 0, 3), 0, true},
        {"user scene of user 11", byteUser(PARAM_USERS_USER_SCENE, 11, 3), 10, false},
        {"notice", byteUser(PARAM_USERS_NOTICE, 3, 0), 3, false},
        {"permissions of admin", UsersMessage(PARAM_USERS_PERMISSIONS, {0, 0, 0, 0}, newWords), 0, false},
        {"permissions of user 7", UsersMessage(PARAM_USERS_PERMISSIONS, {7, 0, 0, 0}, newWords), 7, true},
    };
    for (const Case& c : cases) {
        mUsers->GetUsersBlock() = cUserPermissionsRecipient::BuildDefaultUsers();
        const sUsersBlock before = mUsers->GetUsersBlock();
        InformProbe probe(DEST_USERS, c.message.At(ParamMsg::kParam), 0);
        Send(c.message);
        EXPECT_EQ(probe.Count(), 1) << c.name;
        for (unsigned u = 0; u <= 10; ++u) {
            // Comparing raw bytes covers the whole record, so a stray write to another user shows
            // up. A case that is to change something must therefore send a value that differs from
            // the default.
            const bool changed = std::memcmp(&before.mUsers[u], &User(u), sizeof(sUserRecord)) != 0;
            EXPECT_EQ(changed, c.changes && u == c.user) << c.name << " user " << u;
        }
    }
    // This holds only while the permissions case for user 7 stays last, as the table is reset
    // before each case and not after it.
    EXPECT_EQ(User(7).mPermissions.mWords[7], 0x11111111u); // the last case's words
}

TEST_F(UserPermissionsRecipientTest, NamesAreCutAtSixteenCharactersAndZeroPadded)
{
    struct Case {
        const char* text;
        std::string stored;
    };
    const Case cases[] = {
        {"Sixteen chars ok", "Sixteen chars ok"},
        {"Seventeen chars!!", "Seventeen chars!"},
        {"Al", "Al"},
    };
    for (const Case& c : cases) {
        // The filler shows whether the rest of the field is really cleared: without padding, "Al"
        // would be followed by fourteen bytes of 0x7A.
        std::memset(User(5).mName, 0x7A, 16);
        Send(UsersMessage(PARAM_USERS_NAME, {5, 0, 0, 0}, Text(c.text)));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(User(5).mName), 16),
                  c.stored + std::string(16 - c.stored.size(), '\0'))
            << c.text;
    }
    // A name without a terminator ends with the message.
    Send(UsersMessage(PARAM_USERS_NAME, {6, 0, 0, 0}, {'J', 'o'}));
    // User 6 was called "User 6" before, so overwriting just two bytes would leave "Joer 6".
    EXPECT_EQ(NameOf(User(6)), "Jo");
}

TEST_F(UserPermissionsRecipientTest, ShortDataAndUnknownParamsChangeNothingAndInformNobody)
{
    const sUsersBlock before = mUsers->GetUsersBlock();
    struct Case {
        const char* name;
        cCMNetMessage message;
        QString log;
    };
    // The logged length counts the seven header bytes: three bytes of hash give 10 and 31 bytes of
    // permissions give 38, each one byte short of what is accepted.
    const Case cases[] = {
        {"name without text", UsersMessage(PARAM_USERS_NAME, {3, 0, 0, 0}),
         "cUserPermissionsRecipient::EntrypointMessage Param:12 too short:7"},
        {"hash of three bytes", UsersMessage(PARAM_USERS_PASSWORD, {3, 0, 0, 0}, {1, 2, 3}),
         "cUserPermissionsRecipient::EntrypointMessage Param:14 too short:10"},
        {"permissions of 31 bytes", UsersMessage(PARAM_USERS_PERMISSIONS, {3, 0, 0, 0}, Bytes(31, 0)),
         "cUserPermissionsRecipient::EntrypointMessage Param:18 too short:38"},
        {"unknown param", UsersMessage(11, {3, 0, 0, 0}),
         "cUserPermissionsRecipient::EntrypointMessage Unhandled Param:11"},
        {"unknown param 20", UsersMessage(20, {3, 0, 0, 0}),
         "cUserPermissionsRecipient::EntrypointMessage Unhandled Param:20"},
    };
    for (const Case& c : cases) {
        InformProbe probe(DEST_USERS, c.message.At(ParamMsg::kParam) < 20 ? c.message.At(ParamMsg::kParam) : 0, 0);
        LogCapture log;
        Send(c.message);
        EXPECT_EQ(probe.Count(), 0) << c.name;
        EXPECT_EQ(log.Texts(), QStringList{c.log}) << c.name;
    }
    EXPECT_EQ(std::memcmp(&before, &mUsers->GetUsersBlock(), sizeof before), 0);

    LogCapture log;
    // The active flag has no value to give through the mirror, so the look-up answers 0 and logs a
    // line.
    EXPECT_EQ(mConsole->MirrorValue(DEST_USERS, PARAM_USERS_ACTIVE), 0u);
    EXPECT_EQ(log.Texts(), QStringList{"cUserPermissionsRecipient::GetNVValueForParam Unhandled Param:13"});
}

TEST_F(UserPermissionsRecipientTest, PermissionSetTestsAndCopies)
{
    sUserPermissionSet set{};
    // Permission p is bit p % 32 of word p / 32, so 131 is bit 3 of word 4.
    set.mWords[4] = 1u << 3;
    EXPECT_TRUE(IsUserPermissionSet(set, 131));
    EXPECT_FALSE(IsUserPermissionSet(set, 130));
    // With the word full, bit 4 is set too, so the false for 132 comes from the upper limit and
    // not from a clear bit.
    set.mWords[4] = 0xFFFFFFFF;
    EXPECT_FALSE(IsUserPermissionSet(set, 132)); // bits above 131 stand for nothing
    EXPECT_FALSE(IsUserPermissionSet(set, 255));

    const sUserPermissionSet all = cUserPermissionsRecipient::BuildDefaultUsers().mUsers[0].mPermissions;
    const sUserPermissionSet user = cUserPermissionsRecipient::BuildDefaultUsers().mUsers[5].mPermissions;
    EXPECT_TRUE(UserPermissionsContain(all, user));
    EXPECT_FALSE(UserPermissionsContain(user, all));
    EXPECT_TRUE(UserPermissionsContain(user, sUserPermissionSet{}));
    for (unsigned p : {1u, 2u, 3u})
        EXPECT_FALSE(IsUserPermissionSet(user, p)) << p;
    EXPECT_TRUE(IsUserPermissionSet(user, 0));
    EXPECT_TRUE(IsUserPermissionSet(user, 4));

    sUsersBlock block = cUserPermissionsRecipient::BuildDefaultUsers();
    // User 11 is past the last record and must be ignored. A write there would land on the closing
    // word behind the records, which is still expected to be 0xFFFFFFFF further down.
    SetUserPermissionWords(block, sUserPermissionSet{}, 11);
    SetUserPermissionWords(block, sUserPermissionSet{}, 10);
    EXPECT_EQ(block.mUsers[10].mPermissions.mWords[1], 0u);

    // Starting from zero shows what the copy leaves out: fields it skips still read 0.
    sUsersBlock copy{};
    CopyUsersBlock(copy, block);
    EXPECT_EQ(NameOf(copy.mUsers[0]), "Admin");
    EXPECT_EQ(copy.mUsers[10].mSceneRangeTo, 299);
    EXPECT_EQ(copy.mWord, 0xFFFFFFFFu);
    EXPECT_EQ(copy.mTail[0], 0); // unused bytes are not copied
    EXPECT_EQ(copy.mUsers[0].mSpare[0], 0);
}

TEST_F(UserPermissionsRecipientTest, PasswordHashReadsSixteenCharactersPaddedWithSpaces)
{
    // Pinned: the login screens' script and the console compute the same numbers.
    EXPECT_EQ(HashUserPassword(""), 0x508CE5E5u);
    EXPECT_EQ(HashUserPassword("secret"), 0x6837A346u);
    // A null pointer is accepted and treated as empty text. Characters missing up to sixteen count
    // as spaces, so trailing spaces in a password make no difference.
    EXPECT_EQ(HashUserPassword(nullptr), HashUserPassword(""));
    EXPECT_EQ(HashUserPassword("                "), HashUserPassword(""));
    EXPECT_EQ(HashUserPassword("abc"), HashUserPassword("abc             "));
    EXPECT_EQ(HashUserPassword("0123456789abcdefWXYZ"), HashUserPassword("0123456789abcdef"));
    EXPECT_NE(HashUserPassword("abc"), HashUserPassword("acb"));
    EXPECT_NE(HashUserPassword("ab"), HashUserPassword("ba"));
    EXPECT_NE(HashUserPassword("\xE9"), HashUserPassword("e")); // Latin-1 characters count as they are
}
