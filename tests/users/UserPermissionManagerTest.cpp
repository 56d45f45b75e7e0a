// The permission manager on the real system: the permission numbers and texts, the list test, the user
// list the login screens show, the current user and its message to the console, and the password check.
#include "QtUserPermissionManager.h"

#include "LogCapture.h"
#include "MenuItemInterfaceModel.h"
#include "MenuModel.h"
#include "QmlUserPermission.h"
#include "QQmlObjectListModel.h"
#include "QtUser.h"
#include "QtUserPermissionDriver.h"
#include "SceneManager.h"
#include "UserPasswordHash.h"
#include "UserPermissionsRecipient.h"
#include "UsersConsole.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Manager = cQtUserPermissionManager;

// Sets all the bits of every word, including those from 132 up that belong to no permission. A
// number that is refused against this set is refused for its range and not for a missing bit.
sUserPermissionSet AllBits()
{
    sUserPermissionSet set;
    for (std::uint32_t& word : set.mWords)
        word = 0xFFFFFFFFu;
    return set;
}

class UserPermissionManagerTest : public ::testing::Test
{
protected:
    Manager& M() { return *mUsers.Manager(); }
    void Sync(const sUsersBlock& block) { mUsers.Deliver(UsersConsole::SyncReply(block)); }
    // The listed users' ids, in row order.
    std::vector<int> Rows()
    {
        // Reads the ids from the menu items themselves, as a view would see them, so a wrong order
        // or a leftover row shows up in the comparison.
        std::vector<int> ids;
        QQmlObjectListModel<iQtMenuItemInterface>* items = M().userNameModel()->items();
        for (int row = 0; row < items->count(); ++row)
            ids.push_back(items->at(row)->value());
        return ids;
    }

    UsersConsole mUsers;
};

} // namespace

