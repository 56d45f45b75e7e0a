// Every channel object of the largest console model, built once: one list per channel type, the
// configured lists of the connected model and mixer configuration, lookups by console channel index,
// the FX strips' visibility and the mute bit fields.
#pragma once

#include "Channel.h"
#include "KXTypes.h"
#include "NVCommon.h"

#include <QList>
#include <QObject>

// Holds the console's channel objects in list models that QML reads as properties and C++ reads
// through the getters behind them. Construction fills the full lists, which then stay in place,
// while the public slots react to configuration and routing changes. The configured lists have
// change signals because the set of channels they describe depends on the connected model and its
// setup. Lookups turn a number, a type or a layer entry into one of the existing objects, so
// callers share channels rather than create them.
class cAudioChannel;
class cBoxInfo;
class cChannelConfigDriver;
class cMainLRChannel;
class cQtMuteAssertBitField;
class cQtRoutingTypeDriver;
class cSelectionManager;
// The declaration is enough for the pointers used below; code that looks inside a list has to
// include the template's own header.
template <class T> class QQmlObjectListModel;

// These includes go into the generated moc source, where Qt needs the full types behind the
// pointer properties. Code that includes this header still gets only the forward declarations,
// which keeps its build dependencies small.
Q_MOC_INCLUDE("MixChannel.h")
Q_MOC_INCLUDE("QQmlObjectListModel.h")
Q_MOC_INCLUDE("QtMuteAssertBitField.h")
Q_MOC_INCLUDE("SelectionManager.h")

class cChannelManager : public QObject
{
    Q_OBJECT
    using tList = QQmlObjectListModel<cChannel>;

    // CONSTANT promises QML that the getter returns the same pointer for the life of the manager,
    // so bindings do not watch for a replacement. It covers the pointer only, not the state of the
    // object behind it. A property whose pointer can be replaced needs a NOTIFY signal instead, or
    // its bindings would stay on the old object.
    Q_PROPERTY(cSelectionManager* selected READ selected CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredInputChannels READ configuredInputChannels NOTIFY
                   configuredInputChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredMixChannels READ configuredMixChannels NOTIFY
                   configuredMixChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredAuxChannels READ configuredAuxChannels NOTIFY
                   configuredAuxChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredGroupChannels READ configuredGroupChannels NOTIFY
                   configuredGroupChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredAuxGroupChannels READ configuredAuxGroupChannels NOTIFY
                   configuredAuxGroupChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mixButtonChannels READ mixButtonChannels NOTIFY mixButtonChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredSoftKeyChannels READ configuredSoftKeyChannels NOTIFY
                   configuredSoftKeyChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredSoftRotaryChannels READ configuredSoftRotaryChannels NOTIFY
                   configuredSoftRotaryChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredAllSoftKeyChannels READ configuredAllSoftKeyChannels NOTIFY
                   configuredAllSoftKeyChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* muteGroupOrDCAEligibleChannels READ muteGroupOrDCAEligibleChannels NOTIFY
                   muteGroupOrDCAEligibleChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mainLRChannels READ mainLRChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredMatrixChannels READ configuredMatrixChannels NOTIFY
                   configuredMatrixChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* inputChannels READ inputChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mixChannels READ mixChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* groupChannels READ groupChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* matrixChannels READ matrixChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxChannels READ fxChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxSends READ fxSends CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxReturns READ fxReturns CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* duvSends READ duvSends CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* duvReturns READ duvReturns CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxAllSends READ fxAllSends CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxAllReturns READ fxAllReturns CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* dcaChannels READ dcaChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* muteGroupChannels READ muteGroupChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* muteGroupArrayChannels READ muteGroupArrayChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* allMuteGroupChannels READ allMuteGroupChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* softKeyChannels READ softKeyChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* softKeyArrayChannels READ softKeyArrayChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* allSoftKeyChannels READ allSoftKeyChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* midiChannels READ midiChannels CONSTANT)
    Q_PROPERTY(cQtMuteAssertBitField* muteGroupAssertBitField READ muteGroupAssertBitField NOTIFY
                   muteGroupAssertBitFieldChanged)
    Q_PROPERTY(
        cQtMuteAssertBitField* dcaGroupAssertBitField READ dcaGroupAssertBitField NOTIFY dcaGroupAssertBitFieldChanged)
    Q_PROPERTY(cMainLRChannel* mainLRChannel READ mainLRChannel NOTIFY mainLRChannelChanged)
    Q_PROPERTY(cChannel* spacerChannel READ spacerChannel NOTIFY spacerChannelChanged)
    Q_PROPERTY(cAudioChannel* unusedChannel READ unusedChannel CONSTANT)

public:
    // Built on the GUI thread; takes the data lock around every driver it makes. The box information
    // is not owned and outlives the manager. The follow settings go to the selection manager, which
    // ends the construction with main LR selected.
    cChannelManager(const cBoxInfo* boxInfo, QObject* parent = nullptr, QObject* followChannelSetting = nullptr,
                    QObject* followMixSetting = nullptr);
    // Runs also when a QObject parent deletes the manager through its base pointer. The members
    // are raw pointers and release nothing by themselves.
    ~cChannelManager() override;

