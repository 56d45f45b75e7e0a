// Offline gang follow through the real system: a change to one member of a gang is repeated on the
// others when the gang follows that parameter, by the installed gang responder.
#include "CompResponder.h"
#include "CopyPasteResetResponder.h"
#include "DestinationResponder.h"
#include "FXResponder.h"
#include "GangFixture.h"
#include "GangManagerFilteredResponder.h"
#include "GateRecipient.h"
#include "GateResponder.h"
#include "InsertResponder.h"
#include "LibraryManagerResponder.h"
#include "MixerConfigResponder.h"
#include "MixerResponder.h"
#include "MonitorResponder.h"
#include "NameAndColourResponder.h"
#include "RTAResponder.h"
#include "SceneManagerResponder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

// A destination responder that only records the channels of what it is offered.
class OfferRecorder : public cDestinationResponder
{
public:
    explicit OfferRecorder(UBYTE destination) : cDestinationResponder(destination) {}
    // The message is noted and left as it is, so the recorded order is the order in which the
    // offers came.
    void EntrypointMessage(cCMNetMessage& message) override { mChannels.push_back(message.At(ParamMsg::kChannel)); }
    std::vector<UBYTE> mChannels;
};

// One function per responder class, all with the same signature, lets the table of expected
// responders hold them as plain values. A null responder gives false.
template <typename T> bool IsA(cDestinationResponder* responder)
{
    return dynamic_cast<T*>(responder) != nullptr;
}

// Keeps the order and any duplicates, so a comparison also shows a repeat sent twice or in the
// wrong place.
std::vector<UBYTE> Channels(const std::vector<cCMNetMessage>& messages)
{
    std::vector<UBYTE> channels;
    for (const cCMNetMessage& message : messages)
        channels.push_back(message.At(ParamMsg::kChannel));
    return channels;
}

} // namespace

class GangFollowTest : public GangFixture
{
protected:
    // The two bytes differ and neither is zero, so a lost or swapped half cannot compare equal.
    static constexpr UWORD kValue = 0x4321;
    RecordingObject mDriver;
};

