// The scene manager recipient in slot 2 of the real system: scene slots, scene cache, cue list,
// cross-fades, status values, whole-image updates and the refusal of short messages.
#include "SceneManagerRecipient.h"

#include "../state/StateImageFixtures.h"
#include "ChannelConfigTable.h"
#include "InformProbe.h"
#include "LogCapture.h"
#include "ProtocolUnits.h"
#include "RecallFilterImage.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;
// Marks a cue without a scene, and is also the answer of the scene searches when they find
// nothing. It lies far above the highest slot index, 299, so it cannot be mistaken for a scene.
constexpr UWORD kNone = 0xFFFF;

// A valid scene image of a zeroed record with its sentinels, after `fill`.
Bytes SceneImage(const std::function<void(sNVData&)>& fill)
{
    auto scene = std::make_unique<cNVData>();
    // The sentinels go in before `fill` and the serialising. An image with a damaged sentinel is
    // refused, so without them the image could not serve as a valid one.
    StateFixtures::SetSentinels(scene->mData);
    fill(scene->mData);
    // CopyImage hands out the serialised image, not the record, so the record has to be serialised
    // first or the changes made by `fill` would be missing.
    scene->SerialiseScene();
    Bytes image(NVImage::kImageSize);
    scene->CopyImage(image.data());
    return image;
}

void SetName(sNVData& record, const char* name)
{
    // Copies at most kNameSize - 1 characters. The last byte keeps the zero of the cleared record
    // and ends a name that fills the field.
    std::strncpy(reinterpret_cast<char*>(record.mHeader.mFields.mName), name, NVImage::kNameSize - 1);
}

// Header bytes 3 to 6, then data from byte 7, as a long frame.
cCMNetMessage LongMessage(UBYTE param, std::array<UBYTE, 4> bytes3to6, const Bytes& data, bool longFrame = true)
{
    // Seven header bytes come before the data, so a message is always `data.size() + 7` bytes
    // long. The length checks in the tests below count on this.
    Bytes payload = {DEST_SCENEMANAGER, DEST_SCENEMANAGER, param,       bytes3to6[0],
                     bytes3to6[1],      bytes3to6[2],      bytes3to6[3]};
    payload.insert(payload.end(), data.begin(), data.end());
    return cCMNetMessage(payload.data(), static_cast<uint32_t>(payload.size()), MV_MT_PARAM, longFrame);
}

// Low byte first: 260 becomes {4, 1, 0, 0}. Used where a parameter takes its scene or cue index as
// a 32-bit value from bytes 3 to 6.
std::array<UBYTE, 4> LE32(std::uint32_t value)
{
    return {UBYTE(value), UBYTE(value >> 8), UBYTE(value >> 16), UBYTE(value >> 24)};
}

// One scene-cache entry on the wire: flags byte, 16 name bytes, then padding to the entry size.
void PutCacheEntry(Bytes& reply, std::size_t entrySize, std::size_t index, UBYTE flags, const char* name)
{
    UBYTE* entry = reply.data() + index * entrySize;
    entry[0] = flags;
    // A name of exactly 16 characters fills the field and goes out without a terminating zero, so
    // the reader has to supply one.
    std::memcpy(entry + 1, name, std::min<std::size_t>(std::strlen(name), 16));
}

// Reads the name as a C string. For a 16-character name this stops at mTerminator, which follows
// the name and must therefore be zero.
std::string CacheName(const sSceneCache& entry)
{
    return reinterpret_cast<const char*>(entry.mName);
}

// Records every update notice it is given.
struct NoticeRecipient : cCMNetRecipient {
    // Takes a record so that it can stand in for a real recipient in the system. Each notice is
    // kept in order as a pair: byte 2, then the 32-bit value at byte 3.
    explicit NoticeRecipient(cNVDataBase* record) : cCMNetRecipient(record, 1, 1) {}
    void NVUpdated(cCMNetMessage& notice) override { mNotices.emplace_back(notice.At(2), notice.Word32At(3)); }
    std::vector<std::pair<int, int>> mNotices;
};

} // namespace

// Sends console messages to the system's scene manager and checks the slots, the live record, the
// log and the informs that follow. A slot's behaviour depends on the connection mode: a new
// fixture starts offline, and tests that need the slots to follow the console call GoOnline first.
// The protocol unit and the channel layout are set through free functions and outlive the fixture,
// which is why TearDown puts them back.
class SceneManagerRecipientTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        mScenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        ASSERT_NE(mScenes, nullptr);
    }
    void TearDown() override
    {
        // Done before the base class takes the system down. A test that selected unit 2.0 or
        // loaded another layout would otherwise pass it on to the next test.
        SetCurrentUnit(PROTOCOL_UNIT_1_6);
        ResetChannelConfigTable();
        SystemFixture::TearDown();
    }

    // Takes the message by value, so a test may keep its own copy to compare with what was told.
    void Send(cCMNetMessage message) { mConsole->SendFromConsole(std::move(message)); }
    void Send(UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        Send(ParamMessage(DEST_SCENEMANAGER, param, channel, mix, value, DEST_SCENEMANAGER));
    }
    // The console session: scene slots follow the console's scene cache and store replies.
    void GoOnline()
    {
        // Both flags are set before the notification, since the recipient reworks its slots when
        // it is notified. A local responder or a sync session on its own is enough to keep the
        // slots from following the console.
        mSystem->SetLocalResponder(false);
        mSystem->SetSyncSession(false);
        mSystem->NotifyConnectionMode();
    }
    sNVData& Live() { return mSystem->GetNVData()->mData; }

    cSceneManagerRecipient* mScenes = nullptr;
};

