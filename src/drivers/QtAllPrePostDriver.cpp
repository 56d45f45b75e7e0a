// All pre/post driver: the all on/off driver over the sends' pre flags and the pre/post bulk command.
#include "QtAllPrePostDriver.h"

#include "MixerRecipient.h"

namespace {

// Send-table bit: the source's send into the mix can be switched pre and post.
constexpr UBYTE kSendTakesPre = 0x8;

} // namespace

cQtAllPrePostDriver::cQtAllPrePostDriver(UBYTE Mix, bool Pre)
    : cQtAllOnOffDriver(Mix, Pre,
                        {PARAM_MIXER_SEND_PRE, cMixerRecipient::kSendPreBit, kSendTakesPre, PARAM_MIXER_ALL_PRE, false})
{
}

UBYTE cQtAllPrePostDriver::CommandValue() const
{
    return Polarity() ? 1 : 0; // 1 switches every send pre
}

#include "moc_QtAllPrePostDriver.cpp"
