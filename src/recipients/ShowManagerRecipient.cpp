// Show manager recipient: stores nothing, tells every message on.
#include "ShowManagerRecipient.h"

#include "NVData.h"
#include "ParamFilterRow.h"

// Hands each incoming message to Inform without looking at its parameter, and fills the filter row
// either through the base class or from eight fixed parameters.
cShowManagerRecipient::cShowManagerRecipient(cNVData* mirror) : cCMNetRecipient(mirror, kParams, kChannels) {}

cShowManagerRecipient::~cShowManagerRecipient() = default;

void cShowManagerRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    Inform(message, source);
}

void cShowManagerRecipient::FillFilterMask(UBYTE* row, std::size_t length, bool restricted)
{
    if (!restricted) {
        cCMNetRecipient::FillFilterMask(row, length, restricted);
        return;
    }
    // The highest entry, 32, stays below the 34 parameters given to the base constructor.
    ParamFilterRow::SetParams(row, length, {PARAM_SHOWMANAGER_REMOTE_SYNC_READY, 20, 22, 24, 26, 28, 30, 32});
}
