// The application's real window against the console simulator: a console reached by its address, typed
// under "Other..." as a person does, is named in the title bar by its model, as a discovered one is.
#include "RunningApplication.h"
#include "RunningSimulator.h"

#include "ConnectionInterface.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "PrivateNetwork.h"
#include "RunApplication.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::RunAndAct;
using RunningApplication::ShowAtHalfSize;
using RunningApplication::WaitForShown;

constexpr int kSessionMs = 30000;

} // namespace

TEST(ConsoleSimWindow, AConsoleReachedByAddressIsNamedInTheTitleBar)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    // Not the model the box information holds before any console answers.
    RunningSimulator simulator({QStringLiteral("--model"), QStringLiteral("KX2+")});
    ASSERT_FALSE(simulator.WaitForLine(QStringLiteral("listening on 127.0.0.1")).isEmpty()) << simulator.Log().toStdString();

    QString shown;
    bool connected = false;
    RunAndAct([&](QQuickWindow* window) {
        if (!ShowAtHalfSize(window))
            return false;
        if (QQuickItem* eula = Find(window, "eula"); eula && eula->isVisible()) {
            // The agreement is laid out anew for the smaller window before its button can be reached.
            QQuickItem* accept = Find(window, "acceptButton");
            if (!QTest::qWaitFor(
                    [&] { return accept->mapToScene(QPointF(0, accept->height())).y() <= window->height(); },
                    kSessionMs))
                return false;
            Click(window, accept);
            if (!QTest::qWaitFor([&] { return !eula->isVisible(); }, kSessionMs))
                return false;
        }
        QQuickItem* connect = WaitForShown(window, "connectButton");
        QQuickItem* list = Find(window, "unitList");
        if (!connect || !list)
            return false;
        // The chooser starts on "Offline"; the row below it is "Other...".
        QTest::keyClick(window, Qt::Key_Down);
        if (!QTest::qWaitFor([&] { return list->property("currentIndex").toInt() == 1; }, kSessionMs)) {
            ADD_FAILURE() << "the chooser stays on row " << list->property("currentIndex").toInt();
            return false;
        }
        Click(window, connect);
        if (!WaitForShown(window, "hostInput"))
            return false;
        for (const char key : QByteArrayLiteral("127.0.0.1"))
            QTest::keyClick(window, key);
        QTest::keyClick(window, Qt::Key_Return);
        cConnectionStatus* normal = cConnectionInterface::ExistingInterface()->connectionManager()->normalConnection();
        QQuickItem* mainPage = Find(window, "mainPage");
        connected = QTest::qWaitFor(
            [&] {
                return mainPage && mainPage->isVisible() &&
                       normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState;
            },
            kSessionMs);
        if (QQuickItem* unitText = Find(window, "unitText"))
            shown = unitText->property("text").toString();
        return false;
    });
    EXPECT_TRUE(connected) << simulator.Log().toStdString();
    EXPECT_EQ(shown, QStringLiteral("KX2+"));
}
