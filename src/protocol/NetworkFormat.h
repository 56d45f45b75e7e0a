// Ports, time-outs and fixed messages of the console control connection over TCP and UDP.
#pragma once

#include "KXTypes.h"

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace NetworkFormat {
// Control ports in the order they are tried; when none answers the first is used anyway.
constexpr std::array<quint16, 2> kTCPControlPorts = {51330, 51326};
constexpr quint16 kDefaultTCPControlPort = kTCPControlPorts[0];
constexpr int kPortProbeTimeoutMs = 100;

// TCP is read in chunks of at most this many bytes.
constexpr std::size_t kReceiveChunk = 256;

// Type-0 message, both ways over TCP: the sender's UDP port, 16-bit little-endian.
constexpr UBYTE kUDPPortType = 0;
constexpr std::size_t kUDPPortPayloadLength = 2;
// The raw form sent by the application: the type byte, then the port.
constexpr int kUDPPortRawLength = 1 + int(kUDPPortPayloadLength);

// Keep-alive: a type-5 message without payload, once a period, over UDP.
constexpr UBYTE kKeepAliveType = 5;
constexpr int kLostCommsPeriodMs = 1000;
// The receiver's count: full after any message, warning at or below the low mark, lost at 0.
constexpr UBYTE kFullTimeToLive = 6;
constexpr UBYTE kLowTimeToLive = 4;
} // namespace NetworkFormat
