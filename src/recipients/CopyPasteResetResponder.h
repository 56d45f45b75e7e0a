// Destination 37: carries out a copy in every session and, offline, a paste or reset (the block for
// destination 0 to apply, or a whole scene slot), each reported as the console reports it.
#pragma once

#include "DestinationResponder.h"

class cCopyPasteResetRecipient;

class cCopyPasteResetResponder : public cDestinationResponder
{
public:
    cCopyPasteResetResponder();

    void EntrypointMessage(cCMNetMessage& message) override;

private:
    void PasteOrReset(UBYTE param, UBYTE type, UWORD index);
    // A scene paste writes the copied scene into slot index, a reset the model's default scene (left
    // invalid); false when there is no such slot.
    bool PasteOrResetScene(UBYTE param, UWORD index);
    void SendResult(UBYTE param, UBYTE type, bool result, UWORD index);
    cCopyPasteResetRecipient* Recipient() const;

    cCMNetMessage mResultMessage;
};
