// Multiband compressor holder: slot drivers, meters and the two recompute signals.
#include "MBCDriverHolder.h"

#include "AudioChannel.h"
#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "DriverCleaner.h"
#include "EQBandTables.h"
#include "FxBinding.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"
#include "SystemDataLock.h"

using namespace FxBinding;

namespace {

// Program slots of the multiband compressor.
constexpr UBYTE kMbcThresholdSlot = 0;
// A per-band group takes four consecutive slots, so the in switches fill 4 to 7, the gains 8 to 11
// and the ratios 12 to 15.
constexpr UBYTE kMbcInSlot = 4;
constexpr UBYTE kMbcGainSlot = 8;
constexpr UBYTE kMbcRatioSlot = 12;
// Three crossovers fill slots 20 to 22 and the type follows at 23, so a larger kCrossovers would
// run into the type slot.
constexpr UBYTE kMbcCrossoverSlot = 20;
constexpr UBYTE kMbcTypeSlot = 23;

// Meter points of the program; the band lists (four bands each) start at their first band's point.
constexpr int kMbcThresholdMeterPoint = AppDomain::Metering::METER_POINT_MBC_THRESHOLD_1;
constexpr int kMbcLeftMeterPoint = AppDomain::Metering::METER_POINT_MBC_LEFT;
constexpr int kMbcRightMeterPoint = AppDomain::Metering::METER_POINT_MBC_RIGHT;
constexpr int kMbcGainMeterPoint = AppDomain::Metering::METER_POINT_MBC_GAIN_1;

} // namespace

cMBCDriverHolder::cMBCDriverHolder(cAudioChannel* FxStrip, cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent), mCleaner(new cDriverCleaner(this))
{
    // Binding needs mCleaner, which the initialiser list has already made. Called from a
    // constructor, the virtual SetChannel runs this class's own version.
    SetChannel(FxStrip);
}

cMBCDriverHolder::~cMBCDriverHolder()
{
    const sSystemDataLock lock;
    mCleaner->CleanProperties();
    DropMeterList(this, mThresholdMeterDrivers, &cMBCDriverHolder::thresholdMeterDriversChanged);
    DropMeterList(this, mGainMeterDrivers, &cMBCDriverHolder::gainMeterDriversChanged);
    EQBand::DropMember(this, mLeftMeterDriver, &cMBCDriverHolder::leftMeterDriverChanged);
    EQBand::DropMember(this, mRightMeterDriver, &cMBCDriverHolder::rightMeterDriverChanged);
}

// Element i of the group goes to slot firstSlot + i: with the gains starting at 8, the element at
// index 2 is bound to slot 10.
template <std::size_t N>
void cMBCDriverHolder::BindGroup(cParamDriver* (&group)[N], UBYTE unit, UBYTE firstSlot, bool updatesBands)
{
    for (std::size_t i = 0; i < N; ++i) {
        // Only a driver made by this call goes on to be connected. One that is re-bound keeps its
        // earlier connections, and connecting it again would send each signal twice.
        if (!BindSlotDriver(mCleaner, group[i], unit, static_cast<UBYTE>(firstSlot + i)))
            continue;
        if (updatesBands)
            connect(group[i], &cParamDriver::valueChanged, this, &cMBCDriverHolder::BandUpdateSignal,
                    Qt::DirectConnection);
        // Uses the default connection type, so a value changed in another thread is queued to the
        // holder's thread, while the direct band signal above runs in the thread that changed the
        // value.
        connect(group[i], &cParamDriver::valueChanged, this, &cMBCDriverHolder::SPlaneUpdateSignal);
    }
}

void cMBCDriverHolder::SetChannel(cAudioChannel* FxStrip)
{
    if (!FxStrip)
        return;
    const UBYTE unit = FxUnitOf(FxStrip);
    // Crossovers and in switches pass true because they also call for a new band layout; gain,
    // threshold and ratio only affect the curve.
    BindGroup(mFreq, unit, kMbcCrossoverSlot, true);
    BindGroup(mGain, unit, kMbcGainSlot, false);
    BindGroup(mThreshold, unit, kMbcThresholdSlot, false);
    BindGroup(mRatio, unit, kMbcRatioSlot, false);
    BindGroup(mIn, unit, kMbcInSlot, true);
    BindMeters(FxStrip);
    if (BindSlotDriver(mCleaner, mType, unit, kMbcTypeSlot)) {
        connect(mType, &cParamDriver::valueChanged, this, &cMBCDriverHolder::SPlaneUpdateSignal);
        connect(mType, &cParamDriver::valueChanged, this, &cMBCDriverHolder::BandUpdateSignal, Qt::DirectConnection);
    }
    // Sent on each binding, even when no driver was newly made, because the curve now has to
    // describe another unit.
    emit SPlaneUpdateSignal();
}

