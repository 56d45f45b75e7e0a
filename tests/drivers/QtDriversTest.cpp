// QML faces of the drivers: when change signals are emitted, what a QML write caches and schedules,
// and what the float translator and the proxies hold.
#include "BreakpointTables.h"
#include "CCDriver.h"
#include "DriverTestFixture.h"
#include "NVData.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "QmlFloatTranslator.h"
#include "QtColorProxy.h"
#include "QtDriverProxy.h"
#include "QtScanOnlyParamDriver.h"

#include <gtest/gtest.h>

#include <QChildEvent>
#include <QMutexLocker>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UBYTE kQtParam = 14;
constexpr UBYTE kQtChannel = 4;

// Catches the change signal a driver emits while it is being constructed: its dummy parent's
// ChildAdded names the new object, and once the driver's own constructor reads the mirror (just before
// it announces the value) the object is whole enough to connect to.
template <class Driver, class Signal> class ConstructionSignals : public QObject
{
public:
    // The dummy parent must exist already, so a test takes it from an earlier driver of the same
    // type. The filter then sees the children added after this point, not those already there.
    ConstructionSignals(QObject* dummyParent, Signal signal) : mSignal(signal)
    {
        dummyParent->installEventFilter(this);
    }
    // Qt sends ChildAdded while only the QObject part of the child exists, so the pointer is just
    // stored here; casting and connecting wait for ConnectPending.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            mPending.push_back(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    // Called from the mirror-read hook. The static_cast holds only if the watched parent receives
    // children of type Driver, which is why the three driver types are watched through three
    // different dummy parents.
    void ConnectPending()
    {
        for (QObject* child : mPending)
            QObject::connect(static_cast<Driver*>(child), mSignal, this, [this] { ++mCount; });
        // Emptying the list keeps a later read from connecting the same driver again, which would
        // count one signal twice.
        mPending.clear();
    }
    int mCount = 0;

private:
    Signal mSignal;
    std::vector<QObject*> mPending;
};

// A stand-in recipient that lets a test act at each read of the mirror.
class HookedRecipient : public StoreRecipient
{
public:
    using StoreRecipient::StoreRecipient;
    // The hook runs before the base class looks the value up, so during a driver's construction it
    // acts before the driver knows its value and can announce it.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override
    {
        if (mOnRead)
            mOnRead();
        return StoreRecipient::GetNVValueForParam(channel, mix, param, data);
    }
    std::function<void()> mOnRead;
};

} // namespace

// Values reach a driver through the mirror or as a console message, and SentAtNextScan shows what
// a QML write sent. Drivers read the mirror when constructed, so a test that wants a certain start
// value stores it before it calls Param, Linear or Fader.
class QtDriversTest : public DriverTestFixture
{
protected:
    void SetUp() override
    {
        DriverTestFixture::SetUp();
        mMixer = mConsole->AddStoreRecipient(DEST_MIXER);
    }
    std::unique_ptr<cParamDriver> Param(eCMNetObjectScanStyle style = CMNET_OBJ_SCAN_ON_REQUEST)
    {
        return Make<cParamDriver>(kQtParam, DEST_MIXER, kQtChannel, 0, kQtChannel, true, false, style);
    }
    std::unique_ptr<cCCDriver> Linear(UWORD min, UWORD max)
    {
        return Make<cCCDriver>(min, max, kQtParam, DEST_MIXER, kQtChannel, 0, kQtChannel, true, false,
                               CMNET_OBJ_SCAN_ON_REQUEST);
    }
    std::unique_ptr<cNonLinearCCDriver> Fader()
    {
        return Make<cNonLinearCCDriver>(&gFaderLaw, kQtParam, DEST_MIXER, kQtChannel, 0, kQtChannel, true, false,
                                        CMNET_OBJ_SCAN_ON_REQUEST);
    }
    void FromConsole(UWORD value) { mConsole->SendFromConsole(DEST_MIXER, kQtParam, kQtChannel, 0, value); }
    // Writes the recipient directly under the data lock, with no console message; it chooses what
    // the next driver reads while it is constructed.
    void StoreInMirror(UWORD value)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mMixer->SetNVValueForParam(value, kQtChannel, 0, kQtParam, nullptr);
    }
    // What one scan sent to the console, as 16-bit values.
    std::vector<UWORD> SentAtNextScan()
    {
        // Messages left from earlier ticks are dropped first, so the result holds this scan alone
        // and an empty vector means that nothing was scheduled.
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<UWORD> values;
        for (const cCMNetMessage& message : mLink->Sent())
            values.push_back(message.Word16At(ParamMsg::kValueLo));
        return values;
    }

    // Not owned here. A test that installs another recipient must point this at it, or
    // StoreInMirror goes on writing to the one it replaced.
    StoreRecipient* mMixer = nullptr;
};

