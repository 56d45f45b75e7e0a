// The FX holder on the real offline system: binding to the selected strip's FX unit, the program's
// display data, tap tempo, the global key and the panel colours.
#include "Eventually.h"
#include "FxHolderFixture.h"

#include "DynEQDriverHolder.h"
#include "FXDriverHolder.h"
#include "FXRecipient.h"
#include "LogCapture.h"
#include "MBCDriverHolder.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"
#include "ProtocolUnits.h"
#include "QtFxBackPanelDriver.h"
#include "QtTapTempoTimer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace {

// The holder under test lives in the fixture rather than in each test body. It is built by Make
// and destroyed by TearDown or by the test itself, both times with the system's data lock held.
// Tests that check what destruction does reset it early, and TearDown then finds an empty pointer,
// which is harmless.
class FXDriverHolderTest : public FxHolderFixture
{
protected:
    void TearDown() override
    {
        {
            // The inner block ends before the base TearDown is called, so the lock is released by
            // then, and the holder is already gone when the base takes down what the holder was
            // built on.
            QMutexLocker lock(&mSystem->DataLock());
            mHolder.reset();
        }
        FxHolderFixture::TearDown();
    }
    // Builds the holder for a strip, under the lock. With a holder already present, the new one is
    // constructed before the assignment deletes the old one, so both exist for a moment; a test
    // that wants them strictly apart resets first. The returned reference lasts until the next
    // Make or reset.
    cFXDriverHolder& Make(cAudioChannel* strip)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mHolder = std::make_unique<cFXDriverHolder>(strip, mManager.get(), nullptr);
        return *mHolder;
    }
    // Counts the slots whose parameter has a name in the current program, an empty name being how
    // the holder marks an unused slot. It needs a holder, so Make comes first.
    int ValidSlots() const
    {
        int valid = 0;
        for (int slot = 0; slot < 72; ++slot)
            valid += mHolder->fxParamName(slot).isEmpty() ? 0 : 1;
        return valid;
    }

    // Null until Make is called.
    std::unique_ptr<cFXDriverHolder> mHolder;
};

TEST_F(FXDriverHolderTest, EachListDriverSendsItsSlotOfTheStripsUnitAndRebindingKeepsTheObjects)
{
    Make(Input(1));
    QQmlObjectListModel<cParamDriver>* list = mHolder->fxParamDriverList();
    EXPECT_EQ(list->count(), 0) << "an input strip binds no FX unit";
    EXPECT_EQ(mHolder->dynamicEqDrivers(), nullptr);
    EXPECT_EQ(mHolder->uiFxType(), cFXDriverHolder::NONE);
    // These spies start while the list is still empty, so they also count what the first FX
    // binding announces. Started later, they could not tell one creation from none.
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    QSignalSpy dynEq(mHolder.get(), &cFXDriverHolder::dynamicEqDriversChanged);
    QSignalSpy multiband(mHolder.get(), &cFXDriverHolder::multibandDriversChanged);

    struct sCase {
        cChannel::eUIChannelType mType;
        int mNumber;
        UBYTE mUnit;
    };
    // The expected unit is the strip number less one, with the DUV strips following the eight FX
    // units: FX return 3 gives 3 - 1 = 2, and DUV send 2 gives 8 + 2 - 1 = 9. A send and a return
    // with the same number share a unit.
    const sCase cases[] = {{cChannel::FX_RETURN, 3, 2},
                           {cChannel::DUV_SEND, 2, 9},
                           {cChannel::FX_SEND, 1, 0},
                           {cChannel::DUV_RETURN, 4, 11}};
    // The pointers seen after the first FX binding. Later bindings are compared with them by
    // address, so a driver that was deleted and made anew fails even if it sends the right slot.
    QList<cParamDriver*> first;
    cDynEQDriverHolder* dynamicEq = nullptr;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mNumber + 100 * c.mType);
        Bind(*mHolder, Strip(c.mType, c.mNumber));
        ASSERT_EQ(list->count(), 72);
        if (first.isEmpty()) {
            first = list->items();
            dynamicEq = mHolder->dynamicEqDrivers();
        }
        EXPECT_EQ(list->items(), first);
        EXPECT_EQ(mHolder->dynamicEqDrivers(), dynamicEq);
        // Every slot moves by one step: each driver sends its own slot of this unit.
        for (int slot = 0; slot < 72; ++slot)
            list->at(slot)->setValue(UWORD(list->at(slot)->value() + 16));
        // Unit and slot pairs. The set drops repeats, so a slot sent twice cannot stand in for one
        // that was not sent.
        std::set<std::pair<int, int>> sent;
        for (const cCMNetMessage& message : SentAtTick()) {
            EXPECT_EQ(message.At(1), DEST_FX);
            EXPECT_EQ(message.At(2), PARAM_FX_PARAM_VALUE);
            EXPECT_EQ(message.At(3), c.mUnit);
            sent.insert({message.At(3), message.At(4)});
        }
        // The unit is the same in all pairs, so the set is ordered by slot. 72 different slots
        // with 0 as the lowest and 71 as the highest leave no gap.
        EXPECT_EQ(sent.size(), 72u);
        EXPECT_EQ(sent.begin()->second, 0);
        EXPECT_EQ(sent.rbegin()->second, 71);
    }
    // One insertion of all 72 drivers; the program holders were made, and announced, once.
    ASSERT_EQ(inserted.count(), 1);
    // The arguments of rowsInserted are the parent, the first row and the last row, so index 1 and
    // index 2 give the inserted range.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 71);
    EXPECT_EQ(dynEq.count(), 1);
    EXPECT_EQ(multiband.count(), 1);
    EXPECT_NE(mHolder->multibandDrivers(), nullptr);
}

