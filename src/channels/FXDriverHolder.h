// Everything the FX rack screens need of the FX unit behind the selected send or return strip: the
// program's slot drivers and display data, the panel type, preset name, levels, meters, tap tempo,
// global key, the back panel, the side-chain package and the dynamic-EQ and multiband holders.
#pragma once

#include "DriverHolder.h"
#include "KXTypes.h"
#include "QQmlObjectListModel.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>

// Binds one set of parameter drivers and meters to the FX unit of the selected strip and publishes
// them to QML as properties. SetChannel is the entry point: it re-targets existing objects where
// it can, so most pointers stay the same from one selection to the next. The program type then
// drives the rest, as ProgTypeChanged derives the name, the parameter table, the panel and the tap
// slots from it. While binding is true, changes belong to the move, and targetChanged follows once
// it is over. Construction and SetChannel need the data lock held by the caller.
class cDriverCleaner;
class cDynEQDriverHolder;
class cFxSideChainDriverPackage;
class cMBCDriverHolder;
class cMeteringDriver;
class cParamDriver;
class cQtFXPresetNameDriver;
class cQtFxBackPanelDriver;
class cQtTapTempoTimer;

// The properties point to classes that are only forward-declared here; these lines give the full
// types to the generated meta-object code without adding the headers to each file that includes
// this one.
Q_MOC_INCLUDE("DynEQDriverHolder.h")
Q_MOC_INCLUDE("FxSideChainDriverPackage.h")
Q_MOC_INCLUDE("MBCDriverHolder.h")
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QtFXPresetNameDriver.h")
Q_MOC_INCLUDE("QtFxBackPanelDriver.h")
Q_MOC_INCLUDE("QtTapTempoTimer.h")

class cFXDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* fxParamDriverList READ fxParamDriverList CONSTANT)
    Q_PROPERTY(QString progName READ progName NOTIFY progNameChanged)
    // Evaluated on every read, logging an unknown program each time: bind it nowhere it is read per frame.
    Q_PROPERTY(eUIFxType uiFxType READ uiFxType NOTIFY uiFxTypeChanged)
    Q_PROPERTY(cQtTapTempoTimer* globalTapTempoTimer READ globalTapTempoTimer CONSTANT)
    Q_PROPERTY(cQtTapTempoTimer* leftTapTempoTimer READ leftTapTempoTimer CONSTANT)
    Q_PROPERTY(cQtTapTempoTimer* rightTapTempoTimer READ rightTapTempoTimer CONSTANT)
    Q_PROPERTY(cParamDriver* leftBpmDriver READ leftBpmDriver NOTIFY leftBpmDriverChanged)
    Q_PROPERTY(cParamDriver* rightBpmDriver READ rightBpmDriver NOTIFY rightBpmDriverChanged)
    Q_PROPERTY(cParamDriver* progTypeDriver READ progTypeDriver NOTIFY progTypeDriverChanged)
    Q_PROPERTY(bool hasTapTempo READ hasTapTempo NOTIFY hasTapTempoChanged)
    Q_PROPERTY(bool leftTapTempoLedOn READ leftTapTempoLedOn NOTIFY leftTapTempoLedOnChanged)
    Q_PROPERTY(bool rightTapTempoLedOn READ rightTapTempoLedOn NOTIFY rightTapTempoLedOnChanged)
    Q_PROPERTY(bool globalTapTempoLedOn READ globalTapTempoLedOn NOTIFY globalTapTempoLedOnChanged)
    Q_PROPERTY(bool duvBackPanelOptions READ duvBackPanelOptions NOTIFY duvBackPanelOptionsChanged)
    Q_PROPERTY(cMeteringDriver* fxSpaceEchoMeter READ fxSpaceEchoMeter NOTIFY fxSpaceEchoMeterChanged)
    Q_PROPERTY(cMeteringDriver* fxVoveDezaInfraMeter READ fxVoveDezaInfraMeter NOTIFY fxVoveDezaInfraMeterChanged)
    Q_PROPERTY(cMeteringDriver* fxVoveDezaSubMeter READ fxVoveDezaSubMeter NOTIFY fxVoveDezaSubMeterChanged)
    Q_PROPERTY(cMeteringDriver* fxPhaserLFOLMeter READ fxPhaserLFOLMeter NOTIFY fxPhaserLFOLMeterChanged)
    Q_PROPERTY(cMeteringDriver* fxPhaserLFORMeter READ fxPhaserLFORMeter NOTIFY fxPhaserLFORMeterChanged)
    Q_PROPERTY(cMeteringDriver* fxDeEsserMeterDriver READ fxDeEsserMeterDriver NOTIFY fxDeEsserMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* leftTapTempoMeterDriver READ leftTapTempoMeterDriver NOTIFY
                   leftTapTempoMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* rightTapTempoMeterDriver READ rightTapTempoMeterDriver NOTIFY
                   rightTapTempoMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* duvGridderPitchCorrCent READ duvGridderPitchCorrCent NOTIFY
                   duvGridderPitchCorrCentChanged)
    Q_PROPERTY(cMeteringDriver* duvGridderPitchCorrNote READ duvGridderPitchCorrNote NOTIFY
                   duvGridderPitchCorrNoteChanged)
    Q_PROPERTY(cMeteringDriver* duvTunerPitchCorrCent READ duvTunerPitchCorrCent NOTIFY duvTunerPitchCorrCentChanged)
    Q_PROPERTY(cMeteringDriver* duvTunerPitchCorrNote READ duvTunerPitchCorrNote NOTIFY duvTunerPitchCorrNoteChanged)
    Q_PROPERTY(QList<cMeteringDriver*> duvHarm4VoiceMeters READ duvHarm4VoiceMeters NOTIFY duvHarm4VoiceMetersChanged)
    Q_PROPERTY(QList<cMeteringDriver*> duvHarm2VoiceMeters READ duvHarm2VoiceMeters NOTIFY duvHarm2VoiceMetersChanged)
    Q_PROPERTY(cMeteringDriver* duvHarm2Confidence READ duvHarm2Confidence NOTIFY duvHarm2ConfidenceChanged)
    Q_PROPERTY(cMeteringDriver* duvHarm2KeyDetection READ duvHarm2KeyDetection NOTIFY duvHarm2KeyDetectionChanged)
    Q_PROPERTY(QList<cMeteringDriver*> duvSaturatorMeters READ duvSaturatorMeters NOTIFY duvSaturatorMetersChanged)
    Q_PROPERTY(cQtFXPresetNameDriver* presetNameDriver READ presetNameDriver NOTIFY presetNameDriverChanged)
    Q_PROPERTY(cParamDriver* dryLevelDriver READ dryLevelDriver NOTIFY dryLevelDriverChanged)
    Q_PROPERTY(cParamDriver* wetLevelDriver READ wetLevelDriver NOTIFY wetLevelDriverChanged)
    Q_PROPERTY(cQtFxBackPanelDriver* fxBackPanelDriver READ fxBackPanelDriver NOTIFY fxBackPanelDriverChanged)
    Q_PROPERTY(cFxSideChainDriverPackage* fxSideChainDriverPackage READ fxSideChainDriverPackage NOTIFY
                   fxSideChainDriverPackageChanged)
    Q_PROPERTY(cDynEQDriverHolder* dynamicEqDrivers READ dynamicEqDrivers NOTIFY dynamicEqDriversChanged)
    Q_PROPERTY(cMBCDriverHolder* multibandDrivers READ multibandDrivers NOTIFY multibandDriversChanged)
    Q_PROPERTY(QList<int> stdSwitchValues READ stdSwitchValues CONSTANT)
    Q_PROPERTY(QList<UBYTE> globalKeyNatural READ globalKeyNatural NOTIFY globalKeyChanged)
    Q_PROPERTY(QList<UBYTE> globalKeySharp READ globalKeySharp NOTIFY globalKeyChanged)
    Q_PROPERTY(cParamDriver* globalKeyDriver READ globalKeyDriver NOTIFY globalKeyDriverChanged)
    Q_PROPERTY(cParamDriver* globalScaleDriver READ globalScaleDriver NOTIFY globalScaleDriverChanged)
    // True while a new selection re-targets the drivers: the changes announced meanwhile are the move
    // itself, not edits, and panels that echo one parameter into another must not act on them.
    Q_PROPERTY(bool binding READ binding NOTIFY bindingChanged)
    // The FX unit the drivers are bound to (0-11), -1 before the first FX strip.
    Q_PROPERTY(int fxUnit READ fxUnit NOTIFY fxUnitChanged)

