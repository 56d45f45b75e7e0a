// The compressor of one audio channel: the parameters of every compressor model at once, the meters
// that suit the current model, the side-chain and parallel-path packages, and the ratio texts.
#pragma once

#include "CompRecipient.h"
#include "DriverHolder.h"

#include <QStringList>

// Gathers the parameter drivers, meters, packages and ratio texts of one channel's compressor in a
// single QObject, so that QML can bind to each as a property. Every property follows one pattern:
// a private member, a plain getter and a change signal without arguments. SetChannel points the
// whole set at another channel, while UpdateMeterDrivers deals with the meters alone, because they
// also depend on the model. Both expect the caller to hold the data lock, as does the constructor;
// the destructor takes it itself. mBinding keeps compTypeChangedSlot from moving the meters while
// SetChannel is already doing so.
class cDriverCleaner;
class cMeteringDriver;
class cNonLinearCCDriver;
class cParallelPathDriverPackage;
class cParamDriver;
class cSideChainDriverPackage;

// The forward declarations above are enough for the pointers in this header, but the code moc
// generates needs the complete classes to register the property types. These lines put the
// includes into that generated code only, so files that include this header don't pull in the five
// driver headers. A property of a further driver class needs its own line here.
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("NonLinearCCDriver.h")
Q_MOC_INCLUDE("ParallelPathDriverPackage.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("SideChainDriverPackage.h")

class cCompDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* typeDriver READ typeDriver NOTIFY typeDriverChanged)
    Q_PROPERTY(cParamDriver* thresholdDriver READ thresholdDriver NOTIFY thresholdDriverChanged)
    Q_PROPERTY(cParamDriver* ratioDriver READ ratioDriver NOTIFY ratioDriverChanged)
    Q_PROPERTY(cParamDriver* makeUpGainDriver READ makeUpGainDriver NOTIFY makeUpGainDriverChanged)
    Q_PROPERTY(cParamDriver* attackDriver READ attackDriver NOTIFY attackDriverChanged)
    Q_PROPERTY(cParamDriver* releaseDriver READ releaseDriver NOTIFY releaseDriverChanged)
    Q_PROPERTY(cParamDriver* softKneeDriver READ softKneeDriver NOTIFY softKneeDriverChanged)
    Q_PROPERTY(cParamDriver* optoAttackStateDriver READ optoAttackStateDriver NOTIFY optoAttackStateDriverChanged)
    Q_PROPERTY(cParamDriver* optoRecoveryStateDriver READ optoRecoveryStateDriver NOTIFY optoRecoveryStateDriverChanged)
    Q_PROPERTY(cParamDriver* optoBurnDriver READ optoBurnDriver NOTIFY optoBurnDriverChanged)
    Q_PROPERTY(cParamDriver* optoTransientDriver READ optoTransientDriver NOTIFY optoTransientDriverChanged)
    Q_PROPERTY(cParamDriver* signedGainDriver READ signedGainDriver NOTIFY signedGainDriverChanged)
    Q_PROPERTY(cParamDriver* duckerAttackDriver READ duckerAttackDriver NOTIFY duckerAttackDriverChanged)
    Q_PROPERTY(cParamDriver* duckerReleaseDriver READ duckerReleaseDriver NOTIFY duckerReleaseDriverChanged)
    Q_PROPERTY(cParamDriver* duckerThresholdDriver READ duckerThresholdDriver NOTIFY duckerThresholdDriverChanged)
    Q_PROPERTY(cParamDriver* duckerDepthDriver READ duckerDepthDriver NOTIFY duckerDepthDriverChanged)
    Q_PROPERTY(cParamDriver* duckerHoldDriver READ duckerHoldDriver NOTIFY duckerHoldDriverChanged)
    Q_PROPERTY(cParamDriver* a76RatioStateDriver READ a76RatioStateDriver NOTIFY a76RatioStateDriverChanged)
    Q_PROPERTY(cParamDriver* a76ABStateDriver READ a76ABStateDriver NOTIFY a76ABStateDriverChanged)
    Q_PROPERTY(cParamDriver* levelAmpPeakDriver READ levelAmpPeakDriver NOTIFY levelAmpPeakDriverChanged)
    Q_PROPERTY(cParamDriver* levelAmpLimitDriver READ levelAmpLimitDriver NOTIFY levelAmpLimitDriverChanged)
    Q_PROPERTY(cParamDriver* r37Driver READ r37Driver NOTIFY r37DriverChanged)
    Q_PROPERTY(cParamDriver* distortionDriver READ distortionDriver NOTIFY distortionDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* nonLinearA76AttackDriver READ nonLinearA76AttackDriver NOTIFY
                   nonLinearA76AttackDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* nonLinearA76ReleaseDriver READ nonLinearA76ReleaseDriver NOTIFY
                   nonLinearA76ReleaseDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* nonLinearInGainDriver READ nonLinearInGainDriver NOTIFY nonLinearInGainDriverChanged)
    Q_PROPERTY(
        cNonLinearCCDriver* nonLinearOutGainDriver READ nonLinearOutGainDriver NOTIFY nonLinearOutGainDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* nonLinearCompStortionInGainDriver READ nonLinearCompStortionInGainDriver NOTIFY
                   nonLinearCompStortionInGainDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* nonLinearCompStortionOutGainDriver READ nonLinearCompStortionOutGainDriver NOTIFY
                   nonLinearCompStortionOutGainDriverChanged)
    Q_PROPERTY(cParamDriver* inGainDriver READ inGainDriver NOTIFY inGainDriverChanged)
    Q_PROPERTY(cParamDriver* outGainDriver READ outGainDriver NOTIFY outGainDriverChanged)
    Q_PROPERTY(cParamDriver* dynaDetectorDriver READ dynaDetectorDriver NOTIFY dynaDetectorDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* nonLinearDynaThreshDriver READ nonLinearDynaThreshDriver NOTIFY
                   nonLinearDynaThreshDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* nonLinearDynaReleaseDriver READ nonLinearDynaReleaseDriver NOTIFY
                   nonLinearDynaReleaseDriverChanged)
    Q_PROPERTY(cMeteringDriver* compSCMeterDriver READ compSCMeterDriver NOTIFY compSCMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* compLMeterDriver READ compLMeterDriver NOTIFY compLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* compRMeterDriver READ compRMeterDriver NOTIFY compRMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* compHighestMeterDriver READ compHighestMeterDriver NOTIFY compHighestMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* compGRVUMeterDriver READ compGRVUMeterDriver NOTIFY compGRVUMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* compPeakLMeterDriver READ compPeakLMeterDriver NOTIFY compPeakLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* compPeakRMeterDriver READ compPeakRMeterDriver NOTIFY compPeakRMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* compPeakSCMeterDriver READ compPeakSCMeterDriver NOTIFY compPeakSCMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* compPeakGRMeterDriver READ compPeakGRMeterDriver NOTIFY compPeakGRMeterDriverChanged)
    Q_PROPERTY(cSideChainDriverPackage* compSideChainDriverPackage READ compSideChainDriverPackage NOTIFY
                   compSideChainDriverPackageChanged)
    Q_PROPERTY(cParallelPathDriverPackage* compParallelPathDriverPackage READ compParallelPathDriverPackage NOTIFY
                   compParallelPathDriverPackageChanged)
    Q_PROPERTY(QStringList ratioStrings READ ratioStrings NOTIFY ratioStringsChanged)
    Q_PROPERTY(int ratioCount READ ratioCount NOTIFY ratioCountChanged)

