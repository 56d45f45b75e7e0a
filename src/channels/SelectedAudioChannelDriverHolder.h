// The holders of every processing block of the selected audio channel, in one object QML reaches as
// `channelManager.selected.channelDrivers`: made once, then re-bound in place on every selection.
#pragma once

#include "DriverHolder.h"

// Gives QML a single object with one property per processing block, each leading to that block's
// holder. The members start null, SetChannel fills them at the first binding, and later bindings
// reuse the same objects. A QML binding on a property therefore settles once, and the values of a
// newly selected channel arrive through the block holder itself. The cleaner is given the members'
// addresses for the release at the end.
class cAMMSideChainDriverHolder;
class cCompDriverHolder;
class cDriverCleaner;
class cFXDriverHolder;
class cGEQDriverHolder;
class cGateDriverHolder;
class cHPFDriverHolder;
class cInsertDriverHolder;
class cPEQDriverHolder;
class cPreampDriverHolder;
class cPreampModelDriverHolder;
class cRoutingSettingsDriverHolder;
// One class serves both side-chain filters, so the gate and compressor subclasses are needed only
// in the source file that creates them.
class cSCDriverHolder;

// The block holders' headers reach only the meta-object code, so this header stays light.
Q_MOC_INCLUDE("AMMSideChainDriverHolder.h")
Q_MOC_INCLUDE("CompDriverHolder.h")
Q_MOC_INCLUDE("FXDriverHolder.h")
Q_MOC_INCLUDE("GEQDriverHolder.h")
Q_MOC_INCLUDE("GateDriverHolder.h")
Q_MOC_INCLUDE("HPFDriverHolder.h")
Q_MOC_INCLUDE("InsertDriverHolder.h")
Q_MOC_INCLUDE("PEQDriverHolder.h")
Q_MOC_INCLUDE("PreampDriverHolder.h")
Q_MOC_INCLUDE("PreampModelDriverHolder.h")
Q_MOC_INCLUDE("RoutingSettingsDriverHolder.h")
Q_MOC_INCLUDE("SCDriverHolder.h")

class cSelectedAudioChannelDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cPreampDriverHolder* preampDriverHolder READ preampDriverHolder NOTIFY preampDriverHolderChanged)
    Q_PROPERTY(cCompDriverHolder* compDriverHolder READ compDriverHolder NOTIFY compDriverHolderChanged)
    Q_PROPERTY(cGateDriverHolder* gateDriverHolder READ gateDriverHolder NOTIFY gateDriverHolderChanged)
    Q_PROPERTY(cGEQDriverHolder* geqDriverHolder READ geqDriverHolder NOTIFY geqDriverHolderChanged)
    Q_PROPERTY(cPEQDriverHolder* peqDriverHolder READ peqDriverHolder NOTIFY peqDriverHolderChanged)
    Q_PROPERTY(cHPFDriverHolder* hpfDriverHolder READ hpfDriverHolder NOTIFY hpfDriverHolderChanged)
    Q_PROPERTY(cSCDriverHolder* scGateDriverHolder READ scGateDriverHolder NOTIFY scGateDriverHolderChanged)
    Q_PROPERTY(cSCDriverHolder* scCompDriverHolder READ scCompDriverHolder NOTIFY scCompDriverHolderChanged)
    Q_PROPERTY(cAMMSideChainDriverHolder* ammSideChainDriverHolder READ ammSideChainDriverHolder NOTIFY
                   ammSideChainDriverHolderChanged)
    Q_PROPERTY(cInsertDriverHolder* insertDriverHolder READ insertDriverHolder NOTIFY insertDriverHolderChanged)
    Q_PROPERTY(cFXDriverHolder* fxDriverHolder READ fxDriverHolder NOTIFY fxDriverHolderChanged)
    Q_PROPERTY(cPreampModelDriverHolder* preampModelDriverHolder READ preampModelDriverHolder NOTIFY
                   preampModelDriverHolderChanged)
    Q_PROPERTY(cRoutingSettingsDriverHolder* routingSettingsDriverHolder READ routingSettingsDriverHolder NOTIFY
                   routingSettingsDriverHolderChanged)

