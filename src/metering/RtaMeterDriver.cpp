// RTA meter drivers.
#include "RtaMeterDriver.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "LittleEndian.h"
#include "MessageTypes.h"
#include "MeterRecallNotice.h"
#include "RegistryDest.h"

#include <algorithm>

namespace {

// Picks each display's band words out of the analyser message by byte positions worked out once,
// in the subclass constructors. Each message is checked for length, copied raw into three views
// under mBandLock and announced through the hand-over; the GUI slot then converts the latest raw
// words to gains and emits GuiGainsUpdated. A recall notice takes the same path with zeroed words.
// Positions have to be complete before Subscribe, since messages may arrive from then on.
constexpr UBYTE kRtaMessageParam = 22;

// Words are offset by 0x8000: 0x8000 gives 0 and 0x9200 gives 4608. Word 0 would give -32768, so
// it is mapped to kMinusInfinity (-32767), which word 1 also yields.
SWORD WordToGuiGain(UWORD word)
{
    return word == 0 ? static_cast<SWORD>(cRtaMeterDriver::kMinusInfinity) : static_cast<SWORD>(word - 0x8000);
}

// The mono view shared by the standard and graphic-EQ drivers: even bands from array 0, odd ones from
// array 1.
UWORD InterleavedStdPosition(int band)
{
    // Band 5 is word 2 of array 1, at byte 816 + 66 + 4 = 886; band 60 is word 30 of array 0, at
    // byte 876.
    return band % 2 == 0 ? cRtaMeterDriver::LevelPosition(0, band / 2)
                         : cRtaMeterDriver::LevelPosition(1, (band - 1) / 2);
}

} // namespace

cRtaMeterDriver::cRtaMeterDriver(UWORD bandCount)
    : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_NONE), mBandCount(bandCount)
{
    for (int view = 0; view < kViewCount; ++view) {
        mLevelPos[view].assign(bandCount, 0);
        mMaxPos[view].assign(bandCount, 0);
        sBandView& v = mViews[view];
        v.mRawLevel.assign(bandCount, 0);
        v.mRawMax.assign(bandCount, 0);
        v.mGuiLevel.assign(bandCount, kMinusInfinity);
        v.mGuiMax.assign(bandCount, kMinusInfinity);
    }
    connect(&mGuiHandOver, &cLatestDataHandOver::Due, this, &cRtaMeterDriver::SetGainsInGuiSignal);
    connect(this, &cRtaMeterDriver::SetGainsInGuiSignal, this, &cRtaMeterDriver::SetGainsInGuiSlot);
}

cRtaMeterDriver::~cRtaMeterDriver() = default;

void cRtaMeterDriver::SetLevelPosition(eView view, int band, UWORD position)
{
    mLevelPos[view][band] = position;
    mMaxPos[view][band] = static_cast<UWORD>(position + kHalfBytes);
    // The maximum lies furthest back and is two bytes long. The parametric driver's band 59 sits
    // at 1072, so its read end is 1072 + 264 + 2 = 1338, exactly kMessageLength.
    mReadEnd = std::max<uint32_t>(mReadEnd, uint32_t(position) + kHalfBytes + 2);
}

void cRtaMeterDriver::SetDominantPosition(eView view, UWORD position)
{
    mDominantPos[view] = position;
    mReadEnd = std::max<uint32_t>(mReadEnd, uint32_t(position) + 1);
}

void cRtaMeterDriver::Subscribe()
{
    AddEntrypoint(DEST_REGISTRY, kRtaMessageParam, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

void cRtaMeterDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType == MV_MT_METER_C) {
        if (message.GetLength() < kMessageLength) {
            if (!mShortReported) {
                mShortReported = true;
                LOG_ERROR("Analyser message of %u bytes is shorter than %u; ignored", message.GetLength(),
                          kMessageLength);
            }
            return;
        }
        // A message of full length ends the run, so the next short one is logged again.
        mShortReported = false;
        if (CopyBands(message))
            mGuiHandOver.Post();
        return;
    }
    if (message.mType == MV_MT_PARAM && IsMeterRecallNotice(message)) {
        // Zero words become minus infinity in the GUI, so the graphs drop at once instead of
        // holding levels from before the recall.
        ClearBands();
        mGuiHandOver.Post();
    }
}

