// The soft-key (32) and soft-rotary (33) recipients in the real system: assignments in the mirror,
// the validity table against the channel layout, the clean-up after a show recall and the name tables.
#include "SoftKeyRecipient.h"
#include "SoftRotaryRecipient.h"

#include "ChannelConfigTable.h"
#include "InformProbe.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Holds just the assignment part of a key. mWord is left out, so that tests can check separately
// whether it was kept or overwritten.
struct KeyFields {
    UWORD value;
    UBYTE type;
    UBYTE sub;
    bool operator==(const KeyFields&) const = default;
};

KeyFields KeyFieldsOf(const sNVSoftKey& key)
{
    return {key.mValue, key.mType, key.mSubType};
}

// GoogleTest uses this to print a failed comparison. The byte fields are cast to int because a
// stream would otherwise write them as characters.
std::ostream& operator<<(std::ostream& out, const KeyFields& k)
{
    return out << "{value " << k.value << ", type " << int(k.type) << ", sub " << int(k.sub) << "}";
}

} // namespace

class SoftKeyRecipientTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since everything below works on mSystem.
        SystemFixture::SetUp();
        // Inputs 0/1 linked, four mono groups (72-75); FX returns keep their initial entries (64-71). Set
        // in the live record, so that a recall notice rebuilds the same layout.
        cNVData& layout = *mSystem->GetNVData();
        cNVData::SetInputStereoPair(0, true, layout.mData);
        layout.mData.mConfig.mBytes[0] = 4;
        // Comes after the write to byte 0, because the layout is built from these config bytes.
        BuildChannelStereoLayout(layout.mData.mConfig.mBytes, layout);
    }
    void TearDown() override
    {
        // The reset takes no object, so the table it restores is not owned by this fixture.
        // Without it the linked pair and the four groups could carry over into the next test.
        ResetChannelConfigTable();
        SystemFixture::TearDown();
    }
    // Points into the live record, so each use sees the current state and a write through it acts
    // as if the key had been stored before.
    sNVSoftKey* Keys() { return mSystem->GetNVData()->mData.mSoftKeys; }
    sNVSoftRotary* Rotaries() { return mSystem->GetNVData()->mData.mSoftRotaries; }
    void Send(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        mConsole->SendFromConsole(dest, param, channel, mix, value);
    }
};

