// Scene manager: construction, the scene lists, the current and next scene, and the scene requests.
#include "SceneManager.h"

#include "QtUser.h"
#include "QtUserPermissionManager.h"

#include "ConsoleLog.h"
#include "MenuModel.h"
#include "QtSceneDriver.h"
#include "QtWorkingFSManager.h"
#include "SceneMenuItem.h"
#include "SceneMessages.h"

#include <QList>

// The order matters: the two full lists are filled before the driver is connected, since its
// signals change their items, and the filtered lists must exist before the closing
// SceneRangeChangedSlot call fills them. Both workingFolder and permissions may be null; their
// connections are then left out.
cSceneManager::cSceneManager(cQtWorkingFSManager* workingFolder, cQtUserPermissionManager* permissions, QObject* parent)
    : QObject(parent), mWorkingFolder(workingFolder), mPermissions(permissions)
{
    mFullSceneMenuModel = new cMenuModel(QStringLiteral("SceneMenuModel"), this);
    mStorageSceneMenuModel = new cMenuModel(QStringLiteral("StorageSceneModel"), this);
    mCueMenuModel = new cMenuModel(QStringLiteral("CueMenuModel"), this);
    FillModel(mFullSceneMenuModel);
    FillModel(mCueMenuModel);
    {
        // The block ends the lock's life once the driver is made and connected, so the rest of the
        // constructor runs without it. The destructor deletes the driver under the same kind of
        // lock.
        cDataLock lock;
        mDriver = new cQtSceneDriver();
        ConnectDriver();
    }
    if (mPermissions) {
        // The current user is one object for the manager's life; it announces a new user's range.
        cQtUser* user = mPermissions->currentUser();
        // Reads both ends whichever one changed. If they change one after the other, a move from
        // 0-9 to 20-29 can pass through 20-9, which SceneRangeChangedSlot refuses, keeping the old
        // list until 20-29 arrives.
        const auto followRange = [this, user] { SceneRangeChangedSlot(user->sceneRangeFrom(), user->sceneRangeTo()); };
        connect(user, &cQtUser::sceneRangeFromChanged, this, followRange);
        connect(user, &cQtUser::sceneRangeToChanged, this, followRange);
    }
    if (mWorkingFolder)
        connect(mWorkingFolder, &cQtWorkingFSManager::RebuildScenesAtPath, this,
                &cSceneManager::RebuildStorageSceneModelAtPath);
    mFilteredSceneMenuModel = new cMenuModel(QStringLiteral("FilteredSceneMenuModel"), this);
    mFilteredCueMenuModel = new cMenuModel(QStringLiteral("FilteredCueMenuModel"), this);
    // Starts with the full range, 0 to 299, so the filtered lists are filled before any user
    // change is announced.
    SceneRangeChangedSlot(0, kNumScenes - 1);
}

// The driver goes first, so none of its signals can reach slots whose models are being taken down.
// The filtered lists go before the full ones because the filtered scene list points at the full
// list's items.
cSceneManager::~cSceneManager()
{
    {
        cDataLock lock;
        delete mDriver;
        mDriver = nullptr;
    }
    emit sceneManagerWillDestruct();
    // The member is nulled and the change announced before the model is deleted, so a listener
    // that reads the property again gets null while the old model still exists.
    const auto drop = [this](cMenuModel*& model, void (cSceneManager::*changed)()) {
        cMenuModel* gone = model;
        gone->items()->clear();
        model = nullptr;
        if (changed)
            emit(this->*changed)();
        delete gone;
    };
    drop(mFilteredSceneMenuModel, &cSceneManager::filteredSceneMenuModelChanged);
    drop(mFilteredCueMenuModel, &cSceneManager::filteredCueMenuModelChanged);
    drop(mFullSceneMenuModel, &cSceneManager::fullSceneMenuModelChanged);
    // No change signal is passed for this model, which is why the lambda tests changed before
    // emitting.
    drop(mCueMenuModel, nullptr);
}

