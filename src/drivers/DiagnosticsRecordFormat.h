// Where the diagnostics driver finds its fields in the aligned record the diagnostics recipient copies
// the console's packed record into.
#pragma once

#include <cstddef>

namespace DiagnosticsRecord {
// Floats (little-endian IEEE single precision).
constexpr std::size_t kCoreTempCurrent = 40;
constexpr std::size_t kCoreTempMin = 44;
constexpr std::size_t kCoreTempMax = 48;
constexpr std::size_t kCoreVoltsCurrent = 52;
constexpr std::size_t kCoreVoltsMin = 56;
constexpr std::size_t kCoreVoltsMax = 60;
constexpr std::size_t kFanPWM1 = 148; // a fraction
constexpr std::size_t kFanPWM2 = 152;

// 8 bytes each, bytes 0 to 5 used, byte 0 the least significant.
constexpr std::size_t kMacAddress1 = 96;
constexpr std::size_t kMacAddress2 = 104;
constexpr std::size_t kMacLength = 8;
constexpr std::size_t kMacBytesShown = 6;

// Byte 0 is the first number of the dotted form.
constexpr std::size_t kHostIP = 120;
constexpr std::size_t kHostIPLength = 4;

// 64-bit; bytes 0 to 6 shown, byte 0 the least significant.
constexpr std::size_t kDna = 128;
constexpr std::size_t kDnaLength = 8;

// Signed 32-bit.
constexpr std::size_t kFanRPM1 = 140;
constexpr std::size_t kFanRPM2 = 144;

// 0 or 1 once copied.
constexpr std::size_t kDnaValid = 177;
} // namespace DiagnosticsRecord
