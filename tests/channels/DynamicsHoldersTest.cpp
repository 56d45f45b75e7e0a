// The compressor (with its parallel path) and gate holders of the selected channel over the real
// offline system: what each driver binds, how the meters follow the channel, its width and the
// compressor model, and what a re-binding keeps.
#include "ProcessingHoldersFixture.h"

#include "BreakpointTables.h"
#include "CompDriverHolder.h"
#include "CompRecipient.h"
#include "GateDriverHolder.h"
#include "GateRecipient.h"
#include "InformProbe.h"
#include "MenuModel.h"
#include "NonLinearCCDriver.h"
#include "ParallelPathDriverPackage.h"
#include "ParamDriver.h"
#include "SideChainDriverPackage.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>

#include <map>
#include <string>

using namespace AppDomain::Metering;

namespace {

// The console parameter of each driver property, and for the non-linear ones their law (two laws per
// gain parameter tell the models apart).
struct sDriverRow {
    // Read through QObject::property in DriverBase, so it must spell the holder's Qt property
    // exactly. An unknown name yields an invalid variant, a null driver and a failed ASSERT_NE in
    // ExpectDrivers.
    const char* mName;
    // The number alone does not identify a driver: 33, for example, stands in three compressor
    // rows, once plain and once with either of two laws.
    UBYTE mParam;
    // ExpectDrivers compares this by address, so the driver must hold this very table object; an
    // equal copy would fail.
    const cNonLinearLookup* mLaw = nullptr; // null: a plain parameter driver
};

// The rows may stand in any order for ExpectDrivers, but the re-binding test pairs before[i] with
// kCompDrivers[i], so both must be walked in the same order. Parameters 33 and 34 have three rows
// each: the first law, the second law and a plain driver.
const sDriverRow kCompDrivers[] = {
    {"typeDriver", 13},
    {"thresholdDriver", 14},
    {"ratioDriver", 15},
    {"makeUpGainDriver", 16},
    {"attackDriver", 17},
    {"releaseDriver", 18},
    {"softKneeDriver", 19},
    {"optoAttackStateDriver", 20},
    {"optoRecoveryStateDriver", 21},
    {"optoBurnDriver", 22},
    {"optoTransientDriver", 23},
    {"signedGainDriver", 35},
    {"duckerAttackDriver", 24},
    {"duckerReleaseDriver", 25},
    {"duckerThresholdDriver", 26},
    {"duckerDepthDriver", 27},
    {"duckerHoldDriver", 28},
    {"a76RatioStateDriver", 29},
    {"a76ABStateDriver", 32},
    {"levelAmpPeakDriver", 41},
    {"levelAmpLimitDriver", 40},
    {"r37Driver", 39},
    {"distortionDriver", 42},
    {"nonLinearA76AttackDriver", 30, &gCompA76AttackLaw},
    {"nonLinearA76ReleaseDriver", 31, &gCompA76ReleaseLaw},
    {"nonLinearInGainDriver", 33, &gCompInGainLaw},
    {"nonLinearOutGainDriver", 34, &gCompOutGainLaw},
    {"nonLinearCompStortionInGainDriver", 33, &gCompInGainLaw2},
    {"nonLinearCompStortionOutGainDriver", 34, &gCompOutGainLaw2},
    {"inGainDriver", 33},
    {"outGainDriver", 34},
    {"dynaDetectorDriver", 36},
    {"nonLinearDynaThreshDriver", 37, &gCompDynaThresholdLaw},
    {"nonLinearDynaReleaseDriver", 38, &gCompDynaReleaseLaw},
};

// The five ducker rows repeat parameters 17, 18, 14, 16 and 20 of the plain attack, release,
// threshold, depth and hold rows. That is intended: ExpectDrivers then demands ten separate
// objects on these five parameters.
const sDriverRow kGateDrivers[] = {
    {"typeDriver", 13},
    {"thresholdDriver", 14},
    {"lowerThresholdDriver", 15},
    {"depthDriver", 16},
    {"attackDriver", 17},
    {"holdDriver", 20},
    {"releaseDriver", 18},
    {"inDriver", 12},
    {"speedControlDriver", 21},
    {"ratioDriver", 26},
    {"duckerAttackDriver", 17},
    {"duckerReleaseDriver", 18},
    {"duckerThresholdDriver", 14},
    {"duckerDepthDriver", 16},
    {"duckerHoldDriver", 20},
    {"expLinDriver", 19},
};

// The driver base of a plain or non-linear driver property.
const cParamDriverBase* DriverBase(const QObject* holder, const char* name)
{
    // If the property is missing or holds null, object is null. qobject_cast accepts null and
    // returns null, so both casts below fail quietly and the function ends at its last return.
    QObject* object = holder->property(name).value<QObject*>();
    if (auto* plain = qobject_cast<cParamDriver*>(object))
        return plain;
    // The two concrete classes are tried one after the other because the property gives out a bare
    // QObject. Converting the hit to the shared base may shift the address, so compare results of
    // this function with each other and not with the QObject.
    if (auto* law = qobject_cast<cNonLinearCCDriver*>(object))
        return law;
    return nullptr;
}

// Adds to the processing fixture short access to the two holders under test, a way to change the
// compressor model from the console side and the table check that both holders share.
class DynamicsHoldersTest : public ProcessingHoldersFixture
{
protected:
    // Asks for the holder afresh on each call. A test can therefore keep an earlier result and
    // compare the two after a new selection to prove that the holder was not replaced.
    cCompDriverHolder* Comp() const { return Holders()->compDriverHolder(); }
    cGateDriverHolder* Gate() const { return Holders()->gateDriverHolder(); }
    void SetCompType(int channelIndex, UWORD type)
    {
        // The model arrives as a console message and not as a write through typeDriver, so the
        // holder has to react to it as it would to a change made at the console.
        mConsole->SendFromConsole(DEST_COMP, PARAM_COMP_TYPE, UBYTE(channelIndex), 0, type);
    }

