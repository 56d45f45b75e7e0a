// Analyser drivers fed by the real protocol system: analyser messages posted into the ring, dispatched
// by the system-call thread under the real data lock and handed over to the GUI thread.
// Also the highest-of-two meter.
#include "RtaMeterDriver.h"
#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "LogCapture.h"
#include "MessageTypes.h"
#include "MeteringDriver.h"
#include "RtaHighestDriver.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using namespace AppDomain::Metering;

namespace {

constexpr int kRtaWaitMs = 10000;
constexpr int kRtaOff = -32767;
constexpr uint32_t kRtaLength = 1338;

// Every word holds its own byte offset, so the gain a band shows names the byte it was read from.
cCMNetMessage OffsetMessage(uint32_t length = kRtaLength)
{
    cCMNetMessage message(length, MV_MT_METER_C);
    message.Clear();
    for (uint32_t offset = 0; offset + 1 < length; offset += 2) {
        message.Put(offset, static_cast<UBYTE>(offset));
        message.Put(offset + 1, static_cast<UBYTE>(offset >> 8));
    }
    return message;
}

// Every band word of every array the same.
cCMNetMessage UniformMessage(UWORD word, UBYTE dominant = 7)
{
    cCMNetMessage message(kRtaLength, MV_MT_METER_C);
    message.Clear();
    for (uint32_t offset = 816; offset + 1 < kRtaLength; offset += 2) {
        message.Put(offset, static_cast<UBYTE>(word));
        message.Put(offset + 1, static_cast<UBYTE>(word >> 8));
    }
    for (uint32_t offset : {878u, 880u, 944u, 1010u, 1012u})
        message.Put(offset, dominant);
    return message;
}

bool WaitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kRtaWaitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

// The byte a gain read from an offset message came from.
int SourceOf(int gain)
{
    return gain + 0x8000;
}

// Counts the hand-overs a driver delivers on the GUI thread. The driver's own copy is connected first,
// so the GUI copies may show a message before this count has moved: wait for the count instead of
// reading it at once.
class HandOverCount
{
public:
    explicit HandOverCount(cRtaMeterDriver* driver)
    {
        // The counter is shared with the connection: a call already under way on the other thread
        // when this count goes out of scope still has something to write to.
        mConnection = QObject::connect(
            driver, &cRtaMeterDriver::SetGainsInGuiSignal, driver, [count = mCount] { ++*count; },
            Qt::DirectConnection);
    }
    ~HandOverCount() { QObject::disconnect(mConnection); }
    HandOverCount(const HandOverCount&) = delete;
    HandOverCount& operator=(const HandOverCount&) = delete;

    int Value() const { return mCount->load(); }
    // The count once it has reached at least `expected` (or the time-out has passed).
    int Reached(int expected) const
    {
        WaitFor([this, expected] { return Value() >= expected; });
        return Value();
    }

private:
    std::shared_ptr<std::atomic<int>> mCount = std::make_shared<std::atomic<int>>(0);
    QMetaObject::Connection mConnection;
};

} // namespace

class RtaMeterDriverTest : public SystemFixture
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
        SystemFixture::TearDown();
    }

    template <class T> T* Make()
    {
        LockSystemData();
        auto driver = std::make_unique<T>();
        T* raw = driver.get();
        mDrivers.push_back(std::move(driver));
        UnlockSystemData();
        return raw;
    }

    // Posts and waits for the GUI copies of that message.
    static void PostAndWait(const cCMNetMessage& message, cRtaMeterDriver* driver)
    {
        QSignalSpy updated(driver, &cRtaMeterDriver::GuiGainsUpdated);
        PostMessageToSystem(message);
        ASSERT_TRUE(updated.wait(kRtaWaitMs));
    }

    cSyscallThread mSyscall;
    std::vector<std::unique_ptr<cRtaMeterDriver>> mDrivers;
};

