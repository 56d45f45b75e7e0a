// Dynamic EQ holder: slot drivers, the static band gain and the band interface answers.
#include "DynEQDriverHolder.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "DriverCleaner.h"
#include "EQBandTables.h"
#include "FXDefinitions.h"
#include "FxBinding.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"
#include "SystemDataLock.h"

#include <algorithm>
#include <array>

using namespace FxBinding;
using EQBand::kPEQScale;

namespace {

// Program slots: band k of a group sits at base + k.
constexpr UBYTE kDynEqWidthSlot = 0;
constexpr UBYTE kDynEqFreqSlot = 4;
// The value in this slot is the ratio index that BandGain turns into a slope, not a gain in dB.
constexpr UBYTE kDynEqGainSlot = 8;
constexpr UBYTE kDynEqThresholdSlot = 12;
constexpr UBYTE kDynEqAboveBelowSlot = 16;
constexpr UBYTE kDynEqInSlot = 24;
constexpr UBYTE kDynEqBypassAllSlot = 32;

// Meter points of the program; the band lists start at their first band's point.
constexpr int kDynEqLeftMeterPoint = AppDomain::Metering::METER_POINT_DYN_EQ_LEFT;
constexpr int kDynEqRightMeterPoint = AppDomain::Metering::METER_POINT_DYN_EQ_RIGHT;
constexpr int kDynEqThresholdMeterPoint = AppDomain::Metering::METER_POINT_DYN_EQ_THRESHOLD_1;
constexpr int kDynEqGainMeterPoint = AppDomain::Metering::METER_POINT_DYN_EQ_GAIN_1;

// The program whose frequency slots bound a dragged band.
constexpr std::uint32_t kDynEqProgram = 17;

constexpr UWORD kDynEqFxZero = 0x8000;
constexpr UWORD kDynEqFxOne = 0x8010;
// The top band's frequency ends at 2 kHz.
constexpr uint kDynEqLowShelfBand = 0;
constexpr uint kDynEqHighShelfBand = 3;
constexpr uint kDynEqTopFreqBand = 4;
// Graph types of a band whose width parameter is at zero (shelves), and of a bell.
constexpr UBYTE kDynEqTypeLowShelf = 15;
constexpr UBYTE kDynEqTypeHighShelf = 16;
constexpr UBYTE kDynEqTypeBell = 17;

constexpr int kDynEqThresholdOffsetDb = 18;
constexpr int kDynEqBelowOffsetDb = -80;

// The ratio index 0-48 as a signed slope: -(1 - 1/R) below the middle, +(1 - 1/R) above it.
constexpr std::array<float, 24> kDynEqRatios = {1.04f, 1.08f, 1.12f, 1.16f, 1.2f, 1.26f, 1.32f, 1.4f,
                                           1.5f,  1.6f,  1.7f,  1.8f,  2.0f, 2.3f,  2.6f,  3.0f,
                                           3.5f,  4.0f,  5.0f,  6.0f,  8.0f, 12.0f, 18.0f, 25.0f};
constexpr int kDynEqRatioCentre = 24;
constexpr int kDynEqRatioCount = 2 * kDynEqRatioCentre + 1;

// Indexes mirror around 24: 37 and 11 both pick entry 12, ratio 2.0, and give +0.5 and -0.5. The
// lookup has no bounds check, so callers must keep the index within 0-48.
float RatioSlopeDynEq(int index)
{
    // The middle has no table entry; without this return j would be 0 and the lookup would run off
    // the table.
    if (index == kDynEqRatioCentre)
        return 0.0f;
    const int j = index > kDynEqRatioCentre ? index - kDynEqRatioCentre : kDynEqRatioCentre - index;
    const float slope = 1.0f - 1.0f / kDynEqRatios[std::size_t(j - 1)];
    return index > kDynEqRatioCentre ? slope : -slope;
}

// The signed FX value of an offset-binary parameter (steps of 16 around 0x8000).
int FxValueDynEq(UWORD value)
{
    // The division truncates towards zero, so 0x7FF1 to 0x800F all read as 0, while 0x8250 reads
    // as 37 and 0x7FE0 as -2.
    return (int(value) - kDynEqFxZero) / 16;
}

// The declared range of a band's frequency slot: the graph's 20 Hz..20 kHz is wider, and the console
// must never be sent a code its program declares invalid.
const sMVFXParamDefinition& FreqSlotDynEq(uint BandIndex)
{
    // The band must be below kBands, since a band of 4 would land on the first gain slot.
    return GetFXParamDefinition(GetFXProgramParamSlot(kDynEqProgram, kDynEqFreqSlot + BandIndex).mParamType);
}

bool IsOfflineModeDynEq()
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    return system && system->GetLocalResponder();
}

} // namespace

