// Registers the metering drivers, the custom-drawn meter items and the image URL builder with the QML
// engine.
#pragma once

// Call once, before any QML document that uses them is loaded; the application's registration calls
// it right after the driver layer's.
void RegisterMeteringQmlTypes();
