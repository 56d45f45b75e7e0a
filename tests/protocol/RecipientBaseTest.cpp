// Recipient base: subscription order and duplicates, the source rule, the channel rule per
// destination, parameter parsing, limits and changes made while a list is walked.
#include "LogCapture.h"
#include "NullRecipient.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

using RecipientBaseTest = SystemFixture;

// Exercises how a recipient keeps its subscribers and passes parameter messages on. An object
// subscribes to a parameter on one channel or on all channels, SendLocalMessage delivers a message
// to the recipient of its destination, and the matching lists are told through EntrypointMessage.
// The tests count these calls in RecordingObject, including when a subscriber edits the lists
// during a walk. Others cover parsing, refused input, the printed dump, and forwarding to other
// destinations.
TEST_F(RecipientBaseTest, DuplicateSubscriptionsAreToldEachTimeAndRemovedOneAtATime)
{
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);
    RecordingObject object;
    recipient->AddToInformList(&object, 14, 3);
    recipient->AddToInformList(&object, 14, 3);
    cCMNetMessage message = ParamMessage(DEST_DELAY, 14, 3, 0, 1);

    mSystem->SendLocalMessage(message, nullptr);
    // The list holds the object twice, so one message counts two.
    EXPECT_EQ(object.mInformed, 2);

    // Removal takes out one of the two entries, so the next message adds one and the total becomes
    // 3.
    recipient->RemoveFromInformList(&object, 14, 3);
    mSystem->SendLocalMessage(message, nullptr);
    EXPECT_EQ(object.mInformed, 3);
}

TEST_F(RecipientBaseTest, SourceIsNeverToldOthersAreToldOncePerList)
{
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);
    RecordingObject source, other;
    // Each object sits in both the channel 0 list and the all-channel list of parameter 14.
    for (RecordingObject* o : {&source, &other}) {
        recipient->AddToInformList(o, 14, 0);
        recipient->AddToAllChannelInformList(o, 14);
    }
    cCMNetMessage message = ParamMessage(DEST_DELAY, 14, 0, 0, 1);
    mSystem->SendLocalMessage(message, &source);
    // The source passed to SendLocalMessage is skipped in both lists, while the other object is
    // told 1 + 1 = 2 times.
    EXPECT_EQ(source.mInformed, 0);
    EXPECT_EQ(other.mInformed, 2);
}

TEST_F(RecipientBaseTest, ChannelOfTheInformListFollowsTheDestination)
{
    struct Case {
        UBYTE dest;
        bool param32;
        UBYTE byte3;
        UWORD expectedChannel;
    };
    // Byte 3 of the message is not a channel for every destination. With 9 in that byte, the mixer
    // uses channel 0 for a 32-bit parameter but channel 9 for a 16-bit one, while the gate uses 9
    // even for a 32-bit one.
    const Case cases[] = {
        {DEST_MIXER, true, 9, 0},  {DEST_MIXER, false, 9, 9}, {DEST_MIXER_CONFIG, false, 9, 0},
        {DEST_GATE, true, 9, 9},   {DEST_SOFTKEY, false, 5, 5}, {DEST_ROUTER, false, 4, 4},
        {DEST_DIGITALSOCKET, true, 4, 0}, {DEST_LAYER, false, 7, 0},
    };
    for (const Case& c : cases) {
        RecordingRecipient* recipient = AddRecipient(c.dest);
        // A threshold of 20 makes parameter 20 count as 32-bit; 255 leaves it 16-bit.
        recipient->m32BitFrom = c.param32 ? 20 : 255;
        RecordingObject onExpected, onOther;
        recipient->AddToInformList(&onExpected, 20, c.expectedChannel);
        // The second object takes the channel that a wrong rule would pick: byte 3 where 0 is
        // expected, and 0 where byte 3 is expected. Every byte 3 in the table is non-zero, so the
        // two channels always differ.
        recipient->AddToInformList(&onOther, 20, c.expectedChannel == 0 ? c.byte3 : 0);
        cCMNetMessage message = ParamMessage(c.dest, 20, c.byte3, 0, 1);
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(onExpected.mInformed, 1) << int(c.dest);
        EXPECT_EQ(onOther.mInformed, 0) << int(c.dest);
        // Both objects end with this round, so their subscriptions must go first.
        recipient->RemoveFromInformList(&onExpected, 20, c.expectedChannel);
        recipient->RemoveFromInformList(&onOther, 20, c.expectedChannel == 0 ? c.byte3 : 0);
    }
}

