// The multiband graph on the real multiband holder of an FX unit over the in-process console system:
// the band outlines at a crossover, the three curves and their sums, the 80 ms dirty rule, and the
// refusals that leave the curves as they were.
#include "Eventually.h"
#include "FxHolderFixture.h"

#include "FXRecipient.h"
#include "LogCapture.h"
#include "MBCBackEnd.h"
#include "MBCDriverHolder.h"
#include "MBCQmlBand.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"
#include "QMLPointList.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

using namespace MBCBandMath;

constexpr int kWidth = 649;
constexpr int kHeight = 325;
// Column 200 of 649 evaluates exactly this code: crossover 0 sits on a column.
const UWORD kCrossover0 = ColumnCode(200, kWidth);
constexpr UWORD kCrossover1 = 33000;
constexpr UWORD kCrossover2 = 46000;
// FX program slots of the multiband compressor's parameters.
constexpr UBYTE kMbcThresholdSlot = 0;
constexpr UBYTE kInSlot = 4;
constexpr UBYTE kGainSlot = 8;
constexpr UBYTE kRatioSlot = 12;
constexpr UBYTE kCrossoverSlot = 20;
constexpr UBYTE kTypeSlot = 23;
constexpr UBYTE kMbcUnit = 1; // FX return 2
constexpr UWORD kZero = 32768;

class MBCGraphTest : public FxHolderFixture
{
protected:
    void SetUp() override
    {
        FxHolderFixture::SetUp();
        {
            QMutexLocker lock(&mSystem->DataLock());
            mHolder = std::make_unique<cMBCDriverHolder>(FxReturn(2), mManager.get(), nullptr);
        }
        Send(kCrossoverSlot, kCrossover0);
        Send(kCrossoverSlot + 1, kCrossover1);
        Send(kCrossoverSlot + 2, kCrossover2);
        Send(kTypeSlot, 0x8000);
        for (UBYTE k = 0; k < 4; ++k) {
            Send(kMbcThresholdSlot + k, kZero);
            Send(kInSlot + k, kBandIn);
            Send(kGainSlot + k, kZero);
            Send(kRatioSlot + k, kZero);
        }
    }
    void TearDown() override
    {
        mGraph.reset();
        {
            QMutexLocker lock(&mSystem->DataLock());
            mHolder.reset();
        }
        FxHolderFixture::TearDown();
    }

    // A console inform of one multiband parameter, once its driver holds the value.
    void Send(UBYTE Slot, UWORD Value)
    {
        mConsole->SendFromConsole(DEST_FX, PARAM_FX_PARAM_VALUE, kMbcUnit, Slot, Value);
        KX_ASSERT_EQ_EVENTUALLY(SlotDriver(Slot)->value(), Value, 5000);
    }
    cParamDriver* SlotDriver(UBYTE Slot) const
    {
        if (Slot >= kCrossoverSlot)
            return Slot == kTypeSlot ? mHolder->GetTypeDriver() : mHolder->GetFreqDriver(Slot - kCrossoverSlot);
        cParamDriver* (cMBCDriverHolder::*accessor)(UWORD) const =
            Slot >= kRatioSlot  ? &cMBCDriverHolder::GetRatioDriver
            : Slot >= kGainSlot ? &cMBCDriverHolder::GetGainDriver
            : Slot >= kInSlot   ? &cMBCDriverHolder::GetInDriver
                                : &cMBCDriverHolder::GetThresholdDriver;
        return (mHolder.get()->*accessor)(Slot % 4);
    }

    // The graph at 649 × 325 with Count bands on the holder.
    void BuildGraph(int Count, cMBCBackEnd::eMBCBandNumber Type = cMBCBackEnd::FOUR_BAND)
    {
        mGraph->setType(Type);
        auto list = mGraph->bandList();
        for (int i = 0; i < Count; ++i) {
            auto* band = new cMBCQmlBand(mGraph.get());
            band->setBandIndex(i);
            list.append(&list, band);
            mBands.push_back(band);
        }
        mGraph->setAllowSizeChanges(true);
        mGraph->setSize(QSizeF(kWidth, kHeight + 1));
        mGraph->setSize(QSizeF(kWidth, kHeight));
        for (auto* band : mBands)
            band->setDriverHolder(mHolder.get());
        mGraph->setDriver(mHolder.get());
    }
    // Waits for the next recomputation.
    bool Recomputed()
    {
        QSignalSpy spy(mGraph.get(), &cMBCBackEnd::grPointsChanged);
        return spy.wait(5000);
    }
    void SetMeter(int Band, GAIN Gain) { mHolder->gainMeterDrivers()->at(Band)->SetGain(Gain); }

