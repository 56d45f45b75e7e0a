// HPF holder: one band, answered whatever band index is asked for.
#include "HPFDriverHolder.h"

#include "AudioChannel.h"
#include "EQBandTables.h"
#include "HighLowPassFilterRecipient.h"
#include "MenuModel.h"

using namespace EQBand;

// Presents one channel's high-pass filter as a single band, backed by three parameter drivers for
// frequency, type and the in switch. SetChannel puts the drivers on a channel; their value changes
// come back through the private handlers, which send them on as band signals with index 0. The
// frequency and type setters write to the drivers, while gain, width and meter have no
// counterpart, so they read 0 and ignore writes. The slope menu has to exist before SetChannel
// runs, because SelectSlope uses it unchecked.
cHPFDriverHolder::cHPFDriverHolder(cAudioChannel* Channel, cChannelManager*, QObject* Parent)
    : cPEQDriverInterface(Parent), mHasHPF(Channel && Channel->uiChannelType() == cChannel::INPUT)
{
    // Only the last number differs between the entries, so it is what tells the slopes apart: 1
    // belongs to the 18dB entry.
    mSlopeModel =
        new cMenuModel(QStringLiteral("HPFSlopeModel"),
                       {{"12dB Butterworth", 0, 0}, {"18dB Butterworth", 0, 1}, {"24dB Butterworth", 0, 2}}, this);
    SetChannel(Channel);
    // Re-binding keeps the drivers, so these connections hold for the holder's life.
    if (mHpfFreqDriver) {
        // Testing one driver is enough, because SetChannel either binds all three or returns
        // before the first.
        connect(mHpfFreqDriver, &cParamDriver::valueChanged, this, &cHPFDriverHolder::privateFreqChanged);
        connect(mHpfTypeDriver, &cParamDriver::valueChanged, this, &cHPFDriverHolder::privateTypeChanged);
        connect(mHpfInDriver, &cParamDriver::valueChanged, this, &cHPFDriverHolder::privateInChanged);
    }
}

cHPFDriverHolder::~cHPFDriverHolder()
{
    DropMember(this, mHpfInDriver, &cHPFDriverHolder::hpfInDriverChanged);
    DropMember(this, mHpfFreqDriver, &cHPFDriverHolder::hpfFreqDriverChanged);
    DropMember(this, mHpfTypeDriver, &cHPFDriverHolder::hpfTypeDriverChanged);
}

void cHPFDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // Returning here leaves the drivers, mHasHPF and the bound index as they were for the previous
    // channel.
    if (!Channel || Channel->uiChannelType() > cChannel::MAIN_LR)
        return;
    const auto index = static_cast<UBYTE>(Channel->channelIndex());
    if (BindParamDriver(mHpfFreqDriver, PARAM_HPF_FREQ, DEST_HPF_LPF, index))
        emit hpfFreqDriverChanged();
    if (BindParamDriver(mHpfTypeDriver, PARAM_HPF_TYPE, DEST_HPF_LPF, index))
        emit hpfTypeDriverChanged();
    // Called directly because the menu must match the new channel even when no valueChanged
    // arrives, as during construction, when the handlers are not connected yet.
    SelectSlope();
    if (BindParamDriver(mHpfInDriver, PARAM_HPF_IN, DEST_HPF_LPF, index))
        emit hpfInDriverChanged();
    const bool input = Channel->uiChannelType() == cChannel::INPUT;
    if (mHasHPF != input) {
        mHasHPF = input;
        emit hasHPFChanged();
    }
    SetBoundIndex(index);
}

void cHPFDriverHolder::SelectSlope()
{
    // The type driver is read without a null check, so callers must make sure it exists:
    // SetChannel has just bound it and privateTypeChanged tests it first.
    mSlopeModel->setCurrentIndex(mSlopeModel->indexForValue(mHpfTypeDriver->value()));
}

void cHPFDriverHolder::privateFreqChanged()
{
    if (mHpfFreqDriver)
        emit FreqChanged(0, mHpfFreqDriver->value());
}