// Two rounds of drivers are built: the first supplies the dummy parents to watch, the second is
// the one whose construction signals are counted.
TEST_F(QtDriversTest, EveryDriverAnnouncesItsValueOnceWhileConstructed)
{
    auto* hooked = new HookedRecipient(mSystem->GetNVData());
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetRecipient(DEST_MIXER, hooked);
    }
    mMixer = hooked;
    auto param = Param();
    auto linear = Linear(0, 10);
    auto fader = Fader();
    EXPECT_EQ(param->parent()->objectName(), "QtParamDummyParent");
    EXPECT_EQ(linear->parent()->objectName(), "QtCCDummyParent");
    EXPECT_EQ(fader->parent()->objectName(), "QtNonLinearCCDummyParent");

    ConstructionSignals<cParamDriver, decltype(&cParamDriver::valueChanged)> paramSignals(param->parent(),
                                                                                          &cParamDriver::valueChanged);
    ConstructionSignals<cCCDriver, decltype(&cCCDriver::floatValueChanged)> linearSignals(
        linear->parent(), &cCCDriver::floatValueChanged);
    ConstructionSignals<cNonLinearCCDriver, decltype(&cNonLinearCCDriver::floatValueChanged)> faderSignals(
        fader->parent(), &cNonLinearCCDriver::floatValueChanged);
    // A read by one driver connects whatever is pending for all three types. Each constructor
    // finishes before the next begins, so at its read only the new driver's own entry is waiting.
    hooked->mOnRead = [&] {
        paramSignals.ConnectPending();
        linearSignals.ConnectPending();
        faderSignals.ConnectPending();
    };
    StoreInMirror(0); // even when the mirror holds 0
    auto param2 = Param();
    auto linear2 = Linear(0, 10);
    auto fader2 = Fader();
    hooked->mOnRead = nullptr;
    EXPECT_EQ(paramSignals.mCount, 1);
    EXPECT_EQ(linearSignals.mCount, 1);
    EXPECT_EQ(faderSignals.mCount, 1);

    // They start from the mirror.
    StoreInMirror(0x8000);
    EXPECT_EQ(Param()->value(), 0x8000);
    // 0x8000 sits at index 196 of the table's 0..255, which gives 196 / 255, about 0.769.
    EXPECT_FLOAT_EQ(Fader()->floatValue(), 196.0f / 255);
}

TEST_F(QtDriversTest, ParamDriverSignalsOnlyChangesAndSendsQmlWritesAtTheNextScan)
{
    mMixer->SetParamRange(kQtParam, 3, 900);
    auto driver = Param();
    QSignalSpy changed(driver.get(), &iQtValueDriverInterface::valueChanged);
    EXPECT_EQ(driver->min(), 3);
    EXPECT_EQ(driver->max(), 900);

    driver->setValue(0); // what it holds already
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(SentAtNextScan().empty());

    driver->setValue(250);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(driver->property("value").toInt(), 250);
    EXPECT_EQ(SentAtNextScan(), std::vector<UWORD>{250});
    EXPECT_EQ(changed.count(), 1) << "its own send does not come back";

    FromConsole(250);
    EXPECT_EQ(changed.count(), 1) << "a console change to the same value";
    FromConsole(260);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(driver->value(), 260);
    EXPECT_TRUE(SentAtNextScan().empty());

    driver->Refresh(true);
    EXPECT_EQ(changed.count(), 3) << "a forced refresh announces an unchanged value";

    auto orphan = Make<cParamDriver>(kQtParam, DEST_DIAGNOSTICS, CMNET_OBJ_SCAN_NONE);
    EXPECT_EQ(orphan->min(), 0);
    EXPECT_EQ(orphan->max(), 0);
}

