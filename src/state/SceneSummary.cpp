// Scene summary: built from a scene record.
#include "SceneSummary.h"

#include "NVData.h"

#include <algorithm>
#include <cstring>
#include <string>

// Copies the header word, version bytes, status flags and name out of a scene record, so the
// summary keeps no pointer into the scene.
sSceneSummary::sSceneSummary(const cNVData& scene)
    : HeaderWord(scene.mData.mHeader.mFields.mWord8), bValid(scene.IsValid()), bHasFilter(scene.IsRecallFilterActive())
{
    std::memcpy(Version, &scene.mData.mHeader.mBytes[NVImage::kVersionOffset], sizeof Version);
    const std::string name = scene.GetSceneName();
    // At most 16 of the 30 zeroed bytes are filled, so a terminator remains: a 20-character name
    // keeps its first 16.
    std::memcpy(Name, name.data(), std::min(name.size(), kMaxNameLength));
}
