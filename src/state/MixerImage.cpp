// Mixer-wide block conversions: the shared field lists driven by a writer or a reader cursor.
#include "MixerImage.h"

#include "ImageReader.h"
#include "ImageWriter.h"
#include "MixerFields.h"

using namespace NVFields;

namespace {
// Converts single mixer-wide blocks between their structs and their image bytes. Apart from the
// monitor block, each pair of functions hands a writer or a reader cursor to the same Visit
// function, so one field list fixes the order for both directions. The caller supplies the buffer
// and no length is passed in, so it must hold the whole block.
constexpr std::size_t kMonitorValuesOffset = 12;
}

void SerialiseLayer(const sNVLayer& layer, UBYTE* image)
{
    cImageWriter io(image);
    VisitLayer(io, layer);
}

void DeserialiseLayer(const UBYTE* image, sNVLayer& layer)
{
    cImageReader io(image);
    VisitLayer(io, layer);
}

void SerialiseMixSend(const sNVMixSend& send, UBYTE* image)
{
    cImageWriter io(image);
    VisitMixSend(io, send);
}

void DeserialiseMixSend(const UBYTE* image, sNVMixSend& send)
{
    cImageReader io(image);
    VisitMixSend(io, send);
}

void CopyInputPatchEntry(const sNVSocketPreamp& entry, UBYTE* image)
{
    cImageWriter io(image);
    VisitSocketPreamp(io, entry);
}

void CopyInputPatchEntry(const UBYTE* image, sNVSocketPreamp& entry)
{
    cImageReader io(image);
    VisitSocketPreamp(io, entry);
}

void SerialiseSceneStatus(const sNVSceneStatus& status, UBYTE* image)
{
    cImageWriter io(image);
    VisitSceneStatus(io, status);
}

void DeserialiseSceneStatus(const UBYTE* image, sNVSceneStatus& status)
{
    cImageReader io(image);
    VisitSceneStatus(io, status);
}

void SerialiseMidi(const sNVMidi& midi, UBYTE* image)
{
    cImageWriter io(image);
    VisitMidi(io, midi);
}

void DeserialiseMidi(const UBYTE* image, sNVMidi& midi)
{
    cImageReader io(image);
    VisitMidi(io, midi);
}

void DeserialiseMonitor(const UBYTE* image, sNVMonitor& monitor)
{
    // The cursor starts past the first 12 bytes, and the order of the six reads then sets each
    // field's place: mExtInTrim comes from bytes 12 and 13, mFlags from 22 and 23.
    cImageReader io(image + kMonitorValuesOffset);
    io.U16(monitor.mExtInTrim);
    io.U16(monitor.mPAFLOutTrim);
    io.U16(monitor.mPAFLTrim);
    io.U16(monitor.mSpareWord);
    io.U16(monitor.mMonitorDelay);
    io.U16(monitor.mFlags);
}
