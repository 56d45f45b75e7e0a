// Channel record conversions: the shared field lists driven by a writer or a reader cursor.
#include "ChannelImage.h"

#include "ChannelFields.h"
#include "ImageReader.h"
#include "ImageWriter.h"

using namespace NVFields;

// Writer and reader are driven through the same VisitChannel list, so a field added, moved or
// resized there shifts both directions together. The buffer must span all 336 bytes, as no length
// is passed.
void SerialiseChannel(const sNVChannel& channel, UBYTE* image)
{
    cImageWriter io(image);
    VisitChannel(io, channel);
}

void DeserialiseChannel(const UBYTE* image, sNVChannel& channel)
{
    cImageReader io(image);
    VisitChannel(io, channel);
}

void CopySourceRoute(const sNVRouting& route, UBYTE* image)
{
    cImageWriter io(image);
    VisitRoute(io, route);
}

void CopySourceRoute(const UBYTE* image, sNVRouting& route)
{
    cImageReader io(image);
    VisitRoute(io, route);
}

// The 32-bit value gets a single image byte, so only 0 to 255 survive a round trip.
void SerialiseInsertRouting(const sNVInsertRouting& insert, UBYTE* image)
{
    cImageWriter io(image);
    VisitInsert(io, insert);
}

void DeserialiseInsertRouting(const UBYTE* image, sNVInsertRouting& insert)
{
    cImageReader io(image);
    VisitInsert(io, insert);
}

void SerialiseGate(const sNVGate& gate, UBYTE* image)
{
    cImageWriter io(image);
    VisitGate(io, gate);
}

void DeserialiseGate(const UBYTE* image, sNVGate& gate)
{
    cImageReader io(image);
    VisitGate(io, gate);
}

void CopyPEQ(const sNVPEQ& peq, UBYTE* image)
{
    cImageWriter io(image);
    VisitPEQ(io, peq);
}

void CopyPEQ(const UBYTE* image, sNVPEQ& peq)
{
    cImageReader io(image);
    VisitPEQ(io, peq);
}

// Of the 66 bytes, the last four are single-byte fields, which leaves 62 for 31 two-byte bands.
void CopyGEQ(const sNVGEQ& geq, UBYTE* image)
{
    cImageWriter io(image);
    VisitGEQ(io, geq);
}

void CopyGEQ(const UBYTE* image, sNVGEQ& geq)
{
    cImageReader io(image);
    VisitGEQ(io, geq);
}

// The 48 union bytes go first, then 11 bytes of common fields, giving 59. No branch on the type is
// needed.
void SerialiseComp(const sNVComp& comp, UBYTE* image)
{
    cImageWriter io(image);
    VisitComp(io, comp);
}

void DeserialiseComp(const UBYTE* image, sNVComp& comp)
{
    cImageReader io(image);
    VisitComp(io, comp);
}
