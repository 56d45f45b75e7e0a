// The recall-filter switches and their dispatch over the real system: the scene-filter and scene-manager
// recipients, the offline responders, ticks and console reports on a second thread as the system-call
// thread runs them, and the switches' signals queued to this thread's event loop.
#include "DriverTestFixture.h"
#include "LogCapture.h"
#include "MessageResponderSet.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "QtNullSceneFilterDriverDispatch.h"
#include "QtSceneFilterDriver.h"
#include "QtSceneFilterDriverDispatch.h"
#include "RecallFilterImage.h"
#include "SceneFilterRecipient.h"
#include "SceneFilterScenes.h"
#include "SceneManagerRecipient.h"
#include "SystemThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Both scenes are stored in SetUp. Scene 7 is deliberately left unstored, and the "a scene never
// stored" case relies on that.
constexpr UWORD kScene = 5;
constexpr UWORD kOtherScene = 6;

// Edits and opening a scene run on the test's own thread. Sending and receiving go through
// OnSystemThread, which then delivers the queued signals, so a check placed before SentAtNextTick
// sees the state before any answer and one placed after it sees the answer applied.
class SceneFilterDispatchTest : public DriverTestFixture
{
protected:
    void SetUp() override
    {
        DriverTestFixture::SetUp();
        ASSERT_NE(InstallMessageResponders(), nullptr);
        SetOffline(true);
        mScenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        ASSERT_NE(mScenes, nullptr);
        // The scenes go into the mirror before the dispatch and the switches exist, so every test
        // starts with no scene open and no switch on.
        StoreScene(kScene, {1, 47, 84});
        StoreScene(kOtherScene, {2});
        mDispatch = Make<cQtSceneFilterDriverDispatch>();
        // Created in index order, so mSwitches[n] is the switch of item n. The tests index the
        // vector by item number and SwitchesOn reports in ascending order because of it.
        for (UWORD i = 0; i < cQtSceneFilterDriverDispatchBase::kNumFilterDrivers; ++i)
            mSwitches.push_back(Make<cQtSceneFilterDriver>(i, mDispatch.get()));
    }
    void TearDown() override
    {
        // The switches hold a raw pointer to the dispatch, so they go first; the base TearDown
        // comes last because both still belong to its running system.
        for (auto& driver : mSwitches)
            Destroy(driver);
        Destroy(mDispatch);
        DriverTestFixture::TearDown();
    }

    void SetOffline(bool offline) { SceneFilterScenes::SetOffline(*mSystem, offline); }

    void StoreScene(UWORD scene, std::initializer_list<unsigned> items)
    {
        SceneFilterScenes::StoreScene(*mSystem, *mScenes, scene, items);
    }

    // The item mask of a scene as the mirror holds it.
    sFilterItemMask MirrorMask(UWORD scene)
    {
        // The lock keeps the other thread's work out while the filter is read. The scene pointer
        // is used unchecked, so pass only a scene that has been stored.
        QMutexLocker lock(&mSystem->DataLock());
        sFilterItemMask mask{};
        PackChannelFilter(mScenes->GetScene(scene)->mData.mRecallFilter, mask);
        return mask;
    }

    // What the system-call thread would run; then this thread's event loop delivers its signals.
    void OnSystemThread(const std::function<void()>& work)
    {
        // The order matters: signals raised by the work are queued to this thread, and
        // processEvents can deliver only what is already in the queue.
        RunOnSystemThread(mSystem->DataLock(), work);
        QCoreApplication::processEvents();
    }
    std::vector<std::vector<UBYTE>> SentAtNextTick()
    {
        // Filled by reference from the other thread, which works only because OnSystemThread
        // returns after the work has run. By then an offline answer has been applied too.
        std::vector<std::vector<UBYTE>> sent;
        OnSystemThread([&] { sent = SentAtNextScan(); });
        return sent;
    }
    void FromConsole(cCMNetMessage message)
    {
        OnSystemThread([&] { mConsole->SendFromConsole(message); });
    }
    cCMNetMessage FilterReply(UWORD scene) { return SceneFilterScenes::FilterReply(*mSystem, *mScenes, scene); }

    std::vector<unsigned> SwitchesOn() const
    {
        std::vector<unsigned> on;
        // Any value other than 0 counts as on here, even one such as 2 that clears the item's bit
        // in the mask.
        for (const auto& driver : mSwitches)
            if (driver->value() != 0)
                on.push_back(driver->index());
        return on;
    }

