// The users-block driver on the real system: the sync reply, the per-user parameters and the library
// recall reach its mirror and its signals, refused input changes nothing, and no receiver ever runs
// while the mirror mutex is held.
#include "QtUserPermissionDriver.h"

#include "LogCapture.h"
#include "MessageTypes.h"
#include "QtUserPermissionManager.h"
#include "UserPermissionsRecipient.h"
#include "UsersConsole.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A stored name may fill all 16 bytes and then has no terminator, so strnlen caps the length.
// Building the string from the bare pointer would read on into whatever follows the name.
std::string MirrorName(const sUsersBlock& block, int user)
{
    const char* name = reinterpret_cast<const char*>(block.mUsers[user].mName);
    return std::string(name, strnlen(name, 16));
}

// Builds the name part of a parameter 12 message. "Quiet" becomes five letters and eleven zeros;
// longer text is cut at 16 bytes, and a text of exactly 16 leaves no zero at the end.
std::vector<UBYTE> NameBytes(const char* name)
{
    std::vector<UBYTE> bytes(16, 0);
    std::memcpy(bytes.data(), name, std::min<std::size_t>(std::strlen(name), 16));
    return bytes;
}

// Low byte first, as the hash travels in a parameter 14 message: 0x0BADF00D gives 0D, F0, AD, 0B.
// The shifts keep the order the same whatever the byte order of the machine running the test.
std::vector<UBYTE> HashBytes(std::uint32_t hash)
{
    return {UBYTE(hash), UBYTE(hash >> 8), UBYTE(hash >> 16), UBYTE(hash >> 24)};
}

class UserPermissionDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Users 0 and 4 are active in every test of this fixture. The cases below rely on it: a
        // name or hash is announced for active user 4 but stored silently for inactive user 3.
        mUsers.Deliver(UsersConsole::SyncReply(UsersConsole::Block({0, 4})));
        mDriver = mUsers.Driver();
        ASSERT_NE(mDriver, nullptr);
    }

    UsersConsole mUsers;
    cQtUserPermissionDriver* mDriver = nullptr;
};

} // namespace

TEST_F(UserPermissionDriverTest, SyncReplyReplacesTheWholeMirrorWithOneSignal)
{
    // The spy is made after the sync in SetUp, so it counts just the replies sent in this test.
    QSignalSpy sync(mDriver, &cQtUserPermissionDriver::SyncSignal);
    sUsersBlock block = UsersConsole::Block({0, 2, 9});
    // The marked values sit in different parts of the block: an active user's hash, an inactive
    // user's permission word and two fields outside the user records. 0x80000001 sets the first
    // and last bit of its word, so a shifted or shortened copy would show.
    block.mUsers[9].mPasswordHash = 0x12345678u;
    block.mUsers[5].mPermissions.mWords[7] = 0x80000001u;
    block.mWord = 0xCAFEF00Du;
    block.mByteB = 7;
    mUsers.FromConsole(UsersConsole::SyncReply(block));

    EXPECT_EQ(sync.count(), 1);
    const sUsersBlock mirror = mDriver->CopyMirror();
    // Every field the console gives (the records' five spare bytes are not read).
    for (int u = 0; u < 11; ++u)
        EXPECT_EQ(std::memcmp(&mirror.mUsers[u], &block.mUsers[u], UsersWire::kActiveOffset + 1), 0) << u;
    EXPECT_EQ(mirror.mWord, 0xCAFEF00Du);
    EXPECT_EQ(mirror.mByteB, 7);

    // A reply too short for the block: the recipient's one log line, and the mirror keeps its data.
    LogCapture log;
    const cCMNetMessage full = UsersConsole::SyncReply(UsersConsole::Block({}));
    // The same reply with its length given as 100 bytes. It has to be refused before anything is
    // copied, since a partial copy would leave a mirror mixed from two blocks.
    mUsers.FromConsole(cCMNetMessage(full.GetData(), 100, MV_MT_USERS_SYNC_REPLY, true));
    EXPECT_EQ(sync.count(), 1);
    EXPECT_EQ(log.Texts().size(), 1) << log.Texts().join('\n').toStdString();
    const sUsersBlock after = mDriver->CopyMirror();
    // Comparing the whole struct works here because both sides come from CopyMirror, so the spare
    // bytes agree as well.
    EXPECT_EQ(std::memcmp(&after, &mirror, sizeof mirror), 0);
}