TEST_F(SceneManagerRecipientTest, SlotsAreNeverNullAndLookupsFollowTheValidFlags)
{
    for (std::size_t i = 0; i < 300; ++i)
        ASSERT_NE(mScenes->GetScene(i), nullptr) << i;
    // Valid indexes run from 0 to 299. The first one past them gives null, so callers with an
    // index from outside must check the result.
    EXPECT_EQ(mScenes->GetScene(300), nullptr);
    EXPECT_EQ(mScenes->FirstValidSceneIndex(), kNone);

    mScenes->GetScene(42)->SetValid(true);
    mScenes->GetScene(7)->SetValid(true);
    mScenes->GetScene(7)->SetName("Verse");
    EXPECT_EQ(mScenes->FirstValidSceneIndex(), 7);
    // The search includes its starting index: from 7 it finds 7 itself. A caller that walks
    // through the scenes has to go on from the found index plus one.
    EXPECT_EQ(mScenes->NextValidSceneIndex(7), 7);
    EXPECT_EQ(mScenes->NextValidSceneIndex(8), 42);
    EXPECT_EQ(mScenes->NextValidSceneIndex(43), kNone);
    EXPECT_EQ(mScenes->NextValidSceneIndex(300), kNone);

    const sSceneSummary verse = mScenes->GetSceneInfo(7);
    EXPECT_TRUE(verse.bValid);
    EXPECT_STREQ(verse.Name, "Verse");
    const sSceneSummary none = mScenes->GetSceneInfo(300);
    EXPECT_FALSE(none.bValid);
    EXPECT_STREQ(none.Name, "");
    EXPECT_EQ(cSceneManagerRecipient::DefaultSceneName(12), "Scene 12");
}

TEST_F(SceneManagerRecipientTest, AnUntouchedSlotReadsAsTheEmptySceneItBecomesOnFirstUse)
{
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        if (online)
            GoOnline();
        // Each mode needs an index of its own, because GetScene below makes the slot and it would
        // no longer be untouched in the second round.
        const std::size_t index = online ? 11 : 10;
        // Has to be read before GetScene. This summary describes a slot that does not exist yet
        // and is later compared, byte for byte, with that of the slot once made.
        const sSceneSummary untouched = mScenes->GetSceneInfo(index);
        EXPECT_EQ(mScenes->FirstValidSceneIndex(), kNone);

        const cNVData* scene = mScenes->GetScene(index);
        EXPECT_EQ(scene->IsOnlineIgnoreData(), online); // made in the mode of the moment
        EXPECT_EQ(mScenes->GetScene(index), scene);
        const sSceneSummary made = mScenes->GetSceneInfo(index);
        EXPECT_EQ(std::memcmp(&untouched, &made, sizeof made), 0);
    }
}

TEST_F(SceneManagerRecipientTest, TwelveBitSceneIndexComesFromChannelAndMixLowNibble)
{
    struct Case {
        UBYTE channel;
        UBYTE mix;
        UWORD index;
    };
    // The index is the low nibble of mix times 256 plus channel: 0x41 and 0x2B give 0x12B, which
    // is 299. The high nibble, 4 or 2 here, must not leak into the index, so 0x05 with 0x40 is
    // still scene 5.
    const Case cases[] = {{0x2B, 0x41, 299}, {0x05, 0x40, 5}, {0x05, 0x20, 5}, {0x00, 0x01, 256}, {0x2C, 0x01, 300}};
    for (const Case& c : cases) {
        std::memset(Live().mSceneWords, 0, sizeof Live().mSceneWords);
        Send(PARAM_SCENEMANAGER_CROSSFADE, c.channel, c.mix, 1234);
        Send(PARAM_SCENEMANAGER_CURRENT_SCENE, c.channel, c.mix, 0);
        // The current scene index is stored as sent, even 300, while the cross-fade for 300 is
        // dropped because it would fall outside the table.
        EXPECT_EQ(mScenes->GetCurrentSceneIndex(), c.index);
        if (c.index < 300) {
            EXPECT_EQ(mScenes->GetSceneCrossFade(c.index), 1234) << c.index;
        } else {
            for (UWORD word : Live().mSceneWords) // no cross-fade beyond the table
                ASSERT_EQ(word, 0);
        }
    }
}