TEST_F(SoftKeyRecipientTest, ValidityTableOneRowPerType)
{
    struct Case {
        UBYTE type;
        // An empty optional means that the type has no such case: nothing is refused for an
        // unassigned key, and nothing is accepted for a type such as 29. The pair holds value
        // before sub, while IsSoftKeyValid takes sub before value.
        std::optional<std::pair<UWORD, UBYTE>> valid;   // (value, sub)
        std::optional<std::pair<UWORD, UBYTE>> invalid; // (value, sub)
    };
    using VS = std::pair<UWORD, UBYTE>;
    // Most rows sit on a limit, such as scene 299 against 300. Where both pairs share a value, the
    // sub type decides: Go accepts 299 with sub 4 but not 3, and Next accepts 10 with sub 0 but
    // not 4. The channel rows depend on the layout from SetUp, where groups 72 to 75 exist;
    // changing that layout changes the expected results.
    const Case cases[] = {
        {SOFTKEY_UNASSIGNED, VS{999, 9}, {}},
        {SOFTKEY_CHANNEL_MUTE, VS{2, 5}, VS{1, 0}}, // 1 is the second channel of a linked pair
        {SOFTKEY_MUTE_GROUP_MUTE, VS{31, 0}, VS{32, 0}},
        {SOFTKEY_DCA_MUTE, VS{7, 0}, VS{8, 0}},
        {SOFTKEY_TAP_TEMPO, VS{11, 3}, VS{11, 0}},
        {SOFTKEY_RECALL_SCENE, VS{299, 0}, VS{299, 1}},
        {SOFTKEY_SCENE_STORE_CURRENT, VS{0, 0}, VS{300, 0}},
        {SOFTKEY_SCENE_RECALL_GO, VS{299, 4}, VS{299, 3}},
        {SOFTKEY_SCENE_NEXT, VS{10, 0}, VS{10, 4}},
        {SOFTKEY_SCENE_PREVIOUS, VS{10, 0}, VS{300, 0}},
        {SOFTKEY_CHANNEL_PAFL, VS{75, 0}, VS{76, 0}}, // only four groups exist
        {SOFTKEY_DCA_PAFL, VS{7, 0}, VS{8, 0}},
        {SOFTKEY_PAFL_CLEAR, VS{500, 7}, {}},
        {SOFTKEY_STEREO_PLAY, VS{5, 0}, VS{6, 0}},
        {SOFTKEY_STEREO_RECORD, VS{5, 0}, VS{6, 0}},
        {SOFTKEY_MULTITRACK_PLAY_REC, VS{5, 0}, VS{6, 0}},
        {SOFTKEY_MMC, VS{5, 0}, VS{6, 0}},
        {SOFTKEY_DAW_CONTROL, VS{1, 0}, VS{2, 0}},
        {SOFTKEY_TALK, VS{500, 7}, {}},
        {SOFTKEY_MIX_SELECT, VS{72, 0}, VS{71, 0}}, // 71 exists (an FX return) but is no mix
        {SOFTKEY_GLOBAL_TAP_TEMPO, VS{500, 7}, {}},
        {SOFTKEY_AMM_IN_OUT, VS{1, 0}, VS{2, 0}},
        {SOFTKEY_AMM_CHANNEL_ON_OFF, VS{47, 0}, VS{48, 0}},
        {SOFTKEY_MIDI_NOTE_ON_OFF, VS{127, 15}, VS{127, 16}},
        {SOFTKEY_MIDI_PROGRAM_CHANGE, VS{0, 0}, VS{128, 0}},
        {SOFTKEY_DCA_SPILL, VS{255, 0}, VS{8, 0}},
        {SOFTKEY_STRIP_SELECT, {}, VS{0, 0}},
        {SOFTKEY_SET_DUV_BYPASS, {}, VS{0, 0}},
        {SOFTKEY_GEQ_FADER_FLIP, {}, VS{0, 0}},
        {29, {}, VS{0, 0}},
        {30, {}, VS{0, 0}},
        {31, VS{65535, 255}, {}},
        {32, {}, VS{0, 0}},
        {255, {}, VS{0, 0}},
    };
    for (const Case& c : cases) {
        if (c.valid) {
            EXPECT_TRUE(IsSoftKeyValid(c.type, c.valid->second, c.valid->first)) << int(c.type);
        }
        if (c.invalid) {
            EXPECT_FALSE(IsSoftKeyValid(c.type, c.invalid->second, c.invalid->first)) << int(c.type);
        }
    }
    EXPECT_FALSE(IsSoftKeyValid(SOFTKEY_CHANNEL_MUTE, 0, 122)); // beyond the layout table
    // Spill accepts 7 and, apart from that range, 255, while the table shows 8 refused. A plain
    // upper limit would therefore not describe this type.
    EXPECT_TRUE(IsSoftKeyValid(SOFTKEY_DCA_SPILL, 0, 7));
}

