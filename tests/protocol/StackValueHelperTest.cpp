// Crash aid: the digit chain in the log, the exception, and the failed-allocation path that raises it.
#include "CMNetMessage.h"
#include "LogCapture.h"
#include "StackValueHelper.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

TEST(StackValueHelper, ZeroLogsOnceAndThrows)
{
    LogCapture log;
    EXPECT_THROW(cStackValueHelper::FuncSelecta(0), ValueInStackException);
    EXPECT_EQ(log.Texts(), QStringList{"FuncSelecta vTag:0 Val:0"});
}

TEST(StackValueHelper, DigitsAppearLeastSignificantFirst)
{
    LogCapture log;
    EXPECT_THROW(cStackValueHelper::FuncSelecta(0x10), ValueInStackException);
    const QStringList expected{"FuncSelecta vTag:0 Val:16", "Func_0 vTag:0 Val:1", "FuncSelecta vTag:0 Val:1",
                               "Func_1 vTag:0 Val:0", "FuncSelecta vTag:0 Val:0"};
    EXPECT_EQ(log.Texts(), expected);
}

TEST(StackValueHelper, TagIsPrinted)
{
    LogCapture log;
    cStackValueHelper::SetTag(7);
    EXPECT_THROW(cStackValueHelper::FuncSelecta(0xA), ValueInStackException);
    cStackValueHelper::SetTag(0);
    EXPECT_EQ(log.Texts().value(1), QString("Func_A vTag:7 Val:0"));
}

// GCC names AddressSanitizer by a macro, clang by a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KX_ADDRESS_SANITIZER)
TEST(StackValueHelper, DISABLED_FailedAllocationLeavesMessageEmptyAndRaisesTheAid) {}
#else
TEST(StackValueHelper, FailedAllocationLeavesMessageEmptyAndRaisesTheAid)
{
    // Cap the address space so the allocation really fails; this test runs in a process of its own.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    rlimit capped = old;
    capped.rlim_cur = 1ul << 30;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);

    LogCapture log;
    cCMNetMessage message(4, 8);
    const uint32_t huge = 0xF0000000u;
    bool thrown = false;
    try {
        message.SetLength(huge);
    } catch (const ValueInStackException&) {
        thrown = true;
    }
    setrlimit(RLIMIT_AS, &old);

    EXPECT_TRUE(thrown);
    EXPECT_EQ(message.GetLength(), 0u);
    EXPECT_EQ(message.GetCapacity(), 0u);
    EXPECT_EQ(message.GetData(), nullptr);
    ASSERT_FALSE(log.Texts().isEmpty());
    EXPECT_EQ(log.Texts().front(), QString("Error allocating new message NewLength:%1").arg(huge));
    EXPECT_EQ(log.Texts().value(1), QString("FuncSelecta vTag:0 Val:%1").arg(huge));
}
#endif
