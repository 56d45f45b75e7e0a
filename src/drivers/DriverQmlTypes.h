// Registers the value drivers, translators and proxies with the QML engine (module "VODaz" 1.0).
#pragma once

// Call once, before any QML document that uses them is loaded.
void RegisterDriverQmlTypes();
