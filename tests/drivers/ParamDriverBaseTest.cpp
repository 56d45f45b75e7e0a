// Parameter driver chain on the in-process console system: subscriptions, the global refresh rule,
// sending only from the tick and only on a difference, LowData parameters, re-targeting, and the
// outgoing message queue.
#include "ParamDriverBase.h"
#include "DriverMessageQueue.h"
#include "DriverTestFixture.h"
#include "GateRecipient.h"
#include "InformProbe.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UBYTE kBaseParam = 20;
constexpr UBYTE kBaseChannel = 5;
// Differs from kBaseChannel so that a test can tell through which of the two channels a message
// reached the driver.
constexpr UBYTE kBaseExtra = 7;

// Counts refreshes so a test can tell "re-read the mirror" from "took the value".
class CountingDriver : public cParamDriverBase
{
public:
    using cParamDriverBase::cParamDriverBase;
    // Counts each call that reaches this override, forced or not, and then does the real work. A
    // value taken straight from a message must leave the count alone.
    void Refresh(bool force) override
    {
        ++mRefreshes;
        cParamDriverBase::Refresh(force);
    }
    using cRvDriverBase::AddEntrypoint;
    // Starts at 0 for each new driver: a virtual call made inside the base constructor does not
    // reach the override above.
    int mRefreshes = 0;
};

// The inform lists are only printed, so stdout is captured around the dump and the occurrences of
// the name are counted. Each occurrence stands for one subscription.
int CountInDump(const cRecipientBase* recipient, const std::string& name)
{
    testing::internal::CaptureStdout();
    recipient->DumpInformLists();
    const std::string dump = testing::internal::GetCapturedStdout();
    int count = 0;
    for (std::size_t at = dump.find(name); at != std::string::npos; at = dump.find(name, at + 1))
        ++count;
    return count;
}

} // namespace

class ParamDriverBaseTest : public DriverTestFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, as the lines below need the console and the system it creates.
        DriverTestFixture::SetUp();
        mPeq = mConsole->AddStoreRecipient(DEST_PEQ);
        mSurface = mConsole->AddStoreRecipient(DEST_SURFACE);
        mGate = mSystem->GetRecipient(DEST_GATE);
    }

    // On the real gate recipient and its part of the record.
    std::unique_ptr<CountingDriver> MakeGate(eCMNetObjectScanStyle style, UBYTE mix = 0)
    {
        // The two flags are channel specific and mix filter, in that order: on the driver's own
        // channel only, but from any mix.
        return Make<CountingDriver>(PARAM_GATE_ATTACK, DEST_GATE, kBaseChannel, mix, kBaseExtra, true, false, style);
    }
    std::unique_ptr<CountingDriver> MakePeq(eCMNetObjectScanStyle style, UBYTE mix = 0, bool filterMix = false)
    {
        return Make<CountingDriver>(kBaseParam, DEST_PEQ, kBaseChannel, mix, kBaseExtra, true, filterMix, style);
    }
    // Puts a value in the recipient's record, where a later refresh reads it. SetNVValueForParam
    // wants the value first and the parameter after channel and mix, unlike this helper.
    void Store(cRecipientBase* recipient, UBYTE param, UWORD channel, UBYTE mix, ULONG value)
    {
        QMutexLocker lock(&mSystem->DataLock());
        recipient->SetNVValueForParam(value, channel, mix, param, nullptr);
    }
    // Calls the entry point directly and so bypasses the subscriptions: a driver can be handed a
    // message it would not be sent. The message is taken by value because the entry point wants
    // one it may modify.
    void Deliver(cParamDriverBase& driver, cCMNetMessage message)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.EntrypointMessage(message);
    }

    StoreRecipient* mPeq = nullptr;
    StoreRecipient* mSurface = nullptr;
    cRecipientBase* mGate = nullptr;
};

