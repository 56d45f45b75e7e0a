// The I/O patch as the screens see and edit it: the patch lists of the input, output and tie-line
// grids rebuilt from the driver's patch image, single rows updated from the console's reports, the
// patch requests, the socket preamp and polarity drivers, and the input-source menus.
#pragma once

#include "IOPatchModel.h"
#include "QtIOPatchDriver.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <memory>

// Gives the screens one fixed set of list objects and keeps their contents in step with the
// console. The constructor makes the drivers and lists; the driver's signals then reach the slots,
// where ConfigChannelsSlot rebuilds the rows and the other slots change single sources or port
// states. Two tables written by the rebuild link the console's channel indexes to rows, and the
// single reports depend on them. Rows and console socket numbers differ for some kinds, so the
// look-up methods stand between the two.
class cAudioChannel;
class cBoxInfo;
class cChannel;
class cChannelManager;
class cMenuModel;
class cParamDriver;

// The property types are only declared above, and the generated meta-object code needs their full
// definitions; these lines give it the headers without adding them to each user of this one.
Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cIOPatchManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cIOPatchModel* inputPatchDstInputModel READ inputPatchDstInputModel CONSTANT)
    Q_PROPERTY(cIOPatchModel* inputPatchDstMixModel READ inputPatchDstMixModel CONSTANT)
    Q_PROPERTY(cIOPatchModel* inputPatchSrcModelLocal READ inputPatchSrcModelLocal CONSTANT)
    Q_PROPERTY(cIOPatchModel* inputPatchSrcModelZline READ inputPatchSrcModelZline CONSTANT)
    Q_PROPERTY(cIOPatchModel* inputPatchSrcModelUSB READ inputPatchSrcModelUSB CONSTANT)
    Q_PROPERTY(cIOPatchModel* inputPatchSrcModelIOPort READ inputPatchSrcModelIOPort CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchSrcInputModel READ outputPatchSrcInputModel CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchSrcMixModel READ outputPatchSrcMixModel CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchSrcFxModel READ outputPatchSrcFxModel CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchSrcMonitorModel READ outputPatchSrcMonitorModel CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchDstSocketModelLocal READ outputPatchDstSocketModelLocal CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchDstSocketModelZline READ outputPatchDstSocketModelZline CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchDstSocketModelPq READ outputPatchDstSocketModelPq CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchDstSocketModelUSB READ outputPatchDstSocketModelUSB CONSTANT)
    Q_PROPERTY(cIOPatchModel* outputPatchDstSocketModelIOPort READ outputPatchDstSocketModelIOPort CONSTANT)
    Q_PROPERTY(cIOPatchModel* tieLineSrcSocketModelLocal READ tieLineSrcSocketModelLocal CONSTANT)
    Q_PROPERTY(cIOPatchModel* tieLineSrcSocketModelZline READ tieLineSrcSocketModelZline CONSTANT)
    Q_PROPERTY(cIOPatchModel* tieLineSrcSocketModelUSB READ tieLineSrcSocketModelUSB CONSTANT)
    Q_PROPERTY(cIOPatchModel* tieLineSrcSocketModelIOPort READ tieLineSrcSocketModelIOPort CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioInvertDrivers READ ioInvertDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioPortInvertDrivers READ ioPortInvertDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioZlineInvertDrivers READ ioZlineInvertDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioPadDrivers READ ioPadDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioPPDrivers READ ioPPDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioGainDrivers READ ioGainDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioZlinePadDrivers READ ioZlinePadDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioZlinePPDrivers READ ioZlinePPDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioZlineGainDrivers READ ioZlineGainDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioPortPadDrivers READ ioPortPadDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioPortPPDrivers READ ioPortPPDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* ioPortGainDrivers READ ioPortGainDrivers CONSTANT)
    Q_PROPERTY(bool hasLib READ hasLib WRITE setHasLib NOTIFY hasLibChanged)
    Q_PROPERTY(int defaultPatchPage READ defaultPatchPage CONSTANT)
    Q_PROPERTY(cMenuModel* inputLocalModel READ inputLocalModel CONSTANT)
    Q_PROPERTY(cMenuModel* inputZlineModel READ inputZlineModel CONSTANT)
    Q_PROPERTY(cMenuModel* inputUSBModel READ inputUSBModel CONSTANT)
    Q_PROPERTY(cMenuModel* inputDanteModel READ inputDanteModel CONSTANT)
    Q_PROPERTY(int sigGenIndex READ sigGenIndex CONSTANT)

