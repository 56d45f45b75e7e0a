// Show and scene recall through the real system: the update notices every destination sees, the refusals
// that leave the live record alone, and what the real recipients repair on the notices.
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "ChannelConfigTable.h"
#include "GangManagerRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "RecordUpgrade.h"
#include "Recorders.h"
#include "ReferenceRecord.h"
#include "SceneFilterItems.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two destinations are recorded so that the tests can see the order of delivery: for each notice
// the first must be told before the second.
constexpr UBYTE kFirstRecorder = DEST_FADERSSCREEN;
constexpr UBYTE kSecondRecorder = DEST_EVALSCREEN;

// Records every update notice as "name:kind:type".
class NoticeRecorder : public cCMNetRecipient
{
public:
    // Both recorders write to the one log passed in, and the name tells their entries apart. That
    // shared log is what makes the order between destinations visible.
    NoticeRecorder(cNVDataBase* record, EventLog& log, std::string name)
        : cCMNetRecipient(record, 1, 1), mLog(log), mName(std::move(name))
    {
    }
    // A notice is 7 bytes of type 0: two zero bytes, the kind at byte 2 and the update type as a
    // 32-bit word from byte 3. Kind 1 with type 2 is logged by recorder A as "A:1:2".
    void NVUpdated(cCMNetMessage& notice) override
    {
        // The ASSERT checks return from this method, so a notice of the wrong type or length is
        // never logged and also shows up as a gap in the expected events.
        ASSERT_EQ(notice.mType, 0);
        ASSERT_EQ(notice.GetLength(), 7u);
        EXPECT_EQ(notice.At(0), 0);
        EXPECT_EQ(notice.At(1), 0);
        const ULONG type = notice.Word32At(3);
        mLog.Add(mName + ":" + std::to_string(notice.At(2)) + ":" + std::to_string(type));
    }

private:
    EventLog& mLog;
    std::string mName;
};

// The real system with one method replaced: the outcome of a recall is kept as "true:" or "false:"
// plus its text, so that tests can compare it.
class RecallSystem : public cCMNet2System
{
public:
    using cCMNet2System::cCMNet2System;
    void RecallResult(bool ok, const char* text) override
    {
        mResults.push_back((ok ? "true:" : "false:") + std::string(text));
    }
    std::vector<std::string> mResults;
};

// Builds a record with every byte set to the fill, then repairs the fields that would steer a
// recall. The version holds the major number in its low byte and the minor in the next, so 0x0301
// is 1.3.
std::unique_ptr<sNVData> Record(UBYTE fill, std::uint32_t version = kCurrentDataVersion)
{
    auto record = std::make_unique<sNVData>();
    std::memset(record.get(), fill, sizeof *record);
    record->mHeader.mFields.mVersion = version;
    record->mHeader.mFields.mWord8 = kCurrentHeaderWord8;
    // Set bits in the filters hold settings back from a recall, so a fill pattern left in them
    // would make the outcome of the tests depend on the fill value.
    std::memset(&record->mSceneFilter, 0, sizeof record->mSceneFilter);
    std::memset(&record->mRecallFilter, 0, sizeof record->mRecallFilter);
    for (sNVChannel& channel : record->mChannels) {
        channel.mFlags = 0;
        // Zero is a real gang number, so even a record filled with zeros needs kNoGang written
        // here, or all channels would sit in gang 0.
        channel.mGang = kNoGang;
    }
    return record;
}

// Validity is a flag of the holder, not part of the copied data, so it is set explicitly. Passing
// false gives a scene that is refused whatever its contents.
std::unique_ptr<cNVData> Scene(const sNVData& data, bool valid = true)
{
    auto scene = std::make_unique<cNVData>();
    scene->mData = data;
    scene->SetValid(valid);
    return scene;
}

void SetSentinels(sNVData& r)
{
    std::uint32_t* fields[] = {&r.mSentinel1,  &r.mSentinel2,  &r.mSentinel3,  &r.mSentinel4, &r.mSentinel5,
                               &r.mSentinel6,  &r.mSentinel7,  &r.mSentinel8,  &r.mSentinel9, &r.mSentinel10,
                               &r.mSentinel11, &r.mSentinel12, &r.mSentinel13, &r.mSentinel14};
    // Sentinels are numbered from 1 while the array starts at 0, hence n - 1. The list must name
    // as many fields as kNumSentinels, in order, or a field gets its neighbour's value.
    for (std::size_t n = 1; n <= NVImage::kNumSentinels; ++n)
        *fields[n - 1] = NVImage::SentinelValue(n);
}

