// The insert patch editor of one channel: send L, send R, return and level as pending menu picks that
// apply() sends to the console in one insert routing message, with the texts of what each pick uses.
#pragma once

#include "NVCommon.h"
#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <cstdint>

class cChannelManager;
class cMenuModel;

class cQtInsertDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* returnTypeModel READ returnTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* returnIndexModel READ returnIndexModel NOTIFY returnIndexModelChanged)
    Q_PROPERTY(cMenuModel* sendLTypeModel READ sendLTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* sendLIndexModel READ sendLIndexModel NOTIFY sendLIndexModelChanged)
    Q_PROPERTY(cMenuModel* sendRTypeModel READ sendRTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* sendRIndexModel READ sendRIndexModel NOTIFY sendRIndexModelChanged)
    Q_PROPERTY(cMenuModel* insertLevelModel READ insertLevelModel CONSTANT)
    Q_PROPERTY(QString leftSendAssignment READ leftSendAssignment NOTIFY leftSendAssignmentChanged)
    Q_PROPERTY(QString rightSendAssignment READ rightSendAssignment NOTIFY rightSendAssignmentChanged)
    Q_PROPERTY(QString returnAssignment READ returnAssignment NOTIFY returnAssignmentChanged)
    Q_PROPERTY(QString currentLeftSend READ currentLeftSend NOTIFY currentLeftSendChanged)
    Q_PROPERTY(QString currentRightSend READ currentRightSend NOTIFY currentRightSendChanged)
    Q_PROPERTY(QString currentReturn READ currentReturn NOTIFY currentReturnChanged)
    Q_PROPERTY(bool isFxUnit READ isFxUnit NOTIFY isFxUnitChanged)
    Q_PROPERTY(bool isDirty READ isDirty NOTIFY isDirtyChanged)
    Q_PROPERTY(bool unassigned READ unassigned NOTIFY unassignedChanged)
    Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY applyEnabledChanged)
    Q_PROPERTY(bool insertBroken READ insertBroken NOTIFY insertBrokenChanged)
    Q_PROPERTY(bool bypassEnabled READ bypassEnabled NOTIFY bypassEnabledChanged)
    Q_PROPERTY(int insertedFxUnitType READ insertedFxUnitType NOTIFY insertedFxUnitTypeChanged)

public:
    static constexpr std::uint32_t kMessageLength = 23;

    // Takes the data lock itself while it subscribes and reads the record.
    cQtInsertDriver(cChannelManager* ChannelManager, UBYTE Channel, QObject* Parent);
    ~cQtInsertDriver() override;

    // Binds to another channel; the index menus are rebuilt when forced or when the strip's stereo
    // setting changed. Loads the menus from the record.
    virtual void Reassign(UBYTE Channel, bool Force);
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cQtInsertDriver"; }

    cMenuModel* returnTypeModel() const { return mReturnTypeModel; }
    cMenuModel* returnIndexModel() const { return mReturnIndexModel; }
    cMenuModel* sendLTypeModel() const { return mSendLTypeModel; }
    cMenuModel* sendLIndexModel() const { return mSendLIndexModel; }
    cMenuModel* sendRTypeModel() const { return mSendRTypeModel; }
    cMenuModel* sendRIndexModel() const { return mSendRIndexModel; }
    cMenuModel* insertLevelModel() const { return mInsertLevelModel; }
    QString leftSendAssignment() const { return mLeftSendAssignment; }
    QString rightSendAssignment() const { return mRightSendAssignment; }
    QString returnAssignment() const { return mReturnAssignment; }
    QString currentLeftSend() const { return mCurrentLeftSend; }
    QString currentRightSend() const { return mCurrentRightSend; }
    QString currentReturn() const { return mCurrentReturn; }
    bool isFxUnit() const { return mIsFxUnit; }
    bool isDirty() const;
    bool unassigned() const { return mAppliedSendL.mType == 0; }
    bool applyEnabled() const;
    bool insertBroken() const { return mInsertBroken; }
    bool bypassEnabled() const { return mBypassEnabled; }
    int insertedFxUnitType() const { return mInsertedFxUnitType; }
    UBYTE Channel() const { return mChannel; }

    Q_INVOKABLE void apply();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void unassign();

public slots:
    void ReturnTypeChangedSlot();
    void SendLTypeChangedSlot();
    void SendRTypeChangedSlot();
    void InsertNVDataChangedSlot();
    void InvalidateMenuSlot();
    void UpdateInsertedFXProgType(UBYTE FxUnit);
    void dirtyStateInvalidSlot();

