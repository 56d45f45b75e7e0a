// The I/O patch manager: its lists, drivers and menus, the rebuild from the patch image, the console's
// patch reports and the port states.
#include "IOPatchManager.h"

#include "AudioChannel.h"
#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "MixChannel.h"
#include "MenuModel.h"
#include "ParamDriver.h"
#include "RegistryDest.h"
#include "SocketMapperObject.h"

#include <algorithm>

namespace {

using Driver = cQtIOPatchDriver;

// Keeps the rows of the patch lists in step with the console. A rebuild, started by the driver's
// sceneSync, copies the patch image, makes the channel rows, notes in two tables which row each
// channel index got, and then fills the output destinations through those tables. Between rebuilds
// a single report finds its row by channel or socket and replaces only that row's source. Port
// changes touch just the enabled rows and the subscripts. Until a rebuild has run the tables hold
// kNoRow, so reports about channels find no row.
constexpr UBYTE kGainParam = 12;
constexpr UBYTE kPhantomParam = 13;
constexpr UBYTE kPadParam = 14;
constexpr UBYTE kPolarityParam = 21;
constexpr int kLocalPreampSockets = 59;
constexpr int kLocalPolaritySockets = 44;
// Socket numbers are narrowed to UBYTE when the drivers are made, so a count here can't go above
// 256.
constexpr int kPortSockets = 128;
constexpr int kZlineRows = 128;
constexpr int kUSBRows = 32;
constexpr int kIOPortRows = 128;
constexpr int kPQRows = 40;
// Local sources from here and local sinks from here are searched in the tables; below, the socket is
// its own row.
constexpr int kFirstSearchedSource = 48;
constexpr int kFirstSearchedSink = 32;
// The two ends span 59 - 20 + 1 = 40 sockets, the same as kPQRows; change them together.
constexpr int kFirstPQSocket = 20;
constexpr int kLastPQSocket = 59;

// The position in this array is the monitor index found in the patch data, which is used as a row
// without any look-up: index 2 is "Listen L". Reordering the texts would mislabel existing
// patches.
const char* const kMonitorRows[] = {"PAFL L", "PAFL R", "Listen L", "Listen R", "Listen M", "Talkback"};

// Makes one driver per socket, so the list position equals the socket number. For a preamp the
// socket is also passed as the sixth-from-last detail of the driver's address and the two flags
// are true and false; for polarity that argument is 0 and both flags are true. The list is a child
// of parent, but the drivers get no parent here and have to be deleted through the list.
QQmlObjectListModel<cParamDriver>* MakeSocketDrivers(int count, UBYTE param, eRegistryDest dest, UBYTE routingType,
                                                     bool preamp, QObject* parent)
{
    auto* list = new QQmlObjectListModel<cParamDriver>(parent);
    QList<cParamDriver*> drivers;
    drivers.reserve(count);
    for (int socket = 0; socket < count; ++socket)
        drivers.append(new cParamDriver(param, dest, static_cast<UBYTE>(socket), routingType,
                                        preamp ? static_cast<UBYTE>(socket) : 0, true, !preamp,
                                        CMNET_OBJ_SCAN_ON_REQUEST));
    list->append(drivers);
    return list;
}

// The first and last counts of the console's surface layout: desk input sockets and desk outputs.
int LayoutByte(const cBoxInfo* boxInfo, int byte)
{
    // Without box information, or when it has no layout yet, the largest surface layout stands in,
    // so a count is available either way.
    const sSurfaceLayout* layout = boxInfo ? boxInfo->GetSurfaceLayout() : nullptr;
    return (*(layout ? layout : &GetLargestSurfaceLayout()))[byte];
}

// The row of a socket number in a table, searched from a first row; -1 when absent.
int FindSocket(const cIOPatchModel::SocketTable* table, int first, int socket)
{
    if (!table)
        return -1;
    // A negative first is raised to 0, since as std::size_t it would become a huge index and end
    // the search at once. Rows before first are not looked at, so a socket listed only there
    // counts as absent.
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < table->size(); ++i)
        if (static_cast<int>((*table)[i].mSocket) == socket)
            return static_cast<int>(i);
    return -1;
}

// Joins the lists in the order given; a null list adds nothing, so callers needn't test for one.
QList<cChannel*> Channels(std::initializer_list<const QQmlObjectListModel<cChannel>*> lists)
{
    QList<cChannel*> channels;
    for (const QQmlObjectListModel<cChannel>* list : lists)
        if (list)
            channels += list->items();
    return channels;
}

const char* SocketTypeName(UBYTE type)
{
    // Picked by the numeric value of the socket type, so the order has to follow that enum. Larger
    // values give "UNKNOWN" instead of reading past the array.
    static const char* const names[] = {"UNASSIGNED", "LOCAL", "ZLINE", "PQ", "USB", "IOPORT"};
    return type < std::size(names) ? names[type] : "UNKNOWN";
}

} // namespace

