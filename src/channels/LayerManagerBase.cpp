// The shared part of the layer managers.
#include "LayerManagerBase.h"

#include "ChannelManager.h"
#include "ConsoleLog.h"

// Connects a layer manager to the channel manager's configuration signal; the base layerCount and
// MixerConfigSlot only log an error, so a subclass must override both to do real work.
cLayerManagerBase::cLayerManagerBase(cChannelManager* channelManager, const cBoxInfo* boxInfo, QObject* parent)
    : QObject(parent), mChannelManager(channelManager), mBoxInfo(boxInfo)
{
    // The slot is virtual, so this one connection reaches a subclass's override.
    if (mChannelManager)
        connect(mChannelManager, &cChannelManager::mixerConfigChanged, this, &cLayerManagerBase::MixerConfigSlot);
}

int cLayerManagerBase::layerCount() const
{
    LOG_ERROR("%s Override me!", "layerCount");
    return 0;
}

void cLayerManagerBase::MixerConfigSlot()
{
    LOG_ERROR("%s Override me!", "MixerConfigSlot");
}

#include "moc_LayerManagerBase.cpp"
