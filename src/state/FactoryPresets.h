// The factory libraries built into the application: 80 processing presets and 198 FX presets, each an
// 860-byte library record.
#pragma once

#include "NVLibrary.h"

#include <cstddef>

namespace FactoryPresetRecord {
constexpr std::size_t kNameSize = 32;       // a processing preset's name field at 20
constexpr std::size_t kFXParamBytes = 326;  // FX data after the format bytes, type and name
constexpr std::size_t kFXParamsOffset = 22; // in the FX data
} // namespace FactoryPresetRecord

std::size_t GetFactoryProcessingPresetCount();
// The whole record: type at 16, name at 20, data part at 512; null from the count on.
const sLibrary* GetFactoryProcessingPreset(std::size_t index);

std::size_t GetFactoryFXPresetCount();
// The FX data (record offset 512): format bytes, program type, name and parameter values, of which the
// first 172 bytes are an FX unit record; null from the count on.
const uLibrary* GetFactoryFXPreset(std::size_t index);
// The FX preset of that name, or null.
const uLibrary* FindFactoryFXPreset(const char* name);
