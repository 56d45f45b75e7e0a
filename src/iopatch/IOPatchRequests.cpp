// Patch requests from the grids: toggles that update the destination row at once and queue the change
// for the router.
#include "IOPatchManager.h"

#include "AudioChannel.h"
#include "ConsoleLog.h"

namespace {

using Driver = cQtIOPatchDriver;

// Indexes 56 to 63 less 48 give units 8 to 15; 64 to 71 less 64 give units 0 to 7.
constexpr int kFirstDUVReturn = 56;
constexpr int kFirstFXReturn = 64;
constexpr int kLastFXReturn = 71;
constexpr int kDUVReturnToUnit = 48; // DUV returns carry FX units from 8
constexpr int kFXReturnToUnit = 64;

// The routing type sits in bits 16 to 23 and the index in the low 16: index 5 with type 3 packs to
// 0x00030005. The masks keep a negative index from spilling into the type bits.
ULONG PackRoute(int index, int routingType)
{
    return (ULONG(routingType & 0xFF) << 16) | ULONG(index & 0xFFFF);
}

} // namespace

// QML passes plain numbers and the cast checks nothing; a kind that has no model is turned away by
// the null tests in setInputPatch.
void cIOPatchManager::setInputPatchQml(int x, int y, int SocketType, int ChannelType, bool ForceAssign)
{
    setInputPatch(x, y, static_cast<eSocketType>(SocketType), static_cast<eChannelType>(ChannelType), ForceAssign);
}

void cIOPatchManager::setOutputPatchQml(int x, int y, int SocketType, int ChannelType, bool ForceAssign)
{
    setOutputPatch(x, y, static_cast<eSocketType>(SocketType), static_cast<eChannelType>(ChannelType), ForceAssign);
}

// The argument named ChannelType is the source's socket type here, because a tie line joins two
// sockets.
void cIOPatchManager::setTieLineQml(int x, int y, int SocketType, int ChannelType, bool ForceAssign)
{
    setTieLine(x, y, static_cast<eSocketType>(SocketType), static_cast<eSocketType>(ChannelType), ForceAssign);
}

// x is the source socket's column and y the destination channel's row. The checks come before any
// change, so a rejected request neither alters the row nor queues anything.
void cIOPatchManager::setInputPatch(int x, int y, cQtIOPatchDriver::eIOPatchSocketType SocketType,
                                    cQtIOPatchDriver::eIOPatchChannelType ChannelType, bool ForceAssign)
{
    cIOPatchModel* dstModel = InputDstModel(ChannelType);
    if (!dstModel) {
        LOG_ERROR("%s Unsupported ChannelType:%d", "setInputPatch", int(ChannelType));
        return;
    }
    if (x < 0 || y < 0) {
        LOG_ERROR("%s x:y can't be negative! %d:%d", "setInputPatch", x, y);
        return;
    }
    cIOPatchModel* srcModel = InputSrcModel(SocketType);
    if (!srcModel) {
        LOG_ERROR("%s unhandled SocketType: %d", "setInputPatch", int(SocketType));
        return;
    }
    if (x >= srcModel->Count() || y >= dstModel->Count()) {
        LOG_ERROR("%s %d:%d Coordinate out of range Max = %d:%d", "setInputPatch", x, y, srcModel->Count() - 1,
                  dstModel->Count() - 1);
        return;
    }
    auto* element = qobject_cast<cIOPatchModelAudioElement*>(dstModel->At(y));
    cAudioChannel* channel = element ? element->Channel() : nullptr;
    if (!channel)
        return;
    // A stereo channel takes the socket pair that starts on an even column.
    const int column = element->isStereo() ? (x & ~1) : x;
    const sQtSrcInfo current = element->source();
    // Asking again for the socket already patched clears it, unless ForceAssign is set. A stereo
    // row on column 4 is cleared by x = 4 or 5 and moved to 6 by x = 6 or 7. A stored UNASSIGNED
    // kind matches any socket type, leaving the index to decide.
    const bool assign = current.index == -1 || current.index != column ||
                        (current.socketType != Driver::UNASSIGNED && current.socketType != SocketType) || ForceAssign;

    // Built from defaults, so channelType goes back to NONE. Index -1 marks the row as unpatched,
    // and the next request then assigns.
    sQtSrcInfo source;
    source.index = assign ? column : -1;
    source.driverIndex = channel->channelIndex();
    source.socketType = SocketType;
    element->SetSource(source);

    // Clearing sends routing type 0 but still carries the socket number.
    const int routingType = assign ? Driver::SocketRoutingTypeFromPatchSocketType(false, SocketType) : 0;
    // A local column is a position in the list and has to be translated to its socket number; for
    // other kinds the column is sent as it is.
    const int socket = SocketType == Driver::LOCAL ? SrcSocketLookUp(Driver::LOCAL, column) : column;
    mDriver->QueuePatchChange(PackRoute(socket, routingType), PackRoute(channel->channelIndex(), ROUTING_CH_SOURCE));
}

