// Copy/paste/reset responder.
#include "CopyPasteResetResponder.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "CopyPasteResetRecipient.h"
#include "MessageTypes.h"
#include "RegistryDest.h"
#include "SceneManagerRecipient.h"

// Serves copy, paste and reset requests for one destination and reports how each one went.
// EntrypointMessage decodes the type and index; a copy goes to the recipient's buffer, while
// PasteOrReset builds a block in mMessage, sends it through Answer and then sends the result.
// Scenes take an extra step that writes the slot in the scene manager directly. mResultMessage
// keeps its destination bytes from construction, so SendResult rewrites just the fields that vary.
cCopyPasteResetResponder::cCopyPasteResetResponder() : cDestinationResponder(DEST_COPYPASTERESET)
{
    PrepareParamMessage(mResultMessage, DEST_COPYPASTERESET, DEST_COPYPASTERESET, 0);
}

cCopyPasteResetRecipient* cCopyPasteResetResponder::Recipient() const
{
    // Gives null when the recipient is absent or of another class. EntrypointMessage checks for
    // that first, which is why the private methods use the result unchecked.
    return dynamic_cast<cCopyPasteResetRecipient*>(mRecipient);
}

void cCopyPasteResetResponder::EntrypointMessage(cCMNetMessage& message)
{
    cCopyPasteResetRecipient* recipient = Recipient();
    if (!recipient)
        return;
    const UBYTE param = message.At(ParamMsg::kParam);
    const UBYTE type = message.At(ParamMsg::kChannel);
    const UWORD index = message.Word16At(ParamMsg::kValueLo);
    switch (param) {
    case PARAM_CPR_COPY: {
        // The paste buffer is the application's own, so it is filled also when a console answers.
        const bool copied = recipient->CopyToBuffer(type, index);
        if (IsLocalResponder())
            SendResult(PARAM_CPR_COPY_RESULT, type, copied, index);
        return;
    }
    case PARAM_CPR_PASTE:
    case PARAM_CPR_RESET:
        if (IsLocalResponder())
            PasteOrReset(param, type, index);
        return;
    default:
        return;
    }
}

void cCopyPasteResetResponder::PasteOrReset(UBYTE param, UBYTE type, UWORD index)
{
    cCopyPasteResetRecipient* recipient = Recipient();
    // A size of 0 ends the request without a result message, except for a scene, whose data goes
    // to a slot and not into the block.
    const std::size_t size = cCopyPasteResetRecipient::BlockSize(type);
    if (size == 0 && type != CPR_TYPE_SCENE)
        return;

    // The block follows the 7-byte head, so a 20-byte block gives length 27 and a long frame,
    // while an empty one stays at 7 and short.
    const auto length = static_cast<std::uint32_t>(ParamMsg::kLength + size);
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLength(length);
    // Clearing must come before the fields are put. No destination byte is written afterwards, so
    // the block goes to destination 0.
    mMessage.Clear();
    mMessage.SetLongFrame(length > ParamMsg::kLength);
    mMessage.Put(ParamMsg::kParam, PARAM_BASE_PASTE);
    mMessage.Put(ParamMsg::kChannel, type);
    mMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(index));
    mMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(index >> 8));

    UBYTE* block = mMessage.GetData() + ParamMsg::kLength;
    bool result = param == PARAM_CPR_PASTE ? recipient->PasteBlock(type, index, block)
                                           : recipient->ResetBlock(type, index, block);
    // The slot is touched only after the block step has succeeded, and a failure here also holds
    // back the block message.
    if (result && type == CPR_TYPE_SCENE)
        result = PasteOrResetScene(param, index);
    if (result)
        Answer(mMessage);
    // Sent after the block, so the data has been applied by the time success is reported; a
    // failure is reported too, with 0 in the mix byte.
    SendResult(param == PARAM_CPR_PASTE ? PARAM_CPR_PASTE_RESULT : PARAM_CPR_RESET_RESULT, type, result, index);
}

bool cCopyPasteResetResponder::PasteOrResetScene(UBYTE param, UWORD index)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    auto* scenes = system ? dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
    cNVData* slot = scenes ? scenes->GetScene(index) : nullptr;
    // A slot is found only through system and scenes, so both are non-null below this check.
    if (!slot) {
        if (param == PARAM_CPR_RESET)
            LOG_ERROR("%s, Scene Index out of range: %d", "EntrypointMessage", index);
        return false;
    }
    if (param == PARAM_CPR_PASTE) {
        *slot = Recipient()->GetSceneBuffer();
        return true;
    }
    if (const cNVData* defaults = scenes->GetSceneByBoxID(system->GetBoxID()))
        *slot = *defaults;
    // Comes after the assignment so that the copied defaults cannot decide the slot's validity.
    // Without a default scene the slot keeps its data and is just marked invalid.
    slot->SetValid(false);
    return true;
}

void cCopyPasteResetResponder::SendResult(UBYTE param, UBYTE type, bool result, UWORD index)
{
    mResultMessage.Put(ParamMsg::kParam, param);
    mResultMessage.Put(ParamMsg::kChannel, type);
    mResultMessage.Put(ParamMsg::kMix, result ? 1 : 0);
    mResultMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(index));
    mResultMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(index >> 8));
    Answer(mResultMessage);
}
