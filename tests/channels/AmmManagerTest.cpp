// The AMM manager on the real offline system, where the AMM recipient answers the assignments: which slot,
// list and row an (AMM channel, AMM number) pair reaches for one AMM or two, the drop that activates the
// slot and queues the assignment, clearing an AMM, the refused slots, and the lists following recalls.
#include "InsertDriverFixture.h"

#include "AMMRecipient.h"
#include "AmmChannel.h"
#include "InputChannel.h"
#include "LogCapture.h"
#include "ParamDriver.h"
#include "QtAmmAssignDriver.h"
#include "QtAmmManager.h"

#include <QSignalSpy>

#include <memory>
#include <set>
#include <tuple>

namespace {

// (parameter, channel, value) of an AMM message that went out.
using Sent = std::tuple<int, int, int>;

} // namespace

// Tests play the console by injecting messages, and read what the manager sends by running a tick.
// That tick also delivers the offline answer, so an assignment made through the manager shows in
// its lists only after SentAtNextTick, whereas one injected with ConsoleAssign shows at once.
class AmmManagerTest : public InsertDriverFixture
{
protected:
    void SetUp() override
    {
        InsertDriverFixture::SetUp();
        // Sent before the manager is built, so a test that sets no count starts with one AMM.
        mConsole->SendFromConsole32(DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, 1);
        mAmm = std::make_unique<cQtAmmManager>(mManager.get());
    }
    void TearDown() override
    {
        // Built on the fixture's manager, so it goes before the fixture is torn down.
        mAmm.reset();
        InsertDriverFixture::TearDown();
    }

    // The console changes its number of AMMs; the manager's lists are rebuilt for it.
    void ConsoleCount(int count)
    {
        // Repeating the current count would be no change, so the other count goes first: asking
        // for 1 while at 1 sends 2, then 1.
        if (count == mAmm->ammCount())
            mConsole->SendFromConsole32(DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, count == 1 ? 2 : 1);
        mConsole->SendFromConsole32(DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, UBYTE(count));
        ASSERT_EQ(mAmm->ammCount(), count);
    }
    void ConsoleAssign(int slot, int input)
    {
        // The slot travels in the channel byte and the input in the value, the layout the tests
        // also expect of outgoing assignments.
        mConsole->SendFromConsole(DEST_AMM, PARAM_AUTO_MIC_MIXER_ASSIGN, UBYTE(slot), 0, UWORD(input));
    }
    // Runs the tick as well as reading it. The result is a set, so neither the order of messages
    // nor a repeated one can be checked with it.
    std::set<Sent> SentAtNextTick() { return SentToAtNextTick(DEST_AMM); }
    cInputChannel* Input(int index) { return qobject_cast<cInputChannel*>(mManager->inputChannels()->at(index)); }
    // Null stands both for a slot without an input and for a row that is not an AMM channel.
    static cInputChannel* InputOf(const cChannel* row)
    {
        const auto* slot = qobject_cast<const cAmmChannel*>(row);
        return slot ? slot->inputChannel() : nullptr;
    }

    std::unique_ptr<cQtAmmManager> mAmm;
};

TEST_F(AmmManagerTest, ADropReachesTheSlotListAndRowOfItsAmmAndCount)
{
    // The slot is the AMM channel plus 24 for the second AMM, kept to a byte. Channel 5 of AMM
    // number 1 gives 29, row 5 of the second list; channel 240 gives 264, which wraps to 8 and so
    // lands in the first list.
    struct sCase {
        int mAmmChannel;
        int mAmmNumber;
        int mCount;
        int mSlot;
        int mList; // 1 or 2
        int mRow;
    };
    const sCase cases[] = {
        {5, 0, 1, 5, 1, 5},    {30, 0, 1, 30, 1, 30}, {47, 0, 1, 47, 1, 47}, {23, 0, 2, 23, 1, 23},
        {5, 1, 2, 29, 2, 5},   {6, 1, 2, 30, 2, 6},   {0, 1, 2, 24, 2, 0},   {23, 1, 2, 47, 2, 23},
        {240, 1, 2, 8, 1, 8}, // modulo 256
    };
    // One input serves every case because each case ends by removing it from its slot.
    const int input = 12;
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "AMM channel " << c.mAmmChannel << " of AMM " << c.mAmmNumber << ", "
                                        << c.mCount << " AMMs");
        ConsoleCount(c.mCount);
        QQmlObjectListModel<cChannel>* list = c.mList == 1 ? mAmm->amm1ChannelModel() : mAmm->amm2ChannelModel();
        ASSERT_EQ(mAmm->amm1ChannelModel()->count(), c.mCount == 1 ? 48 : 24);
        ASSERT_EQ(mAmm->amm2ChannelModel()->count(), c.mCount == 1 ? 0 : 24);
        ASSERT_EQ(list->at(c.mRow), mAmm->getAmmChannel(UBYTE(c.mSlot))) << "the lists hold the slots in order";
        EXPECT_EQ(cQtAmmManager::SlotOf(UBYTE(c.mAmmChannel), UBYTE(c.mAmmNumber)), c.mSlot);

        mAmm->addChannel(UBYTE(c.mAmmChannel), UBYTE(input), UBYTE(c.mAmmNumber));
        EXPECT_EQ(InputOf(list->at(c.mRow)), nullptr) << "nothing changes before the console answers";
        // Looks for the assignment among the messages rather than comparing the whole set, since a
        // drop also sends the slot's priority and active flag.
        EXPECT_TRUE(SentAtNextTick().count({PARAM_AUTO_MIC_MIXER_ASSIGN, c.mSlot, input}));
        EXPECT_EQ(InputOf(list->at(c.mRow)), Input(input));
        EXPECT_EQ(Input(input)->ammIndex(), c.mSlot);
        // The bypass driver follows the slot, not the AMM number asked for: the wrapped slot 8
        // yields the first AMM's driver.
        EXPECT_EQ(mAmm->getAmmBypassDriver(UBYTE(c.mSlot)),
                  c.mList == 1 ? mAmm->amm1BypassDriver() : mAmm->amm2BypassDriver());

        mAmm->removeChannel(UBYTE(c.mAmmChannel), UBYTE(c.mAmmNumber));
        EXPECT_TRUE(SentAtNextTick().count({PARAM_AUTO_MIC_MIXER_UNASSIGN, c.mSlot, 0}));
        EXPECT_EQ(InputOf(list->at(c.mRow)), nullptr);
        EXPECT_EQ(Input(input)->ammIndex(), -1);
    }
    EXPECT_EQ(mAmm->getAmmBypassDriver(cQtAmmManager::kNoAmm), nullptr);
    EXPECT_EQ(mAmm->getAmmBypassDriver(48), nullptr);
}

