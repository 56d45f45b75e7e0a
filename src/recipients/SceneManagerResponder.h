// Destination 2 offline: the console's scene store played by the scene manager's 300 slots: store,
// recall, rename and delete, the recall-filter pull, the status and the reset to factory defaults.
#pragma once

#include "DestinationResponder.h"

class cSceneManagerRecipient;

class cSceneManagerResponder : public cDestinationResponder
{
public:
    // Scene-manager params that only the responder reads.
    static constexpr UBYTE kParamStoreRequest = 12;
    static constexpr UBYTE kParamRecallRequest = 19;
    static constexpr UBYTE kParamDeleteRequest = 23;
    static constexpr UBYTE kParamInitialise = 29;
    static constexpr UBYTE kParamStatusRequest = 36;

    // Byte-4 flags: a recall also asks for the next stored scene.
    static constexpr UBYTE kRecallWantsNext = 0x10;

    cSceneManagerResponder();

    void EntrypointMessage(cCMNetMessage& message) override;

    // Stores the live state into slot n, keeping the name, recall filter and filter flag of a stored
    // scene; an empty slot is named "Scene n+1". False when there is no slot n.
    bool StoreNv(UWORD sceneNumber);

private:
    cSceneManagerRecipient* Scenes() const;
    void Store(const cCMNetMessage& request);
    void Recall(const cCMNetMessage& request);
    void Delete(const cCMNetMessage& request);
    void Rename(const cCMNetMessage& request);
    void Initialise(const cCMNetMessage& request);
    void PullSceneFilter(const cCMNetMessage& request);
    void SendStatus();
    // A 7-byte reply to destination 2: param, bytes 3 and 4, bytes 5-6 zero.
    void Reply(UBYTE param, UBYTE byte3, UBYTE byte4);
};
