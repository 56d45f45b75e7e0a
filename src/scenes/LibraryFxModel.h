// The two-level FX library menu of one kind of FX unit (the classic rack or the DUV units): the FX
// classes, each with the libraries of that class under their program icons.
#pragma once

#include "FXRecipient.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class cLibrary;
class cLibraryManagerRecipient;
class cMenuItem;
class cMenuModel;
class iQtMenuItemInterface;

Q_MOC_INCLUDE("MenuModel.h")

class cLibraryFxModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* model READ model NOTIFY fxPresetsFactoryLibModelChanged)

public:
    // The library items waiting to enter each class's sub-model, by class type.
    using PendingItems = QMap<int, QList<iQtMenuItemInterface*>>;

    cLibraryFxModel(QObject* Parent, bool IsDUV);
    ~cLibraryFxModel() override;

    cMenuModel* model() const { return mModel; }
    bool IsDUV() const { return mIsDUV; }

    // The sub-model of a class, or null (logged) when this kind has no such class.
    cMenuModel* MenuModelForFXClassType(eFXClassType ClassType) const;
    // Refills every class's sub-model from the recipient.
    void Rebuild();

    // Image sources of a class and of a program type; empty for one without an icon.
    static QString FxClassIcon(int ClassType);
    static QString FxProgramIcon(int ProgType);

signals:
    void fxPresetsFactoryLibModelChanged();

protected:
    virtual void CollectItems(PendingItems& Pending) = 0;
    void AddClassItem(const QString& Name, int ClassType);
    // Under the data lock: a copy of a library that AddLibraryItem may list, so that the items are
    // made after the lock is released.
    static void CopyIfFX(const cLibrary& Library, int Index, std::vector<std::pair<int, cLibrary>>& Copies);
    void AddLibraryItem(const cLibrary& Library, PendingItems& Pending, int Index);
    // The item that lists a library in a class's sub-model; by default a new one, owned by the sub-model.
    virtual iQtMenuItemInterface* LibraryItem(const QString& Text, int ProgType, int Index, cMenuModel* SubModel);
    cLibraryManagerRecipient* Recipient() const { return mLibraries; }
    // Set by a kind whose items stay from one rebuild to the next: the sub-models then change only the
    // rows that differ, where the others are emptied and refilled.
    bool mKeepsItems = false;

private:
    bool ClassListed(int ClassType) const;

    cLibraryManagerRecipient* mLibraries; // not owned
    const bool mIsDUV;
    cMenuModel* mModel;
    QMap<int, cMenuItem*> mClassItems;
    QList<iQtMenuItemInterface*> mNewClassItems;
};

// Factory FX presets: non-reverb classes by program type, then name; reverbs by name.
class cFactoryLibraryFxModel : public cLibraryFxModel
{
    Q_OBJECT

public:
    cFactoryLibraryFxModel(QObject* Parent, bool IsDUV) : cLibraryFxModel(Parent, IsDUV) {}

protected:
    void CollectItems(PendingItems& Pending) override;
};

// The user slots' FX libraries in natural name order. Each slot keeps its item, so that a store or a
// clear changes only the rows of its slot.
class cUserLibraryFxModel : public cLibraryFxModel
{
    Q_OBJECT

public:
    cUserLibraryFxModel(QObject* Parent, bool IsDUV) : cLibraryFxModel(Parent, IsDUV) { mKeepsItems = true; }

protected:
    void CollectItems(PendingItems& Pending) override;
    iQtMenuItemInterface* LibraryItem(const QString& Text, int ProgType, int Index, cMenuModel* SubModel) override;

private:
    QHash<int, iQtMenuItemInterface*> mSlotItems; // by slot, owned by this model
};
