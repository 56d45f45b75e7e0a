// The history bar graph over a real history driver in the real protocol system: right-aligned bars,
// the bar count's rules, the driver's news taken at the meters' tick, the driver's changes and the paint
// step's refusal of a foreign node.
#include "HistoryGraphItem.h"
#include "CMNet2SystemBase.h"
#include "HistoryMeteringDriver.h"
#include "LogCapture.h"
#include "ManualTick.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSignalSpy>

#include <memory>

using namespace AppDomain::Metering;

namespace {

GAIN Db(double db)
{
    return static_cast<GAIN>(db * 256);
}

class GraphProbe : public cHistoryGraphItem
{
public:
    using cHistoryGraphItem::updatePaintNode;
};

struct sBar {
    float x0;
    float x1;
    float length;
};

// The bars as drawn, from the four vertices of each (hanging from the top edge).
std::vector<sBar> Bars(const cHistoryGraphItem& item)
{
    QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 0);
    item.FillGeometry(geometry);
    EXPECT_EQ(geometry.vertexCount() % 4, 0);
    std::vector<sBar> bars;
    const auto* v = geometry.vertexDataAsPoint2D();
    for (int i = 0; i + 3 < geometry.vertexCount(); i += 4) {
        EXPECT_EQ(v[i].x, v[i + 1].x);
        EXPECT_EQ(v[i + 2].x, v[i + 3].x);
        EXPECT_EQ(v[i].y, 0.0f);
        bars.push_back({v[i].x, v[i + 2].x, v[i + 1].y});
    }
    return bars;
}

class HistoryGraphItemTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        ManualTick::Rest();
        LockSystemData();
        mDriver =
            std::make_unique<cHistoryMeteringDriver>(METER_SOURCE_INPUT, 2, METER_POINT_COMP_GR, METERING_SIDE_LEFT);
        UnlockSystemData();
        mItem.setSize(QSizeF(100, 30));
    }
    void TearDown() override
    {
        LockSystemData();
        mDriver.reset();
        UnlockSystemData();
        ManualTick::Rest();
        SystemFixture::TearDown();
    }
    // Readings of 0, -3, -6 ... dB: normalised 0, 0.1, 0.2 ...; the graph hears of them on the GUI
    // thread's next turn and takes them at the meters' next tick, which only the test gives.
    void Feed(int count, int from = 0)
    {
        for (int i = from; i < from + count; ++i)
            mDriver->SetGain(Db(-3.0 * (i % 11)));
        Deliver();
    }
    static void Deliver()
    {
        ManualTick::DeliverPosted();
        ManualTick::Tick();
    }

    std::unique_ptr<cHistoryMeteringDriver> mDriver;
    GraphProbe mItem;
};

} // namespace

TEST_F(HistoryGraphItemTest, BarsAreRightAlignedAndKeepTheNewestSamples)
{
    struct sCase {
        int readings;
        int count;
        int expectedBars;
        float firstX;
    };
    const sCase cases[] = {{3, 10, 3, 70.0f}, {1000, 10, 10, 0.0f}, {1000, 1000, 1000, 0.0f}, {1, 4, 1, 75.0f}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.readings << " readings, " << c.count << " bars");
        mItem.setHistoryMeteringDriver(nullptr);
        LockSystemData();
        mDriver =
            std::make_unique<cHistoryMeteringDriver>(METER_SOURCE_INPUT, 2, METER_POINT_COMP_GR, METERING_SIDE_LEFT);
        UnlockSystemData();
        Feed(c.readings);
        mItem.setNumDataPointsToDisplay(c.count);
        mItem.setHistoryMeteringDriver(mDriver.get());
        const std::vector<sBar> bars = Bars(mItem);
        ASSERT_EQ(static_cast<int>(bars.size()), c.expectedBars);
        EXPECT_FLOAT_EQ(bars.front().x0, c.firstX);
        EXPECT_FLOAT_EQ(bars.back().x1, 100.0f);
        for (std::size_t i = 1; i < bars.size(); ++i)
            EXPECT_EQ(bars[i].x0, bars[i - 1].x1); // no gap between bars
        // The newest reading is the last bar: reading n - 1 of the 0..10 saw-tooth.
        EXPECT_NEAR(bars.back().length, 30.0f * ((c.readings - 1) % 11) / 10.0f, 1e-3);
    }
}

