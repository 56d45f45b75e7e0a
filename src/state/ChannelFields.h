// Field lists of a channel record and its blocks, walked alike by the image writer and reader.
#pragma once

#include "NVChannel.h"

namespace NVFields {

template <class IO, class R> void VisitRoute(IO& io, R& route)
{
    io.U16(route.mIndex);
    io.U8(route.mType);
    io.U8(route.mFlags);
}

template <class IO, class R> void VisitInsert(IO& io, R& insert)
{
    io.U8(insert.mFirst);
    io.Bool(insert.mIn);
    io.Low8(insert.mValue);
}

template <class IO, class R> void VisitPreampModel(IO& io, R& model)
{
    for (auto& value : model.mValues)
        io.U16(value);
    io.Bytes(model.mBytes);
    io.Bytes(model.mSpare);
    io.U8(model.mByte80);
    io.U8(model.mByte81);
}

template <class IO, class R> void VisitFilters(IO& io, R& filters)
{
    io.U16(filters.mHPFFrequency);
    io.U8(filters.mHPFByte);
    io.U8(filters.mHPFIn);
    io.U16(filters.mLPFFrequency);
    io.U8(filters.mLPFByte);
    io.U8(filters.mLPFIn);
}

// The first 24 bytes carry every gate type's values alike, so they are the same whatever the type.
template <class IO, class R> void VisitGate(IO& io, R& gate)
{
    for (auto& value : gate.mValues)
        io.U16(value);
    io.U8(gate.mByteF);
    io.U8(gate.mSpareByte);
    for (auto& word : gate.mSpareWords)
        io.U32(word);
    io.U16(gate.mValue);
    io.U8(gate.mByte118);
    io.U8(gate.mByte119);
    io.U8(gate.mType);
    io.U8(gate.mIn);
}

template <class IO, class R> void VisitPEQ(IO& io, R& peq)
{
    for (auto& band : peq.mBands) {
        io.U16(band.mGain);
        io.U16(band.mFrequency);
        io.U8(band.mWidth);
        io.U8(band.mType);
    }
    io.Bytes(peq.mSpare);
    io.U8(peq.mByte);
    io.U8(peq.mIn);
}

template <class IO, class R> void VisitGEQ(IO& io, R& geq)
{
    for (auto& band : geq.mBands)
        io.U16(band);
    io.U8(geq.mByte238);
    io.U8(geq.mByte239);
    io.U8(geq.mType);
    io.U8(geq.mIn);
}

// The compressor fields every type has, after the 48-byte union.
template <class IO, class R> void VisitCompCommon(IO& io, R& comp)
{
    io.U16(comp.mSCFilterFrequency);
    io.U8(comp.mSCFilterType);
    io.U8(comp.mSCFilterIn);
    io.U16(comp.mParallelWet);
    io.U16(comp.mParallelDry);
    io.U8(comp.mParallelIn);
    io.U8(comp.mType);
    io.U8(comp.mIn);
}

// The union goes whole, so the image holds it exactly as the record does for every type.
template <class IO, class R> void VisitComp(IO& io, R& comp)
{
    io.Bytes(comp.mUnion);
    VisitCompCommon(io, comp);
}

// Name, colour, source routes, insert and preamp stereo settings (image bytes 0 to 55).
template <class IO, class R> void VisitChannelHead(IO& io, R& channel)
{
    io.Bytes(channel.mName);
    io.Gap(3);
    io.U32(channel.mColour.mValue);
    io.U8(channel.mColour.mFlags);
    io.Gap(3);
    for (auto& route : channel.mSourceRoutes)
        VisitRoute(io, route);
    VisitInsert(io, channel.mInsert);
    io.Gap(1);
    io.U16(channel.mPreamp.mStereoWidth);
    io.U8(channel.mPreamp.mStereoMode);
    io.Gap(1);
}

// Delay, gang, group masks and mixer settings (image bytes 304 to 335).
template <class IO, class R> void VisitChannelTail(IO& io, R& channel)
{
    io.U16(channel.mDelay.mTime);
    io.U8(channel.mDelay.mIn);
    io.Gap(1);
    io.U8(channel.mGang);
    io.Bytes(channel.mSpareBytes);
    io.U32(channel.mSpareWord);
    io.U32(channel.mDCAMask);
    io.U32(channel.mMuteGroupMask);
    io.U16(channel.mTrim);
    io.U16(channel.mMixerValue);
    io.U8(channel.mMixerByte328);
    io.U8(channel.mMixerByte329);
    io.U8(channel.mSigGenIn);
    io.U8(channel.mRoutingByte);
    io.Bits8(channel.mFlags, NVImage::kChannelFlagBits);
    io.Gap(3);
}

template <class IO, class R> void VisitChannel(IO& io, R& channel)
{
    VisitChannelHead(io, channel);
    VisitPreampModel(io, channel.mPreampModel);
    io.Gap(2);
    VisitFilters(io, channel.mFilters);
    VisitGate(io, channel.mGate);
    io.Gap(2);
    VisitPEQ(io, channel.mPEQ);
    io.Gap(2);
    VisitGEQ(io, channel.mGEQ);
    io.Gap(2);
    VisitComp(io, channel.mComp);
    io.Gap(1);
    VisitChannelTail(io, channel);
}

} // namespace NVFields
