// Channel meters manager: the zone drivers and the colour, name and intensity tables.
#include "QtChannelMetersManager.h"

#include "CMNet2SystemBase.h"
#include "ParamDriver.h"
#include "RegistryDest.h"

#include <algorithm>

namespace {

// Turns a meter value into a display colour using three parallel driver lists that hold a level, a
// colour index and an intensity mode per zone. Zones run from the highest level at index 0
// downwards: getMeterColour finds the value's zone, derives a brightness from the zone's mode and
// scales the table colour by it. The string getters serve the same tables without touching the
// drivers. Drivers are created and deleted under the system data lock.
constexpr UBYTE kLevelParam = 12;
constexpr UBYTE kColourParam = 13;
constexpr UBYTE kIntensityParam = 14;
constexpr UBYTE kExtraChannel = 255;

// Indices above the last entry read as it.
constexpr int kMaxColour = 9;

// The name may contain a line-break tag, so whatever displays it has to render rich text.
struct sMeterColour {
    const char* mColour;
    const char* mName;
    const char* mTextColour;
};

// The position is the index held by the colour drivers, so entries must not be reordered, and
// kMaxColour has to follow the last one.
constexpr sMeterColour kColours[] = {
    {"#cccccc", "White", "black"},          {"#ff0000", "Red", "black"},
    {"#ff6600", "Orange", "black"},         {"#d29f00", "Orange/<br>Yellow", "black"},
    {"#cccc00", "Yellow", "black"},         {"#00d200", "Green", "black"},
    {"#009963", "Green/<br>Blue", "black"}, {"#0000ff", "Blue", "white"},
    {"#8000ff", "Blue/<br>Red", "white"},   {"#000000", "Off", "#7f7f7f"},
};
// Beyond the table: off, but with black text, unlike index 9.
constexpr sMeterColour kBeyondTable = {"#000000", "Off", "black"};

constexpr const char* kIntensityNames[] = {"Fixed", "Variable 1", "Variable 2"};
constexpr UWORD kIntensityFixed = 0;
constexpr UWORD kIntensityVariable1 = 1;
constexpr UWORD kIntensityVariable2 = 2;

// Both limits lie on one linear scale of 256 steps per dB: 0x9200 - 0x4E00 = 17408 = 68 * 256,
// which puts 0 dB at 0x8000.
constexpr UWORD kPlus18dB = 0x9200;
constexpr UWORD kMinus50dB = 0x4E00;

const sMeterColour& ColourEntry(UWORD index)
{
    return index <= kMaxColour ? kColours[index] : kBeyondTable;
}

// Drivers are appended in zone order, so a list index is the zone number. The caller holds the
// system data lock.
QQmlObjectListModel<cParamDriver>* MakeZoneDrivers(UBYTE param, QObject* parent)
{
    auto* list = new QQmlObjectListModel<cParamDriver>(parent);
    for (int zone = 0; zone < cQtChannelMetersManager::kZoneCount; ++zone)
        list->append(new cParamDriver(param, DEST_CHANNEL_METERS_MANAGER, static_cast<UBYTE>(zone), 0, kExtraChannel,
                                      true, false, CMNET_OBJ_SCAN_ON_REQUEST));
    return list;
}

UWORD DriverValue(const QQmlObjectListModel<cParamDriver>* list, int zone)
{
    const cParamDriver* driver = list->at(zone);
    // A missing driver reads as 0, which means White as a colour and Fixed as an intensity.
    return driver ? driver->value() : 0;
}

} // namespace

cQtChannelMetersManager::cQtChannelMetersManager(QObject* parent) : QObject(parent)
{
    LockSystemData(); // the drivers subscribe under it
    mLevelDrivers = MakeZoneDrivers(kLevelParam, this);
    mColourDrivers = MakeZoneDrivers(kColourParam, this);
    mIntensityDrivers = MakeZoneDrivers(kIntensityParam, this);
    UnlockSystemData();
}

cQtChannelMetersManager::~cQtChannelMetersManager()
{
    // The drivers go here, under the lock; the lists themselves are children of this object and
    // are destroyed only after the lock has been released.
    LockSystemData();
    mLevelDrivers->deleteAll();
    mColourDrivers->deleteAll();
    mIntensityDrivers->deleteAll();
    UnlockSystemData();
}

int cQtChannelMetersManager::maxColour() const
{
    return kMaxColour;
}

void cQtChannelMetersManager::restoreToDefaults() {}