// Binding the FX and DUV strips' meters is normal use in a session of either protocol version: nothing
// is reported, also for the DUV pitch meters' raw byte, which 1.6 does not carry.
TEST_F(FXDriverHolderTest, BindingInASessionOfEitherVersionReportsNothing)
{
    for (const int unit : {PROTOCOL_UNIT_1_6, PROTOCOL_UNIT_2_0}) {
        SCOPED_TRACE(unit);
        SetCurrentUnit(unit);
        // Capture starts before the holder is built and ends after it is released, so errors from
        // construction, rebinding and destruction all count.
        LogCapture log;
        Make(FxReturn(1));
        // The order makes each step cross between the FX and the DUV kind, starting from the FX
        // return used in Make, so meters are re-targeted in both directions twice.
        for (const auto type : {cChannel::DUV_RETURN, cChannel::FX_SEND, cChannel::DUV_SEND, cChannel::FX_RETURN})
            Bind(*mHolder, Strip(type, 2));
        {
            QMutexLocker lock(&mSystem->DataLock());
            mHolder.reset();
        }
        const QStringList errors = log.Lines().filter(QStringLiteral("ERROR: "));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
    // The loop ends on 2.0, so the unit is put back. The checks above do not stop the test when
    // they fail, so this line is still reached.
    SetCurrentUnit(PROTOCOL_UNIT_1_6);
}

// FX return 3 is bound to unit 2, which is why the programs are recalled into unit 2. One holder
// sees all the programs in turn, so each case also checks that nothing of the program before it is
// left over.
TEST_F(FXDriverHolderTest, TheProgramChoosesTypeNameParameterTableAndBackPanel)
{
    Make(FxReturn(3));
    struct sCase {
        UBYTE mProgType;
        cFXDriverHolder::eUIFxType mType;
        const char* mName;
        // Number of named slots among the 72; -1 skips that check.
        int mValidSlots;
        bool mDuvBackPanel;
    };
    const sCase cases[] = {
        {22, cFXDriverHolder::DELAY, "Stereo Delay", 15, false},
        {21, cFXDriverHolder::BUCKETBRIGADE, "BBDelay", 17, false},
        {18, cFXDriverHolder::MULTI_BAND_4, "MultiBand Comp 4", 37, false},
        {10, cFXDriverHolder::VOVEDEZA, "Sub Harmonic Synth", 5, false},
        {28, cFXDriverHolder::DUV_SPACES, "Hall Rev", 60, true},
        {50, cFXDriverHolder::DUV_ONEKNOB_PLATE_VOCAL, "PLATE Rev", 60, true},
        {45, cFXDriverHolder::NONE, "Green Echo", -1, false},
        {0, cFXDriverHolder::NONE, "Empty Rack", 0, false},
    };
    QSignalSpy backPanel(mHolder.get(), &cFXDriverHolder::duvBackPanelOptionsChanged);
    for (const sCase& c : cases) {
        SCOPED_TRACE(int(c.mProgType));
        RecallProgram(2, c.mProgType);
        // The recall reaches the holder with a delay, and the name is what the test waits for. The
        // names in the table all differ, so the wait cannot be satisfied by the program of the
        // case before.
        KX_EXPECT_EQ_EVENTUALLY(mHolder->progName(), QString::fromLatin1(c.mName), 5000);
        // Started after the wait, so it holds just what the reads below log. Reading the type of
        // an unknown program logs one line, and reading the back panel option adds none.
        LogCapture log;
        EXPECT_EQ(mHolder->uiFxType(), c.mType);
        EXPECT_EQ(mHolder->duvBackPanelOptions(), c.mDuvBackPanel);
        if (c.mValidSlots >= 0) {
            EXPECT_EQ(ValidSlots(), c.mValidSlots);
        }
        // An empty rack is no fault; a program type the table lacks is.
        const QStringList expectedLog =
            c.mType == cFXDriverHolder::NONE && c.mProgType != 0
                ? QStringList{QStringLiteral("uiFxTypeFromDSPProgType Unknown DSPProgType:%1").arg(c.mProgType)}
                : QStringList{};
        EXPECT_EQ(log.Texts(), expectedLog);
    }
    // One announcement per recall, whether or not the value differs: from case to case the option
    // changes twice, to true at the fifth and back to false at the seventh, yet the count is
    // eight.
    EXPECT_EQ(backPanel.count(), int(std::size(cases)));

    // The parameter table of the stereo delay, and reads outside the table.
    RecallProgram(2, 22);
    KX_EXPECT_EQ_EVENTUALLY(mHolder->progName(), QStringLiteral("Stereo Delay"), 5000);
    struct sSlot {
        int mSlot;
        const char* mName;
        UWORD mMin;
        UWORD mMax;
    };
    // Ranges are inclusive raw values. In steps of 16, 32768 to 32784 holds two positions, and
    // 32768 to 32992 holds 15, as 224 / 16 = 14 steps. Slot 15 is unused by this program, 71 is
    // the last slot of the driver list, and the numbers beyond it or below zero must give an empty
    // name and zero limits instead of reading past the table.
    const sSlot programSlots[] = {{0, "Delay", 5, 2700},        {1, "Delay", 5, 2700},    {2, "Delay Mode", 32768, 32784},
                           {11, "Note", 32768, 32992},   {12, "Note", 32768, 32992}, {15, "", 0, 0},
                           {71, "", 0, 0},               {80, "", 0, 0},           {99, "", 0, 0},
                           {100, "", 0, 0},              {-1, "", 0, 0},           {100000, "", 0, 0}};
    for (const sSlot& s : programSlots) {
        SCOPED_TRACE(s.mSlot);
        EXPECT_EQ(mHolder->fxParamName(s.mSlot), QString::fromLatin1(s.mName));
        EXPECT_EQ(mHolder->fxParamMin(s.mSlot), s.mMin);
        EXPECT_EQ(mHolder->fxParamMax(s.mSlot), s.mMax);
    }
    // The two raw values of a switch, equal to the limits of the "Delay Mode" slot above.
    EXPECT_EQ(mHolder->stdSwitchValues(), (QList<int>{32768, 32784}));
}

TEST_F(FXDriverHolderTest, TapTempoFollowsTheProgramAndTheStrip)
{
    RecallProgram(2, 22);
    Make(FxReturn(3));
    ASSERT_TRUE(mHolder->hasTapTempo());
    cParamDriver* leftBpm = mHolder->leftBpmDriver();
    cParamDriver* rightBpm = mHolder->rightBpmDriver();
    ASSERT_NE(leftBpm, nullptr);
    ASSERT_NE(rightBpm, nullptr);
    // Reads where both drivers point: for these drivers the channel is the FX unit and the mix is
    // the slot. One comparison then covers left and right.
    auto slotsOf = [](const cParamDriver* left, const cParamDriver* right) {
        return std::make_tuple(left->GetChannel(), left->GetMix(), right->GetChannel(), right->GetMix());
    };
    // Slots 11 and 12 of the stereo delay are its two "Note" parameters. The tap timers below
    // write to slots 0 and 1, the two "Delay" times.
    EXPECT_EQ(slotsOf(leftBpm, rightBpm), std::make_tuple(2, 11, 2, 12));
    EXPECT_EQ(mHolder->leftTapTempoTimer()->driver(), mHolder->LeftTapDelayDriver());
    EXPECT_EQ(mHolder->rightTapTempoTimer()->driver(), mHolder->RightTapDelayDriver());
    EXPECT_EQ(slotsOf(mHolder->LeftTapDelayDriver(), mHolder->RightTapDelayDriver()), std::make_tuple(2, 0, 2, 1));
    EXPECT_EQ(mHolder->globalTapTempoTimer()->driver()->GetParam(), PARAM_FX_GLOBAL_DELAY_TIME);

    // Both spies start after the first binding, so they count only what later program changes
    // announce.
    QSignalSpy tap(mHolder.get(), &cFXDriverHolder::hasTapTempoChanged);
    QSignalSpy bpm(mHolder.get(), &cFXDriverHolder::leftBpmDriverChanged);
    RecallProgram(2, 21);
    KX_EXPECT_EQ_EVENTUALLY(mHolder->progName(), QStringLiteral("BBDelay"), 5000);
    EXPECT_EQ(slotsOf(leftBpm, rightBpm), std::make_tuple(2, 14, 2, 15)) << "the same drivers, re-targeted";
    EXPECT_EQ(mHolder->leftBpmDriver(), leftBpm);
    // Both delays have tap tempo, so the flag keeps its value and nothing is announced.
    EXPECT_EQ(tap.count(), 0);

    // A reverb has no tap tempo; the BPM drivers stay where they were.
    RecallProgram(2, 2);
    KX_EXPECT_EQ_EVENTUALLY(mHolder->hasTapTempo(), false, 5000);
    EXPECT_EQ(tap.count(), 1);
    EXPECT_EQ(slotsOf(leftBpm, rightBpm), std::make_tuple(2, 14, 2, 15));
    EXPECT_EQ(bpm.count(), 0);

    // The tap LEDs light from -6 dB; an input strip has no tap LED meters.
    RecallProgram(2, 22);
    KX_EXPECT_EQ_EVENTUALLY(mHolder->hasTapTempo(), true, 5000);
    ASSERT_NE(mHolder->leftTapTempoMeterDriver(), nullptr);
    // -1536 is -6 x 256, so one gain unit is 1/256 dB. The limit itself lights the LED, and one
    // unit below it, -1537, does not.
    for (const auto& [gain, on] : {std::pair{-1536, true}, {-1537, false}, {0, true}, {-32767, false}}) {
        mHolder->leftTapTempoMeterDriver()->SetGain(GAIN(gain));
        mHolder->rightTapTempoMeterDriver()->SetGain(GAIN(gain));
        EXPECT_EQ(mHolder->leftTapTempoLedOn(), on) << gain;
        EXPECT_EQ(mHolder->rightTapTempoLedOn(), on) << gain;
    }
    QSignalSpy leftMeter(mHolder.get(), &cFXDriverHolder::leftTapTempoMeterDriverChanged);
    QSignalSpy rightLed(mHolder.get(), &cFXDriverHolder::rightTapTempoLedOnChanged);
    tap.clear();
    Bind(*mHolder, Input(5));
    EXPECT_EQ(tap.count(), 1);
    EXPECT_FALSE(mHolder->hasTapTempo());
    EXPECT_EQ(leftMeter.count(), 1);
    // The loop left the LED off at -32767, so this announcement comes from losing the meter and
    // not from a changed LED state.
    EXPECT_EQ(rightLed.count(), 1);
    EXPECT_EQ(mHolder->leftTapTempoMeterDriver(), nullptr);
    // Without a meter driver the LED reads as off.
    EXPECT_FALSE(mHolder->leftTapTempoLedOn());
    LogCapture log;
    EXPECT_EQ(mHolder->uiFxType(), cFXDriverHolder::DELAY) << "the last FX unit's type stays";
}

TEST_F(FXDriverHolderTest, GlobalKeyRowsAndTheConsolesKey)
{
    Make(FxReturn(1));
    ASSERT_NE(mHolder->globalKeyDriver(), nullptr);
    QSignalSpy keyChanged(mHolder.get(), &cFXDriverHolder::globalKeyChanged);
    using tFlags = QList<UBYTE>;
    struct sCase {
        UBYTE mIndex;
        bool mSharp;
        // Semitone number of the key, from 0 for the first natural to 11 for the last.
        int mKey; // -1: the press does nothing
        tFlags mSharpFlags;
        tFlags mNaturalFlags;
    };
    // The index is the button's place in its row, and the sharp row has an empty place at index 2.
    // Sharp 3 is therefore key 6, and sharp 5 is key 10. The presses that do nothing come after
    // key 11 was set, so they must leave the last natural lit.
    const sCase cases[] = {
        {3, true, 6, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {0, false, 0, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}},
        {5, true, 10, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0}},
        {6, false, 11, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}},
        // The sharp row's spacer and buttons outside a row are no keys.
        {2, true, -1, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}},
        {6, true, -1, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}},
        {7, false, -1, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}},
        {255, true, -1, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}},
    };
    // The key of the last press that counted, which the driver and the console must still hold
    // after a press that does nothing.
    UWORD lastKey = 0;
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mIndex) << (c.mSharp ? " sharp" : " natural"));
        keyChanged.clear();
        mHolder->setGlobalKey(c.mIndex, c.mSharp);
        // Called for its effect: the pending change goes out to the console, whose mirror is read
        // below. The messages themselves are not needed.
        SentAtTick();
        if (c.mKey >= 0)
            lastKey = UWORD(c.mKey);
        // A key press is announced (and again when the driver's new value comes back); a non-key is not.
        EXPECT_EQ(keyChanged.count() > 0, c.mKey >= 0);
        EXPECT_EQ(mHolder->globalKeySharp(), c.mSharpFlags);
        EXPECT_EQ(mHolder->globalKeyNatural(), c.mNaturalFlags);
        EXPECT_EQ(mHolder->globalKeyDriver()->value(), lastKey);
        EXPECT_EQ(mConsole->MirrorValue(DEST_FX, PARAM_FX_GLOBAL_KEY), lastKey);
    }

    // Keys from the console: B lights the last natural, a value above 11 lights nothing.
    for (const auto& row :
         {std::tuple{3u, tFlags{0, 0, 0, 0, 0, 0, 0}, tFlags{0, 1, 0, 0, 0, 0}},
          {11u, tFlags{0, 0, 0, 0, 0, 0, 1}, tFlags{0, 0, 0, 0, 0, 0}},
          {12u, tFlags{0, 0, 0, 0, 0, 0, 0}, tFlags{0, 0, 0, 0, 0, 0}}}) {
        // Named copies, not a structured binding: the waiting macro's lambda captures the expected value.
        const auto [key, natural, sharp] = row;
        const tFlags expectedNatural = natural;
        SCOPED_TRACE(key);
        // The natural row expected here differs from that of the step before, starting from key 11
        // above: dark, last lit, dark. The wait therefore cannot pass before the new key has
        // arrived. Key 3 lights the second sharp.
        mConsole->SendFromConsole32(DEST_FX, PARAM_FX_GLOBAL_KEY, key);
        KX_EXPECT_EQ_EVENTUALLY(mHolder->globalKeyNatural(), expectedNatural, 5000);
        EXPECT_EQ(mHolder->globalKeySharp(), sharp);
    }
}

