// The whole console state as one flat record, and the object that holds it with its image.
#pragma once

#include "KXTypes.h"
#include "NVDataBase.h"

#include <cstddef>

// Laid out field by field with the state image.
struct sNVData {
    UBYTE mBytes[100136];
};

class cNVData : public cNVDataBase
{
public:
    cNVData();
    cNVData(const cNVData& other);
    cNVData& operator=(const cNVData& other);
    ~cNVData() override;

    void EntrypointMessage(cCMNetMessage& message) override;
    void CopyConfigBytes(UBYTE* out, std::size_t length) const override;
    uint32_t GetConfigWord(std::size_t index) const override;

    // Record offsets of the configuration block.
    static constexpr std::size_t kConfigBytesOffset = 520;
    static constexpr std::size_t kConfigWordsOffset = 532;

    sNVData mData;
};