    // Every driver of the table is bound to the destination and channel, and the property objects are
    // all distinct.
    void ExpectDrivers(const QObject* holder, const sDriverRow* rows, std::size_t count, UBYTE dest, int channel)
    {
        // Maps a driver's address to the first property that returned it, so that a clash can name
        // both properties.
        std::map<const void*, std::string> seen;
        for (std::size_t i = 0; i < count; ++i) {
            const sDriverRow& row = rows[i];
            SCOPED_TRACE(row.mName);
            const cParamDriverBase* driver = DriverBase(holder, row.mName);
            // A failing ASSERT leaves just this helper, not the test that called it: the remaining
            // rows go unchecked and the test carries on with its next statement.
            ASSERT_NE(driver, nullptr);
            EXPECT_EQ(driver->GetDest(), dest);
            EXPECT_EQ(driver->GetParam(), row.mParam);
            EXPECT_EQ(driver->GetChannel(), channel);
            // The extra channel has to move together with the channel; a re-binding that updated
            // one of them would be caught here.
            EXPECT_EQ(driver->GetExtraChannel(), channel);
            EXPECT_EQ(driver->GetMix(), 0);
            const auto* law = dynamic_cast<const cNonLinearCCDriverBase*>(driver);
            // The cast gives null for a plain driver, which matches the default mLaw. The line
            // thus works both ways: a law missing where one is listed fails, and so does a law on
            // a row without one.
            EXPECT_EQ(law ? law->GetLookup() : nullptr, row.mLaw);
            // emplace reports false when the address is already in the map, and seen[driver] then
            // still holds the earlier name for the message.
            EXPECT_TRUE(seen.emplace(driver, row.mName).second) << "shares its object with " << seen[driver];
        }
    }
};

} // namespace

