// Copy masks: the masks by copy kind and channel kind, and copy and comparison under a mask.
#include "NVCopyHelper.h"

#include "ChannelConfigTable.h"

#include <QMutex>

#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Turns a copy kind or a channel kind into a 64-bit mask of field groups, and copies or compares
// channel records and mix sends group by group under such a mask. A caller takes a mask from
// MaskForCopyType or MaskForChannel, or builds one from the eCopyMaskBit values, and passes it to
// the copy and comparison methods, which test each group with Has. A group whose bit is clear is
// left alone by a copy and skipped by a comparison. The helper holds no data between calls; the
// mutex guards just the creation and deletion of the single instance.
QMutex gInstanceMutex;
cNVCopyHelper* gInstance = nullptr;

constexpr std::uint64_t kPEQBandBits = 0x1E0000; // bits 17 to 20
// The position here is also the index into mSourceRoutes. A table is needed because the mask bits
// are not consecutive: routes 0 to 3 use bits 5, 6, 8 and 9.
constexpr unsigned kRouteBits[] = {COPY_SOURCE_ROUTE_0, COPY_SOURCE_ROUTE_1, COPY_SOURCE_ROUTE_2, COPY_SOURCE_ROUTE_3};

bool Has(std::uint64_t mask, unsigned bit)
{
    return (mask & CopyBit(bit)) != 0;
}

// Capability bits of a channel kind and the mask bits they give.
struct sFeatureBits {
    unsigned mFeature;
    std::uint64_t mMaskBits;
};
// Feature 3 has no entry and adds nothing. No entry gives the low pass, route, DCA or mute group
// bits either, so a mask from MaskForChannel lacks them.
constexpr sFeatureBits kFeatureBits[] = {
    {0, CopyBit(COPY_PREAMP_ENTRY)},
    {1, CopyBit(COPY_GEQ)},
    {2, CopyBit(COPY_PEQ) | kPEQBandBits},
    {4, CopyBit(COPY_PREAMP)},
    {5, CopyBit(COPY_TRIM) | CopyBit(COPY_FLAG_0)},
    {6, CopyBit(COPY_PREAMP_MODEL)},
    {7, CopyBit(COPY_HIGH_PASS)},
    {8, CopyBit(COPY_GATE_SIDE) | CopyBit(COPY_GATE)},
    {9, CopyBit(COPY_COMP_SIDE_CHAIN) | CopyBit(COPY_COMP)},
    {10, CopyBit(COPY_DELAY)},
};

// Masks of the copy kinds that name fixed bits (kind 2 and 17 are built apart).
std::uint64_t FixedKindMask(unsigned kind)
{
    switch (kind) {
    case 1:
        return CopyBit(COPY_PREAMP_ENTRY);
    case 3:
        return CopyBit(COPY_PREAMP_MODEL);
    case 4:
        return CopyBit(COPY_HIGH_PASS);
    case 5:
        return CopyBit(COPY_GATE);
    case 6:
        return CopyBit(COPY_GATE_SIDE);
    case 7:
        return CopyBit(COPY_GATE_SIDE) | CopyBit(COPY_GATE);
    case 9:
    case 10:
    case 11:
    case 12:
        // Kinds 9 to 12 select PEQ bands 1 to 4: kind 11 gives bit 17 + 11 - 9 = 19, the third
        // band.
        return CopyBit(COPY_PEQ_BAND_1 + kind - 9);
    case 13:
        return CopyBit(COPY_GEQ);
    case 14:
        return CopyBit(COPY_COMP);
    case 15:
        return CopyBit(COPY_COMP_SIDE_CHAIN);
    case 16:
        return CopyBit(COPY_COMP_SIDE_CHAIN) | CopyBit(COPY_COMP);
    default:
        // An unknown kind gives an empty mask, under which a copy changes nothing and a comparison
        // answers equal.
        return 0;
    }
}

// Copies up to the first zero and clears the rest of the field, so the tail of a longer old name
// does not stay behind. A name that fills the field ends up without a terminator.
void CopyName(const UBYTE (&source)[NVImage::kNameLength], UBYTE (&dest)[NVImage::kNameLength])
{
    std::size_t i = 0;
    for (; i < NVImage::kNameLength && source[i] != 0; ++i)
        dest[i] = source[i];
    for (; i < NVImage::kNameLength; ++i)
        dest[i] = 0;
}

