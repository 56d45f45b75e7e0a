// The shared main of the benchmarks that draw QML: an offscreen GUI application with the console system
// built as start-up builds it, and the engine the benchmarks make their documents in.
#pragma once

class QQmlEngine;

// The engine of the run, with the application's QML types and the modules' import path.
extern QQmlEngine* gEngine;