QString cQtChannelMetersManager::getColorStringFromMeterColour(UWORD MeterColour) const
{
    return QLatin1String(ColourEntry(MeterColour).mColour);
}

QString cQtChannelMetersManager::getColorNameFromMeterColour(UWORD MeterColour) const
{
    return QLatin1String(ColourEntry(MeterColour).mName);
}

QString cQtChannelMetersManager::getContrastingTextColorStringFromMeterColour(UWORD MeterColour) const
{
    return QLatin1String(ColourEntry(MeterColour).mTextColour);
}

QString cQtChannelMetersManager::getIntensityNameFromMeterIntensity(UWORD MeterIntensity) const
{
    // An intensity of 3 or more gives a null string instead of reading past the table.
    return MeterIntensity < std::size(kIntensityNames) ? QLatin1String(kIntensityNames[MeterIntensity]) : QString();
}

UWORD cQtChannelMetersManager::Level(int zone) const
{
    return DriverValue(mLevelDrivers, zone);
}

UWORD cQtChannelMetersManager::Colour(int zone) const
{
    return DriverValue(mColourDrivers, zone);
}

// From the bottom to the top of the run of neighbouring zones that share the zone's colour, in 0.01 to
// 0.9. A run with no height shows at full brightness rather than dividing by zero.
float cQtChannelMetersManager::VariableRangeBrightness(int zone, UWORD meterValue) const
{
    const UWORD colour = Colour(zone);
    // Adjacent zones of one colour are treated as a single ramp, so brightness does not restart at
    // each zone border. Zones of the same colour with another colour between them stay separate.
    int top = zone;
    while (top > 0 && Colour(top - 1) == colour)
        --top;
    int bottom = zone;
    while (bottom < kZoneCount - 1 && Colour(bottom + 1) == colour)
        ++bottom;
    // Nothing lies above zone 0, so a run reaching it ends at +18 dB.
    const UWORD upper = top == 0 ? kPlus18dB : static_cast<UWORD>(Level(top - 1) - 1);
    const UWORD lower = bottom == kZoneCount - 1 ? Level(kZoneCount - 1) : static_cast<UWORD>(Level(bottom + 1) + 1);
    const auto range = static_cast<UWORD>(upper - lower);
    if (range == 0)
        return 1.0f;
    const auto offset = static_cast<UWORD>(meterValue - lower);
    // With one colour in all zones and a last level of 0x4E00, the value 0x7000 gives 8704 / 17408
    // = 0.5, hence 0.455. A value above +18 dB exceeds 0.9 here and is limited by the caller.
    return static_cast<float>(offset) / static_cast<float>(range) * 0.89f + 0.01f;
}

QColor cQtChannelMetersManager::getMeterColour(UWORD meterValue) const
{
    int zone = 0;
    // The comparison is strict: with Level(0) at 0x8000, the value 0x8001 belongs to zone 0, while
    // 0x8000 itself moves on to the next zone.
    while (zone < kZoneCount && !(Level(zone) < meterValue))
        ++zone;
    // The value is at or below every level, so the meter shows black.
    if (zone == kZoneCount)
        return QColor(QLatin1String(kBeyondTable.mColour));

    float brightness = 0.0f;
    switch (DriverValue(mIntensityDrivers, zone)) {
    case kIntensityFixed:
        brightness = 0.5f;
        break;
    case kIntensityVariable1:
        brightness = VariableRangeBrightness(zone, meterValue);
        break;
    case kIntensityVariable2:
        // Ignores the zone borders: 0 dB gives 12800 / 17408, about 0.74, in whichever zone it
        // falls. The subtraction is done in float, so values below -50 dB turn negative instead of
        // wrapping.
        brightness = (static_cast<float>(meterValue) - kMinus50dB) / static_cast<float>(kPlus18dB - kMinus50dB);
        break;
    // An unknown mode keeps brightness 0 and so draws black.
    default:
        break;
    }
    // Levels outside the zone's span (below -50 dB or above +18 dB for Variable 2) stay at the ends.
    brightness = std::clamp(brightness, 0.0f, 1.0f);

    const QColor colour(QLatin1String(ColourEntry(std::min<UWORD>(Colour(zone), kMaxColour)).mColour));
    // Only the colour channels are scaled; alpha stays 1, so a dim meter darkens rather than
    // letting the background through. Red in Fixed mode becomes half red.
    return QColor::fromRgbF(colour.redF() * brightness, colour.greenF() * brightness, colour.blueF() * brightness,
                            1.0f);
}

#include "moc_QtChannelMetersManager.cpp"
