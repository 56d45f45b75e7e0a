// The scene filter holders and their manager over the real system, the scene-filter recipient and the
// offline scene-manager responder: which bit each property stands for, the drivers' life, the scene
// holder's fetch and commit cycle and the global holder's direct sends. Ticks and console reports run
// on a second thread under the data lock, as the system-call thread runs them.
#include "LogCapture.h"
#include "MessageResponderSet.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "QtGlobalFilterDriver.h"
#include "QtSceneFilterDriverDispatchBase.h"
#include "QtSceneFilterDriver.h"
#include "QtSceneFilterManager.h"
#include "RecallFilterImage.h"
#include "SceneFilterDriverHolder.h"
#include "SceneFilterItems.h"
#include "SceneFilterRecipient.h"
#include "SceneFilterScenes.h"
#include "SceneManagerRecipient.h"
#include "SystemFixture.h"
#include "SystemThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaProperty>
#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

namespace {

// Drives the manager's two holders through their Qt properties and compares three views of the
// same bits: the driver values, the messages sent at a tick and the filter mirrored in NV data. A
// test edits on its own thread, then calls SentAtNextTick or FromConsole, which do the console's
// work on the second thread and process the queued events before returning. Values and signal
// counts can therefore be checked straight after either call. kPropertyBits is the shared key: its
// names find the drivers and its rows fix the expected property order.
constexpr UWORD kScene = 5;
constexpr UWORD kOtherScene = 6;

// The driver properties in their published order, with the bit each stands for.
struct sPropertyBit {
    const char* mName;
    UWORD mBit;
};
// Row i must match property i of the holder, so a new property needs its row in the same place.
// There are 90 rows for bits 0 to 87, because 47 and 66 appear twice. Past firstMixIndexDriver the
// bit is one less than the row, and past firstOtherIndexDriver two less: row 27 is grpPatchDriver
// with bit 26, row 89 is allDriver with bit 87.
const sPropertyBit kPropertyBits[] = {
    {"ipPatchDriver", 0},
    {"ipPreampsDriver", 1},
    {"ipProcInsertDriver", 2},
    {"ipProcEQDriver", 3},
    {"ipProcDynamicsDriver", 4},
    {"ipProcOtherDriver", 5},
    {"ipNamesColoursDriver", 6},
    {"ipFadersDriver", 7},
    {"ipPanDriver", 8},
    {"ipMutesDriver", 9},
    {"ipAmmDriver", 10},
    {"fxPatchDriver", 11},
    {"fxParamDriver", 12},
    {"fxNamesColoursDriver", 13},
    {"fxFadersDriver", 14},
    {"fxPanDriver", 15},
    {"fxMutesDriver", 16},
    {"fxSendsDriver", 17},
    {"duvPatchDriver", 18},
    {"duvParamDriver", 19},
    {"duvNamesColoursDriver", 20},
    {"duvFadersDriver", 21},
    {"duvPanDriver", 22},
    {"duvMutesDriver", 23},
    {"duvSendsDriver", 24},
    {"globalTapTempoDriver", 25},
    {"firstMixIndexDriver", 47},
    {"grpPatchDriver", 26},
    {"grpPreampsDriver", 27},
    {"grpProcInsertDriver", 28},
    {"grpProcEQDriver", 29},
    {"grpProcDynamicsDriver", 30},
    {"grpProcOtherDriver", 31},
    {"grpNamesColoursDriver", 32},
    {"grpFadersDriver", 33},
    {"grpPanDriver", 34},
    {"grpMutesDriver", 35},
    {"grpSendsDriver", 36},
    {"auxPatchDriver", 37},
    {"auxPreampsDriver", 38},
    {"auxProcInsertDriver", 39},
    {"auxProcEQDriver", 40},
    {"auxProcDynamicsDriver", 41},
    {"auxProcOtherDriver", 42},
    {"auxNamesColoursDriver", 43},
    {"auxFadersDriver", 44},
    {"auxMutesDriver", 45},
    {"auxSendsDriver", 46},
    {"mainPatchDriver", 47},
    {"mainPreampsDriver", 48},
    {"mainProcInsertDriver", 49},
    {"mainProcEQDriver", 50},
    {"mainProcDynamicsDriver", 51},
    {"mainProcOtherDriver", 52},
    {"mainNamesColoursDriver", 53},
    {"mainFadersDriver", 54},
    {"mainMutesDriver", 55},
    {"mtxPatchDriver", 56},
    {"mtxPreampsDriver", 57},
    {"mtxProcInsertDriver", 58},
    {"mtxProcEQDriver", 59},
    {"mtxProcDynamicsDriver", 60},
    {"mtxProcOtherDriver", 61},
    {"mtxNamesColoursDriver", 62},
    {"mtxFadersDriver", 63},
    {"mtxMutesDriver", 64},
    {"mtxSendsDriver", 65},
    {"firstOtherIndexDriver", 66},
    {"dcaNamesColoursDriver", 66},
    {"dcaFaderDriver", 67},
    {"dcaMuteDriver", 68},
    {"dcaAssignDriver", 69},
    {"mutegrpNamesColoursDriver", 70},
    {"mutegrpMuteDriver", 71},
    {"mutegrpAssignDriver", 72},
    {"tielinePreampsDriver", 73},
    {"opSocketsLocalDriver", 74},
    {"opSocketsZlineDriver", 75},
    {"opSocketsPqDriver", 76},
    {"opSocketsUsbDriver", 77},
    {"opSocketsIoportDriver", 78},
    {"softKeysDriver", 79},
    {"layerConfigDriver", 80},
    {"softRotariesDriver", 81},
    {"gangingDriver", 82},
    {"footswitchDriver", 83},
    {"kxControlDriver", 84},
    {"inputStereoDriver", 85},
    {"mixStereoDriver", 86},
    {"allDriver", 87},
};

// Holds one manager per test over two scenes stored with different items, {1, 47, 66} and {2}, so
// that a switch between them shows in the drivers.
class SceneFilterHolderTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the system comes first, then the responders and the offline mode, and
        // both scenes are stored before the manager is built.
        ConsoleSystemFixture::SetUp();
        ASSERT_NE(InstallMessageResponders(), nullptr);
        SetOffline(true);
        mScenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        ASSERT_NE(mScenes, nullptr);
        StoreScene(kScene, {1, 47, 66});
        StoreScene(kOtherScene, {2});
        mManager = std::make_unique<cQtSceneFilterManager>(nullptr);
    }
    void TearDown() override
    {
        mManager.reset();
        ConsoleSystemFixture::TearDown();
    }

    cSceneFilterDriverHolder* Scene() const { return mManager->sceneFilterDrivers(); }
    cSceneFilterDriverHolder* Global() const { return mManager->globalFilterDrivers(); }

    // Finds the driver by property name through the meta-object. An unknown name and an empty
    // property both give null, as qobject_cast passes null on, so a caller that dereferences the
    // result needs a name that holds a driver.
    static cQtSceneFilterDriverBase* Driver(const QObject* holder, const char* name)
    {
        return qobject_cast<cQtSceneFilterDriverBase*>(holder->property(name).value<QObject*>());
    }
    // The bits whose drivers read on, each listed once.
    static std::set<unsigned> BitsOn(const QObject* holder)
    {
        std::set<unsigned> on;
        // Both rows of a shared bit insert the same number, so a bit counts as on when either of
        // its drivers is on. Tests of shared bits therefore also read the two drivers one by one.
        for (const sPropertyBit& entry : kPropertyBits)
            if (const auto* driver = Driver(holder, entry.mName); driver && driver->value() != 0)
                on.insert(entry.mBit);
        return on;
    }

    void SetOffline(bool offline) { SceneFilterScenes::SetOffline(*mSystem, offline); }
    void StoreScene(UWORD scene, std::initializer_list<unsigned> items)
    {
        SceneFilterScenes::StoreScene(*mSystem, *mScenes, scene, items);
    }
    static std::set<unsigned> ItemsOf(const sNVRecallFilter& filter)
    {
        std::set<unsigned> items;
        for (unsigned item = 0; item < 88; ++item)
            if (IsFilterItemSet(filter, item))
                items.insert(item);
        return items;
    }
    std::set<unsigned> MirrorSceneItems(UWORD scene)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return ItemsOf(mScenes->GetScene(scene)->mData.mRecallFilter);
    }
    // The items a scene's filter reads back as once it holds exactly these.
    static std::set<unsigned> Filtering(std::initializer_list<unsigned> items)
    {
        // Expected sets go through the same filter calls and are read back by ItemsOf, so whatever
        // form the filter stores them in applies to both sides of a comparison.
        sNVRecallFilter filter{};
        sFilterItemMask mask{};
        for (unsigned item : items)
            AddFilterItem(mask, item);
        SetFilterItems(filter, mask);
        return ItemsOf(filter);
    }
    bool MirrorGlobalItem(UWORD item)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return IsFilterItemSet(mSystem->GetNVData()->mData.mSceneFilter, item) != 0;
    }

    void OnSystemThread(const std::function<void()>& work)
    {
        // Signals raised on the second thread for objects of this one wait in its event queue;
        // without processEvents the drivers could still show their old values when this returns.
        RunOnSystemThread(mSystem->DataLock(), work);
        QCoreApplication::processEvents();
    }
    // How many messages the next scan sends to the console.
    std::size_t SentAtNextTick()
    {
        std::size_t sent = 0;
        OnSystemThread([&] {
            // Clearing first drops what earlier ticks recorded, and the count is taken inside the
            // work, before the queued events are processed.
            mLink->Clear();
            mConsole->RunTicks();
            sent = mLink->Sent().size();
        });
        return sent;
    }
    void FromConsole(cCMNetMessage message)
    {
        OnSystemThread([&] { mConsole->SendFromConsole(message); });
    }
    cCMNetMessage FilterReply(UWORD scene) { return SceneFilterScenes::FilterReply(*mSystem, *mScenes, scene); }

    cSceneManagerRecipient* mScenes = nullptr;
    std::unique_ptr<cQtSceneFilterManager> mManager;
};

} // namespace

