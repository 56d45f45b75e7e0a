// Field lists of the FX, mic-mixer, gang, socket, RTA, cue and control-tab blocks, walked alike by
// the image writer and reader.
#pragma once

#include "NVImageLayout.h"
#include "NVRackBlocks.h"

#include <cstddef>

namespace NVFields {

constexpr std::uint32_t kGangBits = 0x000FFFFFu;
constexpr std::uint32_t kCueNumberWrittenBits = 0x00FFFFFFu; // byte 3 is written 0, read whole
constexpr UBYTE kRTATwoBitField = 0x03;
constexpr UBYTE kRTAFourBitField = 0x0F;

// Head and name byte by byte, the parameter values as one run, then the unit words.
template <class IO, class R> void VisitFXPreset(IO& io, R& unit)
{
    io.Bytes(unit.mHead);
    io.U8(unit.mProgType);
    io.Bytes(unit.mName);
    io.Run(unit.mParams, sizeof unit.mParams);
    io.U16(unit.mGainRangeParam14);
    io.U16(unit.mGainRangeParam13);
    io.U16(unit.mUnitWord);
}

template <class IO, class R> void VisitFXGlobals(IO& io, R& globals)
{
    io.U16(globals.mDelayTime);
    io.U8(globals.mKey);
    io.U8(globals.mScale);
}

template <class IO, class R> void VisitChannelMeterSetup(IO& io, R& setup)
{
    for (auto& value : setup.mValues)
        io.U16(value);
}

template <class IO, class R> void VisitAMM(IO& io, R& amm)
{
    io.U64(amm.mAssignedMask);
    io.U64(amm.mInputFlagMask);
    io.Run(amm.mInputValues, sizeof amm.mInputValues);
    io.U16(amm.mValue112);
    io.U16(amm.mValue114);
    io.Bytes(amm.mSelections);
    io.U8(amm.mUnitCount);
    for (auto& bypass : amm.mUnitBypass)
        io.Bool(bypass);
    io.Bool(amm.mFlag);
    io.U32(amm.mWord);
}

template <class IO, class R> void VisitGang(IO& io, R& gang)
{
    io.Masked32(gang.mBits, kGangBits);
}

template <class IO, class R> void VisitRTA(IO& io, R& rta)
{
    io.Bytes(rta.mHead);
    io.Bits8(rta.mTwoBitField, kRTATwoBitField);
    io.Gap(1);
    io.Bits8(rta.mFourBitFieldA, kRTAFourBitField);
    io.Gap(3);
    io.Bits8(rta.mFourBitFieldB, kRTAFourBitField);
    io.Gap(3);
    for (auto& entry : rta.mEntries) {
        io.U8(entry.mFlags);
        io.U8(entry.mByte1);
        io.U16(entry.mValue20);
        io.U16(entry.mValue19);
        io.U16(entry.mValue22);
        io.U8(entry.mByte21);
        io.U8(entry.mByte13);
        io.Bytes(entry.mStatus);
    }
    io.U16(rta.mWord);
}

template <class IO, class R> void VisitCueEntry(IO& io, R& entry)
{
    if constexpr (IO::kWriting)
        io.Masked32(entry.CueNumber, kCueNumberWrittenBits);
    else
        io.U32(entry.CueNumber);
    io.U16(entry.SceneIndex);
    io.Gap(2);
}

// Slot: its four bytes, the two values at 4 and 6, the word at 8 (the form of the earlier layout).
template <class IO, class R> void VisitControlTab(IO& io, R& tab)
{
    for (auto& slot : tab.mSlots) {
        io.U8(slot.mFunction);
        io.U8(slot.mMixBits);
        io.U8(slot.mByte2);
        io.U8(slot.mByte3);
        io.U16(slot.mValue1);
        io.U16(slot.mValue2);
        io.U32(slot.mWord);
    }
    io.Bytes(tab.mName);
    for (auto& word : tab.mWords)
        io.U32(word);
}

// The blocks behind sentinel 14, laid out alike in both image layouts; tail points at the mic-mixer
// block and the offsets inside are the current layout's, taken from there.
template <class IO, class Image, class R> void VisitBlocksAfterSentinel14(Image* tail, R& record)
{
    auto at = [tail](std::size_t offset) { return IO(tail + (offset - NVImage::kAMMOffset)); };
    {
        IO io = at(NVImage::kAMMOffset);
        VisitAMM(io, record.mAMM);
    }
    {
        IO io = at(NVImage::kSpareWordOffset);
        io.U16(record.mSpareWord);
    }
    {
        IO io = at(NVImage::kGangsOffset);
        for (auto& gang : record.mGangs)
            VisitGang(io, gang);
        io.Bytes(record.mDigitalSockets.mType2);
        io.Bytes(record.mDigitalSockets.mType4);
        VisitRTA(io, record.mRTA);
    }
    {
        IO io = at(NVImage::kCueListOffset);
        for (auto& entry : record.mCueList)
            VisitCueEntry(io, entry);
        io.Run(record.mSceneWords, sizeof record.mSceneWords);
        for (auto& tab : record.mControlTabs)
            VisitControlTab(io, tab);
    }
}

} // namespace NVFields