TEST_F(RecipientBaseTest, DeserialiseReadsChannelMixAnd16BitValue)
{
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);
    cRecipientBase::sParamChMixVal out;
    // Channel 121, mix 3 and a value that uses both bytes show that no field spills into its
    // neighbour.
    ASSERT_TRUE(recipient->DeserialiseParamChMixVal(out, ParamMessage(DEST_DELAY, 14, 121, 3, 0xBEEF)));
    EXPECT_EQ(out.mParam, 14);
    EXPECT_EQ(out.mChannel, 121);
    EXPECT_EQ(out.mMix, 3);
    EXPECT_EQ(out.mValue, 0xBEEFul);
}

TEST_F(RecipientBaseTest, Deserialise32BitValueIsSignWidenedWithoutChannel)
{
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);
    // Parameter 14 now counts as 32-bit, so the bytes that held channel and mix belong to the
    // value, and both fields read 0.
    recipient->m32BitFrom = 14;
    cRecipientBase::sParamChMixVal out;
    ASSERT_TRUE(recipient->DeserialiseParamChMixVal(out, Param32Message(DEST_DELAY, 14, 0xFFFFFFFFu)));
    // 0xFFFFFFFF is -1 as a signed 32-bit number, so widening fills the upper bits of the unsigned
    // long as well. The second value, 0x12345678, has its top bit clear and stays the same.
    EXPECT_EQ(out.mValue, ~0ul);
    EXPECT_EQ(out.mChannel, 0);
    EXPECT_EQ(out.mMix, 0);
    ASSERT_TRUE(recipient->DeserialiseParamChMixVal(out, Param32Message(DEST_DELAY, 14, 0x12345678u)));
    EXPECT_EQ(out.mValue, 0x12345678ul);
}

TEST_F(RecipientBaseTest, ShortParameterMessageIsRefusedWithItsLength)
{
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);
    LogCapture log;
    // Six bytes end after the first byte of the 16-bit value, one byte short of a full parameter
    // message.
    const UBYTE bytes[6] = {0, DEST_DELAY, 14, 0, 0, 1};
    cCMNetMessage shortMessage(bytes, 6, MV_MT_PARAM);
    cRecipientBase::sParamChMixVal out;
    EXPECT_FALSE(recipient->DeserialiseParamChMixVal(out, shortMessage));
    EXPECT_TRUE(log.Contains("DeserialiseParamChMixVal Unexpected Length:6"));

    // Dispatch checks the length itself: the message is logged and never reaches the recipient.
    log.Clear();
    mSystem->SendLocalMessage(shortMessage, nullptr);
    EXPECT_TRUE(recipient->mReceived.empty());
    EXPECT_TRUE(log.Contains("SendLocalMessage Unexpected Length:6"));
}

TEST_F(RecipientBaseTest, TooManyParamsIsLoggedButListsAreBuilt)
{
    LogCapture log;
    // 300 is more than a one-byte parameter number can address. The constructor logs this but
    // keeps the count.
    cRecipientBase recipient(nullptr, 300, 2);
    EXPECT_TRUE(log.Contains("Too many params 300"));
    EXPECT_EQ(recipient.GetNumberOfParams(), 300u);
    RecordingObject object;
    log.Clear();
    // 255 is the highest parameter a UBYTE can name, and its list must work without a log entry.
    recipient.AddToAllChannelInformList(&object, 255);
    EXPECT_TRUE(log.Texts().isEmpty());
}

TEST_F(RecipientBaseTest, NullObjectAndOutOfRangeIndexesAreLoggedAndIgnored)
{
    // With 15 parameters and 256 channels, the last valid indexes are 14 and 255.
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY, 15, 256);
    RecordingObject object;
    LogCapture log;
    recipient->AddToInformList(nullptr, 14, 0);
    recipient->RemoveFromInformList(nullptr, 14, 0);
    EXPECT_EQ(log.Count("Null object"), 2);

    log.Clear();
    // Parameter 15 and channel 256 are each one past the end, and removal checks its parameter in
    // the same way. That makes one log entry per call.
    recipient->AddToInformList(&object, 15, 0);
    recipient->AddToInformList(&object, 14, 256);
    recipient->RemoveFromInformList(&object, 200, 0);
    EXPECT_EQ(log.Texts().size(), 3);

    log.Clear();
    // A message can carry a parameter the recipient does not have; dispatch logs it once.
    cCMNetMessage wild = ParamMessage(DEST_DELAY, 200, 0, 0, 0);
    mSystem->SendLocalMessage(wild, nullptr);
    EXPECT_EQ(log.Texts().size(), 1);

    cNullRecipient nothing(nullptr);
    log.Clear();
    // The null recipient has no valid index, so even parameter 0 on channel 0 is logged.
    nothing.AddToInformList(&object, 0, 0);
    EXPECT_EQ(log.Texts().size(), 1);
    EXPECT_FALSE(nothing.IsPresent());
}