// The cleaner must exist before SetChannel, which hands it to every slot binding. With a null
// strip the holder stays unbound, and the getters answer their fallbacks until SetChannel is
// called with a strip.
cDynEQDriverHolder::cDynEQDriverHolder(cAudioChannel* FxStrip, cChannelManager*, QObject* Parent)
    : cPEQDriverInterface(Parent), mCleaner(new cDriverCleaner(this))
{
    SetChannel(FxStrip);
}

cDynEQDriverHolder::~cDynEQDriverHolder()
{
    // Declared first so that the lock is held until the end of the body, after the last meter is
    // dropped.
    const sSystemDataLock lock;
    mCleaner->CleanProperties();
    DropMeterList(this, mThresholdMeterDrivers, &cDynEQDriverHolder::thresholdMeterDriversChanged);
    DropMeterList(this, mGainMeterDrivers, &cDynEQDriverHolder::gainMeterDriversChanged);
    EQBand::DropMember(this, mLeftMeterDriver, &cDynEQDriverHolder::leftMeterDriverChanged);
    EQBand::DropMember(this, mRightMeterDriver, &cDynEQDriverHolder::rightMeterDriverChanged);
}

void cDynEQDriverHolder::BindBandGroup(cParamDriver* (&group)[kBands], UBYTE unit, UBYTE firstSlot, tBandSlot handler)
{
    for (UBYTE band = 0; band < kBands; ++band) {
        // Only a true answer leads to a connect: connecting again on each channel change would run
        // the handler several times for one change. The band is captured by value, as the loop
        // variable is gone when the signal fires.
        if (BindSlotDriver(mCleaner, group[band], unit, UBYTE(firstSlot + band)))
            connect(group[band], &cParamDriver::valueChanged, this, [this, handler, band] { (this->*handler)(band); });
    }
}

// Runs on construction and on later channel changes. Parameter drivers come first, then meters,
// then a push of meter readings and gains, which need both to be in place.
void cDynEQDriverHolder::SetChannel(cAudioChannel* FxStrip)
{
    if (!FxStrip)
        return;
    const UBYTE unit = FxUnitOf(FxStrip);
    BindBandGroup(mGain, unit, kDynEqGainSlot, &cDynEQDriverHolder::BandGainChangedSlot);
    BindBandGroup(mFreq, unit, kDynEqFreqSlot, &cDynEQDriverHolder::BandFreqChangedSlot);
    BindBandGroup(mWidth, unit, kDynEqWidthSlot, &cDynEQDriverHolder::BandWidthChangedSlot);
    BindBandGroup(mThreshold, unit, kDynEqThresholdSlot, &cDynEQDriverHolder::BandThreshChangedSlot);
    BindBandGroup(mAboveBelow, unit, kDynEqAboveBelowSlot, &cDynEQDriverHolder::BandAboveBelowChangedSlot);
    BindBandGroup(mIn, unit, kDynEqInSlot, &cDynEQDriverHolder::BandInOutChangedSlot);
    if (BindSlotDriver(mCleaner, mBypassAll, unit, kDynEqBypassAllSlot))
        connect(mBypassAll, &cParamDriver::valueChanged, this, &cDynEQDriverHolder::BypassAllChangedSlot);

    BindMeterList(mGainMeterDrivers, FxStrip, kDynEqGainMeterPoint, &cDynEQDriverHolder::BandMeterChangedSlot);
    emit gainMeterDriversChanged();
    BindMeterList(mThresholdMeterDrivers, FxStrip, kDynEqThresholdMeterPoint,
                  &cDynEQDriverHolder::ThresholdMeterChangedSlot);
    emit thresholdMeterDriversChanged();
    BindMeter(mLeftMeterDriver, FxStrip, kDynEqLeftMeterPoint, &cDynEQDriverHolder::LeftMeterDriverChangedSlot);
    emit leftMeterDriverChanged();
    BindMeter(mRightMeterDriver, FxStrip, kDynEqRightMeterPoint, &cDynEQDriverHolder::RightMeterDriverChangedSlot);
    emit rightMeterDriverChanged();

    // Listeners would otherwise keep the previous strip's readings until the next meter change.
    for (UBYTE band = 0; band < kBands; ++band)
        BandMeterChangedSlot(band);
    // Gains are worked out again once the ratio, threshold and mode drivers have all been bound to
    // the new unit.
    for (UBYTE band = 0; band < kBands; ++band)
        UpdateBandGain(band);
    SetBoundIndex(unit);
}

