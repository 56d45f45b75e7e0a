// A real console system with the real network connection manager installed as its way to the console,
// in the test's private network namespace; helpers to connect to a test console and watch the ring.
#pragma once

#include "FakeConsole.h"
#include "NetworkConnection.h"
#include "SystemFixture.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

// Polls the condition while the main event loop runs; false on time-out.
template <class Condition> bool WaitFor(Condition condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QTest::qWait(5);
    }
    return true;
}

class NetworkFixture : public SystemFixture
{
public:
    static constexpr UBYTE kDest = 5;
    static constexpr quint16 kControlPort = 51330;

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a connection and waits until the console holds the session with the port announcement.
    bool Connect(FakeConsole& console, const std::string& host = "127.0.0.1");
    // The console sends its UDP port and a marker message; returns once the marker reached the ring, so
    // the port has been taken.
    bool ExchangePorts(FakeConsole& console);
    // Drains the ring into the recipient of kDest and answers how many messages it holds.
    std::size_t Drain();
    bool WaitForMessages(std::size_t count, int timeoutMs = 5000);
    bool Disconnect();

    cNetworkConnection* mNet = nullptr;
    RecordingRecipient* mRecipient = nullptr;
    std::unique_ptr<QSignalSpy> mConnected;
    std::unique_ptr<QSignalSpy> mDisconnected;
};
