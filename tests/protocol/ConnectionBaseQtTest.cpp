// Transmit queue: frames in queue order, one Send per empty queue, Transmit on the owner's thread.
#include "ConnectionBaseQt.h"
#include "LogCapture.h"
#include "MessageTypes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

class QueueOnlyConnection : public cConnectionBaseQt
{
public:
    void Transmit() override
    {
        ++mTransmits;
        sCMNetFrame frame;
        while (TakeQueuedFrame(frame))
            mWritten.emplace_back(frame.mData.get(), frame.mData.get() + frame.mSize);
    }
    void MessageReceived(cCMNetMessage&) override {}
    void SendMessage(cCMNetMessage& message) override { QueueMessage(message); }

    int mTransmits = 0;
    std::vector<Bytes> mWritten;
};

} // namespace

TEST(ConnectionBaseQt, FramesQueuedFromAnotherThreadAreWrittenInOrderOnTheOwnersThread)
{
    QueueOnlyConnection connection;
    QSignalSpy sends(&connection, &cConnectionBaseQt::Send);
    const UBYTE param[7] = {0, 15, 13, 5, 0, 2, 0};
    const UBYTE keepAlive = MV_MT_KEEP_ALIVE;

    std::thread sender([&] {
        connection.QueueRawMessage(&keepAlive, 1);
        cCMNetMessage message(param, 7, MV_MT_PARAM);
        connection.SendMessage(message);
    });
    sender.join();
    EXPECT_EQ(sends.count(), 1); // the second frame joined a queue that was not empty
    EXPECT_EQ(connection.mTransmits, 0);

    QCoreApplication::processEvents();
    EXPECT_EQ(connection.mTransmits, 1);
    const std::vector<Bytes> expected = {{0x7F, 0x05, 0, 0, 0, 0}, {0xF7, 0, 15, 13, 5, 0, 2, 0}};
    EXPECT_EQ(connection.mWritten, expected);

    // An empty raw buffer is refused rather than framed from bytes that are not there.
    LogCapture log;
    connection.QueueRawMessage(&keepAlive, 0);
    sCMNetFrame frame;
    EXPECT_FALSE(connection.TakeQueuedFrame(frame));
    EXPECT_EQ(log.Texts(), QStringList{"QueueRawMessage Nothing to send Count:0"});
}