public:
    // The QML rack page picks its panel by this number (row 0 is the empty rack).
    enum eUIFxType {
        // Also the answer for a bypassed unit, for a program type without a table row and while
        // the holder is being destroyed.
        NONE = 0,
        // Shared by program types 2 to 5, so the panel number alone does not tell which of them is
        // loaded.
        REVERB = 1,
        DELAY = 2,
        FLANGE = 3,
        CHORUS = 4,
        ADT = 5,
        SYMP_CHORUS = 6,
        GATED_VERB = 7,
        PHASER = 8,
        // The panels from here to DYN_EQ have no colour of their own and are drawn transparent by
        // colorFromUIFxType.
        MULTI_BAND_3 = 9,
        MULTI_BAND_4 = 10,
        DE_ESSER = 11,
        DYN_EQ = 12,
        // First number of the span that colorFromUIFxType paints grey.
        VOVEDEZA = 13,
        BUCKETBRIGADE = 14,
        ECHO = 15,
        // The DUV panels start here, and duvBackPanelOptions is true for this number and higher
        // ones. A panel of another kind added after this point would switch those options on.
        DUV_SPACES = 16,
        DUV_AMPCABDISTORTION = 17,
        DUV_PLATE = 18,
        DUV_VOCAL_GRIDDER = 19,
        DUV_VOCAL_TUNER = 20,
        DUV_VOCAL_SHIFTER = 21,
        DUV_HARMONISER2 = 22,
        // Last number of the grey span; the panels after it are transparent.
        DUV_HARMONISER4 = 23,
        DUV_SATURATOR = 24,
        DUV_ONEKNOB_SATURATOR = 25,
        DUV_ONEKNOB_SPACES_ROOM = 26,
        DUV_ONEKNOB_SPACES_HALL = 27,
        DUV_ONEKNOB_PLATE = 28,
        DUV_ONEKNOB_PLATE_VOCAL = 29,
        // One more than the highest panel number, so it has to grow with each panel added.
        NUMBER_OF_UI_FX_TYPES = 30,
    };
    // Makes the names known to the meta-object system, so that QML can use them and pass them to
    // colorFromUIFxType.
    Q_ENUM(eUIFxType)

    // Entries 0-71 follow the program's slots; the rest stay empty.
    static constexpr int kParamTableSize = 100;
    // Counts buttons and not keys: six positions hold five sharps and the spacer. Both row tables
    // and both lit lists use these sizes.
    static constexpr int kSharpKeys = 6;
    static constexpr int kNaturalKeys = 7;
    // Two-position switches of the FX programs: off and on.
    static constexpr UWORD kSwitchOff = 0x8000;
    // Switch parameters are written as these full values and not as 0 and 1; on lies 0x10 above
    // off.
    static constexpr UWORD kSwitchOn = 0x8010;
    // A tap LED lights from -6 dB.
    static constexpr int kTapLedOnGain = -1536;

    // The caller holds the data lock.
    cFXDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while everything it owns is announced empty and deleted.
    ~cFXDriverHolder() override;

    // The caller holds the data lock.
    void SetChannel(cAudioChannel* Channel) override;

    // Depends on its argument alone, so it can be called without a holder. A type that is neither
    // known, empty nor bypassed is logged on each call.
    static eUIFxType uiFxTypeFromDSPProgType(UBYTE ProgType);

    // Reads the table of the current program. There is no change signal for it, so QML has to ask
    // again after uiFxTypeChanged.
    Q_INVOKABLE QString fxParamName(int fxParamIdx) const;
    // Gives 0 for an unused slot or an index outside the table; as the maximum does the same, an
    // unused slot has the range 0 to 0.
    Q_INVOKABLE UWORD fxParamMin(int fxParamIdx) const;
    Q_INVOKABLE UWORD fxParamMax(int fxParamIdx) const;
    // Goes by the panel passed in and not by the loaded program. An alpha of 0 means that no
    // colour is to be drawn.
    Q_INVOKABLE QColor colorFromUIFxType(eUIFxType FxType) const;
    // A press on button Index of the sharp or natural key row.
    Q_INVOKABLE void setGlobalKey(UBYTE Index, bool SharpNote);

    // The model stays the same object for the holder's life. It is empty until the first FX strip
    // and then has one row per slot.
    QQmlObjectListModel<cParamDriver>* fxParamDriverList() const { return mFxParamDriverList; }
    QString progName() const { return mProgName; }
    // The cleaner reads every property while releasing: that read is no panel's and logs nothing.
    eUIFxType uiFxType() const { return mReleasing ? NONE : uiFxTypeFromDSPProgType(mProgType); }
    // Handed out as CONSTANT, which holds because later bindings change the driver inside a side
    // timer and not the timer object.
    cQtTapTempoTimer* globalTapTempoTimer() const { return mGlobalTapTempoTimer; }
    cQtTapTempoTimer* leftTapTempoTimer() const { return mLeftTapTempoTimer; }
    cQtTapTempoTimer* rightTapTempoTimer() const { return mRightTapTempoTimer; }
    // Null until a tap-delay program has been bound for the first time.
    cParamDriver* leftBpmDriver() const { return mLeftBpmDriver; }
    cParamDriver* rightBpmDriver() const { return mRightBpmDriver; }
    // Null until the first FX strip, like the level, key and scale drivers.
    cParamDriver* progTypeDriver() const { return mProgTypeDriver; }
    bool hasTapTempo() const { return mHasTapTempo; }
    // Worked out from the meter's gain on each read; no LED state is stored, and without a meter
    // the LED is off.
    bool leftTapTempoLedOn() const { return LedOn(mLeftTapTempoMeterDriver); }
    bool rightTapTempoLedOn() const { return LedOn(mRightTapTempoMeterDriver); }
    // Works whether or not an FX strip is selected, since its meter is made in the constructor.
    bool globalTapTempoLedOn() const { return LedOn(mGlobalTapLedMeter); }
    bool duvBackPanelOptions() const { return mDuvBackPanelOptions; }
    cMeteringDriver* fxSpaceEchoMeter() const { return mFxSpaceEchoMeter; }
    cMeteringDriver* fxVoveDezaInfraMeter() const { return mFxVoveDezaInfraMeter; }
    cMeteringDriver* fxVoveDezaSubMeter() const { return mFxVoveDezaSubMeter; }
    cMeteringDriver* fxPhaserLFOLMeter() const { return mFxPhaserLFOLMeter; }
    cMeteringDriver* fxPhaserLFORMeter() const { return mFxPhaserLFORMeter; }
    cMeteringDriver* fxDeEsserMeterDriver() const { return mFxDeEsserMeterDriver; }
    // Replaced by a new object on a binding and null while a strip without FX is selected, so QML
    // must follow the change signal and not keep the pointer.
    cMeteringDriver* leftTapTempoMeterDriver() const { return mLeftTapTempoMeterDriver; }
    cMeteringDriver* rightTapTempoMeterDriver() const { return mRightTapTempoMeterDriver; }
    cMeteringDriver* duvGridderPitchCorrCent() const { return mDuvGridderPitchCorrCent; }
    cMeteringDriver* duvGridderPitchCorrNote() const { return mDuvGridderPitchCorrNote; }
    cMeteringDriver* duvTunerPitchCorrCent() const { return mDuvTunerPitchCorrCent; }
    cMeteringDriver* duvTunerPitchCorrNote() const { return mDuvTunerPitchCorrNote; }
    // Returned by value, so a list that was read earlier does not follow later changes to the
    // member. Entries can be null before the first FX strip.
    QList<cMeteringDriver*> duvHarm4VoiceMeters() const { return mDuvHarm4VoiceMeters; }
    QList<cMeteringDriver*> duvHarm2VoiceMeters() const { return mDuvHarm2VoiceMeters; }
    cMeteringDriver* duvHarm2Confidence() const { return mDuvHarm2Confidence; }
    cMeteringDriver* duvHarm2KeyDetection() const { return mDuvHarm2KeyDetection; }
    QList<cMeteringDriver*> duvSaturatorMeters() const { return mDuvSaturatorMeters; }
    cQtFXPresetNameDriver* presetNameDriver() const { return mPresetNameDriver; }
    cParamDriver* dryLevelDriver() const { return mDryLevelDriver; }
    cParamDriver* wetLevelDriver() const { return mWetLevelDriver; }
    cQtFxBackPanelDriver* fxBackPanelDriver() const { return mFxBackPanelDriver; }
    // Made in the constructor, so it can be read before any FX strip has been selected.
    cFxSideChainDriverPackage* fxSideChainDriverPackage() const { return mFxSideChainDriverPackage; }
    // Null until the first FX strip; afterwards the same object follows each FX selection through
    // its own SetChannel.
    cDynEQDriverHolder* dynamicEqDrivers() const { return mDynamicEqDrivers; }
    cMBCDriverHolder* multibandDrivers() const { return mMultibandDrivers; }
    // The order is part of the contract: index 0 is off and index 1 is on.
    QList<int> stdSwitchValues() const { return {kSwitchOff, kSwitchOn}; }
    QList<UBYTE> globalKeyNatural() const { return mGlobalKeyNatural; }
    QList<UBYTE> globalKeySharp() const { return mGlobalKeySharp; }
    cParamDriver* globalKeyDriver() const { return mGlobalKeyDriver; }
    cParamDriver* globalScaleDriver() const { return mGlobalScaleDriver; }
    bool binding() const { return mBinding; }
    int fxUnit() const { return mFxUnit; }

    // The strip of the last binding; the left and right tap-delay slot drivers (not published).
    cAudioChannel* BoundChannel() const { return mChannel; }
    // Keeps its last slot when a program without tap delay is loaded, so check hasTapTempo before
    // using it.
    cParamDriver* LeftTapDelayDriver() const { return mLeftTapDelayDriver; }
    cParamDriver* RightTapDelayDriver() const { return mRightTapDelayDriver; }

