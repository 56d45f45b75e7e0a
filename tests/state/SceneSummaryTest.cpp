// The scene summary: the fields it copies out of a scene record, and the empty summary.
#include "SceneSummary.h"

#include "NVData.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SceneSummaryTest, CopiesHeaderFlagsAndAtMostSixteenCharactersOfName)
{
    const sSceneSummary empty;
    const sSceneSummary zero{};
    EXPECT_EQ(std::memcmp(&empty, &zero, sizeof empty), 0);

    cNVData scene;
    scene.mData.mHeader.mFields.mWord8 = 0x0A0B0C0D;
    scene.mData.mHeader.mFields.mVersion = 0x01030002; // bytes 2, 0, 3, 1
    scene.SetName("A name longer than sixteen");
    scene.SetValid(true);
    scene.mData.mRecallFilter.mGlobalWord = 1;
    const sSceneSummary summary(scene);
    EXPECT_EQ(summary.HeaderWord, 0x0A0B0C0Du);
    EXPECT_EQ(std::memcmp(summary.Version, "\x02\x00\x03\x01", 4), 0);
    EXPECT_TRUE(summary.bValid);
    EXPECT_TRUE(summary.bHasFilter);
    EXPECT_STREQ(summary.Name, "A name longer th");

    // A name erased to 0xFF reads as none.
    std::memset(scene.mData.mHeader.mFields.mName, 0xFF, 4);
    scene.SetValid(false);
    scene.mData.mRecallFilter.mGlobalWord = 0;
    const sSceneSummary erased(scene);
    EXPECT_STREQ(erased.Name, "");
    EXPECT_FALSE(erased.bValid);
    EXPECT_FALSE(erased.bHasFilter);
}
