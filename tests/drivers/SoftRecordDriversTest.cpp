// Soft key and soft rotary drivers over the real soft key (32) and soft rotary (33) recipients: batches
// sent in order at the scan, console changes and recalls dropping what is pending, the buffer copy, and
// a queued change reaching a receiver on the GUI thread.
#include "ActionTickController.h"
#include "ActionTickParent.h"
#include "DriverTestFixture.h"
#include "NVData.h"
#include "QtSoftKeyDriver.h"
#include "QtSoftRotaryDriver.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {

using tBytes = std::vector<UBYTE>;

// Traits for the typed tests. The test bodies name no driver directly; they go through Record,
// Message, Mirror, Apply and Buffer here, so one body runs for both record kinds. A further kind
// needs the same set of names.
struct SoftKeys {
    using tDriver = cQtSoftKeyDriver;
    using tRecord = sNVSoftKey;
    using tChange = sSoftKeyChange;
    // Pointers to the driver's signals, kept as constants so that a shared test body can hand them
    // to QSignalSpy.
    static constexpr auto kChanged = &cQtSoftKeyDriver::SoftKeyChangedSignal;
    static constexpr auto kBufferChanged = &cQtSoftKeyDriver::SoftKeyBufferChangedSignal;

    // A DCA mute key, or for odd seeds a scene recall whose value needs both bytes.
    static tRecord Record(UBYTE seed)
    {
        tRecord key{};
        // Neighbouring seeds differ in type as well as in value, so records that change places
        // compare unequal. Seed 5 gives a scene recall of 0x105, seed 2 a mute of value 2.
        if (seed % 2) {
            key.mType = SOFTKEY_RECALL_SCENE;
            key.mValue = UWORD(0x100 + seed);
        } else {
            key.mType = SOFTKEY_DCA_MUTE;
            key.mSubType = 1;
            key.mValue = UWORD(seed % 8);
        }
        return key;
    }
    static tBytes Message(UBYTE index, const tRecord& key)
    {
        // A scene recall leaves out the sub type and uses its place for the low value byte, with
        // the high byte last. Both forms are therefore 7 bytes long: the value 0x105 ends in 0x05,
        // 0x01, while a mute ends in sub type 1 and its one value byte.
        if (key.mType == SOFTKEY_RECALL_SCENE)
            return {DEST_SOFTKEY, DEST_SOFTKEY,      PARAM_SOFTKEY_ASSIGN,  index,
                    key.mType,    UBYTE(key.mValue), UBYTE(key.mValue >> 8)};
        return {DEST_SOFTKEY, DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, index, key.mType, key.mSubType, UBYTE(key.mValue)};
    }
    static constexpr bool kLongFrame = false;
    // Built on operator!= alone, so the record types need no operator== for these tests.
    static bool Same(const tRecord& a, const tRecord& b) { return !(a != b); }
    // Gives a reference into the live data and takes no lock itself; the caller holds DataLock for
    // as long as it uses the reference.
    static tRecord& Mirror(cNVData& data, UBYTE index) { return data.mData.mSoftKeys[index]; }
    static void Apply(tDriver& driver, const std::vector<tChange>& changes) { driver.ApplySoftKeyChanges(changes); }
    // The parameter is a reference to an array, so the compiler refuses a buffer that does not
    // have exactly kCount records.
    static void Buffer(tDriver& driver, tRecord (&records)[tDriver::kCount]) { driver.GetSoftKeyBuffer(records); }
};

// The same names as in SoftKeys, for the rotary driver and its four setting bytes.
struct SoftRotaries {
    using tDriver = cQtSoftRotaryDriver;
    using tRecord = sNVSoftRotary;
    using tChange = sSoftRotaryChange;
    static constexpr auto kChanged = &cQtSoftRotaryDriver::SoftRotaryChangedSignal;
    static constexpr auto kBufferChanged = &cQtSoftRotaryDriver::SoftRotaryBufferChangedSignal;

