// Scene manager base: lock-guarded copies out of the scene-manager recipient.
#include "SceneManagerBase.h"

#include "CMNet2SystemBase.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "RegistryDest.h"
#include "SceneManagerRecipient.h"

#include <vector>

// Gives guarded access to the recipient's scene slots, cross-fades and cue table. Public methods
// take the global data lock for their own scope, resolve a scene index through Slot and copy data
// in or out, so no slot pointer outlives the lock. Slot takes no lock itself: a new caller must
// already hold cDataLock. Without a system or a matching recipient, look-ups and stores report
// false and clearing does nothing.
cSceneManagerBase::cDataLock::cDataLock()
{
    LockSystemData();
}

cSceneManagerBase::cDataLock::~cDataLock()
{
    UnlockSystemData();
}

cSceneManagerBase::cSceneManagerBase() : mRecipient(nullptr)
{
    // The cast also gives null when the destination is held by another recipient class, which Slot
    // and GetCueListEntry then treat like an index out of range.
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
}

cSceneManagerBase::~cSceneManagerBase() = default;

cNVData* cSceneManagerBase::Slot(int index) const
{
    if (!mRecipient || index < 0 || index >= kNumScenes)
        return nullptr;
    return mRecipient->GetScene(static_cast<std::size_t>(index));
}

void cSceneManagerBase::ClearAllSceneSlots()
{
    cDataLock lock;
    for (int i = 0; i < kNumScenes; ++i)
        if (cNVData* slot = Slot(i))
            slot->SetValid(false);
}

bool cSceneManagerBase::StoreSceneImage(const cNVData& source, int index)
{
    cDataLock lock;
    cNVData* slot = Slot(index);
    if (!slot)
        return false;
    std::vector<UBYTE> image(NVImage::kImageSize);
    source.CopyImage(image.data());
    return slot->LoadImage(image.data(), false);
}

bool cSceneManagerBase::GetSceneImage(UBYTE* buffer, int index) const
{
    cDataLock lock;
    const cNVData* slot = Slot(index);
    if (!slot || !buffer)
        return false;
    slot->CopyImage(buffer);
    // The buffer has been filled by now even when the result is false, so callers must judge its
    // content by the return value.
    return slot->IsValid() && !slot->IsOnlineIgnoreData();
}

bool cSceneManagerBase::GetSceneSummary(int index, sSceneSummary& summary, UWORD& crossFade) const
{
    cDataLock lock;
    const cNVData* slot = Slot(index);
    if (!slot)
        return false;
    // A slot was found, so mRecipient cannot be null here.
    crossFade = mRecipient->GetSceneCrossFade(static_cast<std::size_t>(index));
    summary = sSceneSummary(*slot);
    return true;
}

bool cSceneManagerBase::GetCueListEntry(unsigned index, sCueListEntry& entry) const
{
    if (!mRecipient || index >= unsigned(kNumScenes))
        return false;
    cDataLock lock;
    entry = mRecipient->GetCueListEntry(index);
    return true;
}

bool cSceneManagerBase::SetSceneName(int index, const char* name)
{
    cDataLock lock;
    cNVData* slot = Slot(index);
    if (!slot)
        return false;
    slot->SetName(name);
    return true;
}
