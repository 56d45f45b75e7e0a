// Constants of LAN discovery: the broadcast that asks consoles to answer, and the lifetime of an answer.
#pragma once

#include <QtGlobal>

namespace DiscoveryFormat {
constexpr quint16 kBroadcastPort = 51320;
// The limited broadcast, 255.255.255.255.
constexpr quint32 kBroadcastAddress = 0xFFFFFFFFu;
constexpr int kPeriodMs = 1000;
// Periods a unit stays listed after its last reply.
constexpr int kUnitTimeToLive = 5;
constexpr int kMaxUnits = 256;
// The application's search text; sent in Latin-1 without a terminating zero.
constexpr char kConsoleSearchText[] = "DI+ Zuzo";
} // namespace DiscoveryFormat
