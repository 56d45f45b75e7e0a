// The menu manager over the real channels: the processing tabs per channel type, the tab remembered per
// group, the in-place rebuild of the tab list, reset and the processing tab texts.
#include "ChannelManagerFixture.h"

#include "LogCapture.h"
#include "MenuManager.h"
#include "MixChannel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Drives cMenuManager with channels of a real channel manager and compares the tabs it offers and
// the index it shows. A test selects a channel with UpdateForSelectedChannel, picks a tab by index
// or by type, then looks at the list, the index and the signal counts. The menu remembers tabs
// between selections, so the order of these calls is part of a case, and a fresh menu is made
// where no memory is wanted. The last test needs no channels and works on tabs and a menu alone.
class MenuManagerTest : public ChannelManagerFixture
{
protected:
    void SetUp() override
    {
        // The override hides the base version, so it has to be called by hand, before the steps
        // that rely on what it prepares.
        ChannelManagerFixture::SetUp();
        SetBoxID(BOXID_DESK_A1);
        Build();
    }
    cChannel* First(cChannel::eUIChannelType type) const
    {
        cChannel* channel = mManager->GetChannelList(type)->at(0);
        // EXPECT lets the method go on, so a null pointer still reaches the caller. ASSERT can't
        // be used here, since it returns without a value.
        EXPECT_NE(channel, nullptr) << type;
        return channel;
    }
    static QStringList Tabs(const cMenuManager& menu)
    {
        QStringList texts;
        for (const cProcessingType* tab : *menu.processingTypeList())
            texts.append(tab->buttonText());
        return texts;
    }
};

} // namespace

TEST_F(MenuManagerTest, TabsFollowTheSelectedChannelsType)
{
    // Shared by the aux, group, matrix and main LR cases.
    const QStringList mixTabs{"Mix Ext In", "Insert", "GEQ", "PEQ", "Compressor"};
    struct sCase {
        const char* what;
        cChannel* channel;
        QStringList tabs;
    } cases[] = {
        {"input", First(cChannel::INPUT), {"Preamp", "HPF", "Gate", "Insert", "PEQ", "Compressor"}},
        {"aux", First(cChannel::AUX), mixTabs},
        {"group", First(cChannel::GROUP), mixTabs},
        {"matrix", First(cChannel::MATRIX), mixTabs},
        {"main LR", mManager->mainLRChannel(), mixTabs},
        {"FX return", First(cChannel::FX_RETURN), {"FX Unit", "PEQ"}},
        {"FX send", First(cChannel::FX_SEND), {"FX Unit"}},
        {"DUV return", First(cChannel::DUV_RETURN), {"DUV Unit", "PEQ"}},
        {"DUV send", First(cChannel::DUV_SEND), {"DUV Unit"}},
        {"DCA", First(cChannel::DCA), {"Assign"}},
        {"mute group", First(cChannel::MUTEGROUP), {"Assign"}},
        {"soft key", First(cChannel::SOFTKEY), {"Assign"}},
        {"soft-key array", First(cChannel::SOFTKEY_ARRAY), {"Assign"}},
        {"soft rotary", First(cChannel::SOFTROTARY), {""}},
        {"MIDI", mManager->midiChannels()->at(0), {}},
        {"spacer", mManager->spacerChannel(), {}},
        {"mute-group array", First(cChannel::MUTEGROUP_ARRAY), {}},
        {"unused", mManager->unusedChannel(), {}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.channel, nullptr);
        // From a fresh manager, and after a channel of another group with its last tab chosen.
        for (cChannel* before : {static_cast<cChannel*>(nullptr), First(cChannel::INPUT)}) {
            // A new menu for each pass keeps the memory of one case out of the next.
            cMenuManager menu(nullptr);
            if (before) {
                menu.UpdateForSelectedChannel(before, true);
                // The input has six tabs, so this picks index 5. The longest of the other lists
                // has five tabs, so an index left over from the input would point past the end of
                // any of them.
                menu.setSelectedProcessingIndex(menu.processingTypeList()->count() - 1);
            }
            menu.UpdateForSelectedChannel(c.channel, true);
            EXPECT_EQ(Tabs(menu), c.tabs);
            // Inputs are left out because on the second pass the same channel is selected again
            // and keeps its index 5.
            if (c.channel->uiChannelType() != cChannel::INPUT) {
                EXPECT_EQ(menu.selectedProcessingIndex(), 0);
            }
        }
    }
}

