// PEQ recipient: band fields by parameter, the flat-gain notice of the low shelves, defaults and repair.
#include "PEQRecipient.h"

#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RecallNotice.h"
#include "RegistryDest.h"

#include <cstring>

namespace {

// Reads and writes each channel's equaliser by parameter number, which BandParamOf splits into a
// band and a field of that band. SetNVValueForParam stores the value and, when a band turns into a
// low shelf, has TellFlatGain inform the subscribers through one reused message. ResetToDefaults
// goes through SetNVValueForParam, so it keeps to the same checks, while the repair in NVUpdated
// writes the record directly.
constexpr unsigned kParamsPerTypedBand = 4;
constexpr unsigned kParamsPerPlainBand = 3;

// The band, and which of its fields, a band parameter addresses.
enum eBandField { FIELD_GAIN, FIELD_FREQUENCY, FIELD_WIDTH, FIELD_TYPE };
struct sBandParam {
    unsigned mBand;
    eBandField mField;
};

// The offset from a band's gain parameter is the field, so both enums must keep the order gain,
// frequency, width, type. Parameter 23 is 22 + 1, the frequency of band index 3. The two middle
// bands end at the width, so no parameter reaches their type.
bool BandParamOf(UBYTE param, sBandParam& out)
{
    if (param >= PARAM_PEQ_B1_GAIN && param <= PARAM_PEQ_B1_TYPE)
        out = {0, eBandField(param - PARAM_PEQ_B1_GAIN)};
    else if (param >= PARAM_PEQ_B2_GAIN && param <= PARAM_PEQ_B2_WIDTH)
        out = {1, eBandField(param - PARAM_PEQ_B2_GAIN)};
    else if (param >= PARAM_PEQ_B3_GAIN && param <= PARAM_PEQ_B3_WIDTH)
        out = {2, eBandField(param - PARAM_PEQ_B3_GAIN)};
    else if (param >= PARAM_PEQ_B4_GAIN && param <= PARAM_PEQ_B4_TYPE)
        out = {3, eBandField(param - PARAM_PEQ_B4_GAIN)};
    else
        return false;
    return true;
}
// Catches a renumbering that would break the offsets: 12 to 16 is a band with a type, 16 to 19 one
// without.
static_assert(PARAM_PEQ_B2_GAIN - PARAM_PEQ_B1_GAIN == kParamsPerTypedBand);
static_assert(PARAM_PEQ_B3_GAIN - PARAM_PEQ_B2_GAIN == kParamsPerPlainBand);

// Frequency of each band's default; the gain is flat, the width 15, the type the bell.
constexpr UWORD kDefaultFrequency[NVImage::kNumPEQBands] = {18327, 26641, 42798, 52016};
constexpr UBYTE kDefaultWidth = 15;

// The shelf types belong to one band each: 6 passes here and fails in Band4TypeValid, 7 the other
// way round.
bool Band1TypeValid(UBYTE type)
{
    return type == PEQ_TYPE_BELL || type == PEQ_TYPE_B1_SHELF_HI_IN || type == PEQ_TYPE_B1_SHELF_LOW_IN;
}

bool Band4TypeValid(UBYTE type)
{
    return type == PEQ_TYPE_BELL || type == PEQ_TYPE_B4_SHELF_HI_OUT || type == PEQ_TYPE_B4_SHELF_LOW_OUT;
}

} // namespace

cPEQRecipient::cPEQRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels)
{
    // The gain goes in low byte first, 0x00 then 0x80. The zeros for parameter and channel are
    // replaced before each use.
    const UBYTE notice[ParamMsg::kLength] = {DEST_PEQ, DEST_PEQ, 0, 0, 0, UBYTE(kFlatGain), UBYTE(kFlatGain >> 8)};
    mFlatGainNotice = cCMNetMessage(notice, ParamMsg::kLength, MV_MT_PARAM);
}

cPEQRecipient::~cPEQRecipient() = default;

cNVData* cPEQRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cPEQRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    ApplyParamMessage(message, source);
}

bool cPEQRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    sBandParam band{};
    // The parameter is checked before the channel, so when both are wrong only the parameter is
    // logged. Nothing is written until both have passed.
    if (param != PARAM_PEQ_IN && !BandParamOf(param, band)) {
        LOG_ERROR("cPEQRecipient::%s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cPEQRecipient::%s Channel out of range:%d", "SetNVValueForParam", channel);
        return false;
    }
    sNVPEQ& peq = Record()->mData.mChannels[channel].mPEQ;
    if (param == PARAM_PEQ_IN) {
        // Any value but 0 is stored as 1.
        peq.mIn = value != 0;
        return true;
    }
    sNVPEQBand& target = peq.mBands[band.mBand];
    switch (band.mField) {
    case FIELD_GAIN:
        target.mGain = UWORD(value);
        break;
    case FIELD_FREQUENCY:
        target.mFrequency = UWORD(value);
        break;
    case FIELD_WIDTH:
        target.mWidth = UBYTE(value);
        break;
    case FIELD_TYPE:
        target.mType = UBYTE(value);
        // The parameter is tested along with the type because each band has its own low shelf
        // number: 11 in band 1 and 10 in band 4. Type 11 sent to band 4 is stored but brings no
        // notice.
        if (param == PARAM_PEQ_B1_TYPE && target.mType == PEQ_TYPE_B1_SHELF_LOW_IN)
            TellFlatGain(PARAM_PEQ_B1_GAIN, UBYTE(channel));
        else if (param == PARAM_PEQ_B4_TYPE && target.mType == PEQ_TYPE_B4_SHELF_LOW_OUT)
            TellFlatGain(PARAM_PEQ_B4_GAIN, UBYTE(channel));
        break;
    }
    return true;
}

