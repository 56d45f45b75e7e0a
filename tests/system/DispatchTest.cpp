// Dispatch by message type and destination, the accept flag, ring order and refusals.
#include "CMNetMessagePool.h"
#include "LogCapture.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

namespace {

struct ResponderProbe : iEntryPointInterface {
    // The probe writes to the fixture's event log, so its turn can be compared with that of
    // recipients, network and watchers.
    explicit ResponderProbe(EventLog& log) : mLog(log) {}
    void EntrypointMessage(cCMNetMessage&, cCMNetObject*) override { mLog.Add("responder"); }
    EventLog& mLog;
};

using Events = std::vector<std::string>;

// A parameter message to the mixer padded to the given length, so its size picks the pool.
cCMNetMessage PaddedMixerMessage(uint32_t length, UWORD value)
{
    // The length must be at least 7, since bytes 5 and 6 are written whatever it is. They hold the
    // value low byte first, 300 as 0x2C and 0x01, and the ring tests read it back with Word16At(5)
    // to check the order.
    std::vector<UBYTE> bytes(length, 0);
    bytes[1] = DEST_MIXER;
    bytes[2] = 20;
    bytes[5] = UBYTE(value);
    bytes[6] = UBYTE(value >> 8);
    return cCMNetMessage(bytes.data(), length, MV_MT_PARAM);
}

} // namespace

class DispatchTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        mSystem->SetMessageResponder(new ResponderProbe(mEvents));
        mSystem->AddToInformList(&mRegistryWatcher, DEST_REGISTRY, 0);
        mSystem->AddToInformList(&mRegistryWatcher, DEST_REGISTRY, 14);
        mSystem->AddToInformList(&mRegistryWatcher, DEST_REGISTRY, 29);
        mSystem->AddToInformList(&mRegistryWatcher, DEST_REGISTRY, 20);
    }
    // The removals mirror SetUp and come before the base class's TearDown, while mSystem can still
    // be used.
    void TearDown() override
    {
        mSystem->RemoveFromInformList(&mRegistryWatcher, DEST_REGISTRY, 0);
        mSystem->RemoveFromInformList(&mRegistryWatcher, DEST_REGISTRY, 14);
        mSystem->RemoveFromInformList(&mRegistryWatcher, DEST_REGISTRY, 29);
        mSystem->RemoveFromInformList(&mRegistryWatcher, DEST_REGISTRY, 20);
        SystemFixture::TearDown();
    }

    // One watcher sits on four destination-0 lists, so "registry" in the event log says that one
    // of them was informed but not which.
    RecordingObject mRegistryWatcher{CMNET_OBJ_SCAN_NONE, &mEvents, "registry"};
};

// With the accept flag set, the recipient comes first, and the network and the responder follow
// only when the message has a source. With the flag clear, not even a source leads to an event.
TEST_F(DispatchTest, ParameterMessagesFollowAcceptFlagTargetAndSource)
{
    struct Case {
        const char* name;
        bool accept;
        UBYTE target;
        bool withSource;
        Events expected;
    };
    const Case cases[] = {
        {"accept clear, target 5", false, 5, true, {}},
        {"accept clear, target 0", false, 0, false, {}},
        {"accept set, with source", true, 7, true, {"recipient", "network", "responder"}},
        {"accept set, no source", true, 7, false, {"recipient"}},
        {"accept clear, target 7", false, 7, false, {}},
    };
    RecordingRecipient* mixer = AddRecipient(DEST_MIXER);
    AddRecipient(5);
    RecordingObject source;
    for (const Case& c : cases) {
        mEvents.Clear();
        mSystem->SetAcceptMessages(c.accept);
        cCMNetMessage message = ParamMessage(c.target, 20, 0, 0, 1);
        mSystem->SendLocalMessage(message, c.withSource ? &source : nullptr);
        EXPECT_EQ(mEvents.Events(), c.expected) << c.name;
    }
    (void)mixer;
}

// The clear flag does not hold back everything: parameter 19 for destination 0 still reaches its
// watcher, while the same setting silences destinations 5 and 7 in the cases above.
TEST_F(DispatchTest, TargetZeroIsDeliveredWhileAcceptIsClear)
{
    mSystem->SetAcceptMessages(false);
    RecordingObject nvWatcher;
    mSystem->AddToInformList(&nvWatcher, DEST_REGISTRY, 19);
    cCMNetMessage update = Param32Message(DEST_REGISTRY, 19, 1);
    mSystem->SendLocalMessage(update, nullptr);
    EXPECT_EQ(nvWatcher.mInformed, 1);
    mSystem->RemoveFromInformList(&nvWatcher, DEST_REGISTRY, 19);
}

