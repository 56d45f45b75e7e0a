// Side-chain filter holder: one band, answered whatever band index is asked for.
#include "SCDriverHolder.h"

#include "AudioChannel.h"
#include "EQBandTables.h"
#include "ParamDriver.h"

using namespace EQBand;

// Presents three parameter drivers, for frequency, type and in, through a band interface whose
// band index is ignored. SetChannel points the drivers at a channel, and the constructor binds
// before connecting because the connections need existing drivers. A driver's change then passes
// through the matching private handler and leaves as a signal for band 0. Getters read the
// drivers' current values directly, and the frequency and type setters write to them. Gain, width
// and meter have no driver here, so they read as 0 and writes to them are dropped.
cSCDriverHolder::cSCDriverHolder(UBYTE FreqParam, UBYTE TypeParam, UBYTE InParam, eRegistryDest Dest,
                                 cAudioChannel* Channel, cChannelManager*, QObject* Parent)
    : cPEQDriverInterface(Parent), mFreqParam(FreqParam), mTypeParam(TypeParam), mInParam(InParam), mDest(Dest)
{
    SetChannel(Channel);
    // Re-binding keeps the drivers, so these connections hold for the holder's life.
    if (mScFreqDriver) {
        connect(mScFreqDriver, &cParamDriver::valueChanged, this, &cSCDriverHolder::privateFreqChanged);
        connect(mScTypeDriver, &cParamDriver::valueChanged, this, &cSCDriverHolder::privateTypeChanged);
        connect(mScInDriver, &cParamDriver::valueChanged, this, &cSCDriverHolder::privateInChanged);
    }
}

cSCDriverHolder::~cSCDriverHolder()
{
    DropMember(this, mScInDriver, &cSCDriverHolder::scInDriverChanged);
    DropMember(this, mScFreqDriver, &cSCDriverHolder::scFreqDriverChanged);
    DropMember(this, mScTypeDriver, &cSCDriverHolder::scTypeDriverChanged);
}

void cSCDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // Channel types that come after MAIN_LR in the enumeration are refused like null, which leaves
    // the drivers on their previous channel.
    if (!Channel || Channel->uiChannelType() > cChannel::MAIN_LR)
        return;
    const auto index = static_cast<UBYTE>(Channel->channelIndex());
    // The changed signal tells QML to read the pointer again, so it goes out only when
    // BindParamDriver returns true.
    if (BindParamDriver(mScFreqDriver, mFreqParam, mDest, index))
        emit scFreqDriverChanged();
    if (BindParamDriver(mScTypeDriver, mTypeParam, mDest, index))
        emit scTypeDriverChanged();
    if (BindParamDriver(mScInDriver, mInParam, mDest, index))
        emit scInDriverChanged();
    SetBoundIndex(index);
}

void cSCDriverHolder::privateFreqChanged()
{
    if (mScFreqDriver)
        emit FreqChanged(0, mScFreqDriver->value());
}

void cSCDriverHolder::privateTypeChanged()
{
    // Only the low byte is the type: a value of 0x0103 is announced as 3. GetType masks in the
    // same way, so signal and getter agree.
    if (mScTypeDriver)
        emit TypeChanged(0, static_cast<UBYTE>(mScTypeDriver->value() & 0xFF));
}

void cSCDriverHolder::privateInChanged()
{
    // The sense is inverted: the parameter says "in" and the interface says "bypassed", so 0 emits
    // true and 1 emits false.
    if (mScInDriver)
        emit BypassChanged(0, mScInDriver->value() == 0);
}

GAIN cSCDriverHolder::GetBandMeter(uint)
{
    return 0;
}

GAIN cSCDriverHolder::GetBandGain(uint)
{
    return 0;
}

UWORD cSCDriverHolder::GetBandFreq(uint)
{
    // 0 here means that no driver is bound yet.
    return mScFreqDriver ? mScFreqDriver->value() : 0;
}

UWORD cSCDriverHolder::GetBandWidth(uint)
{
    return 0;
}

UWORD cSCDriverHolder::getFreqMin(uint)
{
    return kFreq20Hz;
}

UWORD cSCDriverHolder::getFreqMax(uint)
{
    return kFreq5kHz;
}

UBYTE cSCDriverHolder::GetType(unsigned int) const
{
    return mScTypeDriver ? static_cast<UBYTE>(mScTypeDriver->value() & 0xFF) : 0;
}

bool cSCDriverHolder::GetBandBypassed(uint)
{
    // Without a driver the band counts as not bypassed.
    return mScInDriver && mScInDriver->value() == 0;
}

bool cSCDriverHolder::GetFullyBypassed()
{
    return false;
}

int cSCDriverHolder::GetScaleTextCount()
{
    // Labels, lines and both ranges come from the one kSideChainScale table, so a display built
    // from them stays consistent.
    return kSideChainScale.mLabelCount;
}

float cSCDriverHolder::GetScaleTextFreq(uint Index)
{
    return kSideChainScale.LabelFreq(Index);
}

QString cSCDriverHolder::GetScaleText(uint Index)
{
    return kSideChainScale.LabelText(Index);
}

int cSCDriverHolder::GetScaleLineCount()
{
    return kSideChainScale.mLineCount;
}

int cSCDriverHolder::GetScaleLineGain(uint Index)
{
    return kSideChainScale.LineGain(Index);
}

int cSCDriverHolder::GetGainRangeMin()
{
    return kSideChainScale.mGainMin;
}

int cSCDriverHolder::GetGainRangeMax()
{
    return kSideChainScale.mGainMax;
}

double cSCDriverHolder::GetFreqRangeMin()
{
    return kSideChainScale.mFreqMin;
}

double cSCDriverHolder::GetFreqRangeMax()
{
    return kSideChainScale.mFreqMax;
}

void cSCDriverHolder::SetBandMeter(uint, GAIN) {}
void cSCDriverHolder::SetBandGain(uint, GAIN) {}

void cSCDriverHolder::SetBandFreq(uint, UWORD Freq)
{
    // The value is passed on as given; the limits from getFreqMin and getFreqMax are not applied
    // here.
    if (mScFreqDriver)
        mScFreqDriver->setValue(Freq);
}

void cSCDriverHolder::SetBandWidth(uint, UWORD) {}
void cSCDriverHolder::SetBandFreqRange(uint, UWORD, UWORD) {}

void cSCDriverHolder::SetBandType(uint, UBYTE Type)
{
    if (mScTypeDriver)
        mScTypeDriver->setValue(Type);
}

void cSCDriverHolder::SetBandBypassed(uint, bool) {}

int cSCDriverHolder::getScFreqMin() const
{
    return kFreq20Hz;
}

int cSCDriverHolder::getScFreqMax() const
{
    return kFreq2kHz;
}

#include "moc_SCDriverHolder.cpp"
