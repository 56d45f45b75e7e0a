// FX strip binding: unit numbering, slot drivers and meters kept across re-bindings.
#include "FxBinding.h"

#include "AudioChannel.h"
#include "ConsoleLog.h"
#include "CreateOrReassignDriver.h"
#include "FXDefinitions.h"
#include "FXRecipient.h"
#include "MeteringDriver.h"
#include "ParamDriver.h"

namespace FxBinding {

using namespace AppDomain::Metering;

// Maps FX and DUV strips to effect units and binds the drivers and meters that show them. Strip
// type and number give the unit, the unit and slot give a parameter driver, and the strip's own
// meter source gives the meters. Existing meters are re-targeted, so pointers held elsewhere stay
// good across a re-binding. A null strip is simply not an FX strip here.
bool IsFxStrip(const cChannel* strip)
{
    if (!strip)
        return false;
    const auto type = strip->uiChannelType();
    return type == cChannel::FX_RETURN || type == cChannel::FX_SEND || type == cChannel::DUV_RETURN ||
           type == cChannel::DUV_SEND;
}

// The strip is dereferenced unchecked, so test it with IsFxStrip first. Channel number 3 gives
// unit 2 on an FX return and unit 10 on a DUV return.
UBYTE FxUnitOf(const cChannel* strip)
{
    const auto type = strip->uiChannelType();
    const bool duv = type == cChannel::DUV_RETURN || type == cChannel::DUV_SEND;
    return static_cast<UBYTE>(strip->channelNumber() - 1 + (duv ? kDuvUnitOffset : 0));
}

bool BindSlotDriver(cDriverCleaner* cleaner, cParamDriver*& member, UBYTE unit, UBYTE slot)
{
    return CreateOrReassignDriver(cleaner, &member, PARAM_FX_PARAM_VALUE, DEST_FX, unit, slot, unit, true, true,
                                  CMNET_OBJ_SCAN_ON_REQUEST);
}

UWORD ProgramSlotValue(std::uint32_t progType, UBYTE slot, const cParamDriver* driver)
{
    const UWORD fallback = GetFXProgramSlotDefault(progType, slot);
    if (!driver)
        return fallback;
    const UWORD value = driver->GetValue();
    const sMVFXParamDefinition& param = GetFXParamDefinition(GetFXProgramParamSlot(progType, slot).mParamType);
    // A minimum above the maximum is a range no value can meet, so the driver's value passes
    // unchecked. With a range of 0 to 5, a value of 5 is kept and 9 gives the default.
    if (param.mMin > param.mMax)
        return value;
    return value >= param.mMin && value <= param.mMax ? value : fallback;
}

namespace {

bool StripMeterSource(const cAudioChannel* strip, eMeterSource& source, int& index)
{
    if (strip && strip->GetMeterSourceParameters(source, index))
        return true;
    LOG_ERROR("Unable to get meter source parameters");
    return false;
}

} // namespace

eMeterBind BindMeter(cMeteringDriver*& member, const cAudioChannel* strip, int point, eMeteringSide side)
{
    // Left unset on purpose of the failure path: source is read only after StripMeterSource has
    // returned true.
    eMeterSource source;
    int index = 0;
    if (!StripMeterSource(strip, source, index))
        return eMeterBind::Failed;
    const auto at = static_cast<eMeterPoints>(point);
    if (member) {
        member->Reinitialise(source, index, at, side);
        return eMeterBind::Retargeted;
    }
    member = new cMeteringDriver(source, index, at, side);
    return eMeterBind::Made;
}

// For firstPoint 10 and count 3, a new list gets meters on points 10, 11 and 12. An existing list
// is walked by its own length, so count does not resize it.
eMeterBind BindMeterList(QQmlObjectListModel<cMeteringDriver>*& list, QObject* parent, const cAudioChannel* strip,
                         int firstPoint, int count, eMeteringSide side)
{
    eMeterSource source;
    int index = 0;
    if (!StripMeterSource(strip, source, index))
        return eMeterBind::Failed;
    if (list) {
        for (int i = 0; i < list->count(); ++i)
            list->at(i)->Reinitialise(source, index, static_cast<eMeterPoints>(firstPoint + i), side);
        return eMeterBind::Retargeted;
    }
    QList<cMeteringDriver*> meters;
    for (int i = 0; i < count; ++i)
        meters.append(new cMeteringDriver(source, index, static_cast<eMeterPoints>(firstPoint + i), side));
    list = new QQmlObjectListModel<cMeteringDriver>(parent);
    list->append(meters);
    return eMeterBind::Made;
}

} // namespace FxBinding