TEST_F(GangFollowTest, FollowedParametersAreRepeatedOnEveryOtherMember)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        UBYTE dest;
        UBYTE param;
        UBYTE mix;
        // True stands for offline work. With a console attached the same change must go out once,
        // without repeats.
        bool local;
        UBYTE channel;
        bool repeated;
    };
    // Sets bits 0 to 11. The rows that use it and still expect no repeat show that the parameter
    // or the channel, not a missing flag, is the reason.
    const std::uint32_t all = 0xFFF;
    // For mixer parameter 14 the flag depends on the mix: flag 7 for a mix of type 5, such as main
    // 32, and flag 10 for a group. Parameter 13 goes by flag 10 even when the mix is a main.
    const Case cases[] = {
        {"gate threshold, gate followed", FollowBit(GANG_FOLLOW_GATE), DEST_GATE, 14, 0, true, 3, true},
        {"PEQ, only the gate followed", FollowBit(GANG_FOLLOW_GATE), DEST_PEQ, 13, 0, true, 3, false},
        {"PEQ, PEQ followed", FollowBit(GANG_FOLLOW_PEQ), DEST_PEQ, 13, 0, true, 3, true},
        {"send level to a main, flag 7", FollowBit(GANG_FOLLOW_TYPE5_SENDS), DEST_MIXER, 14, kMainMix, true, 3, true},
        {"send level to a main, flag 10", FollowBit(GANG_FOLLOW_SENDS), DEST_MIXER, 14, kMainMix, true, 3, false},
        {"send level to a group, flag 10", FollowBit(GANG_FOLLOW_SENDS), DEST_MIXER, 14, kGroupMix, true, 3, true},
        {"send level to a group, flag 7", FollowBit(GANG_FOLLOW_TYPE5_SENDS), DEST_MIXER, 14, kGroupMix, true, 3,
         false},
        {"mixer 12, flag 8", FollowBit(GANG_FOLLOW_MIXER_12), DEST_MIXER, 12, 0, true, 3, true},
        {"mixer 13, flag 10", FollowBit(GANG_FOLLOW_SENDS), DEST_MIXER, 13, kMainMix, true, 3, true},
        {"mixer 15, flag 9", FollowBit(GANG_FOLLOW_MIXER_16), DEST_MIXER, 15, 0, true, 3, false},
        {"mixer 16, flag 9", FollowBit(GANG_FOLLOW_MIXER_16), DEST_MIXER, 16, 0, true, 3, true},
        {"mixer 25, flag 11", FollowBit(GANG_FOLLOW_MIXER_25), DEST_MIXER, 25, 0, true, 3, true},
        {"mixer 17, everything followed", all, DEST_MIXER, 17, 0, true, 3, false},
        {"compressor threshold", FollowBit(GANG_FOLLOW_COMP), DEST_COMP, 14, 0, true, 3, true},
        {"compressor 43 is not followed", FollowBit(GANG_FOLLOW_COMP), DEST_COMP, 43, 0, true, 3, false},
        {"gate 15 is not followed", FollowBit(GANG_FOLLOW_GATE), DEST_GATE, 15, 0, true, 3, false},
        {"trim", FollowBit(GANG_FOLLOW_PREAMP), DEST_PREAMP, 15, 0, true, 3, true},
        {"polarity is not followed", FollowBit(GANG_FOLLOW_PREAMP), DEST_PREAMP, 16, 0, true, 3, false},
        {"delay", FollowBit(GANG_FOLLOW_DELAY), DEST_DELAY, 13, 0, true, 3, true},
        {"FX, everything followed", all, DEST_FX, 12, 0, true, 3, false},
        {"with a console attached", FollowBit(GANG_FOLLOW_GATE), DEST_GATE, 14, 0, false, 3, false},
        {"a channel in no gang", all, DEST_GATE, 14, 0, true, 10, false},
        {"the only member of its gang", all, DEST_GATE, 14, 0, true, 20, false},
    };
    for (const Case& c : cases) {
        // MakeGang puts channels into a gang but takes none out, so the record is cleared before
        // the row builds its gangs.
        for (sNVChannel& channel : Live().mChannels)
            channel.mGang = kNoGang;
        MakeGang(1, c.flags, {2, 3, 4});
        // A gang whose one member is the changed channel has nobody to repeat to, which the last
        // row relies on. Channel 10 is left out of both gangs for the row before it.
        MakeGang(5, all, {20});
        SetLocalResponder(c.local);
        // Messages from the previous row or from the change of connection mode must not count as
        // results of this one.
        mLink->mSent.clear();

        cCMNetMessage message = ParamMessage(c.dest, c.param, c.channel, c.mix, kValue, c.dest);
        mSystem->SendLocalMessage(message, &mDriver);

        // The change itself goes out first, then the repeats in member order without the channel
        // that was changed: 3, then 2 and 4.
        const std::vector<UBYTE> expected =
            c.repeated ? std::vector<UBYTE>{c.channel, 2, 4} : std::vector<UBYTE>{c.channel};
        EXPECT_EQ(Channels(mLink->mSent), expected) << c.name;
        for (const cCMNetMessage& sent : mLink->mSent) {
            cCMNetMessage same = sent;
            // With the original channel put back, a repeat must equal the first message byte for
            // byte, so the channel is the one thing a repeat may change.
            same.Put(ParamMsg::kChannel, c.channel);
            EXPECT_EQ(std::vector<UBYTE>(same.GetData(), same.GetData() + same.GetLength()),
                      std::vector<UBYTE>(message.GetData(), message.GetData() + message.GetLength()))
                << c.name;
        }
    }
}

TEST_F(GangFollowTest, RepeatsAreAppliedInformedSentAndOfferedButNotFollowedAgain)
{
    // The installed gate responder is taken out (and deleted here) so that the recorder stands in its slot.
    const std::unique_ptr<cDestinationResponder> gateResponder(mResponder->TakeResponder(DEST_GATE));
    // The test keeps this pointer to read the recorded offers after the message has been handled.
    auto* gateOffers = new OfferRecorder(DEST_GATE);
    ASSERT_TRUE(mResponder->SetResponder(gateOffers));
    MakeGang(1, FollowBit(GANG_FOLLOW_GATE), {2, 3, 4});
    // Channel 3, the one changed directly, is not watched. The count of 2 below can therefore come
    // from nothing but the repeats on 2 and 4.
    RecordingObject watcher;
    for (UWORD ch : {2, 4})
        mSystem->AddToInformList(&watcher, DEST_GATE, PARAM_GATE_THRESHOLD, ch);

    cCMNetMessage message = ParamMessage(DEST_GATE, PARAM_GATE_THRESHOLD, 3, 0, kValue, DEST_GATE);
    mSystem->SendLocalMessage(message, &mDriver);

    for (unsigned ch : {2u, 3u, 4u}) {
        const void* none = nullptr;
        // This parameter comes back as the return value; the pointer argument is needed for the
        // call but is not looked at.
        EXPECT_EQ(mSystem->GetRecipient(DEST_GATE)->GetNVValueForParam(UWORD(ch), 0, PARAM_GATE_THRESHOLD, &none),
                  kValue)
            << ch;
    }
    EXPECT_EQ(watcher.mInformed, 2);
    // Three messages for three members. If a repeat were followed in its turn, channel 2 would set
    // off 3 and 4 again, and the list would grow.
    EXPECT_EQ(Channels(mLink->mSent), (std::vector<UBYTE>{3, 2, 4}));
    // The gate responder is offered the change and both repeats; the repeats are not followed again.
    EXPECT_EQ(gateOffers->mChannels, (std::vector<UBYTE>{3, 2, 4}));
    // The watcher is a local object, so it must leave the inform lists before the test body ends
    // and the system is taken down.
    for (UWORD ch : {2, 4})
        mSystem->RemoveFromInformList(&watcher, DEST_GATE, PARAM_GATE_THRESHOLD, ch);
}

