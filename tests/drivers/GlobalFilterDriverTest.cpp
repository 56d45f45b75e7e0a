// The global recall-filter switches over the real system and scene-filter recipient: the mirror's item
// shows in the switch, a change made here goes out once on the tick, a change from the console is only
// shown, and recalls re-read the item. Ticks and console reports run on a second thread under the data
// lock, as the system-call thread runs them.
#include "DriverTestFixture.h"
#include "LogCapture.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "QtGlobalFilterDriver.h"
#include "SceneFilterItems.h"
#include "SceneFilterRecipient.h"
#include "SystemThread.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Gives two neighbouring filter items a driver each, so that a change to one can be seen to leave
// the other alone. A write through setValue shows at once, but reaches the link and the mirror on
// the next tick; console reports and recalls travel the other way and end in valueChanged. Drivers
// read the mirror when they are built, so a test that wants a certain starting state calls
// SetMirrorItem before MakeDrivers.
constexpr UWORD kItem = 9;
constexpr UWORD kOtherItem = 10;

class GlobalFilterDriverTest : public DriverTestFixture
{
protected:
    // Both drivers go before the base fixture takes down the system they are attached to.
    void TearDown() override
    {
        Destroy(mDriver);
        Destroy(mOther);
        DriverTestFixture::TearDown();
    }

    void MakeDrivers()
    {
        mDriver = Make<cQtGlobalFilterDriver>(kItem);
        mOther = Make<cQtGlobalFilterDriver>(kOtherItem);
    }

    // The work runs with the data lock held, so callers must not hold it already. The lambdas
    // below capture locals by reference and rely on this call returning only when the work is
    // done.
    void OnSystemThread(const std::function<void()>& work) { RunOnSystemThread(mSystem->DataLock(), work); }
    std::vector<std::vector<UBYTE>> SentAtNextTick()
    {
        std::vector<std::vector<UBYTE>> sent;
        OnSystemThread([&] { sent = SentAtNextScan(); });
        return sent;
    }
    void FromConsole(cCMNetMessage message)
    {
        OnSystemThread([&] { mConsole->SendFromConsole(message); });
    }
    // The item as the live record holds it.
    bool MirrorItem(UWORD item)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return IsFilterItemSet(mSystem->GetNVData()->mData.mSceneFilter, item) != 0;
    }
    // Bit 8 of the value is the switch and the low bits are the item: item 9 is 0x109 when set and
    // 0x009 when cleared. The recipient is called directly, with no message, so a driver that
    // already exists keeps its old value.
    void SetMirrorItem(UWORD item, bool set)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetRecipient(DEST_SCENEFILTER)
            ->SetNVValueForParam(ULONG(item) | (set ? 0x100u : 0u), item, 0, PARAM_SCENEFILTER_GLOBAL_ITEM, nullptr);
    }
    // The sixth byte names the item and the last one its state, so switching on item 9 ends in 9,
    // 1. The item has to fit in one byte.
    static std::vector<UBYTE> Change(UWORD item, UBYTE value)
    {
        return {DEST_SCENEFILTER, DEST_SCENEFILTER, PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, UBYTE(item), value};
    }

    std::unique_ptr<cQtGlobalFilterDriver> mDriver;
    std::unique_ptr<cQtGlobalFilterDriver> mOther;
};

} // namespace

TEST_F(GlobalFilterDriverTest, StartsFromTheMirror)
{
    SetMirrorItem(kItem, true);
    MakeDrivers();
    EXPECT_EQ(mDriver->value(), 1);
    EXPECT_EQ(mOther->value(), 0);
    EXPECT_TRUE(SentAtNextTick().empty()) << "reading the mirror sends nothing";
}

TEST_F(GlobalFilterDriverTest, OnlyAChangedValueIsSentOnceOnTheNextTick)
{
    MakeDrivers();
    QSignalSpy changed(mDriver.get(), &iQtValueDriverInterface::valueChanged);
    struct Step {
        const char* name;
        UWORD write;
        std::vector<std::vector<UBYTE>> sent;
        bool mirror;
    };
    // The steps build on each other. The first and third write the value already held, so they
    // send nothing and emit no signal, which leaves two changes for the count at the end.
    const Step steps[] = {
        {"the current value", 0, {}, false},
        {"set", 1, {Change(kItem, 1)}, true},
        {"set again", 1, {}, true},
        {"cleared", 0, {Change(kItem, 0)}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        mDriver->setValue(step.write);
        EXPECT_EQ(mDriver->value(), step.write);
        EXPECT_EQ(SentAtNextTick(), step.sent);
        EXPECT_EQ(MirrorItem(kItem), step.mirror) << "what is sent is applied to the mirror";
        EXPECT_EQ(mOther->value(), 0);
    }
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(GlobalFilterDriverTest, ConsoleChangesAndRecallsAreShownAndNeverSentBack)
{
    MakeDrivers();
    QSignalSpy changed(mDriver.get(), &iQtValueDriverInterface::valueChanged);
    QSignalSpy otherChanged(mOther.get(), &iQtValueDriverInterface::valueChanged);

    // The temporary byte vector lives until the end of this statement, which covers the delivery
    // on the other thread.
    FromConsole(cCMNetMessage(Change(kItem, 1).data(), ParamMsg::kLength, MV_MT_PARAM));
    EXPECT_EQ(mDriver->value(), 1);
    EXPECT_EQ(mOther->value(), 0);
    EXPECT_EQ(otherChanged.count(), 0) << "another item's change leaves this switch alone";

    struct Recall {
        const char* name;
        UBYTE dest;
        UBYTE param;
    };
    const Recall recalls[] = {
        {"scene recall", DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL},
        {"show recall", DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL},
        {"update notice", DEST_REGISTRY, PARAM_BASE_NV_UPDATE},
    };
    // Starts as true because the console report above switched the item on. The three recalls then
    // show 0, 1, 0, and together with that report they make the four changes counted below.
    bool set = true;
    for (const Recall& recall : recalls) {
        SCOPED_TRACE(recall.name);
        set = !set;
        // The mirror changes silently first, so the switch can learn the new state only from the
        // recall that follows.
        SetMirrorItem(kItem, set);
        FromConsole(ParamMessage(recall.dest, recall.param, 0, 0, 0));
        EXPECT_EQ(mDriver->value(), set ? 1 : 0);
    }
    EXPECT_EQ(changed.count(), 4);
    EXPECT_TRUE(SentAtNextTick().empty());
}

TEST_F(GlobalFilterDriverTest, AMessageOfAnotherDestinationIsLoggedAndIgnored)
{
    SetMirrorItem(kItem, true);
    MakeDrivers();
    // The driver still shows 1 while the mirror now holds 0. Had it acted on the foreign message
    // by reading the item again, it would show 0. The parameter is the filter's own, so the
    // destination alone decides.
    SetMirrorItem(kItem, false);
    LogCapture log;
    OnSystemThread([&] {
        cCMNetMessage message = ParamMessage(DEST_RTA, PARAM_SCENEFILTER_GLOBAL_ITEM, 0, 0, 0);
        mDriver->EntrypointMessage(message);
    });
    EXPECT_TRUE(log.Contains("Unexpected destination:50"));
    EXPECT_EQ(mDriver->value(), 1);
}
