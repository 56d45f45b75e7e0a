// The compressor screen in the real application's offline session, drawn by OpenGL: each compressor type
// written through the real holder, the Peak/RMS and ducker curves drawn in the active colour while the
// compressor is in and in grey while it is out, and the chain overview's tile with its curve or icon. With
// KX_RENDER_SHOTS set, one picture per type and view is saved there for a person to look at.
#include "CMNet2SystemBase.h"
#include "PrivateNetwork.h"
#include "RecipientBase.h"
#include "RegistryDest.h"
#include "RunApplication.h"
#include "RunningApplication.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using RunningApplication::FindItem;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;
using RunningApplication::WaitForFrame;
using RunningApplication::WaitForShown;

constexpr int kCompressorTab = 4;
const QColor kActiveLine(0x00, 0x9A, 0xFF);

bool Near(QRgb pixel, const QColor& expected, int tolerance)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Pixels of the item's rectangle near the curve's active colour.
int ActivePixels(const QImage& frame, QQuickItem* item)
{
    return RunningApplication::CountWhere(frame, item, [](QRgb pixel) { return Near(pixel, kActiveLine, 24); });
}

void Save(const QImage& frame, const QString& name)
{
    const QString folder = qEnvironmentVariable("KX_RENDER_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        frame.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QObject* Child(QObject* object, const char* property)
{
    return object ? object->property(property).value<QObject*>() : nullptr;
}

// A model brings its defaults, the compressor out among them: once the record holds the model, the
// compressor is switched in, as a person switches it in after choosing a model.
void ChooseTypeSwitchedIn(QObject* type, QObject* compIn, int channel, int value)
{
    type->setProperty("value", value);
    const auto recorded = [channel] {
        LockSystemData();
        cRecipientBase* comp = GetCMNet2System()->GetRecipient(DEST_COMP);
        const ULONG type = comp ? comp->GetNVValueForParam(UWORD(channel), 0, 13, nullptr) : 0;
        UnlockSystemData();
        return type;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorded() == ULONG(value); }, 10000)) << "type " << value;
    compIn->setProperty("value", 1);
}

} // namespace

TEST(CompPageRender, EveryTypeShowsItsPanelAndTile)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* page = OpenOfflineSession(window) ? WaitForShown(window, "processingPage") : nullptr;
                  auto* west = page ? qobject_cast<QQuickItem*>(Child(page, "west")) : nullptr;
                  if (!west) {
                      ADD_FAILURE() << "no processing page";
                      return false;
                  }
                  QMetaObject::invokeMethod(west, "setProcessingType", Q_ARG(QVariant, kCompressorTab));
                  QQuickItem* screen = WaitForShown(window, "processingCompressorContent");
                  QObject* holder = Child(screen, "compDriverHolder");
                  QObject* type = Child(holder, "typeDriver");
                  QObject* compIn = Child(Child(screen, "channel"), "compInDriver");
                  if (!type || !compIn) {
                      ADD_FAILURE() << "the compressor screen has no holder";
                      return false;
                  }
                  const int channel = Child(screen, "channel")->property("channelIndex").toInt();
                  auto* swipe = qobject_cast<QQuickItem*>(Child(page, "swipeButton"));
                  for (const char* state : {"middle", "bottom"}) {
                      swipe->setProperty("state", QString::fromLatin1(state));
                      for (int value = 0; value <= 10; ++value) {
                          ChooseTypeSwitchedIn(type, compIn, channel, value);
                          // The Peak/RMS curve is checked by its colour; the ducker's panel by its presence.
                          const bool curve = value == 0 || value == 1;
                          // The ducker and every rack front show a panel in the box.
                          const bool front = value >= 2;
                          auto* region = qobject_cast<QQuickItem*>(Child(screen, "componentFixedRegion"));
                          const QString name = QStringLiteral("comp_%1_type%2").arg(QLatin1String(state)).arg(value);
                          const QByteArray what = ("no active curve of type " + QString::number(value)).toUtf8();
                          WaitForFrame(
                              window,
                              [&](const QImage& frame) {
                                  auto* panel = region ? region->property("item").value<QQuickItem*>() : nullptr;
                                  // More than the handles: the curve's line runs across the graph.
                                  const bool drawn = curve ? panel && ActivePixels(frame, panel) > 250 : front == !!panel;
                                  if (drawn)
                                      Save(frame, name);
                                  return drawn;
                              },
                              what.constData());
                      }
                  }
                  // The tile of the chain overview draws the curve while the compressor is in, not once out.
                  ChooseTypeSwitchedIn(type, compIn, channel, 0);
                  QQuickItem* tile = FindItem(page, QStringLiteral("compThumbnail"));
                  WaitForFrame(
                      window, [&](const QImage& frame) { return tile && ActivePixels(frame, tile) > 20; },
                      "the tile draws no active curve");
                  compIn->setProperty("value", 0);
                  auto* region = qobject_cast<QQuickItem*>(Child(screen, "componentFixedRegion"));
                  WaitForFrame(
                      window,
                      [&](const QImage& frame) {
                          auto* panel = region->property("item").value<QQuickItem*>();
                          // Only the ratio handle keeps a blue near the active colour.
                          const bool grey = ActivePixels(frame, tile) == 0 && panel && ActivePixels(frame, panel) < 250;
                          if (grey)
                              Save(frame, QStringLiteral("comp_bottom_out"));
                          return grey;
                      },
                      "the curves keep the active colour with the compressor out");
                  return false;
              }),
              7);
}
