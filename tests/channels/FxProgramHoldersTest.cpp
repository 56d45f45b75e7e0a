// The dynamic-EQ and multiband holders on the real offline system: the static band gain, band types
// and meters of the dynamic EQ; the multiband accessors, its two recompute signals and the console
// versions without the linked release.
#include "Eventually.h"
#include "FxHolderFixture.h"

#include "DynEQDriverHolder.h"
#include "FXRecipient.h"
#include "LogCapture.h"
#include "MBCDriverHolder.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace {

// Units count from zero and strips from one, so this has to stay one less than the number given to
// FxReturn in SetUp.
constexpr UBYTE kUnit = 1; // FX return 2

// Binds a dynamic-EQ holder and a multiband holder to the same FX return, so each slot value sent
// to that unit concerns both, and a slot number means something different to each. The tests send
// values as the console would, let the event loop deliver them, and then read the holder's getters
// and signal spies.
class FxProgramHoldersTest : public FxHolderFixture
{
protected:
    void SetUp() override
    {
        FxHolderFixture::SetUp();
        QMutexLocker lock(&mSystem->DataLock());
        mDynEq = std::make_unique<cDynEQDriverHolder>(FxReturn(2), mManager.get(), nullptr);
        mMbc = std::make_unique<cMBCDriverHolder>(FxReturn(2), mManager.get(), nullptr);
    }
    void TearDown() override
    {
        {
            // The inner scope gives the lock back before the base class tears down the system that
            // owns it.
            QMutexLocker lock(&mSystem->DataLock());
            mDynEq.reset();
            mMbc.reset();
        }
        FxHolderFixture::TearDown();
    }
    // Hides the base method of the same name, which takes unit, slot, value. Here the order is
    // slot, value, unit, and a call in the base order would still compile.
    void SendSlot(UBYTE slot, UWORD value, UBYTE unit = kUnit)
    {
        mConsole->SendFromConsole(DEST_FX, PARAM_FX_PARAM_VALUE, unit, slot, value);
        QCoreApplication::processEvents();
    }
    void SetOffline(bool offline)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetLocalResponder(offline);
    }

    std::unique_ptr<cDynEQDriverHolder> mDynEq;
    std::unique_ptr<cMBCDriverHolder> mMbc;
};

TEST_F(FxProgramHoldersTest, DynamicEqBandGainFromThresholdModeAndRatio)
{
    // Inputs are offset by 0x8000 and count 16 to a step: 0x8240 is (0x8240 - 0x8000) / 16 = 36, a
    // ratio index. Thresholds count in dB from -18, so 0x80A0 is -18 + 10 = -8 dB. The gain is in
    // 1/256 dB.
    struct sCase {
        const char* mName;
        UWORD mThreshold, mAboveBelow, mRatio;
        GAIN mGain;
    };
    // For -8 dB and ratio 1.8, 8 x (1 - 1/1.8) = 3.556 dB, and times 256 that is 910. The limit of
    // -3840 is -15 dB. Ratio indexes outside the table, -1 and 49, give the same result as index
    // 0.
    const sCase cases[] = {
        {"-18 dB above, ratio index 0: -17.28 dB limited", 0x8000, 0x8000, 0x8000, -3840},
        {"-18 dB below: -62 x 0.96, limited", 0x8000, 0x8010, 0x8000, -3840},
        {"ratio index 24 is flat", 0x8000, 0x8000, 0x8180, 0},
        {"-8 dB above, ratio 1.8 up: +3.56 dB", 0x80A0, 0x8000, 0x8240, 910},
        {"-48 dB above, ratio 1.04 down: -1.85 dB", 0x7E20, 0x8000, 0x8170, -472},
        {"ratio index -1 reads as 0", 0x8000, 0x8000, 0x7FF0, -3840},
        {"ratio index 49 reads as 0", 0x8000, 0x8000, 0x8310, -3840},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(cDynEQDriverHolder::BandGain(c.mThreshold, c.mAboveBelow, c.mRatio), c.mGain);
    }

    // Through the console: band 2's threshold (slot 14), mode (18) and ratio (10).
    QSignalSpy gain(mDynEq.get(), &cPEQDriverInterface::GainChanged);
    // Each parameter has four slots in a row, one for each band, so band 2 has slots 12 + 2, 16 +
    // 2 and 8 + 2. The values are those of the +3.56 dB case above.
    SendSlot(14, 0x80A0);
    SendSlot(18, 0x8000);
    SendSlot(10, 0x8240);
    KX_EXPECT_EQ_EVENTUALLY(mDynEq->GetBandGain(2), GAIN(910), 5000);
    ASSERT_FALSE(gain.isEmpty());
    // Looks at the last signal only, since each of the three slots may have changed the gain on
    // the way.
    EXPECT_EQ(gain.last(), (QList<QVariant>{2u, QVariant::fromValue<GAIN>(910)}));
    // Bands run from 0 to 3; a band past them reads as 0 dB.
    EXPECT_EQ(mDynEq->GetBandGain(4), 0);
    // Another unit's values do not reach the bound drivers.
    gain.clear();
    // This ratio differs from the one in use, so it would change band 2's gain if the unit were
    // ignored.
    SendSlot(10, 0x8000, kUnit + 1);
    EXPECT_TRUE(gain.isEmpty());
}

