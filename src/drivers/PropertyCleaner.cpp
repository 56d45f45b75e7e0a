// Owner-side release of published objects: QML sees each property go empty before its object dies.
#include "PropertyCleaner.h"

#include <QMetaProperty>

cPropertyCleaner::cPropertyCleaner(QObject* parent) : QObject(parent) {}

void cPropertyCleaner::Own(QObject* object, std::function<void()> clearMember)
{
    mOwned[object] = std::move(clearMember);
}

QObject* cPropertyCleaner::ObjectFromVariant(const QVariant& value) const
{
    if (value.metaType() == QMetaType::fromType<QObject*>())
        return value.value<QObject*>();
    QVariant converted = value;
    if (!converted.convert(QMetaType::fromType<QObject*>()))
        return nullptr;
    return converted.value<QObject*>();
}

void cPropertyCleaner::CleanProperties()
{
    QObject* owner = parent();
    if (owner != nullptr) {
        const QMetaObject* meta = owner->metaObject();
        // The count is read again each time round: a notify handler may change the owner.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            QObject* object = ObjectFromVariant(property.read(owner));
            if (object == nullptr)
                continue;
            auto found = mOwned.find(object);
            if (found == mOwned.end())
                continue;
            const std::function<void()> clearMember = std::move(found->second);
            mOwned.erase(found);
            clearMember();
            if (property.hasNotifySignal())
                property.notifySignal().invoke(owner, Qt::DirectConnection);
            delete object;
        }
    }
    // Objects the owner does not publish go silently.
    for (auto& [object, clearMember] : mOwned) {
        clearMember();
        delete object;
    }
    mOwned.clear();
}

#include "moc_PropertyCleaner.cpp"
