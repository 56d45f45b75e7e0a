// Automatic mic mixer recipient: input assignment checked against the channel layout, unit count and
// bypass, input values and flags, filter limits.
#include "AMMRecipient.h"

#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kNumInputs = NVImage::kNumAMMInputs;

// The one is 64 bits wide because the inputs run to 47: input 40 is 1 << 40, beyond a 32-bit
// integer. The shift itself checks nothing, so callers test the input against kNumInputs first.
std::uint64_t Bit(std::size_t input)
{
    return std::uint64_t{1} << input;
}

} // namespace

cAMMRecipient::cAMMRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cAMMRecipient::~cAMMRecipient() = default;

cNVData* cAMMRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

bool cAMMRecipient::IsParam32Bit(UBYTE param) const
{
    return param == PARAM_AUTO_MIC_MIXER_COUNT || param == PARAM_AUTO_MIC_MIXER_HPF_FREQ ||
           param == PARAM_AUTO_MIC_MIXER_LPF_FREQ || param == PARAM_AUTO_MIC_MIXER_FOLLOW_FADER;
}

void cAMMRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

// The leading :: picks the free function of the same name; without it the call would find this
// member and recurse.
void cAMMRecipient::DefaultNVAmm(sNVAMM& amm)
{
    ::DefaultNVAmm(amm);
}

// The range test stands before the shift, so a channel straight from a message can be passed in.
// The mask bit alone decides whether an input is assigned; mSelections is not consulted.
bool cAMMRecipient::IsAssigned(const sNVAMM& amm, std::size_t input)
{
    return input < kNumInputs && (amm.mAssignedMask & Bit(input)) != 0;
}

void cAMMRecipient::ClearInput(sNVAMM& amm, std::size_t input)
{
    amm.mInputValues[input] = kUnassignedValue;
    amm.mAssignedMask &= ~Bit(input);
    amm.mInputFlagMask &= ~Bit(input);
    amm.mSelections[input] = 0;
}

// Needs a count of at least 1, since it divides by it; SetNVValueForParam lets only 1 and 2
// through. Each unit's share is 48 / units. Going from 2 to 1 clears from 1 * (48 / 2) = 24 up to
// 47 and bypasses unit 1. Going from 1 to 2 clears from 48 / 2 = 24 up to 48 / 1 - 1 = 47 and
// takes unit 1 out of bypass.
void cAMMRecipient::ChangeUnitCount(sNVAMM& amm, UBYTE count)
{
    const UBYTE old = amm.mUnitCount;
    if (count < old) {
        for (std::size_t input = count * (kNumInputs / old); input < kNumInputs; ++input)
            ClearInput(amm, input);
        // A record holding more units than exist has no bypass byte for the extra ones.
        for (UBYTE unit = count; unit < std::min<UBYTE>(old, kNumUnits); ++unit)
            amm.mUnitBypass[unit] = true;
    } else {
        // A record with no units has no old share to divide by; its inputs stay as they are and
        // only the new units are switched in.
        if (old != 0) {
            for (std::size_t input = kNumInputs / count; input < kNumInputs / old; ++input)
                ClearInput(amm, input);
        }
        for (UBYTE unit = old; unit < count; ++unit)
            amm.mUnitBypass[unit] = false;
    }
    amm.mUnitCount = count;
}

// Takes only a mono input channel. The input's flag is switched on along with the assignment,
// while its value is left as it stands until PARAM_AUTO_MIC_MIXER_INPUT_VALUE sets it.
void cAMMRecipient::Assign(sNVAMM& amm, UWORD input, UBYTE channel)
{
    const std::uint32_t kind = ChannelKind(channel);
    const bool stereo = ChannelIsStereo(channel);
    if (kind != CHANNEL_KIND_INPUT || stereo) {
        LOG_ERROR("%s PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:%d Type:%d Stereo:%d",
                  "cAMMRecipient::SetNVValueForParam", channel, static_cast<int>(kind), stereo ? 1 : 0);
        // A refusal leaves the input's earlier assignment in place, and SetNVValueForParam still
        // returns true.
        return;
    }
    amm.mAssignedMask |= Bit(input);
    amm.mInputFlagMask |= Bit(input);
    amm.mSelections[input] = channel;
}

