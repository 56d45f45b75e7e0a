// All on/off driver: the state of every send into one mix, and the bulk command.
#include "QtAllOnOffDriver.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "MixerRecipient.h"
#include "NVData.h"

#include <QMutexLocker>

namespace {

// Send-table bit: the source's send into the mix can be switched on and off.
constexpr UBYTE kSendTakesAssign = 0x2;
// An FX send's mix number plus this is the channel of its own FX return.
constexpr unsigned kOwnFXReturnOffset = 29;

} // namespace

cQtAllOnOffDriver::cQtAllOnOffDriver(UBYTE Mix, bool On)
    : cQtAllOnOffDriver(
          Mix, On,
          {PARAM_MIXER_SEND_ASSIGN, cMixerRecipient::kSendAssignBit, kSendTakesAssign, PARAM_MIXER_ALL_ASSIGN, On})
{
}

cQtAllOnOffDriver::cQtAllOnOffDriver(UBYTE Mix, bool Polarity, const sSendState& sendState)
    : iQtValueDriverInterface(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mMix(Mix), mPolarity(Polarity),
      mSendState(sendState)
{
    BuildParamMessage(mMessage, DEST_MIXER, mSendState.mCommandParam, 0, Mix);
    AddAllChannelEntrypoint(DEST_MIXER, mSendState.mListenedParam);
    for (const sGlobalEntrypoint& entry : GlobalRecallEntrypoints())
        AddEntrypoint(static_cast<eRegistryDest>(entry.mDest), entry.mParam, 0);
    UpdateState();
}

UWORD cQtAllOnOffDriver::value() const
{
    QMutexLocker lock(&mMutex);
    return mState ? 1 : 0;
}

void cQtAllOnOffDriver::setValue(UWORD)
{
    RequestDeferredTick();
}

UBYTE cQtAllOnOffDriver::CommandValue() const
{
    return mPolarity ? 0 : 1; // 0 switches every send on
}

void cQtAllOnOffDriver::ActionTick()
{
    mMessage.Put(ParamMsg::kValueLo, CommandValue());
    mMessage.Put(ParamMsg::kValueHi, 0);
    SendLocalMessage(mMessage, this);
}

void cQtAllOnOffDriver::SetMix(UBYTE Mix)
{
    mMix = Mix;
    mMessage.Put(ParamMsg::kMix, Mix);
    UpdateState();
}

void cQtAllOnOffDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    switch (dest) {
    case DEST_MIXER:
        if (param == mSendState.mListenedParam) {
            UpdateState();
            return;
        }
        break;
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE)
            UpdateState();
        return;
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)
            UpdateState();
        return;
    default:
        break;
    }
    LOG_ERROR("Unexpected destination:%d", dest);
}

void cQtAllOnOffDriver::UpdateState()
{
    const cNVData* record = LiveRecord();
    if (!record)
        return;
    const std::uint32_t mixKind = ChannelKind(NVImage::kFirstMixChannel + mMix);
    bool matched = false;
    bool failed = false;
    for (unsigned channel = 0; channel < NVImage::kNumChannels && !failed; ++channel) {
        if (!(SendKindFlags(ChannelKind(channel), mixKind) & mSendState.mKindBit))
            continue;
        // A mix with senders is a channel of the table, so its number is a mix of the record.
        const bool set = (record->mData.mMixSends[channel][mMix].mFlags & mSendState.mFlagBit) != 0;
        if (set == mPolarity) {
            matched = true;
        } else if (!(mSendState.mSkipOwnFXReturn && mixKind == CHANNEL_KIND_FX_SEND &&
                     channel == mMix + kOwnFXReturnOffset)) {
            failed = true;
        }
    }
    const bool state = matched && !failed;
    {
        QMutexLocker lock(&mMutex);
        if (state == mState)
            return;
        mState = state;
    }
    emit valueChanged();
}

#include "moc_QtAllOnOffDriver.cpp"
