// A scene in a few fields, copied out of a scene slot by value for scene lists, drivers and files.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>

class cNVData;

struct sSceneSummary {
    // Room for the name: at most 16 characters and the terminator; the rest keeps the record at 40 bytes.
    static constexpr std::size_t kNameCapacity = 30;
    static constexpr std::size_t kMaxNameLength = 16;

    // The empty summary: every number 0, both flags false, an empty name.
    sSceneSummary() = default;
    explicit sSceneSummary(const cNVData& scene);

    std::uint32_t HeaderWord = 0; // the record's header word at offset 8
    UBYTE Version[4] = {};        // the record's header bytes at offsets 12 to 15
    bool bValid = false;
    bool bHasFilter = false;
    char Name[kNameCapacity] = {};
};

static_assert(sizeof(sSceneSummary) == 40);
