// AMM side-chain holder: band 0 the high-pass, band 1 the low-pass filter.
#include "AMMSideChainDriverHolder.h"

#include "AMMRecipient.h"
#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "EQBandTables.h"
#include "ParamDriver.h"

#include <iterator>

using namespace EQBand;

namespace {

// Presents two cut-off frequencies, each backed by a parameter driver, through the general band
// interface. SetChannel binds the drivers, and BandDriver maps a band number to its driver for
// reading and writing. Changes come back through each driver's valueChanged and leave as
// FreqChanged with the band number. kBands holds the fixed limits and curve types,
// kAMMSideChainScale the axis of the graph. The other band queries answer 0 or false, and their
// setters do nothing.
struct sBand {
    UWORD mFreqMin;
    UWORD mFreqMax;
    UBYTE mType; // the graph draws band 0 as a high-pass and band 1 as a low-pass curve
};
// The position is the band number and must agree with BandDriver. The two ranges overlap between
// 120 Hz and 5 kHz.
constexpr sBand kBands[] = {{kFreq20Hz, kFreq5kHz, 4}, {kFreq120Hz, kFreq20kHz, 3}};

} // namespace

cAMMSideChainDriverHolder::cAMMSideChainDriverHolder(cAudioChannel* Channel, cChannelManager*, QObject* Parent)
    : cPEQDriverInterface(Parent)
{
    SetChannel(Channel);
    // SetChannel either returns before touching the drivers or binds both, so one pointer stands
    // for the two.
    if (mHpfFreqDriver) {
        connect(mHpfFreqDriver, &cParamDriver::valueChanged, this, &cAMMSideChainDriverHolder::privateHpfFreqChanged);
        connect(mLpfFreqDriver, &cParamDriver::valueChanged, this, &cAMMSideChainDriverHolder::privateLpfFreqChanged);
    }
}

cAMMSideChainDriverHolder::~cAMMSideChainDriverHolder()
{
    LockSystemData();
    DropMember(this, mHpfFreqDriver, &cAMMSideChainDriverHolder::hpfFreqDriverChanged);
    DropMember(this, mLpfFreqDriver, &cAMMSideChainDriverHolder::lpfFreqDriverChanged);
    UnlockSystemData();
}

void cAMMSideChainDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // Relies on the order of the channel type enum: a type after MAIN_LR is refused like a null
    // channel, and an earlier binding stays as it was.
    if (!Channel || Channel->uiChannelType() > cChannel::MAIN_LR)
        return;
    const auto index = static_cast<UBYTE>(Channel->channelIndex());
    if (BindParamDriver(mHpfFreqDriver, PARAM_AUTO_MIC_MIXER_HPF_FREQ, DEST_AMM, index, false))
        emit hpfFreqDriverChanged();
    if (BindParamDriver(mLpfFreqDriver, PARAM_AUTO_MIC_MIXER_LPF_FREQ, DEST_AMM, index, false))
        emit lpfFreqDriverChanged();
    SetBoundIndex(index);
}

cParamDriver* cAMMSideChainDriverHolder::BandDriver(uint BandIndex) const
{
    // Null for band 2 and up makes GetBandFreq answer 0 and SetBandFreq do nothing.
    return BandIndex == 0 ? mHpfFreqDriver : BandIndex == 1 ? mLpfFreqDriver : nullptr;
}

void cAMMSideChainDriverHolder::privateHpfFreqChanged()
{
    emit FreqChanged(0, mHpfFreqDriver->value());
}

void cAMMSideChainDriverHolder::privateLpfFreqChanged()
{
    emit FreqChanged(1, mLpfFreqDriver->value());
}

// The bands have a frequency and nothing else to adjust, so meter, gain and width read as 0
// whatever the band.
GAIN cAMMSideChainDriverHolder::GetBandMeter(uint)
{
    return 0;
}

GAIN cAMMSideChainDriverHolder::GetBandGain(uint)
{
    return 0;
}

UWORD cAMMSideChainDriverHolder::GetBandFreq(uint BandIndex)
{
    const cParamDriver* driver = BandDriver(BandIndex);
    return driver ? driver->value() : 0;
}

UWORD cAMMSideChainDriverHolder::GetBandWidth(uint)
{
    return 0;
}

UWORD cAMMSideChainDriverHolder::getFreqMin(uint BandIndex)
{
    // The index is unsigned, so this one comparison covers every bad value; band 2 gives 0.
    return BandIndex < std::size(kBands) ? kBands[BandIndex].mFreqMin : 0;
}

UWORD cAMMSideChainDriverHolder::getFreqMax(uint BandIndex)
{
    return BandIndex < std::size(kBands) ? kBands[BandIndex].mFreqMax : 0;
}

UBYTE cAMMSideChainDriverHolder::GetType(unsigned int BandIndex) const
{
    return BandIndex < std::size(kBands) ? kBands[BandIndex].mType : 0;
}

// There is no bypass parameter behind these filters; they report as in use.
bool cAMMSideChainDriverHolder::GetBandBypassed(uint)
{
    return false;
}

bool cAMMSideChainDriverHolder::GetFullyBypassed()
{
    return false;
}

int cAMMSideChainDriverHolder::GetScaleTextCount()
{
    return kAMMSideChainScale.mLabelCount;
}

float cAMMSideChainDriverHolder::GetScaleTextFreq(uint Index)
{
    return kAMMSideChainScale.LabelFreq(Index);
}

QString cAMMSideChainDriverHolder::GetScaleText(uint Index)
{
    return kAMMSideChainScale.LabelText(Index);
}

int cAMMSideChainDriverHolder::GetScaleLineCount()
{
    return kAMMSideChainScale.mLineCount;
}

int cAMMSideChainDriverHolder::GetScaleLineGain(uint Index)
{
    return kAMMSideChainScale.LineGain(Index);
}

int cAMMSideChainDriverHolder::GetGainRangeMin()
{
    return kAMMSideChainScale.mGainMin;
}

int cAMMSideChainDriverHolder::GetGainRangeMax()
{
    return kAMMSideChainScale.mGainMax;
}

double cAMMSideChainDriverHolder::GetFreqRangeMin()
{
    return kAMMSideChainScale.mFreqMin;
}

double cAMMSideChainDriverHolder::GetFreqRangeMax()
{
    return kAMMSideChainScale.mFreqMax;
}

void cAMMSideChainDriverHolder::SetBandMeter(uint, GAIN) {}
void cAMMSideChainDriverHolder::SetBandGain(uint, GAIN) {}

void cAMMSideChainDriverHolder::SetBandFreq(uint BandIndex, UWORD Freq)
{
    // Freq is passed on as given, without applying the limits of kBands. FreqChanged is not
    // emitted here but from the valueChanged slots.
    if (cParamDriver* driver = BandDriver(BandIndex))
        driver->setValue(Freq);
}

void cAMMSideChainDriverHolder::SetBandWidth(uint, UWORD) {}
// The limits and the curve type come from the constant kBands, so values offered here and in
// SetBandType are dropped.
void cAMMSideChainDriverHolder::SetBandFreqRange(uint, UWORD, UWORD) {}
void cAMMSideChainDriverHolder::SetBandType(uint, UBYTE) {}
void cAMMSideChainDriverHolder::SetBandBypassed(uint, bool) {}

#include "moc_AMMSideChainDriverHolder.cpp"
