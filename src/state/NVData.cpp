// State record container.
#include "NVData.h"

#include <algorithm>
#include <cstring>

cNVData::cNVData()
{
    std::memset(&mData, 0, sizeof mData);
}

cNVData::cNVData(const cNVData& other) : cNVDataBase()
{
    std::memcpy(&mData, &other.mData, sizeof mData);
}

cNVData& cNVData::operator=(const cNVData& other)
{
    if (this != &other)
        std::memcpy(&mData, &other.mData, sizeof mData);
    return *this;
}

cNVData::~cNVData() = default;

void cNVData::EntrypointMessage(cCMNetMessage&) {}

void cNVData::CopyConfigBytes(UBYTE* out, std::size_t length) const
{
    std::memcpy(out, mData.mBytes + kConfigBytesOffset, std::min(length, kConfigByteCount));
}

uint32_t cNVData::GetConfigWord(std::size_t index) const
{
    if (index >= kConfigWordCount)
        return 0;
    uint32_t word;
    std::memcpy(&word, mData.mBytes + kConfigWordsOffset + index * sizeof word, sizeof word);
    return word;
}
