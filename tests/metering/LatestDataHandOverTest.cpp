// The latest-data hand-over between a sending thread and the thread its owner lives on: however the
// two interleave, the call after the last post comes, and a hand-over can go with a call pending.
#include "LatestDataHandOver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <thread>

TEST(LatestDataHandOver, TheCallAfterTheLastPostAlwaysComes)
{
    cLatestDataHandOver handOver;
    constexpr int kPosts = 5000;
    std::atomic<int> latest{0};
    std::atomic<bool> sent{false};
    int calls = 0;
    int seen = 0;
    QObject::connect(&handOver, &cLatestDataHandOver::Due, [&] {
        ++calls;
        seen = latest.load();
    });
    // The owner takes calls while the sender posts, so posts land before, during and after calls.
    std::thread sender([&] {
        for (int i = 1; i <= kPosts; ++i) {
            latest.store(i);
            handOver.Post();
        }
        sent.store(true);
    });
    while (!sent.load())
        QCoreApplication::processEvents();
    sender.join();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, kPosts) << "the last data was read";
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, kPosts);
}

TEST(LatestDataHandOver, AHandOverGoesWithACallPendingAndNothingComesAfter)
{
    int calls = 0;
    auto handOver = std::make_unique<cLatestDataHandOver>();
    QObject::connect(handOver.get(), &cLatestDataHandOver::Due, [&calls] { ++calls; });
    handOver->Post();
    handOver->Post();
    handOver.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}
