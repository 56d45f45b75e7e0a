// MIDI recipient: the strip sync reply, strip faders and LEDs, and the MIDI settings of the record.
#include "MidiRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <cstring>
#include <iterator>

namespace {

// Keeps two kinds of MIDI state: strip faders, LEDs and names in the recipient itself, and the
// channel and fader law settings in the console record. EntrypointMessage loads all strips at once
// from a sync reply, or passes a single parameter to ApplyParam and informs listeners if it was
// recognised. GetNVValueForParam reads both kinds back.
constexpr unsigned kFaderLawBit = 8; // bit 0 of the byte after the main MIDI channel
constexpr std::uint32_t kMainChannelMask = 0xFF;
constexpr unsigned kMaxMidiChannel = cMidiRecipient::kNumMidiChannels - 1;

cMidiRecipient::eStripFlag LedOf(UBYTE param)
{
    switch (param) {
    case PARAM_MIDI_STRIP_SEL_LED:
        return cMidiRecipient::STRIP_FLAG_SELECT_LED;
    case PARAM_MIDI_STRIP_MUTE_LED:
        return cMidiRecipient::STRIP_FLAG_MUTE_LED;
    // Any other param counts as PAFL, so callers must pass one of the three LED params.
    default:
        return cMidiRecipient::STRIP_FLAG_PAFL_LED;
    }
}

} // namespace

cMidiRecipient::cMidiRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cMidiRecipient::~cMidiRecipient() = default;

cNVData* cMidiRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cMidiRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType == MV_MT_MIDI_STRIP_SYNC_REPLY) {
        ApplyStripSync(message);
        return;
    }
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    // ApplyParam returns true for every param it knows, even when an index out of range changed
    // nothing, so such messages are still passed on.
    if (ApplyParam(message))
        Inform(message, source);
}

void cMidiRecipient::ApplyStripSync(const cCMNetMessage& message)
{
    using namespace MidiStripSync;
    // A short reply is refused whole, so the strips never end up part new and part old.
    if (message.GetLength() < kLength) {
        LOG_ERROR("cMidiRecipient::%s MIDI strip sync too short:%u bytes, expected %zu", "EntrypointMessage",
                  message.GetLength(), kLength);
        return;
    }
    for (unsigned k = 0; k < kNumStrips; ++k) {
        const std::size_t at = kStripsOffset + kStripStride * k;
        mStrips[k].mFader = message.At(at);
        // One byte carries a strip's flags, lowest bit first: 0x05 sets flags 0 and 2 and clears
        // flag 1.
        for (unsigned bit = 0; bit < std::size(mStrips[k].mFlags); ++bit)
            mStrips[k].mFlags[bit] = (message.At(at + 1) >> bit) & 1u;
        // The names lie in a block of their own, apart from the fader and flag bytes. The copy
        // adds no terminator.
        if (const UBYTE* name = message.BytesAt(kNamesOffset + NVImage::kNameLength * k, NVImage::kNameLength))
            std::memcpy(mStripNames[k], name, NVImage::kNameLength);
    }
}

bool cMidiRecipient::ApplyParam(const cCMNetMessage& message)
{
    sNVMidi& midi = Record()->mData.mMidi;
    const UBYTE d = message.At(ParamMsg::kChannel);
    const UBYTE e = message.At(ParamMsg::kValueLo);
    // Both value bytes count: a value of 256 has a zero low byte and still means on.
    const bool on = (message.At(ParamMsg::kValueLo) | message.At(ParamMsg::kValueHi)) != 0;
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_MIDI_MAIN_CHANNEL:
        if (d <= kMaxMidiChannel)
            midi.mWord = (midi.mWord & ~kMainChannelMask) | d;
        return true;
    case PARAM_MIDI_STRIP_FADER:
        if (d < kNumStrips)
            mStrips[d].mFader = e;
        return true;
    case PARAM_MIDI_STRIP_SEL_LED:
    case PARAM_MIDI_STRIP_MUTE_LED:
    case PARAM_MIDI_STRIP_PAFL_LED:
        if (d < kNumStrips)
            mStrips[d].mFlags[LedOf(message.At(ParamMsg::kParam))] = on;
        return true;
    case PARAM_MIDI_STRIP_SEL:
    case PARAM_MIDI_STRIP_MUTE:
    case PARAM_MIDI_STRIP_PAFL:
        return true;
    case PARAM_MIDI_NRPN_FADER_LAW:
        // Only bit 8 changes, so the main channel in the low byte survives: 0x0003 with d = 1
        // becomes 0x0103.
        midi.mWord = (midi.mWord & ~(std::uint32_t{1} << kFaderLawBit)) | std::uint32_t(d & 1u) << kFaderLawBit;
        return true;
    case PARAM_MIDI_DUV_CHANNEL:
        // Here d is the index into the table and e the value stored there.
        if (d <= kMaxMidiChannel)
            midi.mChannels[d] = e;
        return true;
    default:
        return false;
    }
}

ULONG cMidiRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    const sNVMidi& midi = Record()->mData.mMidi;
    switch (param) {
    case PARAM_MIDI_MAIN_CHANNEL:
        return midi.mWord & kMainChannelMask;
    case PARAM_MIDI_NRPN_FADER_LAW:
        // Returns the whole byte above the main channel, not just the law bit.
        return (midi.mWord >> kFaderLawBit) & 0xFF;
    case PARAM_MIDI_DUV_CHANNEL:
        return channel <= kMaxMidiChannel ? midi.mChannels[channel] : 0;
    case PARAM_MIDI_STRIP_SEL:
    case PARAM_MIDI_STRIP_MUTE:
    case PARAM_MIDI_STRIP_PAFL:
        // ApplyParam stores nothing for these three, so there is no value to read back.
        return kAllBits;
    case PARAM_MIDI_STRIP_FADER:
    case PARAM_MIDI_STRIP_SEL_LED:
    case PARAM_MIDI_STRIP_MUTE_LED:
    case PARAM_MIDI_STRIP_PAFL_LED:
        // A strip out of range falls through to the error log and reads as 0.
        if (channel < kNumStrips)
            return param == PARAM_MIDI_STRIP_FADER ? mStrips[channel].mFader : mStrips[channel].mFlags[LedOf(param)];
        break;
    default:
        break;
    }
    LOG_ERROR("%s Channel:%d, Mix:%d, Unhandled Param:%d", "GetNVValueForParam", channel, mix, param);
    return 0;
}

void cMidiRecipient::FillMidiStripSyncMessage(cCMNetMessage& message)
{
    // Prepares only the frame; the strip data is left for the caller to fill in.
    message.SetLength(MidiStripSync::kLength);
    message.Clear();
    message.mType = MV_MT_MIDI_STRIP_SYNC_REPLY;
    message.SetLongFrame(true);
}

UBYTE* cMidiRecipient::StripName(unsigned strip)
{
    // Points into the recipient's own storage, so writing through it changes the held name.
    return strip < kNumStrips ? mStripNames[strip] : nullptr;
}

const cMidiRecipient::sMidiStrip* cMidiRecipient::Strip(unsigned strip) const
{
    return strip < kNumStrips ? &mStrips[strip] : nullptr;
}