TEST_F(RecipientBaseTest, SubscriberMayChangeTheListWhileItIsTold)
{
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);

    struct SelfRemover : RecordingObject {
        cRecipientBase* mRecipient = nullptr;
        RecordingObject* mVictim = nullptr;
        RecordingObject* mNewcomer = nullptr;
        // Edits the list from inside the walk: removes itself, removes an entry still to come, and
        // appends a new one.
        void EntrypointMessage(cCMNetMessage& message) override
        {
            RecordingObject::EntrypointMessage(message);
            mRecipient->RemoveFromInformList(this, 14, 0);
            mRecipient->RemoveFromInformList(mVictim, 14, 0);
            mRecipient->AddToInformList(mNewcomer, 14, 0);
        }
    };
    RecordingObject before, victim, newcomer;
    SelfRemover remover;
    remover.mRecipient = recipient;
    remover.mVictim = &victim;
    remover.mNewcomer = &newcomer;
    // The order matters: subscribers are told in the order they subscribed, so the victim must
    // come after the remover to be taken out before its turn.
    recipient->AddToInformList(&before, 14, 0);
    recipient->AddToInformList(&remover, 14, 0);
    recipient->AddToInformList(&victim, 14, 0);

    cCMNetMessage message = ParamMessage(DEST_DELAY, 14, 0, 0, 1);
    mSystem->SendLocalMessage(message, nullptr);
    EXPECT_EQ(before.mInformed, 1);
    EXPECT_EQ(remover.mInformed, 1);
    EXPECT_EQ(victim.mInformed, 0);   // removed before its turn
    EXPECT_EQ(newcomer.mInformed, 0); // told from the next message on

    // The list now holds only the first object and the newcomer, so each of them gains one and the
    // remover stays at 1.
    mSystem->SendLocalMessage(message, nullptr);
    EXPECT_EQ(before.mInformed, 2);
    EXPECT_EQ(remover.mInformed, 1);
    EXPECT_EQ(newcomer.mInformed, 1);
}

TEST_F(RecipientBaseTest, AListExistsFromItsFirstSubscriptionToItsLastRemoval)
{
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);
    EXPECT_EQ(recipient->GetNumberOfInformLists(), 0u);
    RecordingObject first, second;
    recipient->AddToInformList(&first, 14, 3);
    recipient->AddToInformList(&second, 14, 3);
    recipient->AddToAllChannelInformList(&first, 14);
    // Both objects share the list for parameter 14 on channel 3; the all-channel list is the
    // second one.
    EXPECT_EQ(recipient->GetNumberOfInformLists(), 2u);

    LogCapture log;
    recipient->RemoveFromInformList(&first, 14, 3);
    // The second object still holds the channel 3 list, so it stays.
    EXPECT_EQ(recipient->GetNumberOfInformLists(), 2u);
    recipient->RemoveFromInformList(&second, 14, 3);
    recipient->RemoveFromAllChannelInformList(&first, 14);
    EXPECT_EQ(recipient->GetNumberOfInformLists(), 0u);
    // Removing from a list that is gone, or never was, changes nothing.
    recipient->RemoveFromInformList(&second, 14, 3);
    recipient->RemoveFromAllChannelInformList(&second, 15);
    EXPECT_TRUE(log.Texts().isEmpty());

    cCMNetMessage message = ParamMessage(DEST_DELAY, 14, 3, 0, 1);
    mSystem->SendLocalMessage(message, nullptr);
    // The sum is 0 only if neither object was told.
    EXPECT_EQ(first.mInformed + second.mInformed, 0);

    // A new first subscription starts the list again.
    recipient->AddToInformList(&second, 14, 3);
    mSystem->SendLocalMessage(message, nullptr);
    EXPECT_EQ(second.mInformed, 1);
}

TEST_F(RecipientBaseTest, ALastRemovalDuringAWalkDropsTheListOnlyAfterIt)
{
    // The only subscriber of a channel leaves it and subscribes to many others while it is told, so
    // lists are created around the one being walked; the all-channel subscriber is still told.
    struct Mover : RecordingObject {
        cRecipientBase* mRecipient = nullptr;
        void EntrypointMessage(cCMNetMessage& message) override
        {
            RecordingObject::EntrypointMessage(message);
            mRecipient->RemoveFromInformList(this, 14, 0);
            for (UWORD channel = 1; channel < 200; ++channel)
                mRecipient->AddToInformList(this, 14, channel);
        }
    };
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);
    Mover mover;
    mover.mRecipient = recipient;
    RecordingObject everyChannel;
    recipient->AddToInformList(&mover, 14, 0);
    recipient->AddToAllChannelInformList(&everyChannel, 14);

    cCMNetMessage message = ParamMessage(DEST_DELAY, 14, 0, 0, 1);
    mSystem->SendLocalMessage(message, nullptr);
    // The message is for channel 0, so the subscriptions to channels 1 to 199 made during the walk
    // do not tell the mover again.
    EXPECT_EQ(mover.mInformed, 1);
    EXPECT_EQ(everyChannel.mInformed, 1);
    EXPECT_EQ(recipient->GetNumberOfInformLists(), 200u); // channels 1 to 199 and the all-channel list

    mSystem->SendLocalMessage(message, nullptr);
    // The mover has left channel 0, so only the all-channel subscriber hears the second message.
    EXPECT_EQ(mover.mInformed, 1);
    EXPECT_EQ(everyChannel.mInformed, 2);
}

