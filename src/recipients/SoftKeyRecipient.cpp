// Soft-key recipient: key assignments, their validity table and the function names.
#include "SoftKeyRecipient.h"

#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

// What a key's value must be for its type.
enum class eValueRule {
    Any,
    // Makes a type invalid whatever its value and sub byte are.
    Never,
    Below,      // value < limit
    BelowOr255, // value < limit or value = 255
    Channel,    // a channel of the layout
    Mix,        // a mix channel (72 up) of the layout
};

// What a key's sub byte must be for its type.
enum class eSubRule {
    Any,
    Zero,
    OneToThree,
    ZeroOrFour,
    Below16,
};

// One row of the validity table. The limit is read only by the Below and BelowOr255 rules; rows
// with another rule carry 0 there and it has no effect.
struct sValidity {
    eValueRule mValue;
    UWORD mLimit;
    eSubRule mSub;
};

constexpr UWORD kNumScenes = 300;
constexpr UWORD kSoftKeyFirstMixChannel = NVImage::kFirstMixChannel;
// Lies outside the DCA range on purpose of the rule: type 25 accepts 0 to 7 and this one value,
// and nothing between.
constexpr UWORD kDCASpillAll = 255;
// Must also equal the size of the 32-bit words in SoftKeyAssignmentDiffers. The assertion below
// ties it to the struct: the sub byte has to be the last of the four.
constexpr std::size_t kAssignmentSize = 4; // value, type and sub
static_assert(offsetof(sNVSoftKey, mSubType) + 1 == kAssignmentSize);

// Indexed by type; types beyond the table are never valid.
constexpr sValidity kValidity[] = {
    /* 0 Unassigned */ {eValueRule::Any, 0, eSubRule::Any},
    /* 1 Channel Mute */ {eValueRule::Channel, 0, eSubRule::Any},
    /* 2 Mute Group Mute */ {eValueRule::Below, 32, eSubRule::Any},
    /* 3 DCA Mute */ {eValueRule::Below, 8, eSubRule::Any},
    /* 4 Tap Tempo */ {eValueRule::Below, 12, eSubRule::OneToThree},
    /* 5 Recall Scene */ {eValueRule::Below, kNumScenes, eSubRule::Zero},
    /* 6 Scene Store Current */ {eValueRule::Below, kNumScenes, eSubRule::Zero},
    /* 7 Scene Recall Go */ {eValueRule::Below, kNumScenes, eSubRule::ZeroOrFour},
    /* 8 Scene Next */ {eValueRule::Below, kNumScenes, eSubRule::Zero},
    /* 9 Scene Previous */ {eValueRule::Below, kNumScenes, eSubRule::Zero},
    /* 10 Channel PAFL */ {eValueRule::Channel, 0, eSubRule::Any},
    /* 11 DCA PAFL */ {eValueRule::Below, 8, eSubRule::Any},
    /* 12 PAFL Clear */ {eValueRule::Any, 0, eSubRule::Any},
    /* 13 Stereo Play */ {eValueRule::Below, 6, eSubRule::Any},
    /* 14 Stereo Record */ {eValueRule::Below, 6, eSubRule::Any},
    /* 15 Multitrack Play/Rec */ {eValueRule::Below, 6, eSubRule::Any},
    /* 16 MMC */ {eValueRule::Below, 6, eSubRule::Any},
    /* 17 DAW Control */ {eValueRule::Below, 2, eSubRule::Any},
    /* 18 Talk */ {eValueRule::Any, 0, eSubRule::Any},
    /* 19 Mix Select */ {eValueRule::Mix, 0, eSubRule::Any},
    /* 20 Global Tap Tempo */ {eValueRule::Any, 0, eSubRule::Any},
    /* 21 AMM In/Out */ {eValueRule::Below, 2, eSubRule::Any},
    /* 22 AMM Channel On/Off */ {eValueRule::Below, 48, eSubRule::Any},
    /* 23 MIDI note On/Off */ {eValueRule::Below, 128, eSubRule::Below16},
    /* 24 MIDI Program change */ {eValueRule::Below, 128, eSubRule::Below16},
    /* 25 DCA Spill */ {eValueRule::BelowOr255, 8, eSubRule::Any},
    /* 26 Strip Select */ {eValueRule::Never, 0, eSubRule::Any},
    /* 27 Set DUV Bypass */ {eValueRule::Never, 0, eSubRule::Any},
    /* 28 GEQ Fader Flip */ {eValueRule::Never, 0, eSubRule::Any},
    /* 29 */ {eValueRule::Never, 0, eSubRule::Any},
    /* 30 */ {eValueRule::Never, 0, eSubRule::Any},
    /* 31 */ {eValueRule::Any, 0, eSubRule::Any},
};