// For the OTA type the source decides the way: with one the message goes to the network, without
// one to the inform list. The meter type depends on the accept flag instead, and a keep-alive ends
// without an event or a log check.
TEST_F(DispatchTest, OtherMessageTypesRouteByTable)
{
    struct Case {
        UBYTE type;
        bool accept;
        bool withSource;
        Events expected;
        const char* log;
    };
    const Case cases[] = {
        {MV_MT_KEEP_ALIVE, true, true, {}, nullptr},
        {MV_MT_DISCOVERY_REPLY, true, false, {"registry"}, nullptr},
        {MV_MT_OTA_UPDATE, true, true, {"network"}, nullptr},
        {MV_MT_OTA_UPDATE, true, false, {"registry"}, nullptr},
        {MV_MT_METER_A, true, false, {"registry"}, nullptr},
        {MV_MT_METER_A, false, false, {}, nullptr},
        {99, true, false, {}, "cCMNet2SystemBase::SendLocalMessage Unhandled Message.mType:99"},
    };
    RecordingObject source;
    for (const Case& c : cases) {
        mEvents.Clear();
        LogCapture log;
        mSystem->SetAcceptMessages(c.accept);
        const UBYTE payload[4] = {1, 2, 3, 4};
        cCMNetMessage message(payload, 4, c.type);
        mSystem->SendLocalMessage(message, c.withSource ? &source : nullptr);
        EXPECT_EQ(mEvents.Events(), c.expected) << int(c.type);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.log;
        }
    }
}

// The range check guards only the delivery to a recipient. As the message has a source, the
// network and the responder still get it, in the usual order.
TEST_F(DispatchTest, DestinationOutOfRangeIsLoggedButStillSentAndOffered)
{
    LogCapture log;
    RecordingObject source;
    cCMNetMessage message = ParamMessage(68, 1, 0, 0, 0);
    mSystem->SendLocalMessage(message, &source);
    EXPECT_TRUE(log.Contains("SendLocalMessage - Destination out of range 68"));
    EXPECT_EQ(mEvents.Events(), (Events{"network", "responder"}));
}

TEST_F(DispatchTest, DestinationZeroParametersThatAreNotImplementedAreLogged)
{
    const std::pair<UBYTE, const char*> cases[] = {
        {0, "cCMNet2SystemBase::EntrypointMessage - PARAM_BASE_INIT Not implemented"},
        {2, "cCMNet2SystemBase::EntrypointMessage - PARAM_BASE_SHOW_RECALL Not implemented"},
        {3, "cCMNet2SystemBase::EntrypointMessage - PARAM_BASE_SCENE_RECALL Not implemented"},
        {6, "cCMNet2SystemBase::EntrypointMessage - PARAM_BASE_USER_LOGIN Not implemented"},
    };
    for (auto [param, text] : cases) {
        LogCapture log;
        cCMNetMessage message = ParamMessage(DEST_REGISTRY, param, 0, 0, 0);
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_TRUE(log.Contains(text)) << text;
    }
}

// An empty slot is not a null pointer: destinations 6 and 10 return one shared recipient that
// reports itself as not present. Callers may therefore use GetRecipient(6) directly, while
// IsDestinationValid tells whether anything real is there. Slots 8 and 53 turn valid once a
// recipient is added.
TEST_F(DispatchTest, DestinationTableHoldsNullRecipientExceptTheSystem)
{
    for (int dest : {6, 8, 10, 53, 68, -1})
        EXPECT_FALSE(mSystem->IsDestinationValid(dest)) << dest;
    EXPECT_TRUE(mSystem->IsDestinationValid(0));
    EXPECT_EQ(mSystem->GetRecipient(0), mSystem);
    EXPECT_EQ(mSystem->GetRecipient(6), mSystem->GetRecipient(10));
    EXPECT_FALSE(mSystem->GetRecipient(6)->IsPresent());
    AddRecipient(DEST_SURFACE);
    AddRecipient(DEST_KXCONTROL_SOFTKEYLEDMAN);
    EXPECT_TRUE(mSystem->IsDestinationValid(8));
    EXPECT_TRUE(mSystem->IsDestinationValid(53));
}

// The watcher is registered for exactly this destination and parameter, so its silence shows that
// informing depends on a recipient being present.
TEST_F(DispatchTest, MessageToNullRecipientChangesNothingAndTellsNobody)
{
    RecordingObject watcher;
    LogCapture log;
    mSystem->AddToInformList(&watcher, DEST_FADER, 1);
    cCMNetMessage message = ParamMessage(DEST_FADER, 1, 0, 0, 5);
    mSystem->SendLocalMessage(message, nullptr);
    EXPECT_EQ(watcher.mInformed, 0);
}

