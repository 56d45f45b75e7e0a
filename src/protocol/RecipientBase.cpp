// Recipient base: inform lists and parameter-message parsing.
#include "RecipientBase.h"

#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

// One key per list: the parameter above the channel, and above every channel the all-channel list.
constexpr std::uint32_t kParamShift = 17;
// One above the largest 16-bit channel number, so the all-channel key of a parameter can't equal
// the key of one of its channels.
constexpr std::uint32_t kAllChannels = 1u << 16;

// Parameter 3 on channel 5 gives 3 << 17 | 5 = 393221, and its all-channel list gives 393216 +
// 65536 = 458752. DumpInformLists takes keys apart again, so the two must change together.
std::uint32_t ListKey(UBYTE param, std::uint32_t channel)
{
    return std::uint32_t(param) << kParamShift | channel;
}

} // namespace

// A recipient has lists only for the (parameter, channel) pairs somebody subscribed to. The map's
// nodes never move, so a list stays where it is while it is walked, whatever is added meanwhile.
struct cRecipientBase::sInformLists {
    std::unordered_map<std::uint32_t, tInformList> mLists;
    // Lists with entries nulled during a walk, compacted when the outermost walk ends.
    std::vector<std::uint32_t> mToCompact;
};

cRecipientBase::cRecipientBase(cNVDataBase* record, std::size_t params, std::size_t channels)
    : mNVData(record), mNumParams(params), mNumChannels(channels)
{
    // Parameters are addressed by a UBYTE, so 256 is the most that can be told apart. A larger
    // count is logged but still kept.
    if (params > kMaxParams)
        LOG_ERROR("Too many params %d", static_cast<int>(params));
}

// Defined here and not in the header because the unique_ptr can delete sInformLists only where
// that type is complete.
cRecipientBase::~cRecipientBase() = default;

void cRecipientBase::EntrypointMessage(cCMNetMessage&, cCMNetObject*) {}

const char* cRecipientBase::GetClassName() const
{
    return "cRecipientBase";
}

void cRecipientBase::ResetToDefaults() {}

bool cRecipientBase::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    LOG_ERROR("Subclass needs to override cRecipientBase::%s", "SetNVValueForParam");
    // False means not stored, so ApplyParamMessage tells no subscriber.
    return false;
}

ULONG cRecipientBase::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    LOG_ERROR("Subclass needs to override cRecipientBase::%s", "GetNVValueForParam");
    return 0;
}

bool cRecipientBase::HasValueForParam(UWORD, UBYTE, UBYTE) const
{
    return true;
}

ULONG cRecipientBase::GetFollowedValue(UWORD channel, UBYTE mix, UBYTE param) const
{
    return HasValueForParam(channel, mix, param) ? GetNVValueForParam(channel, mix, param, nullptr) : 0;
}

void cRecipientBase::NVUpdated(cCMNetMessage&) {}

ULONG cRecipientBase::GetParamRange(UBYTE, UBYTE, UWORD) const
{
    // Reads as minimum 0 and maximum 0.
    return 0;
}

bool cRecipientBase::IsPresent() const
{
    return true;
}

bool cRecipientBase::IsParam32Bit(UBYTE) const
{
    return false;
}

// A parameter message goes to the subscribers of its own parameter, anything else to those of
// parameter 0. The channel is 0 in both cases, so this version reaches the channel 0 list and the
// all-channel list, but no list of another channel.
void cRecipientBase::Inform(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType == MV_MT_PARAM && message.GetLength() > ParamMsg::kParam)
        InformSubscribers(message.At(ParamMsg::kParam), 0, message, source);
    else
        InformSubscribers(0, 0, message, source);
}

void cRecipientBase::SetConnectionMode(bool, bool) {}

void cRecipientBase::FillFilterMask(UBYTE* buffer, std::size_t length, bool)
{
    // With length 0 the buffer is not touched.
    if (length != 0)
        std::memset(buffer, 0xFF, length);
}