    std::unique_ptr<cMBCDriverHolder> mHolder;
    std::unique_ptr<cMBCBackEnd> mGraph = std::make_unique<cMBCBackEnd>();
    std::vector<cMBCQmlBand*> mBands;
};

TEST_F(MBCGraphTest, BandZeroAtItsCrossoverUnderEachTable)
{
    struct sCase {
        UWORD mType;
        float mDb;
    };
    BuildGraph(4);
    const int base = int(mGraph->GainAreaHeight());
    const int limit = int(float(kHeight) - mGraph->GainAreaHeight());
    for (sCase c : {sCase{0x8000, -3.0103f}, sCase{0x8010, -3.0103f}, sCase{0x8020, -6.0206f}}) {
        // The holder's band update marks the band dirty; a tick may have recomputed it already.
        Send(kTypeSlot, c.mType);
        mBands[0]->UpdateSPlaneCalculation();
        ASSERT_FALSE(mBands[0]->Dirty());
        EXPECT_NEAR(MagnitudeDb(mBands[0]->Response()[200], -80.0f), c.mDb, 0.01) << std::hex << c.mType;
        // Point 0 is the bottom-left corner, so column 200 is point 201.
        const double y = mBands[0]->bandCurve()->y()[201];
        EXPECT_EQ(y, base + std::min(int(-c.mDb * mGraph->BandScale()), limit));
    }
    EXPECT_EQ(mBands[0]->bandCurve()->y()[201], double(kHeight - 1)) << "−6.02 dB lies on the bottom edge";
}

TEST_F(MBCGraphTest, OutlinesRunAlongTheBottomOfTheGraph)
{
    BuildGraph(4, cMBCBackEnd::THREE_BAND);
    ASSERT_TRUE(Recomputed());
    const int bottom = int(mGraph->GainAreaHeight()) + int(float(kHeight) - mGraph->GainAreaHeight());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(mBands[size_t(k)]->bandCurve()->x().size(), kWidth + 1) << k;
        EXPECT_EQ(mBands[size_t(k)]->Response().size(), size_t(kWidth)) << k;
    }
    EXPECT_EQ(mBands[0]->bandCurve()->x()[0], 0.0);
    EXPECT_EQ(mBands[0]->bandCurve()->y()[0], double(kHeight)) << "band 0 starts at the bottom-left corner";
    EXPECT_EQ(mBands[0]->bandCurve()->x()[1], 0.0);
    EXPECT_LT(mBands[0]->bandCurve()->y()[1], double(bottom)) << "then follows its pass band";
    EXPECT_EQ(mBands[2]->bandCurve()->x().last(), double(kWidth));
    EXPECT_EQ(mBands[2]->bandCurve()->y().last(), double(kHeight)) << "the others end at the bottom-right";
    // No band 3 in the three-band layout: its outline is the bottom edge.
    const QList<qreal> ys = mBands[3]->bandCurve()->y();
    for (qsizetype j = 0; j < kWidth; ++j)
        ASSERT_EQ(ys[j], double(bottom)) << j;
}

TEST_F(MBCGraphTest, AGraphWithoutWidthIsLoggedByTheBand)
{
    LogCapture log;
    auto list = mGraph->bandList();
    auto* band = new cMBCQmlBand(mGraph.get());
    list.append(&list, band);
    band->setDriverHolder(mHolder.get());
    EXPECT_EQ(log.Count("UpdateSPlaneCalculation mPixelWidth is 0"), 1);
    EXPECT_TRUE(band->Dirty());
    EXPECT_TRUE(band->bandCurve()->x().isEmpty());
}

// Shoelace area of a closed polygon.
double Area(const QList<qreal>& X, const QList<qreal>& Y)
{
    double a = 0;
    for (qsizetype i = 0; i < X.size(); ++i) {
        const qsizetype n = (i + 1) % X.size();
        a += X[i] * Y[n] - X[n] * Y[i];
    }
    return std::abs(a) / 2;
}

