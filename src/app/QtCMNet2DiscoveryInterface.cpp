// Discovery interface: the error text reaches the GUI thread before the error signal does.
#include "QtCMNet2DiscoveryInterface.h"

#include "ConsoleLog.h"

cQtCMNet2DiscoveryInterface::cQtCMNet2DiscoveryInterface(QObject* parent) : QObject(parent)
{
    // Automatic: queued when the error is reported on the system-call thread.
    connect(this, &cQtCMNet2DiscoveryInterface::DiscoveryErrorInternalSignal, this,
            &cQtCMNet2DiscoveryInterface::DiscoveryErrorSlot);
}

cQtCMNet2DiscoveryInterface::~cQtCMNet2DiscoveryInterface() = default;

QString cQtCMNet2DiscoveryInterface::ErrorText() const
{
    return mErrorText;
}

QString cQtCMNet2DiscoveryInterface::PendingStepErrorText() const
{
    return {};
}

void cQtCMNet2DiscoveryInterface::DiscoveryErrorSlot(QString Text)
{
    LOG_ERROR("%s", Text.toLatin1().constData());
    mErrorText = Text;
    emit DiscoveryErrorSignal();
}

#include "moc_QtCMNet2DiscoveryInterface.cpp"
