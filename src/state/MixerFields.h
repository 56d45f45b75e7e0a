// Field lists of the mixer-wide blocks, walked alike by the image writer and reader.
#pragma once

#include "NVMixerBlocks.h"

namespace NVFields {

// Scene option word: bits 0-24 travel, bits 25-31 are written 0 and cleared on reading.
constexpr std::uint32_t kSceneStatusBits = 0x01FFFFFFu;
// MIDI word: bits 0-16 travel.
constexpr std::uint32_t kMidiWordBits = 0x0001FFFFu;
constexpr UBYTE kLibraryStateFieldBits = 0x0F;

// The ten configuration bytes and eight words (image offset 520).
template <class IO, class R> void VisitConfig(IO& io, R& config)
{
    io.Bytes(config.mBytes);
    io.Gap(2);
    for (auto& word : config.mInputStereo)
        io.U32(word);
    for (auto& word : config.mMixStereo)
        io.U32(word);
}

template <class IO, class R> void VisitLayer(IO& io, R& layer)
{
    io.U8(layer.mFlags);
    for (auto& strip : layer.mStrips) {
        io.Low8(strip.mAssignment);
        io.U8(strip.mByte);
        io.U8(strip.mFlags);
    }
}

// The configuration followed by the layers: one block in every image form.
template <class IO, class R> void VisitConfigBlock(IO& io, R& record)
{
    VisitConfig(io, record.mConfig);
    for (auto& layer : record.mLayers)
        VisitLayer(io, layer);
}

template <class IO, class R> void VisitDCA(IO& io, R& dca)
{
    io.U32(dca.mColour.mValue);
    io.U8(dca.mColour.mFlags);
    io.Gap(3);
    io.U16(dca.mLevel);
    io.U8(dca.mMute);
    io.Bytes(dca.mName);
}

template <class IO, class R> void VisitMuteGroup(IO& io, R& group)
{
    io.U32(group.mColour.mValue);
    io.U8(group.mColour.mFlags);
    io.Gap(3);
    io.U8(group.mMute);
    io.Bytes(group.mName);
    io.Gap(2);
}

template <class IO, class R> void VisitMixSend(IO& io, R& send)
{
    io.U16(send.mLevel);
    io.U16(send.mPan);
    io.U8(send.mFlags);
    io.U8(send.mSpare);
}

template <class IO, class R> void VisitSocketPreamp(IO& io, R& preamp)
{
    io.U16(preamp.mGain);
    io.U8(preamp.mPhantom);
    io.U8(preamp.mPad);
}

template <class IO, class R> void VisitSoftKey(IO& io, R& key)
{
    io.U16(key.mValue);
    io.U8(key.mType);
    io.U8(key.mSubType);
    io.U32(key.mWord);
}

template <class IO, class R> void VisitSoftRotary(IO& io, R& rotary)
{
    io.Bytes(rotary.mName);
    io.Gap(3);
    io.U32(rotary.mColour.mValue);
    io.U8(rotary.mColour.mFlags);
    io.Gap(3);
    io.Bytes(rotary.mSettings);
    io.U32(rotary.mWord);
}

template <class IO, class R> void VisitAuxKeyEntry(IO& io, R& entry)
{
    io.U16(entry.mValue);
    io.Bytes(entry.mBytes);
    io.U32(entry.mWord);
    io.U8(entry.mByte);
    io.Bool(entry.mFlag);
    io.Gap(2);
}

// Soft keys, soft rotaries and aux key entries: one block in every image form.
template <class IO, class R> void VisitSoftKeyBlock(IO& io, R& record)
{
    for (auto& key : record.mSoftKeys)
        VisitSoftKey(io, key);
    for (auto& rotary : record.mSoftRotaries)
        VisitSoftRotary(io, rotary);
    for (auto& entry : record.mAuxKeyEntries)
        VisitAuxKeyEntry(io, entry);
}

template <class IO, class R> void VisitLibraryState(IO& io, R& state)
{
    io.Bytes(state.mBytes);
    io.Bits8(state.mField, kLibraryStateFieldBits);
}

template <class IO, class R> void VisitSceneStatus(IO& io, R& status)
{
    for (auto& value : status.mValues)
        io.U16(value);
    io.Masked32(status.mStatus, kSceneStatusBits);
}

template <class IO, class R> void VisitMidi(IO& io, R& midi)
{
    io.Masked32(midi.mWord, kMidiWordBits);
    io.Bytes(midi.mChannels);
}

} // namespace NVFields