TEST_F(ParamDriverBaseTest, SubscribesToItsParameterTheRecallsOfItsChannelsAndTheGlobalNotices)
{
    // The two flags separate the ways a driver can react: taking the value in the message, or
    // reading the record again. No row expects both.
    struct Case {
        const char* name;
        bool channelSpecific;
        cCMNetMessage message;
        bool takesValue;
        bool refreshes;
    };
    // The two channels are not interchangeable. A gang copy counts on the driver's own channel, a
    // library recall or paste on the extra one. The paste carries its channel in the value field,
    // so its row has kBaseExtra as the last argument.
    const Case cases[] = {
        {"own parameter, own channel", true, ParamMessage(DEST_PEQ, kBaseParam, kBaseChannel, 0, 111), true, false},
        {"own parameter, other channel", true, ParamMessage(DEST_PEQ, kBaseParam, kBaseChannel + 1, 0, 111), false,
         false},
        {"gang copy onto own channel", true, ParamMessage(DEST_REGISTRY, PARAM_BASE_GANG, kBaseChannel, 0, 0), false,
         true},
        {"gang copy onto the extra channel", true, ParamMessage(DEST_REGISTRY, PARAM_BASE_GANG, kBaseExtra, 0, 0),
         false, false},
        {"library recall onto the extra channel", true,
         ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, kBaseExtra, 0, 0), false, true},
        {"library recall onto own channel", true,
         ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, kBaseChannel, 0, 0), false, false},
        {"paste onto the extra channel", true, ParamMessage(DEST_REGISTRY, PARAM_BASE_PASTE, 0, 0, kBaseExtra), false,
         true},
        {"scene recall", true, ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1), false, true},
        {"show recall", true, ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 1), false, true},
        {"mix configuration change", true, ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 3, 0, 0), false, true},
        // Not channel specific: channel 0 of its parameter, and the extra channel is not used.
        {"any channel reaches a channel-0 driver", false, ParamMessage(DEST_SURFACE, kBaseParam, 9, 0, 111), true,
         false},
        {"extra channel unused", false, ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, kBaseExtra, 0, 0), false,
         false},
        {"gang copy onto channel 0", false, ParamMessage(DEST_REGISTRY, PARAM_BASE_GANG, 0, 0, 0), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A console message also writes the record. Without the reset, the 111 of an earlier row
        // could be read by the next driver and pass for a value it took.
        Store(mPeq, kBaseParam, kBaseChannel, 0, 0);
        Store(mSurface, kBaseParam, 0, 0, 0);
        // The second driver is given kBaseExtra as well, although it is not channel specific, to
        // show that the extra channel is then ignored.
        auto driver = c.channelSpecific ? MakePeq(CMNET_OBJ_SCAN_NONE)
                                        : Make<CountingDriver>(kBaseParam, DEST_SURFACE, 0, 0, kBaseExtra, false, false,
                                                               CMNET_OBJ_SCAN_NONE);
        mConsole->SendFromConsole(c.message);
        EXPECT_EQ(driver->GetValue(), c.takesValue ? 111 : 0);
        EXPECT_EQ(driver->mRefreshes, c.refreshes ? 1 : 0);
    }
}