// The comparison ends at the first zero or at the field length, so bytes after a terminator do not
// count and a name without one is not read past its end.
bool NamesEqual(const UBYTE (&a)[NVImage::kNameLength], const UBYTE (&b)[NVImage::kNameLength])
{
    return std::strncmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), NVImage::kNameLength) == 0;
}

// Replaces one bit and keeps the other seven of dest: with dest 0x06, source 0x01 and bit 0 the
// result is 0x07.
void CopyFlagBit(UBYTE source, UBYTE& dest, unsigned bit)
{
    const UBYTE flag = static_cast<UBYTE>(1u << bit);
    dest = static_cast<UBYTE>((dest & ~flag) | (source & flag));
}

// XOR leaves a 1 where the bytes differ, so testing the single bit ignores differences elsewhere
// in the byte.
bool FlagBitEqual(UBYTE a, UBYTE b, unsigned bit)
{
    return ((a ^ b) & (1u << bit)) == 0;
}

// The flag byte takes no part: routes that differ just there count as equal, although CopyChannel
// copies the whole route with it.
bool RoutesEqual(const sNVRouting& a, const sNVRouting& b)
{
    return a.mIndex == b.mIndex && a.mType == b.mType;
}

// A colour whose flag byte is 0 matches every other colour; the values are compared just when both
// flag bytes are nonzero.
bool ColoursEqual(const sNVColour& a, const sNVColour& b)
{
    return a.mFlags == 0 || b.mFlags == 0 || a.mValue == b.mValue;
}

bool BandsEqual(const sNVPEQBand& a, const sNVPEQBand& b)
{
    return a.mGain == b.mGain && a.mFrequency == b.mFrequency && a.mWidth == b.mWidth && a.mType == b.mType;
}

// mByte80 selects the model. Two records of type 0 are equal once mByte81 agrees, whatever their
// other values hold, while a type other than 0 and 2 counts as different even from an identical
// record.
bool PreampModelsEqual(const sNVPreampModel& a, const sNVPreampModel& b)
{
    const UBYTE type = a.mByte80;
    if (type != b.mByte80 || a.mByte81 != b.mByte81)
        return false;
    if (type == 0)
        return true;
    // Only the model of type 2 is compared further; its six bytes are those from image 63 on.
    return type == 2 && std::memcmp(a.mValues, b.mValues, sizeof a.mValues) == 0 &&
           std::memcmp(a.mBytes + 1, b.mBytes + 1, 6) == 0;
}

// Answers equal just for two gates of type 0; a gate of another type counts as different even from
// an identical one. mValue, mByte118 and mByte119 are left out here because COPY_GATE_SIDE
// compares them.
bool GatesEqual(const sNVGate& a, const sNVGate& b)
{
    return a.mType == 0 && b.mType == 0 && std::memcmp(a.mValues, b.mValues, sizeof a.mValues) == 0 && a.mIn == b.mIn;
}

// A nonzero mByte on either side makes the two count as different, without a look at the bands.
bool PEQsEqual(const sNVPEQ& a, const sNVPEQ& b)
{
    if (a.mByte != 0 || b.mByte != 0 || a.mIn != b.mIn)
        return false;
    for (std::size_t band = 0; band < NVImage::kNumPEQBands; ++band)
        if (!BandsEqual(a.mBands[band], b.mBands[band]))
            return false;
    return true;
}

// Bands past the first 28 and types from 4 up lie outside the comparison: a difference in a later
// band goes unnoticed, and two GEQs of type 4 or more count as different.
constexpr std::size_t kComparedGEQBands = 28;
constexpr UBYTE kComparedGEQTypes = 4;

bool GEQsEqual(const sNVGEQ& a, const sNVGEQ& b)
{
    return a.mType == b.mType && a.mType < kComparedGEQTypes && a.mIn == b.mIn &&
           std::memcmp(a.mBands, b.mBands, kComparedGEQBands * sizeof a.mBands[0]) == 0;
}

