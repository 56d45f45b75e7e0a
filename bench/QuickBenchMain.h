// The main of the Qt Quick benchmarks: an offscreen GUI application with the application's QML types, the
// console system as start-up builds it and one engine that imports the application's modules.
#pragma once

#include <functional>

class QQmlEngine;
class cCMNet2System;

// Runs the registered benchmarks; ready, when given, runs once the engine and the system are made.
int RunQuickBenchmarks(int argc, char* argv[], QQmlEngine*& engine,
                       const std::function<void(QQmlEngine&, cCMNet2System&)>& ready = {});

// The opening of a benchmark's root document: the window's scope names the documents read, left open
// for the page's own size and place ("}" closes it).
inline constexpr char kBenchWindowScope[] = R"(
import QtQuick
import VODaz
import VODaz.KXApps
import VODaz.KXApps.Externals.HostGUI
import "qrc:/"
Item {
    id: root
    property Theme theme: Theme_Velloq_Plus {}
    property AppColours appColours: AppColours {}
    property real widthScalingFactor: 1.0
    property real heightScalingFactor: 1.0
    property bool isDesktopPlatform: true
    property var mainWindow: root
    property var mainPage: null
    property var popupMgr: null
    property real cornerRadius: 6
    property int horizontalGap: 10
    property int verticalGap: 10
    property int buttonHeight: 70
    property int buttonWidth: 200
)";
