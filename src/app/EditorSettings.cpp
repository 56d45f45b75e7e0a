// The offline model choice.
#include "EditorSettings.h"

#include "ConsoleLog.h"
#include "MenuModel.h"
#include "PersistentLocalSettings.h"
#include "QtMenuItemInterface.h"

namespace {

int PersistedBoxId()
{
    return cPersistentLocalSettings::Instance()->offlineBoxID();
}

struct sUnitName {
    int mBoxId;
    const char* mName;
};
constexpr sUnitName kUnitNames[] = {{1, "KX-1"},  {2, "KX-2"},  {3, "KX-3"}, {7, "KX-4"},
                                    {11, "KX1+"}, {12, "KX2+"}, {13, "KX3+"}};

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
    const int boxId = PersistedBoxId();
    for (const sUnitName& unit : kUnitNames)
        if (unit.mBoxId == boxId)
            return QString::fromLatin1(unit.mName);
    return {};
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
    // The offline show of the current model is not archived first: there is no show manager to keep it.
    // Persisting the id makes it the offline model of the next offline session, and its change signal
    // cancels the pending state.
    cPersistentLocalSettings::Instance()->setOfflineBoxID(item->value());
}
