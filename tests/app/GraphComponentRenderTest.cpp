// The equaliser and compressor graphs as the application places them, drawn by the real scene graph with
// OpenGL: the back-end's band fill, combined curve, handle ring and 0 dB line, and the compressor curve's
// fill with its makeup line above it.
#include "QmlTypes.h"
#include "ShownQmlWindow.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kWaitMs = 10000;

// The equaliser at the window's corner: 640 x 320 on +-20 dB is 8 px per dB, 0 dB on row 160. The
// compressor below it: 460 x 368 over -72 to +20 dB is 5 px per dB across and 4 px per dB down, with its
// threshold at -20 dB, ratio 4:1, hard knee and +10 dB makeup gain.
constexpr char kDocument[] = R"(
import QtQuick
import VODaz
import VODaz.KXApps

Window {
    property alias bell: bell
    property real heightScalingFactor: 1

    width: 660
    height: 720
    color: "black"
    visible: true

    PEQ {
        width: 640
        height: 320
        drawScale: false
        rtaGraphVisible: false
        dragPointRadius: 10
        combinedColor: "#00FF00"
        bandList: [
            PEQQmlBand {
                id: bell
                bandFillColor: "#FF0000"
                bandLineColor: "#0000FF"
            }
        ]
    }
    CompGraph {
        y: 330
        width: 460
        height: 368
        minDB: -72
        maxDB: 20
        minThresholdDB: -46
        maxThresholdDB: 18
        minMakeupGainDB: 0
        maxMakeupGainDB: 18
        ratios: [1, 4]
        knee: false
        thresholdDriver: QtObject {
            property int value: 0x8000 - 20 * 256
        }
        ratioDriver: QtObject {
            property int value: 1
        }
        gainDriver: QtObject {
            property int value: 0x8000 + 10 * 256
        }
    }
}
)";

constexpr int kCompTop = 330;

bool Near(QRgb pixel, int r, int g, int b, int tolerance = 16)
{
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

::testing::AssertionResult IsColour(const QImage& image, int x, int y, int r, int g, int b)
{
    const QRgb pixel = image.pixel(x, y);
    if (Near(pixel, r, g, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << qRed(pixel) << ", "
                                         << qGreen(pixel) << ", " << qBlue(pixel) << "; expected " << r << ", " << g
                                         << ", " << b;
}

// A line of the colour crosses the column within two rows of y: lines are antialiased, so only the row
// nearest their middle carries the full colour.
::testing::AssertionResult LineAt(const QImage& image, int x, int y, int r, int g, int b)
{
    for (int row = y - 2; row <= y + 2; ++row) {
        if (Near(image.pixel(x, row), r, g, b))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no line of " << r << ", " << g << ", " << b << " at column " << x
                                         << " near row " << y;
}

// The compressor's fill, rgba(0.42, 0.776, 1, 0.5) over black, and its opaque makeup line.
constexpr int kFill[3] = {54, 99, 128};
constexpr int kMakeup[3] = {107, 198, 255};

} // namespace

class GraphComponentRenderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterQmlTypes(); }
    void SetUp() override
    {
        mWindow = LoadShownQmlWindow(mEngine, kDocument);
        ASSERT_NE(mWindow, nullptr) << "the document did not load into one shown window";
        ASSERT_EQ(mWindow->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    }
    void TearDown() override { mEngine.reset(); }

    // The first frame for which the condition holds, or a null image after the wait.
    QImage FrameWhere(const std::function<bool(const QImage&)>& condition)
    {
        QDeadlineTimer deadline(kWaitMs);
        while (!deadline.hasExpired()) {
            const QImage frame = mWindow->grabWindow();
            if (condition(frame))
                return frame;
            QTest::qWait(20);
        }
        return {};
    }

    std::unique_ptr<QQmlApplicationEngine> mEngine;
    QQuickWindow* mWindow = nullptr;
};

TEST_F(GraphComponentRenderTest, TheEqualiserDrawsFillCurveHandleAndZeroLine)
{
    QObject* bell = mWindow->property("bell").value<QObject*>();
    ASSERT_NE(bell, nullptr);
    // +10 dB in the middle of the axis: the peak on row 80.
    ASSERT_TRUE(QMetaObject::invokeMethod(bell, "setDragPos", Q_ARG(int, 320), Q_ARG(int, 80)));
    const QImage image = FrameWhere([](const QImage& frame) { return Near(frame.pixel(320, 120), 255, 0, 0); });
    ASSERT_FALSE(image.isNull()) << "the band's fill under its peak";
    EXPECT_TRUE(IsColour(image, 320, 150, 255, 0, 0)) << "filled down to the 0 dB line";
    EXPECT_TRUE(IsColour(image, 320, 200, 0, 0, 0)) << "nothing below the 0 dB line";
    EXPECT_TRUE(IsColour(image, 320, 40, 0, 0, 0)) << "nothing above the peak";
    EXPECT_TRUE(LineAt(image, 320, 80, 0, 255, 0)) << "the combined curve over the peak";
    EXPECT_TRUE(LineAt(image, 320, 70, 0, 0, 255)) << "the top of the handle ring, 10 px above its centre";
    EXPECT_TRUE(IsColour(image, 600, 160, 100, 100, 100)) << "the 0 dB line over the combined curve";
    EXPECT_TRUE(LineAt(image, 600, 158, 0, 255, 0)) << "the combined curve on the bell's far tail";
    EXPECT_TRUE(IsColour(image, 600, 150, 0, 0, 0)) << "nothing off the curve";
}

TEST_F(GraphComponentRenderTest, TheCompressorFillsUnderItsCurveWithTheMakeupLineAbove)
{
    // Below the threshold the output follows the input: at -52 dB (x 100) the curve lies on row 288 of the
    // graph and the makeup line 40 rows higher. Above it 4:1: 0 dB in (x 360) gives -15 dB out, row 140.
    const int below = kCompTop + 288;
    const int above = kCompTop + 140;
    const QImage image = FrameWhere(
        [&](const QImage& frame) { return Near(frame.pixel(100, below + 10), kFill[0], kFill[1], kFill[2]); });
    ASSERT_FALSE(image.isNull()) << "the fill under the curve";
    EXPECT_TRUE(IsColour(image, 100, kCompTop + 360, kFill[0], kFill[1], kFill[2])) << "down to the bottom";
    EXPECT_TRUE(IsColour(image, 100, below - 20, 0, 0, 0)) << "between the curve and the makeup line";
    EXPECT_TRUE(LineAt(image, 100, below - 40, kMakeup[0], kMakeup[1], kMakeup[2])) << "the makeup line";
    EXPECT_TRUE(IsColour(image, 100, below - 60, 0, 0, 0)) << "above the makeup line";
    EXPECT_TRUE(IsColour(image, 360, above + 10, kFill[0], kFill[1], kFill[2])) << "compressed: filled below";
    EXPECT_TRUE(IsColour(image, 360, above - 20, 0, 0, 0)) << "compressed: empty above";
    EXPECT_TRUE(LineAt(image, 360, above - 40, kMakeup[0], kMakeup[1], kMakeup[2])) << "compressed: makeup line";
}
