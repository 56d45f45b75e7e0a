// Reads state images of the earlier console generation into the current state record.
#pragma once

#include "ISceneImporter.h"

struct sNVFXPreset;
union uSceneHeader;

// Every conversion overlays the record: whatever the earlier layout cannot carry keeps the record's
// value. Nothing is checked (sentinels, checksum, version): the caller does that. The export exists
// for tests and tools; it refuses the header and the FX units, so its body never re-imports whole.
class cKXV1SceneImporter : public ISceneImporter
{
public:
    // Anything but an exactly sized buffer is left alone.
    bool SerialiseToBuffer(const sNVData& record, std::vector<UBYTE>& buffer) override;
    bool DeserialiseFromBuffer(sNVData& record, const std::vector<UBYTE>& buffer) override;
    bool DeserialiseImage(sNVData& record, const UBYTE* image) override;

    // The refused export pieces: each logs, then writes what the earlier form can take back (the
    // header's version bytes and word; the unit's name and two words, with program type 0).
    static void Serialise(const uSceneHeader& header, UBYTE* image);
    static void Serialise(const sNVFXPreset& unit, UBYTE* earlierUnit);
};
