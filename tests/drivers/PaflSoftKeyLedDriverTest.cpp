// PAFL and soft-key LED driver: the console's LED state block, told through the real system, as QML
// lists; DCA PAFL blinking with the application's real flash timer, stepped by hand.
#include "LogCapture.h"
#include "MessageTypes.h"
#include "QtGlobalFlashTimer.h"
#include "QtPaflSoftKeyLedDriver.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>
#include <thread>
#include <vector>

namespace {

using tBlock = std::array<UBYTE, PaflLedBlock::kLength>;
using eFlash = cQtGlobalFlashTimer::eGlobalFlashState;

// Channel 9 is byte 9 / 8 = 1 and bit 9 % 8 = 1, so mask 0x02 in the second byte of both bit
// fields.
constexpr int kChannel = 9; // group 1, bit 1
// In the same byte as kChannel, with mask 0x04. It shows whether a change to one bit spills over
// to others of its group.
constexpr int kNeighbour = 10;

} // namespace

class PaflSoftKeyLedDriverTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        QMutexLocker lock(&mSystem->DataLock());
        // The driver is given a pointer to mTimer, so the timer must outlive it. The member order
        // and the reset in TearDown both see to that.
        mDriver = std::make_unique<cQtPaflSoftKeyLedDriver>(0, 122, &mTimer);
    }
    // The inner block frees the lock before the base class takes the system down, and the driver
    // is gone by then.
    void TearDown() override
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        ConsoleSystemFixture::TearDown();
    }

    // Sends the whole block each time. mBlock keeps its contents between sends, so a test changes
    // only the bytes it is about.
    void Send() { mConsole->SendFromConsole(cCMNetMessage(mBlock.data(), uint32_t(mBlock.size()), MV_MT_LAMPS)); }
    // Writes both bits of the channel, set or cleared, so one call gives its full state whatever
    // it was before. The other seven channels in each byte are kept.
    void SetPafl(int channel, bool pafl, bool dcaPafl)
    {
        const UBYTE bit = UBYTE(1u << (channel % 8));
        UBYTE& plain = mBlock[PaflLedBlock::kPaflBits + channel / 8];
        UBYTE& dca = mBlock[PaflLedBlock::kDcaPaflBits + channel / 8];
        plain = pafl ? plain | bit : plain & ~bit;
        dca = dcaPafl ? dca | bit : dca & ~bit;
    }
    int Pafl(int channel) const { return mDriver->paflProxies()->at(channel)->value(); }
    QColor Colour(int key) const { return mDriver->softKeyColorProxies()->at(key)->color(); }

    // The tests choose each phase through SetFlashState, so no result depends on elapsed time.
    cQtGlobalFlashTimer mTimer;
    std::unique_ptr<cQtPaflSoftKeyLedDriver> mDriver;
    tBlock mBlock{};
};

TEST_F(PaflSoftKeyLedDriverTest, ListsHaveOneItemPerChannelDcaAndSoftKeyAndStartDark)
{
    // Asserted, not just expected, because the loops below index the lists up to these counts.
    ASSERT_EQ(mDriver->paflProxies()->count(), 122);
    ASSERT_EQ(mDriver->dcaPaflProxies()->count(), 8);
    ASSERT_EQ(mDriver->softKeyColorProxies()->count(), 32);
    for (int channel = 0; channel < 122; ++channel)
        EXPECT_EQ(Pafl(channel), 0);
    for (int key = 0; key < 32; ++key)
        EXPECT_EQ(Colour(key), QColor(0, 0, 0, 0));
    EXPECT_EQ(mDriver->paflProxies()->at(0)->parent(), mDriver->paflProxies());
}