// All cases run in order on one mirror, and their effects add up. The name and hash of user 3 must
// come before the case that activates it, otherwise they would be announced and the null signal
// would be wrong.
TEST_F(UserPermissionDriverTest, UserParametersUpdateTheMirrorAndSignalAsTheConsoleReports)
{
    struct sCase {
        const char* mWhat;
        cCMNetMessage mMessage;
        const char* mSignal; // the one signal expected, or null for none
        QVariantList mArgs;
    };
    std::vector<sCase> cases;
    cases.push_back(
        {"name of inactive user 3", UsersConsole::UsersParam(12, {3, 0, 0, 0}, NameBytes("Quiet")), nullptr, {}});
    cases.push_back({"name of active user 4",
                     UsersConsole::UsersParam(12, {4, 0, 0, 0}, NameBytes("Front of House")),
                     "name",
                     {4, QStringLiteral("Front of House")}});
    cases.push_back({"name of user 11", UsersConsole::UsersParam(12, {11, 0, 0, 0}, NameBytes("Nobody")), nullptr, {}});
    cases.push_back(
        {"hash of inactive user 3", UsersConsole::UsersParam(14, {3, 0, 0, 0}, HashBytes(0x0BADF00Du)), nullptr, {}});
    cases.push_back({"hash of active user 4",
                     UsersConsole::UsersParam(14, {4, 0, 0, 0}, HashBytes(0xFEEDBEEFu)),
                     "password",
                     {4, QVariant::fromValue(ULONG(0xFEEDBEEFu))}});
    cases.push_back({"user 3 active", UsersConsole::UsersParam(13, {3, 0, 1, 0}), "active", {3, true}});
    cases.push_back({"user 0 inactive", UsersConsole::UsersParam(13, {0, 0, 0, 0}), "active", {0, false}});
    cases.push_back({"active for user 11", UsersConsole::UsersParam(13, {11, 0, 1, 0}), nullptr, {}});
    // The scene number is in the last two header bytes, low byte first: 0x2C and 0x01 make 0x012C,
    // which is 300.
    cases.push_back({"from of user 6", UsersConsole::UsersParam(15, {6, 0, 0x2C, 0x01}), "from", {6, 300}});
    cases.push_back({"from of user 0", UsersConsole::UsersParam(15, {0, 0, 5, 0}), "from", {0, 5}});
    // A range message is announced with the numbers it carries, even for user 11, who has no
    // record, and for user 0, whose stored range stays as it was. Receivers must therefore check
    // the id themselves.
    cases.push_back({"from of user 11", UsersConsole::UsersParam(15, {11, 0, 5, 0}), "from", {11, 5}});
    cases.push_back({"to of user 6", UsersConsole::UsersParam(16, {6, 0, 9, 0}), "to", {6, 9}});
    // The 32 bytes after the header are all zero, yet bit 200 must end up set: the flag in the
    // third header byte decides, and the set that follows does not overwrite the mirror.
    cases.push_back({"bit 200 of user 2",
                     UsersConsole::UsersParam(18, {2, 200, 1, 0}, std::vector<UBYTE>(32, 0)),
                     "permission",
                     {2}});
    cases.push_back(
        {"bit 18 of user 11", UsersConsole::UsersParam(18, {11, 18, 0, 0}, std::vector<UBYTE>(32, 0)), nullptr, {}});

    for (sCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Fresh spies for each case keep the counts apart. All six are checked every time, so a
        // message that raises a second, unexpected signal fails as well.
        QSignalSpy name(mDriver, &cQtUserPermissionDriver::NameChangeSignal);
        QSignalSpy active(mDriver, &cQtUserPermissionDriver::ActiveChangeSignal);
        QSignalSpy password(mDriver, &cQtUserPermissionDriver::PasswordChangeSignal);
        QSignalSpy permission(mDriver, &cQtUserPermissionDriver::PermissionChangeSignal);
        QSignalSpy from(mDriver, &cQtUserPermissionDriver::SceneRangeFromChangeSignal);
        QSignalSpy to(mDriver, &cQtUserPermissionDriver::SceneRangeToChangeSignal);
        const std::pair<const char*, QSignalSpy*> spies[] = {{"name", &name},         {"active", &active},
                                                             {"password", &password}, {"permission", &permission},
                                                             {"from", &from},         {"to", &to}};
        mUsers.FromConsole(c.mMessage);
        for (const auto& [signal, spy] : spies) {
            const bool expected = c.mSignal && std::string(c.mSignal) == signal;
            // This has to be an ASSERT: with no signal recorded, first() on the empty spy below
            // would be invalid.
            ASSERT_EQ(spy->count(), expected ? 1 : 0) << signal;
            if (expected) {
                EXPECT_EQ(spy->first(), c.mArgs) << signal;
            }
        }
    }

    // Taken after the last case, so it shows the sum of them all, including values that were
    // stored without a signal.
    const sUsersBlock mirror = mDriver->CopyMirror();
    EXPECT_EQ(MirrorName(mirror, 3), "Quiet") << "stored although inactive";
    EXPECT_EQ(MirrorName(mirror, 4), "Front of House");
    EXPECT_EQ(mirror.mUsers[3].mPasswordHash, 0x0BADF00Du) << "stored although inactive";
    EXPECT_EQ(mirror.mUsers[4].mPasswordHash, 0xFEEDBEEFu);
    EXPECT_EQ(mirror.mUsers[3].mActive, 1);
    EXPECT_EQ(mirror.mUsers[0].mActive, 0) << "the console's word, although the recipient keeps its own";
    EXPECT_EQ(mirror.mUsers[6].mSceneRangeFrom, 300);
    EXPECT_EQ(mirror.mUsers[6].mSceneRangeTo, 9);
    EXPECT_EQ(mirror.mUsers[0].mSceneRangeFrom, 0) << "the administrator's range is fixed";
    // Bit 200 lies in word 6, since 200 = 6 * 32 + 8, and is bit 8 there.
    EXPECT_EQ(mirror.mUsers[2].mPermissions.mWords[6] & (1u << 8), 1u << 8) << "bit 200";
}