TEST_F(GangFollowTest, InstalledResponderSetHoldsTheGangResponderInItsFilteredList)
{
    EXPECT_EQ(mSystem->GetMessageResponder(), mResponder);
    // Entry 0 is read next, so the count has to hold before going on.
    ASSERT_EQ(mResponder->GetFilteredResponderCount(), 1u);
    auto* gang = dynamic_cast<cGangManagerFilteredResponder*>(mResponder->GetFilteredResponder(0));
    ASSERT_NE(gang, nullptr);
    EXPECT_EQ(gang->GetMode(), cFilteredResponder::kModeOffline);
    // The twelve destination responders, each in its destination's slot; no other slot is taken.
    const std::map<UBYTE, std::function<bool(cDestinationResponder*)>> expected = {
        {DEST_COMP, IsA<cCompResponder>},
        {DEST_GATE, IsA<cGateResponder>},
        {DEST_NAMECOLOUR, IsA<cNameAndColourResponder>},
        {DEST_COPYPASTERESET, IsA<cCopyPasteResetResponder>},
        {DEST_MIXER_CONFIG, IsA<cMixerConfigResponder>},
        {DEST_MIXER, IsA<cMixerResponder>},
        {DEST_SCENEMANAGER, IsA<cSceneManagerResponder>},
        {DEST_LIBRARYMANAGER, IsA<cLibraryManagerResponder>},
        {DEST_FX, IsA<cFXResponder>},
        {DEST_MONITOR, IsA<cMonitorResponder>},
        {DEST_INSERT, IsA<cInsertResponder>},
        {DEST_RTA, IsA<cRTAResponder>},
    };
    // Walking through the destinations rather than the expected map also finds a responder in a
    // slot that should be empty.
    for (UBYTE dest = 0; dest < kNumberOfDestinations; ++dest) {
        cDestinationResponder* responder = mResponder->GetResponder(dest);
        const auto it = expected.find(dest);
        if (it == expected.end()) {
            EXPECT_EQ(responder, nullptr) << int(dest);
            continue;
        }
        ASSERT_NE(responder, nullptr) << int(dest);
        EXPECT_TRUE(it->second(responder)) << int(dest);
        EXPECT_EQ(responder->GetDestination(), dest);
        EXPECT_EQ(responder->GetRecipient(), mSystem->GetRecipient(dest)) << int(dest);
    }
}

TEST_F(GangFollowTest, GangResponderFiltersExactlyTheParametersGangsFollow)
{
    // The gaps matter as much as the numbers: the gate row leaves out 15, 19 and 22, and the
    // compressor row runs from 12 to 49 without 43. Passing the filter is not enough for a repeat,
    // since the gang's flags decide afterwards: mixer 15 is listed here, yet flag 9 alone does not
    // repeat it.
    const std::map<UBYTE, std::set<unsigned>> followed = {
        {DEST_MIXER, {12, 13, 14, 15, 16, 25}},
        {DEST_PREAMP, {15}},
        {DEST_HPF_LPF, {12, 13, 14, 15, 16, 17}},
        {DEST_GATE, {12, 13, 14, 16, 17, 18, 20, 21, 23, 24, 25, 26}},
        {DEST_PEQ, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}},
        {DEST_GEQ, {12, 13, 14}},
        {DEST_COMP, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                     31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 49}},
        {DEST_DELAY, {12, 13}},
    };
    // This responder is not installed anywhere, so its filter must be complete once it is
    // constructed.
    cGangManagerFilteredResponder responder;
    // The counters are wider than a byte on purpose: an 8-bit counter would wrap from 255 to 0 and
    // the loop would not end.
    for (unsigned dest = 0; dest < 256; ++dest) {
        const auto row = followed.find(static_cast<UBYTE>(dest));
        for (unsigned param = 0; param < 256; ++param) {
            const bool expected = row != followed.end() && row->second.count(param) != 0;
            // Stops at the first wrong pair, as one faulty row could otherwise report a long run
            // of the 65,536 pairs.
            ASSERT_EQ(responder.GetFilter().IsSet(UBYTE(dest), UBYTE(param)), expected) << dest << "/" << param;
        }
    }
}
