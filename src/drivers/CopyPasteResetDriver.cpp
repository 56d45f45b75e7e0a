// Copy, paste and reset driver: one outstanding request, its answer as a signal.
#include "CopyPasteResetDriver.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "CopyPasteResetRecipient.h"
#include "MessageTypes.h"
#include "RegistryDest.h"
#include "SceneManagerRecipient.h"

#include <QMutexLocker>

namespace {

// Turns the three QML actions into one reusable parameter message and matches the desk's answer to
// it. Copy, paste and reset all go through Request, which marks the exchange as pending, notes the
// expected reply and fills the message. ActionTick sends it, and EntrypointMessage ends the wait
// and emits a success or failure signal. While a request is pending, further ones are logged and
// dropped, and the valid queries answer false. The remembered copy, guarded by mMutex with the
// pending state, is the source pasteValid checks.
struct sRequestKind {
    UBYTE mRequest;
    UBYTE mReply;
    const char* mRefusal;
};

constexpr sRequestKind kCopy = {PARAM_CPR_COPY, PARAM_CPR_COPY_RESULT,
                                "copy called before response from host from previous action."};
constexpr sRequestKind kPaste = {PARAM_CPR_PASTE, PARAM_CPR_PASTE_RESULT,
                                 "Paste called before response from host from previous action."};
constexpr sRequestKind kReset = {PARAM_CPR_RESET, PARAM_CPR_RESET_RESULT,
                                 "Reset called before response from host from previous action."};

const sRequestKind& KindOf(UBYTE requestParam)
{
    switch (requestParam) {
    case PARAM_CPR_PASTE:
        return kPaste;
    case PARAM_CPR_RESET:
        return kReset;
    default:
        return kCopy;
    }
}

bool IsReply(UBYTE param)
{
    return param == PARAM_CPR_COPY_RESULT || param == PARAM_CPR_PASTE_RESULT || param == PARAM_CPR_RESET_RESULT;
}

// The answer carries its result at the mix offset: zero is failure, anything else success.
constexpr std::size_t kResultByte = ParamMsg::kMix;

} // namespace

cCopyPasteResetDriver::cCopyPasteResetDriver()
    : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mExpectedReply(PARAM_CPR_COPY_RESULT)
{
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLength(ParamMsg::kLength);
    mMessage.Clear();
    // Both addresses stay fixed for the driver's life; Request rewrites only the parameter, type
    // and index bytes.
    mMessage.Put(ParamMsg::kSourceDest, DEST_COPYPASTERESET);
    mMessage.Put(ParamMsg::kTargetDest, DEST_COPYPASTERESET);
    ClearPendingRequest();
    AddEntrypoint(DEST_COPYPASTERESET, PARAM_CPR_COPY_RESULT, 0);
    AddEntrypoint(DEST_COPYPASTERESET, PARAM_CPR_PASTE_RESULT, 0);
    AddEntrypoint(DEST_COPYPASTERESET, PARAM_CPR_RESET_RESULT, 0);
}

cCopyPasteResetDriver::~cCopyPasteResetDriver() = default;

void cCopyPasteResetDriver::copy(UBYTE CopyType, UWORD Index)
{
    Request(PARAM_CPR_COPY, CopyType, Index);
}

void cCopyPasteResetDriver::paste(UBYTE PasteType, UWORD Index)
{
    Request(PARAM_CPR_PASTE, PasteType, Index);
}

void cCopyPasteResetDriver::reset(UBYTE ResetType, UWORD Index)
{
    Request(PARAM_CPR_RESET, ResetType, Index);
}

void cCopyPasteResetDriver::Request(UBYTE requestParam, UBYTE type, UWORD index)
{
    const sRequestKind& kind = KindOf(requestParam);
    {
        // This block ends before the data lock is taken. Holding mMutex while waiting for the data
        // lock could deadlock with a thread that already has the data lock and wants mMutex.
        std::lock_guard lock(mMutex);
        if (mPending) {
            LOG_ERROR("%s", kind.mRefusal);
            return;
        }
        // Set before the message is filled, so a second call is refused instead of overwriting a
        // request that has not been sent yet.
        mPending = true;
        mExpectedReply = kind.mReply;
        // The copy is remembered when asked for, not when confirmed; a failed answer wipes it
        // again. Paste and reset leave it alone here, so one copy can serve several pastes.
        if (requestParam == PARAM_CPR_COPY) {
            mCopiedType = type;
            mCopiedIndex = index;
        }
    }
    // The tick reads the message under the data lock, so it never sends a half-written request.
    cCMNet2SystemBase* system = GetCMNet2System();
    // With no system the locker gets a null mutex and locks nothing.
    QMutexLocker dataLock(system ? &system->DataLock() : nullptr);
    mMessage.Put(ParamMsg::kParam, kind.mRequest);
    mMessage.Put(ParamMsg::kChannel, type);
    // The index is split low byte first: 300 (0x012C) is stored as 44 and then 1.
    mMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(index & 0xFF));
    mMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(index >> 8));
    RequestDeferredTick();
}