TEST_F(UserPermissionDriverTest, PermissionLibraryRecallSignalsOnlyForTypeNineIntoAUser)
{
    sUserPermissionSet set{};
    // Permission 18 is bit 18 of word 0, and 1 << 18 is 0x00040000.
    set.mWords[0] = 0x00040000u; // scene recall only
    struct sCase {
        UBYTE mTarget;
        UBYTE mType;
        bool mSignals;
    };
    // One accepted recall, then the two ways to miss: a target just past the last user, 10, and a
    // type other than 9.
    const sCase cases[] = {{3, 9, true}, {11, 9, false}, {3, 5, false}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mTarget) + " type " + std::to_string(c.mType));
        QSignalSpy permission(mDriver, &cQtUserPermissionDriver::PermissionChangeSignal);
        mUsers.FromConsole(UsersConsole::PermissionLibraryRecall(c.mTarget, c.mType, set));
        ASSERT_EQ(permission.count(), c.mSignals ? 1 : 0);
        if (c.mSignals) {
            EXPECT_EQ(permission.first().first().toInt(), c.mTarget);
        }
    }
    // A recall replaces the whole set instead of adding to it: word 0 holds exactly the one
    // recalled bit, and word 1, which had no bit in the recalled set, is now empty.
    EXPECT_EQ(mDriver->CachedUserPermissionsForId(3).mWords[0], 0x00040000u);
    EXPECT_EQ(mDriver->CachedUserPermissionsForId(3).mWords[1], 0u);
}

TEST_F(UserPermissionDriverTest, ShortUserMessagesAreRefusedAndNeverRead)
{
    // Compared with the mirror after all the short messages, so a partly stored value is noticed
    // even when no signal gives it away.
    const sUsersBlock before = mDriver->CopyMirror();
    const cCMNetMessage cases[] = {
        UsersConsole::UsersParam(12, {4, 0, 0, 0}),                             // no name at all
        UsersConsole::UsersParam(14, {4, 0, 0, 0}, {1, 2, 3}),                  // 3 of 4 hash bytes
        UsersConsole::UsersParam(18, {4, 18, 0, 0}, std::vector<UBYTE>(31, 0)), // 31 of 32 set bytes
    };
    // Each message is one kind of parameter with too few bytes behind the header. User 4 is
    // active, so a name or hash that slipped through would also raise its signal.
    for (const cCMNetMessage& message : cases) {
        SCOPED_TRACE(int(message.At(ParamMsg::kParam)));
        QSignalSpy name(mDriver, &cQtUserPermissionDriver::NameChangeSignal);
        QSignalSpy password(mDriver, &cQtUserPermissionDriver::PasswordChangeSignal);
        QSignalSpy permission(mDriver, &cQtUserPermissionDriver::PermissionChangeSignal);
        LogCapture log;
        mUsers.FromConsole(message);
        EXPECT_EQ(log.Texts().size(), 1);
        EXPECT_EQ(name.count() + password.count() + permission.count(), 0);
    }
    const sUsersBlock after = mDriver->CopyMirror();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
}