// y of a polyline at x, its x values running in either direction.
double YAt(const cQMLPointList& Line, double X)
{
    const QList<qreal> xs = Line.x();
    const QList<qreal> ys = Line.y();
    for (qsizetype i = 0; i + 1 < xs.size(); ++i) {
        const double lo = std::min(xs[i], xs[i + 1]);
        const double hi = std::max(xs[i], xs[i + 1]);
        if (X >= lo && X <= hi)
            return xs[i] == xs[i + 1] ? ys[i] : ys[i] + (ys[i + 1] - ys[i]) * (X - xs[i]) / (xs[i + 1] - xs[i]);
    }
    return NAN;
}

TEST_F(MBCGraphTest, WithoutReductionTheAreaIsEmptyAndTheCurvesCoincide)
{
    for (int k = 0; k < 4; ++k)
        SetMeter(k, 0);
    BuildGraph(4);
    ASSERT_TRUE(Recomputed());
    // There and back along one curve, each way thinned within 0.1 pixel.
    EXPECT_LT(Area(mGraph->grPoints()->x(), mGraph->grPoints()->y()), 0.1 * kWidth);
    for (double x : {5.0, 100.0, 324.0, 600.0})
        EXPECT_NEAR(YAt(*mGraph->potentialPoints(), x), YAt(*mGraph->staticPoints(), x), 0.2) << x;
}

TEST_F(MBCGraphTest, AMeasuredReductionIsDrawnDownToThePotentialCurveAndNoFurther)
{
    // Ratio 2 with the threshold at 0 dB: 9 dB of potential reduction in every band.
    for (UBYTE k = 0; k < 4; ++k)
        Send(kRatioSlot + k, kZero + 16 * 22);
    BuildGraph(4);
    const double dbPx = mGraph->GainScale();
    struct sCase {
        GAIN mMeter;
        double mBelowStatic; // dB
    };
    for (sCase c : {sCase{-3 * 256, 3.0}, sCase{-30 * 256, 9.0}}) {
        for (int k = 0; k < 4; ++k)
            SetMeter(k, c.mMeter);
        mGraph->SPlaneUpdateSlot();
        ASSERT_TRUE(Recomputed());
        const cQMLPointList& area = *mGraph->grPoints();
        // The area's return path: the points after its rightmost one.
        const QList<qreal> xs = area.x();
        const qsizetype turn = std::max_element(xs.begin(), xs.end()) - xs.begin();
        for (qsizetype i = turn + 1; i < xs.size(); ++i) {
            const double x = xs[i];
            if (x < 20 || x > kWidth - 20)
                continue; // the band edges roll off, and there the sum leaves the flat part
            EXPECT_NEAR(area.y()[i] - YAt(*mGraph->staticPoints(), x), c.mBelowStatic * dbPx, 0.3)
                << c.mMeter << " at " << x;
        }
    }
}

TEST_F(MBCGraphTest, ManyHolderSignalsWithinOneTickGiveOneRecomputation)
{
    BuildGraph(4);
    ASSERT_TRUE(Recomputed());
    auto* timer = mGraph->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    QSignalSpy curves(mGraph.get(), &cMBCBackEnd::grPointsChanged);
    QSignalSpy ticks(timer, &QTimer::timeout);
    for (int i = 0; i < 50; ++i)
        emit mHolder->SPlaneUpdateSignal();
    // The tick that recomputes finds nothing more to do and stops the timer: at rest no later tick can
    // bring another recomputation.
    KX_ASSERT_EVENTUALLY(!curves.isEmpty() && !timer->isActive(), 5000)
        << curves.count() << " recomputations, timer active " << timer->isActive();
    EXPECT_EQ(curves.count(), 1);
    EXPECT_GE(ticks.count(), 1);
    EXPECT_FALSE(mGraph->Dirty());
}

