// The soft-key editor on the real offline system: its menus, the defaults of each type, the edit,
// apply and report cycle with the strips' texts, the console's changes that discard edits, the scene
// list's, and bad key indexes and rows.
#include "SoftManagersFixture.h"

#include "ChannelManager.h"
#include "SoftKeyChannel.h"
#include "SoftKeyManager.h"
#include "SoftKeyRecipient.h"

#include <QSignalSpy>

#include <functional>

// Drives the soft-key editor through edits and console messages, then checks its cache, its
// buffer, its menus and the strip texts. An edit lands in the manager's cache and marks the strip;
// applyCache hands it on, and the next scan, run by SentInOrder, sends it and brings the buffer
// and strip texts up to date. Messages from the console take the opposite path and can discard
// pending edits. The by-row edits work on the menus of the selected key, so a test calls
// selectSoftKey before them.
class SoftKeyManagerTest : public SoftManagersFixture
{
protected:
    void SetUp() override
    {
        // The base builds the channel, layer and scene managers first, because the key manager's
        // constructor takes pointers to all three.
        SoftManagersFixture::SetUp();
        mKeys = std::make_unique<cSoftKeyManager>(mManager.get(), mScenes.get(), mLayers.get());
    }
    void TearDown() override
    {
        // The key manager goes before the base releases the managers whose pointers it was given.
        mKeys.reset();
        SoftManagersFixture::TearDown();
    }

    cSoftKeyChannel* Strip(int key) const
    {
        // The cast gives null for an entry of another class, and at() needs a key within the list.
        return qobject_cast<cSoftKeyChannel*>(mManager->softKeyChannels()->at(key));
    }
    cMenuModel* KeyMenu(const char* name) const { return Menu(*mKeys, QString::fromLatin1(name)); }
    // A key as the console announces it.
    void FromConsole(UBYTE key, UBYTE type, UBYTE sub, UBYTE value)
    {
        // The order here is key, type, sub-type, value, unlike sNVSoftKey, whose initialisers
        // below start with the value.
        const UBYTE bytes[] = {DEST_SOFTKEY, DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, key, type, sub, value};
        mConsole->SendFromConsole(cCMNetMessage(bytes, sizeof bytes, MV_MT_PARAM, false));
    }
    // The mirror's key, then a scene recall from the console: the whole buffer is read again.
    void ReloadWith(UBYTE key, sNVSoftKey record)
    {
        {
            // The inner block ends the lock before the recall is sent, so this thread does not
            // hold it while the buffer is read again.
            QMutexLocker lock(&mSystem->DataLock());
            mSystem->GetNVData()->mData.mSoftKeys[key] = record;
        }
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    }
    void StoreScene(int index, const char* name)
    {
        // The index is the scene's own number, which later serves as the key's value; it is not
        // the scene's row in the menu.
        mScenes->SceneStoreDoneSlot(UWORD(index), true, false, false, QString::fromLatin1(name));
    }
    struct sKey {
        int mType, mSub, mValue;
        // The defaulted comparison lets EXPECT_EQ check type, sub-type and value in one step.
        bool operator==(const sKey&) const = default;
    };
    static sKey Of(const sNVSoftKey& key) { return {key.mType, key.mSubType, key.mValue}; }
    // Cached is the key with its pending edits, Buffered the key without them. The two agree again
    // after a reset.
    sKey Cached(int key) const { return Of(mKeys->CachedKey(UBYTE(key))); }
    sKey Buffered(int key) const { return Of(mKeys->BufferedKey(UBYTE(key))); }

    std::unique_ptr<cSoftKeyManager> mKeys;
};

