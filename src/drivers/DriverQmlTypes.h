// Registers the value drivers, translators, proxies, the units helper and the 32-bit integers with
// the QML engine (module "VODaz" 1.0).
#pragma once

// Call once, before any QML document that uses them is loaded.
void RegisterDriverQmlTypes();