TEST_F(PaflSoftKeyLedDriverTest, PaflFollowsItsFlashPhase)
{
    // The phases of one cycle: both on, short off, both off.
    const std::array<eFlash, 3> cycle = {cQtGlobalFlashTimer::FLASH_STATE_BOTH_ON,
                                         cQtGlobalFlashTimer::FLASH_STATE_SHORT_OFF,
                                         cQtGlobalFlashTimer::FLASH_STATE_BOTH_OFF};
    // The field atOnce is the value right after the block arrives, before any flash step. Where a
    // DCA PAFL is involved it is 0 until the timer reaches a lit phase.
    const struct {
        const char* name;
        bool pafl;
        bool dcaPafl;
        int atOnce;
        std::array<int, 3> phases;
    } rows[] = {
        {"plain PAFL stays lit", true, false, 1, {1, 1, 1}},
        {"DCA PAFL only follows the short flash", false, true, 0, {1, 0, 0}},
        {"PAFL and DCA PAFL follow the long flash", true, true, 0, {1, 1, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetPafl(kChannel, row.pafl, row.dcaPafl);
        Send();
        EXPECT_EQ(Pafl(kChannel), row.atOnce);
        // The second round checks that a channel lights again when the cycle goes from both off
        // back to both on.
        for (int round = 0; round < 2; ++round) {
            for (std::size_t phase = 0; phase < cycle.size(); ++phase) {
                mTimer.SetFlashState(cycle[phase]);
                EXPECT_EQ(Pafl(kChannel), row.phases[phase]) << "phase " << phase;
                EXPECT_EQ(Pafl(kNeighbour), 0) << "a channel without PAFL in the same group stays dark";
            }
        }
        // Everything off before the next row.
        SetPafl(kChannel, false, false);
        // The cleared bits must reach the driver too, or the next row would start with this row's
        // blinking.
        Send();
        EXPECT_EQ(Pafl(kChannel), 0);
    }
}

TEST_F(PaflSoftKeyLedDriverTest, ClearingAGroupsDcaPaflStopsItsBlinking)
{
    // Channel 9 now follows the long flash and channel 10 the short one, so the group holds both
    // kinds of blinking.
    SetPafl(kChannel, true, true);
    SetPafl(kNeighbour, false, true);
    Send();
    mTimer.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_BOTH_ON);
    mTimer.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_SHORT_OFF);
    mTimer.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_BOTH_OFF);
    // Channel 9 must be dark here, or the check after the next block could not show that it is lit
    // again.
    ASSERT_EQ(Pafl(kChannel), 0);

    SetPafl(kChannel, true, false);
    SetPafl(kNeighbour, false, false);
    Send();
    // Lit by the block itself, without waiting for the next phase: the plain PAFL remains once the
    // DCA PAFL has gone.
    EXPECT_EQ(Pafl(kChannel), 1);
    EXPECT_EQ(Pafl(kNeighbour), 0);
    // A full cycle after the clearing. If the group were still being flashed, channel 9 would go
    // dark at both off.
    for (eFlash phase : {cQtGlobalFlashTimer::FLASH_STATE_BOTH_ON, cQtGlobalFlashTimer::FLASH_STATE_SHORT_OFF,
                         cQtGlobalFlashTimer::FLASH_STATE_BOTH_OFF}) {
        mTimer.SetFlashState(phase);
        EXPECT_EQ(Pafl(kChannel), 1);
        EXPECT_EQ(Pafl(kNeighbour), 0);
    }
}

TEST_F(PaflSoftKeyLedDriverTest, DcaPaflBitsLightTheDcaList)
{
    LogCapture log;
    mBlock[PaflLedBlock::kDcaPaflWord] = 0x05;     // DCAs 0 and 2
    mBlock[PaflLedBlock::kDcaPaflWord + 1] = 0x01; // bit 8: no such DCA
    Send();
    const std::vector<int> expected = {1, 0, 1, 0, 0, 0, 0, 0};
    std::vector<int> values;
    for (int dca = 0; dca < 8; ++dca)
        values.push_back(mDriver->dcaPaflProxies()->at(dca)->value());
    EXPECT_EQ(values, expected);
    EXPECT_EQ(log.Texts(), QStringList{"UpdateDcaPaflSlot DcaChannel too high! Ch:8 PaflState:1)"});

    // Bit 2 stays set while bit 0 is cleared, so DCA 0 must go dark without disturbing DCA 2.
    mBlock[PaflLedBlock::kDcaPaflWord] = 0x04;
    mBlock[PaflLedBlock::kDcaPaflWord + 1] = 0x00;
    Send();
    EXPECT_EQ(mDriver->dcaPaflProxies()->at(0)->value(), 0);
    EXPECT_EQ(mDriver->dcaPaflProxies()->at(2)->value(), 1);
}

