// Mixer configuration responder.
#include "MixerConfigResponder.h"

#include "CMNet2SystemBase.h"
#include "MessageTypes.h"
#include "MixerConfigRecipient.h"
#include "NVUpdateMessage.h"
#include "RecallNotice.h"
#include "RegistryDest.h"

// Answers a local change of the group count, input links or mix stereo bits by broadcasting the
// repair and then announcing the new configuration.
cMixerConfigResponder::cMixerConfigResponder() : cDestinationResponder(DEST_MIXER_CONFIG) {}

void cMixerConfigResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder())
        return;
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_MIXER_CONFIG_GROUP_COUNT:
    case PARAM_MIXER_CONFIG_INPUT_STEREO:
    case PARAM_MIXER_CONFIG_MIX_STEREO:
        break;
    default:
        return;
    }
    cCMNet2SystemBase* system = GetCMNet2System();
    // Repair goes out before done, because done overwrites the saved copies that the recipients'
    // repair compares with.
    system->BroadcastNVUpdate(RecallNotice::kKindRepair, NV_UPDATE_MIXERCONFIG);
    system->BroadcastNVUpdate(RecallNotice::kKindDone, NV_UPDATE_MIXERCONFIG);
    BuildNVUpdateMessage(mMessage, NV_UPDATE_MIXERCONFIG);
    Answer(mMessage);
}
