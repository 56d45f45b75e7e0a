// The FX recipient in slot 23 of the real system: unit slots and words, the 32-bit globals, ranges,
// the factory rack and the class and slot look-ups.
#include "FXRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

// Sends messages through the system, then compares the live record, the recipient's getter and the
// subscribers that were told.
class FXRecipientTest : public SystemFixture
{
protected:
    cRecipientBase* FX() const { return mSystem->GetRecipient(DEST_FX); }
    // Gives writable access to the live record, which tests use both to check fields and to spoil
    // them before a reset.
    sNVData& Live() const { return mSystem->GetNVData()->mData; }

    void Send(cCMNetMessage message) { mSystem->SendLocalMessage(message, nullptr); }
};

TEST_F(FXRecipientTest, UnitParametersStoreTheirWordAndTellTheUnitsSubscribers)
{
    struct Case {
        UBYTE param;
        UBYTE unit;
        UBYTE slot;
        UWORD value;
        // Points into the live record, so reading it after the message shows the stored word.
        const UWORD* field;
    };
    // The slot matters for the parameter value alone; the two unit words have one field per unit
    // and are sent with slot 0.
    const Case cases[] = {
        {PARAM_FX_PARAM_VALUE, 3, 71, 0x8123, &Live().mFXUnits[3].mParams[71]},
        {PARAM_FX_PARAM_VALUE, 15, 0, 0x0042, &Live().mFXUnits[15].mParams[0]},
        {PARAM_FX_UNIT_WORD_168, 7, 0, 0x3000, &Live().mFXUnits[7].mGainRangeParam13},
        {PARAM_FX_UNIT_WORD_166, 7, 0, 0x4000, &Live().mFXUnits[7].mGainRangeParam14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << int(c.param) << " unit " << int(c.unit));
        RecordingObject onUnit, onOtherUnit;
        mSystem->AddToInformList(&onUnit, DEST_FX, c.param, c.unit);
        // Subscribes to a unit that is sure to differ from the one under test: unit 0, or unit 1
        // when the case itself uses 0.
        mSystem->AddToInformList(&onOtherUnit, DEST_FX, c.param, 0 == c.unit ? 1 : 0);

        Send(ParamMessage(DEST_FX, c.param, c.unit, c.slot, c.value));

        EXPECT_EQ(*c.field, c.value);
        EXPECT_EQ(FX()->GetNVValueForParam(c.unit, c.slot, c.param, nullptr), c.value);
        EXPECT_EQ(onUnit.mInformed, 1);
        EXPECT_EQ(onOtherUnit.mInformed, 0);
        // The recording objects end with this pass of the loop, so they have to leave the inform
        // lists first.
        mSystem->RemoveFromInformList(&onUnit, DEST_FX, c.param, c.unit);
        mSystem->RemoveFromInformList(&onOtherUnit, DEST_FX, c.param, 0 == c.unit ? 1 : 0);
    }
}

TEST_F(FXRecipientTest, GlobalsAre32BitParametersWithoutChannel)
{
    struct Case {
        UBYTE param;
        // The whole value as sent. The field may keep just its lowest bytes, which is what the
        // stored column shows.
        std::uint32_t value; // bytes 3 to 6
        ULONG stored;
    };
    // The delay keeps the low 16 bits: 0xABCD0A8C gives 0x0A8C, which is 2700. The key and the
    // scale keep the low byte, so 0x12345607 gives 7 and 0x00000102 gives 2.
    const Case cases[] = {
        {PARAM_FX_GLOBAL_DELAY_TIME, 0x000001F4, 500},  // F4 01 00 00
        {PARAM_FX_GLOBAL_DELAY_TIME, 0xABCD0A8C, 2700}, // only bytes 3 and 4 are the delay
        {PARAM_FX_GLOBAL_KEY, 0x12345607, 7},
        {PARAM_FX_GLOBAL_SCALE, 0x00000102, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << int(c.param) << " value " << c.value);
        RecordingObject onChannel0, onByte3;
        mSystem->AddToInformList(&onChannel0, DEST_FX, c.param, 0);
        // Byte 3 is part of the value here, not a channel. For 0x000001F4 it is 0xF4, so a
        // subscriber on channel 244 would be told if it were taken for one. The low byte is
        // nonzero in each case, which keeps this subscription apart from channel 0.
        mSystem->AddToInformList(&onByte3, DEST_FX, c.param, UBYTE(c.value));

        Send(Param32Message(DEST_FX, c.param, c.value));

        EXPECT_EQ(FX()->GetNVValueForParam(0, 0, c.param, nullptr), c.stored);
        EXPECT_EQ(onChannel0.mInformed, 1) << "a 32-bit parameter is told on channel 0";
        EXPECT_EQ(onByte3.mInformed, 0);
        mSystem->RemoveFromInformList(&onChannel0, DEST_FX, c.param, 0);
        mSystem->RemoveFromInformList(&onByte3, DEST_FX, c.param, UBYTE(c.value));
    }
    // The later of the two delay cases is the one that remains, so 2700 has replaced 500.
    EXPECT_EQ(Live().mFXGlobals.mDelayTime, 2700);
    EXPECT_EQ(Live().mFXGlobals.mKey, 7);
    EXPECT_EQ(Live().mFXGlobals.mScale, 2);
}