// False means only that the parameter lies outside 12 to 27. A channel or value that is out of
// range is dropped, and the result is still true.
bool cAMMRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (param < PARAM_AUTO_MIC_MIXER_BYPASS || param > PARAM_AUTO_MIC_MIXER_LAST) {
        LOG_ERROR("cAMMRecipient::%s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
    sNVAMM& amm = Record()->mData.mAMM;
    const bool on = value != 0;
    switch (param) {
    case PARAM_AUTO_MIC_MIXER_BYPASS:
        // Two limits apply: a unit that can't exist is logged, one beyond the current count is
        // ignored without a word. With one unit in, channel 1 is ignored and channel 2 is logged.
        if (channel >= kNumUnits)
            LOG_ERROR("%s PARAM_AUTO_MIC_MIXER_BYPASS AMMNumber out of range (%d)", "cAMMRecipient::SetNVValueForParam",
                      channel);
        else if (channel < amm.mUnitCount && amm.mUnitBypass[channel] != on)
            amm.mUnitBypass[channel] = on;
        break;
    case PARAM_AUTO_MIC_MIXER_ASSIGN:
        if (channel >= kNumInputs)
            LOG_ERROR("%s PARAM_AUTO_MIC_MIXER_ASSIGN AMMChannel out of range (%d)",
                      "cAMMRecipient::SetNVValueForParam", channel);
        else
            Assign(amm, channel, static_cast<UBYTE>(value));
        break;
    case PARAM_AUTO_MIC_MIXER_UNASSIGN:
        if (channel >= kNumInputs) {
            LOG_ERROR("PARAM_AUTO_MIC_MIXER_UNASSIGN AMMChannel out of range (%d)", channel);
        } else {
            // Unlike ClearInput this leaves mSelections alone, which does no more than remember
            // the last channel once the mask bit is gone.
            amm.mInputValues[channel] = kUnassignedValue;
            amm.mAssignedMask &= ~Bit(channel);
            amm.mInputFlagMask &= ~Bit(channel);
        }
        break;
    case PARAM_AUTO_MIC_MIXER_COUNT:
        // Holding the count to 1 or 2 keeps the divisions in ChangeUnitCount defined and its unit
        // index inside mUnitBypass.
        if ((value == 1 || value == 2) && value != amm.mUnitCount)
            ChangeUnitCount(amm, static_cast<UBYTE>(value));
        break;
    case PARAM_AUTO_MIC_MIXER_INPUT_FLAG:
        // IsAssigned is also the range check for the channel here and in the value write below.
        if (IsAssigned(amm, channel)) {
            if (on)
                amm.mInputFlagMask |= Bit(channel);
            else
                amm.mInputFlagMask &= ~Bit(channel);
        }
        break;
    case PARAM_AUTO_MIC_MIXER_INPUT_VALUE:
        if (IsAssigned(amm, channel))
            amm.mInputValues[channel] = static_cast<UWORD>(value);
        break;
    case PARAM_AUTO_MIC_MIXER_HPF_FREQ:
        // A frequency outside the limits is dropped, not clamped: 10698 leaves the old one
        // standing.
        if (value >= kHPFMin && value <= kHPFMax)
            amm.mValue112 = static_cast<UWORD>(value);
        break;
    case PARAM_AUTO_MIC_MIXER_LPF_FREQ:
        if (value >= kLPFMin && value <= kLPFMax)
            amm.mValue114 = static_cast<UWORD>(value);
        break;
    case PARAM_AUTO_MIC_MIXER_FOLLOW_FADER:
        amm.mFlag = on;
        break;
    default:
        break; // accepted, nothing stored
    }
    return true;
}

ULONG cAMMRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    const sNVAMM& amm = Record()->mData.mAMM;
    switch (param) {
    case PARAM_AUTO_MIC_MIXER_BYPASS:
        if (channel >= kNumUnits) {
            LOG_ERROR("%s PARAM_AUTO_MIC_MIXER_BYPASS AMMNumber out of range (%d)", "cAMMRecipient::GetNVValueForParam",
                      channel);
            return 0;
        }
        return amm.mUnitBypass[channel] ? 1 : 0;
    case PARAM_AUTO_MIC_MIXER_COUNT:
        return amm.mUnitCount;
    case PARAM_AUTO_MIC_MIXER_INPUT_FLAG:
        return channel < kNumInputs && (amm.mInputFlagMask & Bit(channel)) != 0 ? 1 : 0;
    case PARAM_AUTO_MIC_MIXER_INPUT_VALUE:
        // An unassigned input and one beyond the 48 both read as kUnassignedValue, with no log
        // line.
        return IsAssigned(amm, channel) ? amm.mInputValues[channel] : kUnassignedValue;
    case PARAM_AUTO_MIC_MIXER_HPF_FREQ:
        return amm.mValue112;
    case PARAM_AUTO_MIC_MIXER_LPF_FREQ:
        return amm.mValue114;
    case PARAM_AUTO_MIC_MIXER_FOLLOW_FADER:
        return amm.mFlag ? 1 : 0;
    default:
        // The assign and unassign parameters end here too: they are in range, so they read as 0
        // without being logged.
        if (param < PARAM_AUTO_MIC_MIXER_BYPASS || param > PARAM_AUTO_MIC_MIXER_LAST)
            LOG_ERROR("cAMMRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
        return 0;
    }
}
