// Keeps socket tests off any real network: each test process enters a network namespace of its own.
#pragma once

#include <QString>

// Empty when sockets may be opened: the process has its own namespace, or nothing but loopback exists.
QString PrivateNetworkProblem();
// Whether the process entered a namespace of its own at start (needs root or a user namespace).
bool HasOwnNetworkNamespace();

#define REQUIRE_PRIVATE_NETWORK()                                                                                      \
    do {                                                                                                               \
        const QString problem = PrivateNetworkProblem();                                                               \
        if (!problem.isEmpty())                                                                                        \
            GTEST_FAIL() << problem.toStdString();                                                                     \
    } while (0)
