// Recipient base: inform lists and parameter-message parsing.
#include "RecipientBase.h"

#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

cRecipientBase::cRecipientBase(cNVDataBase* record, std::size_t params, std::size_t channels)
    : mNVData(record), mNumParams(params), mNumChannels(channels), mInformList(params * channels),
      mAllChannelInformList(params)
{
    if (params > kMaxParams)
        LOG_ERROR("Too many params %d", static_cast<int>(params));
    mListsToCompact.reserve(8);
}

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
    return false;
}

ULONG cRecipientBase::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    LOG_ERROR("Subclass needs to override cRecipientBase::%s", "GetNVValueForParam");
    return 0;
}

void cRecipientBase::NVUpdated(cCMNetMessage&) {}

ULONG cRecipientBase::GetParamRange(UBYTE, UBYTE, UWORD) const
{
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

void cRecipientBase::Inform(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType == MV_MT_PARAM && message.GetLength() > ParamMsg::kParam)
        InformSubscribers(message[ParamMsg::kParam], 0, message, source);
    else
        InformSubscribers(0, 0, message, source);
}

void cRecipientBase::SetConnectionMode(bool, bool) {}

void cRecipientBase::FillFilterMask(UBYTE* buffer, std::size_t length, bool)
{
    if (length != 0)
        std::memset(buffer, 0xFF, length);
}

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

void cRecipientBase::Append(tInformList& list, cCMNetObject* object)
{
    list.push_back(object);
}

void cRecipientBase::RemoveFirst(tInformList& list, cCMNetObject* object)
{
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end())
        return;
    if (mWalkDepth == 0) {
        list.erase(it);
        return;
    }
    *it = nullptr;
    if (std::find(mListsToCompact.begin(), mListsToCompact.end(), &list) == mListsToCompact.end())
        mListsToCompact.push_back(&list);
}

void cRecipientBase::AddToInformList(cCMNetObject* object, UBYTE param, UWORD channel)
{
    if (!object) {
        LOG_ERROR("Null object");
        return;
    }
    if (IsInRange(param, channel, "AddToInformList"))
        Append(ChannelList(param, channel), object);
}

void cRecipientBase::RemoveFromInformList(cCMNetObject* object, UBYTE param, UWORD channel)
{
    if (!object) {
        LOG_ERROR("Null object");
        return;
    }
    if (IsInRange(param, channel, "RemoveFromInformList"))
        RemoveFirst(ChannelList(param, channel), object);
}

void cRecipientBase::AddToAllChannelInformList(cCMNetObject* object, UBYTE param)
{
    if (!object) {
        LOG_ERROR("Null object");
        return;
    }
    if (IsParamInRange(param, "AddToAllChannelInformList"))
        Append(mAllChannelInformList[param], object);
}

void cRecipientBase::RemoveFromAllChannelInformList(cCMNetObject* object, UBYTE param)
{
    if (!object) {
        LOG_ERROR("Null object");
        return;
    }
    if (IsParamInRange(param, "RemoveFromAllChannelInformList"))
        RemoveFirst(mAllChannelInformList[param], object);
}

void cRecipientBase::TellList(tInformList& list, cCMNetMessage& message, cCMNetObject* source)
{
    // By index and up to the size at the start: objects added meanwhile are told from the next message on.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        cCMNetObject* object = list[i];
        if (object && object != source)
            object->EntrypointMessage(message);
    }
}

void cRecipientBase::CompactAfterWalk()
{
    for (tInformList* list : mListsToCompact)
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    mListsToCompact.clear();
}

void cRecipientBase::InformSubscribers(UBYTE param, UWORD channel, cCMNetMessage& message, cCMNetObject* source)
{
    if (!IsInRange(param, channel, "InformSubscribers"))
        return;
    ++mWalkDepth;
    TellList(ChannelList(param, channel), message, source);
    TellList(mAllChannelInformList[param], message, source);
    if (--mWalkDepth == 0 && !mListsToCompact.empty())
        CompactAfterWalk();
}

bool cRecipientBase::DeserialiseParamChMixVal(sParamChMixVal& out, const cCMNetMessage& message) const
{
    if (message.GetLength() < ParamMsg::kLength) {
        LOG_ERROR("%s Unexpected Length:%u", "DeserialiseParamChMixVal", message.GetLength());
        return false;
    }
    out.mParam = message[ParamMsg::kParam];
    if (IsParam32Bit(out.mParam)) {
        const uint32_t raw = static_cast<uint32_t>(message[3]) | (static_cast<uint32_t>(message[4]) << 8) |
                             (static_cast<uint32_t>(message[5]) << 16) | (static_cast<uint32_t>(message[6]) << 24);
        out.mChannel = 0;
        out.mMix = 0;
        out.mValue = static_cast<ULONG>(static_cast<long>(static_cast<int32_t>(raw)));
    } else {
        out.mChannel = message[ParamMsg::kChannel];
        out.mMix = message[ParamMsg::kMix];
        out.mValue = static_cast<ULONG>(message[ParamMsg::kValueLo]) |
                     (static_cast<ULONG>(message[ParamMsg::kValueHi]) << 8);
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
    if (SetNVValueForParam(parsed.mValue, parsed.mChannel, parsed.mMix, parsed.mParam, nullptr))
        Inform(message, source);
}

void cRecipientBase::DumpInformLists() const
{
    std::printf(" -- mInformList -- ");
    for (std::size_t p = 0; p < mNumParams; ++p) {
        for (std::size_t c = 0; c < mNumChannels; ++c) {
            for (cCMNetObject* object : mInformList[p * mNumChannels + c]) {
                if (object)
                    std::printf("p:%d c:%d addr:%p name %s\n", static_cast<int>(p), static_cast<int>(c),
                                static_cast<void*>(object), object->GetClassName());
            }
        }
    }
    std::printf("\n -- mAllChannelInformList -- ");
    for (std::size_t p = 0; p < mNumParams; ++p) {
        for (cCMNetObject* object : mAllChannelInformList[p]) {
            if (object)
                std::printf("p:%d addr:%p name %s\n", static_cast<int>(p), static_cast<void*>(object),
                            object->GetClassName());
        }
    }
    std::fflush(stdout);
}
