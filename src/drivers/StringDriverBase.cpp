// Text driver base: the text message, the refresh rule for texts, and send-on-difference.
#include "StringDriverBase.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "TextMessageFormat.h"

#include <algorithm>
#include <cstring>

// Keeps one text parameter and synchronises it with the mirror. Console messages only trigger
// Refresh, which reads the text from the mirror and not from the payload; local edits enter
// through SetString and are sent by ActionTick when the mirror differs. Each store runs
// StringStored under mMutex, while StringChanged gets a copy after the lock is released. Init is a
// separate step because it calls virtual methods whose overrides a base constructor cannot reach.
cStringDriverBase::cStringDriverBase(UBYTE param, eRegistryDest dest, UWORD channel, UBYTE mix, UBYTE textLength,
                                     eCMNetObjectScanStyle style)
    : cRvDriverBase(style), mTextLength(textLength), mParam(param), mDest(dest), mChannel(channel), mMix(mix)
{
    {
        std::lock_guard lock(mMutex);
        mText.clear();
        // During construction this call lands on the base version, so an override first sees a
        // text at the next store.
        StringStored(mText);
    }
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = system->GetRecipient(dest);
    SubscribeGlobal(true);
}

cStringDriverBase::~cStringDriverBase()
{
    // The notices were registered with this object's pointer, so they are withdrawn before it goes
    // away.
    SubscribeGlobal(false);
}

void cStringDriverBase::SubscribeGlobal(bool add)
{
    SubscribeGlobalRecall(this, add);
}

void cStringDriverBase::Init()
{
    RegisterEntrypoints();
    BuildMessage();
}

void cStringDriverBase::RegisterEntrypoints()
{
    AddEntrypoint(mDest, mParam, mChannel);
}

void cStringDriverBase::BuildMessage()
{
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLongFrame(true);
    // ActionTick takes a message of at least this length as the sign that the message has been
    // built, so an override must set the length too.
    mMessage.SetLength(TextMsg::Length(mTextLength));
    mMessage.Clear();
    mMessage.Put(TextMsg::kSourceDest, mDest);
    mMessage.Put(TextMsg::kTargetDest, mDest);
    mMessage.Put(TextMsg::kParam, mParam);
    mMessage.Put(TextMsg::kMix, mMix);
    mMessage.Put(TextMsg::kChannel, static_cast<UBYTE>(mChannel & 0xFF));
}

bool cStringDriverBase::IsOwnMessage(const UBYTE* data) const
{
    return data[ParamMsg::kTargetDest] == mDest && data[ParamMsg::kParam] == mParam;
}

int cStringDriverBase::StringStored(std::string&)
{
    return 0;
}

void cStringDriverBase::StringChanged(const std::string&) {}

int cStringDriverBase::SetString(const std::string& text, bool notify)
{
    int result = 0;
    std::string stored;
    {
        std::lock_guard lock(mMutex);
        mText = text;
        result = StringStored(mText);
        // The copy is taken after the hook, which may have altered the text. Passing it on outside
        // the lock lets StringChanged call GetString or SetString without blocking on the
        // non-recursive mutex.
        stored = mText;
    }
    if (notify)
        StringChanged(stored);
    return result;
}

std::string cStringDriverBase::GetString() const
{
    std::lock_guard lock(mMutex);
    return mText;
}

std::string cStringDriverBase::ReadMirror() const
{
    const void* data = nullptr;
    if (mRecipient)
        mRecipient->GetNVValueForParam(mChannel, mMix, mParam, &data);
    // The mirror's text is read up to its terminating zero; no recipient or no data gives an empty
    // text.
    return data ? std::string(static_cast<const char*>(data)) : std::string();
}

void cStringDriverBase::Refresh()
{
    std::string stored;
    {
        std::lock_guard lock(mMutex);
        mText = ReadMirror();
        StringStored(mText);
        stored = mText;
    }
    // Told on every refresh, even when the text is the same as before.
    StringChanged(stored);
}

void cStringDriverBase::ScheduleScan()
{
    if (GetScanStyle() == CMNET_OBJ_SCAN_ON_REQUEST)
        RequestDeferredTick();
}

void cStringDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM)
        return;
    // Only the bytes up to the parameter number are needed, since the text itself is not taken
    // from the message.
    if (message.GetLength() <= ParamMsg::kParam) {
        LOG_ERROR("%s Unexpected Length:%u", GetClassName(), message.GetLength());
        return;
    }
    const UBYTE* data = message.BytesAt(0, ParamMsg::kParam + 1);
    if (data == nullptr)
        return;
    if (IsOwnMessage(data)) {
        Refresh();
        return;
    }
    // A text is not touched by a paste or a gang copy (destination 0 parameters 5 and 8).
    if (IsGlobalRefresh(data[ParamMsg::kTargetDest], data[ParamMsg::kParam], false))
        Refresh();
}

void cStringDriverBase::ActionTick()
{
    // A driver that is not scanned never sends its text.
    if (GetScanStyle() == CMNET_OBJ_SCAN_NONE)
        return;
    const std::string mirror = ReadMirror();
    {
        std::lock_guard lock(mMutex);
        // Compared as it would be sent: a text longer than the field is cut, so once the cut text is
        // in the mirror there is nothing more to send.
        const std::size_t sent = std::min<std::size_t>(mText.size(), mTextLength);
        // With a text length of 6, "Vocals 1" is compared as "Vocals" and matches a mirror holding
        // "Vocals". A mirror holding "Voc" differs, because its whole text takes part in the
        // comparison.
        if (mText.compare(0, sent, mirror) == 0)
            return;
        if (mMessage.GetLength() < TextMsg::Length(mTextLength))
            return; // not built yet: Init has not run
        UBYTE* field = mMessage.GetData() + TextMsg::kText;
        // Clearing one byte more than the text length keeps a terminating zero after a full-length
        // text, and wipes the tail of a longer text sent earlier: "Bass" after "Vocals" leaves no
        // "ls" behind.
        std::memset(field, 0, mTextLength + 1u);
        std::memcpy(field, mText.data(), sent);
    }
    SendMessage(mMessage);
}
