// The show item: a name change is also a change of the item's text.
#include "Show.h"

cShow::cShow(int Number, const QString& Name, const QString& Path, const QTime& DateCreated, QObject* parent)
    : iQtMenuItemInterface(parent), mNumber(Number), mName(Name), mPath(Path), mDateCreated(DateCreated)
{
    connect(this, &cShow::nameChanged, this, &iQtMenuItemInterface::buttonTextChanged);
}

cShow::cShow(int Number, const QString& Name, QObject* parent) : cShow(Number, Name, QString(), QTime(), parent) {}

void cShow::setName(const QString& Name)
{
    if (Name == mName)
        return;
    mName = Name;
    emit nameChanged();
}

#include "moc_Show.cpp"
