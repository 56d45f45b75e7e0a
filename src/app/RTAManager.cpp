// RTA manager.
#include "RTAManager.h"

#include "AudioChannel.h"
#include "ChannelManager.h"
#include "ChannelMenuItem.h"
#include "ConsoleLog.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "MixChannel.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "RTACoreDriver.h"
#include "RegistryDest.h"
#include "SystemDataLock.h"

namespace {

// Each row carries the channel's index as its value, which UpdateModelsSlot later searches for. A
// missing list adds nothing, and empty entries are skipped.
void AppendChannels(QList<iQtMenuItemInterface*>& items, const QQmlObjectListModel<cChannel>* channels, QObject* parent)
{
    if (!channels)
        return;
    for (int row = 0; row < channels->count(); ++row)
        if (cChannel* channel = channels->at(row))
            items.append(new cChannelMenuItem(channel, 0, channel->channelIndex(), parent));
}

} // namespace

cRTAManager::cRTAManager(UBYTE RtaIndex, cConnectionManager* Connection, cChannelManager* Channels,
                         cQtUserPermissionManager* Permissions, QObject* parent)
    : QObject(parent), mRtaIndex(RtaIndex), mChannelManager(Channels), mConnectionManager(Connection)
{
    {
        // The block ends before the core driver is made, so the lock is held just for the eight
        // parameter drivers.
        sSystemDataLock lock;
        mRtaAvgDriver = MakeDriver(PARAM_AVG);
        mRtaMaxDriver = MakeDriver(PARAM_MAX);
        mRtaBiasDriver = MakeDriver(PARAM_BIAS);
        mRtaOpacityDriver = MakeDriver(PARAM_OPACITY);
        mRtaBarLineDriver = MakeDriver(PARAM_BAR_LINE);
        mRtaPeakModeDriver = MakeDriver(PARAM_PEAK_MODE);
        mRtaStereoModeDriver = MakeDriver(PARAM_STEREO_MODE);
        mRtaFreqWeightDriver = MakeDriver(PARAM_FREQ_WEIGHT);
    }
    // The core driver takes the data lock itself.
    mRtaCoreDriver = new cRTACoreDriver(RtaIndex, Connection, Channels, Permissions);
    // The main LR channel stands in as the source until the console reports one. It has to be set
    // before UpdateChannelModelSlot runs below, which selects its row.
    mRtaSourceChannel = Channels ? Channels->mainLRChannel() : nullptr;

    mRtaModeModel = new cMenuModel(QStringLiteral("RTAModeModel"), this);
    // Rows and modes differ: on analyser 0 rows 0 and 1 hold modes 0 and 2, on analyser 1 they
    // hold modes 1 and 2. Code that goes between them must look up the value.
    if (RtaIndex == 0)
        mRtaModeModel->AddItem(QStringLiteral("PAFL"), 0, cRTACoreDriver::FOLLOW_PAFL);
    else
        mRtaModeModel->AddItem(QStringLiteral("Selected Ch"), 0, cRTACoreDriver::FOLLOW_SELECTED);
    mRtaModeModel->AddItem(QStringLiteral("Fixed Ch"), 0, cRTACoreDriver::FOLLOW_FIXED);
    mRtaModeModel->setCurrentIndex(0);

    mRtaChannelModel = new cMenuModel(QStringLiteral("RTAChannelModel"), this);
    // Needs the mode model complete with a current row, because it reads the current mode from it.
    UpdateChannelModelSlot();

    // The core driver emits this one on the system-call thread, so it arrives queued and the model
    // is rebuilt on the GUI thread.
    connect(mRtaCoreDriver, &cRTACoreDriver::InvalidateChannelModel, this, &cRTAManager::UpdateChannelModelSlot);
    connect(mRtaCoreDriver, &cRTACoreDriver::UpdateModels, this, &cRTAManager::UpdateModelsSlot);
}

cRTAManager::~cRTAManager()
{
    // The drivers are made without this object as parent, so Qt does not delete them with it and
    // they must go here.
    sSystemDataLock lock;
    for (cParamDriver** driver :
         {&mRtaAvgDriver, &mRtaMaxDriver, &mRtaBiasDriver, &mRtaOpacityDriver, &mRtaBarLineDriver, &mRtaPeakModeDriver,
          &mRtaStereoModeDriver, &mRtaFreqWeightDriver}) {
        delete *driver;
        *driver = nullptr;
    }
    delete mRtaCoreDriver;
    mRtaCoreDriver = nullptr;
}

