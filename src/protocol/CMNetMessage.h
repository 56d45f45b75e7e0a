// One protocol message: a typed, length-counted payload that owns its bytes.
#pragma once

#include "KXTypes.h"

#include <cstdint>

class cCMNetMessage
{
public:
    cCMNetMessage() = default;
    cCMNetMessage(uint32_t length, UBYTE type);
    cCMNetMessage(const void* bytes, uint32_t length, UBYTE type);
    cCMNetMessage(const void* bytes, uint32_t length, UBYTE type, bool longFrame);
    cCMNetMessage(const cCMNetMessage& other);
    cCMNetMessage& operator=(const cCMNetMessage& other);
    ~cCMNetMessage();

    // Grows to exactly n bytes when n exceeds the capacity (old contents dropped); never shrinks.
    uint32_t SetLength(uint32_t n);
    // Takes capacity bytes that its owner keeps (a pool's one block) as the payload, at full length; a
    // later growth beyond them moves to bytes of its own.
    void UseBuffer(UBYTE* buffer, uint32_t capacity);
    uint32_t GetLength() const { return mLength; }
    uint32_t GetCapacity() const { return mCapacity; }

    // Zeroes the payload; the length stays.
    void Clear();

    // Reading: a received message's fields are taken only through these, which know the length. A read
    // that does not lie wholly within the length is never performed: it answers 0 (a null pointer for
    // bytes), the message counts as refused, and its first refusal logs one line that names its
    // destination and parameter. A reader that meets a refusal drops the message.
    UBYTE At(uint32_t i) const
    {
        if (i < mLength) [[likely]]
            return mPayload[i];
        Refuse(i, 1, false);
        return 0;
    }
    // Little-endian words.
    UWORD Word16At(uint32_t at) const
    {
        if (at < mLength && mLength - at >= 2) [[likely]]
            return static_cast<UWORD>(mPayload[at] | mPayload[at + 1] << 8);
        Refuse(at, 2, false);
        return 0;
    }
    uint32_t Word32At(uint32_t at) const
    {
        if (at < mLength && mLength - at >= 4) [[likely]]
            return uint32_t(mPayload[at]) | uint32_t(mPayload[at + 1]) << 8 | uint32_t(mPayload[at + 2]) << 16 |
                   uint32_t(mPayload[at + 3]) << 24;
        Refuse(at, 4, false);
        return 0;
    }
    // The count bytes from at; null when they do not all lie within the length.
    const UBYTE* BytesAt(uint32_t at, uint32_t count) const
    {
        if (at <= mLength && count <= mLength - at) [[likely]]
            return mPayload ? mPayload + at : NoBytes();
        Refuse(at, count, false);
        return nullptr;
    }
    // The same bytes, or null without refusing the message: for a reader of a stream (meters, many a
    // second) that drops a short message itself and says so once per run of them, not once per message.
    const UBYTE* HeldBytesAt(uint32_t at, uint32_t count) const
    {
        if (at <= mLength && count <= mLength - at) [[likely]]
            return mPayload ? mPayload + at : NoBytes();
        return nullptr;
    }
    // Whether a read of this message was refused since its bytes were last set.
    bool IsRefused() const { return mRefused; }
    // For the dispatch, which hands one message on to several readers in turn.
    void ClearRefusal() { mRefused = false; }

    // Writing: a message's owner sets its bytes through Put, which refuses (and logs) a write past the
    // length as a read past it is refused; GetData is the whole payload for those that fill or copy all
    // GetLength() bytes of it at once.
    void Put(uint32_t i, UBYTE value)
    {
        if (i < mLength) [[likely]]
            mPayload[i] = value;
        else
            Refuse(i, 1, true);
    }
    UBYTE* GetData() { return mPayload; }
    const UBYTE* GetData() const { return mPayload; }
    // No unchecked index: a byte is read through At and written through Put.
    UBYTE& operator[](uint32_t i) = delete;
    UBYTE operator[](uint32_t i) const = delete;

    bool IsLongFrame() const { return mLongFrame != 0; }
    void SetLongFrame(bool longFrame) { mLongFrame = longFrame ? 1 : 0; }

    uint32_t GetReserved() const { return mReserved; }
    void SetReserved(uint32_t value) { mReserved = value; }

    UBYTE mType = 0;

private:
    // Kept out of line: the reads' common path is a comparison and a load.
    [[gnu::cold, gnu::noinline]] void Refuse(uint32_t at, uint32_t count, bool write) const;
    static const UBYTE* NoBytes();

    uint32_t mLength = 0;
    uint32_t mCapacity = 0;
    UBYTE* mPayload = nullptr;
    UBYTE mLongFrame = 0;
    bool mOwnsPayload = true;
    mutable bool mRefused = false;
    uint32_t mReserved = 0;
};
