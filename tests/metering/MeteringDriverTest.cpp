// Metering drivers fed by the real protocol system: meter messages posted into the ring and
// dispatched by the system-call thread, ticks driven by the test, and the lock-free hand-over between
// a writer thread and the GUI tick.
#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "GlobalUpdate.h"
#include "LogCapture.h"
#include "MessageTypes.h"
#include "MeteringDriver.h"
#include "ProtocolUnits.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace AppDomain::Metering;

namespace {

constexpr int kWaitMs = 10000;
constexpr GAIN kOff = -32767;
constexpr uint32_t kMeterLength = 1056;
// Input strip meters: 22 bytes per channel, the strip word 10 bytes in.
constexpr int kInputStride = 22;
constexpr int kStripOffset = 10;

int StripOffset(int channel)
{
    return channel * kInputStride + kStripOffset;
}

// Mix strip meters (type 7): the strip word of mix meter index 0 is 12 bytes in.
constexpr int kFirstMixStripOffset = 12;

// A meter message of the given type with the given words at the given offsets, zeros elsewhere.
cCMNetMessage Meters(UBYTE type, std::initializer_list<std::pair<int, UWORD>> words, uint32_t length = kMeterLength)
{
    cCMNetMessage message(length, type);
    message.Clear();
    for (const auto& [offset, word] : words) {
        message.Put(offset, static_cast<UBYTE>(word));
        message.Put(offset + 1, static_cast<UBYTE>(word >> 8));
    }
    return message;
}

// A type-6 input meter message: every input's words, zero where not given.
cCMNetMessage InputMeters(std::initializer_list<std::pair<int, UWORD>> words, uint32_t length = kMeterLength)
{
    return Meters(MV_MT_METER_A, words, length);
}

UWORD Db(double db)
{
    return static_cast<UWORD>(0x8000 + static_cast<int>(db * 256));
}

bool WaitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kWaitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

void Tick()
{
    cGlobalUpdate::Instance()->UpdateTimer();
}

} // namespace

class MeteringDriverTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        AddRecipient(DEST_SCENEMANAGER);
        mSyscall.Start();
    }
    void TearDown() override
    {
        mSyscall.Stop();
        LockSystemData();
        mDrivers.clear();
        UnlockSystemData();
        SetCurrentUnit(PROTOCOL_UNIT_1_6);
        SystemFixture::TearDown();
    }

    cMeteringDriver* Make(int channel, eMeteringSide side = METERING_SIDE_LEFT, eMeterSource source = METER_SOURCE_INPUT,
                          eMeterPoints point = METER_POINT_STRIP)
    {
        LockSystemData();
        mDrivers.push_back(std::make_unique<cMeteringDriver>(source, channel, point, side));
        UnlockSystemData();
        return mDrivers.back().get();
    }

    // Posts into the ring as the connection thread does and waits until the driver reads `expected` and
    // the dispatch that set it has ended: the reading is stored before its change is noted, so a tick
    // between the two would find nothing to announce.
    void PostAndWait(const cCMNetMessage& message, cMeteringDriver* driver, int expected)
    {
        PostMessageToSystem(message);
        ASSERT_TRUE(WaitUntil([&] { return driver->gain() == expected; }))
            << "gain " << driver->gain() << ", expected " << expected;
        LockSystemData();
        UnlockSystemData();
    }

    cSyscallThread mSyscall;
    std::vector<std::unique_ptr<cMeteringDriver>> mDrivers;
};

TEST_F(MeteringDriverTest, IsBuiltOnTheCurrentUnitsProtocolUnderTheDummyParent)
{
    cMeteringDriver* driver = Make(3);
    EXPECT_EQ(driver->gain(), kOff);
    ASSERT_NE(driver->parent(), nullptr);
    EXPECT_EQ(driver->parent()->objectName(), QStringLiteral("MeteringDriverDummyParent"));
    EXPECT_EQ(Make(4)->parent(), driver->parent()) << "one process-wide parent";

    // The words of a type-6 input message become gains.
    struct sCase {
        UWORD mWord;
        int mGain;
    };
    for (const sCase& c : {sCase{0x8100, 256}, sCase{0x8000, 0}, sCase{0x0000, kOff}, sCase{0x7A00, -1536}})
        PostAndWait(InputMeters({{StripOffset(3), c.mWord}}), driver, c.mGain);
}

