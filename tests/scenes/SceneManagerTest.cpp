// The scene manager offline over the real scene-manager recipient and responder: the lists, the store,
// rename, delete, recall and cross-fade requests and their answers, the scene range, and bad input.
#include "LogCapture.h"
#include "ProtocolUnits.h"
#include "SceneManagerFixture.h"
#include "SceneMessages.h"

#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <string>

// Sends requests through cSceneManager and follows them out and back: a call queues a message,
// SentAtNextTick sends it and gives its bytes, and offline the responder's answer has already
// changed the lists when that call returns. Other tests play the console's part with
// SendFromConsole and need no tick to see the effect. The fixture's Scene, Cue and ListedCues read
// the manager's own models, so one item tells name, type and fade. Expected messages are written
// as whole byte vectors, which also rules out an extra message.
class SceneManagerTest : public SceneManagerFixture
{
};

TEST_F(SceneManagerTest, ConstructionGivesTheModelsAndTheWholeSceneRange)
{
    // The filtered cue list starts empty because the fixture wrote kNoScene into the cue entries
    // before it built the manager; the full cue list has its 300 rows all the same.
    const struct {
        cMenuModel* model;
        const char* name;
        int count;
    } models[] = {
        {mManager->fullSceneMenuModel(), "SceneMenuModel", 300},
        {mManager->filteredSceneMenuModel(), "FilteredSceneMenuModel", 300},
        {mManager->CueMenuModel(), "CueMenuModel", 300},
        {mManager->filteredCueMenuModel(), "FilteredCueMenuModel", 0},
        {mManager->storageSceneMenuModel(), "StorageSceneModel", 0},
    };
    for (const auto& m : models) {
        ASSERT_NE(m.model, nullptr) << m.name;
        EXPECT_EQ(m.model->modelName(), QString::fromLatin1(m.name));
        EXPECT_EQ(m.model->items()->count(), m.count) << m.name;
    }
    for (int i : {0, 150, 299}) {
        EXPECT_EQ(Scene(i)->value(), i);
        EXPECT_EQ(Scene(i)->type(), cSceneManager::EMPTY);
        EXPECT_EQ(Item(mManager->filteredSceneMenuModel(), i), Scene(i)) << "the same item objects";
        EXPECT_EQ(Cue(i)->value(), i);
        EXPECT_EQ(Cue(i)->cueNum(), QString());
    }
    EXPECT_EQ(mManager->maxNumberOfScenes(), 300);
    EXPECT_EQ(mManager->sceneFrom(), 0);
    EXPECT_EQ(mManager->sceneTo(), 299);
    EXPECT_EQ(mManager->currentSceneIndex(), 0xFFFF);
    EXPECT_EQ(mManager->currentScene(), QStringLiteral("No Scene"));
    EXPECT_EQ(mManager->cueEditorCueIndex(), -1);
    EXPECT_EQ(mManager->cueEditorSceneIndex(), -1);
    EXPECT_FALSE(mManager->cueListActive());
    EXPECT_FALSE(mManager->autoIncrement());
}

