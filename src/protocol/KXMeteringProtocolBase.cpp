// Shared metering protocol: subscriptions, decoding, recall notices and common offset rules.
#include "KXMeteringProtocolBase.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "IMeteringDriver.h"
#include "MessageTypes.h"
#include "MeterRecallNotice.h"
#include "NVDataBase.h"

#include <algorithm>

using namespace AppDomain::Metering;
using namespace MeterLayout;

namespace {

// Turns the meter messages of one meter point into gains for its driver. Binding a point stores
// its source and channel, lets the version's SetMessageOffsetAndParam choose a selector and two
// byte offsets, and then subscribes with that selector. A meter message is decoded at those
// offsets as the side demands. Parameter messages recompute the offsets, because the group and aux
// counts and the matrix widths in the live record move the mix words. The side is atomic and may
// change from another thread, while binding expects the caller to hold the data lock.
cNVDataBase* LiveRecord()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? system->GetNVData() : nullptr;
}

// Assembles the low byte first, so the result depends on neither host byte order nor alignment.
// The caller must already know that offset + 1 is held.
UWORD ReadWord(const UBYTE* bytes, int offset)
{
    return static_cast<UWORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

GAIN WordToGain(UWORD word)
{
    // Word 0 is the mark for silence and is caught before the flip. Other words go from
    // offset-binary to signed: 0x8000 gives 0, which is 0 dB, and 0x8100 gives 256, which is 1 dB.
    if (word == 0)
        return kGainMinusInfinity;
    return static_cast<GAIN>(word ^ kGainSignBit);
}

template <std::size_t N> const sPointOffset* FindPoint(const std::array<sPointOffset, N>& table, int point)
{
    for (const sPointOffset& entry : table) {
        if (entry.mPoint == point)
            return &entry;
    }
    return nullptr;
}

} // namespace

cKXMeteringProtocolBase::cKXMeteringProtocolBase() : cRvDriverBase(CMNET_OBJ_SCAN_NONE) {}

// ---- subscriptions ----

// Said here, once per binding or change of side, rather than for every meter message.
void cKXMeteringProtocolBase::SetMeteringSide(eMeteringSide side)
{
    if (!IsSideReadable(side))
        LOG_ERROR("Uknown side %d", side);
    // An unreadable side is stored as well; decoding then refuses it and the driver keeps its last
    // gain.
    mSide.store(side, std::memory_order_release);
}

bool cKXMeteringProtocolBase::LacksSide(eMeteringSide side) const
{
    return side == METERING_SIDE_RAW_BYTE && !IsRawSideSupported();
}

bool cKXMeteringProtocolBase::IsSideReadable(eMeteringSide side) const
{
    if (side == METERING_SIDE_RAW_BYTE)
        return IsRawSideSupported();
    return side >= METERING_SIDE_HIGHEST && side <= METERING_SIDE_RIGHT;
}

