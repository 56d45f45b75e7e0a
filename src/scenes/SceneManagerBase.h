// The console-layer half of the scene manager: copies of the scene slots, the cross-fade words and the
// cue table of the scene-manager recipient, each taken under the global data lock.
#pragma once

#include "KXTypes.h"
#include "NVRackBlocks.h"
#include "SceneSummary.h"

#include <cstddef>

class cNVData;
class cSceneManagerRecipient;

class cSceneManagerBase
{
public:
    static constexpr int kNumScenes = 300;

    // Takes the recipient of destination 2 from the process-wide system (null without one).
    cSceneManagerBase();
    virtual ~cSceneManagerBase();
    cSceneManagerBase(const cSceneManagerBase&) = delete;
    cSceneManagerBase& operator=(const cSceneManagerBase&) = delete;

    // Clears the valid flag of every slot; names, filters and raw images stay.
    void ClearAllSceneSlots();
    // Copies the source's raw image into slot index and reads it without the checksum test. False when
    // there is no such slot or the image is refused (no sentinels, wrong version): the slot then keeps
    // what it held. Nothing is sent to the console.
    bool StoreSceneImage(const cNVData& source, int index);
    // Copies the slot's raw image (NVImage::kImageSize bytes) out; true only for a valid slot that holds
    // a real image rather than scene-cache data.
    bool GetSceneImage(UBYTE* buffer, int index) const;
    // The slot's summary and cross-fade word; false (nothing written) outside 0..299.
    bool GetSceneSummary(int index, sSceneSummary& summary, UWORD& crossFade) const;
    // The cue table's entry; false (nothing written) from 300 on.
    bool GetCueListEntry(unsigned index, sCueListEntry& entry) const;
    // Sets the slot's name; false outside 0..299.
    bool SetSceneName(int index, const char* name);

protected:
    // Holds the global data lock for a scope (nothing without a system).
    class cDataLock
    {
    public:
        cDataLock();
        ~cDataLock();
        cDataLock(const cDataLock&) = delete;
        cDataLock& operator=(const cDataLock&) = delete;
    };

private:
    cNVData* Slot(int index) const;

    cSceneManagerRecipient* mRecipient; // not owned
};