TEST_F(ParamDriverBaseTest, GlobalRefreshRuleByDestinationAndParameter)
{
    // A message can refresh, be ignored in silence, or be ignored with a log line. Other
    // parameters of the registry and the scene manager are silent, while those of any other
    // destination tried here are logged.
    struct Case {
        UBYTE dest;
        UBYTE param;
        bool refreshes;
        const char* log; // or null
    };
    const Case cases[] = {
        {DEST_REGISTRY, PARAM_BASE_LIB_RECALL, true, nullptr},
        {DEST_REGISTRY, PARAM_BASE_PASTE, true, nullptr},
        {DEST_REGISTRY, PARAM_BASE_GANG, true, nullptr},
        {DEST_REGISTRY, PARAM_BASE_NV_UPDATE, true, nullptr},
        {DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, true, nullptr},
        {DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, true, nullptr},
        {DEST_REGISTRY, PARAM_BASE_USER_LOGIN, false, nullptr},
        {DEST_SCENEMANAGER, 12, false, nullptr},
        {DEST_MIXER, 12, false, "Unexpected destination:7"},
        {DEST_PEQ, kBaseParam + 1, false, "Unexpected destination:17"},
    };
    auto driver = MakePeq(CMNET_OBJ_SCAN_NONE);
    // Written after the driver was built, and different from the 99 in the messages, so a final
    // 4321 can only have come from the record.
    Store(mPeq, kBaseParam, kBaseChannel, 0, 4321);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dest) + "," + std::to_string(c.param));
        // A new capture for each row keeps the lines of one case out of the next.
        LogCapture log;
        driver->mRefreshes = 0;
        Deliver(*driver, ParamMessage(c.dest, c.param, kBaseChannel, 0, 99));
        EXPECT_EQ(driver->mRefreshes, c.refreshes ? 1 : 0);
        EXPECT_EQ(log.Texts(), c.log ? QStringList{QString::fromLatin1(c.log)} : QStringList{});
    }
    EXPECT_EQ(driver->GetValue(), 4321) << "a refresh reads the mirror";

    // Other message types are not parameter messages: ignored without a word.
    LogCapture log;
    cCMNetMessage lamps(7, MV_MT_LAMPS);
    Deliver(*driver, lamps);
    EXPECT_TRUE(log.Texts().isEmpty());

    // The same through real dispatch: a subscription of a subclass brings destination 7 to a
    // destination-11 driver.
    mConsole->AddStoreRecipient(DEST_MIXER);
    mConsole->AddStoreRecipient(DEST_ROUTER);
    auto router = Make<CountingDriver>(kBaseParam, DEST_ROUTER, kBaseChannel, 0, 255, true, false, CMNET_OBJ_SCAN_NONE);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // The driver's own destination is the router, so it takes this extra entry to bring it a
        // mixer message.
        router->AddEntrypoint(DEST_MIXER, 12, kBaseChannel);
    }
    mConsole->SendFromConsole(DEST_MIXER, 12, kBaseChannel, 0, 77);
    // This capture has been open since before the lamps message, so the comparison also shows that
    // building the router driver logged nothing.
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:7"});
    EXPECT_EQ(router->GetValue(), 0);
    EXPECT_EQ(router->mRefreshes, 0);
}