    cSelectionManager* selected() const { return mSelected; }
    // The tList alias is private to the class, so outside code holds the result with auto or
    // spells out QQmlObjectListModel<cChannel>*. The properties spell the type out as well, and
    // both forms name the same type.
    tList* configuredInputChannels() const { return mConfiguredInputChannels; }
    tList* configuredMixChannels() const { return mConfiguredMixChannels; }
    tList* configuredAuxChannels() const { return mConfiguredAuxChannels; }
    tList* configuredGroupChannels() const { return mConfiguredGroupChannels; }
    tList* configuredAuxGroupChannels() const { return mConfiguredAuxGroupChannels; }
    tList* mixButtonChannels() const { return mMixButtonChannels; }
    tList* configuredSoftKeyChannels() const { return mConfiguredSoftKeyChannels; }
    tList* configuredSoftRotaryChannels() const { return mConfiguredSoftRotaryChannels; }
    tList* configuredAllSoftKeyChannels() const { return mConfiguredAllSoftKeyChannels; }
    tList* muteGroupOrDCAEligibleChannels() const { return mMuteGroupOrDCAEligibleChannels; }
    tList* mainLRChannels() const { return mMainLRChannels; }
    tList* configuredMatrixChannels() const { return mConfiguredMatrixChannels; }
    tList* inputChannels() const { return mInputChannels; }
    tList* mixChannels() const { return mMixChannels; }
    tList* groupChannels() const { return mGroupChannels; }
    tList* matrixChannels() const { return mMatrixChannels; }
    tList* fxChannels() const { return mFxChannels; }
    tList* fxSends() const { return mFxSends; }
    tList* fxReturns() const { return mFxReturns; }
    tList* duvSends() const { return mDuvSends; }
    tList* duvReturns() const { return mDuvReturns; }
    tList* fxAllSends() const { return mFxAllSends; }
    tList* fxAllReturns() const { return mFxAllReturns; }
    tList* dcaChannels() const { return mDcaChannels; }
    tList* muteGroupChannels() const { return mMuteGroupChannels; }
    tList* muteGroupArrayChannels() const { return mMuteGroupArrayChannels; }
    tList* allMuteGroupChannels() const { return mAllMuteGroupChannels; }
    tList* softKeyChannels() const { return mSoftKeyChannels; }
    // No property stands behind this getter, so it serves C++ callers; QML has
    // configuredSoftRotaryChannels.
    tList* softRotaryChannels() const { return mSoftRotaryChannels; }
    tList* softKeyArrayChannels() const { return mSoftKeyArrayChannels; }
    tList* allSoftKeyChannels() const { return mAllSoftKeyChannels; }
    tList* midiChannels() const { return mMidiChannels; }
    cQtMuteAssertBitField* muteGroupAssertBitField() const { return mMuteGroupAssertBitField; }
    cQtMuteAssertBitField* dcaGroupAssertBitField() const { return mDcaGroupAssertBitField; }
    // Returns the derived type, so callers reach the main LR members without casting an entry of
    // mainLRChannels.
    cMainLRChannel* mainLRChannel() const { return mMainLRChannel; }
    cChannel* spacerChannel() const { return mSpacerChannel; }
    cAudioChannel* unusedChannel() const { return mUnusedChannel; }
    // For C++ callers only, as it is neither a property nor invokable.
    cChannelConfigDriver* channelConfigDriver() const { return mChannelConfigDriver; }