TEST_F(DynamicsHoldersTest, CompressorBindsEveryModelsParametersAndRebindsThemInPlace)
{
    Select(Ch(kIn3));
    cCompDriverHolder* comp = Comp();
    ASSERT_NE(comp, nullptr);
    ExpectDrivers(comp, kCompDrivers, std::size(kCompDrivers), DEST_COMP, kIn3);
    cParallelPathDriverPackage* parallel = comp->compParallelPathDriverPackage();
    ASSERT_NE(parallel, nullptr);
    // Parameters 48 and 49 appear twice, as a plain driver and as one with the fader law, so the
    // distinctness check in ExpectDrivers also covers the two views of one level.
    const sDriverRow kParallel[] = {{"parallelPathDriver", 47},
                                    {"dryDriver", 48},
                                    {"wetDriver", 49},
                                    {"dryCCDriver", 48, &gFaderLawTo0dB},
                                    {"wetCCDriver", 49, &gFaderLawTo0dB}};
    ExpectDrivers(parallel, kParallel, std::size(kParallel), DEST_COMP, kIn3);

    // Another channel, even one without a compressor: the same objects, every one re-targeted, and no
    // holder signal.
    QSignalSpy typeSignal(comp, &cCompDriverHolder::typeDriverChanged);
    QSignalSpy packageSignal(comp, &cCompDriverHolder::compParallelPathDriverPackageChanged);
    // The addresses are recorded before the selection moves. Checking values alone could not tell
    // a re-targeted driver from a new one with the same settings.
    std::vector<const cParamDriverBase*> before;
    for (const sDriverRow& row : kCompDrivers)
        before.push_back(DriverBase(comp, row.mName));
    for (const int next : {kAux1, kFxReturn1}) {
        Select(Ch(next));
        EXPECT_EQ(Comp(), comp);
        ExpectDrivers(comp, kCompDrivers, std::size(kCompDrivers), DEST_COMP, next);
        ExpectDrivers(parallel, kParallel, std::size(kParallel), DEST_COMP, next);
        EXPECT_EQ(comp->compParallelPathDriverPackage(), parallel);
        // The side-chain package is not part of either table, so its move to the new channel is
        // sampled here through one of its drivers.
        EXPECT_EQ(comp->compSideChainDriverPackage()->scFilterIn()->GetChannel(), next);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(DriverBase(comp, kCompDrivers[i].mName), before[i]) << kCompDrivers[i].mName;
    }
    // The spies have been counting since before the loop, so zero covers both re-selections. A
    // signal here would tell bound QML that the object had changed although it had not.
    EXPECT_EQ(typeSignal.count(), 0);
    EXPECT_EQ(packageSignal.count(), 0);
}

TEST_F(DynamicsHoldersTest, CompressorRatioTexts)
{
    const cCompDriverHolder* comp = Select(Ch(kIn3))->compDriverHolder();
    const QStringList ratios = comp->ratioStrings();
    EXPECT_EQ(comp->ratioCount(), 41);
    // This has to be an ASSERT: at(39) below would be out of range on a shorter list.
    ASSERT_EQ(ratios.size(), 41);
    EXPECT_EQ(ratios.front(), QStringLiteral("1  : 1"));
    EXPECT_EQ(ratios.at(16), QStringLiteral("2 : 1"));
    // Index 39 is the last finite ratio; index 40, the last of the 41 entries, is the text for
    // infinity.
    EXPECT_EQ(ratios.at(39), QStringLiteral("40 : 1"));
    EXPECT_EQ(ratios.back(), QStringLiteral("Infinity"));
}

