// Registers the response graphs' QML types.
#pragma once

void RegisterGraphQmlTypes();