// The check for all-channel lists, which have no channel to test. A recipient built with 0
// parameters, such as cNullRecipient, fails it for every parameter, so its subscriptions are
// logged and refused.
bool cRecipientBase::IsParamInRange(UBYTE param, const char* operation) const
{
    if (param < mNumParams)
        return true;
    LOG_ERROR("%s::%s Param:%d out of range (%zu params)", GetClassName(), operation, param, mNumParams);
    return false;
}

bool cRecipientBase::IsInRange(UBYTE param, UWORD channel, const char* operation) const
{
    if (param < mNumParams && channel < mNumChannels)
        return true;
    LOG_ERROR("%s::%s Param:%d Channel:%d out of range (%zu params x %zu channels)", GetClassName(), operation, param,
              channel, mNumParams, mNumChannels);
    return false;
}

// Null when nobody has subscribed under the key. The pointer holds until the list is dropped,
// which happens only while no walk is running or in the compaction after one.
cRecipientBase::tInformList* cRecipientBase::FindList(std::uint32_t key) const
{
    if (!mInformLists)
        return nullptr;
    const auto it = mInformLists->mLists.find(key);
    return it == mInformLists->mLists.end() ? nullptr : &it->second;
}

// Duplicates are not filtered: an object added twice under one key is told twice and has to be
// removed twice.
void cRecipientBase::Append(std::uint32_t key, cCMNetObject* object)
{
    if (!mInformLists) {
        mInformLists = std::make_unique<sInformLists>();
        mInformLists->mToCompact.reserve(8);
    }
    mInformLists->mLists[key].push_back(object);
}

void cRecipientBase::RemoveFirst(std::uint32_t key, cCMNetObject* object)
{
    tInformList* list = FindList(key);
    if (!list)
        return;
    auto it = std::find(list->begin(), list->end(), object);
    if (it == list->end())
        return;
    // Without a walk nothing holds an index into the list, so the entry can be erased at once, and
    // the list with it when it was the last. During a walk the slot is only nulled: erasing would
    // shift later entries down, and TellList would skip one.
    if (mWalkDepth == 0) {
        list->erase(it);
        if (list->empty())
            mInformLists->mLists.erase(key);
        return;
    }
    *it = nullptr;
    std::vector<std::uint32_t>& toCompact = mInformLists->mToCompact;
    // Each key is noted once, however many of its entries are removed during the walk.
    if (std::find(toCompact.begin(), toCompact.end(), key) == toCompact.end())
        toCompact.push_back(key);
}

void cRecipientBase::AddToInformList(cCMNetObject* object, UBYTE param, UWORD channel)
{
    // Null is refused because a null entry in a list marks one removed during a walk.
    if (!object) {
        LOG_ERROR("Null object");
        return;
    }
    if (IsInRange(param, channel, "AddToInformList"))
        Append(ListKey(param, channel), object);
}

void cRecipientBase::RemoveFromInformList(cCMNetObject* object, UBYTE param, UWORD channel)
{
    if (!object) {
        LOG_ERROR("Null object");
        return;
    }
    if (IsInRange(param, channel, "RemoveFromInformList"))
        RemoveFirst(ListKey(param, channel), object);
}

void cRecipientBase::AddToAllChannelInformList(cCMNetObject* object, UBYTE param)
{
    if (!object) {
        LOG_ERROR("Null object");
        return;
    }
    if (IsParamInRange(param, "AddToAllChannelInformList"))
        Append(ListKey(param, kAllChannels), object);
}

void cRecipientBase::RemoveFromAllChannelInformList(cCMNetObject* object, UBYTE param)
{
    if (!object) {
        LOG_ERROR("Null object");
        return;
    }
    if (IsParamInRange(param, "RemoveFromAllChannelInformList"))
        RemoveFirst(ListKey(param, kAllChannels), object);
}