TEST_F(DynamicsHoldersTest, ParallelPathWetAndDryStopAtZeroDecibels)
{
    Select(Ch(kIn5));
    cParallelPathDriverPackage* parallel = Comp()->compParallelPathDriverPackage();
    struct sCase {
        const char* mName;
        cNonLinearCCDriver* mDriver;
        UBYTE mParam;
    };
    for (const sCase& c : {sCase{"wet", parallel->wetCCDriver(), PARAM_COMP_PARALLEL_WET},
                           sCase{"dry", parallel->dryCCDriver(), PARAM_COMP_PARALLEL_DRY}}) {
        SCOPED_TRACE(c.mName);
        // Seeds a value below the expected 0x8000, so that the write of 1.0 is a real change and
        // the mirror cannot match by having held the result before.
        mConsole->SendFromConsole(DEST_COMP, c.mParam, kIn5, 0, 0x4000);
        c.mDriver->setFloatValue(1.0f);
        mConsole->RunTicks();
        // The mirror is read after RunTicks because a driver's write reaches the console's record
        // with the tick. Full travel gives 0x8000, which is 0 dB.
        EXPECT_EQ(mConsole->MirrorValue(DEST_COMP, c.mParam, kIn5), 0x8000u);
        // A console value above 0 dB still shows as the top of the travel.
        mConsole->SendFromConsole(DEST_COMP, c.mParam, kIn5, 0, 0x8A00);
        EXPECT_FLOAT_EQ(c.mDriver->floatValue(), 1.0f);
        // The law is also checked in the other direction: 0 dB looks up as travel 1.0, the
        // position that was written above.
        EXPECT_EQ(c.mDriver->getFloatValueForDBValue(0), 1.0f);
    }
}

