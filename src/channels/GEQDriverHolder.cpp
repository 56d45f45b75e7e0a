// GEQ holder: binding of the 31 bands, flattening and the meters.
#include "GEQDriverHolder.h"

#include "AudioChannel.h"
#include "EQBandTables.h"
#include "GEQRecipient.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"

using namespace EQBand;
using namespace AppDomain::Metering;

// Ties one channel's graphic equaliser to its parameter drivers and meters. The constructor goes
// through SetChannel, which creates the drivers on the first accepted channel and re-targets them
// on later ones. Meters take another path: each successful binding replaces them with new objects.
// Until a channel has been accepted the band list is null, which flatten and the destructor both
// check for.
cGEQDriverHolder::cGEQDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent)
{
    SetChannel(Channel);
}

cGEQDriverHolder::~cGEQDriverHolder()
{
    DropMember(this, mTypeDriver, &cGEQDriverHolder::typeDriverChanged);
    DropMember(this, mInDriver, &cGEQDriverHolder::inDriverChanged);
    if (mBandGainDrivers) {
        // The drivers are copied out and the list emptied first, so the model never holds pointers
        // to deleted drivers. The list object itself is a child of the holder and goes with it.
        const QList<cCCDriver*> bands = mBandGainDrivers->items();
        mBandGainDrivers->clear();
        qDeleteAll(bands);
    }
    DropMember(this, mGeqLMeterDriver, &cGEQDriverHolder::geqLMeterDriverChanged);
    DropMember(this, mGeqRMeterDriver, &cGEQDriverHolder::geqRMeterDriverChanged);
    DropMember(this, mGeqHighestMeterDriver, &cGEQDriverHolder::geqHighestMeterDriverChanged);
}

void cGEQDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // A null channel, or one whose type lies past MAIN_LR, leaves the current binding untouched.
    if (!Channel || Channel->uiChannelType() > cChannel::MAIN_LR)
        return;
    const auto index = static_cast<UBYTE>(Channel->channelIndex());
    if (BindParamDriver(mTypeDriver, PARAM_GEQ_TYPE, DEST_GEQ, index))
        emit typeDriverChanged();
    if (BindParamDriver(mInDriver, PARAM_GEQ_IN, DEST_GEQ, index))
        emit inDriverChanged();
    if (mBandGainDrivers) {
        // Re-targeting keeps the list and its drivers in place, so no bandGainDriversChanged is
        // needed here.
        for (int band = 0; band < mBandGainDrivers->count(); ++band)
            mBandGainDrivers->at(band)->Reassign(index, static_cast<UBYTE>(band), index, true);
    } else {
        // The band is the mix byte, so each driver keeps only its own band's messages.
        mBandGainDrivers = new QQmlObjectListModel<cCCDriver>(this);
        QList<cCCDriver*> bands;
        for (int band = 0; band < kBands; ++band)
            bands.append(new cCCDriver(kBandGainMin, kBandGainMax, PARAM_GEQ_BAND_GAIN, DEST_GEQ, index,
                                       static_cast<UBYTE>(band), index, true, true, CMNET_OBJ_SCAN_ON_REQUEST));
        mBandGainDrivers->append(bands);
        emit bandGainDriversChanged();
    }
    UpdateMeterDrivers(Channel);
}

void cGEQDriverHolder::UpdateMeterDrivers(cAudioChannel* Channel)
{
    // Filled by MakeBlockMeters and read only when it returns true; otherwise the previous meters
    // stay.
    cMeteringDriver* meters[3];
    if (!MakeBlockMeters(Channel, Channel->hasGEQ(), METER_POINT_GEQ, meters))
        return;
    ReplaceMember(this, mGeqLMeterDriver, meters[0], &cGEQDriverHolder::geqLMeterDriverChanged);
    ReplaceMember(this, mGeqRMeterDriver, meters[1], &cGEQDriverHolder::geqRMeterDriverChanged);
    ReplaceMember(this, mGeqHighestMeterDriver, meters[2], &cGEQDriverHolder::geqHighestMeterDriverChanged);
}

void cGEQDriverHolder::flatten()
{
    if (!mBandGainDrivers)
        return;
    // Half of the gain range is its centre: 0x7400 plus half of 0x1800 is 0x8000, which is 0 dB.
    for (cCCDriver* band : mBandGainDrivers->items())
        band->setFloatValue(0.5f);
}

#include "moc_GEQDriverHolder.cpp"
