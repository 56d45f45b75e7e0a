// Layer configuration driver: confirmed and edited banks, the equality rule and the strip-by-strip send.
#include "LayerConfigDriverBase.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "LayerRecipient.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <QMutexLocker>

#include <array>

namespace {

// Two copies of the banks are kept: the confirmed one, filled from the mirror and from strip
// messages, and the edited one, filled by SetLayerConfig. An edit marks its bank dirty and asks
// for a tick; ActionTick compares the dirty banks, takes differing strips over as confirmed and
// sends them. Recall and update messages run Update, which re-reads the mirror and reports through
// LayerConfigChanged, while a single strip message reports through StripChanged. mMutex guards the
// copies and is released before anything is sent or reported.
constexpr UBYTE kFlagBit = 0x01;

// One strip that the tick found edited, sent once the driver's mutex is released.
struct sStripSend {
    UBYTE mStrip;
    UBYTE mBank;
    UBYTE mReference;
    UBYTE mByte;
};

} // namespace

cLayerConfigDriverBase::cLayerConfigDriverBase(eCMNetObjectScanStyle style) : cRvDriverBase(style)
{
    // EntrypointMessage has a case for each destination subscribed here; a new destination needs
    // one too, or its messages are logged as unexpected.
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_LAYER, PARAM_LAYER_STRIP_ASSIGN, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);

    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLength(ParamMsg::kLength);
    mMessage.Clear();
    // These three bytes stay fixed; ActionTick rewrites only strip, bank, reference and value byte
    // before each send.
    mMessage.Put(ParamMsg::kSourceDest, DEST_LAYER);
    mMessage.Put(ParamMsg::kTargetDest, DEST_LAYER);
    mMessage.Put(ParamMsg::kParam, PARAM_LAYER_STRIP_ASSIGN);
}

cLayerConfigDriverBase::~cLayerConfigDriverBase() = default;

bool cLayerConfigDriverBase::StripsEqual(const sNVLayerStrip& a, const sNVLayerStrip& b)
{
    // With reference 0 on both sides the byte and the flags do not count: 0 with byte 5 equals 0
    // with byte 9, so no strip is sent for it.
    if (a.mAssignment == 0 && b.mAssignment == 0)
        return true;
    return a.mAssignment == b.mAssignment && a.mByte == b.mByte && (a.mFlags & kFlagBit) == (b.mFlags & kFlagBit);
}

bool cLayerConfigDriverBase::CopyBank(sNVLayer& to, const sNVLayer& from)
{
    bool changed = (to.mFlags & kFlagBit) != (from.mFlags & kFlagBit);
    // Only bit 0 is taken over and the target keeps its other bits: 0xF2 with a source of 0x01
    // becomes 0xF3.
    to.mFlags = static_cast<UBYTE>((to.mFlags & ~kFlagBit) | (from.mFlags & kFlagBit));
    for (int strip = 0; strip < kNumStrips; ++strip) {
        if (!StripsEqual(to.mStrips[strip], from.mStrips[strip])) {
            // A differing strip is copied whole, including flag bits that the comparison ignores.
            // A strip that counts as equal is left alone, so its uncompared bits may still differ
            // from the source.
            to.mStrips[strip] = from.mStrips[strip];
            changed = true;
        }
    }
    return changed;
}

void cLayerConfigDriverBase::SetLayerConfig(int bank, int stripCount, const sNVLayer& layer)
{
    if (bank < 0 || bank >= kNumBanks || stripCount < 0 || stripCount > kNumStrips) {
        LOG_ERROR("cLayerConfigDriverBase::SetLayerConfig Bank:%d StripCount:%d out of range", bank, stripCount);
        return;
    }
    {
        QMutexLocker lock(&mMutex);
        // The result is not needed: the bank is marked dirty in any case, and the tick decides by
        // comparing it with the confirmed bank.
        CopyBank(mEdited[bank], layer);
        // One count serves all banks, so the count of the latest call applies to each bank that is
        // dirty at the tick.
        mStripCount = stripCount;
        mDirtyBanks |= 1u << bank;
    }
    // Asked for outside the mutex: the tick takes the scan lists' lock before this driver's mutex.
    RequestDeferredTick();
}

bool cLayerConfigDriverBase::CopyConfirmedLayer(sNVLayer& layer, int bank)
{
    if (bank < 0 || bank >= kNumBanks) {
        LOG_ERROR("cLayerConfigDriverBase::CopyConfirmedLayer Bank:%d out of range", bank);
        return false;
    }
    QMutexLocker lock(&mMutex);
    // The result is relative to what the caller's layer already held, so a caller that passes its
    // last copy learns whether it was out of date.
    return CopyBank(layer, mConfirmed[bank]);
}

bool cLayerConfigDriverBase::GetAllLayers(sNVLayer (&layers)[kNumBanks])
{
    QMutexLocker lock(&mMutex);
    bool changed = false;
    // CopyBank stands to the left of || so that it runs for every bank; the other way round, the
    // first change would end the copying.
    for (int bank = 0; bank < kNumBanks; ++bank)
        changed = CopyBank(layers[bank], mConfirmed[bank]) || changed;
    return changed;
}

