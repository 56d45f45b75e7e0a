// Layer recipient: strip assignments of the surface layers.
#include "LayerRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"

// Keeps the strip assignments of the surface layers in the data record. An assignment message
// passes from EntrypointMessage to AssignStrip, which checks it and writes it before Inform runs;
// the events 12 to 15 go to Inform without a change. Readers get a pointer into the same record,
// so they see later assignments and resets.
cLayerRecipient::cLayerRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cLayerRecipient::~cLayerRecipient() = default;

cNVData* cLayerRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cLayerRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE param = message.At(ParamMsg::kParam);
    if (param == PARAM_LAYER_STRIP_ASSIGN)
        AssignStrip(message);
    else if (param < PARAM_LAYER_EVENT_12 || param > PARAM_LAYER_EVENT_15)
        return;
    // Runs for a refused assignment too, as AssignStrip reports no result.
    Inform(message, source);
}

void cLayerRecipient::AssignStrip(const cCMNetMessage& message)
{
    const UBYTE strip = message.At(kStripByte);
    const UBYTE layer = message.At(kLayerByte);
    const UBYTE kind = message.At(kKindByte);
    const UBYTE value = message.At(kValueByte);
    // Both bytes become array indexes below: strip 31 on layer 5 is the last one taken, strip 32
    // or layer 6 is dropped.
    if (strip >= kStrips || layer >= kLayers)
        return;
    // Only a DCA value has a limit here: 7 is taken, 8 is refused. The other kinds store their
    // value byte as it comes.
    const bool valid = kind == LAYER_STRIP_EMPTY || kind == LAYER_STRIP_CHANNEL || kind == LAYER_STRIP_MIDI ||
                       (kind == LAYER_STRIP_DCA && value < kDCAStrips);
    if (!valid)
        return;
    sNVLayerStrip& target = Record()->mData.mLayers[layer].mStrips[strip];
    target.mAssignment = kind;
    target.mByte = value;
}

ULONG cLayerRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const
{
    if (param != PARAM_LAYER_STRIP_ASSIGN) {
        LOG_ERROR("cLayerRecipient::GetNVValueForParam - Unhandled Param:%u", unsigned(param));
        return 0;
    }
    if (channel >= kStrips || mix >= kLayers) {
        LOG_ERROR("cLayerRecipient::GetNVValueForParam - PARAM_LAYER_STRIP_ASSIGN Invalid (Strip:%u, Bank:%u)",
                  unsigned(channel), unsigned(mix));
        return 0;
    }
    if (data)
        *data = &Record()->mData.mLayers[mix].mStrips[channel];
    // The answer is the pointer in data; the number is 0 on success as well as on failure, and a
    // failure leaves data untouched.
    return 0;
}

void cLayerRecipient::ResetToDefaults()
{
    for (unsigned layer = 0; layer < kLayers; ++layer) {
        for (sNVLayerStrip& strip : Record()->mData.mLayers[layer].mStrips) {
            strip.mAssignment = LAYER_STRIP_EMPTY;
            strip.mByte = 0;
        }
    }
}
