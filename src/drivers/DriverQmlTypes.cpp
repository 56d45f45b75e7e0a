// QML registration of the value drivers and their helpers.
#include "DriverQmlTypes.h"

#include "CCDriver.h"
#include "CopyPasteResetDriver.h"
#include "DummyWebView.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "QmlFloatTranslator.h"
#include "QmlRegistration.h"
#include "QtChannelColorDriver.h"
#include "QtChannelNameDriver.h"
#include "QtColorProxy.h"
#include "QtDiagnosticsDriver.h"
#include "QtFXPresetNameDriver.h"
#include "QtGestureTarget.h"
#include "QtIOPatchDriver.h"
#include "QtMuteGroupBfAssignDriver.h"
#include "QtNVRouting.h"
#include "QtPaflSoftKeyLedDriver.h"
#include "QtRoutedParamDriver.h"
#include "QtRoutingTypeDriver.h"
#include "QtSoftKeyDriver.h"
#include "QtSoftKeyRecallDriver.h"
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
#include <qqml.h>

using namespace QmlRegistration;

// Works in two steps. The plain value types first get meta-type names, which Qt needs to carry
// them through queued signals and invokable calls. The classes are then registered under their QML
// names: those that C++ code hands to the screens as uncreatable, so documents can name them
// without instantiating them, and the few that documents build themselves as creatable.
void RegisterDriverQmlTypes()
{
    // The string has to match the spelling in signal and invokable signatures, because moc records
    // parameter types as written: copy(UBYTE, UWORD) is looked up by these names, not by the
    // underlying integer types.
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<SWORD>("SWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<GAIN>("GAIN");
    qRegisterMetaType<sNVSoftKey>("sNVSoftKey");
    qRegisterMetaType<sNVSoftRotary>("sNVSoftRotary");
    qRegisterMetaType<ULONG>("ULONG");
    qRegisterMetaType<sNVRouting>("sNVRouting");

    Uncreatable<cCCDriver>("CCDriver");
    Uncreatable<cNonLinearCCDriver>("NonLinearCCDriver");
    Uncreatable<cParamDriver>("ParamDriver");
    Uncreatable<iQtValueDriverInterface>("QtValueDriverInterface");
    Uncreatable<iQtWideValueInterface>("QtWideValueInterface");
    Uncreatable<cQtColorProxy>("QtColorProxy");
    Uncreatable<cQtMuteGroupBfAssignDriver>("QtMuteGroupBfAssignDriver");
    // An explicit reason is passed here; it is the text QML reports when a document tries to
    // create the type.
    Uncreatable<cQtDiagnosticsDriver>("QtDiagnosticsDriver", kDirectReason);
    Uncreatable<cQtSurfaceOptionsDriver>("QtSurfaceOptionsDriver", kDirectReason);
    Uncreatable<cUnitsHelper>("UnitsHelper");
    Creatable<cQmlFloatTranslator>("QmlFloatTranslator");
    Creatable<cQtGestureTarget>("GestureTarget");
    // Registered directly with Qt in a module of its own, IOSWebView 1.0, so a document must
    // import that module to use the item of the same name.
    qmlRegisterType<cDummyWebView>("IOSWebView", 1, 0, "IOSWebView");
    Uncreatable<cQtTapTempoTimer>("QtTapTempoTimer");
    Uncreatable<cQtPaflSoftKeyLedDriver>("QtPaflSoftKeyLedDriver");
    Uncreatable<cCopyPasteResetDriver>("CopyPasteResetDriver");
    // The QML name drops the Qt prefix of the class; documents depend on the string, so renaming
    // the class must not change it.
    Uncreatable<cQtSoftKeyDriver>("SoftKeyDriver", kNoCreateReason);
    Creatable<cUInt32Calculator>("UInt32Calculator");
    Creatable<cUInt32>("UInt32");

    // The route and text wrappers and the routing and name/colour drivers that screens receive.
    Uncreatable<cQtNVRouting>("QtNVRouting");
    Uncreatable<cStringContainer>("StringContainer");
    Uncreatable<cQtRoutedParamDriver>("QtRoutedParamDriver");
    Uncreatable<cQtRoutingTypeDriver>("QtRoutingTypeDriver");
    Uncreatable<cQtChannelColorDriver>("QtChannelColorDriver");
    Uncreatable<cQtChannelNameDriver>("QtChannelNameDriver");

    // The FX preset name, the I/O patch driver (for its two enumerations) and the soft-key recall.
    Uncreatable<cQtFXPresetNameDriver>("QtFXPresetNameDriver");
    Uncreatable<cQtIOPatchDriver>("QtIOPatchDriver");
    Uncreatable<cQtSoftKeyRecallDriver>("QtSoftKeyRecallDriver");
}
