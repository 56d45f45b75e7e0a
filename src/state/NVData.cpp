// State record container.
#include "NVData.h"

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