// The range test comes first, so ChannelExists is only asked about numbers below kNumChannels.
bool LayoutHasChannel(UWORD channel)
{
    return channel < NVImage::kNumChannels && ChannelExists(channel);
}

// For the Channel and Mix rules the answer follows what ChannelExists reports at the time, so a
// key can be valid under one layout and invalid under another. The final return rejects a rule
// that has no case.
bool ValueAllowed(const sValidity& rule, UWORD value)
{
    switch (rule.mValue) {
    case eValueRule::Any:
        return true;
    case eValueRule::Never:
        return false;
    case eValueRule::Below:
        return value < rule.mLimit;
    case eValueRule::BelowOr255:
        return value < rule.mLimit || value == kDCASpillAll;
    case eValueRule::Channel:
        return LayoutHasChannel(value);
    case eValueRule::Mix:
        return value >= kSoftKeyFirstMixChannel && LayoutHasChannel(value);
    }
    return false;
}

bool SubAllowed(eSubRule rule, UBYTE sub)
{
    switch (rule) {
    case eSubRule::Any:
        return true;
    case eSubRule::Zero:
        return sub == 0;
    case eSubRule::OneToThree:
        return sub >= 1 && sub <= 3;
    // Sub values 1 to 3 are refused here, unlike a plain upper limit of 4.
    case eSubRule::ZeroOrFour:
        return sub == 0 || sub == 4;
    case eSubRule::Below16:
        return sub < 16;
    }
    return false;
}

constexpr const char* kSoftKeyTypeNames[] = {
    "Unassigned",
    "Channel Mute",
    "Mute Group Mute",
    "DCA Mute",
    "Tap Tempo",
    "Recall Scene",
    "Scene Store Current",
    "Scene Recall Go",
    "Scene Next",
    "Scene Previous",
    "Channel PAFL",
    "DCA PAFL",
    "PAFL Clear",
    "Stereo Play",
    "Stereo Record",
    "Multitrack Play/Rec",
    "MMC",
    "DAW Control",
    "Talk",
    "Mix Select",
    "Global Tap Tempo",
    "AMM In/Out",
    "AMM Channel On/Off",
    "MIDI note On/Off",
    "MIDI Program change",
    "DCA Spill",
    "Strip Select",
    "Set DUV Bypass",
    "GEQ Fader Flip",
};
// Names cover types 0 to 28, while the validity table has rows up to 31. A new type needs its row
// and its name at the same position in both tables.
static_assert(std::size(kSoftKeyTypeNames) == 29);

// The six names match the limit of 6 in the MMC row, as the two DAW names match the limit of 2 in
// theirs; change them together.
constexpr const char* kMMCNames[] = {"Rewind", "Play", "Pause", "Stop", "FFwd", "Record"};
constexpr const char* kDAWNames[] = {"Bank Up", "Bank Down"};
constexpr const char* kSUBNames[] = {"None", "Left", "Right", "Left & Right", "Auto Increment"};
// Transport types 6 to 29 exist but have no name.
constexpr const char* kTransportNames[] = {"Previous", "Stop", "Play / Pause", "Record", "Next", "Rec / Stop"};
constexpr unsigned kNumTransportTypes = 30;