TEST_F(AmmManagerTest, ADropResetsTheSlotsPriorityAndActiveFlagAndQueuesTheAssignment)
{
    ConsoleCount(2);
    ConsoleAssign(29, 3);
    // Priority and flag are moved off the values a drop sets, 0x8000 and 1, so that the reset can
    // be seen.
    mConsole->SendFromConsole(DEST_AMM, PARAM_AUTO_MIC_MIXER_INPUT_VALUE, 29, 0, 0x7000);
    mConsole->SendFromConsole(DEST_AMM, PARAM_AUTO_MIC_MIXER_INPUT_FLAG, 29, 0, 0);
    cAmmChannel* slot = mAmm->getAmmChannel(29);
    ASSERT_EQ(slot->priorityLevel(), 0x7000);
    ASSERT_EQ(InputOf(mAmm->amm2ChannelModel()->at(5)), Input(3));

    mAmm->addChannel(5, 12, 1);
    // Priority and flag change in the drivers at once; the input waits for the tick.
    EXPECT_EQ(slot->priorityLevelDriver()->value(), 0x8000);
    EXPECT_EQ(slot->activeDriver()->value(), 1);
    EXPECT_EQ(InputOf(mAmm->amm2ChannelModel()->at(5)), Input(3)) << "until the console answers";
    const std::set<Sent> expected{{PARAM_AUTO_MIC_MIXER_INPUT_VALUE, 29, 0x8000},
                                  {PARAM_AUTO_MIC_MIXER_INPUT_FLAG, 29, 1},
                                  {PARAM_AUTO_MIC_MIXER_ASSIGN, 29, 12}};
    // The whole set is compared: replacing input 3 sends no unassignment for it.
    EXPECT_EQ(SentAtNextTick(), expected);
    EXPECT_EQ(InputOf(mAmm->amm2ChannelModel()->at(5)), Input(12));
    EXPECT_EQ(Input(12)->ammIndex(), 29);
}

TEST_F(AmmManagerTest, ClearingTheSecondAmmUnassignsItsSlotsOnly)
{
    ConsoleCount(2);
    // With two AMMs, slot 5 belongs to the first, while 24 and 47 are the first and last slots of
    // the second.
    for (const auto& [slot, input] : {std::pair{5, 1}, {24, 2}, {30, 3}, {47, 4}})
        ConsoleAssign(slot, input);
    // The argument counts AMMs from 0, so 1 is the second.
    mAmm->clearAMMs(1);
    // Three messages for three occupied slots; the other 21 of the second AMM send nothing.
    const std::set<Sent> expected{{PARAM_AUTO_MIC_MIXER_UNASSIGN, 24, 0},
                                  {PARAM_AUTO_MIC_MIXER_UNASSIGN, 30, 0},
                                  {PARAM_AUTO_MIC_MIXER_UNASSIGN, 47, 0}};
    EXPECT_EQ(SentAtNextTick(), expected);
    EXPECT_EQ(mAmm->amm2ChannelModel()->count(), 24) << "the list keeps its rows";
    for (int row = 0; row < 24; ++row)
        EXPECT_EQ(InputOf(mAmm->amm2ChannelModel()->at(row)), nullptr) << row;
    EXPECT_EQ(InputOf(mAmm->amm1ChannelModel()->at(5)), Input(1));
}