TEST_F(RecipientBaseTest, DumpInformListsPrintsEverySubscription)
{
    RecordingRecipient* recipient = AddRecipient(DEST_DELAY);
    RecordingObject object;
    recipient->AddToInformList(&object, 14, 2);
    recipient->AddToAllChannelInformList(&object, 3);
    // The dump goes to standard output, so it is captured to be compared as text.
    testing::internal::CaptureStdout();
    recipient->DumpInformLists();
    const std::string out = testing::internal::GetCapturedStdout();
    char expected[256];
    // The addresses differ from run to run, so the expected text is built here. The casts to
    // cCMNetObject matter because a base part may have another address than the whole object.
    std::snprintf(expected, sizeof expected,
                  " -- mInformList -- p:14 c:2 addr:%p name RecordingObject\n\n -- mAllChannelInformList -- "
                  "p:3 addr:%p name RecordingObject\n",
                  static_cast<void*>(static_cast<cCMNetObject*>(&object)),
                  static_cast<void*>(static_cast<cCMNetObject*>(&object)));
    EXPECT_EQ(out, expected);
}

TEST_F(RecipientBaseTest, ForwardMessageReaddressesCopiesToEachTarget)
{
    struct Forwarder : cCMNetRecipient {
        using cCMNetRecipient::cCMNetRecipient;
        // Fills the inherited forward map directly; one key can collect several targets.
        void AddTarget(UBYTE key, UBYTE dest, UBYTE param) { mForwardMap[key].push_back({dest, param}); }
    };
    RecordingRecipient* first = AddRecipient(DEST_ROUTER);
    RecordingRecipient* second = AddRecipient(DEST_PREAMP);
    Forwarder forwarder(nullptr, 20, 2);
    // Key 12 gets two targets, so one ForwardMessage call must reach both recipients with
    // different parameters.
    forwarder.AddTarget(12, DEST_ROUTER, 19);
    forwarder.AddTarget(12, DEST_PREAMP, 21);
    cCMNetMessage message = ParamMessage(DEST_OMNIPORTMANAGER, 12, 1, 2, 3);
    forwarder.ForwardMessage(12, message, nullptr);
    forwarder.ForwardMessage(13, message, nullptr); // no targets: nothing
    ASSERT_EQ(first->mReceived.size(), 1u);
    ASSERT_EQ(second->mReceived.size(), 1u);
    // Byte 1 holds the destination and byte 2 the parameter; both are rewritten in each copy. Byte
    // 5, the low byte of the value, is carried over as 3.
    EXPECT_EQ(first->mReceived[0].At(1), DEST_ROUTER);
    EXPECT_EQ(first->mReceived[0].At(2), 19);
    EXPECT_EQ(second->mReceived[0].At(1), DEST_PREAMP);
    EXPECT_EQ(second->mReceived[0].At(2), 21);
    EXPECT_EQ(second->mReceived[0].At(5), 3);
    EXPECT_EQ(message.At(1), DEST_OMNIPORTMANAGER); // the original is untouched
}

TEST(RecipientBaseDefaults, BaseOperationsAnswerTheirDefaults)
{
    LogCapture log;
    cRecipientBase base(nullptr, 1, 1);
    EXPECT_STREQ(base.GetClassName(), "cRecipientBase");
    EXPECT_FALSE(base.SetNVValueForParam(1, 0, 0, 0, nullptr));
    EXPECT_EQ(base.GetNVValueForParam(0, 0, 0, nullptr), 0ul);
    // One entry per call, in call order: a subclass that stores values has to override both
    // methods.
    EXPECT_EQ(log.Texts(), (QStringList{"Subclass needs to override cRecipientBase::SetNVValueForParam",
                                        "Subclass needs to override cRecipientBase::GetNVValueForParam"}));
    UBYTE mask[4] = {};
    base.FillFilterMask(mask, 3, false);
    // The AND is 0xFF only if all three bytes are 0xFF. The fourth byte lies past the given length
    // and must stay 0.
    EXPECT_EQ(mask[0] & mask[1] & mask[2], 0xFF);
    EXPECT_EQ(mask[3], 0);
    EXPECT_EQ(base.GetParamRange(0, 0, 0), 0ul);
    EXPECT_TRUE(base.IsPresent());
}