void cDynEQDriverHolder::BindMeterList(QQmlObjectListModel<cMeteringDriver>*& list, cAudioChannel* FxStrip,
                                       int firstPoint, tBandSlot handler)
{
    if (!FxStrip->isAudioChannel())
        return;
    // The FxBinding prefix is needed because this member function hides the shared one of the same
    // name. Handlers are connected only for a list just made, so binding again does not double
    // them.
    if (FxBinding::BindMeterList(list, this, FxStrip, firstPoint, kBands, AppDomain::Metering::METERING_SIDE_RIGHT) !=
        eMeterBind::Made)
        return;
    for (UBYTE band = 0; band < kBands; ++band)
        connect(list->at(band), &cMeteringDriver::gainChanged, this, [this, handler, band] { (this->*handler)(band); });
}

void cDynEQDriverHolder::BindMeter(cMeteringDriver*& member, cAudioChannel* FxStrip, int point,
                                   void (cDynEQDriverHolder::*handler)())
{
    if (!FxStrip->isAudioChannel())
        return;
    if (FxBinding::BindMeter(member, FxStrip, point, AppDomain::Metering::METERING_SIDE_RIGHT) == eMeterBind::Made)
        connect(member, &cMeteringDriver::gainChanged, this, handler);
}

// Threshold 0x8000 is -18 dB; with AboveBelow at 0x8000 and ratio index 37 (slope 0.5) the gain is
// 18 x 0.5 = 9 dB, returned as 2304. In the other mode the base is -80 + 18 = -62, giving 31 dB,
// which is clamped to 15 dB or 3840.
GAIN cDynEQDriverHolder::BandGain(UWORD Threshold, UWORD AboveBelow, UWORD RatioIndex)
{
    // Only the low eight bits count, read as signed: 200 becomes -56 before the offset is taken
    // off.
    const int threshold = static_cast<std::int8_t>(FxValueDynEq(Threshold) & 0xFF) - kDynEqThresholdOffsetDb;
    const int slopeBase = AboveBelow == kDynEqFxZero ? threshold : kDynEqBelowOffsetDb - threshold;
    int index = FxValueDynEq(RatioIndex);
    // An index outside 0-48 would overrun the ratio table. It falls back to 0, which is the
    // steepest negative slope, -0.96, and not a neutral one.
    if (index < 0 || index >= kDynEqRatioCount)
        index = 0;
    const float gain = std::clamp(-float(slopeBase) * RatioSlopeDynEq(index), -kGainLimitDb, kGainLimitDb);
    return static_cast<GAIN>(gain * 256.0f);
}

void cDynEQDriverHolder::UpdateBandGain(UBYTE Band)
{
    // All three inputs are needed; until they exist the band keeps its last gain, at first 0.
    if (Band >= kBands || !mGain[Band] || !mThreshold[Band] || !mAboveBelow[Band])
        return;
    // Stored before the signal, so a listener that calls GetBandGain gets the new value.
    mBandGains[Band] = BandGain(Read(kDynEqThresholdSlot + Band, mThreshold[Band]),
                                Read(kDynEqAboveBelowSlot + Band, mAboveBelow[Band]), Read(kDynEqGainSlot + Band, mGain[Band]));
    emit GainChanged(Band, mBandGains[Band]);
}

void cDynEQDriverHolder::BandMeterChangedSlot(UBYTE Band)
{
    // The list stays null until an audio channel has been bound, so binding any other strip first
    // logs this once per band.
    if (!mGainMeterDrivers) {
        LOG_ERROR("%s, GainMeterDriver Missing", "BandMeterChangedSlot");
        return;
    }
    if (Band >= mGainMeterDrivers->count())
        return;
    // With a local responder the reading is reported as 0, as GetBandMeter does too.
    emit MeterChanged(Band, IsOfflineModeDynEq() ? GAIN(0) : GAIN(mGainMeterDrivers->at(Band)->gain()));
}

void cDynEQDriverHolder::BandFreqChangedSlot(UBYTE Band)
{
    emit FreqChanged(Band, GetBandFreq(Band));
}

void cDynEQDriverHolder::BandWidthChangedSlot(UBYTE Band)
{
    emit WidthChanged(Band, GetBandWidth(Band));
    // The type depends on the width, since an outer band turns into a shelf at width 0, so both
    // are announced.
    emit TypeChanged(Band, GetType(Band));
}

void cDynEQDriverHolder::BandInOutChangedSlot(UBYTE Band)
{
    emit BypassChanged(Band, GetBandBypassed(Band));
}

void cDynEQDriverHolder::BypassAllChangedSlot()
{
    emit FullyBypassedChanged(GetFullyBypassed());
}

UWORD cDynEQDriverHolder::Read(uint Slot, const cParamDriver* Driver)
{
    return ProgramSlotValue(kDynEqProgram, UBYTE(Slot), Driver);
}

GAIN cDynEQDriverHolder::GetBandMeter(uint BandIndex)
{
    if (IsOfflineModeDynEq() || !mGainMeterDrivers || BandIndex >= uint(mGainMeterDrivers->count()))
        return 0;
    return GAIN(mGainMeterDrivers->at(int(BandIndex))->gain());
}

