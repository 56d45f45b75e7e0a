// Console logger: exact line format, levels, truncation, whole lines from concurrent threads.
#include "ConsoleLog.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

TEST(ConsoleLog, ErrorLineHasPrefixTextSourceAndReset)
{
    LogCapture log;
    LogError("Mixer", 12, "void f()", "x=%d", 5);
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_EQ(log.Lines().front(), QString("\33[0;31mERROR: x=5\t(file:///Mixer:12) \33[0m"));
}

TEST(ConsoleLog, EachLevelWritesItsPrefixAndSilentWritesNothing)
{
    struct Case {
        void (*fn)(const char*, int, const char*, const char*, ...);
        const char* prefix;
    };
    const Case cases[] = {{LogTrace, "\33[0;32mTRACE: "},
                          {LogTodo, "\33[1;33mTODO: "},
                          {LogInfo, "\33[1;35mINFO: "},
                          {LogError, "\33[0;31mERROR: "}};
    for (const Case& c : cases) {
        // A fresh capture per level keeps the count at one line, whatever the earlier levels
        // wrote.
        LogCapture log;
        c.fn("f.cpp", 1, "", "hello");
        ASSERT_EQ(log.Lines().size(), 1) << c.prefix;
        EXPECT_TRUE(log.Lines().front().startsWith(QString(c.prefix) + "hello\t")) << c.prefix;
    }
    LogCapture log;
    LogSilent("f.cpp", 1, "", "quiet %d", 1);
    EXPECT_TRUE(log.Lines().isEmpty());
}

TEST(ConsoleLog, LongTextIsTruncatedToTheBuffer)
{
    LogCapture log;
    const std::string big(2000, 'a');
    LogError("f.cpp", 3, "", "%s", big.c_str());
    ASSERT_EQ(log.Lines().size(), 1);
    // Of 2000 characters 511 remain, still as one line.
    EXPECT_EQ(LogCapture::TextOf(log.Lines().front()), QString(511, 'a'));
}

// Both threads together must give 2 * 500 = 1000 lines. The order between the threads is left
// open, but a line mixing 'a' and 'b' or cut short equals neither expected text and fails.
TEST(ConsoleLog, ConcurrentThreadsWriteWholeLines)
{
    LogCapture log;
    constexpr int kPerThread = 500;
    auto writer = [](char c) {
        const std::string text(100, c);
        for (int i = 0; i < kPerThread; ++i)
            LogError("t.cpp", i, "", "%s", text.c_str());
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    // Read after both joins, so no writer is still running.
    const QStringList texts = log.Texts();
    ASSERT_EQ(texts.size(), 2 * kPerThread);
    for (const QString& t : texts)
        EXPECT_TRUE(t == QString(100, 'a') || t == QString(100, 'b')) << t.toStdString();
}