TEST_F(FXRecipientTest, ParametersWithoutAFieldAreNeitherStoredNorTold)
{
    // The whole live record is kept, so a write to an unexpected place is found as well.
    std::vector<UBYTE> before(sizeof(sNVData));
    std::memcpy(before.data(), &Live(), before.size());
    for (UBYTE param : {UBYTE(15), UBYTE(11), UBYTE(19), UBYTE(21)}) {
        RecordingObject onChannel, onAll;
        // One object listens on channel 2, the channel of the message, and the other on all
        // channels, so both ways of being told are covered.
        FX()->AddToInformList(&onChannel, param, 2);
        FX()->AddToAllChannelInformList(&onAll, param);
        LogCapture log;

        Send(ParamMessage(DEST_FX, param, 2, 3, 0x1234));

        EXPECT_EQ(onChannel.mInformed + onAll.mInformed, 0) << int(param);
        // Such a parameter is ignored without a log message.
        EXPECT_TRUE(log.Texts().isEmpty());
        EXPECT_EQ(FX()->GetNVValueForParam(2, 3, param, nullptr), 0u);
        FX()->RemoveFromInformList(&onChannel, param, 2);
        FX()->RemoveFromAllChannelInformList(&onAll, param);
    }
    // One comparison after the loop covers the messages of all four parameters.
    EXPECT_EQ(std::memcmp(before.data(), &Live(), before.size()), 0);
}

TEST_F(FXRecipientTest, RangesOfTheUnitWordsAndGlobals)
{
    // A range of 0 to 0 does not mean that the parameter has no field: PARAM_FX_PARAM_VALUE gives
    // it here, as does 15, which stores nothing.
    const std::tuple<UBYTE, ULONG, ULONG> cases[] = {
        {PARAM_FX_PARAM_VALUE, 0, 0},
        {PARAM_FX_UNIT_WORD_168, 0x2600, 0x8000},
        {PARAM_FX_UNIT_WORD_166, 0x2600, 0x8000},
        {PARAM_FX_GLOBAL_DELAY_TIME, 5, 2700},
        {PARAM_FX_GLOBAL_KEY, 0, 11},
        {PARAM_FX_GLOBAL_SCALE, 0, 2},
        {15, 0, 0},
    };
    for (const auto& [param, min, max] : cases) {
        // The minimum is in the low 32 bits and the maximum in the high 32. For the delay time
        // that is 2700 shifted left by 32, plus 5.
        const ULONG range = FX()->GetParamRange(param, 0, 0);
        EXPECT_EQ(range & 0xFFFFFFFFu, min) << int(param);
        EXPECT_EQ(range >> 32, max) << int(param);
    }
    EXPECT_TRUE(FX()->IsParam32Bit(PARAM_FX_GLOBAL_DELAY_TIME));
    EXPECT_TRUE(FX()->IsParam32Bit(PARAM_FX_GLOBAL_SCALE));
    EXPECT_FALSE(FX()->IsParam32Bit(PARAM_FX_UNIT_WORD_166));
    EXPECT_FALSE(FX()->IsParam32Bit(19));
}

TEST_F(FXRecipientTest, ResetLoadsTheFactoryRackWithEachProgramsDefaults)
{
    // The pattern makes a byte that the reset does not write show up in the full comparison below.
    for (sNVFXPreset& unit : Live().mFXUnits)
        std::memset(&unit, 0x5A, sizeof unit);
    Live().mFXGlobals = {1234, 9, 2};

    FX()->ResetToDefaults();

    // Eight entries are given for sixteen units. The language fills the rest with program 0 and a
    // null name, so units 8 to 15 are expected to be empty.
    const std::pair<UBYTE, const char*> factory[16] = {
        {0, ""},
        {22, "Stereo Tap Kraft"},
        {6, "Flange Jangle"},
        {8, "ADT Classic"},
        {12, "Phaser Classic"},
        {11, "Gated Big Pan"},
        {7, "Chorus Bright"},
        {9, "SymphonicVox"},
    };
    for (std::size_t u = 0; u < 16; ++u) {
        SCOPED_TRACE(testing::Message() << "unit " << u);
        // Starting from zeros requires the reset to clear the rest of the name and the fields not
        // set below.
        sNVFXPreset expected{};
        // The null name of units 8 to 15 becomes an empty string, since strlen must not be given
        // null.
        const char* name = factory[u].second ? factory[u].second : "";
        expected.mProgType = factory[u].first;
        std::memcpy(expected.mName, name, std::strlen(name));
        // Each slot at its program's default, so that every unit holds values in range.
        for (std::size_t slot = 0; slot < NVImage::kNumFXParams; ++slot)
            expected.mParams[slot] = GetFXProgramSlotDefault(expected.mProgType, std::uint32_t(slot));
        EXPECT_EQ(std::memcmp(&Live().mFXUnits[u], &expected, sizeof expected), 0);
        // The program type is also read through the system's own parameter, which has to agree
        // with the record.
        EXPECT_EQ(mSystem->GetNVValueForParam(UWORD(u), 0, cCMNet2System::kParamFXProgType, nullptr), factory[u].first);
    }
    EXPECT_EQ(Live().mFXGlobals.mDelayTime, 500);
    EXPECT_EQ(Live().mFXGlobals.mKey, 0);
    EXPECT_EQ(Live().mFXGlobals.mScale, 0);
}

