// The mini meters drawn by the real scene graph in a shown window, with OpenGL: a full-scale column
// lights all ten blocks in their row colours, a column without meter stays invisible, and switching
// the meters off dims every column.
#include "Channel.h"
#include "GlobalUpdate.h"
#include "MeteringDriver.h"
#include "MiniMeterGroupItem.h"
#include "QQmlObjectListModel.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

using namespace AppDomain::Metering;

namespace {

class MiniMeterRenderTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        LockSystemData();
        mDriver = std::make_unique<cMeteringDriver>(METER_SOURCE_INPUT, 0, METER_POINT_STRIP, METERING_SIDE_LEFT);
        UnlockSystemData();
        auto* channel = new cChannel(&mModel, 0, 1, cChannel::INPUT, QStringLiteral("Ch"), 0);
        channel->setProperty("meterDriver", QVariant::fromValue(mDriver.get()));
        mModel.append(channel);

        mWindow.setColor(Qt::black);
        mWindow.resize(200, 200);
        mItem = new cMiniMeterGroupItem(mWindow.contentItem());
        mItem->setPosition(QPointF(20, 20));
        // Columns 20 pixels apart from x = 1, blocks 8 high every 10 pixels from y = 0.
        mItem->setSize(QSizeF(160, 100));
        mItem->setBlockWidth(12);
        mItem->setEnabled(true);
        mItem->setChannels(&mModel, 0, 2);
        mDriver->SetGain(18 * 256);
        mWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
        ASSERT_EQ(mWindow.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    }
    void TearDown() override
    {
        delete mItem;
        mItem = nullptr;
        LockSystemData();
        mDriver.reset();
        UnlockSystemData();
        SystemFixture::TearDown();
    }

    // Window pixel at the centre of block k of column j.
    QRgb BlockPixel(const QImage& image, int j, int k) { return image.pixel(20 + 1 + 20 * j + 6, 20 + 10 * k + 4); }

    // Ticks until block k of column j shows the colour.
    bool WaitForBlock(int j, int k, QRgb colour)
    {
        return QTest::qWaitFor([&] {
            cGlobalUpdate::Instance()->UpdateTimer();
            mImage = mWindow.grabWindow();
            return BlockPixel(mImage, j, k) == colour;
        });
    }

    QQmlObjectListModel<cChannel> mModel;
    std::unique_ptr<cMeteringDriver> mDriver;
    QQuickWindow mWindow;
    cMiniMeterGroupItem* mItem = nullptr;
    QImage mImage;
};

TEST_F(MiniMeterRenderTest, FullScaleLightsEveryBlockAndOffDimsEveryColumn)
{
    ASSERT_TRUE(WaitForBlock(0, 0, qRgb(255, 0, 0))) << "the red top block at full scale";
    for (int k = 1; k < 10; ++k)
        EXPECT_EQ(BlockPixel(mImage, 0, k), k <= 2 ? qRgb(255, 255, 0) : qRgb(0, 255, 0)) << "block " << k;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(BlockPixel(mImage, 1, k), qRgb(0, 0, 0)) << "column without meter, block " << k;
    EXPECT_EQ(mImage.pixel(20 + 1 + 6, 20 + 10 * 3 + 9), qRgb(0, 0, 0)) << "the gap between two blocks";

    mItem->setEnabled(false);
    ASSERT_TRUE(WaitForBlock(1, 9, qRgb(0, 84, 0))) << "the meterless column dims too";
    for (int j : {0, 1})
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(BlockPixel(mImage, j, k), k == 0 ? qRgb(84, 0, 0) : k <= 2 ? qRgb(84, 84, 0) : qRgb(0, 84, 0))
                << "column " << j << " block " << k;
}

} // namespace