TEST_F(DynamicsHoldersTest, CompressorMetersFollowTheModelAndTheChannelWidth)
{
    struct sExpected {
        const char* mName;
        // Goes to ExpectMeter together with mSide. The two models groups differ here: level is
        // read at point 9 or 18 and the side chain at 8 or 19.
        int mPoint;
        int mSide;
    };
    struct sCase {
        const char* mName;
        int mChannel;
        bool mStereo;
        UWORD mType;
        std::vector<sExpected> mMeters; // a meter not listed is null
    };
    // Neither the right meter nor the VU meter is listed, so the first step also proves that both
    // are still null for a mono channel with a plain model.
    const std::vector<sExpected> monoPlain = {{"compPeakLMeterDriver", 24, 0},  {"compPeakRMeterDriver", 24, 0},
                                              {"compPeakSCMeterDriver", 25, 2}, {"compPeakGRMeterDriver", 26, 2},
                                              {"compSCMeterDriver", 8, 2},      {"compLMeterDriver", 9, 2},
                                              {"compHighestMeterDriver", 9, 2}};
    // The three peak points 24, 25 and 26 do not depend on the model. Against the plain list, the
    // side-chain point goes from 8 to 19, the level point from 9 to 18, and a VU meter at 20 is
    // added.
    const std::vector<sExpected> monoVU = {{"compPeakLMeterDriver", 24, 0},   {"compPeakRMeterDriver", 24, 0},
                                           {"compPeakSCMeterDriver", 25, 2},  {"compPeakGRMeterDriver", 26, 2},
                                           {"compSCMeterDriver", 19, 2},      {"compLMeterDriver", 18, 2},
                                           {"compHighestMeterDriver", 18, 2}, {"compGRVUMeterDriver", 20, 2}};
    // Once made, the VU meter keeps its last target when a plain model follows.
    std::vector<sExpected> monoPlainAfterVU = monoPlain;
    monoPlainAfterVU.push_back({"compGRVUMeterDriver", 20, 2});
    const std::vector<sExpected> stereoVU = {
        {"compPeakLMeterDriver", 24, 2},  {"compPeakRMeterDriver", 24, 3},   {"compPeakSCMeterDriver", 25, 0},
        {"compPeakGRMeterDriver", 26, 0}, {"compSCMeterDriver", 19, 0},      {"compLMeterDriver", 18, 2},
        {"compRMeterDriver", 18, 3},      {"compHighestMeterDriver", 18, 0}, {"compGRVUMeterDriver", 20, 1}};
    // Contains the VU meter although the model is plain, because an earlier step has already made
    // it. This list would be wrong for a holder that had never seen a VU model.
    const std::vector<sExpected> stereoPlain = {
        {"compPeakLMeterDriver", 24, 2},  {"compPeakRMeterDriver", 24, 3},  {"compPeakSCMeterDriver", 25, 0},
        {"compPeakGRMeterDriver", 26, 0}, {"compSCMeterDriver", 8, 0},      {"compLMeterDriver", 9, 2},
        {"compRMeterDriver", 9, 3},       {"compHighestMeterDriver", 9, 0}, {"compGRVUMeterDriver", 20, 1}};
    // The steps share one holder and build on each other, so their order matters. The VU meter can
    // be expected null just before type 2 is first seen, and the right meter just before the input
    // turns stereo. In this table types 0, 1, 9 and 10 use the plain points, and 2, 6 and 8 the VU
    // ones.
    const sCase steps[] = {
        {"mono input, manual peak", kIn3, false, 0, monoPlain},
        {"to the opto model", kIn3, false, 2, monoVU},
        {"back to manual RMS", kIn3, false, 1, monoPlainAfterVU},
        {"to the level amplifier", kIn3, false, 8, monoVU},
        {"the input made stereo", kIn3, true, 8, stereoVU},
        {"to the bus model", kIn3, true, 9, stereoPlain},
        {"to the 76 model", kIn3, true, 6, stereoVU},
        {"to the distressor", kIn3, true, 10, stereoPlain},
    };
    SetStereo(kIn3, false);
    SetCompType(kIn3, 0);
    Select(Ch(kIn3));
    // A holder of its own, first bound to the mono input (the selected channel's holder was bound to
    // main LR first, whose right meter it keeps); model changes reach both through the selection.
    std::unique_ptr<cCompDriverHolder> comp;
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Construction binds the drivers, so it runs under the system's data lock, as do the
        // SetChannel call in the loop and the final reset.
        comp = std::make_unique<cCompDriverHolder>(Ch(kIn3), mManager.get(), nullptr);
    }
    for (const sCase& step : steps) {
        SCOPED_TRACE(step.mName);
        // The width has to be set before SetChannel below, since the binding chooses the meter
        // sides from it.
        SetStereo(step.mChannel, step.mStereo);
        {
            // What the selection manager does for its own holder on a width change.
            QMutexLocker lock(&mSystem->DataLock());
            comp->SetChannel(Ch(step.mChannel));
        }
        SetCompType(step.mChannel, step.mType);
        // Stops the test if the model did not arrive, as the meter checks that follow would then
        // compare against the wrong list.
        ASSERT_EQ(comp->typeDriver()->value(), step.mType);
        const QMetaObject* meta = comp->metaObject();
        // Starting at propertyOffset skips inherited properties. Walking the meta object instead
        // of a name list means that a newly added property ending in MeterDriver is checked too,
        // and is expected to be null until a list names it.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QByteArray name = property.name();
            if (!name.endsWith("MeterDriver"))
                continue;
            SCOPED_TRACE(name.constData());
            const auto* meter = qobject_cast<cMeteringDriver*>(property.read(comp.get()).value<QObject*>());
            const auto found = std::find_if(step.mMeters.begin(), step.mMeters.end(),
                                            [&](const sExpected& e) { return name == e.mName; });
            if (found == step.mMeters.end()) {
                EXPECT_EQ(meter, nullptr);
                continue;
            }
            ExpectMeter(meter, Ch(step.mChannel), found->mPoint, found->mSide);
        }
    }
    // The lock is taken before the reset, so the holder is destroyed under it; it is released at
    // the end of the test.
    QMutexLocker lock(&mSystem->DataLock());
    comp.reset();
}

