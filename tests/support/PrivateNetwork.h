// Keeps socket tests off any real network: each test process enters a network namespace of its own.
#pragma once

#include <QString>

// Empty when sockets may be opened: the process has its own namespace, or nothing but loopback exists.
QString PrivateNetworkProblem();
// Whether the process entered a namespace of its own at start (needs root or a user namespace).
bool HasOwnNetworkNamespace();

// Whether the suite runs under CI (environment CI=true), where no coverage may be lost silently.
bool RunningUnderCI();

// A test whose setup cannot be made (a veth pair, a namespace) skips on a developer's machine and fails
// under CI.
#define SKIP_OR_FAIL_UNDER_CI(message)                                                                                 \
    do {                                                                                                               \
        if (RunningUnderCI())                                                                                          \
            GTEST_FAIL() << message;                                                                                   \
        else                                                                                                           \
            GTEST_SKIP() << message;                                                                                   \
    } while (0)

#define REQUIRE_PRIVATE_NETWORK()                                                                                      \
    do {                                                                                                               \
        const QString problem = PrivateNetworkProblem();                                                               \
        if (!problem.isEmpty())                                                                                        \
            GTEST_FAIL() << problem.toStdString();                                                                     \
    } while (0)