// 300 empty items, item i for slot (or cue entry) i, owned by the model's list and announced as one insert.
void cSceneManager::FillModel(cMenuModel* model)
{
    QList<iQtMenuItemInterface*> items;
    items.reserve(kNumScenes);
    for (int i = 0; i < kNumScenes; ++i)
        items.append(new cSceneMenuItem(QString(), EMPTY, i, 0, model->items()));
    model->AppendItems(items);
}

// The constructor calls this once, under the data lock. Both next-index signals lead to
// nextActiveIndexChanged, since nextActiveIndex() reads one or the other depending on which list
// is active.
void cSceneManager::ConnectDriver()
{
    connect(mDriver, &cQtSceneDriver::SceneChanged, this, &cSceneManager::RefreshSceneAfterBackendChange);
    connect(mDriver, &cQtSceneDriver::CachePullCompleteSignal, this, &cSceneManager::CachePullComplete);
    connect(mDriver, &cQtSceneDriver::CueListAddedSignal, this, &cSceneManager::CueListAddedSlot);
    connect(mDriver, &cQtSceneDriver::CueListRemovedSignal, this, &cSceneManager::CueListRemovedSlot);
    // The cue items are refreshed before the signal, so a listener that looks up the next cue
    // finds the cleared list.
    connect(mDriver, &cQtSceneDriver::CueListClearedSignal, this, [this] {
        RefreshCueMenuModelFromSceneArray();
        emit nextActiveIndexChanged();
    });
    connect(mDriver, &cQtSceneDriver::CueDataUpdated, this, &cSceneManager::CueDataUpdateSlot);
    connect(mDriver, &cQtSceneDriver::SceneStoreDoneSignal, this, &cSceneManager::SceneStoreDoneSlot);
    connect(mDriver, &cQtSceneDriver::SceneStoreClearSignal, this, &cSceneManager::SceneStoreClearSlot);
    connect(mDriver, &cQtSceneDriver::SceneFilterChangedSignal, this, &cSceneManager::SceneFilterChangedSlot);
    connect(mDriver, &cQtSceneDriver::NextSceneIndexChanged, this, &cSceneManager::nextActiveIndexChanged);
    connect(mDriver, &cQtSceneDriver::NextCueIndexChanged, this, &cSceneManager::nextActiveIndexChanged);
    connect(mDriver, &cQtSceneDriver::CueListActiveSignal, this, &cSceneManager::CueListActiveSlot);
    connect(mDriver, &cQtSceneDriver::AutoIncrementSignal, this, &cSceneManager::AutoIncrementSlot);
    connect(mDriver, &cQtSceneDriver::CrossFadeSignal, this, &cSceneManager::CrossFadeSlot);
    connect(mDriver, &cQtSceneDriver::CurrentSceneIndexChanged, this, &cSceneManager::CurrentSceneUpdateSlot);
    connect(mDriver, &cQtSceneDriver::NextSceneChanged, this, &cSceneManager::NextSceneUpdateSlot);
    // A rename from the driver goes through renameScene, so it gets the same default name and the
    // same cue updates as one asked for by the user.
    connect(mDriver, &cQtSceneDriver::SceneRenameSignal, this,
            [this](const QString& name, UWORD index) { renameScene(name, index); });
}

// ---- items ----

cSceneMenuItem* cSceneManager::ItemAt(const cMenuModel* model, int row)
{
    // Every list of the manager holds scene items only.
    return model ? static_cast<cSceneMenuItem*>(model->ItemAt(row)) : nullptr;
}

cSceneMenuItem* cSceneManager::SceneItem(int index) const
{
    return ItemAt(mFullSceneMenuModel, index);
}

cSceneMenuItem* cSceneManager::CueItem(int index) const
{
    return ItemAt(mCueMenuModel, index);
}

