// The console's MIDI channel settings edited with confirmation: the main channel (the DAW control channel
// follows it), the channel of each DUV unit and the NPRN fader law, kept locally until applied.
#pragma once

#include "FXDriverHolder.h"
#include "RvDriverBase.h"

#include <QList>
#include <QObject>

#include <array>

class cDriverCleaner;
class cMenuModel;
class cParamDriver;

Q_MOC_INCLUDE("MenuModel.h")

class cQtMidiManager : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(UBYTE mainMidiChannel READ mainMidiChannel WRITE setMainMidiChannel NOTIFY mainMidiChannelChanged)
    Q_PROPERTY(QList<UBYTE> duvMidiChannels READ duvMidiChannels NOTIFY duvMidiChannelsChanged)
    Q_PROPERTY(UBYTE dawControlMidiChannel READ dawControlMidiChannel NOTIFY dawControlMidiChannelChanged)
    Q_PROPERTY(QList<bool> duvMidiChannelUnavailable READ duvMidiChannelUnavailable NOTIFY
                   duvMidiChannelUnavailableChanged)
    Q_PROPERTY(cMenuModel* faderLawModel READ faderLawModel NOTIFY faderLawModelChanged)
    Q_PROPERTY(bool showApplyCancel READ showApplyCancel NOTIFY showApplyCancelChanged)

public:
    static constexpr int kNumDuvUnits = 4;
    static constexpr UBYTE kFirstDuvChannel = 8;
    static constexpr UBYTE kNoMidiChannel = 255;
    static constexpr int kNumMidiChannels = 16;

    explicit cQtMidiManager(QObject* parent = nullptr);
    // The drivers go under the data lock.
    ~cQtMidiManager() override;

    UBYTE mainMidiChannel() const { return mMainMidiChannel; }
    void setMainMidiChannel(UBYTE Channel);
    QList<UBYTE> duvMidiChannels() const { return mDuvMidiChannels; }
    UBYTE dawControlMidiChannel() const { return mDawControlMidiChannel; }
    QList<bool> duvMidiChannelUnavailable() const { return mDuvMidiChannelUnavailable; }
    cMenuModel* faderLawModel() const { return mFaderLawModel; }
    bool showApplyCancel() const { return mShowApplyCancel; }

    cParamDriver* MainMidiChannelDriver() const { return mMainMidiChannelDriver; }
    cParamDriver* DuvMidiChannelDriver(int Unit) const;
    cParamDriver* NprnFaderLawDriver() const { return mNprnFaderLawDriver; }

    Q_INVOKABLE void cancelChanges();
    Q_INVOKABLE void applyChanges();
    Q_INVOKABLE void evaluateApplyCancelFromQML();
    // An index above 3 is ignored; 255 means none.
    Q_INVOKABLE void setDUVMidiChannels(UBYTE Index, UBYTE DUVMidiChannels);
    // The name of the MIDI-controlled parameter Index of a DUV program; empty where it has none.
    Q_INVOKABLE QString duvMidiParameters(cFXDriverHolder::eUIFxType UIFxType, UBYTE Index);

    const char* GetClassName() const override { return "cQtMidiManager"; }
    // System-call thread, under the data lock.
    void EntrypointMessage(cCMNetMessage& message) override;

public slots:
    void UpdateDUVMidiChannelUnavailable(UBYTE DUVUnit);
    void UpdateDAWControlMidiChannel();
    void UpdateNPRNFaderLawModel();
    void SetMainMidiChannelSlot();
    void SetShowApplyCancelSlot();

signals:
    void mainMidiChannelChanged();
    void duvMidiChannelsChanged();
    void dawControlMidiChannelChanged();
    void duvMidiChannelUnavailableChanged();
    void faderLawModelChanged();
    void showApplyCancelChanged();
    void mainMidiChannelDriverChanged();
    void duvMidiChannelDriversChanged();
    void nprnFaderLawDriverChanged();

private:
    // The mirror's values of the edited settings, read under the data lock.
    struct sMirror {
        bool mValid = false;
        UBYTE mMain = 0;
        UBYTE mFaderLaw = 0;
        std::array<UBYTE, kNumDuvUnits> mDuv{};
    };
    static sMirror ReadMirror();
    void EvaluateShowApplyCancel();
    // GUI thread: the edit state becomes the mirror's, pending edits go.
    void ReloadFromMirror();
    void SetFaderLawIndex(int Index);

    UBYTE mMainMidiChannel = 0;
    QList<UBYTE> mDuvMidiChannels;
    UBYTE mDawControlMidiChannel = 0;
    QList<bool> mDuvMidiChannelUnavailable;
    cMenuModel* mFaderLawModel = nullptr;
    bool mShowApplyCancel = false;
    cDriverCleaner* mCleaner = nullptr;
    cParamDriver* mMainMidiChannelDriver = nullptr;
    std::array<cParamDriver*, kNumDuvUnits> mDuvMidiChannelDrivers{};
    cParamDriver* mNprnFaderLawDriver = nullptr;
};