TEST_F(DispatchTest, RingDispatchesInOrderAndReturnsEveryMessage)
{
    RecordingRecipient* mixer = AddRecipient(DEST_MIXER);
    // A drain after every 1000 posts keeps the backlog below the 2048 messages of the small pool,
    // so no refusal can disturb the order check.
    for (UWORD i = 0; i < 3000; ++i) {
        mSystem->PostMessage(ParamMessage(DEST_MIXER, 20, 0, 0, i));
        if (i % 1000 == 999)
            mSystem->ProcessMessageBuffer();
    }
    mSystem->ProcessMessageBuffer();
    ASSERT_EQ(mixer->mReceived.size(), 3000u);
    for (UWORD i = 0; i < 3000; ++i)
        ASSERT_EQ(mixer->mReceived[i].Word16At(5), i);
    // Every pooled message is back: the whole small pool can be taken again.
    const UBYTE bytes[7] = {0, DEST_MIXER, 20, 0, 0, 0, 0};
    LogCapture log;
    // A message that had not been returned after its dispatch would be missing here, and the pool
    // would run out and log before the 2048th.
    for (int i = 0; i < 2048; ++i)
        mSystem->AddMessageToMessageBuffer(cCMNetMessage(bytes, 7, MV_MT_PARAM));
    EXPECT_TRUE(log.Texts().isEmpty());
    mSystem->ProcessMessageBuffer();
}

// The pool for this size holds 1024 messages, so 7 of the 1031 posts are refused with a single
// line. After the drain another 1030 posts overrun it by 6, and the log must still hold only that
// first line.
TEST_F(DispatchTest, ExhaustedPoolIsReportedOnceForTheLifeOfTheSystem)
{
    RecordingRecipient* mixer = AddRecipient(DEST_MIXER);
    LogCapture log;
    for (int i = 0; i < 1031; ++i)
        mSystem->PostMessage(PaddedMixerMessage(1000, 0));
    EXPECT_EQ(log.Texts(), QStringList{"Message Pools Full, Message->GetLength() = 1000"});
    mSystem->ProcessMessageBuffer();
    EXPECT_EQ(mixer->mReceived.size(), 1024u);
    for (int i = 0; i < 1030; ++i)
        mSystem->PostMessage(PaddedMixerMessage(1000, 0));
    EXPECT_EQ(log.Texts().size(), 1);
    mSystem->ProcessMessageBuffer();
}

// Every fourth message has 20 bytes: 525 of that size and 1575 of 7 bytes. Both stay below their
// pools of 1024 and 2048, so the ring is what fills up first.
TEST_F(DispatchTest, FullRingKeepsWaitingMessagesAndDropsTheNewcomer)
{
    RecordingRecipient* mixer = AddRecipient(DEST_MIXER);
    LogCapture log;
    // Mixed sizes so the pools outlast the ring.
    for (UWORD i = 0; i < 2100; ++i)
        mSystem->PostMessage(PaddedMixerMessage(i % 4 == 0 ? 20 : 7, i));
    EXPECT_EQ(log.Count("Message Ring Full, Message->GetLength() = 7"), 1);
    mSystem->ProcessMessageBuffer();
    // The ring holds one message fewer than its size. The values received run from 0 without a
    // gap, so the messages already waiting were kept and the later ones turned away.
    ASSERT_EQ(mixer->mReceived.size(), cCMNet2SystemBase::kRingSize - 1);
    for (UWORD i = 0; i < mixer->mReceived.size(); ++i)
        ASSERT_EQ(mixer->mReceived[i].Word16At(5), i);
    // Nothing leaked: both pools serve their full counts again.
    for (int i = 0; i < 1024; ++i)
        mSystem->AddMessageToMessageBuffer(PaddedMixerMessage(20, 0));
    EXPECT_FALSE(log.Contains("Message Pools Full, Message->GetLength() = 20"));
    mSystem->ProcessMessageBuffer();
}

// Clearing the flag pauses the drain without emptying the ring: the message stays queued and
// arrives on the first drain after the flag is set again.
TEST_F(DispatchTest, ProcessFlagClearedStopsTheDrain)
{
    RecordingRecipient* mixer = AddRecipient(DEST_MIXER);
    mSystem->PostMessage(ParamMessage(DEST_MIXER, 20, 0, 0, 1));
    mSystem->SetProcessMessages(false);
    mSystem->ProcessMessageBuffer();
    EXPECT_TRUE(mixer->mReceived.empty());
    mSystem->SetProcessMessages(true);
    mSystem->ProcessMessageBuffer();
    EXPECT_EQ(mixer->mReceived.size(), 1u);
}

// Only byte 1 decides here. Type 77 has no part in it, and with 68 in that byte the call reaches
// no recipient, so the mixer's count stays at 1.
TEST_F(DispatchTest, DeliverToDestinationIgnoresTypeAndRange)
{
    RecordingRecipient* mixer = AddRecipient(DEST_MIXER);
    const UBYTE bytes[3] = {0, DEST_MIXER, 1};
    cCMNetMessage message(bytes, 3, 77);
    mSystem->DeliverToDestination(message);
    EXPECT_EQ(mixer->mReceived.size(), 1u);
    message.Put(1, 68);
    mSystem->DeliverToDestination(message);
    EXPECT_EQ(mixer->mReceived.size(), 1u);
}