// listIndex is a row of the filtered list in use, not a scene number: with a scene range of 10 to
// 19, row 0 is scene 10. The same row can mean another scene once mCueListActive changes.
cSceneMenuItem* cSceneManager::ActiveListItem(int listIndex) const
{
    return ItemAt(mCueListActive ? mFilteredCueMenuModel : mFilteredSceneMenuModel, listIndex);
}

// A cue item's value() is its scene's number, and several cues may use one scene, so the loop does
// not stop at the first match. It covers only the rows of the filtered cue list.
template <class Change> void cSceneManager::ForEachListedCueOfScene(int scene, Change change) const
{
    for (int row = 0; row < mFilteredCueMenuModel->items()->count(); ++row) {
        cSceneMenuItem* cue = ItemAt(mFilteredCueMenuModel, row);
        if (cue && cue->value() == scene)
            change(cue);
    }
}

// ---- properties ----

int cSceneManager::nextActiveIndex() const
{
    // The destructor nulls the driver before it emits the model signals, and a listener may read
    // this property in answer to them.
    if (!mDriver)
        return 0;
    return mCueListActive ? mDriver->NextCueIndex() : mDriver->NextSceneIndex();
}

// Listeners hear only of a real change, but the driver is told on each call. The member is set
// before the driver call, so an answering CueListActiveSlot finds the state equal and does
// nothing.
void cSceneManager::setCueListActive(bool active)
{
    if (active != mCueListActive) {
        mCueListActive = active;
        emit cueListActiveChanged();
        // nextActiveIndex() now reads the other list's index, so its value may have changed with
        // the mode.
        emit nextActiveIndexChanged();
    }
    mDriver->SetCueListActive(active ? 1 : 0);
}

// Works like setCueListActive: signal on change, driver told each time. recallScene passes the
// stored flag on with each recall.
void cSceneManager::setAutoIncrement(bool on)
{
    if (on != mAutoIncrement) {
        mAutoIncrement = on;
        emit autoIncrementChanged();
    }
    mDriver->SetAutoIncrement(on ? 1 : 0);
}

// An index outside the scenes and an empty slot both give the fixed text. The name is read from
// the list item, so whoever renames or clears the current scene must emit currentSceneChanged for
// it to show.
QString cSceneManager::currentScene() const
{
    const cSceneMenuItem* item = IsSceneIndex(mCurrentSceneIndex) ? SceneItem(mCurrentSceneIndex) : nullptr;
    if (item && item->type() != EMPTY)
        return item->buttonText();
    return QString::fromLatin1(kNoSceneText);
}

// CachePullComplete also calls this to go back to 0; an index that hasn't changed emits nothing.
void cSceneManager::setCueEditorCueIndex(int index)
{
    if (index == mCueEditorCueIndex)
        return;
    mCueEditorCueIndex = index;
    emit cueEditorCueIndexChanged();
}

void cSceneManager::setCueEditorSceneIndex(int index)
{
    if (index == mCueEditorSceneIndex)
        return;
    mCueEditorSceneIndex = index;
    emit cueEditorSceneIndexChanged();
}

// ---- scene requests ----

int cSceneManager::storeScene(int SceneIndex, QString Name, bool bForceStore)
{
    Q_UNUSED(Name) // a new scene takes its name from the console's reply
    const cSceneMenuItem* item = IsSceneIndex(SceneIndex) ? SceneItem(SceneIndex) : nullptr;
    if (!item)
        return OUT_OF_RANGE;
    // Without bForceStore a stored scene is left alone, and EXISTS lets the caller ask before
    // trying again with force.
    if (item->type() != EMPTY && !bForceStore)
        return EXISTS;
    // SUCCESS means only that the request went to the driver. The list item changes later, when
    // SceneStoreDoneSlot runs.
    mDriver->StoreScene(UWORD(SceneIndex));
    return SUCCESS;
}

// This form forces the store, so it replaces an existing scene and never returns EXISTS.
int cSceneManager::storeScene(int SceneIndex, QString Name)
{
    return storeScene(SceneIndex, Name, true);
}

