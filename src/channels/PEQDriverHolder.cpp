// PEQ holder: binding, the band answers, the type maps and the meters.
#include "PEQDriverHolder.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "EQBandTables.h"
#include "HighLowPassFilterRecipient.h"
#include "MenuModel.h"
#include "MeteringDriver.h"
#include "PEQRecipient.h"
#include "SystemDataLock.h"

#include <iterator>

using namespace EQBand;
using namespace AppDomain::Metering;

namespace {

// Presents a channel's four PEQ bands and its high-pass filter to a graph as five bands,
// converting between raw console values and the graph's gain, width and type values. SetChannel
// creates the drivers during construction and later points the same listed drivers at another
// console index, so the connections made to them once keep working. A write goes to a driver, and
// the driver's valueChanged comes back through a private slot that finds the band from the
// sender's position in its list. The order of each list is therefore part of the contract:
// frequencies hold bands 0 to 3 and then the HPF, types hold band 0, band 3 and then the HPF.
constexpr int kPEQBands = 4;
constexpr UBYTE kGainParams[kPEQBands] = {PARAM_PEQ_B1_GAIN, PARAM_PEQ_B2_GAIN, PARAM_PEQ_B3_GAIN, PARAM_PEQ_B4_GAIN};
constexpr UBYTE kFreqParams[kPEQBands] = {PARAM_PEQ_B1_FREQ, PARAM_PEQ_B2_FREQ, PARAM_PEQ_B3_FREQ, PARAM_PEQ_B4_FREQ};
constexpr UBYTE kWidthParams[kPEQBands] = {PARAM_PEQ_B1_WIDTH, PARAM_PEQ_B2_WIDTH, PARAM_PEQ_B3_WIDTH,
                                           PARAM_PEQ_B4_WIDTH};
// Only the outer bands have a type parameter, so a position in this array is not a band number:
// position 1 is band 3.
constexpr UBYTE kTypeParams[] = {PARAM_PEQ_B1_TYPE, PARAM_PEQ_B4_TYPE}; // bands 0 and 3
// The two limits lie 0x1E00 = 7680 steps apart for 30 dB, which makes 256 steps per dB.
constexpr UWORD kGainMin = 0x7100;                                      // -15 dB
constexpr UWORD kGainMax = 0x8F00;                                      // +15 dB
// The last position in kWidthTexts, which has 25 entries; the two must change together.
constexpr int kWidthMax = 24;
constexpr UWORD kFlatWidth = 15; // "0.5"
constexpr UWORD kFlatFreqs[kPEQBands] = {kFreq63Hz, kFreq220Hz, kFreq2500Hz, kFreq10kHz};

// Console type <-> the graph's type: mid, high shelf in, high shelf out, low shelf out, low shelf in.
constexpr UWORD kLocalTypes[] = {0, 6, 7, 10, 11};

// Indexed by the width driver's raw value: 0 is "1.5", 15 is "0.5" and 24 is "1/9".
const char* const kWidthTexts[] = {"1.5", "1.4", "1.3", "1.2", "1.1", "1",    "0.95", "0.9",  "0.85",
                                   "0.8", "3/4", "0.7", "2/3", "0.6", "0.55", "0.5",  "0.45", "0.4",
                                   "1/3", "0.3", "1/4", "0.2", "1/6", "0.13", "1/9"};

// A raw value of 0 is reserved for minus infinity; any other value is an offset from kZeroDb, so a
// driver at kZeroDb answers 0.
GAIN DriverGain(const cParamDriver* driver)
{
    const UWORD value = driver->value();
    return value == 0 ? kMinusInfinity : static_cast<GAIN>(value - kZeroDb);
}

// The inverse of DriverGain: minus infinity becomes the reserved raw 0, and a gain of 0 becomes
// kZeroDb.
UWORD GainValue(GAIN gain)
{
    return gain == kMinusInfinity ? 0 : static_cast<UWORD>(gain + kZeroDb);
}

// The driver at a band, or null after logging that the band is outside the list.
cParamDriver* CheckRangeFailOnList(const QQmlObjectListModel<cParamDriver>* list, uint band)
{
    // A missing list takes the same path as a bad index, so callers only have to test the result
    // for null.
    if (!list || band >= static_cast<uint>(list->count())) {
        LOG_ERROR("Index out of range %d", static_cast<int>(band));
        return nullptr;
    }
    return list->at(static_cast<int>(band));
}

} // namespace

