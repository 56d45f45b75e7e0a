// The FX rack page as the FX benchmarks open it: the real page in a loader, in the window's scope.
#pragma once

#include "QuickBenchMain.h"

#include <QByteArray>

inline const QByteArray kFxRackPageDocument = QByteArray(kBenchWindowScope) + R"(
    width: 1800; height: 700
    Loader {
        objectName: "pageLoader"
        anchors.fill: parent
        source: "qrc:/FxContainerPage.qml"
    }
}
)";
