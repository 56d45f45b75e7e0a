// The dynamic EQ's bands on the equaliser graph over the real dynamic-EQ holder of an FX unit, drawn by
// the real scene graph with OpenGL: each band's line at the gain the holder computes from its depth and
// threshold, and its filled area at the metered gain, which lies flat on 0 dB while offline.
#include "DynEQDriverHolder.h"
#include "FXRecipient.h"
#include "FxHolderFixture.h"
#include "MeteringDriver.h"
#include "PEQQmlBackEnd.h"
#include "QmlTypes.h"
#include "ShownQmlWindow.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QQuickItem>

#include <cstdlib>
#include <functional>
#include <memory>

// Named, not anonymous: the unity build puts this file beside other graph tests.
namespace dyneq_render {

constexpr int kWaitMs = 10000;
constexpr UBYTE kUnit = 1; // FX return 2
constexpr UWORD kCode1kHz = 36707;
constexpr UWORD kDepthCut = 32768;
constexpr UWORD kDepthNone = 33152;
constexpr UWORD kDepthBoost = 33536;
constexpr UWORD kThresholdLowest = 31968;

// Band B (cyan) is the one looked at; the others lie flat on 0 dB far from its centre.
constexpr char kDocument[] = R"(
import QtQuick
import VODaz
import VODaz.KXApps

Window {
    property var holder: null

    width: 660
    height: 340
    color: "black"
    visible: true

    PEQ {
        objectName: "graph"
        width: 640
        height: 320
        drawScale: false
        rtaGraphVisible: false
        showDragHandles: false
        drawCombinedCurve: false
        driver: holder
        bandList: [
            DynEqBand {
                bandLineColor: Qt.rgba(1, 0, 1, 1)
                bandFillColor: Qt.rgba(1, 0, 1, 0.5)
            },
            DynEqBand {
                bandLineColor: Qt.rgba(0, 1, 1, 1)
                bandFillColor: Qt.rgba(0, 1, 1, 0.5)
            },
            DynEqBand {
                bandLineColor: Qt.rgba(0, 0.5, 1, 1)
                bandFillColor: Qt.rgba(0, 0.5, 1, 0.5)
            },
            DynEqBand {
                bandLineColor: Qt.rgba(1, 0, 0, 1)
                bandFillColor: Qt.rgba(1, 0, 0, 0.5)
            }
        ]
    }
}
)";

