// The back panel of one FX unit: where the unit takes its input from (unassigned, the insert of a
// channel, or a mix or direct output feeding its return strip), as pending menu picks that apply sends
// to the router, with the drivers of the small strips the FX page shows under the panel.
#pragma once

#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <vector>

// This header uses these classes only through pointers, so forward declarations are enough to
// compile it. moc needs more for the pointer types used as properties, and the Q_MOC_INCLUDE lines
// below bring in those full definitions. A property of another forward-declared type needs its own
// line there.
class cChannel;
class cChannelManager;
class cDriverCleaner;
class cMenuItem;
class cMenuModel;
class cNonLinearCCDriver;
class cParamDriver;

// One queued routing request.
struct sFxRoute {
    // All four fields are plain ints, so a request is copied whole into the queue vectors and
    // holds no pointer to a strip. The compiler does not check the mode and type against the enums
    // below, and a value read back needs a cast to become an enumerator again.
    int mFxUnit;
    int mRoutingMode;
    int mSourceType;
    int mChannelIndex;
};

// QObject has to stay the first base class, because moc supports multiple inheritance only in that
// order. The second base declares the message and tick hooks overridden below.
class cQtFxBackPanelDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_MOC_INCLUDE("Channel.h")
    Q_MOC_INCLUDE("MenuModel.h")
    Q_MOC_INCLUDE("NonLinearCCDriver.h")
    Q_MOC_INCLUDE("ParamDriver.h")

public:
    enum eFXRoutingMode {
        FX_ROUTING_MODE_UNASSIGNED = 0,
        FX_ROUTING_MODE_INSERT = 1,
        FX_ROUTING_MODE_MIX_RETURN = 2,
        // This is the count, not a mode, and it is right only while the values run from 0 without
        // gaps: valid modes are 0 to 2. A fourth mode would take the value 3 and move the count to
        // 4.
        NUMBER_OF_FX_ROUTING_MODES = 3,
    };
    Q_ENUM(eFXRoutingMode)

    enum eFXSourceType {
        FX_SOURCE_TYPE_UNASSIGNED = 0,
        // Inserts take 1 to 5 and direct outputs 6 to 11, but the two runs are ordered
        // differently, so no fixed offset turns one into the other. Group goes from 2 to 7 and
        // matrix from 5 to 10, a step of 5, while input goes from 1 to 11.
        FX_SOURCE_TYPE_INSERT_INPUT = 1,
        FX_SOURCE_TYPE_INSERT_GROUP = 2,
        FX_SOURCE_TYPE_INSERT_AUX = 3,
        FX_SOURCE_TYPE_INSERT_MAIN = 4,
        FX_SOURCE_TYPE_INSERT_MATRIX = 5,
        FX_SOURCE_TYPE_DIRECT_OUT_FX_SEND = 6,
        FX_SOURCE_TYPE_DIRECT_OUT_GROUP = 7,
        FX_SOURCE_TYPE_DIRECT_OUT_AUX = 8,
        FX_SOURCE_TYPE_DIRECT_OUT_MAIN = 9,
        FX_SOURCE_TYPE_DIRECT_OUT_MATRIX = 10,
        FX_SOURCE_TYPE_DIRECT_OUT_INPUT = 11,
        NUMBER_OF_FX_SOURCE_TYPES = 12,
    };
    Q_ENUM(eFXSourceType)

private:
    // CONSTANT promises QML that the pointer stays the same, and no signal would tell a binding
    // otherwise. Menus marked this way can change their contents but must not be replaced, unlike
    // the direct-out and channel menus, which have a NOTIFY signal.
    Q_PROPERTY(cMenuModel* routingModeModel READ routingModeModel CONSTANT)
    Q_PROPERTY(cMenuModel* insertTypeModel READ insertTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* directOutModel READ directOutModel NOTIFY directOutModelChanged)
    Q_PROPERTY(cMenuModel* channelModel READ channelModel NOTIFY channelModelChanged)
    Q_PROPERTY(bool showApplyCancel READ showApplyCancel NOTIFY showApplyCancelChanged)
    Q_PROPERTY(QString insertInfoText READ insertInfoText NOTIFY insertInfoTextChanged)
    Q_PROPERTY(cParamDriver* sourceTrimDriver READ sourceTrimDriver NOTIFY sourceTrimDriverChanged)
    Q_PROPERTY(cParamDriver* sourceSendDriver READ sourceSendDriver NOTIFY sourceSendDriverChanged)
    Q_PROPERTY(cParamDriver* returnSendDriver READ returnSendDriver NOTIFY returnSendDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* sourceTrimCCDriver READ sourceTrimCCDriver NOTIFY sourceTrimCCDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* sourceSendCCDriver READ sourceSendCCDriver NOTIFY sourceSendCCDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* returnSendCCDriver READ returnSendCCDriver NOTIFY returnSendCCDriverChanged)
    Q_PROPERTY(cParamDriver* returnPeqInDriver READ returnPeqInDriver NOTIFY returnPeqInDriverChanged)
    Q_PROPERTY(cParamDriver* insertInDriver READ insertInDriver NOTIFY insertInDriverChanged)
    Q_PROPERTY(cChannel* sourceChannel READ sourceChannel NOTIFY sourceChannelChanged)
    Q_PROPERTY(cChannel* returnChannel READ returnChannel NOTIFY returnChannelChanged)
    Q_PROPERTY(cChannel* sendChannel READ sendChannel NOTIFY sendChannelChanged)
    Q_PROPERTY(int appliedChannelIndex READ appliedChannelIndex NOTIFY appliedChannelIndexChanged)
    Q_PROPERTY(int fxReturnChannelIndex READ fxReturnChannelIndex NOTIFY fxReturnChannelIndexChanged)
    Q_PROPERTY(eFXRoutingMode appliedRoutingMode READ appliedRoutingMode NOTIFY appliedRoutingModeChanged)