TEST_F(SoftKeyRecipientTest, ShowRecallUnassignsEveryInvalidKeyAndKeepsItsFurtherBytes)
{
    struct Case {
        KeyFields key;
        bool survives;
    };
    // The group mute on 73 survives only because the recall rebuilds the layout from the live
    // record, in which SetUp put four groups. Entry 71 is an existing channel but no mix, so that
    // key is cleared.
    const Case cases[] = {
        {{299, SOFTKEY_RECALL_SCENE, 0}, true},  {{300, SOFTKEY_RECALL_SCENE, 0}, false},
        {{299, SOFTKEY_RECALL_SCENE, 1}, false}, {{71, SOFTKEY_MIX_SELECT, 0}, false},
        {{255, SOFTKEY_DCA_SPILL, 0}, true},     {{73, SOFTKEY_CHANNEL_MUTE, 2}, true},
        {{0, SOFTKEY_STRIP_SELECT, 0}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each key gets its own marker in mWord, 0xA0A0A0A0 plus its index, so that a lost,
        // swapped or zeroed word shows up.
        Keys()[i] = {cases[i].key.value, cases[i].key.type, cases[i].key.sub, 0xA0A0A0A0u + unsigned(i)};
    }
    // Other update kinds leave the keys alone.
    mSystem->BroadcastNVUpdate(2, 1);
    // Key 1 holds scene 300, which the recall notice below does clear, so finding it intact proves
    // that kind 2 ran no clean-up.
    EXPECT_EQ(KeyFieldsOf(Keys()[1]), cases[1].key);

    // Kind 1 is the show recall. An invalid key gets value, type and sub set to 0, which is the
    // unassigned state, and mWord stays in both cases.
    mSystem->BroadcastNVUpdate(1, 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const KeyFields expected = cases[i].survives ? cases[i].key : KeyFields{0, 0, 0};
        EXPECT_EQ(KeyFieldsOf(Keys()[i]), expected) << i;
        EXPECT_EQ(Keys()[i].mWord, 0xA0A0A0A0u + unsigned(i)) << i;
    }
    // Keys never assigned stay Unassigned.
    EXPECT_EQ(KeyFieldsOf(Keys()[31]), (KeyFields{0, 0, 0}));
}

TEST_F(SoftKeyRecipientTest, AssignmentMessagesWriteTheWholeKeyAndInformItsChannel)
{
    // All bits are set beforehand, so the zero expected below proves that an assignment overwrites
    // this word too, unlike the clean-up after a recall.
    Keys()[3].mWord = 0xFFFFFFFF;
    InformProbe key3(DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, 3);
    InformProbe key4(DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, 4);

    // The type travels in the mix byte and the value word depends on it. A scene recall uses the
    // whole word, 0x012B = 299, with sub 0.
    Send(DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, 3, SOFTKEY_RECALL_SCENE, 0x012B);
    EXPECT_EQ(KeyFieldsOf(Keys()[3]), (KeyFields{299, SOFTKEY_RECALL_SCENE, 0}));
    EXPECT_EQ(Keys()[3].mWord, 0u);
    // For a channel mute the word is split: the high byte 0x07 is the channel and the low byte
    // 0x02 the sub type.
    Send(DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, 4, SOFTKEY_CHANNEL_MUTE, 0x0702);
    EXPECT_EQ(KeyFieldsOf(Keys()[4]), (KeyFields{7, SOFTKEY_CHANNEL_MUTE, 2}));
    EXPECT_EQ(key3.Count(), 1);
    EXPECT_EQ(key4.Count(), 1);

    // A press is told, nothing stored; other params and keys beyond 31 change nothing and tell nobody.
    InformProbe press(DEST_SOFTKEY, PARAM_SOFTKEY_PRESS, 4);
    InformProbe other(DEST_SOFTKEY, 14, 4);
    Send(DEST_SOFTKEY, PARAM_SOFTKEY_PRESS, 4, 0, 1);
    Send(DEST_SOFTKEY, 14, 4, 9, 9);
    EXPECT_EQ(press.Count(), 1);
    EXPECT_EQ(other.Count(), 0);
    // Both arrays are copied before the two refused messages. Comparing the rotaries as well would
    // reveal a write that missed the keys and landed there.
    const auto before = std::vector<sNVSoftKey>(Keys(), Keys() + 32);
    const auto rotariesBefore = std::vector<sNVSoftRotary>(Rotaries(), Rotaries() + 32);
    Send(DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, 32, SOFTKEY_TALK, 0);
    Send(DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, 255, SOFTKEY_TALK, 0);
    EXPECT_EQ(std::memcmp(before.data(), Keys(), 32 * sizeof(sNVSoftKey)), 0);
    EXPECT_EQ(std::memcmp(rotariesBefore.data(), Rotaries(), 32 * sizeof(sNVSoftRotary)), 0);
    // Key 4 still holds its earlier assignment, so neither the press nor param 14, both sent to
    // channel 4, altered it.
    EXPECT_EQ(KeyFieldsOf(Keys()[4]), (KeyFields{7, SOFTKEY_CHANNEL_MUTE, 2}));
}

TEST_F(SoftKeyRecipientTest, ReadsHandOutTheKeyRecordAndMessagesRoundTrip)
{
    cRecipientBase* recipient = mSystem->GetRecipient(DEST_SOFTKEY);
    const void* data = nullptr;
    // The return value is 0 for an assignment; the key itself is handed out as a pointer into the
    // live record, not as a copy.
    EXPECT_EQ(recipient->GetNVValueForParam(9, 0, PARAM_SOFTKEY_ASSIGN, &data), 0u);
    EXPECT_EQ(data, &Keys()[9]);
    // Cleared first, because a refused read leaves the pointer as it was. Without this the address
    // of key 9 would remain and the check for null would fail.
    data = nullptr;
    recipient->GetNVValueForParam(32, 0, PARAM_SOFTKEY_ASSIGN, &data);
    recipient->GetNVValueForParam(9, 0, PARAM_SOFTKEY_PRESS, &data);
    EXPECT_EQ(data, nullptr);

    // One key per packing: 299 needs more than a byte and has no sub type, while 17 with sub 3
    // needs both halves of the value word.
    for (const sNVSoftKey& key : {sNVSoftKey{299, SOFTKEY_RECALL_SCENE, 0, 0}, sNVSoftKey{17, SOFTKEY_MMC, 3, 0}}) {
        cCMNetMessage message = SystemFixture::ParamMessage(DEST_SOFTKEY, 0, 0, 0, 0, DEST_SOFTKEY);
        // Writes the key and its channel 12 into the payload, so that sending the message tests
        // packing and unpacking against each other.
        cSoftKeyRecipient::FillSoftKeyMessage(key, 12, message.GetData());
        mConsole->SendFromConsole(message);
        EXPECT_FALSE(Keys()[12] != key) << int(key.mType);
    }

    // The two keys differ only in mWord, which neither comparison looks at, so they count as equal
    // until the sub type changes.
    sNVSoftKey a{5, 1, 2, 0x11111111};
    sNVSoftKey b{5, 1, 2, 0x22222222};
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(SoftKeyAssignmentDiffers(a, b));
    b.mSubType = 3;
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(SoftKeyAssignmentDiffers(a, b));
    // The destination comes first: a takes the sub type 3 from b but keeps its own mWord.
    CopySoftKeyAssignment(a, b);
    EXPECT_EQ(a.mSubType, 3);
    EXPECT_EQ(a.mWord, 0x11111111u);
}

TEST_F(SoftKeyRecipientTest, NameTablesGiveTextsAndLogBeyondTheirRange)
{
    struct Case {
        std::function<const char*(UBYTE)> table;
        UBYTE index;
        const char* text;
        const char* log;
    };
    // Each table is read near or at its last text and just past it. The transport table is filled
    // only in part: types 6 and 29 give an empty text silently and only 30 is logged, with the
    // same wording as the type table uses. The rotary table likewise has an empty text at 17 and
    // logs from 18. Out of range gives an empty string, not a null pointer.
    const Case cases[] = {
        {cSoftKeyRecipient::SoftKeyTypeStringFromType, 0, "Unassigned", nullptr},
        {cSoftKeyRecipient::SoftKeyTypeStringFromType, 15, "Multitrack Play/Rec", nullptr},
        {cSoftKeyRecipient::SoftKeyTypeStringFromType, 28, "GEQ Fader Flip", nullptr},
        {cSoftKeyRecipient::SoftKeyTypeStringFromType, 29, "", "TypeStringFromType(29) Arg too large"},
        {cSoftKeyRecipient::SoftKeyMMCStringFromIndex, 5, "Record", nullptr},
        {cSoftKeyRecipient::SoftKeyMMCStringFromIndex, 6, "", "SoftKeyMMCStringFromIndex(6) Arg too large"},
        {cSoftKeyRecipient::SoftKeyDAWStringFromIndex, 1, "Bank Down", nullptr},
        {cSoftKeyRecipient::SoftKeyDAWStringFromIndex, 2, "", "SoftKeyDAWStringFromIndex(2) Arg too large"},
        {cSoftKeyRecipient::SoftKeySUBStringFromIndex, 3, "Left & Right", nullptr},
        {cSoftKeyRecipient::SoftKeySUBStringFromIndex, 5, "", "SoftKeySUBStringFromIndex(5) Arg too large"},
        {cSoftKeyRecipient::SoftKeyTransportStringFromType, 2, "Play / Pause", nullptr},
        {cSoftKeyRecipient::SoftKeyTransportStringFromType, 6, "", nullptr},
        {cSoftKeyRecipient::SoftKeyTransportStringFromType, 29, "", nullptr},
        {cSoftKeyRecipient::SoftKeyTransportStringFromType, 30, "", "TypeStringFromType(30) Arg too large"},
        {cSoftRotaryRecipient::SoftRotaryTypeStringFromType, 16, "PAFL Listen Level", nullptr},
        {cSoftRotaryRecipient::SoftRotaryTypeStringFromType, 17, "", nullptr},
        {cSoftRotaryRecipient::SoftRotaryTypeStringFromType, 18, "", "SoftRotaryTypeStringFromType(18) Arg too large"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_STREQ(c.table(c.index), c.text) << c.text;
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{}) << c.text;
    }
}

TEST_F(SoftKeyRecipientTest, RotarySettingsAreStoredFromAnEightByteMessage)
{
    // A marker that must survive: unlike a key assignment, a rotary message replaces the four
    // settings and leaves this word alone.
    Rotaries()[6].mWord = 0x12345678;
    // The probe listens on channel 0 although the message is for rotary 6, so a settings change is
    // told on channel 0 and not per rotary.
    InformProbe probe(DEST_SOFTROTARY, PARAM_SOFTROTARY_SETTINGS, 0);
    sNVSoftRotary wanted{};
    const UBYTE settings[4] = {3, 4, 5, 6};
    std::memcpy(wanted.mSettings, settings, 4);
    // Only the two leading destination bytes are set here; the other six start at 0 and
    // FillSoftRotaryMessage supplies the rest.
    UBYTE payload[8] = {DEST_SOFTROTARY, DEST_SOFTROTARY};
    cSoftRotaryRecipient::FillSoftRotaryMessage(wanted, 6, payload);
    mConsole->SendFromConsole(cCMNetMessage(payload, 8, MV_MT_PARAM, true));

    EXPECT_EQ(std::memcmp(Rotaries()[6].mSettings, settings, 4), 0);
    EXPECT_EQ(Rotaries()[6].mWord, 0x12345678u);
    // Equal although mWord is 0 in wanted and 0x12345678 in the record, so the comparison does not
    // look at that word.
    EXPECT_FALSE(Rotaries()[6] != wanted);
    EXPECT_EQ(probe.Count(), 1);
    const void* data = nullptr;
    mSystem->GetRecipient(DEST_SOFTROTARY)->GetNVValueForParam(6, 0, PARAM_SOFTROTARY_SETTINGS, &data);
    EXPECT_EQ(data, &Rotaries()[6]);

    // Rotary 32 and a 7-byte message are refused; other params are ignored.
    const auto before = std::vector<sNVSoftRotary>(Rotaries(), Rotaries() + 32);
    // Byte 3 is the rotary number; 31 is the last one.
    payload[3] = 32;
    mConsole->SendFromConsole(cCMNetMessage(payload, 8, MV_MT_PARAM, true));
    // Rotary 7 is within range again, so the length of 7 bytes is the only reason left for the
    // refusal. The fourth setting needs the eighth byte.
    payload[3] = 7;
    mConsole->SendFromConsole(cCMNetMessage(payload, 7, MV_MT_PARAM));
    // Byte 2 is the param. The message is otherwise complete and in range, so the param alone
    // makes the recipient ignore it.
    payload[2] = 13;
    mConsole->SendFromConsole(cCMNetMessage(payload, 8, MV_MT_PARAM, true));
    EXPECT_EQ(std::memcmp(before.data(), Rotaries(), 32 * sizeof(sNVSoftRotary)), 0);
    EXPECT_EQ(probe.Count(), 1);

    // The name is no part of the comparison either; only a changed setting makes two rotaries
    // differ.
    sNVSoftRotary other = wanted;
    std::memset(other.mName, 'x', sizeof other.mName);
    EXPECT_FALSE(other != wanted);
    other.mSettings[3] = 9;
    EXPECT_TRUE(other != wanted);
}