TEST_F(SceneFilterHolderTest, PropertiesCarryTheirBitsInOrderOnBothHolders)
{
    struct sCase {
        const char* mName;
        cSceneFilterDriverHolder* mHolder;
        const char* mDriverClass;
    };
    const sCase cases[] = {{"scene", Scene(), "cQtSceneFilterDriver"}, {"global", Global(), "cQtGlobalFilterDriver"}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const QMetaObject& meta = cSceneFilterDriverHolder::staticMetaObject;
        ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), 91);
        std::set<const QObject*> distinct;
        for (int i = 0; i < 90; ++i) {
            const QMetaProperty property = meta.property(meta.propertyOffset() + i);
            EXPECT_STREQ(property.name(), kPropertyBits[i].mName);
            EXPECT_FALSE(property.isWritable()) << property.name();
            EXPECT_EQ(QByteArray(property.notifySignal().name()), QByteArray(property.name()) + "Changed");
            const cQtSceneFilterDriverBase* driver = Driver(c.mHolder, property.name());
            ASSERT_NE(driver, nullptr) << property.name();
            // The bit is checked by two routes, the driver's own index and the static map from
            // property position: for i = 27 both must give 26.
            EXPECT_EQ(driver->index(), kPropertyBits[i].mBit) << property.name();
            EXPECT_EQ(cSceneFilterDriverHolder::BitOfProperty(i), kPropertyBits[i].mBit);
            EXPECT_STREQ(driver->metaObject()->className(), c.mDriverClass);
            distinct.insert(driver);
        }
        // The second drivers on bits 47 and 66 are objects of their own.
        EXPECT_EQ(distinct.size(), 90u);
        // sceneFilterReady has to stay last, as the loops over 0 to 89 here and in the destruction
        // test take each of those positions for a driver.
        EXPECT_STREQ(meta.property(meta.propertyOffset() + 90).name(), "sceneFilterReady");
    }
}

