// What every layer manager shares: the channel manager and box information it works on, and the
// configuration hook the channel manager calls when the console's mixer configuration changes.
#pragma once

#include <QObject>

class cBoxInfo;
class cChannel;
class cChannelManager;

class cLayerManagerBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int layerCount READ layerCount CONSTANT)

public:
    cLayerManagerBase(cChannelManager* channelManager, const cBoxInfo* boxInfo, QObject* parent = nullptr);

    virtual int layerCount() const;

public slots:
    virtual void MixerConfigSlot();

protected:
    // Whether a channel read back from a stored custom strip may join it.
    virtual bool AcceptChannel(cChannel* channel) const { return channel != nullptr; }

    cChannelManager* mChannelManager;
    const cBoxInfo* mBoxInfo;
};
