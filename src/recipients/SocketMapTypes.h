// The records of the socket mapper: one source and one sink socket, a port's state, one socket of a model.
#pragma once

#include "KXTypes.h"

#include <cstdint>
#include <string>

// Capability flags of a source socket (low eight bits come from the wire).
namespace SourceFlag {
constexpr uint32_t kPreampOption1 = 0x01;
constexpr uint32_t kPreampOption2 = 0x02;
constexpr uint32_t kHasPreamp = 0x04;
constexpr uint32_t kDigital = 0x08;
constexpr uint32_t kValid = 0x10;
constexpr uint32_t kPresent = 0x20; // counted in the port's source mask
constexpr uint32_t kPreampIndependent = 0x40;
constexpr uint32_t kWireBits = 0xFF;
} // namespace SourceFlag

// Flags of a sink socket (bits 0 to 2 come from the wire).
namespace SinkFlag {
constexpr uint32_t kValid = 0x01;
constexpr uint32_t kPresent = 0x02; // counted in the port's sink mask
constexpr uint32_t kWireBits = 0x07;
} // namespace SinkFlag

// One source socket: its capabilities and its hardware address.
struct sSourceMap {
    uint32_t mFlags;
    uint32_t mSecond;
    uint32_t mDevice;
    uint32_t mChannel;
    uint32_t mFifth; // the fifth to seventh words are carried, not used
    uint32_t mSixth;
    uint32_t mSeventh;
};
static_assert(sizeof(sSourceMap) == 28);

// One sink socket.
struct sSinkMap {
    uint32_t mFlags;
    uint32_t mDevice;
    uint32_t mChannel;
    uint32_t mFourth;
};
static_assert(sizeof(sSinkMap) == 16);

// The state of the Zline port or the I/O port, copied out whole.
struct sPortState {
    UWORD mCardPresent; // I/O port only; 0 for the Zline port
    UWORD mCardType;    // I/O port only
    UWORD mPortType;
    UWORD mFlag; // the port carries the PQ outputs
    const char* mName;
    uint32_t mSourceMask[4]; // bit i of word i / 32: source socket i is present
    uint32_t mSinkMask[4];
};

// One socket of a model shown by the routing and I/O patch screens.
struct sSocketModelElement {
    uint32_t mSocket = 0; // index into the routing type's map
    std::string mName;
    std::string mPairName; // label of a stereo pair on its first socket
    bool mFlag = false;    // local sources: the socket's preamp stays independent
};
