// The processing page in the real application's offline session, drawn by OpenGL: the bar's mini meters
// stay dark until the offline meter replay lights their blocks, and the gold underline runs exactly under
// the columns of the strips the tray shows; the PEQ screen's band, with the equaliser in, fills in its own
// colour up to its lifted handle; the gate's curve and its thumbnail take the active colour
// only while the gate is in; the analyser's readings, sent through the system as the console sends them,
// draw bars over the PEQ graph and over the GEQ's bands.
#include "AnalyserReadings.h"
#include "CMNet2SystemBase.h"
#include "Channel.h"
#include "ChannelManager.h"
#include "ConnectionInterfaceBase.h"
#include "ParamDriver.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "PrivateNetwork.h"
#include "QQmlObjectListModel.h"
#include "RTAManager.h"
#include "RunApplication.h"
#include "RunningApplication.h"
#include "SelectionManager.h"

#include <QColor>
#include <QImage>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kWaitMs = 20000;

using RunningApplication::Click;
using RunningApplication::CountWhere;
using RunningApplication::FindItem;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;
using RunningApplication::ScenePixel;
using RunningApplication::WaitForFrame;
using RunningApplication::WaitForShown;

// A lit green meter block.
bool IsLit(QRgb pixel)
{
    return qGreen(pixel) > 200 && qRed(pixel) < 80 && qBlue(pixel) < 80;
}

// The gate's active colours are a clear blue; its bypassed ones, the scale and the frame are grey and its
// handles yellow and red, so blue pixels are the curve and its fill in the active colour (and a hundred or
// so at the edges of the scale's text, which the bypassed curve's checks allow for).
bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 40 && qGreen(pixel) > qRed(pixel) + 25;
}

bool IsGrey(QRgb pixel)
{
    return qRed(pixel) > 60 && std::abs(qRed(pixel) - qBlue(pixel)) < 12 && std::abs(qRed(pixel) - qGreen(pixel)) < 12;
}

bool IsGold(QRgb pixel)
{
    return std::abs(qRed(pixel) - 0xFF) <= 8 && std::abs(qGreen(pixel) - 0xD7) <= 8 && qBlue(pixel) <= 8;
}

// As a person opens it: the offline session from the chooser, which opens on the processing page.
QQuickItem* OpenProcessingOffline(QQuickWindow* window)
{
    return OpenOfflineSession(window) ? WaitForShown(window, "processingPage") : nullptr;
}

// The first visible item below `root` whose `text` is `text`: a tab or list entry as a person reads it.
QQuickItem* FindText(QQuickItem* root, const QString& text)
{
    if (!root)
        return nullptr;
    if (root->isVisible() && root->property("text").toString() == text)
        return root;
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = FindText(child, text))
            return found;
    }
    return nullptr;
}

// The tray strip of the first input, selected as a person does it: a tap on its name.
bool SelectFirstInput(QQuickWindow* window, QQuickItem* page)
{
    QQuickItem* strip = nullptr;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        auto* channel = item->property("channel").value<QObject*>();
        if (!strip && item->isVisible() && channel && channel->property("uiChannelType").toInt() == 0 &&
            channel->property("channelNumber").toInt() == 1 && FindItem(item, QStringLiteral("nameBox")))
            strip = item;
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            walk(child);
    };
    // The tray fills its strips once the offline console's configuration has arrived.
    (void)QTest::qWaitFor(
        [&] {
            walk(page);
            return strip != nullptr;
        },
        kWaitMs);
    if (!strip) {
        ADD_FAILURE() << "no strip of the first input in the tray";
        return false;
    }
    Click(window, FindItem(strip, QStringLiteral("nameBox")));
    QObject* selected = nullptr;
    const bool done = QTest::qWaitFor(
        [&] {
            selected = strip->property("isSelected").toBool() ? strip : nullptr;
            return selected != nullptr;
        },
        kWaitMs);
    if (!done)
        ADD_FAILURE() << "a tap on the first input's name does not select it";
    return done;
}

