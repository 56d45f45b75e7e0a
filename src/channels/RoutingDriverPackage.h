// The drivers of one send (source channel into one mix) and which of its controls the console gives
// that pair: level, on/off and pre/post.
#pragma once

#include <QObject>

class cChannel;
class cNonLinearCCDriver;
class cParamDriver;

Q_MOC_INCLUDE("Channel.h")
Q_MOC_INCLUDE("NonLinearCCDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cRoutingDriverPackage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cNonLinearCCDriver* levelCCDriver READ levelCCDriver NOTIFY levelCCDriverChanged)
    Q_PROPERTY(cParamDriver* levelDriver READ levelDriver NOTIFY levelDriverChanged)
    Q_PROPERTY(cParamDriver* assignDriver READ assignDriver NOTIFY assignDriverChanged)
    Q_PROPERTY(cParamDriver* preDriver READ preDriver NOTIFY preDriverChanged)
    Q_PROPERTY(cParamDriver* panDriver READ panDriver NOTIFY panDriverChanged)
    Q_PROPERTY(cChannel* channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* mix READ mix NOTIFY mixChanged)
    Q_PROPERTY(bool hasLevel READ hasLevel NOTIFY hasLevelChanged)
    Q_PROPERTY(bool hasAssign READ hasAssign NOTIFY hasAssignChanged)
    Q_PROPERTY(bool hasPrePost READ hasPrePost NOTIFY hasPrePostChanged)

public:
    // Send-table bits of a (source kind, mix kind) pair.
    static constexpr unsigned kAssignBit = 0x2;
    static constexpr unsigned kLevelBit = 0x4;
    static constexpr unsigned kPrePostBit = 0x8;

    // The caller holds the data lock.
    cRoutingDriverPackage(cChannel* channel, cChannel* mix, QObject* parent);
    // Takes the data lock around the release of its drivers.
    ~cRoutingDriverPackage() override;

    // The caller holds the data lock. Null pointers and the pair already held change nothing.
    void SetChannelAndMix(cChannel* channel, cChannel* mix);

    // The send-table byte of the pair of console channels (their kinds in the current layout).
    static unsigned SendFlags(int sourceIndex, int mixIndex);

    cNonLinearCCDriver* levelCCDriver() const { return mLevelCCDriver; }
    cParamDriver* levelDriver() const { return mLevelDriver; }
    cParamDriver* assignDriver() const { return mAssignDriver; }
    cParamDriver* preDriver() const { return mPreDriver; }
    cParamDriver* panDriver() const { return mPanDriver; }
    cChannel* channel() const { return mChannel; }
    cChannel* mix() const { return mMix; }
    bool hasLevel() const { return mHasLevel; }
    bool hasAssign() const { return mHasAssign; }
    bool hasPrePost() const { return mHasPrePost; }

signals:
    void levelCCDriverChanged();
    void levelDriverChanged();
    void assignDriverChanged();
    void preDriverChanged();
    void panDriverChanged();
    void channelChanged();
    void mixChanged();
    void hasLevelChanged();
    void hasAssignChanged();
    void hasPrePostChanged();

private:
    void SetFlag(bool& member, bool value, void (cRoutingDriverPackage::*notify)());

    cNonLinearCCDriver* mLevelCCDriver = nullptr;
    cParamDriver* mLevelDriver = nullptr;
    cParamDriver* mAssignDriver = nullptr;
    cParamDriver* mPreDriver = nullptr;
    cParamDriver* mPanDriver = nullptr;
    cChannel* mChannel = nullptr;
    cChannel* mMix = nullptr;
    bool mHasLevel = false;
    bool mHasAssign = false;
    bool mHasPrePost = false;
};
