// One channel's DCA or mute-group memberships as one number for QML: single bits set or cleared from
// the screens are sent one message per changed bit; console changes cross to the GUI thread queued.
#pragma once

#include "RegistryDest.h"
#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>

class cRecipientBase;

class cQtMuteGroupBfAssignDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value NOTIFY valueChanged)

public:
    // Groups every model has, when the model gives no count of its own.
    static constexpr int kDefaultGroupCount = 8;
    // The console's membership word.
    static constexpr int kFieldBits = 32;
    // Bytes of a sent bit: byte 4 the group, byte 5 member or not.
    static constexpr std::size_t kGroupByte = 4;
    static constexpr std::size_t kMemberByte = 5;

    // Callers hold the data lock: the driver subscribes and reads the mirror. ExtraSubscriptions adds
    // the paste notices of the model's DCAs (the DCA driver).
    cQtMuteGroupBfAssignDriver(UBYTE Param, eRegistryDest Dest, UBYTE Channel, bool ExtraSubscriptions);
    ~cQtMuteGroupBfAssignDriver() override;

    const char* GetClassName() const override { return "cQtMuteGroupBfAssignDriver"; }

    UWORD value() const { return static_cast<UWORD>(mGuiValue & 0xFFFF); }
    // GUI thread: shown at once, sent at the next tick.
    Q_INVOKABLE void setAssignState(bool State, UBYTE GroupIndex);

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

public slots:
    // GUI thread: the console's field replaces both copies; false when nothing changed.
    bool setInternalBfAssign(ULONG BfAssign, bool firstTime);

signals:
    void valueChanged();
    void internalBfAssignChanged(ULONG BfAssign, bool firstTime);

private:
    // Callers hold the data lock.
    ULONG MirrorValue() const;
    static int GroupCount(int layoutByte);
    void StoreShared(ULONG value);

    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    cRecipientBase* mRecipient; // not owned
    ULONG mGuiValue = 0;        // GUI thread only
    QMutex mMutex;
    ULONG mSharedValue = 0; // under mMutex
};
