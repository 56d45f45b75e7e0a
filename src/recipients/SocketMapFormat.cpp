// Fillers of the socket-map wire entries and of the offline socket-map sync reply.
#include "SocketMapFormat.h"

#include "CMNetMessage.h"
#include "MessageTypes.h"

#include <cstring>

namespace {

// Bytes are written one by one, lowest first, so the wire order does not depend on the host and
// the target needs no alignment: 0x1234 becomes 0x34, 0x12.
void PutU16(UBYTE* at, UWORD value)
{
    at[0] = UBYTE(value);
    at[1] = UBYTE(value >> 8);
}

void PutU32(UBYTE* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = UBYTE(value >> (8 * i));
}

void FillDefaultPort(UBYTE* maps)
{
    using namespace SocketMapWire;
    // The sink map starts right where the source map ends, so both fillers work on one continuous
    // block.
    FillEmptySourceMap(maps, kSourceMapBytes);
    FillEmptySocketFlags(maps + kSourceMapBytes, kSinkMapBytes);
}

} // namespace

void FillEmptySourceMap(UBYTE* buffer, uint32_t length)
{
    using namespace SocketMapWire;
    // The length is in bytes; the division leaves a trailing partial entry untouched, and a length
    // below one entry writes nothing.
    for (uint32_t n = 0; n < length / kSourceEntrySize; ++n) {
        UBYTE* entry = buffer + n * kSourceEntrySize;
        std::memset(entry, 0, kSourceEntrySize);
        PutU16(entry, kEmptySourceHead);
        // Even an empty entry names its own position as channel, so entry 5 carries 5.
        PutU32(entry + kSourceChannelWord, n);
    }
}

void FillEmptySocketFlags(UBYTE* buffer, uint32_t length)
{
    using namespace SocketMapWire;
    for (uint32_t n = 0; n < length / kSinkEntrySize; ++n) {
        UBYTE* entry = buffer + n * kSinkEntrySize;
        std::memset(entry, 0, kSinkEntrySize);
        PutU32(entry, kEmptySinkFlags);
        PutU32(entry + kSinkChannelWord, n);
    }
}

void FillDefaultSocketMapMessage(cCMNetMessage& message, UBYTE flag)
{
    using namespace SocketMapWire;
    message.mType = MV_MT_SOCKET_MAPPER_SYNC_REPLY;
    // Frame type and length are set before the payload pointer is fetched, as the pointer is used
    // for offsets up to that length.
    message.SetLongFrame(true);
    message.SetLength(kSyncLength);
    UBYTE* payload = message.GetData();
    if (!payload)
        return; // allocation failed and was logged
    message.Clear();
    payload[kOmniPortTypeOffset] = kDefaultPortType;
    payload[kOmniPortFlagOffset] = flag;
    FillDefaultPort(payload + kOmniPortMapsOffset);
    // Port B has card fields of its own ahead of its maps, while both ports receive the same flag
    // and the same default maps.
    payload[kPortBPresentOffset] = kDefaultCardPresent;
    payload[kPortBCardTypeOffset] = kDefaultCardType;
    payload[kPortBPortTypeOffset] = kDefaultPortType;
    payload[kPortBFlagOffset] = flag;
    FillDefaultPort(payload + kPortBMapsOffset);
}
