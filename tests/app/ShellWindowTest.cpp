// The shell in the real application, in-process under a temporary home. The licence agreement across
// runs: shown at the first start; "Decline" quits with the acceptance still unset, so it returns at the
// next start; "Accept" hides it and stores the acceptance, so the start after that goes straight to the
// chooser. The offline session end to end: "Offline" and "Connect" bring up the main page in its red
// frame, and logging out returns to the chooser.
#include "RunningApplication.h"

#include "ConnectionInterface.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "LocalSettingsFormat.h"
#include "PrivateNetwork.h"
#include "RunApplication.h"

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
