// Driver slot binding: a re-bound slot keeps its object so QML bindings on it stay valid.
#include "CreateOrReassignDriver.h"

#include "DriverCleaner.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "QtRoutedParamDriver.h"

namespace {

// A throwing constructor leaves the member empty: the object is only stored once whole.
template <class Driver, class Make, class Retarget>
bool CreateOrRetarget(cDriverCleaner* cleaner, Driver** member, Make make, Retarget retarget)
{
    if (*member != nullptr) {
        retarget(**member);
        return false;
    }
    *member = make();
    if (cleaner != nullptr)
        cleaner->AddProperty(member);
    return true;
}

template <class Driver, class Make>
bool CreateOrReassign(cDriverCleaner* cleaner, Driver** member, UBYTE channel, UBYTE mix, Make make)
{
    // The new channel also serves as extra channel, so the driver refreshes on its own channel's recalls.
    return CreateOrRetarget(cleaner, member, make,
                            [&](Driver& driver) { driver.Reassign(channel, mix, channel, true); });
}

} // namespace

bool CreateOrReassignDriver(cDriverCleaner* cleaner, cParamDriver** member, UBYTE param, eRegistryDest dest,
                            UBYTE channel, UBYTE mix, UBYTE extraChannel, bool channelSpecific, bool filterMix,
                            eCMNetObjectScanStyle style)
{
    return CreateOrReassign(cleaner, member, channel, mix, [&] {
        return new cParamDriver(param, dest, channel, mix, extraChannel, channelSpecific, filterMix, style);
    });
}

bool CreateOrReassignDriver(cDriverCleaner* cleaner, cNonLinearCCDriver** member, const cNonLinearLookup* table,
                            UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel,
                            bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style)
{
    return CreateOrReassign(cleaner, member, channel, mix, [&] {
        return new cNonLinearCCDriver(table, param, dest, channel, mix, extraChannel, channelSpecific, filterMix,
                                      style);
    });
}

bool CreateOrReassignDriver(cDriverCleaner* cleaner, cQtRoutedParamDriver** member, UBYTE param, eRegistryDest dest,
                            const sNVRouting& routingDestination, UBYTE extraChannel, eCMNetObjectScanStyle style)
{
    return CreateOrRetarget(
        cleaner, member, [&] { return new cQtRoutedParamDriver(param, dest, routingDestination, extraChannel, style); },
        [&](cQtRoutedParamDriver& driver) { driver.SetDestination(routingDestination, extraChannel); });
}