// The image the console or a show file would hold for the record.
std::vector<UBYTE> ImageOf(const sNVData& data)
{
    // The sentinels go in before SerialiseScene, because the image is made from the record as it
    // stands at that call. The caller's record is not touched.
    auto holder = std::make_unique<cNVData>();
    holder->mData = data;
    SetSentinels(holder->mData);
    holder->SerialiseScene();
    std::vector<UBYTE> image(NVImage::kImageSize);
    holder->CopyImage(image.data());
    return image;
}

std::uint32_t StoredCRC(const std::vector<UBYTE>& image)
{
    std::uint32_t crc = 0;
    // The checksum is copied out as bytes because the image is a plain byte buffer and gives no
    // promise of alignment for a 32-bit read.
    std::memcpy(&crc, image.data() + NVImage::kCRCOffset, 4);
    return crc;
}

void StoreCRC(std::vector<UBYTE>& image, std::uint32_t crc)
{
    std::memcpy(image.data() + NVImage::kCRCOffset, &crc, 4);
}

// Publishes a fresh system with two notice recorders for each test and keeps a copy of the live
// record as it was at the start.
class RecallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetChannelConfigTable();
        mSystem = new RecallSystem(new cNVData(), new cBoxInfo());
        SetCMNet2System(mSystem);
        // Held to the end of SetUp, so the recorders are installed and the copy for LiveUnchanged
        // is taken under one lock.
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetRecipient(kFirstRecorder, new NoticeRecorder(mSystem->GetNVData(), mNotices, "A"));
        mSystem->SetRecipient(kSecondRecorder, new NoticeRecorder(mSystem->GetNVData(), mNotices, "B"));
        *mBefore = Live();
    }

    void TearDown() override
    {
        // The global pointer is cleared before the system is deleted, so nothing that asks for the
        // system can be handed a destroyed one.
        SetCMNet2System(nullptr);
        delete mSystem;
        ResetChannelConfigTable();
    }

    sNVData& Live() { return mSystem->GetNVData()->mData; }
    // Compares the whole record, padding included, with the copy from SetUp. A test that edits the
    // live record itself cannot use it afterwards.
    bool LiveUnchanged() { return std::memcmp(&Live(), mBefore.get(), sizeof(sNVData)) == 0; }

    // Hands the raw image to RecallShow with NVDataFromImage as its converter, so a failure may
    // come from the checksum, the conversion or the version check. The data lock is held
    // throughout.
    bool RecallImage(const std::vector<UBYTE>& image, bool withPowerOn)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return mSystem->RecallShow(reinterpret_cast<const char*>(image.data()), NVDataFromImage, withPowerOn);
    }

    RecallSystem* mSystem = nullptr;
    EventLog mNotices;
    std::unique_ptr<sNVData> mBefore = std::make_unique<sNVData>();
};

using Notices = std::vector<std::string>;

TEST_F(RecallTest, AShowRecallInstallsTheRecordAndTellsEveryDestinationInOrder)
{
    struct sCase {
        bool mWithPowerOn;
        Notices mNotices;
    };
    // Each kind goes to both destinations before the next kind starts. Power-on only adds a round
    // of 0:0 in front; the two rounds after it are the same in both cases.
    const sCase cases[] = {
        {false, {"A:1:1", "B:1:1", "A:2:1", "B:2:1"}},
        {true, {"A:0:0", "B:0:0", "A:1:1", "B:1:1", "A:2:1", "B:2:1"}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mWithPowerOn ? "with power-on" : "without power-on");
        mNotices.Clear();
        auto show = Record(0);
        // The two rounds use different trims, so the second cannot pass on what the first left in
        // the live record.
        show->mChannels[3].mTrim = c.mWithPowerOn ? 0x3131 : 0x3232;
        std::memcpy(show->mDCAs[2].mName, "Vocals", 6);
        bool ok;
        {
            QMutexLocker lock(&mSystem->DataLock());
            ok = mSystem->RecallShow(*show, c.mWithPowerOn);
        }
        EXPECT_TRUE(ok);
        EXPECT_EQ(mNotices.Events(), c.mNotices);
        EXPECT_EQ(Live().mChannels[3].mTrim, show->mChannels[3].mTrim);
        EXPECT_EQ(0, std::memcmp(Live().mDCAs[2].mName, "Vocals", 6));
        EXPECT_EQ(Live().mHeader.mFields.mVersion, kCurrentDataVersion);
        // A show recall reports through its return value only. RecallResult is called for scenes,
        // as the scene tests below show.
        EXPECT_TRUE(mSystem->mResults.empty());
    }
}