GAIN cDynEQDriverHolder::GetBandGain(uint BandIndex)
{
    return BandIndex < kBands ? mBandGains[BandIndex] : GAIN(0);
}

UWORD cDynEQDriverHolder::GetBandFreq(uint BandIndex)
{
    if (BandIndex < kBands && mFreq[BandIndex])
        return Read(kDynEqFreqSlot + BandIndex, mFreq[BandIndex]);
    // Without a driver the lowest allowed frequency stands in.
    return getFreqMin(BandIndex);
}

int cDynEQDriverHolder::BandWidthValue(uint BandIndex) const
{
    // A missing driver reads as width 0, which GetType shows as a shelf on the outer bands.
    return BandIndex < kBands && mWidth[BandIndex] ? FxValueDynEq(Read(kDynEqWidthSlot + BandIndex, mWidth[BandIndex]))
                                                   : 0;
}

UWORD cDynEQDriverHolder::GetBandWidth(uint BandIndex)
{
    // Gives the FX value, not the raw code: 0x8020 comes back as 2.
    return static_cast<UWORD>(BandWidthValue(BandIndex));
}

UWORD cDynEQDriverHolder::getFreqMin(uint BandIndex)
{
    return BandIndex < kBands ? FreqSlotDynEq(BandIndex).mMin : EQBand::kFreq20Hz;
}

UWORD cDynEQDriverHolder::getFreqMax(uint BandIndex)
{
    if (BandIndex < kBands)
        return FreqSlotDynEq(BandIndex).mMax;
    // Past the four bands, index 4 ends at 2 kHz and higher ones at 20 kHz.
    return BandIndex == kDynEqTopFreqBand ? EQBand::kFreq2kHz : EQBand::kFreq20kHz;
}

UBYTE cDynEQDriverHolder::GetType(unsigned int BandIndex) const
{
    // An index past the bands has width 0, so it skips this return and ends in the logged default.
    if (BandWidthValue(BandIndex) != 0)
        return kDynEqTypeBell;
    switch (BandIndex) {
    case kDynEqLowShelfBand:
        return kDynEqTypeLowShelf;
    case kDynEqHighShelfBand:
        return kDynEqTypeHighShelf;
    case 1:
    case 2:
        return kDynEqTypeBell;
    default:
        LOG_ERROR("unhandled Band: %d\r\n", int(BandIndex));
        return kDynEqTypeBell;
    }
}

bool cDynEQDriverHolder::GetBandBypassed(uint BandIndex)
{
    // The slot means in, so 0 is bypassed; a missing driver counts as not bypassed.
    return BandIndex < kBands && mIn[BandIndex] && FxValueDynEq(Read(kDynEqInSlot + BandIndex, mIn[BandIndex])) == 0;
}

bool cDynEQDriverHolder::GetFullyBypassed()
{
    // This slot has the opposite sense to the band ones: 1 means bypassed. The mask drops the low
    // four bits, so 0x8010 to 0x801F all match.
    return mBypassAll && (Read(kDynEqBypassAllSlot, mBypassAll) & 0xFFF0) == kDynEqFxOne;
}

// Emits nothing itself: FreqChanged follows from BandFreqChangedSlot when the driver reports the
// change.
void cDynEQDriverHolder::SetBandFreq(uint BandIndex, UWORD Freq)
{
    if (BandIndex < kBands && mFreq[BandIndex])
        mFreq[BandIndex]->setValue(std::clamp(Freq, getFreqMin(BandIndex), getFreqMax(BandIndex)));
}

int cDynEQDriverHolder::GetScaleTextCount()
{
    return kPEQScale.mLabelCount;
}

float cDynEQDriverHolder::GetScaleTextFreq(uint Index)
{
    return kPEQScale.LabelFreq(Index);
}

QString cDynEQDriverHolder::GetScaleText(uint Index)
{
    return kPEQScale.LabelText(Index);
}

int cDynEQDriverHolder::GetScaleLineCount()
{
    return kPEQScale.mLineCount;
}

int cDynEQDriverHolder::GetScaleLineGain(uint Index)
{
    return kPEQScale.LineGain(Index);
}

int cDynEQDriverHolder::GetGainRangeMin()
{
    // The graph spans -20 to 20 dB, so one band's gain, limited to 15 dB either way, stays inside
    // it.
    return kPEQScale.mGainMin;
}

int cDynEQDriverHolder::GetGainRangeMax()
{
    return kPEQScale.mGainMax;
}

// These are the edges of the drawing; a dragged band is held to getFreqMin and getFreqMax instead.
double cDynEQDriverHolder::GetFreqRangeMin()
{
    return kPEQScale.mFreqMin;
}

double cDynEQDriverHolder::GetFreqRangeMax()
{
    return kPEQScale.mFreqMax;
}

#include "moc_DynEQDriverHolder.cpp"
