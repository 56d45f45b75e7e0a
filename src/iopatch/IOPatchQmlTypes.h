// The I/O patch types the screens reach.
#pragma once

void RegisterIOPatchQmlTypes();
