// I/O patch driver: the patch image rebuilt on whole-state events, router patch messages turned into
// signals, and queued patch changes sent one message each.
#include "QtIOPatchDriver.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "MixerConfigRecipient.h"
#include "NVData.h"
#include "NVLibrary.h"
#include "RoutingRecipient.h"

#include <QMutexLocker>

#include <algorithm>
#include <iterator>

namespace {

// Destination 38 (omni port) and 41 (port B) announce a new port configuration with this parameter.
constexpr UBYTE kPortConfigParam = 12;

// Channel numbers of the console.
constexpr unsigned kFirstDUVReturn = 56; // input sources below, mixes from here
constexpr unsigned kFirstFXReturn = 64;  // FX units 0 to 7
constexpr unsigned kFirstGroup = NVImage::kFirstMixChannel;
constexpr unsigned kLastMixDirect = 105; // groups, auxes and the main mix have direct outputs
constexpr unsigned kLastFXReturnUnit = 7;
constexpr unsigned kDUVUnitToChannel = 48; // units from 8 feed channels from 56
constexpr unsigned kFirstMatrix = 115;
constexpr unsigned kLastChannelNumber = 122;

// The channel families the patch image reads, bounded by their channel ranges so that a corrupt count
// in the mirror can neither read the layout past the table nor write array 0 past its entries.
struct sFamily {
    unsigned mFirst;
    unsigned mLast;
};
constexpr unsigned kLastInputSource = kFirstDUVReturn - 1;
constexpr sFamily kGroups{kFirstGroup, 83};
constexpr sFamily kAuxes{88, 99};
constexpr unsigned kMainMix = 104;
// Stops one short of kLastChannelNumber: 122 counts as having a direct output but is not visited
// as a matrix.
constexpr sFamily kMatrices{kFirstMatrix, 121};
// The mirror's matrix count, of which twice as many channels are visited.
constexpr std::size_t kMatrixCountByte = 7;

// The channel an FX unit's output returns on: 64 + unit for the classic units, unit + 48 from unit 8.
unsigned FXChannelNumber(unsigned unit)
{
    // Unit 3 returns on 64 + 3 = 67, unit 8 on 8 + 48 = 56 and unit 15 on 63, so the later units
    // land just below the classic ones. The result is not bounded here.
    return unit <= kLastFXReturnUnit ? kFirstFXReturn + unit : unit + kDUVUnitToChannel;
}

bool IsSocketSource(UBYTE type)
{
    // Relies on the order of the routing enum: whatever lies between the local and I/O port ends
    // of either range is taken for a socket.
    return (type >= ROUTING_SRC_LOCAL && type <= ROUTING_SRC_IOPORT) ||
           (type >= ROUTING_SINK_LOCAL && type <= ROUTING_SINK_IOPORT);
}

// What feeds each output socket of one kind.
void FillPatchArray(cQtIOPatchDriver::sIOPatchArray& array, const sNVRouting* routes, UWORD count)
{
    // The count must stay within kArrayEntries and the length of routes; the loop itself checks
    // neither.
    for (UWORD socket = 0; socket < count; ++socket) {
        const sNVRouting& route = routes[socket];
        cQtIOPatchDriver::sIOPatchArrayEntry& entry = array.Entries[socket];
        entry.Index = route.mIndex;
        if (IsSocketSource(route.mType)) {
            entry.Type = cQtIOPatchDriver::PatchSocketTypeFromRoutingType(route.mType);
            entry.IsRight = 0;
            entry.IsSocket = 1;
            // A tie line is finished here, its Type being a socket kind. Readers need IsSocket to
            // tell the two enums apart, since their numbers overlap: 1 is LOCAL for a socket but
            // MIX for a channel.
            continue;
        }
        switch (route.mType) {
        case ROUTING_INPUT_DIRECT_L:
        case ROUTING_INPUT_DIRECT_R:
            // Index 55 is still an input and 56 already a mix; OutputPatched draws the same line,
            // so image and signals agree.
            entry.Type = route.mIndex < kFirstDUVReturn ? cQtIOPatchDriver::INPUT : cQtIOPatchDriver::MIX;
            break;
        case ROUTING_PAFL_L:
        case ROUTING_PAFL_R:
            entry.Type = cQtIOPatchDriver::MONITOR;
            break;
        case ROUTING_FX_RETURN_L:
        case ROUTING_FX_RETURN_R:
            entry.Type = cQtIOPatchDriver::FX;
            // The route stores an FX unit while the entry names a channel: unit 2 becomes 66,
            // replacing the raw index copied above.
            entry.Index = static_cast<UWORD>(FXChannelNumber(route.mIndex));
            break;
        default:
            // Unassigned sockets end up here too; the index copied above then says nothing, as
            // NONE names no channel.
            entry.Type = cQtIOPatchDriver::NONE;
            break;
        }
        entry.IsRight = cQtIOPatchDriver::IsRightRoutingType(route.mType) ? 1 : 0;
        entry.IsSocket = 0;
    }
    array.Count = count;
}

} // namespace

