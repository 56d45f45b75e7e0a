// Offline answers of the compressor, gate and FX responders through the real system: the side-chain
// routes, the global key and scale and the pitch programs that follow them.
#include "CompRecipient.h"
#include "FXRecipient.h"
#include "FXResponder.h"
#include "GateRecipient.h"
#include "ResponderFixture.h"
#include "RoutingRecipient.h"
#include "RoutingType.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Bytes = std::vector<UBYTE>;

// Slots of the pitch programs, as the FX definitions place them.
struct sPitchSlots {
    // Compared with nothing in the replies; MakeRack writes it into the unit, which is how the
    // responder learns which slot layout applies to the rack.
    UBYTE mProgType;
    UBYTE mKey;
    UBYTE mScale;
    // First of twelve consecutive slots, one per note from 0 to 11. For the tuner they run from 5
    // to 16, for the gridder from 6 to 17.
    UBYTE mFirstNote;
    UBYTE mCustom;
    // Slot whose value decides whether the rack follows the global key and scale.
    UBYTE mLock;
};
constexpr sPitchSlots kTuner{30, 3, 4, 5, 63, 62};
constexpr sPitchSlots kGridder{40, 3, 4, 6, 23, 22};
// The harmonisers have no note or custom slots here. Their zeros are fillers, so these two
// programs must not be passed to the note helpers below.
constexpr sPitchSlots kHarmoniser4{34, 23, 24, 0, 0, 29};
constexpr sPitchSlots kHarmoniser2{35, 23, 24, 0, 0, 31};

// 0x8010 is 32784, the first value above the unlocked band that the lock test checks; 0x8000 lies
// inside that band.
constexpr UWORD kLockOn = 0x8010;
constexpr UWORD kLockOff = 0x8000;

// Encodes a key or scale index as a slot value: steps of 16 upwards from 0x8000, so index 3
// becomes 0x8030.
constexpr UWORD IndexValue(unsigned index)
{
    return static_cast<UWORD>(0x8000 + 16 * index);
}

// Builds the seven bytes of one FX parameter message. The rack takes the place of the channel and
// the slot that of the mix, and the value goes low byte first: 0x8030 ends the message as 0x30,
// 0x80.
Bytes RackMessage(UBYTE rack, UBYTE slot, UWORD value)
{
    return {DEST_FX, DEST_FX, PARAM_FX_PARAM_VALUE, rack, slot, UBYTE(value), UBYTE(value >> 8)};
}

// The twelve note answers of a key and scale: 0x8000 in the scale, 0x8010 outside.
std::vector<Bytes> NoteMessages(UBYTE rack, const sPitchSlots& program, unsigned key, bool major)
{
    // Semitones above the key that belong to the scale.
    static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
    std::vector<Bytes> notes;
    for (unsigned note = 0; note < 12; ++note) {
        // The 12 is added before the key is taken away because the arithmetic is unsigned and
        // would wrap below zero. With key 5, note 0 gives (0 + 12 - 5) % 12 = 7, which is in both
        // scales.
        const int interval = int((note + 12 - key) % 12);
        const auto& scale = major ? kMajor : kMinor;
        const bool inScale = std::find(scale.begin(), scale.end(), interval) != scale.end();
        notes.push_back(RackMessage(rack, UBYTE(program.mFirstNote + note), inScale ? 0x8000 : 0x8010));
    }
    return notes;
}

// The twelve answers when the scale is 2: each note gets 0x8000, the same value as a note in the
// scale, so no key is needed.
std::vector<Bytes> ResetNoteMessages(UBYTE rack, const sPitchSlots& program)
{
    std::vector<Bytes> notes;
    for (unsigned note = 0; note < 12; ++note)
        notes.push_back(RackMessage(rack, UBYTE(program.mFirstNote + note), 0x8000));
    return notes;
}

