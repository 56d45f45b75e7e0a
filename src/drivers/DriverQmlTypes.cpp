// QML registration of the value drivers and their helpers.
#include "DriverQmlTypes.h"

#include "CCDriver.h"
#include "CopyPasteResetDriver.h"
#include "DummyWebView.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "QmlFloatTranslator.h"
#include "QtChannelColorDriver.h"
#include "QtChannelNameDriver.h"
#include "QtColorProxy.h"
#include "QtDiagnosticsDriver.h"
#include "QtMuteGroupBfAssignDriver.h"
#include "QtNVRouting.h"
#include "QtPaflSoftKeyLedDriver.h"
#include "QtRoutedParamDriver.h"
#include "QtRoutingTypeDriver.h"
#include "QtSoftKeyDriver.h"
#include "QtSoftRotaryDriver.h"
#include "QtSurfaceOptionsDriver.h"
#include "QtTapTempoTimer.h"
#include "QtValueDriverInterface.h"
#include "QtWideValueInterface.h"
#include "StringContainer.h"
#include "UInt32.h"
#include "UInt32Calculator.h"
#include "UnitsHelper.h"

#include <QMetaType>
#include <QtQml>

namespace {

constexpr const char* kModule = "VODaz";
constexpr int kMajor = 1;
constexpr int kMinor = 0;

template <class T> void RegisterUncreatable(const char* name)
{
    qmlRegisterUncreatableType<T>(kModule, kMajor, kMinor, name,
                                  QStringLiteral("Cannot instantiate %1 objects from qml").arg(QLatin1String(name)));
}

template <class T> void RegisterUncreatable(const char* name, const char* reason)
{
    qmlRegisterUncreatableType<T>(kModule, kMajor, kMinor, name, QLatin1String(reason));
}

} // namespace

void RegisterDriverQmlTypes()
{
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<SWORD>("SWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<GAIN>("GAIN");
    qRegisterMetaType<sNVSoftKey>("sNVSoftKey");
    qRegisterMetaType<sNVSoftRotary>("sNVSoftRotary");
    qRegisterMetaType<ULONG>("ULONG");
    qRegisterMetaType<sNVRouting>("sNVRouting");

    RegisterUncreatable<cCCDriver>("CCDriver");
    RegisterUncreatable<cNonLinearCCDriver>("NonLinearCCDriver");
    RegisterUncreatable<cParamDriver>("ParamDriver");
    RegisterUncreatable<iQtValueDriverInterface>("QtValueDriverInterface");
    RegisterUncreatable<iQtWideValueInterface>("QtWideValueInterface");
    RegisterUncreatable<cQtColorProxy>("QtColorProxy");
    RegisterUncreatable<cQtMuteGroupBfAssignDriver>("QtMuteGroupBfAssignDriver");
    RegisterUncreatable<cUnitsHelper>("UnitsHelper");
    RegisterUncreatable<cQtNVRouting>("QtNVRouting");
    RegisterUncreatable<cStringContainer>("StringContainer");
    RegisterUncreatable<cQtSurfaceOptionsDriver>("QtSurfaceOptionsDriver",
                                                 "This type should not be used directly in qml");
    RegisterUncreatable<cQtTapTempoTimer>("QtTapTempoTimer");
    RegisterUncreatable<cQtSoftKeyDriver>("SoftKeyDriver", "This type should not be created in qml");
    RegisterUncreatable<cQtRoutedParamDriver>("QtRoutedParamDriver");
    RegisterUncreatable<cQtRoutingTypeDriver>("QtRoutingTypeDriver");
    RegisterUncreatable<cQtChannelColorDriver>("QtChannelColorDriver");
    RegisterUncreatable<cQtChannelNameDriver>("QtChannelNameDriver");
    RegisterUncreatable<cQtDiagnosticsDriver>("QtDiagnosticsDriver", "This type should not be used directly in qml");
    RegisterUncreatable<cQtPaflSoftKeyLedDriver>("QtPaflSoftKeyLedDriver");
    RegisterUncreatable<cCopyPasteResetDriver>("CopyPasteResetDriver");
    qmlRegisterType<cQmlFloatTranslator>(kModule, kMajor, kMinor, "QmlFloatTranslator");
    qmlRegisterType<cUInt32Calculator>(kModule, kMajor, kMinor, "UInt32Calculator");
    qmlRegisterType<cUInt32>(kModule, kMajor, kMinor, "UInt32");
    qmlRegisterType<cDummyWebView>(kModule, kMajor, kMinor, "IOSWebView");
}
