// The offline meter replay: the synthetic messages against their formula, which tick posts under which
// setting and mode, the resume position, the backlog guard over the real waiting count, and the
// application object switching the replay.
#include "Application.h"
#include "CMNet2SystemBase.h"
#include "DummyMeterSourceDriver.h"
#include "InProcessConsoleSystem.h"
#include "LogCapture.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "PrivateNetwork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Each channel's record is 11 words of 16 bits and the records follow each other from byte 0.
// Channel 47, word 10 therefore starts at byte (47 * 11 + 10) * 2 = 1054, the last word of the
// 1056-byte message.
quint16 WordAt(const cCMNetMessage& message, int channel, int word)
{
    const unsigned offset = (channel * 11 + word) * 2;
    return message.Word16At(offset);
}

// Levels are coded in steps of 1/256 dB with 0 dB at 0x8000, cut toward zero and not rounded: -10
// dB gives -2560 + 32768 = 30208. A step count of exactly -32767 is the exception, coded as 0
// instead of 1.
quint16 ExpectedWord(double x)
{
    const int v = static_cast<int>(std::trunc(x * 256));
    return v == -32767 ? 0 : static_cast<quint16>((v + 0x8000) % 65536);
}

// Counts the replay timer's ticks, whether or not they post.
class TickCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++mTicks;
        // False passes the event on, so the watched object still handles its tick.
        return false;
    }
    int mTicks = 0;
};

class DummyMeterSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetEventLoopRunning(true);
        mSetting = cPersistentLocalSettings::Instance()->offlineMetering();
        // Each test starts with the setting on and turns it off itself where it needs to.
        mSetting->setValue(true);
    }
    void TearDown() override
    {
        SetEventLoopRunning(false);
        // The setting belongs to a shared instance that outlives the test, so it is switched off
        // again for whatever runs next.
        mSetting->setValue(false);
    }
    InProcessConsoleSystem mConsole{InProcessConsoleSystem::eRecipients::CoreOnly};
    cPersistentSettingBool* mSetting = nullptr;
};

} // namespace

TEST(DummyMeterSourceMessages, EveryRecordFollowsTheFormulaAndTheLastChannelHasNoRamp)
{
    std::srand(1); // as never seeded
    cDummyMeterSourceDriver source;
    // Rewinds the generator so that the loops below draw the same numbers the constructor drew.
    // This holds only with one draw per channel, message by message, in this loop order.
    std::srand(1);
    for (int a = 0; a < cDummyMeterSourceDriver::kMessageCount; ++a) {
        const cCMNetMessage& message = source.Message(a);
        ASSERT_EQ(message.GetLength(), 1056u);
        ASSERT_EQ(message.mType, 6);
        for (int i = 0; i < 48; ++i) {
            const int r = std::rand();
            // The sine part lies between -20 and 0 dB. It is narrowed to float before the noise is
            // added, since a tiny difference can move the cut value by one step.
            const float w = static_cast<float>(-10.0 * (std::sin(-3.1415927 * (i / 4.0 + a) / 29.0) + 1.0));
            // The noise has 100 levels, from -2 dB (remainder 0) to 99 / 25 - 2 = 1.96 dB.
            const double s = (r % 100) / 25.0 - 2.0 + w;
            // The ramp rises from -10 dB at message 0 to 0 dB at message 29, and shrinks along the
            // channels: full at channel 0, nothing at channel 47.
            const double t = (a / 29.0 - 1.0) * 10.0 * (1.0 - i / 47.0);
            const quint16 expected[11] = {ExpectedWord(s),
                                          ExpectedWord(s),
                                          ExpectedWord(s),
                                          ExpectedWord(s),
                                          ExpectedWord(s + t),
                                          ExpectedWord(s + t),
                                          ExpectedWord(s),
                                          ExpectedWord(s),
                                          0x8000,
                                          ExpectedWord(t),
                                          0};
            for (int word = 0; word < 11; ++word)
                ASSERT_EQ(WordAt(message, i, word), expected[word])
                    << "message " << a << " channel " << i << " word " << word;
        }
        for (int word : {4, 5})
            EXPECT_EQ(WordAt(message, 47, word), WordAt(message, 47, 0)) << "message " << a;
    }
    // The range the sine and the noise promise: -22 dB to +1.96 dB.
    for (int a = 0; a < cDummyMeterSourceDriver::kMessageCount; ++a)
        for (int i = 0; i < 48; ++i) {
            // The words are promoted to int before the subtraction, so levels under 0 dB come out
            // negative. The bounds are -5632 and 502 steps.
            const int db256 = WordAt(source.Message(a), i, 0) - 0x8000;
            EXPECT_GE(db256, -22 * 256);
            EXPECT_LE(db256, static_cast<int>(1.96 * 256) + 1);
        }
}

