// The recall notices that silence meters.
#include "MeterRecallNotice.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "RegistryDest.h"

// Picks out, by target destination and parameter, the parameter messages that make meter readings
// stale; the same parameter number sent to another destination does not count.
bool IsMeterRecallNotice(const cCMNetMessage& message)
{
    // The parameter is byte 2, so at least 3 bytes are needed.
    if (message.GetLength() <= ParamMsg::kParam)
        return false;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    if (dest == DEST_REGISTRY)
        return param == PARAM_BASE_NV_UPDATE;
    if (dest == DEST_SCENEMANAGER)
        return param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL;
    return false;
}