// The union fields compared for each compressor type: offset and width.
struct sCompField {
    // Counted in bytes from the start of mUnion.
    UBYTE mOffset;
    UBYTE mWidth;
};
struct sCompFields {
    sCompField mFields[7];
    // Needed because unused entries are zero-filled and would otherwise read as a field at offset
    // 0.
    std::size_t mCount;
};
// The row number is the compressor type, so rows must stay in type order. Type 4, for example,
// compares two bytes at 4, two at 6 and one at 23, and ignores the rest of the union.
constexpr sCompFields kCompFieldsByType[] = {
    {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {23, 1}, {28, 1}}, 6},            // 0
    {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {23, 1}, {28, 1}}, 6},            // 1
    {{{4, 2}, {6, 2}, {23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 1}}, 7}, // 2
    {{{4, 2}, {6, 2}, {23, 1}, {28, 1}}, 4},                            // 3
    {{{4, 2}, {6, 2}, {23, 1}}, 3},                                     // 4
    {{{0, 2}, {2, 2}, {4, 2}, {12, 2}, {14, 2}}, 5},                    // 5
    {{{8, 2}, {10, 2}, {16, 2}, {18, 2}, {20, 2}, {22, 1}}, 6},         // 6
    {{{2, 2}, {4, 2}, {6, 2}, {22, 1}}, 4},                             // 7
};

// Compares the union bytes that the type uses, so leftovers from another type do not count. The
// parallel fields and the side chain filter are not looked at; COPY_COMP_SIDE_CHAIN covers the
// latter.
bool CompsEqual(const sNVComp& a, const sNVComp& b)
{
    // The types are known to be equal by the time the range is tested, so one test protects the
    // table lookup for both. Types past the last row count as different.
    if (a.mType != b.mType || a.mIn != b.mIn || a.mType >= std::size(kCompFieldsByType))
        return false;
    const sCompFields& fields = kCompFieldsByType[a.mType];
    for (std::size_t i = 0; i < fields.mCount; ++i) {
        const sCompField& field = fields.mFields[i];
        if (std::memcmp(a.mUnion + field.mOffset, b.mUnion + field.mOffset, field.mWidth) != 0)
            return false;
    }
    return true;
}

bool CompSideChainsEqual(const sNVComp& a, const sNVComp& b)
{
    return a.mSCFilterFrequency == b.mSCFilterFrequency && a.mSCFilterType == b.mSCFilterType &&
           a.mSCFilterIn == b.mSCFilterIn;
}

} // namespace

// The lock covers both the test and the creation, so two threads cannot each make an instance. The
// pointer handed out is good until Release is called.
cNVCopyHelper* cNVCopyHelper::Instance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance)
        gInstance = new cNVCopyHelper();
    return gInstance;
}

// Clearing the pointer lets a later Instance call create a new helper. Pointers obtained earlier
// dangle from here on, so nothing may still be using them.
void cNVCopyHelper::Release()
{
    QMutexLocker lock(&gInstanceMutex);
    delete gInstance;
    gInstance = nullptr;
}

// The three include flags act on kind 2 alone and peqWithHighPass on kind 8 alone; the other kinds
// ignore all four.
std::uint64_t cNVCopyHelper::MaskForCopyType(unsigned kind, bool includePreamp, bool includeName, bool includeColour,
                                             bool peqWithHighPass) const
{
    switch (kind) {
    case 2: {
        // The base mask has no name, colour or preamp entry bit, so these move just on request.
        // Routes, DCA membership and mute group membership are not part of this kind at all.
        std::uint64_t mask = kChannelMask;
        if (includePreamp)
            mask |= CopyBit(COPY_PREAMP_ENTRY);
        if (includeName)
            mask |= CopyBit(COPY_NAME);
        if (includeColour)
            mask |= CopyBit(COPY_COLOUR);
        return mask;
    }
    case 8:
        // Without the high pass the mask is 0x10000; with it, bit 12 joins bit 16 and gives
        // 0x11000.
        return CopyBit(COPY_PEQ) | (peqWithHighPass ? CopyBit(COPY_HIGH_PASS) : 0);
    case 17:
        return kGangMask;
    default:
        return FixedKindMask(kind);
    }
}

