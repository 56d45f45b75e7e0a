// FX, mic-mixer, gang, cue and control-tab conversions: shared field lists driven by a writer or a reader.
#include "RackImage.h"

#include "ImageReader.h"
#include "ImageWriter.h"
#include "RackFields.h"

using namespace NVFields;

// Each function sets a fresh cursor on the caller's image bytes and runs one shared field list
// over it: a writer cursor copies the record out, a reader cursor fills it in. Since both
// directions walk the same list, field order and widths cannot drift apart between them; a layout
// change belongs in the list, not here.
void SerialiseFXPreset(const sNVFXPreset& unit, UBYTE* image)
{
    cImageWriter io(image);
    VisitFXPreset(io, unit);
}

void DeserialiseFXPreset(const UBYTE* image, sNVFXPreset& unit)
{
    cImageReader io(image);
    VisitFXPreset(io, unit);
}

void SerialiseAMM(const sNVAMM& amm, UBYTE* image)
{
    cImageWriter io(image);
    VisitAMM(io, amm);
}

void DeserialiseAMM(const UBYTE* image, sNVAMM& amm)
{
    cImageReader io(image);
    VisitAMM(io, amm);
}

void SerialiseGangSettings(const sNVGang& gang, UBYTE* image)
{
    cImageWriter io(image);
    VisitGang(io, gang);
}

void DeserialiseGangSettings(const UBYTE* image, sNVGang& gang)
{
    cImageReader io(image);
    VisitGang(io, gang);
}

void SerialiseControlTab(const sNVControlTab& tab, UBYTE* image)
{
    cImageWriter io(image);
    VisitControlTab(io, tab);
}

void DeserialiseControlTab(const UBYTE* image, sNVControlTab& tab)
{
    cImageReader io(image);
    VisitControlTab(io, tab);
}

void DeserialiseCueEntry(const UBYTE* image, sCueListEntry& entry)
{
    // The cursor passes over eight bytes: four of number, two of scene, two skipped.
    cImageReader io(image);
    VisitCueEntry(io, entry);
}
