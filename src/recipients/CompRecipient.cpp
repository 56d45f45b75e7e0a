// Compressor recipient: writes and reads by compressor type with the type's limits, type defaults,
// ranges through the generic parameter types, and the side-chain frequency range.
#include "CompRecipient.h"

#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RegistryDest.h"
#include "SideChainFilter.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <span>

namespace {

using namespace CompField;

// The type's fields lie in mUnion as raw bytes, low byte first, so a word is put together by hand
// and depends neither on alignment nor on the host's byte order. Bytes 0x40, 0x44 read as 0x4440.
// The offset and the one after it must both lie inside the array.
UWORD Word(const sNVComp& block, std::size_t offset)
{
    return static_cast<UWORD>(block.mUnion[offset] | block.mUnion[offset + 1] << 8);
}

// The counterpart of Word: both must keep the same byte order, or values written through one read
// back swapped through the other.
void SetWord(sNVComp& block, std::size_t offset, UWORD value)
{
    block.mUnion[offset] = static_cast<UBYTE>(value);
    block.mUnion[offset + 1] = static_cast<UBYTE>(value >> 8);
}

// Clamps at full width and narrows afterwards. With an upper limit of 0x9200, 0x18000 becomes
// 0x9200; narrowed first it would be 0x8000 and pass as a legal value. The lower limit must not
// exceed the upper.
UWORD Clamp(ULONG value, UWORD lower, UWORD upper)
{
    return static_cast<UWORD>(std::clamp<ULONG>(value, lower, upper));
}

bool IsType(UBYTE type, std::initializer_list<UBYTE> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Whether a known parameter has a read for the type: threshold, ratio and soft knee exist only on some
// types; every other parameter reads a field of the block, whatever it means for the type.
bool TypeHasParam(UBYTE type, UBYTE param)
{
    // The <= tests lean on the numbering of the compressor types, so a type inserted among the
    // lower numbers gains these parameters without a change here. GetNVValueForParam picks its
    // fields on the strength of this answer, so a type added here needs a matching field there.
    switch (param) {
    case PARAM_COMP_THRESHOLD:
        return type <= COMP_TYPE_DUCKER || type == COMP_TYPE_BUS;
    case PARAM_COMP_RATIO:
        return type <= COMP_TYPE_16_VU || type == COMP_TYPE_BUS || type == COMP_TYPE_DISTRESSOR;
    case PARAM_COMP_KNEE:
        return IsType(type, {COMP_TYPE_MANUAL_PEAK, COMP_TYPE_MANUAL_RMS, COMP_TYPE_16T});
    default:
        return true;
    }
}

// Write limits of the fields that every type shares.
constexpr UWORD kThresholdMin = 0x5200, kThresholdMax = 0x9200;
// These limits bind the writes, while GetParamRange reports limits found through kRangeMap. Only
// the in and out gains are written with the limits of that map, so a change to one of these
// constants has to be weighed against the range the drivers are told.
constexpr UWORD kGainMin = 0x8000, kGainMax = 0x9200;
constexpr UWORD kAttackMin = 8801, kAttackMax = 32633;
constexpr UWORD kReleaseMin = 27996, kReleaseMax = 37541;
constexpr UWORD kDepthMin = 0x8000, kDepthMax = 0xBC00;
constexpr UWORD kHoldMin = 23832, kHoldMax = 39912;
constexpr UWORD kA76AttackMin = 43497, kA76AttackMax = 50305;
constexpr UWORD kA76ReleaseMin = 29661, kA76ReleaseMax = 38116;
constexpr UWORD kSignedGainMin = 28160, kSignedGainMax = 37376;
constexpr UWORD kDynaThresholdMin = 0x5C00, kDynaThresholdMax = 0x9200;
constexpr UWORD kDynaReleaseMin = 22038, kDynaReleaseMax = 36618;
// The limits from here on are for small numbers and states. A value above one of them is refused
// and the old one kept, where the word limits above clamp.
constexpr ULONG kMaxRatio = 40;
constexpr ULONG kMaxBusThreshold = 120;
constexpr ULONG kMaxOptoState = 2;
constexpr ULONG kMaxA76RatioState = 4;

// One field of a type's defaults.
struct sDefaultField {
    UBYTE mOffset;
    // True writes mValue as two bytes from mOffset on; false writes its low byte alone, leaving
    // the neighbour untouched.
    bool mWord;
    UWORD mValue;
};

// Types 8 to 10 take the blocks that a reset of the channel's compressor gives them.
// clang-format off
constexpr sDefaultField kDefaults0[] = {{W0, true, 0x4440}, {W2, true, 0x7A8E}, {W4, true, 0x7A00}, {W6, true, 0x8000}, {B23, false, 20}, {B28, false, 0}};
// Differs from the row for type 0 only in its first word, 0x553F against 0x4440; both types use
// the same fields.
constexpr sDefaultField kDefaults1[] = {{W0, true, 0x553F}, {W2, true, 0x7A8E}, {W4, true, 0x7A00}, {W6, true, 0x8000}, {B23, false, 20}, {B28, false, 0}};
constexpr sDefaultField kDefaults2[] = {{B23, false, 30}, {W4, true, 0x7200}, {W6, true, 0x8000}, {B24, false, 0}, {B25, false, 1}, {B26, false, 1}, {B27, false, 0}};
constexpr sDefaultField kDefaults3[] = {{B28, false, 1}, {B23, false, 20}, {W4, true, 0x7280}, {W6, true, 0x8000}};
constexpr sDefaultField kDefaults4[] = {{B23, false, 24}, {W4, true, 0x6EC0}, {W6, true, 0x8000}};
constexpr sDefaultField kDefaults5[] = {{W0, true, 0x6833}, {W2, true, 0x72D7}, {W4, true, 0x7900}, {W12, true, 0x9400}, {W14, true, 0x7A87}};
constexpr sDefaultField kDefaults6[] = {{W8, true, 0x8000}, {W10, true, 0x8000}, {W16, true, 1}, {W18, true, 0xBC6E}, {W20, true, 0x825F}, {B22, false, 1}};
constexpr sDefaultField kDefaults7[] = {{W2, true, 0x7A32}, {W4, true, 0x7600}, {W6, true, 0x8000}};
// The same offsets carry other scales from type to type: the first word is 30 here and 0x4440 for
// type 0. This is why a block can't simply be kept when its type changes.
constexpr sDefaultField kDefaults8[] = {{W0, true, 30}, {W2, true, 10}, {W6, true, 22}};
constexpr sDefaultField kDefaults9[] = {{W0, true, 0x8000}, {B2, false, 2}, {B3, false, 86}, {B4, false, 5}};
// A field that a row leaves out is zero after DefaultNVComp, which clears the block before it
// applies the row.
constexpr sDefaultField kDefaults10[] = {{W0, true, 50}, {W2, true, 50}, {W4, true, 0x7A33}, {W6, true, 0x8866}};
// clang-format on

constexpr std::span<const sDefaultField> kDefaults[NUMBER_OF_COMP_TYPES] = {
    kDefaults0, kDefaults1, kDefaults2, kDefaults3, kDefaults4,  kDefaults5,
    kDefaults6, kDefaults7, kDefaults8, kDefaults9, kDefaults10,
};

constexpr UWORD kDefaultSCFrequency = 0x4197;
constexpr UBYTE kDefaultSCFilterType = 11;
constexpr UWORD kDefaultParallelWet = 0x8000;
constexpr UWORD kResetWord8 = 0x8000;

// (compressor type, parameter) -> generic parameter type of its range.
struct sRangeMapping {
    // A row such as {2, 35, 53} gives parameter 35 of type 2 the limits of generic type 53. A pair
    // should appear once, since the search stops at the first match.
    UBYTE mType;
    UBYTE mParam;
    eParamType mParamType;
};

// clang-format off
constexpr sRangeMapping kRangeMap[] = {
    {0, 14, 48}, {0, 15, 50}, {0, 16, 52}, {0, 17, 58}, {0, 18, 59},
    {1, 14, 48}, {1, 15, 50}, {1, 16, 52}, {1, 17, 58}, {1, 18, 59}, {1, 48, 80}, {1, 49, 81},
    {2, 14, 48}, {2, 35, 53},
    {3, 14, 48}, {3, 15, 50}, {3, 35, 53},
    {4, 14, 48}, {4, 15, 50}, {4, 35, 53},
    {5, 24, 62}, {5, 25, 64}, {5, 26, 65}, {5, 27, 66}, {5, 28, 63},
    {6, 33, 55},
    {7, 14, 48}, {7, 15, 50}, {7, 35, 53}, {7, 37, 60}, {7, 38, 61},
    {8, 16, 68}, {8, 32, 67}, {8, 39, 67}, {8, 41, 69},
    {9, 14, 72}, {9, 15, 73}, {9, 16, 71}, {9, 17, 74}, {9, 18, 75},
    {10, 17, 78}, {10, 18, 79}, {10, 33, 77}, {10, 34, 76},
};
// clang-format on

constexpr const char* kParamNames[] = {
    "PARAM_COMP_IN",
    "PARAM_COMP_TYPE",
    "PARAM_COMP_THRESHOLD",
    "PARAM_COMP_RATIO",
    "PARAM_COMP_GAIN",
    "PARAM_COMP_ATTACK",
    "PARAM_COMP_RELEASE",
    "PARAM_COMP_KNEE",
    "PARAM_COMP_OPTO_ATTACK_STATE",
    "PARAM_COMP_OPTO_RECOVERY_STATE",
    "PARAM_COMP_OPTO_BURN",
    "PARAM_COMP_OPTO_TRANSIENT",
    "PARAM_COMP_DUCKER_ATTACK",
    "PARAM_COMP_DUCKER_RELEASE",
    "PARAM_COMP_DUCKER_THRESHOLD",
    "PARAM_COMP_DUCKER_DEPTH",
    "PARAM_COMP_DUCKER_HOLD",
    "PARAM_COMP_A76_RATIO_STATE",
    "PARAM_COMP_A76_ATTACK",
    "PARAM_COMP_A76_RELEASE",
    "PARAM_COMP_AB_STATE",
    "PARAM_COMP_IN_GAIN",
    "PARAM_COMP_OUT_GAIN",
    "PARAM_COMP_SIGNED_GAIN",
    "PARAM_COMP_DYNA_COMP_DETECTOR",
    "PARAM_COMP_DYNA_THRESH_IN_GAIN",
    "PARAM_COMP_DYNA_RELEASE",
    "PARAM_COMP_SCF_PARAM",
    "PARAM_COMP_LEVEL_AMP_LIMIT",
    "PARAM_COMP_LEVEL_AMP_PEAK",
    "PARAM_COMP_DISTRESSOR_DISTORTION",
    "PARAM_COMP_SC_SOURCE",
    "PARAM_COMP_SC_FILTER_FREQ",
    "PARAM_COMP_SC_FILTER_TYPE",
    "PARAM_COMP_SC_FILTER_IN",
    "PARAM_COMP_PARALLEL_IN",
    "PARAM_COMP_PARALLEL_DRY",
    "PARAM_COMP_PARALLEL_WET",
};
// Catches a name missing from or added to the table, but not two names swapped: the order must
// follow the parameter numbers, because ParamName indexes by the distance from PARAM_COMP_IN.
static_assert(std::size(kParamNames) == PARAM_COMP_PARALLEL_WET - PARAM_COMP_IN + 1);

// Takes the parameter numbers as one unbroken run. It also keeps the index in ParamName inside the
// table.
bool IsKnownParam(UBYTE param)
{
    return param >= PARAM_COMP_IN && param <= PARAM_COMP_PARALLEL_WET;
}

} // namespace

cCompRecipient::cCompRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels)
{
    // Prepared for CorrectSideChainFrequency, which fills in parameter, channel, mix and value
    // each time it sends.
    const UBYTE bytes[ParamMsg::kLength] = {DEST_COMP, DEST_COMP, 0, 0, 0, 0, 0};
    mMessage = cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
}