TEST_F(SceneManagerTest, StoreRenameAndDeleteChangeTheListOnlyWhenTheAnswerArrives)
{
    EXPECT_EQ(mManager->storeScene(0, QStringLiteral("x")), cSceneManager::SUCCESS);
    EXPECT_EQ(Scene(0)->type(), cSceneManager::EMPTY) << "not before the answer";
    // Byte 3 is the slot. The name given to storeScene is not in the request; the responder names
    // the slot itself, which is why the item then reads Scene 1.
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(12, 0, 0x20)}));
    EXPECT_EQ(Scene(0)->buttonText(), QStringLiteral("Scene 1"));
    EXPECT_EQ(Scene(0)->type(), cSceneManager::STORED);

    // An empty name becomes the slot's number; the item changes at once, the slot by the responder.
    mManager->renameScene(QString(), 4);
    EXPECT_EQ(Scene(4)->buttonText(), QStringLiteral("Scene 5"));
    const std::vector<Bytes> sent = SentAtNextTick();
    ASSERT_EQ(sent.size(), 1u);
    Bytes rename = Request(24, 4, 0x40);
    // The name follows the 7 request bytes. Its seven letters are copied without the array's
    // closing zero, and the resize to 24 fills the rest: 7 + 7 + 10 zeros.
    const char name[] = "Scene 5";
    rename.insert(rename.end(), name, name + 7);
    rename.resize(24, 0);
    EXPECT_EQ(sent[0], rename);
    EXPECT_EQ(Scene(4)->type(), cSceneManager::STORED) << "the responder stored the empty slot first";
    sSceneSummary summary;
    UWORD crossFade = 0;
    // The item had its new name before the tick, so it proves nothing about the answer; the
    // summary shows that the slot itself was renamed.
    ASSERT_TRUE(mManager->GetSceneSummary(4, summary, crossFade));
    EXPECT_STREQ(summary.Name, "Scene 5");

    mManager->renameScene(QStringLiteral("Intro"), 0);
    SentAtNextTick();
    ASSERT_TRUE(mManager->GetSceneSummary(0, summary, crossFade));
    EXPECT_STREQ(summary.Name, "Intro");
    EXPECT_EQ(Scene(0)->buttonText(), QStringLiteral("Intro"));

    QSignalSpy changed(mManager.get(), &cSceneManager::sceneMenuModelChanged);
    mManager->deleteScene(0);
    EXPECT_EQ(Scene(0)->type(), cSceneManager::STORED);
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(23, 0, 0x20)}));
    EXPECT_EQ(Scene(0)->type(), cSceneManager::EMPTY);
    EXPECT_EQ(Scene(0)->buttonText(), QString());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SceneManagerTest, RequestsThatAreRefusedSendNothing)
{
    // Slot 5 is the stored one for the cases below. The third case fills slot 6, so the empty-slot
    // recalls use 7 and 8.
    Store(5);
    struct sCase {
        const char* name;
        std::function<int(cSceneManager&)> call;
        int result;
        std::vector<Bytes> sent;
    };
    // For storeScene 0 is success, 1 a taken slot that was not forced, and -1 a slot outside 0 to
    // 299. The void calls return 0 through the comma operator, so for them the sent bytes are the
    // real check.
    const sCase cases[] = {
        {"store over a stored slot, forced by default",
         [](auto& m) { return m.storeScene(5, "x"); },
         0,
         {Request(12, 5, 0x20)}},
        {"store over a stored slot, not forced", [](auto& m) { return m.storeScene(5, "x", false); }, 1, {}},
        {"store into an empty slot, not forced",
         [](auto& m) { return m.storeScene(6, "x", false); },
         0,
         {Request(12, 6, 0x20)}},
        {"store past the slots", [](auto& m) { return m.storeScene(300, "x"); }, -1, {}},
        {"store below the slots", [](auto& m) { return m.storeScene(-1, "x"); }, -1, {}},
        {"recall an empty slot", [](auto& m) { return m.recallScene(7), 0; }, 0, {}},
        {"recall past the slots", [](auto& m) { return m.recallScene(300), 0; }, 0, {}},
        {"recall a specific empty slot", [](auto& m) { return m.recallSpecificScene(8), 0; }, 0, {}},
        {"delete past the slots", [](auto& m) { return m.deleteScene(300), 0; }, 0, {}},
        {"rename past the slots", [](auto& m) { return m.renameScene("a", 300), 0; }, 0, {}},
        {"next scene unchanged", [](auto& m) { return m.setNextActiveIndex(m.nextActiveIndex()), 0; }, 0, {}},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(c.call(*mManager), c.result) << c.name;
        // The tick inside the loop keeps each case's messages apart and lets a store be answered
        // before the next case runs.
        EXPECT_EQ(SentAtNextTick(), c.sent) << c.name;
    }
    // The same in cue mode (the cue-list switch itself is sent once).
    mManager->setCueListActive(true);
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(38, 1, 0)}));
    QSignalSpy next(mManager.get(), &cSceneManager::nextActiveIndexChanged);
    mManager->setNextActiveIndex(mManager->nextActiveIndex());
    EXPECT_TRUE(SentAtNextTick().empty());
    EXPECT_EQ(next.count(), 0);
}

