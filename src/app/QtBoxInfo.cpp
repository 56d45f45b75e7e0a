// Box information with change signals.
#include "QtBoxInfo.h"

// Turns the virtual change hooks of the box information into Qt signals for QML.
cQtBoxInfo::cQtBoxInfo(QObject* parent) : QObject(parent) {}

void cQtBoxInfo::OnBoxInfoChanged()
{
    emit BoxInfoChanged();
}

void cQtBoxInfo::OnPendingBoxInfoChanged()
{
    emit PendingBoxInfoChanged();
}

#include "moc_QtBoxInfo.cpp"
