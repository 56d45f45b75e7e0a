// AMM assignment driver on the in-process console system with the real AMM recipient: requests sent
// at the tick only where the mirror differs, console changes and recalls reported to the owner.
#include "AMMRecipient.h"
#include "ChannelConfigTable.h"
#include "LogCapture.h"
#include "QtAmmAssignDriver.h"
#include "RecallImage.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// Builds the seven bytes of an AMM request as the link sees them. The input is the low byte of a
// 16-bit value, so the last byte stays 0.
Bytes AmmMessage(UBYTE param, UBYTE ammChannel, UBYTE input)
{
    return {DEST_AMM, DEST_AMM, param, ammChannel, 0, input, 0};
}

} // namespace

// Runs the driver against a console system in the same process and records its signals as short
// texts in order. Requests wait in the driver until a tick, which compares them with the mirror;
// console messages reach the driver's own copy directly. The tests check the copy, the mirror, the
// sent bytes and the signals against each other.
class AmmAssignDriverTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        ResetChannelConfigTable(); // inputs 0 to 47 mono: every input below may be assigned
        // Two units are set before the driver exists, so it starts with that count and later tests
        // can tell an unchanged count from a new one.
        mConsole->SendFromConsole32(DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, 2);
        Create();
    }
    void TearDown() override
    {
        Destroy();
        ConsoleSystemFixture::TearDown();
        ResetChannelConfigTable();
    }

    void Create()
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtAmmAssignDriver>();
        // The signals are connected after construction, so the reset sent while the driver is
        // being built is not recorded. The connections end with the driver, and each new driver
        // needs Create() to make them again.
        QObject::connect(mDriver.get(), &cQtAmmAssignDriver::AssignSignal, [this](int a, int i) {
            mSignals.push_back("assign " + std::to_string(a) + " " + std::to_string(i));
        });
        QObject::connect(mDriver.get(), &cQtAmmAssignDriver::UnassignSignal,
                         [this](int a) { mSignals.push_back("unassign " + std::to_string(a)); });
        QObject::connect(mDriver.get(), &cQtAmmAssignDriver::ResetSignal,
                         [this](int count) { mSignals.push_back("reset " + std::to_string(count)); });
    }
    void Destroy()
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver.reset();
    }

    void ConsoleAssign(UBYTE ammChannel, UBYTE input)
    {
        mConsole->SendFromConsole(DEST_AMM, PARAM_AUTO_MIC_MIXER_ASSIGN, ammChannel, 0, input);
    }
    // Hands the message straight to the driver, past the console, so the driver's copy changes
    // while the mirror stays as it was. Taking it by value lets the callers pass a temporary.
    void Deliver(cCMNetMessage message)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver->EntrypointMessage(message);
    }
    std::vector<Bytes> SentAtNextTick()
    {
        // Clearing first leaves just the messages of this tick in the list, without anything sent
        // during the preparation.
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<Bytes> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            sent.emplace_back(message.GetData(), message.GetData() + message.GetLength());
        return sent;
    }
    std::array<UBYTE, cQtAmmAssignDriver::kNumAmmChannels> Assignments()
    {
        // GetAssignments gets a bare pointer, so the array must have room for every AMM channel.
        std::array<UBYTE, cQtAmmAssignDriver::kNumAmmChannels> out{};
        mDriver->GetAssignments(out.data());
        return out;
    }
    UBYTE MirrorInput(UBYTE ammChannel)
    {
        QMutexLocker lock(&mSystem->DataLock());
        const sNVAMM& amm = mSystem->GetNVData()->mData.mAMM;
        // The shift is done before the mask. A clear bit means no input, whatever the selection
        // holds, and is returned as 255 to match the driver's copy.
        return (amm.mAssignedMask >> ammChannel & 1) ? amm.mSelections[ammChannel] : 255;
    }

    std::unique_ptr<cQtAmmAssignDriver> mDriver;
    std::vector<std::string> mSignals;
};

