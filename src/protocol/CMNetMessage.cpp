// Protocol message: construction, the exact-size growth rule and the refusal of reads past the end.
#include "CMNetMessage.h"

#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "StackValueHelper.h"

#include <cstring>
#include <new>

// Manages the payload storage behind a message and records accesses outside its length.
// Construction and assignment size the payload through SetLength, the one place that allocates,
// while UseBuffer swaps in memory that belongs to someone else. The ownership flag tells the two
// apart whenever a payload is replaced or destroyed. The inline accessors call Refuse, whose flag
// holds until the length or buffer is set again or ClearRefusal is called.
cCMNetMessage::cCMNetMessage(uint32_t length, UBYTE type) : mType(type)
{
    SetLength(length);
}

cCMNetMessage::cCMNetMessage(const void* bytes, uint32_t length, UBYTE type) : cCMNetMessage(length, type)
{
    if (length != 0 && mPayload)
        std::memcpy(mPayload, bytes, length);
}

cCMNetMessage::cCMNetMessage(const void* bytes, uint32_t length, UBYTE type, bool longFrame)
    : cCMNetMessage(bytes, length, type)
{
    SetLongFrame(longFrame);
}

cCMNetMessage::cCMNetMessage(const cCMNetMessage& other)
{
    *this = other;
}

cCMNetMessage& cCMNetMessage::operator=(const cCMNetMessage& other)
{
    if (this == &other)
        return *this;
    mType = other.mType;
    mLongFrame = other.mLongFrame;
    mReserved = other.mReserved;
    // Reuses the present buffer when it is large enough, so a pooled message keeps its block. It
    // also clears the refusal, which is not copied from the other message.
    SetLength(other.mLength);
    if (mLength != 0)
        std::memcpy(mPayload, other.mPayload, mLength);
    return *this;
}

cCMNetMessage::~cCMNetMessage()
{
    if (mOwnsPayload)
        delete[] mPayload;
}

uint32_t cCMNetMessage::SetLength(uint32_t n)
{
    if (n > mCapacity) {
        if (mOwnsPayload)
            delete[] mPayload;
        mOwnsPayload = true;
        mPayload = new (std::nothrow) UBYTE[n];
        if (!mPayload) {
            // Leaves a consistent empty message behind should the call below exit by an exception;
            // the old payload is already gone.
            mLength = 0;
            mCapacity = 0;
            LOG_ERROR("Error allocating new message NewLength:%u", n);
            cStackValueHelper::FuncSelecta(n);
        }
        mCapacity = n;
    }
    mLength = n;
    mRefused = false;
    return mLength;
}

void cCMNetMessage::UseBuffer(UBYTE* buffer, uint32_t capacity)
{
    if (mOwnsPayload)
        delete[] mPayload;
    mOwnsPayload = false;
    mPayload = buffer;
    mCapacity = capacity;
    mLength = capacity;
    mRefused = false;
}

void cCMNetMessage::Clear()
{
    // Covers the whole capacity, including bytes beyond the current length.
    if (mPayload && mCapacity)
        std::memset(mPayload, 0, mCapacity);
}

// Gives an empty read of a message without payload a non-null address, so that null from BytesAt
// still means refused.
const UBYTE* cCMNetMessage::NoBytes()
{
    static const UBYTE none = 0;
    return &none;
}

void cCMNetMessage::Refuse(uint32_t at, uint32_t count, bool write) const
{
    if (mRefused)
        return;
    mRefused = true;
    const char* access = write ? "write" : "read";
    // The type alone is not enough: a parameter message can be too short to hold the fields that
    // are read directly below.
    if (mType == MV_MT_PARAM && mLength > ParamMsg::kParam)
        LOG_ERROR("Message dropped: destination %d parameter %d, a %s of %u bytes at %u is past its end (%u bytes)",
                  mPayload[ParamMsg::kTargetDest], mPayload[ParamMsg::kParam], access, count, at, mLength);
    else
        LOG_ERROR("Message dropped: type %d, a %s of %u bytes at %u is past its end (%u bytes)", mType, access, count,
                  at, mLength);
}
