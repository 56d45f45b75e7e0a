// The base of the holders of one processing block's drivers: a QObject that knows the channel manager
// and hands it on to every holder it creates. It owns no cleaner; holders that need one make their own.
#pragma once

#include "DriverHolderInterface.h"

#include <QObject>

class cChannelManager;

class cDriverHolder : public QObject, public cDriverHolderInterface
{
    Q_OBJECT

public:
    cDriverHolder(cChannelManager* ChannelManager, QObject* Parent);

    cChannelManager* ChannelManager() const { return mChannelManager; }

private:
    cChannelManager* const mChannelManager;
};
