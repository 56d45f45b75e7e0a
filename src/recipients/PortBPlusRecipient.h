// Destination 41: the option card in port B; its socket maps become the I/O port maps.
#pragma once

#include "IOPortRecipient.h"

class cPortBPlusRecipient : public cIOPortRecipient
{
public:
    static constexpr std::size_t kParams = 23;

    explicit cPortBPlusRecipient(cNVData* record);

    const char* GetClassName() const override { return "cPortBPlusRecipient"; }
    const char* PortTypeName(UBYTE cardType) const override;

protected:
    void UpdateMaps(cSocketMapperObject& mapper, const cCMNetMessage& message) override;
};
