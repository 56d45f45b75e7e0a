// Qt layer configuration driver with the real layer recipient: strip bursts from the system-call side
// coalesced into one refresh per bank on the GUI thread, recalls, and the GUI copy's accessors.
#include "BoxInfo.h"
#include "ChStripType.h"
#include "LayerRecipient.h"
#include "QtLayerConfigDriver.h"
#include "RecallImage.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QThread>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Runs the driver across two threads. Console messages are handled on a thread of their own, where
// the Drv signals are emitted and a refresh is queued; RunGuiEvents then carries the refresh out
// on the test's thread, which updates the copy GetStrip reads and emits LayerChanged or
// ConfigChanged. The signals are logged as text, so a test can check their order as well as their
// number.
class QtLayerConfigDriverTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        Create();
    }
    void TearDown() override
    {
        // Destroy takes a lock that belongs to mSystem, so it has to run before the base class
        // tears down.
        Destroy();
        ConsoleSystemFixture::TearDown();
    }

    void Create()
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtLayerConfigDriver>(nullptr, CMNET_OBJ_SCAN_NONE);
        // Everything the driver says, in order, from whichever thread says it.
        const auto record = [this](std::string event) {
            QMutexLocker eventsLock(&mEventsMutex);
            mDriverEvents.push_back(std::move(event));
        };
        // Direct connections run on the emitting thread at the moment of the signal. The default
        // type would queue signals from the system-call thread to the driver's thread, and the log
        // would no longer show them before RunGuiEvents.
        QObject::connect(mDriver.get(), &cQtLayerConfigDriver::DrvConfigChanged, mDriver.get(),
                         [record] { record("DrvConfigChanged"); }, Qt::DirectConnection);
        QObject::connect(mDriver.get(), &cQtLayerConfigDriver::DrvLayerChanged, mDriver.get(),
                         [record](UBYTE bank) { record("DrvLayerChanged " + std::to_string(bank)); },
                         Qt::DirectConnection);
        QObject::connect(mDriver.get(), &cQtLayerConfigDriver::DrvStripChanged, mDriver.get(),
                         [record](UBYTE bank, UBYTE strip, UBYTE, UBYTE) {
                             record("DrvStripChanged " + std::to_string(bank) + "/" + std::to_string(strip));
                         },
                         Qt::DirectConnection);
        QObject::connect(mDriver.get(), &cQtLayerConfigDriver::ConfigChanged, mDriver.get(),
                         [record] { record("ConfigChanged"); }, Qt::DirectConnection);
        QObject::connect(mDriver.get(), &cQtLayerConfigDriver::LayerChanged, mDriver.get(),
                         [record](UBYTE bank) { record("LayerChanged " + std::to_string(bank)); },
                         Qt::DirectConnection);
    }
    void Destroy()
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver.reset();
    }

    std::vector<std::string> TakeEvents()
    {
        // Swapping empties the log as it is read, so each check sees just the events since the one
        // before.
        QMutexLocker lock(&mEventsMutex);
        std::vector<std::string> events;
        events.swap(mDriverEvents);
        return events;
    }

    // The console's strip messages as the system-call thread receives them: on a thread of their own,
    // so that the driver's hand-over to the GUI thread is queued.
    void OnSystemCallThread(const std::function<void()>& work)
    {
        std::unique_ptr<QThread> thread(QThread::create(work));
        thread->start();
        // Waiting for the thread keeps the test in step: the work is done when this returns, while
        // calls it queued for the GUI thread are still pending, because no event loop has run
        // here.
        ASSERT_TRUE(thread->wait(10000));
    }
    // The bank travels in the mix argument. The value carries the type in its low byte and the
    // index in its high byte: index 9 gives 0x0900 | type.
    void ConsoleStrip(UBYTE strip, UBYTE bank, UBYTE type, UBYTE index)
    {
        mConsole->SendFromConsole(DEST_LAYER, PARAM_LAYER_STRIP_ASSIGN, strip, bank, UWORD(type | index << 8));
    }
    static void RunGuiEvents() { QCoreApplication::processEvents(); }

    std::unique_ptr<cQtLayerConfigDriver> mDriver;
    QMutex mEventsMutex;
    std::vector<std::string> mDriverEvents;
};

