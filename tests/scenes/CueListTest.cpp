// The cue list of the scene manager: cue items from the console's cue messages, the filtered list in
// cue number order through rebuild, re-sort and single insertion, the look-up, and the cue requests.
#include "LogCapture.h"
#include "SceneManagerFixture.h"
#include "SceneMessages.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// The argument counts hundredths, so 525 is cue 5.25. The packed form keeps whole part, tenths and
// hundredths apart: 100 becomes the bytes 0, 0, 1, 0 and 50 becomes 0, 5, 0, 0. Packed numbers can
// therefore still be sorted as plain integers.
std::uint32_t Number(UWORD hundredths)
{
    return SceneMessages::PackCueNumber(hundredths);
}

} // namespace

class CueListTest : public SceneManagerFixture
{
protected:
    // What the console holds: every entry of the mirror's cue table on a stored scene, in cue number order,
    // as "cueNum(cueIndex)".
    QStringList HeldCues(const std::set<UWORD>& storedScenes)
    {
        std::vector<std::pair<std::uint32_t, int>> held;
        {
            QMutexLocker lock(&mSystem->DataLock());
            for (std::size_t cue = 0; cue < cSceneManagerRecipient::kNumScenes; ++cue) {
                const sCueListEntry& entry = mSystem->GetNVData()->mData.mCueList[cue];
                if (storedScenes.count(entry.SceneIndex))
                    held.emplace_back(entry.CueNumber, int(cue));
            }
        }
        // The comparison is signed, like the order the list is expected to keep. Entries were
        // gathered by cue index, so equal numbers stay in index order here, whereas the list puts
        // a new equal cue in front; the cases that compare the two use distinct numbers.
        std::stable_sort(held.begin(), held.end(),
                         [](const auto& a, const auto& b) { return int(a.first) < int(b.first); });
        QStringList rows;
        for (const auto& [number, cue] : held)
            rows << QStringLiteral("%1(%2)").arg(SceneMessages::CueNumberText(number)).arg(cue);
        return rows;
    }
};

TEST_F(CueListTest, AddedCuesAreListedInCueNumberOrder)
{
    Store(4);
    Store(9);
    AddCue(0, 4, Number(200));
    AddCue(1, 9, Number(150));
    AddCue(2, 11, Number(100)); // scene 11 is empty: not listed
    EXPECT_EQ(CueRows(), (QStringList{"1.50(1)", "2.00(0)"}));
    EXPECT_EQ(Cue(2)->type(), cSceneManager::EMPTY);

    // Row 0 is cue entry 1. Its value is the zero-based scene index 9, while the button text
    // counts scenes from one.
    const cSceneMenuItem* cue = Item(ListedCues(), 0);
    EXPECT_EQ(cue->value(), 9);
    EXPECT_EQ(cue->buttonText(), QStringLiteral("Scene 10"));
    EXPECT_EQ(cue->type(), cSceneManager::STORED);
    EXPECT_EQ(cue->sortIndex(), int(Number(150)));
    EXPECT_EQ(mManager->cueEditorCueIndex(), -1) << "the last added cue is not listed";

    // A cue number is shown whole part, point, tenths, hundredths.
    AddCue(3, 4, Number(525));
    EXPECT_EQ(Cue(3)->cueNum(), QStringLiteral("5.25"));
    EXPECT_EQ(mManager->cueEditorCueIndex(), 2);

    // A changed entry moves its row instead of adding a second one.
    AddCue(0, 4, Number(50));
    EXPECT_EQ(CueRows(), (QStringList{"0.50(0)", "1.50(1)", "5.25(3)"}));

    // In cue mode positions and indexes are the cue list's.
    mManager->setCueListActive(true);
    // Row 1 is cue entry 1 on scene 9, and row 2 is cue entry 3. The look-up the other way takes
    // the cue index, so 3 gives row 2, and entry 2 gives -1 because its scene is empty.
    EXPECT_EQ(mManager->sceneIndexFromListIndex(1), 9);
    EXPECT_EQ(mManager->typeIndexFromListIndex(2), 3);
    EXPECT_EQ(mManager->listIndexFromActiveIndex(3), 2);
    EXPECT_EQ(mManager->listIndexFromActiveIndex(2), -1);
}