// The drivers come first, under the lock, then the lists, and the signals are connected last
// because the slots use the list pointers without a null test. The channel rows are not made here:
// ConfigChannelsSlot makes them.
cIOPatchManager::cIOPatchManager(cChannelManager* channelManager, const cBoxInfo* boxInfo, QObject* parent)
    : QObject(parent), mInputLocalModel(new cMenuModel(QStringLiteral("InputLocalModel"), this)),
      mInputZlineModel(new cMenuModel(QStringLiteral("InputZlineModel"), this)),
      mInputUSBModel(new cMenuModel(QStringLiteral("InputUSBModel"), this)),
      mInputDanteModel(new cMenuModel(QStringLiteral("InputDanteModel"), this)), mChannelManager(channelManager),
      mBoxInfo(boxInfo), mPatchData(std::make_unique<cQtIOPatchDriver::sIOPatchData>())
{
    mSrcRowForChannel.fill(kNoRow);
    mDstRowForChannel.fill(kNoRow);
    LockSystemData(); // drivers join the recipients' inform lists
    mDriver = new cQtIOPatchDriver();
    CreateDrivers();
    UnlockSystemData();
    CreateModels();
    ConnectDriver();
}

// The driver lists are children of this object and would go with it, but only after this body has
// ended and the lock is released. The drivers are therefore deleted here, while the lock is held,
// as they were made. A list added in CreateDrivers has to be added to this loop too.
cIOPatchManager::~cIOPatchManager()
{
    LockSystemData();
    delete mDriver;
    mDriver = nullptr;
    for (tIOParamDrivers* list :
         {mIOInvertDrivers, mIOPortInvertDrivers, mIOZlineInvertDrivers, mIOPadDrivers, mIOPPDrivers, mIOGainDrivers,
          mIOZlinePadDrivers, mIOZlinePPDrivers, mIOZlineGainDrivers, mIOPortPadDrivers, mIOPortPPDrivers,
          mIOPortGainDrivers})
        list->deleteAll();
    UnlockSystemData();
}

void cIOPatchManager::CreateDrivers()
{
    // Preamp drivers address a source socket and go to DEST_PREAMP, whichever of the three source
    // kinds the socket belongs to.
    auto preamp = [this](int count, UBYTE param, eRoutingType type) {
        return MakeSocketDrivers(count, param, DEST_PREAMP, type, true, this);
    };
    // Polarity belongs to the output side: these drivers use the sink routing types and go to the
    // router, not the preamp.
    auto polarity = [this](eRoutingType type, int count) {
        return MakeSocketDrivers(count, kPolarityParam, DEST_ROUTER, type, false, this);
    };
    mIOGainDrivers = preamp(kLocalPreampSockets, kGainParam, ROUTING_SRC_LOCAL);
    mIOPPDrivers = preamp(kLocalPreampSockets, kPhantomParam, ROUTING_SRC_LOCAL);
    mIOPadDrivers = preamp(kLocalPreampSockets, kPadParam, ROUTING_SRC_LOCAL);
    mIOZlineGainDrivers = preamp(kPortSockets, kGainParam, ROUTING_SRC_ZLINE);
    mIOZlinePPDrivers = preamp(kPortSockets, kPhantomParam, ROUTING_SRC_ZLINE);
    mIOZlinePadDrivers = preamp(kPortSockets, kPadParam, ROUTING_SRC_ZLINE);
    mIOPortGainDrivers = preamp(kPortSockets, kGainParam, ROUTING_SRC_IOPORT);
    mIOPortPPDrivers = preamp(kPortSockets, kPhantomParam, ROUTING_SRC_IOPORT);
    mIOPortPadDrivers = preamp(kPortSockets, kPadParam, ROUTING_SRC_IOPORT);
    mIOInvertDrivers = polarity(ROUTING_SINK_LOCAL, kLocalPolaritySockets);
    mIOZlineInvertDrivers = polarity(ROUTING_SINK_ZLINE, kPortSockets);
    mIOPortInvertDrivers = polarity(ROUTING_SINK_IOPORT, kPortSockets);
}

