// The QML registrations and meta-types of the USB drive types.
#pragma once

void RegisterUsbQmlTypes();
