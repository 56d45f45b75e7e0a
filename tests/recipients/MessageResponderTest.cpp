// The offline message responder in the real system: which messages reach the destination responder and
// the filtered responders, the filter matrix, ownership of the responders and the session flags.
#include "DestParamFilter.h"
#include "DestinationResponder.h"
#include "FilteredResponder.h"
#include "KXMessageResponder.h"
#include "LogCapture.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Events = std::vector<std::string>;

// Stands in for a real destination responder: it handles nothing, but logs each message it is
// offered and counts its own destruction, so a test can tell who was offered what and who was
// deleted by whom.
class DestinationProbe : public cDestinationResponder
{
public:
    DestinationProbe(UBYTE destination, EventLog& log, int* deleted = nullptr)
        : cDestinationResponder(destination), mLog(log), mDeleted(deleted)
    {
    }
    ~DestinationProbe() override
    {
        // The counter is optional; probes handed to the fixture's responder pass none, and only
        // the ownership test counts.
        if (mDeleted)
            ++*mDeleted;
    }
    // The entry is built from the destination number, so a probe for DEST_GATE shows up as
    // "dest15" in the expected lists.
    void EntrypointMessage(cCMNetMessage&) override { mLog.Add("dest" + std::to_string(GetDestination())); }

private:
    EventLog& mLog;
    int* mDeleted;
};

// Logs its name for each offer and can then run a hook, which lets a test change the responder
// list in the middle of an offer.
class FilteredProbe : public cFilteredResponder
{
public:
    FilteredProbe(UBYTE mode, EventLog& log, std::string name, int* deleted = nullptr)
        : cFilteredResponder(mode), mLog(log), mName(std::move(name)), mDeleted(deleted)
    {
    }
    ~FilteredProbe() override
    {
        if (mDeleted)
            ++*mDeleted;
    }
    void EntrypointMessage(cCMNetMessage& message) override
    {
        // The name is logged before the hook runs, so whatever the hook causes comes later in the
        // log: "always" and then "late".
        mLog.Add(mName);
        // The hook is empty unless a test sets it, and calling an empty std::function would throw.
        if (mOnMessage)
            mOnMessage(message);
    }
    std::function<void(cCMNetMessage&)> mOnMessage;

private:
    // Shared with the other probes of the test, so one list holds the order of offers across all
    // of them.
    EventLog& mLog;
    std::string mName;
    int* mDeleted;
};

} // namespace

class MessageResponderTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next lines use mSystem.
        SystemFixture::SetUp();
        mResponder = new cKXMessageResponder();
        mSystem->SetMessageResponder(mResponder);
        mResponder->SetResponder(new DestinationProbe(DEST_GATE, mOffers));
        mOffline = new FilteredProbe(cFilteredResponder::kModeOffline, mOffers, "offline");
        // Mode 0 keeps this probe in play when the local responder is switched off; the offline
        // probe then drops out.
        mAlways = new FilteredProbe(0, mOffers, "always");
        for (FilteredProbe* probe : {mOffline, mAlways}) {
            probe->GetFilter().Set(DEST_GATE, 14);
            // Destination 200 has no place in the destination table, yet the filters have a bit
            // for it. That separates the two lookups: only the filtered probes can answer there.
            probe->GetFilter().Set(200, 14);
            mResponder->AddFilteredResponder(probe);
        }
    }

    EventLog mOffers;
    cKXMessageResponder* mResponder = nullptr;
    FilteredProbe* mOffline = nullptr;
    FilteredProbe* mAlways = nullptr;
};