TEST_F(DynamicsHoldersTest, CompressorMetersStayOnTheLastChannelWithACompressor)
{
    SetStereo(kIn3, true);
    // Type 4 uses the VU points, which is why the level meters are expected at 18 below.
    SetCompType(kIn3, 4);
    cCompDriverHolder* comp = Select(Ch(kIn3))->compDriverHolder();
    // A QPointer turns null when its object is deleted, so the later checks through it show both
    // where the meter points and that it survived.
    QPointer<cMeteringDriver> level = comp->compLMeterDriver();
    QPointer<cMeteringDriver> right = comp->compRMeterDriver();
    QSignalSpy levelSignal(comp, &cCompDriverHolder::compLMeterDriverChanged);

    // An FX return has no compressor: its drivers follow it, the meters stay on input 3.
    Select(Ch(kFxReturn1));
    EXPECT_EQ(comp->typeDriver()->GetChannel(), kFxReturn1);
    // A plain type arriving for the FX return would move the level from point 18 to 9 if the
    // meters followed it. They must stay at 18 on input 3.
    SetCompType(kFxReturn1, 0);
    EXPECT_EQ(comp->compLMeterDriver(), level.data());
    ExpectMeter(level, Ch(kIn3), 18, 2);
    ExpectMeter(right, Ch(kIn3), 18, 3);

    // A mono channel re-targets the level meters; the right meter keeps its last target.
    SetCompType(kMainLR, 0);
    SetStereo(kIn5, false);
    SetCompType(kIn5, 0);
    Select(Ch(kIn5));
    // Both parts of the target change here: the channel becomes input 5, and type 0 takes the
    // level point from 18 to 9.
    ExpectMeter(level, Ch(kIn5), 9, 2);
    ExpectMeter(right, Ch(kIn3), 18, 3);
    EXPECT_EQ(levelSignal.count(), 0) << "meters are re-targeted, never replaced";
}

TEST_F(DynamicsHoldersTest, AModelChangeDuringABindingMovesTheMetersOnce)
{
    // A holder bound by hand while main LR (stereo) stays selected: re-targeting the type driver to a
    // channel of another model reports the change during the binding, which must not move the meters
    // to the selection (a stereo channel would get a right meter).
    SetStereo(kIn3, false);
    SetStereo(kIn5, false);
    SetCompType(kIn3, 0);
    SetCompType(kIn5, 2);
    // The case depends on the selection being another, stereo channel than the one bound by hand.
    // If that ever changed, the test would pass without proving anything, so it is asserted first.
    ASSERT_EQ(mManager->selected()->channel(), Ch(kMainLR));
    ASSERT_TRUE(Ch(kMainLR)->isStereo());
    std::unique_ptr<cCompDriverHolder> comp;
    {
        QMutexLocker lock(&mSystem->DataLock());
        comp = std::make_unique<cCompDriverHolder>(Ch(kIn3), mManager.get(), nullptr);
    }
    ASSERT_EQ(comp->compRMeterDriver(), nullptr);
    // The spies are made after the first binding, so they count just what SetChannel causes.
    QSignalSpy typeChanged(comp->typeDriver(), &cParamDriver::valueChanged);
    QSignalSpy rightMade(comp.get(), &cCompDriverHolder::compRMeterDriverChanged);
    {
        QMutexLocker lock(&mSystem->DataLock());
        comp->SetChannel(Ch(kIn5));
    }
    // The type driver goes from 0 on input 3 to 2 on input 5 and reports one change. This confirms
    // that the situation under test really occurred during the binding.
    EXPECT_EQ(typeChanged.count(), 1) << "the two channels' models differ";
    EXPECT_EQ(comp->compRMeterDriver(), nullptr);
    // Counted as well as read, because a right meter that was made and removed again would leave
    // the property null.
    EXPECT_EQ(rightMade.count(), 0);
    ExpectMeter(comp->compLMeterDriver(), Ch(kIn5), 18, 2);
    // Input 3 had a plain model, so this meter first comes into being during the binding and must
    // target input 5 at once.
    ExpectMeter(comp->compGRVUMeterDriver(), Ch(kIn5), 20, 2);
    QMutexLocker lock(&mSystem->DataLock());
    comp.reset();
}