// An empty slot or an index out of range is ignored without a message. The auto-increment flag
// goes along with the request, unlike in recallSpecificScene.
void cSceneManager::recallScene(int SceneIndex)
{
    const cSceneMenuItem* item = IsSceneIndex(SceneIndex) ? SceneItem(SceneIndex) : nullptr;
    if (item && item->type() != EMPTY)
        mDriver->RecallScene(UWORD(SceneIndex), mAutoIncrement);
}

void cSceneManager::recallSpecificScene(int SceneIndex)
{
    const cSceneMenuItem* item = IsSceneIndex(SceneIndex) ? SceneItem(SceneIndex) : nullptr;
    if (item && item->type() != EMPTY)
        mDriver->RecallSpecificScene(UWORD(SceneIndex));
}

// Sends the request even for a slot the list shows as empty. The item is left as it is until the
// driver's clear signal reaches SceneStoreClearSlot.
void cSceneManager::deleteScene(int SceneIndex)
{
    if (IsSceneIndex(SceneIndex))
        mDriver->DeleteScene(UWORD(SceneIndex));
}

// Changes the name at once in the driver, the list item, the listed cues and the slot, without
// waiting for a reply. Whether the slot holds a scene is not checked here.
void cSceneManager::renameScene(QString SceneName, int SceneIndex)
{
    if (!IsSceneIndex(SceneIndex))
        return;
    if (cSceneMenuItem* item = SceneItem(SceneIndex)) {
        // An empty name becomes a default one counted from 1, so index 4 gives "Scene 5". This
        // happens before the name is used, so all the places below get the same text.
        if (SceneName.isEmpty())
            SceneName = QStringLiteral("Scene %1").arg(SceneIndex + 1);
        mDriver->RenameScene(SceneName, UWORD(SceneIndex));
        item->setButtonText(SceneName);
    }
    ForEachListedCueOfScene(SceneIndex, [&SceneName](cSceneMenuItem* cue) { cue->setButtonText(SceneName); });
    // The slot takes Latin-1 text, so a character outside that set is not kept there, though the
    // list still shows it. The temporary's bytes last until the call returns.
    SetSceneName(SceneIndex, SceneName.toLatin1().constData());
    // The next scene's name is kept as a copy in mNextScene and must be replaced here; the current
    // scene's name is read from the item, so for that one the signal is enough.
    if (SceneIndex == mDriver->NextSceneIndex()) {
        mNextScene = SceneName;
        emit nextSceneChanged();
    }
    if (SceneIndex == mCurrentSceneIndex)
        emit currentSceneChanged();
}

// The cross fade belongs to the scene, not to the row: setting it on one cue changes the scene's
// item and the other listed cues of that scene too. Values from 0 to kMaxCrossFade are taken, both
// ends included; others are logged and dropped.
void cSceneManager::setCrossFade(int listIndex, int XFade)
{
    if (XFade < 0 || XFade > kMaxCrossFade) {
        LOG_ERROR("cSceneManager::setCrossFade(%d) - Crossfade out of range: %d", listIndex, XFade);
        return;
    }
    const cSceneMenuItem* listed = ActiveListItem(listIndex);
    // An item whose value is kNoIndex names no scene, so there is nothing to set a cross fade on.
    if (!listed || UWORD(listed->value()) == kNoIndex) {
        LOG_ERROR("cSceneManager::setCrossFade(%d) - INVALID_SCENE for Crossfade", listIndex);
        return;
    }
    const int scene = listed->value();
    if (cSceneMenuItem* item = SceneItem(scene))
        item->setCrossFade(XFade);
    ForEachListedCueOfScene(scene, [XFade](cSceneMenuItem* cue) { cue->setCrossFade(XFade); });
    mDriver->SetCrossFade(UWORD(scene), UWORD(XFade));
}