TEST_F(RecallTest, AnOldShowGetsItsPostImportFixUp)
{
    auto show = Record(0x33, 0x0301); // 1.3
    // The channel is put in gang 2 and every other byte is 0x33, so each value checked below can
    // only come from the fix-up: the gang is dropped, the name is cut at byte 6 and the first cue
    // gets a number.
    show->mChannels[7].mGang = 2;
    {
        QMutexLocker lock(&mSystem->DataLock());
        ASSERT_TRUE(mSystem->RecallShow(*show, false));
    }
    EXPECT_EQ(Live().mHeader.mFields.mVersion, kCurrentDataVersion);
    EXPECT_EQ(Live().mChannels[7].mGang, kNoGang);
    EXPECT_EQ(Live().mChannels[7].mName[6], 0);
    EXPECT_EQ(Live().mCueList[0].CueNumber, 65536u);
}

TEST_F(RecallTest, AShowImageIsConvertedAndRecalled)
{
    auto show = Record(0x34);
    show->mChannels[3].mTrim = 0x4321;
    const std::vector<UBYTE> image = ImageOf(*show);
    EXPECT_TRUE(RecallImage(image, true));
    EXPECT_EQ(Live().mChannels[3].mTrim, 0x4321);
    EXPECT_EQ(mNotices.Events(), (Notices{"A:0:0", "B:0:0", "A:1:1", "B:1:1", "A:2:1", "B:2:1"}));
}

TEST_F(RecallTest, AFactoryDefaultShowComesBackAsItWasSaved)
{
    const std::unique_ptr<cNVData> show = BuildReferenceRecord(BOXID_DESK_C3);
    ASSERT_TRUE(show->IsValid());
    std::vector<UBYTE> image(NVImage::kImageSize);
    show->CopyImage(image.data());
    EXPECT_TRUE(RecallImage(image, false));
    // The whole record must match, so neither the conversion nor the recipients' repairs on the
    // notices may alter one byte of a factory default show.
    EXPECT_EQ(0, std::memcmp(&Live(), &show->mData, sizeof(sNVData)));
    EXPECT_EQ(mNotices.Events(), (Notices{"A:1:1", "B:1:1", "A:2:1", "B:2:1"}));
}

TEST_F(RecallTest, AnOpenSceneRecallBringsTheSceneExceptWhatTheUserProtects)
{
    const std::unique_ptr<cNVData> show = BuildReferenceRecord(BOXID_DESK_C3);
    {
        QMutexLocker lock(&mSystem->DataLock());
        ASSERT_TRUE(mSystem->RecallShow(show->mData, false));
    }
    // The user protects the input faders (item 7) through the scene filter destination.
    const UBYTE setItem7[] = {DEST_SCENEFILTER, DEST_SCENEFILTER, 13, 0, 0, 7, 1};
    cCMNetMessage message(setItem7, sizeof setItem7, MV_MT_PARAM);
    mSystem->SendLocalMessage(message, nullptr);

    // The scene starts as a copy of the show now live. Each XOR with a nonzero mask is certain to
    // change its value whatever the default is, so exactly six settings differ.
    auto scene = std::make_unique<cNVData>(*show);
    sNVData& changed = scene->mData;
    changed.mChannels[5].mTrim ^= 0x0101;
    changed.mChannels[5].mMixerValue ^= 0x0404;
    changed.mMixSends[5][10].mLevel ^= 0x2020;
    changed.mDCAs[3].mLevel ^= 0x1111;
    changed.mFXUnits[2].mParams[0] ^= 0x0F0F;
    changed.mSoftKeys[1].mValue ^= 0x0001;
    // Drops the notices of the show recall above, so that only those of the scene are compared.
    mNotices.Clear();
    {
        QMutexLocker lock(&mSystem->DataLock());
        ASSERT_TRUE(mSystem->RecallScene(scene.get()));
    }

    // The result should be the scene with two exceptions: the scene filter stays the live one,
    // with item 7 set, and channel 5 keeps its old mixer value because that item protects it. Its
    // trim is not covered and must change.
    auto expected = std::make_unique<sNVData>(changed);
    expected->mSceneFilter = Live().mSceneFilter;
    expected->mChannels[5].mMixerValue = show->mData.mChannels[5].mMixerValue;
    EXPECT_EQ(IsFilterItemSet(Live().mSceneFilter, 7), 1);
    EXPECT_EQ(Live().mChannels[5].mTrim, changed.mChannels[5].mTrim);
    EXPECT_EQ(0, std::memcmp(&Live(), expected.get(), sizeof(sNVData)));
    EXPECT_EQ(mNotices.Events(), (Notices{"A:1:2", "B:1:2", "A:3:2", "B:3:2"}));
}

