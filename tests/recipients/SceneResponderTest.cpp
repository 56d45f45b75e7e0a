// The scene-manager and RTA responders through the real system: the life of a scene slot (store,
// rename, filter pull, recall, delete), the status and initialise requests, scene numbers past the
// slots, and the analyser status.
#include "BoxInfo.h"
#include "NVUpdateMessage.h"
#include "RTARecipient.h"
#include "RecallFilterImage.h"
#include "ResponderFixture.h"
#include "SceneManagerRecipient.h"
#include "SceneManagerResponder.h"
#include "StateImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Bytes = std::vector<UBYTE>;

// The replies of the scene manager, and the state-update notice.
const std::vector<std::pair<UBYTE, UBYTE>> kSceneReplies = {
    {DEST_SCENEMANAGER, PARAM_SCENEMANAGER_STORE},
    {DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CLEAR},
    {DEST_SCENEMANAGER, PARAM_SCENEMANAGER_NEXT_SCENE},
    {DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CURRENT_SCENE},
    {DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY},
    {DEST_SCENEMANAGER, PARAM_SCENEMANAGER_STATUS_PULL_REPLY},
    {DEST_REGISTRY, PARAM_BASE_NV_UPDATE},
};

// Packs a scene request into seven bytes and appends the name from byte 7 on. The scene number
// takes twelve bits: byte 3 holds its low byte and the lower half of byte 4 its top four bits,
// which leaves the upper half for flags. Scene 300 (0x12C) with flag 0x10 becomes 0x2C, 0x11.
Bytes SceneRequest(UBYTE param, UWORD scene, UBYTE flags = 0, const std::string& name = {})
{
    Bytes bytes = {
        DEST_SCENEMANAGER, DEST_SCENEMANAGER, param, UBYTE(scene), UBYTE(((scene >> 8) & 0x0F) | flags), 0, 0};
    for (char ch : name)
        bytes.push_back(UBYTE(ch));
    return bytes;
}

// Takes bytes 3 and 4 as they are, because replies carry flag bits beside the scene number in byte
// 4. Scene 300 with flag 0x40 is written 0x2C, 0x41.
Bytes Reply(UBYTE param, UBYTE byte3, UBYTE byte4)
{
    return {DEST_SCENEMANAGER, DEST_SCENEMANAGER, param, byte3, byte4, 0, 0};
}

Bytes SceneNotice()
{
    return {0, 0, PARAM_BASE_NV_UPDATE, UBYTE(NV_UPDATE_SCENE), 0, 0, 0};
}

} // namespace

class SceneResponderTest : public ResponderFixture
{
protected:
    void SetUp() override
    {
        ResponderFixture::SetUp();
        // A failed cast ends the test here: googletest skips the test body after a fatal failure
        // in SetUp, so the tests use mScenes without checking it.
        mScenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        ASSERT_NE(mScenes, nullptr);
    }

    // Sends a request; answers the replies, in order.
    std::vector<Bytes> Request(const Bytes& bytes)
    {
        // A new recorder for each call keeps the replies of one request apart from the next, so
        // comparing the whole list also shows a missing, extra or reordered reply.
        ReplyRecorder replies(kSceneReplies);
        SendFromDriver(Message(bytes, bytes.size() > ParamMsg::kLength), &replies);
        return replies.Bytes();
    }

    // Dereferences the result without a check, so n must be a number that has a slot; the tests do
    // not call it with 300 or above.
    cNVData& Slot(UWORD n) { return *mScenes->GetScene(n); }

    cSceneManagerRecipient* mScenes = nullptr;
};

