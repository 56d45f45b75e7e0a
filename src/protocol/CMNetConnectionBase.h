// Wire framing: turns any split of a received byte stream into messages, and one message into one frame.
#pragma once

#include "CMNetMessage.h"
#include "KXTypes.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

// One encoded frame; owns its bytes.
struct sCMNetFrame {
    std::unique_ptr<UBYTE[]> mData;
    uint64_t mSize = 0;
};

// Thrown out of DataReceived when a header announces a payload no console sends; the stream is lost.
class FrameLengthException : public std::runtime_error
{
public:
    FrameLengthException() : std::runtime_error("FrameLengthException") {}
};

class cCMNetConnectionBase
{
public:
    enum eReceiveState : int32_t {
        CMNET_NO_MESSAGE_BEING_RXED = 0,
        CMNET_HEADER_BEING_RXED = 1,
        CMNET_MESSAGE_BEING_RXED = 2,
        CMNET_UNKNOWN_MESSAGE_BEING_RXED = 3,
    };

    cCMNetConnectionBase();
    virtual ~cCMNetConnectionBase() = default;
    cCMNetConnectionBase(const cCMNetConnectionBase&) = delete;
    cCMNetConnectionBase& operator=(const cCMNetConnectionBase&) = delete;

    // Feeds received bytes in order. Throws when a message cannot be sized (allocation failure or a
    // length above the limit); the receiver is idle again afterwards.
    void DataReceived(const UBYTE* data, ULONG length);

    // Once per complete frame, from inside DataReceived; the message is reused for the next frame.
    virtual void MessageReceived(cCMNetMessage& message) = 0;
    // Encodes the message as one frame and queues it for sending.
    virtual void SendMessage(cCMNetMessage& message) = 0;

    // One frame of exactly its size; the type passes through the current protocol unit.
    static sCMNetFrame EncodeMessage(const cCMNetMessage& message);
    // A long frame of a buffer whose first byte is the type (taken as is) and whose other bytes are the
    // payload. A count below 1 gives an empty frame.
    static sCMNetFrame EncodeRawMessage(const UBYTE* buffer, int count);

    // Diagnostic watch over every received byte of every connection.
    static void CheckPattern(UBYTE byte);

    eReceiveState GetReceiveState() const { return mReceiveState; }
    const cCMNetMessage& GetReceiveMessage() const { return mMessage; }

protected:
    bool mDisconnectStarted = false;

private:
    void ReceiveIdle(UBYTE byte);
    void ReceiveHeader(UBYTE byte);
    void StartPayload();
    void CompleteFrame();

    eReceiveState mReceiveState = CMNET_NO_MESSAGE_BEING_RXED;
    uint32_t mExpectedLength = 0;
    uint32_t mPosition = 0;
    uint32_t mStrayBytes = 0; // between frames, not yet reported
    UBYTE mFirstStrayByte = 0;
    cCMNetMessage mMessage;
};