TEST_F(RtaMeterDriverTest, EachViewReadsItsOwnBytes)
{
    using Position = std::function<int(int band)>;
    const Position stdMono = [](int b) { return b % 2 == 0 ? 816 + b : 882 + b - 1; };
    const Position geq = [](int b) { return 948 + 2 * b; };
    const Position peq = [](int b) { return b % 2 == 0 ? 948 + b : 1014 + b - 1; };
    struct sCase {
        const char* mName;
        cRtaMeterDriver* mDriver;
        Position mLeft, mRight, mMono;
        int mDominant[3];
    };
    const sCase cases[] = {
        {"standard",
         Make<cRtaSTDMeterDriver>(),
         [](int b) { return 816 + 2 * (b % 32); },
         [](int b) { return 882 + 2 * (b % 32); },
         stdMono,
         {878, 944, 880}},
        {"graphic EQ", Make<cRtaGEQMeterDriver>(), geq, geq, stdMono, {1010, 1010, 1010}},
        {"parametric EQ", Make<cRtaPEQMeterDriver>(), peq, peq, peq, {1012, 1012, 1012}},
    };

    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        for (int view = 0; view < 3; ++view) {
            const auto v = static_cast<cRtaMeterDriver::eView>(view);
            EXPECT_EQ(c.mDriver->GuiLevels(v)[0], kRtaOff) << "minus infinity before any message";
            EXPECT_EQ(c.mDriver->GuiMaxima(v)[60], kRtaOff);
            EXPECT_EQ(c.mDriver->GuiDominantBand(v), 255);
        }
    }
    // One message reaches all three drivers.
    QSignalSpy last(cases[2].mDriver, &cRtaMeterDriver::GuiGainsUpdated);
    PostAndWait(OffsetMessage(), cases[0].mDriver);
    ASSERT_TRUE(last.count() > 0 || last.wait(kRtaWaitMs));

    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mDriver->bandCount(), 61);
        const Position* positions[] = {&c.mLeft, &c.mRight, &c.mMono};
        for (int view = 0; view < 3; ++view) {
            const auto v = static_cast<cRtaMeterDriver::eView>(view);
            for (int band = 0; band < 61; ++band) {
                const int level = (*positions[view])(band);
                ASSERT_EQ(SourceOf(c.mDriver->GuiLevels(v)[band]), level) << "view " << view << " band " << band;
                ASSERT_EQ(SourceOf(c.mDriver->GuiMaxima(v)[band]), level + 264) << "view " << view << " band " << band;
            }
            // The dominant band is the low byte of the word at its position.
            EXPECT_EQ(c.mDriver->GuiDominantBand(v), c.mDominant[view] & 0xFF) << "view " << view;
        }
    }
    // Spot checks in the words of the console's layout.
    EXPECT_EQ(SourceOf(cases[2].mDriver->GuiLevels(cRtaMeterDriver::VIEW_MONO)[1]), 1014);
    EXPECT_EQ(SourceOf(cases[1].mDriver->GuiLevels(cRtaMeterDriver::VIEW_LEFT)[31]), 1010);
    EXPECT_EQ(cases[0].mDriver->GuiLevels(cRtaMeterDriver::VIEW_LEFT)[32],
              cases[0].mDriver->GuiLevels(cRtaMeterDriver::VIEW_LEFT)[0]);
}

TEST_F(RtaMeterDriverTest, RawWordsBecomeGains)
{
    cRtaMeterDriver* driver = Make<cRtaPEQMeterDriver>();
    struct sCase {
        UWORD mWord;
        int mGain;
    };
    for (const sCase& c : {sCase{0x0000, kRtaOff}, sCase{0x8000, 0}, sCase{0x8100, 256}, sCase{0x7600, -2560}}) {
        PostAndWait(UniformMessage(c.mWord), driver);
        EXPECT_EQ(driver->GuiLevels(cRtaMeterDriver::VIEW_MONO)[30], c.mGain) << std::hex << c.mWord;
        EXPECT_EQ(driver->GuiMaxima(cRtaMeterDriver::VIEW_LEFT)[60], c.mGain) << std::hex << c.mWord;
    }
}

TEST_F(RtaMeterDriverTest, AShortMessageIsIgnoredAndLoggedOnce)
{
    cRtaMeterDriver* driver = Make<cRtaSTDMeterDriver>();
    HandOverCount raw(driver);
    LogCapture log;
    PostMessageToSystem(OffsetMessage(kRtaLength - 1));
    // Dispatch is in order: once the full message has been copied the short one has been seen.
    PostAndWait(UniformMessage(0x8000), driver);
    EXPECT_EQ(raw.Reached(1), 1) << "only the full message hands values over";
    EXPECT_EQ(driver->GuiLevels(cRtaMeterDriver::VIEW_LEFT)[5], 0);
    int shortLines = 0;
    for (const QString& text : log.Texts())
        shortLines += text.contains(QStringLiteral("1337 bytes")) ? 1 : 0;
    EXPECT_EQ(shortLines, 1);
}

