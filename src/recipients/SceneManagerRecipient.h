// Destination 2: the scene manager's messages on the live record, and the scene store of the whole
// application: 300 scene slots, the current scene, the default scene of each console model, the scene
// cache and the scene-manager status.
#pragma once

#include "CMNetRecipient.h"
#include "NVData.h"
#include "SceneSummary.h"

#include <array>
#include <map>
#include <memory>
#include <string>

class cCMNetMessage;
class cCMNetObject;

enum eSceneManagerParam : UBYTE {
    PARAM_SCENEMANAGER_RENAME = 24,
    PARAM_SCENEMANAGER_STORE = 25,
    PARAM_SCENEMANAGER_CLEAR = 26,
    PARAM_SCENEMANAGER_NEXT_SCENE = 27,
    PARAM_SCENEMANAGER_CURRENT_SCENE = 28,
    PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY = 33,
    PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST = 34,
    PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY = 35,
    PARAM_SCENEMANAGER_STATUS_PULL_REPLY = 37,
    PARAM_SCENEMANAGER_CUELIST_ACTIVE = 38,
    PARAM_SCENEMANAGER_CUELIST_ADDED = 41,
    PARAM_SCENEMANAGER_CUELIST_REMOVED = 42,
    PARAM_SCENEMANAGER_CUELIST_CLEARED = 43,
    PARAM_SCENEMANAGER_CUELIST_DATA = 46,
    PARAM_SCENEMANAGER_CUELIST_PULL_REPLY = 48,
    PARAM_SCENEMANAGER_CROSSFADE = 49,
    PARAM_SCENEMANAGER_AUTO_INCREMENT = 50,
};

// One scene of the scene cache (18 bytes).
struct sSceneCache {
    static constexpr UBYTE kStored = 0x01;    // the name's first byte is not zero
    static constexpr UBYTE kHasFilter = 0x02; // the scene has a recall filter
    static constexpr std::size_t kNameSize = 16;

    UBYTE mFlags;
    UBYTE mName[kNameSize]; // not necessarily zero-terminated
    UBYTE mTerminator;      // always 0
};
static_assert(sizeof(sSceneCache) == 18);

class cSceneManagerRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 51;
    static constexpr std::size_t kNumScenes = 300;
    static constexpr std::size_t kChannels = kNumScenes; // the channel index is a scene index
    static constexpr UWORD kNoScene = 0xFFFF;

    // Scene-index forms of the parameter message.
    static constexpr UBYTE kMixIndexBits = 0x0F; // bits 8-11 of the 12-bit scene index
    static constexpr UBYTE kMixSuccess = 0x20;   // params 25 and 26: the console did it
    static constexpr UBYTE kMixRenamed = 0x40;   // param 25: the store was a rename

    // Bits of the scene option word.
    static constexpr std::uint32_t kCueListActiveBit = 1u << 13;
    static constexpr std::uint32_t kAutoIncrementBit = 1u << 14;

    // Box id whose default scene stands in for every other model.
    static constexpr int kFallbackBoxID = 13;

    explicit cSceneManagerRecipient(cNVData* mirror);
    ~cSceneManagerRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cSceneManagerRecipient"; }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void Inform(cCMNetMessage& message, cCMNetObject* source) override;
    void SetConnectionMode(bool localResponder, bool syncSession) override;
    void FillFilterMask(UBYTE* row, std::size_t length, bool restricted) override;

    // Scene slots and images; callers hold the data lock. A slot's scene is made (empty, invalid) when it
    // is first asked for; the other readers answer for an untouched slot as for an empty scene.
    cNVData* GetScene(std::size_t index) const;
    sSceneSummary GetSceneInfo(std::size_t index) const;
    UWORD FirstValidSceneIndex() const;
    UWORD NextValidSceneIndex(std::size_t from) const;
    // Made (empty, invalid) when first read or set.
    const cNVData& CurrentScene() const;
    void SetCurrentScene(const cNVData& scene);
    cNVData* GetSceneByBoxID(int boxID);
    // The map owns the image; an image that an entry held before is deleted.
    void SetDefaultScene(cNVData* scene, int boxID);
    static std::string DefaultSceneName(int n);

    // The mirror's scene-manager blocks; 0 and an empty cue for indexes of 300 or more.
    UWORD GetSceneCrossFade(std::size_t sceneIndex) const;
    sCueListEntry GetCueListEntry(std::size_t cueIndex) const;

    UWORD GetCurrentSceneIndex() const { return mStatus[STATUS_CURRENT_SCENE]; }
    UWORD GetNextSceneIndex() const { return mStatus[STATUS_NEXT_SCENE]; }
    UWORD GetNextCueIndex() const { return mStatus[STATUS_NEXT_CUE]; }
    bool IsOnlineIgnoreSceneData() const { return mOnlineIgnore; }

    // Null for an index of 300 or more.
    const sSceneCache* GetSceneCacheEntry(std::size_t index) const
    {
        return index < kNumScenes ? &mSceneCache[index] : nullptr;
    }
    static void PopulateSceneFromSceneCache(cNVData* scene, const sSceneCache* entry);
    // wireEntry: flags byte, then 16 name bytes.
    void UpdateSceneCacheEntry(const UBYTE* wireEntry, std::size_t index);

private:
    enum eStatus { STATUS_CURRENT_SCENE, STATUS_SECOND, STATUS_NEXT_SCENE, STATUS_NEXT_CUE, NUM_STATUS };

    cNVData& Mirror() const { return *static_cast<cNVData*>(mNVData); }
    // The slot's scene, made on first use in the present connection mode; index below kNumScenes.
    cNVData& Slot(std::size_t index) const;
    // Whether the message carries `bytes` bytes after the parameter header; logs when not.
    bool HasData(const cCMNetMessage& message, std::size_t bytes, const char* paramName) const;

    void ApplyWholeImage(cCMNetMessage& message);
    // The image after the header into the mirror; false when it is too short or refused.
    bool ApplyImage(const cCMNetMessage& message, const char* paramName);
    // False when the recall carried an image and it was refused: the mirror is as it was.
    bool ApplyRecall(cCMNetMessage& message);
    // The data-reading params answer false for a message too short for its data: refused, not informed.
    bool StoreScene(const cCMNetMessage& message);
    void ClearScene(const cCMNetMessage& message);
    bool ReadSceneCache(const cCMNetMessage& message);
    bool ReadSceneFilter(const cCMNetMessage& message);
    bool ReadStatus(const cCMNetMessage& message);
    void AddCue(const cCMNetMessage& message);
    bool SetCueNumber(const cCMNetMessage& message);
    bool ReadCueList(const cCMNetMessage& message);
    void SetOptionBit(const cCMNetMessage& message, std::uint32_t bit);

    // Null until the slot is first used: most of the 300 slots of a show stay empty.
    mutable std::array<std::unique_ptr<cNVData>, kNumScenes> mScenes;
    std::map<int, std::unique_ptr<cNVData>> mDefaultScenes;
    mutable std::unique_ptr<cNVData> mCurrentScene;
    bool mOnlineIgnore = false;
    std::array<sSceneCache, kNumScenes> mSceneCache{};
    std::array<UWORD, NUM_STATUS> mStatus{};
};