TEST_F(AmmAssignDriverTest, TheTickSendsOnlyRequestsThatChangeTheMirror)
{
    struct sCase {
        const char* mName;
        std::vector<std::pair<UBYTE, UBYTE>> mBefore; // (AMM channel, input) the console assigned first
        std::function<void(cQtAmmAssignDriver&)> mRequests;
        std::vector<Bytes> mSent;
        std::vector<std::string> mSignals;
        UBYTE mChannel; // its copy and its mirror afterwards
        UBYTE mAfter;
    };
    // Each request is compared with the mirror as the earlier ones left it. Unassigning channel 5
    // is sent if it has an input and dropped if it has none. The second Assign(9, 20) finds input
    // 20 already there, so it sends and reports nothing.
    const sCase cases[] = {
        {"assigning the input it already has", {{3, 12}}, [](auto& d) { d.Assign(3, 12); }, {}, {}, 3, 12},
        {"unassign then assign on a channel with an input",
         {{5, 3}},
         [](auto& d) {
             d.Unassign(5);
             d.Assign(5, 7);
         },
         {AmmMessage(PARAM_AUTO_MIC_MIXER_UNASSIGN, 5, 0), AmmMessage(PARAM_AUTO_MIC_MIXER_ASSIGN, 5, 7)},
         {"unassign 5", "assign 5 7"},
         5,
         7},
        {"unassign then assign on a channel without an input",
         {},
         [](auto& d) {
             d.Unassign(5);
             d.Assign(5, 7);
         },
         {AmmMessage(PARAM_AUTO_MIC_MIXER_ASSIGN, 5, 7)},
         {"assign 5 7"},
         5,
         7},
        {"the second of two equal requests is dropped",
         {},
         [](auto& d) {
             d.Assign(9, 20);
             d.Assign(9, 20);
         },
         {AmmMessage(PARAM_AUTO_MIC_MIXER_ASSIGN, 9, 20)},
         {"assign 9 20"},
         9,
         20},
        {"requests for several channels keep their order",
         {{1, 4}},
         [](auto& d) {
             d.Assign(30, 2);
             d.Unassign(1);
         },
         {AmmMessage(PARAM_AUTO_MIC_MIXER_ASSIGN, 30, 2), AmmMessage(PARAM_AUTO_MIC_MIXER_UNASSIGN, 1, 0)},
         {"assign 30 2", "unassign 1"},
         1,
         255},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // The driver is away while the starting state is set up, so it receives none of those
        // messages. Create() then gives a new one with no waiting requests that reads the prepared
        // mirror.
        Destroy();
        // Clears what earlier cases assigned, since the console system lives through the whole
        // loop.
        for (UBYTE a = 0; a < cQtAmmAssignDriver::kNumAmmChannels; ++a)
            mConsole->SendFromConsole(DEST_AMM, PARAM_AUTO_MIC_MIXER_UNASSIGN, a, 0, 0);
        for (const auto& [a, input] : c.mBefore)
            ConsoleAssign(a, input);
        Create();
        mSignals.clear();

        c.mRequests(*mDriver);
        // Assign and Unassign just queue; the signals come when the tick has worked through the
        // requests.
        EXPECT_TRUE(mSignals.empty()) << "nothing is reported before the tick";
        EXPECT_EQ(SentAtNextTick(), c.mSent);
        EXPECT_EQ(mSignals, c.mSignals);
        EXPECT_EQ(MirrorInput(c.mChannel), c.mAfter);
        EXPECT_EQ(Assignments()[c.mChannel], c.mAfter);
        EXPECT_TRUE(SentAtNextTick().empty()) << "the requests were used up";
    }
}

TEST_F(AmmAssignDriverTest, ConsoleMessagesUpdateTheCopyAndReportToTheOwner)
{
    ConsoleAssign(2, 6);
    EXPECT_EQ(Assignments()[2], 6);
    mConsole->SendFromConsole(DEST_AMM, PARAM_AUTO_MIC_MIXER_UNASSIGN, 2, 0, 0);
    EXPECT_EQ(Assignments()[2], 255);
    EXPECT_EQ(mSignals, (std::vector<std::string>{"assign 2 6", "unassign 2"}));

    // The signal carries the whole 16-bit value; the copy keeps its low byte.
    mSignals.clear();
    // 0x0105 is 261 and its low byte is 5, so the signal and the copy show different numbers for
    // one message.
    Deliver(InProcessConsoleSystem::ParamMessage(DEST_AMM, PARAM_AUTO_MIC_MIXER_ASSIGN, 4, 0, 0x0105));
    EXPECT_EQ(mSignals, std::vector<std::string>{"assign 4 261"});
    EXPECT_EQ(Assignments()[4], 5);

    // AMM channels from 48 up and other parameters of the destination change nothing.
    mSignals.clear();
    // Channel 48 is the first one past the end, and 200 is far past it. The third message names a
    // valid channel but a parameter that does not concern assignments.
    const auto before = Assignments();
    Deliver(InProcessConsoleSystem::ParamMessage(DEST_AMM, PARAM_AUTO_MIC_MIXER_ASSIGN, 48, 0, 3));
    Deliver(InProcessConsoleSystem::ParamMessage(DEST_AMM, PARAM_AUTO_MIC_MIXER_UNASSIGN, 200, 0, 0));
    Deliver(InProcessConsoleSystem::ParamMessage(DEST_AMM, PARAM_AUTO_MIC_MIXER_INPUT_VALUE, 4, 0, 0));
    EXPECT_EQ(Assignments(), before);
    EXPECT_TRUE(mSignals.empty());
}