TEST_F(SceneFilterHolderTest, BothDriversOfASharedBitFollowIt)
{
    // Scene holder: opening a scene loads both from the scene's filter; an edit of one shows in the other.
    Scene()->setSceneIndex(kScene);
    // No tick runs after the scene is opened, so these values come from the stored mirror and not
    // from an answer.
    EXPECT_EQ(BitsOn(Scene()), (std::set<unsigned>{1, 47, 66}));
    for (auto [first, second] : {std::pair{"firstMixIndexDriver", "mainPatchDriver"},
                                 std::pair{"firstOtherIndexDriver", "dcaNamesColoursDriver"}}) {
        SCOPED_TRACE(first);
        EXPECT_EQ(Driver(Scene(), first)->value(), 1);
        EXPECT_EQ(Driver(Scene(), second)->value(), 1);
    }
    Scene()->setSceneIndex(kOtherScene);
    EXPECT_EQ(Driver(Scene(), "firstMixIndexDriver")->value(), 0);
    EXPECT_EQ(Driver(Scene(), "mainPatchDriver")->value(), 0);

    // Global holder: a console change of the bit reaches both drivers.
    for (UBYTE value : {UBYTE(1), UBYTE(0)}) {
        const UBYTE bytes[] = {DEST_SCENEFILTER, DEST_SCENEFILTER, PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 47, value};
        FromConsole(cCMNetMessage(bytes, sizeof bytes, MV_MT_PARAM));
        EXPECT_EQ(Driver(Global(), "firstMixIndexDriver")->value(), value);
        EXPECT_EQ(Driver(Global(), "mainPatchDriver")->value(), value);
    }
}

