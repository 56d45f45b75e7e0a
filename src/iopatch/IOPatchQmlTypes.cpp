/*
 * Registers the patch source and row list as Qt meta-types, and the manager and list classes for
 * QML.
 */
#include "IOPatchQmlTypes.h"

#include "IOPatchManager.h"
#include "QmlRegistration.h"

void RegisterIOPatchQmlTypes()
{
    using namespace QmlRegistration;
    // Registered under the alias that the row's source property is declared with.
    qRegisterMetaType<sQtSrcInfo>("sSrcInfo");
    qRegisterMetaType<QQmlObjectListModel<cIOPatchModelElement>*>();
    Uncreatable<cIOPatchManager>("IOPatchManager");
    Uncreatable<cIOPatchModel>("IOPatchModel");
}