public:
    // The caller holds the data lock; binds at once.
    cSelectedAudioChannelDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while every block holder is announced empty and deleted.
    ~cSelectedAudioChannelDriverHolder() override;

    // Takes no lock itself: like the constructor, it expects the caller to hold the data lock, as
    // cSelectionManager does around its calls. Null and non-audio channels are ignored.
    void SetChannel(cAudioChannel* Channel) override;
    // The audio channel of the last binding.
    cAudioChannel* BoundChannel() const { return mChannel; }

    // These getters return null before a block's first binding, so callers have to allow for it.
    // The holders stay owned by this object.
    cPreampDriverHolder* preampDriverHolder() const { return mPreampDriverHolder; }
    cCompDriverHolder* compDriverHolder() const { return mCompDriverHolder; }
    cGateDriverHolder* gateDriverHolder() const { return mGateDriverHolder; }
    cGEQDriverHolder* geqDriverHolder() const { return mGeqDriverHolder; }
    cPEQDriverHolder* peqDriverHolder() const { return mPeqDriverHolder; }
    cHPFDriverHolder* hpfDriverHolder() const { return mHpfDriverHolder; }
    // Returns the base type; that this one filters the gate's side chain comes from the ids passed
    // in SetChannel.
    cSCDriverHolder* scGateDriverHolder() const { return mScGateDriverHolder; }
    cSCDriverHolder* scCompDriverHolder() const { return mScCompDriverHolder; }
    cAMMSideChainDriverHolder* ammSideChainDriverHolder() const { return mAmmSideChainDriverHolder; }
    cInsertDriverHolder* insertDriverHolder() const { return mInsertDriverHolder; }
    cFXDriverHolder* fxDriverHolder() const { return mFxDriverHolder; }
    cPreampModelDriverHolder* preampModelDriverHolder() const { return mPreampModelDriverHolder; }
    cRoutingSettingsDriverHolder* routingSettingsDriverHolder() const { return mRoutingSettingsDriverHolder; }

signals:
    // BindBlock emits each block's signal once, when its holder is made. It takes the signal as a
    // pointer to a member without arguments, so a signal with a parameter would not fit there.
    void preampDriverHolderChanged();
    void compDriverHolderChanged();
    void gateDriverHolderChanged();
    void geqDriverHolderChanged();
    void peqDriverHolderChanged();
    void hpfDriverHolderChanged();
    void scGateDriverHolderChanged();
    void scCompDriverHolderChanged();
    void ammSideChainDriverHolderChanged();
    void insertDriverHolderChanged();
    void fxDriverHolderChanged();
    void preampModelDriverHolderChanged();
    void routingSettingsDriverHolderChanged();

private:
    // Re-binds an existing block holder, or makes it with Make(), hands it to the cleaner and announces it.
    template <class T, class Make>
    void BindBlock(T*& member, void (cSelectedAudioChannelDriverHolder::*notify)(), cAudioChannel* channel, Make make);

    // Holds the addresses of the pointers below, not just their values, so those pointers must
    // stay plain members. In a container that reallocates, the addresses would go stale.
    cDriverCleaner* mCleaner;
    // Not owned. Stays null if the first channel offered was not an audio channel.
    cAudioChannel* mChannel = nullptr;
    // The null initialisers matter: BindBlock takes null as "not made yet", and an uninitialised
    // pointer would send the first binding to SetChannel on a holder that does not exist.
    cPreampDriverHolder* mPreampDriverHolder = nullptr;
    cCompDriverHolder* mCompDriverHolder = nullptr;
    cGateDriverHolder* mGateDriverHolder = nullptr;
    cGEQDriverHolder* mGeqDriverHolder = nullptr;
    cPEQDriverHolder* mPeqDriverHolder = nullptr;
    cHPFDriverHolder* mHpfDriverHolder = nullptr;
    // Two separate objects of one base type. Mixing them up would compile, yet make one block's
    // screen edit the other block's filter.
    cSCDriverHolder* mScGateDriverHolder = nullptr;
    cSCDriverHolder* mScCompDriverHolder = nullptr;
    cAMMSideChainDriverHolder* mAmmSideChainDriverHolder = nullptr;
    cInsertDriverHolder* mInsertDriverHolder = nullptr;
    cFXDriverHolder* mFxDriverHolder = nullptr;
    cPreampModelDriverHolder* mPreampModelDriverHolder = nullptr;
    // A further block needs the same set of parts as this one: a null member, a getter, a signal,
    // a property, its moc include and a BindBlock call in SetChannel.
    cRoutingSettingsDriverHolder* mRoutingSettingsDriverHolder = nullptr;
};
