// The driver walk through a holder's properties.
#include "DriverTreeWalk.h"

#include "Channel.h"
#include "MenuItemInterfaceModel.h"
#include "MeteringDriver.h"
#include "ParamDriverBase.h"
#include "QQmlObjectListModelBase.h"

#include <QMetaProperty>

namespace {

QObject* ObjectIn(const QVariant& value)
{
    // The cast below holds only when the variant stores a pointer to a QObject or a class derived
    // from it, so numbers, strings and other types leave here as null.
    if (!(value.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return *static_cast<QObject* const*>(value.constData());
}

// Channels are walked as channels, menus hold no drivers, meters are not settings.
bool LeadsElsewhere(const QObject* object)
{
    return qobject_cast<const cChannel*>(object) || qobject_cast<const cMenuItemInterfaceModel*>(object) ||
           qobject_cast<const cMeteringDriver*>(object);
}

void Record(QObject* object, cParamDriverBase* driver, const std::string& path, const std::string& name,
            std::vector<sWalkedDriver>& out)
{
    out.push_back({path, name, object, driver, driver->GetValue(), driver->GetMin(), driver->GetMax()});
}

void Visit(QObject* object, const std::string& path, const std::string& name, std::set<const QObject*>& seen,
           std::vector<sWalkedDriver>& out)
{
    // The order matters: null is dropped before the casts, and an object that leads elsewhere is
    // never put into seen. A failed insert means it was already walked, which also ends cycles.
    if (object == nullptr || LeadsElsewhere(object) || !seen.insert(object).second)
        return;
    // Drivers are tested first, so each is a leaf and its own properties are not walked.
    if (auto* driver = dynamic_cast<cParamDriverBase*>(object)) {
        Record(object, driver, path, name, out);
        return;
    }
    if (auto* list = qobject_cast<QQmlObjectListModelBase*>(object)) {
        for (int i = 0; i < list->count(); ++i)
            Visit(list->get(i), path + "[" + std::to_string(i) + "]", name, seen, out);
        return;
    }
    WalkDrivers(object, path, seen, out);
}

} // namespace

// The root is not tested by Visit, so a channel can be walked as root while channels among its
// properties are skipped. It must not be null.
void WalkDrivers(QObject* root, const std::string& prefix, std::set<const QObject*>& seen,
                 std::vector<sWalkedDriver>& out)
{
    seen.insert(root);
    const QMetaObject* meta = root->metaObject();
    // Starting at QObject's property count skips objectName but keeps properties inherited from
    // classes in between.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QObject* child = ObjectIn(property.read(root));
        const std::string name = property.name();
        Visit(child, prefix + "." + name, name, seen, out);
    }
}
