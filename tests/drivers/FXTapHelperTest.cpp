// FX tap helper over the real FX program definitions: the slots of the tap-delay programs' BPM and
// tap-time parameters, the unit guard and the missing-key fallback.
#include "FXTapHelper.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Checks the tap helper against the real program table: each index the helper returns is looked up
// again with GetFXProgramParamSlot, and the keys found there are compared with the expected ones.
// Prog turns plain numbers into the program enum so that the case tables can hold integers.
// LogCapture records what the helper logs, which lets a test tell a silent zero from a reported
// one.
eMVFXProgType Prog(std::uint32_t type)
{
    return static_cast<eMVFXProgType>(type);
}

} // namespace

TEST(FXTapHelper, SlotsCarryTheKeysOfTheTapDelayPrograms)
{
    struct sCase {
        std::uint32_t mProg;
        bool mLeft;
        std::uint32_t mBpmType;
        std::uint32_t mTapType;
        std::uint32_t mSubType;
    };
    // The two sides of a program share both parameter types and differ in the subtype alone: for
    // program 21 the BPM slot is 123/50 on the left and 123/51 on the right.
    const sCase cases[] = {
        {21, true, 123, 115, 50},
        {21, false, 123, 115, 51},
        {22, true, 137, 128, 52},
        {22, false, 137, 128, 53},
    };
    LogCapture log;
    for (const sCase& c : cases) {
        // 0 and 11 are the ends of the accepted unit range; the next test shows that 12 is
        // refused.
        for (UBYTE unit : {UBYTE(0), UBYTE(11)}) {
            const UWORD bpm = cFXTapHelper::GetBpmDelayParameter(Prog(c.mProg), unit, c.mLeft);
            const UWORD tap = cFXTapHelper::GetTapDelayParameter(Prog(c.mProg), unit, c.mLeft);
            const sMVFXParamSlot bpmSlot = GetFXProgramParamSlot(c.mProg, bpm);
            const sMVFXParamSlot tapSlot = GetFXProgramParamSlot(c.mProg, tap);
            EXPECT_EQ(bpmSlot.mParamType, c.mBpmType) << c.mProg << " left " << c.mLeft;
            EXPECT_EQ(bpmSlot.mSubType, c.mSubType) << c.mProg << " left " << c.mLeft;
            EXPECT_EQ(tapSlot.mParamType, c.mTapType) << c.mProg << " left " << c.mLeft;
            EXPECT_EQ(tapSlot.mSubType, c.mSubType) << c.mProg << " left " << c.mLeft;
        }
    }
    EXPECT_NE(cFXTapHelper::GetBpmDelayParameter(Prog(21), 0, true),
              cFXTapHelper::GetBpmDelayParameter(Prog(21), 0, false));
    EXPECT_TRUE(log.Texts().isEmpty());
}

TEST(FXTapHelper, InvalidUnitsOtherProgramsAndMissingKeysGiveSlotZero)
{
    LogCapture log;
    EXPECT_EQ(cFXTapHelper::GetBpmDelayParameter(Prog(21), 12, true), 0);
    EXPECT_EQ(log.Texts(), QStringList{"FXUnit 12 is not valid"});

    log.Clear();
    EXPECT_EQ(cFXTapHelper::GetTapDelayParameter(Prog(20), 0, true), 0);
    EXPECT_EQ(cFXTapHelper::GetBpmDelayParameter(Prog(30), 3, false), 0);
    EXPECT_TRUE(log.Texts().isEmpty()) << "a program without tap delay is not an error";

    // 137/52 is a key of program 22, so a search in program 21 finds no slot.
    EXPECT_EQ(
        cFXTapHelper::GetParameterIndex(Prog(21), static_cast<eMVFXParamType>(137), static_cast<eMVFXParamSubType>(52)),
        0);
    EXPECT_EQ(log.Texts(), QStringList{"GetParameterIndex ProgramType:21 ParameterType:137 ParameterSubType:52"});
}

TEST(FXTapHelper, TapDelayProgramsAndTapLimits)
{
    // 20 and 23 sit directly beside the two tap-delay programs and catch a range that is one too
    // wide.
    for (std::uint32_t type : {0u, 20u, 23u, 30u, 51u})
        EXPECT_FALSE(cFXTapHelper::IsTapDelayProgType(Prog(type))) << type;
    EXPECT_TRUE(cFXTapHelper::IsTapDelayProgType(Prog(21)));
    EXPECT_TRUE(cFXTapHelper::IsTapDelayProgType(Prog(22)));
    EXPECT_EQ(cFXTapHelper::GetTapTempoMin(), 5);
    EXPECT_EQ(cFXTapHelper::GetTapTempoMax(), 2700);
}
