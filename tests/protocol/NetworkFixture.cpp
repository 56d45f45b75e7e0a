// Network fixture.
#include "NetworkFixture.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLink.h"
#include "PrivateNetwork.h"

// Runs the network connection manager as the system's console link and lets a test step through
// its session. SetUp installs the singleton, a recording recipient and two signal spies, and
// Connect, ExchangePorts and Disconnect use these to wait for results. Drain moves buffered
// messages to the recipient, so the waits for messages poll through it.
void NetworkFixture::SetUp()
{
    REQUIRE_PRIVATE_NETWORK();
    SystemFixture::SetUp();
    mNet = cNetworkConnection::Instance();
    ASSERT_NE(mNet, nullptr);
    SetConsoleLink(mNet);
    mRecipient = AddRecipient(kDest);
    mConnected = std::make_unique<QSignalSpy>(mNet, &cNetworkConnection::SocketConnected);
    mDisconnected = std::make_unique<QSignalSpy>(mNet, &cNetworkConnection::ConnectionDisconnected);
}

void NetworkFixture::TearDown()
{
    // The spies watch signals of mNet, so they go before the instance is deleted.
    mConnected.reset();
    mDisconnected.reset();
    if (mNet) {
        mNet->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        mNet = nullptr;
    }
    if (mSystem)
        SystemFixture::TearDown();
}

bool NetworkFixture::Connect(FakeConsole& console, const std::string& host)
{
    // Counting before the start ignores signals of earlier connections and keeps one emitted
    // during StartConnection.
    const qsizetype before = mConnected->size();
    if (!mNet->StartConnection(host))
        return false;
    if (!WaitFor([&] { return mConnected->size() > before; }) || !mConnected->last().at(0).toBool())
        return false;
    return WaitFor([&] { return console.AnnouncedPort() != 0; });
}

bool NetworkFixture::ExchangePorts(FakeConsole& console)
{
    const std::size_t before = Drain();
    console.SendPortReply();
    // Sent after the port reply, so its arrival marks the reply as handled.
    console.Send(LongFrame(8, ParamPayload(kDest, 29, 0, 0x5A5A)));
    return WaitForMessages(before + 1);
}

std::size_t NetworkFixture::Drain()
{
    mSystem->ProcessMessageBuffer();
    return mRecipient->mReceived.size();
}

bool NetworkFixture::WaitForMessages(std::size_t count, int timeoutMs)
{
    return WaitFor([&] { return Drain() >= count; }, timeoutMs);
}

bool NetworkFixture::Disconnect()
{
    const qsizetype before = mDisconnected->size();
    mNet->RequestDisconnect();
    return WaitFor([&] { return mDisconnected->size() > before; });
}