TEST_F(FxProgramHoldersTest, DynamicEqWidthsChooseShelvesAndBypass)
{
    QSignalSpy type(mDynEq.get(), &cPEQDriverInterface::TypeChanged);
    QSignalSpy width(mDynEq.get(), &cPEQDriverInterface::WidthChanged);
    // Slots 0 to 3 are the band widths. 0x8030 is 0x30 / 16 = 3, and at that width all four bands
    // have type 17.
    for (UBYTE band = 0; band < 4; ++band)
        SendSlot(band, 0x8030);
    KX_EXPECT_EQ_EVENTUALLY(width.count(), 4, 5000);
    for (uint band = 0; band < 4; ++band)
        EXPECT_EQ(mDynEq->GetType(band), 17) << band;
    EXPECT_EQ(mDynEq->GetBandWidth(1), 3);
    for (UBYTE band = 0; band < 4; ++band)
        SendSlot(band, 0x8000);
    // Band 3 was sent last, so once its type has changed the other widths have been handled too.
    KX_EXPECT_EQ_EVENTUALLY(mDynEq->GetType(3), 16, 5000);
    // At width zero only the outer bands change type, band 0 to 15 and band 3 to 16. The two
    // middle bands stay at 17.
    const UBYTE types[] = {15, 17, 17, 16};
    for (uint band = 0; band < 4; ++band)
        EXPECT_EQ(mDynEq->GetType(band), types[band]) << band;
    EXPECT_EQ(type.last(), (QList<QVariant>{3u, QVariant::fromValue<UBYTE>(16)}));
    LogCapture log;
    EXPECT_EQ(mDynEq->GetType(5), 17);
    // Accepts the message with or without its line ending, but exactly once.
    EXPECT_EQ(log.Count(QStringLiteral("unhandled Band: 5\r\n")) + log.Count(QStringLiteral("unhandled Band: 5")), 1)
        << log.Texts().join('|').toStdString();

    // Band in (slots 24-27) at zero bypasses; bypass-all (32) at one bypasses everything.
    SendSlot(25, 0x8010);
    SendSlot(26, 0x8000);
    SendSlot(32, 0x8010);
    KX_EXPECT_EVENTUALLY(mDynEq->GetFullyBypassed(), 5000);
    // Bypass-all is reported apart from the bands: band 1 is switched in and still reads as not
    // bypassed.
    EXPECT_FALSE(mDynEq->GetBandBypassed(1));
    EXPECT_TRUE(mDynEq->GetBandBypassed(2));
    EXPECT_FALSE(mDynEq->GetBandBypassed(4));
    EXPECT_EQ(mDynEq->getFreqMax(4), 41314);
    EXPECT_EQ(mDynEq->getFreqMax(0), 55921);
    // A band that does not exist reads as this fixed frequency.
    EXPECT_EQ(mDynEq->GetBandFreq(6), 10699);
}