cQtIOPatchDriver::cQtIOPatchDriver() : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST)
{
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE, 0);
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE_ASSIGN, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddEntrypoint(DEST_OMNIPORTMANAGER, kPortConfigParam, 0);
    AddEntrypoint(DEST_PORTBPLUS, kPortConfigParam, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 0);
    mPending.reserve(kPendingReserve);
    mSending.reserve(kPendingReserve);
    // Built once and reused: ActionTick overwrites the parameter and route bytes for each change.
    BuildParamMessage(mMessage, DEST_ROUTER, PARAM_ROUTER_ROUTE, 0, 0);
    // With Qt's automatic connection, a signal emitted on another thread is queued to the thread
    // this object lives in, so the copy into mPublished happens there and not on the system-call
    // thread.
    connect(this, &cQtIOPatchDriver::DrvConfigChanged, this, &cQtIOPatchDriver::UpdatePatchSync);
}

cQtIOPatchDriver::~cQtIOPatchDriver() = default;

void cQtIOPatchDriver::QueuePatchChange(ULONG Source, ULONG Sink)
{
    {
        QMutexLocker lock(&mPendingMutex);
        // Each argument is split into halves: 0x00030005 queues index 5 and type 3.
        mPending.push_back({static_cast<UWORD>(Source & 0xFFFF), static_cast<UWORD>(Source >> 16),
                            static_cast<UWORD>(Sink & 0xFFFF), static_cast<UWORD>(Sink >> 16)});
        mDirty = true;
    }
    // Asked for once the change is stored and the mutex released, so the tick finds mDirty set and
    // can take the mutex itself.
    RequestDeferredTick();
}

void cQtIOPatchDriver::ActionTick()
{
    // The batch is swapped out, so both lists keep their room and a tick does not allocate.
    mSending.clear();
    {
        QMutexLocker lock(&mPendingMutex);
        if (!mDirty)
            return;
        mDirty = false;
        // Sending starts after the mutex is released, so the GUI thread can go on queuing; what it
        // adds meanwhile sets mDirty again and waits for a later tick.
        mSending.swap(mPending);
    }
    for (const sIOPatchChange& change : mSending) {
        // An unassigned source selects the parameter that RoutePatched reads as a cleared sink.
        // The source bytes are written all the same, so nothing of the previous change stays in
        // the reused message.
        mMessage.Put(ParamMsg::kParam,
                     change.SourceType == ROUTING_UNASSIGNED ? PARAM_ROUTER_ROUTE_ASSIGN : PARAM_ROUTER_ROUTE);
        // Each field has a single byte in the message, so indexes and types must stay below 256 to
        // arrive intact.
        mMessage.Put(RouteMsg::kSourceIndex, static_cast<UBYTE>(change.SourceIndex));
        mMessage.Put(RouteMsg::kSourceType, static_cast<UBYTE>(change.SourceType));
        mMessage.Put(RouteMsg::kSinkIndex, static_cast<UBYTE>(change.SinkIndex));
        mMessage.Put(RouteMsg::kSinkType, static_cast<UBYTE>(change.SinkType));
        SendLocalMessage(mMessage, this);
    }
    mSending.clear();
}

void cQtIOPatchDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    // A port configuration goes out as a bare signal and leaves the patch image as it is.
    if (dest == DEST_OMNIPORTMANAGER && param == kPortConfigParam) {
        emit OmniPortChanged();
        return;
    }
    if (dest == DEST_PORTBPLUS && param == kPortConfigParam) {
        emit PortBPlusChanged();
        return;
    }
    if (dest == DEST_ROUTER && (param == PARAM_ROUTER_ROUTE || param == PARAM_ROUTER_ROUTE_ASSIGN)) {
        RoutePatched(message, param == PARAM_ROUTER_ROUTE);
        return;
    }
    // What remains are recalls and whole-state updates. The handler indexes the bytes directly, so
    // it must not be given a null pointer.
    if (const UBYTE* data = message.BytesAt(0, ParamMsg::kLength))
        OtherCMNetMessage(dest, data);
}

// Turns one router message into a signal without touching either image, which follow on the next
// whole-state refresh. A cleared route is read as source index 0 and type 0 whatever its source
// bytes hold, so an input is reported as fed by UNASSIGNED and an output takes the unassigned case
// of OutputPatched.
void cQtIOPatchDriver::RoutePatched(const cCMNetMessage& message, bool assign)
{
    const UBYTE sinkIndex = message.At(RouteMsg::kSinkIndex);
    const UBYTE sinkType = message.At(RouteMsg::kSinkType);
    const UBYTE sourceIndex = assign ? message.At(RouteMsg::kSourceIndex) : 0;
    const UBYTE sourceType = assign ? message.At(RouteMsg::kSourceType) : 0;
    if (sinkType == ROUTING_CH_SOURCE) {
        emit inputSocketPatched(sinkIndex, sourceIndex, PatchSocketTypeFromRoutingType(sourceType));
        return;
    }
    // Insert returns pass this test as well, but their socket type comes out as UNASSIGNED,
    // because the conversion knows sockets alone. Other sinks are dropped without a signal.
    if ((sinkType >= ROUTING_SINK_LOCAL && sinkType <= ROUTING_SINK_IOPORT) || sinkType == ROUTING_CH_INSERT_RETURN)
        OutputPatched(sourceIndex, sourceType, sinkIndex, sinkType, assign);
}