TEST_F(SceneManagerRecipientTest, StoreAndClearActOnlyOnSuccessWhileFollowingTheConsole)
{
    const Bytes image = SceneImage([](sNVData& r) { SetName(r, "Chorus"); });
    struct Case {
        const char* name;
        bool online;
        UBYTE mix;
        bool acts;
    };
    // Bit 0x20 of mix reports success and 0x40 a rename. A store or clear acts when the success
    // bit is set and the slots follow the console; the rename bit makes no difference to that.
    const Case cases[] = {
        {"success online", true, 0x20, true},
        {"no success bit", true, 0x00, false},
        {"offline", false, 0x20, false},
        {"rename and success", true, 0x60, true},
    };
    for (const Case& c : cases) {
        mSystem->SetLocalResponder(!c.online);
        mSystem->NotifyConnectionMode();
        cNVData& slot = *mScenes->GetScene(5);
        // Forces the slot to a known state before the store, and line by line again before the
        // clear, so that neither check depends on whether the other message acted.
        slot.SetValid(false);
        Send(LongMessage(PARAM_SCENEMANAGER_STORE, {5, c.mix, 0, 0}, image));
        EXPECT_EQ(slot.IsValid(), c.acts) << c.name;
        EXPECT_EQ(slot.GetSceneName(), c.acts ? "Chorus" : "") << c.name;

        slot.SetValid(true);
        Send(PARAM_SCENEMANAGER_CLEAR, 5, c.mix, 0);
        EXPECT_EQ(slot.IsValid(), !c.acts) << c.name;
        // The cases that must not act expect an empty name, so a "Chorus" left over from an
        // earlier round would make them fail.
        slot.SetName("");
    }
}

TEST_F(SceneManagerRecipientTest, StoredSceneTakesItsRecallFilterFlagFromTheImage)
{
    GoOnline();
    const Bytes filtered = SceneImage([](sNVData& r) { r.mRecallFilter.mChannelWords[3] = 1; });
    // Mix 0x21 carries two things: 0x20 is the success bit, and the low nibble 1 adds 256 to
    // channel 9, giving scene 265.
    Send(LongMessage(PARAM_SCENEMANAGER_STORE, {9, 0x21, 0, 0}, filtered)); // scene 265
    EXPECT_TRUE(mScenes->GetScene(265)->IsValid());
    EXPECT_TRUE(mScenes->GetScene(265)->IsRecallFilterActive());
}

TEST_F(SceneManagerRecipientTest, DeletingASceneEmptiesTheCuesThatReferToItAndKeepsTheirNumbers)
{
    GoOnline();
    sCueListEntry* cues = Live().mCueList;
    // Two cues refer to scene 5 and one to scene 6. The third is the control: clearing scene 5
    // must leave it as it is.
    cues[0] = {0x00010203, 5};
    cues[7] = {0x00040506, 5};
    cues[8] = {0x00070809, 6};
    mScenes->GetScene(5)->SetValid(true);
    // Watches channel 0, as a clear is informed there whatever scene it names.
    InformProbe probe(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CLEAR, 0);

    Send(PARAM_SCENEMANAGER_CLEAR, 5, 0x20, 0);

    EXPECT_FALSE(mScenes->GetScene(5)->IsValid());
    EXPECT_EQ(cues[0].SceneIndex, kNone);
    EXPECT_EQ(cues[7].SceneIndex, kNone);
    EXPECT_EQ(cues[0].CueNumber, 0x00010203u);
    EXPECT_EQ(cues[7].CueNumber, 0x00040506u);
    EXPECT_EQ(cues[8].SceneIndex, 6);
    EXPECT_EQ(probe.Count(), 1);

    // A scene index beyond the slots still cleans the cue list.
    cues[1] = {1, 0x0333};
    // Mix 0x23 holds the success bit and the nibble 3, so the index is 0x333, or 819. No such slot
    // exists, yet the cue that refers to it is emptied and the clear is informed.
    Send(PARAM_SCENEMANAGER_CLEAR, 0x33, 0x23, 0);
    EXPECT_EQ(cues[1].SceneIndex, kNone);
    EXPECT_EQ(probe.Count(), 2);
}