public:
    // The compressor models as QML reads them; the values are the console's.
    enum eCompType {
        // The leading :: is needed: it takes the console's global constant, which the enumerator
        // of the same name hides inside this class. As the numbers are copied and not counted up
        // here, a value read from QML can be compared directly with one that comes from the
        // console's enum.
        COMP_TYPE_MANUAL_PEAK = ::COMP_TYPE_MANUAL_PEAK,
        COMP_TYPE_MANUAL_RMS = ::COMP_TYPE_MANUAL_RMS,
        COMP_TYPE_OPTO = ::COMP_TYPE_OPTO,
        COMP_TYPE_16T = ::COMP_TYPE_16T,
        COMP_TYPE_16_VU = ::COMP_TYPE_16_VU,
        COMP_TYPE_DUCKER = ::COMP_TYPE_DUCKER,
        COMP_TYPE_AMPLIFIER_76 = ::COMP_TYPE_AMPLIFIER_76,
        COMP_TYPE_DYNA_COMP = ::COMP_TYPE_DYNA_COMP,
        COMP_TYPE_LEVEL_AMP = ::COMP_TYPE_LEVEL_AMP,
        COMP_TYPE_BUS = ::COMP_TYPE_BUS,
        COMP_TYPE_DISTRESSOR = ::COMP_TYPE_DISTRESSOR,
        // Copied from the console like the rest, so it follows the global enum by itself, but the
        // list above doesn't. A model added on the console side has to be entered here by hand
        // before QML can name it, and the compiler won't report that it is absent.
        NUMBER_OF_COMP_TYPES = ::NUMBER_OF_COMP_TYPES,
    };
    // Has to stand after the enum it names. It records the enumerators in the meta-object, which
    // is what lets QML use them by name and lets Qt turn a value into its text.
    Q_ENUM(eCompType)

    // The models whose meters read the VU points and that have a gain-reduction VU meter.
    static bool IsVUType(int type);

    // The caller holds the data lock; binds at once.
    cCompDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while everything the holder made is announced empty and deleted.
    ~cCompDriverHolder() override;

    // The caller holds the data lock.
    void SetChannel(cAudioChannel* Channel) override;
    // Makes or re-targets the meters for the channel and the current model; a channel without a
    // compressor leaves them where they are. The caller holds the data lock.
    void UpdateMeterDrivers(cAudioChannel* Channel);

    // The getters down to compParallelPathDriverPackage hand out the bare pointer and make nothing
    // on demand, so QML reads null for a driver that hasn't been made or has been announced empty.
    // Reading a property doesn't pass ownership to the QML engine. A C++ caller shouldn't keep the
    // result, because the object goes when the holder deletes its drivers.
    cParamDriver* typeDriver() const { return mTypeDriver; }
    cParamDriver* thresholdDriver() const { return mThresholdDriver; }
    cParamDriver* ratioDriver() const { return mRatioDriver; }
    cParamDriver* makeUpGainDriver() const { return mMakeUpGainDriver; }
    cParamDriver* attackDriver() const { return mAttackDriver; }
    cParamDriver* releaseDriver() const { return mReleaseDriver; }
    cParamDriver* softKneeDriver() const { return mSoftKneeDriver; }
    cParamDriver* optoAttackStateDriver() const { return mOptoAttackStateDriver; }
    cParamDriver* optoRecoveryStateDriver() const { return mOptoRecoveryStateDriver; }
    cParamDriver* optoBurnDriver() const { return mOptoBurnDriver; }
    cParamDriver* optoTransientDriver() const { return mOptoTransientDriver; }
    cParamDriver* signedGainDriver() const { return mSignedGainDriver; }
    // Attack, release and threshold exist a second time for the ducker, as members apart from the
    // general ones above. A binding on attackDriver therefore isn't re-evaluated by
    // duckerAttackDriverChanged, and a panel has to bind to the set it really shows.
    cParamDriver* duckerAttackDriver() const { return mDuckerAttackDriver; }
    cParamDriver* duckerReleaseDriver() const { return mDuckerReleaseDriver; }
    cParamDriver* duckerThresholdDriver() const { return mDuckerThresholdDriver; }
    cParamDriver* duckerDepthDriver() const { return mDuckerDepthDriver; }
    cParamDriver* duckerHoldDriver() const { return mDuckerHoldDriver; }
    cParamDriver* a76RatioStateDriver() const { return mA76RatioStateDriver; }
    cParamDriver* a76ABStateDriver() const { return mA76ABStateDriver; }
    cParamDriver* levelAmpPeakDriver() const { return mLevelAmpPeakDriver; }
    cParamDriver* levelAmpLimitDriver() const { return mLevelAmpLimitDriver; }
    cParamDriver* r37Driver() const { return mR37Driver; }
    cParamDriver* distortionDriver() const { return mDistortionDriver; }
    // These use a different class from the plain parameter drivers: as cDCAChannel shows for its
    // fader, a cNonLinearCCDriver is constructed with a law table in front of the parameter. The
    // two classes are separate property types, so one can't be put in place of the other without
    // changing the property, the getter and the member together.
    cNonLinearCCDriver* nonLinearA76AttackDriver() const { return mNonLinearA76AttackDriver; }
    cNonLinearCCDriver* nonLinearA76ReleaseDriver() const { return mNonLinearA76ReleaseDriver; }
    cNonLinearCCDriver* nonLinearInGainDriver() const { return mNonLinearInGainDriver; }
    cNonLinearCCDriver* nonLinearOutGainDriver() const { return mNonLinearOutGainDriver; }
    cNonLinearCCDriver* nonLinearCompStortionInGainDriver() const { return mNonLinearCompStortionInGainDriver; }
    cNonLinearCCDriver* nonLinearCompStortionOutGainDriver() const { return mNonLinearCompStortionOutGainDriver; }
    // Input and output gain can be reached in three ways: this plain pair, the
    // nonLinearInGainDriver pair and the nonLinearCompStortionInGainDriver pair. Each has its own
    // member and signal, so code that re-targets or clears the gains has to cover all six
    // pointers.
    cParamDriver* inGainDriver() const { return mInGainDriver; }
    cParamDriver* outGainDriver() const { return mOutGainDriver; }
    cParamDriver* dynaDetectorDriver() const { return mDynaDetectorDriver; }
    cNonLinearCCDriver* nonLinearDynaThreshDriver() const { return mNonLinearDynaThreshDriver; }
    cNonLinearCCDriver* nonLinearDynaReleaseDriver() const { return mNonLinearDynaReleaseDriver; }
    // From here to compPeakGRMeterDriver the result depends on the model as well as on the
    // channel. A model change can alter these pointers while the parameter drivers above stay as
    // they are, so QML should bind to the property and not store the object it once read.
    cMeteringDriver* compSCMeterDriver() const { return mCompSCMeterDriver; }
    cMeteringDriver* compLMeterDriver() const { return mCompLMeterDriver; }
    cMeteringDriver* compRMeterDriver() const { return mCompRMeterDriver; }
    cMeteringDriver* compHighestMeterDriver() const { return mCompHighestMeterDriver; }
    // Belongs to the models for which IsVUType holds. A view for another model must not count on
    // finding a meter here, and should test for null before it reads a value.
    cMeteringDriver* compGRVUMeterDriver() const { return mCompGRVUMeterDriver; }
    cMeteringDriver* compPeakLMeterDriver() const { return mCompPeakLMeterDriver; }
    cMeteringDriver* compPeakRMeterDriver() const { return mCompPeakRMeterDriver; }
    cMeteringDriver* compPeakSCMeterDriver() const { return mCompPeakSCMeterDriver; }
    cMeteringDriver* compPeakGRMeterDriver() const { return mCompPeakGRMeterDriver; }
    // QML reaches the drivers inside a package through this one object. A binding that goes on
    // into the package fails while the pointer is null, so the package has to be tested first. The
    // same holds for the parallel path below.
    cSideChainDriverPackage* compSideChainDriverPackage() const { return mCompSideChainDriverPackage; }
    cParallelPathDriverPackage* compParallelPathDriverPackage() const { return mCompParallelPathDriverPackage; }
    // Returns the list by value. QStringList shares its data until one side writes, so the copy is
    // cheap, and a caller that alters its copy leaves mRatioStrings untouched.
    QStringList ratioStrings() const { return mRatioStrings; }
    // Worked out from the list on each read, so the two can't disagree: three texts give 3, an
    // empty list gives 0. The cast narrows Qt's size type to the int the property declares.
    int ratioCount() const { return int(mRatioStrings.size()); }

