// Hand-built frames and their messages.
#include "MessageFrames.h"

using namespace MessageFrames;

// Converts both ways between wire frames and messages: MessageFromFrame strips the header, and
// FrameOf puts one back, long or short as the message says. The length is written low byte first,
// so 300 bytes give 2C 01 00 00.
QByteArray LongFrame(quint8 type, const QByteArray& payload)
{
    const quint32 length = quint32(payload.size());
    QByteArray frame;
    frame.append(char(kLongStart)).append(char(type));
    for (int shift = 0; shift < 32; shift += 8)
        frame.append(char((length >> shift) & 0xFF));
    return frame + payload;
}

QByteArray ShortFrame(const QByteArray& payload)
{
    return QByteArray(1, char(kShortStart)) + payload;
}

QByteArray MessagePayload(const cCMNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
}

// The payload is whatever follows the header; the length field is not compared with it. Fewer than
// 6 bytes that are no short frame give a default message.
cCMNetMessage MessageFromFrame(const QByteArray& frame)
{
    if (frame.size() == kShortFrame && quint8(frame[0]) == kShortStart)
        return cCMNetMessage(frame.constData() + 1, 7, 8, false);
    if (frame.size() < kLongHeader)
        return {};
    return cCMNetMessage(frame.constData() + kLongHeader, quint32(frame.size() - kLongHeader), quint8(frame[1]), true);
}

QByteArray FrameOf(const cCMNetMessage& message)
{
    const QByteArray payload = MessagePayload(message);
    return message.IsLongFrame() ? LongFrame(message.mType, payload) : ShortFrame(payload);
}
