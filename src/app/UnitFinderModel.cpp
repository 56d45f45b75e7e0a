// Unit finder model: rebuilt from the process-wide unit finder whenever a console appears or goes.
#include "UnitFinderModel.h"

#include "Application.h"
#include "ConsoleLog.h"
#include "MenuModel.h"
#include "MultiUnitFinder.h"
#include "PersistentLocalSettings.h"

// Fills one cMenuModel that is created here and kept, so its pointer stays valid while the rows
// change. RefreshUnitNames discards all rows, adds them again from the finder's list, selects one
// from the stored last session and emits unitsRefreshed. The constructor calls it once directly,
// for consoles found earlier. The address travels as the row's subtext, which ipStringFromIndex
// reads back.
cUnitFinderModel::cUnitFinderModel(const QString& searchText, const QString& offlineEntryText, QObject* parent)
    : QObject(parent), mSearchText(searchText), mOfflineEntryText(offlineEntryText)
{
    mModel = new cMenuModel(QStringLiteral("UnitNameModel"), this);
    if (cMultiUnitFinder* finder = cApplication::Instance()->GetUnitFinder()) {
        connect(finder, &cMultiUnitFinder::UnitFound, this, &cUnitFinderModel::RefreshUnitNames);
        connect(finder, &cMultiUnitFinder::UnitLost, this, &cUnitFinderModel::RefreshUnitNames);
    }
    RefreshUnitNames();
}

void cUnitFinderModel::RefreshUnitNames()
{
    QList<sUnit> units;
    // Without a finder the list stays empty and the menu holds just its fixed entries.
    if (const cMultiUnitFinder* finder = cApplication::Instance()->GetUnitFinder())
        units = finder->GetUnits(QString::fromLatin1(mSearchText.toLatin1()));

    mModel->setCurrentIndex(0);
    mModel->items()->clear();
    if (HasOfflineEntry())
        mModel->AddItemWithSubtext(mOfflineEntryText, QString(), 0, 0);
    mModel->AddItemWithSubtext(QString::fromLatin1(kOtherText), QString(), 0, 0);
    // 1 or 2, which is also the row of the first console.
    const int fixedEntries = mModel->items()->count();

    const cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    const bool lastWasOther = settings->lastSessionWasOther()->value();
    // A last session that was offline counts only where this menu has the offline entry; otherwise
    // the last host is looked for.
    const bool lastWasOfflineHere = settings->lastSessionWasOffline()->value() && HasOfflineEntry();
    // With both fixed entries, "Other..." gives 2 - 1 = 1 and offline gives 0; 0 also remains when
    // no console matches.
    int selected = lastWasOther && !lastWasOfflineHere ? fixedEntries - 1 : 0;
    const bool selectConsole = !lastWasOther && !lastWasOfflineHere;
    const QString lastHost = settings->lastConnectedHost()->value();

    for (int position = 0; position < units.size(); ++position) {
        const sUnit& unit = units.at(position);
        const QString address = unit.mAddress.toString();
        mModel->AddItemWithSubtext(unit.mReplyText, address, 0, 0);
        if (selectConsole && address == lastHost)
            selected = fixedEntries + position; // the last match wins
    }
    mModel->setCurrentIndex(selected);
    emit unitsRefreshed();
}

QString cUnitFinderModel::ipStringFromIndex(int index)
{
    if (index < 0 || index >= mModel->items()->count()) {
        LOG_ERROR("Unit index %d out of range", index);
        return QString();
    }
    return mModel->ItemAt(index)->subtext();
}

#include "moc_UnitFinderModel.cpp"