// The array length is deduced from the argument, so the bound follows the table when names are
// added. Null marks an index past the end and leaves the logging to the caller, which knows its
// own name.
template <std::size_t N> const char* NameAt(const char* const (&names)[N], UBYTE index)
{
    return index < N ? names[index] : nullptr;
}

} // namespace

// Type, sub byte and value must all pass. Tap Tempo (type 4) with sub 2 and value 11 is valid;
// value 12 fails the limit and sub 0 fails the one-to-three rule. The type is checked first
// because it indexes the table.
bool IsSoftKeyValid(UBYTE type, UBYTE sub, UWORD value)
{
    if (type >= std::size(kValidity))
        return false;
    const sValidity& rule = kValidity[type];
    return SubAllowed(rule.mSub, sub) && ValueAllowed(rule, value);
}

bool operator!=(const sNVSoftKey& a, const sNVSoftKey& b)
{
    return a.mValue != b.mValue || a.mType != b.mType || a.mSubType != b.mSubType;
}

// Compares the first four bytes as one word, ignoring anything the struct may hold after them.
// Going through memcpy avoids alignment and aliasing trouble, and the host's byte order does not
// matter for a test of equality.
bool SoftKeyAssignmentDiffers(const sNVSoftKey& a, const sNVSoftKey& b)
{
    std::uint32_t wordA;
    std::uint32_t wordB;
    std::memcpy(&wordA, &a, kAssignmentSize);
    std::memcpy(&wordB, &b, kAssignmentSize);
    return wordA != wordB;
}

// Writes only the four assignment bytes, so anything else in the target stays, which a plain
// struct assignment would overwrite.
void CopySoftKeyAssignment(sNVSoftKey& to, const sNVSoftKey& from)
{
    std::memcpy(&to, &from, kAssignmentSize);
}

cSoftKeyRecipient::cSoftKeyRecipient(cNVData* mirror) : cCMNetRecipient(mirror, kParams, kChannels) {}

cSoftKeyRecipient::~cSoftKeyRecipient() = default;

// The cast holds because the constructor accepts only a cNVData. The pointer is dereferenced
// unchecked, so the recipient needs a mirror before it handles messages.
cNVData& cSoftKeyRecipient::Mirror() const
{
    return *static_cast<cNVData*>(mNVData);
}

// Handles assign and press messages for keys below kNumKeys. Both are passed on through Inform,
// but only an assignment changes the mirror. Anything else, including a key out of range, returns
// early and is not passed on. The length is tested before any payload byte is read.
void cSoftKeyRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE param = message.At(ParamMsg::kParam);
    if (param != PARAM_SOFTKEY_ASSIGN && param != PARAM_SOFTKEY_PRESS)
        return;
    const UBYTE index = message.At(ParamMsg::kChannel);
    if (index >= kNumKeys) {
        LOG_ERROR("cSoftKeyRecipient::%s Param:%d Key out of range:%d", "EntrypointMessage", param, index);
        return;
    }
    if (param == PARAM_SOFTKEY_ASSIGN) {
        sNVSoftKey key{};
        key.mType = message.At(ParamMsg::kMix);
        // Scene numbers go up to 299 and do not fit in a byte, so Recall Scene uses both value
        // bytes for the number and has no room for a sub byte. Other types carry the sub byte
        // first and a one-byte value second.
        if (key.mType == SOFTKEY_RECALL_SCENE) {
            key.mValue = message.Word16At(ParamMsg::kValueLo);
            key.mSubType = 0;
        } else {
            key.mSubType = message.At(ParamMsg::kValueLo);
            key.mValue = message.At(ParamMsg::kValueHi);
        }
        Mirror().mData.mSoftKeys[index] = key;
    }
    // Comes after the store, so whoever handles the message can already read the new assignment
    // from the mirror.
    Inform(message, source);
}