    // Unknown types are logged and answer the empty list.
    Q_INVOKABLE QQmlObjectListModel<cChannel>* configuredChannelsForUIChannelType(cChannel::eUIChannelType ChannelType);
    // A fixed number that does not depend on the connected model, so it needs no change signal.
    Q_INVOKABLE UWORD channelColorCount() const { return 9; }
    // The largest value a UBYTE can hold, which leaves 0 to 254 free for real indexes.
    Q_INVOKABLE UBYTE invalidChannel() const { return 255; }
    // Mix positions count from channel index 72: 72 gives 0 and 75 gives 3. There is no range
    // check, and the cast wraps a negative result: 71 gives 255, the same value as invalidChannel,
    // but 70 gives 254. The caller therefore has to make sure that Ch is at least 72, since
    // comparing the result with invalidChannel does not catch every lower index.
    Q_INVOKABLE UBYTE chToMix(UBYTE Ch) const { return static_cast<UBYTE>(Ch - 72); }

    // Number is a console channel index for the audio types and a position for the others.
    cChannel* GetChannel(int Number, cChannel::eUIChannelType Type) const;
    // The const protects the manager's own pointers, not the list: a caller can still change what
    // the returned list contains, and everyone else using that list sees it.
    tList* GetChannelList(cChannel::eUIChannelType Type) const;
    // Null for an index without an audio channel (55, 106 …).
    cAudioChannel* GetAudioChannelForDeskChannel(UBYTE Index) const;
    // A console layer entry: 1 audio channel by index, 2 DCA, 3 MIDI strip; the spacer otherwise.
    cChannel* GetChannelForStripEntry(UBYTE Code, UBYTE Index) const;
    // Static, so it works from the type number alone and can be called without a manager.
    static UBYTE StripTypeCode(int Type);
    // Also static: the key comes from the channel passed in, not from its place in one of this
    // manager's lists.
    static int GetChannelKey(const cChannel* Channel);
    // The caller holds no lock; it is taken here.
    void UpdateSelectedMix(cAudioChannel* Mix);

public slots:
    void ConfigureChannels(UBYTE NVUpdateType);
    void NoConfigChangeSlot(UBYTE NVUpdateType);
    // This slot and the next have the same signature, so connecting a routing driver to the wrong
    // one compiles without complaint. Both routings arrive as copies, so the slot does not depend
    // on the sender keeping its data.
    void UpdateFxRtnStripVisible(sNVRouting Src, sNVRouting Dst);
    void UpdateFxSndStripVisible(sNVRouting Src, sNVRouting Dst);

signals:
    // Signals named in a NOTIFY entry carry no value; a binding reacts by calling the getter
    // again. moc matches them by name, so renaming one means changing its property too.
    void configuredInputChannelsChanged();
    void configuredMixChannelsChanged();
    void configuredAuxChannelsChanged();
    void configuredGroupChannelsChanged();
    void mixButtonChannelsChanged();
    void configuredSoftKeyChannelsChanged();
    void configuredSoftRotaryChannelsChanged();
    void configuredAllSoftKeyChannelsChanged();
    void configuredMatrixChannelsChanged();
    void configuredAuxGroupChannelsChanged();
    void muteGroupOrDCAEligibleChannelsChanged();
    void mainLRChannelChanged();
    void spacerChannelChanged();
    void muteGroupAssertBitFieldChanged();
    void dcaGroupAssertBitFieldChanged();
    // From here on the signals belong to no property, so receivers have to connect to them
    // explicitly.
    void mixerConfigChanged();
    void recalledSignal(UBYTE NVUpdateType);
    void routingTypeSinkChDAttenFinished();
    void routingTypeSinkFxLeftFinished();

private:
    // The member is a reference to the pointer, so the call can set the class's own field rather
    // than a local copy. Only the declaration is here, so the template's definition has to be
    // visible wherever it is used.
    template <class Factory> void FillChannelList(tList*& member, int count, Factory factory);
    void CreateChannels();
    // The members pointer is passed by value and must already point to a built list, whereas
    // arrays is a reference that the call can set. Filling the member list therefore comes first.
    void BuildArrays(tList* members, tList*& arrays, cChannel::eUIChannelType type, const QString& longName,
                     const QString& shortName);
    void ConfigureSoftKeyChannels();
    void ConfigureSoftRotaryChannels();
    // Every audio channel's sends holder and every matrix's sources holder, once.
    void CreateSendHolders();
    // The current source of every covered destination, as if each had just changed.
    void SyncFxStripVisibility();
    tList* NewList();

