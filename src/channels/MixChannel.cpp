// Mix strips.
#include "MixChannel.h"

#include "BreakpointTables.h"
#include "CMNet2SystemBase.h"
#include "ChannelParams.h"
#include "ChannelTexts.h"
#include "ConsoleLog.h"
#include "MatrixSourceDriverHolder.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "RegistryDest.h"

using namespace ChannelParams;

// Builds the mix strips on a shared base that adds a signal generator driver and an output balance
// driver to an audio channel. An aux is that base itself; the other kinds pass their own type,
// name and colour up to it and differ in how StripConfig answers for the selected mix. Drivers are
// created in the constructors and freed in destructors that take the data lock. A matrix gets its
// sources in a separate step, through CreateSources.
cMixChannel::cMixChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, AUX, QStringLiteral("Aux"), 4)
{
}

// The mix number follows from the channel index: 72 gives mix 0, and the main LR at 104 gives mix
// 32.
cMixChannel::cMixChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
                         const QString& typeName, int defaultColourId)
    : cAudioChannel(parent, channelIndex, channelNumber, type, typeName, defaultColourId),
      mMixNumber(channelIndex - kMixIndexBase)
{
    const auto ch = static_cast<UBYTE>(channelIndex);
    mSigGenInDriver =
        new cParamDriver(kSigGenIn, DEST_ROUTER, ch, 0, kNoExtraChannel, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    // The channel is passed a second time as the extra channel, where the generator driver has
    // kNoExtraChannel.
    mOutputBalanceDriver =
        new cParamDriver(kOutputBalance, DEST_MIXER, ch, 0, ch, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    // Both driver properties share this signal, so it is sent once both drivers exist.
    emit sigGenInDriverChanged();
}

cMixChannel::~cMixChannel()
{
    LockSystemData();
    delete mSigGenInDriver;
    delete mOutputBalanceDriver;
    // Nulled before the lock is released, so that the getters give null and not a deleted driver
    // while the base destructors run.
    mSigGenInDriver = nullptr;
    mOutputBalanceDriver = nullptr;
    UnlockSystemData();
}

cAudioChannel::sStripConfig cMixChannel::OwnLevelConfig(const cAudioChannel* mix, const char* className)
{
    // A null mix gives a default configuration silently, while a type without a case gives the
    // same but is logged.
    if (!mix)
        return {};
    switch (mix->uiChannelType()) {
    case AUX:
    case GROUP:
    case FX_SEND:
    case DUV_SEND:
    case MAIN_LR:
        return MainLevelOnly();
    default:
        LOG_ERROR("%s::StripConfig - Unhandled Mix Type:%d", className, static_cast<int>(mix->uiChannelType()));
        return {};
    }
}

cAudioChannel::sStripConfig cMixChannel::StripConfig(cAudioChannel* mix)
{
    return OwnLevelConfig(mix, "cMixChannel");
}

cGroupChannel::cGroupChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, GROUP, QStringLiteral("Grp"), 3)
{
    SetStereo(true);
}

cAudioChannel::sStripConfig cGroupChannel::StripConfig(cAudioChannel* mix)
{
    // Groups go through SendingStripConfig, where auxes and the main LR use OwnLevelConfig.
    return SendingStripConfig(mix, MainLevelOnly(), {kMainMix, kMainMix, true, true, false},
                              "cGroupChannel::StripConfig");
}

cMainLRChannel::cMainLRChannel(QObject* parent, int channelNumber)
    : cMixChannel(parent, kChannelIndex, channelNumber, MAIN_LR, QStringLiteral("MainLR"), 6)
{
    SetStereo(true);
    // Two drivers share the monitor fader parameter: this one is given the gFaderLaw curve for
    // control, the second supplies the value for the text and the change signal.
    mMonitorFaderDriver = new cNonLinearCCDriver(&gFaderLaw, kMonitorFader, DEST_MONITOR, 0, 0, 0, false, false,
                                                 CMNET_OBJ_SCAN_ON_REQUEST);
    mMonitorFaderValueDriver =
        new cParamDriver(kMonitorFader, DEST_MONITOR, 0, 0, 0, false, false, CMNET_OBJ_SCAN_ON_REQUEST);
    connect(mMonitorFaderValueDriver, &iQtValueDriverInterface::valueChanged, this,
            &cMainLRChannel::monitorFaderValueStringChanged);
}

cMainLRChannel::~cMainLRChannel()
{
    LockSystemData();
    delete mMonitorFaderDriver;
    delete mMonitorFaderValueDriver;
    mMonitorFaderDriver = nullptr;
    mMonitorFaderValueDriver = nullptr;
    UnlockSystemData();
}

QString cMainLRChannel::monitorFaderValueString() const
{
    return ChannelTexts::FaderValue(mMonitorFaderValueDriver);
}

cAudioChannel::sStripConfig cMainLRChannel::StripConfig(cAudioChannel* mix)
{
    return OwnLevelConfig(mix, "cMainLRChannel");
}

cMatrixChannel::cMatrixChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, MATRIX, QStringLiteral("Mtx"), 5)
{
}

void cMatrixChannel::CreateSources(cChannelManager* manager)
{
    // The pointer is cleared and the change announced before the old holder is deleted, so that
    // QML bindings let go of it first; deleting it earlier would leave them holding a dead object.
    if (cMatrixSourceDriverHolder* old = mSources) {
        mSources = nullptr;
        emit sourcesChanged();
        delete old;
    }
    mSources = new cFixedChannelMatrixSourceDriverHolder(this, manager, this);
}

#include "moc_MixChannel.cpp"