void cHPFDriverHolder::privateTypeChanged()
{
    if (!mHpfTypeDriver)
        return;
    // Only the low byte travels as the band type, the same cut GetType makes: a value of 258 would
    // go out as 2.
    emit TypeChanged(0, static_cast<UBYTE>(mHpfTypeDriver->value() & 0xFF));
    SelectSlope();
}

void cHPFDriverHolder::privateInChanged()
{
    // The switch says "in" while the band interface says "bypassed", so the sense is turned round:
    // 0 gives true, 1 gives false.
    if (mHpfInDriver)
        emit BypassChanged(0, mHpfInDriver->value() == 0);
}

GAIN cHPFDriverHolder::GetBandMeter(uint)
{
    return 0;
}

GAIN cHPFDriverHolder::GetBandGain(uint)
{
    return 0;
}

UWORD cHPFDriverHolder::GetBandFreq(uint)
{
    return mHpfFreqDriver ? mHpfFreqDriver->value() : 0;
}

UWORD cHPFDriverHolder::GetBandWidth(uint)
{
    return 0;
}

UWORD cHPFDriverHolder::getFreqMin(uint)
{
    // getHpfFreqMin and getHpfFreqMax return these same limits; change them together.
    return kFreq20Hz;
}

UWORD cHPFDriverHolder::getFreqMax(uint)
{
    return kFreq2kHz;
}

UBYTE cHPFDriverHolder::GetType(unsigned int) const
{
    return mHpfTypeDriver ? static_cast<UBYTE>(mHpfTypeDriver->value() & 0xFF) : 0;
}

bool cHPFDriverHolder::GetBandBypassed(uint)
{
    return mHpfInDriver && mHpfInDriver->value() == 0;
}

bool cHPFDriverHolder::GetFullyBypassed()
{
    return false;
}

int cHPFDriverHolder::GetScaleTextCount()
{
    return kHPFScale.mLabelCount;
}

float cHPFDriverHolder::GetScaleTextFreq(uint Index)
{
    return kHPFScale.LabelFreq(Index);
}

QString cHPFDriverHolder::GetScaleText(uint Index)
{
    return kHPFScale.LabelText(Index);
}

int cHPFDriverHolder::GetScaleLineCount()
{
    return kHPFScale.mLineCount;
}

int cHPFDriverHolder::GetScaleLineGain(uint Index)
{
    return kHPFScale.LineGain(Index);
}

int cHPFDriverHolder::GetGainRangeMin()
{
    return kHPFScale.mGainMin;
}

int cHPFDriverHolder::GetGainRangeMax()
{
    return kHPFScale.mGainMax;
}

double cHPFDriverHolder::GetFreqRangeMin()
{
    return kHPFScale.mFreqMin;
}

double cHPFDriverHolder::GetFreqRangeMax()
{
    return kHPFScale.mFreqMax;
}

void cHPFDriverHolder::SetBandMeter(uint, GAIN) {}
void cHPFDriverHolder::SetBandGain(uint, GAIN) {}

void cHPFDriverHolder::SetBandFreq(uint, UWORD Freq)
{
    if (mHpfFreqDriver)
        mHpfFreqDriver->setValue(Freq);
}

void cHPFDriverHolder::SetBandWidth(uint, UWORD) {}
void cHPFDriverHolder::SetBandFreqRange(uint, UWORD, UWORD) {}

void cHPFDriverHolder::SetBandType(uint, UBYTE Type)
{
    // The menu is not touched here; it follows once the driver reports valueChanged.
    if (mHpfTypeDriver)
        mHpfTypeDriver->setValue(Type);
}

void cHPFDriverHolder::SetBandBypassed(uint, bool) {}

int cHPFDriverHolder::getHpfFreqMin() const
{
    return kFreq20Hz;
}

int cHPFDriverHolder::getHpfFreqMax() const
{
    return kFreq2kHz;
}

#include "moc_HPFDriverHolder.cpp"