cCompRecipient::~cCompRecipient() = default;

cNVData* cCompRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

// The one place where reads, writes and range queries turn a channel into its block. Null, after a
// log line naming the operation, for a channel beyond the record; callers must test for it.
sNVComp* cCompRecipient::CompOf(UWORD channel, const char* operation) const
{
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cCompRecipient::%s Channel out of range:%d", operation, channel);
        return nullptr;
    }
    return &Record()->mData.mChannels[channel].mComp;
}

// A parameter outside the known run gets the first name, PARAM_COMP_IN, so the result is never
// null. PARAM_COMP_IN itself takes that same path, hence the strict comparison.
const char* cCompRecipient::ParamName(UBYTE param)
{
    return param > PARAM_COMP_IN && IsKnownParam(param) ? kParamNames[param - PARAM_COMP_IN] : kParamNames[0];
}

void cCompRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // A new model may change what every other parameter of the channel holds.
    ApplyModelParamMessage(message, source, PARAM_COMP_TYPE, DEST_COMP);
}

// Builds a complete block, not just the type's own fields: the compressor is switched out, and the
// side-chain filter and parallel settings return to their defaults. An unknown type is logged and
// leaves the block all zero, so its stored type is 0 and not the number passed in.
void cCompRecipient::DefaultNVComp(UBYTE type, sNVComp& block)
{
    // Must come first: the rows list only some fields, and the rest would otherwise keep bytes
    // that meant something else to the previous type.
    std::memset(&block, 0, sizeof block);
    if (type >= NUMBER_OF_COMP_TYPES) {
        LOG_ERROR("%s Unexpected CompType:%d", "DefaultNVComp", type);
        return;
    }
    for (const sDefaultField& field : kDefaults[type]) {
        if (field.mWord)
            SetWord(block, field.mOffset, field.mValue);
        else
            block.mUnion[field.mOffset] = static_cast<UBYTE>(field.mValue);
    }
    // The type is stored after the clearing, which would have wiped it.
    block.mType = type;
    block.mIn = 0;
    block.mSCFilterFrequency = kDefaultSCFrequency;
    block.mSCFilterType = kDefaultSCFilterType;
    block.mSCFilterIn = 0;
    block.mParallelWet = kDefaultParallelWet;
    block.mParallelDry = 0;
    block.mParallelIn = 0;
}

