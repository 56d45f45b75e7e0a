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

    UBYTE* GetData() { return mPayload; }
    const UBYTE* GetData() const { return mPayload; }
    UBYTE& operator[](uint32_t i) { return mPayload[i]; }
    UBYTE operator[](uint32_t i) const { return mPayload[i]; }

    bool IsLongFrame() const { return mLongFrame != 0; }
    void SetLongFrame(bool longFrame) { mLongFrame = longFrame ? 1 : 0; }

    uint32_t GetReserved() const { return mReserved; }
    void SetReserved(uint32_t value) { mReserved = value; }

    UBYTE mType = 0;

private:
    uint32_t mLength = 0;
    uint32_t mCapacity = 0;
    UBYTE* mPayload = nullptr;
    UBYTE mLongFrame = 0;
    bool mOwnsPayload = true;
    uint32_t mReserved = 0;
};
