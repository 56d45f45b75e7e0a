// QML registrations of the application shell, over those of the drivers.
#include "QmlTypes.h"

#include "CCDriver.h"
#include "DriverQmlTypes.h"
#include "DummyWebView.h"
#include "MainActivity.h"
#include "NVCommon.h"
#include "NVMixerBlocks.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "QtBoxInfo.h"
#include "QtColorProxy.h"
#include "QtValueDriverInterface.h"

#include <QMetaType>
#include <QtQml>

#include <cstdint>

void RegisterQmlTypes()
{
    // The integer types first: "UWORD", "SWORD", "UBYTE", "GAIN" and "ULONG".
    RegisterDriverQmlTypes();
    qRegisterMetaType<sNVSoftKey>("sNVSoftKey");
    qRegisterMetaType<sNVSoftRotary>("sNVSoftRotary");
    qRegisterMetaType<sNVRouting>("sNVRouting");
    qRegisterMetaType<std::uint64_t>("u64");

    qmlRegisterSingletonType<cMainActivity>("MainActivitySingleton", 1, 0, "MainActivity", &cMainActivity::Instance);

    qmlRegisterType<cDummyWebView>("IOSWebView", 1, 0, "IOSWebView");

    qRegisterMetaType<QQmlObjectListModel<iQtValueDriverInterface>*>();
    qRegisterMetaType<QQmlObjectListModel<cQtColorProxy>*>();
    qRegisterMetaType<QQmlObjectListModel<cParamDriver>*>();
    qRegisterMetaType<QQmlObjectListModel<cCCDriver>*>();

    qmlRegisterType<cQtBoxInfo>("VODaz", 1, 0, "BoxInfo");
}
