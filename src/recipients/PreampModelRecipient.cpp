// Preamp-model recipient: the tube-stage fields of the input channels by parameter.
#include "PreampModelRecipient.h"

#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

namespace {

// Where a parameter lives in the block: one of its 16-bit values or one of its bytes.
struct sModelField {
    // At most one of the two pointers is set. Both null means the parameter has no field, which
    // the setter and getter report as unhandled.
    UWORD* mValue;
    UBYTE* mByte;
};

// Gives setter and getter one shared mapping, so a parameter is read from the field it was written
// to. Parameter order is not storage order: 17 uses mBytes[4] and 18 uses mBytes[3].
sModelField FieldOf(sNVPreampModel& model, UBYTE param)
{
    switch (param) {
    case PARAM_PREMODEL_TUBE_IN:
        return {nullptr, &model.mByte81};
    case PARAM_PREMODEL_MODE:
        return {nullptr, &model.mByte80};
    case PARAM_PREMODEL_BYTE_14:
        return {nullptr, &model.mBytes[1]};
    case PARAM_PREMODEL_BYTE_15:
        return {nullptr, &model.mBytes[2]};
    case PARAM_PREMODEL_VALUE_16:
        return {&model.mValues[0], nullptr};
    case PARAM_PREMODEL_BYTE_17:
        return {nullptr, &model.mBytes[4]};
    case PARAM_PREMODEL_BYTE_18:
        return {nullptr, &model.mBytes[3]};
    case PARAM_PREMODEL_VALUE_19:
        return {&model.mValues[1], nullptr};
    case PARAM_PREMODEL_TUBE_TRIM:
        return {&model.mValues[2], nullptr};
    case PARAM_PREMODEL_TUBE_TYPE:
        return {nullptr, &model.mBytes[5]};
    case PARAM_PREMODEL_TUBE_DRIVE:
        return {nullptr, &model.mBytes[6]};
    default:
        return {nullptr, nullptr};
    }
}

} // namespace

cPreampModelRecipient::cPreampModelRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cPreampModelRecipient::~cPreampModelRecipient() = default;

cNVData* cPreampModelRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cPreampModelRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

bool cPreampModelRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cPreampModelRecipient::%s Channel out of range:%d", "SetNVValueForParam", channel);
        return false;
    }
    const std::uint32_t kind = ChannelKind(channel);
    // The refusal is silent because ResetToDefaults walks its channels without looking at their
    // kind and relies on this test to skip some.
    if (!(ChannelKindCapabilities(kind) & kPreampModelCapability))
        return false; // only inputs have the block
    const sModelField field = FieldOf(Record()->mData.mChannels[channel].mPreampModel, param);
    // VALUE_19 does resolve to a field, since the getter needs it, so a write has to be refused by
    // name as well as by missing field.
    if (param == PARAM_PREMODEL_VALUE_19 || (!field.mValue && !field.mByte)) {
        LOG_ERROR("cPreampModelRecipient::%s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
    // The width follows the field: 0x16800 is kept as 0x6800 in a 16-bit value and as 0x00 in a
    // byte.
    if (field.mValue)
        *field.mValue = UWORD(value);
    else
        *field.mByte = UBYTE(value);
    return true;
}

ULONG cPreampModelRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cPreampModelRecipient::%s Channel out of range:%d", "GetNVValueForParam", channel);
        return 0;
    }
    // Unlike the setter, the read does not ask for the capability, so another kind of channel
    // gives what its record holds.
    const sModelField field = FieldOf(Record()->mData.mChannels[channel].mPreampModel, param);
    if (field.mValue)
        return *field.mValue;
    if (field.mByte)
        return *field.mByte;
    LOG_ERROR("cPreampModelRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
    // An unhandled parameter also reads as 0, so a caller cannot tell it from a stored 0.
    return 0;
}

void cPreampModelRecipient::ResetToDefaults()
{
    constexpr UBYTE kChannelWithMode = 14;
    // Five of the eleven parameters are reset; 14 to 19 keep their values.
    for (UWORD channel = 0; channel < kResetChannels; ++channel) {
        SetNVValueForParam(0, channel, 0, PARAM_PREMODEL_TUBE_IN, nullptr);
        SetNVValueForParam(0, channel, 0, PARAM_PREMODEL_TUBE_DRIVE, nullptr);
        SetNVValueForParam(kDefaultTubeTrim, channel, 0, PARAM_PREMODEL_TUBE_TRIM, nullptr);
        SetNVValueForParam(0, channel, 0, PARAM_PREMODEL_TUBE_TYPE, nullptr);
        SetNVValueForParam(channel == kChannelWithMode ? kChannel14Mode : 0, channel, 0, PARAM_PREMODEL_MODE, nullptr);
    }
}
