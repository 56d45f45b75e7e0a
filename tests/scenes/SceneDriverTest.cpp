// The scene driver's side of the console's news, on the real recipients: which messages become which
// signals, the pulls it asks for, and the scene manager base's copies.
#include "NVData.h"
#include "NVImageLayout.h"
#include "QtSceneDriver.h"
#include "ReferenceRecord.h"
#include "SceneFilterRecipient.h"
#include "SceneManagerFixture.h"

#include <memory>
#include <string>

namespace {

// Builds a payload that starts with dest twice and then param, so the bytes passed in begin at
// offset 3. A nonzero longLength gives the total size of the message, not the size of a tail: the
// cue data case passes four bytes with 11, so the seven bytes built are followed by four zeros. A
// value under seven would cut bytes off.
cCMNetMessage Message(UBYTE dest, UBYTE param, std::initializer_list<UBYTE> bytes3to6, std::size_t longLength = 0)
{
    Bytes bytes{dest, dest, param};
    bytes.insert(bytes.end(), bytes3to6.begin(), bytes3to6.end());
    if (longLength)
        bytes.resize(longLength, 0);
    return cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, longLength != 0);
}

} // namespace

// Turns the driver's signals into short texts in the order they arrive, so that a test can compare
// a whole sequence at once, including the case where nothing was emitted.
class SceneDriverTest : public SceneManagerFixture
{
protected:
    void SetUp() override
    {
        // Has to run first, because mManager is dereferenced on the next line.
        SceneManagerFixture::SetUp();
        cQtSceneDriver* d = mManager->Driver();
        // Each connected lambda copies this recorder, and with it the fixture pointer, so the
        // connections still work after SetUp returns. They are made without a context object, so
        // Qt calls them directly in the emitting thread.
        const auto record = [this](std::string text) { mSignals.push_back(std::move(text)); };
        QObject::connect(d, &cQtSceneDriver::SceneChanged, [record](int i) { record("scene " + std::to_string(i)); });
        QObject::connect(d, &cQtSceneDriver::SceneFilterChangedSignal,
                         [record](UWORD i, bool in) { record("filter " + std::to_string(i) + (in ? " on" : " off")); });
        QObject::connect(d, &cQtSceneDriver::CueListActiveSignal,
                         [record](UBYTE v) { record("cue list " + std::to_string(v)); });
        QObject::connect(d, &cQtSceneDriver::AutoIncrementSignal,
                         [record](UBYTE v) { record("auto " + std::to_string(v)); });
        QObject::connect(d, &cQtSceneDriver::CueDataUpdated, [record](int c) { record("cue " + std::to_string(c)); });
        QObject::connect(d, &cQtSceneDriver::CachePullCompleteSignal,
                         [record](bool ignore) { record(ignore ? "cache only" : "cache local"); });
        QObject::connect(d, &cQtSceneDriver::CurrentSceneIndexChanged,
                         [record](UWORD i) { record("current " + std::to_string(i)); });
        QObject::connect(d, &cQtSceneDriver::NextSceneChanged, [record](UWORD i, const QString& name) {
            record("next " + std::to_string(i) + " '" + name.toStdString() + "'");
        });
    }
    std::vector<std::string> Heard(const cCMNetMessage& message)
    {
        // Clearing first limits the result to what is emitted while this one message is delivered.
        // The return value is a copy, so the next call does not change it.
        mSignals.clear();
        mConsole->SendFromConsole(message);
        return mSignals;
    }

    std::vector<std::string> mSignals;
};