// SetChannel has already ruled out a null strip. A strip that is not an audio channel leaves the
// meters as they were, without a signal.
void cMBCDriverHolder::BindMeters(cAudioChannel* FxStrip)
{
    if (!FxStrip->isAudioChannel())
        return;
    using AppDomain::Metering::METERING_SIDE_RIGHT;
    // The connections are made only when the list is new, so re-binding does not double them. Gain
    // meters also trigger the curve signal; the threshold meters below do not.
    if (BindMeterList(mGainMeterDrivers, this, FxStrip, kMbcGainMeterPoint, kBands, METERING_SIDE_RIGHT) ==
        eMeterBind::Made) {
        for (cMeteringDriver* meter : mGainMeterDrivers->items()) {
            connect(meter, &cMeteringDriver::gainChanged, this, &cMBCDriverHolder::gainMeterDriversChanged);
            connect(meter, &cMeteringDriver::gainChanged, this, &cMBCDriverHolder::SPlaneUpdateSignal);
        }
    }
    if (BindMeterList(mThresholdMeterDrivers, this, FxStrip, kMbcThresholdMeterPoint, kBands, METERING_SIDE_RIGHT) ==
        eMeterBind::Made) {
        for (cMeteringDriver* meter : mThresholdMeterDrivers->items())
            connect(meter, &cMeteringDriver::gainChanged, this, &cMBCDriverHolder::thresholdMeterDriversChanged);
    }
    if (BindMeter(mLeftMeterDriver, FxStrip, kMbcLeftMeterPoint, METERING_SIDE_RIGHT) == eMeterBind::Made)
        connect(mLeftMeterDriver, &cMeteringDriver::gainChanged, this, &cMBCDriverHolder::leftMeterDriverChanged);
    // Stands outside the condition so that a meter re-bound in place is announced too, not only a
    // new one.
    emit leftMeterDriverChanged();
    if (BindMeter(mRightMeterDriver, FxStrip, kMbcRightMeterPoint, METERING_SIDE_RIGHT) == eMeterBind::Made)
        connect(mRightMeterDriver, &cMeteringDriver::gainChanged, this, &cMBCDriverHolder::rightMeterDriverChanged);
    emit rightMeterDriverChanged();
}

cParamDriver* cMBCDriverHolder::GetFreqDriver(UWORD Index) const
{
    // Valid indexes are 0 to 2, one less than for the bands; index 3 is logged and gives null.
    if (Index < kCrossovers)
        return mFreq[Index];
    LOG_ERROR("cMBCDriverHolder::%s Freq Index out of range : %d", "GetFreqDriver", int(Index));
    return nullptr;
}

// Shared range check of the four per-band getters; accessor only names the caller in the log. An
// index in range can still give null if that driver was never bound.
cParamDriver* cMBCDriverHolder::BandDriver(cParamDriver* const (&group)[kBands], UWORD Index,
                                           const char* accessor) const
{
    if (Index < kBands)
        return group[Index];
    LOG_ERROR("cMBCDriverHolder::%s Band Index out of range : %d", accessor, int(Index));
    return nullptr;
}

cParamDriver* cMBCDriverHolder::GetGainDriver(UWORD Index) const
{
    return BandDriver(mGain, Index, "GetGainDriver");
}

cParamDriver* cMBCDriverHolder::GetThresholdDriver(UWORD Index) const
{
    return BandDriver(mThreshold, Index, "GetThresholdDriver");
}

cParamDriver* cMBCDriverHolder::GetRatioDriver(UWORD Index) const
{
    return BandDriver(mRatio, Index, "GetRatioDriver");
}

cParamDriver* cMBCDriverHolder::GetInDriver(UWORD Index) const
{
    return BandDriver(mIn, Index, "GetInDriver");
}

bool cMBCDriverHolder::isLinkRelAvailable() const
{
    // With no system or no box information the version is unknown, and the feature counts as
    // available.
    const cCMNet2SystemBase* system = GetCMNet2System();
    const cBoxInfo* info = system ? system->GetBoxInfo() : nullptr;
    if (!info)
        return true;
    // Version 1.4.1 gives false, while 1.4.2, 1.3.0 and 2.4.0 give true, since all three parts
    // must match.
    return !(info->GetMajorVersion() == 1 && info->GetMinorVersion() == 4 && info->GetPatchVersion() <= 1);
}

#include "moc_MBCDriverHolder.cpp"