bool cLayerConfigDriverBase::UpdateFromImage()
{
    const cNVData* record = LiveRecord();
    // With no record the confirmed banks keep their last content and no change is reported.
    if (!record)
        return false;
    const sNVLayer* mirror = record->mData.mLayers;
    bool changed = false;
    for (int bank = 0; bank < kNumBanks; ++bank)
        changed = CopyBank(mConfirmed[bank], mirror[bank]) || changed;
    return changed;
}

bool cLayerConfigDriverBase::TakeBoxIDChange()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // Without a system the stored ID is used again, so losing the system does not count as a
    // change of console.
    const UBYTE boxID = system ? system->GetBoxID() : mBoxID;
    const bool changed = boxID != mBoxID;
    mBoxID = boxID;
    return changed;
}

void cLayerConfigDriverBase::Update(bool force)
{
    bool changed;
    bool boxChanged;
    {
        // The mirror is read under the data lock, always taken before the driver's own mutex.
        cCMNet2SystemBase* system = GetCMNet2System();
        // Given a null pointer, QMutexLocker locks nothing, which covers the case without a
        // system.
        QMutexLocker dataLock(system ? &system->DataLock() : nullptr);
        QMutexLocker lock(&mMutex);
        changed = UpdateFromImage();
        boxChanged = TakeBoxIDChange();
    }
    // Called after both locks are released, so an override may call GetAllLayers or
    // CopyConfirmedLayer, which take mMutex themselves. It is called even when nothing changed,
    // with false.
    LayerConfigChanged(boxChanged || force || changed);
}

void cLayerConfigDriverBase::ActionTick()
{
    // There is room for every strip of every bank. Since SetLayerConfig sets dirty bits for banks
    // 0 to 5 only, count cannot pass the end.
    std::array<sStripSend, kNumBanks * kNumStrips> sends;
    std::size_t count = 0;
    {
        QMutexLocker lock(&mMutex);
        int bank = 0;
        // The mask is shifted right while bank counts up: 0b100101 handles banks 0, 2 and 5, and
        // the loop ends once no higher bit is left.
        for (std::uint32_t dirty = mDirtyBanks; dirty != 0; dirty >>= 1, ++bank) {
            if ((dirty & 1u) == 0)
                continue;
            for (int strip = 0; strip < mStripCount; ++strip) {
                const sNVLayerStrip& edited = mEdited[bank].mStrips[strip];
                sNVLayerStrip& confirmed = mConfirmed[bank].mStrips[strip];
                if (StripsEqual(edited, confirmed))
                    continue;
                // Taken over before the send, so the next tick finds the strips equal and does not
                // send again. If the write is refused, WriteRefused re-reads the mirror.
                confirmed = edited;
                // The message has one byte for the reference, so only its low 8 bits are sent.
                sends[count++] = {UBYTE(strip), UBYTE(bank), UBYTE(edited.mAssignment & 0xFF), edited.mByte};
            }
        }
        mDirtyBanks = 0;
    }
    // Sent in the order found, outside the mutex; the recipient informs everyone but this driver.
    for (std::size_t i = 0; i < count; ++i) {
        mMessage.Put(cLayerRecipient::kStripByte, sends[i].mStrip);
        mMessage.Put(cLayerRecipient::kLayerByte, sends[i].mBank);
        mMessage.Put(cLayerRecipient::kKindByte, sends[i].mReference);
        mMessage.Put(cLayerRecipient::kValueByte, sends[i].mByte);
        SendLocalMessage(mMessage, this);
    }
    mQueue.SendAll();
}

void cLayerConfigDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, "cLayerConfigDriverBase::EntrypointMessage"))
        return;
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    const UBYTE param = data[ParamMsg::kParam];
    switch (data[ParamMsg::kTargetDest]) {
    case DEST_LAYER:
        // Any other parameter of the layer destination is ignored without a log line.
        if (param == PARAM_LAYER_STRIP_ASSIGN)
            StripMessage(data);
        return;
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)
            Update(false);
        return;
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE)
            Update(false);
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", data[ParamMsg::kTargetDest]);
        return;
    }
}

void cLayerConfigDriverBase::StripMessage(const UBYTE* data)
{
    const UBYTE strip = data[cLayerRecipient::kStripByte];
    const UBYTE bank = data[cLayerRecipient::kLayerByte];
    const UBYTE reference = data[cLayerRecipient::kKindByte];
    const UBYTE byte = data[cLayerRecipient::kValueByte];
    // Both numbers come from the message and index the confirmed banks below, so they are checked
    // before use.
    if (strip >= kNumStrips || bank >= kNumBanks) {
        LOG_ERROR("cLayerConfigDriverBase::EntrypointMessage Strip:%d Bank:%d out of range", strip, bank);
        return;
    }
    {
        QMutexLocker lock(&mMutex);
        sNVLayerStrip& confirmed = mConfirmed[bank].mStrips[strip];
        // The message carries no flags, so those of the confirmed strip stay as they were.
        confirmed.mAssignment = reference;
        confirmed.mByte = byte;
    }
    // Reported outside the mutex, and also when the message repeats what was already confirmed.
    StripChanged(bank, strip, reference, byte);
}
