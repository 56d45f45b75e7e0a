// Meters drawn by the real scene graph with OpenGL: the level meter's mask over its colour and the
// gain-reduction meter's red bar at the pixel, following a real meter driver at the real 40 ms tick.
#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "MeteringDriver.h"
#include "QmlTypes.h"
#include "ShownQmlWindow.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

using namespace AppDomain::Metering;

namespace {

constexpr int kWaitMs = 10000;
// Input strip meters: 22 bytes per channel, the strip word 10 bytes in.
constexpr int kInputStride = 22;
constexpr int kStripOffset = 10;
constexpr uint32_t kMeterLength = 1056;

// A stand-in theme with the application's meter look; the two meters side by side, 120 px high.
constexpr char kDocument[] = R"(
import QtQuick
import VODaz

Window {
    property var levelDriver: null
    property var reductionDriver: null
    property QtObject theme: QtObject {
        property QtObject meters: QtObject {
            property real clipOpacity: 0.8
            property color zeroIndicatorColor: "#C1C1C1"
        }
    }

    width: 100
    height: 140
    color: "blue"
    visible: true

    MeterController {
        x: 10
        y: 10
        width: 20
        height: 116
        color: "white"
        driver: levelDriver
    }
    GRMeter {
        x: 50
        y: 10
        width: 20
        height: 120
        driver: reductionDriver
    }
}
)";

// One input meter message carries every channel: the strip levels of the given channels, silence elsewhere.
cCMNetMessage InputMeters(std::initializer_list<std::pair<int, double>> levels)
{
    cCMNetMessage message(kMeterLength, MV_MT_METER_A);
    message.Clear();
    for (const auto& [channel, db] : levels) {
        const auto word = static_cast<UWORD>(0x8000 + static_cast<int>(db * 256));
        const int offset = channel * kInputStride + kStripOffset;
        message.Put(offset, static_cast<UBYTE>(word));
        message.Put(offset + 1, static_cast<UBYTE>(word >> 8));
    }
    return message;
}

bool WaitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kWaitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

bool Near(QRgb pixel, QColor expected)
{
    return std::abs(qRed(pixel) - expected.red()) <= 3 && std::abs(qGreen(pixel) - expected.green()) <= 3 &&
           std::abs(qBlue(pixel) - expected.blue()) <= 3;
}

} // namespace

class MeterControllerRenderTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        AddRecipient(DEST_SCENEMANAGER);
        mSyscall.Start();
        RegisterQmlTypes();
        mWindow = LoadShownQmlWindow(mEngine, kDocument);
        ASSERT_NE(mWindow, nullptr) << "the document did not load into one shown window";
    }
    void TearDown() override
    {
        mEngine.reset();
        mSyscall.Stop();
        LockSystemData();
        mDrivers.clear();
        UnlockSystemData();
        SystemFixture::TearDown();
    }

    cMeteringDriver* Make(int channel)
    {
        LockSystemData();
        mDrivers.push_back(std::make_unique<cMeteringDriver>(METER_SOURCE_INPUT, channel, METER_POINT_STRIP, METERING_SIDE_LEFT));
        UnlockSystemData();
        return mDrivers.back().get();
    }

    // Waits until the window shows `expected` at the pixel, through grabs of whole frames.
    bool WaitForPixel(int x, int y, QColor expected)
    {
        QRgb last = 0;
        const bool found = WaitFor([&] {
            last = mWindow->grabWindow().pixel(x, y);
            return Near(last, expected);
        });
        if (!found)
            ADD_FAILURE() << "pixel " << x << "," << y << " is " << QColor(last).name().toStdString() << ", expected "
                          << expected.name().toStdString();
        return found;
    }

    cSyscallThread mSyscall;
    std::vector<std::unique_ptr<cMeteringDriver>> mDrivers;
    std::unique_ptr<QQmlApplicationEngine> mEngine;
    QQuickWindow* mWindow = nullptr;
};

// Without drivers both stand at 0 dB: the level meter lit to 40/58 of 116 px (the mask's 36 px at
// the top show white under 80 % black), the gain-reduction meter without red (all dark red).
TEST_F(MeterControllerRenderTest, WithoutDriversBothStandAtZeroDb)
{
    const QColor maskedWhite(51, 51, 51);
    const QColor darkRed(51, 0, 0);
    EXPECT_TRUE(WaitForPixel(20, 10 + 30, maskedWhite));
    EXPECT_TRUE(WaitForPixel(20, 10 + 42, Qt::white));
    EXPECT_TRUE(WaitForPixel(60, 10 + 2, darkRed));
    EXPECT_TRUE(WaitForPixel(60, 10 + 117, darkRed));
}

// A real meter driver fed through the protocol: the pixels follow its level at the global tick.
TEST_F(MeterControllerRenderTest, FollowsARealMeterDriverAtTheTick)
{
    cMeteringDriver* level = Make(3);
    cMeteringDriver* reduction = Make(4);
    mWindow->setProperty("levelDriver", QVariant::fromValue(level));
    mWindow->setProperty("reductionDriver", QVariant::fromValue(reduction));

    PostMessageToSystem(InputMeters({{3, -11}, {4, -15}}));
    ASSERT_TRUE(WaitFor([&] { return level->gain() == -11 * 256 && reduction->gain() == -15 * 256; }))
        << "gains " << level->gain() << ", " << reduction->gain();

    // -11 dB over -40..18 on 116 px: lit 58 px from the bottom, the mask 58 px from the top.
    EXPECT_TRUE(WaitForPixel(20, 10 + 55, QColor(51, 51, 51)));
    EXPECT_TRUE(WaitForPixel(20, 10 + 61, Qt::white));
    // -15 dB of reduction: the top half of 120 px red.
    EXPECT_TRUE(WaitForPixel(60, 10 + 57, Qt::red));
    EXPECT_TRUE(WaitForPixel(60, 10 + 63, QColor(51, 0, 0)));
}