    cSceneManagerRecipient* mScenes = nullptr;
    // Declared before the switches, so that implicit member destruction, which runs in reverse
    // order, would also remove the switches first.
    std::unique_ptr<cQtSceneFilterDriverDispatch> mDispatch;
    std::vector<std::unique_ptr<cQtSceneFilterDriver>> mSwitches;
};

// The seven bytes asking the console for a scene's filter. The scene number goes low byte first:
// scene 5 gives 5, 0, and scene 300 would give 0x2C, 0x01.
std::vector<UBYTE> Request(UWORD scene)
{
    return {DEST_SCENEMANAGER,
            DEST_SCENEMANAGER,
            PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST,
            UBYTE(scene),
            UBYTE(scene >> 8),
            0,
            0};
}

TEST_F(SceneFilterDispatchTest, OpeningASceneLoadsItsItemsAndOfflineTheAnswerMakesItReady)
{
    // Both spies are connected before the scene is opened, so they count from the first change on.
    QSignalSpy ready(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sceneFilterReadyChanged);
    QSignalSpy changed(mSwitches[84].get(), &iQtValueDriverInterface::valueChanged);
    mDispatch->SetSceneIndex(kScene);
    mDispatch->RequestSceneFilter();
    EXPECT_EQ(SwitchesOn(), (std::vector<unsigned>{1, 47, 84}));
    // Opening the scene already turned switch 84 on from the mirror. The request adds no second
    // signal, and the dispatch is not ready because nothing has been sent yet.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(mDispatch->sceneFilterReady());

    // Empties the link so that the frame counted below can only come from this tick.
    mLink->Clear();
    const auto sent = SentAtNextTick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Request(kScene));
    ASSERT_EQ(mLink->Sent().size(), 1u);
    EXPECT_FALSE(mLink->Sent()[0].IsLongFrame());

    // The offline scene-manager responder answered within the tick; the answer is applied here.
    EXPECT_TRUE(mDispatch->sceneFilterReady());
    // One signal in the whole test: the dispatch was not ready from the start, so the request
    // changed nothing and only the answer did.
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(SwitchesOn(), (std::vector<unsigned>{1, 47, 84}));
}

TEST_F(SceneFilterDispatchTest, OnlyTheAnswerForTheOpenSceneMakesItReady)
{
    // With the responders silent, the test itself decides which answer arrives and when.
    SetOffline(false);
    mDispatch->SetSceneIndex(kScene);
    mDispatch->RequestSceneFilter();
    ASSERT_EQ(SentAtNextTick(), (std::vector<std::vector<UBYTE>>{Request(kScene)}));

    // A valid answer, but for scene 6 while scene 5 is open. Accepting it would report the wrong
    // scene's items as ready.
    FromConsole(FilterReply(kOtherScene));
    EXPECT_FALSE(mDispatch->sceneFilterReady());
    FromConsole(FilterReply(kScene));
    EXPECT_TRUE(mDispatch->sceneFilterReady());

    // A new request makes it wait again.
    QSignalSpy ready(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sceneFilterReadyChanged);
    // The spy is new, so its single count is the step from ready back to waiting; the earlier step
    // to ready is not in it.
    mDispatch->RequestSceneFilter();
    EXPECT_FALSE(mDispatch->sceneFilterReady());
    EXPECT_EQ(ready.count(), 1);
}