TEST_F(PaflSoftKeyLedDriverTest, LedStatesGiveColours)
{
    // State 0 is white and not off. It is state 7 that gives the fully transparent colour the keys
    // also start with.
    const struct {
        UBYTE led;
        QColor colour;
    } rows[] = {
        {0, QColor("white")},  {1, QColor("cyan")},  {2, QColor("magenta")}, {3, QColor("blue")},
        {4, QColor("yellow")}, {5, QColor("green")}, {6, QColor("red")},     {7, QColor(0, 0, 0, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.led));
        // From another colour, so that every row is a change.
        mBlock[PaflLedBlock::kSoftKeyLeds + 4] = row.led == 1 ? 2 : 1;
        Send();
        mBlock[PaflLedBlock::kSoftKeyLeds + 4] = row.led;
        Send();
        EXPECT_EQ(Colour(4), row.colour);
    }
    EXPECT_EQ(QColor("green"), QColor(0, 128, 0)) << "the standard named colour";

    // States 8 and above keep the colour; the colour signal fires only on a change.
    mBlock[PaflLedBlock::kSoftKeyLeds + 4] = 5;
    Send();
    // Created after the change to green, so that change is not counted.
    QSignalSpy changed(mDriver->softKeyColorProxies()->at(4), &cQtColorProxy::colorChanged);
    // Each value differs from the byte sent before it, so the driver is offered a real change
    // every time and has to reject the state itself.
    for (UBYTE led : {UBYTE(9), UBYTE(8), UBYTE(255)}) {
        mBlock[PaflLedBlock::kSoftKeyLeds + 4] = led;
        Send();
        EXPECT_EQ(Colour(4), QColor("green")) << int(led);
    }
    EXPECT_EQ(changed.count(), 0);
    mBlock[PaflLedBlock::kSoftKeyLeds + 4] = 7;
    Send();
    EXPECT_EQ(Colour(4).alpha(), 0);
    EXPECT_EQ(changed.count(), 1);
    // Key 3 has had byte 0 in every block, which would be white, yet it keeps its starting colour.
    // An unchanged byte must therefore not update its key.
    EXPECT_EQ(Colour(3), QColor(0, 0, 0, 0)) << "other keys untouched";
}

TEST_F(PaflSoftKeyLedDriverTest, IndexesPastTheListsOnlyLog)
{
    LogCapture log;
    // Channel 122 is in the last watched byte, past the channel list.
    SetPafl(122, true, false);
    Send();
    // Called directly, as 32 is the first index past the 32 keys. The next call does the same with
    // 8 for the 8 DCAs.
    mDriver->UpdateSoftKeySlot(32, 1);
    mDriver->UpdateDcaPaflSlot(8, true);
    EXPECT_EQ(log.Texts(), (QStringList{"UpdatePaflSlot Channel too high! Ch:122 PaflState:1)",
                                        "UpdateSoftKeySlot Index too high! SoftKey:32 LedState:1)",
                                        "UpdateDcaPaflSlot DcaChannel too high! Ch:8 PaflState:1)"}));

    // A DCA PAFL in the last group: its channels past the list are named at each flash.
    log.Clear();
    // Channel 120 is bit 0 of byte 15, whose group covers 120 to 127. Only 120 and 121 are in the
    // list, so six channels are logged.
    SetPafl(120, false, true);
    Send();
    mTimer.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_SHORT_OFF);
    EXPECT_EQ(log.Texts(), (QStringList{"FlashChannelMatchingState Offset too large! (122)",
                                        "FlashChannelMatchingState Offset too large! (123)",
                                        "FlashChannelMatchingState Offset too large! (124)",
                                        "FlashChannelMatchingState Offset too large! (125)",
                                        "FlashChannelMatchingState Offset too large! (126)",
                                        "FlashChannelMatchingState Offset too large! (127)"}));
    mTimer.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_BOTH_ON);
    EXPECT_EQ(Pafl(120), 1);
    EXPECT_EQ(Pafl(121), 0);
}

TEST_F(PaflSoftKeyLedDriverTest, ChangesCrossFromTheSystemCallThreadToTheLists)
{
    // Both spies are in place before the thread starts, so they see the change whenever it is
    // delivered.
    QSignalSpy pafl(mDriver->paflProxies()->at(kChannel), &iQtValueDriverInterface::valueChanged);
    QSignalSpy colour(mDriver->softKeyColorProxies()->at(0), &cQtColorProxy::colorChanged);
    SetPafl(kChannel, true, false);
    mBlock[PaflLedBlock::kSoftKeyLeds] = 6;
    std::thread syscall([this] { Send(); });
    // Joining first means the send has finished, so a value still 0 below is one waiting for
    // delivery and not one still to be sent.
    syscall.join();
    EXPECT_EQ(Pafl(kChannel), 0) << "the lists change only on the GUI thread";
    // Waiting runs the event loop of this thread, which is what lets the pending changes reach the
    // lists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pafl.isEmpty() && !colour.isEmpty(); }, 5000));
    EXPECT_EQ(Pafl(kChannel), 1);
    EXPECT_EQ(Colour(0), QColor("red"));
}
