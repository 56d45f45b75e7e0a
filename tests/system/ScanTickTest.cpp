// Scan lists and one-shot ticks driven by the destination-0 tick parameters.
#include "SystemFixture.h"

#include <gtest/gtest.h>

// Counts how often objects are ticked when tick parameters 12 and 13 are sent. Tick wraps the
// parameter in a message for mSystem, and the tests read mTicks straight afterwards, so they rely
// on delivery being finished when SendLocalMessage returns. An object gets its ticks through its
// scan style, through AddToTickList, or through RequestDeferredTick, whose one-shot is served by
// 12 and not by 13.
class ScanTickTest : public SystemFixture
{
protected:
    void Tick(UBYTE param)
    {
        cCMNetMessage message = TickMessage(param);
        mSystem->SendLocalMessage(message, nullptr);
    }
};

TEST_F(ScanTickTest, StyleDecidesWhichTicksReachAnObject)
{
    struct Case {
        eCMNetObjectScanStyle style;
        int after12;
        int after13;
    };
    // Both counts are running totals: an object on both lists shows 1 after parameter 12 and 2
    // after 13.
    const Case cases[] = {{CMNET_OBJ_SCAN_NONE, 0, 0},
                          {CMNET_OBJ_SCAN_ON_TICK, 1, 1},
                          {CMNET_OBJ_SCAN_ON_SECOND_TICK, 0, 1},
                          {CMNET_OBJ_SCAN_ON_BOTH_TICKS, 1, 2},
                          {CMNET_OBJ_SCAN_ON_REQUEST, 0, 0}};
    for (const Case& c : cases) {
        RecordingObject object(c.style);
        Tick(12);
        EXPECT_EQ(object.mTicks, c.after12) << c.style;
        Tick(13);
        EXPECT_EQ(object.mTicks, c.after13) << c.style;
    }
}

TEST_F(ScanTickTest, SeveralRequestsGiveOneTick)
{
    RecordingObject object(CMNET_OBJ_SCAN_ON_REQUEST);
    object.RequestDeferredTick();
    object.RequestDeferredTick();
    object.RequestDeferredTick();
    Tick(13);
    EXPECT_EQ(object.mTicks, 0); // the second list never runs one-shots
    Tick(12);
    EXPECT_EQ(object.mTicks, 1);
    Tick(12);
    EXPECT_EQ(object.mTicks, 1);
}

TEST_F(ScanTickTest, ScannedObjectThatAlsoRequestedIsTickedTwice)
{
    RecordingObject object(CMNET_OBJ_SCAN_ON_TICK);
    object.RequestDeferredTick();
    Tick(12);
    // One tick comes from the scan list and one from the request; the two are not merged.
    EXPECT_EQ(object.mTicks, 2);
}

TEST_F(ScanTickTest, RequestFromInsideTheOneShotTickLandsOnTheNextTick)
{
    RecordingObject object(CMNET_OBJ_SCAN_ON_REQUEST);
    object.mOnTick = [](RecordingObject& self) {
        // The counter is already raised when this callback runs, so 1 means the first tick.
        // Without the condition every tick would ask again and the last count would be 3.
        if (self.mTicks == 1)
            self.RequestDeferredTick();
    };
    object.RequestDeferredTick();
    Tick(12);
    EXPECT_EQ(object.mTicks, 1);
    Tick(13);
    EXPECT_EQ(object.mTicks, 1);
    Tick(12);
    EXPECT_EQ(object.mTicks, 2);
    Tick(12);
    EXPECT_EQ(object.mTicks, 2);
}

TEST_F(ScanTickTest, ObjectMayRemoveOthersAndItselfDuringTheWalk)
{
    auto* victim = new RecordingObject(CMNET_OBJ_SCAN_ON_TICK);
    RecordingObject killer(CMNET_OBJ_SCAN_ON_TICK);
    auto* later = new RecordingObject(CMNET_OBJ_SCAN_ON_TICK);
    // killer is ticked after victim and before later: it destroys both neighbours.
    mSystem->RemoveFromTickList(victim);
    mSystem->RemoveFromTickList(&killer);
    mSystem->RemoveFromTickList(later);
    // All three were taken off first, so the walking order rests on these calls alone and not on
    // construction.
    mSystem->AddToTickList(victim);
    mSystem->AddToTickList(&killer);
    mSystem->AddToTickList(later);
    killer.mOnTick = [&](RecordingObject& self) {
        delete victim;
        victim = nullptr;
        delete later;
        later = nullptr;
        mSystem->RemoveFromTickList(&self);
    };
    Tick(12);
    EXPECT_EQ(killer.mTicks, 1);
    Tick(12);
    EXPECT_EQ(killer.mTicks, 1);
}

TEST_F(ScanTickTest, DestroyedRequesterIsNotTicked)
{
    auto* object = new RecordingObject(CMNET_OBJ_SCAN_NONE);
    object->RequestDeferredTick();
    delete object;
    // Its request follows the deleted object's, so a count of 1 shows that the one-shot pass still
    // works after that deletion.
    RecordingObject witness(CMNET_OBJ_SCAN_ON_REQUEST);
    witness.RequestDeferredTick();
    Tick(12);
    EXPECT_EQ(witness.mTicks, 1);
}

TEST_F(ScanTickTest, AddingTwiceKeepsOneEntry)
{
    RecordingObject object(CMNET_OBJ_SCAN_NONE);
    mSystem->AddToTickList(&object);
    mSystem->AddToTickList(&object);
    Tick(12);
    EXPECT_EQ(object.mTicks, 1);
    // A single removal must end the ticks, even after two additions.
    mSystem->RemoveFromTickList(&object);
    Tick(12);
    EXPECT_EQ(object.mTicks, 1);
}
