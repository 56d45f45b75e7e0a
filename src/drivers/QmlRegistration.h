// How a type joins the application's QML module "VODaz" 1.0, and the reasons QML reports when a
// document tries to create a type it may only receive.
#pragma once

#include <QString>
#include <qqml.h>

namespace QmlRegistration {

constexpr const char* kModule = "VODaz";
constexpr int kMajor = 1;
constexpr int kMinor = 0;

constexpr const char* kDirectReason = "This type should not be used directly in qml";
constexpr const char* kNoCreateReason = "This type should not be created in qml";

// "Cannot instantiate <name> objects from qml".
inline QString StandardReason(const char* name)
{
    return QStringLiteral("Cannot instantiate %1 objects from qml").arg(QLatin1String(name));
}

template <class T> void Uncreatable(const char* name)
{
    qmlRegisterUncreatableType<T>(kModule, kMajor, kMinor, name, StandardReason(name));
}

template <class T> void Uncreatable(const char* name, const char* reason)
{
    qmlRegisterUncreatableType<T>(kModule, kMajor, kMinor, name, QLatin1String(reason));
}

template <class T> void Creatable(const char* name)
{
    qmlRegisterType<T>(kModule, kMajor, kMinor, name);
}

} // namespace QmlRegistration