    static tRecord Record(UBYTE seed)
    {
        tRecord rotary{};
        // Four consecutive bytes per seed, so a swapped or shifted setting shows: seed 9 gives 36,
        // 37, 38, 39. The cast wraps at 256, so seeds 64 apart would give equal records.
        for (UBYTE i = 0; i < 4; ++i)
            rotary.mSettings[i] = UBYTE(seed * 4 + i);
        return rotary;
    }
    static tBytes Message(UBYTE index, const tRecord& rotary)
    {
        // Four bytes of header and four settings make 8 bytes, one more than a soft key message,
        // and this kind is expected in a long frame.
        return {DEST_SOFTROTARY,     DEST_SOFTROTARY,     PARAM_SOFTROTARY_SETTINGS, index,
                rotary.mSettings[0], rotary.mSettings[1], rotary.mSettings[2],       rotary.mSettings[3]};
    }
    static constexpr bool kLongFrame = true;
    static bool Same(const tRecord& a, const tRecord& b) { return !(a != b); }
    static tRecord& Mirror(cNVData& data, UBYTE index) { return data.mData.mSoftRotaries[index]; }
    static void Apply(tDriver& driver, const std::vector<tChange>& changes) { driver.ApplySoftRotaryChanges(changes); }
    static void Buffer(tDriver& driver, tRecord (&records)[tDriver::kCount]) { driver.GetSoftRotaryBuffer(records); }
};

} // namespace

