// The mini block meters: which columns a channel slice gives, the level of each column, and the
// coloured blocks built from them, read straight from the geometry.
#include "Channel.h"
#include "GlobalUpdate.h"
#include "LogCapture.h"
#include "MeteringDriver.h"
#include "MiniMeterGroupItem.h"
#include "QQmlObjectListModel.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QSGGeometry>
#include <QSGGeometryNode>

#include <array>
#include <memory>
#include <vector>

using namespace AppDomain::Metering;

namespace {

struct sRgba {
    int r, g, b, a;
    bool operator==(const sRgba&) const = default;
};

std::ostream& operator<<(std::ostream& os, const sRgba& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// The colour of row k at brightness byte b.
sRgba RowColour(int k, int b)
{
    if (k == 0)
        return {b, 0, 0, b};
    if (k <= 2)
        return {b, b, 0, b};
    return {0, b, 0, b};
}

void Tick()
{
    cGlobalUpdate::Instance()->UpdateTimer();
}

GAIN Db(double db)
{
    return static_cast<GAIN>(db * 256);
}

// Opens the paint step to the test.
struct TestItem : cMiniMeterGroupItem {
    using cMiniMeterGroupItem::updatePaintNode;
};

} // namespace

class MiniMeterGroupTest : public SystemFixture
{
protected:
    void TearDown() override
    {
        mItem.reset();
        mModel.reset();
        LockSystemData();
        mDrivers.clear();
        UnlockSystemData();
        SystemFixture::TearDown();
    }

    cMeteringDriver* MakeDriver(int channel)
    {
        LockSystemData();
        mDrivers.push_back(std::make_unique<cMeteringDriver>(METER_SOURCE_INPUT, channel, METER_POINT_STRIP,
                                                             METERING_SIDE_LEFT));
        UnlockSystemData();
        return mDrivers.back().get();
    }

    // A channel of a type, with a meter when asked; the model owns it.
    cMeteringDriver* AddChannel(cChannel::eUIChannelType type, bool withMeter = true)
    {
        const int index = mModel->count();
        auto* channel = new cChannel(mModel.get(), index, index + 1, type, QStringLiteral("Ch"), 0);
        cMeteringDriver* driver = withMeter ? MakeDriver(index) : nullptr;
        if (driver)
            channel->setProperty("meterDriver", QVariant::fromValue(driver));
        mModel->append(channel);
        return driver;
    }

    // Sets a reading as the protocol does and lets the tick announce it.
    void SetGain(cMeteringDriver* driver, GAIN gain)
    {
        driver->SetGain(gain);
        Tick();
    }

    std::vector<sRgba> BlockColours(int entry)
    {
        QSGGeometry geometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3);
        mItem->FillGeometry(geometry);
        std::vector<sRgba> colours;
        const QSGGeometry::ColoredPoint2D* v = geometry.vertexDataAsColoredPoint2D() + entry * 60;
        for (int k = 0; k < 10; ++k) {
            const QSGGeometry::ColoredPoint2D& p = v[k * 6];
            for (int i = 1; i < 6; ++i) {
                const QSGGeometry::ColoredPoint2D& q = v[k * 6 + i];
                EXPECT_TRUE(q.r == p.r && q.g == p.g && q.b == p.b && q.a == p.a)
                    << "entry " << entry << " block " << k << " vertex " << i << " differs";
            }
            colours.push_back({p.r, p.g, p.b, p.a});
        }
        return colours;
    }

    std::unique_ptr<QQmlObjectListModel<cChannel>> mModel = std::make_unique<QQmlObjectListModel<cChannel>>();
    std::unique_ptr<TestItem> mItem = std::make_unique<TestItem>();
    std::vector<std::unique_ptr<cMeteringDriver>> mDrivers;
};

