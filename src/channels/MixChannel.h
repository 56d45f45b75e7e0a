// Mix strips: auxes (cMixChannel itself), groups, the main LR and matrices. A mix's number is its
// channel index less 72; it is the mix byte of every send to it.
#pragma once

#include "AudioChannel.h"

class cMatrixSourceDriverHolder;
Q_MOC_INCLUDE("MatrixSourceDriverHolder.h")

class cMixChannel : public cAudioChannel
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* sigGenInDriver READ sigGenInDriver NOTIFY sigGenInDriverChanged)
    Q_PROPERTY(cParamDriver* outputBalanceDriver READ outputBalanceDriver NOTIFY sigGenInDriverChanged)

public:
    // An aux. The caller holds the data lock.
    cMixChannel(QObject* parent, int channelIndex, int channelNumber);
    cMixChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& typeName,
                int defaultColourId);
    ~cMixChannel() override;

    float delayMax() const override { return 0.6826f; }
    int mixNumber() const override { return mMixNumber; }
    sStripConfig StripConfig(cAudioChannel* mix) override;

    cParamDriver* sigGenInDriver() const { return mSigGenInDriver; }
    cParamDriver* outputBalanceDriver() const { return mOutputBalanceDriver; }

signals:
    void sigGenInDriverChanged();

protected:
    // Every selected mix shows the strip's own main level; unknown mix types are logged as className's.
    static sStripConfig OwnLevelConfig(const cAudioChannel* mix, const char* className);

private:
    int mMixNumber;
    cParamDriver* mSigGenInDriver = nullptr;
    cParamDriver* mOutputBalanceDriver = nullptr;
};

class cGroupChannel : public cMixChannel
{
    Q_OBJECT

public:
    cGroupChannel(QObject* parent, int channelIndex, int channelNumber);

    sStripConfig StripConfig(cAudioChannel* mix) override;
};

class cMainLRChannel : public cMixChannel
{
    Q_OBJECT
    Q_PROPERTY(cNonLinearCCDriver* monitorFaderDriver READ monitorFaderDriver CONSTANT)
    Q_PROPERTY(QString monitorFaderValueString READ monitorFaderValueString NOTIFY monitorFaderValueStringChanged)

public:
    static constexpr int kChannelIndex = 104;

    cMainLRChannel(QObject* parent, int channelNumber);
    ~cMainLRChannel() override;

    QString channelNumberString() const override { return {}; }
    QString designatorTwoLine() const override { return QStringLiteral("Main\nLR"); }
    sStripConfig StripConfig(cAudioChannel* mix) override;

    cNonLinearCCDriver* monitorFaderDriver() const { return mMonitorFaderDriver; }
    QString monitorFaderValueString() const;

signals:
    void monitorFaderValueStringChanged();

private:
    cNonLinearCCDriver* mMonitorFaderDriver = nullptr;
    cParamDriver* mMonitorFaderValueDriver = nullptr;
};

class cMatrixChannel : public cMixChannel
{
    Q_OBJECT
    Q_PROPERTY(cMatrixSourceDriverHolder* sources READ sources NOTIFY sourcesChanged)

public:
    cMatrixChannel(QObject* parent, int channelIndex, int channelNumber);

    sStripConfig StripConfig(cAudioChannel*) override { return MainLevelOnly(); }

    // The caller holds the data lock. Replaces any sources holder with one bound to this matrix.
    void CreateSources(cChannelManager* manager);
    cMatrixSourceDriverHolder* sources() const { return mSources; }

signals:
    void sourcesChanged();

private:
    cMatrixSourceDriverHolder* mSources = nullptr;
};
