// Destination 52: which function each slot of the control-surface tabs carries, stored in the mirror,
// and the names of the slot functions.
#pragma once

#include "CMNetRecipient.h"

#include <map>

class cNVData;

enum eKXControlParam : UBYTE {
    PARAM_KXCONTROL_SETUP_ASSIGN_TO_SLOT = 12,
    PARAM_KXCONTROL_SETUP_NOTICE = 13,
};

// Slot function number to name, for the control-setup screens.
const std::map<UBYTE, const char*>& KXControlSlotFunctionNames();

class cKXControlRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 14;
    static constexpr std::size_t kChannels = 256;
    static constexpr UBYTE kLastTab = 5;
    static constexpr UBYTE kLastSlot = 47;
    static constexpr std::size_t kAssignLength = 11; // the slot's two values end at payload byte 10

    explicit cKXControlRecipient(cNVData* mirror);
    ~cKXControlRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cKXControlRecipient"; }
    ULONG GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const override { return 0; }
    void NVUpdated(cCMNetMessage&) override {}

private:
    // False for a message too short for the slot's values: refused and not told on. A tab or slot out of
    // range is logged, stores nothing and is still told on.
    bool AssignToSlot(const cCMNetMessage& message);
};