// Gives the scene behind a row in either mode; for a cue row that is the cue's scene. It returns
// -1 when the row has no item.
int cSceneManager::sceneIndexFromListIndex(int ListIndex) const
{
    const cSceneMenuItem* item = ActiveListItem(ListIndex);
    return item ? item->value() : -1;
}

// Gives the row's own number in the active list. For a cue row with cue index 4 and scene 12 this
// returns 4, while sceneIndexFromListIndex returns 12.
int cSceneManager::typeIndexFromListIndex(int ListIndex) const
{
    const cSceneMenuItem* item = ActiveListItem(ListIndex);
    if (!item)
        return -1;
    return mCueListActive ? item->cueIndex() : item->value();
}

// The way back from typeIndexFromListIndex: despite its name, SceneIndex is a cue index while the
// cue list is active.
int cSceneManager::listIndexFromActiveIndex(int SceneIndex) const
{
    if (mCueListActive)
        return ListIndexFromCueIndex(mFilteredCueMenuModel, SceneIndex);
    return mFilteredSceneMenuModel->indexForValue(SceneIndex);
}

// SceneIndex is a cue index while the cue list is active. It is compared with the driver's own
// value, as the manager keeps no copy of it, and an unchanged index sends and emits nothing.
void cSceneManager::setNextActiveIndex(int SceneIndex)
{
    const UWORD index = UWORD(SceneIndex);
    if (mCueListActive) {
        if (mDriver->NextCueIndex() == index)
            return;
        mDriver->SetNextCueIndex(index);
    } else {
        if (mDriver->NextSceneIndex() == index)
            return;
        mDriver->SetNextSceneIndex(index);
    }
    emit nextActiveIndexChanged();
}

// ---- refreshes ----

void cSceneManager::RefreshSceneMenuModelElementFromScene(int index)
{
    sSceneSummary summary;
    UWORD crossFade = 0;
    cSceneMenuItem* item = SceneItem(index);
    if (!item || !GetSceneSummary(index, summary, crossFade)) {
        LOG_ERROR("cSceneManager::%s SceneIndex i[%d] out of range", "RefreshSceneMenuModelElementFromScene", index);
        return;
    }
    // The slot decides all the fields of the item. Each one is reset when the slot holds no valid
    // scene, so no name, cross fade or icon of an earlier scene is left.
    if (summary.bValid) {
        item->setButtonText(SceneMessages::SummaryName(summary));
        item->setType(STORED);
        item->setCrossFade(crossFade);
    } else {
        item->setButtonText(QString());
        item->setType(EMPTY);
        item->setCrossFade(0);
    }
    item->setImageSource(summary.bValid && summary.bHasFilter ? QString::fromLatin1(kFilterIcon) : QString());
}

void cSceneManager::RefreshSceneMenuModelFromSceneArray()
{
    // The change is announced once after the loop, not 300 times inside it.
    for (int i = 0; i < kNumScenes; ++i) {
        RefreshSceneMenuModelElementFromScene(i);
        RefreshCueMenuModelElementFromScene(i);
    }
    emit sceneMenuModelChanged();
    // The cue items' types may have changed with their scenes.
    RebuildFilteredCueList();
}

// Updates the cross fades only, leaving names, types and icons as they are. CachePullComplete uses
// it when the scenes themselves need not be read again.
void cSceneManager::RefreshShowSpecificData()
{
    for (int i = 0; i < kNumScenes; ++i) {
        sSceneSummary summary;
        UWORD crossFade = 0;
        cSceneMenuItem* item = SceneItem(i);
        if (item && GetSceneSummary(i, summary, crossFade))
            item->setCrossFade(summary.bValid ? crossFade : 0);
    }
}

void cSceneManager::SendLocalInitFromNvSlot(UBYTE NVUpdateType)
{
    mDriver->SendLocalInitFromNv(NVUpdateType);
}

