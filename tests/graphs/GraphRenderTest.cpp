// The response graph drawn by the real scene graph in a shown window, with OpenGL: a bell rising above
// the item is cut at its top edge, and without size changes the first frame stays.
#include "PEQQmlBackEnd.h"
#include "PEQQmlBand.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

class GraphRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mWindow.setColor(Qt::white);
        mWindow.resize(300, 300);
        mItem = new cPEQQmlBackEnd(mWindow.contentItem());
        mItem->setPosition(QPointF(50, 50));
        mItem->setSize(QSizeF(200, 100));
        mItem->setAllowSizeChanges(true);
        mItem->setCombinedColor(Qt::black);
        mBand = new cPEQQmlBand(mItem);
        mBand->setBandFillColor(Qt::red);
        mBand->setBandLineColor(Qt::blue);
        auto list = mItem->bandList();
        list.append(&list, mBand);
        mItem->setQMLPEQObjectAndStart(nullptr);
        // +30 dB on a +-20 dB graph: the peak lies 25 pixels above the item.
        mBand->SetFrequency(mItem->XPosToFrequency(100));
        mBand->SetWidth(0x0800);
        mBand->SetGain(30 * 256);
        mWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
        ASSERT_EQ(mWindow.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    }
    QImage Grab() { return mWindow.grabWindow(); }

    QQuickWindow mWindow;
    cPEQQmlBackEnd* mItem = nullptr;
    cPEQQmlBand* mBand = nullptr;
};

TEST_F(GraphRenderTest, ABellAboveTheTopIsCutAtTheItemsEdge)
{
    QImage image;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        image = Grab();
        return image.pixel(150, 52) == kRed;
    })) << "the fill reaches the item's top row";
    EXPECT_EQ(image.pixel(150, 47), kWhite) << "nothing above the item";
    EXPECT_EQ(image.pixel(150, 30), kWhite);
    EXPECT_EQ(image.pixel(150, 10), kWhite);
    EXPECT_EQ(image.pixel(20, 100), kWhite) << "nothing left of the item";
}

TEST_F(GraphRenderTest, WithoutSizeChangesTheFirstFrameStays)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grab().pixel(150, 52) == kRed; }));
    mItem->setAllowSizeChanges(false);
    mBand->SetGain(0);
    QSignalSpy swapped(&mWindow, &QQuickWindow::frameSwapped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swapped.count() >= 2; }));
    EXPECT_EQ(Grab().pixel(150, 52), kRed);
}

} // namespace