void cCompRecipient::ResetToDefaults()
{
    for (sNVChannel& channel : Record()->mData.mChannels) {
        DefaultNVComp(COMP_TYPE_MANUAL_RMS, channel.mComp);
        // Has to follow DefaultNVComp, which clears the whole block and would take this word with
        // it.
        SetWord(channel.mComp, W8, kResetWord8);
    }
}

// The quiet search, for callers to whom a missing pair is normal. Type 2 with parameter 35 gives
// 53 and true; type 2 with parameter 15 has no row, so paramType is set to 0 and the result is
// false.
bool cCompRecipient::FindUnitParam(UBYTE type, UBYTE param, eParamType& paramType)
{
    for (const sRangeMapping& mapping : kRangeMap) {
        if (mapping.mType == type && mapping.mParam == param) {
            paramType = mapping.mParamType;
            return true;
        }
    }
    paramType = 0;
    return false;
}

// The same search for callers to whom a missing pair is a fault: it is logged, and generic type 0
// is returned.
eParamType cCompRecipient::UnitParamFromCompTypeParam(UBYTE type, UBYTE param)
{
    eParamType paramType = 0;
    if (!FindUnitParam(type, param, paramType))
        LOG_ERROR("UnitParamFromCompTypeParam: No mapping found for CompType %d, CompParam %d", type, param);
    return paramType;
}

