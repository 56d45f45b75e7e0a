// The shell in the real application, in-process under a temporary home. The licence agreement across
// runs: shown at the first start; "Decline" quits with the acceptance still unset, so it returns at the
// next start; "Accept" hides it and stores the acceptance, so the start after that goes straight to the
// chooser. The offline session end to end: "Offline" and "Connect" bring up the main page in its red
// frame, and logging out returns to the chooser; a walk through every page of the title bar and a scene
// recall logs no error. Every list of every page, and of the LIBRARY popup, moves its hidden highlight at
// once or within the time it was given, so the window rests right after a switch.
#include "RunningApplication.h"

#include "ConnectionInterface.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "ErrorLines.h"
#include "ChannelManager.h"
#include "MenuManager.h"
#include "ProcessingType.h"
#include "SelectionManager.h"
#include "LocalSettingsFormat.h"
#include "ObjectCensus.h"
#include "PrivateNetwork.h"
#include "RunApplication.h"
#include "SceneManager.h"

#include <QMetaEnum>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::RunAndAct;

bool StoredAcceptance()
{
    return QSettings().value(QLatin1String(LocalSettingsFormat::kEulaAcceptedKey), false).toBool();
}

} // namespace

TEST(ShellWindow, LicenceDeclineQuitsAndTheAgreementReturnsUntilAccepted)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    bool shownAtFirst = false;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* eula = Find(window, "eula");
                  shownAtFirst = eula && eula->isVisible();
                  Click(window, Find(window, "declineButton"));
                  return true;
              }),
              0)
        << "Decline ends the run itself";
    EXPECT_TRUE(shownAtFirst);
    EXPECT_FALSE(StoredAcceptance());

    bool shownAgain = false;
    bool hiddenOnAccept = false;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* eula = Find(window, "eula");
                  shownAgain = eula && eula->isVisible();
                  Click(window, Find(window, "acceptButton"));
                  hiddenOnAccept = eula && !eula->isVisible();
                  return false;
              }),
              7);
    EXPECT_TRUE(shownAgain);
    EXPECT_TRUE(hiddenOnAccept);
    EXPECT_TRUE(StoredAcceptance());

    bool shownAfterAccepting = true;
    bool chooserShown = false;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  QQuickItem* eula = Find(window, "eula");
                  QQuickItem* chooser = Find(window, "loginPage");
                  shownAfterAccepting = eula && eula->isVisible();
                  chooserShown = chooser && chooser->isVisible();
                  return false;
              }),
              7);
    EXPECT_FALSE(shownAfterAccepting);
    EXPECT_TRUE(chooserShown);
}

TEST(ShellWindow, OfflineSessionFromTheChooserAndBack)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();

    bool mainPageShown = false;
    bool frameShown = false;
    bool offlineLabelShown = false;
    bool chooserBack = false;
    bool connected = false;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  Click(window, Find(window, "acceptButton"));
                  QQuickItem* chooser = Find(window, "loginPage");
                  QQuickItem* mainPage = Find(window, "mainPage");
                  if (!chooser || !mainPage || !chooser->isVisible())
                      return false;
                  // The chooser starts on "Offline".
                  Click(window, Find(window, "connectButton"));
                  mainPageShown = QTest::qWaitFor([&] { return mainPage->isVisible(); }, 20000);
                  QQuickItem* frame = Find(window, "offlineFrame");
                  QQuickItem* offlineLabel = Find(window, "offlineText");
                  frameShown = frame && frame->isVisible();
                  offlineLabelShown = offlineLabel && offlineLabel->isVisible();
                  // Logging out once the offline console has answered, as a user would.
                  cConnectionStatus* normal = cConnectionInterface::ExistingInterface()->connectionManager()->normalConnection();
                  connected = QTest::qWaitFor(
                      [&] { return normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState; }, 20000);
                  emit normal->logoutSignal();
                  chooserBack = QTest::qWaitFor([&] { return chooser->isVisible() && !mainPage->isVisible(); }, 20000);
                  return false;
              }),
              7);
    EXPECT_TRUE(mainPageShown);
    EXPECT_TRUE(frameShown);
    EXPECT_TRUE(offlineLabelShown);
    EXPECT_TRUE(connected) << "the offline console answered before the logout";
    EXPECT_TRUE(chooserBack);
}

