// The automatic mic mixer as the screens see it: 48 slots shown as one AMM of 48 or two of 24, the input
// each slot holds as the console reports it, the count, bypass and follow-fader drivers, and the drops
// that send assignments to the console.
#pragma once

#include "ChannelDragManagerInterface.h"

#include <array>

class cAmmChannel;
class cChannel;
class cChannelManager;
class cParamDriver;
class cQtAmmAssignDriver;
template <class T> class QQmlObjectListModel;

Q_MOC_INCLUDE("AmmChannel.h")
Q_MOC_INCLUDE("Channel.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QQmlObjectListModel.h")

class cQtAmmManager : public cChannelDragManagerInterface
{
    Q_OBJECT
    Q_PROPERTY(int ammCount READ ammCount WRITE setAmmCount NOTIFY ammCountChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* amm1ChannelModel READ amm1ChannelModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* amm2ChannelModel READ amm2ChannelModel CONSTANT)
    Q_PROPERTY(cParamDriver* amm1BypassDriver READ amm1BypassDriver NOTIFY amm1BypassDriverChanged)
    Q_PROPERTY(cParamDriver* amm2BypassDriver READ amm2BypassDriver NOTIFY amm2BypassDriverChanged)
    Q_PROPERTY(cParamDriver* ammFollowFaderDriver READ ammFollowFaderDriver NOTIFY ammFollowFaderDriverChanged)

public:
    static constexpr int kNumSlots = 48;
    static constexpr int kSlotsPerAmm = 24;
    static constexpr UBYTE kNoAmm = 255;

    // The channel manager is not owned and outlives the manager; it may be null (no console system).
    explicit cQtAmmManager(cChannelManager* ChannelManager, QObject* parent = nullptr);
    // The drivers go under the data lock; the slots and lists go with the manager.
    ~cQtAmmManager() override;

    int ammCount() const;
    // Sent at the count driver's next tick; the value it already has sends nothing.
    void setAmmCount(int Count);
    QQmlObjectListModel<cChannel>* amm1ChannelModel() const { return mAmm1ChannelModel; }
    QQmlObjectListModel<cChannel>* amm2ChannelModel() const { return mAmm2ChannelModel; }
    cParamDriver* amm1BypassDriver() const { return mAmm1BypassDriver; }
    cParamDriver* amm2BypassDriver() const { return mAmm2BypassDriver; }
    cParamDriver* ammFollowFaderDriver() const { return mAmmFollowFaderDriver; }
    cQtAmmAssignDriver* AssignDriver() const { return mAssignDriver; }

    // The slot of an AMM channel of one AMM (0 the first, any other the second), modulo 256.
    static int SlotOf(UBYTE AmmChannel, UBYTE AmmNumber);

    // Null, with a log, from 48 up.
    Q_INVOKABLE cAmmChannel* getAmmChannel(UBYTE AmmChannel);
    // The drop of an input onto a slot: the slot is made active at 0 dB and the assignment queued; the
    // lists follow only when the console (or the offline recipient) confirms it.
    void addChannel(UBYTE AmmChannel, UBYTE ChannelIndex, UBYTE AmmNumber = 0) override;
    void removeChannel(UBYTE AmmChannel, UBYTE AmmNumber = 0) override;
    // Queues the unassignment of every slot of that AMM.
    Q_INVOKABLE void clearAMMs(UBYTE AmmNumber);
    // AmmChannel is a slot as an input's ammIndex keeps it (255: in no AMM, which gives null).
    Q_INVOKABLE cParamDriver* getAmmBypassDriver(UBYTE AmmChannel);

public slots:
    // Both lists rebuilt from the assignment driver's copy.
    void AssignResetSlot(int AmmCount);
    void AssignSlot(int AmmChannel, int InputChannel);
    void UnassignSlot(int AmmChannel);

signals:
    void ammCountChanged();
    void amm1BypassDriverChanged();
    void amm2BypassDriverChanged();
    void ammFollowFaderDriverChanged();

private:
    // The slot in a list row for that AMM channel, or null.
    cAmmChannel* ListedSlot(int AmmChannel) const;
    // False, with the out-of-range log naming the operation, for a slot of 48 or more.
    static bool IsValidSlot(int Slot, const char* Operation);
    void CollectSlots(int First, int Last, const UBYTE* Assignments, QQmlObjectListModel<cChannel>* List);

    cChannelManager* mChannelManager;
    std::array<cAmmChannel*, kNumSlots> mSlots{};
    QQmlObjectListModel<cChannel>* mAmm1ChannelModel = nullptr;
    QQmlObjectListModel<cChannel>* mAmm2ChannelModel = nullptr;
    cQtAmmAssignDriver* mAssignDriver = nullptr;
    cParamDriver* mAmmCountDriver = nullptr;
    cParamDriver* mAmm1BypassDriver = nullptr;
    cParamDriver* mAmm2BypassDriver = nullptr;
    cParamDriver* mAmmFollowFaderDriver = nullptr;
};