// Concatenates the parts in the order given. The tests compare whole reply lists, so the order of
// the parts is itself part of what is checked.
std::vector<Bytes> Joined(std::initializer_list<std::vector<Bytes>> parts)
{
    std::vector<Bytes> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

class ProcessingResponderTest : public ResponderFixture
{
protected:
    // Refers to the live record itself, so a write through it changes the system's state without
    // sending a message or causing an answer.
    sNVFXPreset& Unit(UBYTE rack) { return Live().mFXUnits[rack]; }

    // Replaces the whole unit before setting program and lock. Own key, scale or note values must
    // therefore be written after this call, or they are lost.
    void MakeRack(UBYTE rack, const sPitchSlots& program, bool locked)
    {
        Unit(rack) = sNVFXPreset{};
        Unit(rack).mProgType = program.mProgType;
        // The unlocked value has to be written explicitly, because a lock slot left at 0 counts as
        // locked.
        Unit(rack).mParams[program.mLock] = locked ? kLockOn : kLockOff;
    }
};

// A channel that takes itself as source is answered with 12 as the third byte and 0 as the fifth;
// another channel gives 13 in both places. The source index is the fourth byte, the receiving
// channel the sixth.
TEST_F(ProcessingResponderTest, SideChainSourceIsAnsweredWithTheRouteTheConsoleWouldReport)
{
    struct Case {
        UBYTE dest;
        UBYTE param;
        UBYTE channel;
        UBYTE source;
        Bytes reply;
    };
    const Case cases[] = {
        {DEST_COMP, PARAM_COMP_SC_SOURCE, 5, 5, {11, 11, 12, 5, 0, 5, ROUTING_COMP_SC_L}},
        {DEST_COMP, PARAM_COMP_SC_SOURCE, 5, 9, {11, 11, 13, 9, 13, 5, ROUTING_COMP_SC_L}},
        {DEST_GATE, PARAM_GATE_SC_SOURCE, 7, 7, {11, 11, 12, 7, 0, 7, ROUTING_GATE_SC_L}},
        {DEST_GATE, PARAM_GATE_SC_SOURCE, 7, 2, {11, 11, 13, 2, 13, 7, ROUTING_GATE_SC_L}},
        // Other parameters of the same destinations are not answered.
        {DEST_COMP, PARAM_COMP_SC_SOURCE - 1, 5, 9, {}},
        {DEST_GATE, PARAM_GATE_SC_SOURCE - 1, 7, 2, {}},
    };
    for (const Case& c : cases) {
        // Subscribing to both router parameters lets the comparison also catch an extra answer of
        // the other kind. A new recorder for each case starts with an empty list.
        ReplyRecorder replies({{DEST_ROUTER, PARAM_ROUTER_ROUTE_ASSIGN}, {DEST_ROUTER, PARAM_ROUTER_ROUTE}});
        SendFromDriver(c.dest, c.param, c.channel, 0, c.source, &replies);
        // An empty reply stands for no message at all, not for one message without bytes.
        const std::vector<Bytes> expected = c.reply.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.reply};
        EXPECT_EQ(replies.Bytes(), expected) << int(c.dest) << " " << int(c.channel) << "<-" << int(c.source);
    }
}

TEST_F(ProcessingResponderTest, SideChainRouteOfAnotherChannelReachesTheMirror)
{
    SendFromDriver(DEST_COMP, PARAM_COMP_SC_SOURCE, 5, 0, 9);
    // Starts as null so that the assertion below catches a lookup that leaves the pointer
    // untouched.
    const void* data = nullptr;
    // The route is looked up by its receiving end, channel 5 and the side-chain type; the record
    // found there names the source.
    mSystem->GetRecipient(DEST_ROUTER)->GetNVValueForParam(5, ROUTING_COMP_SC_L, PARAM_ROUTER_ROUTE, &data);
    ASSERT_NE(data, nullptr);
    const auto* route = static_cast<const sNVRouting*>(data);
    EXPECT_EQ(route->mIndex, 9);
    EXPECT_EQ(route->mType, 13);
}

