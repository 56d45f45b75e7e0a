// The meters page and the analyser page in the real application's offline session, drawn by OpenGL: the
// strips' scene-graph meters dark at the bottom of their scales until the offline meter replay lights
// them, the MUTE lamp, and the analyser's band backgrounds, rows, title, bars, dominant band and held
// maxima in stereo and mono, with the analyser's readings sent through the system as the console sends them.
#include "AnalyserReadings.h"
#include "CMNet2SystemBase.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "PrivateNetwork.h"
#include "RunApplication.h"
#include "RunningApplication.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::FindItem;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;
using RunningApplication::ScenePixel;
using RunningApplication::WaitForFrame;
using RunningApplication::WaitForShown;

constexpr int kWaitMs = 20000;
const QColor kBandBackground(0x79, 0x7A, 0x2C);
constexpr UBYTE kDominantBand = 12;

int Brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

bool Near(QRgb pixel, const QColor& expected, int tolerance = 4)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// As a person opens it: the offline session from the chooser, then Meters in the title bar.
QQuickItem* OpenMetersOffline(QQuickWindow* window)
{
    if (!OpenOfflineSession(window))
        return nullptr;
    Click(window, Find(window, "pageButton_Meters"));
    return WaitForShown(window, "meterPage");
}

// The strip in the tray's first cell.
QQuickItem* FirstStrip(QQuickItem* page)
{
    QQuickItem* first = nullptr;
    QPointF firstAt;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->objectName().startsWith(QLatin1String("meterItem_")) && item->isVisible()) {
            const QPointF at = item->mapToScene(QPointF(0, 0));
            if (!first || at.y() < firstAt.y() - 1 || (std::abs(at.y() - firstAt.y()) <= 1 && at.x() < firstAt.x())) {
                first = item;
                firstAt = at;
            }
        }
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            walk(child);
    };
    walk(FindItem(page, QStringLiteral("meterTray")));
    return first;
}

// A strip's part by name: its meters are drawn over the tray, outside the strip's own children.
QQuickItem* StripPart(QQuickItem* strip, const QString& name)
{
    if (QQuickItem* found = FindItem(strip, name))
        return found;
    return FindItem(strip->property("movingParts").value<QQuickItem*>(), name);
}

// The pixels of the item's rectangle in the frame.
QImage Area(const QImage& frame, QQuickItem* item)
{
    const QPoint topLeft = ScenePixel(item, 0, 0);
    const QPoint bottomRight = ScenePixel(item, item->width(), item->height());
    return frame.copy(QRect(topLeft, bottomRight));
}

// How many pixels of the item's rectangle show `colour`.
int CountNear(const QImage& frame, QQuickItem* item, const QColor& colour)
{
    return RunningApplication::CountWhere(frame, item, [&](QRgb pixel) { return Near(pixel, colour); });
}

// Where the canvas draws one band of one row, in the canvas's own pixels.
class BandGeometry
{
public:
    BandGeometry(QQuickItem* graph, QQuickItem* canvas) : mGraph(graph), mCanvas(canvas) {}

    // The middle column of the band's bar, as the canvas places it on whole pixels.
    qreal Centre(int band) const
    {
        float position = 0;
        QMetaObject::invokeMethod(mGraph, "getBandXPosition", Q_RETURN_ARG(float, position), Q_ARG(int, band));
        const qreal x = position * mGraph->width() + mGraph->property("bandWidth").toReal() / 2;
        const int barWidth = mCanvas->property("barWidth").toInt();
        return std::floor(x - barWidth / 2.0) + barWidth / 2 + 0.5;
    }
    qreal BandHeight() const { return mCanvas->property("bandHeight").toReal(); }
    qreal Base(bool right) const { return mCanvas->property(right ? "rightBase" : "leftBase").toReal(); }
    // A row of the band `fraction` of its height from its top.
    qreal Row(bool right, qreal fraction) const { return Base(right) - BandHeight() + fraction * BandHeight(); }
    QPoint Pixel(int band, bool right, qreal fraction) const
    {
        return ScenePixel(mCanvas, Centre(band), Row(right, fraction));
    }

private:
    QQuickItem* mGraph;
    QQuickItem* mCanvas;
};

} // namespace