TEST_F(MenuManagerTest, TheLastTabIsRememberedPerGroupUntilReset)
{
    cChannel* input1 = First(cChannel::INPUT);
    cChannel* input2 = mManager->inputChannels()->at(5);
    cChannel* aux = First(cChannel::AUX);
    cChannel* fxReturn = First(cChannel::FX_RETURN);
    cMenuManager menu(nullptr);
    QSignalSpy refresh(&menu, &cMenuManager::forceRefreshSelectedProcessingIndexSignal);
    // Each step: select a channel (or pick a tab), then the index shown.
    struct sStep {
        const char* what;
        cChannel* select;
        // Read only when select is null; the rows that select a channel carry -1 as a filler.
        int pick;
        int shown;
    } steps[] = {
        {"first input", input1, -1, 0},
        {"PEQ on the input", nullptr, 4, 4},
        {"an aux, first time", aux, -1, 0},
        {"Compressor on the aux", nullptr, 4, 4},
        {"an FX return, first time", fxReturn, -1, 0},
        {"back to an aux", aux, -1, 4},
        {"another input", input2, -1, 4},
    };
    // The steps share one menu, so their order matters. Index 4 is PEQ on an input but Compressor
    // on an aux: a single index kept for all groups would show 4 at the first aux, where 0 is
    // expected.
    for (const sStep& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.select)
            menu.UpdateForSelectedChannel(s.select, true);
        else
            menu.setSelectedProcessingIndex(s.pick);
        EXPECT_EQ(menu.selectedProcessingIndex(), s.shown);
    }
    // Five of the seven steps select a channel of another type than the one before; the two that
    // only pick a tab must not refresh.
    EXPECT_EQ(refresh.count(), 5) << "every rebuild refreshes the shown tab";
    // An input is shown at this point, with HPF second in its list, hence 1. The aux selected next
    // has no HPF, hence -1.
    EXPECT_EQ(menu.getProcessingTypeIndex(cProcessingType::HPF), 1);
    menu.UpdateForSelectedChannel(aux, true);
    EXPECT_EQ(menu.getProcessingTypeIndex(cProcessingType::HPF), -1);

    // The same type again with the same offline flag changes nothing, but the tab is stored first.
    menu.setSelectedProcessingIndex(2);
    // Made after the pick, so that the pick's own change is not counted.
    QSignalSpy index(&menu, &cMenuManager::selectedProcessingIndexChanged);
    menu.UpdateForSelectedChannel(mManager->mixChannels()->at(3), true);
    EXPECT_EQ(index.count(), 0);
    // Leaving the aux and coming back reads the stored tab: 2 has replaced the 4 remembered from
    // the steps above.
    menu.UpdateForSelectedChannel(input1, true);
    menu.UpdateForSelectedChannel(aux, true);
    EXPECT_EQ(menu.selectedProcessingIndex(), 2);

    menu.setSelectedPage(cMenuManager::Scenes);
    // Created once the page is already Scenes, so the one signal counted is the return to
    // Processing.
    QSignalSpy page(&menu, &cMenuManager::selectedPageChanged);
    menu.Reset();
    EXPECT_EQ(menu.selectedPage(), cMenuManager::Processing);
    EXPECT_EQ(page.count(), 1);
    EXPECT_EQ(Tabs(menu).count(), 5) << "the tabs stay until the next selection";
    menu.UpdateForSelectedChannel(input1, true);
    // Inputs stood at 4 before the reset, so 0 shows that their entry is gone.
    EXPECT_EQ(menu.selectedProcessingIndex(), 0) << "nothing remembered after a reset";

    // An offline change alone rebuilds; a MIDI strip empties the tabs.
    menu.setSelectedProcessingIndex(3);
    menu.UpdateForSelectedChannel(input1, false);
    // The channel stays in its group, so the tab picked there survives the rebuild.
    EXPECT_EQ(menu.selectedProcessingIndex(), 3);
    menu.UpdateForSelectedChannel(mManager->midiChannels()->at(0), false);
    EXPECT_EQ(menu.processingTypeList()->count(), 0);
    // An empty list still reports index 0 and not -1, so the index alone doesn't prove that a tab
    // exists.
    EXPECT_EQ(menu.selectedProcessingIndex(), 0);
    menu.UpdateForSelectedChannel(nullptr, false);
    EXPECT_EQ(menu.processingTypeList()->count(), 0);
}

