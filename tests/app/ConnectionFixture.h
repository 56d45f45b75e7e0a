// Shared set-up of the connection tests: the real system published, the network singleton, the
// application object (its unit finder and, on request, its system-call and action-tick threads), the
// test console on loopback and a connection manager with its two statuses. Each test runs in a process
// of its own with a fresh settings home (LocalSettingsMain).
#pragma once

#include "Application.h"
#include "ConnectionInterfaceStateMachine.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "ConsoleReplies.h"
#include "FakeConsole.h"
#include "NVData.h"
#include "NetworkConnection.h"
#include "PersistentLocalSettings.h"
#include "PrivateNetwork.h"
#include "ReferenceRecord.h"
#include "SceneManagerRecipient.h"
#include "SystemFixture.h"

#include <QAbstractState>
#include <QState>
#include <QTest>

#include <memory>
#include <vector>

class ConnectionFixture : public SystemFixture
{
public:
    using Machine = cConnectionInterfaceStateMachine;
    static constexpr int kWaitMs = 15000;

protected:
    void SetUp() override
    {
        REQUIRE_PRIVATE_NETWORK();
        mReplies = HandshakeReplies(); // before the system is built
        SystemFixture::SetUp();
        cApplication::Instance()->mApplicationName = QStringLiteral("KX+ Velloq");
        mNet = cNetworkConnection::Instance();
        SetConsoleLink(mNet);
        mSettings = cPersistentLocalSettings::Instance();
    }

    void TearDown() override
    {
        mManager.reset();
        cApplication::ReleaseInstance(); // the action tick, then the system-call thread
        SetEventLoopRunning(false);
        mFake.reset();
        if (mNet) {
            SetConsoleLink(nullptr);
            cNetworkConnection::DeleteInstance();
            mNet = nullptr;
        }
        delete mSettings;
        mSettings = nullptr;
        if (mSystem)
            SystemFixture::TearDown();
    }

    // A manager whose two machines have taken their start.
    cConnectionManager* MakeManager()
    {
        mManager = std::make_unique<cConnectionManager>(mNet, nullptr);
        EXPECT_TRUE(WaitRunning(mManager->normalConnection()));
        EXPECT_TRUE(WaitRunning(mManager->syncConnection()));
        return mManager.get();
    }
    cConnectionStatus* Normal() const { return mManager->normalConnection(); }
    cConnectionStatus* Sync() const { return mManager->syncConnection(); }

    static bool WaitRunning(cConnectionStatus* status)
    {
        return QTest::qWaitFor([&] { return status->StateMachine()->isRunning(); }, kWaitMs);
    }
    static bool WaitForState(cConnectionStatus* status, Machine::eCurrentState state, int timeoutMs = kWaitMs)
    {
        return QTest::qWaitFor([&] { return status->currentState() == state; }, timeoutMs);
    }

    // The active leaf state as "Parent/Child", or the top-level state's name.
    static QString ActivePath(const cConnectionStatus* status)
    {
        for (QAbstractState* state : status->StateMachine()->configuration()) {
            const auto* compound = qobject_cast<const QState*>(state);
            if (compound && !compound->findChildren<QAbstractState*>(Qt::FindDirectChildrenOnly).isEmpty())
                continue;
            QObject* parent = state->parent();
            if (parent && parent != status->StateMachine())
                return parent->objectName() + "/" + state->objectName();
            return state->objectName();
        }
        return QString();
    }

    bool StartConsole(const QHash<quint32, QByteArray>& replies)
    {
        mFake.reset();
        mFake = std::make_unique<FakeConsole>();
        mFake->SetReplies(replies);
        return mFake->Listen();
    }

    void StartThreads()
    {
        SetEventLoopRunning(true);
        cApplication::Instance()->StartSyscallThread();
        cApplication::Instance()->StartActionTick();
    }

    // What an offline session recalls when no scene is current: the model's default scene.
    void RegisterDefaultScene(UBYTE boxID)
    {
        auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        scenes->SetDefaultScene(BuildReferenceRecord(boxID).release(), boxID);
    }

    QHash<quint32, QByteArray> mReplies;
    cNetworkConnection* mNet = nullptr;
    cPersistentLocalSettings* mSettings = nullptr;
    std::unique_ptr<FakeConsole> mFake;
    std::unique_ptr<cConnectionManager> mManager;
};

// Every value currentState took, in order.
class StateTrail : public QObject
{
public:
    explicit StateTrail(cConnectionStatus* status)
    {
        connect(status, &cConnectionStatus::currentStateChanged, this,
                [this, status] { mStates.push_back(int(status->currentState())); });
    }
    std::vector<int> mStates;
};
