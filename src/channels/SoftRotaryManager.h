// The editor of the console's 32 soft-rotary assignments: the console's records and the edited ones,
// the type menu and the three parameter menus of the selected rotary, Apply and Cancel, and the texts
// of every soft-rotary strip kept in step with the console.
#pragma once

#include "KXTypes.h"
#include "QtSoftRotaryDriver.h"
#include "SoftMenuBuilder.h"
#include "SoftRecordCache.h"

#include <QObject>
#include <QPointer>

class cChannelManager;
class cMenuModel;
class cSoftRotaryChannel;

Q_MOC_INCLUDE("MenuModel.h")

using tSoftRotaryRecords =
    cSoftRecordCache<sNVSoftRotary, sSoftRotaryChange, cQtSoftRotaryDriver::kCount, cSoftRotaryChannel>;

class cSoftRotaryManager : public QObject, private tSoftRotaryRecords
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* softRotaryTypeModel READ softRotaryTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* softRotarySubtypeModel READ softRotarySubtypeModel NOTIFY softRotarySubtypeModelChanged)
    Q_PROPERTY(cMenuModel* softRotaryValueModel READ softRotaryValueModel NOTIFY softRotaryValueModelChanged)
    Q_PROPERTY(cMenuModel* softRotaryKeyFuncModel READ softRotaryKeyFuncModel NOTIFY softRotaryKeyFuncModelChanged)
    Q_PROPERTY(bool cacheModified READ cacheModified NOTIFY cacheModifiedChanged)

public:
    static constexpr int kNumRotaries = int(cQtSoftRotaryDriver::kCount);
    static constexpr int kNumTypes = 17;
    static constexpr int kNumParams = 3;
    // Where the type and the three parameters sit among a record's setting bytes.
    enum eSetting { TYPE = 0, PARAM1 = 1, PARAM2 = 2, PARAM3 = 3 };

    // Neither manager is owned; the scene manager is kept only.
    cSoftRotaryManager(cChannelManager* channelManager, QObject* sceneManager, QObject* parent = nullptr);
    ~cSoftRotaryManager() override;

    cMenuModel* softRotaryTypeModel() const { return mTypeModel; }
    cMenuModel* softRotarySubtypeModel() const { return mParamModels[0]; }
    cMenuModel* softRotaryValueModel() const { return mParamModels[1]; }
    cMenuModel* softRotaryKeyFuncModel() const { return mParamModels[2]; }
    bool cacheModified() const { return CacheModified(); }

    // A rotary index above 31 or a row past the end of its menu is logged and changes nothing.
    Q_INVOKABLE void selectSoftRotary(UBYTE softRotary);
    Q_INVOKABLE void resetCache();
    Q_INVOKABLE void applyCache();
    Q_INVOKABLE void changeTypeByMenuIndex(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex);
    Q_INVOKABLE void changeSubTypeByMenuIndex(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex);
    Q_INVOKABLE void changeValueByMenuIndex(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex);
    Q_INVOKABLE void changeKeyFuncByMenuIndex(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex);
    Q_INVOKABLE void changeType(UBYTE softRotaryChannel, UBYTE softRotaryType);
    Q_INVOKABLE void changeSubtype(UBYTE softRotaryChannel, UBYTE softRotarySubtype);
    Q_INVOKABLE void changeValue(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex);
    Q_INVOKABLE void changeKeyFunc(UBYTE softRotaryChannel, UBYTE softRotaryKeyFunc);

    // The console's record of a rotary and the edited one (rotary below 32).
    const sNVSoftRotary& BufferedRotary(UBYTE softRotary) const { return Buffer(softRotary); }
    const sNVSoftRotary& CachedRotary(UBYTE softRotary) const { return Cache(softRotary); }
    cQtSoftRotaryDriver* Driver() const { return mDriver; }

public slots:
    void UpdateSoftRotaryBufferSlot();
    void UpdateSoftRotaryValueSlot(UBYTE Index, sNVSoftRotary Rotary);