TEST_F(CueListTest, RebuildResortAndInsertionKeepTheSignedOrder)
{
    for (int scene : {0, 1, 2, 3, 4})
        Store(scene);
    // Stored as unsigned, -3 becomes 0xFFFFFFFD and would sort last. It must come first, so the
    // order has to be taken from signed values.
    const int sortIndexes[] = {5, -3, 5, 0};
    for (int i = 0; i < 4; ++i)
        SetCueEntry(std::size_t(i), std::uint32_t(sortIndexes[i]), UWORD(i));
    // The spy is connected before the rebuild and must see a single signal for all four rows;
    // inserting row by row would give four.
    QSignalSpy inserted(ListedCues()->items(), &QAbstractItemModel::rowsInserted);
    mManager->RefreshCueMenuModelFromSceneArray();
    EXPECT_EQ(SortIndexes(), (std::vector<int>{-3, 0, 5, 5}));
    EXPECT_EQ(inserted.count(), 1) << "one insert";

    // Another 5 goes in before both 5s.
    AddCue(4, 4, 5);
    EXPECT_EQ(SortIndexes(), (std::vector<int>{-3, 0, 5, 5, 5}));
    EXPECT_EQ(Item(ListedCues(), 2)->cueIndex(), 4);

    // The console renumbers entry 1 (-3 to 7): the list is sorted again and the editor follows it.
    {
        // The mirror is changed directly, and the lock is released before the slot is called. The
        // slot gets just the index 1 and has to take the new number from the mirror.
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetNVData()->mData.mCueList[1].CueNumber = 7;
    }
    mManager->CueDataUpdateSlot(1);
    EXPECT_EQ(SortIndexes(), (std::vector<int>{0, 5, 5, 5, 7}));
    EXPECT_EQ(mManager->cueEditorCueIndex(), 4);

    // A scene range change rebuilds the cue list without changing it.
    mManager->SceneRangeChangedSlot(2, 3);
    EXPECT_EQ(SortIndexes(), (std::vector<int>{0, 5, 5, 5, 7}));
}

TEST_F(CueListTest, RemovedCuesLeaveAtOnceAndStayGone)
{
    Store(6);
    AddCue(10, 6, Number(100));
    AddCue(11, 6, Number(200));
    ASSERT_EQ(CueRows(), (QStringList{"1.00(10)", "2.00(11)"}));

    // The argument is a list row, not a cue index: row 0 is entry 10, and the request names entry
    // 10.
    mManager->removeCue(0);
    EXPECT_EQ(CueRows(), QStringList{"2.00(11)"}) << "before any answer";
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(42, 10, 0)}));
    // The rebuild works from the cue data again, so the removed entry has to be gone there too and
    // not just from the shown rows.
    mManager->SceneRangeChangedSlot(0, 100);
    EXPECT_EQ(CueRows(), QStringList{"2.00(11)"}) << "a rebuild does not bring it back";

    // The console's removal of the other one, and a removal of one not listed.
    mConsole->SendFromConsole(SceneMessage(PARAM_SCENEMANAGER_CUELIST_REMOVED, {11, 0, 0, 0}, {}, false));
    EXPECT_TRUE(CueRows().isEmpty());
    LogCapture log;
    mConsole->SendFromConsole(SceneMessage(PARAM_SCENEMANAGER_CUELIST_REMOVED, {11, 0, 0, 0}, {}, false));
    EXPECT_EQ(log.Texts(), QStringList{"cSceneManager::CueListRemovedSlot() - FilteredIndex out of range:11"});
}

TEST_F(CueListTest, DeletingASceneEmptiesItsCues)
{
    Store(3);
    Store(4);
    AddCue(0, 3, Number(100));
    AddCue(1, 4, Number(200));
    AddCue(2, 3, Number(300));
    // Entries 0 and 2 play scene 3. Their items turn EMPTY, which takes them out of the list and
    // leaves the cue of scene 4.
    mManager->deleteScene(3);
    SentAtNextTick();
    EXPECT_EQ(Cue(0)->type(), cSceneManager::EMPTY);
    EXPECT_EQ(Cue(2)->type(), cSceneManager::EMPTY);
    EXPECT_EQ(CueRows(), QStringList{"2.00(1)"});
}

