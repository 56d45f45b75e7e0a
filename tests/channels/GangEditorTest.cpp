// The gang editor offline: the gang message its apply sends, the editor's working and applied state,
// the refused inputs, and the inputs' gang index following the gang bytes the gang recipient writes.
#include "InsertDriverFixture.h"

#include "ChannelDragWrapper.h"
#include "GangManagerRecipient.h"
#include "InputChannel.h"
#include "LogCapture.h"
#include "MenuModel.h"
#include "QtGangManager.h"
#include "QtGangSettingsDriver.h"

#include <QSignalSpy>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Stands both for the gang byte of a channel that is in no gang and for the filler of unused
// member places in a gang message.
constexpr int kNoGangIndex = 255;

// What the editor shows and what has gone to the console.
struct sEditorState {
    int mGang;
    std::vector<int> mMembers; // member model rows that are not spacers, in order
    // Counts spacer rows too, so it stays at 12 however many members the gang has.
    int mRows;
    int mSettings; // the settings items' values as a word
    bool mDirty;
    bool mFull;
    // Gang messages on the link since it was last cleared. Those the console sends do not count
    // here.
    std::size_t mSent;
    // Comparing every field at once lets one EXPECT_EQ catch a side effect in a field that the
    // step did not mean to touch.
    bool operator==(const sEditorState&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup and prints both states readably when
// a comparison fails.
std::ostream& operator<<(std::ostream& out, const sEditorState& s)
{
    out << "gang " << s.mGang << " members [";
    for (int m : s.mMembers)
        out << m << ' ';
    // std::hex stays set on a stream, so std::dec must follow the settings word or the sent count
    // would print in hexadecimal too.
    return out << "] rows " << s.mRows << " settings 0x" << std::hex << s.mSettings << std::dec << " dirty "
               << s.mDirty << " full " << s.mFull << " sent " << s.mSent;
}

// Puts a gang editor on top of the offline console. Tests either edit through mGangs and let a
// tick carry the message out, or play the console with ConsoleDefinesGang; State() then gathers
// everything the editor shows into one comparable value. The editor is created and destroyed with
// the data lock held.
class GangEditorTest : public InsertDriverFixture
{
protected:
    void SetUp() override
    {
        InsertDriverFixture::SetUp();
        {
            // A console without gangs, as the inputs have heard of it.
            QMutexLocker lock(&mSystem->DataLock());
            // Every channel record is written, not just the inputs, so no gang left in the start
            // data can leak into a test's expected members.
            for (sNVChannel& channel : mSystem->GetNVData()->mData.mChannels)
                channel.mGang = kNoGangIndex;
        }
        // Writing the records announces nothing by itself; the scene recall makes the inputs read
        // their gang bytes again. It goes out after the lock above is released and before the
        // editor is built.
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        QMutexLocker lock(&mSystem->DataLock());
        mGangs = std::make_unique<cQtGangManager>(mManager.get(), CMNET_OBJ_SCAN_ON_REQUEST);
    }
    void TearDown() override
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            // The editor was built on mManager, so it has to go before the base fixture takes its
            // own objects down.
            mGangs.reset();
        }
        InsertDriverFixture::TearDown();
    }