TEST_F(ParamDriverBaseTest, ScanStyleDecidesWhichTickSendsTheLatestLocalValue)
{
    // Both sent counts are totals since the row began. Going from 1 to 1 thus means that the
    // second tick sent nothing.
    struct Case {
        const char* name;
        eCMNetObjectScanStyle style;
        std::vector<UWORD> userValues;
        bool scheduleScan;
        UBYTE firstTick;
        int sentAfterFirst;
        UBYTE secondTick;
        int sentAfterSecond;
    };
    // Tick 12 runs the first list and the requested scans, tick 13 the second list. Most rows
    // start with the tick that must not send. With both lists, 12 sends and 13 finds nothing left
    // to do.
    const Case cases[] = {
        {"never ticked", CMNET_OBJ_SCAN_NONE, {100}, true, 12, 0, 13, 0},
        {"on request: two changes, one message", CMNET_OBJ_SCAN_ON_REQUEST, {100, 200}, true, 13, 0, 12, 1},
        {"on request without a request", CMNET_OBJ_SCAN_ON_REQUEST, {100}, false, 12, 0, 13, 0},
        {"first list", CMNET_OBJ_SCAN_ON_TICK, {100, 200}, false, 13, 0, 12, 1},
        {"second list", CMNET_OBJ_SCAN_ON_SECOND_TICK, {100, 200}, false, 12, 0, 13, 1},
        {"both lists", CMNET_OBJ_SCAN_ON_BOTH_TICKS, {100, 200}, false, 12, 1, 13, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mLink->Clear();
        // Back to 0 for each row. If the mirror still held the 200 sent by the row before, it
        // would equal the driver's last value and there would be no difference to send.
        Store(mGate, PARAM_GATE_ATTACK, kBaseChannel, 0, 0);
        auto driver = MakeGate(c.style, 3);
        // A second subscriber to the same parameter, which shows whether a sent value is also
        // passed on inside the system.
        InformProbe probe(DEST_GATE, PARAM_GATE_ATTACK, kBaseChannel);
        for (UWORD value : c.userValues) {
            EXPECT_TRUE(driver->SetValue(value, false));
            if (c.scheduleScan)
                driver->ScheduleScan();
        }
        EXPECT_TRUE(mLink->Sent().empty()) << "a setter never sends";

        mConsole->RunTick(c.firstTick);
        EXPECT_EQ(int(mLink->Sent().size()), c.sentAfterFirst);
        mConsole->RunTick(c.secondTick);
        EXPECT_EQ(int(mLink->Sent().size()), c.sentAfterSecond);
        // More ticks of both kinds must add nothing, since a send also updates the mirror that the
        // scan compares with.
        mConsole->RunTicks(2);
        ASSERT_EQ(int(mLink->Sent().size()), c.sentAfterSecond) << "the mirror now agrees";

        const UWORD last = c.userValues.back();
        if (c.sentAfterSecond == 1) {
            // Destination twice, parameter, channel, mix, then the value with its low byte first.
            // The last value 200 gives C8 00, and mix 3 shows that the driver's own mix is used.
            const std::vector<UBYTE> expected = {DEST_GATE, DEST_GATE,   PARAM_GATE_ATTACK, kBaseChannel,
                                                 3,         UBYTE(last), UBYTE(last >> 8)};
            EXPECT_EQ(BytesOf(mLink->Sent()[0]), expected);
            // A single value: the 100 set before the 200 was overwritten in the driver before a
            // tick could see it.
            EXPECT_EQ(probe.Values(), std::vector<UWORD>{last}) << "other subscribers are told";
            EXPECT_EQ(mConsole->MirrorValue(DEST_GATE, PARAM_GATE_ATTACK, kBaseChannel), last);
        } else {
            EXPECT_EQ(probe.Count(), 0);
            EXPECT_EQ(mConsole->MirrorValue(DEST_GATE, PARAM_GATE_ATTACK, kBaseChannel), 0u)
                << "a local value stays local";
        }
        EXPECT_EQ(driver->GetValue(), last);
    }
}

TEST_F(ParamDriverBaseTest, AValueFromTheConsoleIsNeverEchoed)
{
    // The style that is never ticked is left out, as its silence would prove nothing here.
    for (auto style : {CMNET_OBJ_SCAN_ON_TICK, CMNET_OBJ_SCAN_ON_SECOND_TICK, CMNET_OBJ_SCAN_ON_BOTH_TICKS,
                       CMNET_OBJ_SCAN_ON_REQUEST}) {
        SCOPED_TRACE(style);
        auto driver = MakeGate(style);
        // Differs for each style, so every round brings the driver a new value.
        const UWORD value = static_cast<UWORD>(500 + style);
        mConsole->SendFromConsole(DEST_GATE, PARAM_GATE_ATTACK, kBaseChannel, 0, value);
        EXPECT_EQ(driver->GetValue(), value);
        // Needed for the on-request style, which would otherwise not be scanned. The scan then
        // finds driver and mirror equal.
        driver->ScheduleScan();
        mConsole->RunTicks(2);
        EXPECT_TRUE(mLink->Sent().empty());
    }
}

TEST_F(ParamDriverBaseTest, FilterMixIgnoresOtherMixesWithoutARefresh)
{
    struct Case {
        bool filterMix;
        UBYTE messageMix;
        UWORD expected;
    };
    // The driver is on mix 2. With the filter a message for mix 3 leaves it at 0 and one for mix 2
    // is taken; without the filter mix 3 is taken too.
    for (const Case& c : {Case{true, 3, 0}, Case{true, 2, 111}, Case{false, 3, 111}}) {
        SCOPED_TRACE(std::to_string(c.filterMix) + " mix " + std::to_string(c.messageMix));
        auto driver = MakePeq(CMNET_OBJ_SCAN_NONE, 2, c.filterMix);
        mConsole->SendFromConsole(DEST_PEQ, kBaseParam, kBaseChannel, c.messageMix, 111);
        EXPECT_EQ(driver->GetValue(), c.expected);
        EXPECT_EQ(driver->mRefreshes, 0);
    }
}

TEST_F(ParamDriverBaseTest, LowDataParameterDropsChannelAndMixAndCarriesTheValueInBytesThreeToSix)
{
    constexpr UBYTE kWide = 40;
    StoreRecipient* mixer = mConsole->AddStoreRecipient(DEST_MIXER);
    // Must come before the driver is built, because the constructor decides whether the parameter
    // is LowData.
    mixer->SetParam32Bit(kWide);

    LogCapture log;
    // Asks for a channel and a mix filter on purpose. The constructor logs each and drops it, and
    // the driver works on without them.
    auto driver =
        Make<CountingDriver>(kWide, DEST_MIXER, kBaseChannel, 2, kBaseExtra, true, true, CMNET_OBJ_SCAN_ON_TICK);
    EXPECT_EQ(log.Texts(),
              (QStringList{"cParamDriverBase Ch:5 Mix:2 Param:40 Dest:7 - LowData Params can't have a channel",
                           "cParamDriverBase Ch:5 Mix:2 Param:40 Dest:7 - LowData Params can't filter mix"}));
    EXPECT_TRUE(driver->IsLowData());
    EXPECT_FALSE(driver->IsChannelSpecific());
    EXPECT_FALSE(driver->IsFilterMix());

    // Subscribed on channel 0, with no mix filter: the value arrives in bytes 3 and 4.
    mConsole->SendFromConsole32(DEST_MIXER, kWide, 0x2345);
    EXPECT_EQ(driver->GetValue(), 0x2345);
    mConsole->RunTicks();
    EXPECT_TRUE(mLink->Sent().empty());

    driver->SetValue(0x4321, false);
    mConsole->RunTicks(2);
    ASSERT_EQ(mLink->Sent().size(), 1u);
    // Counting from 0, bytes 3 to 6 hold the value, low byte first, where channel, mix and a
    // 16-bit value would be. 0x4321 gives 21 43 00 00, and neither channel 5 nor mix 2 appears.
    const std::vector<UBYTE> expected = {DEST_MIXER, DEST_MIXER, kWide, 0x21, 0x43, 0, 0};
    EXPECT_EQ(BytesOf(mLink->Sent()[0]), expected);
    EXPECT_EQ(mConsole->MirrorValue(DEST_MIXER, kWide), 0x4321u);
}

TEST_F(ParamDriverBaseTest, DisabledDriverKeepsItsValueHearsOnlyGlobalRecallsAndRequestsNothing)
{
    auto driver = MakePeq(CMNET_OBJ_SCAN_ON_REQUEST);
    mConsole->SendFromConsole(DEST_PEQ, kBaseParam, kBaseChannel, 0, 300);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // The last argument disables the driver while it keeps its channels. Reassign changes the
        // subscriptions, hence the lock.
        driver->Reassign(kBaseChannel, 0, kBaseExtra, false);
    }
    EXPECT_FALSE(driver->IsEnabled());
    EXPECT_EQ(driver->GetValue(), 300);

    // Does not reach the driver but still updates the record, and the refresh further down finds
    // this 301.
    mConsole->SendFromConsole(DEST_PEQ, kBaseParam, kBaseChannel, 0, 301);
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_GANG, kBaseChannel, 0, 0);
    EXPECT_EQ(driver->GetValue(), 300);
    // Neither the disabling nor the gang copy onto its own channel caused a refresh.
    EXPECT_EQ(driver->mRefreshes, 0);

    // Differs from the 301 in the mirror, so a scan would have something to send. Sending nothing
    // therefore means that no scan took place.
    driver->SetValue(999, false);
    driver->ScheduleScan();
    mConsole->RunTicks(2);
    EXPECT_TRUE(mLink->Sent().empty()) << "a disabled driver requests no scan";

    // The entries for global recalls survive the disabling. The refresh also replaces the local
    // 999.
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1);
    EXPECT_EQ(driver->mRefreshes, 1);
    EXPECT_EQ(driver->GetValue(), 301) << "refreshed from its last channel";

    // Enabled again on another channel: subscribed there, message rebuilt, refreshed.
    Store(mPeq, kBaseParam, 9, 1, 77);
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver->Reassign(9, 1, 255, true);
    }
    // No message has brought this value, so it comes from the refresh that Reassign does when it
    // enables the driver.
    EXPECT_EQ(driver->GetValue(), 77);
    // The old channel must be gone from the subscriptions, not merely joined by the new one.
    mConsole->SendFromConsole(DEST_PEQ, kBaseParam, kBaseChannel, 0, 302);
    EXPECT_EQ(driver->GetValue(), 77);
    driver->SetValue(78, false);
    driver->ScheduleScan();
    mConsole->RunTick(12);
    ASSERT_EQ(mLink->Sent().size(), 1u);
    // Channel 9 and mix 1 show that the outgoing message was rebuilt, as the driver was made with
    // channel 5 and mix 0.
    const std::vector<UBYTE> expected = {DEST_PEQ, DEST_PEQ, kBaseParam, 9, 1, 78, 0};
    EXPECT_EQ(BytesOf(mLink->Sent()[0]), expected);
}