// Each case: what reaches the driver between construction and the last tick, and what QML sees.
TEST_F(MeteringDriverTest, AnnouncesAtMostOnceAndOnlyOnTheTick)
{
    struct sStep {
        enum { Reading, Notice, Tick } mKind;
        UWORD mWord = 0;  // Reading
        UBYTE mDest = 0;  // Notice
        UBYTE mParam = 0; // Notice
    };
    const sStep tick{sStep::Tick};
    auto reading = [](double db) { return sStep{sStep::Reading, Db(db)}; };
    auto notice = [](UBYTE dest, UBYTE param) { return sStep{sStep::Notice, 0, dest, param}; };
    struct sCase {
        const char* mName;
        std::vector<sStep> mSteps;
        int mSignals;
        int mGain;
    };
    const sCase cases[] = {
        {"a new driver", {tick, tick}, 0, kOff},
        {"two readings in one tick", {reading(-6), reading(-3), tick}, 1, -768},
        {"a change and its undoing in one tick", {reading(-6), tick, reading(-3), reading(-6), tick}, 2, -1536},
        {"minus infinity after a reading", {reading(-6), tick, sStep{sStep::Reading, 0}, tick}, 2, kOff},
        {"scene recall", {reading(-6), notice(DEST_SCENEMANAGER, 3), tick}, 1, kOff},
        {"show recall", {reading(-6), tick, notice(DEST_SCENEMANAGER, 2), tick}, 2, kOff},
        {"state image update", {reading(-6), tick, notice(DEST_REGISTRY, 19), tick}, 2, kOff},
        {"nothing new since the last tick", {reading(-6), tick, tick, tick}, 1, -1536},
    };
    int channel = 0;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        cMeteringDriver* driver = Make(channel);
        QSignalSpy changed(driver, &cMeteringDriver::gainChanged);
        for (const sStep& step : c.mSteps) {
            switch (step.mKind) {
            case sStep::Reading: {
                const int gain = step.mWord == 0 ? kOff : step.mWord - 0x8000;
                PostAndWait(InputMeters({{StripOffset(channel), step.mWord}}), driver, gain);
                break;
            }
            case sStep::Notice:
                PostAndWait(ParamMessage(step.mDest, step.mParam, 0, 0, 0), driver, kOff);
                break;
            case sStep::Tick:
                Tick();
                break;
            }
        }
        EXPECT_EQ(changed.count(), c.mSignals);
        EXPECT_EQ(driver->gain(), c.mGain);
        ++channel;
    }
}

TEST_F(MeteringDriverTest, AThousandEqualReadingsBetweenTicksAnnounceNothing)
{
    // A second driver on another channel counts the messages through, so the test knows when every
    // one of them has been dispatched.
    cMeteringDriver* steady = Make(1);
    cMeteringDriver* counter = Make(2);
    PostAndWait(InputMeters({{StripOffset(1), Db(-6)}}), steady, -1536);
    Tick();
    QSignalSpy changed(steady, &cMeteringDriver::gainChanged);
    constexpr int kBatch = 100;
    for (int sent = 0; sent < 1000; sent += kBatch) {
        for (int i = sent + 1; i <= sent + kBatch; ++i)
            PostMessageToSystem(InputMeters({{StripOffset(1), Db(-6)}, {StripOffset(2), UWORD(0x8000 + i)}}));
        ASSERT_TRUE(WaitUntil([&] { return counter->gain() == sent + kBatch; }));
    }
    Tick();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(steady->gain(), -1536);
}

TEST_F(MeteringDriverTest, RetargetingKeepsTheOldReadingUntilTheNewPointSpeaks)
{
    cMeteringDriver* driver = Make(3);
    PostAndWait(InputMeters({{StripOffset(3), Db(-6)}}), driver, -1536);
    LockSystemData();
    driver->Reinitialise(METER_SOURCE_INPUT, 5, METER_POINT_STRIP, METERING_SIDE_LEFT);
    UnlockSystemData();
    EXPECT_EQ(driver->gain(), -1536);
    // The next input message is read at the new channel's word.
    PostAndWait(InputMeters({{StripOffset(3), Db(-20)}, {StripOffset(5), Db(-1)}}), driver, -256);

    // Moved to a mix point, it no longer hears input messages (a witness on channel 3 shows they were
    // dispatched) and speaks again at the first mix message.
    LockSystemData();
    driver->Reinitialise(METER_SOURCE_GROUP, 0, METER_POINT_STRIP, METERING_SIDE_LEFT);
    UnlockSystemData();
    cMeteringDriver* witness = Make(3);
    PostAndWait(InputMeters({{StripOffset(3), Db(-20)}}), witness, -5120);
    EXPECT_EQ(driver->gain(), -256);
    PostAndWait(Meters(MV_MT_METER_B, {{kFirstMixStripOffset, Db(-2)}}), driver, -512);
}

