// Control-setup recipient: slot assignments of the control-surface tabs.
#include "KXControlRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "MessageWords.h"
#include "NVData.h"

namespace {

// Stores which function each control-surface slot carries, taken from assignment messages into the
// mirror. EntrypointMessage drops what is too short or of another type, lets AssignToSlot decode
// an assignment, and then informs through cRecipientBase. The notice parameter stores nothing and
// goes straight to that last step.
constexpr UBYTE kTabBits = 0x07; // mix byte bits 0-2; bits 3-7 are stored with the slot
constexpr unsigned kMixBitsShift = 3;
constexpr std::size_t kValue1Offset = 7;
constexpr std::size_t kValue2Offset = 9;

using MessageWords::Word16;

} // namespace

const std::map<UBYTE, const char*>& KXControlSlotFunctionNames()
{
    static const std::map<UBYTE, const char*> names = {
        {0, "Unassigned"}, {1, "Send Level Fader"}, {2, "Main Level Fader"}, {3, "Mute"},
        {4, "Assign"},     {5, "Assign Radio"},     {6, "DCA Level Fader"},  {7, "Mute Group"},
        {8, "Softkey"},    {9, "Scene Recall"},     {10, "Meter"},           {11, "DCA Mute"},
    };
    return names;
}

cKXControlRecipient::cKXControlRecipient(cNVData* mirror) : cCMNetRecipient(mirror, kParams, kChannels) {}

cKXControlRecipient::~cKXControlRecipient() = default;

void cKXControlRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE param = message.At(ParamMsg::kParam);
    switch (param) {
    case PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT:
        // False stops the message here, so listeners hear nothing of an assignment too short to
        // store.
        if (!AssignToSlot(message))
            return;
        break;
    case PARAM_KXCONTROL_SETUP_NOTICE:
        break;
    default:
        LOG_ERROR("cKXControlRecipient Unhandled Param:%d Index:%d", param, message.At(ParamMsg::kChannel));
        return;
    }
    cRecipientBase::Inform(message, source);
}

bool cKXControlRecipient::AssignToSlot(const cCMNetMessage& message)
{
    const UBYTE slot = message.At(ParamMsg::kChannel);
    const UBYTE tab = message.At(ParamMsg::kMix) & kTabBits;
    // The mask lets tabs 0 to 7 through, so 6 and 7 are turned away here, as are slots from 48 up;
    // the array indexes below rely on it.
    if (tab > kLastTab || slot > kLastSlot) {
        LOG_ERROR("cKXControlRecipient::%s PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT Invalid Range: Tab:%d, SlotId:%d",
                  "EntrypointMessage", tab, slot);
        return true;
    }
    if (message.GetLength() < kAssignLength) {
        LOG_ERROR("cKXControlRecipient::%s PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT too short:%u", "EntrypointMessage",
                  message.GetLength());
        return false;
    }
    // The downcast holds because the constructor accepts only a cNVData as the mirror.
    sNVControlSlot& entry = static_cast<cNVData*>(mNVData)->mData.mControlTabs[tab].mSlots[slot];
    entry.mFunction = message.At(ParamMsg::kValueLo);
    // The mix byte carries two fields: 0x2B gives tab 3 from its low three bits and 5 here from
    // the upper five.
    entry.mMixBits = UBYTE(message.At(ParamMsg::kMix) >> kMixBitsShift);
    entry.mByte2 = message.At(ParamMsg::kValueHi);
    entry.mValue1 = Word16(message, kValue1Offset);
    entry.mValue2 = Word16(message, kValue2Offset);
    return true;
}