// The source type picks the signal: a socket gives a tie line, while channels, monitor and FX give
// outputSocketPatched with their channel type. Sources in the default case are ignored.
void cQtIOPatchDriver::OutputPatched(UBYTE sourceIndex, UBYTE sourceType, UBYTE sinkIndex, UBYTE sinkType, bool assign)
{
    const UBYTE socketType = PatchSocketTypeFromRoutingType(sinkType);
    const bool right = IsRightRoutingType(sourceType);
    switch (sourceType) {
    case ROUTING_SRC_LOCAL:
    case ROUTING_SRC_ZLINE:
    case ROUTING_SRC_USB:
    case ROUTING_SRC_IOPORT:
        emit tieLinePatched(sourceIndex, PatchSocketTypeFromRoutingType(sourceType), sinkIndex, socketType, assign);
        return;
    case ROUTING_INSERT_SEND_L:
    case ROUTING_INSERT_SEND_R:
        LOG_ERROR("Patch taken by insert - ROUTING_TYPE_SOURCE_CH_INSERTSEND_*");
        [[fallthrough]];
    case ROUTING_UNASSIGNED:
        // Insert sends arrive by the fall-through and are reported like an unassigned source, with
        // type NONE and no right leg; assign is passed on unchanged.
        emit outputSocketPatched(sourceIndex, sinkIndex, socketType, NONE, assign, false);
        return;
    case ROUTING_INPUT_DIRECT_L:
    case ROUTING_INPUT_DIRECT_R:
        emit outputSocketPatched(sourceIndex, sinkIndex, socketType, sourceIndex < kFirstDUVReturn ? INPUT : MIX,
                                 assign, right);
        return;
    case ROUTING_PAFL_L:
    case ROUTING_PAFL_R:
        emit outputSocketPatched(sourceIndex, sinkIndex, socketType, MONITOR, assign, right);
        return;
    case ROUTING_FX_RETURN_L:
    case ROUTING_FX_RETURN_R: {
        // Computed without wrapping to 8 bits: a large unit number must not come out as an input channel.
        const unsigned channel = FXChannelNumber(sourceIndex);
        // Unit 208 gives 208 + 48 = 256, which in 8 bits would be channel 0; at full width it is
        // rejected here. What passes is below the first group and fits the cast that follows.
        if (channel >= kFirstGroup) {
            LOG_ERROR("SrcIndex %d out of range for ROUTING_TYPE_SOURCE_FX...", sourceIndex);
            return;
        }
        emit outputSocketPatched(static_cast<UBYTE>(channel), sinkIndex, socketType, FX, assign, right);
        return;
    }
    default: // mix sends, signal generator, talkback, mixer mix, FX insert returns
        return;
    }
}

// The payload begins at byte 0 of the message, so the ParamMsg offsets apply unchanged. For a
// library recall the mix byte carries the kind of library.
void cQtIOPatchDriver::OtherCMNetMessage(UBYTE dest, const UBYTE* payload)
{
    const UBYTE param = payload[ParamMsg::kParam];
    switch (dest) {
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)
            RefreshPatchData();
        return;
    case DEST_REGISTRY:
        // Of the library recalls only the input patch changes a patch point.
        if (param == PARAM_BASE_NV_UPDATE ||
            (param == PARAM_BASE_LIB_RECALL && payload[ParamMsg::kMix] == LIB_INPUTPATCH))
            RefreshPatchData();
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
}

// Rebuilds the working image in full instead of patching single entries. Without a live record the
// last image stays and no signal is sent.
void cQtIOPatchDriver::RefreshPatchData()
{
    const cNVData* record = LiveRecord();
    if (!record)
        return;
    BuildPatchData(*record);
    // BuildPatchData has released mImageMutex by now; UpdatePatchSync locks the same non-recursive
    // mutex, so emitting under it could deadlock on a direct call.
    emit DrvConfigChanged();
}

// Holds the mutex for the whole build, so UpdatePatchSync cannot publish a half-filled image.
void cQtIOPatchDriver::BuildPatchData(const cNVData& record)
{
    QMutexLocker lock(&mImageMutex);
    // Cleared first because the fill visits just the configured channels: after a change to fewer
    // auxes, the entries of the dropped ones would otherwise keep their old routes.
    mWorking = sIOPatchData{};
    FillChannelSources(record);
    const sNVRoutingTables& tables = record.mData.mRoutingTables;
    FillPatchArray(mWorking.Arrays[LOCAL], tables.mLocal, cRoutingRecipient::kLocalSockets);
    FillPatchArray(mWorking.Arrays[ZLINE], tables.mZline, cRoutingRecipient::kZlineSockets);
    FillPatchArray(mWorking.Arrays[PQ], tables.mPQ, cRoutingRecipient::kPQSockets);
    FillPatchArray(mWorking.Arrays[USB], tables.mUSB, cRoutingRecipient::kUSBSockets);
    FillPatchArray(mWorking.Arrays[IOPORT], tables.mIOPort, cRoutingRecipient::kIOPortSockets);
}

