// The process-wide channel layout: kind, stereo flag and bus number of every channel for the current
// mixer configuration, the capability word of each kind and the send table between kinds.
#pragma once

#include "KXTypes.h"
#include "NVImageLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>

class cNVData;

enum eChannelKind : std::uint32_t {
    CHANNEL_KIND_NONE = 0,
    CHANNEL_KIND_INPUT = 1,
    CHANNEL_KIND_FX_RETURN = 2,
    CHANNEL_KIND_GROUP = 3,
    CHANNEL_KIND_AUX = 4,
    CHANNEL_KIND_MAIN = 5,
    CHANNEL_KIND_MATRIX = 6,
    CHANNEL_KIND_FX_SEND = 7,
    CHANNEL_KIND_PAFL = 8,
};

constexpr std::size_t kNumChannelKinds = 9;
constexpr std::size_t kChannelConfigEntries = 256;

// One channel's entry (8 bytes).
struct sChannelConfigEntry {
    UBYTE mStereo;       // bit 0: stereo (the first channel of a linked input pair)
    UBYTE mNumber;       // number within its kind; an FX return or FX send: its FX unit
    signed char mBus80;  // bus number + 80
    UBYTE mBus;          // bus number (mix index)
    std::uint32_t mKind; // eChannelKind; 0: no such channel in this configuration
};
static_assert(sizeof(sChannelConfigEntry) == 8);

// Entries 0 to 121 are used. Rebuilt and read under the system's data lock.
extern std::array<sChannelConfigEntry, kChannelConfigEntries> ChannelConfigTable;

// Capability word of each kind: bit 0 preamp entry, 1 GEQ, 2 PEQ, 3 insert, 4 preamp, 5 trim and
// polarity, 6 preamp model, 7 high-pass, 8 gate, 9 compressor, 10 delay, 13, 15 and 16 mixer commands.
extern const std::uint32_t ChannelKindFlags[kNumChannelKinds];

// Send flags indexed by channel kind x 9 + mix kind: bit 0 a send exists, bit 1 it takes mixer
// parameter 13, bit 2 a level, bit 3 mixer parameter 15.
extern const UBYTE SendKindTable[kNumChannelKinds * kNumChannelKinds];

// Puts the table back to the state before any configuration is known: inputs 0 to 47 mono, the FX
// and DUV returns (56 to 59, 64 to 71) with their FX units, everything else absent.
void ResetChannelConfigTable();

// Rebuilds the table from the ten configuration counts and the record's stereo links; answers
// whether inputs 0 and 1 are linked. Counts that would place a family beyond its range are cut
// there (logged).
bool BuildChannelStereoLayout(const UBYTE (&counts)[NVImage::kNumConfigBytes], const cNVData& record);

// Lookups; a channel outside the table has kind 0.
std::uint32_t ChannelKind(unsigned channel);
// The capability word of a kind (ChannelKindFlags); 0 for a kind outside the table.
std::uint32_t ChannelKindCapabilities(std::uint32_t kind);
bool ChannelExists(unsigned channel);
bool ChannelIsStereo(unsigned channel);
UBYTE SendKindFlags(std::uint32_t channelKind, std::uint32_t mixKind);

// Option tests of the send table for the kind of a channel.
bool ChannelLayoutRowHasFlag4(unsigned channel, bool withLast);
bool ChannelLayoutColumnHasFlag4(unsigned channel);
bool ChannelLayoutColumnHasFlag2(unsigned channel);
bool ChannelLayoutColumnHasFlag8(unsigned channel);