// The key and scale drivers are made at the first FX binding; whoever bound to them while another strip
// was selected learns of them then, and only then.
TEST_F(FXDriverHolderTest, TheGlobalKeyAndScaleDriversAreAnnouncedWhenMade)
{
    Make(Input(1));
    EXPECT_EQ(mHolder->globalKeyDriver(), nullptr);
    EXPECT_EQ(mHolder->globalScaleDriver(), nullptr);
    QSignalSpy key(mHolder.get(), &cFXDriverHolder::globalKeyDriverChanged);
    QSignalSpy scale(mHolder.get(), &cFXDriverHolder::globalScaleDriverChanged);
    Bind(*mHolder, FxReturn(1));
    ASSERT_NE(mHolder->globalKeyDriver(), nullptr);
    ASSERT_NE(mHolder->globalScaleDriver(), nullptr);
    EXPECT_EQ(key.count(), 1);
    EXPECT_EQ(scale.count(), 1);
    cParamDriver* keyDriver = mHolder->globalKeyDriver();
    cParamDriver* scaleDriver = mHolder->globalScaleDriver();
    // Another FX unit, a strip without one and a DUV strip: the drivers outlive all three moves,
    // the input strip included.
    for (cAudioChannel* strip : {FxReturn(2), Input(2), Strip(cChannel::DUV_RETURN, 1)}) {
        Bind(*mHolder, strip);
        EXPECT_EQ(mHolder->globalKeyDriver(), keyDriver);
        EXPECT_EQ(mHolder->globalScaleDriver(), scaleDriver);
    }
    EXPECT_EQ(key.count(), 1) << "the same driver is not announced again";
    EXPECT_EQ(scale.count(), 1);
}

