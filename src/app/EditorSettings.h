// The choice of the console model used for offline editing, with a pending change that the screens
// apply or cancel.
#pragma once

#include <QObject>
#include <QString>

class cMenuModel;

Q_MOC_INCLUDE("MenuModel.h")

class cEditorSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* offlineBoxIdMenuModel READ offlineBoxIdMenuModel CONSTANT)
    Q_PROPERTY(bool changeIsPendingOfflineBoxId READ changeIsPendingOfflineBoxId NOTIFY
                   changeIsPendingOfflineBoxIdChanged)
    Q_PROPERTY(QString offlineUnitString READ offlineUnitString NOTIFY offlineUnitStringChanged)

public:
    explicit cEditorSettings(QObject* parent = nullptr);

    cMenuModel* offlineBoxIdMenuModel() const { return mOfflineBoxIdMenuModel; }
    bool changeIsPendingOfflineBoxId() const { return mChangeIsPendingOfflineBoxId; }
    // The persisted offline model as the screens name it.
    QString offlineUnitString() const;

    // Makes the selected model the offline model.
    Q_INVOKABLE void applyPendingOfflineBoxId();

signals:
    void changeIsPendingOfflineBoxIdChanged();
    void offlineUnitStringChanged();

public slots:
    // Back to the persisted model.
    void cancelPendingOfflineBoxId();
    void offlineBoxIdSelectionChangedSlot();

private:
    void SelectPersistedBoxId();
    void SetPending(bool pending);

    cMenuModel* mOfflineBoxIdMenuModel;
    bool mChangeIsPendingOfflineBoxId = false;
};