public:
    using tIOParamDrivers = QQmlObjectListModel<cParamDriver>;
    using eSocketType = cQtIOPatchDriver::eIOPatchSocketType;
    using eChannelType = cQtIOPatchDriver::eIOPatchChannelType;

    // Registered with Q_ENUM, so QML can use the names; defaultPatchPage returns one of these
    // values as a plain int.
    enum ePatchPage { InputPage = 0, OutputPage = 1, TieLinePage = 2 };
    Q_ENUM(ePatchPage)

    // Rows of the console's channel indexes in the output source and input destination lists.
    static constexpr int kSrcRowEntries = 244;
    // Half of kSrcRowEntries. Valid indexes are 0 to 121, while a report's UBYTE can reach 255, so
    // test an index before reading the table.
    static constexpr int kDstRowEntries = 122;
    static constexpr int kSigGenIndex = 19;

    // On the GUI thread; takes the data lock while it makes its drivers. Neither argument is owned.
    cIOPatchManager(cChannelManager* channelManager, const cBoxInfo* boxInfo, QObject* parent = nullptr);
    // Takes the data lock while it deletes the drivers; the lists follow as child objects.
    ~cIOPatchManager() override;

    // The list pointers are set once in the constructor and not changed by the rebuild, which
    // replaces rows inside the lists. This is what lets the properties be CONSTANT: a binding to
    // the list stays good and only its rows change. The manager keeps ownership.
    cIOPatchModel* inputPatchDstInputModel() const { return mInputPatchDstInputModel; }
    cIOPatchModel* inputPatchDstMixModel() const { return mInputPatchDstMixModel; }
    cIOPatchModel* inputPatchSrcModelLocal() const { return mInputPatchSrcModelLocal; }
    cIOPatchModel* inputPatchSrcModelZline() const { return mInputPatchSrcModelZline; }
    cIOPatchModel* inputPatchSrcModelUSB() const { return mInputPatchSrcModelUSB; }
    cIOPatchModel* inputPatchSrcModelIOPort() const { return mInputPatchSrcModelIOPort; }
    cIOPatchModel* outputPatchSrcInputModel() const { return mOutputPatchSrcInputModel; }
    cIOPatchModel* outputPatchSrcMixModel() const { return mOutputPatchSrcMixModel; }
    cIOPatchModel* outputPatchSrcFxModel() const { return mOutputPatchSrcFxModel; }
    cIOPatchModel* outputPatchSrcMonitorModel() const { return mOutputPatchSrcMonitorModel; }
    cIOPatchModel* outputPatchDstSocketModelLocal() const { return mOutputPatchDstSocketModelLocal; }
    cIOPatchModel* outputPatchDstSocketModelZline() const { return mOutputPatchDstSocketModelZline; }
    cIOPatchModel* outputPatchDstSocketModelPq() const { return mOutputPatchDstSocketModelPq; }
    cIOPatchModel* outputPatchDstSocketModelUSB() const { return mOutputPatchDstSocketModelUSB; }
    cIOPatchModel* outputPatchDstSocketModelIOPort() const { return mOutputPatchDstSocketModelIOPort; }
    cIOPatchModel* tieLineSrcSocketModelLocal() const { return mTieLineSrcSocketModelLocal; }
    cIOPatchModel* tieLineSrcSocketModelZline() const { return mTieLineSrcSocketModelZline; }
    cIOPatchModel* tieLineSrcSocketModelUSB() const { return mTieLineSrcSocketModelUSB; }
    cIOPatchModel* tieLineSrcSocketModelIOPort() const { return mTieLineSrcSocketModelIOPort; }
    // One list per parameter and socket kind, with the driver of socket n at position n. The
    // invert lists belong to output sockets, the pad, PP and gain lists to input sockets.
    tIOParamDrivers* ioInvertDrivers() const { return mIOInvertDrivers; }
    tIOParamDrivers* ioPortInvertDrivers() const { return mIOPortInvertDrivers; }
    tIOParamDrivers* ioZlineInvertDrivers() const { return mIOZlineInvertDrivers; }
    tIOParamDrivers* ioPadDrivers() const { return mIOPadDrivers; }
    tIOParamDrivers* ioPPDrivers() const { return mIOPPDrivers; }
    tIOParamDrivers* ioGainDrivers() const { return mIOGainDrivers; }
    tIOParamDrivers* ioZlinePadDrivers() const { return mIOZlinePadDrivers; }
    tIOParamDrivers* ioZlinePPDrivers() const { return mIOZlinePPDrivers; }
    tIOParamDrivers* ioZlineGainDrivers() const { return mIOZlineGainDrivers; }
    tIOParamDrivers* ioPortPadDrivers() const { return mIOPortPadDrivers; }
    tIOParamDrivers* ioPortPPDrivers() const { return mIOPortPPDrivers; }
    tIOParamDrivers* ioPortGainDrivers() const { return mIOPortGainDrivers; }
    bool hasLib() const { return mHasLib; }
    // Emits hasLibChanged only when the value differs.
    void setHasLib(bool hasLib);
    int defaultPatchPage() const { return InputPage; }
    cMenuModel* inputLocalModel() const { return mInputLocalModel; }
    cMenuModel* inputZlineModel() const { return mInputZlineModel; }
    cMenuModel* inputUSBModel() const { return mInputUSBModel; }
    cMenuModel* inputDanteModel() const { return mInputDanteModel; }
    int sigGenIndex() const { return kSigGenIndex; }
    // Remains owned by the manager and is deleted in its destructor. The source file also uses
    // Driver as a short name for the driver class; that works because a name in front of :: is
    // looked up among types and namespaces, not functions.
    cQtIOPatchDriver* Driver() const { return mDriver; }

    // Model rows and console socket numbers; a miss is logged and answers its input.
    int SrcSocketLookUp(eSocketType type, int row) const;
    // Maps the local and PQ kinds through their tables; for the source side only the local kind is
    // mapped.
    int DstSocketLookUp(eSocketType type, int row) const;
    // Low local numbers are returned as they are; only sockets from 48 on are searched for in the
    // table.
    int SrcSocketReverseLookUp(eSocketType type, int socket) const;
    // The way back for destinations: PQ sockets are shifted by 20, local ones from 32 on are
    // searched for. The result can still lie outside the list, so compare it with the list's Count
    // before use.
    int DstSocketReverseLookUp(eSocketType type, int socket) const;

    // The lists by kind; null for a kind the grid does not have.
    cIOPatchModel* InputSrcModel(eSocketType type) const;
    // The one look-up by socket kind that knows PQ, as PQ has outputs only.
    cIOPatchModel* OutputDstModel(eSocketType type) const;
    cIOPatchModel* OutputSrcModel(eChannelType type) const;
    cIOPatchModel* TieLineSrcModel(eSocketType type) const;
    // Has lists for inputs and mixes only; FX and monitor channels are sources in the output grid
    // and take no input patch.
    cIOPatchModel* InputDstModel(eChannelType type) const;

    // Patch requests: a touch on the cell of the current patch removes it unless forced; the row
    // changes at once and the change leaves on the driver's next tick.
    Q_INVOKABLE void setInputPatch(int x, int y, cQtIOPatchDriver::eIOPatchSocketType SocketType,
                                   cQtIOPatchDriver::eIOPatchChannelType ChannelType, bool ForceAssign = false);
    Q_INVOKABLE void setInputPatchQml(int x, int y, int SocketType, int ChannelType, bool ForceAssign = false);
    Q_INVOKABLE void setOutputPatch(int x, int y, cQtIOPatchDriver::eIOPatchSocketType SocketType,
                                    cQtIOPatchDriver::eIOPatchChannelType ChannelType, bool ForceAssign = false);
    Q_INVOKABLE void setOutputPatchQml(int x, int y, int SocketType, int ChannelType, bool ForceAssign = false);
    Q_INVOKABLE void setTieLine(int x, int y, cQtIOPatchDriver::eIOPatchSocketType DstSocketType,
                                cQtIOPatchDriver::eIOPatchSocketType SrcSocketType, bool ForceAssign = false);
    Q_INVOKABLE void setTieLineQml(int x, int y, int SocketType, int ChannelType, bool ForceAssign = false);

    // The input-source menus for the selected channel, and a choice from them.
    Q_INVOKABLE void setSelectedSourceSocket(int selectedSourceSocket);
    Q_INVOKABLE void setInputRoute(int socketIndex, int type, int index);