TEST_F(MeteringDriverTest, RawByteSideShowsTheByteOfTheSecondProtocolVersion)
{
    SetCurrentUnit(PROTOCOL_UNIT_2_0);
    cMeteringDriver* driver = Make(3, METERING_SIDE_RAW_BYTE);
    for (UWORD byte : {200, 0, 255})
        PostAndWait(InputMeters({{StripOffset(3), byte}}), driver, byte);
}

// Meters are made before any console is known. Each follows the session's protocol version from then on:
// an FX return's strip words lie elsewhere in 1.6 and 2.0, and 1.6 carries no DUV meters. A change of
// version drops the old session's reading at once.
TEST_F(MeteringDriverTest, FollowsTheSessionsProtocolVersion)
{
    constexpr int kV2Return = 596;  // FX unit 0, second column, 2.0
    constexpr int kV1Return = 942;  // the same in 1.6
    cMeteringDriver* fx = Make(0, METERING_SIDE_LEFT, METER_SOURCE_FX_RETURN);
    cMeteringDriver* duv = Make(0, METERING_SIDE_LEFT, METER_SOURCE_DUV_RETURN);
    // A witness on an input, whose words lie alike in both versions, shows that a message was dispatched.
    cMeteringDriver* witness = Make(0);
    const cCMNetMessage both = Meters(MV_MT_METER_B, {{kV2Return, Db(-6)}, {kV1Return, Db(-20)}});
    struct sCase {
        const char* mName;
        int32_t mUnit;
        int mFx;
        int mDuv;
    };
    const sCase cases[] = {
        {"1.6 before any console", PROTOCOL_UNIT_1_6, -5120, kOff},
        {"2.0", PROTOCOL_UNIT_2_0, -1536, -1536},
        {"back to 1.6", PROTOCOL_UNIT_1_6, -5120, kOff},
        {"2.0 again", PROTOCOL_UNIT_2_0, -1536, -1536},
    };
    int step = 0;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SetCurrentUnit(c.mUnit);
        if (step > 0) {
            EXPECT_EQ(fx->gain(), kOff) << "the old session's reading is gone";
            EXPECT_EQ(duv->gain(), kOff);
        }
        PostMessageToSystem(both);
        PostAndWait(InputMeters({{StripOffset(0), UWORD(0x8000 + ++step)}}), witness, step);
        EXPECT_EQ(fx->gain(), c.mFx);
        EXPECT_EQ(duv->gain(), c.mDuv);
        // The recall notices still reach the meter's new decoding.
        PostAndWait(ParamMessage(DEST_SCENEMANAGER, 3, 0, 0, 0), fx, kOff);
    }
}

// The raw byte of a DUV pitch meter is carried from 2.0 on: a 1.6 session leaves such a meter without a
// reading and reports nothing, however it gets there (made there, moved there by a session change, a side
// or a point changed there), and a 2.0 session reads it again.
TEST_F(MeteringDriverTest, ASideTheSessionsVersionLacksReadsNothingAndReportsNothing)
{
    LogCapture log;
    cMeteringDriver* made = Make(3, METERING_SIDE_RAW_BYTE);
    cMeteringDriver* turned = Make(5);
    cMeteringDriver* moved = Make(6);
    // A mix meter behind each input message in the ring shows it has been dispatched.
    cMeteringDriver* witness = Make(0, METERING_SIDE_LEFT, METER_SOURCE_GROUP);
    int step = 0;
    const auto dispatch = [&](const cCMNetMessage& message) {
        PostMessageToSystem(message);
        ++step;
        PostAndWait(Meters(MV_MT_METER_B, {{kFirstMixStripOffset, UWORD(0x8000 + step)}}), witness, step);
    };
    const cCMNetMessage bytes = InputMeters({{StripOffset(3), 200}, {StripOffset(5), 201}, {StripOffset(7), 202}});
    turned->SetMeteringSide(METERING_SIDE_RAW_BYTE);
    {
        LockSystemData();
        moved->Reinitialise(METER_SOURCE_INPUT, 7, METER_POINT_STRIP, METERING_SIDE_RAW_BYTE);
        UnlockSystemData();
    }
    dispatch(bytes);
    for (cMeteringDriver* driver : {made, turned, moved})
        EXPECT_EQ(driver->gain(), kOff) << "1.6";

    SetCurrentUnit(PROTOCOL_UNIT_2_0);
    dispatch(bytes);
    EXPECT_EQ(made->gain(), 200);
    EXPECT_EQ(turned->gain(), 201);
    EXPECT_EQ(moved->gain(), 202);

    SetCurrentUnit(PROTOCOL_UNIT_1_6);
    dispatch(bytes);
    for (cMeteringDriver* driver : {made, turned, moved})
        EXPECT_EQ(driver->gain(), kOff) << "back to 1.6";
    // A side 1.6 carries is read there again.
    turned->SetMeteringSide(METERING_SIDE_LEFT);
    dispatch(InputMeters({{StripOffset(5), Db(-6)}}));
    EXPECT_EQ(turned->gain(), -1536);
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
}