public:
    // Counted from 0, the units are 0 to 11, so the 255 that mFxUnit starts with is outside the
    // range.
    static constexpr UBYTE kNumFxUnits = 12;

    // Takes the data lock itself while it subscribes and reads the record.
    cQtFxBackPanelDriver(UBYTE FxUnit, cChannelManager* ChannelManager);
    // Takes the data lock while the strip drivers are released; queued routes are dropped.
    ~cQtFxBackPanelDriver() override;

    void EntrypointMessage(cCMNetMessage& message) override;
    void ActionTick() override;
    const char* GetClassName() const override { return "cQtFxBackPanelDriver"; }

    // Follows the unit of the selected FX strip while enabled.
    void Reassign(UBYTE FxUnit, bool Enable);
    void SendFxRouteMsg(sFxRoute* Route);
    // Maps the unit's input source to a routing mode and source channel and shows it.
    void UpdateFXRouting(UWORD Id, UBYTE Type, bool Force);

    cMenuModel* routingModeModel() const { return mRoutingModeModel; }
    cMenuModel* insertTypeModel() const { return mInsertTypeModel; }
    cMenuModel* directOutModel() const { return mDirectOutModel; }
    cMenuModel* channelModel() const { return mChannelModel; }
    bool showApplyCancel() const { return mShowApplyCancel; }
    QString insertInfoText() const { return mInsertInfoText; }
    // The strip drivers and channels returned from here on start out null, and the getters hand
    // out the bare member without taking a lock, so callers have to allow for null.
    cParamDriver* sourceTrimDriver() const { return mSourceTrimDriver; }
    cParamDriver* sourceSendDriver() const { return mSourceSendDriver; }
    cParamDriver* returnSendDriver() const { return mReturnSendDriver; }
    cNonLinearCCDriver* sourceTrimCCDriver() const { return mSourceTrimCCDriver; }
    cNonLinearCCDriver* sourceSendCCDriver() const { return mSourceSendCCDriver; }
    cNonLinearCCDriver* returnSendCCDriver() const { return mReturnSendCCDriver; }
    cParamDriver* returnPeqInDriver() const { return mReturnPeqInDriver; }
    cParamDriver* insertInDriver() const { return mInsertInDriver; }
    cChannel* sourceChannel() const { return mSourceChannel; }
    cChannel* returnChannel() const { return mReturnChannel; }
    cChannel* sendChannel() const { return mSendChannel; }
    // The member is a UBYTE that starts at 255 and is widened here, so QML reads 255, not -1, in
    // that state.
    int appliedChannelIndex() const { return mAppliedChannelIndex; }
    // No member stores this index, so its changed signal has to be emitted whenever the values it
    // is worked out from change.
    int fxReturnChannelIndex() const;
    eFXRoutingMode appliedRoutingMode() const { return mAppliedRoutingMode; }
    UBYTE FxUnit() const { return mFxUnit; }

    Q_INVOKABLE void setRouteMode(UBYTE RoutingMode);
    // Source types above the last one change nothing.
    Q_INVOKABLE void setSourceType(UBYTE SourceType);
    // An unsigned index cannot carry the -1 that the applied indexes below use for no entry.
    Q_INVOKABLE void setSourceModelIndex(UBYTE SourceIndex);
    Q_INVOKABLE void setInsertSourceTypeIndex(UBYTE Index);
    Q_INVOKABLE void setDirectOutSourceTypeIndex(UBYTE Index);
    Q_INVOKABLE void cancelChanges();
    Q_INVOKABLE void applyChanges();

public slots:
    // The parameters match the UpdateFxRoute signal, so the two can be connected. Only the signal
    // has a default for the last flag; a direct call has to pass it.
    void UpdateFxRouteSlot(UBYTE RoutingMode, UBYTE Channel, bool bForceModelUpdate);

