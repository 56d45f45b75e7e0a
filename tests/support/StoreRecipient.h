// A stand-in destination recipient for tests: keeps every value per (parameter, channel, mix) and
// follows the recipient pattern (deserialise, store, inform).
#pragma once

#include "CMNetRecipient.h"

#include <cstdint>
#include <map>
#include <set>
#include <tuple>

class StoreRecipient : public cCMNetRecipient
{
public:
    StoreRecipient(cNVDataBase* record, std::size_t params = 64, std::size_t channels = 128);

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "StoreRecipient"; }
    // Silent: nobody is told. 32-bit parameters have one value, whatever the channel and mix.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    ULONG GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const override;
    bool IsParam32Bit(UBYTE param) const override { return m32Bit.count(param) != 0; }

    // Set-up, before drivers bind to the destination.
    void SetParamRange(UBYTE param, uint32_t min, uint32_t max);
    void SetParam32Bit(UBYTE param) { m32Bit.insert(param); }

    // Values stored through messages (not SetNVValueForParam calls).
    int MessagesApplied() const { return mApplied; }

private:
    using tKey = std::tuple<UBYTE, UWORD, UBYTE>;
    tKey Key(UBYTE param, UWORD channel, UBYTE mix) const;

    std::map<tKey, ULONG> mValues;
    std::map<UBYTE, ULONG> mRanges;
    std::set<UBYTE> m32Bit;
    int mApplied = 0;
};