// The processing tab of that title, tapped in the page's tab list, once its screen shows.
QQuickItem* ShowTab(QQuickWindow* window, QQuickItem* page, const QString& title, const char* screen)
{
    QQuickItem* tab = FindText(FindItem(page, QStringLiteral("processingTabList")), title);
    if (!tab) {
        ADD_FAILURE() << "no tab " << title.toStdString();
        return nullptr;
    }
    Click(window, tab);
    return WaitForShown(window, screen);
}

// The analyser canvas over an equaliser: where it draws each band's bar, read from its graph item's points
// as the canvas places them on whole pixels.
class AnalyserBars
{
public:
    explicit AnalyserBars(QQuickItem* canvas)
        : mCanvas(canvas), mData(canvas ? canvas->property("dataItem").value<QObject*>() : nullptr)
    {
    }
    bool Valid() const { return mCanvas && mData; }
    // Every band is laid out and at the foot.
    bool Silent() const
    {
        auto* points = mData->property("pointList").value<QObject*>();
        const QList<qreal> ys = points ? points->property("y").value<QList<qreal>>() : QList<qreal>{};
        return !ys.isEmpty() && std::all_of(ys.begin(), ys.end(), [](qreal y) { return y == 0; });
    }
    // The band's bar column at `fraction` of the band's height from its top.
    QList<QPoint> Column(qreal fraction) const
    {
        QList<QPoint> pixels;
        auto* points = mData->property("pointList").value<QObject*>();
        const QList<qreal> xs = points ? points->property("x").value<QList<qreal>>() : QList<qreal>{};
        const int barWidth = mCanvas->property("barWidth").toInt();
        const qreal bandHeight = mCanvas->property("bandHeight").toReal();
        const qreal top = mCanvas->property("leftBase").toReal() - bandHeight;
        for (qreal x : xs)
            pixels.append(
                ScenePixel(mCanvas, std::floor(x - barWidth / 2.0) + barWidth / 2 + 0.5, top + fraction * bandHeight));
        return pixels;
    }

private:
    QQuickItem* mCanvas;
    QObject* mData;
};

int Brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// Readings at -6 dB (their level lies at 59 % of the band's height) against the frame without readings:
// nearly every band's column is brighter at `probe` of the band's height from its top (below the level:
// inside its bar or under the line's fill, and clear of the equaliser's handles or knobs), and none changes
// near its top, above the level and its held maximum. The readings are sent again while waiting,
// as the console keeps sending them.
void ExpectBarsWithReadings(QQuickWindow* window, const AnalyserBars& bars, qreal probe, const char* where)
{
    // Silence first (an earlier screen's readings reach every analyser), until the item's bars are at the
    // foot for a few frames.
    QImage before;
    int silentFrames = 0;
    WaitForFrame(
        window,
        [&](const QImage& frame) {
            PostMessageToSystem(AnalyserMessage(-128, 255));
            before = frame;
            silentFrames = bars.Silent() ? silentFrames + 1 : 0;
            return silentFrames >= 3;
        },
        "the analyser item stays without bands or readings");
    const QList<QPoint> feet = bars.Column(probe);
    const QList<QPoint> tops = bars.Column(0.1);
    int lit = 0;
    int changedTops = 0;
    const bool drawn = WaitForFrame(
        window,
        [&](const QImage& frame) {
            PostMessageToSystem(AnalyserMessage(-6, 255));
            lit = 0;
            changedTops = 0;
            for (int i = 0; i < feet.size(); ++i) {
                lit += Brightness(frame.pixel(feet[i])) > Brightness(before.pixel(feet[i])) + 60 ? 1 : 0;
                changedTops += std::abs(Brightness(frame.pixel(tops[i])) - Brightness(before.pixel(tops[i]))) > 30;
            }
            return lit * 10 >= feet.size() * 9 && changedTops == 0;
        },
        where);
    if (!drawn)
        ADD_FAILURE() << lit << " of " << feet.size() << " bars drawn, " << changedTops << " band tops changed";
}

// The first mix channel with a graphic equaliser, selected.
bool SelectGeqMix()
{
    cChannelManager* channels = cConnectionInterfaceBase::Instance()->channelManager();
    for (int i = 0; i < channels->mixChannels()->count(); ++i) {
        cChannel* mix = channels->mixChannels()->at(i);
        if (mix && mix->property("hasGEQ").toBool()) {
            channels->selected()->setChannel(mix);
            return true;
        }
    }
    ADD_FAILURE() << "no mix with a graphic equaliser";
    return false;
}

} // namespace

