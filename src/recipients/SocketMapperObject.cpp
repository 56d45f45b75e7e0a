// The socket mapper: socket maps under the map mutex, port updates, and the socket models.
#include "SocketMapperObject.h"

#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "PortTypeNames.h"

namespace {

using namespace SocketMapWire;

// Reads a 32-bit word stored low byte first, so the bytes 34 12 00 00 (hex) give 0x1234 on a host
// of either byte order. Reading byte by byte also means the address needs no alignment. Each byte
// is widened to uint32_t before its shift, because a plain int would overflow when the top byte is
// 0x80 or more.
uint32_t GetU32(const UBYTE* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Socket i lives in word i / 32 at bit i % 32: socket 70 is bit 6 of word 2. The index must stay
// below 128, the four words' capacity. Bits are only ever set here, so the mask must start from
// zero.
void SetMaskBit(uint32_t (&mask)[4], uint32_t i)
{
    mask[i / 32] |= 1u << (i % 32);
}

// Returned by reference when there is no element to show, so it has to outlive the call. Its flag
// is true, which agrees with IsSourcePreampIndependent answering true for types outside the socket
// sources.
const sSocketModelElement kEmptyElement{0, "", "", true};
// Gives SourceSocketName something lasting to return by reference when the index lies beyond the
// model.
const std::string kEmptyText;

} // namespace

// The order matters: the models are filtered by the valid flags in the maps, so the maps must hold
// their defaults before BuildSocketModels runs. Each of the two calls takes the map mutex itself,
// so the constructor must not hold it around them.
cSocketMapperObject::cSocketMapperObject()
{
    SetBoxID(BOXID_DESK_C3);
    ResetMaps();
    BuildSocketModels();
}

// Puts every map and both port states back to their defaults under one lock, so no reader that
// takes the mutex sees a mix of old and new. The socket models are left as they are; they are read
// without a lock and must not be rebuilt here.
void cSocketMapperObject::ResetMaps()
{
    using namespace SocketMapDefaults;
    QMutexLocker lock(&mMapMutex);
    // All local sizes are filled, not just the one for the current box id, so a later change of
    // box id only selects another map.
    for (int size = LOCAL_A; size < NUMBER_OF_LOCAL_SIZES; ++size) {
        WriteLocalSourceMap(mLocalSource[size], eLocalSize(size));
        WriteLocalSinkMap(mLocalSink[size], eLocalSize(size));
    }
    WriteUSBSourceMap(mUSBSource);
    WriteUSBSinkMap(mUSBSink);
    WriteFXSourceMap(mFXSource);
    WriteFXSinkMap(mFXSink);
    WriteInternalSourceMap(mInternalSource);
    WritePQSinkMap(mPQSink);
    WritePortSourceMap(mZlineSource, kZlineDevice);
    WritePortSinkMap(mZlineSink, kZlineDevice);
    WritePortSourceMap(mIOPortSource, kIOPortDevice);
    WritePortSinkMap(mIOPortSink, kIOPortDevice);

    for (sPortState* state : {&mOmniPortState, &mPortBState}) {
        *state = sPortState{};
        // Value-initialising the state clears its masks but also leaves the name null, so the name
        // of port type 0 is put in.
        state->mName = OmniPortTypeName(0);
    }
}

// Picks which of the three local maps a desk uses. Any id not listed falls to LOCAL_C without a
// log entry, which suits the map lookups, since they call this on each local access.
cSocketMapperObject::eLocalSize cSocketMapperObject::LocalSizeForMaps(UBYTE boxID)
{
    switch (boxID) {
    case BOXID_DESK_A1:
    case BOXID_DESK_A4:
    case BOXID_DESK_C1:
        return SocketMapDefaults::LOCAL_A;
    case BOXID_DESK_A2:
    case BOXID_DESK_C2:
        return SocketMapDefaults::LOCAL_B;
    default:
        return SocketMapDefaults::LOCAL_C;
    }
}

// Same choice as LocalSizeForMaps, with a log entry for ids that reached LOCAL_C only through its
// default case. A3 and C3 are the two ids expected there. The size is still returned, so callers
// always have a usable array index.
cSocketMapperObject::eLocalSize cSocketMapperObject::LocalSizeForModels(UBYTE boxID, const char* caller)
{
    if (boxID != BOXID_DESK_A3 && boxID != BOXID_DESK_C3 && LocalSizeForMaps(boxID) == SocketMapDefaults::LOCAL_C)
        LOG_ERROR("%s Unexpected BoxId:%d", caller, boxID);
    return LocalSizeForMaps(boxID);
}

// ---- map lookups (map mutex held) ----

sSourceMap* cSocketMapperObject::SourceEntry(eRoutingType type, UWORD index)
{
    SourceMap* map = nullptr;
    switch (type) {
    case ROUTING_SRC_LOCAL:
        map = &mLocalSource[LocalSizeForMaps(GetBoxID())];
        break;
    case ROUTING_SRC_ZLINE:
        map = &mZlineSource;
        break;
    case ROUTING_SRC_USB:
        map = &mUSBSource;
        break;
    case ROUTING_SRC_IOPORT:
        map = &mIOPortSource;
        break;
    case ROUTING_PAFL_L:
        map = &mInternalSource;
        break;
    case ROUTING_FX_INSERT_L:
        map = &mFXSource;
        break;
    default:
        LOG_ERROR("%s Type:%u Unhandled in switch ", "SourceMapElement", unsigned(type));
        return nullptr;
    }
    return index < kMapSize ? &(*map)[index] : nullptr;
}

sSinkMap* cSocketMapperObject::SinkEntry(eRoutingType type, UWORD index)
{
    SinkMap* map = nullptr;
    switch (type) {
    case ROUTING_SINK_LOCAL:
        map = &mLocalSink[LocalSizeForMaps(GetBoxID())];
        break;
    case ROUTING_SINK_PQ:
        map = &mPQSink;
        break;
    case ROUTING_SINK_ZLINE:
        map = &mZlineSink;
        break;
    case ROUTING_SINK_USB:
        map = &mUSBSink;
        break;
    case ROUTING_SINK_IOPORT:
        map = &mIOPortSink;
        break;
    case ROUTING_FX_INPUT_L:
        map = &mFXSink;
        break;
    default:
        LOG_ERROR("%s Type:%u Unhandled in switch ", "SinkMapElement", unsigned(type));
        return nullptr;
    }
    return index < kMapSize ? &(*map)[index] : nullptr;
}

// A missing entry reads as no flags at all, so callers can test a bit without a null check and get
// false.
uint32_t cSocketMapperObject::SourceFlags(eRoutingType type, UWORD index)
{
    const sSourceMap* entry = SourceEntry(type, index);
    return entry ? entry->mFlags : 0;
}

// A source must pass two tests: its index is below the count for its type, and its map entry has
// the valid flag. The count can be tighter than the map: local index 59 is refused whatever entry
// 59 says, because local sources run from 0 to 58.
bool cSocketMapperObject::SourceSocketIsValidLocked(eRoutingType type, UWORD index)
{
    UWORD count = 0;
    switch (type) {
    case ROUTING_SRC_LOCAL:
        count = kLocalSourceCount;
        break;
    case ROUTING_SRC_ZLINE:
    case ROUTING_SRC_IOPORT:
        count = kMapSize;
        break;
    case ROUTING_SRC_USB:
        count = kUSBSourceCount;
        break;
    case ROUTING_PAFL_L:
        count = kInternalSourceCount;
        break;
    default: // the FX sources have no count and are never valid sources
        return false;
    }
    return index < count && (SourceFlags(type, index) & SourceFlag::kValid);
}

// Sinks have no count per type; the 128-entry limit in SinkEntry and the valid flag decide. An
// unhandled type is logged there and comes back as invalid.
bool cSocketMapperObject::SinkSocketIsValidLocked(eRoutingType type, UWORD index)
{
    const sSinkMap* entry = SinkEntry(type, index);
    return entry && (entry->mFlags & SinkFlag::kValid);
}

// Sorts the type to the sink or source check. ROUTING_UNASSIGNED is an ordinary answer of false,
// so it has its own case to keep it out of the log.
bool cSocketMapperObject::SocketIsValidLocked(eRoutingType type, UWORD index)
{
    switch (type) {
    case ROUTING_SINK_LOCAL:
    case ROUTING_SINK_PQ:
    case ROUTING_SINK_ZLINE:
    case ROUTING_SINK_USB:
    case ROUTING_SINK_IOPORT:
    case ROUTING_FX_INPUT_L:
        return SinkSocketIsValidLocked(type, index);
    case ROUTING_SRC_LOCAL:
    case ROUTING_SRC_ZLINE:
    case ROUTING_SRC_USB:
    case ROUTING_SRC_IOPORT:
    case ROUTING_FX_INSERT_L:
        return SourceSocketIsValidLocked(type, index);
    case ROUTING_UNASSIGNED:
        return false;
    default:
        LOG_ERROR("%s Type:%u Unhandled in switch ", "SocketIsValid", unsigned(type));
        return false;
    }
}

// ---- validity and capabilities ----

bool cSocketMapperObject::SocketIsValid(eRoutingType type, UWORD index)
{
    QMutexLocker lock(&mMapMutex);
    return SocketIsValidLocked(type, index);
}

// Check and address are read under a single lock, so a port update cannot slip between them and
// pair a valid answer with another payload's address. On false, device and channel keep whatever
// the caller had in them.
bool cSocketMapperObject::SocketIsValid(eRoutingType type, UWORD index, uint32_t& device, uint32_t& channel)
{
    QMutexLocker lock(&mMapMutex);
    if (!SocketIsValidLocked(type, index))
        return false;
    // This relies on the enum order, with the sink types from ROUTING_SINK_LOCAL upwards. A sink
    // type placed below it would be looked up as a source, giving a null entry. The entries need
    // no null check otherwise, since a socket only counts as valid once its entry was found.
    if (type >= ROUTING_SINK_LOCAL) {
        const sSinkMap* entry = SinkEntry(type, index);
        device = entry->mDevice;
        channel = entry->mChannel;
    } else {
        const sSourceMap* entry = SourceEntry(type, index);
        device = entry->mDevice;
        channel = entry->mChannel;
    }
    return true;
}

bool cSocketMapperObject::SourceSocketIsValid(eRoutingType type, UWORD index)
{
    QMutexLocker lock(&mMapMutex);
    return SourceSocketIsValidLocked(type, index);
}

bool cSocketMapperObject::SinkSocketIsValid(eRoutingType type, UWORD index)
{
    QMutexLocker lock(&mMapMutex);
    return SinkSocketIsValidLocked(type, index);
}

bool cSocketMapperObject::TypeHasPreamps(eRoutingType type)
{
    return type == ROUTING_SRC_LOCAL || type == ROUTING_SRC_ZLINE || type == ROUTING_SRC_IOPORT;
}

// Other types are turned away before the lookup, so they answer false without taking the lock or
// logging. Only the asked flag is tested, not the valid flag or the socket count; callers that
// need a usable socket must check validity as well.
bool cSocketMapperObject::SourceFlagOfPreampType(eRoutingType type, UWORD index, uint32_t flag)
{
    if (!TypeHasPreamps(type))
        return false;
    QMutexLocker lock(&mMapMutex);
    return SourceFlags(type, index) & flag;
}

bool cSocketMapperObject::SourceSocketHasPreamp(eRoutingType type, UWORD index)
{
    return SourceFlagOfPreampType(type, index, SourceFlag::kHasPreamp);
}

bool cSocketMapperObject::SourceSocketHasPreampOption1(eRoutingType type, UWORD index)
{
    return SourceFlagOfPreampType(type, index, SourceFlag::kPreampOption1);
}

bool cSocketMapperObject::SourceSocketHasPreampOption2(eRoutingType type, UWORD index)
{
    return SourceFlagOfPreampType(type, index, SourceFlag::kPreampOption2);
}

// Narrower than the preamp queries: local sources are left out, so they answer false even if their
// map entry has the digital bit.
bool cSocketMapperObject::SourceSocketIsDigital(eRoutingType type, UWORD index)
{
    if (type != ROUTING_SRC_ZLINE && type != ROUTING_SRC_IOPORT)
        return false;
    QMutexLocker lock(&mMapMutex);
    return SourceFlags(type, index) & SourceFlag::kDigital;
}

// Types outside the range from ROUTING_SRC_LOCAL to ROUTING_SRC_IOPORT count as independent.
// Inside it the flag decides, and an index of 128 or more gives false because it has no flags.
bool cSocketMapperObject::IsSourcePreampIndependent(eRoutingType type, UWORD socket)
{
    if (type < ROUTING_SRC_LOCAL || type > ROUTING_SRC_IOPORT)
        return true;
    QMutexLocker lock(&mMapMutex);
    return SourceFlags(type, socket) & SourceFlag::kPreampIndependent;
}

bool cSocketMapperObject::GetSocketAddress(eRoutingType type, UWORD index, uint32_t& device, uint32_t& channel)
{
    // Tested first because the FX sink map does have entries, and one marked valid would otherwise
    // hand out its device and channel.
    if (type == ROUTING_FX_INPUT_L)
        return false; // FX unit inputs have no hardware address
    return SocketIsValid(type, index, device, channel);
}

// The lock covers only the choice of entry and is released before the caller reads through the
// pointer. For local sources the pointer stays with the map of the box id at the time of the call.
const sSourceMap* cSocketMapperObject::SourceMapElement(eRoutingType type, UWORD index)
{
    QMutexLocker lock(&mMapMutex);
    return SourceEntry(type, index);
}

const sSinkMap* cSocketMapperObject::SinkMapElement(eRoutingType type, UWORD index)
{
    QMutexLocker lock(&mMapMutex);
    return SinkEntry(type, index);
}

// ---- port updates ----

int cSocketMapperObject::DeserialiseSourceMap(SourceMap& map, const UBYTE* bytes, uint32_t length)
{
    if (!bytes)
        return 0;
    uint32_t entries = length / kSourceEntrySize; // a trailing partial entry is not read
    if (entries > kMapSize) {
        LOG_ERROR("%s pBuf too large: %d bytes", "DeserialiseSourceMap", int(length));
        entries = kMapSize;
    }
    for (uint32_t n = 0; n < entries; ++n) {
        const UBYTE* wire = bytes + n * kSourceEntrySize;
        sSourceMap& entry = map[n];
        // Only the low eight bits are replaced; higher ones survive the update. An entry with
        // flags 0x134 that receives 0x37 ends as 0x137.
        entry.mFlags = (entry.mFlags & ~SourceFlag::kWireBits) | wire[kSourceFlagsByte];
        entry.mSecond = wire[kSourceSecondByte];
        entry.mDevice = wire[kSourceDeviceByte];
        entry.mChannel = GetU32(wire + kSourceChannelWord);
        entry.mFifth = GetU32(wire + kSourceFifthWord);
        entry.mSixth = GetU32(wire + kSourceSixthWord);
        entry.mSeventh = GetU32(wire + kSourceSeventhWord);
    }
    return int(entries);
}

// Both maps need 2,560 + 1,536 = 4,096 bytes. Longer payloads pass and the excess is never read.
// The update methods call this before touching anything, which is what makes a refused payload
// harmless to the stored state.
bool cSocketMapperObject::PayloadFits(const UBYTE* bytes, uint32_t length, const char* caller)
{
    if (bytes && length >= kPortMapsLength)
        return true;
    LOG_ERROR("%s Port payload too short: %u bytes, expected %u", caller, bytes ? length : 0u, kPortMapsLength);
    return false;
}

// Needs a payload that passed PayloadFits, a state whose masks are zero, and the map mutex held by
// the caller. Sources are read from the first 2,560 bytes and sinks from the rest, then the masks
// are derived from the new flags.
void cSocketMapperObject::UpdatePort(SourceMap& sources, SinkMap& sinks, sPortState& state, const UBYTE* bytes)
{
    DeserialiseSourceMap(sources, bytes, kSourceMapBytes);
    const UBYTE* sinkBytes = bytes + kSourceMapBytes;
    for (uint32_t k = 0; k < kMapSize; ++k) {
        const UBYTE* wire = sinkBytes + k * kSinkEntrySize;
        sSinkMap& entry = sinks[k];
        // Wire bits above the low three are dropped here, while source entries take the whole
        // byte: a wire value of 0xFB stores 3.
        entry.mFlags = (entry.mFlags & ~SinkFlag::kWireBits) | (wire[kSinkFlagsByte] & SinkFlag::kWireBits);
        entry.mDevice = wire[kSinkDeviceByte];
        entry.mChannel = GetU32(wire + kSinkChannelWord);
        entry.mFourth = GetU32(wire + kSinkFourthWord);
    }
    // The present bits of both kinds lie within the wire bits, so the masks describe this payload
    // and not leftovers from an earlier one.
    for (uint32_t i = 0; i < kMapSize; ++i) {
        if (sources[i].mFlags & SourceFlag::kPresent)
            SetMaskBit(state.mSourceMask, i);
        if (sinks[i].mFlags & SinkFlag::kPresent)
            SetMaskBit(state.mSinkMask, i);
    }
}

// The new state is prepared outside the lock; maps and state are then replaced under one lock, so
// a reader never finds new maps beside an old state. The models keep the sockets they were built
// with.
bool cSocketMapperObject::UpdateOmniPortMaps(const UBYTE* bytes, uint32_t length, UBYTE portType, bool flag)
{
    if (!PayloadFits(bytes, length, "UpdateOmniPortMaps"))
        return false;
    sPortState state{};
    state.mPortType = portType;
    state.mFlag = flag;
    state.mName = OmniPortTypeName(portType);
    QMutexLocker lock(&mMapMutex);
    UpdatePort(mZlineSource, mZlineSink, state, bytes);
    mOmniPortState = state;
    return true;
}

bool cSocketMapperObject::UpdatePortBMaps(const UBYTE* bytes, uint32_t length, bool cardPresent, UBYTE cardType,
                                          UBYTE portType, bool flag)
{
    if (!PayloadFits(bytes, length, "UpdatePortBMaps"))
        return false;
    sPortState state{};
    state.mCardPresent = cardPresent;
    state.mCardType = cardType;
    state.mPortType = portType;
    state.mFlag = flag;
    // The card type names the port only when a card is present and the port type is 0. With any
    // other port type, or with no card, the port type names it, so an empty slot with type 0 gets
    // the same name as after ResetMaps.
    state.mName = portType != 0 || !cardPresent ? OmniPortTypeName(portType) : PortBCardTypeName(cardType);
    QMutexLocker lock(&mMapMutex);
    UpdatePort(mIOPortSource, mIOPortSink, state, bytes);
    mPortBState = state;
    return true;
}

// Returns a copy so the caller can read it without the lock. The name is copied as a pointer, not
// as text.
sPortState cSocketMapperObject::GetOmniPortState() const
{
    QMutexLocker lock(&mMapMutex);
    return mOmniPortState;
}

sPortState cSocketMapperObject::GetPortBState() const
{
    QMutexLocker lock(&mMapMutex);
    return mPortBState;
}

// ---- socket models ----

void cSocketMapperObject::BuildSocketModels()
{
    using namespace SocketMapDefaults;
    QMutexLocker lock(&mMapMutex);

    auto sinks = [](const Template& sockets, const SinkMap& map) {
        SocketModel model;
        for (const sSocketModelElement& e : sockets)
            if (map[e.mSocket].mFlags & SinkFlag::kValid)
                model.push_back(e);
        return model;
    };
    // Every local source element carries its socket's preamp-independent flag.
    auto localSources = [](const Template& sockets, const SourceMap& map, bool filtered) {
        SocketModel model;
        for (const sSocketModelElement& e : sockets) {
            // The unfiltered form keeps invalid sockets too, so positions in the full model match
            // the template.
            if (filtered && !(map[e.mSocket].mFlags & SourceFlag::kValid))
                continue;
            model.push_back(e);
            model.back().mFlag = map[e.mSocket].mFlags & SourceFlag::kPreampIndependent;
        }
        return model;
    };
    auto sources = [](const Template& sockets, const SourceMap& map) {
        SocketModel model;
        for (const sSocketModelElement& e : sockets)
            if (map[e.mSocket].mFlags & SourceFlag::kValid)
                model.push_back(e);
        return model;
    };

    for (int size = LOCAL_A; size < NUMBER_OF_LOCAL_SIZES; ++size)
        mLocalSinkModel[size] = sinks(LocalSinkTemplate(), mLocalSink[size]);
    // The full local models do not depend on the box id, so GetDisplayName can use them whichever
    // console is connected.
    mLocalSinkModelFull = LocalSinkTemplate();
    for (int size = LOCAL_A; size < NUMBER_OF_LOCAL_SIZES; ++size)
        mLocalSourceModel[size] = localSources(LocalSourceTemplate(), mLocalSource[size], true);
    mPQSinkModel = sinks(PQSinkTemplate(), mPQSink);
    mZlineSinkModel = sinks(NumberedSinkTemplate(kMapSize), mZlineSink);
    mUSBSinkModel = sinks(NumberedSinkTemplate(32), mUSBSink);
    mIOPortSinkModel = sinks(NumberedSinkTemplate(kMapSize), mIOPortSink);
    mFXSinkModel = sinks(FXSinkTemplate(), mFXSink);
    // One full model serves all sizes, and its preamp-independent flags come from the LOCAL_C map.
    mLocalSourceModelFull = localSources(LocalSourceTemplate(), mLocalSource[LOCAL_C], false);
    mZlineSourceModel = sources(NumberedSourceTemplate(kMapSize), mZlineSource);
    mUSBSourceModel = sources(NumberedSourceTemplate(32), mUSBSource);
    mIOPortSourceModel = sources(NumberedSourceTemplate(kMapSize), mIOPortSource);
    mFXSourceModel = sources(FXSourceTemplate(), mFXSource);
    mInternalSourceModel = sources(InternalSourceTemplate(), mInternalSource);
}

// The index is a position in the type's model, not a socket number. Local types use the full
// models; the others use filtered ones, where an index can be out of range although the map has
// 128 entries. Unknown types and bad indexes are logged and give the empty element, so the result
// can always be read.
const sSocketModelElement& cSocketMapperObject::GetDisplayName(eRoutingType type, UWORD index) const
{
    const SocketModel* model = nullptr;
    switch (type) {
    case ROUTING_UNASSIGNED:
    case ROUTING_SIGNAL_GENERATOR:
        return kEmptyElement;
    case ROUTING_SRC_LOCAL:
        model = &mLocalSourceModelFull;
        break;
    case ROUTING_SRC_ZLINE:
        model = &mZlineSourceModel;
        break;
    case ROUTING_SRC_USB:
        model = &mUSBSourceModel;
        break;
    case ROUTING_SRC_IOPORT:
        model = &mIOPortSourceModel;
        break;
    case ROUTING_PAFL_L:
        model = &mInternalSourceModel;
        break;
    case ROUTING_FX_INSERT_L:
        model = &mFXSourceModel;
        break;
    case ROUTING_SINK_LOCAL:
        model = &mLocalSinkModelFull;
        break;
    case ROUTING_SINK_PQ:
        model = &mPQSinkModel;
        break;
    case ROUTING_SINK_ZLINE:
        model = &mZlineSinkModel;
        break;
    case ROUTING_SINK_USB:
        model = &mUSBSinkModel;
        break;
    case ROUTING_SINK_IOPORT:
        model = &mIOPortSinkModel;
        break;
    case ROUTING_FX_INPUT_L:
        model = &mFXSinkModel;
        break;
    default:
        LOG_ERROR("%s Invalid Routing Type: %d", "GetDisplayName", int(type));
        return kEmptyElement;
    }
    if (index >= model->size()) {
        LOG_ERROR("%s Invalid Index: %d", "GetDisplayName", int(index));
        return kEmptyElement;
    }
    return (*model)[index];
}

const cSocketMapperObject::SocketModel& cSocketMapperObject::SourceModelLocal() const
{
    return mLocalSourceModel[LocalSizeForModels(GetBoxID(), "SourceModelLocal")];
}

const cSocketMapperObject::SocketModel& cSocketMapperObject::SinkModelLocal() const
{
    return mLocalSinkModel[LocalSizeForModels(GetBoxID(), "SinkModelLocal")];
}

// Finds the position of a local socket in a filtered model. Sockets 0 to 47 are returned as they
// are, without looking at the model. Higher ones are searched by number, and one that is not found
// is logged and returned unchanged, so callers must check the result against the model size.
UWORD cSocketMapperObject::ReverseLookUp(UBYTE boxID, UBYTE socket, const SocketModel& model) const
{
    if (socket < kDirectLocalSockets)
        return socket;
    // The desk's own inputs come first; the search starts after them.
    const sSurfaceLayout* layout = GetSurfaceLayoutForBoxID(boxID);
    // Without a layout for the box id the search covers the whole model.
    for (size_t i = layout ? (*layout)[sSurfaceLayout::STRIPS_PER_LAYER] : 0; i < model.size(); ++i)
        if (model[i].mSocket == socket)
            return UWORD(i);
    LOG_ERROR("%s Socket:%d not found!", "SourceSocketReverseLookUp", socket);
    return socket;
}

// Only local sources are translated; for other types the socket number is returned as the index.
UWORD cSocketMapperObject::SourceSocketReverseLookUp(eRoutingType type, UBYTE socket) const
{
    if (type != ROUTING_SRC_LOCAL)
        return socket;
    const UBYTE boxID = GetBoxID();
    return ReverseLookUp(boxID, socket, mLocalSourceModel[LocalSizeForModels(boxID, "SourceModelLocal")]);
}

const std::string& cSocketMapperObject::SourceSocketName(UBYTE socket, bool pair) const
{
    // The box id is read once so that the model and the surface layout used in the search belong
    // to the same desk.
    const UBYTE boxID = GetBoxID();
    const SocketModel& model = mLocalSourceModel[LocalSizeForModels(boxID, "SourceModelLocal")];
    const UWORD index = ReverseLookUp(boxID, socket, model);
    // Neither the direct sockets nor the not-found result were compared with the model size, so
    // this check guards the access below.
    if (index >= model.size())
        return kEmptyText;
    return pair ? model[index].mPairName : model[index].mName;
}

// Null has three causes: no system, a system without a mapper, or a mapper of another class, for
// which the dynamic_cast fails. Callers must test the result.
cSocketMapperObject* GetSystemSocketMapper()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<cSocketMapperObject*>(system->GetSocketMapper()) : nullptr;
}
