// Mixer responder.
#include "MixerResponder.h"

#include "ChannelConfigTable.h"
#include "MessageTypes.h"
#include "MixerRecipient.h"
#include "NVData.h"
#include "RegistryDest.h"

namespace {

// Carries out a command given for a whole mix as a series of single-send changes.
// EntrypointMessage checks the mix number and what the mix's kind allows, then hands
// ApplyToAllChannels the reply parameter, the two bits and a small function that decides each
// channel's flag. ApplyToAllChannels writes the flag into the live record and answers with
// mMessage, a member it reuses: parameter and mix are set once, channel and value anew before each
// answer.
constexpr unsigned kResponderFirstMixChannel = NVImage::kFirstMixChannel;
// Kind-flag bits that allow the two commands for a mix of that kind.
constexpr std::uint32_t kAllAssignAllowed = 0x8000;
constexpr std::uint32_t kAllPreAllowed = 0x10000;
// Send-kind bits: the send takes mixer parameter 13, or 15.
constexpr UBYTE kSendTakesAssign = 0x2;
constexpr UBYTE kSendTakesPre = 0x8;
// Send flag bits: parameter 15 (pre) and parameter 13 (assign).
constexpr UBYTE kSendFlagPre = 0x1;
constexpr UBYTE kSendFlagAssign = 0x2;
// An FX send mix m never feeds the FX return channel m + 29, which it would loop into.
constexpr unsigned kFXReturnOfSendOffset = 29;

} // namespace

cMixerResponder::cMixerResponder() : cDestinationResponder(DEST_MIXER)
{
    // The parameter 0 is only a filler, since ApplyToAllChannels puts in the real one before it
    // answers.
    PrepareParamMessage(mMessage, DEST_MIXER, DEST_MIXER, 0);
}

template <typename Value>
void cMixerResponder::ApplyToAllChannels(UBYTE mix, UBYTE replyParam, UBYTE sendKindBit, UBYTE flagBit, Value value)
{
    cNVData* live = LiveRecord();
    // Without a live record nothing is stored and nothing is answered.
    if (!live)
        return;
    sNVData& record = live->mData;
    const std::uint32_t mixKind = ChannelKind(kResponderFirstMixChannel + mix);
    mMessage.Put(ParamMsg::kParam, replyParam);
    mMessage.Put(ParamMsg::kMix, mix);
    mMessage.Put(ParamMsg::kValueHi, 0);
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        // A channel that cannot make this kind of send is passed over entirely: its flags stay and
        // no answer goes out for it.
        if (!(SendKindFlags(ChannelKind(channel), mixKind) & sendKindBit))
            continue;
        const bool on = value(channel);
        UBYTE& flags = record.mMixSends[channel][mix].mFlags;
        // Only flagBit changes, so pre and assign stay independent: flags 0x3 with flagBit 0x2 and
        // on false become 0x1.
        flags = static_cast<UBYTE>(on ? (flags | flagBit) : (flags & ~flagBit));
        mMessage.Put(ParamMsg::kChannel, static_cast<UBYTE>(channel));
        mMessage.Put(ParamMsg::kValueLo, on ? 1 : 0);
        Answer(mMessage);
    }
}

void cMixerResponder::EntrypointMessage(cCMNetMessage& message)
{
    const UBYTE mix = message.At(ParamMsg::kMix);
    // Must come first, because mix later indexes mMixSends and selects the mix's channel kind.
    if (mix >= NVImage::kNumMixes)
        return;
    const UWORD value = message.Word16At(ParamMsg::kValueLo);
    const std::uint32_t mixKind = ChannelKind(kResponderFirstMixChannel + mix);
    const std::uint32_t mixFlags = ChannelKindCapabilities(mixKind);

    switch (message.At(ParamMsg::kParam)) {
    case PARAM_MIXER_ALL_PRE:
        if (mixFlags & kAllPreAllowed)
            ApplyToAllChannels(mix, PARAM_MIXER_SEND_PRE, kSendTakesPre, kSendFlagPre,
                               [value](unsigned) { return value == 1; });
        return;
    case PARAM_MIXER_ALL_ASSIGN:
        // The value works the other way round from the pre command: here 0 sets the flag and
        // anything else clears it, while there only 1 sets it.
        if (mixFlags & kAllAssignAllowed)
            ApplyToAllChannels(mix, PARAM_MIXER_SEND_ASSIGN, kSendTakesAssign, kSendFlagAssign,
                               [value, mix, mixKind](unsigned channel) {
                                   // Returning false still clears the flag and answers 0; for an
                                   // FX send mix 16 that would be channel 45, whatever the
                                   // command's value.
                                   if (mixKind == CHANNEL_KIND_FX_SEND && channel == mix + kFXReturnOfSendOffset)
                                       return false;
                                   return value == 0;
                               });
        return;
    default:
        return;
    }
}
