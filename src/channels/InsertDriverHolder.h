// The insert block of the selected channel: the insert patch editor and the insert in/out switch.
#pragma once

#include "DriverHolder.h"
#include "ParamDriver.h"
#include "QtInsertDriver.h"

class cAudioChannel;
class cDriverCleaner;

class cInsertDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cQtInsertDriver* insertDriver READ insertDriver NOTIFY insertDriverChanged)
    Q_PROPERTY(cParamDriver* insertInDriver READ insertInDriver NOTIFY insertInDriverChanged)

public:
    // The caller holds the data lock.
    cInsertDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while the switch driver is announced empty and deleted.
    ~cInsertDriverHolder() override;

    void SetChannel(cAudioChannel* Channel) override;

    cQtInsertDriver* insertDriver() const { return mInsertDriver; }
    cParamDriver* insertInDriver() const { return mInsertInDriver; }

signals:
    void insertDriverChanged();
    void insertInDriverChanged();

private:
    cDriverCleaner* mCleaner;
    cQtInsertDriver* mInsertDriver = nullptr;
    cParamDriver* mInsertInDriver = nullptr;
};
