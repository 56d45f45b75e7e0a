// The contract between the application's classes and its QML: singletons, types and meta-types.
#pragma once

// Call once, before the console system is built and before any QML document is loaded.
void RegisterQmlTypes();