// Name and colour are granted to every channel, and the table adds the rest. Features 1 and 10
// alone, for example, add bits 21 and 24 and give 0x1200006.
std::uint64_t cNVCopyHelper::MaskForChannel(unsigned channel) const
{
    const std::uint32_t kind = ChannelKind(channel);
    // A kind outside the table gets no features, so its mask holds just name and colour.
    const std::uint32_t features = kind < kNumChannelKinds ? ChannelKindFlags[kind] : 0;
    std::uint64_t mask = CopyBit(COPY_NAME) | CopyBit(COPY_COLOUR);
    for (const sFeatureBits& entry : kFeatureBits)
        if (features & (1u << entry.mFeature))
            mask |= entry.mMaskBits;
    return mask;
}

// The preamp entry belongs to a socket and not to the channel record, so CopyChannel does not
// handle its bit and callers must make this call as well.
void cNVCopyHelper::CopyWord(const sNVSocketPreamp& source, sNVSocketPreamp& dest, std::uint64_t mask) const
{
    if (Has(mask, COPY_PREAMP_ENTRY))
        dest = source;
}

// Copies each selected group from source and leaves the rest of dest as it was. It neither checks
// the mask against the channel's kind nor looks at bit 0 or the send bits.
void cNVCopyHelper::CopyChannel(const sNVChannel& source, sNVChannel& dest, std::uint64_t mask) const
{
    if (Has(mask, COPY_NAME))
        CopyName(source.mName, dest.mName);
    if (Has(mask, COPY_COLOUR))
        dest.mColour = source.mColour;
    if (Has(mask, COPY_DCA_MASK))
        dest.mDCAMask = source.mDCAMask;
    if (Has(mask, COPY_MUTE_GROUP_MASK))
        dest.mMuteGroupMask = source.mMuteGroupMask;
    for (std::size_t route = 0; route < std::size(kRouteBits); ++route)
        if (Has(mask, kRouteBits[route]))
            dest.mSourceRoutes[route] = source.mSourceRoutes[route];
    if (Has(mask, COPY_PREAMP)) {
        dest.mPreamp.mStereoWidth = source.mPreamp.mStereoWidth;
        dest.mPreamp.mStereoMode = source.mPreamp.mStereoMode;
    }
    if (Has(mask, COPY_PREAMP_MODEL))
        dest.mPreampModel = source.mPreampModel;
    // High pass and low pass share one struct, so each is copied field by field; assigning
    // mFilters would carry the other filter along.
    if (Has(mask, COPY_HIGH_PASS)) {
        dest.mFilters.mHPFFrequency = source.mFilters.mHPFFrequency;
        dest.mFilters.mHPFByte = source.mFilters.mHPFByte;
        dest.mFilters.mHPFIn = source.mFilters.mHPFIn;
    }
    if (Has(mask, COPY_LOW_PASS)) {
        dest.mFilters.mLPFFrequency = source.mFilters.mLPFFrequency;
        dest.mFilters.mLPFByte = source.mFilters.mLPFByte;
        dest.mFilters.mLPFIn = source.mFilters.mLPFIn;
    }
    if (Has(mask, COPY_GATE_SIDE)) {
        dest.mGate.mValue = source.mGate.mValue;
        dest.mGate.mByte118 = source.mGate.mByte118;
        dest.mGate.mByte119 = source.mGate.mByte119;
    }
    // The whole struct is assigned, including the three side fields, so COPY_GATE_SIDE makes a
    // difference just when this bit is clear.
    if (Has(mask, COPY_GATE))
        dest.mGate = source.mGate;
    if (Has(mask, COPY_PEQ)) {
        dest.mPEQ = source.mPEQ;
    } else {
        // Single bands are looked at when the whole PEQ is not selected. They leave mIn and mByte
        // of dest unchanged.
        for (std::size_t band = 0; band < NVImage::kNumPEQBands; ++band)
            if (Has(mask, COPY_PEQ_BAND_1 + static_cast<unsigned>(band)))
                dest.mPEQ.mBands[band] = source.mPEQ.mBands[band];
    }
    if (Has(mask, COPY_GEQ))
        dest.mGEQ = source.mGEQ;
    if (Has(mask, COPY_COMP_SIDE_CHAIN)) {
        dest.mComp.mSCFilterFrequency = source.mComp.mSCFilterFrequency;
        dest.mComp.mSCFilterType = source.mComp.mSCFilterType;
        dest.mComp.mSCFilterIn = source.mComp.mSCFilterIn;
    }
    // As with the gate, this takes in the side chain filter fields, along with the parallel
    // fields.
    if (Has(mask, COPY_COMP))
        dest.mComp = source.mComp;
    if (Has(mask, COPY_DELAY))
        dest.mDelay = source.mDelay;
    if (Has(mask, COPY_TRIM))
        dest.mTrim = source.mTrim;
    if (Has(mask, COPY_MIXER_VALUE))
        dest.mMixerValue = source.mMixerValue;
    if (Has(mask, COPY_SIGGEN_IN))
        dest.mSigGenIn = source.mSigGenIn;
    if (Has(mask, COPY_ROUTING_BYTE))
        dest.mRoutingByte = source.mRoutingByte;
    // The flags share one byte but have separate mask bits, so each is merged on its own and bits
    // 3 to 7 of dest stay as they are.
    if (Has(mask, COPY_FLAG_0))
        CopyFlagBit(source.mFlags, dest.mFlags, 0);
    if (Has(mask, COPY_FLAG_1))
        CopyFlagBit(source.mFlags, dest.mFlags, 1);
    if (Has(mask, COPY_MIXER_BYTE_328))
        dest.mMixerByte328 = source.mMixerByte328;
    if (Has(mask, COPY_MIXER_BYTE_329))
        dest.mMixerByte329 = source.mMixerByte329;
    if (Has(mask, COPY_FLAG_2))
        CopyFlagBit(source.mFlags, dest.mFlags, 2);
}

