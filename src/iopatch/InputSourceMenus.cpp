// The input-source menus of the preamp screen's routing popup, filled for the selected channel, and
// the route chosen from them.
#include "IOPatchManager.h"

#include "AudioChannel.h"
#include "ChannelManager.h"
#include "ChannelSourceDriverHolder.h"
#include "ConsoleLog.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "PreampDriverHolder.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"
#include "SocketMapperObject.h"

namespace {

// Rebuilds the local, Zline, USB and I/O port menus for the selected channel, and packs a chosen
// type and socket into one word for that channel's preamp driver. Both entry points pass through
// CheckedSelectedChannel first, so a call whose index is not the selected channel's changes
// nothing. Items carry sockets counted from zero while their texts count from one; on a stereo
// channel an item stands for a pair and carries the left socket.
constexpr int kLocalSockets = 32;
constexpr int kZlineSockets = 128;
constexpr int kUSBSockets = 48;
constexpr int kIOPortSockets = 128;

// These sockets lie above the 0 to 31 that the local loops walk, so an extra never doubles a
// numbered entry.
struct sLocalExtra {
    const char* mText;
    int mSocket;
};
// Offered whatever the console says of them.
constexpr sLocalExtra kMonoExtras[] = {{"ST1 L", 48}, {"ST1 R", 49}, {"ST2 L", 50}, {"ST2 R", 51},
                                       {"ST3 L", 52}, {"ST3 R", 53}, {"Talk", 58}};
// Each stereo pair carries the left socket of its mono entries: ST1 is 48, standing for 48 and 49.
// Talk is 58 in both tables.
constexpr sLocalExtra kStereoExtras[] = {{"ST1", 48}, {"ST2", 50}, {"ST3", 52}, {"Talk", 58}};

// Socket 0 gives "1/2" and socket 30 gives "31/32".
QString PairText(int socket)
{
    return QStringLiteral("%1/%2").arg(socket + 1).arg(socket + 2);
}

// The new items exist before the old ones are deleted, but are not yet rows of the menu. deleteAll
// goes by rows, so they survive it; pointers to the former items do not.
void Refill(cMenuModel* menu, const QList<iQtMenuItemInterface*>& items)
{
    menu->items()->deleteAll();
    menu->AppendItems(items);
}

} // namespace

// Null unless the selection is an audio channel with exactly this index. A non-null result also
// proves that mChannelManager and its selected() are set, which setInputRoute relies on.
cAudioChannel* cIOPatchManager::CheckedSelectedChannel(int channelIndex) const
{
    cSelectionManager* selection = mChannelManager ? mChannelManager->selected() : nullptr;
    auto* channel = selection ? qobject_cast<cAudioChannel*>(selection->channel()) : nullptr;
    if (!channel) {
        LOG_ERROR("cIOPatchManager::setInputRoute(...) - INVALID CHANNEL MANAGER OR SELECTED CHANNEL");
        return nullptr;
    }
    if (channel->channelIndex() != channelIndex) {
        LOG_ERROR("cIOPatchManager::setInputRoute(...) - SELECTED CHANNEL INDEX:%d DOES NOT MATCH SOCKET INDEX:%d",
                  channel->channelIndex(), channelIndex);
        return nullptr;
    }
    return channel;
}

// Stores nothing: each call refills the menus, even for the index of the call before, so it also
// serves to refresh them.
void cIOPatchManager::setSelectedSourceSocket(int selectedSourceSocket)
{
    PopulateInputModel(selectedSourceSocket);
}

