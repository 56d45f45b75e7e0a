// Base of the two expansion-port recipients: takes a port's configuration message, hands its socket
// maps to the socket mapper and forwards it to the router, which learns whether the port hosts PQ.
#pragma once

#include "CMNetRecipient.h"

class cNVData;
class cSocketMapperObject;

class cIOPortRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kChannels = 256;
    static constexpr UBYTE kParamConfig = 12; // the port configuration; the only parameter understood

    // routerParam: the router's parameter that receives the forwarded configuration.
    cIOPortRecipient(cNVData* record, std::size_t params, UBYTE routerParam);

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // Display name of the port type or card type that the configuration names.
    virtual const char* PortTypeName(UBYTE type) const;

protected:
    // Passes the configuration (already checked to be long enough) to the mapper.
    virtual void UpdateMaps(cSocketMapperObject& mapper, const cCMNetMessage& message);
};