// Whatever the console changes in its cue table, the list the cue editor shows is what the table holds
// afterwards: each cue-table parameter the scene manager's recipient applies, from a console session.
TEST_F(CueListTest, EveryCueTableChangeFromTheConsoleShowsInTheList)
{
    // The message carries the cue index and number but no scene, so the entry must keep its scene:
    // cue 0 stays on scene 2 and is listed as 4.50.
    auto cueData = [](UWORD cue, std::uint32_t number) {
        return SceneMessage(PARAM_SCENEMANAGER_CUELIST_DATA, {UBYTE(cue), UBYTE(cue >> 8), 0, 0},
                            {UBYTE(number), UBYTE(number >> 8), UBYTE(number >> 16), UBYTE(number >> 24)});
    };
    // The whole table, as a pull reply carries it: entries 4 and 7 only.
    auto pullReply = [] {
        Bytes table(cSceneManagerRecipient::kNumScenes * NVImage::kCueEntrySize, 0);
        for (std::size_t cue = 0; cue < cSceneManagerRecipient::kNumScenes; ++cue) {
            UBYTE* entry = table.data() + cue * NVImage::kCueEntrySize;
            const std::uint32_t number = cue == 4 ? Number(700) : cue == 7 ? Number(650) : 0;
            // Unused entries need kNoScene written explicitly, since a zero there would mean scene
            // 0.
            const UWORD scene = cue == 4 ? 5 : cue == 7 ? 2 : cSceneManagerRecipient::kNoScene;
            const UBYTE bytes[] = {UBYTE(number), UBYTE(number >> 8), UBYTE(number >> 16), UBYTE(number >> 24),
                                   UBYTE(scene), UBYTE(scene >> 8), 0, 0};
            std::copy(std::begin(bytes), std::end(bytes), entry);
        }
        Bytes bytes{DEST_SCENEMANAGER, DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_PULL_REPLY, 0, 0, 0, 0};
        bytes.insert(bytes.end(), table.begin(), table.end());
        return cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, true);
    };
    struct sCase {
        const char* mName;
        std::function<cCMNetMessage()> mMessage;
        UWORD mDeletedScene;
        QStringList mShown;
    };
    const UWORD none = cSceneManagerRecipient::kNoScene;
    // In the added message bytes 3 and 4 are the scene and 5 and 6 the cue index, so {5, 0, 9, 0}
    // puts scene 5 on cue entry 9. Clearing scene 3 drops entry 1, the one starting cue that uses
    // that scene.
    const sCase cases[] = {
        {"41 a cue added",
         [] {
             const std::uint32_t n = Number(150);
             return SceneMessage(PARAM_SCENEMANAGER_CUELIST_ADDED, {5, 0, 9, 0},
                                 {UBYTE(n), UBYTE(n >> 8), UBYTE(n >> 16), UBYTE(n >> 24)});
         },
         none, {"1.00(0)", "1.50(9)", "2.00(1)", "3.00(2)"}},
        {"42 a cue removed", [] { return SceneMessage(PARAM_SCENEMANAGER_CUELIST_REMOVED, {1, 0, 0, 0}, {}, false); },
         none, {"1.00(0)", "3.00(2)"}},
        {"43 all cues cleared", [] { return SceneMessage(PARAM_SCENEMANAGER_CUELIST_CLEARED, {0, 0, 0, 0}, {}, false); },
         none, {}},
        {"46 a cue renumbered", [&] { return cueData(0, Number(450)); }, none, {"2.00(1)", "3.00(2)", "4.50(0)"}},
        {"48 the whole table", pullReply, none, {"6.50(7)", "7.00(4)"}},
        {"26 a scene deleted",
         [] { return SceneMessage(PARAM_SCENEMANAGER_CLEAR, {3, cSceneManagerRecipient::kMixSuccess, 0, 0}, {}, false); },
         3, {"1.00(0)", "3.00(2)"}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SetSession(true);
        for (int scene : {2, 3, 5})
            Store(scene);
        // The cases share one fixture, so entries left by an earlier one, such as 9 from the added
        // cue, are emptied first. SetCueEntry changes the table alone; the refresh brings the list
        // into line before the three starting cues are added.
        for (std::size_t cue = 0; cue < cSceneManagerRecipient::kNumScenes; ++cue)
            SetCueEntry(cue, 0, none);
        mManager->RefreshCueMenuModelFromSceneArray();
        SetSession(false);
        AddCue(0, 2, Number(100));
        AddCue(1, 3, Number(200));
        AddCue(2, 5, Number(300));
        ASSERT_EQ(CueRows(), (QStringList{"1.00(0)", "2.00(1)", "3.00(2)"}));

        mConsole->SendFromConsole(c.mMessage());
        std::set<UWORD> stored{2, 3, 5};
        stored.erase(c.mDeletedScene);
        // The table and the list are checked against the same expectation, so a failure tells
        // whether the message was not applied or was applied without the list following.
        EXPECT_EQ(HeldCues(stored), c.mShown) << "the console's table";
        EXPECT_EQ(CueRows(), c.mShown) << "the list shown";
    }
}