TEST_F(DynamicsHoldersTest, GateBindsItsParametersWithSeparateDuckerDrivers)
{
    Select(Ch(kIn3));
    cGateDriverHolder* gate = Gate();
    ASSERT_NE(gate, nullptr);
    ExpectDrivers(gate, kGateDrivers, std::size(kGateDrivers), DEST_GATE, kIn3);
    // Two objects on one parameter show the same console value.
    mConsole->SendFromConsole(DEST_GATE, PARAM_GATE_THRESHOLD, kIn3, 0, 0x7A00);
    EXPECT_EQ(gate->thresholdDriver()->value(), 0x7A00);
    EXPECT_EQ(gate->duckerThresholdDriver()->value(), 0x7A00);

    QSignalSpy typeSignal(gate, &cGateDriverHolder::typeDriverChanged);
    QSignalSpy packageSignal(gate, &cGateDriverHolder::gateSideChainDriverPackageChanged);
    // Kept to compare after the selection moves: the package must be the same object, while its
    // drivers change channel.
    cSideChainDriverPackage* package = gate->gateSideChainDriverPackage();
    Select(Ch(kAux1));
    ExpectDrivers(gate, kGateDrivers, std::size(kGateDrivers), DEST_GATE, kAux1);
    EXPECT_EQ(gate->gateSideChainDriverPackage(), package);
    EXPECT_EQ(package->scFilterIn()->GetChannel(), kAux1);
    EXPECT_EQ(typeSignal.count(), 0);
    EXPECT_EQ(packageSignal.count(), 0);
}

TEST_F(DynamicsHoldersTest, SideChainPackagesOfTheGateAndTheCompressor)
{
    Select(Ch(kIn5));
    struct sCase {
        const char* mName;
        cSideChainDriverPackage* mPackage;
        UBYTE mDest;
        // Mind the order of the initialisers: source, type, frequency, in. The type comes before
        // the frequency although its number is higher, for example 24 and 23 for the gate.
        UBYTE mSourceParam;
        UBYTE mType;
        UBYTE mFreq;
        UBYTE mIn;
    };
    for (const sCase& c : {sCase{"gate", Gate()->gateSideChainDriverPackage(), 15, 22, 24, 23, 25},
                           sCase{"compressor", Comp()->compSideChainDriverPackage(), 19, 43, 45, 44, 46}}) {
        SCOPED_TRACE(c.mName);
        ASSERT_NE(c.mPackage, nullptr);
        // The expected owner is picked by the first letter of the case name, so renaming a case or
        // adding one has to respect that.
        EXPECT_EQ(c.mPackage->parent(), c.mName[0] == 'g' ? static_cast<QObject*>(Gate()) : Comp());
        EXPECT_EQ(c.mPackage->scFilterType()->GetDest(), c.mDest);
        EXPECT_EQ(c.mPackage->scFilterType()->GetParam(), c.mType);
        EXPECT_EQ(c.mPackage->scFilterFreq()->GetParam(), c.mFreq);
        EXPECT_EQ(c.mPackage->scFilterIn()->GetParam(), c.mIn);
        // Keyed from group 1: the key goes to the block's source parameter of this channel.
        const int group = c.mPackage->scMixModel()->indexForValue(72);
        // The value 72 is looked up to get a row of the mix model, and a missing value would give
        // a negative index that must not reach setRoutingByTypeIndex.
        ASSERT_GE(group, 0);
        // Has to exist before the routing call, as it must see the message that the next ticks
        // deliver.
        InformProbe probe(c.mDest, c.mSourceParam, kIn5);
        c.mPackage->setRoutingByTypeIndex(cSideChainDriverPackage::SC_MIX, group);
        mConsole->RunTicks();
        ASSERT_EQ(probe.Count(), 1);
        // In these messages byte 0 is the destination, 2 the parameter, 3 the channel and 5 the
        // value.
        const cCMNetMessage sent = probe.Messages().back();
        EXPECT_EQ(sent.At(0), c.mDest);
        EXPECT_EQ(sent.At(2), c.mSourceParam);
        EXPECT_EQ(sent.At(3), kIn5);
        EXPECT_EQ(sent.At(5), 72);
        EXPECT_EQ(c.mPackage->scModelType(), cSideChainDriverPackage::SC_MIX) << "the router's answer";
    }
}

