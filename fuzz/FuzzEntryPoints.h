// The project's fuzz entry points: each feeds one input to one reader as a console or a file would and
// checks the reader's promises (a refused input changes nothing stored; a split stream gives the
// messages of the whole one). The libFuzzer targets and the regression replay of the test suite both
// call them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Null when every promise held; otherwise what broke.
using tEntry = const char* (*)(const std::uint8_t* data, std::size_t size);

// Byte 0 seeds the chunk sizes (1 to 32 bytes); the rest is the received stream.
const char* Framing(const std::uint8_t* data, std::size_t size);
// A whole image as it stands, or byte 0 (bit 0: test the checksum, bit 1: store a fresh checksum) and
// edits of four bytes (offset, three bytes little-endian, then the new byte) over a valid image.
const char* StateImage(const std::uint8_t* data, std::size_t size);
// Byte 0: the read form (0 whole image, 1 keep the image, 2 message form) and bit 2 the checksum test;
// the rest is the image or the message payload.
const char* Library(const std::uint8_t* data, std::size_t size);
// The bytes of a scene file.
const char* SceneFile(const std::uint8_t* data, std::size_t size);
// Byte 0 odd: the rest is a whole-state sync reply in StateImage's edit form; even: a parameter message
// to the record (header and block).
const char* BlockMessage(const std::uint8_t* data, std::size_t size);
// A received stream split into messages, each dispatched from the console to a running handshake, with
// an action tick between messages.
const char* HandshakeReply(const std::uint8_t* data, std::size_t size);

// By the name of its regression folder ("framing", "state_image", ...); null for an unknown name.
tEntry EntryByName(const char* name);

} // namespace Fuzz
