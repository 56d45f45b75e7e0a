// The real owner of objects that a holder publishes through member pointers: nulls, notifies, deletes.
#pragma once

#include <QObject>
#include <QVariant>

#include <functional>
#include <map>

class cPropertyCleaner : public QObject
{
    Q_OBJECT

public:
    // The parent is the owner whose members hold the objects.
    explicit cPropertyCleaner(QObject* parent);
    // Frees the bookkeeping only: owned objects are released by CleanProperties, never here.
    ~cPropertyCleaner() override = default;

    // Takes ownership of the object now in *member; a known object only gets its member address replaced.
    template <class T> void AddProperty(T** member)
    {
        if (member != nullptr && *member != nullptr)
            Own(static_cast<QObject*>(*member), [member] { *member = nullptr; });
    }
    // The owner calls this from its destructor, while its properties are still its own.
    void CleanProperties();

    virtual QObject* ObjectFromVariant(const QVariant& value) const;

    std::size_t OwnedCount() const { return mOwned.size(); }

private:
    void Own(QObject* object, std::function<void()> clearMember);

    // Each owned object with the operation that empties the owner's member holding it.
    std::map<QObject*, std::function<void()>> mOwned;
};