TEST(MeterPageRender, InputStripsDrawTheirMetersWithTheReplayAndTheMuteLampAndNameWhileLive)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* page = OpenMetersOffline(window);
                  QQuickItem* strip = page ? FirstStrip(page) : nullptr;
                  if (!strip) {
                      ADD_FAILURE() << "no strip on the inputs";
                      return false;
                  }
                  auto* channel = strip->property("channel").value<QObject*>();
                  const QString designator = channel->property("shortDesignator").toString();
                  EXPECT_FALSE(designator.isEmpty());
                  EXPECT_EQ(FindItem(strip, QStringLiteral("indexText"))->property("text").toString(), designator)
                      << "designators on the inputs";
                  EXPECT_FALSE(FindItem(strip, QStringLiteral("nameText"))->property("text").toString().isEmpty());

                  auto* meter = StripPart(strip, QStringLiteral("monoMeter"))->property("item").value<QQuickItem*>();
                  QQuickItem* greenZone = meter ? FindItem(meter, QStringLiteral("greenZone")) : nullptr;
                  if (!greenZone) {
                      ADD_FAILURE() << "the first input has no mono meter";
                      return false;
                  }
                  const QColor green = greenZone->property("color").value<QColor>();
                  const QPoint low = ScenePixel(meter, meter->width() / 2, meter->height() - 4);
                  // Offline without the replay the meter stands at the bottom: the clip darkens the whole
                  // scale, which only a scene graph that draws the custom items shows.
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) { return Brightness(frame.pixel(low)) * 2 < Brightness(green.rgb()); },
                      "the meter is not darkened at the bottom of its scale");

                  cPersistentLocalSettings::Instance()->offlineMetering()->setValue(true);
                  WaitForFrame(
                      window, [&](const QImage& frame) { return Near(frame.pixel(low), green, 12); },
                      "the replay does not light the meter's green zone");

                  // Once a frame has shown the strips, their still parts are drawn from the tray's layer.
                  QQuickItem* grid = strip->parentItem() ? strip->parentItem()->parentItem() : nullptr;
                  QObject* layer = grid ? grid->property("layer").value<QObject*>() : nullptr;
                  EXPECT_TRUE(layer && layer->property("enabled").toBool()) << "the strips' still parts are not cached";

                  // The strip's still parts are drawn once while the meters move: a name changed while
                  // they move shows on the next frames all the same.
                  QQuickItem* name = FindItem(strip, QStringLiteral("nameText"));
                  QImage nameBefore;
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) {
                          nameBefore = Area(frame, name);
                          return true;
                      },
                      "no frame");
                  const QString oldName = channel->property("channelName").toString();
                  channel->setProperty("channelName", QStringLiteral("WWWW"));
                  WaitForFrame(
                      window, [&](const QImage& frame) { return Area(frame, name) != nameBefore; },
                      "the name changed while the meters move does not show");
                  channel->setProperty("channelName", oldName);
                  WaitForFrame(
                      window, [&](const QImage& frame) { return Area(frame, name) == nameBefore; },
                      "the name given back while the meters move does not show");
                  cPersistentLocalSettings::Instance()->offlineMetering()->setValue(false);

                  QQuickItem* lamp = FindItem(strip, QStringLiteral("muteLamp"));
                  const QColor red = lamp->property("color").value<QColor>();
                  const int area = int(lamp->width() * lamp->height());
                  auto* mute = channel->property("muteDriver").value<QObject*>();
                  mute->setProperty("value", 1);
                  WaitForFrame(
                      window, [&](const QImage& frame) { return CountNear(frame, lamp, red) * 4 > area; },
                      "no MUTE lamp on the muted channel");
                  mute->setProperty("value", 0);
                  WaitForFrame(
                      window, [&](const QImage& frame) { return CountNear(frame, lamp, red) == 0; },
                      "the MUTE lamp stays after the unmute");
                  return false;
              }),
              7);
}