void cKXMeteringProtocolBase::Initialise(IMeteringDriver* driver, eMeterSource source, int channel, eMeterPoints point,
                                         eMeteringSide side)
{
    mDriver = driver;
    mSource = source;
    mChannel = channel;
    mPoint = point;
    SetMeteringSide(side);
    // Recompute chooses mSelector, so it must run before the subscription that uses it.
    Recompute();
    AddEntrypoint(DEST_REGISTRY, mSelector, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

void cKXMeteringProtocolBase::Reinitialise(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side)
{
    // mSelector still holds the old selector here; after Recompute the old subscription could no
    // longer be named.
    RemoveEntrypoint(DEST_REGISTRY, mSelector, 0);
    mSource = source;
    mChannel = channel;
    mPoint = point;
    SetMeteringSide(side);
    Recompute();
    AddEntrypoint(DEST_REGISTRY, mSelector, 0);
    // No message will ever replace the old point's reading.
    if (!mServed && mDriver)
        SetGain(kGainMinusInfinity);
}

void cKXMeteringProtocolBase::Recompute()
{
    // Without a live record the last copied counts stay in use, all zero at first. The copy comes
    // before the offsets because GetMixMeterIndex reads the counts from it.
    if (cNVDataBase* record = LiveRecord())
        record->CopyConfigBytes(mMixConfig, kMixConfigLength);
    SetMessageOffsetAndParam();
    mShortReported = false;
}

// ---- decoding ----

void cKXMeteringProtocolBase::EntrypointMessage(cCMNetMessage& message)
{
    switch (message.mType) {
    case MV_MT_METER_A:
    case MV_MT_METER_B:
    case MV_MT_METER_C:
    case MV_MT_METER_D:
    case MV_MT_METER_E: {
        GAIN gain;
        if (GetGainFromMessageBuffer(message, gain))
            SetGain(gain);
        return;
    }
    case MV_MT_PARAM:
        // A recall silences the meter until the next reading, but the offsets are recomputed for
        // other parameter messages too. The selector depends on source and point alone, so the
        // subscription stays valid.
        if (IsMeterRecallNotice(message))
            SetGain(kGainMinusInfinity);
        // No configuration makes an unserved point served: nothing to recompute, nothing to say again.
        if (mServed)
            Recompute();
        return;
    default:
        LOG_ERROR("Unexpected message type %d", message.mType);
        return;
    }
}

void cKXMeteringProtocolBase::SetGain(GAIN gain)
{
    if (!mDriver) {
        LOG_ERROR("Set gain called with no driver attached!");
        return;
    }
    mDriver->SetGain(gain);
}

bool cKXMeteringProtocolBase::MessageWords(UBYTE& messageType, int& offsetA, int& offsetB) const
{
    if (!mServed || mOffsetA < 0 || mOffsetB < 0)
        return false;
    messageType = MessageTypeOfSelector(mSelector);
    offsetA = mOffsetA;
    offsetB = mOffsetB;
    return true;
}

const UBYTE* cKXMeteringProtocolBase::HeldWords(const cCMNetMessage& message, int lastByte)
{
    // The sign tests come first, since a negative offset converted to unsigned would no longer
    // describe a length. A good message clears the flag, so the next short run is logged again.
    const UBYTE* bytes = mOffsetA >= 0 && mOffsetB >= 0 ? message.HeldBytesAt(0, uint32_t(lastByte) + 1) : nullptr;
    if (bytes) {
        mShortReported = false;
        return bytes;
    }
    // Said once per run of short messages: meter messages stream many times a second.
    if (!mShortReported) {
        mShortReported = true;
        LOG_ERROR("Meter message of %u bytes does not hold the meter words at %d and %d", message.GetLength(), mOffsetA,
                  mOffsetB);
    }
    return nullptr;
}

bool cKXMeteringProtocolBase::GetGainFromMessageBuffer(const cCMNetMessage& message, GAIN& gain)
{
    // Read once, so a change of side from another thread takes effect between messages and not
    // halfway through one.
    const eMeteringSide side = mSide.load(std::memory_order_acquire);
    if (!mServed || !IsSideReadable(side))
        return false;
    if (side == METERING_SIDE_RAW_BYTE) {
        // This side needs just the byte at A, whose value of 0 to 255 is passed on without the
        // offset-binary conversion.
        const UBYTE* bytes = HeldWords(message, mOffsetA);
        if (bytes == nullptr)
            return false;
        gain = bytes[mOffsetA];
        return true;
    }
    // The later word ends one byte past its offset: words at 10 and 26 need bytes 0 to 27, a held
    // length of 28.
    const UBYTE* bytes = HeldWords(message, std::max(mOffsetA, mOffsetB) + 1);
    if (bytes == nullptr)
        return false;
    const UWORD a = ReadWord(bytes, mOffsetA);
    const UWORD b = ReadWord(bytes, mOffsetB);
    // As unsigned words, offset-binary levels sort in gain order with silence lowest, so max and
    // min can compare before conversion: 0x8100 beats 0x8000 as 1 dB beats 0 dB.
    switch (side) {
    case METERING_SIDE_HIGHEST:
        gain = WordToGain(std::max(a, b));
        break;
    case METERING_SIDE_LOWEST:
        gain = WordToGain(std::min(a, b));
        break;
    case METERING_SIDE_LEFT:
        gain = WordToGain(a);
        break;
    default:
        gain = WordToGain(b);
        break;
    }
    return true;
}

// ---- offsets ----

bool cKXMeteringProtocolBase::IsMixSource(eMeterSource source)
{
    return source >= METER_SOURCE_GROUP && source <= METER_SOURCE_MATRIX;
}

bool cKXMeteringProtocolBase::IsFXSource(eMeterSource source)
{
    return source >= METER_SOURCE_FX_SEND && source <= METER_SOURCE_DUV_RETURN;
}

bool cKXMeteringProtocolBase::IsVUCompPoint(eMeterPoints point)
{
    return point >= METER_POINT_VU_COMP && point <= METER_POINT_VU_COMP_GR;
}

void cKXMeteringProtocolBase::SetOffsets(int a, int b)
{
    mOffsetA = a;
    mOffsetB = b;
    // No served point has both words at the start of its message: a first word at 0 always has its
    // pair partner further on.
    mServed = a != 0 || b != 0;
}

void cKXMeteringProtocolBase::SetPairedOffsets(int a, int index, int k)
{
    // An even index looks ahead to its pair partner and an odd one reads its own word twice: with
    // A = 100 and k = 16, B is 116 for index 4 and 100 for index 5.
    SetOffsets(a, index % 2 == 0 ? a + k : a);
}

int cKXMeteringProtocolBase::GetMixMeterIndex() const
{
    const int groups = mMixConfig[kFirstClassMixCount];
    const int auxes = mMixConfig[kSecondClassMixCount];
    const int ch = mChannel;
    // Groups and auxes take two slots each, and the mains follow them. With 4 groups and 6 auxes,
    // group 1 has index 2, aux 2 has (2 + 4) * 2 = 12 and main channel 1 has 20 + 1 = 21. A group
    // or aux beyond its count falls back to index 0.
    switch (mSource) {
    case METER_SOURCE_GROUP:
        return ch < groups ? ch * 2 : 0;
    case METER_SOURCE_AUX:
        return ch < auxes ? (ch + groups) * 2 : 0;
    case METER_SOURCE_MAIN:
        return (groups + auxes) * 2 + ch;
    case METER_SOURCE_MATRIX: {
        const cNVDataBase* record = LiveRecord();
        const uint32_t widths = record ? record->GetConfigWord(kMixWidthWord) : 0;
        // A matrix's slot depends on the widths of those before it: behind one stereo and one mono
        // matrix, channel 2 lies 3 slots past the first. Matrices beyond the width bits count as
        // mono, as do all of them without a live record.
        int index = (groups + auxes) * 2 + kMatrixFirstIndexGap;
        for (int mix = 0; mix < ch; ++mix) {
            const bool stereo = mix < kMixesWithWidthBit && (widths >> (kFirstMixWidthBit + mix)) & 1u;
            index += stereo ? 2 : 1;
        }
        return index;
    }
    default:
        LOG_ERROR("Should not happen");
        return 0;
    }
}

bool cKXMeteringProtocolBase::SetSharedPointOffset()
{
    if (const sPointOffset* peak = FindPoint(kPeakPointOffsets, mPoint)) {
        mSelector = METER_SELECTOR_PEAK;
        const bool mix = IsMixSource(mSource);
        const int index = mix ? GetMixMeterIndex() : mChannel;
        const int a = index * kPeakStride + (mix ? kPeakMixBase : 0) + peak->mOffset;
        // B is forced to an even byte: with A at 37 it is 36 for an odd index and 36 + kPeakStride
        // for an even one.
        SetOffsets(a, (a & ~1) + (index % 2 == 0 ? kPeakStride : 0));
        return true;
    }
    if (mPoint == METER_POINT_CHANNEL_WORD) {
        mSelector = METER_SELECTOR_CHANNEL;
        SetPairedOffsets(mChannel * kChannelWordStride, mChannel, kChannelWordStride);
        return true;
    }
    return false;
}

void cKXMeteringProtocolBase::SetVUCompMessageOffset()
{
    mSelector = METER_SELECTOR_FX_VU;
    const int pointWord = mPoint * static_cast<int>(kWordSize);
    if (IsMixSource(mSource)) {
        const int index = GetMixMeterIndex();
        SetPairedOffsets(index * kFXVUStride + pointWord + kFXVUMixBase, index, kFXVUStride);
    } else {
        SetPairedOffsets(pointWord + mChannel * kFXVUStride + kFXVUInputBase, mChannel, kFXVUStride);
    }
}

void cKXMeteringProtocolBase::SetSourceMessageOffset(const sSourceLayout& layout)
{
    switch (mSource) {
    case METER_SOURCE_INPUT:
        SetInputMessageOffset();
        return;
    case METER_SOURCE_GROUP:
    case METER_SOURCE_AUX:
    case METER_SOURCE_MAIN:
    case METER_SOURCE_MATRIX:
        SetMixMessageOffset();
        return;
    case METER_SOURCE_FX_SEND:
    case METER_SOURCE_FX_RETURN:
        SetFXMessageOffset(layout.mFXRows, mSource == METER_SOURCE_FX_RETURN);
        return;
    case METER_SOURCE_DUV_SEND:
    case METER_SOURCE_DUV_RETURN:
        if (layout.mDUVMeters) {
            SetFXMessageOffset(layout.mFXRows, mSource == METER_SOURCE_DUV_RETURN);
        } else {
            mSelector = METER_SELECTOR_MIX;
            SetUnservedOffset();
        }
        return;
    case METER_SOURCE_MONITOR:
        SetMonitorMessageOffset(layout.mMonitorBase);
        return;
    case METER_SOURCE_PAFL:
    case METER_SOURCE_PAFL_EXT_IN:
    case METER_SOURCE_TAP_TEMPO:
    case METER_SOURCE_SIGNAL_GENERATOR:
        // The table is indexed by distance from METER_SOURCE_PAFL, so its entries must follow the
        // order of the enumerators.
        SetFixedMessageOffset(layout.mFixedSources[mSource - METER_SOURCE_PAFL]);
        return;
    case METER_SOURCE_USB:
        SetUSBMessageOffset(layout.mUSBBase);
        return;
    default:
        SetUnknownSourceOffset();
        return;
    }
}

void cKXMeteringProtocolBase::SetInputMessageOffset()
{
    mSelector = METER_SELECTOR_INPUT;
    const sPointOffset* entry = FindPoint(kInputPointOffsets, mPoint);
    if (!entry) {
        // The zero pair marks the point unserved, which also keeps later parameter messages from
        // recomputing it and logging the error again.
        SetOffsets(0, 0);
        LOG_ERROR("Unknown input metering point %d", mPoint);
        return;
    }
    SetPairedOffsets(mChannel * kInputStride + entry->mOffset, mChannel, kInputStride);
}

void cKXMeteringProtocolBase::SetMixMessageOffset()
{
    mSelector = METER_SELECTOR_MIX;
    const sPointOffset* entry = FindPoint(kMixPointOffsets, mPoint);
    if (!entry) {
        SetOffsets(0, 0);
        LOG_ERROR("Unknown mix metering point %d", mPoint);
        return;
    }
    const int index = GetMixMeterIndex();
    SetPairedOffsets(index * kMixStride + entry->mOffset, index, kMixStride);
}

void cKXMeteringProtocolBase::SetFXMessageOffset(std::span<const sFXMeterRow> rows, bool secondColumn)
{
    mSelector = METER_SELECTOR_MIX;
    const int unit = mChannel * kFXStride;
    // The first row listing the point wins. Point 0 matches nothing, even if a row's list contains
    // it, and ends as unknown below.
    for (const sFXMeterRow& row : rows) {
        const bool served =
            mPoint != 0 && std::find(row.mPoints.begin(), row.mPoints.end(), mPoint) != row.mPoints.end();
        if (!served)
            continue;
        const sWordPair& words = secondColumn ? row.mSecond : row.mFirst;
        SetOffsets(unit + words.mA, unit + words.mB);
        return;
    }
    // A point known to either version is quietly left unserved; one that neither knows is logged.
    if (IsFamilyFXPoint(mPoint)) {
        SetUnservedOffset();
        return;
    }
    SetOffsets(0, 0);
    LOG_ERROR("Unknown fx meter point %d", mPoint);
}

bool cKXMeteringProtocolBase::IsFamilyFXPoint(eMeterPoints point)
{
    const auto servedBy = [point](std::span<const sFXMeterRow> rows) {
        return std::any_of(rows.begin(), rows.end(), [point](const sFXMeterRow& row) {
            return std::find(row.mPoints.begin(), row.mPoints.end(), point) != row.mPoints.end();
        });
    };
    return point != 0 && (point == METER_POINT_FX_SPACE_ECHO || servedBy(MeterLayoutV1::kFXRows) ||
                          servedBy(MeterLayoutV2::kFXRows));
}

void cKXMeteringProtocolBase::SetMonitorMessageOffset(int base)
{
    mSelector = METER_SELECTOR_MIX;
    // Stereo channels sit two to a group, mono ones kMonitorPerGroup to a group from
    // kMonitorMonoFirstWord on. Stereo channel 3 of the first bank is thus group 1, word 1. A and
    // B coincide, so left and right read the same word.
    const int c = mChannel % kMonitorBankSize;
    const int bank = mChannel < kMonitorBankSize ? 0 : kMonitorSecondBankGroup;
    const bool stereo = c < kMonitorStereoChannels;
    const int group = bank + (stereo ? c / 2 : (c - kMonitorStereoChannels) / kMonitorPerGroup);
    const int word = stereo ? c % 2 : (c - kMonitorStereoChannels) % kMonitorPerGroup + kMonitorMonoFirstWord;
    const int a = base + kMonitorGroupStride * group + static_cast<int>(kWordSize) * word;
    SetOffsets(a, a);
}

void cKXMeteringProtocolBase::SetFixedMessageOffset(const sWordPair& words)
{
    mSelector = METER_SELECTOR_MIX;
    SetOffsets(words.mA, words.mB);
}

void cKXMeteringProtocolBase::SetUSBMessageOffset(int base)
{
    mSelector = METER_SELECTOR_MIX;
    // Play and record each have one word per track, so A and B coincide here too.
    const int track = base + mChannel * kUSBStride;
    switch (mPoint) {
    case METER_POINT_STRIP:
    case METER_POINT_USB_PLAY:
        SetOffsets(track, track);
        return;
    case METER_POINT_USB_RECORD:
        SetOffsets(track + kUSBRecordWord, track + kUSBRecordWord);
        return;
    default:
        SetOffsets(0, 0);
        LOG_ERROR("Unknown USB metering point %d", mPoint);
        return;
    }
}

void cKXMeteringProtocolBase::SetUnservedOffset()
{
    SetOffsets(0, 0);
}

void cKXMeteringProtocolBase::SetUnknownSourceOffset()
{
    LOG_ERROR("TODO CT - other channel types");
    SetOffsets(0, 0);
    mSelector = METER_SELECTOR_INPUT;
}
