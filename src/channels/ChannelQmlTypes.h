// Registers the channel classes, the channel manager and the channel list models with QML.
#pragma once

void RegisterChannelQmlTypes();