namespace {

// The error lines a walk through an offline session may write, each a fault of record its behaviour names
// (a console's refusal, a file it cannot read): none happens in this walk.
const QStringList kNamedErrors = {};

// The page a title-bar button shows, by the item that shows it.
struct sTitlePage {
    const char* button;
    const char* shown;
};

constexpr sTitlePage kTitlePages[] = {
    {"pageButton_Processing", "processingPage"}, {"pageButton_Routing", "routingTopPanel"},
    {"pageButton_Meters", "meterPage"},          {"pageButton_Scenes", "scenesPage"},
    {"pageButton_Setup", "setupPage"},           {"pageButton_Utility", "utilityPage"},
    {"pageButton_IO Patch", "ioPatchPage"},
};

// The button of the topmost dialog that shows this text.
QQuickItem* DialogButton(QQuickItem* root, const QString& text)
{
    if (!root)
        return nullptr;
    if (root->property("text").toString() == text && root->parentItem())
        return root->parentItem();
    const auto children = root->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem* found = DialogButton(*it, text))
            return found;
    return nullptr;
}

} // namespace

// An offline session as a person walks it: every page of the title bar, then a scene stored and recalled
// from the scenes page. The log holds no error line but those of record.
TEST(ShellWindow, AnOfflineSessionThroughEveryPageAndARecallLogsNoUnnamedError)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    ErrorLines errors;
    QStringList pagesShown;
    bool recalled = false;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  if (!RunningApplication::OpenOfflineSession(window))
                      return false;
                  for (const sTitlePage& page : kTitlePages) {
                      Click(window, Find(window, page.button));
                      if (RunningApplication::WaitForShown(window, page.shown))
                          pagesShown << QString::fromLatin1(page.shown);
                  }
                  Click(window, Find(window, "pageButton_Scenes"));
                  QQuickItem* screen = RunningApplication::WaitForShown(window, "sceneManagerScreen");
                  cSceneManager* scenes = cConnectionInterface::ExistingInterface()->sceneManager();
                  if (!screen || !scenes)
                      return false;
                  // The second row of the scene list, stored anew and recalled.
                  QQuickItem* list = RunningApplication::FindItem(screen, QStringLiteral("sceneList"));
                  QQuickItem* view = list ? list->property("listView").value<QQuickItem*>() : nullptr;
                  QQuickItem* row = nullptr;
                  if (view)
                      QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 1));
                  Click(window, row);
                  Click(window, RunningApplication::FindItem(screen, QStringLiteral("storeNewButton")));
                  QQuickItem* go = RunningApplication::FindItem(screen, QStringLiteral("goButton"));
                  if (!QTest::qWaitFor([&] { return go && go->isEnabled(); }, 20000))
                      return false;
                  const int stored = screen->property("selectedSceneIndex").toInt();
                  Click(window, go);
                  QQuickItem* ok = nullptr;
                  if (!QTest::qWaitFor([&] { return (ok = DialogButton(window->contentItem(), QStringLiteral("OK"))); },
                                       20000))
                      return false;
                  Click(window, ok);
                  recalled = QTest::qWaitFor([&] { return scenes->currentSceneIndex() == stored; }, 20000);
                  cConnectionStatus* normal =
                      cConnectionInterface::ExistingInterface()->connectionManager()->normalConnection();
                  emit normal->logoutSignal();
                  QTest::qWait(500);
                  return false;
              }),
              7);
    EXPECT_EQ(pagesShown.size(), int(std::size(kTitlePages))) << pagesShown.join(' ').toStdString();
    EXPECT_TRUE(recalled);
    QStringList unnamed;
    for (const QString& line : errors.Lines())
        if (!kNamedErrors.contains(line))
            unnamed << line;
    EXPECT_EQ(unnamed, QStringList{}) << unnamed.join('\n').toStdString();
}

namespace {

// The lists and grids under an item, hidden ones included.
void CollectItemViews(QQuickItem* item, QList<QQuickItem*>& views)
{
    if (item->inherits("QQuickItemView"))
        views << item;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        CollectItemViews(child, views);
}

// How a view's own highlight follows its current entry, when that takes longer than a moment: left at the
// defaults, an empty highlight glides at 400 px/s and the window redraws on every step of its way.
QString SlowHighlight(QQuickItem* view)
{
    constexpr int kLongestMs = 100;
    if (view->property("highlight").value<QQmlComponent*>())
        return {};
    // A highlight left where it is does not move at all.
    const QVariant follows = view->property("highlightFollowsCurrentItem");
    if (follows.isValid() && !follows.toBool())
        return {};
    QStringList slow;
    for (const char* duration : {"highlightMoveDuration", "highlightResizeDuration"}) {
        const QVariant ms = view->property(duration);
        if (ms.isValid() && (ms.toInt() < 0 || ms.toInt() > kLongestMs))
            slow << QStringLiteral("%1 %2").arg(QLatin1String(duration)).arg(ms.toInt());
    }
    if (slow.isEmpty())
        return {};
    QStringList path;
    for (QQuickItem* up = view; up; up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            path.prepend(up->objectName());
    }
    return path.join('/') + QStringLiteral(" (") + QLatin1String(view->metaObject()->className()) +
           QStringLiteral("): ") + slow.join(QStringLiteral(", "));
}

} // namespace