// Fills array 0 at the channel's own number, leaving gaps between families. A visited channel that
// does not exist is marked kNoChannel, while an entry never visited stays zero from the reset, so
// the two look different to a reader.
void cQtIOPatchDriver::FillChannelSources(const cNVData& record)
{
    sIOPatchArray& sources = mWorking.Arrays[UNASSIGNED];
    // Tells the caller whether the channel exists, which is how visitFamily finds the last one
    // present.
    auto visit = [&](unsigned channel) {
        sIOPatchArrayEntry& entry = sources.Entries[channel];
        if (!ChannelExists(channel)) {
            entry.Index = kNoChannel;
            entry.Type = UNASSIGNED;
            return false;
        }
        const sNVRouting& route = record.mData.mChannels[channel].mSourceRoutes[0];
        entry.Index = route.mIndex;
        entry.Type = PatchSocketTypeFromRoutingType(route.mType);
        return true;
    };
    // Visits count channels of the family from its first, never beyond its last.
    auto visitFamily = [&](const sFamily& family, unsigned count) {
        unsigned lastPresent = 0;
        // The auxes span 99 - 88 + 1 = 12 channels, so a count of 10 visits 88 to 97 and a count
        // of 200 still stops at 99.
        const unsigned end = family.mFirst + std::min(count, family.mLast - family.mFirst + 1);
        for (unsigned channel = family.mFirst; channel < end; ++channel)
            if (visit(channel))
                lastPresent = channel;
        // 0 means that none is present. That would be ambiguous for the family starting at channel
        // 0, but the matrix result is the one used.
        return lastPresent;
    };

    const UBYTE(&config)[NVImage::kNumConfigBytes] = record.mData.mConfig.mBytes;
    visitFamily({0, kLastInputSource}, kLastInputSource + 1);
    visitFamily(kGroups, config[cMixerConfigRecipient::kGroupCountByte]);
    visitFamily(kAuxes, config[cMixerConfigRecipient::kAuxCountByte]);
    // Tested before the visit, so an absent main mix keeps its zero entry and is not marked
    // kNoChannel.
    if (ChannelExists(kMainMix))
        visit(kMainMix);
    // A count byte of 3 visits six channels, 115 to 120; a count of 4 asks for eight and is cut to
    // the seven up to 121.
    const unsigned lastMatrix = visitFamily(kMatrices, 2u * config[kMatrixCountByte]);
    // Entries are addressed by channel number, so Count reaches one past the highest matrix
    // present and is no tally of visits: last matrix 120 gives 121.
    sources.Count = static_cast<UWORD>(lastMatrix != 0 ? lastMatrix + 1 : 1);
}

void cQtIOPatchDriver::UpdatePatchSync()
{
    QMutexLocker lock(&mImageMutex);
    mPublished = mWorking;
    // Directly connected receivers run with mImageMutex held: they may read GetPatchData, which
    // takes no lock, but must not call UpdatePatchSync, which would lock the mutex twice.
    emit sceneSync();
}

// Output picks the side that a patch socket type leaves open: LOCAL is a source when patched to an
// input and a sink otherwise. PQ exists as a sink only, so asking for it as an input logs an error
// and gives ROUTING_UNASSIGNED, as UNASSIGNED does on either side.
eRoutingType cQtIOPatchDriver::SocketRoutingTypeFromPatchSocketType(bool Output, eIOPatchSocketType Type)
{
    if (Output) {
        switch (Type) {
        case LOCAL:
            return ROUTING_SINK_LOCAL;
        case ZLINE:
            return ROUTING_SINK_ZLINE;
        case PQ:
            return ROUTING_SINK_PQ;
        case USB:
            return ROUTING_SINK_USB;
        case IOPORT:
            return ROUTING_SINK_IOPORT;
        default:
            break;
        }
    } else {
        switch (Type) {
        case LOCAL:
            return ROUTING_SRC_LOCAL;
        case ZLINE:
            return ROUTING_SRC_ZLINE;
        case USB:
            return ROUTING_SRC_USB;
        case IOPORT:
            return ROUTING_SRC_IOPORT;
        default:
            break;
        }
    }
    LOG_ERROR("%s Unhandled %s eIOPatchSocketType (%d)", "SocketRoutingTypeFromPatchSocketType",
              Output ? "Output" : "Input", static_cast<int>(Type));
    return ROUTING_UNASSIGNED;
}

