// Destination 46: the flag of each stereo pair of digital input sockets (Zline and I/O port).
#pragma once

#include "CMNetRecipient.h"

#include <cstddef>

class cNVData;

enum eDigitalSocketParam : UBYTE {
    PARAM_DIGITAL_SOCKET_FLAG = 14, // channel: socket, mix: socket type 2 or 4
};

class cDigitalSocketRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 16;
    static constexpr std::size_t kChannels = 256;
    static constexpr UBYTE kFlagBit = 0x01;

    explicit cDigitalSocketRecipient(cNVData* record);
    ~cDigitalSocketRecipient() override;

    // Sets the flag of both sockets of a pair when the socket mapper knows the even one as a valid
    // digital source; anything else is ignored.
    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cDigitalSocketRecipient"; }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdated(cCMNetMessage&) override {}
    bool IsParam32Bit(UBYTE param) const override { return param != PARAM_DIGITAL_SOCKET_FLAG; }

private:
    cNVData* Record() const;
};
