// The response graph drawn by the real scene graph in a shown window, with OpenGL: a bell rising above
// the item is cut at its top edge, without size changes the first frame stays, and a graph at rest asks
// for no frame, whatever its settings and also while hidden.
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
    // The graph asks for no frame now; the item's own repaint request must keep the first picture.
    QSignalSpy swapped(&mWindow, &QQuickWindow::frameSwapped);
    mItem->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return swapped.count() >= 1; }));
    EXPECT_EQ(Grab().pixel(150, 52), kRed);
}

// Settings under which a graph rests after a change: the combined curve drawn or not, size changes
// followed or refused (the first picture then stays).
struct sRestCase {
    const char* mName;
    bool mDrawCombinedCurve;
    bool mAllowSizeChanges;
};

class GraphRestTest : public GraphRenderTest, public ::testing::WithParamInterface<sRestCase>
{
protected:
    // Waits until no frame has come for a while; answers how many came before that.
    int FramesUntilQuiet()
    {
        QSignalSpy swapped(&mWindow, &QQuickWindow::frameSwapped);
        for (int i = 0; i < 10 && swapped.wait(kQuietMs); ++i) {
        }
        return int(swapped.count());
    }
    // Long enough for several of the ticks that once asked for a frame every 20 ms.
    static constexpr int kQuietMs = 300;
};

TEST_P(GraphRestTest, AGraphAtRestAsksForNoFrame)
{
    mItem->setDrawCombinedCurve(GetParam().mDrawCombinedCurve);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grab().pixel(150, 52) == kRed; }));
    mItem->setAllowSizeChanges(GetParam().mAllowSizeChanges);
    mBand->SetGain(10 * 256);
    EXPECT_LE(FramesUntilQuiet(), 3) << "the change draws a frame or two, then nothing";
    QSignalSpy swapped(&mWindow, &QQuickWindow::frameSwapped);
    EXPECT_FALSE(swapped.wait(kQuietMs)) << "a frame came while nothing changed";
}

INSTANTIATE_TEST_SUITE_P(Settings, GraphRestTest,
                         ::testing::Values(sRestCase{"CombinedSizeChanges", true, true},
                                           sRestCase{"NoCombinedCurve", false, true},
                                           sRestCase{"SizeChangesRefused", true, false},
                                           sRestCase{"NoCombinedCurveSizeChangesRefused", false, false}),
                         [](const auto& info) { return std::string(info.param.mName); });

TEST_F(GraphRestTest, AHiddenGraphAsksForNoFrameAndShowsItsChangesWhenShownAgain)
{
    mItem->setDrawCombinedCurve(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grab().pixel(150, 52) == kRed; }));
    mItem->setVisible(false);
    FramesUntilQuiet();
    mBand->SetGain(0);
    QSignalSpy swapped(&mWindow, &QQuickWindow::frameSwapped);
    EXPECT_FALSE(swapped.wait(kQuietMs)) << "a hidden graph's change drew a frame";
    mItem->setVisible(true);
    // A flat band: nothing red at the top any more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Grab().pixel(150, 52) == kWhite; }));
    EXPECT_LE(FramesUntilQuiet(), 3);
}

} // namespace