// The answer depends on the model the channel holds now: parameter 14 takes generic type 48 under
// type 0 and 72 under type 9. A range read before a change of model can't be relied on after it.
ULONG cCompRecipient::GetParamRange(UBYTE param, UBYTE, UWORD channel) const
{
    const sNVComp* block = CompOf(channel, "GetParamRange");
    if (!block)
        return 0;
    // Drivers ask for the range of every parameter a screen may show, whatever the channel's compressor
    // model: a model that lacks the parameter has the empty range, which is no fault.
    eParamType paramType = 0;
    FindUnitParam(block->mType, param, paramType);
    // The minimum goes in the low half and the maximum in the high half. The cast comes before the
    // shift so that the maximum is moved up within the wide type.
    return ULONG(GetParamTypeMin(paramType)) | ULONG(GetParamTypeMax(paramType)) << 32;
}

// False only for an unknown parameter or a channel beyond the record. A value refused by its
// limit, or a parameter that the channel's type does not take, changes nothing and still returns
// true.
bool cCompRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (!IsKnownParam(param)) {
        LOG_ERROR("cCompRecipient %s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
    sNVComp* block = CompOf(channel, "SetNVValueForParam");
    if (!block)
        return false;

    sNVComp& c = *block;
    const UBYTE t = c.mType;
    // For the fields of one byte. Limits are tested on the full value and not on this: a ratio of
    // 261 has the low byte 5 and would pass as a legal ratio.
    const UBYTE low = static_cast<UBYTE>(value);
    // A field in range of the parameter for this type, as the drivers are told it.
    auto inRange = [&](ULONG v) {
        // A value written for a model that lacks the parameter is a fault: said by the logging look-up.
        const eParamType paramType = UnitParamFromCompTypeParam(t, param);
        // Packed and unpacked in the same layout that GetParamRange returns, so the in and out
        // gains are clamped to the very limits a driver is told.
        const ULONG range = ULONG(GetParamTypeMin(paramType)) | ULONG(GetParamTypeMax(paramType)) << 32;
        return Clamp(v, static_cast<UWORD>(range & 0xFFFFFFFFu), static_cast<UWORD>(range >> 32));
    };

    switch (param) {
    case PARAM_COMP_IN:
        c.mIn = value != 0 ? 1 : 0;
        break;
    case PARAM_COMP_TYPE: {
        const UBYTE old = c.mType;
        c.mType = low;
        // The types up to manual RMS share their fields, so a change among them keeps the settings
        // and swaps the type alone. Each other write of a type rebuilds the block, even when the
        // number is the one already held: type 3 written over type 3 brings back the defaults of
        // type 3.
        const bool peakRmsSwap = old <= COMP_TYPE_MANUAL_RMS && low <= COMP_TYPE_MANUAL_RMS;
        if (!peakRmsSwap)
            DefaultNVComp(low, c);
        break;
    }
    case PARAM_COMP_THRESHOLD:
        // The bus type keeps its threshold as a byte of 0 to 120 and refuses more; the types up to
        // the ducker keep a word and clamp it. A type with neither ignores the write.
        if (t == COMP_TYPE_BUS) {
            if (value <= kMaxBusThreshold)
                c.mUnion[B3] = low;
            else
                LOG_ERROR("cCompRecipient::%s Bus Threshold out-of-range:%d", "SetNVValueForParam", int(value));
        } else if (t <= COMP_TYPE_DUCKER) {
            SetWord(c, W4, Clamp(value, kThresholdMin, kThresholdMax));
        }
        break;
    case PARAM_COMP_RATIO:
        // Refused ahead of the choice of field, so the limit of 40 holds for each type that has a
        // ratio; 41 leaves the old ratio standing.
        if (value > kMaxRatio)
            break;
        if (t <= COMP_TYPE_16_VU)
            c.mUnion[B23] = low;
        else if (t == COMP_TYPE_BUS)
            c.mUnion[B2] = low;
        else if (t == COMP_TYPE_DISTRESSOR)
            c.mUnion[B8] = low;
        break;
    case PARAM_COMP_GAIN:
        // The bus type stores its word without clamping and the level amp a single byte. The
        // remaining types share W6, which for the distressor is also the field behind
        // PARAM_COMP_OUT_GAIN.
        if (t == COMP_TYPE_BUS)
            SetWord(c, W0, static_cast<UWORD>(value));
        else if (t == COMP_TYPE_LEVEL_AMP)
            c.mUnion[B0] = low;
        else
            SetWord(c, W6, Clamp(value, kGainMin, kGainMax));
        break;
    case PARAM_COMP_ATTACK:
        // The field and scale both follow the type: a byte for opto and bus, a small number held
        // in a word for the distressor, and a clamped word for the rest. GetNVValueForParam must
        // choose the same fields.
        if (t == COMP_TYPE_OPTO)
            c.mUnion[B24] = low;
        else if (t == COMP_TYPE_BUS)
            c.mUnion[B4] = low;
        else if (t == COMP_TYPE_DISTRESSOR)
            SetWord(c, W0, low);
        else
            SetWord(c, W0, Clamp(value, kAttackMin, kAttackMax));
        break;
    case PARAM_COMP_RELEASE:
        if (t == COMP_TYPE_DISTRESSOR)
            SetWord(c, W2, low);
        else if (t == COMP_TYPE_BUS)
            c.mUnion[B5] = low;
        else
            SetWord(c, W2, Clamp(value, kReleaseMin, kReleaseMax));
        break;
    case PARAM_COMP_KNEE:
        if (IsType(t, {COMP_TYPE_MANUAL_PEAK, COMP_TYPE_MANUAL_RMS, COMP_TYPE_16T}))
            c.mUnion[B28] = low;
        break;
    case PARAM_COMP_OPTO_ATTACK_STATE:
        // Shares B24 with PARAM_COMP_ATTACK of the opto type, so a write of either shows up in the
        // other. States above 2 are dropped.
        if (value <= kMaxOptoState)
            c.mUnion[B24] = low;
        break;
    case PARAM_COMP_OPTO_RECOVERY_STATE:
        if (value <= kMaxOptoState)
            c.mUnion[B25] = low;
        break;
    case PARAM_COMP_OPTO_BURN:
        c.mUnion[B27] = low;
        break;
    case PARAM_COMP_OPTO_TRANSIENT:
        c.mUnion[B26] = low;
        break;
    case PARAM_COMP_DUCKER_ATTACK:
        // The same word and limits as the general attack, so both parameters read back whichever
        // was written last; the ducker's release and threshold likewise share theirs.
        SetWord(c, W0, Clamp(value, kAttackMin, kAttackMax));
        break;
    case PARAM_COMP_DUCKER_RELEASE:
        SetWord(c, W2, Clamp(value, kReleaseMin, kReleaseMax));
        break;
    case PARAM_COMP_DUCKER_THRESHOLD:
        SetWord(c, W4, Clamp(value, kThresholdMin, kThresholdMax));
        break;
    case PARAM_COMP_DUCKER_DEPTH:
        SetWord(c, W12, Clamp(value, kDepthMin, kDepthMax));
        break;
    case PARAM_COMP_DUCKER_HOLD:
        SetWord(c, W14, Clamp(value, kHoldMin, kHoldMax));
        break;
    case PARAM_COMP_A76_RATIO_STATE:
        if (value <= kMaxA76RatioState)
            SetWord(c, W16, static_cast<UWORD>(value));
        break;
    case PARAM_COMP_A76_ATTACK:
        SetWord(c, W18, Clamp(value, kA76AttackMin, kA76AttackMax));
        break;
    case PARAM_COMP_A76_RELEASE:
        SetWord(c, W20, Clamp(value, kA76ReleaseMin, kA76ReleaseMax));
        break;
    case PARAM_COMP_AB_STATE:
        // B5 is the release for the bus type and B22 the detector of
        // PARAM_COMP_DYNA_COMP_DETECTOR: the bytes are reused, and only the type tells what one
        // means.
        if (t == COMP_TYPE_LEVEL_AMP)
            c.mUnion[B5] = low;
        else if (t == COMP_TYPE_AMPLIFIER_76)
            c.mUnion[B22] = low;
        break;
    case PARAM_COMP_IN_GAIN:
        // Only these two types have an input gain, each in a word of its own. The type is settled
        // before inRange runs, because that look-up logs a pair with no row.
        if (t == COMP_TYPE_DISTRESSOR)
            SetWord(c, W4, inRange(value));
        else if (t == COMP_TYPE_AMPLIFIER_76)
            SetWord(c, W8, inRange(value));
        else
            LOG_ERROR("cCompRecipient %s Unhandled COMP TYPE for IN GAIN:%d", "SetNVValueForParam", t);
        break;
    case PARAM_COMP_OUT_GAIN:
        if (t == COMP_TYPE_DISTRESSOR)
            SetWord(c, W6, inRange(value));
        else if (t == COMP_TYPE_AMPLIFIER_76)
            SetWord(c, W10, inRange(value));
        else
            LOG_ERROR("cCompRecipient %s Unhandled COMP TYPE for OUT GAIN:%d", "SetNVValueForParam", t);
        break;
    case PARAM_COMP_SIGNED_GAIN:
        // The same word as PARAM_COMP_GAIN but with a lower floor: 30000 is stored as it is here,
        // while PARAM_COMP_GAIN would raise it to 0x8000, which is 32768. The ceiling of 37376 is
        // the same 0x9200.
        if (IsType(t, {COMP_TYPE_OPTO, COMP_TYPE_16T, COMP_TYPE_16_VU, COMP_TYPE_DYNA_COMP}))
            SetWord(c, W6, Clamp(value, kSignedGainMin, kSignedGainMax));
        break;
    case PARAM_COMP_DYNA_COMP_DETECTOR:
        c.mUnion[B22] = low;
        break;
    case PARAM_COMP_DYNA_THRESH_IN_GAIN:
        // W4 again, the general threshold's word, but with a floor of 0x5C00 in place of 0x5200.
        SetWord(c, W4, Clamp(value, kDynaThresholdMin, kDynaThresholdMax));
        break;
    case PARAM_COMP_DYNA_RELEASE:
        SetWord(c, W2, Clamp(value, kDynaReleaseMin, kDynaReleaseMax));
        break;
    case PARAM_COMP_SCF_PARAM:
        c.mUnion[t == COMP_TYPE_DISTRESSOR ? B10 : B6] = low;
        break;
    case PARAM_COMP_LEVEL_AMP_LIMIT:
        c.mUnion[B4] = low;
        break;
    case PARAM_COMP_LEVEL_AMP_PEAK:
        c.mUnion[B2] = low;
        break;
    case PARAM_COMP_DISTRESSOR_DISTORTION:
        c.mUnion[B9] = low;
        break;
    case PARAM_COMP_SC_SOURCE:
        break; // a routing; nothing of it is stored here
    case PARAM_COMP_SC_FILTER_FREQ:
        c.mSCFilterFrequency = static_cast<UWORD>(value);
        break;
    case PARAM_COMP_SC_FILTER_TYPE:
        // The new type is stored first because CorrectSideChainFrequency reads it from the block
        // to decide which frequencies are allowed.
        c.mSCFilterType = low;
        CorrectSideChainFrequency(c, static_cast<UBYTE>(channel));
        break;
    case PARAM_COMP_SC_FILTER_IN:
        c.mSCFilterIn = low;
        break;
    case PARAM_COMP_PARALLEL_IN:
        c.mParallelIn = low;
        break;
    case PARAM_COMP_PARALLEL_DRY:
        c.mParallelDry = static_cast<UWORD>(value);
        break;
    case PARAM_COMP_PARALLEL_WET:
        c.mParallelWet = static_cast<UWORD>(value);
        break;
    default:
        break;
    }
    return true;
}

bool cCompRecipient::HasValueForParam(UWORD channel, UBYTE, UBYTE param) const
{
    // A channel beyond the record, or a parameter unknown here, is for the read to report.
    if (channel >= NVImage::kNumChannels || !IsKnownParam(param))
        return true;
    // The same test that GetNVValueForParam makes, without the log line: a false here tells the
    // caller that the read would be reported as not valid and give 0.
    return TypeHasParam(Record()->mData.mChannels[channel].mComp.mType, param);
}

// Logs and yields 0 in one step, so that a read can end with a single return.
ULONG cCompRecipient::NotValid(UBYTE param, UBYTE type) const
{
    LOG_ERROR("cCompRecipient::%s Param:%d not valid for this type: %d", "GetNVValueForParam", param, type);
    return 0;
}

ULONG cCompRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (!IsKnownParam(param) || param == PARAM_COMP_SC_SOURCE) {
        LOG_ERROR("cCompRecipient::%s default! Unhandled Param:%d", "GetNVValueForParam", param);
        // Looked up directly and not through CompOf, so a bad channel adds no second complaint
        // about its range; the type is then given as 0.
        const sNVComp* block = channel < NVImage::kNumChannels ? &Record()->mData.mChannels[channel].mComp : nullptr;
        return NotValid(param, block ? block->mType : 0);
    }
    const sNVComp* block = CompOf(channel, "GetNVValueForParam");
    if (!block)
        return 0;

    const sNVComp& c = *block;
    const UBYTE t = c.mType;
    // Past this point the threshold, ratio and knee reads can take the type as one that has them,
    // which is why their last alternative needs no check of its own.
    if (!TypeHasParam(t, param))
        return NotValid(param, t);
    switch (param) {
    case PARAM_COMP_IN:
        return c.mIn;
    case PARAM_COMP_TYPE:
        return c.mType;
    case PARAM_COMP_THRESHOLD:
        return t == COMP_TYPE_BUS ? c.mUnion[B3] : Word(c, W4);
    case PARAM_COMP_RATIO:
        if (t == COMP_TYPE_BUS)
            return c.mUnion[B2];
        // What is left after bus and distressor are the types up to COMP_TYPE_16_VU, which keep
        // their ratio in B23.
        return t == COMP_TYPE_DISTRESSOR ? c.mUnion[B8] : c.mUnion[B23];
    case PARAM_COMP_GAIN:
        if (t == COMP_TYPE_BUS)
            return Word(c, W0);
        return t == COMP_TYPE_LEVEL_AMP ? c.mUnion[B0] : Word(c, W6);
    case PARAM_COMP_ATTACK:
        if (t == COMP_TYPE_OPTO)
            return c.mUnion[B24];
        // The distressor was written as a low byte into a whole word, so reading the word gives
        // the same number back.
        return t == COMP_TYPE_BUS ? c.mUnion[B4] : Word(c, W0);
    case PARAM_COMP_RELEASE:
        return t == COMP_TYPE_BUS ? c.mUnion[B5] : Word(c, W2);
    case PARAM_COMP_KNEE:
        return c.mUnion[B28];
    case PARAM_COMP_OPTO_ATTACK_STATE:
        return c.mUnion[B24];
    case PARAM_COMP_OPTO_RECOVERY_STATE:
        return c.mUnion[B25];
    case PARAM_COMP_OPTO_BURN:
        return c.mUnion[B27];
    case PARAM_COMP_OPTO_TRANSIENT:
        return c.mUnion[B26];
    case PARAM_COMP_DUCKER_ATTACK:
        return Word(c, W0);
    case PARAM_COMP_DUCKER_RELEASE:
        return Word(c, W2);
    case PARAM_COMP_DUCKER_THRESHOLD:
        return Word(c, W4);
    case PARAM_COMP_DUCKER_DEPTH:
        return Word(c, W12);
    case PARAM_COMP_DUCKER_HOLD:
        return Word(c, W14);
    case PARAM_COMP_A76_RATIO_STATE:
        return Word(c, W16);
    case PARAM_COMP_A76_ATTACK:
        return Word(c, W18);
    case PARAM_COMP_A76_RELEASE:
        return Word(c, W20);
    case PARAM_COMP_AB_STATE:
        if (t == COMP_TYPE_AMPLIFIER_76)
            return c.mUnion[B22];
        if (t == COMP_TYPE_LEVEL_AMP)
            return c.mUnion[B5];
        return Word(c, t == COMP_TYPE_DISTRESSOR ? W4 : W8);
    case PARAM_COMP_IN_GAIN:
        return Word(c, t == COMP_TYPE_DISTRESSOR ? W4 : W8);
    case PARAM_COMP_OUT_GAIN:
        return Word(c, t == COMP_TYPE_DISTRESSOR ? W6 : W10);
    case PARAM_COMP_SIGNED_GAIN:
        // TypeHasParam lets this parameter through for each type, so a type without a signed gain
        // reads 0 here with no log line. SignedGainOf tells the two cases apart.
        return IsType(t, {COMP_TYPE_OPTO, COMP_TYPE_16T, COMP_TYPE_16_VU, COMP_TYPE_DYNA_COMP}) ? Word(c, W6) : 0;
    case PARAM_COMP_DYNA_COMP_DETECTOR:
        return c.mUnion[B22];
    case PARAM_COMP_DYNA_THRESH_IN_GAIN:
        return Word(c, W4);
    case PARAM_COMP_DYNA_RELEASE:
        return Word(c, W2);
    case PARAM_COMP_SCF_PARAM:
        // Must pick the byte by the same condition as the write, or the distressor would read back
        // another field.
        return c.mUnion[t == COMP_TYPE_DISTRESSOR ? B10 : B6];
    case PARAM_COMP_LEVEL_AMP_LIMIT:
        return c.mUnion[B4];
    case PARAM_COMP_LEVEL_AMP_PEAK:
        return c.mUnion[B2];
    case PARAM_COMP_DISTRESSOR_DISTORTION:
        return c.mUnion[B9];
    case PARAM_COMP_SC_FILTER_FREQ:
        return c.mSCFilterFrequency;
    case PARAM_COMP_SC_FILTER_TYPE:
        return c.mSCFilterType;
    case PARAM_COMP_SC_FILTER_IN:
        return c.mSCFilterIn;
    case PARAM_COMP_PARALLEL_IN:
        return c.mParallelIn;
    case PARAM_COMP_PARALLEL_DRY:
        return c.mParallelDry;
    case PARAM_COMP_PARALLEL_WET:
        return c.mParallelWet;
    default:
        return 0;
    }
}