// Every list and grid of every page and of the LIBRARY popup: none lets its hidden highlight glide. And on a
// processing tab switch from the first tab to the last, the longest way the tab list's highlight goes, the
// highlight moves in one step at most and the window rests afterwards.
TEST(ShellWindow, EveryListMovesItsHiddenHighlightAtOnceSoTheWindowRestsAfterASwitch)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    QStringList slow;
    int views = 0;
    int framesAfterSwitch = -1;
    int highlightSteps = -1;
    bool rested = false;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  if (!RunningApplication::OpenOfflineSession(window))
                      return false;
                  for (const sTitlePage& page : kTitlePages) {
                      Click(window, Find(window, page.button));
                      RunningApplication::WaitForShown(window, page.shown);
                  }
                  Click(window, Find(window, "libraryButton"));
                  RunningApplication::WaitForShown(window, "libraryBox");
                  QList<QQuickItem*> found;
                  CollectItemViews(window->contentItem(), found);
                  views = int(found.size());
                  for (QQuickItem* view : found) {
                      const QString why = SlowHighlight(view);
                      if (!why.isEmpty())
                          slow << why;
                  }

                  // Closed as a person does, beside its box.
                  QQuickItem* outside = Find(window, "outside");
                  if (!outside)
                      return false;
                  QTest::mouseClick(window, Qt::LeftButton, {}, outside->mapToScene(QPointF(4, 4)).toPoint());
                  Click(window, Find(window, "pageButton_Processing"));
                  QQuickItem* tabs = RunningApplication::WaitForShown(window, "processingTabList");
                  QQuickItem* list = tabs ? RunningApplication::FindItem(tabs, QStringLiteral("listView")) : nullptr;
                  if (!list)
                      return false;
                  const auto row = [list](int index) {
                      QQuickItem* item = nullptr;
                      QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                                Q_ARG(int, index));
                      return item;
                  };
                  const int last = list->property("count").toInt() - 1;
                  int frames = 0;
                  const QMetaObject::Connection counting =
                      QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
                  // Until no frame came for a second (the page may still be making strips outside the
                  // window); false when the window never rests.
                  const auto rest = [&frames] {
                      for (int waited = 0; waited < 30; ++waited) {
                          const int before = frames;
                          QTest::qWait(1000);
                          if (frames == before)
                              return true;
                      }
                      return false;
                  };
                  Click(window, row(0));
                  rest();
                  // Where the highlight goes on its way: one step for a move at once, a step per frame for
                  // a glide (that took 20 and more), however many other frames a loaded machine draws.
                  QQuickItem* highlight = list->property("highlightItem").value<QQuickItem*>();
                  if (!highlight)
                      return false;
                  QList<QPointF> places;
                  const QMetaObject::Connection moving = QObject::connect(highlight, &QQuickItem::yChanged, [&] {
                      places << highlight->position();
                  });
                  frames = 0;
                  Click(window, row(last));
                  QTest::qWait(1500);
                  highlightSteps = int(places.size());
                  QObject::disconnect(moving);
                  if (list->property("currentIndex").toInt() == last)
                      framesAfterSwitch = frames;
                  rested = rest();
                  QObject::disconnect(counting);
                  return false;
              }),
              7);
    EXPECT_GT(views, 10) << "the walk found too few lists to speak for every page";
    EXPECT_TRUE(slow.isEmpty()) << slow.join('\n').toStdString();
    EXPECT_GE(framesAfterSwitch, 1) << "the switch to the last tab did not happen";
    // The tab list is vertical: its highlight moves down once, at once, or is not moved at all.
    EXPECT_LE(highlightSteps, 1) << "the highlight took steps on its way, a glide";
    EXPECT_TRUE(rested) << "the window never rested after the switch: " << framesAfterSwitch << " frames in its first 1.5 s";
}