TEST_F(DummyMeterSourceTest, PostsOnlyWhileActiveWithTheSettingOnAndResumesWhereItStopped)
{
    cDummyMeterSourceDriver source;
    struct Case {
        bool setting;
        bool active;
        bool posts;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << " active " << c.active);
        mSetting->setValue(c.setting);
        source.SetActive(c.active);
        EXPECT_EQ(source.IsActive(), c.active);
        const ULONG before = GetNumberOfMessagesInBuffer();
        // The position is static, shared by all sources, so it may start anywhere an earlier test
        // left it; the checks below compare against this reading.
        const int position = cDummyMeterSourceDriver::ReplayPosition();
        TickCounter sourceTicks;
        source.installEventFilter(&sourceTicks);
        // A source that may not post does not tick either.
        EXPECT_EQ(source.IsReplaying(), c.posts);
        if (c.posts) {
            // The filter counts a tick before the source handles it, but the condition is tested
            // between rounds of event processing, so three counted ticks have also been handled.
            // More may have run in the same round.
            ASSERT_TRUE(QTest::qWaitFor([&] { return sourceTicks.mTicks >= 3; }, 5000));
        } else {
            // A stopped or disallowed source gets no tick: let a timer of the same period run three times
            // meanwhile.
            TickCounter clockTicks;
            QObject clock;
            clock.installEventFilter(&clockTicks);
            clock.startTimer(cDummyMeterSourceDriver::kIntervalMs, Qt::PreciseTimer);
            ASSERT_TRUE(QTest::qWaitFor([&] { return clockTicks.mTicks >= 3; }, 5000));
            EXPECT_EQ(sourceTicks.mTicks, 0);
        }
        source.removeEventFilter(&sourceTicks);
        // Nothing empties the buffer during the wait, so the growth is the number of messages
        // posted.
        const ULONG posted = GetNumberOfMessagesInBuffer() - before;
        if (c.posts) {
            EXPECT_GE(posted, 3u);
            // The position advances by one per post and wraps after 30 messages: from 28, three
            // posts lead to 1.
            EXPECT_EQ(cDummyMeterSourceDriver::ReplayPosition(), (position + static_cast<int>(posted)) % 30);
        } else {
            EXPECT_EQ(posted, 0u);
            EXPECT_EQ(cDummyMeterSourceDriver::ReplayPosition(), position);
        }
        source.SetActive(false);
        source.SetActive(false); // a second stop does nothing
        EXPECT_FALSE(source.IsActive());
        // Empties the buffer so that the next case starts from zero.
        mConsole.System()->ProcessMessageBuffer();
        EXPECT_EQ(GetNumberOfMessagesInBuffer(), 0u);
    }
}

TEST_F(DummyMeterSourceTest, AnActiveSourceFollowsTheSettingAsTheUserChangesIt)
{
    cDummyMeterSourceDriver source;
    mSetting->setValue(false);
    source.SetActive(true);
    EXPECT_FALSE(source.IsReplaying());
    mSetting->setValue(true);
    EXPECT_TRUE(source.IsReplaying());
    const ULONG before = GetNumberOfMessagesInBuffer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return GetNumberOfMessagesInBuffer() > before; }, 5000));
    mSetting->setValue(false);
    EXPECT_FALSE(source.IsReplaying());
    // Turning the setting off stops the ticks but leaves the source active, which is why turning
    // it on again is enough to restart it.
    EXPECT_TRUE(source.IsActive());
    source.SetActive(false);
    mSetting->setValue(true);
    EXPECT_FALSE(source.IsReplaying()) << "switched off, the setting alone starts nothing";
    mConsole.System()->ProcessMessageBuffer();
}

TEST_F(DummyMeterSourceTest, ABacklogAboveTheLimitIsLoggedAndSkipsTheTick)
{
    cDummyMeterSourceDriver source;
    const cCMNetMessage& filler = source.Message(0);
    for (int n = 0; n < 203; ++n)
        PostMessageToSystem(filler);
    // Nothing dispatches here, so the count is exactly what was posted.
    ASSERT_EQ(GetNumberOfMessagesInBuffer(), 203u);

    // Set up before the source starts, so that the first skipped tick's message is caught.
    LogCapture log;
    source.SetActive(true);
    // 203 waiting is still within the limit: the first tick posts and makes it 204, then ticks skip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Contains("NumberOfMessagesInBuffer exceeds max! (204)"); }, 5000));
    source.SetActive(false);
    // Still 204 however many ticks were skipped during the wait.
    EXPECT_EQ(GetNumberOfMessagesInBuffer(), 204u);

    mConsole.System()->ProcessMessageBuffer();
    EXPECT_EQ(GetNumberOfMessagesInBuffer(), 0u);
}

TEST(DummyMeterSourceApplication, TheApplicationOwnsOneSourceAndSwitchesItWithTheOfflineMode)
{
    REQUIRE_PRIVATE_NETWORK();
    cApplication* app = cApplication::Instance();
    cDummyMeterSourceDriver* source = app->GetDummyMeterSource();
    ASSERT_NE(source, nullptr);
    // Being a child of the application object, the source is deleted with it and must not be
    // deleted here.
    EXPECT_EQ(source->parent(), app);
    EXPECT_FALSE(source->IsActive());
    app->SetOfflineMetering(true);
    // Active reflects the offline mode alone; the persistent setting, untouched here, decides only
    // whether an active source replays.
    EXPECT_TRUE(source->IsActive());
    app->SetOfflineMetering(false);
    EXPECT_FALSE(source->IsActive());
    // Comes last, because app and source are plain pointers that must not be used once the
    // instance is released.
    cApplication::ReleaseInstance();
}
