// The gang editor behind the ganging setup screen: an editable copy of one of the console's eight
// gangs (follow settings and up to twelve member inputs) with apply and cancel, the input strips that
// can be dragged into it, and which gangs have members.
#pragma once

#include "ChannelDragManagerInterface.h"
#include "RvDriverBase.h"

#include <QList>

#include <cstdint>

class cChannel;
class cChannelDragWrapper;
class cChannelManager;
class cMenuModel;
class cQtGangSettingsDriver;
template <class T> class QQmlObjectListModel;

Q_MOC_INCLUDE("Channel.h")
Q_MOC_INCLUDE("ChannelDragWrapper.h")
Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("QQmlObjectListModel.h")

class cQtGangManager : public cChannelDragManagerInterface, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(UBYTE gangIndex READ gangIndex WRITE setGangIndex NOTIFY gangIndexChanged)
    Q_PROPERTY(QList<bool> gangPopulated READ gangPopulated NOTIFY gangPopulatedChanged)
    Q_PROPERTY(cMenuModel* gangSettingsModel READ gangSettingsModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* gangMemberModel READ gangMemberModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannelDragWrapper>* sourceChannels READ sourceChannels CONSTANT)
    Q_PROPERTY(bool isDirty READ isDirty NOTIFY isDirtyChanged)
    Q_PROPERTY(bool isFull READ isFull NOTIFY isFullChanged)

public:
    static constexpr int kNumGangs = 8;
    static constexpr int kNumGangSettings = 12;

    // Callers hold the data lock. The channel manager is not owned and outlives the editor.
    cQtGangManager(cChannelManager* ChannelManager, eCMNetObjectScanStyle ScanStyle, QObject* parent = nullptr);
    ~cQtGangManager() override;

    UBYTE gangIndex() const { return mGangIndex; }
    // Another gang (0 to 7) drops unapplied edits and loads that gang; other values are ignored.
    void setGangIndex(UBYTE GangIndex);
    QList<bool> gangPopulated() const { return mGangPopulated; }
    cMenuModel* gangSettingsModel() const { return mGangSettingsModel; }
    QQmlObjectListModel<cChannel>* gangMemberModel() const { return mGangMemberModel; }
    QQmlObjectListModel<cChannelDragWrapper>* sourceChannels() const { return mSourceChannels; }
    bool isDirty() const;
    bool isFull() const;

    // Index 0 to 11, the follow setting of that bit; others are ignored.
    Q_INVOKABLE void setGangSetting(UBYTE Index, bool Setting);
    // Appends an input strip to the members (the place is not used); a full gang or a channel that
    // is no input strip changes nothing.
    void addChannel(UBYTE Index, UBYTE ChannelIndex, UBYTE BankIndex = 0) override;
    // Removes the member at ListIndex of the member model; a spacer place changes nothing.
    void removeChannel(UBYTE ListIndex, UBYTE BankIndex = 0) override;
    Q_INVOKABLE void apply();
    Q_INVOKABLE void cancel();

    const char* GetClassName() const override { return "cQtGangManager"; }
    cQtGangSettingsDriver* SettingsDriver() const { return mDriver; }

public slots:
    void UpdateInputChannelsSlot();
    void GangSettingsInvalidSlot(UBYTE GangIndex, ULONG GangSettings, std::uint64_t Members);
    void ScanNVDataForActiveMembers();

signals:
    void gangIndexChanged();
    void isDirtyChanged();
    void updateInputChannels();
    void isFullChanged();
    void gangPopulatedChanged();

private:
    void RebuildMemberModel();
    void SetSettingItems(ULONG Settings);
    void SetSourceInUse(UBYTE ChannelIndex, bool InUse);
    void AnnounceEdit();

    UBYTE mGangIndex = 0;
    ULONG mWorkingSettings = 0;
    ULONG mAppliedSettings = 0;
    QList<bool> mGangPopulated;
    cQtGangSettingsDriver* mDriver = nullptr;
    cChannelManager* mChannelManager;
    cMenuModel* mGangSettingsModel = nullptr;
    QList<UBYTE> mWorkingMembers;
    QList<UBYTE> mAppliedMembers;
    QQmlObjectListModel<cChannel>* mGangMemberModel = nullptr;
    QQmlObjectListModel<cChannelDragWrapper>* mSourceChannels = nullptr;
};
