// The application's real window against the console simulator: a console reached by its address, typed
// under "Other..." as a person does, is named in the title bar by its model, as a discovered one is; a
// console that falls silent and is heard again takes the connection warning away at once.
#include "RunningApplication.h"
#include "RunningSimulator.h"

#include "ConnectionInterface.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "PrivateNetwork.h"
#include "RunApplication.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::OpenSessionByAddress;
using RunningApplication::RunAndAct;

constexpr int kWindowSessionMs = 30000;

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
        connected = OpenSessionByAddress(window, QStringLiteral("127.0.0.1"));
        if (QQuickItem* unitText = Find(window, "unitText"))
            shown = unitText->property("text").toString();
        return false;
    });
    EXPECT_TRUE(connected) << simulator.Log().toStdString();
    EXPECT_EQ(shown, QStringLiteral("KX2+"));
}

// A console streaming its meters every 40 ms falls silent long enough for the warning and is heard again:
// the warning page, which takes every click while it shows, is gone within 2 s of the console's first
// word, and a click reaches the title bar under it again. Twice, as the second silence follows a warning
// already ended.
TEST(ConsoleSimWindow, TheConnectionWarningEndsAsSoonAsTheConsoleIsHeardAgain)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    RunningSimulator simulator({});
    ASSERT_FALSE(simulator.WaitForLine(QStringLiteral("listening on 127.0.0.1")).isEmpty()) << simulator.Log().toStdString();

    constexpr int kRounds = 2;
    constexpr qint64 kHeardAgainMs = 2000;
    std::vector<qint64> gone;
    RunAndAct([&](QQuickWindow* window) {
        if (!OpenSessionByAddress(window, QStringLiteral("127.0.0.1")))
            return false;
        QQuickItem* warning = Find(window, "connectionWarningPage");
        const char* buttons[kRounds] = {"pageButton_Meters", "pageButton_Routing"};
        for (int round = 0; round < kRounds; ++round) {
            QQuickItem* button = Find(window, buttons[round]);
            if (!warning || !button || button->property("selected").toBool()) {
                ADD_FAILURE() << "no warning page, or no page button to press under it";
                return false;
            }
            simulator.Command(QStringLiteral("silent"));
            if (!QTest::qWaitFor([&] { return warning->isVisible(); }, kWindowSessionMs)) {
                ADD_FAILURE() << "no warning in round " << round;
                return false;
            }
            Click(window, button);
            EXPECT_FALSE(button->property("selected").toBool()) << "a click went through the warning";
            QElapsedTimer heard;
            simulator.Command(QStringLiteral("resume"));
            heard.start();
            QTest::qWaitFor([&] { return !warning->isVisible(); }, kWindowSessionMs);
            gone.push_back(warning->isVisible() ? -1 : heard.elapsed());
            if (warning->isVisible())
                return false;
            Click(window, button);
            EXPECT_TRUE(button->property("selected").toBool()) << "the click did not reach the title bar";
        }
        return false;
    });
    for (const qint64 ms : gone) {
        EXPECT_GE(ms, 0) << "the warning stayed " << kWindowSessionMs << " ms after the console was heard again";
        EXPECT_LE(ms, kHeardAgainMs);
    }
    EXPECT_EQ(gone.size(), std::size_t(kRounds)) << simulator.Log().toStdString();
}
