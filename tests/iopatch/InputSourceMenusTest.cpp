// The input-source menus for mono and stereo channels against the console's socket map, and the
// route chosen from them.
#include "IOPatchFixture.h"

#include "MenuModel.h"
#include "QtMenuItemInterface.h"
#include "SocketMapperObject.h"

namespace {

// Reads the button labels in menu order, so that a test can compare the tail of a menu as one
// list.
QStringList Texts(const cMenuModel* menu)
{
    QStringList texts;
    for (iQtMenuItemInterface* item : *menu->items())
        texts << item->buttonText();
    return texts;
}

} // namespace

class InputSourceMenusTest : public IOPatchFixture
{
protected:
    void SetUp() override { SetUpForBox(BOXID_DESK_C3); }
    // Stands in for a console whose socket map lacks (or has) a local source socket.
    void SetLocalValid(int socket, bool valid)
    {
        // The entry belongs to the mapper's own table, and the const_cast lets the test write into
        // it. A change therefore lasts until the flag is set again. The ASSERT lines leave only
        // this helper, not the calling test.
        cSocketMapperObject* mapper = GetSystemSocketMapper();
        ASSERT_NE(mapper, nullptr);
        auto* entry = const_cast<sSourceMap*>(mapper->SourceMapElement(ROUTING_SRC_LOCAL, UWORD(socket)));
        ASSERT_NE(entry, nullptr);
        // Only the kValid bit is switched; the entry's other flags keep their values.
        entry->mFlags = valid ? entry->mFlags | SourceFlag::kValid : entry->mFlags & ~SourceFlag::kValid;
    }
    // The channel must be selected before the menus are filled, because a fill for a channel other
    // than the selected one is refused.
    void SelectAndFill(int channel)
    {
        Select(Ch(channel));
        mPatch->setSelectedSourceSocket(channel);
    }
};

TEST_F(InputSourceMenusTest, StereoChannelsAreOfferedPairs)
{
    SetStereo(kIn3, true);
    // Sockets count from 0 and labels from 1. With socket 30 missing, 31 pairs with 32 and reads
    // 32/33; once 30 is back, the pair is 30 and 31 and reads 31/32.
    SetLocalValid(30, false);
    SetLocalValid(31, true);
    SelectAndFill(kIn3);
    QStringList local = Texts(mPatch->inputLocalModel());
    ASSERT_GE(local.size(), 5);
    // The last four entries are the ST pairs and Talk, so the fifth from the end is the last
    // numbered pair.
    EXPECT_EQ(local.mid(local.size() - 5), (QStringList{"32/33", "ST1", "ST2", "ST3", "Talk"}))
        << "an odd socket starts a pair when its left neighbour is missing";
    EXPECT_EQ(mPatch->inputZlineModel()->items()->count(), 64);
    EXPECT_EQ(Texts(mPatch->inputZlineModel()).last(), QStringLiteral("127/128"));
    const iQtMenuItemInterface* talk = mPatch->inputLocalModel()->items()->at(local.size() - 1);
    EXPECT_EQ(talk->value(), 58);
    EXPECT_EQ(talk->type(), ROUTING_SRC_LOCAL);

    SetLocalValid(30, true);
    // The call is repeated to fill the menu again from the changed map.
    mPatch->setSelectedSourceSocket(kIn3);
    local = Texts(mPatch->inputLocalModel());
    EXPECT_EQ(local.at(local.size() - 5), QStringLiteral("31/32"));
    const int usbPairs = mPatch->inputUSBModel()->items()->count();
    EXPECT_GT(usbPairs, 0);
    EXPECT_TRUE(Texts(mPatch->inputUSBModel()).first().contains('/'));
}

TEST_F(InputSourceMenusTest, MonoChannelsAreOfferedSocketsAndTheStereoExtras)
{
    // These six sockets and socket 58 are marked missing, yet the six ST halves and Talk are still
    // expected: the mono menu offers them whatever these flags say.
    for (int socket = 48; socket <= 53; ++socket)
        SetLocalValid(socket, false);
    SetLocalValid(58, false);
    mLog.Clear();
    SelectAndFill(kIn1);
    EXPECT_TRUE(mLog.Texts().filter(QStringLiteral("taking ownership")).isEmpty()) << "items are made as the menu's";
    const QStringList local = Texts(mPatch->inputLocalModel());
    // Seven extras and at least one numbered socket, which the calls below rely on.
    ASSERT_GE(local.size(), 8);
    EXPECT_EQ(local.first(), QStringLiteral("1"));
    EXPECT_EQ(local.mid(local.size() - 7), (QStringList{"ST1 L", "ST1 R", "ST2 L", "ST2 R", "ST3 L", "ST3 R", "Talk"}));
    EXPECT_EQ(mPatch->inputZlineModel()->items()->count(), 128);
    // An item's value is the socket number counted from 0, so the last of 128 items has 127.
    EXPECT_EQ(mPatch->inputZlineModel()->items()->at(127)->value(), 127);
    EXPECT_EQ(mPatch->inputZlineModel()->items()->at(127)->type(), ROUTING_SRC_ZLINE);

    // A channel other than the selected one fills nothing.
    mLog.Clear();
    mPatch->setSelectedSourceSocket(kIn5);
    EXPECT_TRUE(mLog.Contains(QStringLiteral(
        "cIOPatchManager::setInputRoute(...) - SELECTED CHANNEL INDEX:0 DOES NOT MATCH SOCKET INDEX:4")));
    // The refused call leaves the menu as it was filled for kIn1.
    EXPECT_EQ(Texts(mPatch->inputLocalModel()), local);
}

TEST_F(InputSourceMenusTest, AChosenRoutePatchesTheSelectedChannel)
{
    // Selecting kIn5 is what allows the route below; the same kind of request for kIn1 is turned
    // away while kIn5 is selected.
    SelectAndFill(kIn5);
    mLink->Clear();
    mPatch->setInputRoute(kIn5, ROUTING_SRC_USB, 5);
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(PARAM_ROUTER_ROUTE, 5, ROUTING_SRC_USB, kIn5, ROUTING_CH_SOURCE)});

    mLog.Clear();
    mPatch->setInputRoute(kIn1, ROUTING_SRC_USB, 6);
    EXPECT_TRUE(RouterFrames().empty());
    EXPECT_TRUE(mLog.Contains(QStringLiteral(
        "cIOPatchManager::setInputRoute(...) - SELECTED CHANNEL INDEX:4 DOES NOT MATCH SOCKET INDEX:0")));

    // With the unused channel selected, a route for kIn5, accepted above, sends nothing either.
    Select(mManager->unusedChannel());
    mLog.Clear();
    mPatch->setInputRoute(kIn5, ROUTING_SRC_USB, 6);
    EXPECT_TRUE(RouterFrames().empty());
}