// Four strip changes fall in two banks. The first change in a bank marks it and queues a refresh,
// and later ones join that refresh, so the GUI side sees two LayerChanged signals, not four.
TEST_F(QtLayerConfigDriverTest, ABurstOfStripChangesForOneBankIsCopiedByOneRefresh)
{
    OnSystemCallThread([this] {
        ConsoleStrip(0, 2, CH_STRIP_TYPE_CHANNEL, 9);
        ConsoleStrip(4, 2, CH_STRIP_TYPE_DCA, 3);
        ConsoleStrip(31, 2, CH_STRIP_TYPE_MIDI, 1);
        ConsoleStrip(1, 4, CH_STRIP_TYPE_CHANNEL, 40);
    });
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"DrvLayerChanged 2", "DrvStripChanged 2/0", "DrvStripChanged 2/4",
                                                      "DrvStripChanged 2/31", "DrvLayerChanged 4",
                                                      "DrvStripChanged 4/1"}));
    EXPECT_EQ(mDriver->GetStrip(2, 0).mAssignment, 0u) << "the GUI copy waits for the GUI thread";

    RunGuiEvents();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"LayerChanged 2", "LayerChanged 4"}));
    const struct {
        UBYTE mBank, mStrip, mType, mIndex;
    } expected[] = {
        {2, 0, CH_STRIP_TYPE_CHANNEL, 9},
        {2, 4, CH_STRIP_TYPE_DCA, 3},
        {2, 31, CH_STRIP_TYPE_MIDI, 1},
        {4, 1, CH_STRIP_TYPE_CHANNEL, 40},
    };
    for (const auto& e : expected) {
        const sNVLayerStrip strip = mDriver->GetStrip(e.mBank, e.mStrip);
        EXPECT_EQ(strip.mAssignment, e.mType) << int(e.mBank) << "/" << int(e.mStrip);
        EXPECT_EQ(strip.mByte, e.mIndex) << int(e.mBank) << "/" << int(e.mStrip);
    }

    // Once refreshed the bank is clean again: the next change queues a refresh of its own.
    OnSystemCallThread([this] { ConsoleStrip(4, 2, CH_STRIP_TYPE_EMPTY, 0); });
    RunGuiEvents();
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"DrvLayerChanged 2", "DrvStripChanged 2/4", "LayerChanged 2"}));
    EXPECT_EQ(mDriver->GetStrip(2, 4).mAssignment, 0u);
}