TEST_F(RecallTest, RefusedShowImagesChangeNothing)
{
    const std::vector<UBYTE> good = ImageOf(*Record(0x35));

    // Flips one bit of the stored checksum and leaves the data intact, so nothing but the checksum
    // test can refuse this image.
    std::vector<UBYTE> badCRC = good;
    StoreCRC(badCRC, StoredCRC(good) ^ 0x00010000);

    // Neither layout's sentinels, but the checksum from byte 20 matches: nothing converts.
    std::vector<UBYTE> noLayout(NVImage::kImageSize, 0x5A);
    StoreCRC(noLayout, cNVDataBase::CalcSceneCRC(noLayout.data(), 20));

    // The image is sound in every other way: sentinels and checksum are right, and only version
    // 2.1 stands against it.
    const std::vector<UBYTE> newer = ImageOf(*Record(0x36, 0x0102)); // 2.1

    char expected[32], found[32];
    // The expected figure is computed from byte 516 on, unlike the image without a layout above,
    // whose checksum starts at byte 20. The log must quote both figures in this exact form.
    std::snprintf(expected, sizeof expected, "Expected CRC: %08X", cNVDataBase::CalcSceneCRC(badCRC.data(), 516));
    std::snprintf(found, sizeof found, "Found CRC:    %08X", StoredCRC(badCRC));
    const std::string rule(74, '=');

    struct sCase {
        const char* mName;
        const std::vector<UBYTE>* mImage;
        QStringList mLog;
    };
    const sCase cases[] = {
        {"checksum off by one bit",
         &badCRC,
         {"RecallShow CRC Fail!", "Sizeof sNVData: 100136", "SCENE_CRC: 32767", expected, found}},
        {"no layout", &noLayout, {"RecallShow Image holds no valid state record, SHOW NOT LOADED"}},
        {"incompatible version",
         &newer,
         {QString::fromStdString(rule),
          "cCMNet2SystemBase::RecallShow() INCOMPATIBLE SHOW VERSION!!!, SHOW NOT LOADED  ",
          QString::fromStdString(rule)}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        LogCapture log;
        // Power-on is requested in each case, so the empty notice list also shows that the first
        // notice is held back until the image has been accepted.
        EXPECT_FALSE(RecallImage(*c.mImage, true));
        // Looks for each line among all that was logged, since other lines may stand between them.
        // The test of the refused record below compares the full log instead.
        for (const QString& line : c.mLog)
            EXPECT_TRUE(log.Texts().contains(line)) << line.toStdString() << "\nin\n"
                                                    << log.Texts().join("\n").toStdString();
        EXPECT_TRUE(LiveUnchanged());
        EXPECT_TRUE(mNotices.Events().empty());
    }
}

TEST_F(RecallTest, AnIncompatibleShowRecordIsRefusedBetweenTwoRules)
{
    LogCapture log;
    // Here the record goes in directly, without image or conversion, so only the version check is
    // in play. 0x0003 reads as 3.0.
    const auto show = Record(0x37, 0x0003); // 3.0
    {
        QMutexLocker lock(&mSystem->DataLock());
        EXPECT_FALSE(mSystem->RecallShow(*show, true));
    }
    const QString rule(74, '=');
    EXPECT_EQ(
        log.Texts(),
        (QStringList{rule, "cCMNet2SystemBase::RecallShow() INCOMPATIBLE SHOW VERSION!!!, SHOW NOT LOADED  ", rule}));
    EXPECT_TRUE(LiveUnchanged());
    EXPECT_TRUE(mNotices.Events().empty());
}

TEST_F(RecallTest, ASceneRecallMergesAndReportsOk)
{
    auto data = Record(0);
    data->mChannels[5].mTrim = 0x1234;
    const auto scene = Scene(*data);
    bool ok;
    {
        QMutexLocker lock(&mSystem->DataLock());
        ok = mSystem->RecallScene(scene.get());
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(Live().mChannels[5].mTrim, 0x1234);
    // A scene sends kinds 1 and 3 with type 2, where a show sends kinds 1 and 2 with type 1. It
    // also reports its outcome through RecallResult.
    EXPECT_EQ(mNotices.Events(), (Notices{"A:1:2", "B:1:2", "A:3:2", "B:3:2"}));
    EXPECT_EQ(mSystem->mResults, (std::vector<std::string>{"true:Ok"}));
}

TEST_F(RecallTest, RefusedScenesChangeNothing)
{
    const auto invalid = Scene(*Record(0x41), false);
    auto newerData = Record(0x42, 0x0102); // 2.1
    const auto newer = Scene(*newerData);
    struct sCase {
        const char* mName;
        const cNVDataBase* mScene;
        QString mLog;
        std::string mResult;
    };
    // A null scene is refused with the same log line and result as one marked invalid; a version
    // that is too new has its own. Each refusal is reported once.
    const sCase cases[] = {
        {"no scene", nullptr, "RecallScene Scene->IsValid() -> false", "false:Invalid Scene"},
        {"invalid scene", invalid.get(), "RecallScene Scene->IsValid() -> false", "false:Invalid Scene"},
        {"newer version", newer.get(), "RecallScene Version Check Fail!", "false:Failed Version Check"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Results pile up in the system over the rounds, so they are cleared for each case. The
        // live record is not restored: it must stay as it was through all three.
        mSystem->mResults.clear();
        LogCapture log;
        bool ok;
        {
            QMutexLocker lock(&mSystem->DataLock());
            ok = mSystem->RecallScene(c.mScene);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(log.Texts(), QStringList{c.mLog});
        EXPECT_EQ(mSystem->mResults, std::vector<std::string>{c.mResult});
        EXPECT_TRUE(LiveUnchanged());
        EXPECT_TRUE(mNotices.Events().empty());
    }
}

TEST_F(RecallTest, NoticesOnlyUpToKindElevenAndTheirTypeNames)
{
    mSystem->BroadcastNVUpdate(12, NV_UPDATE_SHOW);
    mSystem->BroadcastNVUpdate(255, NV_UPDATE_SHOW);
    EXPECT_TRUE(mNotices.Events().empty());
    // 11 is the highest kind passed on. The type uses all four bytes, and 0x12345678 arriving as
    // 305419896 shows that none is lost or swapped on the way.
    mSystem->BroadcastNVUpdate(11, 0x12345678);
    EXPECT_EQ(mNotices.Events(), (Notices{"A:11:305419896", "B:11:305419896"}));

    // The four known types and two beyond them: the first unknown value and the largest, which
    // must both fall back to the same text.
    const std::pair<ULONG, const char*> names[] = {
        {0, "NV_UPDATE_POWERON"},     {1, "NV_UPDATE_SHOW"},          {2, "NV_UPDATE_SCENE"},
        {3, "NV_UPDATE_MIXERCONFIG"}, {4, "NV_UPDATE ...Unexpected"}, {0xFFFFFFFF, "NV_UPDATE ...Unexpected"},
    };
    for (const auto& [type, name] : names)
        EXPECT_STREQ(cCMNet2SystemBase::NVUpdateTypeName(type), name) << type;
}

// Answers a notice of kind 1 with a notice of kind 5 from inside its own NVUpdated.
class NestingRecorder : public NoticeRecorder
{
public:
    using NoticeRecorder::NoticeRecorder;
    void NVUpdated(cCMNetMessage& notice) override
    {
        NoticeRecorder::NVUpdated(notice);
        // Only kind 1 is answered, so the notice of kind 5 that comes back to this recorder ends
        // the nesting after one level.
        if (notice.At(2) == 1)
            GetCMNet2System()->BroadcastNVUpdate(5, NV_UPDATE_MIXERCONFIG);
    }
};

TEST_F(RecallTest, ANoticeSentFromInsideANoticeLeavesTheOuterOneIntact)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        // The nesting recorder takes the first destination, so the inner notice goes out while the
        // second destination is still waiting for the outer one.
        mSystem->SetRecipient(kFirstRecorder, new NestingRecorder(mSystem->GetNVData(), mNotices, "A"));
    }
    mSystem->BroadcastNVUpdate(1, NV_UPDATE_SCENE);
    // A logs 1:2 and sends 5:3, which reaches A and B, and only then does B get the outer notice.
    // It must still read 1:2; if both notices shared one buffer, B would see the inner values.
    EXPECT_EQ(mNotices.Events(), (Notices{"A:1:2", "A:5:3", "B:5:3", "B:1:2"}));
}

TEST_F(RecallTest, TheRouterClearsImpossibleRoutesAfterARecall)
{
    auto data = Record(0);
    data->mRoutingTables.mLocal[0] = {200, 1, 1}; // local socket 200 does not exist
    const auto scene = Scene(*data);
    QMutexLocker lock(&mSystem->DataLock());
    ASSERT_TRUE(mSystem->RecallScene(scene.get()));
    const sNVRouting& route = Live().mRoutingTables.mLocal[0];
    // The router resets type and index but leaves the flags.
    EXPECT_EQ(route.mType, 0);
    EXPECT_EQ(route.mIndex, 0);
    EXPECT_EQ(route.mFlags, 1) << "the scene's route was recalled before the router cleared it";
}

TEST_F(RecallTest, GangMembersWhoseProtectedSettingsDifferLeaveTheGangTheRestFollowTheFirst)
{
    constexpr std::uint32_t kFollowComp = 1u << GANG_FOLLOW_COMP;
    // Zero means gang 0, so the empty live record would start with every channel in it. Clearing
    // them first leaves only the scene's four members.
    for (sNVChannel& channel : Live().mChannels)
        channel.mGang = kNoGang;
    auto data = Record(0);
    // Gang 0 is set to follow the compressor alone, so that is the only setting that can decide
    // who stays.
    data->mGangs[0].mBits = kFollowComp;
    for (unsigned c : {0u, 1u, 2u, 3u})
        data->mChannels[c].mGang = 0;
    // Four different types, so a copied value can be traced. After the recall channel 0 has 3,
    // channel 1 keeps its live 9 and leaves, channel 2 gets 3 in place of 5, and channel 3 keeps
    // its live 3 and stays.
    data->mChannels[0].mComp.mType = 3;
    data->mChannels[1].mComp.mType = 4;
    data->mChannels[2].mComp.mType = 5;
    data->mChannels[3].mComp.mType = 6;
    // Channels 1 and 3 keep their live compressors; only channel 3's matches the first member's.
    data->mRecallFilter.mChannelWords[1] = std::uint64_t{1} << 31;
    data->mRecallFilter.mChannelWords[3] = std::uint64_t{1} << 31;
    Live().mChannels[1].mComp.mType = 9;
    Live().mChannels[3].mComp.mType = 3;
    const auto scene = Scene(*data);

    QMutexLocker lock(&mSystem->DataLock());
    ASSERT_TRUE(mSystem->RecallScene(scene.get()));
    EXPECT_EQ(Live().mChannels[1].mGang, kNoGang);
    EXPECT_EQ(Live().mChannels[1].mComp.mType, 9);
    EXPECT_EQ(Live().mChannels[2].mComp.mType, 3) << "copied from the first member";
    EXPECT_EQ(Live().mChannels[3].mGang, 0);

    auto* gangs = dynamic_cast<cGangManagerRecipient*>(mSystem->GetRecipient(DEST_GANG_MANAGER));
    ASSERT_NE(gangs, nullptr);
    const sGangSettings& gang = gangs->GetGangs()[0];
    // The manager's own list must agree with the channels: three members in ascending order,
    // closed up where channel 1 left.
    EXPECT_EQ(gang.mCount, 3);
    EXPECT_EQ(gang.mMembers[0], 0);
    EXPECT_EQ(gang.mMembers[1], 2);
    EXPECT_EQ(gang.mMembers[2], 3);
}

} // namespace
