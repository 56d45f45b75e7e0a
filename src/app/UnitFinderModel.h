// The menu of consoles a connection can be made to: the offline entry (normal connection only),
// "Other..." for an address typed by hand, then every console the LAN discovery found, with the entry
// of the last session selected.
#pragma once

#include <QObject>
#include <QString>

class cMenuModel;

Q_MOC_INCLUDE("MenuModel.h")

class cUnitFinderModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* model READ model CONSTANT)
    Q_PROPERTY(int offlineModeIndex READ offlineModeIndex CONSTANT)
    Q_PROPERTY(int otherIndex READ otherIndex CONSTANT)

public:
    static constexpr const char* kOtherText = "Other...";

    // An empty offline entry text leaves the offline entry out.
    cUnitFinderModel(const QString& searchText, const QString& offlineEntryText, QObject* parent = nullptr);

    cMenuModel* model() const { return mModel; }
    int offlineModeIndex() const { return HasOfflineEntry() ? 0 : -1; }
    int otherIndex() const { return HasOfflineEntry() ? 1 : 0; }

    // The console's address for a console entry; empty for the offline and "Other..." entries and,
    // logged, for an index out of range.
    Q_INVOKABLE QString ipStringFromIndex(int index);

public slots:
    void RefreshUnitNames();

signals:
    void unitsRefreshed();

private:
    bool HasOfflineEntry() const { return !mOfflineEntryText.isEmpty(); }

    const QString mSearchText;
    const QString mOfflineEntryText;
    cMenuModel* mModel = nullptr;
};
