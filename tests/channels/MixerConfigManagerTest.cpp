// The stereo configuration editor on the real offline system: which bit a menu item stands for (seen in
// the 32-bit value the apply sends), the matrices the bus count allows, the difference flags and the
// console's reports discarding pending edits.
#include "InsertDriverFixture.h"

#include "ChannelMenuItem.h"
#include "MixerConfigManager.h"
#include "MixerConfigRecipient.h"
#include "QtWideValueDriver.h"

#include <QSignalSpy>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

namespace {

// The last 32-bit value of destination 1's parameter that went out, if any.
std::optional<ULONG> SentValue(const std::vector<cCMNetMessage>& sent, UBYTE param)
{
    // Overwritten at each match, so the last message wins. It stays empty when none matched, which
    // the tests read as "nothing was sent".
    std::optional<ULONG> value;
    for (const cCMNetMessage& message : sent) {
        // The length is tested first because the reads after it need a message that holds the
        // whole parameter layout.
        if (message.mType == MV_MT_PARAM && message.GetLength() >= ParamMsg::kLength &&
            message.At(ParamMsg::kTargetDest) == DEST_MIXER_CONFIG && message.At(ParamMsg::kParam) == param)
            value = message.Word32At(3);
    }
    return value;
}

} // namespace

class MixerConfigManagerTest : public InsertDriverFixture
{
protected:
    void TearDown() override
    {
        // The editor was built on the manager's pointer, so it goes before the base fixture takes
        // its own objects down.
        mEditor.reset();
        InsertDriverFixture::TearDown();
    }
    // Sets the split and the stereo mixes in one reconfiguration. The mix bits are cleared first,
    // so a mix missing from the list becomes mono, and a call without a list makes them all mono.
    void Configure(int auxes, int groups, std::initializer_list<int> stereoMixes = {})
    {
        ReconfigureWithLayout([&](sNVConfig& config) {
            config.mBytes[cMixerConfigRecipient::kAuxCountByte] = UBYTE(auxes);
            config.mBytes[cMixerConfigRecipient::kGroupCountByte] = UBYTE(groups);
            std::fill(std::begin(config.mMixStereo), std::end(config.mMixStereo), 0u);
            for (int mix : stereoMixes)
                SetBit(config.mMixStereo, unsigned(mix));
        });
    }
    // Created on first use, so a test can configure the desk before the editor exists. After
    // mEditor.reset() the next call builds a new editor, and references taken earlier are no
    // longer valid.
    cMixerConfigManager& Editor()
    {
        if (!mEditor)
            mEditor = std::make_unique<cMixerConfigManager>(mManager.get());
        return *mEditor;
    }
    // The link's record is emptied first so that earlier traffic does not count, and the ticks run
    // before it is read. An empty result means the apply sent no value for this parameter.
    std::optional<ULONG> ApplyAndSend(void (cMixerConfigManager::*apply)(), UBYTE param)
    {
        mLink->Clear();
        (Editor().*apply)();
        mConsole->RunTicks();
        return SentValue(mLink->Sent(), param);
    }
    // The matrix items of the mix menu: their channel indexes and types.
    std::vector<std::pair<int, int>> MatrixItems()
    {
        std::vector<std::pair<int, int>> items;
        cMenuModel* menu = Editor().mixMenuModel();
        for (int row = 0; row < menu->items()->count(); ++row) {
            auto* item = qobject_cast<cChannelMenuItem*>(menu->ItemAt(row));
            // The cast gives null for other kinds of items, and an item may have no channel, so
            // both are tested before the channel type is read.
            if (item && item->channel() && item->channel()->uiChannelType() == cChannel::MATRIX)
                items.emplace_back(item->channel()->channelIndex(), item->type());
        }
        return items;
    }

    std::unique_ptr<cMixerConfigManager> mEditor;
};

