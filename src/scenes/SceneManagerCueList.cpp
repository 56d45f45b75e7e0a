// Scene manager: the cue list: the cue items, the filtered list in cue number order, the console's cue
// news and the cue requests.
#include "SceneManager.h"

#include "ConsoleLog.h"
#include "MenuModel.h"
#include "QtSceneDriver.h"
#include "SceneMenuItem.h"
#include "SceneMessages.h"

#include <QList>

#include <algorithm>
#include <cstring>

// ---- order and look-up ----

int cSceneManager::ListIndexFromCueIndex(cMenuModel* Model, int CueIndex)
{
    if (!Model || Model->items()->count() < 1)
        return -1;
    // The count is read again after every row: the look-up never reads past a list that shrank.
    for (int row = 0; row < Model->items()->count(); ++row) {
        const cSceneMenuItem* item = ItemAt(Model, row);
        if (item && item->cueIndex() == CueIndex)
            return row;
    }
    return -1;
}

bool cSceneManager::SortIndexLessThan(cSceneMenuItem* Lhs, cSceneMenuItem* Rhs)
{
    // Equal sort indexes compare false both ways, as std::sort requires of its ordering.
    return Lhs->sortIndex() < Rhs->sortIndex();
}

void cSceneManager::AppendSorted(QList<cSceneMenuItem*> items)
{
    // The list came by value, so sorting leaves the caller's order alone. std::sort is not stable:
    // cues with the same number may end up in either order.
    std::sort(items.begin(), items.end(), &cSceneManager::SortIndexLessThan);
    QList<iQtMenuItemInterface*> rows;
    rows.reserve(items.size());
    for (cSceneMenuItem* item : items)
        rows.append(item);
    if (!rows.isEmpty())
        mFilteredCueMenuModel->AppendItems(rows);
}

void cSceneManager::RebuildFilteredCueList()
{
    mFilteredCueMenuModel->items()->clear();
    QList<cSceneMenuItem*> listed;
    for (int c = 0; c < kNumScenes; ++c) {
        // The item's type decides whether it is listed, so the cue items must be up to date before
        // this runs.
        cSceneMenuItem* cue = CueItem(c);
        if (cue && cue->type() != EMPTY)
            listed.append(cue);
    }
    AppendSorted(listed);
}

void cSceneManager::ResortFilteredCueList()
{
    QList<cSceneMenuItem*> rows;
    // The row pointers are gathered before the clear below, which empties the list they are read
    // from. The same items are then appended again in their new order.
    for (int row = 0; row < mFilteredCueMenuModel->items()->count(); ++row)
        rows.append(ItemAt(mFilteredCueMenuModel, row));
    mFilteredCueMenuModel->items()->clear();
    AppendSorted(rows);
}

// Before the first row whose sortIndex is not less than the item's own.
void cSceneManager::InsertSortedCue(cSceneMenuItem* item)
{
    // Binary search, which relies on the rows already being sorted. With sort indexes 100, 200,
    // 200, 300 and a new 200, middle is 2, then 1, then 0; low ends at 1, so the item goes before
    // its equals. An empty list gives row 0.
    int low = 0;
    int high = mFilteredCueMenuModel->items()->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (SortIndexLessThan(ItemAt(mFilteredCueMenuModel, middle), item))
            low = middle + 1;
        else
            high = middle;
    }
    mFilteredCueMenuModel->InsertItem(low, item);
}

void cSceneManager::SetCueEditorCueIndexToCue(int cueIndex)
{
    // A cue that is not listed gives -1, which is passed on as the editor's index.
    setCueEditorCueIndex(ListIndexFromCueIndex(mFilteredCueMenuModel, cueIndex));
}

// ---- cue items ----

void cSceneManager::FillCueItem(cSceneMenuItem* item, int cueIndex, const sCueListEntry& entry,
                                const sSceneSummary& summary, UWORD crossFade)
{
    item->setButtonText(SceneMessages::SummaryName(summary));
    item->setType(STORED);
    // The value is the scene's slot number, while cueIndex below is the position in the cue table;
    // requests to the driver use both, so they must not be swapped.
    item->setValue(entry.SceneIndex);
    item->setCrossFade(crossFade);
    // The number is kept twice: as an integer for sorting and, below, as text for display. Both
    // must change together, as CueDataUpdateSlot also does.
    item->setSortIndex(static_cast<int>(entry.CueNumber));
    item->setCueIndex(cueIndex);
    item->setCueNum(SceneMessages::CueNumberText(entry.CueNumber));
}

