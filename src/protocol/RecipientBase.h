// Base of every destination recipient: inform lists per (parameter, channel), parameter parsing,
// and the reads and writes that the protocol system and the drivers call.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class cCMNetMessage;
class cCMNetObject;
class cNVDataBase;

class iEntryPointInterface
{
public:
    virtual ~iEntryPointInterface() = default;
    virtual void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) = 0;
};

class cRecipientBase : public iEntryPointInterface
{
public:
    struct sParamChMixVal {
        UBYTE mParam = 0;
        UBYTE mChannel = 0;
        UBYTE mMix = 0;
        ULONG mValue = 0;
    };

    static constexpr std::size_t kMaxParams = 256;
    // What a read of a parameter a recipient does not know answers.
    static constexpr ULONG kAllBits = static_cast<ULONG>(-1);

    cRecipientBase(cNVDataBase* record, std::size_t params, std::size_t channels);
    ~cRecipientBase() override;
    cRecipientBase(const cRecipientBase&) = delete;
    cRecipientBase& operator=(const cRecipientBase&) = delete;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    virtual const char* GetClassName() const;
    virtual void ResetToDefaults();
    virtual bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data);
    virtual ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const;
    // Whether the parameter holds a value on the channel as it is now. A destination whose block means
    // different things by model answers false for a parameter the channel's model lacks, whose read
    // logs an error.
    virtual bool HasValueForParam(UWORD channel, UBYTE mix, UBYTE param) const;
    // What a follower of the parameter reads: its value, or 0 where it has none (as that read answers),
    // without asking. Every model's followers stay bound across a model change, and ask on every recall.
    ULONG GetFollowedValue(UWORD channel, UBYTE mix, UBYTE param) const;
    virtual void NVUpdated(cCMNetMessage& notice);
    // Minimum in the low 32 bits, maximum in the high 32 bits.
    virtual ULONG GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const;
    virtual bool IsPresent() const;
    virtual bool IsParam32Bit(UBYTE param) const;
    virtual void Inform(cCMNetMessage& message, cCMNetObject* source);
    virtual void SetConnectionMode(bool localResponder, bool syncSession);
    virtual void FillFilterMask(UBYTE* buffer, std::size_t length, bool flag);

    void AddToInformList(cCMNetObject* object, UBYTE param, UWORD channel);
    void RemoveFromInformList(cCMNetObject* object, UBYTE param, UWORD channel);
    void AddToAllChannelInformList(cCMNetObject* object, UBYTE param);
    void RemoveFromAllChannelInformList(cCMNetObject* object, UBYTE param);

    // Tells every subscriber of (param, channel), then of param on all channels, except the source.
    void InformSubscribers(UBYTE param, UWORD channel, cCMNetMessage& message, cCMNetObject* source);
    // ApplyParamMessage for a destination whose model parameter may change what the channel's other
    // parameters hold (a model's defaults, or fields the new model reads differently): after a message of
    // `modelParam` every subscriber of another parameter of the channel whose value changed hears the new
    // value, as a console reports a value, so that no driver keeps one the mirror lost. The messages name
    // `dest`, this recipient's destination.
    void ApplyModelParamMessage(cCMNetMessage& message, cCMNetObject* source, UBYTE modelParam, UBYTE dest);

    bool DeserialiseParamChMixVal(sParamChMixVal& out, const cCMNetMessage& message) const;
    // The common pattern of a parameter message: parse it, store it, and tell the subscribers when stored.
    void ApplyParamMessage(cCMNetMessage& message, cCMNetObject* source);

    void DumpInformLists() const;
    // The (parameter, channel) and all-channel lists that have a subscriber, or had one until a walk
    // that is still running.
    std::size_t GetNumberOfInformLists() const;

    std::size_t GetNumberOfParams() const { return mNumParams; }
    std::size_t GetNumberOfChannels() const { return mNumChannels; }
    cNVDataBase* GetNVData() const { return mNVData; }

protected:
    cNVDataBase* mNVData;

private:
    using tInformList = std::vector<cCMNetObject*>;
    struct sInformLists;

    bool IsInRange(UBYTE param, UWORD channel, const char* operation) const;
    bool IsParamInRange(UBYTE param, const char* operation) const;
    tInformList* FindList(std::uint32_t key) const;
    void Append(std::uint32_t key, cCMNetObject* object);
    void RemoveFirst(std::uint32_t key, cCMNetObject* object);
    void TellList(std::uint32_t key, cCMNetMessage& message, cCMNetObject* source);
    void CompactAfterWalk();

    std::size_t mNumParams;
    std::size_t mNumChannels;
    // Only the lists that have subscribers, created on the first subscription and dropped with the
    // last; null until the first. Entries removed during a walk are nulled and compacted afterwards,
    // so a subscriber may change the lists from inside its EntrypointMessage.
    std::unique_ptr<sInformLists> mInformLists;
    int mWalkDepth = 0;
};
