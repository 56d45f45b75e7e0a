// Preamp-model holder: binding of the tube-stage drivers, its meters and the texts by tube type.
#include "PreampModelDriverHolder.h"

#include "AudioChannel.h"
#include "CCDriver.h"
#include "EQBandTables.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"
#include "PreampModelRecipient.h"
#include "SystemDataLock.h"

using namespace AppDomain::Metering;

namespace {

// Index = the value of the tube-type parameter; the caption of the fine-adjust control goes with it.
const char* const kTubeTypeTexts[] = {"Pentode",      "Triode",         "Warm Pentode",
                                      "Dual Pentode", "Pentode Triode", "Hi Drive"};
const char* const kFineAdjTexts[] = {"COMPRESSION", "THICK", "BIAS", "BIAS", "BIAS", "DRIVE"};
// Both tables are indexed by the same tube-type value, so a row added to one needs its partner at
// the same place in the other. The assert compares lengths only, not the pairing.
static_assert(std::size(kTubeTypeTexts) == std::size(kFineAdjTexts));

constexpr UWORD kDriveMin = 0;
constexpr UWORD kDriveMax = 255;

// A missing driver or a value past the table gives an empty string: with six texts, type 5 gives
// the last one and type 6 gives "".
QString TextForType(const QStringList& texts, const cParamDriver* typeDriver)
{
    if (!typeDriver)
        return {};
    const int type = typeDriver->value();
    return type < texts.size() ? texts.at(type) : QString();
}

} // namespace

cPreampModelDriverHolder::cPreampModelDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager,
                                                   QObject* Parent)
    : cDriverHolder(ChannelManager, Parent)
{
    for (const char* text : kTubeTypeTexts)
        mTubeStageTypeStrings.append(QString::fromLatin1(text));
    for (const char* text : kFineAdjTexts)
        mFineAdjStrings.append(QString::fromLatin1(text));
    // The text lists are filled first because binding emits signals whose getters read them.
    // Inside a constructor the virtual call resolves to this class's SetChannel, not to an
    // override further down.
    SetChannel(Channel);
}

cPreampModelDriverHolder::~cPreampModelDriverHolder()
{
    using EQBand::DropMember;
    using H = cPreampModelDriverHolder;
    // The lock lasts to the end of this body, so it covers all seven drops but is released before
    // the base class destructor runs.
    sSystemDataLock lock;
    // Each member must be paired with its own signal; all the signals have the same signature, so
    // the compiler would accept a mix-up.
    DropMember(this, mTubeStageValveDriveDriver, &H::tubeStageValveDriveDriverChanged);
    DropMember(this, mTubeStageValveTrimDriver, &H::tubeStageValveTrimDriverChanged);
    DropMember(this, mTubeStageValveTypeDriver, &H::tubeStageValveTypeDriverChanged);
    DropMember(this, mTubeStageValveInDriver, &H::tubeStageValveInDriverChanged);
    DropMember(this, mModeDriver, &H::modeDriverChanged);
    DropMember(this, mMeterLDriver, &H::meterLDriverChanged);
    DropMember(this, mMeterRDriver, &H::meterRDriverChanged);
}

QString cPreampModelDriverHolder::tubeStageTypeString() const
{
    // The text is looked up on each call and never stored, so a binding refreshes only when the
    // matching changed signal is emitted.
    return TextForType(mTubeStageTypeStrings, mTubeStageValveTypeDriver);
}

QString cPreampModelDriverHolder::fineAdjString() const
{
    return TextForType(mFineAdjStrings, mTubeStageValveTypeDriver);
}

bool cPreampModelDriverHolder::showTubeStageValve() const
{
    // Modes 0 and 1 give false, as does a missing driver, which is tested before it is read.
    return mModeDriver && mModeDriver->value() == kModeTubeStage;
}

void cPreampModelDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // A refused channel returns before anything is touched, so the holder stays bound to the
    // channel it had.
    if (!Channel || !Channel->isAudioChannel() || !Channel->canPreampModel())
        return;
    const int channelIndex = Channel->channelIndex();
    const auto index = static_cast<UBYTE>(channelIndex);
    using H = cPreampModelDriverHolder;
    // An existing driver is only pointed at the new channel. The property's pointer stays the
    // same, so the signal is emitted on first creation alone.
    const auto bindCC = [&](cCCDriver*& member, UWORD min, UWORD max, UBYTE param, void (H::*notify)()) {
        if (member) {
            member->Reassign(index, 0, index, true);
            return;
        }
        member = new cCCDriver(min, max, param, DEST_PREMODEL, index, 0, index, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
        emit(this->*notify)();
    };
    // The result is handed back so that callers connect to the driver only when BindParamDriver
    // reports true.
    const auto bind = [&](cParamDriver*& member, UBYTE param, void (H::*notify)()) {
        const bool bound = EQBand::BindParamDriver(member, param, DEST_PREMODEL, index);
        if (bound)
            emit(this->*notify)();
        return bound;
    };
    bindCC(mTubeStageValveDriveDriver, kDriveMin, kDriveMax, PARAM_PREMODEL_TUBE_DRIVE,
           &H::tubeStageValveDriveDriverChanged);
    bindCC(mTubeStageValveTrimDriver, kTrimMin, kTrimMax, PARAM_PREMODEL_TUBE_TRIM,
           &H::tubeStageValveTrimDriverChanged);
    if (bind(mTubeStageValveTypeDriver, PARAM_PREMODEL_TUBE_TYPE, &H::tubeStageValveTypeDriverChanged)) {
        emit fineAdjStringChanged();
        // Both texts derive from this one value, so a change of type has to announce both.
        connect(mTubeStageValveTypeDriver, &cParamDriver::valueChanged, this, &H::tubeStageTypeStringChanged);
        connect(mTubeStageValveTypeDriver, &cParamDriver::valueChanged, this, &H::fineAdjStringChanged);
    }
    bind(mTubeStageValveInDriver, PARAM_PREMODEL_TUBE_IN, &H::tubeStageValveInDriverChanged);
    if (bind(mModeDriver, PARAM_PREMODEL_MODE, &H::modeDriverChanged))
        connect(mModeDriver, &cParamDriver::valueChanged, this, &H::showTubeStageValveChanged);

    // Both meters on every binding, also on a mono channel: the panel hides the right one there.
    const eMeteringSide leftSide = Channel->isStereo() ? METERING_SIDE_HIGHEST : METERING_SIDE_LEFT;
    // Unlike the parameter drivers, the meters are built anew on each binding and swapped in. A
    // stereo channel gets the highest side in the left member, a mono one gets the left side.
    const auto meter = [&](eMeteringSide side) {
        return new cMeteringDriver(METER_SOURCE_INPUT, channelIndex, METER_POINT_PREAMP_MODEL, side);
    };
    EQBand::ReplaceMember(this, mMeterLDriver, meter(leftSide), &H::meterLDriverChanged);
    EQBand::ReplaceMember(this, mMeterRDriver, meter(METERING_SIDE_RIGHT), &H::meterRDriverChanged);
}

#include "moc_PreampModelDriverHolder.cpp"