TEST(UserPermissionNumbersTest, EnumerationAndTextsNameEveryPermission)
{
    const QMetaEnum numbers = QMetaEnum::fromType<Manager::eQmlUserPermissions>();
    // 132 permissions, numbered 0 to 131, plus the closing count entry.
    EXPECT_EQ(numbers.keyCount(), 133);
    // Keys are looked up by their text, so they must match the enumerators letter for letter, the
    // triple T included. The MIX numbers are not one run: MIX_01 is 52 and MIX_35 is 86, but
    // MIX_58 is 131, while 51 + 58 = 109 is already BANK_SEL_8. A number can therefore not be
    // computed from the mix index.
    const std::pair<const char*, int> keys[] = {{"USER_PERMISSION_NONE", 0},
                                                {"USER_PERMISSION_SCENE_RECALL", 18},
                                                {"USER_PERMISSION_NETWORK_SETTTINGS", 50},
                                                {"USER_PERMISSION_MIX_01", 52},
                                                {"USER_PERMISSION_MIX_35", 86},
                                                {"USER_PERMISSION_BANK_SEL_8", 109},
                                                {"USER_PERMISSION_APP_VELLOQ", 110},
                                                {"USER_PERMISSION_RTA_FOLLOW", 116},
                                                {"USER_PERMISSION_MIX_58", 131},
                                                {"NUMBER_OF_USER_PERMISSIONS", 132}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(numbers.keyToValue(key), value) << key;

    const QStringList& texts = Manager::permissionStrings();
    // The list is indexed by permission number, so its length must equal the enumeration's count.
    // It is an ASSERT because at() below must not go past the end.
    ASSERT_EQ(texts.size(), 132);
    // Mostly the first and last row of each numbered run, which catches a missing or doubled row:
    // Group 1 to 16 takes 52 to 67, so Aux 1 must follow at 68.
    const std::pair<int, const char*> rows[] = {{0, "None"},
                                                {3, "Firmware Update"},
                                                {50, "Network Settings"},
                                                {51, "I/O Port Settings"},
                                                {52, "Group 1"},
                                                {67, "Group 16"},
                                                {68, "Aux 1"},
                                                {83, "Aux 16"},
                                                {84, "Main"},
                                                {85, "Main R"},
                                                {86, "PAFL"},
                                                {87, "FX Send 1"},
                                                {94, "FX Send 8"},
                                                {95, "Matrix 1"},
                                                {101, "Matrix 7"},
                                                {102, "Layer A"},
                                                {109, "Layer H"},
                                                {110, "Velloq"},
                                                {123, "Faders Screen"},
                                                {124, "DUV Send 1"},
                                                {131, "DUV Send 8"}};
    for (const auto& [index, text] : rows)
        EXPECT_EQ(texts.at(index), QLatin1String(text)) << index;
}

TEST(UserPermissionNumbersTest, ListTestNeedsEveryBitAndFailsClosedOnNumbersItCannotTest)
{
    sUserPermissionSet lacks65 = AllBits();
    // Permission 65 is bit 1 of word 2, since 65 = 2 * 32 + 1.
    lacks65.mWords[2] &= ~(1u << 1);
    struct sCase {
        const char* mWhat;
        sUserPermissionSet mSet;
        QList<int> mList;
        bool mAllowed;
        int mLogLines;
    };
    // An empty list asks for nothing and passes even with an empty set. A number outside 0 to 131
    // fails the whole list, although 18 beside it is granted. Two bad numbers give two log lines,
    // so the test goes on through the list after the first failure.
    const sCase cases[] = {
        {"empty list", sUserPermissionSet{}, {}, true, 0},
        {"every bit, three permissions", AllBits(), {0, 65, 131}, true, 0},
        {"one of three missing", lacks65, {0, 65, 131}, false, 0},
        {"only numbers out of range", AllBits(), {132, -1}, false, 2},
        {"one number out of range", AllBits(), {18, 200}, false, 1},
    };
    for (const sCase& c : cases) {
        LogCapture log;
        EXPECT_EQ(Manager::ListAllowed(c.mSet, c.mList), c.mAllowed) << c.mWhat;
        EXPECT_EQ(log.Texts().size(), c.mLogLines) << c.mWhat;
    }
    LogCapture log;
    Manager::ListAllowed(AllBits(), {132, -1});
    EXPECT_EQ(log.Texts(), (QStringList{"Permission out of range:132 max:131", "Permission out of range:-1 max:131"}));
}

TEST_F(UserPermissionManagerTest, ChecksFollowTheStoredSetsAndRefuseUnknownUsers)
{
    // The rights used below are those the default block gives an ordinary user: scene recall and
    // MIX_58 are granted, USB firmware is not.
    Sync(UsersConsole::Block({0, 3}));
    EXPECT_TRUE(M().isAllowed(3, {}));
    // An empty list passes for user 3 but not for an id without a record, so the id has to be
    // checked before the list.
    EXPECT_FALSE(M().isAllowed(12, {}));
    EXPECT_FALSE(M().isAllowed(-1, {}));
    EXPECT_TRUE(M().isAllowed(3, {Manager::USER_PERMISSION_SCENE_RECALL, Manager::USER_PERMISSION_MIX_58}));
    // One right that is held and one that is not: the missing one decides.
    EXPECT_FALSE(M().isAllowed(3, {Manager::USER_PERMISSION_SCENE_RECALL, Manager::USER_PERMISSION_USB_FIRMWARE}));
    EXPECT_TRUE(M().isAllowed(0, {1, 2, 3}));
    EXPECT_TRUE(M().isAllowedForCurrentUser({1, 2, 3})) << "user 0 from the start";
    for (int id : {-1, 11}) {
        const sUserPermissionSet set = M().PermissionsForUser(id);
        for (std::uint32_t word : set.mWords)
            EXPECT_EQ(word, 0u) << id;
    }

    // A right withdrawn by the console reaches the checks; the current user's change is announced too.
    M().setCurrentUserId(3);
    QSignalSpy current(&M(), &Manager::currentUserPermissionChangeSignal);
    QSignalSpy any(&M(), &Manager::userPermissionChangeSignal);
    // Clears bit 18 of user 3. The 32 zero bytes behind the header must not be taken as the new
    // set, which is why scene store is still expected to be allowed afterwards.
    mUsers.Deliver(UsersConsole::UsersParam(18, {3, 18, 0, 0}, std::vector<UBYTE>(32, 0)));
    EXPECT_FALSE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_SCENE_RECALL}));
    EXPECT_TRUE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_SCENE_STORE}));
    EXPECT_EQ(current.count(), 1);
    ASSERT_EQ(any.count(), 1);
    EXPECT_EQ(any.first().first().toInt(), 3);

    // A change to someone else's rights raises the general signal, now at two, but leaves the
    // current user's signal at one. Items bound to the session need not check again.
    mUsers.Deliver(UsersConsole::UsersParam(18, {5, 18, 0, 0}, std::vector<UBYTE>(32, 0)));
    EXPECT_EQ(current.count(), 1) << "not the current user";
    EXPECT_EQ(any.count(), 2);
    EXPECT_FALSE(M().isAllowed(5, {Manager::USER_PERMISSION_SCENE_RECALL}));
}