// The steps build on each other: slot 5 is stored, renamed, pulled, recalled and deleted, while
// slot 9 serves first as the next stored scene and then as the last one.
TEST_F(SceneResponderTest, SlotLifeCycle)
{
    Live().mChannels[10].mMixerValue = 0x4321;

    // Store into an empty slot: the live state under the slot's default name.
    EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamStoreRequest, 5)),
              (std::vector<Bytes>{Reply(PARAM_SCENEMANAGER_STORE, 5, 0x60)}));
    EXPECT_TRUE(Slot(5).IsValid());
    // The default name counts from one, so slot 5 is called Scene 6.
    EXPECT_EQ(Slot(5).GetSceneName(), "Scene 6");
    EXPECT_EQ(Slot(5).mData.mHeader.mFields.mMarker, 161u);
    EXPECT_EQ(Slot(5).mData.mChannels[10].mMixerValue, 0x4321);

    // Rename.
    EXPECT_EQ(Request(SceneRequest(PARAM_SCENEMANAGER_RENAME, 5, 0, "Vocals")),
              (std::vector<Bytes>{Reply(PARAM_SCENEMANAGER_STORE, 5, 0x60)}));
    EXPECT_EQ(Slot(5).GetSceneName(), "Vocals");

    // Filter pull: the slot's recall filter in its serialised form.
    std::memset(&Slot(5).mData.mRecallFilter, 0x21, sizeof(sNVRecallFilter));
    // The filter was filled with a non-zero pattern just before, so a reply with an all-zero
    // payload cannot match.
    const std::vector<Bytes> pulled = Request(SceneRequest(PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST, 5));
    ASSERT_EQ(pulled.size(), 1u);
    Bytes expectedPull = {DEST_SCENEMANAGER, DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY, 5, 0, 0, 0};
    // The serialised filter starts after the seven header bytes; a message of 1403 bytes leaves
    // 1396 for it.
    expectedPull.resize(7 + NVImage::kRecallFilterSize);
    SerialiseRecallFilter(Slot(5).mData.mRecallFilter, expectedPull.data() + 7);
    EXPECT_EQ(pulled[0].size(), 1403u);
    EXPECT_EQ(pulled[0], expectedPull);
    // Clears the pattern again, so that the recall below does not run with it as the slot's
    // filter.
    std::memset(&Slot(5).mData.mRecallFilter, 0, sizeof(sNVRecallFilter));

    // Recall: the slot merged into the live record, the scene notice, the current scene, and with bit
    // 0x10 the next stored slot after it.
    Live().mChannels[10].mMixerValue = 0;
    // Slot 9 is stored after the live mixer value was set to 0, so the 0x4321 expected after the
    // recall must come from slot 5.
    Request(SceneRequest(cSceneManagerResponder::kParamStoreRequest, 9));
    EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamRecallRequest, 5, 0x10)),
              (std::vector<Bytes>{SceneNotice(), Reply(PARAM_SCENEMANAGER_CURRENT_SCENE, 5, 0),
                                  Reply(PARAM_SCENEMANAGER_NEXT_SCENE, 9, 0)}));
    EXPECT_EQ(Live().mChannels[10].mMixerValue, 0x4321);
    EXPECT_EQ(mScenes->GetCurrentSceneIndex(), 5);

    // Delete.
    EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamDeleteRequest, 5)),
              (std::vector<Bytes>{Reply(PARAM_SCENEMANAGER_CLEAR, 5, 0x20)}));
    EXPECT_FALSE(Slot(5).IsValid());

    // Recall without bit 0x10, and with it but nothing stored after the slot.
    EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamRecallRequest, 9)),
              (std::vector<Bytes>{SceneNotice(), Reply(PARAM_SCENEMANAGER_CURRENT_SCENE, 9, 0)}));
    // With no stored scene after slot 9 the next-scene reply is left out altogether, so the list
    // equals the one without the flag.
    EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamRecallRequest, 9, 0x10)),
              (std::vector<Bytes>{SceneNotice(), Reply(PARAM_SCENEMANAGER_CURRENT_SCENE, 9, 0)}));
}

