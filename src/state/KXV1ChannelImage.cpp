// Earlier channel form: the current channel field list with the fields it lacks skipped.
#include "KXV1ChannelImage.h"

#include "ChannelFields.h"
#include "ImageReader.h"
#include "ImageWriter.h"
#include "KXV1ImageLayout.h"

using namespace NVFields;

namespace {

// Tells whether union byte index exists in the earlier form for compType. The masks are 64 bits
// wide, so index, at most 47, never shifts past the end. For type 8 and index 1, 0x75 >> 1 is 0x3A
// with bit 0 clear: not carried.
bool UnionByteCarried(UBYTE compType, std::size_t index)
{
    if (compType <= NVImageV1::kLastFullUnionCompType)
        return true;
    if (compType == NVImageV1::kCompType8)
        return (NVImageV1::kCompType8Union >> index) & 1u;
    if (compType == NVImageV1::kCompType9)
        return (NVImageV1::kCompType9Union >> index) & 1u;
    return false;
}

template <class IO, class R> void VisitV1PreampModel(IO& io, R& model)
{
    for (auto& value : model.mValues)
        io.U16(value);
    io.Bytes(model.mBytes);
    io.Gap(sizeof model.mSpare);
    io.U8(model.mByte80);
    io.U8(model.mByte81);
}

template <class IO, class R> void VisitV1Gate(IO& io, R& gate)
{
    for (auto& value : gate.mValues)
        io.U16(value);
    io.Gap(2 + sizeof gate.mSpareWords); // byte F, its spare byte and the spare words
    io.U16(gate.mValue);
    io.U8(gate.mByte118);
    io.U8(gate.mByte119);
    io.U8(gate.mType);
    io.U8(gate.mIn);
}

template <class IO, class R> void VisitV1Width(IO& io, R& width)
{
    // The record is const when writing, so the bias goes through a local. The casts wrap at 8
    // bits: width 4 is stored as 5, 255 as 0, and a stored 0 reads back as 255.
    if constexpr (IO::kWriting) {
        const UBYTE stored = static_cast<UBYTE>(width + NVImageV1::kPEQWidthBias);
        io.U8(stored);
    } else {
        UBYTE stored = 0;
        io.U8(stored);
        width = static_cast<UBYTE>(stored - NVImageV1::kPEQWidthBias);
    }
}

template <class IO, class R> void VisitV1PEQ(IO& io, R& peq)
{
    for (auto& band : peq.mBands) {
        io.U16(band.mGain);
        io.U16(band.mFrequency);
        VisitV1Width(io, band.mWidth);
        io.U8(band.mType);
    }
    io.Gap(sizeof peq.mSpare);
    io.U8(peq.mByte);
    io.U8(peq.mIn);
}

template <class IO, class R> void VisitV1GEQ(IO& io, R& geq)
{
    for (auto& band : geq.mBands)
        io.U16(band);
    io.U8(geq.mByte238);
    io.Gap(1);
    io.U8(geq.mType);
    io.U8(geq.mIn);
}

// The type byte goes first: it decides which union bytes the earlier form holds.
template <class IO, class R> void VisitV1Comp(IO& io, R& comp)
{
    // A second cursor peeks at the type while io still stands at the first union byte. An import
    // must have the new type before the loop, or the bytes would be chosen by the record's old
    // one.
    IO typeField(io.Position() + NVImageV1::kCompTypeOffset);
    typeField.U8(comp.mType);
    for (std::size_t i = 0; i < NVImage::kCompUnionSize; ++i) {
        if (UnionByteCarried(comp.mType, i))
            io.U8(comp.mUnion[i]);
        else
            io.Gap(1);
    }
    VisitCompCommon(io, comp);
}

// The order of the calls and the gap sizes are the layout: io holds the only position, so a step
// left out or resized shifts every later field. Skipped bytes keep what the target held, in either
// direction.
template <class IO, class R> void VisitV1Channel(IO& io, R& channel)
{
    VisitChannelHead(io, channel);
    VisitV1PreampModel(io, channel.mPreampModel);
    io.Gap(2);
    VisitFilters(io, channel.mFilters);
    VisitV1Gate(io, channel.mGate);
    io.Gap(2);
    VisitV1PEQ(io, channel.mPEQ);
    io.Gap(2);
    VisitV1GEQ(io, channel.mGEQ);
    io.Gap(2);
    VisitV1Comp(io, channel.mComp);
    io.Gap(1);
    VisitChannelTail(io, channel);
}

} // namespace

void SerialiseV1Channel(const sNVChannel& channel, UBYTE* image)
{
    cImageWriter io(image);
    VisitV1Channel(io, channel);
}

void DeserialiseV1Channel(const UBYTE* image, sNVChannel& channel)
{
    cImageReader io(image);
    VisitV1Channel(io, channel);
}
