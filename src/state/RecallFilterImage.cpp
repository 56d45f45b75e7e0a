// Recall filter conversions: the shared field list driven by a writer or a reader cursor.
#include "RecallFilterImage.h"

#include "ImageReader.h"
#include "ImageWriter.h"
#include "RecallFilterFields.h"

void SerialiseRecallFilter(const sNVRecallFilter& filter, UBYTE* image)
{
    cImageWriter io(image);
    NVFields::VisitRecallFilter(io, filter);
}

void DeserialiseRecallFilter(const UBYTE* image, sNVRecallFilter& filter)
{
    cImageReader io(image);
    NVFields::VisitRecallFilter(io, filter);
}

void SerialiseChannelFilter(std::uint64_t word, UBYTE* image)
{
    cImageWriter io(image);
    io.U64(word);
}

void DeserialiseChannelFilter(const UBYTE* image, std::uint64_t& word)
{
    cImageReader io(image);
    io.U64(word);
}