cPEQDriverHolder::cPEQDriverHolder(cAudioChannel* Channel, cChannelManager*, QObject* Parent)
    : cPEQDriverInterface(Parent), mHasHPF(Channel && Channel->uiChannelType() == cChannel::INPUT)
{
    // The numbers in an entry are the console type and its position in kLocalTypes: 6 is at 1, 11
    // is at 4.
    mInTypeModel = new cMenuModel(QStringLiteral("InTypeModel"),
                                  {{"PEQShelfHiIn", 6, 1}, {"PEQShelfMid", 0, 0}, {"PEQShelfLowIn", 11, 4}}, this);
    mOutTypeModel = new cMenuModel(QStringLiteral("OutTypeModel"),
                                   {{"PEQShelfHiOut", 7, 2}, {"PEQShelfMid", 0, 0}, {"PEQShelfLowOut", 10, 3}}, this);
    // Has to come after the menus, since it selects their current entries, and before the
    // connections, since it creates the drivers they are made to.
    SetChannel(Channel);
    for (const char* text : kWidthTexts)
        mWidthStrings.append(QString::fromLatin1(text));

    connect(mInDriver, &cParamDriver::valueChanged, this, &cPEQDriverHolder::privateInChanged);
    for (cParamDriver* driver : mGainDrivers->items())
        connect(driver, &cParamDriver::valueChanged, this, &cPEQDriverHolder::privateGainChanged);
    // The fifth entry is the HPF frequency driver, so that driver needs no connection of its own.
    for (cParamDriver* driver : mFreqDrivers->items())
        connect(driver, &cParamDriver::valueChanged, this, &cPEQDriverHolder::privateFreqChanged);
    for (cParamDriver* driver : mWidthDrivers->items())
        connect(driver, &cParamDriver::valueChanged, this, &cPEQDriverHolder::privateWidthChanged);
    for (cParamDriver* driver : mTypeDrivers->items())
        connect(driver, &cParamDriver::valueChanged, this, &cPEQDriverHolder::privateTypeChanged);
    connect(mHpfInDriver, &cParamDriver::valueChanged, this, &cPEQDriverHolder::privateHpfInChanged);
    // From here on SetChannel ignores a missing or non-audio channel instead of binding to index
    // 0.
    mConstructing = false;
}

cPEQDriverHolder::~cPEQDriverHolder()
{
    sSystemDataLock lock;
    for (tDriverList* list : {mGainDrivers, mWidthDrivers, mTypeDrivers}) {
        // The pointers are copied out because the list is emptied before the drivers are deleted;
        // in the other order the model would still hold deleted drivers for a while. The HPF type
        // driver goes here too, as the last type entry.
        const QList<cParamDriver*> drivers = list->items();
        list->clear();
        qDeleteAll(drivers);
    }
    // The HPF frequency driver is also the frequency list's last entry: it goes once, below.
    const QList<cParamDriver*> freqs = mFreqDrivers->items();
    mFreqDrivers->clear();
    for (cParamDriver* driver : freqs) {
        if (driver != mHpfFreqDriver)
            delete driver;
    }
    // This driver is not published as a property, so no change signal goes with it, unlike the
    // members below.
    delete mInDriver;
    mInDriver = nullptr;
    DropMember(this, mHpfInDriver, &cPEQDriverHolder::hpfInDriverChanged);
    DropMember(this, mHpfFreqDriver, &cPEQDriverHolder::hpfFreqDriverChanged);
    DropMember(this, mPeqLMeterDriver, &cPEQDriverHolder::peqLMeterDriverChanged);
    DropMember(this, mPeqRMeterDriver, &cPEQDriverHolder::peqRMeterDriverChanged);
    DropMember(this, mPeqHighestMeterDriver, &cPEQDriverHolder::peqHighestMeterDriverChanged);
}