void cRecipientBase::TellList(std::uint32_t key, cCMNetMessage& message, cCMNetObject* source)
{
    tInformList* list = FindList(key);
    if (!list)
        return;
    // By index and up to the size at the start: objects added meanwhile are told from the next message on.
    // A message a reader refused (read past its end) is dropped: nobody after it is told.
    const std::size_t count = list->size();
    for (std::size_t i = 0; i < count && !message.IsRefused(); ++i) {
        // Fetched through the list on every step, since a subscriber that adds to this list may
        // make the vector reallocate. Null means the object was removed earlier in the walk.
        cCMNetObject* object = (*list)[i];
        if (object && object != source)
            object->EntrypointMessage(message);
    }
}

void cRecipientBase::CompactAfterWalk()
{
    for (const std::uint32_t key : mInformLists->mToCompact) {
        const auto it = mInformLists->mLists.find(key);
        if (it == mInformLists->mLists.end())
            continue;
        tInformList& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        // A list left without entries is dropped, so that GetNumberOfInformLists goes back to
        // counting only lists with subscribers.
        if (list.empty())
            mInformLists->mLists.erase(it);
    }
    mInformLists->mToCompact.clear();
}

void cRecipientBase::InformSubscribers(UBYTE param, UWORD channel, cCMNetMessage& message, cCMNetObject* source)
{
    // The range is tested first, so a bad parameter or channel is logged even when there are no
    // subscribers at all.
    if (!IsInRange(param, channel, "InformSubscribers") || !mInformLists)
        return;
    // Subscribers may cause another InformSubscribers on this recipient from inside their
    // EntrypointMessage. The depth then goes 1, 2, 1, 0, and only the step to 0 compacts, when no
    // outer loop depends on entry positions any more.
    ++mWalkDepth;
    TellList(ListKey(param, channel), message, source);
    // Looked up after the channel list's walk, which may have created it.
    TellList(ListKey(param, kAllChannels), message, source);
    if (--mWalkDepth == 0 && !mInformLists->mToCompact.empty())
        CompactAfterWalk();
}

// Works by comparison: it notes the followed values of the channel, applies the message, reads the
// values again and sends a notice for each that differs. If parameter 3 read 10 before and 64
// after, its subscribers get a message with the value 64.
void cRecipientBase::ApplyModelParamMessage(cCMNetMessage& message, cCMNetObject* source, UBYTE modelParam, UBYTE dest)
{
    // Other parameters, short messages, a 32-bit model parameter and a recipient without lists
    // need no comparison and take the plain path.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength ||
        message.At(ParamMsg::kParam) != modelParam || IsParam32Bit(modelParam) || !mInformLists) {
        ApplyParamMessage(message, source);
        return;
    }
    const UBYTE changedParam = modelParam;
    const UWORD channel = message.At(ParamMsg::kChannel);
    // Only the parameters somebody follows are read, before and after.
    std::vector<std::pair<UBYTE, ULONG>> followed;
    for (std::size_t p = 0; channel < mNumChannels && p < mNumParams; ++p) {
        const auto param = static_cast<UBYTE>(p);
        // The model parameter itself is announced by ApplyParamMessage. 32-bit parameters are left
        // out because the notice below carries a 16-bit value.
        if (param == changedParam || IsParam32Bit(param))
            continue;
        const tInformList* own = FindList(ListKey(param, channel));
        const tInformList* every = FindList(ListKey(param, kAllChannels));
        if ((own && !own->empty()) || (every && !every->empty()))
            followed.emplace_back(param, GetFollowedValue(channel, 0, param));
    }
    // Subscribers of the model parameter hear of the change here, before the notices for the other
    // parameters go out.
    ApplyParamMessage(message, source);
    cCMNetMessage notice(ParamMsg::kLength, MV_MT_PARAM);
    for (const auto& [param, before] : followed) {
        const ULONG value = GetFollowedValue(channel, 0, param);
        if (value == before)
            continue;
        // One message object serves all notices and is handed to subscribers by non-const
        // reference, so length and payload are written afresh each time.
        notice.SetLength(ParamMsg::kLength);
        notice.Put(ParamMsg::kSourceDest, dest);
        notice.Put(ParamMsg::kTargetDest, dest);
        notice.Put(ParamMsg::kParam, param);
        notice.Put(ParamMsg::kChannel, static_cast<UBYTE>(channel));
        notice.Put(ParamMsg::kMix, 0);
        // Low byte first: 0x1234 is sent as 0x34, then 0x12. Bits above the lowest 16 are not
        // carried.
        notice.Put(ParamMsg::kValueLo, static_cast<UBYTE>(value));
        notice.Put(ParamMsg::kValueHi, static_cast<UBYTE>(value >> 8));
        // No source is excluded: the sender of the model change also has to hear what it did to
        // the other parameters.
        InformSubscribers(param, channel, notice, nullptr);
    }
}