TEST_F(SceneManagerTest, RecallAnswersMoveTheCurrentAndNextScene)
{
    Store(2);
    Store(5);
    QSignalSpy current(mManager.get(), &cSceneManager::currentSceneChanged);
    QSignalSpy next(mManager.get(), &cSceneManager::nextSceneChanged);
    mManager->setAutoIncrement(true);
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(50, 1, 0)}));

    mManager->recallScene(2);
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(19, 2, 0x30)}));
    EXPECT_EQ(mManager->currentSceneIndex(), 2);
    EXPECT_EQ(mManager->currentScene(), QStringLiteral("Scene 3"));
    // The next scene is the next stored slot: after 2 the empty slots 3 and 4 are passed over and
    // 5, named Scene 6, is chosen.
    EXPECT_EQ(mManager->nextScene(), QStringLiteral("Scene 6"));
    EXPECT_EQ(mManager->nextActiveIndex(), 5);
    EXPECT_EQ(mManager->listIndexFromActiveIndex(mManager->nextActiveIndex()), 5);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(next.count(), 1);

    // A rename of the current and of the next scene is announced for both.
    mManager->renameScene(QStringLiteral("Chorus"), 5);
    // Read before any tick: a rename shows in the current and next names at once, and the two
    // requests leave together on the tick further down.
    EXPECT_EQ(mManager->nextScene(), QStringLiteral("Chorus"));
    mManager->renameScene(QStringLiteral("Verse"), 2);
    EXPECT_EQ(mManager->currentScene(), QStringLiteral("Verse"));
    EXPECT_EQ(current.count(), 2);
    EXPECT_EQ(SentAtNextTick().size(), 2u);

    mManager->setAutoIncrement(false);
    mManager->recallSpecificScene(5);
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(50, 0, 0), Request(16, 5, 0x20)}));
}

TEST_F(SceneManagerTest, CrossFadeSetsTheItemsAndIsSent)
{
    Store(3);
    // Written straight into NV data, so no message tells the manager; the refresh after it builds
    // the cue list from the array.
    SetCueEntry(0, SceneMessages::PackCueNumber(100), 3);
    mManager->RefreshCueMenuModelFromSceneArray();
    ASSERT_EQ(ListedCues()->items()->count(), 1);

    mManager->setCrossFade(3, 5000);
    EXPECT_EQ(Scene(3)->crossFade(), 5000);
    EXPECT_EQ(Cue(0)->crossFade(), 5000);
    // The fade is sent low byte first: 5000 is 0x1388, so 0x88 and then 0x13.
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(49, 3, 0x40, 0x88, 0x13)}));
    EXPECT_EQ(mScenes->GetSceneCrossFade(3), 5000) << "the recipient keeps the word";

    // In cue mode the row is a listed cue's.
    mManager->setCueListActive(true);
    SentAtNextTick();
    // Row 0 is the cue, whose scene is 3, so the request names slot 3. 20000 is 0x4E20 and the
    // largest value accepted, as 20001 is refused below.
    mManager->setCrossFade(0, 20000);
    EXPECT_EQ(Scene(3)->crossFade(), 20000);
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(49, 3, 0x40, 0x20, 0x4E)}));

    LogCapture log;
    mManager->setCrossFade(1, 10);
    mManager->setCueListActive(false);
    // Takes the mode switch out of the queue, so that the final check for an empty tick covers the
    // refused calls alone.
    SentAtNextTick();
    mManager->setCrossFade(300, 10);
    // QML's -1 is no time at all, not 65.535 s.
    mManager->setCrossFade(3, -1);
    mManager->setCrossFade(3, 20001);
    EXPECT_EQ(log.Texts(), (QStringList{"cSceneManager::setCrossFade(1) - INVALID_SCENE for Crossfade",
                                        "cSceneManager::setCrossFade(300) - INVALID_SCENE for Crossfade",
                                        "cSceneManager::setCrossFade(3) - Crossfade out of range: -1",
                                        "cSceneManager::setCrossFade(3) - Crossfade out of range: 20001"}));
    EXPECT_TRUE(SentAtNextTick().empty());
    EXPECT_EQ(Scene(3)->crossFade(), 20000);
}