TEST_F(MixerConfigManagerTest, AMixItemFlipsItsBitOfTheValueTheApplySends)
{
    struct sCase {
        int mAuxes;
        int mGroups;
        int mItem;
        int mBit;
    };
    // The menu runs auxes, groups, matrices, but the bits run groups, auxes, matrices. An aux's
    // bit is the group count plus its item, a group's is its item minus the aux count, and a
    // matrix keeps its item number: with 8 auxes and 4 groups, item 8 gives 8 - 8 = 0 and item 13
    // stays 13.
    const sCase cases[] = {
        {4, 8, 0, 8},   // aux 1 follows the eight groups
        {4, 8, 3, 11},  // aux 4
        {4, 8, 4, 0},   // group 1
        {4, 8, 11, 7},  // group 8
        {4, 8, 12, 12}, // matrix 1
        {12, 0, 5, 5},  // no groups: the auxes start at bit 0
        {0, 12, 5, 5},  // no auxes: the groups are the items
        {8, 4, 8, 0},   // group 1 after eight auxes
        {8, 4, 13, 13}, // matrix 2
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mAuxes << " auxes, " << c.mGroups << " groups, item " << c.mItem);
        mEditor.reset();
        Configure(c.mAuxes, c.mGroups);
        cMixerConfigManager& editor = Editor();
        // Configure made every mix mono, so all six matrices have an item after the auxes and
        // groups.
        ASSERT_EQ(editor.mixMenuModel()->items()->count(), c.mAuxes + c.mGroups + 6);
        const ULONG before = editor.mixStereoDriver()->value();
        const int shownBefore = editor.mixMenuModel()->ItemAt(c.mItem)->value();

        editor.toggleMixStereo(c.mItem);
        EXPECT_TRUE(editor.mixStConfigDiff());
        EXPECT_EQ(editor.mixMenuModel()->ItemAt(c.mItem)->value(), 1 - shownBefore);
        // The exclusive or demands that exactly one bit differs from the value before the edit and
        // that the other mixes go out unchanged.
        EXPECT_EQ(ApplyAndSend(&cMixerConfigManager::applyMixStereo, PARAM_MIXER_CONFIG_MIX_STEREO),
                  before ^ (ULONG{1} << c.mBit));
        EXPECT_FALSE(editor.mixStConfigDiff());
    }
}

TEST_F(MixerConfigManagerTest, InputPairsToggleTheirBitAndTogglingTwiceLeavesNothingToApply)
{
    cMixerConfigManager& editor = Editor();
    cMenuModel* inputs = editor.inputMenuModel();
    ASSERT_EQ(inputs->items()->count(), 24);
    EXPECT_EQ(inputs->ItemAt(0)->buttonText(), "1/2");
    EXPECT_EQ(inputs->ItemAt(23)->buttonText(), "47/48");
    EXPECT_EQ(inputs->modelName(), "InputStereoModel");
    EXPECT_EQ(editor.mixMenuModel()->modelName(), "MixStereoModel");

    QSignalSpy flag(&editor, &cMixerConfigManager::ipStConfigDiffChanged);
    editor.toggleInputStereo(0);
    editor.toggleInputStereo(0);
    // The first toggle raises the flag and the second lowers it. The edit and apply of pair 6
    // below add two more, hence the four at the end.
    EXPECT_EQ(flag.count(), 2);
    EXPECT_FALSE(editor.ipStConfigDiff());
    EXPECT_EQ(ApplyAndSend(&cMixerConfigManager::applyInputStereo, PARAM_MIXER_CONFIG_INPUT_STEREO), std::nullopt)
        << "the console has this value";

    editor.toggleInputStereo(5);
    EXPECT_EQ(inputs->ItemAt(5)->value(), 1);
    EXPECT_EQ(ApplyAndSend(&cMixerConfigManager::applyInputStereo, PARAM_MIXER_CONFIG_INPUT_STEREO), ULONG{1} << 5);
    EXPECT_FALSE(editor.ipStConfigDiff());
    EXPECT_EQ(flag.count(), 4);
}