bool cRtaMeterDriver::CopyBands(const cCMNetMessage& message)
{
    // One checked view over every position the driver reads, rather than a check per word.
    const UBYTE* bytes = message.BytesAt(0, mReadEnd);
    if (bytes == nullptr)
        return false;
    // Held across all three views, so the GUI slot cannot pick up bands from two different
    // messages.
    std::lock_guard lock(mBandLock);
    for (int view = 0; view < kViewCount; ++view) {
        sBandView& v = mViews[view];
        const UWORD* levelPos = mLevelPos[view].data();
        const UWORD* maxPos = mMaxPos[view].data();
        for (UWORD band = 0; band < mBandCount; ++band) {
            v.mRawLevel[band] = ReadLE16(bytes + levelPos[band]);
            v.mRawMax[band] = ReadLE16(bytes + maxPos[band]);
        }
        v.mDominantBand = bytes[mDominantPos[view]];
    }
    return true;
}

void cRtaMeterDriver::ClearBands()
{
    std::lock_guard lock(mBandLock);
    for (sBandView& v : mViews) {
        std::fill(v.mRawLevel.begin(), v.mRawLevel.end(), UWORD(0));
        std::fill(v.mRawMax.begin(), v.mRawMax.end(), UWORD(0));
        v.mDominantBand = kNoDominantBand;
    }
}

void cRtaMeterDriver::SetGainsInGuiSlot()
{
    {
        std::lock_guard lock(mBandLock);
        for (sBandView& v : mViews) {
            for (UWORD band = 0; band < mBandCount; ++band) {
                v.mGuiLevel[band] = WordToGuiGain(v.mRawLevel[band]);
                v.mGuiMax[band] = WordToGuiGain(v.mRawMax[band]);
            }
            v.mGuiDominantBand = v.mDominantBand;
        }
    }
    // Emitted after the lock is released: mBandLock is not recursive, and receivers running here
    // would otherwise hold up the system-call thread.
    emit GuiGainsUpdated();
}

// ---- the three displays ----

cRtaSTDMeterDriver::cRtaSTDMeterDriver() : cRtaMeterDriver(kBands)
{
    setObjectName(QStringLiteral("cRtaSTDMeterDriver"));
    for (int band = 0; band < kBands; ++band) {
        // Band 40 reads word 40 % 32 = 8 again, which keeps all 61 entries filled in the stereo
        // views.
        SetLevelPosition(VIEW_LEFT, band, LevelPosition(0, band % 32));
        SetLevelPosition(VIEW_RIGHT, band, LevelPosition(1, band % 32));
        SetLevelPosition(VIEW_MONO, band, InterleavedStdPosition(band));
    }
    // Byte 878 is where word 31 of array 0 starts, 944 is word 31 of array 1, and 880 is word 32
    // of array 0.
    SetDominantPosition(VIEW_LEFT, 878);
    SetDominantPosition(VIEW_RIGHT, 944);
    SetDominantPosition(VIEW_MONO, 880);
    Subscribe();
}

cRtaGEQMeterDriver::cRtaGEQMeterDriver() : cRtaMeterDriver(kBands)
{
    setObjectName(QStringLiteral("cRtaGEQMeterDriver"));
    for (int band = 0; band < kBands; ++band) {
        // Bands from 33 on run on into array 3, as the console lays them out.
        SetLevelPosition(VIEW_LEFT, band, LevelPosition(2, band));
        // Both stereo views read the same words. Band 33 falls on byte 948 + 66 = 1014, the start
        // of array 3.
        SetLevelPosition(VIEW_RIGHT, band, LevelPosition(2, band));
        SetLevelPosition(VIEW_MONO, band, InterleavedStdPosition(band));
    }
    for (int view = 0; view < kViewCount; ++view)
        SetDominantPosition(static_cast<eView>(view), 1010);
    Subscribe();
}

cRtaPEQMeterDriver::cRtaPEQMeterDriver() : cRtaMeterDriver(kBands)
{
    setObjectName(QStringLiteral("cRtaPEQMeterDriver"));
    for (int band = 0; band < kBands; ++band) {
        // Interleaves arrays 2 and 3: band 5 is word 2 of array 3, at byte 816 + 198 + 4 = 1018.
        const UWORD position = band % 2 == 0 ? LevelPosition(2, band / 2) : LevelPosition(3, (band - 1) / 2);
        for (int view = 0; view < kViewCount; ++view)
            SetLevelPosition(static_cast<eView>(view), band, position);
    }
    for (int view = 0; view < kViewCount; ++view)
        SetDominantPosition(static_cast<eView>(view), 1012);
    Subscribe();
}

#include "moc_RtaMeterDriver.cpp"