void cIOPatchManager::CreateModels()
{
    // The last argument is 1 for a list of patch destinations and 0 for a list of sources; the row
    // elements made during the rebuild carry the same value.
    auto model = [this](const char* name, eSocketType socketType, eChannelType channelType, int destination) {
        return new cIOPatchModel(QString::fromLatin1(name), socketType, channelType, destination, this);
    };
    // Fills a list whose length is a fixed constant. The channel, monitor and local lists are left
    // for the rebuild, as their rows depend on the console's channels or on the socket tables.
    auto numbered = [](cIOPatchModel* model, int count, const char* prefix) {
        model->PopulateNumberedElements(count, QString::fromLatin1(prefix));
        return model;
    };
    mInputPatchDstInputModel = model("Input Channel", Driver::UNASSIGNED, Driver::INPUT, 1);
    mInputPatchDstMixModel = model("Mix Ext In", Driver::UNASSIGNED, Driver::MIX, 1);
    mInputPatchSrcModelLocal = model("Local", Driver::LOCAL, Driver::NONE, 0);
    mInputPatchSrcModelZline = numbered(model("Zline", Driver::ZLINE, Driver::NONE, 0), kZlineRows, "");
    mInputPatchSrcModelUSB = numbered(model("USB", Driver::USB, Driver::NONE, 0), kUSBRows, "");
    mInputPatchSrcModelIOPort = numbered(model("I/O Port", Driver::IOPORT, Driver::NONE, 0), kIOPortRows, "");
    mOutputPatchSrcInputModel = model("IP Direct\nOutputs", Driver::UNASSIGNED, Driver::INPUT, 0);
    mOutputPatchSrcMixModel = model("Mix Out", Driver::UNASSIGNED, Driver::MIX, 0);
    mOutputPatchSrcFxModel = model("FX Out", Driver::UNASSIGNED, Driver::FX, 0);
    mOutputPatchSrcMonitorModel = model("Monitor Out", Driver::UNASSIGNED, Driver::MONITOR, 0);
    mOutputPatchDstSocketModelLocal = model("Local", Driver::LOCAL, Driver::NONE, 1);
    mOutputPatchDstSocketModelZline = numbered(model("Zline", Driver::ZLINE, Driver::NONE, 1), kZlineRows, "");
    // The PQ outputs are reached through one of the two ports, named under the kind.
    mOutputPatchDstSocketModelPq = numbered(new cIOPatchModel(QStringLiteral("PQ"), QString(), QStringLiteral("Zline"),
                                                              QStringLiteral("I/O Port"), Driver::PQ, Driver::NONE, 1,
                                                              this),
                                            kPQRows, "");
    mOutputPatchDstSocketModelUSB = numbered(model("USB", Driver::USB, Driver::NONE, 1), kUSBRows, "");
    mOutputPatchDstSocketModelIOPort = numbered(model("I/O Port", Driver::IOPORT, Driver::NONE, 1), kIOPortRows, "");
    mTieLineSrcSocketModelLocal = model("Local", Driver::LOCAL, Driver::NONE, 0);
    // The tie-line sources carry their kind in the row text, where the lists above pass an empty
    // prefix; that is why the tie-line grid has source lists of its own.
    mTieLineSrcSocketModelZline = numbered(model("Zline", Driver::ZLINE, Driver::NONE, 0), kZlineRows, "Zline ");
    mTieLineSrcSocketModelUSB = numbered(model("USB", Driver::USB, Driver::NONE, 0), kUSBRows, "USB ");
    mTieLineSrcSocketModelIOPort = numbered(model("I/O Port", Driver::IOPORT, Driver::NONE, 0), kIOPortRows,
                                            "IO Port ");
}

// Runs after CreateModels, so a slot can't meet a list that is still null.
void cIOPatchManager::ConnectDriver()
{
    connect(mDriver, &Driver::inputSocketPatched, this, &cIOPatchManager::InputSocketPatchedSlot);
    connect(mDriver, &Driver::outputSocketPatched, this, &cIOPatchManager::OutputSocketPatchedSlot);
    connect(mDriver, &Driver::tieLinePatched, this, &cIOPatchManager::TieLinePatchedSlot);
    connect(mDriver, &Driver::OmniPortChanged, this, &cIOPatchManager::OmniPortChangedSlot);
    connect(mDriver, &Driver::PortBPlusChanged, this, &cIOPatchManager::PortBPlusChangedSlot);
    // Emitted on this thread with the image locked: the rebuild copies it inside the emission.
    connect(mDriver, &Driver::sceneSync, this, &cIOPatchManager::ConfigChannelsSlot);
}

void cIOPatchManager::setHasLib(bool hasLib)
{
    // Setting the value it already has emits nothing, which keeps a QML binding from being
    // evaluated again for no change.
    if (mHasLib == hasLib)
        return;
    mHasLib = hasLib;
    emit hasLibChanged();
}

// ---- look-ups ----

int cIOPatchManager::SrcSocketLookUp(eSocketType type, int row) const
{
    // Only local sources have a table between rows and socket numbers; for the other kinds the row
    // is the socket number.
    if (type != Driver::LOCAL)
        return row;
    const cIOPatchModel::SocketTable* table = cIOPatchModel::TableFor(Driver::LOCAL, false);
    const int size = table ? static_cast<int>(table->size()) : 0;
    // A missing table has size 0, so it ends here as well and is never dereferenced below.
    if (row < 0 || row >= size) {
        LOG_ERROR("%s Socket:%d too large, SourceModel->size() == %d", "SrcSocketLookUp", row, size);
        return row;
    }
    return static_cast<int>((*table)[row].mSocket);
}

