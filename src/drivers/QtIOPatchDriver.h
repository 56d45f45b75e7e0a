// The console side of the I/O patch editor: a snapshot of every patch point (which socket feeds each
// channel, what feeds each output socket), the router's patch changes as fine-grained signals, and the
// owner's queued patch changes sent to the router on the tick.
#pragma once

#include "KXTypes.h"
#include "RoutingType.h"
#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>

#include <cstddef>
#include <vector>

class cNVData;

class cQtIOPatchDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    enum eIOPatchSocketType : UBYTE { UNASSIGNED = 0, LOCAL = 1, ZLINE = 2, PQ = 3, USB = 4, IOPORT = 5 };
    Q_ENUM(eIOPatchSocketType)
    enum eIOPatchChannelType : UBYTE { NONE = 0, MIX = 1, INPUT = 2, FX = 3, MONITOR = 4 };
    Q_ENUM(eIOPatchChannelType)

    // The channel types of the channel objects the screens show, by value; the I/O patch manager passes
    // its channel's type as a number, since the channel classes sit above the drivers.
    enum eUIChannelTypeValue : int {
        UI_CHANNEL_INPUT = 0,
        UI_CHANNEL_AUX = 1,
        UI_CHANNEL_GROUP = 2,
        UI_CHANNEL_FX_RETURN = 3,
        UI_CHANNEL_DUV_RETURN = 5,
        UI_CHANNEL_MATRIX = 7,
        UI_CHANNEL_MAIN_LR = 8,
        UI_CHANNEL_PAFL = 17,
    };

    static constexpr std::size_t kNumArrays = 6; // indexed like eIOPatchSocketType
    static constexpr std::size_t kArrayEntries = 255;
    static constexpr UWORD kNoChannel = 0xFF; // the Index of an absent channel
    static constexpr std::size_t kPendingReserve = 24;

    // One patch point. Type is an eIOPatchSocketType when the entry names a socket, an
    // eIOPatchChannelType when it names a channel.
    struct sIOPatchArrayEntry {
        UWORD Index;
        UBYTE Type;
        UBYTE IsRight;
        UBYTE IsSocket; // an output socket fed by another socket: a tie line
    };
    struct sIOPatchArray {
        UWORD Count;
        sIOPatchArrayEntry Entries[kArrayEntries];
    };
    // Array 0: the socket feeding each channel, by channel number; arrays 1 to 5: what feeds each output
    // socket of the kind.
    struct sIOPatchData {
        sIOPatchArray Arrays[kNumArrays];
    };
    // One queued change; both types are eRoutingType.
    struct sIOPatchChange {
        UWORD SourceIndex;
        UWORD SourceType;
        UWORD SinkIndex;
        UWORD SinkType;
    };

    // Callers hold the data lock. The first image comes with the first whole-state refresh.
    cQtIOPatchDriver();
    ~cQtIOPatchDriver() override;

    const char* GetClassName() const override { return "cQtIOPatchDriver"; }
    // System-call thread, under the data lock.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

    // GUI thread: the published image; copy it whole when sceneSync fires.
    const sIOPatchData& GetPatchData() const { return mPublished; }
    // GUI thread. Each argument carries a route: index in the low 16 bits, eRoutingType in the high 16.
    // A source of type 0 clears the sink. Sent as its own message on the next tick, unchecked.
    void QueuePatchChange(ULONG Source, ULONG Sink);

    static eRoutingType SocketRoutingTypeFromPatchSocketType(bool Output, eIOPatchSocketType Type);
    static eRoutingType RoutingTypeForChannel(UBYTE Channel, bool Right);
    // UIChannelType: one of eUIChannelTypeValue.
    static eRoutingType RoutingTypeFromChannelType(bool Output, int UIChannelType, bool Right);
    static eIOPatchSocketType PatchSocketTypeFromRoutingType(UBYTE Type);
    static bool IsRightRoutingType(UBYTE Type);

public slots:
    // GUI thread: publishes the working image, then sceneSync while the image is still locked.
    void UpdatePatchSync();

signals:
    void sceneSync();
    void inputSocketPatched(UBYTE ChIdx, UBYTE Socket, UBYTE IOPatchSocketType);
    void outputSocketPatched(UBYTE ChIdx, UBYTE Socket, UBYTE SocketType, UBYTE ChannelType, bool bAssign,
                             bool bRight = false);
    void tieLinePatched(UBYTE SrcIndex, UBYTE SrcSocketType, UBYTE DstIndex, UBYTE DstSocketType, bool bAssign);
    void DrvConfigChanged();
    void OmniPortChanged();
    void PortBPlusChanged();

private:
    void RoutePatched(const cCMNetMessage& message, bool assign);
    void OutputPatched(UBYTE sourceIndex, UBYTE sourceType, UBYTE sinkIndex, UBYTE sinkType, bool assign);
    void OtherCMNetMessage(UBYTE dest, const UBYTE* payload);
    void RefreshPatchData();
    // Callers hold the data lock.
    void BuildPatchData(const cNVData& record);
    void FillChannelSources(const cNVData& record);

    QMutex mImageMutex;
    sIOPatchData mWorking{}; // system-call thread, under mImageMutex
    sIOPatchData mPublished{};

    QMutex mPendingMutex;
    std::vector<sIOPatchChange> mPending; // under mPendingMutex
    bool mDirty = false;                  // under mPendingMutex
    std::vector<sIOPatchChange> mSending; // system-call thread: the batch taken at the tick
};