// The answer is the position of the console type in kLocalTypes, so 10 gives 3. Position 0 is the
// mid type, which means an unknown type is shown as mid.
UBYTE cPEQDriverHolder::LocalTypeToQmlPEQType(UWORD LocalType)
{
    for (std::size_t qml = 0; qml < std::size(kLocalTypes); ++qml) {
        if (kLocalTypes[qml] == LocalType)
            return static_cast<UBYTE>(qml);
    }
    LOG_ERROR("Unknown type for mapping %d", static_cast<int>(LocalType));
    return 0;
}

// The inverse lookup: graph type 3 gives console type 10, and anything from 5 up is logged and
// gives 0, the mid type.
UWORD cPEQDriverHolder::QmlPEQTypeToLocalType(UBYTE QmlType)
{
    if (QmlType >= std::size(kLocalTypes)) {
        LOG_ERROR("Unknown type for mapping %d", static_cast<int>(QmlType));
        return 0;
    }
    return kLocalTypes[QmlType];
}

void cPEQDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // Relies on the order of the channel type enum: every type up to and including MAIN_LR counts
    // as audio.
    const bool audio = Channel && Channel->uiChannelType() <= cChannel::MAIN_LR;
    if (!audio && !mConstructing)
        return;
    // Only reached while constructing. Treating a non-audio channel as none gives index 0 and
    // skips the meters below.
    if (!audio)
        Channel = nullptr;
    const auto index = static_cast<UBYTE>(Channel ? Channel->channelIndex() : 0);

    BindParamDriver(mInDriver, PARAM_PEQ_IN, DEST_PEQ, index);
    // The result tells whether to announce the pointer property as changed.
    if (BindParamDriver(mHpfFreqDriver, PARAM_HPF_FREQ, DEST_HPF_LPF, index))
        emit hpfFreqDriverChanged();
    if (BindParamDriver(mHpfInDriver, PARAM_HPF_IN, DEST_HPF_LPF, index))
        emit hpfInDriverChanged();
    // Only input channels report an HPF, though the HPF drivers are bound for other channels as
    // well.
    const bool input = Channel && Channel->uiChannelType() == cChannel::INPUT;
    if (mHasHPF != input) {
        mHasHPF = input;
        emit hasHPFChanged();
    }

    mGainDrivers = BindList(mGainDrivers, kGainParams, kPEQBands, index);
    // Must be read before BindList fills the member. The HPF driver is appended on the first call
    // only, which puts it at position 4, equal to kHPFBand; later calls find it already in the
    // list.
    const bool newFreqs = !mFreqDrivers;
    mFreqDrivers = BindList(mFreqDrivers, kFreqParams, kPEQBands, index);
    if (newFreqs)
        mFreqDrivers->append(mHpfFreqDriver);
    mWidthDrivers = BindList(mWidthDrivers, kWidthParams, kPEQBands, index);
    const bool newTypes = !mTypeDrivers;
    mTypeDrivers = BindList(mTypeDrivers, kTypeParams, static_cast<int>(std::size(kTypeParams)), index);
    if (newTypes) {
        // This driver has no member of its own. The type list alone holds it, at position 2, and
        // later calls re-target it through BindList with the others.
        cParamDriver* hpfType = nullptr;
        BindParamDriver(hpfType, PARAM_HPF_TYPE, DEST_HPF_LPF, index);
        mTypeDrivers->append(hpfType);
    }
    // The drivers may now stand for another channel's types, so the menu selections are worked out
    // again.
    UpdateTypeModels();
    if (Channel)
        UpdateMeterDrivers(Channel);
    SetBoundIndex(index);
}