// The value is min + position * (max - min), rounded and held within the limits, while the
// position is kept as given: 0.5 on 0..3 is 1.5, rounded to 2, yet it reads back as 0.5 and not as
// 2 / 3.
TEST_F(QtDriversTest, LinearDriverKeepsTheGivenPositionUntilTheValueChangesFromTheDriverSide)
{
    struct Case {
        UWORD min, max;
        float position;
        UWORD value;
        float readBack;
    };
    const Case cases[] = {
        {0, 3, 0.5f, 2, 0.5f},       {0, 3, -1.0f, 0, -1.0f},    {0, 3, 2.0f, 3, 2.0f},
        {0, 1000, 1.5f, 1000, 1.5f}, {0, 1000, -0.2f, 0, -0.2f}, {7, 7, 0.6f, 7, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " @ " << c.position);
        // A row that expects 0 starts from 1, the others from 0. Starting on the expected value
        // would give no signal and no message, and the checks for exactly one of each would fail.
        StoreInMirror(c.min == 0 && c.value == 0 ? 1 : 0); // so every write changes the value
        auto driver = Linear(c.min, c.max);
        EXPECT_EQ(driver->min(), c.min);
        EXPECT_EQ(driver->max(), c.max);
        QSignalSpy changed(driver.get(), &cCCDriver::floatValueChanged);
        driver->setFloatValue(c.position);
        EXPECT_EQ(driver->GetValue(), c.value);
        EXPECT_FLOAT_EQ(driver->floatValue(), c.readBack);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(SentAtNextScan(), std::vector<UWORD>{c.value});
    }

    // Two positions on one value: the second is stored, but announces and schedules nothing.
    auto driver = Linear(0, 3);
    driver->setFloatValue(0.5f);
    SentAtNextScan();
    QSignalSpy changed(driver.get(), &cCCDriver::floatValueChanged);
    driver->setFloatValue(0.6f);
    EXPECT_FLOAT_EQ(driver->floatValue(), 0.6f);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(SentAtNextScan().empty());

    // 1.5 is held to the value 3, so the console's 3 changes nothing and the position outside the
    // range survives. Only a different value, such as the 1 that follows, replaces it, by (1 - 0)
    // / 3.
    driver->setFloatValue(1.5f);
    FromConsole(3);
    EXPECT_FLOAT_EQ(driver->floatValue(), 1.5f) << "the console confirmed the same value";
    FromConsole(1);
    EXPECT_FLOAT_EQ(driver->floatValue(), 1.0f / 3);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(QtDriversTest, NonLinearDriverPlacesGainsAndSnapsPositionsToTheTable)
{
    auto fader = Fader();
    // The gain is shifted by 0x8000 before the search: 0 becomes 0x8000, found at index 196, and
    // 10 * 256 becomes 0x8A00, which lands on the top position.
    EXPECT_FLOAT_EQ(fader->getFloatValueForDBValue(0), 196.0f / 255);
    EXPECT_FLOAT_EQ(fader->getFloatValueForDBValue(-0x7FFF), 1.0f / 255) << "minus infinity searches 0x0001";
    EXPECT_FLOAT_EQ(fader->getFloatValueForDBValue(10 * 256), 1.0f);
    EXPECT_FLOAT_EQ(fader->getFloatValueForDBValue(0x7FFF), 1.0f);

    QSignalSpy changed(fader.get(), &cNonLinearCCDriver::floatValueChanged);
    fader->setFloatValue(0.77f); // index round(0.77 * 255) = 196
    EXPECT_FLOAT_EQ(fader->floatValue(), 0.77f);
    EXPECT_EQ(fader->GetValue(), 0x8000);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(SentAtNextScan(), std::vector<UWORD>{0x8000});

    fader->setFloatValue(0.7701f);
    EXPECT_EQ(changed.count(), 1);
    // A value from the console brings no position with it, so the position is worked out from the
    // table: index 2 of 255.
    FromConsole(7425);
    EXPECT_FLOAT_EQ(fader->floatValue(), 2.0f / 255);
    EXPECT_EQ(changed.count(), 2);
}

// The position is (value - min) / (max - min). A step count splits the range into equal parts:
// with 4 on 0..100, the value 74 is 2.96 parts, rounded down to 2, so the position is 2 / 4 = 0.5.
TEST_F(QtDriversTest, TranslatorMapsADriverOntoItsRange)
{
    struct Case {
        const char* name;
        int min, max, step;
        UWORD driverValue;
        float position;
        // True at 0.5 and in a narrow band about it: 0.505 is still inside, 0.506 and 0.49 are
        // not.
        bool centred;
    };
    const Case cases[] = {
        {"middle", 0, 100, 0, 50, 0.5f, true},
        {"just below the middle", 0, 100, 0, 49, 0.49f, false},
        {"upper edge of the centre band", 0, 1000, 0, 505, 0.505f, true},
        {"past the centre band", 0, 1000, 0, 506, 0.506f, false},
        {"stepped rounds down", 0, 100, 4, 74, 0.5f, true},
        {"outside the range is not clamped", 100, 200, 0, 250, 1.5f, false},
        {"reversed range", 100, 0, 0, 25, 0.75f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreInMirror(c.driverValue);
        auto driver = Param();
        cQmlFloatTranslator translator;
        translator.setMin(c.min);
        translator.setMax(c.max);
        translator.setStep(c.step);
        translator.setDriver(driver.get());
        // The last two rows follow the same formula: (250 - 100) / 100 = 1.5, and (25 - 100) / (0
        // - 100) = 0.75.
        EXPECT_FLOAT_EQ(translator.floatValue(), c.position);
        EXPECT_EQ(translator.isCentered(), c.centred);
    }
}

// Writing reverses the mapping: 0.3 of 4 parts is 1.2, rounded up to 2, so the driver gets 50 and
// the position becomes 0.5. Without a step, -0.01 on 0..1000 is -10, which would be 65526 as a
// UWORD; the driver gets the minimum instead.
TEST_F(QtDriversTest, TranslatorWritesRoundUpToTheStepAndNeverWrapBelowTheMinimum)
{
    // A write that changes the driver's value is replaced by the position recomputed from it; one that
    // does not is kept as written.
    struct Case {
        const char* name;
        int min, max, step;
        // Decides whether the write counts as a change: from 1, the position after writing -0.01
        // is recomputed to 0.0; from 0, it stays -0.01.
        UWORD initial;
        float written;
        UWORD driverValue;
        // Equal limits leave no span to divide by, so 0.8 is kept there although the driver moves
        // from 1 to 40.
        float stored;
    };
    const Case cases[] = {
        {"stepped write rounds up", 0, 100, 4, 1, 0.3f, 50, 0.5f},
        {"plain write", 0, 1000, 0, 1, 0.25f, 250, 0.25f},
        {"just below 0 writes the minimum", 0, 1000, 0, 1, -0.01f, 0, 0.0f},
        {"just below 0 at the minimum keeps the position", 0, 1000, 0, 0, -0.01f, 0, -0.01f},
        {"above 1 writes the maximum", 10, 1000, 0, 1, 1.2f, 1000, 1.0f},
        {"equal limits write the minimum", 40, 40, 0, 1, 0.8f, 40, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreInMirror(c.initial);
        auto driver = Param();
        cQmlFloatTranslator translator;
        translator.setMin(c.min);
        translator.setMax(c.max);
        translator.setStep(c.step);
        translator.setDriver(driver.get());
        translator.setFloatValue(c.written);
        EXPECT_EQ(driver->value(), c.driverValue);
        EXPECT_FLOAT_EQ(translator.floatValue(), c.stored);
        const std::vector<UWORD> sent = SentAtNextScan();
        EXPECT_EQ(sent, c.driverValue == c.initial ? std::vector<UWORD>{} : std::vector<UWORD>{c.driverValue});
    }
}

// The order is part of what is checked: floatValue comes before the signal of the property that
// caused it, so handlers of driverChanged and minChanged run after the new position was announced.
TEST_F(QtDriversTest, TranslatorSignalsInTheirOrderAndOnlyOnChange)
{
    auto driver = Param();
    driver->setValue(30);
    cQmlFloatTranslator translator;
    std::vector<std::string> seen;
    auto record = [&](const char* name) { return [&seen, name] { seen.push_back(name); }; };
    QObject::connect(&translator, &cQmlFloatTranslator::floatValueChanged, record("floatValue"));
    QObject::connect(&translator, &cQmlFloatTranslator::driverChanged, record("driver"));
    QObject::connect(&translator, &cQmlFloatTranslator::minChanged, record("min"));

    translator.setDriver(driver.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"floatValue", "driver"}));
    translator.setMin(0);
    translator.setDriver(driver.get());
    EXPECT_EQ(seen.size(), 2u) << "same minimum, same driver";
    translator.setMin(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"floatValue", "driver", "floatValue", "min"}));
    // The maximum is 100 without being set, so the position is (30 - 20) / (100 - 20) = 0.125.
    EXPECT_FLOAT_EQ(translator.floatValue(), 0.125f);

    // A write that changes the driver is recomputed from the driver's value, then announced again.
    seen.clear();
    // 20 + 0.5 * 80 = 60. Recomputing from 60 gives 0.5 again, and the whole write shows as a
    // single floatValue.
    translator.setFloatValue(0.5f);
    EXPECT_EQ(driver->value(), 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"floatValue"}));
    translator.setFloatValue(0.5f);
    EXPECT_EQ(seen.size(), 1u);

    // The driver follows the console; the translator follows the driver.
    FromConsole(100);
    EXPECT_FLOAT_EQ(translator.floatValue(), 1.0f);
    translator.setDriver(nullptr);
    FromConsole(20);
    EXPECT_FLOAT_EQ(translator.floatValue(), 1.0f) << "detached";

    // A driver deleted under the translator leaves it without one.
    translator.setDriver(driver.get());
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    EXPECT_EQ(translator.driver(), nullptr);
    translator.setFloatValue(0.9f);
}