TEST_F(FXDriverHolderTest, PanelColoursAndAQuietRelease)
{
    Make(Input(1));
    struct sCase {
        cFXDriverHolder::eUIFxType mType;
        QColor mColour;
    };
    // Fully transparent, the answer for types without a panel colour of their own and for the
    // enum's end marker, which is no type at all.
    const QColor clear(0, 0, 0, 0);
    const sCase cases[] = {
        {cFXDriverHolder::DELAY, QColor(35, 75, 131)},   {cFXDriverHolder::REVERB, QColor(70, 0, 100)},
        {cFXDriverHolder::PHASER, QColor(117, 117, 117)}, {cFXDriverHolder::VOVEDEZA, QColor(117, 117, 117)},
        {cFXDriverHolder::DUV_HARMONISER4, QColor(117, 117, 117)},
        {cFXDriverHolder::DE_ESSER, clear},              {cFXDriverHolder::DYN_EQ, clear},
        {cFXDriverHolder::NONE, clear},                  {cFXDriverHolder::DUV_SATURATOR, clear},
        {cFXDriverHolder::NUMBER_OF_UI_FX_TYPES, clear},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(int(c.mType));
        EXPECT_EQ(mHolder->colorFromUIFxType(c.mType), c.mColour);
        EXPECT_EQ(mHolder->colorFromUIFxType(c.mType).alpha(), c.mColour.alpha());
    }
    // Releasing a holder of an empty rack reads no panel type, so nothing about it is logged.
    LogCapture log;
    {
        QMutexLocker lock(&mSystem->DataLock());
        mHolder.reset();
    }
    EXPECT_EQ(log.Count(QStringLiteral("uiFxTypeFromDSPProgType Unknown DSPProgType:0")), 0);
}