// The axes are the reverse of setInputPatch: x is the destination socket's row and y the source's
// row.
void cIOPatchManager::setOutputPatch(int x, int y, cQtIOPatchDriver::eIOPatchSocketType SocketType,
                                     cQtIOPatchDriver::eIOPatchChannelType ChannelType, bool ForceAssign)
{
    if (x < 0 || y < 0) {
        LOG_ERROR("%s x:y can't be negative! %d:%d", "setOutputPatch", x, y);
        return;
    }
    cIOPatchModel* dstModel = OutputDstModel(SocketType);
    cIOPatchModelElement* destination = dstModel ? dstModel->At(x) : nullptr;
    if (!destination)
        return;
    cIOPatchModel* srcModel = OutputSrcModel(ChannelType);
    cIOPatchModelElement* sourceElement = srcModel ? srcModel->At(y) : nullptr;
    if (!sourceElement) {
        LOG_ERROR("%s No IOPatchModelElement found at index:%d ChannelType:%d", "setOutputPatch", y, int(ChannelType));
        return;
    }
    const sQtSrcInfo current = destination->source();
    // The same index alone doesn't clear. If a tie line from socket row 3 feeds this output, its
    // socketType differs from UNASSIGNED, so asking for channel row 3 replaces it.
    const bool assign = current.index == -1 || current.index != y || current.socketType != Driver::UNASSIGNED ||
                        current.channelType != ChannelType || ForceAssign;

    int sourceIndex = y;
    int routingType = 0;
    // Monitor rows are routed by row number; the other kinds need a channel behind the row.
    if (ChannelType == Driver::MONITOR) {
        routingType = assign ? ROUTING_PAFL_L : 0;
    } else {
        // Looked up before SetSource, so a row without a channel leaves the destination as it was.
        auto* audio = qobject_cast<cIOPatchModelAudioElement*>(sourceElement);
        cAudioChannel* channel = audio ? audio->Channel() : nullptr;
        if (!channel) {
            LOG_ERROR("%s No IOPatchModelAudioElement found at index:%d", "setOutputPatch", y);
            return;
        }
        const int c = channel->channelIndex();
        sourceIndex = c;
        // Channel 58 becomes unit 10 and channel 66 becomes unit 2; an index below 56 passes
        // unchanged.
        if (ChannelType == Driver::FX) {
            // The router names FX sources by unit, not by return channel.
            sourceIndex = c >= kFirstFXReturn && c <= kLastFXReturn ? c - kFXReturnToUnit
                          : c >= kFirstDUVReturn                     ? c - kDUVReturnToUnit
                                                                     : c;
        }
        // Takes the channel index c, not the converted FX unit. isRight() picks the side, since a
        // stereo source has a row for left and one for right.
        routingType = assign ? Driver::RoutingTypeForChannel(static_cast<UBYTE>(c), audio->isRight()) : 0;
    }

    // Copied from the current source to keep driverIndex. UNASSIGNED marks the feed as a channel,
    // which lets setTieLine tell it from a socket.
    sQtSrcInfo source = current;
    source.index = assign ? y : -1;
    source.socketType = Driver::UNASSIGNED;
    source.channelType = ChannelType;
    destination->SetSource(source);

    mDriver->QueuePatchChange(
        PackRoute(sourceIndex, routingType),
        PackRoute(DstSocketLookUp(SocketType, x), Driver::SocketRoutingTypeFromPatchSocketType(true, SocketType)));
}

void cIOPatchManager::setTieLine(int x, int y, cQtIOPatchDriver::eIOPatchSocketType DstSocketType,
                                 cQtIOPatchDriver::eIOPatchSocketType SrcSocketType, bool ForceAssign)
{
    if (x < 0 || y < 0) {
        LOG_ERROR("%s x:y can't be negative! %d:%d", "setTieLine", x, y);
        return;
    }
    cIOPatchModel* dstModel = OutputDstModel(DstSocketType);
    cIOPatchModelElement* destination = dstModel ? dstModel->At(x) : nullptr;
    if (!destination)
        return;
    cIOPatchModel* srcModel = TieLineSrcModel(SrcSocketType);
    if (!srcModel || !srcModel->At(y)) {
        LOG_ERROR("%s No IOPatchModelElement found at index:%d", "setTieLine", y);
        return;
    }
    const sQtSrcInfo current = destination->source();
    // The mirror of the test in setOutputPatch: a channel patched at the same index has a
    // channelType other than NONE, so the tie line replaces it instead of clearing the output.
    const bool assign = current.index == -1 || current.socketType != SrcSocketType ||
                        current.channelType != Driver::NONE || current.index != y || ForceAssign;

    sQtSrcInfo source = current;
    source.index = assign ? y : -1;
    source.socketType = SrcSocketType;
    source.channelType = Driver::NONE;
    destination->SetSource(source);

    // Clearing sends a source word of 0 and skips the socket lookup, whereas setOutputPatch still
    // sends the source index with type 0.
    const ULONG sourceRoute =
        assign ? PackRoute(SrcSocketLookUp(SrcSocketType, y), Driver::SocketRoutingTypeFromPatchSocketType(false, SrcSocketType))
               : 0;
    // The destination is packed the same way for assigning and clearing, so the queued change
    // still names the output when its source is 0.
    mDriver->QueuePatchChange(
        sourceRoute,
        PackRoute(DstSocketLookUp(DstSocketType, x), Driver::SocketRoutingTypeFromPatchSocketType(true, DstSocketType)));
}