void cIOPatchManager::PopulateInputModel(int socketIndex)
{
    cAudioChannel* channel = CheckedSelectedChannel(socketIndex);
    if (!channel)
        return;
    const bool stereo = channel->isStereo();
    cSocketMapperObject* mapper = GetSystemSocketMapper();
    // Without a mapper no socket is valid: the numbered local, USB and I/O port entries disappear,
    // while the local extras and Zline, which do not ask, remain.
    auto valid = [mapper](eRoutingType type, int socket) {
        return mapper && mapper->SourceSocketIsValid(type, static_cast<UWORD>(socket));
    };
    // Each item is made as its menu's own.
    auto item = [](cMenuModel* menu, const QString& text, eRoutingType type, int socket) -> iQtMenuItemInterface* {
        return new cMenuItem(text, QString(), type, socket, menu->items());
    };

    QList<iQtMenuItemInterface*> local;
    if (stereo) {
        // A local pair needs only its left socket; an odd socket starts a pair when its left neighbour
        // is missing.
        for (int s = 0;;) {
            // If socket 0 is missing and 1 and 3 are valid, the entries are "2/3" and "4/5": a
            // miss advances by one, a hit by two.
            if (valid(ROUTING_SRC_LOCAL, s)) {
                local.append(item(mInputLocalModel, PairText(s), ROUTING_SRC_LOCAL, s));
                if (s >= kLocalSockets - 2)
                    break;
                s += 2;
            } else {
                if (s >= kLocalSockets - 1)
                    break;
                s += 1;
            }
        }
        for (const sLocalExtra& extra : kStereoExtras)
            local.append(item(mInputLocalModel, QLatin1String(extra.mText), ROUTING_SRC_LOCAL, extra.mSocket));
    } else {
        for (int s = 0; s < kLocalSockets; ++s)
            if (valid(ROUTING_SRC_LOCAL, s))
                local.append(item(mInputLocalModel, QString::number(s + 1), ROUTING_SRC_LOCAL, s));
        for (const sLocalExtra& extra : kMonoExtras)
            local.append(item(mInputLocalModel, QLatin1String(extra.mText), ROUTING_SRC_LOCAL, extra.mSocket));
    }

    QList<iQtMenuItemInterface*> zline;
    // Not checked against the mapper: 128 single sockets, or 64 pairs from "1/2" to "127/128".
    for (int s = 0; s < kZlineSockets; s += stereo ? 2 : 1)
        zline.append(item(mInputZlineModel, stereo ? PairText(s) : QString::number(s + 1), ROUTING_SRC_ZLINE, s));

    // USB and I/O port pairs need both sockets.
    auto numbered = [&](cMenuModel* menu, eRoutingType type, int count) {
        QList<iQtMenuItemInterface*> items;
        if (!stereo) {
            for (int s = 0; s < count; ++s)
                if (valid(type, s))
                    items.append(item(menu, QString::number(s + 1), type, s));
            return items;
        }
        // Stopping at count - 2 keeps s + 1 in range; the last USB pair is "47/48". After a miss
        // the next try is one socket on, so with 0 missing and 1 and 2 valid the pair is "2/3".
        for (int s = 0; s <= count - 2;) {
            if (valid(type, s) && valid(type, s + 1)) {
                items.append(item(menu, PairText(s), type, s));
                s += 2;
            } else {
                s += 1;
            }
        }
        return items;
    };

    Refill(mInputLocalModel, local);
    Refill(mInputZlineModel, zline);
    Refill(mInputUSBModel, numbered(mInputUSBModel, ROUTING_SRC_USB, kUSBSockets));
    Refill(mInputDanteModel, numbered(mInputDanteModel, ROUTING_SRC_IOPORT, kIOPortSockets));
}

void cIOPatchManager::setInputRoute(int socketIndex, int type, int index)
{
    cAudioChannel* channel = CheckedSelectedChannel(socketIndex);
    if (!channel)
        return;
    cSelectedAudioChannelDriverHolder* drivers = mChannelManager->selected()->channelDrivers();
    cPreampDriverHolder* preamp = drivers ? drivers->preampDriverHolder() : nullptr;
    cChannelSourceDriverHolder* source = preamp ? preamp->preampControls() : nullptr;
    if (!source) {
        LOG_ERROR("cIOPatchManager::setInputRoute(...) - INVALID CHANNEL MANAGER OR SELECTED CHANNEL");
        return;
    }
    // Type in bits 16 to 23, socket in bits 0 to 15: type 2 with index 5 gives 0x20005. The masks
    // keep a negative or large index out of the type bits.
    source->SetSourceRouting((ULONG(type & 0xFF) << 16) | ULONG(index & 0xFFFF));
}