// Also sets the initial state for the constructor. An answer to the abandoned request that arrives
// before a new one is made finds nothing pending and is logged as unsolicited.
void cCopyPasteResetDriver::ClearPendingRequest()
{
    std::lock_guard lock(mMutex);
    mPending = false;
    mExpectedReply = PARAM_CPR_COPY_RESULT;
    mCopiedType = CPR_TYPE_NULL;
    mCopiedIndex = 0;
}

void cCopyPasteResetDriver::ActionTick()
{
    SendLocalMessage(mMessage, this);
}

void cCopyPasteResetDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength ||
        message.At(ParamMsg::kTargetDest) != DEST_COPYPASTERESET || !IsReply(message.At(ParamMsg::kParam)))
        return;
    const UBYTE reply = message.At(ParamMsg::kParam);
    bool succeeded = false;
    {
        std::lock_guard lock(mMutex);
        if (!mPending) {
            LOG_ERROR("Received unsolicited response (%d) from desk", reply);
            return;
        }
        // Cleared before the reply is compared, so an answer of the wrong kind also ends the wait.
        // That case emits neither signal and keeps the remembered copy.
        mPending = false;
        if (reply != mExpectedReply) {
            LOG_ERROR("Unexpected response from desk got: %d, but expected %d", reply, mExpectedReply);
            return;
        }
        succeeded = message.At(kResultByte) != 0;
        if (!succeeded) {
            // Whatever failed, the console's paste buffer can no longer be trusted.
            mCopiedType = CPR_TYPE_NULL;
            mCopiedIndex = 0;
        }
    }
    // The signals go out after mMutex is released: a directly connected slot may call copy or
    // pasteValid at once, and those lock the same non-recursive mutex.
    if (succeeded)
        emit actionResponseSuccess();
    else
        emit actionResponseFailed();
}

bool cCopyPasteResetDriver::ReadIdle(UBYTE& copiedType, UWORD& copiedIndex)
{
    std::lock_guard lock(mMutex);
    if (mPending) {
        LOG_ERROR("Expected Response Not Yet Received. %d", mExpectedReply);
        return false;
    }
    // Both values are read under one lock, so the type and index belong to the same copy.
    copiedType = mCopiedType;
    copiedIndex = mCopiedIndex;
    return true;
}

bool cCopyPasteResetDriver::copyValid(UBYTE CopyType, UWORD CopyIndex)
{
    UBYTE copiedType = CPR_TYPE_NULL;
    UWORD copiedIndex = 0;
    if (!ReadIdle(copiedType, copiedIndex))
        return false;
    // Only a scene has its source checked, because its slot may hold no valid record; other kinds
    // pass as soon as no request is waiting.
    if (CopyType != CPR_TYPE_SCENE)
        return true;
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return false;
    QMutexLocker dataLock(&system->DataLock());
    const auto* scenes = dynamic_cast<const cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
    const cNVData* scene = scenes ? scenes->GetScene(CopyIndex) : nullptr;
    return scene && scene->IsValid();
}

bool cCopyPasteResetDriver::resetValid(UBYTE ResetType, UWORD CopyIndex)
{
    return copyValid(ResetType, CopyIndex);
}

bool cCopyPasteResetDriver::pasteValid(UBYTE PasteType, UWORD PasteIndex)
{
    UBYTE copiedType = CPR_TYPE_NULL;
    UWORD copiedIndex = 0;
    if (!ReadIdle(copiedType, copiedIndex))
        return false;
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return false;
    QMutexLocker dataLock(&system->DataLock());
    const auto* recipient = dynamic_cast<const cCopyPasteResetRecipient*>(system->GetRecipient(DEST_COPYPASTERESET));
    // Before any copy, or after a failed answer, the source type handed over is CPR_TYPE_NULL.
    return recipient && recipient->PasteValid(copiedType, PasteType, copiedIndex, PasteIndex);
}

#include "moc_CopyPasteResetDriver.cpp"