TEST_F(SceneFilterDispatchTest, ACommitSendsTheEditedItemsOnlyWhenTheyDifferFromTheMirror)
{
    struct sCase {
        const char* mName;
        std::vector<std::pair<unsigned, UWORD>> mWrites; // switch, value
        // The mask words expected in the update; none sent when null.
        const sFilterItemMask* mExpected;
    };
    // Taken before any edit, as the base from which each expected mask is built. It stays valid
    // for every case because the loop stores the same items again.
    const sFilterItemMask sceneMask = MirrorMask(kScene);
    // Gives the stored mask with one item added or removed. Removing ANDs all four words with the
    // inverted item mask; words without the item's bit are left as they were.
    auto with = [&](unsigned item, bool on) {
        sFilterItemMask mask = sceneMask;
        if (on)
            AddFilterItem(mask, item);
        else
            for (unsigned w = 0; w < 4; ++w)
                mask.mWords[w] &= ~FilterItemMask(item).mWords[w];
        return mask;
    };
    const sFilterItemMask add85 = with(85, true);
    const sFilterItemMask add86 = with(86, true);
    const sFilterItemMask drop84 = with(84, false);
    const sFilterItemMask drop1 = with(1, false);
    // Setting switch 3 on and off sends nothing, so the commit compares the resulting mask with
    // the mirror and does not merely remember that something was written.
    const sCase cases[] = {
        {"no edit", {}, nullptr},
        {"on and off again", {{3, 1}, {3, 0}}, nullptr},
        {"item 85 on: word 3 bit 18", {{85, 1}}, &add85},
        {"item 86 on: word 3 bit 19", {{86, 1}}, &add86},
        {"item 84 off: word 3 bit 20 cleared", {{84, 0}}, &drop84},
        {"value 2 clears the bit", {{1, 2}}, &drop1},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // The previous case's commit changed the mirror, so the scene is stored afresh and opened
        // again to reload the switches from it.
        StoreScene(kScene, {1, 47, 84});
        mDispatch->SetSceneIndex(kScene);
        for (auto [item, value] : c.mWrites) {
            mSwitches[item]->setValue(value);
            // The switch keeps the number as written, so 2 reads back as 2 although it clears the
            // item's bit.
            EXPECT_EQ(mSwitches[item]->value(), value);
        }
        mDispatch->CommitChanges();
        const auto sent = SentAtNextTick();
        if (!c.mExpected) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // 7 header bytes, 16 for the four mask words and 8 trailing zeros make 31, sent as a long
        // frame.
        ASSERT_EQ(sent[0].size(), 31u);
        EXPECT_TRUE(mLink->Sent()[0].IsLongFrame());
        const std::vector<UBYTE> head(sent[0].begin(), sent[0].begin() + 7);
        EXPECT_EQ(head, (std::vector<UBYTE>{DEST_SCENEFILTER, DEST_SCENEFILTER, PARAM_SCENEFILTER_UPDATE, UBYTE(kScene),
                                            0, 0, 0}));
        // Each word travels low byte first from offset 7. Word 3 starts at 7 + 12 = 19, so bit 18
        // of item 85 is 0x04 in byte 21, and bit 20 of item 84 is 0x10 in the same byte.
        for (unsigned w = 0; w < 4; ++w) {
            std::uint32_t word = 0;
            for (unsigned b = 0; b < 4; ++b)
                word |= std::uint32_t(sent[0][7 + 4 * w + b]) << (8 * b);
            EXPECT_EQ(word, c.mExpected->mWords[w]) << "word " << w;
        }
        EXPECT_EQ(std::vector<UBYTE>(sent[0].begin() + 23, sent[0].end()), std::vector<UBYTE>(8, 0));
        // The mirror applied it first: the scene's own filter now holds the edited items.
        const sFilterItemMask mirror = MirrorMask(kScene);
        EXPECT_EQ(0, std::memcmp(&mirror, c.mExpected, sizeof mirror));
    }
}