TEST_F(RtaMeterDriverTest, RecallAndStateUpdatesClearTheBands)
{
    struct sCase {
        UBYTE mDest;
        UBYTE mParam;
        bool mClears;
    };
    const sCase cases[] = {
        {DEST_REGISTRY, 19, true},
        {DEST_SCENEMANAGER, 2, true},
        {DEST_SCENEMANAGER, 3, true},
        {DEST_SCENEMANAGER, 4, false},
        {1, 19, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "destination " << int(c.mDest) << " parameter " << int(c.mParam));
        cRtaMeterDriver* driver = Make<cRtaSTDMeterDriver>();
        PostAndWait(UniformMessage(0x8100), driver);
        HandOverCount raw(driver);
        if (c.mClears) {
            PostAndWait(ParamMessage(c.mDest, c.mParam, 0, 0, 0), driver);
            for (int view = 0; view < 3; ++view) {
                const auto v = static_cast<cRtaMeterDriver::eView>(view);
                for (int band = 0; band < 61; ++band) {
                    ASSERT_EQ(driver->GuiLevels(v)[band], kRtaOff);
                    ASSERT_EQ(driver->GuiMaxima(v)[band], kRtaOff);
                }
                EXPECT_EQ(driver->GuiDominantBand(v), 255);
            }
        } else {
            PostMessageToSystem(ParamMessage(c.mDest, c.mParam, 0, 0, 0));
            PostAndWait(UniformMessage(0x8200), driver);
            EXPECT_EQ(raw.Reached(1), 1) << "the notice handed nothing over";
            EXPECT_EQ(driver->GuiLevels(cRtaMeterDriver::VIEW_LEFT)[0], 512);
        }
    }
}

// Messages that arrive while the GUI thread is busy wait as one hand-over, which copies the latest;
// however long the burst, nothing piles up for the GUI thread. A message after that copy is handed
// over again.
TEST_F(RtaMeterDriverTest, MessagesBeforeTheGuiRunsAreOneCopyOfTheLatest)
{
    cRtaMeterDriver* driver = Make<cRtaGEQMeterDriver>();
    std::vector<int> seen;
    QObject::connect(driver, &cRtaMeterDriver::GuiGainsUpdated,
                     [&] { seen.push_back(driver->GuiLevels(cRtaMeterDriver::VIEW_LEFT)[3]); });
    // Dispatch's share on a thread of its own, while this (GUI) thread waits for it.
    auto dispatch = [driver](std::vector<UWORD> words) {
        std::thread sender([driver, words] {
            for (UWORD word : words) {
                cCMNetMessage message = UniformMessage(word);
                LockSystemData();
                driver->EntrypointMessage(message);
                UnlockSystemData();
            }
        });
        sender.join();
    };
    std::vector<UWORD> burst(500, 0x8100);
    burst.back() = 0x8300;
    dispatch(burst);
    EXPECT_TRUE(seen.empty()) << "the copy waits for the GUI thread";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, std::vector<int>{768});

    dispatch({0x8200});
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<int>{768, 512}));
}

// ---- the highest of two meters ----

class RtaHighestDriverTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        LockSystemData();
        mFirst = std::make_unique<cMeteringDriver>(METER_SOURCE_INPUT, 0, METER_POINT_STRIP, METERING_SIDE_LEFT);
        mSecond = std::make_unique<cMeteringDriver>(METER_SOURCE_INPUT, 1, METER_POINT_STRIP, METERING_SIDE_LEFT);
        UnlockSystemData();
    }
    void TearDown() override
    {
        LockSystemData();
        mFirst.reset();
        mSecond.reset();
        UnlockSystemData();
        SystemFixture::TearDown();
    }
    static void Show(cMeteringDriver* driver, double db)
    {
        driver->SetGain(static_cast<GAIN>(db * 256));
        driver->UpdateTimer();
    }

    std::unique_ptr<cMeteringDriver> mFirst;
    std::unique_ptr<cMeteringDriver> mSecond;
};

TEST_F(RtaHighestDriverTest, ShowsTheLouderAndAnnouncesOnlyItsChanges)
{
    cRtaHighestDriver highest(nullptr, mFirst.get(), mSecond.get());
    EXPECT_EQ(highest.gain(), kRtaOff);
    QSignalSpy changed(&highest, &cRtaHighestDriver::gainChanged);
    Show(mFirst.get(), -10);
    Show(mSecond.get(), -20);
    EXPECT_EQ(highest.gain(), -10 * 256);
    EXPECT_EQ(changed.count(), 1);

    Show(mFirst.get(), -30);
    EXPECT_EQ(highest.gain(), -20 * 256);
    EXPECT_EQ(changed.count(), 2) << "one signal for the fall";

    Show(mFirst.get(), -25);
    EXPECT_EQ(changed.count(), 2) << "the quieter meter moved, the maximum did not";

    // A driver that goes keeps its last gain in the comparison.
    LockSystemData();
    mSecond.reset();
    UnlockSystemData();
    Show(mFirst.get(), -40);
    EXPECT_EQ(highest.gain(), -20 * 256);
    Show(mFirst.get(), -5);
    EXPECT_EQ(highest.gain(), -5 * 256);
}