TEST_F(MiniMeterGroupTest, SlicesGiveCountEntriesAndOnlyMeteredAudioChannelsAreVisible)
{
    AddChannel(cChannel::INPUT);
    AddChannel(cChannel::MAIN_LR);
    AddChannel(cChannel::DCA);
    AddChannel(cChannel::MUTEGROUP);
    AddChannel(cChannel::AUX, false);
    AddChannel(cChannel::MIDI);
    AddChannel(cChannel::GROUP);
    mItem->setEnabled(true);

    struct sCase {
        int start, count;
        std::vector<float> levels;
    };
    const std::vector<sCase> cases{
        {0, 7, {0, 0, -1, -1, -1, -1, 0}},
        {5, 4, {-1, 0, -1, -1}},   // past the end: filled with entries without meter
        {1, -1, {0, -1, -1, -1, -1, 0}}, // negative count: the rest of the model
        {7, 3, {-1, -1, -1}},      // start at the count
        {-1, 2, {-1, -1}},         // negative start
        {100, 0, {}},
    };
    for (const sCase& c : cases) {
        mItem->setChannels(mModel.get(), c.start, c.count);
        // Compared as vectors: Qt's own comparison of two empty lists hands memcmp a null pointer.
        const QList<float> levels = mItem->Levels();
        EXPECT_EQ(std::vector<float>(levels.begin(), levels.end()), c.levels)
            << "start " << c.start << " count " << c.count;
    }

    // Levels are the driver's gain on the scale once a gain change arrives.
    mItem->setChannels(mModel.get(), 0, 8);
    SetGain(mDrivers[0].get(), Db(-40 + 58 * 0.55));
    EXPECT_NEAR(mItem->Levels()[0], 0.55f, 1e-3);

    // No model gives count entries without meter.
    mItem->setChannels(nullptr, 0, 3);
    EXPECT_EQ(mItem->Levels(), (QList<float>{-1, -1, -1}));
}

TEST_F(MiniMeterGroupTest, BrightnessPerLevelRowAndColour)
{
    cMeteringDriver* driver = AddChannel(cChannel::INPUT);
    mItem->setSize({400, 100});
    mItem->setBlockWidth(10);
    mItem->setEnabled(true);
    mItem->setChannels(mModel.get(), 0, 2);

    // Lit blocks per level, counted from the bottom (row 9).
    struct sCase {
        double db;
        int lit;
        int dim;
    };
    const std::vector<sCase> cases{
        {-60, 0, 84},               // below the scale: level 0, all dim
        {-40, 0, 84},               // exactly 0
        {-40 + 58 * 0.05, 0, 84},   // below the bottom block's threshold
        {-34.2, 1, 84},             // 0.1: the bottom block
        {-40 + 58 * 0.55, 5, 84},
        {18, 10, 84},               // 1.0: every block, the red one included
        {30, 10, 84},
    };
    for (const sCase& c : cases) {
        SetGain(driver, Db(c.db));
        const std::vector<sRgba> colours = BlockColours(0);
        for (int k = 0; k < 10; ++k) {
            const int b = k >= 10 - c.lit ? 255 : c.dim;
            EXPECT_EQ(colours[k], RowColour(k, b)) << c.db << " dB, block " << k;
        }
        // The column past the model's end stays invisible.
        for (const sRgba& colour : BlockColours(1))
            EXPECT_EQ(colour, (sRgba{0, 0, 0, 0})) << c.db << " dB";
    }

    // Switched off: every column, the meterless one included, shows dim blocks; gains are ignored.
    mItem->setEnabled(false);
    SetGain(driver, Db(18));
    for (int entry : {0, 1})
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(BlockColours(entry)[k], RowColour(k, 84)) << "entry " << entry << " block " << k;
}

TEST_F(MiniMeterGroupTest, BlockPositionsFollowTheItemSize)
{
    AddChannel(cChannel::INPUT);
    mItem->setSize({800, 100});
    mItem->setBlockWidth(12);
    mItem->setBlockHeight(4);
    mItem->setChannels(mModel.get(), 0, 10);

    QSGGeometry geometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3);
    mItem->FillGeometry(geometry);
    ASSERT_EQ(geometry.vertexCount(), 10 * 60);
    // Block height floor(100/10 - 2) = 8, pitch 10, first row 4 + (100 - 100 - 4) / 2 = 2.
    const QSGGeometry::ColoredPoint2D* v = geometry.vertexDataAsColoredPoint2D();
    for (int j : {0, 3, 9}) {
        for (int k : {0, 9}) {
            const QSGGeometry::ColoredPoint2D* block = v + j * 60 + k * 6;
            const float x = j * 100.0f + 1.0f;
            const float y = 2.0f + k * 10.0f;
            const std::array<std::pair<float, float>, 6> expected{
                {{x, y}, {x + 12, y}, {x + 12, y + 8}, {x, y}, {x, y + 8}, {x + 12, y + 8}}};
            for (int i = 0; i < 6; ++i) {
                EXPECT_FLOAT_EQ(block[i].x, expected[i].first) << "entry " << j << " block " << k;
                EXPECT_FLOAT_EQ(block[i].y, expected[i].second) << "entry " << j << " block " << k;
            }
        }
    }

    // Below 20 pixels the block height is negative: blocks reach upwards from their row.
    mItem->setSize({800, 15});
    mItem->setBlockHeight(0);
    mItem->FillGeometry(geometry);
    // floor(1.5 - 2) = -1, pitch 1, first row (15 - 10) / 2 = 2.
    EXPECT_FLOAT_EQ(geometry.vertexDataAsColoredPoint2D()[2].y - geometry.vertexDataAsColoredPoint2D()[0].y, -1.0f);
    EXPECT_FLOAT_EQ(geometry.vertexDataAsColoredPoint2D()[0].y, 2.0f);

    mItem->setSize({0, 100});
    mItem->FillGeometry(geometry);
    EXPECT_EQ(geometry.vertexCount(), 0);
}

