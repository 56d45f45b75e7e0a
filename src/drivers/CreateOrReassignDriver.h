// Binding a holder's driver slot to a channel: create the driver once, re-target it afterwards.
#pragma once

#include "CMNetObject.h"
#include "KXTypes.h"
#include "NVCommon.h"
#include "RegistryDest.h"

class cDriverCleaner;
class cNonLinearCCDriver;
class cNonLinearLookup;
class cParamDriver;
class cQtRoutedParamDriver;

// Each returns true when a new driver now sits in *member (the caller then emits its notify signal).
// Callers hold the data lock.
bool CreateOrReassignDriver(cDriverCleaner* cleaner, cParamDriver** member, UBYTE param, eRegistryDest dest,
                            UBYTE channel, UBYTE mix, UBYTE extraChannel, bool channelSpecific, bool filterMix,
                            eCMNetObjectScanStyle style);
bool CreateOrReassignDriver(cDriverCleaner* cleaner, cNonLinearCCDriver** member, const cNonLinearLookup* table,
                            UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel,
                            bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style);
// A re-bound routed parameter follows its new routing destination and extra channel.
bool CreateOrReassignDriver(cDriverCleaner* cleaner, cQtRoutedParamDriver** member, UBYTE param, eRegistryDest dest,
                            const sNVRouting& routingDestination, UBYTE extraChannel, eCMNetObjectScanStyle style);
