// Soft-rotary recipient: the four setting bytes of each rotary and the function names.
#include "SoftRotaryRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <cstring>
#include <iterator>

namespace {

// Takes soft-rotary settings from parameter messages into the mirror and hands them back out. An
// accepted message overwrites the rotary's setting bytes first and is then passed to Inform, so
// whoever reads the mirror on being informed finds the new settings. FillSoftRotaryMessage writes
// the layout that EntrypointMessage reads, so the two must change together.
constexpr std::size_t kSettingsSize = sizeof(sNVSoftRotary::mSettings);
// Four bytes of header plus four settings make 8, the shortest message that carries a full set.
constexpr std::size_t kMessageLength = cSoftRotaryRecipient::kSettingsOffset + kSettingsSize;

// Type 17 exists but has no name.
constexpr const char* kSoftRotaryTypeNames[] = {
    "Unassigned",
    "Main Level Fader",
    "DCA Level Fader",
    "Send Level Fader",
    "Pan",
    "Gate",
    "Compressor",
    "Preamp",
    "HPF Frequency",
    "PEQ Band",
    "AMM Priority",
    "Preamp Model",
    "MIDI CC Absolute",
    "MIDI CC Relative",
    "FX Param",
    "MIDI Program Change",
    "PAFL Listen Level",
    "",
};

} // namespace

bool operator!=(const sNVSoftRotary& a, const sNVSoftRotary& b)
{
    return std::memcmp(a.mSettings, b.mSettings, kSettingsSize) != 0;
}

cSoftRotaryRecipient::cSoftRotaryRecipient(cNVData* mirror) : cCMNetRecipient(mirror, kParams, kChannels) {}

cSoftRotaryRecipient::~cSoftRotaryRecipient() = default;

cNVData& cSoftRotaryRecipient::Mirror() const
{
    return *static_cast<cNVData*>(mNVData);
}

void cSoftRotaryRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // The length is tested before the param byte is read. Messages that are not for this param are
    // dropped without a log entry.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength ||
        message.At(ParamMsg::kParam) != PARAM_SOFTROTARY_SETTINGS)
        return;
    const UBYTE index = message.At(ParamMsg::kChannel);
    // The index byte can reach 255, so it is checked against the table before it is used as a
    // subscript.
    if (index >= kNumRotaries || message.GetLength() < kMessageLength) {
        LOG_ERROR("cSoftRotaryRecipient::%s Rotary:%d Length:%u refused", "EntrypointMessage", index,
                  message.GetLength());
        return;
    }
    const UBYTE* settings = message.BytesAt(kSettingsOffset, kSettingsSize);
    if (settings == nullptr)
        return;
    std::memcpy(Mirror().mData.mSoftRotaries[index].mSettings, settings, kSettingsSize);
    Inform(message, source);
}

ULONG cSoftRotaryRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void** data) const
{
    // On a wrong param or channel *data keeps its old value and the result is still 0, so callers
    // must preset the pointer to notice a miss.
    if (param == PARAM_SOFTROTARY_SETTINGS && data && channel < kNumRotaries)
        *data = &Mirror().mData.mSoftRotaries[channel];
    return 0;
}

void cSoftRotaryRecipient::FillSoftRotaryMessage(const sNVSoftRotary& rotary, UBYTE rotaryIndex, UBYTE* payload)
{
    // Payload bytes 0 and 1 are left for the caller to fill.
    payload[ParamMsg::kParam] = PARAM_SOFTROTARY_SETTINGS;
    payload[ParamMsg::kChannel] = rotaryIndex;
    std::memcpy(payload + kSettingsOffset, rotary.mSettings, kSettingsSize);
}

const char* cSoftRotaryRecipient::SoftRotaryTypeStringFromType(UBYTE type)
{
    // Type 17 returns its empty entry without logging; 18 is the first value that logs.
    if (type < std::size(kSoftRotaryTypeNames))
        return kSoftRotaryTypeNames[type];
    LOG_ERROR("SoftRotaryTypeStringFromType(%d) Arg too large", type);
    return "";
}