// Pages are made on their first visit and kept: a later visit shows them again and keeps nothing it makes.
// Once every page has been shown and has made the strips its views keep ready, the objects made from then
// on and left alive are as many after four rounds of every page as after one; what a visit makes anew (a
// delegate, a timer) replaces what the visit before made.
TEST(ShellWindow, PageRevisitsKeepNoObject)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    ObjectCensus census;
    int afterOne = -1;
    int afterFour = -1;
    QString kept;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  if (!RunningApplication::OpenOfflineSession(window))
                      return false;
                  const auto round = [window](bool rest) {
                      for (const sTitlePage& page : kTitlePages) {
                          Click(window, Find(window, page.button));
                          if (!RunningApplication::WaitForShown(window, page.shown))
                              return false;
                          if (rest && !RunningApplication::WaitUntilNothingIncubates(window))
                              return false;
                      }
                      return true;
                  };
                  if (!round(true) || !RunningApplication::WaitUntilMadeAhead(window))
                      return false;
                  census.Mark();
                  if (!round(false))
                      return false;
                  afterOne = census.Alive(qmlEngine(window));
                  for (int more = 0; more < 3; ++more) {
                      if (!round(false))
                          return false;
                  }
                  afterFour = census.Alive(qmlEngine(window));
                  kept = census.Classes();
                  return false;
              }),
              7);
    EXPECT_GE(afterOne, 0) << "a page did not show";
    EXPECT_LE(afterFour, afterOne) << "kept after four rounds: " << kept.toStdString();
}

// Going to the routing page moves the bar to the bottom, and back to the processing page it returns: the
// processing screens, shown or hidden, are neither laid out for the bar's trip nor again on the way back.
// Walked with every processing screen shown in turn (an input's, and an aux's graphic EQ): a later round
// trip leaves every item below the screens' panel at its size.
TEST(ShellWindow, TheRoutingRoundTripLaysOutNoProcessingScreen)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    const cProcessingType::eProcessingTypeId kScreens[] = {
        cProcessingType::CHANNEL, cProcessingType::HPF, cProcessingType::GATE,       cProcessingType::INSERT,
        cProcessingType::PEQ,     cProcessingType::COMPRESSOR, cProcessingType::GEQ,
    };
    std::map<int, int> resized;
    std::map<int, QString> first;
    EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                  if (!RunningApplication::OpenOfflineSession(window))
                      return false;
                  QQuickItem* screens = Find(window, "processingTopPanel");
                  cConnectionInterface* session = cConnectionInterface::ExistingInterface();
                  if (!screens || !session)
                      return false;
                  const auto trip = [window, screens] {
                      Click(window, Find(window, "pageButton_Routing"));
                      if (!RunningApplication::WaitForShown(window, "routingTopPanel"))
                          return false;
                      Click(window, Find(window, "pageButton_Processing"));
                      return QTest::qWaitFor([screens] { return screens->isVisible(); }, 20000);
                  };
                  if (!trip() || !RunningApplication::WaitUntilMadeAhead(window))
                      return false;
                  cChannelManager* channels = session->channelManager();
                  for (const auto type : kScreens) {
                      cChannel* channel = type == cProcessingType::GEQ ? channels->configuredAuxChannels()->at(0)
                                                                       : channels->inputChannels()->at(0);
                      channels->selected()->setChannel(channel);
                      cMenuManager* menu = session->menu();
                      if (!QTest::qWaitFor([menu, type] { return menu->getProcessingTypeIndex(type) >= 0; }, 20000))
                          return false;
                      menu->setSelectedProcessingIndex(menu->getProcessingTypeIndex(type));
                      // Shown once, at rest, and through a first trip: what a first show lays out is done.
                      if (!trip() || !RunningApplication::WaitUntilNothingIncubates(window))
                          return false;
                      // Every item below the panel, its size watched through one more trip.
                      QObject watch;
                      int& count = resized[type];
                      QList<QQuickItem*> items{screens};
                      for (qsizetype i = 0; i < items.size(); ++i) {
                          QQuickItem* item = items[i];
                          items.append(item->childItems());
                          const auto note = [&count, &first, type, item] {
                              if (count++ > 0)
                                  return;
                              QString& where = first[type];
                              where = QString::fromLatin1(item->metaObject()->className());
                              for (const QQuickItem* above = item; above; above = above->parentItem()) {
                                  if (!above->objectName().isEmpty())
                                      where += QStringLiteral(" in ") + above->objectName();
                              }
                          };
                          QObject::connect(item, &QQuickItem::widthChanged, &watch, note);
                          QObject::connect(item, &QQuickItem::heightChanged, &watch, note);
                      }
                      if (!trip())
                          return false;
                  }
                  return false;
              }),
              7);
    for (const auto type : kScreens) {
        const char* name = QMetaEnum::fromType<cProcessingType::eProcessingTypeId>().valueToKey(type);
        ASSERT_EQ(resized.count(type), 1u) << name << " was not walked";
        EXPECT_EQ(resized[type], 0) << name << ": the first item resized: " << first[type].toStdString();
    }
}