TEST_F(SceneFilterHolderTest, TheGlobalHolderIsAlwaysReadyAndSendsItsDriversOwnChanges)
{
    QSignalSpy outOfRange(Global(), &cSceneFilterDriverHolder::indexOutOfRange);
    QSignalSpy ready(Global(), &cSceneFilterDriverHolder::sceneFilterReadyChanged);
    EXPECT_TRUE(Global()->sceneFilterReady());
    // For this holder a scene index, an index past the scenes and a commit have no effect: nothing
    // is sent, neither signal fires and it stays ready. The scene holder answers 300 with
    // indexOutOfRange.
    Global()->setSceneIndex(kScene);
    Global()->setSceneIndex(300);
    Global()->commitChanges();
    EXPECT_EQ(SentAtNextTick(), 0u);
    EXPECT_TRUE(Global()->sceneFilterReady());
    EXPECT_EQ(outOfRange.count(), 0);
    EXPECT_EQ(ready.count(), 0);

    // A toggle reaches the console's global filter on the next tick, and the mirror takes it.
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        SetOffline(offline);
        // Each round must start with item 9 clear, or the check after the first toggle would prove
        // nothing; the first round leaves it so by switching it off again.
        ASSERT_FALSE(MirrorGlobalItem(9));
        Driver(Global(), "ipMutesDriver")->setValue(1);
        // setValue alone is enough to send the one message; no commitChanges is involved.
        EXPECT_EQ(SentAtNextTick(), 1u);
        EXPECT_TRUE(MirrorGlobalItem(9));
        Driver(Global(), "ipMutesDriver")->setValue(0);
        EXPECT_EQ(SentAtNextTick(), 1u);
        EXPECT_FALSE(MirrorGlobalItem(9));
    }
}

TEST_F(SceneFilterHolderTest, OnlyTheOpenScenesAnswerMakesItReady)
{
    // Online, the local responders stay silent, so the request waits until the test sends a reply
    // itself and can choose which scene's reply comes first.
    SetOffline(false);
    QSignalSpy ready(Scene(), &cSceneFilterDriverHolder::sceneFilterReadyChanged);
    Scene()->setSceneIndex(kScene);
    EXPECT_FALSE(Scene()->sceneFilterReady());
    EXPECT_EQ(SentAtNextTick(), 1u);

    FromConsole(FilterReply(kOtherScene));
    EXPECT_FALSE(Scene()->sceneFilterReady());
    EXPECT_EQ(ready.count(), 0);
    FromConsole(FilterReply(kScene));
    EXPECT_TRUE(Scene()->sceneFilterReady());
    EXPECT_EQ(ready.count(), 1);

    // Another scene waits again.
    Scene()->setSceneIndex(kOtherScene);
    EXPECT_FALSE(Scene()->sceneFilterReady());
    // One change to ready and one back make 2; opening the first scene raised none, as the holder
    // was not ready before.
    EXPECT_EQ(ready.count(), 2);
}

TEST_F(SceneFilterHolderTest, ACommitReachesTheScenesFilterInTheMirrorOnlyWhenEdited)
{
    struct sCase {
        const char* mName;
        std::vector<std::pair<const char*, UWORD>> mWrites;
        std::set<unsigned> mExpected;
        std::size_t mSent;
    };
    // Each case starts from {1, 47, 66}. Switching item 9 on and off leaves the filter as loaded,
    // so the commit sends nothing; clearing bit 47 through firstMixIndexDriver gives {1, 66},
    // although the test never writes mainPatchDriver.
    const sCase cases[] = {
        {"on and off again", {{"ipMutesDriver", 1}, {"ipMutesDriver", 0}}, Filtering({1, 47, 66}), 0},
        {"input mutes blocked", {{"ipMutesDriver", 1}}, Filtering({1, 9, 47, 66}), 1},
        {"main patch allowed through its second driver", {{"firstMixIndexDriver", 0}}, Filtering({1, 66}), 1},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Stored anew because an earlier case may have committed a change to it. Opening the same
        // scene index again must still send a request, which the assertion on the next tick
        // checks.
        StoreScene(kScene, {1, 47, 66});
        Scene()->setSceneIndex(kScene);
        ASSERT_EQ(SentAtNextTick(), 1u); // the request, answered offline
        ASSERT_TRUE(Scene()->sceneFilterReady());
        for (auto [name, value] : c.mWrites)
            Driver(Scene(), name)->setValue(value);
        Scene()->commitChanges();
        EXPECT_EQ(SentAtNextTick(), c.mSent);
        EXPECT_EQ(MirrorSceneItems(kScene), c.mExpected);
    }
}