// Run after a change of filter type, which may leave the stored frequency outside what the new
// type allows. When ClampFrequency returns false, neither the record nor the subscribers are
// touched.
void cCompRecipient::CorrectSideChainFrequency(sNVComp& block, UBYTE channel)
{
    UWORD frequency = block.mSCFilterFrequency;
    if (!SideChainFilter::ClampFrequency(block.mSCFilterType, frequency))
        return;
    // Stored before the subscribers are told, so one that reads the record while being informed
    // finds the corrected frequency. They need this separate message because the one being handled
    // carries only the filter type.
    block.mSCFilterFrequency = frequency;
    mMessage.Put(ParamMsg::kParam, PARAM_COMP_SC_FILTER_FREQ);
    mMessage.Put(ParamMsg::kChannel, channel);
    mMessage.Put(ParamMsg::kMix, 0);
    // Low byte first, as in the union: 0x4197 goes out as 0x97, then 0x41.
    mMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(frequency));
    mMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(frequency >> 8));
    InformSubscribers(PARAM_COMP_SC_FILTER_FREQ, channel, mMessage, nullptr);
}

// Works on a bare block, without a recipient or a log line. The bus type gives no value here
// although PARAM_COMP_THRESHOLD reads one for it: its 0 to 120 byte is on another scale than the
// words returned here.
std::optional<UWORD> cCompRecipient::ThresholdOf(const sNVComp& block)
{
    if (block.mType <= COMP_TYPE_DUCKER)
        return Word(block, W4);
    return std::nullopt;
}

