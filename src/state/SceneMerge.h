// Recall of a scene into the live state record: every field the effective recall filter leaves open is
// taken from the scene, routes never move onto protected sockets, inserts and gangs are repaired.
#pragma once

#include <cstdint>

class cNVData;
struct sNVRecallFilter;

// The effective filter is the given filter ORed with the live record's scene filter, the scene's own
// filter and the recall-safe channels. Allocates nothing; result is set to 0.
void MergeSceneUnderFilter(cNVData& live, const cNVData& scene, const sNVRecallFilter& filter, std::uint32_t& result);