TEST_F(UserPermissionManagerTest, OfflineDefaultBlockListsTheAdministratorOnly)
{
    // Before any users block has arrived the list is empty and no row is selected, yet a current
    // user object already exists with id 0, so readers can bind to it from the start.
    EXPECT_EQ(M().userNameModel()->items()->count(), 0);
    EXPECT_EQ(M().userNameModel()->currentIndex(), -1);
    ASSERT_NE(M().currentUser(), nullptr);
    EXPECT_EQ(M().currentUser()->userId(), 0);
    EXPECT_EQ(M().property("appPermission").toUInt(), 110u);

    QSignalSpy complete(&M(), &Manager::syncCompleteSignal);
    cCMNetMessage offline;
    // The default message takes the same way in as a reply from the console, so working offline
    // needs no separate path in the manager.
    cUserPermissionsRecipient::FillDefaultUsersMessage(offline);
    mUsers.Deliver(offline);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(Rows(), std::vector<int>{0});
    EXPECT_EQ(M().userNameModel()->items()->at(0)->buttonText(), QStringLiteral("Admin"));
    EXPECT_EQ(M().userNameModel()->currentIndex(), 0);
    EXPECT_TRUE(M().isActiveUser(0));
    EXPECT_FALSE(M().isActiveUser(1));
    EXPECT_FALSE(M().isActiveUser(11));
    // Users that are not listed still have an object with a name. The list leaves them out, but
    // User(id) does not.
    EXPECT_EQ(M().User(10)->name(), QStringLiteral("User 10"));
    EXPECT_EQ(M().currentUser()->name(), QStringLiteral("Admin"));
    EXPECT_TRUE(M().passwordMatches(0, QString()));
    EXPECT_FALSE(M().isAllowed(1, {Manager::USER_PERMISSION_USERPERMISSIONS}));
    // User 1 is not active in this block, yet its stored rights still answer. Being inactive does
    // not by itself empty a user's set; the next but one test shows when rights are withheld.
    EXPECT_TRUE(M().isAllowed(1, {Manager::USER_PERMISSION_APP_VELLOQ}));
}