// Works through the channel numbers from below: 10 is direct, 56 to 71 are returns, and groups up
// to 105 are direct again. Channels 106 to 114 have no output of their own and give
// ROUTING_UNASSIGNED, then 115 to 122 are direct.
eRoutingType cQtIOPatchDriver::RoutingTypeForChannel(UBYTE Channel, bool Right)
{
    const eRoutingType direct = Right ? ROUTING_INPUT_DIRECT_R : ROUTING_INPUT_DIRECT_L;
    if (Channel < kFirstDUVReturn)
        return direct;
    if (Channel < kFirstGroup)
        return Right ? ROUTING_FX_RETURN_R : ROUTING_FX_RETURN_L;
    if (Channel <= kLastMixDirect || (Channel >= kFirstMatrix && Channel <= kLastChannelNumber))
        return direct;
    return ROUTING_UNASSIGNED;
}

eRoutingType cQtIOPatchDriver::RoutingTypeFromChannelType(bool Output, int UIChannelType, bool Right)
{
    // On the input side the channel is the sink, so its type and leg play no part.
    if (!Output)
        return ROUTING_CH_SOURCE;
    switch (UIChannelType) {
    case UI_CHANNEL_INPUT:
    case UI_CHANNEL_AUX:
    case UI_CHANNEL_GROUP:
    case UI_CHANNEL_MATRIX:
    case UI_CHANNEL_MAIN_LR:
        return Right ? ROUTING_INPUT_DIRECT_R : ROUTING_INPUT_DIRECT_L;
    case UI_CHANNEL_FX_RETURN:
    case UI_CHANNEL_DUV_RETURN:
        return Right ? ROUTING_FX_RETURN_R : ROUTING_FX_RETURN_L;
    case UI_CHANNEL_PAFL:
        return ROUTING_PAFL_L;
    default:
        return ROUTING_UNASSIGNED;
    }
}

// Folds the source and sink forms of a socket into one kind, so the direction is lost and the way
// back needs the Output flag. A type that names no socket gives UNASSIGNED without an error, which
// RoutePatched relies on for cleared inputs.
cQtIOPatchDriver::eIOPatchSocketType cQtIOPatchDriver::PatchSocketTypeFromRoutingType(UBYTE Type)
{
    switch (Type) {
    case ROUTING_SRC_LOCAL:
    case ROUTING_SINK_LOCAL:
        return LOCAL;
    case ROUTING_SRC_ZLINE:
    case ROUTING_SINK_ZLINE:
        return ZLINE;
    case ROUTING_SINK_PQ:
        return PQ;
    case ROUTING_SRC_USB:
    case ROUTING_SINK_USB:
        return USB;
    case ROUTING_SRC_IOPORT:
    case ROUTING_SINK_IOPORT:
        return IOPORT;
    default:
        return UNASSIGNED;
    }
}

bool cQtIOPatchDriver::IsRightRoutingType(UBYTE Type)
{
    // Besides the right legs of the sources, the second and fourth single sinks.
    constexpr UBYTE kRightTypes[] = {ROUTING_INPUT_DIRECT_R,    ROUTING_PAFL_R,
                                     ROUTING_FX_RETURN_R,       ROUTING_SINGLE_SINK_1 + 1,
                                     ROUTING_SINGLE_SINK_1 + 3, ROUTING_FX_INPUT_R};
    // A type missing from the list counts as not right, whether it is a left leg or has no side at
    // all.
    return std::find(std::begin(kRightTypes), std::end(kRightTypes), Type) != std::end(kRightTypes);
}

#include "moc_QtIOPatchDriver.cpp"
