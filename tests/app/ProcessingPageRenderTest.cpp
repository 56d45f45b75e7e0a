// The processing page in the real application's offline session, drawn by OpenGL: the bar's mini meters
// stay dark until the offline meter replay lights their blocks, and the gold underline runs exactly under
// the columns of the strips the tray shows.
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

using RunningApplication::FindItem;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;
using RunningApplication::ScenePixel;
using RunningApplication::WaitForFrame;
using RunningApplication::WaitForShown;

// Pixels of the item's rectangle that show a lit green block.
int LitPixels(const QImage& frame, QQuickItem* item)
{
    const QPoint topLeft = ScenePixel(item, 0, 0);
    int count = 0;
    for (int y = topLeft.y(); y < topLeft.y() + int(item->height()); ++y) {
        for (int x = topLeft.x(); x < topLeft.x() + int(item->width()); ++x) {
            if (!frame.valid(x, y))
                continue;
            const QRgb pixel = frame.pixel(x, y);
            count += qGreen(pixel) > 200 && qRed(pixel) < 80 && qBlue(pixel) < 80 ? 1 : 0;
        }
    }
    return count;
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
                      window, [&](const QImage& frame) { return LitPixels(frame, meters) == 0; },
                      "offline without the replay a mini meter is lit");
                  cPersistentLocalSettings::Instance()->offlineMetering()->setValue(true);
                  WaitForFrame(
                      window, [&](const QImage& frame) { return LitPixels(frame, meters) > 0; },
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
