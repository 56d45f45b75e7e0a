// The application's connection interface on its real console system, built as the start-up builds
// them, with its two connection statuses; torn down in the application's order.
#pragma once

#include "Application.h"
#include "CMNet2System.h"
#include "ConnectionInterface.h"
#include "ConnectionInterfaceStateMachine.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "CreateConsoleSystem.h"
#include "NetworkConnection.h"
#include "PrivateNetwork.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

class ConnectionInterfaceFixture : public ::testing::Test
{
protected:
    using Machine = cConnectionInterfaceStateMachine;
    static constexpr int kWaitMs = 15000;

    void SetUp() override
    {
        REQUIRE_PRIVATE_NETWORK();
        mSystem = CreateConsoleSystem();
        mInterface.reset(cConnectionInterface::QmlInstance(nullptr, nullptr));
    }
    void TearDown() override
    {
        mInterface.reset();
        cApplication::ReleaseInstance(); // the action tick and the system-call thread, when they run
        SetEventLoopRunning(false);
        cNetworkConnection::DeleteInstance();
        SetCMNet2System(nullptr);
        delete mSystem;
    }

    cConnectionStatus* Normal() const { return mInterface->connectionManager()->normalConnection(); }
    cConnectionStatus* Sync() const { return mInterface->connectionManager()->syncConnection(); }
    static bool WaitRunning(cConnectionStatus* status)
    {
        return QTest::qWaitFor([&] { return status->StateMachine()->isRunning(); }, kWaitMs);
    }

    cCMNet2System* mSystem = nullptr;
    std::unique_ptr<cConnectionInterface> mInterface;
};