// Fixture for one record kind. The driver exists only between SetUp and TearDown, and is built and
// destroyed under the system's DataLock.
template <class Records> class SoftRecordDriversTest : public ConsoleSystemFixture
{
protected:
    using tDriver = typename Records::tDriver;
    using tRecord = typename Records::tRecord;
    using tChange = typename Records::tChange;

    void SetUp() override
    {
        // The base goes first because it provides mSystem, whose lock and recipients the driver
        // needs.
        ConsoleSystemFixture::SetUp();
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<tDriver>(CMNET_OBJ_SCAN_ON_REQUEST);
    }
    void TearDown() override
    {
        {
            // The inner block matters: the driver goes while the system still exists, and the lock
            // is released before the base TearDown runs, since the mutex belongs to mSystem.
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        ConsoleSystemFixture::TearDown();
    }

    // The arguments are index and seed, but the change structure holds the record first and the
    // index second.
    static tChange Change(UBYTE index, UBYTE seed) { return {Records::Record(seed), index}; }

    // Every message one scan sends to the console; long frames checked on the way.
    std::vector<tBytes> SentAtNextScan()
    {
        // Clearing first means that the result holds just the messages of the ticks run here, not
        // those of an earlier scan or of the set-up.
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<tBytes> sent;
        for (const cCMNetMessage& message : mLink->Sent()) {
            EXPECT_EQ(message.IsLongFrame(), Records::kLongFrame);
            sent.push_back(BytesOf(message));
        }
        return sent;
    }
    // Uses the same Message as the expected values do, so a change from the console has the very
    // bytes the driver would send for that record.
    void FromConsole(UBYTE index, const tRecord& record)
    {
        const tBytes bytes = Records::Message(index, record);
        mConsole->SendFromConsole(
            cCMNetMessage(bytes.data(), uint32_t(bytes.size()), MV_MT_PARAM, Records::kLongFrame));
    }
    tRecord MirrorRecord(UBYTE index)
    {
        // The record is copied out before the lock ends, so tests can compare it without holding
        // the lock.
        QMutexLocker lock(&mSystem->DataLock());
        return Records::Mirror(*mSystem->GetNVData(), index);
    }
    static void ExpectSignal(const QList<QVariant>& arguments, UBYTE index, const tRecord& record)
    {
        // A failed ASSERT leaves only this helper, not the calling test; it is here to keep the
        // two argument reads below within the list.
        ASSERT_EQ(arguments.size(), 2);
        EXPECT_EQ(arguments[0].value<UBYTE>(), index);
        EXPECT_TRUE(Records::Same(arguments[1].value<tRecord>(), record)) << "record of index " << int(index);
    }

    std::unique_ptr<tDriver> mDriver;
};

using RecordKinds = ::testing::Types<SoftKeys, SoftRotaries>;
TYPED_TEST_SUITE(SoftRecordDriversTest, RecordKinds);

TYPED_TEST(SoftRecordDriversTest, BatchesGoOutInTheOrderAppliedOneMessageAndOneSignalPerRecord)
{
    QSignalSpy changed(this->mDriver.get(), TypeParam::kChanged);
    // Index 3 occurs in both batches with different records (seeds 1 and 5). If pending changes
    // were merged by index, three messages would go out instead of four. The this-> is needed
    // because the base class depends on the template parameter.
    const std::vector batchA = {this->Change(3, 1), this->Change(1, 2)};
    const std::vector batchB = {this->Change(3, 5), this->Change(7, 4)};
    TypeParam::Apply(*this->mDriver, batchA);
    TypeParam::Apply(*this->mDriver, batchB);
    EXPECT_EQ(changed.count(), 0) << "nothing before the scan";

    std::vector<tBytes> expected;
    // Batch order first, then order within the batch: indexes 3, 1, 3, 7. Sorting by index would
    // fail the comparison.
    for (const auto& change : {batchA[0], batchA[1], batchB[0], batchB[1]})
        expected.push_back(TypeParam::Message(change.mIndex, change.mRecord));
    EXPECT_EQ(this->SentAtNextScan(), expected);
    // An ASSERT, because the lines below index up to changed[3].
    ASSERT_EQ(changed.count(), 4);
    this->ExpectSignal(changed[0], 3, batchA[0].mRecord);
    this->ExpectSignal(changed[3], 7, batchB[1].mRecord);
    EXPECT_TRUE(TypeParam::Same(this->MirrorRecord(3), batchB[0].mRecord)) << "the later record of 3 stands";
    EXPECT_TRUE(TypeParam::Same(this->MirrorRecord(1), batchA[1].mRecord));

    // An empty batch is accepted and adds nothing, so the scan after it sends nothing and emits no
    // further signal.
    TypeParam::Apply(*this->mDriver, {});
    EXPECT_TRUE(this->SentAtNextScan().empty()) << "nothing pending";
    EXPECT_EQ(changed.count(), 4);
}

TYPED_TEST(SoftRecordDriversTest, AConsoleChangeDropsTheWholePendingBatch)
{
    // Taken before the batch is applied, so that the end of the test can show record 2 untouched
    // by its dropped change.
    const typename TypeParam::tRecord before = this->MirrorRecord(2);
    TypeParam::Apply(*this->mDriver, {this->Change(2, 6), this->Change(5, 7)});
    QSignalSpy changed(this->mDriver.get(), TypeParam::kChanged);

    // Seed 9 differs from the pending seed 7 for record 5, so the mirror check below tells the
    // console's record from the dropped one.
    const typename TypeParam::tRecord console = TypeParam::Record(9);
    this->FromConsole(5, console);
    // The signal is already there without a scan: a console message is handled within
    // SendFromConsole.
    ASSERT_EQ(changed.count(), 1);
    this->ExpectSignal(changed[0], 5, console);

    EXPECT_TRUE(this->SentAtNextScan().empty()) << "record 2 went with record 5";
    EXPECT_TRUE(TypeParam::Same(this->MirrorRecord(2), before));
    EXPECT_TRUE(TypeParam::Same(this->MirrorRecord(5), console));
    EXPECT_EQ(changed.count(), 1);
}

TYPED_TEST(SoftRecordDriversTest, RecallsDropThePendingBatchAndAskForTheBufferOnceEach)
{
    QSignalSpy buffer(this->mDriver.get(), TypeParam::kBufferChanged);
    TypeParam::Apply(*this->mDriver, {this->Change(0, 2)});
    // The pending change to record 0 must be gone after this notice. The count checks that the
    // driver emitted one buffer signal for the recall.
    this->mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, NV_UPDATE_SCENE);
    EXPECT_EQ(buffer.count(), 1);
    EXPECT_TRUE(this->SentAtNextScan().empty());

    // Applied again because the first recall dropped the batch; otherwise the empty scan below
    // would prove nothing about the show recall.
    TypeParam::Apply(*this->mDriver, {this->Change(0, 2)});
    this->mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 0);
    EXPECT_EQ(buffer.count(), 2);
    EXPECT_TRUE(this->SentAtNextScan().empty());

    this->mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 0, 0, 0);
    EXPECT_EQ(buffer.count(), 2) << "not subscribed to channel recalls";
}

