// The name and colour, layer, MIDI and monitor recipients in slots 24, 9, 31 and 21 of the real system:
// what each message stores and announces, the bounds of names, strips and units, and messages shorter
// than their form.
#include "ChannelConfigTable.h"
#include "LayerRecipient.h"
#include "LogCapture.h"
#include "MidiRecipient.h"
#include "MonitorRecipient.h"
#include "NVData.h"
#include "NameAndColorRecipient.h"
#include "RecordSnapshot.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The full 13-byte field is returned, zeros included, so comparisons also catch stale bytes behind
// the text. A null pointer becomes a readable marker instead of a crash inside std::string.
std::string NameOf(const UBYTE* name)
{
    return name ? std::string(reinterpret_cast<const char*>(name), NVImage::kNameLength) : std::string("<none>");
}

std::string Padded(const char* text)
{
    // Builds the stored form of a name: "Kik" becomes three letters followed by ten zeros. A text
    // longer than the field would be cut.
    std::string name(text);
    name.resize(NVImage::kNameLength, '\0');
    return name;
}

} // namespace

// Holds the running system with pointers to the four recipients and the record they write to.
// Tests send through Send, which counts announcements, and then read the record directly or
// through GetNVValueForParam.
class NameLayerMidiMonitorTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because every pointer below is fetched from mSystem.
        SystemFixture::SetUp();
        // The channel table lives outside the fixture, so it is reset here and again in TearDown.
        // A configuration set by one test would otherwise decide which channels exist in the next.
        ResetChannelConfigTable();
        mData = &mSystem->GetNVData()->mData;
        mNames = static_cast<cNameAndColorRecipient*>(mSystem->GetRecipient(DEST_NAMECOLOUR));
        mLayers = mSystem->GetRecipient(DEST_LAYER);
        mMidi = static_cast<cMidiRecipient*>(mSystem->GetRecipient(DEST_MIDI));
        mMonitor = mSystem->GetRecipient(DEST_MONITOR);
        // The static casts above check nothing at run time. These assertions confirm which
        // recipient sits in each slot before a test relies on the type.
        ASSERT_STREQ(mNames->GetClassName(), "cNameAndColorRecipient");
        ASSERT_STREQ(mLayers->GetClassName(), "cLayerRecipient");
        ASSERT_STREQ(mMidi->GetClassName(), "cMidiRecipient");
        ASSERT_STREQ(mMonitor->GetClassName(), "cMonitorRecipient");
    }
    void TearDown() override
    {
        ResetChannelConfigTable();
        SystemFixture::TearDown();
    }

    // A name or colour message: byte 3 the kind, 4 the index, the payload from byte 7.
    static cCMNetMessage NameMessage(UBYTE param, UBYTE kind, UBYTE index, const std::vector<UBYTE>& payload)
    {
        // The first seven bytes are the fixed header, with bytes 5 and 6 left at zero, so the
        // payload begins at byte 7.
        std::vector<UBYTE> bytes = {0, DEST_NAMECOLOUR, param, kind, index, 0, 0};
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        // The last argument is true only when a payload follows. An empty payload therefore gives
        // a plain seven-byte message, which the tests use to clear a name or colour.
        return cCMNetMessage(bytes.data(), uint32_t(bytes.size()), MV_MT_PARAM, bytes.size() > 7);
    }
    static std::vector<UBYTE> Text(const char* text, bool withZero = true)
    {
        // The closing zero is optional so that tests can send text that simply ends with the
        // message.
        std::vector<UBYTE> bytes(text, text + std::strlen(text));
        if (withZero)
            bytes.push_back(0);
        return bytes;
    }

    // Sends from the console; answers how often the subscribers of (param, channel) were told.
    int Send(cRecipientBase* recipient, cCMNetMessage message, UWORD channel)
    {
        RecordingObject watcher;
        const UBYTE param = message.At(ParamMsg::kParam);
        // A parameter number beyond the recipient's count has no inform list to join. The message
        // is still sent, and the answer is then 0 because the watcher was never subscribed.
        const bool listed = param < recipient->GetNumberOfParams();
        if (listed)
            recipient->AddToInformList(&watcher, param, channel);
        mSystem->SendLocalMessage(message, nullptr);
        // The watcher is a local object, so it must leave the list before the function returns;
        // otherwise the recipient would keep a pointer to a dead object.
        if (listed)
            recipient->RemoveFromInformList(&watcher, param, channel);
        return watcher.mInformed;
    }

    // These pointers are borrowed from mSystem and set in SetUp; the fixture never deletes through
    // them.
    sNVData* mData = nullptr;
    cNameAndColorRecipient* mNames = nullptr;
    cRecipientBase* mLayers = nullptr;
    cMidiRecipient* mMidi = nullptr;
    cRecipientBase* mMonitor = nullptr;
};