TEST_F(SceneManagerRecipientTest, SceneCacheReplyNeedsEveryEntryAndIsReadAtTheUnitsEntrySize)
{
    GoOnline();
    struct Case {
        eProtocolUnit unit;
        std::size_t entrySize;
    };
    // The same 300 entries take 33 bytes each under unit 2.0 and 18 under unit 1.6. With the wrong
    // size the names of entries 150 and 299 would be read from the wrong place, while entry 0
    // would still look right.
    for (const Case& c : {Case{PROTOCOL_UNIT_2_0, 33}, Case{PROTOCOL_UNIT_1_6, 18}}) {
        SetCurrentUnit(c.unit);
        Bytes entries(c.entrySize * 300);
        PutCacheEntry(entries, c.entrySize, 0, 0x01, "Opening");
        PutCacheEntry(entries, c.entrySize, 150, 0x00, "Sixteen chars ok");
        PutCacheEntry(entries, c.entrySize, 299, 0x01, "");
        InformProbe probe(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, 0);

        // One byte short: dropped whole, nobody told.
        Bytes shortEntries(entries.begin(), entries.end() - 1);
        cCMNetMessage shortReply = LongMessage(PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, {}, shortEntries);
        // Seven header bytes plus the data less one byte: 5406 for the 18-byte entries, where 5407
        // are needed.
        ASSERT_EQ(shortReply.GetLength(), c.entrySize * 300 + 6);
        Send(shortReply);
        EXPECT_EQ(probe.Count(), 0);
        EXPECT_EQ(mScenes->GetSceneCacheEntry(0)->mName[0], 0);
        EXPECT_FALSE(mScenes->GetScene(0)->IsValid());

        Send(LongMessage(PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, {}, entries));
        EXPECT_EQ(probe.Count(), 1) << c.entrySize;

        const sSceneCache& opening = *mScenes->GetSceneCacheEntry(0);
        EXPECT_EQ(CacheName(opening), "Opening");
        // The wire flag 0x01 becomes kHasFilter. kStored is not sent but follows from the name,
        // which is why entry 150, with wire flag 0, has kStored alone.
        EXPECT_EQ(opening.mFlags, sSceneCache::kStored | sSceneCache::kHasFilter);
        const sSceneCache& sixteen = *mScenes->GetSceneCacheEntry(150);
        EXPECT_EQ(CacheName(sixteen), "Sixteen chars ok");
        EXPECT_EQ(sixteen.mTerminator, 0);
        EXPECT_EQ(sixteen.mFlags, sSceneCache::kStored);
        const sSceneCache& empty = *mScenes->GetSceneCacheEntry(299);
        EXPECT_EQ(empty.mFlags, sSceneCache::kHasFilter); // stored only when the name starts with a character

        // The slots follow the cache while the console is followed.
        EXPECT_TRUE(mScenes->GetScene(0)->IsValid());
        EXPECT_TRUE(mScenes->GetScene(0)->IsRecallFilterActive());
        EXPECT_EQ(mScenes->GetScene(150)->GetSceneName(), "Sixteen chars ok");
        EXPECT_FALSE(mScenes->GetScene(299)->IsValid());

        // Reset for the next unit.
        Send(LongMessage(PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, {}, Bytes(c.entrySize * 300)));
        EXPECT_FALSE(mScenes->GetScene(0)->IsValid());
    }
}

TEST_F(SceneManagerRecipientTest, PopulatingFromTheCacheRefusesNullAndReportsAnUnexpectedSlot)
{
    LogCapture log;
    sSceneCache entry{sSceneCache::kStored, {'A', 'B'}, 0};
    cNVData scene;
    // Either argument may be null. Each call then logs one line and returns before it touches the
    // scene.
    cSceneManagerRecipient::PopulateSceneFromSceneCache(nullptr, &entry);
    cSceneManagerRecipient::PopulateSceneFromSceneCache(&scene, nullptr);
    ASSERT_EQ(log.Texts().size(), 2);
    EXPECT_TRUE(log.Texts()[0].startsWith("PopulateSceneFromSceneCache((nil),"));
    EXPECT_TRUE(log.Texts()[0].endsWith(") argument cannot be nullptr"));
    EXPECT_FALSE(scene.IsValid());

    log.Clear();
    // A freshly built scene does not follow the console, which is reported as state 0. The report
    // is a warning and no refusal: the slot is still filled and becomes valid.
    cSceneManagerRecipient::PopulateSceneFromSceneCache(&scene, &entry); // a slot not following the console
    EXPECT_EQ(log.Texts(), QStringList{"PopulateSceneFromSceneCache OnlineIgnoreData in unexpected state:0"});
    EXPECT_TRUE(scene.IsValid());
    EXPECT_EQ(scene.GetSceneName(), "AB");
}