TEST_F(MessageResponderTest, OffersReachTheDestinationAndFilteredRespondersByTypeSourceTargetAndFlag)
{
    // None sends a null source, Driver an unrelated object, and Offline the offline probe itself,
    // to show that a sender is not offered its own message.
    enum Source { None, Driver, Offline };
    struct Case {
        const char* name;
        UBYTE type;
        Source source;
        UBYTE target;
        UBYTE param;
        bool local;
        Events expected;
    };
    // Each row changes one thing against the first. Parameter 15 has no bit in either filter, so
    // only "dest15" remains; with the offline probe as source, "dest15" and "always" remain.
    const Case cases[] = {
        {"local change offline", MV_MT_PARAM, Driver, DEST_GATE, 14, true, {"dest15", "offline", "always"}},
        {"from the console", MV_MT_PARAM, None, DEST_GATE, 14, true, {}},
        {"local change with a console", MV_MT_PARAM, Driver, DEST_GATE, 14, false, {"dest15", "always"}},
        {"parameter outside the filters", MV_MT_PARAM, Driver, DEST_GATE, 15, true, {"dest15"}},
        {"destination beyond the table", MV_MT_PARAM, Driver, 200, 14, true, {"offline", "always"}},
        {"destination without a responder", MV_MT_PARAM, Driver, DEST_INSERT, 14, true, {}},
        {"sent by a filtered responder", MV_MT_PARAM, Offline, DEST_GATE, 14, true, {"dest15", "always"}},
        {"lamps", MV_MT_LAMPS, Driver, DEST_GATE, 14, true, {}},
    };
    RecordingObject driver;
    for (const Case& c : cases) {
        // The log outlives a row, so without clearing it the offers of earlier rows would be
        // counted again.
        mOffers.Clear();
        mSystem->SetLocalResponder(c.local);
        cCMNetMessage message = ParamMessage(c.target, c.param, 3, 0, 1);
        // The type is overwritten after building, so the lamps row differs from the first one in
        // nothing but its type.
        message.mType = c.type;
        cCMNetObject* source = nullptr;
        if (c.source == Driver)
            source = &driver;
        else if (c.source == Offline)
            source = mOffline;
        mSystem->SendLocalMessage(message, source);
        EXPECT_EQ(mOffers.Events(), c.expected) << c.name;
    }
}

TEST_F(MessageResponderTest, OnlyParameterMessagesWithASourceAreOffered)
{
    RecordingObject driver;
    // These calls go straight to the responder, bypassing the system. The log is checked once
    // after the loop and the null source, so a single offer from any of them fails the test.
    for (UBYTE type : {UBYTE(MV_MT_SYNC_REPLY), UBYTE(MV_MT_UDP_PORT), UBYTE(9), UBYTE(129)}) {
        cCMNetMessage message = ParamMessage(DEST_GATE, 14, 3, 0, 1);
        message.mType = type;
        mResponder->EntrypointMessage(message, &driver);
    }
    cCMNetMessage message = ParamMessage(DEST_GATE, 14, 3, 0, 1);
    mResponder->EntrypointMessage(message, nullptr);
    EXPECT_TRUE(mOffers.Events().empty());
    // The counter-check: the same message with a source is offered to all three, so the silence
    // above came from the type or the missing source.
    mResponder->EntrypointMessage(message, &driver);
    EXPECT_EQ(mOffers.Events(), (Events{"dest15", "offline", "always"}));
}

TEST_F(MessageResponderTest, FilteredResponderAddedWhileOfferingIsOfferedTheSameMessage)
{
    // The hook adds a responder while the list is being walked and then clears itself, so it adds
    // one probe only. The walk must cope with the list growing under it.
    mAlways->mOnMessage = [this](cCMNetMessage&) {
        auto* late = new FilteredProbe(0, mOffers, "late");
        // SetDestination sets the bits of all 256 parameters, so parameter 14 passes without being
        // named.
        late->GetFilter().SetDestination(DEST_GATE);
        mResponder->AddFilteredResponder(late);
        mAlways->mOnMessage = nullptr;
    };
    RecordingObject driver;
    cCMNetMessage message = ParamMessage(DEST_GATE, 14, 3, 0, 1);
    mSystem->SendLocalMessage(message, &driver);
    EXPECT_EQ(mOffers.Events(), (Events{"dest15", "offline", "always", "late"}));
}

