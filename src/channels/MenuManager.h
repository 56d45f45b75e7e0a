// The navigation state the main screens share: the page shown, where the processing bar sits, the
// processing tabs of the selected channel and the tab chosen, remembered per group of channel types.
#pragma once

#include "ProcessingType.h"

#include <QObject>
#include <QString>

#include <array>
#include <map>

class cChannel;
template <class T> class QQmlObjectListModel;

Q_MOC_INCLUDE("Channel.h")
Q_MOC_INCLUDE("QQmlObjectListModel.h")

class cMenuManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cProcessingType>* processingTypeList READ processingTypeList NOTIFY
                   processingTypeListChanged)
    Q_PROPERTY(int selectedProcessingIndex READ selectedProcessingIndex WRITE setSelectedProcessingIndex NOTIFY
                   selectedProcessingIndexChanged)
    Q_PROPERTY(ePageType selectedPage READ selectedPage WRITE setSelectedPage NOTIFY selectedPageChanged)
    Q_PROPERTY(QString barPosition READ barPosition WRITE setBarPosition NOTIFY barPositionChanged)
    Q_PROPERTY(QObject* editorSettings READ editorSettings CONSTANT)

public:
    enum ePageType {
        Processing = 0,
        Routing = 1,
        Meters = 2,
        Fx = 3,
        Scenes = 4,
        Setup = 5,
        Utility = 6,
        IOPatch = 7,
        DevPage = 8,
    };
    Q_ENUM(ePageType)

    // The editor settings live with the application's settings; the manager adopts them as its child.
    explicit cMenuManager(QObject* editorSettings, QObject* parent = nullptr);

    QQmlObjectListModel<cProcessingType>* processingTypeList() const { return mProcessingTypeList; }
    int selectedProcessingIndex() const { return mSelectedProcessingIndex; }
    void setSelectedProcessingIndex(int index);
    ePageType selectedPage() const { return mSelectedPage; }
    void setSelectedPage(ePageType page);
    QString barPosition() const { return mBarPosition; }
    void setBarPosition(const QString& position);
    QObject* editorSettings() const { return mEditorSettings; }

    // Rebuilds the tabs for a newly selected channel (none: no tabs) and shows the tab last used on its
    // group; an unchanged channel type and offline flag keep everything as it is.
    void UpdateForSelectedChannel(cChannel* channel, bool offline);
    // The position of the tab with that id, -1 when the selected channel does not offer it.
    Q_INVOKABLE int getProcessingTypeIndex(cProcessingType::eProcessingTypeId typeId) const;
    // Shows the tab with that id when it is offered; false, changing nothing, otherwise.
    bool SelectProcessingType(int typeId);
    // Connection clean-up: back to the processing page, nothing remembered.
    void Reset();

    // The group whose last tab is remembered, by channel type.
    static int ProcessingGroup(int channelType);

public slots:
    // The channel tab's text for the channel's type.
    void SetProcessingTypeChannelName(cChannel* channel);

signals:
    void selectedPageChanged();
    void barPositionChanged();
    void processingTypeListChanged();
    void selectedProcessingIndexChanged();
    void forceRefreshSelectedProcessingIndexSignal();

private:
    void RememberShownTab();
    // Changes the list in place, so that tabs which stay are never removed and re-added.
    void SyncProcessingTypeList(const QList<int>& wantedIds);
    void RestoreTab(int group);

    std::array<cProcessingType*, cProcessingType::kTypeCount> mAllProcessingTypes{};
    QQmlObjectListModel<cProcessingType>* mProcessingTypeList;
    int mSelectedProcessingIndex = 0;
    ePageType mSelectedPage = Processing;
    QString mBarPosition = QStringLiteral("middle");
    QObject* mEditorSettings;
    int mLastChannelType = -1;
    bool mLastOffline = true;
    std::map<int, int> mTabMemory; // group -> type id
};