signals:
    void softRotarySubtypeModelChanged();
    void softRotaryValueModelChanged();
    void softRotaryKeyFuncModelChanged();
    void cacheModifiedChanged();
    void cacheReset();

private:
    using tMenuMember = cMenuModel* cSoftRotaryManager::*;
    static const tMenuMember* ParamMenus(UBYTE type);

    void BuildFixedMenus();
    void RebuildChannelMenus();
    void UpdateSoftRotaryChannel(UBYTE index, bool force);
    void UpdateMenusForSoftRotary(UBYTE index);
    void UpdateDefaults(UBYTE type);
    cSoftRotaryChannel* StripAt(int index) const override;
    void CacheWasReset() override { emit cacheReset(); }
    void CacheModifiedChanged() override { emit cacheModifiedChanged(); }
    // Parameter n (0 to 2) of a type's menus, null where it has none.
    cMenuModel* ParamMenu(UBYTE type, int param) const;
    // Writes one parameter byte of the cache and points its menu, when current, at the byte.
    void ChangeParam(UBYTE rotary, int param, UBYTE value, const char* operation);
    void ChangeParamByMenuIndex(UBYTE rotary, int param, UBYTE row, const char* operation, const char* nullLog);
    static bool IsValidRotary(int rotary, const char* operation);

    cQtSoftRotaryDriver* mDriver = nullptr;
    QPointer<cChannelManager> mChannelManager;
    QPointer<QObject> mSceneManager;
    cSoftMenuBuilder mBuilder;
    UBYTE mSelectedSoftRotary = 0;
    UBYTE mDefaultParams[kNumParams] = {0, 0, 0};
    // mSoftRotarySubtypeModel, mSoftRotaryValueModel and mSoftRotaryKeyFunctionModel.
    cMenuModel* mParamModels[kNumParams] = {nullptr, nullptr, nullptr};

    // Fixed menus.
    cMenuModel* mTypeModel = nullptr;
    cMenuModel* mGateMenuModel = nullptr;
    cMenuModel* mCompMenuModel = nullptr;
    cMenuModel* mPreampMenuModel = nullptr;
    cMenuModel* mPEQBandModel = nullptr;
    cMenuModel* mPreampModelModel = nullptr;
    cMenuModel* mFXParam1Model = nullptr;
    cMenuModel* mFXParam2Model = nullptr;
    cMenuModel* mKeyFunctionMutePafl = nullptr;
    cMenuModel* mKeyFunctionSendFader = nullptr;
    cMenuModel* mKeyFunctionPan = nullptr;
    cMenuModel* mKeyFunctionGateComp = nullptr;
    cMenuModel* mKeyFunctionPre = nullptr;
    cMenuModel* mKeyFunctionFX = nullptr;
    cMenuModel* mKeyFunctionProg = nullptr;
    cMenuModel* mKeyFunctionAMM = nullptr;
    cMenuModel* mMIDINotesModel = nullptr;
    cMenuModel* mMIDIParam2Model = nullptr;
    // Menus rebuilt from the console model.
    cMenuModel* mMainFaderChannelsModel = nullptr;
    cMenuModel* mSendFaderChannelsModel = nullptr;
    cMenuModel* mMidiChannelsModel = nullptr;
    cMenuModel* mHPFChannelsModel = nullptr;
    cMenuModel* mAMMPriorityParam1ChannelModel = nullptr;
    cMenuModel* mChDCAModel = nullptr;
    cMenuModel* mSendLevelParam2Model = nullptr;
    cMenuModel* mGateCompParam2Model = nullptr; // lists the rows of mSendFaderChannelsModel
    cMenuModel* mParam2PanChModel = nullptr;
    cMenuModel* mPreampParam2Model = nullptr;
    cMenuModel* mPEQBandParam2Model = nullptr;
    cMenuModel* mPreampModelParam2ChannelModel = nullptr;
};