cPEQDriverHolder::tDriverList* cPEQDriverHolder::BindList(tDriverList* list, const UBYTE* params, int count,
                                                          UBYTE index)
{
    if (list) {
        // This covers appended HPF entries too, since it walks the whole list and not just count
        // parameters. Only the index is passed, so each driver keeps its place in the list and its
        // connections.
        for (cParamDriver* driver : list->items())
            driver->Reassign(index, 0, index, true);
        return list;
    }
    list = new tDriverList(this);
    QList<cParamDriver*> drivers;
    // Drivers are made in the order of the parameter array, because the slots take a driver's
    // position as its band.
    for (int i = 0; i < count; ++i) {
        cParamDriver* driver = nullptr;
        BindParamDriver(driver, params[i], DEST_PEQ, index);
        drivers.append(driver);
    }
    list->append(drivers);
    return list;
}

// Looks the entry up by console type, not graph type: a driver value of 11 selects PEQShelfLowIn
// in the in menu.
void cPEQDriverHolder::SelectLocalType(cMenuModel* model, const cParamDriver* driver)
{
    if (driver)
        model->setCurrentIndex(model->indexForType(driver->value()));
}

// Band 0 drives the in menu and band 3, at list position 1, the out menu.
void cPEQDriverHolder::UpdateTypeModels()
{
    SelectLocalType(mInTypeModel, mTypeDrivers->at(0));
    SelectLocalType(mOutTypeModel, mTypeDrivers->at(1));
}

void cPEQDriverHolder::UpdateMeterDrivers(cAudioChannel* Channel)
{
    cMeteringDriver* meters[3];
    // On failure the array must not be read, as it starts uninitialised; the meters from before
    // stay in place.
    if (!MakeBlockMeters(Channel, Channel->hasPEQ(), METER_POINT_PEQ, meters))
        return;
    ReplaceMember(this, mPeqLMeterDriver, meters[0], &cPEQDriverHolder::peqLMeterDriverChanged);
    ReplaceMember(this, mPeqRMeterDriver, meters[1], &cPEQDriverHolder::peqRMeterDriverChanged);
    ReplaceMember(this, mPeqHighestMeterDriver, meters[2], &cPEQDriverHolder::peqHighestMeterDriverChanged);
}

GAIN cPEQDriverHolder::GetBandMeter(uint)
{
    return 0;
}

GAIN cPEQDriverHolder::GetBandGain(uint BandIndex)
{
    // The HPF has no gain and no entry in the gain list, so it is answered before the range check
    // would log an error.
    if (BandIndex == kHPFBand)
        return 0;
    const cParamDriver* driver = CheckRangeFailOnList(mGainDrivers, BandIndex);
    return driver ? DriverGain(driver) : 0;
}

UWORD cPEQDriverHolder::GetBandFreq(uint BandIndex)
{
    // No special case for the HPF here: kHPFBand is 4, and the list's fifth entry is the HPF
    // frequency.
    const cParamDriver* driver = CheckRangeFailOnList(mFreqDrivers, BandIndex);
    return driver ? driver->value() : 0;
}

UWORD cPEQDriverHolder::GetBandWidth(uint BandIndex)
{
    if (BandIndex == kHPFBand)
        return 0;
    const cParamDriver* driver = CheckRangeFailOnList(mWidthDrivers, BandIndex);
    // The graph's width carries the table position in its high byte: position 15, "0.5", becomes
    // 15 * 256 = 3840.
    return driver ? static_cast<UWORD>(driver->value() * 256) : 0;
}

UWORD cPEQDriverHolder::getFreqMin(uint)
{
    return kFreq20Hz;
}

UWORD cPEQDriverHolder::getFreqMax(uint BandIndex)
{
    return BandIndex == kHPFBand ? kFreq2kHz : kFreq20kHz;
}

// Bands 1 and 2 have no type parameter and are always mid. The HPF type is passed on raw, without
// the kLocalTypes mapping.
UBYTE cPEQDriverHolder::GetType(unsigned int BandIndex) const
{
    switch (BandIndex) {
    case 0:
        return LocalTypeToQmlPEQType(mTypeDrivers->at(0)->value());
    case 1:
    case 2:
        return 0;
    case 3:
        return LocalTypeToQmlPEQType(mTypeDrivers->at(1)->value());
    case kHPFBand:
        return static_cast<UBYTE>(mTypeDrivers->at(2)->value());
    default:
        LOG_ERROR("Band index out of range");
        return 0;
    }
}