TEST_F(FXRecipientTest, UnitNamesHoldAtMost18Characters)
{
    sNVFXPreset unit;
    std::memset(&unit, 0x5A, sizeof unit);
    // The text has 22 characters. The first 18 are kept and byte 19 is the terminator.
    cFXRecipient::SetFXUnitName(unit, "A name of twenty-two c");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(unit.mName), 19), std::string("A name of twenty-t\0", 19));
    cFXRecipient::SetFXUnitName(unit, "Short");
    // A shorter name must clear the remains of the longer one, so the 14 bytes after its five
    // letters are compared too.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(unit.mName), 19),
              std::string("Short\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 19));
    EXPECT_EQ(unit.mProgType, 0x5A) << "only the name changes";
}

TEST_F(FXRecipientTest, ClassOfEachProgramType)
{
    struct Case {
        std::uint32_t progType;
        eFXClassType cls;
        const char* name; // null: none
        bool logs;
    };
    // An empty rack comes back in two ways: silently for programs 0 and 51, and with a log message
    // for 14 and 52. Program 37 has a class but no name, so its look-up gives null, which callers
    // must expect.
    const Case cases[] = {
        {30, FXCT_VOCAL_TUNER, "Vocal Tuner", false},
        {2, FXCT_REVERBS, "Reverbs", false},
        {12, FXCT_MODULATORS, "Modulators", false},
        {19, FXCT_MULTI_BAND_COMP, "Multi Band Comp", false},
        {49, FXCT_ESSENTIAL_SPACES, "Essential Spaces", false},
        {50, FXCT_ESSENTIAL_PLATE, "Essential Plate", false},
        {45, FXCT_RHYTHM_DELAY, "Rhythm Delay", false},
        {34, FXCT_VOCAL_HARMONISER_4, "Vocal Harmoniser 4", false},
        {37, FXCT_MIDI_HARMONISER, nullptr, false},
        {0, FXCT_EMPTY_RACK, "Empty Rack", false},
        {51, FXCT_EMPTY_RACK, "Empty Rack", false},
        {14, FXCT_EMPTY_RACK, "Empty Rack", true},
        {52, FXCT_EMPTY_RACK, "Empty Rack", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "program " << c.progType);
        LogCapture log;
        EXPECT_EQ(cFXRecipient::FXClassTypeFromProgType(eMVFXProgType(c.progType)), c.cls);
        const QStringList expectedLog =
            c.logs ? QStringList{QString("Unknown ProgType:%1, returning FXCT_EMPTY_RACK").arg(c.progType)}
                   : QStringList{};
        // The log is compared before the name look-up below, so messages from that call play no
        // part.
        EXPECT_EQ(log.Texts(), expectedLog);
        const char* name = cFXRecipient::FXClassNameFromProgType(eMVFXProgType(c.progType));
        if (c.name)
            EXPECT_STREQ(name, c.name);
        else
            EXPECT_EQ(name, nullptr);
    }
}

TEST_F(FXRecipientTest, ParameterIndexIsTheFirstSlotOfTheParameterType)
{
    // Slot 0 is both a real answer, as for 22 and 128, and the answer for a missing parameter, as
    // for 22 and 999. The log message is what separates them.
    const std::tuple<std::uint32_t, std::uint32_t, UBYTE, const char*> cases[] = {
        {22, 137, 11, nullptr},
        {22, 128, 0, nullptr},
        {30, 151, 3, nullptr},
        {40, 114, 22, nullptr},
        {22, 999, 0, "Param 999 doesn't exist for ProgType 22"},
        {14, 1, 0, "Param 1 doesn't exist for ProgType 14"},
    };
    for (const auto& [program, param, slot, text] : cases) {
        LogCapture log;
        EXPECT_EQ(cFXRecipient::GetParameterIndexFromProgType(eMVFXProgType(program), eMVFXParamType(param)), slot)
            << program << "/" << param;
        // The whole log is compared, so a successful look-up must be silent and a failed one must
        // log exactly one message.
        EXPECT_EQ(log.Texts(), text ? QStringList{text} : QStringList{});
    }
}