TEST_F(SceneResponderTest, StoringOverAStoredSceneKeepsItsNameAndFilter)
{
    mSystem->GetNVData()->InitialiseEmptyRecord();
    // The reference is taken before the store and read after it, so the checks rely on the store
    // filling the slot in place.
    cNVData& slot = Slot(3);
    slot.SetValid(true);
    slot.SetName("Keep me");
    std::memset(&slot.mData.mRecallFilter, 0x5A, sizeof(sNVRecallFilter));
    slot.mData.mHeader.mFields.mHasFilter = 1;
    // Gives the live record a value the slot lacks: the trim must arrive from the live state while
    // name and filter stay the slot's own.
    Live().mChannels[0].mTrim = 0x1111;

    EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamStoreRequest, 3)),
              (std::vector<Bytes>{Reply(PARAM_SCENEMANAGER_STORE, 3, 0x60)}));
    EXPECT_EQ(slot.GetSceneName(), "Keep me");
    EXPECT_EQ(slot.mData.mHeader.mFields.mHasFilter, 1);
    EXPECT_EQ(reinterpret_cast<const UBYTE*>(&slot.mData.mRecallFilter)[100], 0x5A);
    EXPECT_EQ(slot.mData.mChannels[0].mTrim, 0x1111);
    // The slot's image is the stored state.
    UBYTE image[NVImage::kImageSize];
    slot.CopyImage(image);
    // Reads the trim back through the serialised image, so the check covers CopyImage as well as
    // the slot's mData.
    const sNVData fromImage = NVDataFromImage(image);
    EXPECT_EQ(fromImage.mChannels[0].mTrim, 0x1111);
}

TEST_F(SceneResponderTest, RenameForms)
{
    struct Case {
        const char* name;
        UWORD slot;
        std::string text;
        bool storedBefore;
        Bytes reply;
        std::string expectedName;
    };
    // The first case sends no text, which still counts as a rename and leaves an empty name. The
    // second sends nineteen letters and keeps those up to P. For 300 (0x12C) the reply carries
    // 0x2C, which is 44, and 0x01 | 0x40 = 0x41; bit 0x20, set for the slots that exist, is
    // missing.
    const Case cases[] = {
        {"exactly seven bytes", 1, "", true, Reply(PARAM_SCENEMANAGER_STORE, 1, 0x60), ""},
        {"cut to sixteen", 1, "ABCDEFGHIJKLMNOPQRS", true, Reply(PARAM_SCENEMANAGER_STORE, 1, 0x60),
         "ABCDEFGHIJKLMNOP"},
        {"an empty slot is stored first", 2, "New", false, Reply(PARAM_SCENEMANAGER_STORE, 2, 0x60), "New"},
        {"scene 300", 300, "X", false, Reply(PARAM_SCENEMANAGER_STORE, 44, 0x41), ""},
    };
    for (const Case& c : cases) {
        // Scene 300 has no slot to prepare, and Slot would dereference a null pointer.
        if (c.slot < 300)
            Slot(c.slot).SetValid(c.storedBefore);
        LogCapture log;
        EXPECT_EQ(Request(SceneRequest(PARAM_SCENEMANAGER_RENAME, c.slot, 0, c.text)), std::vector<Bytes>{c.reply})
            << c.name;
        if (c.slot < 300) {
            EXPECT_TRUE(Slot(c.slot).IsValid()) << c.name;
            EXPECT_EQ(Slot(c.slot).GetSceneName(), c.expectedName) << c.name;
        } else {
            EXPECT_TRUE(log.Contains("PARAM_SCENEMANAGER_RENAME Scene == nullptr @ SceneNumber = 300")) << c.name;
        }
    }
}