bool Near(QRgb pixel, int r, int g, int b, int tolerance = 24)
{
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

// The cyan line crosses the column within two rows of y. It is thin and antialiased, so its brightest row
// is well above the half-transparent fill's 128 but short of full cyan.
bool CyanLineNear(const QImage& image, int x, int y)
{
    for (int row = y - 2; row <= y + 2; ++row) {
        const QRgb pixel = image.pixel(x, row);
        if (qRed(pixel) < 60 && qGreen(pixel) >= 180 && qBlue(pixel) >= 180)
            return true;
    }
    return false;
}

bool IsCyanFill(QRgb pixel)
{
    return Near(pixel, 0, 128, 128);
}
bool IsBlack(QRgb pixel)
{
    return Near(pixel, 0, 0, 0, 8);
}

class DynEqRenderTest : public FxHolderFixture
{
protected:
    static void SetUpTestSuite() { RegisterQmlTypes(); }
    void SetUp() override
    {
        FxHolderFixture::SetUp();
        SetOffline(true);
        {
            QMutexLocker lock(&mSystem->DataLock());
            mHolder = std::make_unique<cDynEQDriverHolder>(FxReturn(2), mManager.get(), nullptr);
        }
        const UWORD frequencies[4] = {15307, kCode1kHz, 55921, 55921};
        for (UBYTE band = 0; band < 4; ++band) {
            Send(band, 0x8000);
            Send(UBYTE(4 + band), frequencies[band]);
            Send(UBYTE(8 + band), kDepthNone);
            Send(UBYTE(12 + band), kThresholdLowest);
            Send(UBYTE(16 + band), 0x8000);
            Send(UBYTE(24 + band), 0x8010);
        }
        Send(32, 0x8000);
        mWindow = LoadShownQmlWindow(mEngine, kDocument);
        ASSERT_NE(mWindow, nullptr) << "the document did not load into one shown window";
        mWindow->setProperty("holder", QVariant::fromValue<QObject*>(mHolder.get()));
        mBackEnd = mWindow->findChild<cPEQQmlBackEnd*>(QStringLiteral("peqBackEnd"));
        ASSERT_NE(mBackEnd, nullptr);
    }
    void TearDown() override
    {
        mEngine.reset();
        {
            QMutexLocker lock(&mSystem->DataLock());
            mHolder.reset();
        }
        FxHolderFixture::TearDown();
    }
    void Send(UBYTE slot, UWORD value) { SendSlot(kUnit, slot, value); }
    // Window pixels of the back-end's frequency code and gain.
    int Column(UWORD code) const { return int(std::lround(mBackEnd->x() + mBackEnd->FrequencyToXPos(code))); }
    int Row(double db) const { return int(std::lround(mBackEnd->y() + mBackEnd->GainToYPos(db))); }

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

    std::unique_ptr<cDynEQDriverHolder> mHolder;
    std::unique_ptr<QQmlApplicationEngine> mEngine;
    QQuickWindow* mWindow = nullptr;
    cPEQQmlBackEnd* mBackEnd = nullptr;
};

TEST_F(DynEqRenderTest, OfflineTheLinesFollowTheDepthAndTheFillsLieFlat)
{
    const int x = Column(kCode1kHz);
    const struct {
        const char* mName;
        UWORD mDepth;
        double mLineDb;
    } cases[] = {
        {"strongest boost", kDepthBoost, 15}, {"strongest cut", kDepthCut, -15}, {"no gain change", kDepthNone, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Send(9, c.mDepth);
        const int lineRow = Row(c.mLineDb);
        // A flat line hides under the other bands' lines on 0 dB: its frame is the one without the others.
        const auto drawn = [&](const QImage& frame) {
            if (c.mLineDb != 0)
                return CyanLineNear(frame, x, lineRow);
            return !CyanLineNear(frame, x, Row(15)) && !CyanLineNear(frame, x, Row(-15));
        };
        const QImage image = FrameWhere(drawn);
        ASSERT_FALSE(image.isNull()) << "band B's line at " << c.mLineDb << " dB";
        // Between the 0 dB line and the band's line the picture is bare: no filled area.
        if (c.mLineDb != 0) {
            EXPECT_TRUE(IsBlack(image.pixel(x, (Row(0) + lineRow) / 2))) << "no filled area under the line";
        }
        EXPECT_TRUE(IsBlack(image.pixel(x, Row(8)))) << "nothing at +8 dB";
        EXPECT_TRUE(IsBlack(image.pixel(x, Row(-8)))) << "nothing at -8 dB";
    }
}

TEST_F(DynEqRenderTest, OnlineTheFillFollowsTheGainMeter)
{
    SetOffline(false);
    Send(9, kDepthBoost);
    // A meter reading of -9 dB is a boost of 9 dB.
    cMeteringDriver* meter = mHolder->gainMeterDrivers()->at(1);
    meter->SetGain(GAIN(-9 * 256));
    meter->UpdateTimer();
    const int x = Column(kCode1kHz);
    const QImage image = FrameWhere([&](const QImage& frame) { return IsCyanFill(frame.pixel(x, Row(4.5))); });
    ASSERT_FALSE(image.isNull()) << "band B filled up to 9 dB";
    EXPECT_TRUE(IsBlack(image.pixel(x, Row(12)))) << "bare between the fill and the line";
    EXPECT_TRUE(CyanLineNear(image, x, Row(15))) << "the line at the full 15 dB";
}

} // namespace dyneq_render
