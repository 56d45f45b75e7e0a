// One automatic-mic-mixer slot: its activity and priority drivers, and the input assigned to it,
// whose name and colour it shows.
#pragma once

#include "Channel.h"
#include "KXTypes.h"

class cInputChannel;
class cParamDriver;

Q_MOC_INCLUDE("InputChannel.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cAmmChannel : public cChannel
{
    Q_OBJECT
    Q_PROPERTY(UWORD priorityLevel READ priorityLevel WRITE setPriorityLevel NOTIFY priorityLevelChanged)
    Q_PROPERTY(cParamDriver* activeDriver READ activeDriver CONSTANT)
    Q_PROPERTY(cParamDriver* priorityLevelDriver READ priorityLevelDriver CONSTANT)
    Q_PROPERTY(cInputChannel* inputChannel READ inputChannel NOTIFY inputChannelChanged)

public:
    // Takes the data lock around its drivers.
    cAmmChannel(int index, QObject* parent);
    ~cAmmChannel() override;

    QString channelName() const override;
    QString shortDesignator() const override;
    QString designator() const override;
    QString designatorTwoLine() const override;
    int channelColorId() const override;

    UWORD priorityLevel() const { return mPriorityLevel; }
    void setPriorityLevel(UWORD level);
    cParamDriver* activeDriver() const { return mActiveDriver; }
    cParamDriver* priorityLevelDriver() const { return mPriorityLevelDriver; }
    cInputChannel* inputChannel() const { return mInputChannel; }
    void setInputChannel(cInputChannel* input);
    // Priority 0 dB and the slot active.
    void Activate();

signals:
    void priorityLevelChanged();
    void inputChannelChanged();

private:
    void CopyPriorityLevel();

    UWORD mPriorityLevel = 0;
    cParamDriver* mActiveDriver = nullptr;
    cParamDriver* mPriorityLevelDriver = nullptr;
    cInputChannel* mInputChannel = nullptr;
};
