// The frames the real application draws while meters stream and after a bank switch, counted rather
// than timed: with the offline meter replay running, the processing page, the meters page and the FX rack
// draw at most one frame per tick of the meters (a reading drawn in two steps draws two), and a switch of
// the processing page's tray from the FX returns to the inputs draws its picture and then rests while the
// strips beyond the window are made.
#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "GlobalUpdate.h"
#include "MenuManager.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "PrivateNetwork.h"
#include "ProcessingType.h"
#include "RunApplication.h"
#include "RunningApplication.h"
#include "SelectionManager.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;
using RunningApplication::WaitForShown;

// Frames and meter ticks counted from construction on, and the frames that no tick asked for: synchronised
// with no tick since the frame before (the GUI thread waits while a frame synchronises, so a tick cannot
// fall inside one).
class cFrameCount
{
public:
    explicit cFrameCount(QQuickWindow* window)
    {
        mFrames = QObject::connect(window, &QQuickWindow::frameSwapped, [this] { ++mFrameCount; });
        mSyncs = QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this] {
                const int ticks = mTickCount;
                if (ticks == mTicksAtSync)
                    ++mUntimelyCount;
                mTicksAtSync = ticks;
            },
            Qt::DirectConnection);
        mTicks = QObject::connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, [this] { ++mTickCount; });
    }
    ~cFrameCount()
    {
        QObject::disconnect(mFrames);
        QObject::disconnect(mSyncs);
        QObject::disconnect(mTicks);
    }
    int Frames() const { return mFrameCount; }
    int Ticks() const { return mTickCount; }
    int Untimely() const { return mUntimelyCount; }
    void Reset()
    {
        mFrameCount = mUntimelyCount = 0;
        mTicksAtSync = mTickCount = 0;
    }
    // Until no frame came for a second (30 s at most); false when the window never rested.
    bool UntilRest()
    {
        for (int waited = 0; waited < 30; ++waited) {
            const int before = mFrameCount;
            QTest::qWait(1000);
            if (mFrameCount == before)
                return true;
        }
        return false;
    }

private:
    QMetaObject::Connection mFrames;
    QMetaObject::Connection mSyncs;
    QMetaObject::Connection mTicks;
    std::atomic<int> mFrameCount = 0;
    std::atomic<int> mTickCount = 0;
    std::atomic<int> mTicksAtSync = 0;
    std::atomic<int> mUntimelyCount = 0;
};

struct sLiveFrames {
    std::string mPage;
    int mFrames = 0;
    int mTicks = 0;
    int mUntimely = 0;
};

} // namespace

TEST(LiveFrames, EveryMeterPageDrawsAtMostOneFramePerMeterTick)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    std::vector<sLiveFrames> pages;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  // What the window makes ahead of need once the person rests is made before frames are counted.
                  if (!OpenOfflineSession(window) || !RunningApplication::WaitUntilMadeAhead(window))
                      return false;
                  cConnectionInterface* interface = cConnectionInterface::ExistingInterface();
                  cMenuManager* menu = interface->menu();
                  cChannelManager* channels = interface->channelManager();
                  const auto input = [&] {
                      channels->selected()->setChannel(channels->inputChannels()->at(0));
                      menu->setSelectedProcessingIndex(0);
                      Click(window, Find(window, "pageButton_Processing"));
                      return WaitForShown(window, "processingPage") != nullptr;
                  };
                  const auto meters = [&] {
                      Click(window, Find(window, "pageButton_Meters"));
                      return WaitForShown(window, "meterPage") != nullptr;
                  };
                  const auto fxRack = [&] {
                      Click(window, Find(window, "pageButton_Processing"));
                      channels->selected()->setChannel(channels->fxReturns()->at(0));
                      menu->setSelectedProcessingIndex(menu->getProcessingTypeIndex(cProcessingType::CHANNEL));
                      return WaitForShown(window, "processingPage") != nullptr;
                  };
                  const std::vector<std::pair<std::string, std::function<bool()>>> shows = {
                      {"processing, an input's first tab", input},
                      {"meters", meters},
                      {"FX rack", fxRack},
                  };
                  cPersistentLocalSettings::Instance()->offlineMetering()->setValue(true);
                  cFrameCount count(window);
                  for (const auto& [page, show] : shows) {
                      if (!show())
                          return false;
                      // The page's own first frames are done before the count starts.
                      QTest::qWait(1000);
                      count.Reset();
                      QTest::qWait(2000);
                      pages.push_back({page, count.Frames(), count.Ticks(), count.Untimely()});
                  }
                  cPersistentLocalSettings::Instance()->offlineMetering()->setValue(false);
                  return false;
              }),
              7);
    ASSERT_EQ(pages.size(), 3u);
    for (const sLiveFrames& page : pages) {
        SCOPED_TRACE(page.mPage);
        // Two seconds of the replay: about fifty ticks, unless the machine is slow.
        EXPECT_GE(page.mTicks, 10) << "the meters did not stream";
        // One frame per tick counted, and the frames of the count's start: the one being drawn then, whose
        // synchronisation came before it, and that of the tick under way, whose synchronisation finds no
        // tick counted. A reading drawn in two steps draws a frame between ticks, unless the two steps
        // fall in one frame: more than one synchronisation without a tick.
        EXPECT_LE(page.mFrames, page.mTicks + 1 + page.mUntimely)
            << page.mUntimely << " synchronisations without a tick";
        EXPECT_LE(page.mUntimely, 1) << page.mFrames << " frames for " << page.mTicks << " ticks";
        EXPECT_GE(page.mFrames, 1) << "nothing moved";
    }
}