cParamDriver* cRTAManager::MakeDriver(UBYTE Param) const
{
    return new cParamDriver(Param, DEST_RTA, mRtaIndex, 0, mRtaIndex, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
}

void cRTAManager::UpdateChannelModelSlot()
{
    // The old rows go only after the new ones stand and the current row is set again: whatever answers the
    // change of rows (a list's delegates, bindings on the count or the current row) may still read them.
    const QList<iQtMenuItemInterface*> old = mRtaChannelModel->items()->items();

    QList<iQtMenuItemInterface*> items;
    // This row must stay first: UpdateModelsSlot falls back to row 0 when a channel has no row of
    // its own.
    items.append(new cMenuItem(QStringLiteral("None"), QString(), 0, kNoChannel, mRtaChannelModel));
    if (mChannelManager) {
        AppendChannels(items, mChannelManager->configuredInputChannels(), mRtaChannelModel);
        AppendChannels(items, mChannelManager->configuredGroupChannels(), mRtaChannelModel);
        AppendChannels(items, mChannelManager->configuredAuxChannels(), mRtaChannelModel);
        if (cChannel* mainLR = mChannelManager->mainLRChannel())
            items.append(new cChannelMenuItem(mainLR, 0, mainLR->channelIndex(), mRtaChannelModel));
        AppendChannels(items, mChannelManager->configuredMatrixChannels(), mRtaChannelModel);
    }
    mRtaChannelModel->items()->clear();
    mRtaChannelModel->AppendItems(items);

    // Replacing the rows loses the current one, so it is found again by channel index, which holds
    // even if the channel now stands at another row.
    if (mRtaSourceChannel)
        UpdateModelsSlot(static_cast<UBYTE>(mRtaModeModel->CurrentValue()),
                         static_cast<UBYTE>(mRtaSourceChannel->channelIndex()));
    for (iQtMenuItemInterface* item : old)
        item->deleteLater();
}

void cRTAManager::UpdateModelsSlot(UBYTE RtaMode, UBYTE ChannelIndex)
{
    const int modeIndex = mRtaModeModel->indexForValue(RtaMode);
    // A mode without a row, such as PAFL reported for analyser 1, is logged and leaves the mode
    // row alone; the channel is still updated.
    if (modeIndex < 0)
        LOG_ERROR("cRTAManager::%s() Invalid Mode Selected: %d", "UpdateModelsSlot", RtaMode);
    else
        mRtaModeModel->setCurrentIndex(modeIndex);

    const int channelIndex = mRtaChannelModel->indexForValue(ChannelIndex);
    // A channel that is not listed shows as "None", yet the source below is still looked up from
    // the reported index.
    mRtaChannelModel->setCurrentIndex(channelIndex < 0 ? 0 : channelIndex);

    SetSourceChannel(ChannelIndex);
}

// Gives 255 when the current row has no channel. That value still fits the UBYTE casts of the
// callers.
int cRTAManager::CurrentChannelIndex() const
{
    const cChannel* channel = mRtaChannelModel->CurrentChannel();
    return channel ? channel->channelIndex() : kNoChannel;
}

void cRTAManager::SetSourceChannel(int ChannelIndex)
{
    cChannel* channel =
        mChannelManager ? mChannelManager->GetAudioChannelForDeskChannel(static_cast<UBYTE>(ChannelIndex)) : nullptr;
    // Compares pointers, so QML is notified only when another channel object becomes the source.
    // Without a channel manager the source is null.
    if (channel == mRtaSourceChannel)
        return;
    mRtaSourceChannel = channel;
    emit rtaSourceChannelChanged();
}

// Takes a row, not a mode: on analyser 1 row 1 gives mode 2, fixed. Rows out of range are ignored,
// and the channel passed along matters only in fixed mode.
void cRTAManager::setFollowMode(int ModeMenuIndex)
{
    if (ModeMenuIndex < 0 || ModeMenuIndex >= mRtaModeModel->items()->count())
        return;
    const iQtMenuItemInterface* item = mRtaModeModel->ItemAt(ModeMenuIndex);
    if (!item)
        return;
    mRtaCoreDriver->SetFollowMode(static_cast<UBYTE>(item->value()), static_cast<UBYTE>(CurrentChannelIndex()));
}

void cRTAManager::setFixedChannel(int ChannelMenuIndex)
{
    Q_UNUSED(ChannelMenuIndex)
    const int channelIndex = CurrentChannelIndex();
    mRtaCoreDriver->SetFixedChannel(static_cast<UBYTE>(channelIndex));
    // SetFixedChannel has emitted UpdateModels by now, and the directly connected UpdateModelsSlot
    // has set this source already, so this call normally finds it unchanged.
    SetSourceChannel(channelIndex);
}

#include "moc_RTAManager.cpp"