TEST_F(DynamicsHoldersTest, GateMetersAreNewOnEveryBindingAndOnlyForInputs)
{
    struct sCase {
        const char* mName;
        int mChannel;
        bool mStereo;
        // False for channels on which the gate holder has no meters; all four properties are then
        // expected to be null.
        bool mMeters;
    };
    const sCase cases[] = {
        {"mono input", kIn3, false, true}, {"stereo input", kIn3, true, true},
        {"aux", kAux1, false, false},      {"stereo input again", kIn5, true, true},
        {"main LR", kMainLR, true, false}, {"mono input 5", kIn5, false, true},
    };
    cGateDriverHolder* gate = Select(Ch(kIn3))->gateDriverHolder();
    using H = cGateDriverHolder;
    // Ties each property to its change signal. The loops below fill spies and old in this order
    // and address them by the same index.
    const std::pair<const char*, void (H::*)()> meters[] = {
        {"gateSCMeterDriver", &H::gateSCMeterDriverChanged},
        {"gateLMeterDriver", &H::gateLMeterDriverChanged},
        {"gateRMeterDriver", &H::gateRMeterDriverChanged},
        {"gateHighestMeterDriver", &H::gateHighestMeterDriverChanged}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SetStereo(c.mChannel, c.mStereo);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        std::vector<QPointer<QObject>> old;
        for (const auto& [name, notify] : meters) {
            spies.push_back(std::make_unique<QSignalSpy>(gate, notify));
            // Taken after SetStereo, which may itself re-bind, so these are the meters in place
            // right before the selection moves. A property that was null gives a null QPointer and
            // passes the deletion check trivially.
            old.emplace_back(gate->property(name).value<QObject*>());
        }
        // Re-selecting a channel also re-binds: the stereo change of the selected input did already.
        Select(Ch(c.mChannel == kIn3 ? kIn5 : kIn3));
        // The detour through another input makes this a real change of selection even when the
        // channel was already selected.
        Select(Ch(c.mChannel));
        for (std::size_t i = 0; i < std::size(meters); ++i) {
            SCOPED_TRACE(meters[i].first);
            // A lower bound and not an exact count, since the detour and the return each bind the
            // holder.
            EXPECT_GE(spies[i]->count(), 1) << "each meter is announced on every binding";
            EXPECT_TRUE(old[i].isNull()) << "the previous meter is deleted";
        }
        const auto* sc = gate->gateSCMeterDriver();
        if (!c.mMeters) {
            for (const auto& [name, notify] : meters)
                EXPECT_EQ(gate->property(name).value<QObject*>(), nullptr) << name;
            continue;
        }
        // A mono channel has just one side to read, so its side-chain and highest meters are
        // expected on the left.
        const int louder = c.mStereo ? METERING_SIDE_HIGHEST : METERING_SIDE_LEFT;
        ExpectMeter(sc, Ch(c.mChannel), 3, louder);
        ExpectMeter(gate->gateLMeterDriver(), Ch(c.mChannel), 4, METERING_SIDE_LEFT);
        ExpectMeter(gate->gateHighestMeterDriver(), Ch(c.mChannel), 4, louder);
        if (c.mStereo)
            ExpectMeter(gate->gateRMeterDriver(), Ch(c.mChannel), 4, METERING_SIDE_RIGHT);
        else
            EXPECT_EQ(gate->gateRMeterDriver(), nullptr);
    }
}