// Needs no console, hence no fixture. The setter and the Update call both compare with the value
// held: starting from 0, the calls with 0, 7, 7 and 9 give two signals.
TEST(ProxyTest, ProxiesAnnounceOnlyChanges)
{
    cQtDriverProxy proxy;
    QSignalSpy valueChanged(&proxy, &iQtValueDriverInterface::valueChanged);
    proxy.setValue(0);
    proxy.UpdateValue(7);
    proxy.setValue(7);
    proxy.setValue(9);
    EXPECT_EQ(valueChanged.count(), 2);
    EXPECT_EQ(proxy.value(), 9);

    cQtColorProxy colour(QColor::fromRgb(0, 0, 0, 0));
    QSignalSpy colorChanged(&colour, &cQtColorProxy::colorChanged);
    colour.UpdateColor(QColor::fromRgb(0, 0, 0, 0));
    colour.setColor(QColor(Qt::red));
    colour.UpdateColor(QColor(Qt::red));
    EXPECT_EQ(colorChanged.count(), 1);
    EXPECT_EQ(colour.property("color").value<QColor>(), QColor(Qt::red));
}

// Each QML face tells a re-aim at another channel or mix, and a disable or enable, once, after the driver
// reads its new parameter; a re-aim at the same channel and mix (a stereo re-bind) tells nothing. A gesture
// that holds the driver ends on it.
TEST_F(QtDriversTest, EveryFaceTellsAMoveToAnotherParameterOnce)
{
    // The rows build on each other: a step is compared with the target the row before it left, so
    // moving or removing a row changes the expected counts.
    struct sStep {
        const char* what;
        UBYTE channel;
        UBYTE mix;
        bool enable;
        // Signals expected from one Reassign. It is one even when channel, mix and the enable
        // state change together, as they partly do in the last row.
        int told;
    };
    // From channel kQtChannel, mix 0, enabled.
    const sStep steps[] = {
        {"the same channel and mix", kQtChannel, 0, true, 0},
        {"another channel", kQtChannel + 1, 0, true, 1},
        {"another mix", kQtChannel + 1, 3, true, 1},
        {"disabled", kQtChannel + 1, 3, false, 1},
        {"disabled again", kQtChannel + 1, 3, false, 0},
        {"enabled on the same channel and mix", kQtChannel + 1, 3, true, 1},
        {"back to the first", kQtChannel, 0, true, 1},
    };
    auto param = Param();
    auto linear = Linear(0, 10);
    auto fader = Fader();
    auto scanOnly = Make<cQtScanOnlyParamDriver>(kQtParam, DEST_MIXER, kQtChannel, 0, 0, 0, CMNET_OBJ_SCAN_ON_REQUEST);
    QSignalSpy paramTold(param.get(), &cParamDriver::targetChanged);
    QSignalSpy linearTold(linear.get(), &cCCDriver::targetChanged);
    QSignalSpy faderTold(fader.get(), &cNonLinearCCDriver::targetChanged);
    QSignalSpy scanOnlyTold(scanOnly.get(), &cQtScanOnlyParamDriver::targetChanged);
    // The new channel's value is read before the re-aim is told, so a gesture that ends on it shows it.
    StoreInMirror(0x1234);
    {
        // A value of its own on the second channel lets the check tell a read of the new channel
        // from the 0x1234 kept from the old one.
        QMutexLocker lock(&mSystem->DataLock());
        mMixer->SetNVValueForParam(0x4321, kQtChannel + 1, 0, kQtParam, nullptr);
    }
    UWORD valueWhenTold = 0;
    // Samples the value inside the signal; after Reassign has returned, it could no longer show
    // which of the two came first.
    QObject::connect(param.get(), &cParamDriver::targetChanged, [&] { valueWhenTold = param->value(); });
    for (const sStep& step : steps) {
        paramTold.clear();
        linearTold.clear();
        faderTold.clear();
        scanOnlyTold.clear();
        {
            QMutexLocker lock(&mSystem->DataLock());
            for (cParamDriverBase* driver :
                 std::initializer_list<cParamDriverBase*>{param.get(), linear.get(), fader.get(), scanOnly.get()})
                driver->Reassign(step.channel, step.mix, step.channel, step.enable);
        }
        EXPECT_EQ(paramTold.count(), step.told) << step.what;
        EXPECT_EQ(linearTold.count(), step.told) << step.what;
        EXPECT_EQ(faderTold.count(), step.told) << step.what;
        EXPECT_EQ(scanOnlyTold.count(), step.told) << step.what;
        if (std::string(step.what) == "another channel") {
            EXPECT_EQ(valueWhenTold, 0x4321) << "the new channel's value, read before the re-aim is told";
        }
    }
    Destroy(param);
    Destroy(linear);
    Destroy(fader);
    Destroy(scanOnly);
}