    // Payloads of the gang messages sent so far; each must be a 27-byte long frame.
    std::vector<std::vector<int>> GangMessages() const
    {
        std::vector<std::vector<int>> found;
        // The length is tested before the parameter byte is read, so a shorter parameter message
        // is skipped and not read past its end.
        for (const cCMNetMessage& message : mLink->Sent())
            if (message.mType == MV_MT_PARAM && message.GetLength() > ParamMsg::kParam &&
                message.At(ParamMsg::kTargetDest) == DEST_GANG_MANAGER &&
                message.At(ParamMsg::kParam) == cGangManagerRecipient::PARAM_GANG_DEFINITION) {
                EXPECT_TRUE(message.IsLongFrame());
                found.push_back(PayloadOf(message));
            }
        return found;
    }
    // Builds the expected payload: seven header bytes with the gang at index 3, four settings
    // bytes with the low one first, the member count, twelve member places and three zeros, 27
    // bytes in all. Settings 0x981 become 0x81, 0x09, 0, 0. Members are written in the order
    // given, so the caller must list them in the order expected on the wire.
    static std::vector<int> GangMessage(int gang, std::uint32_t settings, std::initializer_list<int> members)
    {
        std::vector<int> bytes{DEST_GANG_MANAGER, DEST_GANG_MANAGER, 12, gang, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<int>((settings >> (8 * i)) & 0xFF));
        bytes.push_back(static_cast<int>(members.size()));
        for (int m : members)
            bytes.push_back(m);
        // Twelve bytes precede the members, so a size of 24 leaves exactly twelve places. With
        // three members the other nine become 255.
        bytes.resize(24, kNoGangIndex);
        bytes.insert(bytes.end(), {0, 0, 0});
        return bytes;
    }
    // A gang definition as the console reports it.
    void ConsoleDefinesGang(int gang, std::uint32_t settings, std::initializer_list<int> members)
    {
        // Reuses the layout of the editor's own message, so a report from the console and an apply
        // are read by the same rules.
        const std::vector<int> bytes = GangMessage(gang, settings, members);
        std::vector<UBYTE> raw(bytes.begin(), bytes.end());
        cCMNetMessage message(raw.data(), static_cast<uint32_t>(raw.size()), MV_MT_PARAM, true);
        mConsole->SendFromConsole(message);
    }
    sEditorState State() const
    {
        // The settings start at 0 because the loop below ORs one bit per item into them.
        sEditorState state{mGangs->gangIndex(), {}, mGangs->gangMemberModel()->count(), 0, mGangs->isDirty(),
                           mGangs->isFull(), GangMessages().size()};
        for (int row = 0; row < state.mRows; ++row) {
            const cChannel* channel = mGangs->gangMemberModel()->at(row);
            // Spacers are told apart by identity: the manager has one spacer channel, and unused
            // rows point to it.
            if (channel != mManager->spacerChannel())
                state.mMembers.push_back(channel->channelIndex());
        }
        // The item's row is its bit number, so items 0 and 1 switched on give 0x3.
        for (int bit = 0; bit < cQtGangManager::kNumGangSettings; ++bit)
            state.mSettings |= mGangs->gangSettingsModel()->ItemAt(bit)->value() << bit;
        return state;
    }
    void Add(std::initializer_list<int> channels)
    {
        // The first argument is 0 for each channel, yet the tests expect a new member after the
        // existing ones.
        for (int channel : channels)
            mGangs->addChannel(0, static_cast<UBYTE>(channel));
    }
    void ApplyAndTick()
    {
        // Applying hands the request over; the message leaves on the tick, so a test that looks
        // for it must run both.
        mGangs->apply();
        mConsole->RunTicks();
    }
    int GangOf(int channel)
    {
        // Takes the data lock itself, so tests call it without holding the lock.
        QMutexLocker lock(&mSystem->DataLock());
        return Record(channel).mGang;
    }
    // Looks the wrapper up afresh on each call, because the editor may rebuild its sources between
    // calls. Gives nullptr for a channel that is not offered as a source, which one test expects
    // for the right side of a stereo pair.
    cChannelDragWrapper* Source(int channel) const
    {
        for (int row = 0; row < mGangs->sourceChannels()->count(); ++row)
            if (mGangs->sourceChannels()->at(row)->channel()->channelIndex() == channel)
                return mGangs->sourceChannels()->at(row);
        return nullptr;
    }

    std::unique_ptr<cQtGangManager> mGangs;
};

