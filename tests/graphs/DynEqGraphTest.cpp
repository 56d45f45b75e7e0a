// The equaliser graph over the real dynamic-EQ holder of an FX unit: offline every band's filled area
// lies on 0 dB whatever its settings, online it follows the gain meter, and a handle dragged to either
// end of the graph sends the console only codes its frequency slot declares.
#include "FxHolderFixture.h"

#include "DynEQDriverHolder.h"
#include "DynEqBand.h"
#include "FXRecipient.h"
#include "MeteringDriver.h"
#include "PEQQmlBackEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

// Named, not anonymous: the unity build puts this file beside other graph tests.
namespace dyneq_graph {

constexpr UBYTE kUnit = 1; // FX return 2
constexpr UBYTE kFreqSlot = 4;
constexpr UBYTE kDepthSlot = 8;
constexpr UBYTE kThresholdSlot = 12;
constexpr UWORD kFreqLowest = 15307;
constexpr UWORD kFreqHighest = 55921;

class DynEqGraphTest : public FxHolderFixture
{
protected:
    void SetUp() override
    {
        FxHolderFixture::SetUp();
        {
            QMutexLocker lock(&mSystem->DataLock());
            mHolder = std::make_unique<cDynEQDriverHolder>(FxReturn(2), mManager.get(), nullptr);
        }
        // Strongest boost at a low threshold: the static line stands well off 0 dB.
        for (UBYTE band = 0; band < 4; ++band) {
            Send(UBYTE(kFreqSlot + band), UWORD(25000 + 6000 * band));
            Send(UBYTE(kDepthSlot + band), 33536);
            Send(UBYTE(kThresholdSlot + band), 31968);
        }
    }
    void TearDown() override
    {
        mItem.reset();
        {
            QMutexLocker lock(&mSystem->DataLock());
            mHolder.reset();
        }
        FxHolderFixture::TearDown();
    }
    void Send(UBYTE slot, UWORD value) { SendSlot(kUnit, slot, value); }
    // The graph as the panel makes it: four bands, then the holder, then a size.
    void Build()
    {
        auto list = mItem->bandList();
        for (int i = 0; i < 4; ++i) {
            mBands.push_back(new cDynEqBand(mItem.get()));
            list.append(&list, mBands.back());
        }
        mItem->setDriver(mHolder.get());
        mItem->setSize(QSizeF(600, 240));
        mItem->setAllowSizeChanges(true);
        mItem->setQMLPEQObjectAndStart(nullptr);
        for (auto* band : mBands)
            band->UpdateSPlaneCalculation();
    }
    // The largest distance in pixels of a band's filled area from the 0 dB line.
    double FillOffZero(cDynEqBand* band) const
    {
        const double zeroY = mItem->GainToYPos(0);
        double most = 0;
        for (const QPointF& p : band->mFillPoints)
            most = std::max(most, std::abs(p.y() - zeroY));
        return most;
    }
    double CurveOffZero(cDynEqBand* band) const
    {
        const double zeroY = mItem->GainToYPos(0);
        double most = 0;
        for (const QPointF& p : band->mCurvePoints)
            most = std::max(most, std::abs(p.y() - zeroY));
        return most;
    }

    std::unique_ptr<cDynEQDriverHolder> mHolder;
    std::unique_ptr<cPEQQmlBackEnd> mItem = std::make_unique<cPEQQmlBackEnd>();
    std::vector<cDynEqBand*> mBands;
};

TEST_F(DynEqGraphTest, OfflineFilledAreasLieOnZeroAndOnlineFollowTheMeter)
{
    SetOffline(true);
    Build();
    ASSERT_FALSE(mBands[0]->mFillPoints.empty());
    for (std::size_t b = 0; b < mBands.size(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_LT(FillOffZero(mBands[b]), 0.5);
        EXPECT_GT(CurveOffZero(mBands[b]), 10 * mItem->PixelsPerDb()) << "the line keeps the holder's gain";
    }
    // The holder still reports 0 offline; the band alone reads it as no gain change.
    EXPECT_EQ(mHolder->GetBandMeter(2), 0);
    mHolder->BandMeterChangedSlot(2);
    mBands[2]->UpdateSPlaneCalculation();
    EXPECT_LT(FillOffZero(mBands[2]), 0.5);

    // Online a 6 dB boost reading (-12 dB on the meter) raises the filled area by 6 dB.
    SetOffline(false);
    cMeteringDriver* meter = mHolder->gainMeterDrivers()->at(2);
    meter->SetGain(GAIN(-12 * 256));
    meter->UpdateTimer();
    mBands[2]->UpdateSPlaneCalculation();
    EXPECT_NEAR(FillOffZero(mBands[2]), 6 * mItem->PixelsPerDb(), 0.25 * mItem->PixelsPerDb());
}

TEST_F(DynEqGraphTest, AHandleDraggedToEitherEndSendsOnlyTheSlotRange)
{
    Build();
    // Up and down on the handle's own column: the band keeps its exact code and nothing is sent.
    const int column = int(std::round(mItem->FrequencyToXPos(31000)));
    Send(kFreqSlot + 1, 31000);
    ASSERT_EQ(mBands[1]->mFrequency, 31000);
    SentAtTick();
    for (int y : {0, 60, 239}) {
        mBands[1]->setDragPos(column, y);
        EXPECT_EQ(mBands[1]->mFrequency, 31000);
        EXPECT_TRUE(SentAtTick().empty());
    }
    const struct {
        int mX;
        UWORD mSent;
    } cases[] = {{0, kFreqLowest}, {-40, kFreqLowest}, {int(mItem->width()) - 1, kFreqHighest}, {5000, kFreqHighest}};
    for (UBYTE band = 0; band < 4; ++band) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "band " << int(band) << " x " << c.mX);
            mBands[band]->setDragPos(c.mX, 10);
            SentAtTick();
            EXPECT_EQ(mConsole->MirrorValue(DEST_FX, PARAM_FX_PARAM_VALUE, kUnit, UBYTE(kFreqSlot + band)), c.mSent);
            EXPECT_EQ(mBands[band]->mFrequency, c.mSent);
        }
    }
}

} // namespace dyneq_graph