// A control that writes through a translator loses its target with the translator's driver: the
// translator tells a re-aim of its driver and another driver in its place, and nothing once detached.
TEST_F(QtDriversTest, TranslatorTellsTheTargetOfItsDriver)
{
    auto driver = Param();
    auto other = Param();
    cQmlFloatTranslator translator;
    QSignalSpy told(&translator, &cQmlFloatTranslator::targetChanged);
    const auto reaim = [&](cParamDriver& which, UBYTE channel) {
        QMutexLocker lock(&mSystem->DataLock());
        which.Reassign(channel, 0, channel, true);
    };

    translator.setDriver(driver.get());
    EXPECT_EQ(told.count(), 1) << "a driver in its place";
    reaim(*driver, kQtChannel + 1);
    EXPECT_EQ(told.count(), 2) << "its driver re-aimed";
    reaim(*other, kQtChannel + 1);
    EXPECT_EQ(told.count(), 2) << "another driver re-aimed";
    // Both drivers now stand on the same channel and mix, yet the exchange is told: the translator
    // goes by the driver object, not by where it is aimed.
    translator.setDriver(other.get());
    EXPECT_EQ(told.count(), 3) << "another driver in its place";
    reaim(*driver, kQtChannel);
    EXPECT_EQ(told.count(), 3) << "the driver it left";
    translator.setDriver(nullptr);
    EXPECT_EQ(told.count(), 4) << "no driver";
    Destroy(driver);
    Destroy(other);
}