TEST_F(SceneFilterDispatchTest, ADroppedOrMissingSceneClearsTheSwitchesAndACommitFails)
{
    struct sCase {
        const char* mName;
        std::function<void()> mDrop;
        bool mSceneKept; // a scene the mirror cannot give is still asked for
    };
    auto consoleSays = [this](UBYTE dest, UBYTE param, UBYTE byte3, UBYTE byte4) {
        // Captures the four bytes by copy, because the returned function runs later in the loop,
        // when this call's parameters are gone.
        return [=, this] { FromConsole(ParamMessage(dest, param, byte3, byte4, 0)); };
    };
    const sCase cases[] = {
        {"show recall while open", consoleSays(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0), false},
        {"resync", consoleSays(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0), false},
        {"the open scene cleared", consoleSays(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CLEAR, kScene, 0x20), false},
        {"scene 300", [this] { mDispatch->SetSceneIndex(300); }, false},
        {"a scene never stored", [this] { mDispatch->SetSceneIndex(7); }, true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        mDispatch->SetSceneIndex(kScene);
        // Adds an uncommitted edit to the loaded items, so the drop has to discard both.
        mSwitches[3]->setValue(1);
        ASSERT_FALSE(SwitchesOn().empty());
        // Created after the scene is opened, so only signals from the drop onwards are counted.
        QSignalSpy outOfRange(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sceneIndexOutOfRange);
        QSignalSpy failed(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sendMessageFailed);
        c.mDrop();
        EXPECT_TRUE(SwitchesOn().empty());
        EXPECT_GE(outOfRange.count(), 1);

        LogCapture log;
        QSignalSpy ready(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sceneFilterReadyChanged);
        // Request and commit are both pending at the same tick. The commit fails in every case,
        // while the request still goes out for scene 7, which is a valid index that the mirror
        // merely lacks.
        mDispatch->RequestSceneFilter();
        mDispatch->CommitChanges();
        const auto sent = SentAtNextTick();
        if (c.mSceneKept) {
            EXPECT_EQ(sent, (std::vector<std::vector<UBYTE>>{Request(7)}));
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(ready.count(), 0);
        }
        EXPECT_TRUE(log.Contains("ActionTick SceneFilterUpdate msg not sent"));
        // The spy was already watching during the drop, so a count of one shows that only the
        // failed commit signals, not the drop itself.
        EXPECT_EQ(failed.count(), 1);
    }
}

TEST_F(SceneFilterDispatchTest, AnotherSceneClearedLeavesTheOpenOneAndARestoreAsksAgain)
{
    mDispatch->SetSceneIndex(kScene);
    // 0x20 is the flag bit that makes the scene number count, so this names scene 6 while scene 5
    // stays open.
    FromConsole(ParamMessage(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CLEAR, kOtherScene, 0x20, 0));
    EXPECT_EQ(mDispatch->SceneIndex(), kScene);
    EXPECT_EQ(SwitchesOn(), (std::vector<unsigned>{1, 47, 84}));

    // Without the flag bit the message names no scene; with it the open scene is asked for again.
    FromConsole(ParamMessage(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_STORE, kScene, 0x00, 0));
    EXPECT_TRUE(SentAtNextTick().empty());
    FromConsole(ParamMessage(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_STORE, kScene, 0x20, 0));
    EXPECT_EQ(SentAtNextTick(), (std::vector<std::vector<UBYTE>>{Request(kScene)}));
}

TEST_F(SceneFilterDispatchTest, TwoSwitchesOnOneBitBothFollowAndEachLeavesAlone)
{
    // One screen shows item 47 twice; the switch made first goes first.
    auto second = Make<cQtSceneFilterDriver>(UWORD(47), mDispatch.get());
    mDispatch->SetSceneIndex(kScene);
    EXPECT_EQ(mSwitches[47]->value(), 1);
    EXPECT_EQ(second->value(), 1);

    // Removes the switch that was made first, to show that the later one keeps following the scene
    // without it.
    Destroy(mSwitches[47]);
    // Destroy leaves an empty pointer that SwitchesOn would dereference, so the slot goes too.
    // From here on mSwitches[n] is item n + 1 for n of 47 and above.
    mSwitches.erase(mSwitches.begin() + 47);
    mDispatch->SetSceneIndex(kOtherScene);
    EXPECT_EQ(second->value(), 0);
    mDispatch->SetSceneIndex(kScene);
    EXPECT_EQ(second->value(), 1);

    // Either switch's write reaches the same bit.
    second->setValue(0);
    mDispatch->CommitChanges();
    ASSERT_EQ(SentAtNextTick().size(), 1u);
    // Item 47 is bit 0 of word 2.
    EXPECT_EQ(MirrorMask(kScene).mWords[2] & 1u, 0u);
    // This switch is not in mSwitches, so TearDown would not destroy it.
    Destroy(second);
}

// Needs no fixture: the null dispatch works without a console system. It is ready although no
// answer ever comes, and it never signals a change.
TEST(NullSceneFilterDispatchTest, IsAlwaysReadyAndKeepsNothing)
{
    cQtNullSceneFilterDriverDispatch dispatch;
    QSignalSpy ready(&dispatch, &cQtSceneFilterDriverDispatchBase::sceneFilterReadyChanged);
    dispatch.SetSceneIndex(5);
    dispatch.RequestSceneFilter();
    dispatch.SetFilterBit(3, 1);
    dispatch.CommitChanges();
    EXPECT_TRUE(dispatch.sceneFilterReady());
    EXPECT_EQ(ready.count(), 0);
}

} // namespace
