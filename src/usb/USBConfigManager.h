// The model behind the USB drive screens and the USB sample-rate setting: owns the stereo and
// multitrack drivers, the meter model and the sample-rate driver, keeps the chosen rate until it is
// applied or reset, and turns the drive's file caches into lists QML can show.
#pragma once

#include <QObject>

class cFileCacheInterface;
class cMenuModel;
class cParamDriver;
class cQtMultiUSBDriver;
class cQtStereoUSBDriver;
class cUSBMeterModel;

Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QtMultiUSBDriver.h")
Q_MOC_INCLUDE("QtStereoUSBDriver.h")
Q_MOC_INCLUDE("USBMeterModel.h")

class cUSBConfigManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* sampleRateModel READ sampleRateModel CONSTANT)
    Q_PROPERTY(cMenuModel* stereoPlaybackList READ stereoPlaybackList CONSTANT)
    Q_PROPERTY(cMenuModel* stereoRecordList READ stereoRecordList CONSTANT)
    Q_PROPERTY(cMenuModel* playbackMode READ playbackMode CONSTANT)
    Q_PROPERTY(cMenuModel* multiRecordList READ multiRecordList CONSTANT)
    Q_PROPERTY(bool cacheModified READ cacheModified NOTIFY cacheModifiedChanged)
    Q_PROPERTY(cQtStereoUSBDriver* kxDriveStereoDriver READ kxDriveStereoDriver CONSTANT)
    Q_PROPERTY(cQtMultiUSBDriver* kxDriveMultiDriver READ kxDriveMultiDriver CONSTANT)
    Q_PROPERTY(cUSBMeterModel* meterDriverHolder READ meterDriverHolder CONSTANT)
    Q_PROPERTY(cParamDriver* sample48kDriver READ sample48kDriver CONSTANT)

public:
    // mixerConfigSource, when given, has a mixerConfigChanged() signal (the channel manager); it goes to
    // the meter model.
    explicit cUSBConfigManager(QObject* mixerConfigSource, QObject* parent = nullptr);
    ~cUSBConfigManager() override;

    cMenuModel* sampleRateModel() const { return mSampleRateMenu; }
    cMenuModel* stereoPlaybackList() const { return mStereoPlaybackList; }
    cMenuModel* stereoRecordList() const { return mStereoRecordList; }
    cMenuModel* playbackMode() const { return mPlaybackModeMenu; }
    cMenuModel* multiRecordList() const { return mMultiRecordList; }
    bool cacheModified() const { return mCacheModified; }
    cQtStereoUSBDriver* kxDriveStereoDriver() const { return mStereoDriver; }
    cQtMultiUSBDriver* kxDriveMultiDriver() const { return mMultiDriver; }
    cUSBMeterModel* meterDriverHolder() const { return mMeterModel; }
    cParamDriver* sample48kDriver() const { return mSampleRateDriver; }

    Q_INVOKABLE void resetCache();
    Q_INVOKABLE void applyCache();
    Q_INVOKABLE void setSampleRateIndex(int index);
    // The audio mode is not offered: does nothing.
    Q_INVOKABLE void setModeIndex(int) {}

public slots:
    // A new session: the drive transports start afresh, and the lists empty with them.
    void ResetSlot();
    void Update48kCacheFromDriver(bool UpdateDirty);
    void Update48kCacheFromDriver() { Update48kCacheFromDriver(true); }
    void UpdateStereoRecordingFileCacheFromDriver();
    void UpdateStereoPlaylistFileCacheFromDriver();
    void UpdateMultiRecordingFileCacheFromDriver();
    void UpdateModeCacheFromDriver(bool) {}
    void UpdateModeCacheFromDriver() {}

signals:
    void cacheModifiedChanged();
    // A command the drivers refused, for the application's error dialog.
    void errorMessage(const QString& title, const QString& text);

private:
    // The sample-rate cache: true when the picked rate differs from the driver's.
    void ApplyModifiedRule();
    int DriverIndex() const;
    template <class tCache> void FillList(cMenuModel* list, bool usbKey, tCache* cache);

    cMenuModel* mAudioModeMenu;
    cMenuModel* mSampleRateMenu;
    cMenuModel* mStereoPlaybackList;
    cMenuModel* mStereoRecordList;
    cMenuModel* mPlaybackModeMenu;
    cMenuModel* mMultiRecordList;
    bool mCacheModified = false;
    cQtStereoUSBDriver* mStereoDriver;
    cQtMultiUSBDriver* mMultiDriver;
    cUSBMeterModel* mMeterModel;
    cParamDriver* mSampleRateDriver;
};