// A level is painted in the tick that announces it, beside the other meters the same reading moves, and
// a hidden group keeps its change for the frame that shows it.
TEST_F(MiniMeterGroupTest, RepaintComesWithTheTickThatAnnouncesAChange)
{
    cMeteringDriver* driver = AddChannel(cChannel::INPUT);
    mItem->setEnabled(true);
    mItem->setChannels(mModel.get(), 0, 1);
    Tick();
    EXPECT_FALSE(mItem->UpdatePending());

    // Hidden, the group shows what it was asked to paint.
    mItem->setVisible(false);
    // An unchanged level and a size change request nothing.
    mItem->setBlockWidth(5);
    SetGain(driver, Db(-60));
    EXPECT_FALSE(mItem->UpdatePending());

    driver->SetGain(Db(0));
    EXPECT_FALSE(mItem->UpdatePending()) << "a reading waits for the tick";
    Tick(); // the driver announces, the item marks
    EXPECT_TRUE(mItem->UpdatePending());
    Tick();
    EXPECT_TRUE(mItem->UpdatePending()) << "a tick paints no hidden group";
    mItem->setVisible(true);
    EXPECT_FALSE(mItem->UpdatePending()) << "painted in the frame that shows it";
    driver->SetGain(Db(-10));
    Tick();
    EXPECT_FALSE(mItem->UpdatePending()) << "painted in the tick that announced it";

    mItem->setVisible(false);
    mItem->setMinDb(-40); // same value
    EXPECT_FALSE(mItem->UpdatePending());
    mItem->setMaxDb(10);
    EXPECT_TRUE(mItem->UpdatePending());
}

TEST_F(MiniMeterGroupTest, DestroyedDriverOrModelAndRowChanges)
{
    AddChannel(cChannel::INPUT);
    AddChannel(cChannel::INPUT);
    mItem->setEnabled(true);
    mItem->setChannels(mModel.get(), 0, 3);
    EXPECT_EQ(mItem->Levels(), (QList<float>{0, 0, -1}));

    // A destroyed driver leaves its column without meter.
    mModel->at(0)->setProperty("meterDriver", QVariant());
    LockSystemData();
    mDrivers[0].reset();
    UnlockSystemData();
    EXPECT_EQ(mItem->Levels(), (QList<float>{-1, 0, -1}));

    // A row inserted into the model rebuilds the entries.
    AddChannel(cChannel::AUX);
    EXPECT_EQ(mItem->Levels(), (QList<float>{-1, 0, 0}));

    // A destroyed model keeps the entries; a later rebuild reads no channel.
    mModel.reset();
    EXPECT_EQ(mItem->Levels(), (QList<float>{-1, 0, 0}));
    mItem->AllChannelsDataChanged();
    EXPECT_EQ(mItem->Levels(), (QList<float>{-1, -1, -1}));
}

TEST_F(MiniMeterGroupTest, PaintKeepsAForeignNodeAndBuildsOneTriangleNode)
{
    AddChannel(cChannel::INPUT);
    mItem->setSize({80, 100});
    mItem->setChannels(mModel.get(), 0, 2);

    TestItem* access = mItem.get();
    std::unique_ptr<QSGNode> node(access->updatePaintNode(nullptr, nullptr));
    auto* geometryNode = dynamic_cast<QSGGeometryNode*>(node.get());
    ASSERT_NE(geometryNode, nullptr);
    EXPECT_EQ(geometryNode->geometry()->drawingMode(), QSGGeometry::DrawTriangles);
    EXPECT_EQ(geometryNode->geometry()->vertexCount(), 120);
    EXPECT_EQ(geometryNode->geometry()->indexCount(), 0);

    LogCapture log;
    QSGNode foreign;
    EXPECT_EQ(access->updatePaintNode(&foreign, nullptr), &foreign);
    EXPECT_TRUE(log.Contains("Could not get geometry node"));
}
