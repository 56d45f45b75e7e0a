// The show manager (5), surface options (36), RTA (50) and control-setup (52) recipients in the real
// system, the slots the system enters its recipients in, and the parameter-filter rows.
#include "KXControlRecipient.h"
#include "RTARecipient.h"
#include "SceneManagerRecipient.h"
#include "ShowManagerRecipient.h"
#include "SoftKeyRecipient.h"
#include "SoftRotaryRecipient.h"
#include "SurfaceOptionsRecipient.h"
#include "UserPermissionsRecipient.h"

#include "InformProbe.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Row = std::array<UBYTE, 32>;

// Builds the seven leading bytes of a param message and appends the extra data. The value goes low
// byte first, so 0x2209 becomes 0x09 in byte 5 and 0x22 in byte 6, and the data starts at byte 7.
cCMNetMessage LongParam(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value, std::vector<UBYTE> data)
{
    std::vector<UBYTE> payload = {dest, dest, param, channel, mix, UBYTE(value), UBYTE(value >> 8)};
    payload.insert(payload.end(), data.begin(), data.end());
    return cCMNetMessage(payload.data(), static_cast<uint32_t>(payload.size()), MV_MT_PARAM, true);
}

} // namespace

class SurfaceAndSetupRecipientsTest : public SystemFixture
{
protected:
    void Send(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        mConsole->SendFromConsole(dest, param, channel, mix, value);
    }
    // A reference into the live record, so a test that wants to compare before and after has to
    // take a copy first.
    sNVData& Live() { return mSystem->GetNVData()->mData; }
};

TEST_F(SurfaceAndSetupRecipientsTest, SystemEntersEachRecipientInItsSlot)
{
    const std::pair<UBYTE, std::string> kSlots[] = {
        {DEST_SCENEMANAGER, "cSceneManagerRecipient"},
        {DEST_SHOWMANAGER, "cShowManagerRecipient"},
        {DEST_SOFTKEY, "cSoftKeyRecipient"},
        {DEST_SOFTROTARY, "cSoftRotaryRecipient"},
        {DEST_USERS, "cUserPermissionsRecipient"},
        {DEST_SURF_OPTS, "cSurfaceOptionsRecipient"},
        {DEST_RTA, "cRTARecipient"},
        {DEST_KXCONTROL_SETUP, "cKXControlRecipient"},
    };
    for (const auto& [dest, name] : kSlots) {
        // Asserted, not just expected, since the next lines use the recipient without checking it.
        ASSERT_TRUE(mSystem->IsDestinationValid(dest)) << int(dest);
        EXPECT_EQ(mSystem->GetRecipient(dest)->GetClassName(), name);
        // The recipients must work on the system's own record; with a separate one, their writes
        // would not reach what the other tests read through the system.
        EXPECT_EQ(mSystem->GetRecipient(dest)->GetNVData(), mSystem->GetNVData()) << name;
    }
}