TEST_F(SceneManagerRecipientTest, DefaultScenesFallBackToBoxThirteen)
{
    LogCapture log;
    // The fallback is itself a registered scene, so as long as box 13 has none the lookup returns
    // null and callers must be ready for it.
    EXPECT_EQ(mScenes->GetSceneByBoxID(13), nullptr); // nothing registered yet
    auto* desk3 = new cNVData();
    auto* desk1 = new cNVData();
    mScenes->SetDefaultScene(desk3, 13);
    mScenes->SetDefaultScene(desk1, 11);
    mScenes->SetDefaultScene(desk1, 11); // the same image again stays
    log.Clear();

    struct Case {
        int boxID;
        cNVData* scene;
        bool logs;
    };
    // Box 11 has its own scene, and the others get the one of box 13. The fallback is logged for
    // box 2 but not for 14 or 0, so a missing log line does not mean that the box had a scene.
    const Case cases[] = {
        {11, desk1, false}, {13, desk3, false}, {2, desk3, true}, {14, desk3, false}, {0, desk3, false}};
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(mScenes->GetSceneByBoxID(c.boxID), c.scene) << c.boxID;
        EXPECT_EQ(log.Texts(),
                  c.logs ? QStringList{"GetSceneByBoxID - No default scene found for BoxID:2"} : QStringList{})
            << c.boxID;
    }
}

TEST_F(SceneManagerRecipientTest, ConnectionModeSetsTheSlotFlagsOnlyWhenItChanges)
{
    GoOnline();
    EXPECT_TRUE(mScenes->IsOnlineIgnoreSceneData());
    for (std::size_t i = 0; i < 300; ++i)
        ASSERT_TRUE(mScenes->GetScene(i)->IsOnlineIgnoreData()) << i;

    // Turns one slot's flag by hand as a marker. If a notification without a change of mode
    // rewrote the slots, this flag would be true again.
    mScenes->GetScene(3)->SetOnlineIgnoreData(false);
    mSystem->NotifyConnectionMode(); // unchanged: the slots are not written again
    EXPECT_FALSE(mScenes->GetScene(3)->IsOnlineIgnoreData());

    for (auto [local, sync] : {std::pair{true, false}, std::pair{false, true}}) {
        // Goes back online in each round, because the slots are rewritten on a change of mode;
        // without it the second round would start offline and prove nothing.
        GoOnline();
        mSystem->SetLocalResponder(local);
        mSystem->SetSyncSession(sync);
        mSystem->NotifyConnectionMode();
        EXPECT_FALSE(mScenes->IsOnlineIgnoreSceneData());
        EXPECT_FALSE(mScenes->GetScene(299)->IsOnlineIgnoreData());
    }
}

TEST_F(SceneManagerRecipientTest, CueListParamsEditTheMirrorsCueList)
{
    sCueListEntry* cues = Live().mCueList;
    InformProbe added(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_ADDED, 0);

    // 41: entry 260 (bytes 5-6) gets cue 0x01020304 (bytes 7-10) for scene 0x0107 (bytes 3-4).
    Send(LongMessage(PARAM_SCENEMANAGER_CUELIST_ADDED, {0x07, 0x01, 0x04, 0x01}, {4, 3, 2, 1}));
    EXPECT_EQ(cues[260].CueNumber, 0x01020304u);
    EXPECT_EQ(cues[260].SceneIndex, 0x0107);
    // Entry 300 is beyond the list.
    const sCueListEntry last = cues[299];
    Send(LongMessage(PARAM_SCENEMANAGER_CUELIST_ADDED, {1, 0, 0x2C, 0x01}, {9, 9, 9, 9}));
    // Entry 299 must be unchanged: an index past the end is dropped, not clamped to the last
    // entry.
    EXPECT_EQ(std::memcmp(&cues[299], &last, sizeof last), 0);
    // Not a long frame: logged, nothing stored, still told.
    {
        LogCapture log;
        Send(LongMessage(PARAM_SCENEMANAGER_CUELIST_ADDED, {2, 0, 3, 0}, {1, 1, 1, 1}, false));
        EXPECT_EQ(log.Texts(), QStringList{"cSceneManagerRecipient::EntrypointMessage(...) "
                                           "PARAM_SCENEMANAGER_CUELIST_ADDED - Expected More Data"});
        EXPECT_EQ(cues[3].CueNumber, 0u);
    }
    // All three messages were told, also the one past the list and the one in a short frame. For
    // this parameter an inform therefore does not prove that a cue was stored.
    EXPECT_EQ(added.Count(), 3);

    // 46: the entry of the 32-bit value gets the cue number; 300 is ignored.
    Send(LongMessage(PARAM_SCENEMANAGER_CUELIST_DATA, LE32(260), {0xAA, 0xBB, 0, 0}));
    // Bytes AA BB 00 00 read low byte first give 0xBBAA. The scene index of the entry is left
    // alone, so this parameter edits the cue number by itself.
    EXPECT_EQ(cues[260].CueNumber, 0xBBAAu);
    EXPECT_EQ(cues[260].SceneIndex, 0x0107);
    Send(LongMessage(PARAM_SCENEMANAGER_CUELIST_DATA, LE32(300), {1, 2, 3, 4}));

    // 42: the entry of bytes 3-4 loses its scene.
    Send(PARAM_SCENEMANAGER_CUELIST_REMOVED, 0x04, 0x01, 0);
    EXPECT_EQ(cues[260].SceneIndex, kNone);
    EXPECT_EQ(cues[260].CueNumber, 0xBBAAu);

    // 48: all 300 entries, the last two bytes of each skipped.
    Bytes list(300 * 8);
    // Each entry takes eight bytes: four for the cue number, two for the scene and two that are
    // skipped. Byte 6 gets 0xEE, which would show up in a scene index read too wide or from the
    // wrong offset.
    for (std::size_t i = 0; i < 300; ++i) {
        list[i * 8] = UBYTE(i);
        list[i * 8 + 4] = UBYTE(i + 1);
        list[i * 8 + 6] = 0xEE;
    }
    Send(LongMessage(PARAM_SCENEMANAGER_CUELIST_PULL_REPLY, {}, list));
    EXPECT_EQ(cues[0].CueNumber, 0u);
    EXPECT_EQ(cues[0].SceneIndex, 1);
    // One byte of the number is filled in, so the values wrap: entry 299 holds cue 299 - 256 = 43
    // and scene 300 - 256 = 44.
    EXPECT_EQ(cues[299].CueNumber, 299u % 256);
    EXPECT_EQ(cues[299].SceneIndex, 300 % 256);

    // 43: every scene index emptied, cue numbers kept.
    Send(PARAM_SCENEMANAGER_CUELIST_CLEARED, 0, 0, 0);
    for (std::size_t i = 0; i < 300; ++i) {
        ASSERT_EQ(cues[i].SceneIndex, kNone) << i;
        ASSERT_EQ(cues[i].CueNumber, i % 256) << i;
    }
}