// Four racks cover the choices: a locked tuner and a locked gridder follow, while an unlocked
// gridder and a locked harmoniser stay silent. A harmoniser takes the global key only when its own
// key slot is changed, as the rack change test shows.
TEST_F(ProcessingResponderTest, GlobalKeyIsConfirmedAndFollowedByLockedTunersAndGriddersOnly)
{
    MakeRack(2, kTuner, true);
    MakeRack(3, kGridder, false);
    MakeRack(4, kHarmoniser4, true);
    MakeRack(6, kGridder, true);
    ReplyRecorder replies({{DEST_FX, PARAM_FX_GLOBAL_KEY}, {DEST_FX, PARAM_FX_PARAM_VALUE}});

    SendFromDriver(Param32Message(DEST_FX, PARAM_FX_GLOBAL_KEY, 3), &replies);

    // The confirmation comes first, with its value in four bytes, then the racks in ascending
    // order. Each rack gives its key, the twelve notes and a cleared custom slot. The notes are
    // major because the global scale has not been changed from 0.
    const std::vector<Bytes> expected = Joined({
        {{DEST_FX, DEST_FX, PARAM_FX_GLOBAL_KEY, 3, 0, 0, 0}},
        {RackMessage(2, kTuner.mKey, IndexValue(3))},
        NoteMessages(2, kTuner, 3, true),
        {RackMessage(2, kTuner.mCustom, 0)},
        {RackMessage(6, kGridder.mKey, IndexValue(3))},
        NoteMessages(6, kGridder, 3, true),
        {RackMessage(6, kGridder.mCustom, 0)},
    });
    EXPECT_EQ(replies.Bytes(), expected);
    EXPECT_EQ(Live().mFXGlobals.mKey, 3);
    // The answers are also applied to the live unit, not just told to subscribers. The two racks
    // that do not follow keep the 0 left by MakeRack.
    EXPECT_EQ(Unit(2).mParams[kTuner.mKey], IndexValue(3));
    EXPECT_EQ(Unit(3).mParams[kGridder.mKey], 0);
    EXPECT_EQ(Unit(4).mParams[kHarmoniser4.mKey], 0);
}

TEST_F(ProcessingResponderTest, GlobalScaleTwoResetsTheNotesOfLockedRacks)
{
    MakeRack(2, kTuner, true);
    MakeRack(3, kTuner, false);
    // Fills the notes with 0x8010, the value for a note outside the scale, so that the 0x8000
    // found at the end can only come from the reset.
    for (UWORD& slot : Unit(2).mParams)
        if (&slot != &Unit(2).mParams[kTuner.mLock])
            slot = 0x8010;
    ReplyRecorder replies({{DEST_FX, PARAM_FX_GLOBAL_SCALE}, {DEST_FX, PARAM_FX_PARAM_VALUE}});

    SendFromDriver(Param32Message(DEST_FX, PARAM_FX_GLOBAL_SCALE, 2), &replies);

    // Only the scale slot, the notes and the custom slot are answered; the key slot is not
    // repeated, and the unlocked rack 3 adds nothing.
    const std::vector<Bytes> expected = Joined({
        {{DEST_FX, DEST_FX, PARAM_FX_GLOBAL_SCALE, 2, 0, 0, 0}},
        {RackMessage(2, kTuner.mScale, IndexValue(2))},
        ResetNoteMessages(2, kTuner),
        {RackMessage(2, kTuner.mCustom, 0)},
    });
    EXPECT_EQ(replies.Bytes(), expected);
    for (unsigned note = 0; note < 12; ++note)
        EXPECT_EQ(Unit(2).mParams[kTuner.mFirstNote + note], 0x8000) << note;
}

TEST_F(ProcessingResponderTest, LockIsReadFromTheLockSlotWithItsUnlockedBand)
{
    // Values from 32753 to 32783 count as unlocked; everything else as locked.
    const std::pair<UWORD, bool> cases[] = {{32752, true},  {32753, false}, {0x8000, false},
                                            {32783, false}, {32784, true},  {0, true}};
    // The values sit on both sides of each edge of the band: 32752 and 32753 below, 32783 and
    // 32784 above.
    for (const auto& [lockValue, locked] : cases) {
        MakeRack(2, kTuner, false);
        Unit(2).mParams[kTuner.mLock] = lockValue;
        // The global key parameter is left out on purpose. Its confirmation comes whether or not a
        // rack is locked, and would make the recorder non-empty in every case.
        ReplyRecorder replies({{DEST_FX, PARAM_FX_PARAM_VALUE}});
        SendFromDriver(Param32Message(DEST_FX, PARAM_FX_GLOBAL_KEY, 1), &replies);
        EXPECT_EQ(!replies.mMessages.empty(), locked) << lockValue;
    }
}