TEST_F(QtLayerConfigDriverTest, RecallsReportTheConfigurationOnlyWhenItOrTheConsoleChanged)
{
    struct sCase {
        const char* mName;
        // Compared with the box the row before left, so the order of the rows matters: the third
        // keeps the second's box, which leaves the strip as the only difference.
        int mBoxID; // set before the recall
        std::function<void(sNVData&)> mEdit;
        std::vector<std::string> mEvents;
    };
    const sCase cases[] = {
        {"unchanged, same console", BOXID_DESK_C3, [](sNVData&) {}, {}},
        {"unchanged, another console", BOXID_DESK_A1, [](sNVData&) {}, {"DrvConfigChanged", "ConfigChanged"}},
        {"a strip changed",
         BOXID_DESK_A1,
         [](sNVData& r) {
             r.mLayers[5].mStrips[7].mAssignment = CH_STRIP_TYPE_CHANNEL;
             r.mLayers[5].mStrips[7].mByte = 33;
         },
         {"DrvConfigChanged", "ConfigChanged"}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        mSystem->SetBoxInfo(c.mBoxID, 2, 0, 3, 7000, 0);
        // Built from the system's present state with the row's edit on top, so an empty edit
        // recalls what is already there.
        cCMNetMessage recall = RecallMessage(*mSystem, PARAM_BASE_SCENE_RECALL, c.mEdit);
        OnSystemCallThread([&] { mConsole->SendFromConsole(recall); });
        RunGuiEvents();
        EXPECT_EQ(TakeEvents(), c.mEvents);
    }
    EXPECT_EQ(mDriver->GetStrip(5, 7).mByte, 33) << "the recalled strip reached the GUI copy";
}

TEST_F(QtLayerConfigDriverTest, ANewDriverCopiesTheMirrorAndUsedStripsAreCountedFromTheCopy)
{
    {
        // Written straight into the mirror with no message, so the existing driver is not told;
        // the one built next has to find the strips by itself.
        QMutexLocker lock(&mSystem->DataLock());
        sNVLayer& bank1 = mSystem->GetNVData()->mData.mLayers[1];
        bank1.mStrips[5].mAssignment = CH_STRIP_TYPE_CHANNEL;
        bank1.mStrips[5].mByte = 2;
        sNVLayer& bank3 = mSystem->GetNVData()->mData.mLayers[3];
        bank3.mStrips[31].mAssignment = CH_STRIP_TYPE_DCA;
    }
    Destroy();
    Create();
    EXPECT_EQ(mDriver->GetStrip(1, 5).mAssignment, UBYTE(CH_STRIP_TYPE_CHANNEL)) << "filled before the constructor returns";
    EXPECT_EQ(mDriver->GetStrip(1, 5).mByte, 2);

    struct sCase {
        UBYTE mBank;
        UBYTE mCount;
        int mUsed;
    };
    // The result is the highest used strip among the first mCount, plus one, so empty strips below
    // it are included: strip 5 gives 6, but 0 when only strips 0..4 are looked at. A count of 200
    // gives the same 6 as 32, and bank 9, outside the eight banks, gives 0.
    const sCase cases[] = {
        {1, 32, 6}, {1, 5, 0}, {1, 6, 6}, {1, 200, 6}, {1, 0, 0}, {3, 32, 32}, {3, 31, 0}, {0, 32, 0}, {9, 32, 0},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(mDriver->GetUsedStripCount(c.mBank, c.mCount), c.mUsed)
            << "bank " << int(c.mBank) << " count " << int(c.mCount);

    EXPECT_NE(mDriver->GetLayer(7), nullptr) << "room for eight banks";
    EXPECT_EQ(mDriver->GetLayer(8), nullptr);
    EXPECT_EQ(mDriver->GetStrip(8, 0).mAssignment, 0u);
    EXPECT_EQ(mDriver->GetStrip(0, 32).mAssignment, 0u);
}

TEST_F(QtLayerConfigDriverTest, AnEditedCopyIsSentAndAStripUpdateShowsAtOnce)
{
    TakeEvents();
    mDriver->UpdateStrip(0, 3, CH_STRIP_TYPE_MIDI, 4);
    // No RunGuiEvents is needed here: UpdateStrip changes the GUI copy and emits before it
    // returns.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"LayerChanged 0"});
    EXPECT_EQ(mDriver->GetStrip(0, 3).mByte, 4);

    // The layer manager edits the copy and hands it back; the tick sends the changed strip.
    sNVLayer* bank = mDriver->GetLayer(0);
    ASSERT_NE(bank, nullptr);
    bank->mStrips[3].mByte = 6;
    // All 32 strips of bank 0 are handed over, yet only strip 3 differs, so one message leaves.
    mDriver->SetLayerConfig(0, 32, *bank);
    mLink->Clear();
    mConsole->RunTicks();
    const std::vector<cCMNetMessage> sent = mLink->Sent();
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<UBYTE> bytes(sent[0].GetData(), sent[0].GetData() + sent[0].GetLength());
    // After the two destination bytes and the parameter come strip 3 and bank 0, then the type
    // before the index: the low byte of the packed value goes first.
    EXPECT_EQ(bytes, (std::vector<UBYTE>{DEST_LAYER, DEST_LAYER, PARAM_LAYER_STRIP_ASSIGN, 3, 0, CH_STRIP_TYPE_MIDI, 6}));
    EXPECT_EQ(mSystem->GetNVData()->mData.mLayers[0].mStrips[3].mByte, 6);
}