TEST_F(CueListTest, CueRequestsAndTheirRangeChecks)
{
    // An empty list: adding asks for cue 0xFFFF.
    mManager->addCue(0);
    EXPECT_EQ(SentAtNextTick(), (std::vector<Bytes>{Request(40, 0xFF, 0xFF)}));

    Store(2);
    Store(8);
    AddCue(5, 2, Number(100));
    AddCue(7, 8, Number(200));
    AddCue(9, 8, Number(300));
    // After this, scene row n stands for scene n + 1, and rows 0 to 9 exist. That is why row 7 is
    // scene 8, while row 20 has no scene and is sent as 0xFFFF.
    mManager->SceneRangeChangedSlot(1, 10);
    // Cue rows are turned into cue indexes before sending: rows 0, 1 and 2 are entries 5, 7 and 9.
    // So adding at row 1 asks with 7, and moving row 2 down asks with 9.
    mManager->addCue(1);
    mManager->insertCue(7, 0); // scene row 7 is scene 8
    mManager->insertCue(20, 9);
    mManager->moveCueUp(1);
    mManager->moveCueDown(2);
    mManager->removeAllCues();
    mManager->renumberCueRange(0, 2, 100, 50);
    // The header holds the first and last cue entry, 5 and 9. The data is the packed start 1.00 as
    // 0, 0, 1, 0 and the packed step 0.50 as 0, 5, 0, 0.
    const Bytes renumber = {2, 2, 47, 5, 0, 9, 0, 0, 0, 1, 0, 0, 5, 0, 0};
    EXPECT_EQ(SentAtNextTick(),
              (std::vector<Bytes>{Request(40, 7, 0), Request(39, 8, 0, 5, 0), Request(39, 0xFF, 0xFF, 0xFF, 0xFF),
                                  Request(44, 7, 0), Request(45, 9, 0), Request(43, 0, 0), renumber}));
    EXPECT_EQ(CueRows().size(), 3) << "removing all waits for the console";

    LogCapture log;
    mManager->removeCue(3);
    mManager->moveCueUp(3);
    mManager->moveCueDown(65535);
    mManager->moveCueDown(-1);
    mManager->renumberCueRange(0, 3, 100, 10);
    // Start and end are checked separately, so this one call logs two lines, and the eight calls
    // give nine.
    mManager->renumberCueRange(-1, 3, 100, 10);
    // QML's -1 is refused, not sent as cue 655.35.
    mManager->renumberCueRange(0, 2, -1, 50);
    mManager->renumberCueRange(0, 2, 100, 65536);
    EXPECT_EQ(log.Texts(), (QStringList{
                               "cSceneManager::removeCue() - Index out of range:3",
                               "cSceneManager::moveCueUp() - Index out of range:3",
                               "cSceneManager::moveCueDown() - Index out of range: 65535",
                               "cSceneManager::moveCueDown() - Index out of range: -1",
                               "cSceneManager::renumberCueRange() - EndIndex out of range: 3",
                               "cSceneManager::renumberCueRange() - StartIndex out of range:-1",
                               "cSceneManager::renumberCueRange() - EndIndex out of range: 3",
                               "cSceneManager::renumberCueRange() - Cue number out of range: -1, increment 50",
                               "cSceneManager::renumberCueRange() - Cue number out of range: 100, increment 65536",
                           }));
    EXPECT_TRUE(SentAtNextTick().empty()) << "a bad range renumbers nothing";
    EXPECT_EQ(CueRows().size(), 3);
}

