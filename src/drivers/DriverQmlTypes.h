// Registers the value drivers, translators, proxies, the units helper, the 32-bit integers and the
// help-page placeholder with the QML engine: the driver layer's share of the application's types.
#pragma once

// Call once, before any QML document that uses them is loaded; the application's own registration
// calls it first.
void RegisterDriverQmlTypes();
