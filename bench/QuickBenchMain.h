// The main of the Qt Quick benchmarks: an offscreen GUI application with the application's QML types, the
// console system as start-up builds it and one engine that imports the application's modules.
#pragma once

#include <functional>

class QQmlEngine;
class cCMNet2System;

// Runs the registered benchmarks; ready, when given, runs once the engine and the system are made.
int RunQuickBenchmarks(int argc, char* argv[], QQmlEngine*& engine,
                       const std::function<void(QQmlEngine&, cCMNet2System&)>& ready = {});