TEST_F(ParamDriverBaseTest, DestructionLeavesNoTraceInAnyInformList)
{
    // The places where this driver can have entries: its own recipient, the scene manager, and the
    // system object for the registry parameters.
    const cRecipientBase* lists[] = {mPeq, mSystem->GetRecipient(DEST_SCENEMANAGER), mSystem};
    auto driver = MakePeq(CMNET_OBJ_SCAN_ON_REQUEST);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // An entry of another kind, for all channels, so that the destructor has to clear that one
        // as well.
        driver->AddAllChannelEntrypoint(DEST_PEQ, kBaseParam + 1);
    }
    driver->SetValue(5, false);
    // Leaves a scan request pending when the driver is destroyed.
    driver->ScheduleScan();
    int held = 0;
    for (const cRecipientBase* recipient : lists)
        held += CountInDump(recipient, "cParamDriverBase");
    // Two entries for the driver's own recipient, two for scene and show recall, and four for
    // registry parameters: gang, paste, library recall and update notice.
    EXPECT_EQ(held, 8) << "own, all-channel, extra paste and recall, gang, and the three global entry points";

    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    for (const cRecipientBase* recipient : lists)
        EXPECT_EQ(CountInDump(recipient, "cParamDriverBase"), 0) << recipient->GetClassName();
    // These messages match entries the driver held. One left behind would now lead to a destroyed
    // object.
    mConsole->SendFromConsole(DEST_PEQ, kBaseParam + 1, 3, 0, 1);
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1);
    mConsole->RunTicks(); // the pending scan request went with it
    EXPECT_TRUE(mLink->Sent().empty());
}