TEST_F(MeteringDriverTest, BadInputIsLoggedAndLeavesTheReading)
{
    LogCapture log;
    // Meter points the protocol does not know: logged there; the driver reads minus infinity.
    cMeteringDriver* input = Make(1, METERING_SIDE_LEFT, METER_SOURCE_INPUT, METER_POINT_GEQ);
    cMeteringDriver* mix = Make(0, METERING_SIDE_LEFT, METER_SOURCE_GROUP, METER_POINT_GATE_SIDE_CHAIN);
    cMeteringDriver* source = Make(0, METERING_SIDE_LEFT, eMeterSource(15), METER_POINT_STRIP);
    EXPECT_TRUE(log.Contains(QStringLiteral("Unknown input metering point 7")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Unknown mix metering point 3")));
    EXPECT_TRUE(log.Contains(QStringLiteral("TODO CT - other channel types")));
    Tick();
    for (cMeteringDriver* driver : {input, mix, source})
        EXPECT_EQ(driver->gain(), kOff);

    // A message too short for the driver's word is skipped: the last reading stays, one line is logged.
    cMeteringDriver* driver = Make(40);
    PostAndWait(InputMeters({{StripOffset(40), Db(-6)}}), driver, -1536);
    log.Clear();
    const uint32_t shortLength = StripOffset(40);
    PostMessageToSystem(InputMeters({}, shortLength));
    PostMessageToSystem(InputMeters({}, shortLength));
    // A mix meter behind them in the ring shows they have been dispatched.
    cMeteringDriver* witness = Make(0, METERING_SIDE_LEFT, METER_SOURCE_GROUP);
    PostAndWait(Meters(MV_MT_METER_B, {{kFirstMixStripOffset, Db(-3)}}), witness, -768);
    EXPECT_EQ(driver->gain(), -1536);
    int shortLines = 0;
    for (const QString& text : log.Texts())
        shortLines += text.startsWith(QStringLiteral("Meter message of")) ? 1 : 0;
    EXPECT_EQ(shortLines, 1) << "one line per run of short messages";
}

TEST_F(MeteringDriverTest, TheTickSeesTheLastValueOfAWriterThread)
{
    cMeteringDriver* driver = Make(0);
    QSignalSpy changed(driver, &cMeteringDriver::gainChanged);
    std::atomic<bool> stop{false};
    std::atomic<int> last{kOff};
    std::thread writer([&] {
        int value = -20000;
        while (!stop.load()) {
            value = value + 7 > 20000 ? -20000 : value + 7; // never past the range the ticks check
            driver->SetGain(static_cast<GAIN>(value));
            last.store(value);
        }
    });
    const bool started = WaitUntil([&] { return last.load() != kOff; });
    int ticks = 0;
    int outside = 0;
    for (; started && ticks < 200; ++ticks) {
        Tick();
        const int seen = driver->gain();
        outside += seen < -20000 || seen > 20000 ? 1 : 0;
    }
    stop = true;
    writer.join();
    ASSERT_TRUE(started);
    EXPECT_EQ(outside, 0) << "every reading seen is one that was written";
    const int before = changed.count();
    Tick();
    ++ticks;
    EXPECT_EQ(driver->gain(), last.load());
    EXPECT_LE(changed.count(), ticks) << "at most one announcement per tick";
    EXPECT_LE(changed.count() - before, 1);
    const int settled = changed.count();
    Tick();
    EXPECT_EQ(changed.count(), settled) << "nothing new after the writer stopped";
}