TEST_F(UserPermissionDriverTest, NoReceiverRunsWhileTheMirrorMutexIsHeld)
{
    // Direct connections run on the system-call thread at the moment of emission.
    int emitted = 0;
    int lockedOut = 0;
    // The probe tries the mutex instead of waiting for it, because waiting inside an emission for
    // a lock the emitter holds could hang the test. When it gets the lock it must release it at
    // once, or the driver could not take it for the next message.
    auto probe = [&] {
        ++emitted;
        if (mDriver->MirrorMutex().tryLock())
            mDriver->MirrorMutex().unlock();
        else
            ++lockedOut;
    };
    QObject::connect(mDriver, &cQtUserPermissionDriver::SyncSignal, mDriver, probe, Qt::DirectConnection);
    QObject::connect(mDriver, &cQtUserPermissionDriver::NameChangeSignal, mDriver, probe, Qt::DirectConnection);
    QObject::connect(mDriver, &cQtUserPermissionDriver::ActiveChangeSignal, mDriver, probe, Qt::DirectConnection);
    QObject::connect(mDriver, &cQtUserPermissionDriver::PasswordChangeSignal, mDriver, probe, Qt::DirectConnection);
    QObject::connect(mDriver, &cQtUserPermissionDriver::PermissionChangeSignal, mDriver, probe, Qt::DirectConnection);
    QObject::connect(mDriver, &cQtUserPermissionDriver::SceneRangeFromChangeSignal, mDriver, probe,
                     Qt::DirectConnection);
    QObject::connect(mDriver, &cQtUserPermissionDriver::SceneRangeToChangeSignal, mDriver, probe, Qt::DirectConnection);

    sUserPermissionSet set{};
    // One message for each way a signal can arise, all for active user 4 so that none is stored
    // silently. There are seven signals but eight messages, since the permission signal comes both
    // from a single bit and from a library recall.
    const cCMNetMessage messages[] = {
        UsersConsole::SyncReply(UsersConsole::Block({0, 4})),
        UsersConsole::UsersParam(12, {4, 0, 0, 0}, NameBytes("Monitors")),
        UsersConsole::UsersParam(13, {4, 0, 1, 0}),
        UsersConsole::UsersParam(14, {4, 0, 0, 0}, HashBytes(1)),
        UsersConsole::UsersParam(15, {4, 0, 1, 0}),
        UsersConsole::UsersParam(16, {4, 0, 2, 0}),
        UsersConsole::UsersParam(18, {4, 7, 1, 0}, std::vector<UBYTE>(32, 0xFF)),
        UsersConsole::PermissionLibraryRecall(4, 9, set),
    };
    for (const cCMNetMessage& message : messages)
        mUsers.FromConsole(message);
    // Checked along with the lock count, because zero failed locks would prove nothing if the
    // probe had not run for every message.
    EXPECT_EQ(emitted, 8);
    EXPECT_EQ(lockedOut, 0);
}

TEST_F(UserPermissionDriverTest, CachedLookUpsOutsideTheUsersAreSafe)
{
    // The name is exactly 16 characters long and fills the field, so the look-up has to stop at
    // the field's end and not at a zero byte.
    mUsers.Deliver(UsersConsole::UsersParam(12, {5, 0, 0, 0}, NameBytes("Sixteen chars!!!")));
    {
        // The name look-ups run here with the mirror mutex held by the caller. The inner block
        // releases it before the permission look-ups below, which are called without it, as in the
        // recall test.
        QMutexLocker lock(&mDriver->MirrorMutex());
        EXPECT_EQ(mDriver->CachedUserNameForId(5), QStringLiteral("Sixteen chars!!!")) << "no NUL needed";
        EXPECT_EQ(mDriver->CachedUserNameForId(0), QStringLiteral("Admin"));
        // Both ends of the valid range 0 to 10. A negative id gives the same "too large" text, and
        // each look-up logs exactly one line.
        for (int id : {11, -1}) {
            LogCapture log;
            EXPECT_EQ(mDriver->CachedUserNameForId(id), QString());
            EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("CachedUserNameForId User:%1 too large!").arg(id)});
        }
    }
    for (int id : {-1, 11, 255}) {
        const sUserPermissionSet set = mDriver->CachedUserPermissionsForId(id);
        for (std::uint32_t word : set.mWords)
            EXPECT_EQ(word, 0u) << id << ": an unknown id holds no right";
    }
}