TEST(ProcessingPageRender, MiniMetersLightWithTheReplayAndTheUnderlineFollowsTheTray)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* page = OpenProcessingOffline(window);
                  QQuickItem* bar = page ? FindItem(page, QStringLiteral("processingMiddleContent")) : nullptr;
                  QQuickItem* group = bar ? FindItem(bar, QStringLiteral("miniMeterGroup0")) : nullptr;
                  QQuickItem* meters = group ? FindItem(group, QStringLiteral("miniMeters")) : nullptr;
                  if (!meters) {
                      ADD_FAILURE() << "no mini meters in the processing bar";
                      return false;
                  }
                  WaitForFrame(
                      window, [&](const QImage& frame) { return CountWhere(frame, meters, IsLit) == 0; },
                      "offline without the replay a mini meter is lit");
                  cPersistentLocalSettings::Instance()->offlineMetering()->setValue(true);
                  WaitForFrame(
                      window, [&](const QImage& frame) { return CountWhere(frame, meters, IsLit) > 0; },
                      "the replay lights no mini-meter block");
                  cPersistentLocalSettings::Instance()->offlineMetering()->setValue(false);

                  // The tray shows the first strips: their columns carry the gold line, the next group's none.
                  const int visible = bar->property("visibleCount").toInt();
                  const qreal column = bar->property("columnWidth").toReal();
                  QQuickItem* nextGroup = FindItem(bar, QStringLiteral("miniMeterGroup1"));
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) {
                          bool ok = true;
                          for (int i = 0; i < 8; ++i) {
                              const QPoint under = ScenePixel(group, (i + 0.5) * column, group->height() - 1.5);
                              ok = ok && IsGold(frame.pixel(under)) == (i < visible);
                          }
                          const QPoint none = ScenePixel(nextGroup, column * 0.5, nextGroup->height() - 1.5);
                          return ok && (visible > 8 || !IsGold(frame.pixel(none)));
                      },
                      "the gold line does not match the strips in the tray");
                  return false;
              }),
              7);
}

TEST(ProcessingPageRender, PeqBandTakesItsColourAndFillsUpToItsLiftedHandle)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* page = OpenProcessingOffline(window);
                  if (!page || !SelectFirstInput(window, page))
                      return false;
                  QQuickItem* screen = ShowTab(window, page, QStringLiteral("PEQ"), "processingPEQContent");
                  QQuickItem* graph = screen ? FindItem(screen, QStringLiteral("peqGraph")) : nullptr;
                  QQuickItem* backEnd = graph ? FindItem(graph, QStringLiteral("peqBackEnd")) : nullptr;
                  if (!backEnd) {
                      ADD_FAILURE() << "no PEQ graph";
                      return false;
                  }
                  QObject* band = QQmlListReference(backEnd, "bandList").at(1);
                  const auto dragPoint = [&] { return band->property("graphDragPoint").toPointF(); };
                  const qreal zeroRow = backEnd->height() / 2;
                  // The low-mid band's fill: its own cyan over the dark graph, green and blue well above red.
                  const auto tinted = [](QRgb pixel) {
                      return qGreen(pixel) > qRed(pixel) + 25 && qBlue(pixel) > qRed(pixel) + 25;
                  };

                  // The equaliser in, so that its bands take their own colours.
                  QQuickItem* peqIn = FindItem(screen, QStringLiteral("peqInSwitchNormal"));
                  QObject* inDriver = peqIn ? peqIn->property("driver").value<QObject*>() : nullptr;
                  if (!inDriver) {
                      ADD_FAILURE() << "no In switch under the PEQ graph";
                      return false;
                  }
                  if (!inDriver->property("value").toBool())
                      Click(window, peqIn);
                  EXPECT_TRUE(QTest::qWaitFor([&] { return inDriver->property("value").toBool(); }, kWaitMs))
                      << "the In switch does not switch the PEQ in";

                  // Flat: nothing of the band's fill halfway up to where the drag will lift it.
                  const QPointF start = dragPoint();
                  const qreal lift = backEnd->height() / 4;
                  const QPoint probe = ScenePixel(backEnd, start.x(), zeroRow - lift / 2);
                  WaitForFrame(
                      window, [&](const QImage& frame) { return !tinted(frame.pixel(probe)); },
                      "a flat band is filled above its 0 dB line");

                  // Lifted as its handle's drag does it (the gesture itself is the QML tests' concern), the
                  // band's fill spans up to the handle on the band's column, and not below the 0 dB line.
                  QMetaObject::invokeMethod(band, "setDragPos", Q_ARG(int, int(start.x())),
                                            Q_ARG(int, int(start.y() - lift)));
                  if (!QTest::qWaitFor([&] { return dragPoint().y() < zeroRow - lift / 2; }, kWaitMs)) {
                      ADD_FAILURE() << "the band's handle is not lifted";
                      return false;
                  }
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) {
                          const QPoint below = ScenePixel(backEnd, start.x(), zeroRow + lift / 2);
                          return tinted(frame.pixel(probe)) && !tinted(frame.pixel(below));
                      },
                      "the lifted band's fill is not drawn between its handle and the 0 dB line");

                  // Out, the equaliser draws its bands grey.
                  Click(window, peqIn);
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) {
                          return !inDriver->property("value").toBool() && !tinted(frame.pixel(probe));
                      },
                      "the band keeps its colour with the equaliser out");
                  return false;
              }),
              7);
}