// Needs no online check, because SaveSceneToCurrentShow returns at once when connected. Its result
// can be dropped here, as it reports a failed write to the user itself.
void cSceneManager::RefreshSceneAfterBackendChange(int Index)
{
    RefreshSceneMenuModelElementFromScene(Index);
    SaveSceneToCurrentShow(Index);
    emit sceneMenuModelChanged();
}

// ---- console news ----

void cSceneManager::SceneStoreDoneSlot(UWORD Index, bool, bool Rename, bool HasFilter, QString Name)
{
    cSceneMenuItem* item = IsSceneIndex(Index) ? SceneItem(Index) : nullptr;
    if (!item)
        return;
    const QString icon = HasFilter ? QString::fromLatin1(kFilterIcon) : QString();
    // Name and icon come from the signal's own arguments, not from the slot as in
    // RefreshSceneMenuModelElementFromScene.
    item->setButtonText(Name);
    item->setType(STORED);
    item->setImageSource(icon);
    emit sceneMenuModelChanged();
    // The listed cues of the scene are brought up to date only when the store also carried a new
    // name.
    if (Rename) {
        ForEachListedCueOfScene(Index, [&](cSceneMenuItem* cue) {
            cue->setButtonText(Name);
            cue->setType(STORED);
            cue->setImageSource(icon);
        });
    }
    if (!IsConnectedOnline())
        SaveSceneToCurrentShow(Index);
}

void cSceneManager::SceneStoreClearSlot(UWORD Index, bool)
{
    cSceneMenuItem* item = IsSceneIndex(Index) ? SceneItem(Index) : nullptr;
    if (!item)
        return;
    // A slot already shown as empty emits no signal, but the cues and the archived file are still
    // dealt with below.
    if (item->type() != EMPTY) {
        item->setType(EMPTY);
        item->setButtonText(QString());
        item->setCrossFade(0);
        item->setImageSource(QString());
        emit sceneMenuModelChanged();
    }
    // Walks the full cue list, not just the filtered rows, so that cues not listed at the moment
    // are marked too. The filtered list is rebuilt afterwards because it must see the new types.
    // The cues keep their scene number.
    for (int c = 0; c < kNumScenes; ++c) {
        cSceneMenuItem* cue = CueItem(c);
        if (cue && cue->value() == Index)
            cue->setType(EMPTY);
    }
    RebuildFilteredCueList();
    // DeleteSceneFromCurrentShow does not test for a connection, so this check is what keeps the
    // archive untouched while online.
    if (!IsConnectedOnline())
        DeleteSceneFromCurrentShow(Index);
}

void cSceneManager::SceneFilterChangedSlot(UWORD Index, bool FilterIn)
{
    cSceneMenuItem* item = IsSceneIndex(Index) ? SceneItem(Index) : nullptr;
    if (!item)
        return;
    const QString icon = FilterIn ? QString::fromLatin1(kFilterIcon) : QString();
    item->setImageSource(icon);
    ForEachListedCueOfScene(Index, [&icon](cSceneMenuItem* cue) { cue->setImageSource(icon); });
    // The filter icon is read back from the scene image when a show is loaded, so the archived
    // file is written again to keep up with the change.
    if (!IsConnectedOnline())
        SaveSceneToCurrentShow(Index);
}

// Takes the value from the driver and does not send it back, unlike setCrossFade, so a change made
// there is not echoed.
void cSceneManager::CrossFadeSlot(int SceneIndex, UWORD CrossFade)
{
    cSceneMenuItem* item = IsSceneIndex(SceneIndex) ? SceneItem(SceneIndex) : nullptr;
    if (!item)
        return;
    item->setCrossFade(CrossFade);
    ForEachListedCueOfScene(SceneIndex, [CrossFade](cSceneMenuItem* cue) { cue->setCrossFade(CrossFade); });
}

// Follows the driver's state without telling the driver again; setCueListActive is the way to
// change it from this side. A repeat of the same state emits nothing.
void cSceneManager::CueListActiveSlot(UBYTE ActiveState)
{
    const bool active = ActiveState != 0;
    if (active == mCueListActive)
        return;
    mCueListActive = active;
    emit cueListActiveChanged();
    emit nextActiveIndexChanged();
}