// Uses bits 34 to 37, which kChannelMask and kGangMask do not contain; under either of those
// nothing is copied.
void cNVCopyHelper::CopyMixSend(const sNVMixSend& source, sNVMixSend& dest, std::uint64_t mask) const
{
    if (Has(mask, COPY_SEND_LEVEL))
        dest.mLevel = source.mLevel;
    if (Has(mask, COPY_SEND_PAN))
        dest.mPan = source.mPan;
    if (Has(mask, COPY_SEND_FLAG_0))
        CopyFlagBit(source.mFlags, dest.mFlags, 0);
    if (Has(mask, COPY_SEND_FLAG_1))
        CopyFlagBit(source.mFlags, dest.mFlags, 1);
}

// Answers false at the first selected group that differs and true for an empty mask. Some groups
// compare less than CopyChannel copies, and some types count as different even when identical, so
// the answer is not a bytewise test of the record.
bool cNVCopyHelper::ChannelsEqualUnderMask(const sNVChannel& a, const sNVChannel& b, std::uint64_t mask) const
{
    if (Has(mask, COPY_NAME) && !NamesEqual(a.mName, b.mName))
        return false;
    if (Has(mask, COPY_COLOUR) && !ColoursEqual(a.mColour, b.mColour))
        return false;
    if (Has(mask, COPY_DCA_MASK) && a.mDCAMask != b.mDCAMask)
        return false;
    if (Has(mask, COPY_MUTE_GROUP_MASK) && a.mMuteGroupMask != b.mMuteGroupMask)
        return false;
    for (std::size_t route = 0; route < std::size(kRouteBits); ++route)
        if (Has(mask, kRouteBits[route]) && !RoutesEqual(a.mSourceRoutes[route], b.mSourceRoutes[route]))
            return false;
    if (Has(mask, COPY_PREAMP) &&
        (a.mPreamp.mStereoWidth != b.mPreamp.mStereoWidth || a.mPreamp.mStereoMode != b.mPreamp.mStereoMode))
        return false;
    if (Has(mask, COPY_PREAMP_MODEL) && !PreampModelsEqual(a.mPreampModel, b.mPreampModel))
        return false;
    const sNVFilters& fa = a.mFilters;
    const sNVFilters& fb = b.mFilters;
    if (Has(mask, COPY_HIGH_PASS) &&
        (fa.mHPFFrequency != fb.mHPFFrequency || fa.mHPFByte != fb.mHPFByte || fa.mHPFIn != fb.mHPFIn))
        return false;
    if (Has(mask, COPY_LOW_PASS) &&
        (fa.mLPFFrequency != fb.mLPFFrequency || fa.mLPFByte != fb.mLPFByte || fa.mLPFIn != fb.mLPFIn))
        return false;
    if (Has(mask, COPY_GATE_SIDE) && (a.mGate.mValue != b.mGate.mValue || a.mGate.mByte118 != b.mGate.mByte118 ||
                                      a.mGate.mByte119 != b.mGate.mByte119))
        return false;
    if (Has(mask, COPY_GATE) && !GatesEqual(a.mGate, b.mGate))
        return false;
    // Follows the same choice as CopyChannel: the band bits count just when the whole PEQ is not
    // selected.
    if (Has(mask, COPY_PEQ)) {
        if (!PEQsEqual(a.mPEQ, b.mPEQ))
            return false;
    } else {
        for (std::size_t band = 0; band < NVImage::kNumPEQBands; ++band)
            if (Has(mask, COPY_PEQ_BAND_1 + static_cast<unsigned>(band)) &&
                !BandsEqual(a.mPEQ.mBands[band], b.mPEQ.mBands[band]))
                return false;
    }
    if (Has(mask, COPY_GEQ) && !GEQsEqual(a.mGEQ, b.mGEQ))
        return false;
    if (Has(mask, COPY_COMP_SIDE_CHAIN) && !CompSideChainsEqual(a.mComp, b.mComp))
        return false;
    if (Has(mask, COPY_COMP) && !CompsEqual(a.mComp, b.mComp))
        return false;
    if (Has(mask, COPY_DELAY) && (a.mDelay.mTime != b.mDelay.mTime || a.mDelay.mIn != b.mDelay.mIn))
        return false;
    if (Has(mask, COPY_TRIM) && a.mTrim != b.mTrim)
        return false;
    if (Has(mask, COPY_MIXER_VALUE) && a.mMixerValue != b.mMixerValue)
        return false;
    if (Has(mask, COPY_SIGGEN_IN) && a.mSigGenIn != b.mSigGenIn)
        return false;
    if (Has(mask, COPY_ROUTING_BYTE) && a.mRoutingByte != b.mRoutingByte)
        return false;
    if (Has(mask, COPY_MIXER_BYTE_328) && a.mMixerByte328 != b.mMixerByte328)
        return false;
    if (Has(mask, COPY_MIXER_BYTE_329) && a.mMixerByte329 != b.mMixerByte329)
        return false;
    // Pairs each mask bit with its bit in mFlags, since the mask bits 29, 30 and 33 are not
    // consecutive.
    const std::pair<unsigned, unsigned> flagBits[] = {{COPY_FLAG_0, 0}, {COPY_FLAG_1, 1}, {COPY_FLAG_2, 2}};
    for (auto [maskBit, flagBit] : flagBits)
        if (Has(mask, maskBit) && !FlagBitEqual(a.mFlags, b.mFlags, flagBit))
            return false;
    return true;
}

// Compares the same four groups that CopyMixSend copies; a mask without send bits answers true.
bool cNVCopyHelper::MixSendsEqualUnderMask(const sNVMixSend& a, const sNVMixSend& b, std::uint64_t mask) const
{
    if (Has(mask, COPY_SEND_LEVEL) && a.mLevel != b.mLevel)
        return false;
    if (Has(mask, COPY_SEND_PAN) && a.mPan != b.mPan)
        return false;
    if (Has(mask, COPY_SEND_FLAG_0) && !FlagBitEqual(a.mFlags, b.mFlags, 0))
        return false;
    if (Has(mask, COPY_SEND_FLAG_1) && !FlagBitEqual(a.mFlags, b.mFlags, 1))
        return false;
    return true;
}