TEST_F(SceneManagerTest, SceneRangeFiltersTheSceneList)
{
    QSignalSpy inserted(mManager->filteredSceneMenuModel()->items(), &QAbstractItemModel::rowsInserted);
    mManager->SceneRangeChangedSlot(10, 20);
    cMenuModel* filtered = mManager->filteredSceneMenuModel();
    ASSERT_EQ(filtered->items()->count(), 11);
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(Item(filtered, row)->value(), 10 + row);
    EXPECT_EQ(inserted.count(), 1) << "one insert";
    // Rows and scene indexes differ by the start of the range: row 0 is scene 10, and scene 20 is
    // row 10. Scene 9 lies before the range and row 11 past its end, so both give -1.
    EXPECT_EQ(mManager->sceneIndexFromListIndex(0), 10);
    EXPECT_EQ(mManager->listIndexFromActiveIndex(20), 10);
    EXPECT_EQ(mManager->listIndexFromActiveIndex(9), -1);
    EXPECT_EQ(mManager->sceneIndexFromListIndex(11), -1);

    // The same range again rebuilds nothing.
    mManager->SceneRangeChangedSlot(10, 20);
    EXPECT_EQ(inserted.count(), 1);

    struct sCase {
        int from, to;
        const char* log;
    };
    const sCase bad[] = {
        {20, 10, "SceneRangeChangedSlot(20,10) Start > End not allowed"},
        {5, 300, "SceneRangeChangedSlot(5,300) Out of range"},
        {300, 301, "SceneRangeChangedSlot(300,301) Out of range"},
        {-1, 4, "SceneRangeChangedSlot(-1,4) Out of range"},
    };
    for (const sCase& c : bad) {
        LogCapture log;
        QSignalSpy range(mManager.get(), &cSceneManager::sceneRangeChanged);
        mManager->SceneRangeChangedSlot(c.from, c.to);
        EXPECT_EQ(log.Texts(), QStringList{c.log});
        // The bounds are taken over and announced even when the range is refused; the list alone
        // keeps its former 11 rows.
        EXPECT_EQ(mManager->sceneFrom(), c.from);
        EXPECT_EQ(mManager->sceneTo(), c.to);
        EXPECT_EQ(range.count(), 1);
        EXPECT_EQ(filtered->items()->count(), 11) << "the list stays";
    }

    // A start of 0xFFFF empties the list instead of being refused as a start past the end.
    mManager->SceneRangeChangedSlot(0xFFFF, 20);
    EXPECT_EQ(filtered->items()->count(), 0);
    EXPECT_EQ(Scene(12)->value(), 12) << "clearing the filtered list leaves the items";
}

TEST_F(SceneManagerTest, ConsoleAnswersWithBadIndexesChangeNothing)
{
    Store(1);
    LogCapture log;
    QSignalSpy changed(mManager.get(), &cSceneManager::sceneMenuModelChanged);
    // Scene 300 (0x12C) in the 12-bit form of 25, 26 and 49.
    mConsole->SendFromConsole(SceneMessage(PARAM_SCENEMANAGER_STORE, {0x2C, 0x61, 0, 0}));
    mConsole->SendFromConsole(SceneMessage(PARAM_SCENEMANAGER_CLEAR, {0x2C, 0x21, 0, 0}));
    // The fade is 0x0010, or 16, and not zero, so a write to a wrong slot would show up in the
    // loop.
    mConsole->SendFromConsole(SceneMessage(PARAM_SCENEMANAGER_CROSSFADE, {0x2C, 0x41, 0x10, 0x00}));
    EXPECT_EQ(changed.count(), 0);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(Scene(i)->type(), i == 1 ? cSceneManager::STORED : cSceneManager::EMPTY) << i;
        ASSERT_EQ(Scene(i)->crossFade(), 0) << i;
    }
    EXPECT_EQ(Scene(1)->buttonText(), QStringLiteral("Scene 2"));
    EXPECT_TRUE(log.Texts().isEmpty());
}