TEST_F(MenuManagerTest, TheTabListChangesInPlace)
{
    cMenuManager menu(nullptr);
    menu.UpdateForSelectedChannel(First(cChannel::INPUT), true);
    // The addresses are kept before the next selection, because only they tell a tab that stayed
    // from an equal one made anew.
    cProcessingType* channelTab = menu.processingTypeList()->at(0);
    cProcessingType* peqTab = menu.processingTypeList()->at(4);
    QSignalSpy text(channelTab, &cProcessingType::buttonTextChanged);
    QSignalSpy removed(menu.processingTypeList(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(menu.processingTypeList(), &QAbstractItemModel::rowsInserted);
    // Row 0 is renamed from Preamp, HPF and Gate leave, and GEQ enters in front of PEQ. PEQ
    // therefore goes from row 4 to row 3, as 4 - 2 + 1.
    menu.UpdateForSelectedChannel(First(cChannel::AUX), true);
    EXPECT_EQ(menu.processingTypeList()->at(0), channelTab) << "the channel tab keeps its identity";
    EXPECT_EQ(menu.processingTypeList()->at(3), peqTab);
    EXPECT_EQ(channelTab->buttonText(), "Mix Ext In");
    EXPECT_EQ(text.count(), 1);
    // rowsRemoved comes once per removed range, so 2 means that the neighbours HPF and Gate went
    // one at a time.
    EXPECT_EQ(removed.count(), 2) << "HPF and Gate go";
    EXPECT_EQ(inserted.count(), 1) << "GEQ comes";

    EXPECT_TRUE(menu.SelectProcessingType(cProcessingType::GEQ));
    EXPECT_EQ(menu.selectedProcessingIndex(), 2);
    // An aux has no Gate tab, so the call answers false and the index stays on GEQ.
    EXPECT_FALSE(menu.SelectProcessingType(cProcessingType::GATE));
    EXPECT_EQ(menu.selectedProcessingIndex(), 2);
}

TEST(ProcessingType, TextsByIdAndTheUnknownId)
{
    // Indexed by the type id: the order has to follow the enum, and a new id needs an entry here
    // or the loop reads past the end.
    const char* texts[] = {"-", "Gate", "Insert", "PEQ", "Compressor", "GEQ", "HPF"};
    for (int id = 0; id < cProcessingType::kTypeCount; ++id)
        EXPECT_EQ(cProcessingType(static_cast<cProcessingType::eProcessingTypeId>(id)).buttonText(), texts[id]);
    // Has to exist before the tab with the unknown id is made, so that a message from its
    // construction is caught.
    LogCapture log;
    cProcessingType unknown(static_cast<cProcessingType::eProcessingTypeId>(9));
    EXPECT_TRUE(unknown.buttonText().isEmpty());
    EXPECT_EQ(log.Count("Unknown processing type"), 1);

    cMenuManager menu(nullptr);
    EXPECT_EQ(menu.barPosition(), "middle");
    QSignalSpy bar(&menu, &cMenuManager::barPositionChanged);
    // The first write changes "middle" to "top"; the second writes the same value and must not be
    // announced.
    menu.setProperty("barPosition", "top");
    menu.setProperty("barPosition", "top");
    EXPECT_EQ(bar.count(), 1);
}