public slots:
    // Rebuilds the rows from the driver's patch image. It runs inside the sceneSync emission, on
    // the driver's own call, because the image is locked only for that time.
    void ConfigChannelsSlot();
    // Reports the socket now feeding a channel. A channel that has no row in the destination table
    // is logged and left alone.
    void InputSocketPatchedSlot(UBYTE ChIdx, UBYTE Socket, UBYTE IOPatchSocketType);
    // Reports the channel or monitor feed now on an output socket. bRight picks the second row of
    // a stereo channel; bAssign is not used, since an unassignment shows in ChannelType.
    void OutputSocketPatchedSlot(UBYTE ChIdx, UBYTE Socket, UBYTE SocketType, UBYTE ChannelType, bool bAssign,
                                 bool bRight);
    // Reports a socket fed directly from another socket. It changes the same destination rows as
    // the output report, so the later of the two decides what a row shows.
    void TieLinePatchedSlot(UBYTE SrcIndex, UBYTE SrcSocketType, UBYTE DstIndex, UBYTE DstSocketType, bool bAssign);
    // This and the next slot both refresh the two ports together, because the PQ list depends on
    // both of them.
    void OmniPortChangedSlot();
    void PortBPlusChangedSlot();

signals:
    // Sent towards the end of each rebuild, with the new rows in place. Rows fetched earlier from
    // the channel lists may have been replaced by then, so fetch them again.
    void configChannelsSignal();
    void hasLibChanged();