// The published objects are found through the meta-object instead of a written list, so a property
// added later is covered as well and shows up in the count.
TEST_F(FXDriverHolderTest, DestructionAnnouncesEveryPublishedObjectOnceAndDeletesAll)
{
    RecallProgram(0, 22);
    Make(FxReturn(1));
    // QPointer turns null when its object is deleted. The spy is held by pointer because
    // QSignalSpy cannot be copied or moved, which a growing vector would require.
    struct sPublished {
        QByteArray mName;
        QPointer<QObject> mObject;
        std::unique_ptr<QSignalSpy> mNotify;
    };
    std::vector<sPublished> published;
    const QMetaObject* meta = mHolder->metaObject();
    // Starting at the offset skips the properties inherited from the base class.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVariant value = property.read(mHolder.get());
        // Properties that are not objects, and object properties that are null at this moment,
        // give null here and are left out. The holder is therefore bound to an FX strip with a
        // delay loaded first.
        QObject* object = value.convert(QMetaType::fromType<QObject*>()) ? value.value<QObject*>() : nullptr;
        if (object && property.hasNotifySignal())
            published.push_back(
                {property.name(), object, std::make_unique<QSignalSpy>(mHolder.get(), property.notifySignal())});
    }
    // 7 drivers, 14 meters, the preset name, the back panel, the side-chain package, both program holders.
    EXPECT_EQ(published.size(), 26u);
    // These objects are not among the 26 above, so each is followed by a pointer of its own.
    QPointer<QObject> list = mHolder->fxParamDriverList();
    QPointer<cParamDriver> slotDriver = mHolder->fxParamDriverList()->at(71);
    QPointer<cQtTapTempoTimer> timer = mHolder->leftTapTempoTimer();
    QPointer<cParamDriver> tapDriver = mHolder->LeftTapDelayDriver();
    {
        QMutexLocker lock(&mSystem->DataLock());
        mHolder.reset();
    }
    // The spies outlive the holder and keep their counts. No event loop runs between the reset and
    // these checks, so an object left to deleteLater would still be alive and fail.
    for (const sPublished& p : published) {
        EXPECT_TRUE(p.mObject.isNull()) << p.mName.constData();
        EXPECT_EQ(p.mNotify->count(), 1) << p.mName.constData();
    }
    for (const QPointer<QObject>& gone : {list, QPointer<QObject>(slotDriver), QPointer<QObject>(timer),
                                          QPointer<QObject>(tapDriver)})
        EXPECT_TRUE(gone.isNull());
}

} // namespace

