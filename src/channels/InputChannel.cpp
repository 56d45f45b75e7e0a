// Input strips.
#include "InputChannel.h"

#include "BreakpointTables.h"
#include "CMNet2SystemBase.h"
#include "ChannelParams.h"
#include "MeteringDriver.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "QtChannelGangIndexDriver.h"
#include "RegistryDest.h"

using namespace ChannelParams;
using namespace AppDomain::Metering;

// Builds an input strip's own drivers and keeps its texts in step with stereo linking. The source
// trim gets two drivers on the same parameter, one plain and one that also takes the fader law
// table. The gang index is not stored here: it is read from its driver, whose valueChanged is
// passed on as gangIndexChanged. The drivers live from construction to destruction, so gangIndex
// reads without a null check.
cInputChannel::cInputChannel(QObject* parent, int channelIndex, int channelNumber)
    : cAudioChannel(parent, channelIndex, channelNumber, INPUT, QStringLiteral("Ip"), 2)
{
    const auto ch = static_cast<UBYTE>(channelIndex);
    mSourceTrimDriver = new cParamDriver(kSourceTrim, DEST_MIXER, ch, 0, ch, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    mSourceTrimCCDriver =
        new cNonLinearCCDriver(&gFaderLaw, kSourceTrim, DEST_MIXER, ch, 0, ch, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    mAmmSendMeterDriver =
        new cMeteringDriver(METER_SOURCE_INPUT, channelIndex, METER_POINT_AMM_SEND, METERING_SIDE_LEFT);
    mGangIndexDriver = new cQtChannelGangIndexDriver(ch);
    connect(mGangIndexDriver, &cQtChannelGangIndexDriver::valueChanged, this, &cInputChannel::gangIndexChanged);
}

cInputChannel::~cInputChannel()
{
    // The constructor relies on its caller for the data lock, but the destructor takes it itself,
    // so the drivers are deleted under it.
    LockSystemData();
    delete mSourceTrimDriver;
    delete mSourceTrimCCDriver;
    delete mAmmSendMeterDriver;
    delete mGangIndexDriver;
    mGangIndexDriver = nullptr;
    mSourceTrimDriver = nullptr;
    mSourceTrimCCDriver = nullptr;
    mAmmSendMeterDriver = nullptr;
    UnlockSystemData();
}

QString cInputChannel::channelNumberString() const
{
    // Input 5 reads "5/6" when it is stereo and valid, otherwise "5".
    if (isStereo() && isValid())
        return QStringLiteral("%1/%2").arg(channelNumber()).arg(channelNumber() + 1);
    return QString::number(channelNumber());
}

void cInputChannel::SetStereo(bool stereo)
{
    if (stereo == isStereo())
        return;
    // The base class stores the new state first, so listeners to the signals below read texts that
    // already match it.
    cAudioChannel::SetStereo(stereo);
    emit shortDesignatorChanged();
    emit designatorChanged();
    emit designatorTwoLineChanged();
}

cAudioChannel::sStripConfig cInputChannel::StripConfig(cAudioChannel* mix)
{
    return SendingStripConfig(mix, {kMainMix, kMainMix, true, true, false}, {kMainMix, kMainMix, true, true, false},
                              "cInputChannel::StripConfig");
}

int cInputChannel::gangIndex() const
{
    return mGangIndexDriver->value();
}

void cInputChannel::setAmmIndex(int index)
{
    if (mAmmIndex == index)
        return;
    mAmmIndex = index;
    emit ammIndexChanged();
}

#include "moc_InputChannel.cpp"