int cIOPatchManager::DstSocketLookUp(eSocketType type, int row) const
{
    // On the output side the PQ sockets are mapped by a table too, unlike in SrcSocketLookUp,
    // where only the local ones are.
    if (type != Driver::LOCAL && type != Driver::PQ)
        return row;
    const cIOPatchModel::SocketTable* table = cIOPatchModel::TableFor(type, true);
    const int size = table ? static_cast<int>(table->size()) : 0;
    if (row < 0 || row >= size) {
        LOG_ERROR("%s SocketType:%d Socket:%d too large, SinkModel->size() == %d", "DstSocketLookUp", int(type), row,
                  size);
        return row;
    }
    return static_cast<int>((*table)[row].mSocket);
}

int cIOPatchManager::SrcSocketReverseLookUp(eSocketType type, int socket) const
{
    // Socket 47 returns row 47 directly; socket 48 is the first one that is searched for.
    if (type != Driver::LOCAL || socket < kFirstSearchedSource)
        return socket;
    // The search starts at the row given by the layout's strip count. With a count of 24, for
    // example, rows 0 to 23 are passed over and the first match from row 24 on is returned.
    const int row = FindSocket(cIOPatchModel::TableFor(Driver::LOCAL, false),
                               LayoutByte(mBoxInfo, sSurfaceLayout::STRIPS_PER_LAYER), socket);
    if (row < 0) {
        LOG_ERROR("%s Socket:%d not found!", "SrcSocketReverseLookUp", socket);
        return socket;
    }
    return row;
}

int cIOPatchManager::DstSocketReverseLookUp(eSocketType type, int socket) const
{
    // PQ rows start at the first PQ socket: 20 gives row 0 and 59 gives row 39. A number outside
    // that span comes back unchanged and unlogged, so the caller's own range check has to deal
    // with it.
    if (type == Driver::PQ)
        return socket >= kFirstPQSocket && socket <= kLastPQSocket ? socket - kFirstPQSocket : socket;
    if (type != Driver::LOCAL || socket < kFirstSearchedSink)
        return socket;
    // Same search as for the sources, but in the sink table, and starting at the last count of the
    // layout instead of the strip count.
    const int row =
        FindSocket(cIOPatchModel::TableFor(Driver::LOCAL, true), LayoutByte(mBoxInfo, sSurfaceLayout::kSize - 1), socket);
    if (row < 0) {
        LOG_ERROR("%s Socket:%d not found!", "DstSocketReverseLookUp", socket);
        return socket;
    }
    return row;
}

// PQ gives null here, as it exists only among the output destinations.
cIOPatchModel* cIOPatchManager::InputSrcModel(eSocketType type) const
{
    switch (type) {
    case Driver::LOCAL:
        return mInputPatchSrcModelLocal;
    case Driver::ZLINE:
        return mInputPatchSrcModelZline;
    case Driver::USB:
        return mInputPatchSrcModelUSB;
    case Driver::IOPORT:
        return mInputPatchSrcModelIOPort;
    default:
        return nullptr;
    }
}

cIOPatchModel* cIOPatchManager::OutputDstModel(eSocketType type) const
{
    switch (type) {
    case Driver::LOCAL:
        return mOutputPatchDstSocketModelLocal;
    case Driver::ZLINE:
        return mOutputPatchDstSocketModelZline;
    case Driver::PQ:
        return mOutputPatchDstSocketModelPq;
    case Driver::USB:
        return mOutputPatchDstSocketModelUSB;
    case Driver::IOPORT:
        return mOutputPatchDstSocketModelIOPort;
    default:
        return nullptr;
    }
}

// Chosen by channel type, because the sources of the output grid are channels and monitor feeds,
// not sockets.
cIOPatchModel* cIOPatchManager::OutputSrcModel(eChannelType type) const
{
    switch (type) {
    case Driver::MIX:
        return mOutputPatchSrcMixModel;
    case Driver::INPUT:
        return mOutputPatchSrcInputModel;
    case Driver::FX:
        return mOutputPatchSrcFxModel;
    case Driver::MONITOR:
        return mOutputPatchSrcMonitorModel;
    default:
        return nullptr;
    }
}

cIOPatchModel* cIOPatchManager::TieLineSrcModel(eSocketType type) const
{
    switch (type) {
    case Driver::LOCAL:
        return mTieLineSrcSocketModelLocal;
    case Driver::ZLINE:
        return mTieLineSrcSocketModelZline;
    case Driver::USB:
        return mTieLineSrcSocketModelUSB;
    case Driver::IOPORT:
        return mTieLineSrcSocketModelIOPort;
    default:
        return nullptr;
    }
}

cIOPatchModel* cIOPatchManager::InputDstModel(eChannelType type) const
{
    switch (type) {
    case Driver::INPUT:
        return mInputPatchDstInputModel;
    case Driver::MIX:
        return mInputPatchDstMixModel;
    default:
        return nullptr;
    }
}

// ---- the rebuild ----