TEST(ProcessingPageRender, GateCurveAndThumbnailTakeTheActiveColourOnlyWhileTheGateIsIn)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    EXPECT_EQ(
        RunAndAct([&](QQuickWindow* window) {
            QQuickItem* page = OpenProcessingOffline(window);
            if (!page || !SelectFirstInput(window, page))
                return false;
            QQuickItem* screen = ShowTab(window, page, QStringLiteral("Gate"), "processingGateContent");
            QQuickItem* graph = screen ? FindItem(screen, QStringLiteral("gateCanvas")) : nullptr;
            QQuickItem* button = screen ? FindItem(screen, QStringLiteral("gateInButton")) : nullptr;
            if (!graph || !button) {
                ADD_FAILURE() << "no gate graph or In button on the gate screen";
                return false;
            }
            auto* channel = page->property("selectedChannel").value<QObject*>();
            QObject* gateIn = channel ? channel->property("gateInDriver").value<QObject*>() : nullptr;
            if (!gateIn) {
                ADD_FAILURE() << "the first input has no gate-in value";
                return false;
            }
            const auto tapIn = [&](bool wanted) {
                if (gateIn->property("value").toBool() != wanted)
                    Click(window, button);
                EXPECT_TRUE(QTest::qWaitFor([&] { return gateIn->property("value").toBool() == wanted; }, kWaitMs))
                    << "the In button does not switch the gate " << (wanted ? "in" : "out");
            };

            tapIn(false);
            WaitForFrame(
                window,
                [&](const QImage& frame) {
                    return CountWhere(frame, graph, IsBlue) < 400 && CountWhere(frame, graph, IsGrey) > 100;
                },
                "the gate's curve is not grey while the gate is out");
            tapIn(true);
            WaitForFrame(
                window, [&](const QImage& frame) { return CountWhere(frame, graph, IsBlue) > 2000; },
                "the gate's curve does not take the active colour while the gate is in");

            // With the bar at the bottom the chain overview shows the gate's thumbnail, in the same states.
            page->findChild<QObject*>(QStringLiteral("processingSwipeButton"))->setProperty("state", "bottom");
            QQuickItem* thumbnail = WaitForShown(window, "gateThumbnail");
            QQuickItem* curve = thumbnail ? FindItem(thumbnail, QStringLiteral("thumbnailGraphArea")) : nullptr;
            if (!curve) {
                ADD_FAILURE() << "no gate thumbnail at the bottom";
                return false;
            }
            WaitForFrame(
                window, [&](const QImage& frame) { return CountWhere(frame, curve, IsBlue) > 100; },
                "the thumbnail's curve does not take the active colour while the gate is in");
            gateIn->setProperty("value", 0);
            WaitForFrame(
                window,
                [&](const QImage& frame) {
                    return CountWhere(frame, curve, IsBlue) == 0 && CountWhere(frame, curve, IsGrey) > 20;
                },
                "the thumbnail's curve is not grey while the gate is out");
            return false;
        }),
        7);
}