TEST_F(SceneManagerRecipientTest, StatusValuesAndOptionBitsAreStoredAndRead)
{
    // One message sets two values: channel and mix give the next scene, 0x012A, and the value
    // gives the next cue, 0x0107.
    Send(PARAM_SCENEMANAGER_NEXT_SCENE, 0x2A, 0x01, 0x0107);
    EXPECT_EQ(mScenes->GetNextSceneIndex(), 0x012A);
    EXPECT_EQ(mScenes->GetNextCueIndex(), 0x0107);
    EXPECT_EQ(mConsole->MirrorValue(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_NEXT_SCENE), 0x012Au);

    // The reply is a row of 16-bit words, low byte first. The first is the current scene, the
    // third the next scene and the fourth the next cue, where bytes 4 and 1 make 0x0104.
    Send(LongMessage(PARAM_SCENEMANAGER_STATUS_PULL_REPLY, {}, {1, 0, 2, 0, 3, 0, 4, 1}));
    EXPECT_EQ(mScenes->GetCurrentSceneIndex(), 1);
    EXPECT_EQ(mScenes->GetNextSceneIndex(), 3);
    EXPECT_EQ(mScenes->GetNextCueIndex(), 0x0104);

    std::uint32_t& options = Live().mSceneStatus.mStatus;
    // Bits 31 and 0 are set beforehand and must survive. The cue list option is bit 0x2000 and
    // auto increment 0x4000, so both together turn 0x80000001 into 0x80006001.
    options = 0x80000001;
    // The lowest bit of the value decides: 3 switches the option on, and 2 further down switches
    // it off although it is not zero.
    Send(Param32Message(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_ACTIVE, 3));
    Send(Param32Message(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_AUTO_INCREMENT, 1));
    EXPECT_EQ(options, 0x80006001u);
    // The option reads back as 0 or 1, not as its bit in the status word.
    EXPECT_EQ(mConsole->MirrorValue(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_ACTIVE), 1u);
    EXPECT_EQ(mConsole->MirrorValue(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_AUTO_INCREMENT), 1u);
    Send(Param32Message(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_ACTIVE, 2));
    EXPECT_EQ(options, 0x80004001u);
    EXPECT_EQ(mConsole->MirrorValue(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_ACTIVE), 0u);
    EXPECT_EQ(mConsole->MirrorValue(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CROSSFADE), 0u);
}

