// The project's fuzz entry points: each feeds one input to one reader as a console or a file would and
// checks the reader's promises (a refused input changes nothing stored; a refused state image never ends
// in a completed handshake; a split stream gives the messages of the whole one; a message read past its
// end is dropped). The libFuzzer targets,
// the regression replay and the seeds' test all call them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Whether the reader an input reached took it: the seeds must be taken, so that fuzzing starts beyond
// the readers' first checks.
enum class eVerdict {
    Unjudged, // nothing that takes or refuses reached a reader
    Refused,
    Accepted,
};

struct sOutcome {
    const char* mBroken = nullptr; // what broke; null when every promise held
    eVerdict mVerdict = eVerdict::Unjudged;
};

using tEntry = sOutcome (*)(const std::uint8_t* data, std::size_t size);

// Byte 0 seeds the chunk sizes (1 to 32 bytes); the rest is the received stream.
sOutcome Framing(const std::uint8_t* data, std::size_t size);
// A whole image as it stands, or byte 0 (bit 0: test the checksum, bit 1: store a fresh checksum) and
// edits of four bytes (offset, three bytes little-endian, then the new byte) over a valid image.
sOutcome StateImage(const std::uint8_t* data, std::size_t size);
// Byte 0: the read form in bits 0 and 1 (0 whole image, 1 into a user slot keeping the image, 2 message
// form, 3 a library file of the rest's bytes) and bit 2 the checksum test of forms 0 and 1; the rest is
// the image, the message payload or the file.
sOutcome Library(const std::uint8_t* data, std::size_t size);
// The bytes of a scene file.
sOutcome SceneFile(const std::uint8_t* data, std::size_t size);
// Byte 0 odd: the rest is a whole-state sync reply in StateImage's edit form; even: a parameter message
// to the record (header and block).
sOutcome BlockMessage(const std::uint8_t* data, std::size_t size);
// A received stream split into messages, each dispatched from the console to a running console-session
// handshake once it waits for a reply (or has stopped).
sOutcome HandshakeReply(const std::uint8_t* data, std::size_t size);
// Byte 0: bit 0 the session (set: offline, with the responders), bits 1 to 3 the message type (a parameter
// message, then the other types a console sends); the rest is one received message, dispatched to every
// destination's recipient. A reader that would read past its end drops it: nothing changes.
sOutcome Dispatch(const std::uint8_t* data, std::size_t size);

// By the name of its regression folder ("framing", "state_image", ...); null for an unknown name.
tEntry EntryByName(const char* name);

} // namespace Fuzz