TEST_F(SceneFilterHolderTest, AnUnknownSceneOrAShowRecallDropsTheSceneAndTheCommitFails)
{
    struct sCase {
        const char* mName;
        std::function<void()> mDrop;
    };
    const sCase cases[] = {
        {"scene 300", [this] { Scene()->setSceneIndex(300); }},
        {"show recall while open",
         [this] { FromConsole(ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 0)); }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        Scene()->setSceneIndex(kScene);
        SentAtNextTick();
        // An edit left pending, so that the commit has something it could have sent. It sets bit
        // 16, which must be gone from the drivers after the drop and must not reach the mirror.
        Driver(Scene(), "fxMutesDriver")->setValue(1);
        QSignalSpy outOfRange(Scene(), &cSceneFilterDriverHolder::indexOutOfRange);
        c.mDrop();
        EXPECT_GE(outOfRange.count(), 1);
        EXPECT_TRUE(BitsOn(Scene()).empty());

        LogCapture log;
        QSignalSpy failed(Scene()->findChild<cQtSceneFilterDriverDispatchBase*>(),
                          &cQtSceneFilterDriverDispatchBase::sendMessageFailed);
        Scene()->commitChanges();
        EXPECT_EQ(SentAtNextTick(), 0u);
        EXPECT_TRUE(log.Contains("ActionTick SceneFilterUpdate msg not sent"));
        EXPECT_EQ(failed.count(), 1);
        EXPECT_EQ(MirrorSceneItems(kScene), Filtering({1, 47, 66}));
    }
}

TEST_F(SceneFilterHolderTest, AnInvalidModeLogsOncePerPropertyAndLeavesThemNull)
{
    LogCapture log;
    std::unique_ptr<cSceneFilterDriverHolder> holder;
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Mode 2 has no driver type, so the constructor logs once for each driver property: 90
        // times and not 88, since the second drivers on bits 47 and 66 count too.
        holder = std::make_unique<cSceneFilterDriverHolder>(2, nullptr);
    }
    EXPECT_EQ(log.Count("cSceneFilterDriverHolder::UpdateDriver Invalid Driver Type"), 90);
    for (const sPropertyBit& entry : kPropertyBits)
        EXPECT_EQ(holder->property(entry.mName).value<QObject*>(), nullptr) << entry.mName;
    EXPECT_TRUE(holder->sceneFilterReady());
    holder.reset();
}

TEST_F(SceneFilterHolderTest, DestroyingTheManagerEmptiesEachPropertyBeforeItsDriverGoes)
{
    // What each driver saw at its deletion: its property already empty, and notified exactly once.
    struct sWatch {
        std::unique_ptr<QSignalSpy> mNotify;
        bool mDeleted = false;
        bool mNulledFirst = false;
        qsizetype mNotifiedFirst = 0;
    };
    // Sized once for 2 holders with 90 drivers each. The lambdas below keep pointers into this
    // vector, so it must not grow afterwards.
    std::vector<sWatch> watches(180);
    const QMetaObject& meta = cSceneFilterDriverHolder::staticMetaObject;
    std::size_t n = 0;
    for (cSceneFilterDriverHolder* holder : {Scene(), Global()}) {
        for (int i = 0; i < 90; ++i, ++n) {
            const QMetaProperty property = meta.property(meta.propertyOffset() + i);
            sWatch* watch = &watches[n];
            watch->mNotify = std::make_unique<QSignalSpy>(holder, property.notifySignal());
            QObject* driver = property.read(holder).value<QObject*>();
            // The facts are taken while destroyed is being emitted, since the holder can no longer
            // be read once the reset has returned. The lambda keeps a raw holder pointer, so the
            // holder's properties must still be readable when its drivers go.
            QObject::connect(driver, &QObject::destroyed, [watch, holder, property] {
                watch->mDeleted = true;
                watch->mNulledFirst = property.read(holder).value<QObject*>() == nullptr;
                watch->mNotifiedFirst = watch->mNotify->count();
            });
        }
    }
    // From here on Scene and Global must not be called, as both go through the manager; the
    // watches hold all that is left to check.
    mManager.reset();
    for (std::size_t i = 0; i < watches.size(); ++i) {
        // Entries 0 to 89 are the scene holder's and 90 to 179 the global one's, so entry 95 is
        // the global ipProcOtherDriver, row 5.
        SCOPED_TRACE(kPropertyBits[i % 90].mName);
        EXPECT_TRUE(watches[i].mDeleted);
        EXPECT_TRUE(watches[i].mNulledFirst);
        EXPECT_EQ(watches[i].mNotifiedFirst, 1);
    }
}