void cSceneManager::AutoIncrementSlot(UBYTE State)
{
    const bool on = State != 0;
    if (on == mAutoIncrement)
        return;
    mAutoIncrement = on;
    emit autoIncrementChanged();
}

// The index is stored without a range check; currentScene() tests it and shows the fixed text for
// one that names no scene.
void cSceneManager::CurrentSceneUpdateSlot(UWORD Index)
{
    if (Index == mCurrentSceneIndex)
        return;
    mCurrentSceneIndex = Index;
    emit currentSceneChanged();
}

// Only the name is kept. The index is not needed because nextActiveIndex() asks the driver for it.
void cSceneManager::NextSceneUpdateSlot(UWORD, QString Name)
{
    if (Name == mNextScene)
        return;
    mNextScene = Name;
    emit nextSceneChanged();
}

// The flag decides how much is read again: when false, the cross fades and the cue list; when
// true, each scene and cue item. driverCacheUpdated comes last, so its listeners find the lists
// already refreshed.
void cSceneManager::CachePullComplete(bool IsOnlineIgnoreSceneData)
{
    setCueEditorCueIndex(0);
    setCueEditorSceneIndex(0);
    if (!IsOnlineIgnoreSceneData) {
        RefreshShowSpecificData();
        // The cue table of the reply is in the mirror whichever session asked for it.
        RefreshCueMenuModelFromSceneArray();
    } else {
        for (int i = 0; i < kNumScenes; ++i) {
            RefreshSceneMenuModelElementFromScene(i);
            RefreshCueMenuModelElementFromScene(i);
        }
        emit sceneMenuModelChanged();
        RebuildFilteredCueList();
    }
    emit driverCacheUpdated();
}

// From and To are zero-based and both included. They are stored and announced before the checks,
// so sceneRangeChanged does not mean that the list was rebuilt: a refused range leaves the old
// rows in place.
void cSceneManager::SceneRangeChangedSlot(int From, int To)
{
    mSceneFrom = From;
    mSceneTo = To;
    emit sceneRangeChanged();
    // Tested before the range check, since kNoIndex at either end is a valid request for an empty
    // scene list and not an error.
    if (From == kNoIndex || To == kNoIndex) {
        mFilteredSceneMenuModel->items()->clear();
        emit nextActiveIndexChanged();
        return;
    }
    if (!IsSceneIndex(From) || !IsSceneIndex(To)) {
        LOG_ERROR("%s(%d,%d) Out of range", "SceneRangeChangedSlot", From, To);
        return;
    }
    if (From > To) {
        LOG_ERROR("%s(%d,%d) Start > End not allowed", "SceneRangeChangedSlot", From, To);
        return;
    }
    // The rows run without gaps, so equal ends mean an equal range. The list is then left alone,
    // which spares the views a needless clear and refill.
    const cSceneMenuItem* first = ItemAt(mFilteredSceneMenuModel, 0);
    const cSceneMenuItem* last = ItemAt(mFilteredSceneMenuModel, mFilteredSceneMenuModel->items()->count() - 1);
    if (!first || !last || first->value() != From || last->value() != To) {
        mFilteredSceneMenuModel->items()->clear();
        QList<iQtMenuItemInterface*> range;
        range.reserve(To - From + 1);
        // Puts in the full list's own item objects, not copies, so a change to SceneItem(i) shows
        // in both lists. A range of 10 to 19 gives 10 rows, with scene 10 at row 0.
        for (int i = From; i <= To; ++i)
            range.append(SceneItem(i));
        mFilteredSceneMenuModel->AppendItems(range);
    }
    // Done even when the scene rows were kept, so the filtered cue list is built anew for each
    // accepted range.
    RebuildFilteredCueList();
    emit nextActiveIndexChanged();
}