TEST_F(SurfaceAndSetupRecipientsTest, RestrictedFilterRowsAskOnlyForTheSyncReplies)
{
    struct Case {
        UBYTE dest;
        Row expected;
    };
    // Bytes not listed are zero, so the first row expects bits in byte 4 only and nothing in the
    // other 31.
    const Case cases[] = {
        {DEST_SCENEMANAGER, Row{0, 0, 0, 0, 0x02}},
        {DEST_SHOWMANAGER, Row{0x00, 0x20, 0x50, 0x55, 0x01}},
        {DEST_USERS, Row{0x00, 0x70, 0x04}},
    };
    for (const Case& c : cases) {
        cRecipientBase* recipient = mSystem->GetRecipient(c.dest);
        Row row{};
        recipient->FillFilterMask(row.data(), row.size(), true);
        EXPECT_EQ(row, c.expected) << int(c.dest);

        // Bits already set by the caller stay.
        Row preset{};
        // Byte 0 is zero in all three expected rows, so 0x81 must come back unchanged. The mask is
        // added with OR, not assigned.
        preset[0] = 0x81;
        preset[31] = 0x40;
        recipient->FillFilterMask(preset.data(), preset.size(), true);
        EXPECT_EQ(preset[0], c.expected[0] | 0x81) << int(c.dest);
        EXPECT_EQ(preset[31], 0x40) << int(c.dest);

        // With the last argument false the row is unrestricted: each of its 256 bits is set.
        Row all{};
        recipient->FillFilterMask(all.data(), all.size(), false);
        Row ones;
        ones.fill(0xFF);
        EXPECT_EQ(all, ones) << int(c.dest);

        // A short row is never written past its end.
        std::array<UBYTE, 3> shortRow{};
        // shortRow supplies only the length 3; the bytes are written to this larger array, where
        // bytes 3 to 7 must stay 0. The scene and show manager rows have bits in byte 4, so an
        // ignored length would be noticed.
        std::array<UBYTE, 8> guarded{};
        recipient->FillFilterMask(guarded.data(), shortRow.size(), true);
        for (std::size_t i = shortRow.size(); i < guarded.size(); ++i)
            EXPECT_EQ(guarded[i], 0) << int(c.dest) << " byte " << i;
    }
}

TEST_F(SurfaceAndSetupRecipientsTest, ShowManagerTellsEveryParamAndStoresNothing)
{
    // A full copy of the record, compared byte by byte at the end, so a write to any field would
    // be found.
    const auto live = std::make_unique<sNVData>(Live());
    for (UBYTE param : {UBYTE(13), UBYTE(32), UBYTE(40)}) {
        // Params 13 and 32 are told on their own number, 40 is not. For 40 the probe is placed on
        // param 0, which must stay silent. The messages go to channel 7 while the probe sits on
        // channel 0, where this recipient tells its changes.
        InformProbe probe(DEST_SHOWMANAGER, param < 34 ? param : 0, 0);
        Send(DEST_SHOWMANAGER, param, 7, 1, 99);
        EXPECT_EQ(probe.Count(), param < 34 ? 1 : 0) << int(param);
    }
    EXPECT_EQ(std::memcmp(live.get(), &Live(), sizeof(sNVData)), 0);
}

TEST_F(SurfaceAndSetupRecipientsTest, SurfaceOptionsStoreNothingAndTellEverything)
{
    const auto live = std::make_unique<sNVData>(Live());
    for (UBYTE param : {UBYTE(0), UBYTE(12), UBYTE(31)}) {
        // As with the show manager, the change is told on channel 0 although the message names
        // channel 5.
        InformProbe probe(DEST_SURF_OPTS, param, 0);
        Send(DEST_SURF_OPTS, param, 5, 6, 0x1234);
        EXPECT_EQ(probe.Count(), 1) << int(param);
    }
    EXPECT_EQ(std::memcmp(live.get(), &Live(), sizeof(sNVData)), 0);
    // Reports success even with a null pointer as its last argument, in keeping with a recipient
    // that stores nothing.
    EXPECT_TRUE(mSystem->GetRecipient(DEST_SURF_OPTS)->SetNVValueForParam(1, 2, 3, 4, nullptr));
}

