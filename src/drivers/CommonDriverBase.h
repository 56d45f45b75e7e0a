// A driver that also follows the global recall notices and re-reads the mirror when one arrives.
#pragma once

#include "RvDriverBase.h"

class cCommonDriverBase : public cRvDriverBase
{
public:
    // Registers the three global recall entry points directly, outside the entry-point set.
    explicit cCommonDriverBase(eCMNetObjectScanStyle style);
    ~cCommonDriverBase() override;

    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Refresh(true); }
    const char* GetClassName() const override { return "cCommonDriverBase"; }

    virtual void Resync();
    virtual void Refresh(bool force) = 0;
    // The payload of a parameter message; true when the driver took it as its own.
    virtual bool ParamMessage(const UBYTE* data);
    virtual void AddGlobalEntrypoints();
    virtual void RemoveGlobalEntrypoints();

protected:
    // Recall notices of destinations 0 and 2 refresh; other destinations are unexpected here.
    void OtherCMNetMessage(UBYTE dest, const UBYTE* data);

private:
    void SubscribeGlobal(bool add);
};