void cPEQRecipient::TellFlatGain(UBYTE gainParam, UBYTE channel)
{
    // Both fields must be set on every call, since the message still holds those of the last
    // notice.
    mFlatGainNotice.Put(ParamMsg::kParam, gainParam);
    mFlatGainNotice.Put(ParamMsg::kChannel, channel);
    Inform(mFlatGainNotice, nullptr);
}

ULONG cPEQRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    sBandParam band{};
    if (param != PARAM_PEQ_IN && !BandParamOf(param, band)) {
        LOG_ERROR("cPEQRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
        return 0;
    }
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cPEQRecipient::%s Channel out of range:%d", "GetNVValueForParam", channel);
        return 0;
    }
    const sNVPEQ& peq = Record()->mData.mChannels[channel].mPEQ;
    if (param == PARAM_PEQ_IN)
        return peq.mIn;
    const sNVPEQBand& source = peq.mBands[band.mBand];
    switch (band.mField) {
    case FIELD_GAIN:
        return source.mGain;
    case FIELD_FREQUENCY:
        return source.mFrequency;
    case FIELD_WIDTH:
        return source.mWidth;
    // Only FIELD_TYPE is left here, which BandParamOf gives for parameters 15 and 25 alone.
    default:
        return source.mType;
    }
}

void cPEQRecipient::ResetToDefaults()
{
    constexpr UBYTE kGainParams[NVImage::kNumPEQBands] = {PARAM_PEQ_B1_GAIN, PARAM_PEQ_B2_GAIN, PARAM_PEQ_B3_GAIN,
                                                          PARAM_PEQ_B4_GAIN};
    for (UWORD channel = 0; channel < NVImage::kNumChannels; ++channel) {
        for (unsigned b = 0; b < NVImage::kNumPEQBands; ++b) {
            SetNVValueForParam(kFlatGain, channel, 0, kGainParams[b], nullptr);
            // Uses the same offsets as BandParamOf: for the third band 19 + 1 is parameter 20, its
            // frequency.
            SetNVValueForParam(kDefaultFrequency[b], channel, 0, UBYTE(kGainParams[b] + FIELD_FREQUENCY), nullptr);
            SetNVValueForParam(kDefaultWidth, channel, 0, UBYTE(kGainParams[b] + FIELD_WIDTH), nullptr);
        }
        // Only the outer bands have a type parameter, so a reset leaves the type of the middle two
        // as stored. The bell is no low shelf, so no flat-gain notice goes out.
        SetNVValueForParam(PEQ_TYPE_BELL, channel, 0, PARAM_PEQ_B1_TYPE, nullptr);
        SetNVValueForParam(PEQ_TYPE_BELL, channel, 0, PARAM_PEQ_B4_TYPE, nullptr);
        SetNVValueForParam(0, channel, 0, PARAM_PEQ_IN, nullptr);
    }
}

bool cPEQRecipient::IsRepairNeeded(const sNVPEQ& peq)
{
    // A middle band may only be a bell, and mByte must be 0. Gain, frequency and width are not
    // looked at.
    return peq.mByte != 0 || !Band1TypeValid(peq.mBands[0].mType) || peq.mBands[1].mType != PEQ_TYPE_BELL ||
           peq.mBands[2].mType != PEQ_TYPE_BELL || !Band4TypeValid(peq.mBands[3].mType);
}

void cPEQRecipient::NVUpdated(cCMNetMessage& notice)
{
    // Other kinds of notice leave the record alone.
    if (RecallNotice::Kind(notice) != RecallNotice::kKindRepair)
        return;
    for (sNVChannel& channel : Record()->mData.mChannels) {
        sNVPEQ& peq = channel.mPEQ;
        if (!IsRepairNeeded(peq))
            continue;
        // One bad field costs the channel its whole block: type 7 in band 1 also resets bands 2 to
        // 4. Writing directly reaches the middle types, which have no parameter, and sends no
        // notices.
        for (unsigned b = 0; b < NVImage::kNumPEQBands; ++b)
            peq.mBands[b] = {kFlatGain, kDefaultFrequency[b], kDefaultWidth, PEQ_TYPE_BELL};
        std::memset(peq.mSpare, 0, sizeof peq.mSpare);
        // Together with the bell types this makes IsRepairNeeded false, so a second repair notice
        // finds nothing to do here.
        peq.mByte = 0;
        // Unlike ResetToDefaults, which switches the equaliser out.
        peq.mIn = 1;
    }
}