TEST_F(SoftKeyManagerTest, MenusListTheirRowsInThePartsOrder)
{
    const int dcas = Count(cChannel::DCA);
    const int strips = mLayers->StripsPerLayer();
    cQtLayerManager::tStripList* layers = mLayers->layerStripTypeList();
    ASSERT_GT(layers->count(), 0);
    ASSERT_GT(dcas, 0);
    // Counts come from the configured channels, so the expected menu sizes follow the system
    // instead of being fixed numbers.
    const int mixes = Count(cChannel::GROUP) + Count(cChannel::AUX) + Count(cChannel::MAIN_LR) +
                      Count(cChannel::FX_SEND) + Count(cChannel::DUV_SEND);
    const int channels = Count(cChannel::INPUT) + Count(cChannel::DUV_RETURN) + Count(cChannel::FX_RETURN) + mixes +
                         Count(cChannel::MATRIX);
    // A row holds the menu's name, its row count, then text and value of the first and last rows.
    // A null QString skips the text check, but the value is still compared. Values need not equal
    // rows: DUVModel has 4 rows with values 8 to 11, and the spill menu starts at 255. The type
    // lists given to FirstIndex and LastIndex are tried in order until one has channels.
    ExpectMenus(
        *mKeys,
        {
            {"SoftKeyTypeModel", 29, "Unassigned", 0, "Tap Tempo", 4},
            {"TapTempoSubtypeModel", 3, "Left", 1, "Left & Right", 3},
            {"SceneRecallSubtypeModel", 2, "None", 0, "Auto Increment", 4},
            {"StereoDrivePlayValueModel", 4, "Previous", 0, "Next", 4},
            {"StereoDriveRecValueModel", 3, "Stop", 1, "Rec / Stop", 5},
            {"StereoDriveMultiTrackValueModel", 6, "Previous", 0, "Rec / Stop", 5},
            {"MMCValueModel", 6, "Rewind", 0, "Record", 5},
            {"DAWControlValueModel", 2, "Bank Up", 0, "Bank Down", 1},
            {"MIDIChannelsModel", 16, "MIDI Channel 1", 0, "MIDI Channel 16", 15},
            {"MIDINotesModel", 128, "C-1 (0)", 0, "G9 (127)", 127},
            {"MIDIProgramModel", 128, "0", 0, "127", 127},
            {"ChannelsModel", channels, QString(), 0, QString(),
             LastIndex({cChannel::MATRIX, cChannel::DUV_SEND, cChannel::FX_SEND})},
            {"MuteGroupModel", Count(cChannel::MUTEGROUP), QString(), 0, QString(), Count(cChannel::MUTEGROUP) - 1},
            {"DCAModel", dcas, QString(), 0, QString(), dcas - 1},
            {"DCASpillModel", dcas + 1, "Spill on Sel", 255, QString(), dcas - 1},
            {"MixSelectModel", mixes, QString(), FirstIndex({cChannel::GROUP, cChannel::AUX, cChannel::MAIN_LR}),
             QString(), LastIndex({cChannel::DUV_SEND, cChannel::FX_SEND, cChannel::MAIN_LR})},
            {"SelectLayerModel", layers->count(), layers->at(0)->buttonText(), 0, QString(), layers->count() - 1},
            {"SelectStripModel", strips + 1, "Strip 1", 0, "Master", strips},
            {"AMMModel", 2, "AMM1", 0, "AMM2", 1},
            {"AMMInputModel", 48, "Ip Channel 1", 0, "Ip Channel 48", 47},
            {"FXRetModel", 12, "FX 1", 0, "DUV 4", 11},
            {"DUVModel", 4, "DUV 1", 8, "DUV 4", 11},
        });
    // Note 0 is C-1 and an octave has 12 notes, so 60 is five octaves higher: C4.
    EXPECT_EQ(Text(KeyMenu("MIDINotesModel"), 60), "C4 (60)");
    // Rows 7 and 8 are the seam where the FX entries end and the DUV entries begin.
    EXPECT_EQ(Text(KeyMenu("FXRetModel"), 7), "FX 8");
    EXPECT_EQ(Text(KeyMenu("FXRetModel"), 8), "DUV 1");
    // The type menu's row of every type, as a person reads the names.
    const int rows[cSoftKeyManager::kNumTypes] = {0,  3,  16, 6,  28, 18, 22, 21, 19, 20, 4, 7,  17, 24, 25,
                                                  15, 14, 5,  27, 13, 10, 2,  1,  11, 12, 8, 26, 23, 9};
    // The table is indexed by type value and gives the row: type 4, Tap Tempo, is expected in row
    // 28, the last of 29.
    for (int type = 0; type < cSoftKeyManager::kNumTypes; ++type)
        EXPECT_EQ(mKeys->softKeyTypeModel()->indexForValue(type), rows[type]) << "type " << type;
    EXPECT_EQ(mKeys->softKeyTypeModel()->currentIndex(), 0);
    // The DCA spill menu lists the DCA menu's own rows.
    EXPECT_EQ(KeyMenu("DCASpillModel")->ItemAt(1), KeyMenu("DCAModel")->ItemAt(0));
}

