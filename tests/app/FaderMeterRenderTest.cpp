// The strip fader's meter drawn by the real scene graph with OpenGL: the clip darkens the meter above the
// level and leaves it lit below, and follows the level as it changes at the global tick.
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
#include <memory>

namespace {

constexpr int kFaderWaitMs = 10000;
// A column of the meter beside its scale's black marks.
constexpr int kColumn = 53;

// The fader 220 high with a 20 high knob at the bottom: its meter runs from y 20 to 200 of the window,
// -40 to +18 dB over 180 px.
constexpr char kFaderDocument[] = R"(
import QtQuick
import VODaz
import "qrc:/"

Window {
    property var mainWindow: null
    property QtObject theme: QtObject {
        property QtObject meters: QtObject {
            property real clipOpacity: 0.8
            property color zeroIndicatorColor: "#C1C1C1"
        }
    }
    property QtObject level: QtObject {
        property int gain: -11 * 256
    }

    width: 120
    height: 240
    color: "black"
    visible: true

    FaderMeter {
        x: 10
        y: 10
        width: 100
        height: 200
        knobHeight: 20
        knobWidth: 40
        meterWidth: 20
        scaleVisible: false
        meterDriver: level
    }
}
)";

bool WaitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kFaderWaitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

int Brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

} // namespace

class FaderMeterRenderTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        // Meter clips repaint on the global tick that the running system gives.
        AddRecipient(DEST_SCENEMANAGER);
        mSyscall.Start();
        RegisterQmlTypes();
        mWindow = LoadShownQmlWindow(mEngine, kFaderDocument);
        ASSERT_NE(mWindow, nullptr) << "the document did not load into one shown window";
    }
    void TearDown() override
    {
        mEngine.reset();
        mSyscall.Stop();
        SystemFixture::TearDown();
    }
    // The meter at a window row: darkened rows are well under half as bright as lit ones.
    bool Darkened(int y, int litY)
    {
        return WaitUntil([&] {
            const QImage frame = mWindow->grabWindow();
            return Brightness(frame.pixel(kColumn, y)) * 2 < Brightness(frame.pixel(kColumn, litY));
        });
    }

    cSyscallThread mSyscall;
    std::unique_ptr<QQmlApplicationEngine> mEngine;
    QQuickWindow* mWindow = nullptr;
};

TEST_F(FaderMeterRenderTest, TheMeterIsDarkenedAboveTheLevel)
{
    // -11 dB is half way up: the level at window row 110.
    EXPECT_TRUE(Darkened(70, 150)) << "above the level";
    const QImage before = mWindow->grabWindow();
    QObject* level = mWindow->property("level").value<QObject*>();
    level->setProperty("gain", 10 * 256);
    // +10 dB: the level at row 45; row 70 lit now, row 30 still darkened as before.
    EXPECT_TRUE(WaitUntil([&] {
        const QImage frame = mWindow->grabWindow();
        return Brightness(frame.pixel(kColumn, 70)) > 2 * Brightness(before.pixel(kColumn, 70));
    })) << "row 70 lit";
    const QImage after = mWindow->grabWindow();
    EXPECT_NEAR(Brightness(after.pixel(kColumn, 30)), Brightness(before.pixel(kColumn, 30)), 12) << "row 30 still dark";
}