TEST_F(SurfaceAndSetupRecipientsTest, RTAFieldsAreWrittenAndReadPerAnalyser)
{
    struct Case {
        UBYTE param;
        UWORD value;
        ULONG read; // what a read of the same param gives afterwards
    };
    // The width differs per param. 13 and 21 keep the low byte, so 0x0155 reads back as 0x55; 19,
    // 20 and 22 keep the whole word; 24 and 25 are single flags; 26 keeps two bits, so 7 reads
    // back as 3.
    const Case cases[] = {
        {13, 0x0155, 0x55},   {19, 0xBEEF, 0xBEEF}, {20, 0x1234, 0x1234}, {21, 0x0177, 0x77},
        {22, 0x4321, 0x4321}, {24, 3, 1},           {25, 1, 1},           {26, 7, 3},
    };
    for (const Case& c : cases) {
        // The channel selects the analyser. The second probe and the zero read below make sure
        // that analyser 0 is neither written nor told.
        InformProbe analyser1(DEST_RTA, c.param, 1);
        InformProbe analyser0(DEST_RTA, c.param, 0);
        Send(DEST_RTA, c.param, 1, 0, c.value);
        EXPECT_EQ(mConsole->MirrorValue(DEST_RTA, c.param, 1), c.read) << int(c.param);
        EXPECT_EQ(mConsole->MirrorValue(DEST_RTA, c.param, 0), 0u) << int(c.param);
        EXPECT_EQ(analyser1.Count(), 1) << int(c.param);
        EXPECT_EQ(analyser0.Count(), 0) << int(c.param);
    }
    const sNVRTAEntry& entry = Live().mRTA.mEntries[1];
    // Three params share this byte: 24 sets 0x04, 25 sets 0x10 and 26 occupies 0x60, where its
    // value 3 shifted left by 5 ends up. Each write must leave the bits of the others alone, as
    // the next two messages check.
    EXPECT_EQ(entry.mFlags, 0x04 | 0x10 | 0x60);
    Send(DEST_RTA, 26, 1, 0, 2); // bits 5-6 only
    EXPECT_EQ(entry.mFlags, 0x04 | 0x10 | 0x40);
    Send(DEST_RTA, 24, 1, 0, 0);
    EXPECT_EQ(entry.mFlags, 0x10 | 0x40);
}

TEST_F(SurfaceAndSetupRecipientsTest, RTAStatusBytesAndAnalyserRange)
{
    auto* rta = dynamic_cast<cRTARecipient*>(mSystem->GetRecipient(DEST_RTA));
    ASSERT_NE(rta, nullptr);
    // Param 12 stores both status bytes of the analyser: the value 2 comes back first and the mix
    // byte 5 second.
    Send(DEST_RTA, 12, 1, 5, 2);
    UBYTE a = 0xAA;
    UBYTE b = 0xAA;
    EXPECT_TRUE(rta->GetRTAStatus(1, &a, &b));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    Send(DEST_RTA, 17, 1, 9, 0x77); // the mix byte only
    // Param 18 writes both bytes as param 12 does, here for analyser 0. Analyser 1 was read before
    // this message, so the last two checks concern analyser 0 alone.
    Send(DEST_RTA, 18, 0, 3, 4);
    EXPECT_TRUE(rta->GetRTAStatus(1, &a, &b));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 9);
    EXPECT_TRUE(rta->GetRTAStatus(0, &a, &b));
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 3);

    LogCapture log;
    // The marker shows that a refused call leaves the output untouched, so the caller must look at
    // the return value before using it.
    a = b = 0xAA;
    EXPECT_FALSE(rta->GetRTAStatus(2, &a, &b));
    EXPECT_EQ(a, 0xAA);
    EXPECT_EQ(log.Texts(), QStringList{"cRTARecipient::GetRTAStatus() - Out of range: RTAIndex:2 "});

    // An analyser above 1 stores nothing, reads 0 and is still told.
    const auto live = std::make_unique<sNVData>(Live());
    InformProbe probe(DEST_RTA, 20, 2);
    Send(DEST_RTA, 20, 2, 0, 0x1111);
    EXPECT_EQ(std::memcmp(live.get(), &Live(), sizeof(sNVData)), 0);
    EXPECT_EQ(probe.Count(), 1);
    EXPECT_EQ(mConsole->MirrorValue(DEST_RTA, 20, 2), 0u);
    // An analyser out of range still counts as handled: the call returns true, even without
    // message data.
    EXPECT_TRUE(rta->SetNVValueForParam(1, 255, 0, 20, nullptr));
}

