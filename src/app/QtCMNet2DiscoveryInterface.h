// The Qt face shared by the LAN and offline discovery objects: the signals the connection state machine
// follows, the start operation, and the error text of a failed session.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QString>

class cQtCMNet2DiscoveryInterface : public QObject
{
    Q_OBJECT

public:
    explicit cQtCMNet2DiscoveryInterface(QObject* parent = nullptr);
    ~cQtCMNet2DiscoveryInterface() override;

    // The LAN object ignores the box id; the offline object stands in for that console model.
    virtual void Start(UBYTE OfflineBoxID) = 0;
    // Empty until a session has failed; set on the GUI thread before DiscoveryErrorSignal.
    virtual QString ErrorText() const;
    // The error text of the handshake step now waiting for the console; empty when none is waiting.
    virtual QString PendingStepErrorText() const;

signals:
    void DiscoveryCompleteSignal(UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion,
                                 ULONG SvnVersion);
    void SceneSyncCompleteSignal();
    void DiscoveryErrorSignal();
    void EnableOTAModeSignal();
    // From the system-call thread to the object's own thread.
    void DiscoveryErrorInternalSignal(QString Text);

protected slots:
    // Logs the text, keeps it as the error text, then emits DiscoveryErrorSignal.
    void DiscoveryErrorSlot(QString Text);

private:
    QString mErrorText;
};
