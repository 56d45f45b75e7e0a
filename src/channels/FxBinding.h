// What the holders of an FX program share: the FX unit behind a send or return strip, its program-slot
// drivers, and meters that are re-targeted in place rather than replaced.
#pragma once

#include "KXTypes.h"
#include "MeteringDriver.h"
#include "QQmlObjectListModel.h"

class cAudioChannel;
class cChannel;
class cDriverCleaner;
class cParamDriver;

namespace FxBinding {

// FX sends and returns are units 0-7, DUV sends and returns units 8-11.
constexpr UBYTE kDuvUnitOffset = 8;

// An FX or DUV send or return.
bool IsFxStrip(const cChannel* strip);
// channelNumber - 1, plus 8 for a DUV strip.
UBYTE FxUnitOf(const cChannel* strip);

// The program-slot parameter of a unit (scanned on request, channel and mix filtered); true when made.
// Callers hold the data lock.
bool BindSlotDriver(cDriverCleaner* cleaner, cParamDriver*& member, UBYTE unit, UBYTE slot);

// The slot driver's value as program progType may take it: while a program change is under way the slot
// can still hold the previous program's value, which another program's parameter may read as an index past
// its tables. A value outside the range the program declares for the slot reads as the program's default
// for it; a missing driver too.
UWORD ProgramSlotValue(std::uint32_t progType, UBYTE slot, const cParamDriver* driver);

enum class eMeterBind { Failed, Retargeted, Made };

// Re-targets the meter to the strip's meter source at point and side, or makes it. Failed, after
// logging, when the strip has no meter source. Callers hold the data lock.
eMeterBind BindMeter(cMeteringDriver*& member, const cAudioChannel* strip, int point,
                     AppDomain::Metering::eMeteringSide side);
// The same for a list of count meters on consecutive points from firstPoint; a list is made (parented
// to parent) with all of them at once.
eMeterBind BindMeterList(QQmlObjectListModel<cMeteringDriver>*& list, QObject* parent, const cAudioChannel* strip,
                         int firstPoint, int count, AppDomain::Metering::eMeteringSide side);
// Empties the list, deletes its meters, then nulls, announces and deletes the list itself.
template <class Owner>
void DropMeterList(Owner* owner, QQmlObjectListModel<cMeteringDriver>*& list, void (Owner::*notify)())
{
    QQmlObjectListModel<cMeteringDriver>* old = list;
    if (old)
        old->deleteAll();
    list = nullptr;
    emit(owner->*notify)();
    delete old;
}

} // namespace FxBinding