TEST_F(SceneResponderTest, SceneNumbersPastTheSlots)
{
    // 4095 is the largest number the twelve bits of a request can carry.
    for (UWORD number : {UWORD(300), UWORD(4095)}) {
        const std::vector<UBYTE> before = LiveImage();
        LogCapture log;
        EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamRecallRequest, number, 0x10)),
                  std::vector<Bytes>{})
            << number;
        EXPECT_EQ(LiveImage(), before) << number;
        EXPECT_TRUE(log.Contains(QString("PARAM_SCENEMANAGER_RECALL Scene == nullptr @ SceneNumber = %1").arg(number)))
            << number;

        // 300 splits into 0x2C and 0x01, 4095 into 0xFF and 0x0F, so the store replies end in 0x41
        // and 0x4F. Store and delete still answer, without bit 0x20; recall and filter pull stay
        // silent and only log.
        const UBYTE low = UBYTE(number), high = UBYTE(number >> 8);
        EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamStoreRequest, number)),
                  (std::vector<Bytes>{Reply(PARAM_SCENEMANAGER_STORE, low, UBYTE(high | 0x40))}));
        EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamDeleteRequest, number)),
                  (std::vector<Bytes>{Reply(PARAM_SCENEMANAGER_CLEAR, low, high)}));
        EXPECT_EQ(Request(SceneRequest(PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST, number)), std::vector<Bytes>{});
        EXPECT_TRUE(log.Contains(QString("StoreNv(%1) No scene found").arg(number)));
        EXPECT_TRUE(log.Contains(
            QString("PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST Scene == nullptr @ SceneNumber = %1").arg(number)));
    }
}

TEST_F(SceneResponderTest, StatusCarriesAllFourWords)
{
    Slot(4).SetValid(true);
    Slot(8).SetValid(true);
    const std::vector<Bytes> replies = Request(SceneRequest(cSceneManagerResponder::kParamStatusRequest, 0));
    // Seven header bytes, then four words with the low byte first. The first word is 4, the lower
    // of the two stored slots, and the other three are 0xFFFF, for no scene or cue.
    const Bytes expected = {2,    2,   PARAM_SCENEMANAGER_STATUS_PULL_REPLY, 0, 0, 0, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFF};
    EXPECT_EQ(replies, std::vector<Bytes>{expected});
    EXPECT_EQ(mScenes->GetCurrentSceneIndex(), 4);
    EXPECT_EQ(mScenes->GetNextSceneIndex(), 0xFFFF);
    EXPECT_EQ(mScenes->GetNextCueIndex(), 0xFFFF);

    Slot(4).SetValid(false);
    Slot(8).SetValid(false);
    // Byte 7 is the low byte of the first word. It turns to 0xFF once neither slot is valid, so
    // the answer follows the slots and not the index reported before.
    EXPECT_EQ(Request(SceneRequest(cSceneManagerResponder::kParamStatusRequest, 0))[0][7], 0xFF);
}

TEST_F(SceneResponderTest, CurrentSceneQueryIsEchoed)
{
    Bytes request = SceneRequest(PARAM_SCENEMANAGER_NEXT_SCENE, 0);
    request[3] = 9;
    request[4] = 1;
    request[5] = 7;
    // Bytes 3 and 4 come back unchanged although the test stores no scene, while the 7 in byte 5
    // is answered as 0.
    EXPECT_EQ(Request(request), (std::vector<Bytes>{Reply(PARAM_SCENEMANAGER_NEXT_SCENE, 9, 1)}));
}