int cIOPatchManager::SrcRowForChannel(int channelIndex, const char* caller) const
{
    // The index comes from console state or a show file: it is checked, never trusted.
    if (channelIndex < 0 || channelIndex >= kSrcRowEntries) {
        // The caller's name goes into the message because both the rebuild and the single reports
        // come through here. An index within range whose channel has no row also returns kNoRow,
        // but without a message.
        LOG_ERROR("%s ChIdx:%d out of range (max %d)", caller, channelIndex, kSrcRowEntries - 1);
        return kNoRow;
    }
    return mSrcRowForChannel[channelIndex];
}

// Turns one entry of the patch image into the source of a row. A socket entry becomes a socket
// type with a row in that socket list; any other entry becomes a channel type with a row in that
// channel list. ownIndex is the console's number for the destination itself and is stored
// unchanged as driverIndex.
sQtSrcInfo cIOPatchManager::SrcInfoFromPatchEntry(const tEntry& entry, int ownIndex) const
{
    sQtSrcInfo source;
    source.driverIndex = ownIndex;
    if (entry.IsSocket) {
        source.socketType = static_cast<eSocketType>(entry.Type);
        // An unassigned entry keeps the index that sQtSrcInfo starts with, since its stored number
        // refers to no socket.
        if (entry.Type != Driver::UNASSIGNED)
            source.index = entry.Type == Driver::LOCAL ? SrcSocketReverseLookUp(Driver::LOCAL, entry.Index) : entry.Index;
        return source;
    }
    source.channelType = static_cast<eChannelType>(entry.Type);
    switch (entry.Type) {
    case Driver::MIX:
    case Driver::INPUT:
    case Driver::FX: {
        const int row = SrcRowForChannel(entry.Index, "SrcInfoFromPatchEntry");
        // AppendChannelElement puts the right row directly after the left one, so a channel whose
        // left row is 7 has its right side at 8. kNoRow is tested first, as adding 1 to -1 would
        // give row 0, another channel's row.
        source.index = row == kNoRow ? kNoRow : row + (entry.IsRight ? 1 : 0);
        break;
    }
    case Driver::MONITOR:
        source.index = entry.Index;
        break;
    default:
        source.index = -1;
        break;
    }
    return source;
}

template <std::size_t N>
void cIOPatchManager::AppendChannelElement(cIOPatchModel* model, QList<cIOPatchModelElement*>& rows, cChannel* channel,
                                           const tEntry* entry, std::array<int, N>& rowTable)
{
    // A channel that is not an audio channel gets no row, and its place in rowTable stays kNoRow.
    auto* audio = qobject_cast<cAudioChannel*>(channel);
    if (!audio)
        return;
    // The same holds for a matrix that is not valid, so later rows move up and a row number can't
    // be worked out from the channel index.
    if (audio->uiChannelType() == cChannel::MATRIX && !audio->isValid())
        return;
    QObject* parent = model->elements();
    // Taken before anything is appended, so for a stereo source it is the left side's row.
    const int row = static_cast<int>(rows.size());
    sQtSrcInfo source;
    source.driverIndex = audio->channelIndex();
    // With an entry the channel is a patch destination and gets a single row, even when it is
    // stereo.
    if (entry) {
        source.socketType = static_cast<eSocketType>(entry->Type);
        if (entry->Type != Driver::UNASSIGNED)
            source.index =
                entry->Type == Driver::LOCAL ? SrcSocketReverseLookUp(Driver::LOCAL, entry->Index) : entry->Index;
        rows.append(new cIOPatchModelAudioElement(audio, false, 1, source, parent));
    } else {
        // As a source, a stereo channel gets two rows. With channel 0 mono, 1 stereo and 2 mono,
        // the source rows start at 0, 1 and 3, while the same channels as destinations are at 0, 1
        // and 2. This is why the two directions need separate tables.
        rows.append(new cIOPatchModelAudioElement(audio, false, 0, source, parent));
        if (audio->isStereo())
            rows.append(new cIOPatchModelAudioElement(audio, true, 0, source, parent));
    }
    const int index = audio->channelIndex();
    // Written only when the index fits the table; the row itself is still shown, but a look-up by
    // channel can't reach it.
    if (index >= 0 && index < static_cast<int>(N))
        rowTable[static_cast<std::size_t>(index)] = row;
}

// Builds the complete list of rows first and hands it over in one replacement. withEntries chooses
// both the kind of row and the table: destinations note their rows in mDstRowForChannel, sources
// in mSrcRowForChannel.
void cIOPatchManager::FillChannelModel(cIOPatchModel* model, const QList<cChannel*>& channels, bool withEntries)
{
    // The block under UNASSIGNED holds the patches of the channels' own inputs, indexed by
    // channel; the blocks of the other kinds are indexed by socket.
    const tArray& block = mPatchData->Arrays[Driver::UNASSIGNED];
    QList<cIOPatchModelElement*> rows;
    for (cChannel* channel : channels) {
        if (!channel)
            continue;
        const int index = channel->channelIndex();
        if (withEntries) {
            // A channel beyond the block's count gets a null entry, and AppendChannelElement then
            // treats it as a source and may add two rows.
            const tEntry* entry = index >= 0 && index < block.Count ? &block.Entries[index] : nullptr;
            AppendChannelElement(model, rows, channel, entry, mDstRowForChannel);
        } else {
            AppendChannelElement(model, rows, channel, nullptr, mSrcRowForChannel);
        }
    }
    model->ReplaceElements(rows);
}

