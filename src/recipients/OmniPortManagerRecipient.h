// Destination 38: the built-in omni port's configuration; its socket maps become the Zline maps.
#pragma once

#include "IOPortRecipient.h"

class cOmniPortManagerRecipient : public cIOPortRecipient
{
public:
    static constexpr std::size_t kParams = 14;

    explicit cOmniPortManagerRecipient(cNVData* record);

    const char* GetClassName() const override { return "cOmniPortManagerRecipient"; }
    const char* PortTypeName(UBYTE portType) const override;

protected:
    void UpdateMaps(cSocketMapperObject& mapper, const cCMNetMessage& message) override;
};