signals:
    // DrvConfigChanged, targetChanged and UpdateFxRoute are the NOTIFY signal of no property, so
    // they reach only what is explicitly connected to them.
    void DrvConfigChanged();
    // Bound to another FX unit: a routing edit opened on the last one is not this one's.
    void targetChanged();
    void UpdateFxRoute(UBYTE RoutingMode, UBYTE Channel, bool bForceModelUpdate = false);
    // From here on, each signal is the NOTIFY of one property. Changing the value without emitting
    // its signal leaves QML bindings on the old one.
    void channelModelChanged();
    void showApplyCancelChanged();
    void insertInfoTextChanged();
    void sourceTrimDriverChanged();
    void sourceSendDriverChanged();
    void returnSendDriverChanged();
    void sourceTrimCCDriverChanged();
    void sourceSendCCDriverChanged();
    void returnSendCCDriverChanged();
    void returnPeqInDriverChanged();
    void insertInDriverChanged();
    void sourceChannelChanged();
    void returnChannelChanged();
    void sendChannelChanged();
    void appliedRoutingModeChanged();
    void appliedChannelIndexChanged();
    void fxReturnChannelIndexChanged();
    void directOutModelChanged();

private:
    void SetFxUnit(UBYTE FxUnit);
    void BuildMenus();
    // Being const, this can only choose a menu; replacing mDirectOutModel takes a non-const
    // method.
    cMenuModel* DirectOutModelForUnit() const;
    void SwitchDirectOutModel();
    // Refills the channel menu for the type of the strip at ChannelIndex; answers that type (-1: none).
    int UpdateChannelModel(UBYTE ChannelIndex, bool Force);
    void UpdateStripDrivers();
    void UpdateShowApplyCancel();
    void SetInsertInfoText(const QString& text);
    void UpdateFXRoutingFromState(bool Force);
    void OtherCMNetMessage(UBYTE Dest, const UBYTE* Payload);
    // All five parameters are UBYTE, so swapped arguments compile without complaint. The order is
    // the parameter, then source and its type, then sink and its type.
    void SendRouterMessage(UBYTE param, UBYTE source, UBYTE sourceType, UBYTE sink, UBYTE sinkType);
    cChannel* Strip(int channelIndex) const;
    UBYTE ReturnStripIndex() const;
    // The int result leaves room for a negative answer, which the UBYTE of ReturnStripIndex cannot
    // express.
    int SendStripIndex() const;

    cCMNetMessage mInsertMessage;
    cMenuModel* mRoutingModeModel = nullptr;
    cMenuModel* mInsertTypeModel = nullptr;
    cMenuModel* mDirectOutModel = nullptr;
    cMenuModel* mDirectOutFxModel = nullptr;
    cMenuModel* mDirectOutDUVModel = nullptr;
    cMenuModel* mDirectOutNoFxModel = nullptr;
    cMenuModel* mChannelModel = nullptr;
    // The -1 matches what UpdateChannelModel answers when there is no strip type.
    int mChannelModelType = -1;
    cParamDriver* mSourceTrimDriver = nullptr;
    cParamDriver* mSourceSendDriver = nullptr;
    cParamDriver* mReturnSendDriver = nullptr;
    cNonLinearCCDriver* mSourceTrimCCDriver = nullptr;
    cNonLinearCCDriver* mSourceSendCCDriver = nullptr;
    cNonLinearCCDriver* mReturnSendCCDriver = nullptr;
    cParamDriver* mReturnPeqInDriver = nullptr;
    cParamDriver* mInsertInDriver = nullptr;
    eFXRoutingMode mAppliedRoutingMode = FX_ROUTING_MODE_UNASSIGNED;
    // This pointer and mChannelManager have no default value, unlike the other pointers here, so
    // the constructor has to set both before anything reads them.
    cDriverCleaner* mCleaner;
    cChannelManager* mChannelManager;
    cChannel* mSourceChannel = nullptr;
    cChannel* mReturnChannel = nullptr;
    cChannel* mSendChannel = nullptr;
    cMenuItem* mFxSendItem = nullptr;
    cMenuItem* mDUVSendItem = nullptr;
    int mAppliedRoutingIndex = 0;
    // In this and the next two indexes -1 means no entry, since 0 is a valid position.
    int mAppliedInsertTypeIndex = -1;
    int mAppliedDirectOutIndex = -1;
    int mAppliedChannelModelIndex = -1;
    UBYTE mAppliedChannelIndex = 255;
    UBYTE mFxUnit = 255;
    bool mEnabled = false;
    bool mShowApplyCancel = false;
    QString mInsertInfoText;
    // A QMutex is not recursive by default: code that holds it must not call another method that
    // locks it again.
    QMutex mRouteMutex;
    std::vector<sFxRoute> mRoutes;
    std::vector<sFxRoute> mTakenRoutes; // system-call thread only
    // This is a plain bool, not an atomic, so threads that share it need a common lock around it.
    bool mRoutesPending = false;
};