private:
    using tEntry = cQtIOPatchDriver::sIOPatchArrayEntry;
    using tArray = cQtIOPatchDriver::sIOPatchArray;
    // Below every real row, so the usual check for row < 0 catches it.
    static constexpr int kNoRow = -1;

    // Has to run before ConnectDriver, whose slots expect the lists to exist.
    void CreateModels();
    // Called with the data lock held by the constructor.
    void CreateDrivers();
    void ConnectDriver();
    // Reads the state of both ports from the socket mapper and sets the enabled rows and
    // subscripts; it doesn't touch the patches.
    void RefreshPorts();

    // Reads the source table for channel entries, so the source lists have to be filled before it
    // is used in a rebuild. ownIndex is the destination's console number: a socket such as 25, not
    // the row it is shown in.
    sQtSrcInfo SrcInfoFromPatchEntry(const tEntry& entry, int ownIndex) const;
    // The source-list row of a channel's left side, -1 (logged) when the index has none.
    int SrcRowForChannel(int channelIndex, const char* caller) const;
    // Appends the channel's row(s) to rows and notes the first row in rowTable; entry null for sources.
    template <std::size_t N>
    void AppendChannelElement(cIOPatchModel* model, QList<cIOPatchModelElement*>& rows, cChannel* channel,
                              const tEntry* entry, std::array<int, N>& rowTable);
    // withEntries is true for destinations, which get one row per channel, and false for sources,
    // where a stereo channel gets two.
    void FillChannelModel(cIOPatchModel* model, const QList<cChannel*>& channels, bool withEntries);
    // For local and PQ, where a table gives each row its socket. Its rows are made here when their
    // number differs from the table's.
    void PopulateMappedDstSocketModel(eSocketType type, const tArray& block);
    // For the kinds where row and socket number are the same. It only sets sources on rows that
    // CreateModels has made.
    void PopulateDstSocketModel(cIOPatchModel* model, const tArray& block);
    // Expects a channel that its slot has already checked, and does its own checks on the socket
    // type and the row.
    void OutputSocketPatched(UBYTE ChIdx, UBYTE Socket, UBYTE SocketType, UBYTE ChannelType, bool bRight);

    // The selected channel when it is the one named; logged otherwise.
    cAudioChannel* CheckedSelectedChannel(int channelIndex) const;
    void PopulateInputModel(int socketIndex);

    cMenuModel* mInputLocalModel;
    cMenuModel* mInputZlineModel;
    cMenuModel* mInputUSBModel;
    cMenuModel* mInputDanteModel;
    // Not owned. It may be null: the rebuild then leaves out the channel lists and the reports
    // find no channel.
    cChannelManager* const mChannelManager;
    // Made without a parent, so the destructor deletes it by hand under the data lock.
    cQtIOPatchDriver* mDriver = nullptr;

    // The lists have the manager as parent and are deleted by Qt. They stay null only until
    // CreateModels has run in the constructor.
    cIOPatchModel* mInputPatchDstInputModel = nullptr;
    cIOPatchModel* mInputPatchDstMixModel = nullptr;
    cIOPatchModel* mInputPatchSrcModelLocal = nullptr;
    cIOPatchModel* mInputPatchSrcModelZline = nullptr;
    cIOPatchModel* mInputPatchSrcModelUSB = nullptr;
    cIOPatchModel* mInputPatchSrcModelIOPort = nullptr;
    cIOPatchModel* mOutputPatchSrcInputModel = nullptr;
    cIOPatchModel* mOutputPatchSrcMixModel = nullptr;
    cIOPatchModel* mOutputPatchSrcFxModel = nullptr;
    cIOPatchModel* mOutputPatchSrcMonitorModel = nullptr;
    cIOPatchModel* mOutputPatchDstSocketModelLocal = nullptr;
    cIOPatchModel* mOutputPatchDstSocketModelZline = nullptr;
    cIOPatchModel* mOutputPatchDstSocketModelPq = nullptr;
    cIOPatchModel* mOutputPatchDstSocketModelUSB = nullptr;
    cIOPatchModel* mOutputPatchDstSocketModelIOPort = nullptr;
    cIOPatchModel* mTieLineSrcSocketModelLocal = nullptr;
    cIOPatchModel* mTieLineSrcSocketModelZline = nullptr;
    cIOPatchModel* mTieLineSrcSocketModelUSB = nullptr;
    cIOPatchModel* mTieLineSrcSocketModelIOPort = nullptr;

    // The lists are children of the manager, the drivers in them are not: the destructor empties
    // each list under the data lock.
    tIOParamDrivers* mIOInvertDrivers = nullptr;
    tIOParamDrivers* mIOPortInvertDrivers = nullptr;
    tIOParamDrivers* mIOZlineInvertDrivers = nullptr;
    tIOParamDrivers* mIOPadDrivers = nullptr;
    tIOParamDrivers* mIOPPDrivers = nullptr;
    tIOParamDrivers* mIOGainDrivers = nullptr;
    tIOParamDrivers* mIOZlinePadDrivers = nullptr;
    tIOParamDrivers* mIOZlinePPDrivers = nullptr;
    tIOParamDrivers* mIOZlineGainDrivers = nullptr;
    tIOParamDrivers* mIOPortPadDrivers = nullptr;
    tIOParamDrivers* mIOPortPPDrivers = nullptr;
    tIOParamDrivers* mIOPortGainDrivers = nullptr;

    // Not owned, and may be null; the largest surface layout is then used to find where a socket
    // search starts.
    const cBoxInfo* const mBoxInfo;
    bool mHasLib = false;
    // kNoRow for a channel without a row: a zero would name row 0's channel.
    std::array<int, kSrcRowEntries> mSrcRowForChannel{};
    // Shared by the input and the mix destinations, each counting its rows from 0. Row 3 can
    // therefore stand for an input and for a mix, and the channel's type has to tell which list is
    // meant.
    std::array<int, kDstRowEntries> mDstRowForChannel{};
    // A copy of the driver's image, replaced as a whole at each rebuild, so the rows are filled
    // from one consistent state. The report slots change rows but leave this copy as it is.
    std::unique_ptr<cQtIOPatchDriver::sIOPatchData> mPatchData;
};