TEST_F(SceneManagerTest, ARenameFromTheConsoleIsNeverReadPastItsEnd)
{
    Store(2);
    struct sCase {
        const char* name;
        Bytes nameBytes; // from byte 7
        QString shown;
    };
    // At most sixteen name bytes are shown, and a zero ends the name earlier. With no name bytes
    // the slot number takes over, so slot 2 reads Scene 3.
    const sCase cases[] = {
        {"no name bytes: the slot's number", {}, QStringLiteral("Scene 3")},
        {"three bytes without a zero", {'A', 'b', 'c'}, QStringLiteral("Abc")},
        {"a zero inside", {'L', 'o', 0, 'X', 'X'}, QStringLiteral("Lo")},
        {"twenty bytes without a zero: sixteen", Bytes(20, 'z'), QString(16, QChar('z'))},
    };
    for (const sCase& c : cases) {
        Bytes bytes = Request(PARAM_SCENEMANAGER_RENAME, 2, 0);
        // Appended byte by byte: GCC's bounds check misreads a range insert into this buffer.
        for (const auto byte : c.nameBytes)
            bytes.push_back(byte);
        // The buffer is exactly as long as the message: a read past it is an error the sanitizer sees.
        mConsole->SendFromConsole(
            cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, bytes.size() > 7));
        EXPECT_EQ(Scene(2)->buttonText(), c.shown) << c.name;
        const std::vector<Bytes> sent = SentAtNextTick();
        ASSERT_EQ(sent.size(), 1u) << c.name << ": the name goes back to the console";
        EXPECT_EQ(sent[0].size(), 24u);
    }
}

TEST_F(SceneManagerTest, SceneCacheFromAConsoleFillsNamesAndFilterIcons)
{
    SetSession(false); // a console session: the slots hold only the cache
    // The entry size comes from the current unit, so offsets are worked out from it: scene 7
    // starts at byte 7 + 7 * entrySize.
    const std::size_t entrySize = GetCurrentUnit()->GetUnitInfo().mSceneCacheEntrySize;
    Bytes reply = Request(PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, 0, 0);
    // Zero filling matters twice: it ends each copied name, as the copy leaves out the closing
    // zero, and it leaves slots such as 8 without a name, which read as empty.
    reply.resize(7 + entrySize * 300, 0);
    const auto entry = [&](int scene, UBYTE flags, const char* name) {
        UBYTE* at = reply.data() + 7 + entrySize * scene;
        at[0] = flags;
        std::memcpy(at + 1, name, std::strlen(name));
    };
    // Flags of 0 with a name still make a stored scene; the 0x01 in the second entry is what gives
    // it the filter icon.
    entry(0, 0x00, "Plain");
    entry(7, 0x01, "Filtered");
    QSignalSpy updated(mManager.get(), &cSceneManager::driverCacheUpdated);
    mConsole->SendFromConsole(cCMNetMessage(reply.data(), std::uint32_t(reply.size()), MV_MT_PARAM, true));
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(Scene(0)->buttonText(), QStringLiteral("Plain"));
    EXPECT_EQ(Scene(0)->type(), cSceneManager::STORED);
    EXPECT_EQ(Scene(0)->imageSource(), QString());
    EXPECT_EQ(Scene(7)->buttonText(), QStringLiteral("Filtered"));
    EXPECT_EQ(Scene(7)->imageSource(), QStringLiteral("qrc:/FilterIcon"));
    EXPECT_EQ(Scene(8)->type(), cSceneManager::EMPTY);
    // After construction this index is -1; once the cache has arrived it is 0.
    EXPECT_EQ(mManager->cueEditorCueIndex(), 0);

    // The filter flag follows the console's news of scene 7's filter.
    mManager->SceneFilterChangedSlot(7, false);
    EXPECT_EQ(Scene(7)->imageSource(), QString());
}