// Each case prepares rack 1, sends one slot change and compares the full answer. Tuners and
// gridders answer with notes and a cleared custom slot without repeating the changed slot;
// harmonisers answer with the slot itself, holding the global value when locked.
TEST_F(ProcessingResponderTest, RackKeyAndScaleChangesRewriteTheNotes)
{
    // Global key 5 and scale 1 (minor), kept by the responder.
    SendFromDriver(Param32Message(DEST_FX, PARAM_FX_GLOBAL_KEY, 5));
    SendFromDriver(Param32Message(DEST_FX, PARAM_FX_GLOBAL_SCALE, 1));
    struct Case {
        const char* name;
        sPitchSlots program;
        bool locked;
        // Own key and scale are stored in the rack beforehand; slot and value below are what the
        // driver then sends.
        UWORD ownKey;
        UWORD ownScale;
        UBYTE slot;
        UWORD value;
        std::vector<Bytes> expected;
    };
    // Own and global values differ wherever the choice matters. Key 2 on an unlocked tuner uses
    // its own scale 0 and gives major notes; on a locked one the global scale 1 gives minor notes.
    // A locked gridder likewise uses global key 5 instead of its own 9.
    const Case cases[] = {
        {"unlocked tuner key: its own scale", kTuner, false, 0, IndexValue(0), kTuner.mKey, IndexValue(2),
         Joined({NoteMessages(1, kTuner, 2, true), {RackMessage(1, kTuner.mCustom, 0)}})},
        {"locked tuner key: the global scale", kTuner, true, 0, IndexValue(0), kTuner.mKey, IndexValue(2),
         Joined({NoteMessages(1, kTuner, 2, false), {RackMessage(1, kTuner.mCustom, 0)}})},
        {"unlocked gridder scale: its own key", kGridder, false, IndexValue(9), 0, kGridder.mScale, IndexValue(1),
         Joined({NoteMessages(1, kGridder, 9, false), {RackMessage(1, kGridder.mCustom, 0)}})},
        {"locked gridder scale: the global key", kGridder, true, IndexValue(9), 0, kGridder.mScale, IndexValue(0),
         Joined({NoteMessages(1, kGridder, 5, true), {RackMessage(1, kGridder.mCustom, 0)}})},
        {"scale 2 resets the notes", kTuner, false, IndexValue(4), 0, kTuner.mScale, IndexValue(2),
         Joined({ResetNoteMessages(1, kTuner), {RackMessage(1, kTuner.mCustom, 0)}})},
        {"own scale 2 resets the notes on a key change", kTuner, false, 0, IndexValue(2), kTuner.mKey, IndexValue(7),
         Joined({ResetNoteMessages(1, kTuner), {RackMessage(1, kTuner.mCustom, 0)}})},
        {"custom keeps the low byte",
         kTuner,
         false,
         0,
         0,
         kTuner.mCustom,
         0x1234,
         {RackMessage(1, kTuner.mCustom, 0x34)}},
        {"another tuner slot", kTuner, false, 0, 0, 20, 0x8123, {}},
        {"unlocked harmoniser key",
         kHarmoniser4,
         false,
         0,
         0,
         kHarmoniser4.mKey,
         IndexValue(7),
         {RackMessage(1, kHarmoniser4.mKey, IndexValue(7))}},
        {"locked harmoniser key: the global key",
         kHarmoniser2,
         true,
         0,
         0,
         kHarmoniser2.mKey,
         IndexValue(7),
         {RackMessage(1, kHarmoniser2.mKey, IndexValue(5))}},
        {"locked harmoniser scale: the global scale",
         kHarmoniser4,
         true,
         0,
         0,
         kHarmoniser4.mScale,
         IndexValue(0),
         {RackMessage(1, kHarmoniser4.mScale, IndexValue(1))}},
        {"a program without pitch slots", {7, 3, 4, 0, 0, 0}, false, 0, 0, 3, IndexValue(2), {}},
    };
    for (const Case& c : cases) {
        MakeRack(1, c.program, c.locked);
        // Written after MakeRack, which clears the unit.
        Unit(1).mParams[c.program.mKey] = c.ownKey;
        Unit(1).mParams[c.program.mScale] = c.ownScale;
        ReplyRecorder replies({{DEST_FX, PARAM_FX_PARAM_VALUE}});
        SendFromDriver(DEST_FX, PARAM_FX_PARAM_VALUE, 1, c.slot, c.value, &replies);
        EXPECT_EQ(replies.Bytes(), c.expected) << c.name;
    }
}