TEST_F(ParamDriverBaseTest, RangeComesFromTheRecipientAndIsZeroWithoutOne)
{
    mPeq->SetParamRange(kBaseParam, 10, 5000);
    auto driver = MakePeq(CMNET_OBJ_SCAN_NONE);
    EXPECT_EQ(driver->GetMin(), 10u);
    EXPECT_EQ(driver->GetMax(), 5000u);

    // Nothing was registered for this destination, so there is no recipient to give a range. The
    // driver must still be usable and report 0 for both limits.
    auto orphan = Make<CountingDriver>(kBaseParam, DEST_FADER, 0, 0, 255, false, false, CMNET_OBJ_SCAN_NONE);
    EXPECT_FALSE(orphan->GetRecipient()->IsPresent()) << "the null recipient stands in";
    EXPECT_EQ(orphan->GetMin(), 0u);
    EXPECT_EQ(orphan->GetMax(), 0u);
}

TEST_F(ParamDriverBaseTest, MessageQueueSendsInOrderOutsideItsMutex)
{
    constexpr UBYTE kQueued = 12;
    InformProbe probe(DEST_SURFACE, kQueued, 0);
    cDriverMessageQueue queue;
    RecordingObject sender;

    // Sending an empty queue is allowed and reaches no subscriber.
    queue.SendAll();
    EXPECT_EQ(probe.Count(), 0);

    // A subscriber that queues while the queue is sending: it must not wait for the queue's mutex.
    struct Requeuer : InformProbe {
        Requeuer(cDriverMessageQueue& queue) : InformProbe(DEST_SURFACE, kQueued, 0), mQueue(queue) {}
        void EntrypointMessage(cCMNetMessage& message) override
        {
            InformProbe::EntrypointMessage(message);
            // Only the first message leads to another push. Without the condition, each message
            // sent would queue a further one and the queue would never run empty.
            if (Count() == 1)
                mQueue.Push(ParamMessage(DEST_SURFACE, kQueued, 0, 0, 3), nullptr);
        }
        cDriverMessageQueue& mQueue;
    } requeuer(queue);

    const cCMNetMessage first = ParamMessage(DEST_SURFACE, kQueued, 0, 0, 1);
    // This form of Push takes raw bytes with their length and type. The sender given here is what
    // makes the message go to the console as well.
    queue.Push(first.GetData(), first.GetLength(), MV_MT_PARAM, &sender);
    queue.Push(ParamMessage(DEST_SURFACE, kQueued, 0, 0, 2), nullptr);
    queue.SendAll();
    // The requeuer pushed the 3 while the 1 was being sent, yet it is not in this batch: SendAll
    // handles only what was queued when it began.
    EXPECT_EQ(probe.Values(), (std::vector<UWORD>{1, 2}));
    EXPECT_EQ(mLink->Sent().size(), 1u) << "only a message with a sender goes to the console";

    queue.SendAll();
    EXPECT_EQ(probe.Values(), (std::vector<UWORD>{1, 2, 3})) << "pushed during the send, sent next time";

    // Two pushing threads: each thread's messages keep their order.
    probe.Clear();
    constexpr int kEach = 200;
    // The thread's tag fills the top four bits and the counter the low twelve, so 0x1000 with 5
    // gives 0x1005. The 200 counts fit without touching the tag. The requeuer's own count is
    // already past 1, so it adds nothing to this run.
    auto pusher = [&](UWORD tag) {
        for (int i = 0; i < kEach; ++i)
            queue.Push(ParamMessage(DEST_SURFACE, kQueued, 0, 0, UWORD(tag | i)), nullptr);
    };
    std::thread a(pusher, 0x1000), b(pusher, 0x2000);
    a.join();
    b.join();
    // Called once both threads have ended, so everything they pushed is in this one batch.
    queue.SendAll();
    // Indexed by tag, 1 or 2, with slot 0 unused. Each entry is the counter expected next from
    // that thread.
    std::vector<int> next(3, 0);
    for (UWORD value : probe.Values()) {
        const int thread = value >> 12;
        // The two threads may be interleaved in any way. Only the order within one thread is
        // checked: 0x2005 must be the sixth value from thread 2.
        ASSERT_EQ(value & 0xFFF, next[thread]) << "thread " << thread;
        ++next[thread];
    }
    // The loop alone would not notice missing messages at the end of a thread's run, so the totals
    // are checked too.
    EXPECT_EQ(next[1], kEach);
    EXPECT_EQ(next[2], kEach);
}