void cIOPatchManager::ConfigChannelsSlot()
{
    *mPatchData = mDriver->GetPatchData();
    // Both tables are cleared before the rows are made, otherwise a channel that has gone would
    // still point at the row it used to have.
    mSrcRowForChannel.fill(kNoRow);
    mDstRowForChannel.fill(kNoRow);
    mInputPatchSrcModelLocal->PopulateSocketElements(QString());
    // Without a channel manager the channel lists are not touched and the tables stay at kNoRow,
    // so channel sources in the destination lists below get kNoRow as their index.
    if (mChannelManager) {
        const cChannelManager& m = *mChannelManager;
        // The mixes in grid order, the main LR between the groups and the matrices.
        auto mixes = [&m](const QQmlObjectListModel<cChannel>* matrices) {
            // The main LR is put in without a null test; FillChannelModel skips a null channel.
            return Channels({m.configuredAuxChannels(), m.configuredGroupChannels()}) + QList<cChannel*>{m.mainLRChannel()} +
                   Channels({matrices});
        };
        const QList<cChannel*> inputs = Channels({m.configuredInputChannels()});
        // The destination and source lists share their channels but not their rows. Several lists
        // write into one table, which works because each channel index belongs to one list per
        // direction and the reader picks the list by channel type.
        FillChannelModel(mInputPatchDstInputModel, inputs, true);
        FillChannelModel(mInputPatchDstMixModel, mixes(m.matrixChannels()), true);
        FillChannelModel(mOutputPatchSrcInputModel, inputs, false);
        FillChannelModel(mOutputPatchSrcMixModel, mixes(m.configuredMatrixChannels()), false);
        FillChannelModel(mOutputPatchSrcFxModel, Channels({m.fxReturns(), m.duvReturns()}), false);
    }
    QList<cIOPatchModelElement*> monitors;
    for (const char* text : kMonitorRows)
        monitors.append(new cIOPatchModelElement(QString::fromLatin1(text), mOutputPatchSrcMonitorModel->elements()));
    // The monitor rows need no table, as their index is the row.
    mOutputPatchSrcMonitorModel->ReplaceElements(monitors);
    // From here on the output destinations are filled. This has to follow the source lists above,
    // because SrcInfoFromPatchEntry reads mSrcRowForChannel to turn a channel into a row.
    PopulateMappedDstSocketModel(Driver::LOCAL, mPatchData->Arrays[Driver::LOCAL]);
    PopulateMappedDstSocketModel(Driver::PQ, mPatchData->Arrays[Driver::PQ]);
    PopulateDstSocketModel(mOutputPatchDstSocketModelZline, mPatchData->Arrays[Driver::ZLINE]);
    PopulateDstSocketModel(mOutputPatchDstSocketModelUSB, mPatchData->Arrays[Driver::USB]);
    PopulateDstSocketModel(mOutputPatchDstSocketModelIOPort, mPatchData->Arrays[Driver::IOPORT]);
    mTieLineSrcSocketModelLocal->PopulateSocketElements(QStringLiteral("Local "));
    // Sent when the lists hold their new rows, but before RefreshPorts has set the enabled state
    // and the subscripts.
    emit configChannelsSignal();
    RefreshPorts();
}

void cIOPatchManager::PopulateMappedDstSocketModel(eSocketType type, const tArray& block)
{
    // For the kinds whose rows follow a socket table: the patch entry is found by the socket
    // number in the table, not by the row.
    cIOPatchModel* model = OutputDstModel(type);
    const cIOPatchModel::SocketTable* table = cIOPatchModel::TableFor(type, true);
    if (!model || !table)
        return;
    // Stands in for a socket number beyond the image's array, so such a row shows a default entry
    // instead of reading outside it.
    static const tEntry kNoEntry{};
    auto entryFor = [&block](uint32_t socket) -> const tEntry& {
        return socket < cQtIOPatchDriver::kArrayEntries ? block.Entries[socket] : kNoEntry;
    };
    // With the right number of rows already present only their sources are set, so the row objects
    // and whatever refers to them live on. The names are not compared, as they come from the same
    // table each time.
    if (model->Count() == static_cast<int>(table->size())) {
        for (int i = 0; i < model->Count(); ++i) {
            const uint32_t socket = (*table)[static_cast<std::size_t>(i)].mSocket;
            model->At(i)->SetSource(SrcInfoFromPatchEntry(entryFor(socket), static_cast<int>(socket)));
        }
        return;
    }
    QList<cIOPatchModelElement*> rows;
    for (const sSocketModelElement& e : *table)
        rows.append(new cIOPatchModelElement(QString::fromStdString(e.mName), false, false, 1,
                                             SrcInfoFromPatchEntry(entryFor(e.mSocket), static_cast<int>(e.mSocket)),
                                             model->elements()));
    model->ReplaceElements(rows);
}

