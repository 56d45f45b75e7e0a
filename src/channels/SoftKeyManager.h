// The editor of the console's 32 soft-key assignments: the console's records and the edited ones, the
// type, sub-type and value menus of the selected key, Apply and Cancel, and the texts of every soft-key
// strip kept in step with the console.
#pragma once

#include "KXTypes.h"
#include "QtSoftKeyDriver.h"
#include "SoftMenuBuilder.h"
#include "SoftRecordCache.h"

#include <QObject>
#include <QPointer>

class cChannelManager;
class cMenuModel;
class iQtMenuItemInterface;
class cQtLayerManager;
class cSoftKeyChannel;

Q_MOC_INCLUDE("MenuModel.h")

using tSoftKeyRecords = cSoftRecordCache<sNVSoftKey, sSoftKeyChange, cQtSoftKeyDriver::kCount, cSoftKeyChannel>;

class cSoftKeyManager : public QObject, private tSoftKeyRecords
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* softKeyTypeModel READ softKeyTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* softKeySubtypeModel READ softKeySubtypeModel NOTIFY softKeySubtypeModelChanged)
    Q_PROPERTY(cMenuModel* softKeyValueModel READ softKeyValueModel NOTIFY softKeyValueModelChanged)
    Q_PROPERTY(bool cacheModified READ cacheModified NOTIFY cacheModifiedChanged)

public:
    static constexpr int kNumKeys = int(cQtSoftKeyDriver::kCount);
    static constexpr int kNumTypes = 29;

    // None of the managers is owned. The scene manager is reached through its QML face (the
    // "fullSceneMenuModel" property and the "sceneMenuModelChanged()" and "sceneManagerWillDestruct()"
    // signals): it lives in a layer above this one.
    cSoftKeyManager(cChannelManager* channelManager, QObject* sceneManager, cQtLayerManager* layerManager,
                    QObject* parent = nullptr);
    ~cSoftKeyManager() override;

    cMenuModel* softKeyTypeModel() const { return mTypeModel; }
    cMenuModel* softKeySubtypeModel() const { return mSoftKeySubtypeModel; }
    cMenuModel* softKeyValueModel() const { return mSoftKeyValueModel; }
    bool cacheModified() const { return CacheModified(); }

    // A key index above 31 or a row past the end of its menu is logged and changes nothing.
    Q_INVOKABLE void selectSoftKey(UBYTE softKey);
    Q_INVOKABLE void resetCache();
    Q_INVOKABLE void applyCache();
    Q_INVOKABLE void changeTypeByMenuIndex(UBYTE softKeyChannel, UBYTE softKeyTypeMenuIndex);
    Q_INVOKABLE void changeSubtypeByMenuIndex(UBYTE softKeyChannel, UBYTE softKeySubtypeMenuIndex);
    Q_INVOKABLE void changeValueByMenuIndex(UBYTE softKeyChannel, UWORD softKeyValueMenuIndex);
    Q_INVOKABLE void changeType(UBYTE softKeyChannel, UBYTE softKeyType);
    Q_INVOKABLE void changeSubtype(UBYTE softKeyChannel, UBYTE softKeySubtype);
    Q_INVOKABLE void changeValue(UBYTE softKeyChannel, UWORD softKeyValue);

    // The console's record of a key and the edited one (key below 32).
    const sNVSoftKey& BufferedKey(UBYTE softKey) const { return Buffer(softKey); }
    const sNVSoftKey& CachedKey(UBYTE softKey) const { return Cache(softKey); }
    cQtSoftKeyDriver* Driver() const { return mDriver; }

public slots:
    void UpdateSoftKeyBufferSlot();
    void UpdateSoftKeyValueSlot(UBYTE Index, sNVSoftKey Key);
    void PopulateValidSceneModelSlot();
    void SceneModelDestructionSlot();

signals:
    void softKeySubtypeModelChanged();
    void softKeyValueModelChanged();
    void cacheModifiedChanged();
    void cacheReset();

private:
    struct sTypeInfo;
    static const sTypeInfo& TypeInfo(UBYTE type);

    void BuildFixedMenus();
    void RebuildChannelMenus();
    void UpdateSoftKeyChannel(UBYTE index, bool force);
    void UpdateMenusForSoftKey(UBYTE index);
    cSoftKeyChannel* StripAt(int index) const override;
    void CacheWasReset() override { emit cacheReset(); }
    void CacheModifiedChanged() override { emit cacheModifiedChanged(); }
    // The row of the menu, or null with a log: no menu (nullLog) or a row past its end.
    static const iQtMenuItemInterface* PickedRow(const cMenuModel* menu, int row, const char* operation,
                                                 const char* nullLog);
    cMenuModel* SubtypeMenu(UBYTE type) const;
    cMenuModel* ValueMenu(UBYTE type) const;
    // False, with a log naming the operation, for a key past the last.
    static bool IsValidKey(int key, const char* operation);

    cQtSoftKeyDriver* mDriver = nullptr;
    QPointer<cChannelManager> mChannelManager;
    QPointer<cQtLayerManager> mLayerManager;
    QPointer<QObject> mSceneManager;
    cSoftMenuBuilder mBuilder;
    UBYTE mSelectedSoftKey = 0;
    cMenuModel* mSoftKeySubtypeModel = nullptr;
    cMenuModel* mSoftKeyValueModel = nullptr;

    // Fixed menus.
    cMenuModel* mTypeModel = nullptr;
    cMenuModel* mTapTempoSubtypeModel = nullptr;
    cMenuModel* mSceneRecallSubtypeModel = nullptr;
    cMenuModel* mStereoDrivePlayValueModel = nullptr;
    cMenuModel* mStereoDriveRecValueModel = nullptr;
    cMenuModel* mStereoDriveMultiTrackValueModel = nullptr;
    cMenuModel* mMMCValueModel = nullptr;
    cMenuModel* mDAWControlValueModel = nullptr;
    cMenuModel* mMIDIChannelsModel = nullptr;
    cMenuModel* mMIDINotesModel = nullptr;
    cMenuModel* mMIDIProgramModel = nullptr;
    // Menus rebuilt from the console model.
    cMenuModel* mChannelsModel = nullptr;
    cMenuModel* mMuteGroupModel = nullptr;
    cMenuModel* mDCAModel = nullptr;
    cMenuModel* mDCASpillModel = nullptr; // lists the rows of mDCAModel
    cMenuModel* mFXRetModel = nullptr;
    cMenuModel* mDUVModel = nullptr;
    cMenuModel* mMixSelectModel = nullptr;
    cMenuModel* mAMMModel = nullptr;
    cMenuModel* mAMMInputModel = nullptr;
    cMenuModel* mSelectLayerModel = nullptr;
    cMenuModel* mSelectStripModel = nullptr;
    cMenuModel* mStoredSceneValueModel = nullptr; // lists the scene manager's rows; gone with it
};
