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

    sNVData mData;
};