void cIOPatchManager::PopulateDstSocketModel(cIOPatchModel* model, const tArray& block)
{
    // For the kinds whose row equals the socket number. A block shorter than the list is logged,
    // and the loop goes on.
    if (block.Count < model->Count())
        LOG_ERROR("DstModel->count too large: %d Expected max:%d", model->Count(), int(block.Count));
    // Bounded by the array's size as well as the list's, so no entry outside the array is read.
    const int rows = std::min<int>(model->Count(), cQtIOPatchDriver::kArrayEntries);
    for (int i = 0; i < rows; ++i)
        model->At(i)->SetSource(SrcInfoFromPatchEntry(block.Entries[i], i));
}

void cIOPatchManager::OmniPortChangedSlot()
{
    RefreshPorts();
}

void cIOPatchManager::PortBPlusChangedSlot()
{
    RefreshPorts();
}

void cIOPatchManager::RefreshPorts()
{
    // Without a mapper the lists keep their last state.
    const cSocketMapperObject* mapper = GetSystemSocketMapper();
    if (!mapper)
        return;
    // The Zline lists follow the omni port and the I/O Port lists follow port B. In both cases the
    // sink mask enables the destinations and the source mask the sources, including those of the
    // tie-line grid.
    const sPortState omni = mapper->GetOmniPortState();
    const sPortState portB = mapper->GetPortBState();
    // A port without a name gives an empty subscript rather than a null pointer passed on.
    const QString omniName = QString::fromLatin1(omni.mName ? omni.mName : "");
    const QString portBName = QString::fromLatin1(portB.mName ? portB.mName : "");

    mOutputPatchDstSocketModelZline->SetElementsEnabled(omni.mSinkMask);
    for (cIOPatchModel* model : {mOutputPatchDstSocketModelZline, mInputPatchSrcModelZline}) {
        model->SetSubscriptCentre(omniName);
        model->SetSubscriptCentreOn(omni.mPortType != 0);
    }
    mInputPatchSrcModelZline->SetElementsEnabled(omni.mSourceMask);
    mTieLineSrcSocketModelZline->SetElementsEnabled(omni.mSourceMask);

    mOutputPatchDstSocketModelIOPort->SetElementsEnabled(portB.mSinkMask);
    for (cIOPatchModel* model : {mOutputPatchDstSocketModelIOPort, mInputPatchSrcModelIOPort}) {
        model->SetSubscriptCentre(portBName);
        model->SetSubscriptCentreOn(portB.mPortType != 0);
    }
    mInputPatchSrcModelIOPort->SetElementsEnabled(portB.mSourceMask);
    mTieLineSrcSocketModelIOPort->SetElementsEnabled(portB.mSourceMask);

    // PQ outputs can be reached through either port, so one flag is enough to enable the whole
    // list; the left and right subscripts then tell which port it is.
    mOutputPatchDstSocketModelPq->SetAllElementsEnabled(omni.mFlag != 0 || portB.mFlag != 0);
    mOutputPatchDstSocketModelPq->SetSubscriptLeftOn(omni.mFlag != 0);
    mOutputPatchDstSocketModelPq->SetSubscriptRightOn(portB.mFlag != 0);
}

// ---- the console's patch reports ----

void cIOPatchManager::InputSocketPatchedSlot(UBYTE ChIdx, UBYTE Socket, UBYTE IOPatchSocketType)
{
    // A report for a channel the manager doesn't know is dropped without a message.
    cAudioChannel* channel = mChannelManager ? mChannelManager->GetAudioChannelForDeskChannel(ChIdx) : nullptr;
    if (!channel)
        return;
    cIOPatchModel* model = nullptr;
    // The row number means nothing without its list, since input and mix destinations both count
    // from 0 in the same table; the channel type decides which list it belongs to.
    switch (channel->uiChannelType()) {
    case cChannel::INPUT:
        model = mInputPatchDstInputModel;
        break;
    case cChannel::AUX:
    case cChannel::GROUP:
    case cChannel::MATRIX:
    case cChannel::MAIN_LR:
        model = mInputPatchDstMixModel;
        break;
    default:
        LOG_ERROR("%s %s is an unhandled channel type (%d) ", "InputSocketPatchedSlot",
                  channel->designator().toLatin1().constData(), int(channel->uiChannelType()));
        return;
    }
    // ChIdx can reach 255 but the table ends at 121, so the bound is tested before reading. A
    // channel without a row gives kNoRow and is caught by the check below.
    const int row = ChIdx < kDstRowEntries ? mDstRowForChannel[ChIdx] : kNoRow;
    if (row < 0 || row >= model->Count()) {
        LOG_ERROR("%s GridIdxY out of range (%d)", "InputSocketPatchedSlot", row);
        return;
    }
    sQtSrcInfo source;
    source.driverIndex = ChIdx;
    source.socketType = static_cast<eSocketType>(IOPatchSocketType);
    if (IOPatchSocketType != Driver::UNASSIGNED)
        source.index = IOPatchSocketType == Driver::LOCAL ? SrcSocketReverseLookUp(Driver::LOCAL, Socket) : Socket;
    model->At(row)->SetSource(source);
}