// A new selection re-targets the slot drivers before the program-type notice; every change announced in
// between is the move itself, and the holder says so for the whole of it. The unit is known before the
// first slot moves.
TEST_F(FXDriverHolderTest, BindingIsFlaggedOverTheWholeMoveAndTheUnitIsKnownFirst)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        auto& units = mSystem->GetNVData()->mData.mFXUnits;
        // The two units differ in each of these 14 slots, so a move between them has values to
        // announce: slot 0 holds 32768 against 32752, slot 13 holds 32976 against 32544.
        for (int slot = 0; slot < 14; ++slot) {
            units[8].mParams[slot] = UWORD(32768 + 16 * slot);
            units[9].mParams[slot] = UWORD(32768 - 16 * slot - 16);
        }
        // Units 8 and 9 get program type 36 below, so of the moves in this test's table just the
        // one to unit 10 changes the type.
        units[10].mProgType = 35;
    }
    RecallProgram(8, 36);
    RecallProgram(9, 36);
    Make(Input(1));
    EXPECT_FALSE(mHolder->binding());
    EXPECT_EQ(mHolder->fxUnit(), -1);
    QSignalSpy bindingSpy(mHolder.get(), &cFXDriverHolder::bindingChanged);
    QSignalSpy unitSpy(mHolder.get(), &cFXDriverHolder::fxUnitChanged);

    struct sSeen {
        int mSlotChanges = 0;
        // Notices that arrived while binding() was false.
        int mSlotChangesOutside = 0;
        // -2 means no slot has changed yet; it has to differ from -1, which the holder reports
        // without a unit.
        int mUnitAtFirstSlot = -2;
        int mTypeChanges = 0;
        int mTypeChangesOutside = 0;
    };
    sSeen seen;
    // Connects to the slot drivers, which exist only after the first FX binding; before it the
    // list is empty and this would connect nothing. One call is enough, because rebinding keeps
    // the same drivers.
    auto watch = [&] {
        for (int slot = 0; slot < mHolder->fxParamDriverList()->count(); ++slot)
            QObject::connect(mHolder->fxParamDriverList()->at(slot), &cParamDriver::valueChanged, mHolder.get(), [&] {
                // The count is tested before it is raised, so the unit is recorded at the first
                // notice of a move and not overwritten by later ones.
                if (seen.mSlotChanges++ == 0)
                    seen.mUnitAtFirstSlot = mHolder->fxUnit();
                seen.mSlotChangesOutside += mHolder->binding() ? 0 : 1;
            });
    };
    QObject::connect(mHolder.get(), &cFXDriverHolder::uiFxTypeChanged, mHolder.get(), [&] {
        ++seen.mTypeChanges;
        seen.mTypeChangesOutside += mHolder->binding() ? 0 : 1;
    });

    Bind(*mHolder, Strip(cChannel::DUV_RETURN, 1));
    EXPECT_FALSE(mHolder->binding());
    EXPECT_EQ(mHolder->fxUnit(), 8);
    EXPECT_EQ(bindingSpy.count(), 2) << "set, then cleared";
    EXPECT_EQ(unitSpy.count(), 1);
    watch();

    const struct {
        cAudioChannel* mStrip;
        int mUnit;
        bool mTypeChanges;
    } moves[] = {{Strip(cChannel::DUV_RETURN, 2), 9, false},
                 {Strip(cChannel::DUV_SEND, 2), 9, false},
                 {Strip(cChannel::DUV_RETURN, 3), 10, true}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.mUnit);
        // The type counter was already connected during the first binding, so the results are
        // reset before each move.
        seen = {};
        bindingSpy.clear();
        unitSpy.clear();
        const int before = mHolder->fxUnit();
        Bind(*mHolder, move.mStrip);
        EXPECT_FALSE(mHolder->binding());
        EXPECT_EQ(mHolder->fxUnit(), move.mUnit);
        EXPECT_EQ(bindingSpy.count(), 2);
        // The second move goes from the return to the send strip of unit 9: the binding flag is
        // still set and cleared, but the unit is not announced.
        EXPECT_EQ(unitSpy.count(), before == move.mUnit ? 0 : 1);
        EXPECT_EQ(seen.mSlotChangesOutside, 0);
        EXPECT_EQ(seen.mTypeChangesOutside, 0);
        // A move within the same unit need not change a slot value, so nothing is asked of the
        // slots then.
        if (before != move.mUnit) {
            EXPECT_GT(seen.mSlotChanges, 0);
            EXPECT_EQ(seen.mUnitAtFirstSlot, move.mUnit);
        }
        EXPECT_EQ(seen.mTypeChanges > 0, move.mTypeChanges);
    }
}

