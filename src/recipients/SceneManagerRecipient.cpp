// Scene manager recipient: scene slots, the scene cache, the cue list and cross-fades, the status
// values and the whole-image updates of destination 2.
#include "SceneManagerRecipient.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "MessageWords.h"
#include "ParamFilterRow.h"
#include "ProtocolUnits.h"
#include "RackImage.h"
#include "RecallFilterImage.h"

#include <cstring>

namespace {

// Bytes after the 7-byte parameter header that the data-carrying params read.
constexpr std::size_t kDataOffset = ParamMsg::kLength;
constexpr std::size_t kCueNumberSize = 4;
constexpr std::size_t kStatusDataSize = 8; // four 16-bit status values
// ReadCueList takes kNumCueEntries entries out of a block of this size, so the cue count must not
// grow past kNumScenes unless this product changes with it.
constexpr std::size_t kCueListDataSize = cSceneManagerRecipient::kNumScenes * NVImage::kCueEntrySize;

// Update notices of a whole-image update: (kind, update type), in order.
constexpr UBYTE kNoticeScene = 2;
constexpr UBYTE kNoticeShow = 1;
constexpr ULONG kWholeImageUpdateType = 3;

using MessageWords::Word16;
using MessageWords::Word32;

// Channel byte as bits 0-7, the low nibble of the mix byte as bits 8-11.
UWORD SceneIndex12(const cCMNetMessage& message)
{
    // Channel 0x2C with mix 0x21 gives 0x12C, scene 300: the mask drops the success bit 0x20 that
    // shares the mix byte. The result can reach 4095, so callers check it against their table
    // before indexing.
    return static_cast<UWORD>(message.At(ParamMsg::kChannel) |
                              ((message.At(ParamMsg::kMix) & cSceneManagerRecipient::kMixIndexBits) << 8));
}

bool ReportsSuccess(const cCMNetMessage& message)
{
    // Used by the store and clear handlers, which leave the slots alone when the console did not
    // carry the request out.
    return (message.At(ParamMsg::kMix) & cSceneManagerRecipient::kMixSuccess) != 0;
}

// Params that only tell the subscribers.
bool IsInformOnly(UBYTE param)
{
    // EntrypointMessage asks this only for params without a case of their own; whatever is not
    // listed here is dropped without reaching the subscribers.
    switch (param) {
    case PARAM_SCENEMANAGER_RENAME:
    case PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST:
    case 40: // cue-list edit requests of the scene manager
    case 44:
    case 45:
    case 47:
        return true;
    default:
        return false;
    }
}

} // namespace

// Mirror() casts the base's mNVData back to cNVData and dereferences it without a test, so the
// record has to exist for as long as messages and readers use this object.
cSceneManagerRecipient::cSceneManagerRecipient(cNVData* mirror) : cCMNetRecipient(mirror, kParams, kChannels) {}

cSceneManagerRecipient::~cSceneManagerRecipient() = default;

// ---- scene slots and images ----

cNVData& cSceneManagerRecipient::Slot(std::size_t index) const
{
    // The slot is bound by reference so that the new scene lands in the array itself; mScenes is
    // mutable to let const readers do this. There is no range test here, so callers check the
    // index first.
    std::unique_ptr<cNVData>& scene = mScenes[index];
    if (!scene) {
        scene = std::make_unique<cNVData>();
        // SetConnectionMode visits only the slots that exist at that moment. A slot made later has
        // to take over the mode here, or it would differ from its neighbours.
        scene->SetOnlineIgnoreData(mOnlineIgnore);
    }
    return *scene;
}

cNVData* cSceneManagerRecipient::GetScene(std::size_t index) const
{
    // Asking for an untouched slot allocates a full record, even through this const method. A loop
    // that only looks at scenes is better served by GetSceneInfo or NextValidSceneIndex, which
    // allocate nothing in the slots.
    return index < kNumScenes ? &Slot(index) : nullptr;
}

sSceneSummary cSceneManagerRecipient::GetSceneInfo(std::size_t index) const
{
    // An empty scene sums up as the empty summary.
    return index < kNumScenes && mScenes[index] ? sSceneSummary(*mScenes[index]) : sSceneSummary();
}

