// Frames of the console link built by hand, so that the tests do not lean on the encoder they check, and
// the conversions between frames and messages for tests that feed or read messages without a socket.
#pragma once

#include "CMNetMessage.h"

#include <QByteArray>

namespace MessageFrames {
constexpr quint8 kLongStart = 0x7F;
constexpr quint8 kShortStart = 0xF7;
// Start byte, type and a 32-bit little-endian length.
constexpr qsizetype kLongHeader = 6;
// Start byte and one 7-byte parameter message.
constexpr qsizetype kShortFrame = 8;
} // namespace MessageFrames

QByteArray LongFrame(quint8 type, const QByteArray& payload);
QByteArray ShortFrame(const QByteArray& payload);
// The message's bytes, as a frame carries them after its header.
QByteArray MessagePayload(const cCMNetMessage& message);

// A long frame keeps its type and payload, a short one is a 7-byte parameter message.
cCMNetMessage MessageFromFrame(const QByteArray& frame);
QByteArray FrameOf(const cCMNetMessage& message);
