// Real threads: many posters and one drainer, and sends made from inside a dispatch.
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QWaitCondition>

#include <array>
#include <atomic>
#include <thread>

namespace {

// Records (thread, sequence) of every parameter message it is given.
class SequenceRecipient : public cCMNetRecipient
{
public:
    SequenceRecipient(cNVDataBase* record) : cCMNetRecipient(record, 30, 256) {}
    void EntrypointMessage(cCMNetMessage& message, cCMNetObject*) override
    {
        // Byte 3 is the poster and bytes 4 to 6 the sequence, low byte first: the last one, 9999,
        // is 0x270F and travels as 0x0F, 0x27, 0x00.
        const int thread = message.At(3);
        const int sequence = message.At(4) | (message.At(5) << 8) | (message.At(6) << 16);
        mSeen[thread].push_back(sequence);
        mDispatched.fetch_add(1, std::memory_order_release);
    }
    // Only the draining thread writes these vectors and the test reads them after joining it, so
    // they need no lock. The counter is different: posters read it while the drain is running.
    std::array<std::vector<int>, 4> mSeen;
    std::atomic<int> mDispatched{0};
};

} // namespace

using ConcurrencyTest = SystemFixture;

TEST_F(ConcurrencyTest, FourPostersOneDrainerEachMessageOnceInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 10000;
    constexpr int kMaxBacklog = 400; // per poster; keeps the ring and pools clear of refusals

    auto* recipient = new SequenceRecipient(mSystem->GetNVData());
    mSystem->SetRecipient(DEST_MIXER, recipient);
    QWaitCondition wake;
    SetSyscallWaitCondition(&wake);
    std::atomic<int> posted{0};
    std::atomic<bool> done{false};

    std::thread drainer([&] {
        QMutex mutex;
        while (!done.load(std::memory_order_acquire) ||
               recipient->mDispatched.load(std::memory_order_acquire) < posted.load()) {
            mSystem->ProcessMessageBuffer();
            mutex.lock();
            // The wait ends after 5 ms at the latest, so a wake that comes while nobody is waiting
            // costs a short delay and not a hang.
            wake.wait(&mutex, 5); // a post between drain and wait is picked up on the next pass
            mutex.unlock();
        }
    });

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // A poster waits while more than 4 * 400 = 1600 messages are undelivered. Several
                // posters can pass this test together, so the backlog may exceed the limit by a
                // few.
                while (posted.load() - recipient->mDispatched.load(std::memory_order_acquire) >
                       kMaxBacklog * kThreads)
                    std::this_thread::yield();
                const UBYTE bytes[7] = {0, DEST_MIXER, 20, UBYTE(t), UBYTE(i), UBYTE(i >> 8), UBYTE(i >> 16)};
                mSystem->PostMessage(cCMNetMessage(bytes, 7, MV_MT_PARAM));
                posted.fetch_add(1);
            }
        });
    }
    for (auto& poster : posters)
        poster.join();
    // The flag is set only after every poster has been joined, so posted is final by then; the
    // drainer still goes on until the dispatched count has caught up with it.
    done.store(true, std::memory_order_release);
    wake.wakeAll();
    drainer.join();
    // The wait condition is a local of this test, so the pointer handed out earlier must be
    // withdrawn before it is destroyed.
    SetSyscallWaitCondition(nullptr);

    for (int t = 0; t < kThreads; ++t) {
        // The size is asserted first because the loop below indexes up to it; a size match with
        // the wrong order is then caught entry by entry.
        ASSERT_EQ(recipient->mSeen[t].size(), size_t(kPerThread)) << t;
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(recipient->mSeen[t][i], i) << "thread " << t;
    }
}

TEST_F(ConcurrencyTest, RecipientMaySendFromInsideItsDispatchWhileOthersPost)
{
    // Destination 7 answers each message by sending one to destination 20 on the same thread,
    // while another thread keeps sending under the data lock.
    struct Echo : cCMNetRecipient {
        Echo(cNVDataBase* r) : cCMNetRecipient(r, 30, 256) {}
        void EntrypointMessage(cCMNetMessage& message, cCMNetObject*) override
        {
            cCMNetMessage answer(message);
            answer.Put(1, DEST_DELAY);
            GetCMNet2System()->SendLocalMessage(answer, nullptr);
        }
    };
    auto* echo = new Echo(mSystem->GetNVData());
    mSystem->SetRecipient(DEST_MIXER, echo);
    RecordingRecipient* delay = AddRecipient(DEST_DELAY);

    std::thread other([&] {
        for (int i = 0; i < 2000; ++i) {
            cCMNetMessage message = ParamMessage(DEST_MIXER, 20, 0, 0, 1);
            mSystem->SendLocalMessage(message, nullptr);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        mSystem->PostMessage(ParamMessage(DEST_MIXER, 20, 0, 0, 2));
        mSystem->ProcessMessageBuffer();
    }
    other.join();
    // Each of the 2000 direct sends and 2000 posted messages yields one answer. The count is read
    // after the join, when no other thread can add to it.
    EXPECT_EQ(delay->mReceived.size(), 4000u);
}