UWORD cSceneManagerRecipient::FirstValidSceneIndex() const
{
    return NextValidSceneIndex(0);
}

UWORD cSceneManagerRecipient::NextValidSceneIndex(std::size_t from) const
{
    // The search includes `from` itself and does not wrap. With slots 4 and 9 valid, 5 gives 9 and
    // 10 gives kNoScene; a start at or past kNumScenes skips the loop and gives kNoScene too.
    for (std::size_t i = from; i < kNumScenes; ++i)
        if (mScenes[i] && mScenes[i]->IsValid())
            return static_cast<UWORD>(i);
    return kNoScene;
}

const cNVData& cSceneManagerRecipient::CurrentScene() const
{
    if (!mCurrentScene)
        mCurrentScene = std::make_unique<cNVData>();
    return *mCurrentScene;
}

void cSceneManagerRecipient::SetCurrentScene(const cNVData& scene)
{
    // Assigning into the existing object keeps the reference that CurrentScene handed out usable;
    // replacing the pointer would leave such a reference dangling.
    if (mCurrentScene)
        *mCurrentScene = scene;
    else
        mCurrentScene = std::make_unique<cNVData>(scene);
}

cNVData* cSceneManagerRecipient::GetSceneByBoxID(int boxID)
{
    // The listed box ids are expected to have a default scene of their own, so a missing one is
    // logged before the fallback is used. Other ids, such as 5, go to the fallback silently.
    switch (boxID) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 11:
    case 12:
    case 13:
        if (const auto it = mDefaultScenes.find(boxID); it != mDefaultScenes.end())
            return it->second.get();
        LOG_ERROR("%s - No default scene found for BoxID:%d", "GetSceneByBoxID", boxID);
        break;
    default:
        break;
    }
    // The subscript inserts a null entry when the fallback was never set, so the result is null
    // until SetDefaultScene has supplied box id 13. Callers have to allow for that.
    return mDefaultScenes[kFallbackBoxID].get();
}

void cSceneManagerRecipient::SetDefaultScene(cNVData* scene, int boxID)
{
    std::unique_ptr<cNVData>& entry = mDefaultScenes[boxID];
    // Resetting a unique_ptr to the pointer it already holds would delete the scene and keep the
    // dangling address. For the same reason one scene must not be set under two box ids: both
    // entries would delete it.
    if (entry.get() != scene)
        entry.reset(scene);
}

std::string cSceneManagerRecipient::DefaultSceneName(int n)
{
    return "Scene " + std::to_string(n);
}

UWORD cSceneManagerRecipient::GetSceneCrossFade(std::size_t sceneIndex) const
{
    // Cross-fades are kept in the mirror's word table, where PARAM_SCENEMANAGER_CROSSFADE writes
    // them, and not in the scene's own slot.
    return sceneIndex < NVImage::kNumSceneWords ? Mirror().mData.mSceneWords[sceneIndex] : 0;
}

sCueListEntry cSceneManagerRecipient::GetCueListEntry(std::size_t cueIndex) const
{
    // The scene index of this substitute is the same kNoScene that a removed cue holds, so callers
    // can treat both alike.
    if (cueIndex >= NVImage::kNumCueEntries)
        return sCueListEntry{0, kNoScene};
    return Mirror().mData.mCueList[cueIndex];
}

// ---- scene cache ----

void cSceneManagerRecipient::PopulateSceneFromSceneCache(cNVData* scene, const sSceneCache* entry)
{
    if (!scene || !entry) {
        LOG_ERROR("%s(%p,%p) argument cannot be nullptr", "PopulateSceneFromSceneCache", static_cast<void*>(scene),
                  static_cast<const void*>(entry));
        return;
    }
    // The wrong mode is only reported; the scene is filled all the same. UpdateSceneCacheEntry
    // meets the expectation by calling this only while mOnlineIgnore is set.
    if (!scene->IsOnlineIgnoreData())
        LOG_ERROR("%s OnlineIgnoreData in unexpected state:%d", "PopulateSceneFromSceneCache", 0);
    scene->SetValid((entry->mFlags & sSceneCache::kStored) != 0);
    scene->SetRecallFilterActive((entry->mFlags & sSceneCache::kHasFilter) != 0);
    // The terminator after the 16 name bytes keeps the name at 16 characters at most.
    scene->SetName(reinterpret_cast<const char*>(entry->mName));
}

