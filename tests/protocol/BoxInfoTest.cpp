// Box information: model reduction, version text, surface layouts, and the system's store.
#include "BoxInfo.h"
#include "SocketMapperObjectBase.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

// Stores box data through SetBoxInfo and reads it back as an ID, a version text and a surface
// layout. The later tests subclass the shared types to watch side effects: one counts change
// notices, another gives a system a mapper that records each ResetMaps call and the box ID in
// force at that moment.
TEST(BoxInfo, FreshObjectIsTheLargeDeskAtVersionZero)
{
    cBoxInfo info;
    EXPECT_EQ(info.GetBoxID(), BOXID_DESK_C3);
    EXPECT_EQ(info.GetVersionText(), "0.0.0");
    ASSERT_NE(info.GetSurfaceLayout(), nullptr);
    EXPECT_EQ((*info.GetSurfaceLayout())[sSurfaceLayout::STRIPS_PER_LAYER], 32);
}

TEST(BoxInfo, UnsupportedIdsAreStoredAsTheLargeDesk)
{
    const std::pair<int, int> cases[] = {{0, 13},  {1, 1},   {2, 2},   {3, 3},   {4, 13},  {5, 13},
                                         {6, 13},  {7, 7},   {8, 13},  {9, 13},  {10, 13}, {11, 11},
                                         {12, 12}, {13, 13}, {14, 13}, {15, 13}, {255, 13}};
    cBoxInfo info;
    // One object serves every row, so a row also proves that the earlier ID is replaced: 4 comes
    // after 3 and must read back as 13, not stay at 3.
    for (auto [stored, kept] : cases) {
        info.SetBoxInfo(stored, 0, 0, 0, 0, 0, false);
        EXPECT_EQ(info.GetBoxID(), kept) << stored;
    }
}

TEST(BoxInfo, VersionTextJoinsMajorMinorPatch)
{
    cBoxInfo info;
    info.SetBoxInfo(12, 2, 1, 10, 98223, 4, false);
    EXPECT_EQ(info.GetVersionText(), "2.1.10");
    EXPECT_EQ(info.GetRevision(), 98223u);
    EXPECT_EQ(info.GetExtraByte(), 4);
    EXPECT_EQ((*info.GetSurfaceLayout())[sSurfaceLayout::STRIPS_PER_LAYER], 24);
}

TEST(BoxInfo, LayoutPerIdAndLargestLayout)
{
    // The lookup does not fall back to the large desk as SetBoxInfo does. ID 4 is stored as 13,
    // yet asking for its layout gives no strips here, and a null layout counts as 0.
    for (int id = -1; id <= 15; ++id) {
        const sSurfaceLayout* layout = GetSurfaceLayoutForBoxID(id);
        int strips = layout ? (*layout)[sSurfaceLayout::STRIPS_PER_LAYER] : 0;
        int expected = 0;
        if (id == 1 || id == 7 || id == 11)
            expected = 16;
        else if (id == 2 || id == 12)
            expected = 24;
        else if (id == 3 || id == 13)
            expected = 32;
        EXPECT_EQ(strips, expected) << id;
    }
    EXPECT_EQ(GetLargestSurfaceLayout(), *GetSurfaceLayoutForBoxID(13));
    EXPECT_EQ((*GetSurfaceLayoutForBoxID(1))[16], 12);
    EXPECT_EQ((*GetSurfaceLayoutForBoxID(2))[16], 14);
    EXPECT_EQ((*GetSurfaceLayoutForBoxID(3))[4], 8);
}

TEST(BoxInfo, ChangeNoticeFollowsEveryStore)
{
    struct Counting : cBoxInfo {
        int mChanges = 0;
        void OnBoxInfoChanged() override { ++mChanges; }
    } info;
    info.SetBoxInfo(11, 1, 0, 0, 0, 0, false);
    // The same box is stored again with only the last flag changed. The count must still reach 2,
    // so the notice does not depend on the values being different.
    info.SetBoxInfo(11, 1, 0, 0, 0, 0, true);
    EXPECT_EQ(info.mChanges, 2);
}

namespace {
struct CountingMapper : cSocketMapperObjectBase {
    int mResets = 0;
    UBYTE mBoxAtReset = 0;
    void ResetMaps() override
    {
        ++mResets;
        // Reading the ID inside the reset shows the order of steps: the mapper must already hold
        // the new box when its maps are rebuilt.
        mBoxAtReset = GetBoxID();
    }
    bool IsSourcePreampIndependent(eRoutingType, UWORD) override { return true; }
};

struct MapperSystem : cCMNet2SystemBase {
    MapperSystem(cSocketMapperObjectBase* mapper) : cCMNet2SystemBase(nullptr, nullptr, new cBoxInfo(), mapper) {}
    ULONG GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const override { return 0; }
    void Inform(cCMNetMessage&, cCMNetObject*) override {}
};
} // namespace

TEST(BoxInfo, SystemStoreRebuildsSocketMapsOnlyWithoutMismatch)
{
    auto* mapper = new CountingMapper;
    MapperSystem system(mapper);
    system.SetBoxInfo(12, 2, 0, 3, 1, 0);
    EXPECT_EQ(mapper->mResets, 1);
    EXPECT_EQ(mapper->mBoxAtReset, 12);
    EXPECT_EQ(system.GetBoxID(), 12);

    // After a mismatch the two IDs part: the system reports 11, while the mapper keeps 12 and its
    // existing maps, so the reset count stays at 1.
    system.SetMismatchedBoxInfo(11, 1, 6, 0, 1, 0);
    EXPECT_EQ(mapper->mResets, 1);
    EXPECT_EQ(system.GetBoxID(), 11);
    EXPECT_EQ(mapper->GetBoxID(), 12);
}