// A show load writes the global pair straight into the record, without a message: a locked unit's next
// key or scale answer takes the loaded pair, and so does a later change of the other global member.
TEST_F(ProcessingResponderTest, LoadedGlobalKeyAndScaleAnswerLockedRacks)
{
    // The rack's own key stays 0, so notes built on key 5 show that the loaded value was used.
    Live().mFXGlobals.mKey = 5;
    Live().mFXGlobals.mScale = 1;
    MakeRack(1, kTuner, true);
    {
        ReplyRecorder replies({{DEST_FX, PARAM_FX_PARAM_VALUE}});
        SendFromDriver(DEST_FX, PARAM_FX_PARAM_VALUE, 1, kTuner.mScale, IndexValue(0), &replies);
        EXPECT_EQ(replies.Bytes(), Joined({NoteMessages(1, kTuner, 5, true), {RackMessage(1, kTuner.mCustom, 0)}}));
    }
    {
        ReplyRecorder replies({{DEST_FX, PARAM_FX_PARAM_VALUE}});
        // Only the scale is sent, yet the notes still have to be built on the loaded key 5.
        SendFromDriver(Param32Message(DEST_FX, PARAM_FX_GLOBAL_SCALE, 0), &replies);
        EXPECT_EQ(replies.Bytes(), Joined({{RackMessage(1, kTuner.mScale, IndexValue(0))},
                                           NoteMessages(1, kTuner, 5, true),
                                           {RackMessage(1, kTuner.mCustom, 0)}}));
    }
    EXPECT_EQ(Live().mFXGlobals.mKey, 5);
    EXPECT_EQ(Live().mFXGlobals.mScale, 0);
}

// Key indexes run from 0 to 11, so 12 has no note map. The key is still stored and the custom slot
// still cleared, but no note is answered or changed.
TEST_F(ProcessingResponderTest, KeyBeyondElevenLogsAndStillClearsCustom)
{
    MakeRack(1, kTuner, false);
    // The notes start at 0x8010 so that any rewrite to 0x8000 would show.
    for (unsigned note = 0; note < 12; ++note)
        Unit(1).mParams[kTuner.mFirstNote + note] = 0x8010;
    ReplyRecorder replies({{DEST_FX, PARAM_FX_PARAM_VALUE}});
    LogCapture log;

    SendFromDriver(DEST_FX, PARAM_FX_PARAM_VALUE, 1, kTuner.mKey, IndexValue(12), &replies);

    EXPECT_TRUE(log.Contains("MAP INVALID"));
    EXPECT_EQ(replies.Bytes(), (std::vector<Bytes>{RackMessage(1, kTuner.mCustom, 0)}));
    EXPECT_EQ(Unit(1).mParams[kTuner.mKey], IndexValue(12));
    for (unsigned note = 0; note < 12; ++note)
        EXPECT_EQ(Unit(1).mParams[kTuner.mFirstNote + note], 0x8010) << note;
}

TEST_F(ProcessingResponderTest, RackBeyondTheFifteenthIsLoggedAndNotAnswered)
{
    ReplyRecorder replies({{DEST_FX, PARAM_FX_PARAM_VALUE}});
    LogCapture log;
    SendFromDriver(DEST_FX, PARAM_FX_PARAM_VALUE, 16, kTuner.mKey, IndexValue(2), &replies);
    // The two spaces before "out" belong to the logged text and must stay for the match to
    // succeed.
    EXPECT_TRUE(log.Contains("cFXResponder::EntrypointMessage - FX Index(Channel:16)  out of bounds"));
    EXPECT_TRUE(replies.mMessages.empty());
}

TEST_F(ProcessingResponderTest, StereoDelayLockAtItsOnValueCopiesNothing)
{
    Unit(1) = sNVFXPreset{};
    Unit(1).mProgType = MVFX_PROG_STEREO_DELAY;
    // A delay time other than zero, there to be copied if the responder did react to the lock.
    Live().mFXGlobals.mDelayTime = 750;
    ReplyRecorder replies({{DEST_FX, PARAM_FX_PARAM_VALUE}});
    // Cleared so that the count below covers this send alone: the one entry is the driver's own
    // message, queued for the console.
    mLink->mSent.clear();
    SendFromDriver(DEST_FX, PARAM_FX_PARAM_VALUE, 1, 10, kLockOn, &replies);
    EXPECT_TRUE(replies.mMessages.empty());
    EXPECT_EQ(mLink->mSent.size(), 1u);
}