TEST_F(UserPermissionManagerTest, SyncListsActiveUsersInIdOrderAndActivationInsertsInPlace)
{
    // The current user is chosen before the block arrives, so the sync has to find its row: id 3
    // is the second of 0, 3, 7, hence index 1. An index is a row and not an id.
    M().setCurrentUserId(3);
    QSignalSpy complete(&M(), &Manager::syncCompleteSignal);
    Sync(UsersConsole::Block({0, 3, 7}));
    EXPECT_EQ(Rows(), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(M().userNameModel()->currentIndex(), 1);
    EXPECT_EQ(complete.count(), 1);

    // User 5 has no row in this list, so the selection falls back to row 0, while the current user
    // itself stays 5.
    M().setCurrentUserId(5);
    Sync(UsersConsole::Block({0, 3, 7}));
    EXPECT_EQ(M().userNameModel()->currentIndex(), 0) << "the current user is not listed";

    // Created after both syncs, so it counts just the rows that the active messages insert. The
    // count is read before user 9 is added.
    QSignalSpy inserted(M().userNameModel()->items(), &QAbstractItemModel::rowsInserted);
    mUsers.Deliver(UsersConsole::UsersParam(13, {5, 0, 1, 0}));
    EXPECT_EQ(Rows(), (std::vector<int>{0, 3, 5, 7}));
    mUsers.Deliver(UsersConsole::UsersParam(13, {5, 0, 1, 0}));
    EXPECT_EQ(inserted.count(), 1) << "activating again changes nothing";
    // User 9 goes after the last row, where user 5 had to go between 3 and 7. Both ways of finding
    // the place are covered.
    mUsers.Deliver(UsersConsole::UsersParam(13, {9, 0, 1, 0}));
    EXPECT_EQ(Rows(), (std::vector<int>{0, 3, 5, 7, 9}));
    mUsers.Deliver(UsersConsole::UsersParam(13, {5, 0, 0, 0}));
    EXPECT_EQ(Rows(), (std::vector<int>{0, 3, 7, 9}));
    EXPECT_FALSE(M().isActiveUser(5));
}

// The console takes the logged-in user out of use, by a whole users block or by the user's active flag:
// the session holds none of that user's rights from then on, says so once, and a login gives rights again.
// Put back in use the same way, the user's own rights show at once where the login screens check them.
TEST_F(UserPermissionManagerTest, ADeactivatedCurrentUserLosesItsRightsUntilTheNextLogin)
{
    const struct {
        const char* name;
        bool bySync;
    } cases[] = {{"a users sync", true}, {"an active message", false}};
    // Both ways run on the same system one after the other. The sync at the top of each pass puts
    // users 3 and 5 back in use, whatever the pass before left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sync(UsersConsole::Block({0, 3, 5}));
        M().setCurrentUserId(3);
        // The right has to be held first, otherwise its refusal further down would prove nothing.
        ASSERT_TRUE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_INPUT_GRP_EQ}));
        QSignalSpy deactivated(&M(), &Manager::currentUserDeactivatedSignal);
        QSignalSpy rights(&M(), &Manager::currentUserPermissionChangeSignal);

        // Another user taken out of use changes nothing for the session.
        if (c.bySync)
            Sync(UsersConsole::Block({0, 3}));
        else
            mUsers.Deliver(UsersConsole::UsersParam(13, {5, 0, 0, 0}));
        EXPECT_EQ(deactivated.count(), 0);
        EXPECT_TRUE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_INPUT_GRP_EQ}));

        // A sync takes user 3 out of use by leaving it out of the active ids, the parameter
        // message by a zero in its third header byte. The manager must come to the same result
        // from either.
        if (c.bySync)
            Sync(UsersConsole::Block({0}));
        else
            mUsers.Deliver(UsersConsole::UsersParam(13, {3, 0, 0, 0}));
        // An ASSERT, because the signal's argument is read on the next line.
        ASSERT_EQ(deactivated.count(), 1);
        EXPECT_EQ(deactivated.at(0).at(0).toString(), QStringLiteral("User 3"));
        // Only a lower limit, as one signal is enough to make the items check again, however many
        // a whole block may raise.
        EXPECT_GE(rights.count(), 1) << "every permission item checks again";
        EXPECT_FALSE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_INPUT_GRP_EQ}));
        EXPECT_FALSE(M().isAllowed(3, {Manager::USER_PERMISSION_SCENE_RECALL}));
        sUserPermissionSet none{};
        // Compares every word of the set, so no right at all is left, not merely the two asked for
        // above. A caller that fetches the set and tests it itself is refused as well.
        EXPECT_EQ(0, std::memcmp(M().PermissionsForUser(3).mWords, none.mWords, sizeof none.mWords));
        EXPECT_EQ(M().currentUser()->userId(), 3) << "the session still names its user until the next login";

        // The login screens' check of that user's right to use the application.
        cQmlUserPermission login;
        login.setManager(&M());
        login.setUserId(3);
        login.setPermission(Manager::USER_PERMISSION_APP_VELLOQ);
        // Runs the events that are still pending before the item's answer is read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(login.isAllowed());

        // The same news again says nothing more; the user back in use does not give the session its rights,
        // but can log in at once.
        if (c.bySync) {
            // First a repeat of the deactivation, which must not be announced again, then the
            // return of user 3. The count of one below covers both steps.
            Sync(UsersConsole::Block({0}));
            Sync(UsersConsole::Block({0, 3}));
        } else {
            mUsers.Deliver(UsersConsole::UsersParam(13, {3, 0, 0, 0}));
            mUsers.Deliver(UsersConsole::UsersParam(13, {3, 0, 1, 0}));
        }
        EXPECT_EQ(deactivated.count(), 1);
        // The session and the user are judged apart from here on: user 3 passes a check by id
        // again, while the session that lost its rights stays without them until setCurrentUserId
        // is called.
        EXPECT_FALSE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_INPUT_GRP_EQ}));
        EXPECT_TRUE(M().isAllowed(3, {Manager::USER_PERMISSION_APP_VELLOQ}));
        EXPECT_TRUE(login.isAllowed()) << "the login screen sees the user's rights again";

        // A login does.
        rights.clear();
        M().setCurrentUserId(0);
        EXPECT_TRUE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_INPUT_GRP_EQ}));
        // The login out of a deactivated session does raise the current user's rights signal. A
        // plain change between two active users, from 2 to 4 in a later test, raises only the
        // general one.
        EXPECT_EQ(rights.count(), 1) << "the permission items learn the new user's rights";
        // Logging in as user 3 again gives the session that user's rights, so nothing of the
        // earlier deactivation is kept with the user.
        M().setCurrentUserId(3);
        EXPECT_TRUE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_INPUT_GRP_EQ}));
        // Leaves user 0 logged in, so the next pass starts with a real change to user 3.
        M().setCurrentUserId(0);
    }
}

