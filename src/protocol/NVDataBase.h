// Abstract face of a console state record, as the protocol core and the recipients see it.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>

class cCMNetMessage;

class cNVDataBase
{
public:
    static constexpr std::size_t kConfigByteCount = 10;
    static constexpr std::size_t kConfigWordCount = 8;

    virtual ~cNVDataBase() = default;

    // Image-level messages (the whole-state sync reply, library and paste blocks).
    virtual void EntrypointMessage(cCMNetMessage& message) = 0;

    // The mixer configuration: the first `length` of the ten configuration bytes (at most ten),
    // and configuration word `index` (0 to 7; 0 beyond).
    virtual void CopyConfigBytes(UBYTE* out, std::size_t length) const = 0;
    virtual uint32_t GetConfigWord(std::size_t index) const = 0;
};