void cSceneManagerRecipient::UpdateSceneCacheEntry(const UBYTE* wireEntry, std::size_t index)
{
    if (!wireEntry || index >= kNumScenes)
        return;
    sSceneCache& entry = mSceneCache[index];
    std::memcpy(entry.mName, wireEntry + 1, sSceneCache::kNameSize);
    entry.mTerminator = 0;
    // Both derived bits are cleared first so that a deleted scene or filter does not linger from
    // the previous update; other bits survive. A wire flag of 1 with the name "Intro" gives 0x03,
    // and the same flag with a zero first name byte gives 0x02: a filter but no stored scene.
    UBYTE flags = UBYTE(entry.mFlags & ~(sSceneCache::kStored | sSceneCache::kHasFilter));
    if (entry.mName[0] != 0)
        flags |= sSceneCache::kStored;
    if (wireEntry[0] & 0x01)
        flags |= sSceneCache::kHasFilter;
    entry.mFlags = flags;
    // An entry with no scene and no filter leaves an untouched slot as it is: empty.
    const bool empty = (flags & (sSceneCache::kStored | sSceneCache::kHasFilter)) == 0;
    // Outside the ignore mode only the cache changes and the slots keep what they hold. A slot
    // that already exists is updated even from an empty entry, because that is how a scene gone
    // from the console becomes invalid here.
    if (mOnlineIgnore && (mScenes[index] || !empty))
        PopulateSceneFromSceneCache(&Slot(index), &entry);
}

// ---- recipient operations ----

ULONG cSceneManagerRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    // The two option flags live in the mirror's record, where SetOptionBit changes them, while the
    // next scene comes from mStatus. The channel and mix arguments play no part.
    const std::uint32_t options = Mirror().mData.mSceneStatus.mStatus;
    switch (param) {
    case PARAM_SCENEMANAGER_NEXT_SCENE:
        return mStatus[STATUS_NEXT_SCENE];
    case PARAM_SCENEMANAGER_CUELIST_ACTIVE:
        return (options & kCueListActiveBit) != 0 ? 1 : 0;
    case PARAM_SCENEMANAGER_AUTO_INCREMENT:
        return (options & kAutoIncrementBit) != 0 ? 1 : 0;
    default:
        return 0;
    }
}

void cSceneManagerRecipient::Inform(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.GetLength() < ParamMsg::kLength) {
        cRecipientBase::Inform(message, source);
        return;
    }
    const UBYTE param = message.At(ParamMsg::kParam);
    const bool perScene =
        param == PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST || param == PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY;
    // Filter requests and replies are announced under their scene number, so a subscriber can
    // follow one scene. Everything else goes out under index 0.
    InformSubscribers(param, perScene ? Word16(message, ParamMsg::kChannel) : 0, message, source);
}

void cSceneManagerRecipient::SetConnectionMode(bool localResponder, bool syncSession)
{
    // Scene data is ignored only when this side neither answers as the console nor takes part in a
    // sync session; either one alone turns the mode off.
    const bool ignore = !localResponder && !syncSession;
    if (ignore == mOnlineIgnore)
        return;
    mOnlineIgnore = ignore;
    // Null slots are skipped and not created: Slot gives them the new mode when they are first
    // used, which is why mOnlineIgnore is set before this loop.
    for (std::unique_ptr<cNVData>& scene : mScenes) {
        if (scene)
            scene->SetOnlineIgnoreData(ignore);
    }
}

void cSceneManagerRecipient::FillFilterMask(UBYTE* row, std::size_t length, bool restricted)
{
    if (!restricted) {
        cCMNetRecipient::FillFilterMask(row, length, restricted);
        return;
    }
    ParamFilterRow::SetParams(row, length, {PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY});
}

// ---- messages ----

void cSceneManagerRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    if (message.GetLength() < ParamMsg::kLength) {
        LOG_ERROR("cSceneManagerRecipient::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE param = message.At(ParamMsg::kParam);
    cNVData& mirror = Mirror();
    sNVData& data = mirror.mData;

    // Leaving the switch by break hands the message to the subscribers through Inform; a return
    // keeps it from them. The readers answer false for data too short to use. An index out of
    // range changes nothing in the tables but still counts as handled, so that message is passed
    // on.
    switch (param) {
    case PARAM_BASE_INIT:
        LOG_ERROR("cSceneManagerRecipient::EntrypointMessage - PARAM_BASE_INIT");
        return;
    case PARAM_BASE_SHOW_RECALL:
    case PARAM_BASE_SCENE_RECALL:
        // Subscribers re-read the record; after a refused image there is nothing new to read.
        if (!ApplyRecall(message))
            return;
        break;
    case PARAM_BASE_LIB_RECALL:
        mirror.EntrypointMessage(message);
        return;
    case 9: // whole-image updates
    case 10:
    case 11:
        // ApplyWholeImage sends its own notice in the form of a show recall, so the original
        // message is not informed as well.
        ApplyWholeImage(message);
        return;
    case PARAM_SCENEMANAGER_STORE:
        if (!StoreScene(message))
            return;
        break;
    case PARAM_SCENEMANAGER_CLEAR:
        ClearScene(message);
        break;
    case PARAM_SCENEMANAGER_NEXT_SCENE:
        // One message carries both values: the next scene in the channel and mix bytes, the next
        // cue in the value bytes. Full words are read here, so kNoScene can arrive as "none".
        mStatus[STATUS_NEXT_SCENE] = Word16(message, ParamMsg::kChannel);
        mStatus[STATUS_NEXT_CUE] = Word16(message, ParamMsg::kValueLo);
        break;
    case PARAM_SCENEMANAGER_CURRENT_SCENE:
        // Only 12 bits are taken, unlike the next scene above, because the high nibble of the mix
        // byte can carry status bits.
        mStatus[STATUS_CURRENT_SCENE] = SceneIndex12(message);
        break;
    case PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY:
        if (!ReadSceneCache(message))
            return;
        break;
    case PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY:
        if (!ReadSceneFilter(message))
            return;
        break;
    case PARAM_SCENEMANAGER_STATUS_PULL_REPLY:
        if (!ReadStatus(message))
            return;
        break;
    case PARAM_SCENEMANAGER_CUELIST_ACTIVE:
        SetOptionBit(message, kCueListActiveBit);
        break;
    case PARAM_SCENEMANAGER_AUTO_INCREMENT:
        SetOptionBit(message, kAutoIncrementBit);
        break;
    case PARAM_SCENEMANAGER_CUELIST_ADDED:
        AddCue(message);
        break;
    case PARAM_SCENEMANAGER_CUELIST_REMOVED:
        // Only the link to the scene is cut; the cue number stays in the entry, and later entries
        // do not move up.
        if (const UWORD cue = Word16(message, ParamMsg::kChannel); cue < NVImage::kNumCueEntries)
            data.mCueList[cue].SceneIndex = kNoScene;
        break;
    case PARAM_SCENEMANAGER_CUELIST_CLEARED:
        for (sCueListEntry& cue : data.mCueList)
            cue.SceneIndex = kNoScene;
        break;
    case PARAM_SCENEMANAGER_CUELIST_DATA:
        if (!SetCueNumber(message))
            return;
        break;
    case PARAM_SCENEMANAGER_CUELIST_PULL_REPLY:
        if (!ReadCueList(message))
            return;
        break;
    case PARAM_SCENEMANAGER_CROSSFADE:
        if (const UWORD scene = SceneIndex12(message); scene < NVImage::kNumSceneWords)
            data.mSceneWords[scene] = Word16(message, ParamMsg::kValueLo);
        break;
    default:
        if (!IsInformOnly(param))
            return;
        break;
    }
    Inform(message, source);
}

bool cSceneManagerRecipient::HasData(const cCMNetMessage& message, std::size_t bytes, const char* paramName) const
{
    // The length counts the header: the status reply needs 7 + 8 = 15 bytes. Longer messages are
    // accepted and the surplus is not read.
    if (message.GetLength() >= kDataOffset + bytes)
        return true;
    LOG_ERROR("cSceneManagerRecipient::%s %s - Length:%u, expected %zu", "EntrypointMessage", paramName,
              message.GetLength(), kDataOffset + bytes);
    return false;
}

bool cSceneManagerRecipient::ApplyImage(const cCMNetMessage& message, const char* paramName)
{
    if (!HasData(message, NVImage::kImageSize, paramName))
        return false;
    const UBYTE* image = message.BytesAt(kDataOffset, NVImage::kImageSize);
    return image && Mirror().ApplySceneImage(image);
}

bool cSceneManagerRecipient::ApplyRecall(cCMNetMessage& message)
{
    // A header alone is the console's notice of a recall, with no image to apply.
    if (message.GetLength() <= kDataOffset) {
        Mirror().EntrypointMessage(message);
        return true;
    }
    // Even one byte after the header counts as an image, so a truncated recall is refused and
    // logged instead of being taken for a bare notice.
    const bool show = message.At(ParamMsg::kParam) == PARAM_BASE_SHOW_RECALL;
    return ApplyImage(message, show ? "PARAM_BASE_SHOW_RECALL" : "PARAM_BASE_SCENE_RECALL");
}

void cSceneManagerRecipient::ApplyWholeImage(cCMNetMessage& message)
{
    if (!ApplyImage(message, "whole image"))
        return;
    // Without a system object the broadcasts are left out, but the subscribers below still get
    // their notice.
    if (cCMNet2SystemBase* system = GetCMNet2System()) {
        system->BroadcastNVUpdate(kNoticeScene, kWholeImageUpdateType);
        system->BroadcastNVUpdate(kNoticeShow, kWholeImageUpdateType);
    }
    // Subscribers learn of it as of a show recall.
    cCMNetMessage notice(message);
    // These five bytes replace the param and the rest of the header behind it. ApplyImage has
    // already shown that the message is longer than that, so the copy stays within the data.
    const UBYTE header[] = {PARAM_BASE_SHOW_RECALL, 3, 0, 0, 0};
    std::memcpy(notice.GetData() + ParamMsg::kParam, header, sizeof header);
    InformSubscribers(PARAM_BASE_SHOW_RECALL, 0, notice, nullptr);
}

bool cSceneManagerRecipient::StoreScene(const cCMNetMessage& message)
{
    // A failed store, or one outside the ignore mode, changes no slot but still answers true, so
    // the subscribers hear of it. The image length is therefore checked only when the image is
    // going to be used.
    if (!ReportsSuccess(message) || !mOnlineIgnore)
        return true;
    const UWORD index = SceneIndex12(message);
    if (index >= kNumScenes)
        return true;
    if (!HasData(message, NVImage::kImageSize, "PARAM_SCENEMANAGER_STORE"))
        return false;
    const UBYTE* image = message.BytesAt(kDataOffset, NVImage::kImageSize);
    if (image == nullptr)
        return false;
    // The slot is asked for only after the image has passed its checks, so a bad message does not
    // allocate a scene. The filter flag is refreshed last, because before that the slot still
    // holds its old contents.
    cNVData& scene = Slot(index);
    scene.DeserialiseSceneAndCatchExceptions(image, false);
    scene.UpdateRecallFilterFlag();
    return true;
}

void cSceneManagerRecipient::ClearScene(const cCMNetMessage& message)
{
    if (!ReportsSuccess(message) || !mOnlineIgnore)
        return;
    const UWORD index = SceneIndex12(message);
    // The array is tested directly because going through Slot would allocate a scene just to mark
    // it invalid.
    if (index < kNumScenes && mScenes[index])
        mScenes[index]->SetValid(false);
    // Cues that point to the cleared scene lose their link, whether or not its slot was ever used
    // here. The 12-bit index cannot equal kNoScene, so entries already without a scene never
    // match.
    for (sCueListEntry& cue : Mirror().mData.mCueList)
        if (cue.SceneIndex == index)
            cue.SceneIndex = kNoScene;
}

bool cSceneManagerRecipient::ReadSceneCache(const cCMNetMessage& message)
{
    // The stride depends on the connected unit. UpdateSceneCacheEntry reads 17 bytes from each
    // entry, so it must be at least that; with 17, entry 2 starts 34 bytes into the data. Any
    // further bytes of an entry are skipped.
    const std::size_t entrySize = GetCurrentUnit()->GetUnitInfo().mSceneCacheEntrySize;
    if (message.GetLength() < entrySize * kNumScenes + kDataOffset)
        return false;
    const UBYTE* entries = message.BytesAt(kDataOffset, uint32_t(entrySize * kNumScenes));
    if (entries == nullptr)
        return false;
    for (std::size_t i = 0; i < kNumScenes; ++i)
        UpdateSceneCacheEntry(entries + i * entrySize, i);
    return true;
}

bool cSceneManagerRecipient::ReadSceneFilter(const cCMNetMessage& message)
{
    // The scene number is read as 32 bits here, so all four bytes count towards the range test.
    const std::uint32_t index = Word32(message, ParamMsg::kValue32);
    if (index >= kNumScenes)
        return true;
    if (!HasData(message, NVImage::kRecallFilterSize, "PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY"))
        return false;
    const UBYTE* filter = message.BytesAt(kDataOffset, NVImage::kRecallFilterSize);
    if (filter == nullptr)
        return false;
    // Unlike StoreScene, this writes in every connection mode. Only the filter is replaced; the
    // slot's valid state and its has-filter field are not touched here.
    DeserialiseRecallFilter(filter, Slot(index).mData.mRecallFilter);
    return true;
}

bool cSceneManagerRecipient::ReadStatus(const cCMNetMessage& message)
{
    if (!HasData(message, kStatusDataSize, "PARAM_SCENEMANAGER_STATUS_PULL_REPLY"))
        return false;
    // The order of eStatus is the order on the wire: STATUS_NEXT_CUE is 3 and so comes from bytes
    // 13 and 14. Reordering the enum would mix up the values.
    for (std::size_t i = 0; i < NUM_STATUS; ++i)
        mStatus[i] = Word16(message, kDataOffset + 2 * i);
    return true;
}

void cSceneManagerRecipient::AddCue(const cCMNetMessage& message)
{
    if (!message.IsLongFrame() || message.GetLength() < kDataOffset + kCueNumberSize) {
        LOG_ERROR("cSceneManagerRecipient::%s(...) PARAM_SCENEMANAGER_CUELIST_ADDED - Expected More Data",
                  "EntrypointMessage");
        return;
    }
    // The value word picks the cue entry and the channel word names its scene. The entry is
    // overwritten in place with no shifting, and the scene index is stored as received.
    const UWORD cue = Word16(message, ParamMsg::kValueLo);
    if (cue >= NVImage::kNumCueEntries)
        return;
    sCueListEntry& entry = Mirror().mData.mCueList[cue];
    entry.CueNumber = Word32(message, kDataOffset);
    entry.SceneIndex = Word16(message, ParamMsg::kChannel);
}

bool cSceneManagerRecipient::SetCueNumber(const cCMNetMessage& message)
{
    // An entry out of range is answered before the length is checked, so it is passed on without a
    // log line. A valid one gets a new number and keeps its scene.
    const std::uint32_t cue = Word32(message, ParamMsg::kValue32);
    if (cue >= NVImage::kNumCueEntries)
        return true;
    if (!HasData(message, kCueNumberSize, "PARAM_SCENEMANAGER_CUELIST_DATA"))
        return false;
    Mirror().mData.mCueList[cue].CueNumber = Word32(message, kDataOffset);
    return true;
}

bool cSceneManagerRecipient::ReadCueList(const cCMNetMessage& message)
{
    if (!HasData(message, kCueListDataSize, "PARAM_SCENEMANAGER_CUELIST_PULL_REPLY"))
        return false;
    const UBYTE* entries = message.BytesAt(kDataOffset, kCueListDataSize);
    if (entries == nullptr)
        return false;
    sCueListEntry* cues = Mirror().mData.mCueList;
    for (std::size_t i = 0; i < NVImage::kNumCueEntries; ++i)
        DeserialiseCueEntry(entries + i * NVImage::kCueEntrySize, cues[i]);
    return true;
}

void cSceneManagerRecipient::SetOptionBit(const cCMNetMessage& message, std::uint32_t bit)
{
    std::uint32_t& options = Mirror().mData.mSceneStatus.mStatus;
    // Only bit 0 of the value decides, and the other options are kept. With options 0x2000 and the
    // auto-increment bit 0x4000, a value of 1 gives 0x6000 and a value of 0 leaves 0x2000.
    if (Word32(message, ParamMsg::kValue32) & 1u)
        options |= bit;
    else
        options &= ~bit;
}
