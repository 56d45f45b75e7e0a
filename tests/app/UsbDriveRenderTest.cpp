// The USB drive page's meters drawn by the real scene graph with OpenGL, on the connection interface's own
// USB meter model: a stereo record meter and multitrack track meters lit to the level their meter drivers
// read at the 40 ms tick, and the tracks that 96 kHz leaves out drawn at 0.3 opacity.
#include "ConnectionInterfaceFixture.h"
#include "MeteringDriver.h"
#include "QmlTypes.h"
#include "RunningApplication.h"
#include "ShownQmlWindow.h"
#include "USBConfigManager.h"
#include "USBMeterModel.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using RunningApplication::FindItem;

// The page alone in a window with the application's theme, at half its design size.
constexpr char kDocument[] = R"(
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import "qrc:/"

AppWindow {
    id: mainWindow

    property AppColours appColours: AppColours {
    }
    property QtObject mainPage: QtObject {
        function userPermissionBlocked(text) {
        }
    }
    property var popupMgr: null
    property real cornerRadius: 6
    property alias page: page

    width: 1024
    height: 708
    visible: true
    color: "black"
    theme: Theme_Velloq_Plus {
    }

    KXDrivePage {
        id: page
        anchors.fill: parent
    }
}
)";

int Brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

} // namespace

class UsbDriveRenderTest : public ConnectionInterfaceFixture
{
protected:
    void SetUp() override
    {
        ConnectionInterfaceFixture::SetUp();
        // The page's engine reaches the same interface through the singleton; it must not delete it.
        QQmlEngine::setObjectOwnership(mInterface.get(), QQmlEngine::CppOwnership);
        RegisterQmlTypes();
        mWindow = LoadShownQmlWindow(mEngine, kDocument);
        ASSERT_NE(mWindow, nullptr) << "the document did not load into one shown window";
        mMeters = mInterface->usbConfigManager()->meterDriverHolder();
    }
    void TearDown() override
    {
        mEngine.reset();
        ConnectionInterfaceFixture::TearDown();
    }

    QQuickItem* Page() const { return qvariant_cast<QQuickItem*>(mWindow->property("page")); }
    QQuickItem* Item(QQuickItem* under, const char* name)
    {
        QQuickItem* item = FindItem(under, QString::fromLatin1(name));
        if (!item)
            ADD_FAILURE() << "no item " << name;
        return item;
    }
    // The window's pixel at a fraction of a meter's height from its bottom, in its middle column.
    static QPoint MeterPixel(QQuickItem* meter, double fromBottom)
    {
        return RunningApplication::ScenePixel(meter, meter->width() / 2, meter->height() * (1 - fromBottom));
    }
    bool WaitForFrame(const std::function<bool(const QImage&)>& condition, const char* what)
    {
        return RunningApplication::WaitForFrame(mWindow, condition, what);
    }
    // Lit below the level, dark above it: the brighter by far.
    bool LitTo(QQuickItem* meter, double level)
    {
        const QPoint below = MeterPixel(meter, level - 0.1);
        const QPoint above = MeterPixel(meter, level + 0.1);
        return WaitForFrame(
            [&](const QImage& frame) {
                return Brightness(frame.pixel(below)) > 150 && Brightness(frame.pixel(above)) < 100;
            },
            "the meter is not lit to its level");
    }

    std::unique_ptr<QQmlApplicationEngine> mEngine;
    QQuickWindow* mWindow = nullptr;
    cUSBMeterModel* mMeters = nullptr;
};

// -11 dB on -40 to 18 dB is half the meter; +9 dB is six sevenths of it.
TEST_F(UsbDriveRenderTest, TheStereoRecordMeterFollowsItsDriver)
{
    QQuickItem* meter = Item(Item(Page(), "recordMeters"), "leftMeter");
    ASSERT_NE(meter, nullptr);
    mMeters->stereoRecMeter1()->SetGain(-11 * 256);
    EXPECT_TRUE(LitTo(meter, 0.5));
    mMeters->stereoRecMeter1()->SetGain(9 * 256);
    EXPECT_TRUE(LitTo(meter, 49.0 / 58));
    // The right meter reads its own driver, silent.
    QQuickItem* right = Item(Item(Page(), "recordMeters"), "rightMeter");
    EXPECT_TRUE(WaitForFrame([&](const QImage& frame) { return Brightness(frame.pixel(MeterPixel(right, 0.3))) < 100; },
                             "the right meter is lit"));
}

// Tracks 1 and 17 at one level: track 17, left out at 96 kHz, shows it at 0.3 opacity until 48 kHz is chosen.
TEST_F(UsbDriveRenderTest, TrackMetersAndTheTracksOf48kHz)
{
    Page()->setProperty("menuIndex", 1);
    QQuickItem* first = Item(Item(Page(), "track0"), "meter");
    QQuickItem* upper = Item(Item(Page(), "track16"), "meter");
    ASSERT_TRUE(first && upper);
    mMeters->multiTrackRecordMeters()->at(0)->SetGain(0);
    mMeters->multiTrackRecordMeters()->at(16)->SetGain(0);
    EXPECT_TRUE(LitTo(first, 40.0 / 58));
    const QPoint lit = MeterPixel(first, 0.3);
    const QPoint dimmed = MeterPixel(upper, 0.3);
    // Beside the meter, the panel the faded track lets through.
    const QPoint panel = dimmed + QPoint(int(upper->width()), 0);
    EXPECT_TRUE(WaitForFrame(
        [&](const QImage& frame) {
            const int full = Brightness(frame.pixel(lit));
            const int faded = Brightness(frame.pixel(dimmed));
            const int behind = Brightness(frame.pixel(panel));
            return full > 150 && std::abs(faded - (0.3 * full + 0.7 * behind)) < 20;
        },
        "track 17 is not drawn at 0.3 opacity"));
    mInterface->usbConfigManager()->setSampleRateIndex(1);
    EXPECT_TRUE(LitTo(upper, 40.0 / 58));
    EXPECT_TRUE(WaitForFrame(
        [&](const QImage& frame) { return std::abs(Brightness(frame.pixel(dimmed)) - Brightness(frame.pixel(lit))) < 10; },
        "track 17 is not drawn in full at 48 kHz"));
    mInterface->usbConfigManager()->resetCache();
}