TEST_F(CueListTest, AShortAddedCueChangesNothing)
{
    Store(1);
    AddCue(4, 1, Number(100));
    QSignalSpy inserted(ListedCues()->items(), &QAbstractItemModel::rowsInserted);
    LogCapture log;
    // The header is complete, but the four bytes of the cue number are absent. It names scene 1
    // and cue entry 4, which already has a row, so a half-applied message would disturb that row.
    mConsole->SendFromConsole(SceneMessage(PARAM_SCENEMANAGER_CUELIST_ADDED, {1, 0, 4, 0}, {}, false));
    EXPECT_EQ(log.Texts(), QStringList{"cSceneManagerRecipient::EntrypointMessage(...) "
                                       "PARAM_SCENEMANAGER_CUELIST_ADDED - Expected More Data"});
    EXPECT_EQ(CueRows(), QStringList{"1.00(4)"});
    EXPECT_EQ(inserted.count(), 0);
}

TEST_F(CueListTest, LookUpGivesTheFirstMatchingRow)
{
    cMenuModel model(QStringLiteral("cues"));
    EXPECT_EQ(cSceneManager::ListIndexFromCueIndex(&model, 0), -1) << "empty";
    EXPECT_EQ(cSceneManager::ListIndexFromCueIndex(nullptr, 0), -1);
    const int cueIndexes[] = {4, 9, 9, 2};
    QList<iQtMenuItemInterface*> items;
    for (int cueIndex : cueIndexes) {
        auto* item = new cSceneMenuItem(QString(), cSceneManager::STORED, 0, 0, model.items());
        item->setCueIndex(cueIndex);
        items.append(item);
    }
    model.AppendItems(items);
    EXPECT_EQ(cSceneManager::ListIndexFromCueIndex(&model, 9), 1);
    EXPECT_EQ(cSceneManager::ListIndexFromCueIndex(&model, 2), 3);
    EXPECT_EQ(cSceneManager::ListIndexFromCueIndex(&model, 5), -1);

    cSceneMenuItem low, high;
    low.setSortIndex(-1);
    high.setSortIndex(0);
    EXPECT_TRUE(cSceneManager::SortIndexLessThan(&low, &high));
    EXPECT_FALSE(cSceneManager::SortIndexLessThan(&high, &low));
    // Equal items must not count as less than each other, since the standard sorts need a strict
    // ordering.
    EXPECT_FALSE(cSceneManager::SortIndexLessThan(&low, &low));
}

TEST_F(CueListTest, WithoutFilledCuesTheListIsEmptyAndNoRowIsFound)
{
    Store(0);
    SetCueEntry(0, 5, 0);
    mManager->RefreshCueMenuModelFromSceneArray();
    ASSERT_EQ(ListedCues()->items()->count(), 1);
    SetCueEntry(0, 0, cSceneManagerRecipient::kNoScene); // every cue item empty again
    mManager->RefreshCueMenuModelFromSceneArray();
    EXPECT_EQ(ListedCues()->items()->count(), 0);

    mManager->setCueListActive(true);
    // The same index 0 is a cue index in cue mode, where no row is left, and a scene index
    // otherwise, where stored scene 0 is row 0.
    EXPECT_EQ(mManager->listIndexFromActiveIndex(0), -1);
    mManager->setCueListActive(false);
    EXPECT_EQ(mManager->listIndexFromActiveIndex(0), 0);
    mManager->SceneRangeChangedSlot(100, 199);
    EXPECT_EQ(mManager->listIndexFromActiveIndex(0), -1) << "outside the scene range";
}