// Only the HPF has a switch of its own. The four PEQ bands share one, which GetFullyBypassed
// reports.
bool cPEQDriverHolder::GetBandBypassed(uint BandIndex)
{
    return BandIndex == kHPFBand && mHpfInDriver->value() == 0;
}

bool cPEQDriverHolder::GetFullyBypassed()
{
    return mInDriver->value() == 0;
}

// This and the scale and range answers that follow come from the fixed kPEQScale, so they do not
// depend on the bound channel.
int cPEQDriverHolder::GetScaleTextCount()
{
    return kPEQScale.mLabelCount;
}

float cPEQDriverHolder::GetScaleTextFreq(uint Index)
{
    return kPEQScale.LabelFreq(Index);
}

QString cPEQDriverHolder::GetScaleText(uint Index)
{
    return kPEQScale.LabelText(Index);
}

int cPEQDriverHolder::GetScaleLineCount()
{
    return kPEQScale.mLineCount;
}

int cPEQDriverHolder::GetScaleLineGain(uint Index)
{
    return kPEQScale.LineGain(Index);
}

int cPEQDriverHolder::GetGainRangeMin()
{
    return kPEQScale.mGainMin;
}

int cPEQDriverHolder::GetGainRangeMax()
{
    return kPEQScale.mGainMax;
}

double cPEQDriverHolder::GetFreqRangeMin()
{
    return kPEQScale.mFreqMin;
}

double cPEQDriverHolder::GetFreqRangeMax()
{
    return kPEQScale.mFreqMax;
}

void cPEQDriverHolder::SetBandMeter(uint, GAIN) {}

// The HPF band lies outside the gain list, so setting its gain is logged and dropped, whereas
// reading it quietly gives 0.
void cPEQDriverHolder::SetBandGain(uint BandIndex, GAIN Gain)
{
    if (cParamDriver* driver = CheckRangeFailOnList(mGainDrivers, BandIndex))
        driver->setValue(GainValue(Gain));
}

void cPEQDriverHolder::SetBandFreq(uint BandIndex, UWORD Freq)
{
    if (cParamDriver* driver = CheckRangeFailOnList(mFreqDrivers, BandIndex))
        driver->setValue(Freq);
}

void cPEQDriverHolder::SetBandWidth(uint BandIndex, UWORD Width)
{
    // Undoes the factor of 256 from GetBandWidth and drops any remainder: 3840 and 3900 both give
    // position 15.
    if (cParamDriver* driver = CheckRangeFailOnList(mWidthDrivers, BandIndex))
        driver->setValue(Width / 256);
}

void cPEQDriverHolder::SetBandFreqRange(uint, UWORD, UWORD)
{
    LOG_ERROR("Frequency range not supported");
}

void cPEQDriverHolder::SetBandType(uint BandIndex, UBYTE Type)
{
    cParamDriver* driver = nullptr;
    if (BandIndex == 0)
        driver = mTypeDrivers->at(0);
    else if (BandIndex == 3)
        driver = mTypeDrivers->at(1);
    else {
        LOG_ERROR("Band index invalid");
        return;
    }
    // The graph's type is translated before writing, so type 4 reaches the console as 11.
    driver->setValue(QmlPEQTypeToLocalType(Type));
}

void cPEQDriverHolder::SetBandBypassed(uint, bool Bypass)
{
    mInDriver->setValue(Bypass ? 0 : 1);
}

// A raw console value, 0x7100, to match the gain drivers; it is not the zero-centred gain that
// GetBandGain returns.
int cPEQDriverHolder::getGainMin(uint) const
{
    return kGainMin;
}

int cPEQDriverHolder::getGainMax(uint) const
{
    return kGainMax;
}

int cPEQDriverHolder::getSliderWidthValueMin(uint) const
{
    return 0;
}

// The slider works on the driver's raw position, 0 to 24, not on the width times 256 that the
// graph sees.
int cPEQDriverHolder::getSliderWidthValueMax(uint) const
{
    return kWidthMax;
}