public slots:
    // Besides answering the type driver, it is called directly when that driver is made, so it
    // must cope with a program that has not changed.
    void ProgTypeChanged();
    void SyncGlobalKeyFromDriver();

signals:
    // Sent when the driver is made. A later change of slot or unit keeps the pointer and sends
    // nothing.
    void leftBpmDriverChanged();
    void rightBpmDriverChanged();
    void progTypeDriverChanged();
    void tapLinkedTranslatorChanged();
    void tapGlobalLockTranslatorChanged();
    void tapBPMModeTranslatorChanged();
    void hasTapTempoChanged();
    // Follows each gain change of the meter, so it can arrive although the LED has not switched.
    void leftTapTempoLedOnChanged();
    void rightTapTempoLedOnChanged();
    void globalTapTempoLedOnChanged();
    void duvBackPanelOptionsChanged();
    void fxSpaceEchoMeterChanged();
    void fxVoveDezaInfraMeterChanged();
    void fxVoveDezaSubMeterChanged();
    void fxPhaserLFOLMeterChanged();
    void fxPhaserLFORMeterChanged();
    void fxDeEsserMeterDriverChanged();
    void leftTapTempoMeterDriverChanged();
    void rightTapTempoMeterDriverChanged();
    void duvGridderPitchCorrCentChanged();
    void duvGridderPitchCorrNoteChanged();
    void duvTunerPitchCorrCentChanged();
    void duvTunerPitchCorrNoteChanged();
    // Sent once for the whole list after its voices have been bound.
    void duvHarm4VoiceMetersChanged();
    void duvHarm2VoiceMetersChanged();
    void duvHarm2ConfidenceChanged();
    void duvHarm2KeyDetectionChanged();
    void duvSaturatorMetersChanged();
    // Sent on each run of ProgTypeChanged, also when the panel stays the same.
    void uiFxTypeChanged();
    void progNameChanged();
    // Another FX unit bound, or another program loaded into the unit: the slot drivers now write
    // parameters other than those a popup was opened on (see GestureTarget).
    void targetChanged();
    void presetNameDriverChanged();
    void dryLevelDriverChanged();
    void wetLevelDriverChanged();
    void fxBackPanelDriverChanged();
    void fxSideChainDriverPackageChanged();
    void dynamicEqDriversChanged();
    void multibandDriversChanged();
    // Covers both rows, since a new key can move the light from one to the other.
    void globalKeyChanged();
    // Sent when the driver is made and again after each accepted button press, even if the key was
    // already set.
    void globalKeyDriverChanged();
    void globalScaleDriverChanged();
    // Sent twice for each accepted SetChannel call, first with binding true and then with it
    // false.
    void bindingChanged();
    void fxUnitChanged();

