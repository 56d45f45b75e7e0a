// Stand-in recipient: a map for a mirror.
#include "StoreRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"

StoreRecipient::StoreRecipient(cNVDataBase* record, std::size_t params, std::size_t channels)
    : cCMNetRecipient(record, params, channels)
{
}

StoreRecipient::tKey StoreRecipient::Key(UBYTE param, UWORD channel, UBYTE mix) const
{
    // A 32-bit parameter drops channel and mix, so a write to (7, channel 3, mix 1) and a read of
    // (7, 0, 0) meet at one entry.
    return IsParam32Bit(param) ? tKey(param, 0, 0) : tKey(param, channel, mix);
}

void StoreRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    sParamChMixVal value;
    if (!DeserialiseParamChMixVal(value, message))
        return;
    // The map would take any key, so this check alone bounds what messages store; direct calls to
    // SetNVValueForParam pass it by.
    if (value.mParam >= GetNumberOfParams()) {
        LOG_ERROR("%s Param:%d out of range", GetClassName(), value.mParam);
        return;
    }
    // Stored before Inform, so whoever is told already reads the new value here.
    SetNVValueForParam(value.mValue, value.mChannel, value.mMix, value.mParam, nullptr);
    ++mApplied;
    Inform(message, source);
}

bool StoreRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    mValues[Key(param, channel, mix)] = value;
    return true;
}

ULONG StoreRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    const auto it = mValues.find(Key(param, channel, mix));
    return it == mValues.end() ? 0 : it->second;
}

ULONG StoreRecipient::GetParamRange(UBYTE param, UBYTE, UWORD) const
{
    const auto it = mRanges.find(param);
    return it == mRanges.end() ? 0 : it->second;
}

void StoreRecipient::SetParamRange(UBYTE param, uint32_t min, uint32_t max)
{
    // Minimum in the low 32 bits, maximum in the high: 1 and 100 give 0x6400000001.
    mRanges[param] = static_cast<ULONG>(min) | (static_cast<ULONG>(max) << 32);
}
