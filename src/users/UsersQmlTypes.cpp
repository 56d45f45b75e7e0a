// User-permission QML registrations: the manager and the users only arrive from the application.
#include "UsersQmlTypes.h"

#include "CoveredPressCanceller.h"
#include "QmlRegistration.h"
#include "QmlUserPermission.h"
#include "QtUser.h"
#include "QtUserPermissionManager.h"

namespace {
constexpr const char* kReason = "Cannot instantiate UserPermissionDriver objects from qml";
} // namespace

void RegisterUsersQmlTypes()
{
    using namespace QmlRegistration;
    Uncreatable<cQtUserPermissionManager>("QtUserPermissionManager", kReason);
    Uncreatable<cQtUser>("QtUser", kReason);
    Creatable<cQmlUserPermission>("QmlUserPermission");
    Creatable<cCoveredPressCanceller>("CoveredPressCanceller");
}