// The result is handed out through data as a pointer into the mirror, so it shows later changes
// too. The return value is 0 in every case and says nothing about success; when the parameter or
// key does not match, *data is left untouched.
ULONG cSoftKeyRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void** data) const
{
    if (param == PARAM_SOFTKEY_ASSIGN && data && channel < kNumKeys)
        *data = &Mirror().mData.mSoftKeys[channel];
    return 0;
}

// After a show update, resets each key that fails IsSoftKeyValid, for example a Channel Mute whose
// channel is not in the layout. The length test makes sure the parameter byte exists before it is
// read. Running it again changes nothing more, as an unassigned key passes with any value.
void cSoftKeyRecipient::NVUpdated(cCMNetMessage& notice)
{
    if (notice.GetLength() <= ParamMsg::kParam || notice.At(ParamMsg::kParam) != kNVUpdateShow)
        return;
    for (sNVSoftKey& key : Mirror().mData.mSoftKeys) {
        if (IsSoftKeyValid(key.mType, key.mSubType, key.mValue))
            continue;
        key.mValue = 0;
        key.mType = SOFTKEY_UNASSIGNED;
        key.mSubType = 0;
    }
}

// The counterpart of the decoding in EntrypointMessage; the two layouts must change together. For
// Recall Scene with scene 299 (0x12B), the low byte is 0x2B and the high byte 0x01. The payload
// needs room for all five bytes written here, and its other bytes are not set.
void cSoftKeyRecipient::FillSoftKeyMessage(const sNVSoftKey& key, UBYTE keyIndex, UBYTE* payload)
{
    payload[ParamMsg::kParam] = PARAM_SOFTKEY_ASSIGN;
    payload[ParamMsg::kChannel] = keyIndex;
    payload[ParamMsg::kMix] = key.mType;
    if (key.mType == SOFTKEY_RECALL_SCENE) {
        payload[ParamMsg::kValueLo] = static_cast<UBYTE>(key.mValue);
        payload[ParamMsg::kValueHi] = static_cast<UBYTE>(key.mValue >> 8);
    } else {
        payload[ParamMsg::kValueLo] = key.mSubType;
        payload[ParamMsg::kValueHi] = static_cast<UBYTE>(key.mValue);
    }
}

// Like the MMC, DAW and SUB lookups below, an index past the table is logged and gives an empty
// string, never null, so the result can be used as text directly.
const char* cSoftKeyRecipient::SoftKeyTypeStringFromType(UBYTE type)
{
    if (const char* name = NameAt(kSoftKeyTypeNames, type))
        return name;
    LOG_ERROR("TypeStringFromType(%d) Arg too large", type);
    return "";
}

const char* cSoftKeyRecipient::SoftKeyMMCStringFromIndex(UBYTE index)
{
    if (const char* name = NameAt(kMMCNames, index))
        return name;
    LOG_ERROR("SoftKeyMMCStringFromIndex(%d) Arg too large", index);
    return "";
}

const char* cSoftKeyRecipient::SoftKeyDAWStringFromIndex(UBYTE index)
{
    if (const char* name = NameAt(kDAWNames, index))
        return name;
    LOG_ERROR("SoftKeyDAWStringFromIndex(%d) Arg too large", index);
    return "";
}

const char* cSoftKeyRecipient::SoftKeySUBStringFromIndex(UBYTE index)
{
    if (const char* name = NameAt(kSUBNames, index))
        return name;
    LOG_ERROR("SoftKeySUBStringFromIndex(%d) Arg too large", index);
    return "";
}

// Has three outcomes: types 0 to 5 give a name, 6 to 29 give an empty string without a log entry,
// and 30 or more give an empty string and are logged.
const char* cSoftKeyRecipient::SoftKeyTransportStringFromType(UBYTE type)
{
    if (type < std::size(kTransportNames))
        return kTransportNames[type];
    if (type < kNumTransportTypes)
        return "";
    LOG_ERROR("TypeStringFromType(%d) Arg too large", type);
    return "";
}