private:
    // The default values describe a slot without a parameter, so assigning an empty entry is
    // enough to clear one.
    struct sFxParam {
        bool mValid = false;
        QString mName;
        UWORD mMin = 0;
        UWORD mMax = 0;
    };
    using tNotify = void (cFXDriverHolder::*)();

    // Both meter updates bind to mChannel, so it must already be the new strip when they run.
    void UpdateMVFXMeterDrivers();
    void UpdateDUVMeterDrivers();
    // A strip that gives no meter source is logged and leaves the LED meters as they were.
    void UpdateTapTempoMeterDrivers(cAudioChannel* Strip);
    void UpdateTapTempoDrivers();
    // Unit is zero-based, and the slot drivers use it both as channel and as the channel to filter
    // on.
    void BindParamList(UBYTE Unit);
    void UpdateParamTable();
    // Re-targets or makes one meter of the bound strip, then announces it; a strip without meters is logged.
    void BindStripMeter(cMeteringDriver*& Member, int Point, int Side, tNotify Notify, bool Announce = true);
    // Source and Side are plain integers so that this header does not need the metering enums; the
    // function casts them back.
    void ReplaceTapLedMeter(cMeteringDriver*& Member, int Source, int Index, int Side, tNotify LedNotify,
                            tNotify MeterNotify);
    const sFxParam* ParamEntry(int fxParamIdx) const;
    static bool LedOn(const cMeteringDriver* Meter);

    // Passed along whenever a parameter driver is made, so it must be created before the first of
    // them.
    cDriverCleaner* mCleaner = nullptr;
    // Not deleted by this holder. It follows each audio strip, also one without FX, so it can
    // differ from the strip that mFxUnit came from.
    cAudioChannel* mChannel = nullptr;
    bool mIsFxStrip = false;
    // Set once, in the destructor, and not cleared again.
    bool mReleasing = false;
    bool mBinding = false;
    // A program change heard while binding, announced with the binding's own move once it ends.
    bool mProgramMoved = false;
    // Not reset when a strip without FX is selected, so returning to the same unit is no move.
    int mFxUnit = -1;
    bool mHasTapTempo = false;
    // Starts at 0, so a first program of any other type counts as a change.
    UBYTE mProgType = 0;
    bool mDuvBackPanelOptions = false;
    // Read once in the constructor and used for all three tap timers.
    UWORD mTapMin = 0;
    UWORD mTapMax = 0;

    cQtTapTempoTimer* mGlobalTapTempoTimer = nullptr;
    cQtTapTempoTimer* mLeftTapTempoTimer = nullptr;
    cQtTapTempoTimer* mRightTapTempoTimer = nullptr;
    // Has no property of its own; it is reached through the global timer, which writes the tapped
    // time to it.
    cParamDriver* mGlobalTapDriver = nullptr;
    cParamDriver* mLeftTapDelayDriver = nullptr;
    cParamDriver* mRightTapDelayDriver = nullptr;
    cParamDriver* mLeftBpmDriver = nullptr;
    cParamDriver* mRightBpmDriver = nullptr;
    cParamDriver* mDryLevelDriver = nullptr;
    cParamDriver* mWetLevelDriver = nullptr;
    cParamDriver* mProgTypeDriver = nullptr;
    cParamDriver* mGlobalKeyDriver = nullptr;
    cParamDriver* mGlobalScaleDriver = nullptr;

    cMeteringDriver* mFxSpaceEchoMeter = nullptr;
    cMeteringDriver* mFxVoveDezaInfraMeter = nullptr;
    cMeteringDriver* mFxVoveDezaSubMeter = nullptr;
    cMeteringDriver* mFxPhaserLFOLMeter = nullptr;
    cMeteringDriver* mFxPhaserLFORMeter = nullptr;
    cMeteringDriver* mFxDeEsserMeterDriver = nullptr;
    cMeteringDriver* mLeftTapTempoMeterDriver = nullptr;
    cMeteringDriver* mRightTapTempoMeterDriver = nullptr;
    cMeteringDriver* mGlobalTapLedMeter = nullptr;
    cMeteringDriver* mDuvGridderPitchCorrCent = nullptr;
    cMeteringDriver* mDuvGridderPitchCorrNote = nullptr;
    cMeteringDriver* mDuvTunerPitchCorrCent = nullptr;
    cMeteringDriver* mDuvTunerPitchCorrNote = nullptr;
    // The length is fixed in the constructor, here four voices, and only the entries change later.
    QList<cMeteringDriver*> mDuvHarm4VoiceMeters;
    QList<cMeteringDriver*> mDuvHarm2VoiceMeters;
    cMeteringDriver* mDuvHarm2Confidence = nullptr;
    cMeteringDriver* mDuvHarm2KeyDetection = nullptr;
    QList<cMeteringDriver*> mDuvSaturatorMeters;

    cQtFXPresetNameDriver* mPresetNameDriver = nullptr;
    cQtFxBackPanelDriver* mFxBackPanelDriver = nullptr;
    // Made without a parent, so the destructor has to drop it explicitly, and does so after
    // leaving its own lock scope.
    cFxSideChainDriverPackage* mFxSideChainDriverPackage = nullptr;
    QQmlObjectListModel<cParamDriver>* mFxParamDriverList = nullptr;
    cDynEQDriverHolder* mDynamicEqDrivers = nullptr;
    cMBCDriverHolder* mMultibandDrivers = nullptr;

    // The index is the slot number, the same as the row in fxParamDriverList. It is larger than
    // the number of slots, and the entries past them keep their defaults.
    std::array<sFxParam, kParamTableSize> mFxParams;
    QString mProgName;
    // One element per button, 1 for lit and 0 for dark. setGlobalKey refuses the spacer, so a
    // press does not light element 2.
    QList<UBYTE> mGlobalKeySharp;
    QList<UBYTE> mGlobalKeyNatural;
};
