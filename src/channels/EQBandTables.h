// The frequency codes and graph scales of the EQ-like blocks, and the driver helpers their holders
// share.
#pragma once

#include "KXTypes.h"
#include "ParamDriver.h"
#include "RegistryDest.h"

#include <QString>

class cAudioChannel;
class cMeteringDriver;

namespace EQBand {

// Console frequency codes: Hz = 4 x 2^(code / 4608).
constexpr UWORD kFreq20Hz = 10699;
constexpr UWORD kFreq63Hz = 18327;
constexpr UWORD kFreq120Hz = 22611;
constexpr UWORD kFreq220Hz = 26641;
constexpr UWORD kFreq2kHz = 41314;
constexpr UWORD kFreq2500Hz = 42798;
constexpr UWORD kFreq5kHz = 47406;
constexpr UWORD kFreq10kHz = 52016;
constexpr UWORD kFreq20kHz = 56622;

// Offset-binary gains in 1/256 dB; 0 is minus infinity.
constexpr UWORD kZeroDb = 0x8000;
constexpr GAIN kMinusInfinity = -32767;

// The frequency labels, gain lines and edges of one kind of response graph.
struct sScaleLabel {
    float mHz;
    const char* mText;
};
struct sScale {
    const sScaleLabel* mLabels;
    int mLabelCount;
    const int* mLines;
    int mLineCount;
    int mGainMin;
    int mGainMax;
    double mFreqMin;
    double mFreqMax;

    // An index past the table answers 0 or an empty text.
    float LabelFreq(uint index) const { return index < uint(mLabelCount) ? mLabels[index].mHz : 0.0f; }
    QString LabelText(uint index) const
    {
        return index < uint(mLabelCount) ? QString::fromLatin1(mLabels[index].mText) : QString();
    }
    int LineGain(uint index) const { return index < uint(mLineCount) ? mLines[index] : 0; }
};

extern const sScale kPEQScale;
extern const sScale kHPFScale;
extern const sScale kSideChainScale;
extern const sScale kAMMSideChainScale;

// Re-targets an existing driver in place (index as channel and extra channel, mix 0, enabled) or
// makes one scanned on request; true when it was made.
bool BindParamDriver(cParamDriver*& member, UBYTE param, eRegistryDest dest, UBYTE index, bool channelSpecific = true);

// New meters of a block at a meter point: left (or only) side, right side of a stereo channel, the
// louder side (the only side of a mono channel); null where the channel lacks the block. False, after
// logging, when the channel has no meter source.
bool MakeBlockMeters(const cAudioChannel* channel, bool hasBlock, int point, cMeteringDriver* (&meters)[3]);

// Nulls the member first, so that QML reading it on the notify sees no dying object, then deletes it.
template <class Owner, class Object> void DropMember(Owner* owner, Object*& member, void (Owner::*notify)())
{
    Object* old = member;
    member = nullptr;
    emit(owner->*notify)();
    delete old;
}

// Stores a replacement and announces it before the old object goes; nothing is announced when both
// are null.
template <class Owner, class Object>
void ReplaceMember(Owner* owner, Object*& member, Object* replacement, void (Owner::*notify)())
{
    Object* old = member;
    if (!old && !replacement)
        return;
    member = replacement;
    emit(owner->*notify)();
    delete old;
}

} // namespace EQBand