TEST_F(AmmManagerTest, SlotsFrom48AreRefusedWithALogAndQueueNothing)
{
    struct sCase {
        const char* mName;
        std::function<void(cQtAmmManager&)> mCall;
        const char* mLog;
    };
    // The log names the computed slot, not the channel passed in: 24 + 24 = 48 and 40 + 24 = 64,
    // while channel 60 of the first AMM stays 60.
    const sCase cases[] = {
        {"adding to AMM channel 24 of AMM 2", [](cQtAmmManager& m) { m.addChannel(24, 12, 1); },
         "cQtAmmManager::addChannel INVALID OR OUT OF RANGE AMM REQUESTED: 48"},
        {"adding to AMM channel 60", [](cQtAmmManager& m) { m.addChannel(60, 12, 0); },
         "cQtAmmManager::addChannel INVALID OR OUT OF RANGE AMM REQUESTED: 60"},
        {"removing AMM channel 40 of AMM 2", [](cQtAmmManager& m) { m.removeChannel(40, 1); },
         "cQtAmmManager::removeChannel INVALID OR OUT OF RANGE AMM REQUESTED: 64"},
        {"the slot 48", [](cQtAmmManager& m) { EXPECT_EQ(m.getAmmChannel(48), nullptr); },
         "cQtAmmManager::getAmmChannel INVALID OR OUT OF RANGE AMM REQUESTED: 48"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new capture for each case, so the comparison demands exactly one log line from that
        // call.
        LogCapture log;
        c.mCall(*mAmm);
        EXPECT_EQ(log.Texts(), QStringList{QString::fromLatin1(c.mLog)});
        EXPECT_EQ(SentAtNextTick(), std::set<Sent>{});
    }
}

TEST_F(AmmManagerTest, AnAuxOrGroupFromTheConsoleChangesNoSlot)
{
    ConsoleCount(1);
    for (int channel : {88, 72, 104}) {
        SCOPED_TRACE(channel);
        // Called directly instead of through a console message, so no tick is needed before
        // looking at the row.
        mAmm->AssignSlot(7, channel);
        EXPECT_EQ(InputOf(mAmm->amm1ChannelModel()->at(7)), nullptr);
    }
    // The same slot does take an input channel, which shows that the empty row above came from the
    // refused channels.
    mAmm->AssignSlot(7, 9);
    EXPECT_EQ(InputOf(mAmm->amm1ChannelModel()->at(7)), Input(9));
    mAmm->UnassignSlot(7);
    EXPECT_EQ(InputOf(mAmm->amm1ChannelModel()->at(7)), nullptr);
}

TEST_F(AmmManagerTest, TheCountIsSentOnlyWhenItChanges)
{
    ConsoleCount(2);
    QSignalSpy changed(mAmm.get(), &cQtAmmManager::ammCountChanged);
    mAmm->setAmmCount(2);
    EXPECT_EQ(SentAtNextTick(), std::set<Sent>{});
    EXPECT_EQ(changed.count(), 0);
    mAmm->setAmmCount(1);
    // The signal comes from the call itself, before the tick sends the message.
    EXPECT_EQ(changed.count(), 1);
    // A 32-bit parameter: the count travels in the channel byte.
    EXPECT_TRUE(SentAtNextTick().count({PARAM_AUTO_MIC_MIXER_COUNT, 1, 0}));
    EXPECT_EQ(mAmm->amm1ChannelModel()->count(), 48) << "the offline recipient took the new count";
}

TEST_F(AmmManagerTest, ARecallReplacesTheSlotsInputsAndKeepsAMovedInputsSlot)
{
    ConsoleCount(1);
    ConsoleAssign(10, 4);
    ConsoleAssign(20, 6);
    ASSERT_EQ(Input(4)->ammIndex(), 10);
    {
        // The recalled scene has input 4 in slot 5 and slots 10 and 20 empty.
        QMutexLocker lock(&mSystem->DataLock());
        sNVAMM& amm = mSystem->GetNVData()->mData.mAMM;
        // Bit n marks slot n as assigned, so this mask of 32 leaves slot 5 alone in use. The
        // shifted one is 64 bits wide because slots run to 47.
        amm.mAssignedMask = std::uint64_t{1} << 5;
        amm.mSelections[5] = 4;
    }
    // Editing the record does not tell the manager; this notice makes it read the slots again.
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    EXPECT_EQ(InputOf(mAmm->amm1ChannelModel()->at(5)), Input(4));
    EXPECT_EQ(InputOf(mAmm->amm1ChannelModel()->at(10)), nullptr);
    EXPECT_EQ(InputOf(mAmm->amm1ChannelModel()->at(20)), nullptr);
    // Slot 5 takes input 4 before slot 10 is emptied. Emptying must therefore clear an input's
    // index only if it still names that slot, or input 4 would end at -1.
    EXPECT_EQ(Input(4)->ammIndex(), 5) << "emptying its old slot later in the rebuild keeps the new one";
    // Input 6 has no slot in the recalled scene, so its index is cleared.
    EXPECT_EQ(Input(6)->ammIndex(), -1);
}