TEST(LiveFrames, ABankSwitchDrawsItsPictureAndThenRests)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    std::vector<int> framesPerSwitch;
    bool rested = true;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  if (!OpenOfflineSession(window))
                      return false;
                  Click(window, Find(window, "pageButton_Processing"));
                  QQuickItem* page = WaitForShown(window, "processingPage");
                  // What the window makes ahead of need once the person rests is made before frames are
                  // counted: on a loaded machine it is still being made a second after the switch.
                  if (page && !RunningApplication::WaitUntilMadeAhead(window))
                      return false;
                  QQuickItem* bank = page ? RunningApplication::FindItem(page, QStringLiteral("processingChannelBank"))
                                          : nullptr;
                  if (!bank)
                      return false;
                  cFrameCount count(window);
                  rested = count.UntilRest();
                  // The standard banks: Inputs, Mix, FX, ...
                  constexpr int kInputs = 0;
                  constexpr int kFx = 2;
                  for (int round = 0; round < 2; ++round) {
                      // First with the routing page made ahead out of the window, then shown once and
                      // hidden behind the processing page again: neither follows the bank where it is seen.
                      if (round == 1) {
                          Click(window, Find(window, "pageButton_Routing"));
                          if (!WaitForShown(window, "routingTopPanel"))
                              return false;
                          Click(window, Find(window, "pageButton_Processing"));
                          if (!WaitForShown(window, "processingPage") || !count.UntilRest())
                              return false;
                      }
                      page->setProperty("channelBankSelectionIndex", kFx);
                      rested = count.UntilRest() && rested;
                      // The inputs' tray, off the window, makes its strips beyond its window without
                      // drawing, so the rest comes before they are made on a loaded machine; it is put
                      // back once they are.
                      if (!RunningApplication::WaitUntilNothingIncubates(window)) {
                          ADD_FAILURE() << "the strips are still being made after a minute";
                          return false;
                      }
                      count.Reset();
                      page->setProperty("channelBankSelectionIndex", kInputs);
                      rested = count.UntilRest() && rested;
                      framesPerSwitch.push_back(count.Frames());
                  }
                  return false;
              }),
              7);
    EXPECT_TRUE(rested) << "the window drew on for 30 s";
    ASSERT_EQ(framesPerSwitch.size(), 2u);
    for (const int& frames : framesPerSwitch) {
        SCOPED_TRACE(&frames == &framesPerSwitch.front() ? "routing made ahead" : "routing shown before");
        EXPECT_GE(frames, 1) << "the switch drew nothing";
        // The picture only: a view's highlight moved at once, a hidden overview's scroll timer or its list
        // filling beyond its sight each drew a frame more that changed nothing.
        EXPECT_LE(frames, 1);
    }
}