// The cases share one editor and one console, and their order matters: the last empties gang 2,
// which the first one filled, while gang 6 from the second must survive.
TEST_F(GangEditorTest, ApplySendsTheWholeGangFirstMemberFirstAndTheEditorListsItInChannelOrder)
{
    struct sCase {
        const char* mName;
        int mGang;
        // Bit numbers, not a mask: 0, 7, 8 and 11 make 0x1 + 0x80 + 0x100 + 0x800 = 0x981, which
        // reaches into the second byte.
        std::initializer_list<int> mSettingBits;
        std::initializer_list<int> mAdded;
        std::vector<int> mSent;
        std::vector<int> mListed;
    };
    // The member added first leads the message and the rest follow in ascending order. In the
    // second case 20 is added first and 10 and 9 last, so the message carries 20, 9, 10 and on to
    // 19, while the editor lists 9 to 20 after the console's answer.
    const sCase cases[] = {
        {"settings across the word's bytes, members in the order added", 2, {0, 7, 8, 11}, {7, 3, 5},
         GangMessage(2, 0x981, {7, 3, 5}), {3, 5, 7}},
        {"twelve members", 6, {1}, {20, 11, 12, 13, 14, 15, 16, 17, 18, 19, 10, 9},
         GangMessage(6, 0x2, {20, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}),
         {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"an emptied gang: count 0", 2, {}, {}, GangMessage(2, 0, {}), {}},
    };
    for (const sCase& c : cases) {
        mGangs->setGangIndex(static_cast<UBYTE>(c.mGang));
        // Row 0 can be removed repeatedly because the remaining members move up. The loop ends
        // when just spacers are left.
        while (!State().mMembers.empty())
            mGangs->removeChannel(0);
        // Settings loaded with the gang are cleared first, so the word holds just the bits of this
        // case.
        for (int bit = 0; bit < cQtGangManager::kNumGangSettings; ++bit)
            mGangs->setGangSetting(static_cast<UBYTE>(bit), false);
        for (int bit : c.mSettingBits)
            mGangs->setGangSetting(static_cast<UBYTE>(bit), true);
        Add(c.mAdded);
        // Drops the messages of earlier cases, so the count below belongs to this apply alone.
        mLink->Clear();
        ApplyAndTick();

        const std::vector<std::vector<int>> sent = GangMessages();
        // Must be fatal, as front() on an empty list is undefined.
        ASSERT_EQ(sent.size(), 1u) << c.mName;
        EXPECT_EQ(sent.front(), c.mSent) << c.mName;
        EXPECT_EQ(State().mMembers, c.mListed) << c.mName;
        EXPECT_FALSE(mGangs->isDirty()) << c.mName;
        // The gang recipient wrote the gang bytes; the inputs follow them.
        for (int member : c.mListed) {
            // Follows the result along the whole path: the console's record, the input object that
            // read it, and the drag source marked as taken.
            EXPECT_EQ(GangOf(member), c.mGang) << c.mName << " channel " << member;
            auto* input = qobject_cast<cInputChannel*>(mManager->GetAudioChannelForDeskChannel(member));
            EXPECT_EQ(input->gangIndex(), c.mGang) << c.mName << " channel " << member;
            const cChannelDragWrapper* source = Source(member);
            ASSERT_NE(source, nullptr) << c.mName << " channel " << member;
            EXPECT_TRUE(source->inUse()) << c.mName << " channel " << member;
        }
    }
    // Channel 7 was in gang 2 after the first case. A message with count 0 has to clear the bytes
    // of former members, not just list no new ones.
    EXPECT_EQ(GangOf(7), kNoGangIndex) << "the emptied gang released its members";
    ASSERT_NE(Source(7), nullptr);
    EXPECT_FALSE(Source(7)->inUse());
    EXPECT_FALSE(mGangs->gangPopulated()[2]);
    EXPECT_TRUE(mGangs->gangPopulated()[6]);
}

// One editor runs through all steps, each starting from the state the previous one left, so steps
// cannot be reordered or dropped without changing the expected states after them.
TEST_F(GangEditorTest, TheEditorKeepsEditsUntilApplyCancelAReportOfItsGangOrAGangSwitch)
{
    ConsoleDefinesGang(1, 0x3, {4, 6});
    mGangs->setGangIndex(1);
    ASSERT_EQ(State(), (sEditorState{1, {4, 6}, 12, 0x3, false, false, 0}));
    // Created after the first selection, so the switch to gang 5 in the last step is the one
    // change it should count.
    QSignalSpy gangChanged(mGangs.get(), &cQtGangManager::gangIndexChanged);

    struct sStep {
        const char* mName;
        std::function<void()> mAction;
        sEditorState mAfter;
    };
    // Each entry gives the complete state expected afterwards. Setting 9 adds 0x200 to 0x3, giving
    // 0x203. When gang 5 takes channel 6, gang 1 keeps just channel 3, because a channel record
    // has room for one gang.
    const sStep steps[] = {
        {"an added member goes after the others", [&] { Add({2}); }, {1, {4, 6, 2}, 12, 0x3, true, false, 0}},
        {"removing the first keeps the others at places 0 and 1, a spacer at the end",
         [&] { mGangs->removeChannel(0); }, {1, {6, 2}, 12, 0x3, true, false, 0}},
        {"a setting", [&] { mGangs->setGangSetting(9, true); }, {1, {6, 2}, 12, 0x203, true, false, 0}},
        {"cancel returns to the applied gang", [&] { mGangs->cancel(); }, {1, {4, 6}, 12, 0x3, false, false, 0}},
        {"twelve members make the gang full",
         [&] { Add({8, 9, 10, 11, 12, 13, 14, 15, 16, 17}); },
         {1, {4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 12, 0x3, true, true, 0}},
        {"a thirteenth changes nothing", [&] { Add({18}); },
         {1, {4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 12, 0x3, true, true, 0}},
        {"another gang's report leaves the edits alone", [&] { ConsoleDefinesGang(5, 0x1, {30, 31}); },
         {1, {4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 12, 0x3, true, true, 0}},
        {"a report of another gang's index straight to the editor is ignored",
         [&] { mGangs->GangSettingsInvalidSlot(5, 0x1, 0); },
         {1, {4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 12, 0x3, true, true, 0}},
        {"a report of its own gang drops the edits", [&] { ConsoleDefinesGang(1, 0x10, {3, 6}); },
         {1, {3, 6}, 12, 0x10, false, false, 0}},
        {"another gang taking a member reloads the gang", [&] { ConsoleDefinesGang(5, 0x1, {6, 30}); },
         {1, {3}, 12, 0x10, false, false, 0}},
        {"apply sends and leaves it clean",
         [&] {
             // Channel 7 joins the remaining member 3, and this is the first step that puts a
             // message on the link, so the sent count goes from 0 to 1.
             Add({7});
             ApplyAndTick();
         },
         {1, {3, 7}, 12, 0x10, false, false, 1}},
        {"switching the gang discards unapplied edits",
         [&] {
             // Channel 9 stays unapplied. The sent count remains 1 after the switch, which shows
             // that the edit was dropped and not sent.
             Add({9});
             mGangs->setGangIndex(5);
         },
         {5, {6, 30}, 12, 0x1, false, false, 1}},
    };
    for (const sStep& step : steps) {
        step.mAction();
        // Not fatal, so the later steps still run and report after a mismatch.
        EXPECT_EQ(State(), step.mAfter) << step.mName;
    }
    EXPECT_EQ(gangChanged.count(), 1);
    EXPECT_EQ(GangMessages().back(), GangMessage(1, 0x10, {3, 7}));
    // One flag per gang, eight in all; gangs 1 and 5 have members at the end.
    const QList<bool> populated{false, true, false, false, false, true, false, false};
    EXPECT_EQ(mGangs->gangPopulated(), populated);
}

TEST_F(GangEditorTest, RefusedCallsChangeNothing)
{
    // Inputs 1 and 2 as one stereo input: channel 1 is no input strip of its own.
    ReconfigureWithLayout([](sNVConfig& config) { SetBit(config.mInputStereo, 0); });
    mGangs->setGangIndex(3);
    Add({0, 5});
    mGangs->setGangSetting(2, true);
    // Unapplied members and a changed setting are left pending on purpose: a refused call that
    // reloaded the gang or cleared the edits would then show up as a difference.
    const sEditorState before = State();
    ASSERT_EQ(before, (sEditorState{3, {0, 5}, 12, 0x4, true, false, 0}));

    LogCapture log;
    struct sCase {
        const char* mName;
        std::function<void()> mCall;
    };
    // With two members, rows 2 to 11 are spacers and row 200 lies outside the model. The indexes
    // 64 and 250 and setting 40 would also shift a bit beyond its word if they were not refused
    // first.
    const sCase cases[] = {
        {"remove a spacer row", [&] { mGangs->removeChannel(2); }},
        {"remove the last row", [&] { mGangs->removeChannel(11); }},
        {"remove past the rows", [&] { mGangs->removeChannel(200); }},
        {"add the right channel of a stereo pair", [&] { Add({1}); }},
        {"add a group", [&] { Add({72}); }},
        {"add an index beyond the gangable channels", [&] { Add({55}); }},
        {"add an index beyond a 64-bit word", [&] { Add({64}); }},
        {"add an index far beyond", [&] { Add({250}); }},
        {"a setting beyond the twelve", [&] { mGangs->setGangSetting(12, true); }},
        {"a setting beyond the word", [&] { mGangs->setGangSetting(40, true); }},
        {"a ninth gang", [&] { mGangs->setGangIndex(8); }},
        {"no gang", [&] { mGangs->setGangIndex(255); }},
    };
    for (const sCase& c : cases) {
        c.mCall();
        // A request that was wrongly queued would leave on this tick and raise the sent count.
        mConsole->RunTicks();
        EXPECT_EQ(State(), before) << c.mName;
    }
    EXPECT_GE(log.Count(QStringLiteral("cQtGangManager::addChannel Channel:1 is no input strip")), 1);
}

// Calls the driver directly, so its own limit is tested without the editor's check for a full gang
// in front of it.
TEST_F(GangEditorTest, TheDriverRefusesAThirteenthMemberAndKeepsThePendingRecord)
{
    cQtGangSettingsDriver* driver = mGangs->SettingsDriver();
    // The arguments are the settings word, a mask of member channels and the member to send first.
    // Bits 2 and 4 with first member 4 go out as 4, 2.
    driver->SetGangSettings(0x5, (1u << 2) | (1u << 4), 4);
    std::uint64_t thirteen = 0;
    // Channels 10 to 22 are thirteen bits, one more than a gang message has places for.
    for (int channel = 10; channel < 23; ++channel)
        thirteen |= std::uint64_t{1} << channel;

    LogCapture log;
    driver->SetGangSettings(0xFFF, thirteen, 255);
    EXPECT_EQ(log.Count(QStringLiteral("cQtGangSettingsDriver::SetGangSettings MemberCount > "
                                       "MAX_NUMBER_OF_GANG_MEMBERS")),
              1);
    // The refused call came before this tick, so the request from before it is still pending and
    // has to go out unaltered.
    mConsole->RunTicks();
    ASSERT_EQ(GangMessages().size(), 1u) << "the earlier request still goes, once";
    EXPECT_EQ(GangMessages().front(), GangMessage(0, 0x5, {4, 2}));

    // Twelve of them, with the first member among them, are taken.
    driver->SetGangSettings(0x1, thirteen & ~(std::uint64_t{1} << 22), 15);
    mConsole->RunTicks();
    // Clearing bit 22 leaves channels 10 to 21. Channel 15 is moved to the front and is not
    // repeated in the ascending rest.
    EXPECT_EQ(GangMessages().back(), GangMessage(0, 0x1, {15, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21}));
}

TEST_F(GangEditorTest, RightChannelsOfStereoPairsAreNeverMembers)
{
    // Bit n links channels 2n and 2n+1, so bit 4 makes a pair of channels 8 and 9.
    ReconfigureWithLayout([](sNVConfig& config) {
        SetBit(config.mInputStereo, 0); // inputs 1/2: channel 1 is the right one
        SetBit(config.mInputStereo, 4); // inputs 9/10: channel 9
    });
    {
        // A record that marks both channels of a pair as members, as an old show might.
        QMutexLocker lock(&mSystem->DataLock());
        for (int channel : {0, 1, 8, 9})
            Record(channel).mGang = 4;
    }
    // The records were changed without a message, so selecting the gang is what makes the editor
    // read them.
    mGangs->setGangIndex(4);
    EXPECT_EQ(State().mMembers, (std::vector<int>{0, 8})) << "read";
    EXPECT_EQ(Source(1), nullptr) << "the right channel is no source to drag";

    // The mask 0x303 names both sides of each pair, and 255 names no first member. The right sides
    // are dropped on sending as well, so the count is 2 and the order plain ascending.
    mGangs->SettingsDriver()->SetGangSettings(0, 0x303, 255); // channels 0, 1, 8, 9
    mConsole->RunTicks();
    EXPECT_EQ(GangMessages().back(), GangMessage(4, 0, {0, 8})) << "sent";
}

TEST_F(GangEditorTest, SourceChannelsAreTheValidInputsMarkedWhenInAnyGang)
{
    ConsoleDefinesGang(0, 0, {2, 3});
    ConsoleDefinesGang(7, 0, {40});
    mGangs->setGangIndex(7);

    const QQmlObjectListModel<cChannel>* inputs = mManager->configuredInputChannels();
    int valid = 0;
    for (int row = 0; row < inputs->count(); ++row)
        valid += inputs->at(row)->isValid() ? 1 : 0;
    // Without this, no valid input at all would match an empty source list and the test would pass
    // on nothing.
    ASSERT_GT(valid, 0);
    EXPECT_EQ(mGangs->sourceChannels()->count(), valid);
    for (int row = 0; row < mGangs->sourceChannels()->count(); ++row) {
        const cChannelDragWrapper* wrapper = mGangs->sourceChannels()->at(row);
        const int channel = wrapper->channel()->channelIndex();
        // Channels 2 and 3 belong to gang 0 while gang 7 is selected: membership in another gang
        // marks a source as in use too.
        EXPECT_EQ(wrapper->inUse(), channel == 2 || channel == 3 || channel == 40) << channel;
    }
    // A removed member is free to drag again at once.
    ASSERT_NE(Source(40), nullptr);
    // Channel 40 is the sole member of gang 7 and so sits in row 0. The removal is not applied,
    // which is why cancel can bring the mark back.
    mGangs->removeChannel(0);
    EXPECT_FALSE(Source(40)->inUse());
    mGangs->cancel();
    EXPECT_TRUE(Source(40)->inUse()) << "cancel rebuilds the sources from the console's gangs";
}

TEST_F(GangEditorTest, AnInputAnnouncesItsGangOnlyWhenItChanges)
{
    auto* input = qobject_cast<cInputChannel*>(mManager->GetAudioChannelForDeskChannel(12));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->gangIndex(), kNoGangIndex);
    QSignalSpy changed(input, &cInputChannel::gangIndexChanged);
    ConsoleDefinesGang(3, 0, {12});
    EXPECT_EQ(input->gangIndex(), 3);
    // The gang is reported again with other settings, then a different gang with another channel.
    // Both may make the input read its byte again, which still holds 3.
    ConsoleDefinesGang(3, 0x7, {12});
    ConsoleDefinesGang(5, 0, {13});
    EXPECT_EQ(changed.count(), 1) << "re-reads of the same gang byte are silent";
    // An empty definition releases channel 12, so its byte goes from 3 to 255, the second real
    // change.
    ConsoleDefinesGang(3, 0, {});
    EXPECT_EQ(input->gangIndex(), kNoGangIndex);
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