TEST_F(MessageResponderTest, ResponderOwnsWhatItHoldsAndHandsBackWhatIsTaken)
{
    int destinationsDeleted = 0;
    int filteredDeleted = 0;
    // A responder separate from the fixture's, because the test deletes it itself.
    auto* responder = new cKXMessageResponder();
    auto* first = new DestinationProbe(DEST_COMP, mOffers, &destinationsDeleted);
    auto* second = new DestinationProbe(DEST_COMP, mOffers, &destinationsDeleted);
    auto* taken = new DestinationProbe(DEST_RTA, mOffers, &destinationsDeleted);
    EXPECT_TRUE(responder->SetResponder(first));
    EXPECT_TRUE(responder->SetResponder(second)); // replaces, does not delete
    EXPECT_EQ(destinationsDeleted, 0);
    EXPECT_EQ(responder->GetResponder(DEST_COMP), second);
    EXPECT_TRUE(responder->SetResponder(taken));
    EXPECT_EQ(responder->TakeResponder(DEST_RTA), taken);
    EXPECT_EQ(responder->GetResponder(DEST_RTA), nullptr);
    EXPECT_EQ(responder->TakeResponder(200), nullptr);
    {
        LogCapture log;
        auto* beyond = new DestinationProbe(70, mOffers, &destinationsDeleted);
        EXPECT_FALSE(responder->SetResponder(beyond));
        EXPECT_FALSE(log.Texts().isEmpty());
        // A refused responder stays with the caller. Its deletion raises the counter, which is why
        // the counter is zeroed before the responder goes.
        delete beyond;
    }
    responder->AddFilteredResponder(new FilteredProbe(0, mOffers, "a", &filteredDeleted));
    responder->AddFilteredResponder(new FilteredProbe(0, mOffers, "b", &filteredDeleted));
    destinationsDeleted = 0;
    delete responder;
    // Only "second" is still held: "first" was replaced and "taken" was handed back, so both are
    // left for the test to delete.
    EXPECT_EQ(destinationsDeleted, 1);
    EXPECT_EQ(filteredDeleted, 2);
    delete first;
    delete taken;
}

TEST_F(MessageResponderTest, DestinationResponderKnowsTheRecipientOfItsDestination)
{
    AddRecipient(DEST_MIXER);
    DestinationProbe probe(DEST_MIXER, mOffers);
    EXPECT_EQ(probe.GetRecipient(), mSystem->GetRecipient(DEST_MIXER));
    EXPECT_EQ(probe.GetDestination(), DEST_MIXER);
    EXPECT_EQ(probe.GetScanStyle(), CMNET_OBJ_SCAN_NONE);
}

TEST(DestParamFilterTest, OneBitPerDestinationAndParameter)
{
    cDestParamFilter filter;
    // The pairs sit at the ends of the range and on both sides of parameter 32. Each is checked as
    // clear before it is set, so two pairs sharing a bit would show.
    const std::pair<UBYTE, UBYTE> corners[] = {{0, 0}, {0, 31}, {0, 32}, {7, 63}, {255, 255}, {255, 0}};
    for (auto [dest, param] : corners) {
        EXPECT_FALSE(filter.IsSet(dest, param));
        filter.Set(dest, param);
        EXPECT_TRUE(filter.IsSet(dest, param));
    }
    EXPECT_FALSE(filter.IsSet(0, 33));
    EXPECT_FALSE(filter.IsSet(1, 0));
    EXPECT_FALSE(filter.IsSet(254, 255));
    filter.Reset(0, 31);
    EXPECT_FALSE(filter.IsSet(0, 31));
    EXPECT_TRUE(filter.IsSet(0, 32));

    filter.SetDestination(9);
    // The counter is wider than UBYTE because a UBYTE would wrap from 255 to 0 and the loop would
    // never end.
    for (unsigned param = 0; param < 256; ++param)
        ASSERT_TRUE(filter.IsSet(9, UBYTE(param))) << param;
    EXPECT_FALSE(filter.IsSet(8, 100));
    EXPECT_FALSE(filter.IsSet(10, 100));
    filter.ClearDestination(255);
    EXPECT_FALSE(filter.IsSet(255, 255));
    // Clearing destination 255 must leave the bits of other destinations, here one set at the
    // start.
    EXPECT_TRUE(filter.IsSet(7, 63));

    filter.SetAll();
    EXPECT_TRUE(filter.IsSet(123, 45));
    filter.Clear();
    EXPECT_FALSE(filter.IsSet(9, 0));
    EXPECT_FALSE(filter.IsSet(0, 32));
}