// Each scene recall rebuilds the menus. Three in a row would expose rows that pile up, or shared
// DCA rows that are released twice.
TEST_F(SoftKeyManagerTest, RebuildsKeepOneLayerRowPerLayerAndReleaseSharedRowsOnce)
{
    const int layers = mLayers->layerStripTypeList()->count();
    for (int recall = 0; recall < 3; ++recall) {
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        // Objects given to deleteLater stay alive until their event is delivered. No event loop
        // runs here, so the deletions are forced after each recall.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A rebuild that appended without clearing would give a multiple of the layer count.
    EXPECT_EQ(KeyMenu("SelectLayerModel")->items()->count(), layers);
    EXPECT_EQ(KeyMenu("DCASpillModel")->items()->count(), Count(cChannel::DCA) + 1);
    // The released DCA rows are gone; the spill menu holds only the new ones.
    EXPECT_EQ(KeyMenu("DCASpillModel")->ItemAt(1), KeyMenu("DCAModel")->ItemAt(0));
    // Destroying the manager with its shared rows releases each of them once (the sanitizers watch).
    mKeys.reset();
    // Deletions posted by the destructor are delivered here too, so that they happen within this
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SoftKeyManagerTest, ChangeTypeWritesTheTypesDefaults)
{
    struct sCase {
        UBYTE mType;
        int mSub;
        int mValue;
    };
    // Type, then the sub-type and value expected after the change. Tap Tempo starts at sub-type 3,
    // "Left & Right"; the DUV bypass starts at 8, the first value in DUVModel. The GEQ flip must
    // stay last, because the checks after the loop continue from it.
    const sCase cases[] = {
        {SOFTKEY_UNASSIGNED, 0, 0},     {SOFTKEY_CHANNEL_MUTE, 0, 0},        {SOFTKEY_TAP_TEMPO, 3, 0},
        {SOFTKEY_RECALL_SCENE, 0, 0},   {SOFTKEY_SCENE_RECALL_GO, 0, 0},     {SOFTKEY_STEREO_PLAY, 0, 1},
        {SOFTKEY_STEREO_RECORD, 0, 1},  {SOFTKEY_MULTITRACK_PLAY_REC, 0, 1}, {SOFTKEY_MMC, 0, 0},
        {SOFTKEY_MIX_SELECT, 0, 72},    {SOFTKEY_MIDI_NOTE_ON_OFF, 0, 0},    {SOFTKEY_DCA_SPILL, 0, 0},
        {SOFTKEY_SET_DUV_BYPASS, 0, 8}, {SOFTKEY_GEQ_FADER_FLIP, 0, 0},
    };
    // A non-zero sub-type and value to start from, so that leftovers would show where a type's
    // defaults are 0.
    FromConsole(3, SOFTKEY_DCA_MUTE, 1, 2);
    for (const sCase& c : cases) {
        SCOPED_TRACE(int(c.mType));
        // Every case starts from the console's DCA mute key, not from the edit of the case before.
        mKeys->resetCache();
        mKeys->changeType(3, c.mType);
        EXPECT_EQ(Cached(3), (sKey{c.mType, c.mSub, c.mValue}));
        EXPECT_TRUE(mKeys->cacheModified());
        EXPECT_TRUE(Strip(3)->isModified());
    }
    // Choosing the type again keeps the sub-type and value chosen since.
    mKeys->changeValue(3, 88);
    // If an unchanged type wrote its defaults again, the 88 would be lost.
    mKeys->changeType(3, SOFTKEY_GEQ_FADER_FLIP);
    EXPECT_EQ(Cached(3), (sKey{SOFTKEY_GEQ_FADER_FLIP, 0, 88}));
    // Choosing the console's own type again is no edit at all.
    mKeys->resetCache();
    // The spy starts after the reset, so the signal for dropping the earlier edit is not counted.
    QSignalSpy modified(mKeys.get(), &cSoftKeyManager::cacheModifiedChanged);
    mKeys->changeType(3, SOFTKEY_DCA_MUTE);
    // Sub-type 1 and value 2 are the console's; writing the defaults would have made them 0.
    EXPECT_EQ(Cached(3), (sKey{SOFTKEY_DCA_MUTE, 1, 2}));
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(SoftKeyManagerTest, SelectingAKeyPointsTheMenusAtItsType)
{
    // Sub-type values start at 1, so sub-type 2 is row 1. FXRetModel starts at 0, so value 9 is
    // row 9.
    FromConsole(1, SOFTKEY_TAP_TEMPO, 2, 9);
    QSignalSpy subtype(mKeys.get(), &cSoftKeyManager::softKeySubtypeModelChanged);
    QSignalSpy value(mKeys.get(), &cSoftKeyManager::softKeyValueModelChanged);
    mKeys->selectSoftKey(1);
    EXPECT_EQ(mKeys->softKeySubtypeModel(), KeyMenu("TapTempoSubtypeModel"));
    EXPECT_EQ(mKeys->softKeyValueModel(), KeyMenu("FXRetModel"));
    EXPECT_EQ(mKeys->softKeySubtypeModel()->currentIndex(), 1);
    EXPECT_EQ(mKeys->softKeyValueModel()->currentIndex(), 9);
    EXPECT_EQ(mKeys->softKeyTypeModel()->currentIndex(), 28);
    // A type without a sub-type menu nulls it, with one signal.
    mKeys->changeType(1, SOFTKEY_STEREO_PLAY);
    EXPECT_EQ(mKeys->softKeySubtypeModel(), nullptr);
    EXPECT_EQ(mKeys->softKeyValueModel(), KeyMenu("StereoDrivePlayValueModel"));
    EXPECT_EQ(mKeys->softKeyValueModel()->currentIndex(), 1);
    // One signal came from selecting the key and one from changing its type, for both menus.
    EXPECT_EQ(subtype.count(), 2);
    EXPECT_EQ(value.count(), 2);
}

// Key 5 is edited before key 2, so that sending in key order can be told from sending in edit
// order.
TEST_F(SoftKeyManagerTest, ApplySendsTheEditedKeysInOrderAndTheReportUpdatesTheStrips)
{
    QSignalSpy modified(mKeys.get(), &cSoftKeyManager::cacheModifiedChanged);
    mKeys->selectSoftKey(5);
    // The by-row call takes a menu row, so the type value is first turned into its row.
    mKeys->changeTypeByMenuIndex(5, UBYTE(mKeys->softKeyTypeModel()->indexForValue(SOFTKEY_DCA_MUTE)));
    mKeys->changeValueByMenuIndex(5, 1);
    // Key 2 must be selected before its value is edited by row, as the row is looked up in the
    // current value menu.
    mKeys->selectSoftKey(2);
    mKeys->changeTypeByMenuIndex(2, UBYTE(mKeys->softKeyTypeModel()->indexForValue(SOFTKEY_MMC)));
    mKeys->changeValueByMenuIndex(2, 3);
    EXPECT_EQ(Cached(5), (sKey{SOFTKEY_DCA_MUTE, 0, 1}));
    EXPECT_EQ(Cached(2), (sKey{SOFTKEY_MMC, 0, 3}));
    EXPECT_TRUE(mKeys->cacheModified());
    // Four edits on two keys give one signal, because the flag turns true once.
    EXPECT_EQ(modified.count(), 1);
    // Pending edits show only as marks: the texts are still the console's.
    EXPECT_TRUE(Strip(5)->isModified());
    EXPECT_EQ(Strip(5)->typeString(), "Unassigned");

    mKeys->applyCache();
    EXPECT_FALSE(mKeys->cacheModified());
    EXPECT_EQ(modified.count(), 2);
    EXPECT_EQ(Cached(5), Buffered(5));
    // The strip's mark outlives the cache's flag: it stays until the scan has run and the key is
    // reported back.
    EXPECT_TRUE(Strip(5)->isModified());

    // SentInOrder also runs the console's ticks, so the checks below see the state after the
    // report.
    const std::vector<tSentBytes> sent = SentInOrder(DEST_SOFTKEY);
    const std::vector<tSentBytes> expected{
        {DEST_SOFTKEY, DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, 2, SOFTKEY_MMC, 0, 3},
        {DEST_SOFTKEY, DEST_SOFTKEY, PARAM_SOFTKEY_ASSIGN, 5, SOFTKEY_DCA_MUTE, 0, 1}};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(Buffered(5), (sKey{SOFTKEY_DCA_MUTE, 0, 1}));
    EXPECT_EQ(Cached(5), Buffered(5));
    EXPECT_FALSE(Strip(5)->isModified());
    EXPECT_FALSE(Strip(2)->isModified());
    EXPECT_EQ(Strip(5)->typeString(), "DCA Mute");
    // DCA Mute has no sub-type text, so the string is empty.
    EXPECT_EQ(Strip(5)->subtypeString(), "");
    EXPECT_EQ(Strip(5)->valueString(), KeyMenu("DCAModel")->ItemAt(1)->buttonText());
    EXPECT_EQ(Strip(2)->valueString(), "Stop");
    // Applying with nothing edited sends nothing.
    mKeys->applyCache();
    // SentInOrder clears the link first, so the two messages from before cannot appear again.
    EXPECT_TRUE(SentInOrder(DEST_SOFTKEY).empty());
}

TEST_F(SoftKeyManagerTest, ChannelValueTextsFollowRenames)
{
    // Value 0 is the channel index of the first input, the one renamed below.
    FromConsole(4, SOFTKEY_CHANNEL_MUTE, 0, 0);
    cChannel* input = mManager->GetChannel(0, cChannel::INPUT);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(Strip(4)->typeString(), "Channel Mute");
    QSignalSpy text(Strip(4), &cSoftKeyChannel::valueStringChanged);
    input->setChannelName(QStringLiteral("Kick"));
    EXPECT_EQ(Strip(4)->valueString(), "Kick");
    // At least one signal is required; the exact number is left open.
    EXPECT_GE(text.count(), 1);
}

// The edits are on keys 1 and 9 while the console changes key 7, so edits on unrelated keys must
// go too.
TEST_F(SoftKeyManagerTest, OneKeyFromTheConsoleDiscardsEveryEdit)
{
    mKeys->changeType(1, SOFTKEY_TALK);
    mKeys->changeType(9, SOFTKEY_PAFL_CLEAR);
    QSignalSpy reset(mKeys.get(), &cSoftKeyManager::cacheReset);
    FromConsole(7, SOFTKEY_MMC, 0, 4);
    EXPECT_FALSE(mKeys->cacheModified());
    EXPECT_EQ(Cached(1), Buffered(1));
    EXPECT_EQ(Cached(9), Buffered(9));
    EXPECT_FALSE(Strip(1)->isModified());
    EXPECT_FALSE(Strip(9)->isModified());
    EXPECT_GE(reset.count(), 1);
    EXPECT_EQ(Strip(7)->typeString(), "MMC");
    EXPECT_EQ(Strip(7)->valueString(), "FFwd");
}

// Storing a scene changes the list. The pending recall-scene edit on key 0 is dropped, while the
// Talk edit on key 1 survives and keeps the cache modified.
TEST_F(SoftKeyManagerTest, ANewSceneListDropsAPendingSceneChoice)
{
    StoreScene(4, "Intro");
    // Scene 4 is in row 0, because the menu lists stored scenes and this is the first.
    EXPECT_EQ(Text(KeyMenu("ScenesModel"), 0), "Intro");
    mKeys->changeType(0, SOFTKEY_RECALL_SCENE);
    mKeys->changeValue(0, 4);
    mKeys->changeType(1, SOFTKEY_TALK);
    StoreScene(9, "Finale");
    EXPECT_EQ(KeyMenu("ScenesModel")->items()->count(), 2);
    EXPECT_EQ(Cached(0), Buffered(0));
    EXPECT_FALSE(Strip(0)->isModified());
    EXPECT_EQ(Cached(1), (sKey{SOFTKEY_TALK, 0, 0}));
    EXPECT_TRUE(mKeys->cacheModified());
    // A recall-scene key names its scene, and follows its renaming.
    mKeys->resetCache();
    mKeys->changeType(0, SOFTKEY_RECALL_SCENE);
    mKeys->changeValue(0, 9);
    mKeys->applyCache();
    // The returned messages are not needed; the call runs the scan that brings the applied key to
    // the strip.
    SentInOrder(DEST_SOFTKEY);
    EXPECT_EQ(Strip(0)->valueString(), "Finale");
    StoreScene(9, "Encore");
    EXPECT_EQ(Strip(0)->valueString(), "Encore");
}

TEST_F(SoftKeyManagerTest, AValueWithoutARowKeepsTheTextAndLogs)
{
    FromConsole(6, SOFTKEY_CHANNEL_MUTE, 0, 0);
    const QString before = Strip(6)->valueString();
    {
        LogCapture log;
        // The record starts with the value: channel 50, which has no row in the menu. The strip
        // then keeps its previous text.
        ReloadWith(6, sNVSoftKey{50, SOFTKEY_CHANNEL_MUTE, 0, 0});
        // The whole buffer is read again, yet the failure must be logged exactly once.
        EXPECT_EQ(log.Count("UpdateSoftKeyChannel(6, 1) Failed to get index for type : 50 "), 1);
        EXPECT_EQ(Strip(6)->valueString(), before);
    }
    {
        // A scene that is not stored has no row either; that is not worth a log.
        LogCapture log;
        // Value 12 is a scene that was never stored. The type text still changes, although no
        // value row is found.
        ReloadWith(6, sNVSoftKey{12, SOFTKEY_RECALL_SCENE, 0, 0});
        EXPECT_FALSE(log.Texts().join('\n').contains("Failed to get index"));
        EXPECT_EQ(Strip(6)->typeString(), "Recall Scene");
    }
}

TEST_F(SoftKeyManagerTest, BadKeysAndRowsAreLoggedAndChangeNothing)
{
    mKeys->selectSoftKey(0);
    mKeys->changeType(0, SOFTKEY_TAP_TEMPO);
    // Applying and scanning makes Tap Tempo the console's own key, so the cache starts unmodified
    // and both menus exist for the by-row cases.
    mKeys->applyCache();
    SentInOrder(DEST_SOFTKEY);
    // A row count is also the first row past the end: with 3 sub-type rows the last valid row is
    // 2, and 3 must be refused.
    const int types = mKeys->softKeyTypeModel()->items()->count();
    const int subtypes = mKeys->softKeySubtypeModel()->items()->count();
    const int values = mKeys->softKeyValueModel()->items()->count();
    struct sCase {
        const char* mName;
        std::function<void()> mEdit;
        const char* mLog;
    };
    cSoftKeyManager* k = mKeys.get();
    // Key 32 and key 255, the largest a UBYTE holds, must both be refused by the edits that take
    // them.
    const sCase cases[] = {
        {"select 32", [k] { k->selectSoftKey(32); }, "out of range"},
        {"type of key 32", [k] { k->changeType(32, 1); }, "out of range"},
        {"type of key 255", [k] { k->changeType(255, 1); }, "out of range"},
        {"type row of key 32", [k] { k->changeTypeByMenuIndex(32, 1); }, "out of range"},
        {"type row past the end", [k, types] { k->changeTypeByMenuIndex(0, UBYTE(types)); }, "out of range"},
        {"sub-type of key 255", [k] { k->changeSubtype(255, 1); }, "out of range"},
        {"sub-type row past the end", [k, subtypes] { k->changeSubtypeByMenuIndex(0, UBYTE(subtypes)); },
         "out of range"},
        {"value of key 32", [k] { k->changeValue(32, 1); }, "out of range"},
        {"value row of key 255", [k] { k->changeValueByMenuIndex(255, 0); }, "out of range"},
        {"value row past the end", [k, values] { k->changeValueByMenuIndex(0, UWORD(values)); }, "out of range"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // A fresh spy and log for each case keep one case's signals and messages out of the next.
        QSignalSpy modified(k, &cSoftKeyManager::cacheModifiedChanged);
        LogCapture log;
        c.mEdit();
        EXPECT_TRUE(log.Texts().join('\n').contains(QString::fromLatin1(c.mLog)));
        EXPECT_EQ(Cached(0), (sKey{SOFTKEY_TAP_TEMPO, 3, 0}));
        EXPECT_FALSE(k->cacheModified());
        EXPECT_EQ(modified.count(), 0);
    }
    // Without a sub-type or value menu the by-row edits say so.
    FromConsole(0, SOFTKEY_TALK, 0, 0);
    // The key is selected again so that the current menus are those of Talk, which has neither a
    // sub-type nor a value menu.
    mKeys->selectSoftKey(0);
    LogCapture log;
    mKeys->changeSubtypeByMenuIndex(0, 0);
    mKeys->changeValueByMenuIndex(0, 0);
    EXPECT_EQ(log.Count("cSoftKeyManager::changeSubtypeByMenuIndex() - mSoftKeySubtypeModel IS NULL"), 1);
    EXPECT_EQ(log.Count("cSoftKeyManager::changeValueByMenuIndex() - mSoftKeyValueModel IS NULL"), 1);
    EXPECT_FALSE(mKeys->cacheModified());
}

TEST_F(SoftKeyManagerTest, WithoutTheSceneManagerRecallSceneHasNoValueMenu)
{
    FromConsole(2, SOFTKEY_RECALL_SCENE, 0, 0);
    mKeys->selectSoftKey(2);
    EXPECT_EQ(mKeys->softKeyValueModel(), KeyMenu("ScenesModel"));
    // Destroying the scene manager while the key is selected must clear both the scene menu and
    // the current value menu, so that no pointer to them is left in use.
    mScenes.reset();
    EXPECT_EQ(KeyMenu("ScenesModel"), nullptr);
    EXPECT_EQ(mKeys->softKeyValueModel(), nullptr);
    LogCapture log;
    // Called directly, the slot must notice that the scene manager is gone and log it instead of
    // using it.
    mKeys->PopulateValidSceneModelSlot();
    EXPECT_EQ(log.Count("PopulateValidSceneModelSlot Scene Manager is dead!"), 1);
}
