// The QML control object of one of the console's two analysers: its display parameters, its source
// (PAFL, the selected channel or a fixed channel) and the channel it listens to.
#pragma once

#include "KXTypes.h"

#include <QObject>

// Joins the analyser screens to the console through eight parameter drivers, a core driver and two
// menu models. A choice in QML goes through setFollowMode or setFixedChannel to the core driver,
// which queues it for the console. Changes come back from the core driver as signals: one rebuilds
// the channel rows, the other moves the current rows and the source channel. The source channel is
// kept apart from the rows, so that a rebuild can find its row again.
class cChannel;
class cChannelManager;
class cConnectionManager;
class cMenuModel;
class cParamDriver;
class cQtUserPermissionManager;
class cRTACoreDriver;

// The properties use pointers to types only declared above. These lines include the full headers
// in the generated meta-object code, without making every user of this header include them.
Q_MOC_INCLUDE("Channel.h")
Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("RTACoreDriver.h")

class cRTAManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cRTACoreDriver* rtaCoreDriver READ rtaCoreDriver CONSTANT)
    Q_PROPERTY(cParamDriver* rtaBiasDriver READ rtaBiasDriver CONSTANT)
    Q_PROPERTY(cParamDriver* rtaAvgDriver READ rtaAvgDriver CONSTANT)
    Q_PROPERTY(cParamDriver* rtaMaxDriver READ rtaMaxDriver CONSTANT)
    Q_PROPERTY(cParamDriver* rtaOpacityDriver READ rtaOpacityDriver CONSTANT)
    Q_PROPERTY(cParamDriver* rtaBarLineDriver READ rtaBarLineDriver CONSTANT)
    Q_PROPERTY(cParamDriver* rtaFreqWeightDriver READ rtaFreqWeightDriver CONSTANT)
    Q_PROPERTY(cParamDriver* rtaStereoModeDriver READ rtaStereoModeDriver CONSTANT)
    Q_PROPERTY(cParamDriver* rtaPeakModeDriver READ rtaPeakModeDriver CONSTANT)
    Q_PROPERTY(cMenuModel* rtaModeModel READ rtaModeModel CONSTANT)
    Q_PROPERTY(cMenuModel* rtaChannelModel READ rtaChannelModel NOTIFY rtaChannelModelChanged)
    Q_PROPERTY(cChannel* rtaSourceChannel READ rtaSourceChannel NOTIFY rtaSourceChannelChanged)

public:
    // The analyser's parameters on destination 50.
    enum eParam : UBYTE {
        // These numbers go to the console as parameter numbers, so they must not be renumbered.
        // The destination is shared by both analysers; MakeDriver adds the analyser index to tell
        // them apart.
        PARAM_AVG = 19,
        PARAM_MAX = 20,
        PARAM_OPACITY = 21,
        PARAM_BIAS = 22,
        PARAM_FREQ_WEIGHT = 24,
        PARAM_BAR_LINE = 25,
        PARAM_PEAK_MODE = 26,
        PARAM_STEREO_MODE = 13,
    };
    // The value of the "None" row. It is 255 so that it survives the cast to UBYTE.
    static constexpr int kNoChannel = 255;

    // GUI thread; takes the data lock for its drivers. The managers are not owned and outlive it; the
    // permission manager is handed to the core driver only.
    cRTAManager(UBYTE RtaIndex, cConnectionManager* Connection, cChannelManager* Channels,
                cQtUserPermissionManager* Permissions, QObject* parent = nullptr);
    ~cRTAManager() override;

    // Fixed at construction; it also decides whether the mode menu offers PAFL or the selected
    // channel.
    UBYTE rtaIndex() const { return mRtaIndex; }
    cRTACoreDriver* rtaCoreDriver() const { return mRtaCoreDriver; }
    cParamDriver* rtaBiasDriver() const { return mRtaBiasDriver; }
    cParamDriver* rtaAvgDriver() const { return mRtaAvgDriver; }
    cParamDriver* rtaMaxDriver() const { return mRtaMaxDriver; }
    cParamDriver* rtaOpacityDriver() const { return mRtaOpacityDriver; }
    cParamDriver* rtaBarLineDriver() const { return mRtaBarLineDriver; }
    cParamDriver* rtaFreqWeightDriver() const { return mRtaFreqWeightDriver; }
    cParamDriver* rtaStereoModeDriver() const { return mRtaStereoModeDriver; }
    cParamDriver* rtaPeakModeDriver() const { return mRtaPeakModeDriver; }
    cMenuModel* rtaModeModel() const { return mRtaModeModel; }
    cMenuModel* rtaChannelModel() const { return mRtaChannelModel; }
    cChannel* rtaSourceChannel() const { return mRtaSourceChannel; }

    Q_INVOKABLE void setFollowMode(int ModeMenuIndex);
    // The picker has already made its item current; the argument is not read.
    Q_INVOKABLE void setFixedChannel(int ChannelMenuIndex);

public slots:
    // Replaces every row, so a row number or item pointer kept from before is no longer valid
    // afterwards.
    void UpdateChannelModelSlot();
    // Changes only the menus and the source, and sends nothing to the console.
    void UpdateModelsSlot(UBYTE RtaMode, UBYTE ChannelIndex);

signals:
    void rtaChannelModelChanged();
    void rtaSourceChannelChanged();

private:
    cParamDriver* MakeDriver(UBYTE Param) const;
    int CurrentChannelIndex() const;
    void SetSourceChannel(int ChannelIndex);

    UBYTE mRtaIndex;
    cChannelManager* mChannelManager;
    cConnectionManager* mConnectionManager;
    // Made in the constructor and deleted in the destructor, both under the data lock; the
    // pointers stay the same in between, as the CONSTANT properties require.
    cParamDriver* mRtaBiasDriver = nullptr;
    cParamDriver* mRtaAvgDriver = nullptr;
    cParamDriver* mRtaMaxDriver = nullptr;
    cParamDriver* mRtaOpacityDriver = nullptr;
    cParamDriver* mRtaBarLineDriver = nullptr;
    cParamDriver* mRtaFreqWeightDriver = nullptr;
    cParamDriver* mRtaStereoModeDriver = nullptr;
    cParamDriver* mRtaPeakModeDriver = nullptr;
    cRTACoreDriver* mRtaCoreDriver = nullptr;
    // Both models are children of this object, so Qt deletes them.
    cMenuModel* mRtaModeModel = nullptr;
    cMenuModel* mRtaChannelModel = nullptr;
    // Not owned; null when the channel manager is missing or finds no channel for the index.
    cChannel* mRtaSourceChannel = nullptr;
};