void cSceneManager::RefreshCueMenuModelElementFromScene(int cueIndex)
{
    cSceneMenuItem* item = CueItem(cueIndex);
    sCueListEntry entry{};
    // CueItem is tested first, so an index without an item ends here before the conversion to
    // unsigned matters.
    if (!item || !GetCueListEntry(unsigned(cueIndex), entry))
        return;
    sSceneSummary summary;
    UWORD crossFade = 0;
    // kNoIndex (0xFFFF) marks a table entry without a scene. It is caught before the summary
    // look-up, which would otherwise report it as out of range.
    if (entry.SceneIndex == kNoIndex) {
        item->setButtonText(QString());
        item->setType(EMPTY);
        return;
    }
    if (!GetSceneSummary(entry.SceneIndex, summary, crossFade)) {
        LOG_ERROR("cSceneManager::%s SceneIndex i[%d] out of range", "RefreshCueMenuModelElementFromScene", cueIndex);
        item->setButtonText(QString());
        item->setType(EMPTY);
        return;
    }
    if (summary.bValid) {
        FillCueItem(item, cueIndex, entry, summary, crossFade);
    } else {
        // An entry may still name a scene slot that holds no valid scene; its item becomes EMPTY
        // and so stays out of the filtered list.
        item->setButtonText(QString());
        item->setType(EMPTY);
    }
    item->setImageSource(summary.bValid && summary.bHasFilter ? QString::fromLatin1(kFilterIcon) : QString());
}

void cSceneManager::RefreshCueMenuModelFromSceneArray()
{
    for (int c = 0; c < kNumScenes; ++c)
        RefreshCueMenuModelElementFromScene(c);
    // Must follow the loop, since the rebuild picks its rows by the types just set.
    RebuildFilteredCueList();
}

// ---- the console's cue news ----

void cSceneManager::CueListAddedSlot(UWORD CueIndex, UWORD)
{
    // The signal's scene index is ignored; the scene is read from the cue table instead, so the
    // row shows what the table holds now.
    sCueListEntry entry{};
    if (!GetCueListEntry(CueIndex, entry)) {
        LOG_ERROR("cSceneManager::%s() - CueIndex out of range:%d", "CueListAddedSlot", CueIndex);
    } else if (entry.SceneIndex != kNoIndex) {
        sSceneSummary summary;
        UWORD crossFade = 0;
        // The successful table look-up has already limited CueIndex to 0..299, the range of the
        // cue items, so the item is used without a null test.
        cSceneMenuItem* item = CueItem(CueIndex);
        if (!GetSceneSummary(entry.SceneIndex, summary, crossFade)) {
            LOG_ERROR("cSceneManager::%s SceneIndex i[%d] out of range", "CueListAddedSlot", entry.SceneIndex);
        } else {
            // A changed entry leaves its old row first, so no cue is listed twice.
            if (item->type() != EMPTY)
                mFilteredCueMenuModel->RemoveItem(item);
            if (summary.bValid) {
                // Filling sets the type to STORED and changes the sort index. It therefore comes
                // after the test for an old row and after that row's removal; otherwise a new item
                // would look listed already, and a changed one would upset the order the binary
                // search needs.
                FillCueItem(item, CueIndex, entry, summary, crossFade);
                InsertSortedCue(item);
            } else {
                item->setButtonText(QString());
                item->setType(EMPTY);
            }
            item->setImageSource(summary.bValid && summary.bHasFilter ? QString::fromLatin1(kFilterIcon) : QString());
        }
    }
    // Runs on the failure paths too; the editor index then becomes -1 unless the cue is still
    // listed.
    SetCueEditorCueIndexToCue(CueIndex);
    emit nextActiveIndexChanged();
}

void cSceneManager::CueListRemovedSlot(UWORD CueIndex)
{
    cSceneMenuItem* item = CueItem(CueIndex);
    if (!item) {
        LOG_ERROR("cSceneManager::%s() - CueIndex out of range:%d", "CueListRemovedSlot", CueIndex);
        return;
    }
    // Marked EMPTY before the row look-up, so a later rebuild skips the cue even when no row is
    // found. The look-up still works because cueIndex is left unchanged.
    item->setType(EMPTY);
    const int row = ListIndexFromCueIndex(mFilteredCueMenuModel, CueIndex);
    if (row < 0) {
        LOG_ERROR("cSceneManager::%s() - FilteredIndex out of range:%d", "CueListRemovedSlot", CueIndex);
        return;
    }
    mFilteredCueMenuModel->RemoveItem(ItemAt(mFilteredCueMenuModel, row));
}