public slots:
    // A model change moves the meters of the selected channel, unless a binding is running.
    void compTypeChangedSlot();

signals:
    // None of the signals carries the new pointer: QML answers by calling the getter again. The
    // member must therefore hold its new value before the signal goes out, or the binding picks up
    // the old one. For a deletion this means null first, then the signal, then the delete, so that
    // no binding is left with a dead object.
    void typeDriverChanged();
    void thresholdDriverChanged();
    void ratioDriverChanged();
    void makeUpGainDriverChanged();
    void attackDriverChanged();
    void releaseDriverChanged();
    void softKneeDriverChanged();
    void optoAttackStateDriverChanged();
    void optoRecoveryStateDriverChanged();
    void optoBurnDriverChanged();
    void optoTransientDriverChanged();
    void signedGainDriverChanged();
    void duckerAttackDriverChanged();
    void duckerReleaseDriverChanged();
    void duckerThresholdDriverChanged();
    void duckerDepthDriverChanged();
    void duckerHoldDriverChanged();
    void a76RatioStateDriverChanged();
    void a76ABStateDriverChanged();
    void levelAmpPeakDriverChanged();
    void levelAmpLimitDriverChanged();
    void r37DriverChanged();
    void distortionDriverChanged();
    void nonLinearA76AttackDriverChanged();
    void nonLinearA76ReleaseDriverChanged();
    void nonLinearInGainDriverChanged();
    void nonLinearOutGainDriverChanged();
    void nonLinearCompStortionInGainDriverChanged();
    void nonLinearCompStortionOutGainDriverChanged();
    void inGainDriverChanged();
    void outGainDriverChanged();
    void dynaDetectorDriverChanged();
    void nonLinearDynaThreshDriverChanged();
    void nonLinearDynaReleaseDriverChanged();
    void compSCMeterDriverChanged();
    void compLMeterDriverChanged();
    void compRMeterDriverChanged();
    void compHighestMeterDriverChanged();
    void compGRVUMeterDriverChanged();
    void compPeakLMeterDriverChanged();
    void compPeakRMeterDriverChanged();
    void compPeakSCMeterDriverChanged();
    void compPeakGRMeterDriverChanged();
    void compSideChainDriverPackageChanged();
    void compParallelPathDriverPackageChanged();
    // Both this signal and ratioCountChanged belong to a change of mRatioStrings. The count has no
    // member of its own, so a binding on ratioCount keeps its old number if only this one is
    // emitted.
    void ratioStringsChanged();
    void ratioCountChanged();