namespace {

// The analyser overlay over the first input's PEQ graph, on the processing page of an offline session, with
// the analyser shown or not; the page is left in `page` (null when it did not open).
QQuickItem* PeqAnalyserOverlay(QQuickWindow* window, bool analyserShown, QQuickItem*& page)
{
    cPersistentLocalSettings::Instance()->showRTA()->setValue(analyserShown);
    page = OpenProcessingOffline(window);
    if (page && !SelectFirstInput(window, page))
        page = nullptr;
    QQuickItem* peq = page ? ShowTab(window, page, QStringLiteral("PEQ"), "processingPEQContent") : nullptr;
    QQuickItem* loader = peq ? FindItem(peq, QStringLiteral("rtaOverlayLoader")) : nullptr;
    QQuickItem* overlay = nullptr;
    if (loader)
        (void)QTest::qWaitFor([&] { return (overlay = loader->property("item").value<QQuickItem*>()); }, kWaitMs);
    return overlay;
}

} // namespace

TEST(ProcessingPageRender, AnalyserReadingsDrawBarsOverThePeqGraphAndTheGeq)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* page = nullptr;
                  QQuickItem* overlay = PeqAnalyserOverlay(window, true, page);
                  if (!page)
                      return false;
                  const AnalyserBars peqBars(overlay);
                  QObject* barLine = cConnectionInterfaceBase::Instance()->rtaPEQManager()->rtaBarLineDriver();
                  if (!peqBars.Valid()) {
                      ADD_FAILURE() << "no analyser over the PEQ graph";
                      return false;
                  }
                  // Bars, then the filled line, as the analyser panel's Bar/Line switch sets them.
                  for (const int line : {0, 1}) {
                      barLine->setProperty("value", line);
                      EXPECT_TRUE(
                          QTest::qWaitFor([&] { return overlay->property("lineGraph").toInt() == line; }, kWaitMs));
                      ExpectBarsWithReadings(window, peqBars, 0.6,
                                             line ? "no analyser line over the PEQ graph"
                                                  : "no analyser bars over the PEQ graph");
                  }

                  if (!SelectGeqMix())
                      return false;
                  QQuickItem* geq = ShowTab(window, page, QStringLiteral("GEQ"), "processingGEQContent");
                  const AnalyserBars geqBars(geq ? FindItem(geq, QStringLiteral("geqRtaCanvas")) : nullptr);
                  if (!geqBars.Valid()) {
                      ADD_FAILURE() << "no analyser over the GEQ";
                      return false;
                  }
                  ExpectBarsWithReadings(window, geqBars, 0.75, "no analyser bars over the GEQ");
                  return false;
              }),
              7);
}

// A clear analyser canvas would still cost a blended texture the size of the graph on every frame: the
// overlay over the PEQ graph is kept out of the frame while the analyser is off, and drawn at the
// analyser's opacity once it is on.
TEST(ProcessingPageRender, AnalyserOverlayIsDrawnOnlyWithAPicture)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* page = nullptr;
                  QQuickItem* overlay = PeqAnalyserOverlay(window, false, page);
                  if (!overlay) {
                      ADD_FAILURE() << "no analyser overlay over the PEQ graph";
                      return false;
                  }
                  const qreal shown =
                      cConnectionInterfaceBase::Instance()->rtaPEQManager()->rtaOpacityDriver()->property("value").toReal() /
                      255;
                  EXPECT_GT(shown, 0) << "the analyser's opacity";
                  const struct {
                      bool mAnalyserOn;
                      bool mDrawn;
                  } rows[] = {{false, false}, {true, true}, {false, false}};
                  for (const auto& row : rows) {
                      cPersistentLocalSettings::Instance()->showRTA()->setValue(row.mAnalyserOn);
                      EXPECT_TRUE(QTest::qWaitFor(
                          [&] { return qFuzzyCompare(1 + overlay->opacity(), 1 + (row.mDrawn ? shown : 0)); }, kWaitMs))
                          << "analyser " << (row.mAnalyserOn ? "on" : "off") << ": overlay opacity "
                          << overlay->opacity();
                  }
                  return false;
              }),
              7);
}