TEST_F(AmmAssignDriverTest, RecountsAndRecallsReportOnlyChangesButAMixConfigurationChangeAlwaysReports)
{
    struct sCase {
        const char* mName;
        std::function<void()> mCause;
        std::vector<std::string> mSignals;
    };
    // The cases run in order on one driver and build on each other: the count goes from 2 to 1 and
    // back to 2. Moving or removing a case changes what the next one starts from.
    const sCase cases[] = {
        {"count set to what it was", [&] { mConsole->SendFromConsole32(DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, 2); }, {}},
        {"count changed", [&] { mConsole->SendFromConsole32(DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, 1); }, {"reset 1"}},
        {"scene recall changing only the count",
         [&] {
             mConsole->SendFromConsole(
                 RecallMessage(*mSystem, PARAM_BASE_SCENE_RECALL, [](sNVData& r) { r.mAMM.mUnitCount = 2; }));
         },
         {"reset 2"}},
        {"show recall changing only an assignment",
         [&] {
             mConsole->SendFromConsole(RecallMessage(*mSystem, PARAM_BASE_SHOW_RECALL, [](sNVData& r) {
                 // An assignment needs both the mask bit and the selection. The 64-bit one matches
                 // a mask with a bit for each of 48 channels, where a plain int would be too
                 // narrow for the higher ones.
                 r.mAMM.mAssignedMask |= std::uint64_t{1} << 7;
                 r.mAMM.mSelections[7] = 11;
             }));
         },
         {"reset 2"}},
        {"scene recall changing nothing",
         [&] { mConsole->SendFromConsole(RecallMessage(*mSystem, PARAM_BASE_SCENE_RECALL, [](sNVData&) {})); },
         {}},
        {"mix configuration change", [&] { mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 3, 0, 0); },
         {"reset 2"}},
    };
    // The number in a reset is the unit count, even when something else changed: the show recall
    // alters one assignment and still reports 2.
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        mSignals.clear();
        c.mCause();
        EXPECT_EQ(mSignals, c.mSignals);
    }
    EXPECT_EQ(Assignments()[7], 11) << "the recalled assignment was read";
}

TEST_F(AmmAssignDriverTest, ANewDriverStartsFromTheMirrorAndUnexpectedDestinationsAreLogged)
{
    // Channels 0 and 47 are the two ends of the range, so an error of one in the driver's first
    // read would show.
    ConsoleAssign(0, 1);
    ConsoleAssign(47, 40);
    // The old driver reported both assignments. It goes first and its signals are cleared, so
    // anything recorded afterwards belongs to the new one.
    Destroy();
    mSignals.clear();
    Create();
    EXPECT_TRUE(mSignals.empty()) << "the first reset goes out before anyone can listen";
    const auto copy = Assignments();
    EXPECT_EQ(copy[0], 1);
    EXPECT_EQ(copy[47], 40);
    // 255 stands for a channel without an input; 0 could not, because it is a valid input number.
    EXPECT_EQ(copy[1], 255);

    LogCapture log;
    Deliver(InProcessConsoleSystem::ParamMessage(7, 12, 0, 0, 0));
    Deliver(InProcessConsoleSystem::ParamMessage(DEST_SCENEMANAGER, 9, 0, 0, 0)); // other recall-side params: quiet
    // One entry for two messages: the unknown destination is logged, while the scene manager's
    // other parameter passes without a word.
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:7"});
    EXPECT_TRUE(mSignals.empty());

    // An AMM channel beyond the 48 is refused before it is queued.
    mDriver->Assign(48, 3);
    // An empty tick alone could also mean a request that matched the mirror, but channel 48 has no
    // entry there to match.
    EXPECT_TRUE(SentAtNextTick().empty());
}