private:
    // All driver, meter and package pointers start as null, so a getter called before the first
    // binding gives QML null and not a wild pointer. A new member needs the same default, and also
    // its place in the binding and in the clean-up, since a raw pointer frees nothing by itself.
    cParamDriver* mTypeDriver = nullptr;
    cParamDriver* mThresholdDriver = nullptr;
    cParamDriver* mRatioDriver = nullptr;
    cParamDriver* mMakeUpGainDriver = nullptr;
    cParamDriver* mAttackDriver = nullptr;
    cParamDriver* mReleaseDriver = nullptr;
    cParamDriver* mSoftKneeDriver = nullptr;
    cParamDriver* mOptoAttackStateDriver = nullptr;
    cParamDriver* mOptoRecoveryStateDriver = nullptr;
    cParamDriver* mOptoBurnDriver = nullptr;
    cParamDriver* mOptoTransientDriver = nullptr;
    cParamDriver* mSignedGainDriver = nullptr;
    cParamDriver* mDuckerAttackDriver = nullptr;
    cParamDriver* mDuckerReleaseDriver = nullptr;
    cParamDriver* mDuckerThresholdDriver = nullptr;
    cParamDriver* mDuckerDepthDriver = nullptr;
    cParamDriver* mDuckerHoldDriver = nullptr;
    cParamDriver* mA76RatioStateDriver = nullptr;
    cParamDriver* mA76ABStateDriver = nullptr;
    cParamDriver* mLevelAmpPeakDriver = nullptr;
    cParamDriver* mLevelAmpLimitDriver = nullptr;
    cParamDriver* mR37Driver = nullptr;
    cParamDriver* mDistortionDriver = nullptr;
    cNonLinearCCDriver* mNonLinearA76AttackDriver = nullptr;
    cNonLinearCCDriver* mNonLinearA76ReleaseDriver = nullptr;
    cNonLinearCCDriver* mNonLinearInGainDriver = nullptr;
    cNonLinearCCDriver* mNonLinearOutGainDriver = nullptr;
    cNonLinearCCDriver* mNonLinearCompStortionInGainDriver = nullptr;
    cNonLinearCCDriver* mNonLinearCompStortionOutGainDriver = nullptr;
    cParamDriver* mInGainDriver = nullptr;
    cParamDriver* mOutGainDriver = nullptr;
    cParamDriver* mDynaDetectorDriver = nullptr;
    cNonLinearCCDriver* mNonLinearDynaThreshDriver = nullptr;
    cNonLinearCCDriver* mNonLinearDynaReleaseDriver = nullptr;
    // The nine meter pointers from here on are the ones UpdateMeterDrivers looks after. They may
    // stay as they were when the channel has no compressor, so a non-null meter doesn't prove that
    // the present channel has one.
    cMeteringDriver* mCompSCMeterDriver = nullptr;
    cMeteringDriver* mCompLMeterDriver = nullptr;
    cMeteringDriver* mCompRMeterDriver = nullptr;
    cMeteringDriver* mCompHighestMeterDriver = nullptr;
    cMeteringDriver* mCompGRVUMeterDriver = nullptr;
    cMeteringDriver* mCompPeakLMeterDriver = nullptr;
    cMeteringDriver* mCompPeakRMeterDriver = nullptr;
    cMeteringDriver* mCompPeakSCMeterDriver = nullptr;
    cMeteringDriver* mCompPeakGRMeterDriver = nullptr;
    cSideChainDriverPackage* mCompSideChainDriverPackage = nullptr;
    cParallelPathDriverPackage* mCompParallelPathDriverPackage = nullptr;
    // The only store behind both ratioStrings and ratioCount. It starts empty, which QML sees as a
    // count of 0.
    QStringList mRatioStrings;
    // Unlike the pointers above it has no default, so it can't be tested for null until a
    // constructor has set it.
    cDriverCleaner* mCleaner;
    // Set while SetChannel runs: it moves the meters itself.
    bool mBinding = false;
};