// The rows run in order against one manager, so they build on each other. The update notice at the
// end expects "cue list 1" and "auto 1", the values that two earlier rows sent, and the checks
// after the loop read the state the whole table has left.
TEST_F(SceneDriverTest, ConsoleNewsBecomeSignals)
{
    // Slots count from zero but the default names count from one, so slot 4 is the "Scene 5"
    // expected below.
    Store(4);
    Bytes status = Request(PARAM_SCENEMANAGER_STATUS_PULL_REPLY);
    // The resize comes before the writes because they reach index 14. Bytes that are not set
    // afterwards stay as in the request or, beyond its length, zero.
    status.resize(15, 0);
    status[7] = 4;                        // current scene
    status[11] = 4;                       // next scene
    status[13] = 0xFF, status[14] = 0xFF; // no next cue
    Bytes filter(23, 0);
    filter[0] = filter[1] = DEST_SCENEFILTER;
    filter[2] = PARAM_SCENEFILTER_UPDATE;
    filter[3] = 4;
    filter[7] = 0xFF; // the first filter items

    struct sCase {
        const char* name;
        cCMNetMessage message;
        std::vector<std::string> heard;
    };
    // The two paste rows differ only in the byte after the parameter: with 15 the index 7 is
    // reported as a scene, with 14 nothing is heard.
    const sCase cases[] = {
        {"scene pasted", Message(DEST_REGISTRY, PARAM_BASE_PASTE, {15, 0, 7, 0}), {"scene 7"}},
        {"another kind pasted", Message(DEST_REGISTRY, PARAM_BASE_PASTE, {14, 0, 7, 0}), {}},
        {"recall filter of scene 4", cCMNetMessage(filter.data(), 23, MV_MT_PARAM, true), {"filter 4 on"}},
        {"cue list on", Message(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_ACTIVE, {1, 0, 0, 0}), {"cue list 1"}},
        {"auto-increment on", Message(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_AUTO_INCREMENT, {1, 0, 0, 0}), {"auto 1"}},
        {"cue data", Message(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_DATA, {12, 0, 0, 0}, 11), {"cue 12"}},
        {"cue list reply",
         Message(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_PULL_REPLY, {0, 0, 0, 0}, 7 + 2400),
         {"cache local"}},
        {"status reply", cCMNetMessage(status.data(), 15, MV_MT_PARAM, true), {"current 4", "next 4 'Scene 5'"}},
        {"update notice",
         Message(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, {2, 0, 0, 0}),
         {"cue list 1", "auto 1", "cache local"}},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(Heard(c.message), c.heard) << c.name;

    EXPECT_EQ(Scene(4)->imageSource(), QStringLiteral("qrc:/FilterIcon"));
    EXPECT_TRUE(mManager->cueListActive());
    EXPECT_TRUE(mManager->autoIncrement());
    // Both names are the same because the status reply gave 4 as the current and as the next
    // scene.
    EXPECT_EQ(mManager->currentScene(), QStringLiteral("Scene 5"));
    EXPECT_EQ(mManager->nextScene(), QStringLiteral("Scene 5"));
    EXPECT_EQ(mManager->Driver()->NextCueIndex(), 0xFFFF);
    EXPECT_TRUE(SentAtNextTick().empty()) << "news are not answered";
}

TEST_F(SceneDriverTest, ThePullsItAsksFor)
{
    // Offline a status refresh pulls the status; the responder reports the first stored scene.
    Store(3);
    mManager->Driver()->RequestStatusRefresh();
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(36)}));
    // Read only after the tick, which carries the request to the responder; slot 3 is then the
    // only stored scene it can report.
    EXPECT_EQ(mManager->currentSceneIndex(), 3);

    // A console's show recall with the value 1 asks for its scene cache again; another value does not.
    SetSession(false);
    EXPECT_TRUE(Heard(Message(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, {0, 0, 0, 0})).empty());
    EXPECT_TRUE(SentAtNextTick().empty());
    // The returned signals are dropped because only the request sent at the next tick matters
    // here.
    Heard(Message(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, {1, 0, 0, 0}));
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(32)}));
    // In a console session the status refresh sends nothing.
    mManager->Driver()->RequestStatusRefresh();
    EXPECT_TRUE(SentAtNextTick().empty());
    // A console's scene recall asks for the status that names the scenes now current and next.
    Heard(Message(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, {0, 0, 0, 0}));
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(36)}));
}

// Valid slot and cue indexes run from 0 to 299: the test accepts 299 and expects 300 and -1 to be
// refused.
TEST_F(SceneDriverTest, TheBaseCopiesSlotsOutAndRefusesIndexesPastThem)
{
    const std::unique_ptr<cNVData> model = BuildReferenceRecord(13);
    model->SetName("Model");
    // Serialising after SetName puts the name into the image. CopyImage then takes those bytes as
    // the reference for the slot's copy.
    model->SerialiseScene();
    std::vector<UBYTE> modelImage(NVImage::kImageSize, 0);
    model->CopyImage(modelImage.data());
    EXPECT_TRUE(mManager->StoreSceneImage(*model, 9));
    sSceneSummary summary;
    // Starts at 1 so that the expected 0 proves the call wrote it.
    UWORD crossFade = 1;
    ASSERT_TRUE(mManager->GetSceneSummary(9, summary, crossFade));
    EXPECT_TRUE(summary.bValid);
    EXPECT_STREQ(summary.Name, "Model");
    EXPECT_EQ(crossFade, 0);
    std::vector<UBYTE> image(NVImage::kImageSize, 0);
    EXPECT_TRUE(mManager->GetSceneImage(image.data(), 9));
    EXPECT_EQ(image, modelImage);

    // Past the slots nothing is read or written.
    std::vector<UBYTE> untouched(16, 0xAB);
    // The start values tell the two outcomes apart: the refused index 300 leaves CueNumber at 1,
    // while index 299 replaces the scene index with 0xFFFF.
    sCueListEntry entry{1, 2};
    EXPECT_FALSE(mManager->GetSceneImage(untouched.data(), 300));
    EXPECT_EQ(untouched, std::vector<UBYTE>(16, 0xAB));
    EXPECT_FALSE(mManager->StoreSceneImage(*model, 300));
    EXPECT_FALSE(mManager->GetSceneSummary(300, summary, crossFade));
    EXPECT_FALSE(mManager->GetSceneSummary(-1, summary, crossFade));
    EXPECT_FALSE(mManager->GetCueListEntry(300, entry));
    EXPECT_EQ(entry.CueNumber, 1u);
    EXPECT_TRUE(mManager->GetCueListEntry(299, entry));
    EXPECT_EQ(entry.SceneIndex, 0xFFFF);

    // An image without sentinels is refused, and the slot keeps the scene it held.
    cNVData blank;
    std::vector<UBYTE> zeros(NVImage::kImageSize, 0);
    EXPECT_FALSE(blank.LoadImage(zeros.data(), false));
    EXPECT_FALSE(mManager->StoreSceneImage(blank, 9));
    ASSERT_TRUE(mManager->GetSceneSummary(9, summary, crossFade));
    EXPECT_TRUE(summary.bValid);

    // Clearing the slots keeps their names.
    Store(0);
    mManager->ClearAllSceneSlots();
    ASSERT_TRUE(mManager->GetSceneSummary(0, summary, crossFade));
    EXPECT_FALSE(summary.bValid);
    EXPECT_STREQ(summary.Name, "Scene 1");

    // A console session's slots hold only the cache: the raw bytes come out, but not as an image.
    Store(1);
    // The scene is stored before the switch to a console session, so the refusal below comes from
    // the session and not from a slot that was never filled.
    SetSession(false);
    EXPECT_FALSE(mManager->GetSceneImage(image.data(), 1));
}