TEST_F(UserPermissionManagerTest, NameChangeReachesTheListedItemWithoutRebuilding)
{
    Sync(UsersConsole::Block({0, 3}));
    QAbstractItemModel* items = M().userNameModel()->items();
    // The three spies tell an update in place from a rebuild: the user object announces its text,
    // the model passes it on as changed data, and no row is removed. A rebuild would show the same
    // final text but reset what a view has selected.
    QSignalSpy text(M().User(3), &iQtMenuItemInterface::buttonTextChanged);
    QSignalSpy changed(items, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(items, &QAbstractItemModel::rowsRemoved);
    std::vector<UBYTE> name(16, 0);
    std::memcpy(name.data(), "Stage", 5);
    mUsers.Deliver(UsersConsole::UsersParam(12, {3, 0, 0, 0}, name));
    EXPECT_EQ(text.count(), 1);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(M().userNameModel()->items()->at(1)->buttonText(), QStringLiteral("Stage"));
}

TEST_F(UserPermissionManagerTest, SetCurrentUserIdSignalsInOrderAndTellsTheConsole)
{
    sUsersBlock block = UsersConsole::Block({0, 2, 4});
    block.mUsers[4].mSceneRangeFrom = 10;
    block.mUsers[4].mSceneRangeTo = 20;
    // Takes one right from user 4 so that the rights differ from user 2's. The shift into word 0
    // is valid just for permission numbers below 32.
    block.mUsers[4].mPermissions.mWords[0] &= ~(1u << Manager::USER_PERMISSION_SCENE_STORE);
    Sync(block);
    M().setCurrentUserId(2);
    // Sends what the login of user 2 has queued and then empties the link, so that the frames
    // checked later come from the logins below.
    mUsers.Console().RunTicks();
    mUsers.Console().Link().Clear();

    std::vector<std::string> order;
    // This one object stands for whoever is logged in. A login changes what it shows and does not
    // replace it, so the connections made here keep working.
    cQtUser* current = M().currentUser();
    QObject::connect(&M(), &Manager::currentUserPermissionChangeSignal, [&] { order.push_back("current rights"); });
    QObject::connect(&M(), &Manager::userPermissionChangeSignal,
                     [&](int id) { order.push_back("rights " + std::to_string(id)); });
    const std::pair<void (cQtUser::*)(), const char*> fields[] = {
        {&cQtUser::userIdChanged, "userId"},   {&cQtUser::nameChanged, "name"},
        {&cQtUser::activeChanged, "active"},   {&cQtUser::sceneRangeFromChanged, "from"},
        {&cQtUser::sceneRangeToChanged, "to"}, {&cQtUser::sceneChanged, "scene"}};
    // The capture "field = field" makes a copy under the same name, because before C++20 a
    // structured binding cannot be captured directly.
    for (const auto& [signal, field] : fields)
        QObject::connect(current, signal, [&order, field = field] { order.push_back(field); });

    const std::vector<UBYTE> frame4 = {0xF7, 35, 35, 19, 4, 0, 0, 0};
    M().setCurrentUserId(4);
    // The rights come first, so a reader woken by a field change already finds the new user's
    // rights in force. After that come just the fields that differ: users 2 and 4 are both active,
    // so there is no "active" entry.
    EXPECT_EQ(order, (std::vector<std::string>{"rights 4", "userId", "name", "from", "to"}));
    EXPECT_EQ(current->userId(), 4);
    EXPECT_EQ(current->name(), QStringLiteral("User 4"));
    EXPECT_FALSE(M().isAllowedForCurrentUser({Manager::USER_PERMISSION_SCENE_STORE}));
    EXPECT_TRUE(mUsers.SentFrames().empty()) << "sent at the next tick";
    mUsers.Console().RunTicks();
    EXPECT_EQ(mUsers.SentFrames(), std::vector<std::vector<UBYTE>>{frame4});

    order.clear();
    // Logging in the same user again changes no field and raises none of the field signals. The
    // rights are still announced, and the console is sent the same frame a second time.
    M().setCurrentUserId(4);
    EXPECT_EQ(order, (std::vector<std::string>{"current rights", "rights 4"}));
    mUsers.Console().RunTicks();
    EXPECT_EQ(mUsers.SentFrames(), (std::vector<std::vector<UBYTE>>{frame4, frame4}));

    order.clear();
    // Both ids lie just outside 0 to 10. They must leave no trace: no signal, no frame at the next
    // tick, and user 4 still current.
    M().setCurrentUserId(-1);
    M().setCurrentUserId(11);
    mUsers.Console().RunTicks();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(mUsers.SentFrames().size(), 2u);
    EXPECT_EQ(current->userId(), 4);

    // The followed user's later changes reach the current user's readers.
    QSignalSpy name(current, &cQtUser::nameChanged);
    std::vector<UBYTE> bytes(16, 0);
    std::memcpy(bytes.data(), "Wings", 5);
    mUsers.Deliver(UsersConsole::UsersParam(12, {4, 0, 0, 0}, bytes));
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(current->name(), QStringLiteral("Wings"));
}

TEST_F(UserPermissionManagerTest, PasswordMatchesTheOneHashOfItsFirstSixteenLatin1Characters)
{
    // The fixed values pin the hash function itself. The comparisons below use it on both sides
    // and would still agree if its result changed.
    EXPECT_EQ(HashUserPassword(""), 0x508CE5E5u);
    EXPECT_EQ(HashUserPassword("abc"), 0x1F7FA5B5u);
    // Twenty characters, of which the first sixteen, up to "f", count. The full text and those
    // sixteen must match the same hash, and fifteen must not.
    const char* twenty = "0123456789abcdefWXYZ";
    sUsersBlock block = UsersConsole::Block({0, 1, 2, 3});
    block.mUsers[1].mPasswordHash = HashUserPassword("abc");
    block.mUsers[2].mPasswordHash = HashUserPassword(twenty);
    // The euro sign is not in Latin-1 and turns into "?", so this hash fits a password typed with
    // that sign. The byte E9 is the accented e, which Latin-1 does have.
    block.mUsers[3].mPasswordHash = HashUserPassword("?uro caf\xe9");
    Sync(block);

    struct sCase {
        int mUser;
        QString mPassword;
        bool mMatches;
    };
    // Short passwords count as padded with spaces to sixteen: sixteen spaces equal the empty
    // password, and "abc" with 13 spaces equals "abc". Trailing spaces therefore make no
    // difference.
    const sCase cases[] = {
        {0, QString(), true},
        {0, QStringLiteral("                "), true},
        {1, QStringLiteral("abc"), true},
        {1, QStringLiteral("abc") + QString(13, QLatin1Char(' ')), true},
        {1, QStringLiteral("abd"), false},
        {2, QString::fromLatin1(twenty), true},
        {2, QStringLiteral("0123456789abcdef"), true},
        {2, QStringLiteral("0123456789abcde"), false},
        {3, QStringLiteral("\u20ACuro caf\u00E9"), true},
        {3, QStringLiteral("Euro caf\u00E9"), false},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(M().passwordMatches(c.mUser, c.mPassword), c.mMatches) << c.mUser << " " << c.mPassword.toStdString();

    // A hash the console changes reaches the check.
    const std::uint32_t hash = HashUserPassword("new");
    mUsers.Deliver(UsersConsole::UsersParam(14, {1, 0, 0, 0},
                                            {UBYTE(hash), UBYTE(hash >> 8), UBYTE(hash >> 16), UBYTE(hash >> 24)}));
    EXPECT_TRUE(M().passwordMatches(1, QStringLiteral("new")));
    // The old password must stop matching at once, so the check has to use the stored hash and not
    // a remembered result.
    EXPECT_FALSE(M().passwordMatches(1, QStringLiteral("abc")));

    LogCapture log;
    // The empty password matches user 0 above, but an id without a record is refused and logged
    // before any hash is compared.
    EXPECT_FALSE(M().passwordMatches(12, QString()));
    EXPECT_EQ(log.Texts(), QStringList{"passwordMatches UserId:12 invalid"});
}

TEST_F(UserPermissionManagerTest, CurrentUserAnnouncesAgainstWhatItLastShowed)
{
    // Users 2 and 4 share a name; following user 2 while the console renames it, then moving to user 4
    // must announce the name again, since readers last saw the rename.
    sUsersBlock block = UsersConsole::Block({0, 2, 4});
    // Seven bytes take the terminator along, so nothing of the name that was there before remains
    // behind "User 2".
    std::memcpy(block.mUsers[4].mName, "User 2", 7);
    Sync(block);
    M().setCurrentUserId(2);
    cQtUser* current = M().currentUser();
    QSignalSpy shown(current, &cQtUser::nameChanged);
    std::vector<UBYTE> name(16, 0);
    std::memcpy(name.data(), "Renamed", 7);
    mUsers.Deliver(UsersConsole::UsersParam(12, {2, 0, 0, 0}, name));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(current->name(), QStringLiteral("Renamed"));
    // The name at user 2's login and the name of user 4 are both "User 2". Comparing with the
    // value at login would find no change and stay silent while readers still show "Renamed". The
    // comparison must use the last announced value, which makes this the second signal.
    M().setCurrentUserId(4);
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(current->name(), QStringLiteral("User 2"));
}

namespace {

// The scene manager given this permission manager: its filtered scene list follows the current user's
// scene range when another user logs in, and the whole list is back with a user who may see it all.
TEST_F(UserPermissionManagerTest, TheSceneManagerFollowsTheCurrentUsersSceneRange)
{
    sUsersBlock block = UsersConsole::Block({0, 2, 4});
    block.mUsers[4].mSceneRangeFrom = 10;
    block.mUsers[4].mSceneRangeTo = 20;
    Sync(block);
    // Made while user 0 is current, so it starts with all 300 scenes. It holds a pointer to the
    // manager and, being local, is destroyed before the fixture that owns the system.
    cSceneManager scenes(nullptr, &M());
    EXPECT_EQ(scenes.filteredSceneMenuModel()->items()->count(), 300);

    M().setCurrentUserId(4);
    EXPECT_EQ(scenes.sceneFrom(), 10);
    EXPECT_EQ(scenes.sceneTo(), 20);
    // Both ends of the range count: scenes 10 to 20 are 20 - 10 + 1 = 11 rows.
    EXPECT_EQ(scenes.filteredSceneMenuModel()->items()->count(), 11);

    // Going back to user 0 must widen the list again, so it has to be filtered anew from all
    // scenes and not from the 11 rows that were left: 0 to 299 gives 300.
    M().setCurrentUserId(0);
    EXPECT_EQ(scenes.sceneFrom(), 0);
    EXPECT_EQ(scenes.sceneTo(), 299);
    EXPECT_EQ(scenes.filteredSceneMenuModel()->items()->count(), 300);
}

} // namespace