// A popup opened on what the rack writes closes when this is heard: another unit bound, or another program
// loaded into the unit, and not the first binding, a move to another strip of the same unit, nor a recall
// that leaves the program as it was. The back panel's driver announces only another unit.
TEST_F(FXDriverHolderTest, AnotherUnitOrProgramIsAnnouncedAsAMoveOfTheTarget)
{
    // Both units start with the same program, so a move between them differs in the unit alone.
    RecallProgram(8, 28);
    RecallProgram(9, 28);
    Make(Input(1));
    QSignalSpy moved(mHolder.get(), &cFXDriverHolder::targetChanged);
    Bind(*mHolder, Strip(cChannel::DUV_RETURN, 1));
    ASSERT_EQ(mHolder->fxUnit(), 8);
    ASSERT_NE(mHolder->fxBackPanelDriver(), nullptr);
    QSignalSpy routingMoved(mHolder->fxBackPanelDriver(), &cQtFxBackPanelDriver::targetChanged);
    moved.clear();

    // The order matters, as each change starts from where the one before it ended. The recall of
    // 29 goes to unit 9, bound just before, and unit 8 still holds 28 at the end. The last move
    // therefore changes both unit and program, and must still be announced once.
    const struct {
        const char* mWhat;
        // Kept as a function so that the change runs inside the loop, after the spies have been
        // cleared.
        std::function<void()> mChange;
        int mHolderMoves;
        int mRoutingMoves;
    } changes[] = {
        {"the same unit's send strip", [&] { Bind(*mHolder, Strip(cChannel::DUV_SEND, 1)); }, 0, 0},
        {"a recall that keeps the program", [&] { RecallProgram(8, 28); }, 0, 0},
        {"another unit with the same program", [&] { Bind(*mHolder, Strip(cChannel::DUV_RETURN, 2)); }, 1, 1},
        {"another program in the unit", [&] { RecallProgram(9, 29); }, 1, 0},
        {"back to the first unit, another program than this one",
         [&] { Bind(*mHolder, Strip(cChannel::DUV_RETURN, 1)); }, 1, 1},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.mWhat);
        moved.clear();
        routingMoved.clear();
        c.mChange();
        EXPECT_EQ(moved.count(), c.mHolderMoves);
        EXPECT_EQ(routingMoved.count(), c.mRoutingMoves);
    }
}