void cSceneManager::CueDataUpdateSlot(int CueIndex)
{
    sCueListEntry entry{};
    // Only a listed cue is updated; an unlisted one gets its number when it is next filled.
    if (CueIndex >= 0 && GetCueListEntry(unsigned(CueIndex), entry) &&
        ListIndexFromCueIndex(mFilteredCueMenuModel, CueIndex) >= 0) {
        cSceneMenuItem* item = CueItem(CueIndex);
        item->setSortIndex(static_cast<int>(entry.CueNumber));
        item->setCueNum(SceneMessages::CueNumberText(entry.CueNumber));
    }
    // A new number can move the cue past several rows, so the whole list is sorted again. The
    // editor index is looked up afterwards because the cue's row may have changed.
    ResortFilteredCueList();
    SetCueEditorCueIndexToCue(CueIndex);
}

// ---- cue requests ----

void cSceneManager::addCue(int CurrentListIndex)
{
    const cSceneMenuItem* item = ItemAt(mFilteredCueMenuModel, CurrentListIndex);
    // Without a valid row the request still goes out, carrying kNoIndex in place of a cue.
    mDriver->AddCue(item ? UWORD(item->cueIndex()) : kNoIndex);
}

void cSceneManager::insertCue(int CurrentSceneListIndex, int CurrentCueListIndex)
{
    const cSceneMenuItem* scene = ItemAt(mFilteredSceneMenuModel, CurrentSceneListIndex);
    const cSceneMenuItem* cue = ItemAt(mFilteredCueMenuModel, CurrentCueListIndex);
    // The two positions are rows of different models: the scene row gives a slot number, the cue
    // row a cue table index. Either may be missing and is then sent as kNoIndex.
    mDriver->InsertCue(scene ? UWORD(scene->value()) : kNoIndex, cue ? UWORD(cue->cueIndex()) : kNoIndex);
}

void cSceneManager::removeCue(int CurrentListindex)
{
    const cSceneMenuItem* item = ItemAt(mFilteredCueMenuModel, CurrentListindex);
    if (!item) {
        LOG_ERROR("cSceneManager::%s() - Index out of range:%d", "removeCue", CurrentListindex);
        return;
    }
    const UWORD cue = UWORD(item->cueIndex());
    mDriver->RemoveCue(cue);
    // The row is dropped at once, through the same slot that handles removal news.
    CueListRemovedSlot(cue);
}

void cSceneManager::removeAllCues()
{
    // Unlike removeCue, this sends the request without touching the listed rows itself.
    mDriver->RemoveAllCues();
}

void cSceneManager::moveCueUp(int CurrentListIndex)
{
    const cSceneMenuItem* item = ItemAt(mFilteredCueMenuModel, CurrentListIndex);
    if (!item) {
        LOG_ERROR("cSceneManager::%s() - Index out of range:%d", "moveCueUp", CurrentListIndex);
        return;
    }
    // Rows follow cue number order, not table order: row 0 may hold cue table entry 7, and 7 is
    // what the driver is given.
    mDriver->MoveCueUp(UWORD(item->cueIndex()));
}

void cSceneManager::moveCueDown(int CurrentListIndex)
{
    const cSceneMenuItem* item = ItemAt(mFilteredCueMenuModel, CurrentListIndex);
    if (!item) {
        LOG_ERROR("cSceneManager::%s() - Index out of range: %d", "moveCueDown", CurrentListIndex);
        return;
    }
    mDriver->MoveCueDown(UWORD(item->cueIndex()));
}

// A range with an end outside the list is logged and not sent: the console would renumber from entry 0.
void cSceneManager::renumberCueRange(int StartIndex, int EndIndex, int CueNum, int CueInc)
{
    // Tested before the narrowing to UWORD below, which would turn 65537 into 1.
    if (!IsWordValue(CueNum) || !IsWordValue(CueInc)) {
        LOG_ERROR("cSceneManager::%s() - Cue number out of range: %d, increment %d", "renumberCueRange", CueNum,
                  CueInc);
        return;
    }
    const cSceneMenuItem* first = ItemAt(mFilteredCueMenuModel, StartIndex);
    const cSceneMenuItem* last = ItemAt(mFilteredCueMenuModel, EndIndex);
    // Both ends are tested before returning, so a call with two bad rows logs both.
    if (!first)
        LOG_ERROR("cSceneManager::%s() - StartIndex out of range:%d", "renumberCueRange", StartIndex);
    if (!last)
        LOG_ERROR("cSceneManager::%s() - EndIndex out of range: %d", "renumberCueRange", EndIndex);
    if (!first || !last)
        return;
    // The ends go out as cue table indexes, not rows. Number and increment are packed separately
    // from hundredths, so 150 stands for 1.50.
    mDriver->RenumberCueRange(UWORD(first->cueIndex()), UWORD(last->cueIndex()),
                              SceneMessages::PackCueNumber(UWORD(CueNum)), SceneMessages::PackCueNumber(UWORD(CueInc)));
}
