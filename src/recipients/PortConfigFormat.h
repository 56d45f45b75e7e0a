// Layout of the expansion-port configuration message (omni port and port B): header bytes, then the
// port's socket-map payload.
#pragma once

#include "KXTypes.h"
#include "SocketMapFormat.h"

#include <cstddef>
#include <cstdint>

namespace PortConfigMsg {
// Omni port.
constexpr std::size_t kOmniPortType = 3;
constexpr std::size_t kOmniPQFlag = 4; // non-zero: the port carries the PQ sockets

// Port B.
constexpr std::size_t kCardPresent = 3;
constexpr std::size_t kCardType = 4;
constexpr std::size_t kCardByte = 5; // passed on to the socket mapper
constexpr std::size_t kPortBPQFlag = 6;

constexpr std::size_t kPayload = 7;
constexpr uint32_t kLength = kPayload + SocketMapWire::kPortMapsLength;

// The only port-B card that can carry the PQ sockets.
constexpr UBYTE kPQCardType = 0x28;
} // namespace PortConfigMsg