TEST_F(MBCGraphTest, ARatioBeyondTheTableIsTheLastRatio)
{
    for (UBYTE k = 0; k < 4; ++k) {
        Send(kMbcThresholdSlot + k, UWORD(kZero - 16 * 20));
        Send(kRatioSlot + k, kZero + 16 * 60);
    }
    BuildGraph(4);
    ASSERT_TRUE(Recomputed());
    // Ratio 20 at −20 dB would reduce 36.1 dB: capped at 18 dB in every band, so the potential
    // curve runs 18 dB under the static one.
    for (double x : {100.0, 324.0, 500.0})
        EXPECT_NEAR(YAt(*mGraph->potentialPoints(), x) - YAt(*mGraph->staticPoints(), x), 18 * mGraph->GainScale(), 0.3)
            << x;
}

struct sRefusalCase {
    const char* mName;
    int mBands;
    bool mHolder;
    bool mStripless; // a holder bound to no strip: no drivers, no meters
};

class MBCRefusalTest : public MBCGraphTest, public ::testing::WithParamInterface<sRefusalCase>
{
};

TEST_P(MBCRefusalTest, NothingIsRecomputedTheCurvesStayAndOneLineIsLogged)
{
    const sRefusalCase& c = GetParam();
    BuildGraph(4);
    ASSERT_TRUE(Recomputed());
    const QList<qreal> before = mGraph->grPoints()->y();
    std::unique_ptr<cMBCDriverHolder> stripless;
    {
        QMutexLocker lock(&mSystem->DataLock());
        stripless = std::make_unique<cMBCDriverHolder>(nullptr, mManager.get(), nullptr);
    }
    auto list = mGraph->bandList();
    list.clear(&list);
    for (int i = 0; i < c.mBands; ++i)
        list.append(&list, mBands[size_t(i)]);
    if (!c.mHolder)
        mGraph->setDriver(nullptr);
    if (c.mStripless) {
        mGraph->setDriver(stripless.get());
        for (auto* band : mBands)
            band->setDriverHolder(stripless.get());
    }
    LogCapture log;
    auto* timer = mGraph->findChild<QTimer*>();
    QSignalSpy curves(mGraph.get(), &cMBCBackEnd::grPointsChanged);
    QSignalSpy ticks(timer, &QTimer::timeout);
    mGraph->SPlaneUpdateSlot();
    KX_ASSERT_EVENTUALLY(ticks.count() >= 3, 5000) << ticks.count() << " ticks";
    EXPECT_EQ(curves.count(), 0);
    EXPECT_EQ(mGraph->grPoints()->y(), before);
    EXPECT_TRUE(mGraph->Dirty()) << "recomputed once what is missing arrives";
    EXPECT_EQ(log.Texts().filter("Multiband").size(), 1) << qPrintable(log.Texts().join('\n'));

    // Mended, the next tick recomputes.
    list.clear(&list);
    for (auto* band : mBands) {
        list.append(&list, band);
        band->setDriverHolder(mHolder.get());
    }
    mGraph->setDriver(mHolder.get());
    ASSERT_TRUE(Recomputed());
    EXPECT_FALSE(mGraph->Dirty());
    {
        QMutexLocker lock(&mSystem->DataLock());
        stripless.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Missing, MBCRefusalTest,
                         ::testing::Values(sRefusalCase{"NoHolder", 4, false, false},
                                           sRefusalCase{"ThreeBandsForFour", 3, true, false},
                                           sRefusalCase{"NoDrivers", 4, true, true}),
                         [](const auto& Info) { return std::string(Info.param.mName); });

TEST(MBCBackEnd, BandCountByLayoutAndBandsOutsideTheList)
{
    LogCapture log;
    cMBCBackEnd graph;
    EXPECT_EQ(graph.type(), cMBCBackEnd::FOUR_BAND);
    EXPECT_EQ(graph.GetBandCount(), 4);
    graph.setType(cMBCBackEnd::THREE_BAND);
    EXPECT_EQ(graph.GetBandCount(), 3);
    graph.setType(cMBCBackEnd::NUMBER_OF_MBC_BAND_NUMBERS);
    EXPECT_EQ(graph.GetBandCount(), 0);
    EXPECT_EQ(log.Count("Invalid Type for MBCType"), 1);
    cMBCQmlBand band;
    auto list = graph.bandList();
    list.append(&list, &band);
    list.append(&list, nullptr);
    EXPECT_EQ(list.count(&list), 1);
    EXPECT_EQ(graph.getBand(0), &band);
    EXPECT_EQ(graph.getBand(1), nullptr);
    EXPECT_EQ(graph.getBand(-1), nullptr);
}

} // namespace
