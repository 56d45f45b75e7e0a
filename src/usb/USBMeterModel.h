// The meters of USB recording and playback, stereo and multitrack, and the names of the console
// channels routed to and from the drive, for the USB drive pages.
#pragma once

#include "KXTypes.h"
#include "QQmlObjectListModel.h"

#include <QObject>

class cMenuModel;
class cMeteringDriver;
class cQtNotifyDriver;

Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("MeteringDriver.h")

class cUSBMeterModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* playbackMeterNames READ playbackMeterNames CONSTANT)
    Q_PROPERTY(cMenuModel* recordMeterNames READ recordMeterNames CONSTANT)
    Q_PROPERTY(cMenuModel* inputRoutedNames READ inputRoutedNames CONSTANT)
    Q_PROPERTY(cMenuModel* outputRoutedNames READ outputRoutedNames CONSTANT)
    Q_PROPERTY(cMeteringDriver* stereoPlyMeter1 READ stereoPlyMeter1 CONSTANT)
    Q_PROPERTY(cMeteringDriver* stereoPlyMeter2 READ stereoPlyMeter2 CONSTANT)
    Q_PROPERTY(cMeteringDriver* stereoRecMeter1 READ stereoRecMeter1 CONSTANT)
    Q_PROPERTY(cMeteringDriver* stereoRecMeter2 READ stereoRecMeter2 CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cMeteringDriver>* multiTrackRecordMeters READ multiTrackRecordMeters CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cMeteringDriver>* multiTrackPlayMeters READ multiTrackPlayMeters CONSTANT)
    Q_PROPERTY(UBYTE activeChannels READ activeChannels NOTIFY activeChannelsChanged)

public:
    static constexpr int kMultiTrackChannels = 32;

    // Callers hold the data lock: the meters and the name watchers subscribe. mixerConfigSource, when
    // given, is an object with a mixerConfigChanged() signal (the channel manager).
    explicit cUSBMeterModel(QObject* mixerConfigSource, QObject* parent = nullptr);
    ~cUSBMeterModel() override;

    cMenuModel* playbackMeterNames() const { return mPlaybackMeterNames; }
    cMenuModel* recordMeterNames() const { return mRecordMeterNames; }
    cMenuModel* inputRoutedNames() const { return mInputRoutedNames; }
    cMenuModel* outputRoutedNames() const { return mOutputRoutedNames; }
    cMeteringDriver* stereoPlyMeter1() const { return mStereoPly[0]; }
    cMeteringDriver* stereoPlyMeter2() const { return mStereoPly[1]; }
    cMeteringDriver* stereoRecMeter1() const { return mStereoRec[0]; }
    cMeteringDriver* stereoRecMeter2() const { return mStereoRec[1]; }
    QQmlObjectListModel<cMeteringDriver>* multiTrackRecordMeters() const { return mRecordMeters; }
    QQmlObjectListModel<cMeteringDriver>* multiTrackPlayMeters() const { return mPlayMeters; }
    // Nothing sets it; kept for the screens' bindings.
    UBYTE activeChannels() const { return mActiveChannels; }

signals:
    void activeChannelsChanged();

public slots:
    void maxChannelsChangedSlot() {}
    // Re-binds the four stereo meters to the metering protocol now in force; every meter object stays.
    void MixerConfigChangedSlot();
    void UpdateInputRoutingNamesSlot();
    void UpdateOutputRoutingNamesSlot();

private:
    void UpdateRoutingNames(cMenuModel* names, bool input);

    cMenuModel* mPlaybackMeterNames;
    cMenuModel* mRecordMeterNames;
    QQmlObjectListModel<cMeteringDriver>* mRecordMeters;
    QQmlObjectListModel<cMeteringDriver>* mPlayMeters;
    cMeteringDriver* mStereoPly[2];
    cMeteringDriver* mStereoRec[2];
    cMenuModel* mInputRoutedNames;
    cMenuModel* mOutputRoutedNames;
    cQtNotifyDriver* mOutputNamesDriver;
    cQtNotifyDriver* mInputNamesDriver;
    UBYTE mActiveChannels = 0;
};