QObject* cPEQDriverHolder::getSliderWidthDriver(uint BandIndex) const
{
    // Bands without a width, the HPF among them, give null and no log entry.
    return BandIndex < kPEQBands ? mWidthDrivers->at(static_cast<int>(BandIndex)) : nullptr;
}

int cPEQDriverHolder::getHpfFreqMin() const
{
    return kFreq20Hz;
}

int cPEQDriverHolder::getHpfFreqMax() const
{
    return kFreq2kHz;
}

void cPEQDriverHolder::flat()
{
    for (cParamDriver* driver : mGainDrivers->items())
        driver->setValue(kZeroDb);
    // The two band types are set one by one because the list's third entry is the HPF type, which
    // has to stay.
    mTypeDrivers->at(0)->setValue(0);
    mTypeDrivers->at(1)->setValue(0);
    // Stops at kPEQBands and not at the list's end, as the fifth frequency entry belongs to the
    // HPF.
    for (int band = 0; band < kPEQBands; ++band) {
        mWidthDrivers->at(band)->setValue(kFlatWidth);
        mFreqDrivers->at(band)->setValue(kFlatFreqs[band]);
    }
}

bool cPEQDriverHolder::isIn() const
{
    // The destructor clears this pointer before the remaining members go, so a read from then on
    // answers false.
    return mInDriver && mInDriver->value() != 0;
}

void cPEQDriverHolder::setIn(bool value)
{
    // The band number has no effect there; the value written is the switch for the whole EQ, so
    // true ends up as 1.
    SetBandBypassed(0, !value);
}

// One change, told twice in opposite senses: the graph hears whether the EQ is bypassed, the in
// property whether it is in.
void cPEQDriverHolder::privateInChanged()
{
    emit FullyBypassedChanged(mInDriver->value() == 0);
    emit inChanged();
}

void cPEQDriverHolder::privateGainChanged()
{
    auto* driver = qobject_cast<cParamDriver*>(sender());
    const int band = mGainDrivers->indexOf(driver);
    // A sender that is not in the list has position -1 and is ignored.
    if (band >= 0)
        emit GainChanged(static_cast<uint>(band), DriverGain(driver));
}

void cPEQDriverHolder::privateFreqChanged()
{
    auto* driver = qobject_cast<cParamDriver*>(sender());
    const int band = mFreqDrivers->indexOf(driver);
    // Position 4 is the HPF frequency, so its changes go out as band kHPFBand without extra code.
    if (band >= 0)
        emit FreqChanged(static_cast<uint>(band), driver->value());
}

void cPEQDriverHolder::privateWidthChanged()
{
    auto* driver = qobject_cast<cParamDriver*>(sender());
    const int band = mWidthDrivers->indexOf(driver);
    // Keeping only the low byte holds the product to at most 255 * 256 = 65280, which fits in 16
    // bits.
    if (band >= 0)
        emit WidthChanged(static_cast<uint>(band), static_cast<UWORD>((driver->value() & 0xFF) * 256));
}

void cPEQDriverHolder::privateTypeChanged()
{
    auto* driver = qobject_cast<cParamDriver*>(sender());
    switch (mTypeDrivers->indexOf(driver)) {
    case 0:
        emit TypeChanged(0, LocalTypeToQmlPEQType(driver->value()));
        SelectLocalType(mInTypeModel, driver);
        break;
    case 1:
        // List position 1 stands for band 3. The menu is moved along as well, so it follows
        // changes that did not come from it.
        emit TypeChanged(3, LocalTypeToQmlPEQType(driver->value()));
        SelectLocalType(mOutTypeModel, driver);
        break;
    case 2:
        emit TypeChanged(kHPFBand, static_cast<UBYTE>(driver->value()));
        break;
    default:
        break;
    }
}

void cPEQDriverHolder::privateHpfInChanged()
{
    // The switch is 1 for in, so the bypass flag is its opposite.
    emit BypassChanged(kHPFBand, mHpfInDriver->value() == 0);
}

#include "moc_PEQDriverHolder.cpp"
