// The offline model choice.
#include "EditorSettings.h"

#include "BoxInfo.h"
#include "ConnectionInterface.h"
#include "ConsoleLog.h"
#include "MenuModel.h"
#include "PersistentLocalSettings.h"
#include "QtMenuItemInterface.h"
#include "ShowManager.h"

namespace {

int PersistedBoxId()
{
    return cPersistentLocalSettings::Instance()->offlineBoxID();
}

} // namespace

cEditorSettings::cEditorSettings(QObject* parent)
    : QObject(parent),
      mOfflineBoxIdMenuModel(new cMenuModel(QStringLiteral("OfflineBoxIdMenuModel"),
                                            {{QStringLiteral("KX1+"), QString(), 0, 11},
                                             {QStringLiteral("KX2+"), QString(), 0, 12},
                                             {QStringLiteral("KX3+"), QString(), 0, 13}},
                                            this))
{
    SelectPersistedBoxId();
    mChangeIsPendingOfflineBoxId = false;
    connect(mOfflineBoxIdMenuModel, &cMenuItemInterfaceModel::currentIndexChanged, this,
            &cEditorSettings::offlineBoxIdSelectionChangedSlot);
    cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    connect(settings, &cPersistentLocalSettings::offlineBoxIDChanged, this,
            &cEditorSettings::cancelPendingOfflineBoxId);
    connect(settings, &cPersistentLocalSettings::offlineBoxIDChanged, this, &cEditorSettings::offlineUnitStringChanged);
    offlineBoxIdSelectionChangedSlot();
}

QString cEditorSettings::offlineUnitString() const
{
    return QString::fromLatin1(GetBoxModelName(PersistedBoxId()));
}

void cEditorSettings::SelectPersistedBoxId()
{
    const int index = mOfflineBoxIdMenuModel->indexForValue(PersistedBoxId());
    mOfflineBoxIdMenuModel->setCurrentIndex(index < 0 ? 0 : index);
}

void cEditorSettings::SetPending(bool pending)
{
    if (pending == mChangeIsPendingOfflineBoxId)
        return;
    mChangeIsPendingOfflineBoxId = pending;
    emit changeIsPendingOfflineBoxIdChanged();
}

void cEditorSettings::offlineBoxIdSelectionChangedSlot()
{
    iQtMenuItemInterface* item = mOfflineBoxIdMenuModel->itemAtCurrentIndex();
    if (!item) {
        LOG_ERROR("%s cMenuItem == nullptr for index:%d", "offlineBoxIdSelectionChangedSlot",
                  mOfflineBoxIdMenuModel->currentIndex());
        return;
    }
    SetPending(item->value() != PersistedBoxId());
}

void cEditorSettings::cancelPendingOfflineBoxId()
{
    SelectPersistedBoxId();
    SetPending(false);
}

void cEditorSettings::applyPendingOfflineBoxId()
{
    iQtMenuItemInterface* item = mOfflineBoxIdMenuModel->itemAtCurrentIndex();
    if (!item) {
        LOG_ERROR("%s cMenuItem == nullptr for index:%d", "applyPendingOfflineBoxId",
                  mOfflineBoxIdMenuModel->currentIndex());
        return;
    }
    // The offline state of the current model is archived before the model changes; the new id restarts
    // the offline console and is persisted, and its change signal cancels the pending state.
    cConnectionInterface* connectionInterface = cConnectionInterface::ExistingInterface();
    if (cShowManager* shows = connectionInterface ? connectionInterface->showManager() : nullptr) {
        shows->archiveCurrentState();
        shows->SetOfflineBoxId(static_cast<UBYTE>(item->value()));
        return;
    }
    cPersistentLocalSettings::Instance()->setOfflineBoxID(item->value());
}

#include "moc_EditorSettings.cpp"