TEST_F(NameLayerMidiMonitorTest, NamesKeepSixCharactersAndStayInsideTheirTables)
{
    struct Case {
        const char* name;
        UBYTE kind, index;
        std::vector<UBYTE> payload;
        UBYTE* where;
        std::string stored;
    };
    // The upper indices are the last valid ones: channel 121, DCA 7 and MIDI strip 31. Text is cut
    // after six characters, spaces included, so "Vocal Mic" is stored as "Vocal " and "Synth 2" as
    // "Synth ".
    const Case cases[] = {
        {"channel, nine characters", NAME_KIND_CHANNEL, 5, Text("Vocal Mic"), mData->mChannels[5].mName,
         Padded("Vocal ")},
        {"last channel, short", NAME_KIND_CHANNEL, 121, Text("Kik"), mData->mChannels[121].mName, Padded("Kik")},
        {"DCA 7", NAME_KIND_DCA, 7, Text("Drums"), mData->mDCAs[7].mName, Padded("Drums")},
        {"mute group 0", NAME_KIND_MUTE_GROUP, 0, Text("FX"), mData->mMuteGroups[0].mName, Padded("FX")},
        {"MIDI strip 31", NAME_KIND_MIDI_STRIP, 31, Text("Synth 2"), mMidi->StripName(31), Padded("Synth ")},
        {"no text clears", NAME_KIND_CHANNEL, 6, {}, mData->mChannels[6].mName, Padded("")},
        {"text without a zero at the message end", NAME_KIND_CHANNEL, 9, Text("Gtr", false), mData->mChannels[9].mName,
         Padded("Gtr")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is filled with 'x' first, so the store has to clear everything behind the
        // text. For "Kik" the ten bytes after it must turn from 'x' to zero.
        std::memset(c.where, 'x', NVImage::kNameLength);
        LogCapture log;
        // The name's index doubles as the channel of the inform list, whatever the kind, so DCA 7
        // is announced on channel 7.
        EXPECT_EQ(Send(mNames, NameMessage(PARAM_NAMECOLOUR_NAME, c.kind, c.index, c.payload), c.index), 1);
        EXPECT_TRUE(log.Texts().isEmpty());
        EXPECT_EQ(NameOf(c.where), c.stored);
        const void* out = nullptr;
        // A name is read by pointer: the return value is the field length of 13, and out must
        // point at the stored field itself, not at a copy.
        EXPECT_EQ(mNames->GetNVValueForParam(c.index, c.kind, PARAM_NAMECOLOUR_NAME, &out), 13u);
        EXPECT_EQ(out, c.where);
    }
}

TEST_F(NameLayerMidiMonitorTest, NamesOutsideTheTablesAreAnnouncedAndChangeNothing)
{
    // Each index is the first one past its table and is refused without a log entry. Only an
    // unknown kind is logged.
    const std::tuple<const char*, UBYTE, UBYTE, const char*> cases[] = {
        {"DCA 8", NAME_KIND_DCA, 8, nullptr},
        {"mute group 8", NAME_KIND_MUTE_GROUP, 8, nullptr},
        {"channel 122", NAME_KIND_CHANNEL, 122, nullptr},
        {"MIDI strip 32", NAME_KIND_MIDI_STRIP, 32, nullptr},
        {"kind 4", 4, 0, "cNameAndColorRecipient::GetNamePointer - Unhandled Type (4)"},
    };
    for (auto [name, kind, index, text] : cases) {
        SCOPED_TRACE(name);
        // The whole record is compared, so a write that runs past one table into a neighbouring
        // field is caught as well.
        const auto before = Snapshot(*mData);
        LogCapture log;
        // Announcement does not depend on storing: subscribers are told once even though the name
        // was refused.
        EXPECT_EQ(Send(mNames, NameMessage(PARAM_NAMECOLOUR_NAME, kind, index, Text("Nope")), index), 1);
        EXPECT_EQ(Snapshot(*mData), before);
        EXPECT_EQ(log.Texts(), text ? QStringList{text} : QStringList{});
        // The pointer starts out non-null, so the null checked below must have been written by the
        // call.
        const void* out = &log;
        // The length is 13 even when there is no such name. A caller has to test the pointer, not
        // the return value.
        EXPECT_EQ(mNames->GetNVValueForParam(index, kind, PARAM_NAMECOLOUR_NAME_REQUEST, &out), 13u);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(NameLayerMidiMonitorTest, ANameIsReadOnlyUpToTheMessageLength)
{
    // Bytes past the message's length stay in its buffer; none of them may reach the name.
    cCMNetMessage message = NameMessage(PARAM_NAMECOLOUR_NAME, NAME_KIND_CHANNEL, 4, Text("ABCDEFG", false));
    // Seven letters after the header make 14 bytes. Cutting the length to 9 leaves only bytes 7
    // and 8, so just "AB" may be stored.
    message.SetLength(9);
    // Confirms that the third letter is still in the buffer; without it a read past the length
    // would go unnoticed.
    ASSERT_EQ(message.GetData()[9], 'C');
    mSystem->SendLocalMessage(message, nullptr);
    EXPECT_EQ(NameOf(mData->mChannels[4].mName), Padded("AB"));
}

TEST_F(NameLayerMidiMonitorTest, ColoursOnlyForPresentChannelsAndTheFirstEightDCAs)
{
    // The absent-channel case below needs a channel that the reset table leaves unused.
    ASSERT_EQ(ChannelKind(50), CHANNEL_KIND_NONE);
    // Four value bytes with the lowest first, then the flag byte: 00 00 FF 00 reads as 0x00FF0000
    // and the final 01 becomes mFlags.
    const std::vector<UBYTE> red = {0x00, 0x00, 0xFF, 0x00, 0x01};
    struct Case {
        const char* name;
        UBYTE kind, index;
        std::vector<UBYTE> payload;
        sNVColour* colour;
        bool stored;
        const char* log;
    };
    // DCA 8 and mute group 0 do have colour fields in the record, yet a message must not write
    // them. Channel 122 has no entry, so its pointer is null; the loop uses the pointer only for
    // stored cases. Of the refusals, only the short payload is logged.
    const Case cases[] = {
        {"input", NAME_KIND_CHANNEL, 0, red, &mData->mChannels[0].mColour, true, nullptr},
        {"absent channel", NAME_KIND_CHANNEL, 50, red, &mData->mChannels[50].mColour, false, nullptr},
        {"DCA 7", NAME_KIND_DCA, 7, red, &mData->mDCAs[7].mColour, true, nullptr},
        {"DCA 8", NAME_KIND_DCA, 8, red, &mData->mDCAs[8].mColour, false, nullptr},
        {"mute group", NAME_KIND_MUTE_GROUP, 0, red, &mData->mMuteGroups[0].mColour, false, nullptr},
        {"channel 122", NAME_KIND_CHANNEL, 122, red, nullptr, false, nullptr},
        {"four bytes",
         NAME_KIND_CHANNEL,
         1,
         {1, 2, 3, 4},
         &mData->mChannels[1].mColour,
         false,
         "cNameAndColorRecipient::SetNVValueForParam Colour too short:4 bytes, expected 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Snapshot(*mData);
        LogCapture log;
        // Refused and malformed colours are announced as well, so the count is 1 in every case.
        EXPECT_EQ(Send(mNames, NameMessage(PARAM_NAMECOLOUR_COLOUR, c.kind, c.index, c.payload), c.index), 1);
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{});
        if (!c.stored) {
            EXPECT_EQ(Snapshot(*mData), before);
            continue;
        }
        EXPECT_EQ(c.colour->mValue, 0x00FF0000u);
        EXPECT_EQ(c.colour->mFlags, 1);
        const void* out = nullptr;
        // For a colour the return value is 1 when there is one, not a byte length as with names;
        // out points into the record.
        EXPECT_EQ(mNames->GetNVValueForParam(c.index, c.kind, PARAM_NAMECOLOUR_COLOUR, &out), 1u);
        EXPECT_EQ(out, c.colour);
    }

    // A colour message without data clears; the reset clears the colour of present channels only.
    EXPECT_EQ(Send(mNames, NameMessage(PARAM_NAMECOLOUR_COLOUR, NAME_KIND_DCA, 7, {}), 7), 1);
    EXPECT_EQ(mData->mDCAs[7].mColour.mValue, 0u);
    EXPECT_EQ(mData->mDCAs[7].mColour.mFlags, 0);
    // Written directly, because a message would not store a colour for an absent channel. The
    // reset has to leave this one alone while it clears the red set on channel 0.
    mData->mChannels[50].mColour = {0x1234, 1};
    mNames->ResetToDefaults();
    EXPECT_EQ(mData->mChannels[0].mColour.mValue, 0u);
    EXPECT_EQ(mData->mChannels[50].mColour.mValue, 0x1234u);

    // Three of these four kinds of request leave a log entry, in the order of the calls. Reading
    // the colour of DCA 8 returns 0 silently, while a kind without colours and the unknown
    // parameter 11 are logged.
    LogCapture log;
    EXPECT_EQ(mNames->GetNVValueForParam(8, NAME_KIND_DCA, PARAM_NAMECOLOUR_COLOUR, nullptr), 0u);
    EXPECT_EQ(mNames->GetNVValueForParam(0, NAME_KIND_MUTE_GROUP, PARAM_NAMECOLOUR_COLOUR, nullptr), 0u);
    // Parameter 11 is not handled, so unlike a refused name or colour it is not announced.
    EXPECT_EQ(Send(mNames, NameMessage(11, NAME_KIND_CHANNEL, 0, {}), 0), 0);
    EXPECT_EQ(mNames->GetNVValueForParam(0, 0, 11, nullptr), 0u);
    EXPECT_EQ(log.Texts(), (QStringList{"cNameAndColorRecipient::GetColorPointer - Unhandled Type (2)",
                                        "cNameAndColorRecipient SetNVValueForParam Unhandled Param:11",
                                        "cNameAndColorRecipient GetNVValueForParam Unhandled Param:11"}));
}

TEST_F(NameLayerMidiMonitorTest, DestinationZeroPassesNamesToTheNameRecipient)
{
    RecordingObject registryWatcher;
    // Two watchers are involved: this one on destination zero, and the one that Send places on the
    // name recipient under the parameter number it reads from the message. One message has to
    // reach each of them exactly once.
    mSystem->AddToInformList(&registryWatcher, DEST_REGISTRY, PARAM_BASE_NAMECOLOUR, 3);
    std::vector<UBYTE> bytes = {0, DEST_REGISTRY, PARAM_BASE_NAMECOLOUR, NAME_KIND_DCA, 3, 0, 0, 'M', 'a', 'i', 'n', 0};
    EXPECT_EQ(Send(mNames, cCMNetMessage(bytes.data(), uint32_t(bytes.size()), MV_MT_PARAM, true), 3), 1);
    mSystem->RemoveFromInformList(&registryWatcher, DEST_REGISTRY, PARAM_BASE_NAMECOLOUR, 3);
    EXPECT_EQ(registryWatcher.mInformed, 1);
    EXPECT_EQ(NameOf(mData->mDCAs[3].mName), Padded("Main"));
    const void* out = nullptr;
    // Reading through the system leads to the same field as the name recipient, with the same
    // length of 13.
    EXPECT_EQ(mSystem->GetNVValueForParam(3, NAME_KIND_DCA, PARAM_BASE_NAMECOLOUR, &out), 13u);
    EXPECT_EQ(out, mData->mDCAs[3].mName);
}

TEST_F(NameLayerMidiMonitorTest, LayerStripsTakeValidAssignmentsAndAnnounceEveryOne)
{
    struct Case {
        UBYTE strip, layer, kind, value;
        bool stored;
    };
    // Valid strips run from 0 to 31 and layers from 0 to 5. The value is bounded by its kind, so
    // DCA 7 is stored and DCA 8 refused. An empty strip keeps the value it was sent, here 3, and
    // kind 4 is refused.
    const Case cases[] = {
        {0, 0, LAYER_STRIP_CHANNEL, 121, true}, {31, 5, LAYER_STRIP_MIDI, 31, true},   {4, 2, LAYER_STRIP_DCA, 7, true},
        {4, 2, LAYER_STRIP_DCA, 8, false},      {5, 1, LAYER_STRIP_EMPTY, 3, true},    {6, 1, 4, 1, false},
        {32, 0, LAYER_STRIP_CHANNEL, 1, false}, {0, 6, LAYER_STRIP_CHANNEL, 1, false},
    };
    for (const Case& c : cases) {
        // No case sends a 9, so both the assignment and the value byte must have been written for
        // a stored case to pass. The fill covers every layer, which the reset check at the end
        // relies on.
        for (sNVLayer& layer : mData->mLayers)
            for (sNVLayerStrip& strip : layer.mStrips)
                strip = {9, 9, 1};
        const auto before = Snapshot(*mData);
        const UBYTE bytes[7] = {0, DEST_LAYER, PARAM_LAYER_STRIP_ASSIGN, c.strip, c.layer, c.kind, c.value};
        EXPECT_EQ(Send(mLayers, cCMNetMessage(bytes, 7, MV_MT_PARAM), 0), 1);
        if (c.stored) {
            const sNVLayerStrip& strip = mData->mLayers[c.layer].mStrips[c.strip];
            EXPECT_EQ(strip.mAssignment, c.kind);
            EXPECT_EQ(strip.mByte, c.value);
            // The fill has already set this flag, so the check shows that storing an assignment
            // does not clear it.
            EXPECT_EQ(strip.mFlags, 1);
        } else {
            EXPECT_EQ(Snapshot(*mData), before) << int(c.strip) << "/" << int(c.layer) << " " << int(c.kind);
        }
    }
    // Parameters up to 15 are announced even where nothing is stored; 16 and 54 are not.
    for (UBYTE param : {12, 15, 16, 54}) {
        const UBYTE bytes[7] = {0, DEST_LAYER, param, 0, 0, 0, 0};
        EXPECT_EQ(Send(mLayers, cCMNetMessage(bytes, 7, MV_MT_PARAM), 0), param <= 15 ? 1 : 0) << int(param);
    }

    const void* out = nullptr;
    // The strip is delivered through the pointer alone. The return value is 0 even on success, so
    // it cannot be used as a sign of failure.
    EXPECT_EQ(mLayers->GetNVValueForParam(31, 0, PARAM_LAYER_STRIP_ASSIGN, &out), 0u);
    EXPECT_EQ(out, &mData->mLayers[0].mStrips[31]);
    LogCapture log;
    mLayers->GetNVValueForParam(32, 0, PARAM_LAYER_STRIP_ASSIGN, &out);
    mLayers->GetNVValueForParam(0, 6, PARAM_LAYER_STRIP_ASSIGN, &out);
    mLayers->GetNVValueForParam(0, 0, 12, &out);
    EXPECT_EQ(log.Texts(),
              (QStringList{"cLayerRecipient::GetNVValueForParam - PARAM_LAYER_STRIP_ASSIGN Invalid (Strip:32, Bank:0)",
                           "cLayerRecipient::GetNVValueForParam - PARAM_LAYER_STRIP_ASSIGN Invalid (Strip:0, Bank:6)",
                           "cLayerRecipient::GetNVValueForParam - Unhandled Param:12"}));

    // The strips still hold the nines from the last fill. The reset clears assignment and value on
    // layers 0 to 5, leaves later layers at 9 and keeps the flag everywhere.
    mLayers->ResetToDefaults();
    for (unsigned layer = 0; layer < NVImage::kNumLayers; ++layer) {
        for (const sNVLayerStrip& strip : mData->mLayers[layer].mStrips) {
            EXPECT_EQ(strip.mAssignment, layer < 6 ? 0u : 9u) << layer;
            EXPECT_EQ(strip.mByte, layer < 6 ? 0 : 9) << layer;
            EXPECT_EQ(strip.mFlags, 1) << layer;
        }
    }
}

TEST_F(NameLayerMidiMonitorTest, MidiStripSyncFillsEveryStripWithoutAnnouncingIt)
{
    cCMNetMessage sync;
    cMidiRecipient::FillMidiStripSyncMessage(sync);
    ASSERT_EQ(sync.mType, MV_MT_MIDI_STRIP_SYNC_REPLY);
    ASSERT_EQ(sync.GetLength(), MidiStripSync::kLength);
    // Later checks expect untouched values to be 0, so the filled message must start out blank
    // over its full length.
    for (unsigned i = 0; i < sync.GetLength(); ++i)
        ASSERT_EQ(sync.At(i), 0) << i;
    for (unsigned k = 0; k < cMidiRecipient::kNumStrips; ++k) {
        // Each strip has a 16-byte block with its fader at offset 12 and its four flags in the low
        // bits of offset 13. Strip 31 uses bytes 508 and 509, just below the names at 512.
        sync.Put(12 + 16 * k, UBYTE(100 + k));
        sync.Put(13 + 16 * k, UBYTE(k & 0x0F));
        // Names are packed 13 bytes apart: strip 31 starts at 915 and ends at 927, the last byte
        // of the 928. Neighbouring strips begin with different letters, so a wrong stride shows
        // up.
        for (unsigned i = 0; i < NVImage::kNameLength; ++i)
            sync.Put(512 + 13 * k + i, UBYTE('A' + (k + i) % 26));
    }

    RecordingObject watcher, registry;
    // Subscribed to every parameter on all channels, so that a single announcement from the MIDI
    // recipient would break the count of 0 below.
    for (UBYTE param = 0; param < cMidiRecipient::kParams; ++param)
        mMidi->AddToAllChannelInformList(&watcher, param);
    mSystem->AddToInformList(&registry, DEST_REGISTRY, 18);

    // One byte short: ignored, logged.
    cCMNetMessage shortSync = sync;
    // One missing byte is enough to refuse the whole message. Strip 5 must keep its fader at 0
    // rather than take the part that did arrive.
    shortSync.SetLength(MidiStripSync::kLength - 1);
    {
        LogCapture log;
        mSystem->SendLocalMessage(shortSync, nullptr);
        EXPECT_EQ(log.Texts(),
                  QStringList{"cMidiRecipient::EntrypointMessage MIDI strip sync too short:927 bytes, expected 928"});
        EXPECT_EQ(mMidi->Strip(5)->mFader, 0);
    }
    mSystem->SendLocalMessage(sync, nullptr);

    // Both watchers are locals and must be taken off the lists before the test ends.
    for (UBYTE param = 0; param < cMidiRecipient::kParams; ++param)
        mMidi->RemoveFromAllChannelInformList(&watcher, param);
    mSystem->RemoveFromInformList(&registry, DEST_REGISTRY, 18);
    EXPECT_EQ(watcher.mInformed, 0);
    // Both syncs count here, including the short one that the MIDI recipient refused.
    EXPECT_EQ(registry.mInformed, 2) << "destination 0 tells both";
    for (unsigned k = 0; k < cMidiRecipient::kNumStrips; ++k) {
        SCOPED_TRACE(k);
        const cMidiRecipient::sMidiStrip& strip = *mMidi->Strip(k);
        EXPECT_EQ(strip.mFader, 100 + k);
        // Bit n of the flag byte lands in flag n. Strip 5 is binary 0101, so its flags are 1, 0,
        // 1, 0.
        for (unsigned bit = 0; bit < 4; ++bit)
            EXPECT_EQ(strip.mFlags[bit], (k >> bit) & 1u);
        // The thirteenth character is checked because a sync copies the full field, without the
        // cut after six characters that a name message gets. For strip 0 it is 'M'.
        EXPECT_EQ(mMidi->StripName(k)[12], 'A' + (k + 12) % 26);
        EXPECT_EQ(mMidi->GetNVValueForParam(k, 0, PARAM_MIDI_STRIP_FADER, nullptr), 100 + k);
    }
    // Strip 5 has a mix of set and clear flags, so reading the wrong one of its LEDs can give a
    // wrong answer.
    EXPECT_EQ(mMidi->GetNVValueForParam(5, 0, PARAM_MIDI_STRIP_MUTE_LED, nullptr), 0u);
    EXPECT_EQ(mMidi->GetNVValueForParam(5, 0, PARAM_MIDI_STRIP_SEL_LED, nullptr), 1u);
    EXPECT_EQ(mMidi->GetNVValueForParam(5, 0, PARAM_MIDI_STRIP_PAFL_LED, nullptr), 0u);
    EXPECT_EQ(mMidi->StripName(32), nullptr);
}

TEST_F(NameLayerMidiMonitorTest, MidiParametersStoreInRangeAndAnnounceEveryHandledOne)
{
    struct Case {
        const char* name;
        cCMNetMessage message;
        UWORD channel; // the list told
        bool announced;
        std::function<ULONG()> read;
        ULONG expected;
    };
    // Local copies of the members, so the lambdas below can capture them by value.
    cMidiRecipient* midi = mMidi;
    sNVData* data = mData;
    // The order matters, as several cases read what an earlier one left. Channel 16 is refused, so
    // 15 remains; the fader law 3 adds only bit 8 to it, giving 0x10F. A fader keeps the low byte,
    // 0x1277 becoming 0x77, and strip 32 leaves that untouched. The mute LED tests the full 16
    // bits, so 0x100 gives 1 although its low byte is 0.
    const Case cases[] = {
        {"main channel 15", Param32Message(DEST_MIDI, PARAM_MIDI_MAIN_CHANNEL, 15), 0, true,
         [midi] { return midi->GetNVValueForParam(0, 0, PARAM_MIDI_MAIN_CHANNEL, nullptr); }, 15},
        {"main channel 16", Param32Message(DEST_MIDI, PARAM_MIDI_MAIN_CHANNEL, 16), 0, true,
         [midi] { return midi->GetNVValueForParam(0, 0, PARAM_MIDI_MAIN_CHANNEL, nullptr); }, 15},
        {"fader law", Param32Message(DEST_MIDI, PARAM_MIDI_NRPN_FADER_LAW, 3), 0, true,
         [data] { return ULONG(data->mMidi.mWord); }, 0x10F},
        {"strip fader", ParamMessage(DEST_MIDI, PARAM_MIDI_STRIP_FADER, 31, 0, 0x1277), 31, true,
         [midi] { return midi->GetNVValueForParam(31, 0, PARAM_MIDI_STRIP_FADER, nullptr); }, 0x77},
        {"strip 32 fader", ParamMessage(DEST_MIDI, PARAM_MIDI_STRIP_FADER, 32, 0, 5), 32, true,
         [midi] { return midi->GetNVValueForParam(31, 0, PARAM_MIDI_STRIP_FADER, nullptr); }, 0x77},
        {"mute LED", ParamMessage(DEST_MIDI, PARAM_MIDI_STRIP_MUTE_LED, 2, 0, 0x100), 2, true,
         [midi] { return ULONG(midi->Strip(2)->mFlags[cMidiRecipient::STRIP_FLAG_MUTE_LED]); }, 1},
        {"select, stored nowhere", ParamMessage(DEST_MIDI, PARAM_MIDI_STRIP_SEL, 2, 0, 1), 2, true,
         [midi] { return midi->GetNVValueForParam(2, 0, PARAM_MIDI_STRIP_SEL, nullptr); }, ULONG(-1)},
        {"FX unit 15", ParamMessage(DEST_MIDI, PARAM_MIDI_DUV_CHANNEL, 15, 0, 9), 15, true,
         [midi] { return midi->GetNVValueForParam(15, 0, PARAM_MIDI_DUV_CHANNEL, nullptr); }, 9},
        {"FX unit 16", ParamMessage(DEST_MIDI, PARAM_MIDI_DUV_CHANNEL, 16, 0, 9), 16, true,
         [midi] { return midi->GetNVValueForParam(16, 0, PARAM_MIDI_DUV_CHANNEL, nullptr); }, 0},
        {"parameter 23", ParamMessage(DEST_MIDI, 23, 1, 0, 9), 1, false, [] { return ULONG(0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values out of range are still announced, on the channel named in the message; only the
        // unhandled parameter 23 stays silent.
        EXPECT_EQ(Send(mMidi, c.message, c.channel), c.announced ? 1 : 0);
        EXPECT_EQ(c.read(), c.expected);
    }
    // The value for unit 15 went into the saved record, not just into the recipient's own state.
    EXPECT_EQ(mData->mMidi.mChannels[15], 9);
    LogCapture log;
    // An out-of-range strip is logged as an unhandled parameter, with the same wording as an
    // unknown number, and reads as 0.
    EXPECT_EQ(mMidi->GetNVValueForParam(32, 1, PARAM_MIDI_STRIP_FADER, nullptr), 0u);
    EXPECT_EQ(mMidi->GetNVValueForParam(3, 2, 23, nullptr), 0u);
    EXPECT_EQ(log.Texts(), (QStringList{"GetNVValueForParam Channel:32, Mix:1, Unhandled Param:16",
                                        "GetNVValueForParam Channel:3, Mix:2, Unhandled Param:23"}));
}

TEST_F(NameLayerMidiMonitorTest, MonitorFlagsTrimsAndSignalGenerator)
{
    struct Case {
        UBYTE param;
        uint32_t value;
        std::function<ULONG(const sNVMonitor&)> field;
        ULONG stored;
    };
    // The flags build up from case to case, one bit each from bit 1 to bit 8, so the order is
    // fixed. Only the lowest bit of the value counts: 3 sets a flag, and the final additive value
    // 2 clears bit 1, turning 0x1FE into 0x1FC. Trims keep the low 16 bits, so 0x17000 is stored
    // as 0x7000.
    const Case cases[] = {
        {PARAM_MONITOR_ADDITIVE, 1, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x002},
        {PARAM_MONITOR_SEL_FOLLOWS_PAFL, 3, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x006},
        {PARAM_MONITOR_LR_TO_PAFL, 1, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x00E},
        {PARAM_MONITOR_INPUT_AFL, 1, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x01E},
        {PARAM_MONITOR_OUTPUT_AFL, 1, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x03E},
        {PARAM_MONITOR_FOLLOWS_MIX, 1, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x07E},
        {PARAM_MONITOR_INPUT_OVERRIDE_MIX, 1, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x0FE},
        {PARAM_MONITOR_EXT_IN_MUTE, 3, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x1FE},
        {PARAM_MONITOR_ADDITIVE, 2, [](const sNVMonitor& m) { return ULONG(m.mFlags); }, 0x1FC},
        {PARAM_MONITOR_EXT_IN_TRIM, 0x17000, [](const sNVMonitor& m) { return ULONG(m.mExtInTrim); }, 0x7000},
        {PARAM_MONITOR_PAFL_OUT_TRIM, 0x8A00, [](const sNVMonitor& m) { return ULONG(m.mPAFLOutTrim); }, 0x8A00},
        {PARAM_MONITOR_PAFL_TRIM, 0x6800, [](const sNVMonitor& m) { return ULONG(m.mPAFLTrim); }, 0x6800},
    };
    for (const Case& c : cases) {
        // These 32-bit messages carry no channel, so their subscribers are told on channel 0.
        EXPECT_EQ(Send(mMonitor, Param32Message(DEST_MONITOR, c.param, c.value), 0), 1) << int(c.param);
        EXPECT_EQ(c.field(mData->mMonitor), c.stored) << int(c.param);
    }
    // Flags read back as 0 or 1, not as their mask. Additive is 0 because the last flag case
    // cleared it.
    EXPECT_EQ(mMonitor->GetNVValueForParam(0, 0, PARAM_MONITOR_EXT_IN_MUTE, nullptr), 1u);
    EXPECT_EQ(mMonitor->GetNVValueForParam(0, 0, PARAM_MONITOR_ADDITIVE, nullptr), 0u);
    EXPECT_EQ(mMonitor->GetNVValueForParam(0, 0, PARAM_MONITOR_EXT_IN_TRIM, nullptr), 0x7000u);

    // The signal generator and the two event parameters are 16-bit, told on their channel byte.
    const std::tuple<UBYTE, UWORD, std::function<ULONG(const sNVMonitor&)>> sigGen[] = {
        {PARAM_MONITOR_SIGGEN_TYPE, 3, [](const sNVMonitor& m) { return ULONG(m.mSigGenType); }},
        {PARAM_MONITOR_SIGGEN_FREQ, 10699, [](const sNVMonitor& m) { return ULONG(m.mSigGenFrequency); }},
        {PARAM_MONITOR_SIGGEN_LEVEL, 0x9200, [](const sNVMonitor& m) { return ULONG(m.mSigGenLevel); }},
        {PARAM_MONITOR_SIGGEN_MUTE, 1, [](const sNVMonitor& m) { return ULONG(m.mSigGenMute); }},
    };
    for (const auto& [param, value, field] : sigGen) {
        // Channel 4 is an arbitrary non-zero list, which shows that the channel byte of the
        // message selects who is told.
        EXPECT_EQ(Send(mMonitor, ParamMessage(DEST_MONITOR, param, 4, 0, value), 4), 1) << int(param);
        EXPECT_EQ(field(mData->mMonitor), value) << int(param);
        EXPECT_EQ(mMonitor->GetNVValueForParam(4, 0, param, nullptr), value) << int(param);
    }
    // Taken after all stores, so the comparison further down covers both the event parameters and
    // the unhandled ones: neither may touch the record.
    const auto before = Snapshot(*mData);
    EXPECT_EQ(Send(mMonitor, ParamMessage(DEST_MONITOR, PARAM_MONITOR_PAFL, 2, 0, 1), 2), 1);
    EXPECT_EQ(Send(mMonitor, ParamMessage(DEST_MONITOR, PARAM_MONITOR_EVENT_13, 2, 0, 1), 2), 1);
    // An event parameter has no stored value and reads as all ones, whereas an unhandled parameter
    // reads as 0 and is logged.
    EXPECT_EQ(mMonitor->GetNVValueForParam(0, 0, PARAM_MONITOR_PAFL, nullptr), ULONG(-1));
    LogCapture log;
    EXPECT_EQ(Send(mMonitor, Param32Message(DEST_MONITOR, 21, 1), 0), 0);
    EXPECT_EQ(Send(mMonitor, Param32Message(DEST_MONITOR, 26, 1), 0), 0);
    EXPECT_EQ(mMonitor->GetNVValueForParam(0, 0, 31, nullptr), 0u);
    EXPECT_EQ(log.Texts(),
              (QStringList{"SetNVValueForParam Unhandled Param:21", "SetNVValueForParam Unhandled Param:26",
                           "GetNVValueForParam Unhandled Param:31"}));
    EXPECT_EQ(Snapshot(*mData), before);

    // Parameters without a range of their own, such as the external input mute and the generator
    // level, answer 0 for both limits.
    const std::tuple<UBYTE, ULONG, ULONG> ranges[] = {
        {PARAM_MONITOR_ADDITIVE, 0, 1},
        {PARAM_MONITOR_INPUT_OVERRIDE_MIX, 0, 1},
        {PARAM_MONITOR_EXT_IN_TRIM, 0x6800, 0x9800},
        {PARAM_MONITOR_PAFL_OUT_TRIM, 0, 0x8A00},
        {PARAM_MONITOR_PAFL_TRIM, 0x6800, 0x8000},
        {PARAM_MONITOR_EXT_IN_MUTE, 0, 0},
        {PARAM_MONITOR_SIGGEN_LEVEL, 0, 0},
    };
    for (auto [param, min, max] : ranges) {
        // Both limits travel in one ULONG, the maximum in the upper 32 bits and the minimum in the
        // lower. The external input trim, for example, has 0x9800 above 0x6800.
        const ULONG range = mMonitor->GetParamRange(param, 0, 0);
        EXPECT_EQ(range & 0xFFFFFFFFu, min) << int(param);
        EXPECT_EQ(range >> 32, max) << int(param);
    }
}