    // The null defaults mean that a getter called during construction, before its field is set,
    // returns null rather than an indeterminate pointer.
    cSelectionManager* mSelected = nullptr;
    cChannelConfigDriver* mChannelConfigDriver = nullptr;
    // Two separate drivers of one type, with no getter for either, so they stay internal to the
    // manager.
    cQtRoutingTypeDriver* mFxReturnRoutingDriver = nullptr;
    cQtRoutingTypeDriver* mFxUnitRoutingDriver = nullptr;
    // The configured lists refer to channels that the full lists hold too, as each channel is
    // built once. Taking a channel out of a configured list must not destroy it.
    tList* mConfiguredInputChannels = nullptr;
    tList* mConfiguredMixChannels = nullptr;
    tList* mConfiguredAuxChannels = nullptr;
    tList* mConfiguredGroupChannels = nullptr;
    tList* mConfiguredAuxGroupChannels = nullptr;
    tList* mMixButtonChannels = nullptr;
    tList* mConfiguredSoftKeyChannels = nullptr;
    tList* mConfiguredSoftRotaryChannels = nullptr;
    tList* mConfiguredAllSoftKeyChannels = nullptr;
    tList* mMuteGroupOrDCAEligibleChannels = nullptr;
    tList* mMainLRChannels = nullptr;
    tList* mConfiguredMatrixChannels = nullptr;
    // From here the lists are sized for the largest model, so their length does not tell how many
    // channels the connected console has.
    tList* mInputChannels = nullptr;
    tList* mMixChannels = nullptr;
    tList* mGroupChannels = nullptr;
    tList* mMatrixChannels = nullptr;
    tList* mFxChannels = nullptr;
    tList* mFxSends = nullptr;
    tList* mFxReturns = nullptr;
    tList* mDuvSends = nullptr;
    tList* mDuvReturns = nullptr;
    tList* mFxAllSends = nullptr;
    tList* mFxAllReturns = nullptr;
    tList* mDcaChannels = nullptr;
    tList* mMuteGroupChannels = nullptr;
    tList* mMuteGroupArrayChannels = nullptr;
    tList* mAllMuteGroupChannels = nullptr;
    tList* mSoftKeyChannels = nullptr;
    tList* mSoftRotaryChannels = nullptr;
    tList* mSoftKeyArrayChannels = nullptr;
    tList* mAllSoftKeyChannels = nullptr;
    tList* mMidiChannels = nullptr;
    // One shared object answers every unknown type, which spares callers a null check. It has to
    // stay empty: an entry added through one caller would show up for all such types.
    tList* mEmptyList = nullptr;
    // The two bit fields share a type but have their own signals, so swapping them would compile
    // and still report the wrong group.
    cQtMuteAssertBitField* mMuteGroupAssertBitField = nullptr;
    cQtMuteAssertBitField* mDcaGroupAssertBitField = nullptr;
    cMainLRChannel* mMainLRChannel = nullptr;
    // A single object stands for every strip entry without a channel, so several strips can hold
    // this same pointer and it cannot identify a strip.
    cChannel* mSpacerChannel = nullptr;
    cAudioChannel* mUnusedChannel = nullptr;
    // The only field without a default, so the constructor has to set it. The manager can read the
    // box information through it but not change it.
    const cBoxInfo* mBoxInfo;
};