// Picks the same fields as the ratio read in GetNVValueForParam, so the two must change together.
// No value means the type has no ratio, which a plain 0 could not say.
std::optional<UBYTE> cCompRecipient::RatioOf(const sNVComp& block)
{
    if (block.mType <= COMP_TYPE_16_VU)
        return block.mUnion[B23];
    if (block.mType == COMP_TYPE_BUS)
        return block.mUnion[B2];
    if (block.mType == COMP_TYPE_DISTRESSOR)
        return block.mUnion[B8];
    return std::nullopt;
}

// The list of types must match the one in the write and in the read of PARAM_COMP_SIGNED_GAIN.
std::optional<UWORD> cCompRecipient::SignedGainOf(const sNVComp& block)
{
    if (IsType(block.mType, {COMP_TYPE_OPTO, COMP_TYPE_16T, COMP_TYPE_16_VU, COMP_TYPE_DYNA_COMP}))
        return Word(block, W6);
    return std::nullopt;
}

// The same three types that TypeHasParam allows for the knee; others get no value even though B28
// still holds a byte.
std::optional<UBYTE> cCompRecipient::KneeOf(const sNVComp& block)
{
    if (IsType(block.mType, {COMP_TYPE_MANUAL_PEAK, COMP_TYPE_MANUAL_RMS, COMP_TYPE_16T}))
        return block.mUnion[B28];
    return std::nullopt;
}
