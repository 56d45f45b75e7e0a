// Fixed data of the socket mapper: the default content of every socket map and the socket templates
// that the socket models are filtered from.
#pragma once

#include "SocketMapFormat.h"
#include "SocketMapTypes.h"

#include <array>
#include <vector>

namespace SocketMapDefaults {

using SourceMap = std::array<sSourceMap, SocketMapWire::kMapSize>;
using SinkMap = std::array<sSinkMap, SocketMapWire::kMapSize>;
using Template = std::vector<sSocketModelElement>;

// Desk sizes of the local socket maps and models.
enum eLocalSize { LOCAL_A, LOCAL_B, LOCAL_C, NUMBER_OF_LOCAL_SIZES };

// Each writer overwrites the whole map.
void WriteLocalSourceMap(SourceMap& map, eLocalSize size);
void WriteLocalSinkMap(SinkMap& map, eLocalSize size);
void WriteUSBSourceMap(SourceMap& map);
void WriteUSBSinkMap(SinkMap& map);
void WriteFXSourceMap(SourceMap& map);
void WriteFXSinkMap(SinkMap& map);
void WriteInternalSourceMap(SourceMap& map);
void WritePQSinkMap(SinkMap& map);
// The Zline and I/O port maps differ only in the device code.
void WritePortSourceMap(SourceMap& map, uint32_t device);
void WritePortSinkMap(SinkMap& map, uint32_t device);

constexpr uint32_t kZlineDevice = 9;
constexpr uint32_t kIOPortDevice = 6;

const Template& LocalSourceTemplate(); // 59 sockets
const Template& LocalSinkTemplate();   // 42 sockets
const Template& PQSinkTemplate();      // sockets 20 to 59
// Numbered sockets 0 to count - 1; sources carry "1/2" pair labels, sinks their own label.
Template NumberedSourceTemplate(uint32_t count);
Template NumberedSinkTemplate(uint32_t count);
const Template& FXSourceTemplate();
const Template& FXSinkTemplate();
const Template& InternalSourceTemplate();

} // namespace SocketMapDefaults