// On false the output is left as it was.
bool cRecipientBase::DeserialiseParamChMixVal(sParamChMixVal& out, const cCMNetMessage& message) const
{
    if (message.GetLength() < ParamMsg::kLength) {
        LOG_ERROR("%s Unexpected Length:%u", "DeserialiseParamChMixVal", message.GetLength());
        return false;
    }
    out.mParam = message.At(ParamMsg::kParam);
    if (IsParam32Bit(out.mParam)) {
        // A 32-bit parameter has its value in the four bytes from offset 3 and carries no channel
        // or mix, so both are reported as 0.
        const uint32_t raw = message.Word32At(3);
        out.mChannel = 0;
        out.mMix = 0;
        // Goes through the signed types to keep the sign when ULONG is wider than 32 bits:
        // 0xFFFFFFFE becomes -2, not 4294967294.
        out.mValue = static_cast<ULONG>(static_cast<long>(static_cast<int32_t>(raw)));
    } else {
        out.mChannel = message.At(ParamMsg::kChannel);
        out.mMix = message.At(ParamMsg::kMix);
        out.mValue = message.Word16At(ParamMsg::kValueLo);
    }
    return true;
}

void cRecipientBase::ApplyParamMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    sParamChMixVal parsed;
    if (!DeserialiseParamChMixVal(parsed, message))
        return;
    // The store comes first, so a subscriber that reads the parameter back while being told finds
    // the new value.
    if (SetNVValueForParam(parsed.mValue, parsed.mChannel, parsed.mMix, parsed.mParam, nullptr))
        Inform(message, source);
}

std::size_t cRecipientBase::GetNumberOfInformLists() const
{
    // Counts lists, not subscribers: three objects on the same parameter and channel make one.
    return mInformLists ? mInformLists->mLists.size() : 0;
}

void cRecipientBase::DumpInformLists() const
{
    std::vector<std::uint32_t> keys;
    if (mInformLists) {
        for (const auto& entry : mInformLists->mLists)
            keys.push_back(entry.first);
    }
    // The map has no order of its own; sorted keys print by parameter, then by channel.
    std::sort(keys.begin(), keys.end());
    const auto print = [this, &keys](bool allChannels) {
        for (const std::uint32_t key : keys) {
            if (((key & kAllChannels) != 0) != allChannels)
                continue;
            const int param = static_cast<int>(key >> kParamShift);
            for (cCMNetObject* object : *FindList(key)) {
                // Entries can be null when the dump is called from inside a walk.
                if (!object)
                    continue;
                if (allChannels)
                    std::printf("p:%d addr:%p name %s\n", param, static_cast<void*>(object), object->GetClassName());
                else
                    std::printf("p:%d c:%d addr:%p name %s\n", param, static_cast<int>(key & (kAllChannels - 1)),
                                static_cast<void*>(object), object->GetClassName());
            }
        }
    };
    std::printf(" -- mInformList -- ");
    print(false);
    std::printf("\n -- mAllChannelInformList -- ");
    print(true);
    std::fflush(stdout);
}