TEST_F(SceneManagerRecipientTest, MessagesTooShortForTheirDataAreRefusedWithoutInforming)
{
    GoOnline();
    Live().mCueList[2] = {77, 3};
    struct Case {
        const char* name;
        UBYTE param;
        std::array<UBYTE, 4> header;
        std::size_t dataLength; // one byte short of what the param reads
    };
    // The headers are otherwise acceptable, for instance the store carries its success bit and
    // names an existing slot. The missing byte is then the one reason left to refuse the message.
    const Case cases[] = {
        {"store", PARAM_SCENEMANAGER_STORE, {4, 0x20, 0, 0}, NVImage::kImageSize - 1},
        {"scene filter", PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY, LE32(4), NVImage::kRecallFilterSize - 1},
        {"status", PARAM_SCENEMANAGER_STATUS_PULL_REPLY, {}, 7},
        {"cue data", PARAM_SCENEMANAGER_CUELIST_DATA, LE32(2), 3},
        {"cue list", PARAM_SCENEMANAGER_CUELIST_PULL_REPLY, {}, 300 * 8 - 1},
        {"whole image", 9, {}, NVImage::kImageSize - 1},
    };
    const auto live = std::make_unique<sNVData>(Live());
    mScenes->GetScene(4)->SetValid(true);
    for (const Case& c : cases) {
        // Three probes are needed because accepted messages are told in different places: on
        // channel 0, on the channel of scene 4 for the scene filter, or as a show recall for the
        // whole image.
        InformProbe probe(DEST_SCENEMANAGER, c.param, 0);
        InformProbe filterProbe(DEST_SCENEMANAGER, c.param, 4);
        InformProbe showProbe(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
        LogCapture log;
        // The data is filled with 0x5A, so a handler that copied part of it before checking the
        // length would leave a visible change in the record or the slot.
        Send(LongMessage(c.param, c.header, Bytes(c.dataLength, 0x5A)));
        EXPECT_EQ(probe.Count() + filterProbe.Count() + showProbe.Count(), 0) << c.name;
        EXPECT_EQ(log.Texts().size(), 1) << c.name;
    }
    EXPECT_EQ(std::memcmp(live.get(), &Live(), sizeof(sNVData)), 0);
    EXPECT_TRUE(mScenes->GetScene(4)->IsValid());
    EXPECT_EQ(mScenes->GetCurrentSceneIndex(), 0);
    EXPECT_EQ(std::uint64_t{mScenes->GetScene(4)->mData.mRecallFilter.mChannelWords[0]}, 0u);
}

TEST_F(SceneManagerRecipientTest, SceneFilterParamsAreToldOnTheChannelOfTheirSceneIndex)
{
    sNVRecallFilter filter{};
    filter.mChannelWords[10] = 0x1234;
    filter.mGlobalWord = 0x55;
    Bytes serialised(NVImage::kRecallFilterSize);
    SerialiseRecallFilter(filter, serialised.data());

    InformProbe request(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST, 261);
    InformProbe reply(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY, 261);
    InformProbe replyOnZero(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY, 0);
    // Request and reply name the scene differently: the request through channel 5 and mix nibble
    // 1, the reply through a 32-bit value. Both mean 261 and must be told on that channel. The
    // test stays offline, so the reply's filter is stored in that mode too.
    Send(PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST, 0x05, 0x01, 0);
    Send(LongMessage(PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY, LE32(261), serialised));
    EXPECT_EQ(request.Count(), 1);
    EXPECT_EQ(reply.Count(), 1);
    EXPECT_EQ(replyOnZero.Count(), 0);
    const sNVRecallFilter& stored = mScenes->GetScene(261)->mData.mRecallFilter;
    EXPECT_EQ(std::uint64_t{stored.mChannelWords[10]}, 0x1234u);
    EXPECT_EQ(stored.mGlobalWord, 0x55u);
}

TEST_F(SceneManagerRecipientTest, WhichParamsAreToldAndWhichAreNot)
{
    struct Case {
        UBYTE param;
        bool told;
    };
    const Case cases[] = {
        {0, false}, {1, false}, {2, true},   {3, true},   {4, false}, {12, false}, {24, true},
        {27, true}, {28, true}, {36, false}, {39, false}, {40, true}, {43, true},  {44, true},
        {45, true}, {47, true}, {49, true},  {25, true},  {26, true}, {51, false}, {255, false},
    };
    for (const Case& c : cases) {
        // Params 51 and 255 get a probe on param 0 instead of their own number, so for them the
        // test shows that nothing is told there.
        InformProbe probe(DEST_SCENEMANAGER, c.param < 51 ? c.param : 0, 0);
        cCMNetMessage message = ParamMessage(DEST_SCENEMANAGER, c.param, 0, 0, 0, DEST_SCENEMANAGER);
        Send(message);
        EXPECT_EQ(probe.Count(), c.told ? 1 : 0) << int(c.param);
    }
    LogCapture log;
    Send(PARAM_BASE_INIT, 0, 0, 0);
    EXPECT_EQ(log.Texts(), QStringList{"cSceneManagerRecipient::EntrypointMessage - PARAM_BASE_INIT"});
}

TEST_F(SceneManagerRecipientTest, WholeImageUpdateAppliesTheImageThenNotifiesAndTellsAShowRecall)
{
    auto* notices = new NoticeRecipient(mSystem->GetNVData());
    // Takes the mixer's place in the system to catch the update notices in the order they are
    // sent.
    mSystem->SetRecipient(DEST_MIXER, notices);
    const Bytes image = SceneImage([](sNVData& r) {
        SetName(r, "Whole");
        cNVData::SetInputStereoPair(0, true, r);
        r.mConfig.mBytes[0] = 2; // two mono groups
        // The first selection names channel 1, which vanishes as the second half of the stereo
        // pair made above, and so must become 0xFF. The second names channel 2, which still exists
        // and is kept.
        r.mAMM.mSelections[0] = 1;
        r.mAMM.mSelections[1] = 2;
    });
    InformProbe show(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    InformProbe own(DEST_SCENEMANAGER, 10, 0);

    cCMNetMessage message = LongMessage(10, {7, 7, 7, 7}, image);
    // Byte 0 and the four sevens in the header are markers. The message told later keeps the 99,
    // while its parameter becomes 2 and bytes 3 to 6 become the value 3, so it is the received
    // message with a new header.
    message.Put(0, 99);
    Send(message);

    EXPECT_EQ(mSystem->GetNVData()->GetSceneName(), "Whole");
    EXPECT_EQ(ChannelKind(1), CHANNEL_KIND_NONE); // layout rebuilt: input 1 pairs with 0
    EXPECT_EQ(ChannelKind(73), CHANNEL_KIND_GROUP);
    EXPECT_EQ(Live().mAMM.mSelections[0], 0xFF); // its channel is gone
    EXPECT_EQ(Live().mAMM.mSelections[1], 2);
    EXPECT_EQ(notices->mNotices, (std::vector<std::pair<int, int>>{{2, 3}, {1, 3}}));
    ASSERT_EQ(show.Count(), 1);
    const cCMNetMessage told = show.Messages()[0];
    EXPECT_EQ(told.GetLength(), message.GetLength());
    EXPECT_EQ((Bytes{told.At(0), told.At(1), told.At(2), told.At(3), told.At(4), told.At(5), told.At(6)}),
              (Bytes{99, DEST_SCENEMANAGER, 2, 3, 0, 0, 0}));
    // The update is told as a show recall and not under its own parameter, so a subscriber to
    // param 10 would hear nothing.
    EXPECT_EQ(own.Count(), 0);
}

// Subscribers of a recall re-read the record: a recall whose image is refused leaves the record as it
// was and tells nobody; an accepted one, or the console's notice without an image, tells them.
TEST_F(SceneManagerRecipientTest, ARecallWhoseImageIsRefusedTellsNobody)
{
    Bytes broken = SceneImage([](sNVData& r) { SetName(r, "Broken"); });
    // Flipping all bits of the byte makes it differ from the right sentinel whatever its value is.
    broken[NVImage::SentinelOffset(3)] ^= 0xFF;
    const Bytes good = SceneImage([](sNVData& r) { SetName(r, "Good"); });
    struct Case {
        const char* name;
        UBYTE param;
        Bytes image;
        bool applied;
    };
    // The accepted recall comes last, so the name checked after the loop is the one it brought in.
    // The notice alone, with no image, is told as well and is not treated as a damaged recall.
    const Case cases[] = {
        {"show recall, damaged image", PARAM_BASE_SHOW_RECALL, broken, false},
        {"scene recall, damaged image", PARAM_BASE_SCENE_RECALL, broken, false},
        {"scene recall, image cut short", PARAM_BASE_SCENE_RECALL, Bytes(good.begin(), good.begin() + 100), false},
        {"show recall, notice alone", PARAM_BASE_SHOW_RECALL, {}, true},
        {"scene recall", PARAM_BASE_SCENE_RECALL, good, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew in each round, so the comparison covers the effect of one message.
        const auto before = std::make_unique<sNVData>(Live());
        InformProbe probe(DEST_SCENEMANAGER, c.param, 0);
        LogCapture log;
        // An empty image is sent as a short frame. This is what sets the console's bare notice
        // apart from a recall whose image was cut off.
        Send(LongMessage(c.param, {}, c.image, !c.image.empty()));
        EXPECT_EQ(probe.Count(), c.applied ? 1 : 0);
        if (!c.applied) {
            EXPECT_EQ(std::memcmp(before.get(), &Live(), sizeof(sNVData)), 0);
            EXPECT_FALSE(log.Texts().isEmpty());
        }
    }
    EXPECT_EQ(mSystem->GetNVData()->GetSceneName(), "Good");
}

TEST_F(SceneManagerRecipientTest, CurrentSceneIsAWholeCopy)
{
    EXPECT_FALSE(mScenes->CurrentScene().IsValid());
    cNVData scene;
    const Bytes image = SceneImage([](sNVData& r) { SetName(r, "Now"); });
    scene.LoadImage(image.data(), false);
    ASSERT_TRUE(scene.IsValid());
    mScenes->SetCurrentScene(scene);
    EXPECT_TRUE(mScenes->CurrentScene().IsValid());
    EXPECT_EQ(mScenes->CurrentScene().GetSceneName(), "Now");
    Bytes copied(NVImage::kImageSize);
    // Compares the serialised image as well as the name and valid flag, since a copy that took the
    // record alone would pass the checks above.
    mScenes->CurrentScene().CopyImage(copied.data());
    EXPECT_EQ(copied, image);
}