TYPED_TEST(SoftRecordDriversTest, TheBufferIsACopyOfTheMirrorRecordZeroFirst)
{
    {
        QMutexLocker lock(&this->mSystem->DataLock());
        // Writes the mirror directly, without a message, so the driver can know these records only
        // by reading the mirror. Seeds start at 1 so that record 0 also differs from the blank
        // records passed in.
        for (UBYTE i = 0; i < TypeParam::tDriver::kCount; ++i)
            TypeParam::Mirror(*this->mSystem->GetNVData(), i) = TypeParam::Record(UBYTE(i + 1));
    }
    typename TypeParam::tRecord records[TypeParam::tDriver::kCount]{};
    TypeParam::Buffer(*this->mDriver, records);
    for (UBYTE i = 0; i < TypeParam::tDriver::kCount; ++i)
        EXPECT_TRUE(TypeParam::Same(records[i], TypeParam::Record(UBYTE(i + 1)))) << int(i);
}

namespace {

// The tick controller wants a parent to call on each tick; this one has nothing to do there.
class NoHook : public cActionTickParent
{
public:
    void OnActionTick() override {}
};

// Takes the driver's changes on the GUI thread, as the soft key manager does.
class KeyReceiver : public QObject
{
    Q_OBJECT

public:
    explicit KeyReceiver(cQtSoftKeyDriver* driver)
    {
        // With the default connection type Qt compares the emitting thread with the receiver's
        // thread. The receiver lives on the test's thread, so a signal emitted on another thread
        // is queued and the slot runs once this thread processes events.
        connect(driver, &cQtSoftKeyDriver::SoftKeyChangedSignal, this, &KeyReceiver::UpdateSoftKeyValueSlot);
    }

    std::vector<std::pair<UBYTE, sNVSoftKey>> mKeys;
    // Thread of the latest call only; each call overwrites it.
    QThread* mReceivedOn = nullptr;

public slots:
    // A queued call carries copies of its arguments, so the slot works on its own key and needs no
    // DataLock.
    void UpdateSoftKeyValueSlot(UBYTE index, sNVSoftKey key)
    {
        mReceivedOn = QThread::currentThread();
        mKeys.emplace_back(index, key);
    }
};

} // namespace

using SoftKeyDriverThreadsTest = SoftRecordDriversTest<SoftKeys>;

// The one test here that does not run the ticks by hand: the controller and the syscall thread
// drive the scan while the test thread plays the GUI thread.
TEST_F(SoftKeyDriverThreadsTest, ABatchSentOnTheSystemThreadReachesTheGuiThreadQueued)
{
    KeyReceiver receiver(mDriver.get());
    NoHook hook;
    cSyscallThread syscall;
    // Held by pointer so that it can be destroyed at a chosen point below, before the syscall
    // thread is stopped.
    auto ticks = std::make_unique<cActionTickController>(&hook);
    SetEventLoopRunning(true);
    syscall.Start();
    ticks->Start();

    mDriver->ApplySoftKeyChanges({Change(4, 1), Change(6, 2)});
    // qWaitFor processes events while it waits, which is what lets the queued slots run. It ends
    // as soon as both keys are in; the 10 seconds count only on failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.mKeys.size() == 2; }, 10000));
    // Ticks end first, then the syscall thread, then the event loop flag, the reverse of the
    // start. The checks below read the results after that.
    ticks.reset();
    syscall.Stop();
    SetEventLoopRunning(false);

    ASSERT_EQ(receiver.mKeys.size(), 2u);
    EXPECT_EQ(receiver.mKeys[0].first, 4);
    EXPECT_TRUE(SoftKeys::Same(receiver.mKeys[0].second, SoftKeys::Record(1)));
    EXPECT_EQ(receiver.mKeys[1].first, 6);
    // Shows that the slot ran on the thread that made the receiver, not on the one that sent the
    // batch.
    EXPECT_EQ(receiver.mReceivedOn, QThread::currentThread());
    EXPECT_EQ(mLink->Sent().size(), 2u);
}

#include "SoftRecordDriversTest.moc"
