// The metering layer's QML types in the module "VODaz" 1.0, and the singleton ImageFX of "MVImageFX" 1.0.
#include "MeteringQmlTypes.h"

#include "FaderMeterClipItem.h"
#include "HistoryGraphItem.h"
#include "HistoryMeteringDriver.h"
#include "MeterClipItem.h"
#include "MeteringDriver.h"
#include "QMLPointList.h"
#include "QSGRenderBaseItem.h"
#include "QmlRegistration.h"
#include "QtImageFX.h"
#include "RTAGraphItem.h"
#include "RtaMeterDriver.h"

using namespace QmlRegistration;

// Makes the metering classes known to QML under fixed names, split into items a document may
// instantiate and types it can only refer to, whose objects come from C++.
void RegisterMeteringQmlTypes()
{
    Uncreatable<cMeteringDriver>("MeteringDriver");
    Creatable<cMeterClipItem>("MeterClipItem");
    Creatable<cFaderMeterClipItem>("FaderMeterClipItem");
    Creatable<cHistoryGraphItem>("HistoryGraphItem");
    Uncreatable<cHistoryMeteringDriver>("HistoryMeteringDriver", kNoCreateReason);
    Uncreatable<cQSGRenderBaseItem>("QSGRenderBaseItem");
    // The QML name differs from the class name; documents depend on this string.
    Uncreatable<cQMLPointList>("MBCPointList");
    Creatable<cRTAGraphItemSTD>("RTAGraphItemSTD");
    Creatable<cRTAGraphItemGEQ>("RTAGraphItemGEQ");
    Creatable<cRTAGraphItemPEQ>("RTAGraphItemPEQ");
    // Registers only the pointer type, so it can travel in properties and variants without a QML
    // name.
    qRegisterMetaType<cRtaMeterDriver*>();
    qmlRegisterSingletonType<cQtImageFX>("MVImageFX", 1, 0, "ImageFX", &cQtImageFX::Instance);
}