signals:
    void returnIndexModelChanged();
    void sendLIndexModelChanged();
    void sendRIndexModelChanged();
    void isFxUnitChanged();
    void isDirtyChanged();
    void applyEnabledChanged();
    void insertBrokenChanged();
    void unassignedChanged();
    void bypassEnabledChanged();
    void leftSendAssignmentChanged();
    void rightSendAssignmentChanged();
    void returnAssignmentChanged();
    void currentLeftSendChanged();
    void currentRightSendChanged();
    void currentReturnChanged();
    void insertedFxUnitTypeChanged();
    void InsertNVDataChangedSignal();
    void InvalidateMenuSignal();
    void InsertedFxTypeChangedSignal(UBYTE FxUnit);
    // Bound to another channel, or the channel made a stereo pair or split: an unassign asked for before
    // would reach something other than what was shown.
    void targetChanged();

private:
    // One pending pick: the type menu's value and the socket of the index menu's current item.
    struct sPick {
        int mType = 0;
        int mSocket = 0;
    };

    void BuildMenus();
    void RebuildIndexModels(bool stereo);
    // Copies the channel's three routes and level from the record under the snapshot mutex.
    void TakeSnapshot();
    void FxUnitCoupling(bool fxUnit, cMenuModel* otherTypeModel, int otherFxType);
    void SetIsFxUnit(bool fxUnit);
    void EndOfPick();
    // Sets a type menu to the item of a route's type and its index menu to the route's socket; false
    // (logged with who) when the type has no item.
    bool LoadRoute(cMenuModel* typeModel, cMenuModel* const& indexModel, const sNVRouting& route, const char* who);
    void UpdateInsertStateFlags(int sendL, int sendR, int ret);
    void UpdateCurrentTexts();
    void UpdateAssignmentTexts();
    QString SinkAssignment(const sPick& sink) const;
    QString SourceAssignment(const sPick& source) const;
    sPick Pending(cMenuModel* typeModel, cMenuModel* indexModel) const;
    int PickedFxUnit() const;
    UBYTE FxTypeOfPickedUnit() const;
    void SetInsertedFxUnitType(int type);

    QMutex mSnapshotMutex;
    cChannelManager* mChannelManager;
    UBYTE mChannel = 0;
    bool mStereo = false;
    sNVRouting mAppliedReturn{};
    sNVRouting mAppliedSendL{};
    sNVRouting mAppliedSendR{};
    UBYTE mAppliedLevel = 0;
    std::uint32_t mSnapshotSendL = 0;
    std::uint32_t mSnapshotSendR = 0;
    std::uint32_t mSnapshotReturn = 0;
    UBYTE mSnapshotLevel = 0;

    cMenuModel* mReturnTypeModel = nullptr;
    cMenuModel* mReturnIndexModel = nullptr;
    cMenuModel* mSendLTypeModel = nullptr;
    cMenuModel* mSendLIndexModel = nullptr;
    cMenuModel* mSendRTypeModel = nullptr;
    cMenuModel* mSendRIndexModel = nullptr;
    cMenuModel* mInsertLevelModel = nullptr;

    cMenuModel* mEmptyModel = nullptr;
    cMenuModel* mReturnLocalModel = nullptr;
    cMenuModel* mReturnZlineModel = nullptr;
    cMenuModel* mReturnIOPortModel = nullptr;
    cMenuModel* mReturnUSBModel = nullptr;
    cMenuModel* mSendLLocalModel = nullptr;
    cMenuModel* mSendLZlineModel = nullptr;
    cMenuModel* mSendLIOPortModel = nullptr;
    cMenuModel* mSendLUSBModel = nullptr;
    cMenuModel* mFxUnitModel = nullptr;
    cMenuModel* mSendRLocalModel = nullptr;
    cMenuModel* mSendRZlineModel = nullptr;
    cMenuModel* mSendRIOPortModel = nullptr;
    cMenuModel* mSendRUSBModel = nullptr;

    QString mLeftSendAssignment;
    QString mRightSendAssignment;
    QString mReturnAssignment;
    QString mCurrentLeftSend;
    QString mCurrentRightSend;
    QString mCurrentReturn;
    bool mNotify = true;
    bool mInsertBroken = false;
    UBYTE mBuiltStereo = 255;
    bool mIsFxUnit = false;
    bool mLink = true;
    bool mBypassEnabled = false;
    UBYTE mInsertedFxUnitType = 0;
    bool mSendPending = false; // written and read under the data lock
};
