// The LAN discovery object: runs the console handshake and reports it as Qt signals, with the text of
// each error code.
#pragma once

#include "CMNet2RvDiscoveryObjectBase.h"
#include "QtCMNet2DiscoveryInterface.h"

#include <QString>

class cQtCMNet2DiscoveryObject : public cQtCMNet2DiscoveryInterface, public cCMNet2RvDiscoveryObjectBase
{
    Q_OBJECT

public:
    // kind: 2 console session, 3 editor sync session. Create on the GUI thread under the data lock.
    explicit cQtCMNet2DiscoveryObject(int sessionKind);
    ~cQtCMNet2DiscoveryObject() override;

    // Starts the handshake on the next action tick; the id is not used.
    void Start(UBYTE OfflineBoxID) override;

    void DiscoveryComplete(UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion,
                           ULONG SvnVersion) override;
    void SceneSyncComplete() override;
    void DiscoveryError(int Code) override;
    void EnableOTAMode() override;

    // The user-facing text of an error code for this session kind.
    QString ErrorTextForCode(int Code) const;
    QString PendingStepErrorText() const override;

private:
    QString mProductName;
};