TEST_F(SceneResponderTest, InitialiseLoadsTheDefaultsOfTheCarriedBoxID)
{
    // What a reset to the defaults of a variant and box id makes of the live record: the defaults, then
    // the recipients' repairs on the two show notices.
    const cNVData start(*mSystem->GetNVData());
    // Starts from the same saved record each time, so one result does not depend on the call
    // before it. The lock is held over the reset, both notices and the reading of the image.
    const auto resetImage = [&](std::uint32_t variant, std::uint32_t boxID) {
        *mSystem->GetNVData() = start;
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetNVData()->InitialiseDefaults(variant, boxID);
        mSystem->BroadcastNVUpdate(1, NV_UPDATE_SHOW);
        mSystem->BroadcastNVUpdate(2, NV_UPDATE_SHOW);
        return LiveImage();
    };
    // Shows that box id and variant each change the image; otherwise the comparisons below could
    // pass with the wrong defaults loaded.
    ASSERT_NE(resetImage(1, BOXID_DESK_C2), resetImage(1, BOXID_DESK_C3));
    ASSERT_NE(resetImage(0, BOXID_DESK_C1), resetImage(1, BOXID_DESK_C1));

    struct Case {
        const char* name;
        std::uint32_t carried;
        Bytes bytes3to6;
        std::uint32_t variant;
        std::uint32_t boxID;
    };
    // When the reserved field carries a box id, the first value byte gives the variant. When it is
    // 0, the value bytes hold the box id and the variant is 0.
    const Case cases[] = {
        {"reset driver, monitor role, KX2+", BOXID_DESK_C2, {1, 0, 0, 0}, 1, BOXID_DESK_C2},
        {"reset driver, standard role, KX1+", BOXID_DESK_C1, {0, 0, 0, 0}, 0, BOXID_DESK_C1},
        {"box id in the message", 0, {BOXID_DESK_C1, 0, 0, 0}, 0, BOXID_DESK_C1},
    };
    for (const Case& c : cases) {
        // Must come before the request, because working out the expected image overwrites the live
        // record; the next line then restores it.
        const std::vector<UBYTE> expected = resetImage(c.variant, c.boxID);
        *mSystem->GetNVData() = start;
        Bytes bytes = SceneRequest(cSceneManagerResponder::kParamInitialise, 0);
        for (std::size_t i = 0; i < c.bytes3to6.size(); ++i)
            bytes[ParamMsg::kValue32 + i] = c.bytes3to6[i];
        cCMNetMessage message = Message(bytes);
        message.SetReserved(c.carried);
        ReplyRecorder replies(kSceneReplies);
        SendFromDriver(message, &replies);
        EXPECT_EQ(LiveImage(), expected) << c.name;
        EXPECT_EQ(replies.Bytes(), std::vector<Bytes>{SceneNotice()}) << c.name;
    }
}

TEST_F(SceneResponderTest, AnalyserStatusForAnalysersZeroAndOne)
{
    Live().mRTA.mEntries[0].mStatus[0] = 0x11;
    Live().mRTA.mEntries[0].mStatus[1] = 0x22;
    Live().mRTA.mEntries[1].mStatus[0] = 0x33;
    Live().mRTA.mEntries[1].mStatus[1] = 0x44;
    // The two status values are crossed in the reply: byte 4 carries mStatus[1] and byte 5
    // mStatus[0], so analyser 0 answers 0x22, 0x11.
    const std::pair<UBYTE, std::vector<Bytes>> cases[] = {
        {0, {{DEST_RTA, DEST_RTA, PARAM_RTA_STATUS, 0, 0x22, 0x11, 0}}},
        {1, {{DEST_RTA, DEST_RTA, PARAM_RTA_STATUS, 1, 0x44, 0x33, 0}}},
        {2, {}},
    };
    for (const auto& [index, expected] : cases) {
        ReplyRecorder replies({{DEST_RTA, PARAM_RTA_STATUS}});
        LogCapture log;
        SendFromDriver(DEST_RTA, PARAM_RTA_STATUS_REQUEST, index, 0, 0, &replies);
        EXPECT_EQ(replies.Bytes(), expected) << int(index);
        // The log line is wanted for index 2 and must be absent for 0 and 1.
        EXPECT_EQ(log.Contains("cRTARecipient::GetRTAStatus() - Out of range: RTAIndex:2 "), index == 2);
    }
    EXPECT_EQ(Live().mRTA.mEntries[1].mStatus[0], 0x33);
    EXPECT_EQ(Live().mRTA.mEntries[1].mStatus[1], 0x44);
}