TEST_F(SurfaceAndSetupRecipientsTest, ControlSetupAssignsSlotsWithinSixTabsOfFortyEight)
{
    // Listens on channel 0, where assignments are told whatever slot they address; the first
    // message below is for slot 47.
    InformProbe assigned(DEST_KXCONTROL_SETUP, PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT, 0);
    // Tab 5, mix bits 3-7 = 1, slot 47, function 9, byte 6 = 0x22, values 0x0201 and 0x0403.
    mConsole->SendFromConsole(
        LongParam(DEST_KXCONTROL_SETUP, PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT, 47, 0x0D, 0x2209, {1, 2, 3, 4}));
    // Tab 5 and slot 47 are the highest of each, so this also checks the upper corner of the valid
    // range.
    const sNVControlSlot& slot = Live().mControlTabs[5].mSlots[47];
    EXPECT_EQ(slot.mFunction, 9);
    EXPECT_EQ(slot.mMixBits, 1);
    EXPECT_EQ(slot.mByte2, 0x22);
    EXPECT_EQ(slot.mValue1, 0x0201);
    EXPECT_EQ(slot.mValue2, 0x0403);
    EXPECT_EQ(assigned.Count(), 1);

    struct Case {
        UBYTE slot;
        UBYTE mix;
        QString log;
    };
    // The tab is the low three bits of the mix byte: 0x0E is binary 1110, which gives tab 6, one
    // too many. The second case has a valid tab and fails on the slot instead.
    const Case refused[] = {
        {0, 0x0E,
         "cKXControlRecipient::EntrypointMessage PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT Invalid Range: Tab:6, "
         "SlotId:0"},
        {48, 0x00,
         "cKXControlRecipient::EntrypointMessage PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT Invalid Range: Tab:0, "
         "SlotId:48"},
    };
    // Taken after the valid assignment, so it includes slot 47 and serves as the reference for the
    // three refused messages that follow.
    const auto live = std::make_unique<sNVData>(Live());
    for (const Case& c : refused) {
        LogCapture log;
        mConsole->SendFromConsole(
            LongParam(DEST_KXCONTROL_SETUP, PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT, c.slot, c.mix, 5, {1, 2, 3, 4}));
        EXPECT_EQ(log.Texts(), QStringList{c.log});
    }
    // One from the valid assignment and one from each refusal. A listener therefore cannot take
    // the notice as proof that a slot changed.
    EXPECT_EQ(assigned.Count(), 3); // told in both cases

    // Too short for the two values: refused, not told.
    LogCapture log;
    mConsole->SendFromConsole(
        LongParam(DEST_KXCONTROL_SETUP, PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT, 1, 0, 5, {1, 2, 3}));
    EXPECT_EQ(assigned.Count(), 3);
    EXPECT_EQ(std::memcmp(live.get(), &Live(), sizeof(sNVData)), 0);

    // 13 is told; other params are logged and told to nobody.
    log.Clear();
    // The log is cleared first, so the comparison further down sees only what these two messages
    // cause.
    InformProbe notice(DEST_KXCONTROL_SETUP, PARAM_KXCONTROL_SETUP_NOTICE, 0);
    InformProbe other(DEST_KXCONTROL_SETUP, 11, 0);
    Send(DEST_KXCONTROL_SETUP, PARAM_KXCONTROL_SETUP_NOTICE, 0, 0, 0);
    Send(DEST_KXCONTROL_SETUP, 11, 4, 0, 0);
    EXPECT_EQ(notice.Count(), 1);
    EXPECT_EQ(other.Count(), 0);
    // The index in the text is the channel of the message, 4. Param 13 adds no entry of its own.
    EXPECT_EQ(log.Texts(), QStringList{"cKXControlRecipient Unhandled Param:11 Index:4"});

    // The names are looked up by function number, 0 to 11, so inserting one in the middle would
    // relabel the slots already stored.
    EXPECT_STREQ(KXControlSlotFunctionNames().at(0), "Unassigned");
    EXPECT_STREQ(KXControlSlotFunctionNames().at(11), "DCA Mute");
    EXPECT_EQ(KXControlSlotFunctionNames().size(), 12u);
}