TEST(MeterPageRender, AnalyserPageDrawsItsBandsBarsAndTitleInStereoAndMono)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* page = OpenMetersOffline(window);
                  if (!page)
                      return false;
                  Click(window, FindItem(page, QStringLiteral("subPage9")));
                  QQuickItem* rtaPage = FindItem(page, QStringLiteral("rtaPage"));
                  if (!QTest::qWaitFor([&] { return rtaPage->isVisible(); }, kWaitMs)) {
                      ADD_FAILURE() << "RTA does not show the analyser page";
                      return false;
                  }
                  QQuickItem* graph = FindItem(rtaPage, QStringLiteral("graphItem"));
                  QQuickItem* canvas = FindItem(rtaPage, QStringLiteral("rtaCanvas"));
                  QQuickItem* title = FindItem(rtaPage, QStringLiteral("rtaTitle"));
                  QQuickItem* toggle = FindItem(rtaPage, QStringLiteral("stereoToggle"));
                  const BandGeometry bands(graph, canvas);
                  const QColor yellow = graph->property("bandColor").value<QColor>();
                  const QColor red = graph->property("dominantBandColor").value<QColor>();
                  // A tap flips the Mono/Stereo toggle.
                  const auto tapToggle = [&] { Click(window, toggle); };

                  // Stereo: two rows of 31 band backgrounds.
                  if (!graph->property("stereoMode").toBool())
                      tapToggle();
                  EXPECT_TRUE(QTest::qWaitFor([&] { return graph->property("stereoMode").toBool(); }, kWaitMs));
                  EXPECT_EQ(title->property("text").toString(), QStringLiteral("31 BAND ⅓ OCATAVE ANALYSER"));
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) {
                          for (int band : {0, 15, 30}) {
                              for (bool right : {false, true}) {
                                  if (!Near(frame.pixel(bands.Pixel(band, right, 0.5)), kBandBackground))
                                      return false;
                              }
                          }
                          return true;
                      },
                      "no band backgrounds in the two stereo rows");

                  // Readings at -6 dB with held maxima at 0 dB: yellow bars, white markers, the dominant
                  // band (its index counts the stereo bands twice) red. Sent again while waiting, as the
                  // console keeps sending them.
                  const qreal barRow = 0.9;
                  const qreal markerRow = (1 - 10240.0 / 14848.0) + 1 / bands.BandHeight();
                  const int dominant = kDominantBand / 2;
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) {
                          PostMessageToSystem(AnalyserMessage(-6, kDominantBand));
                          const QRgb dominantBar = frame.pixel(bands.Pixel(dominant, false, barRow));
                          return Near(frame.pixel(bands.Pixel(0, false, barRow)), yellow) &&
                                 Near(frame.pixel(bands.Pixel(0, true, barRow)), yellow) &&
                                 Near(frame.pixel(bands.Pixel(0, false, 0.1)), kBandBackground) &&
                                 Near(frame.pixel(bands.Pixel(0, false, markerRow)), Qt::white) &&
                                 Near(frame.pixel(bands.Pixel(dominant, false, markerRow)), red) &&
                                 qRed(dominantBar) > 180 && qGreen(dominantBar) < 60 && qBlue(dominantBar) < 60;
                      },
                      "no stereo bars, markers or dominant band");

                  // Mono: one row of 61; the right row's place below the labels is empty.
                  tapToggle();
                  EXPECT_TRUE(QTest::qWaitFor([&] { return !graph->property("stereoMode").toBool(); }, kWaitMs));
                  EXPECT_EQ(title->property("text").toString(), QStringLiteral("61 BAND ⅙ OCATAVE ANALYSER"));
                  const QPoint formerRightRow = ScenePixel(canvas, bands.Centre(0), canvas->height() * 0.745);
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) {
                          PostMessageToSystem(AnalyserMessage(-6, kDominantBand));
                          const QRgb dominantBar = frame.pixel(bands.Pixel(kDominantBand, false, barRow));
                          const QRgb empty = frame.pixel(formerRightRow);
                          return Near(frame.pixel(bands.Pixel(60, false, 0.1)), kBandBackground) &&
                                 Near(frame.pixel(bands.Pixel(60, false, barRow)), yellow) &&
                                 Near(frame.pixel(bands.Pixel(kDominantBand, false, markerRow)), red) &&
                                 qRed(dominantBar) > 180 && qGreen(dominantBar) < 60 &&
                                 !Near(empty, kBandBackground, 12) && !Near(empty, yellow, 12);
                      },
                      "no mono row, or the right row stays");
                  return false;
              }),
              7);
}