void cIOPatchManager::OutputSocketPatchedSlot(UBYTE ChIdx, UBYTE Socket, UBYTE SocketType, UBYTE ChannelType,
                                              bool /*bAssign: an unassignment arrives as NONE*/, bool bRight)
{
    // Only these three types name a channel, so only they need one to exist. A monitor index or an
    // unassignment goes on without the check.
    if ((ChannelType == Driver::MIX || ChannelType == Driver::INPUT || ChannelType == Driver::FX) &&
        (!mChannelManager || !mChannelManager->GetAudioChannelForDeskChannel(ChIdx))) {
        LOG_ERROR("%s %s - Ch:%d-%s -> Socket:%d", "OutputSocketPatchedSlot", SocketTypeName(SocketType), int(ChIdx), bRight ? "R" : "L",
                  int(Socket));
        return;
    }
    OutputSocketPatched(ChIdx, Socket, SocketType, ChannelType, bRight);
}

void cIOPatchManager::OutputSocketPatched(UBYTE ChIdx, UBYTE Socket, UBYTE SocketType, UBYTE ChannelType, bool bRight)
{
    // This test has to come first: OutputDstModel returns null for other kinds, and its result is
    // used below without a null test.
    if (SocketType < Driver::LOCAL || SocketType > Driver::IOPORT) {
        LOG_ERROR("%s unimplemented socket type:%d", "OutputSocketPatched", int(SocketType));
        return;
    }
    const auto type = static_cast<eSocketType>(SocketType);
    cIOPatchModel* model = OutputDstModel(type);
    const int row = DstSocketReverseLookUp(type, Socket);
    if (row < 0 || row >= model->Count()) {
        LOG_ERROR("%s socket %d out of range for type:%d", "OutputSocketPatched", row, int(SocketType));
        return;
    }
    cIOPatchModelElement* element = model->At(row);
    // Starts from a copy of the present source so that driverIndex, the destination's own number,
    // is kept while the rest is overwritten.
    sQtSrcInfo source = element->source();
    // A destination has either a socket or a channel as its source; clearing the socket type here
    // removes an earlier tie line.
    source.socketType = Driver::UNASSIGNED;
    source.channelType = static_cast<eChannelType>(ChannelType);
    switch (ChannelType) {
    case Driver::MIX:
    case Driver::INPUT:
    case Driver::FX: {
        const int left = SrcRowForChannel(ChIdx, "OutputSocketPatched");
        source.index = left == kNoRow ? kNoRow : left + (bRight ? 1 : 0);
        break;
    }
    case Driver::MONITOR:
        source.index = ChIdx;
        break;
    // Any other type, among them the NONE of an unassignment, leaves the row without a source.
    default:
        source.index = -1;
        break;
    }
    element->SetSource(source);
}

void cIOPatchManager::TieLinePatchedSlot(UBYTE SrcIndex, UBYTE SrcSocketType, UBYTE DstIndex, UBYTE DstSocketType,
                                         bool /*bAssign*/)
{
    if (DstSocketType < Driver::LOCAL || DstSocketType > Driver::IOPORT) {
        LOG_ERROR("%s unimplemented SocketType DstSocketType:%d", "TieLinePatchedSlot", int(DstSocketType));
        return;
    }
    const auto dstType = static_cast<eSocketType>(DstSocketType);
    cIOPatchModel* model = OutputDstModel(dstType);
    const int row = DstSocketReverseLookUp(dstType, DstIndex);
    if (row < 0 || row >= model->Count()) {
        LOG_ERROR("%s GuiDstIndex %d out of range for DstSocketType:%d", "TieLinePatchedSlot", row,
                  int(DstSocketType));
        return;
    }
    cIOPatchModelElement* element = model->At(row);
    sQtSrcInfo source = element->source();
    source.socketType = static_cast<eSocketType>(SrcSocketType);
    // The counterpart of the output report: the source is now a socket, so an earlier channel
    // patch is cleared.
    source.channelType = Driver::NONE;
    // Unassigned gives -1, a local socket is turned into its row, and any other socket number is
    // already the row.
    source.index = SrcSocketType == Driver::UNASSIGNED ? -1
                   : SrcSocketType == Driver::LOCAL    ? SrcSocketReverseLookUp(Driver::LOCAL, SrcIndex)
                                                       : SrcIndex;
    element->SetSource(source);
}

#include "moc_IOPatchManager.cpp"