TEST_F(MixerConfigManagerTest, ToggleOutsideTheMenuOrApplyWithoutEditChangesNothing)
{
    cMixerConfigManager& editor = Editor();
    QSignalSpy mixFlag(&editor, &cMixerConfigManager::mixStConfigDiffChanged);
    QSignalSpy inputFlag(&editor, &cMixerConfigManager::ipStConfigDiffChanged);
    const ULONG mix = editor.mixStereoDriver()->value();
    editor.toggleMixStereo(-1);
    // The count is one past the last row, as 24 is for the input pairs, so these calls probe the
    // nearest invalid rows.
    editor.toggleMixStereo(editor.mixMenuModel()->items()->count());
    editor.toggleInputStereo(24);
    EXPECT_EQ(ApplyAndSend(&cMixerConfigManager::applyMixStereo, PARAM_MIXER_CONFIG_MIX_STEREO), std::nullopt);
    EXPECT_EQ(editor.mixStereoDriver()->value(), mix);
    EXPECT_EQ(mixFlag.count(), 0);
    EXPECT_EQ(inputFlag.count(), 0);
}

TEST_F(MixerConfigManagerTest, MatricesFourToSixAreShownDisabledAsFarAsTheBusesAllow)
{
    struct sCase {
        const char* mName;
        std::initializer_list<int> mStereoMixes; // mix numbers: matrices are 43 to 48
        std::vector<std::pair<int, int>> mItems;
    };
    // The matrices share six buses. The first three take one each, or two when stereo, and each
    // bus left over shows one of matrices 4 to 6 with type -1: one stereo matrix uses 2 + 1 + 1 =
    // 4 and leaves two. Mix 43 is channel 115, so mix 47 is matrix 5, whose width does not count.
    const sCase cases[] = {
        {"three mono", {}, {{115, 0}, {116, 0}, {117, 0}, {118, -1}, {119, -1}, {120, -1}}},
        {"one stereo", {43}, {{115, 0}, {116, 0}, {117, 0}, {118, -1}, {119, -1}}},
        {"two stereo", {43, 45}, {{115, 0}, {116, 0}, {117, 0}, {118, -1}}},
        {"three stereo", {43, 44, 45}, {{115, 0}, {116, 0}, {117, 0}}},
        {"a later stereo matrix uses no bus of the first three",
         {43, 47},
         {{115, 0}, {116, 0}, {117, 0}, {118, -1}, {119, -1}}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        mEditor.reset();
        Configure(4, 8, c.mStereoMixes);
        EXPECT_EQ(MatrixItems(), c.mItems);
    }
}

TEST_F(MixerConfigManagerTest, TheConsolesValueOrANewSplitDiscardsPendingEdits)
{
    Configure(4, 8);
    cMixerConfigManager& editor = Editor();
    editor.toggleMixStereo(0);
    editor.toggleInputStereo(2);
    ASSERT_TRUE(editor.mixStConfigDiff());
    ASSERT_TRUE(editor.ipStConfigDiff());

    // The console reports new stereo values: aux 2 (bit 9) at once, input pair 4 with the recall that
    // follows a change of the input pairs.
    mConsole->SendFromConsole32(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_MIX_STEREO, 1u << 9);
    EXPECT_FALSE(editor.mixStConfigDiff());
    ReconfigureWithLayout([](sNVConfig& config) { config.mInputStereo[0] = 1u << 3; });
    EXPECT_FALSE(editor.mixStConfigDiff());
    EXPECT_FALSE(editor.ipStConfigDiff());
    // The console's value replaces the edited one instead of merging with it, so the toggled aux 1
    // falls back to mono.
    EXPECT_EQ(editor.mixMenuModel()->ItemAt(0)->value(), 0);
    EXPECT_EQ(editor.mixMenuModel()->ItemAt(1)->value(), 1);
    EXPECT_EQ(editor.inputMenuModel()->ItemAt(2)->value(), 0);
    EXPECT_EQ(editor.inputMenuModel()->ItemAt(3)->value(), 1);

    // A new aux/group split rebuilds the mix menu and drops the pending mix edit.
    editor.toggleMixStereo(5);
    // Item 5 is group 2 (bit 1) in this split but would be aux 6 (bit 9) with 8 auxes and 4
    // groups, so a pending edit cannot be carried over by row.
    ASSERT_TRUE(editor.mixStConfigDiff());
    Configure(8, 4);
    EXPECT_EQ(editor.mixMenuModel()->items()->count(), 8 + 4 + 6);
    EXPECT_FALSE(editor.mixStConfigDiff());
    EXPECT_EQ(ApplyAndSend(&cMixerConfigManager::applyMixStereo, PARAM_MIXER_CONFIG_MIX_STEREO), std::nullopt);
}