// A band's frequency goes to the console only within its slot's declared 40 Hz..18 kHz, however far
// the graph (20 Hz..20 kHz) lets a handle go.
TEST_F(FxProgramHoldersTest, DynamicEqBandFrequencyKeepsToItsSlotRange)
{
    // Covers both sides of each limit: 15306 is one below the minimum and is raised to 15307,
    // 30000 passes unchanged, and 56622 is lowered to 55921.
    const struct {
        UWORD mAsked;
        UWORD mWritten;
    } cases[] = {{10699, 15307}, {15306, 15307}, {15307, 15307}, {30000, 30000}, {55921, 55921}, {56622, 55921}};
    for (uint band = 0; band < 4; ++band) {
        EXPECT_EQ(mDynEq->getFreqMin(band), 15307) << band;
        EXPECT_EQ(mDynEq->getFreqMax(band), 55921) << band;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "band " << band << " asked " << c.mAsked);
            mDynEq->SetBandFreq(band, c.mAsked);
            EXPECT_EQ(mDynEq->GetBandFreq(band), c.mWritten);
            // Runs a tick so that the write reaches the console before its mirror is read; the
            // returned messages are not needed.
            SentAtTick();
            // The band frequencies are slots 4 to 7.
            EXPECT_EQ(mConsole->MirrorValue(DEST_FX, PARAM_FX_PARAM_VALUE, kUnit, UBYTE(4 + band)), c.mWritten);
        }
    }
    // No band beyond the four takes a frequency.
    mDynEq->SetBandFreq(4, 30000);
    EXPECT_EQ(mDynEq->GetBandFreq(4), 10699);
}

TEST_F(FxProgramHoldersTest, DynamicEqMetersCarryZeroOfflineAndRebindInPlace)
{
    QQmlObjectListModel<cMeteringDriver>* gains = mDynEq->gainMeterDrivers();
    ASSERT_NE(gains, nullptr);
    ASSERT_EQ(gains->count(), 4);
    QSignalSpy meter(mDynEq.get(), &cPEQDriverInterface::MeterChanged);
    // Offline the meter has to announce 0 whatever gain was set; online the gain passes through
    // unchanged.
    for (const auto& [offline, expected] : {std::pair{true, 0}, {false, -600}}) {
        SCOPED_TRACE(offline);
        SetOffline(offline);
        meter.clear();
        gains->at(1)->SetGain(GAIN(offline ? -700 : -600));
        // The gain set above is announced by the timer update, which is called by hand here.
        gains->at(1)->UpdateTimer();
        ASSERT_EQ(meter.count(), 1);
        EXPECT_EQ(meter.at(0), (QList<QVariant>{1u, QVariant::fromValue<GAIN>(GAIN(expected))}));
        EXPECT_EQ(mDynEq->GetBandMeter(1), expected);
    }

    // Re-binding keeps every list and meter and announces the four meter properties once each.
    QSignalSpy lists(mDynEq.get(), &cDynEQDriverHolder::gainMeterDriversChanged);
    QSignalSpy left(mDynEq.get(), &cDynEQDriverHolder::leftMeterDriverChanged);
    cMeteringDriver* leftMeter = mDynEq->leftMeterDriver();
    // Moves the holder to a strip of another type, so the pointers compared next were taken under
    // the old binding.
    Bind(*mDynEq, Strip(cChannel::DUV_SEND, 2));
    EXPECT_EQ(mDynEq->gainMeterDrivers(), gains);
    EXPECT_EQ(mDynEq->leftMeterDriver(), leftMeter);
    EXPECT_EQ(lists.count(), 1);
    EXPECT_EQ(left.count(), 1);

    // A holder bound to nothing has no gain meters to read.
    LogCapture log;
    cDynEQDriverHolder unbound(nullptr, nullptr, nullptr);
    // With no meters the slot has to log and return, not dereference a missing driver.
    unbound.BandMeterChangedSlot(0);
    EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("BandMeterChangedSlot, GainMeterDriver Missing")});
    EXPECT_EQ(unbound.GetBandMeter(0), 0);
}

TEST_F(FxProgramHoldersTest, MultibandAccessorsAndTheirRanges)
{
    // mLast is the last valid index, and mKind is the word the accessor puts in its out-of-range
    // message.
    struct sCase {
        const char* mAccessor;
        std::function<cParamDriver*(UWORD)> mGet;
        UWORD mLast;
        UBYTE mFirstSlot;
        const char* mKind;
    };
    const sCase cases[] = {
        {"GetFreqDriver", [&](UWORD i) { return mMbc->GetFreqDriver(i); }, 2, 20, "Freq"},
        {"GetGainDriver", [&](UWORD i) { return mMbc->GetGainDriver(i); }, 3, 8, "Band"},
        {"GetThresholdDriver", [&](UWORD i) { return mMbc->GetThresholdDriver(i); }, 3, 0, "Band"},
        {"GetRatioDriver", [&](UWORD i) { return mMbc->GetRatioDriver(i); }, 3, 12, "Band"},
        {"GetInDriver", [&](UWORD i) { return mMbc->GetInDriver(i); }, 3, 4, "Band"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mAccessor);
        for (UWORD i = 0; i <= c.mLast; ++i) {
            cParamDriver* driver = c.mGet(i);
            ASSERT_NE(driver, nullptr);
            EXPECT_EQ(driver->GetChannel(), kUnit);
            // A driver's channel is the unit and its mix is the slot, so GetGainDriver(2) has slot
            // 8 + 2 = 10.
            EXPECT_EQ(driver->GetMix(), c.mFirstSlot + i);
        }
        LogCapture log;
        // One past the last index yields null and a single log line, so callers have to check the
        // pointer.
        EXPECT_EQ(c.mGet(UWORD(c.mLast + 1)), nullptr);
        EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("cMBCDriverHolder::%1 %2 Index out of range : %3")
                                               .arg(c.mAccessor, c.mKind)
                                               .arg(c.mLast + 1)});
    }
    EXPECT_EQ(mMbc->GetTypeDriver()->GetMix(), 23);
}