TEST_F(HistoryGraphItemTest, TheBarCountTrimsTheOldestIgnoresNegativesAndZeroDrawsNothing)
{
    mItem.setHistoryMeteringDriver(mDriver.get());
    Feed(8);
    ASSERT_EQ(mItem.Data().size(), 8);
    QSignalSpy changed(&mItem, &cHistoryGraphItem::numDataPointsToDisplayChanged);

    mItem.setNumDataPointsToDisplay(-1);
    mItem.setNumDataPointsToDisplay(10);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(mItem.numDataPointsToDisplay(), 10);

    mItem.setNumDataPointsToDisplay(3);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(mItem.Data().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(mItem.Data()[i], 0.5 + 0.1 * i, 1e-9); // the newest three of 0 .. 0.7

    // Raising keeps what is there and leaves the left part empty.
    mItem.setNumDataPointsToDisplay(6);
    EXPECT_EQ(mItem.Data().size(), 3);
    EXPECT_FLOAT_EQ(Bars(mItem).front().x0, 50.0f);

    mItem.setNumDataPointsToDisplay(0);
    Feed(2);
    EXPECT_TRUE(mItem.Data().isEmpty());
    EXPECT_TRUE(Bars(mItem).empty());
}

TEST_F(HistoryGraphItemTest, SameDriverDoesNothingNullAndADestroyedDriverEmptyTheGraph)
{
    QSignalSpy changed(&mItem, &cHistoryGraphItem::historyMeteringDriverChanged);
    Feed(4);
    mItem.setHistoryMeteringDriver(mDriver.get());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mItem.Data().size(), 4);

    // A second set of the same driver neither refreshes nor signals: the appended sample stays.
    Feed(1, 10);
    mItem.setHistoryMeteringDriver(mDriver.get());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mItem.Data().size(), 5);
    EXPECT_EQ(mItem.Data().last(), 1.0);

    mItem.setHistoryMeteringDriver(nullptr);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(mItem.Data().isEmpty());

    mItem.setHistoryMeteringDriver(mDriver.get());
    LockSystemData();
    mDriver.reset();
    UnlockSystemData();
    EXPECT_EQ(mItem.historyMeteringDriver(), nullptr);
    mItem.NewData(); // nothing to read: nothing happens
    mItem.refreshData();
    EXPECT_TRUE(mItem.Data().isEmpty());
}

// The graph takes the driver's news at the meters' tick, so that a reading is drawn in the frame of the
// meters beside it, and takes nothing while hidden until the frame that shows it.
TEST_F(HistoryGraphItemTest, NewsIsTakenAtTheTickAndNotWhileHidden)
{
    mItem.setHistoryMeteringDriver(mDriver.get());
    const qsizetype before = mItem.Data().size();
    mDriver->SetGain(Db(-3));
    ManualTick::DeliverPosted();
    EXPECT_EQ(mItem.Data().size(), before) << "the news waits for the tick";
    ManualTick::Tick();
    EXPECT_EQ(mItem.Data().size(), before + 1);

    mItem.setVisible(false);
    Feed(2);
    EXPECT_EQ(mItem.Data().size(), before + 1) << "a hidden graph takes nothing";
    mItem.setVisible(true);
    EXPECT_EQ(mItem.Data().size(), before + 3) << "taken in the frame that shows it";
}

TEST_F(HistoryGraphItemTest, ReadingsBeyondThirtyDecibelsDrawFullBarsAndInvertedBarsStandOnTheBottom)
{
    mItem.setHistoryMeteringDriver(mDriver.get());
    mDriver->SetGain(Db(-45));
    mDriver->SetGain(Db(6));
    Deliver();
    EXPECT_EQ(mItem.Data(), (QList<double>{1.0, 0.0}));

    mItem.setInvertY(false);
    QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), 0);
    mItem.FillGeometry(geometry);
    ASSERT_EQ(geometry.vertexCount(), 8);
    const auto* v = geometry.vertexDataAsPoint2D();
    EXPECT_EQ(v[0].y, 30.0f);
    EXPECT_EQ(v[1].y, 0.0f);  // full bar
    EXPECT_EQ(v[5].y, 30.0f); // zero-length bar
}

TEST_F(HistoryGraphItemTest, PaintStepBuildsAFlatColourStripAndRefusesAForeignNode)
{
    mItem.setHistoryMeteringDriver(mDriver.get());
    Feed(3);
    std::unique_ptr<QSGNode> node(mItem.updatePaintNode(nullptr, nullptr));
    auto* geometryNode = dynamic_cast<QSGGeometryNode*>(node.get());
    ASSERT_NE(geometryNode, nullptr);
    EXPECT_EQ(geometryNode->geometry()->vertexCount(), 12);
    EXPECT_EQ(geometryNode->geometry()->drawingMode(), QSGGeometry::DrawTriangleStrip);

    LogCapture log;
    QSGNode foreign;
    EXPECT_EQ(mItem.updatePaintNode(&foreign, nullptr), &foreign);
    EXPECT_EQ(log.Texts(), QStringList{"Could not get geometry node"});
}
