// Waits for a condition in a GoogleTest test, processing events meanwhile.
//
// QtTest's QTRY_ macros cannot be used here: their failure is recorded by QtTest, which a GoogleTest
// program never reports, and they return from the test. A condition that never came made the test pass
// without its remaining checks, after waiting three times its timeout.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

// Expects Expr to hold within TimeoutMs; more text can follow with <<.
#define KX_EXPECT_EVENTUALLY(Expr, TimeoutMs)                                                                          \
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(Expr); }, TimeoutMs))                                                \
        << "within " << (TimeoutMs) << " ms: " #Expr ". "
#define KX_ASSERT_EVENTUALLY(Expr, TimeoutMs)                                                                          \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(Expr); }, TimeoutMs))                                                \
        << "within " << (TimeoutMs) << " ms: " #Expr ". "

// Waits up to TimeoutMs for Actual to equal Expected, then expects it with both values shown.
#define KX_EXPECT_EQ_EVENTUALLY(Actual, Expected, TimeoutMs)                                                           \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (Actual) == (Expected); }, TimeoutMs);                                      \
        EXPECT_EQ(Actual, Expected);                                                                                   \
    } while (false)
#define KX_ASSERT_EQ_EVENTUALLY(Actual, Expected, TimeoutMs)                                                           \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (Actual) == (Expected); }, TimeoutMs);                                      \
        ASSERT_EQ(Actual, Expected);                                                                                   \
    } while (false)