TEST_F(FxProgramHoldersTest, MultibandRecomputeSignalsPerParameter)
{
    struct sCase {
        const char* mName;
        UBYTE mSlot;
        int mBandUpdates;
    };
    // Slots are the first slot of the parameter plus the index, such as 12 + 2 = 14 for band 2's
    // ratio. Each change updates the curve once, but only crossovers, band in and type also update
    // the bands.
    const sCase cases[] = {{"crossover 1", 21, 1}, {"band 2 ratio", 14, 0}, {"band 1 in", 5, 1},
                           {"band 3 gain", 11, 0}, {"band 0 threshold", 0, 0}, {"type", 23, 1}};
    QSignalSpy band(mMbc.get(), &cMBCDriverHolder::BandUpdateSignal);
    QSignalSpy curve(mMbc.get(), &cMBCDriverHolder::SPlaneUpdateSignal);
    UWORD value = 0x8100;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        band.clear();
        curve.clear();
        // The value rises with each case, so no two cases send the same one.
        SendSlot(c.mSlot, value++);
        KX_EXPECT_EQ_EVENTUALLY(curve.count(), 1, 5000);
        // Read right after the wait for the curve, so the band signal has to have been emitted by
        // then.
        EXPECT_EQ(band.count(), c.mBandUpdates);
    }

    // Every binding ends with one curve update of its own and both level meters announced (re-binding
    // the same strip changes no value); the left meter's own changes are announced once however often
    // the holder was re-bound.
    QSignalSpy left(mMbc.get(), &cMBCDriverHolder::leftMeterDriverChanged);
    QSignalSpy right(mMbc.get(), &cMBCDriverHolder::rightMeterDriverChanged);
    // Drops the curve update left from the last case, so the count covers only the three bindings.
    curve.clear();
    cMeteringDriver* leftMeter = mMbc->leftMeterDriver();
    for (int i = 0; i < 3; ++i)
        Bind(*mMbc, FxReturn(2));
    EXPECT_EQ(curve.count(), 3);
    EXPECT_EQ(left.count(), 3);
    EXPECT_EQ(right.count(), 3);
    EXPECT_EQ(mMbc->leftMeterDriver(), leftMeter);
    left.clear();
    leftMeter->SetGain(-300);
    leftMeter->UpdateTimer();
    // One signal after repeated binding shows that connections to the meter do not pile up.
    EXPECT_EQ(left.count(), 1);
}

TEST_F(FxProgramHoldersTest, LinkedReleaseFollowsTheConsoleVersion)
{
    // The initialisers are in the order minor, patch, major: {4, 2, 1, true} is version 1.4.2, the
    // first here with the linked release. A higher major wins over a lower patch, so 2.4.0 has it
    // although 1.4.0 does not.
    struct sCase {
        UBYTE mMinor, mPatch;
        std::uint64_t mMajor;
        bool mAvailable;
    };
    for (const sCase c : {sCase{4, 0, 1, false}, {4, 1, 1, false}, {4, 2, 1, true}, {5, 0, 1, true}, {4, 0, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.mMajor << "." << int(c.mMinor) << "." << int(c.mPatch));
        // Changes only the version and keeps the box's ID. The holder is not bound again, so it
        // has to look at the version on each query.
        mSystem->SetBoxInfo(mSystem->GetBoxID(), c.mMajor, c.mMinor, c.mPatch, 0, 0);
        EXPECT_EQ(mMbc->isLinkRelAvailable(), c.mAvailable);
        // Reads the same answer by property name, as QML would.
        EXPECT_EQ(mMbc->property("isLinkRelAvailable").toBool(), c.mAvailable);
    }
}

} // namespace
