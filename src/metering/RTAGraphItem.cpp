// RTA graph items.
#include "RTAGraphItem.h"

#include "KXConversions.h"
#include "QMLPointList.h"
#include "RtaMeterDriver.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Turns an analyser driver's left, right and mono levels into four point lists, x in pixels and y
// as a fraction of the dB range. Setters, size changes and the driver's signal only mark the
// geometry dirty and start a timer; its tick runs BuildGeometry while the item is visible. The
// three variants at the end reuse that path and differ in default driver, band offset and the
// virtual methods that place a band.
constexpr int kStereoBands = 31;
constexpr int kMonoBands = 61;
constexpr int kGeqBands = 28;

// Stereo: three runs of equal steps.
float StereoBandPosition(int band)
{
    constexpr float kStep = 0.02855f;
    if (band < 10)
        return 0.0686f + kStep * float(band);
    // Each run starts from its own base instead of continuing the one before: band 10 lies at
    // 0.3686, where the first run would have put it at 0.3541. Results are fractions of the item's
    // width.
    if (band < 20)
        return 0.3686f + kStep * float(band - 10);
    return 0.66835f + kStep * float(band - 20);
}

// Left edges as fractions of the width. A table is used because the spacing is uneven: neighbours
// are about 0.0143 apart, but bands 19 to 20 and 39 to 40 are 0.0286 apart.
constexpr float kMonoBandPositions[kMonoBands] = {
    0.0686f, 0.0829f, 0.0972f, 0.1114f, 0.1257f, 0.14f,   0.1543f, 0.1685f, 0.1828f, 0.1971f, 0.2114f, 0.2256f, 0.2399f,
    0.2542f, 0.2685f, 0.2827f, 0.297f,  0.3113f, 0.3256f, 0.3398f, 0.3684f, 0.3827f, 0.3969f, 0.4112f, 0.4255f, 0.4398f,
    0.454f,  0.4683f, 0.4826f, 0.4969f, 0.5111f, 0.5254f, 0.5397f, 0.554f,  0.5682f, 0.5825f, 0.5968f, 0.6111f, 0.6253f,
    0.6396f, 0.6682f, 0.6824f, 0.6967f, 0.711f,  0.7253f, 0.7395f, 0.7538f, 0.7681f, 0.7824f, 0.7966f, 0.8109f, 0.8252f,
    0.8395f, 0.8537f, 0.868f,  0.8823f, 0.8966f, 0.9108f, 0.9251f, 0.9394f, 0.9537f,
};

// The sixth-octave preferred frequencies, 20 Hz to 20 kHz.
constexpr double kPeqBandFrequencies[kMonoBands] = {
    20,   22.4, 25,   28,   31.5, 35.5, 40,    45,    50,    56,    63,    71,    80,    90,   100,  112,
    125,  140,  160,  180,  200,  224,  250,   280,   315,   355,   400,   450,   500,   560,  630,  710,
    800,  900,  1000, 1120, 1250, 1400, 1600,  1800,  2000,  2240,  2500,  2800,  3150,  3550, 4000, 4500,
    5000, 5600, 6300, 7100, 8000, 9000, 10000, 11200, 12500, 14000, 16000, 18000, 20000,
};

float GeqBandPosition(int band)
{
    return 0.0115f + 0.035988f * float(band);
}

int ClampLevel(int level)
{
    return std::clamp(level, cRTAGraphItem::kLowestLevel, cRTAGraphItem::kHighestLevel);
}

bool FuzzyEqual(float a, float b)
{
    // The tolerance is relative: 10 and 10.00005 count as equal. Against 0 the right side is 0, so
    // any other value counts as a change.
    return std::abs(a - b) * 100000.f <= std::min(std::abs(a), std::abs(b));
}

// Shared by all items and indexed by eDefaultDriver. An entry reads as null until it is set, and
// again once its driver has been destroyed.
QPointer<cRtaMeterDriver> gDefaultDrivers[3];

} // namespace

// Has to run before the items are constructed: each variant reads its default once, in its
// constructor, and does not follow later changes.
void cRTAGraphItem::SetDefaultDrivers(cRtaMeterDriver* standard, cRtaMeterDriver* graphicEq,
                                      cRtaMeterDriver* parametricEq)
{
    gDefaultDrivers[DRIVER_STANDARD] = standard;
    gDefaultDrivers[DRIVER_GRAPHIC_EQ] = graphicEq;
    gDefaultDrivers[DRIVER_PARAMETRIC_EQ] = parametricEq;
}

cRtaMeterDriver* cRTAGraphItem::DefaultDriver(eDefaultDriver which)
{
    return gDefaultDrivers[which];
}

cRTAGraphItem::cRTAGraphItem(const QString& textureName, QQuickItem* parent)
    : cQSGRenderBaseItem(textureName, 65535, parent), mMaxPointList(new cQMLPointList(this)),
      mPointList(new cQMLPointList(this)), mMaxPointListR(new cQMLPointList(this)),
      mPointListR(new cQMLPointList(this)), mUpdateTimer(new QTimer(this))
{
    mAttributes = &ColorTextureAttributes();
    mUseFlatColor = false;
    connect(mUpdateTimer, &QTimer::timeout, this, &cRTAGraphItem::UpdateTimer);
    mUpdateTimer->setInterval(kUpdateIntervalMs);
    // The base marks the geometry on these; the points are built here.
    connect(this, &QQuickItem::widthChanged, this, &cRTAGraphItem::SetGeometryDirty);
    connect(this, &QQuickItem::heightChanged, this, &cRTAGraphItem::SetGeometryDirty);
    // Only starts the timer. The first build comes with a later tick, when the derived constructor
    // has finished, so the virtual band methods resolve to the variant's own.
    SetGeometryDirty();
}

cRTAGraphItem::~cRTAGraphItem() = default;

QColor cRTAGraphItem::ColorOf(const tColor& color)
{
    return QColor(color[0], color[1], color[2], color[3]);
}

void cRTAGraphItem::StoreColor(tColor& target, const QColor& color, void (cRTAGraphItem::*changed)())
{
    const tColor stored = {UBYTE(color.red()), UBYTE(color.green()), UBYTE(color.blue()),
                           UBYTE(color.alphaF() * 255.0f)};
    // Compared as stored bytes, so a colour that reduces to the same four bytes emits nothing and
    // triggers no build.
    if (stored == target)
        return;
    // Stored before the signal, so a handler that reads the property back gets the new value.
    target = stored;
    emit(this->*changed)();
    SetGeometryDirty();
}

void cRTAGraphItem::SetFloat(float& field, float value, void (cRTAGraphItem::*changed)())
{
    // The comparison is with the stored value, so a series of tiny steps adds up until it counts
    // as a change.
    if (FuzzyEqual(field, value))
        return;
    field = value;
    emit(this->*changed)();
    SetGeometryDirty();
}

void cRTAGraphItem::SetBool(bool& field, bool value, void (cRTAGraphItem::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
    SetGeometryDirty();
}

void cRTAGraphItem::setBandColor(const QColor& color)
{
    StoreColor(mBandColor, color, &cRTAGraphItem::bandColorChanged);
}

void cRTAGraphItem::setDominantBandColor(const QColor& color)
{
    StoreColor(mDominantBandColor, color, &cRTAGraphItem::dominantBandColorChanged);
}

void cRTAGraphItem::setBackgroundColor(const QColor& color)
{
    StoreColor(mBackgroundColor, color, &cRTAGraphItem::backgroundColorChanged);
}

void cRTAGraphItem::setMinDb(int value)
{
    if (value == mMinDb)
        return;
    mMinDb = value;
    emit minDbChanged();
    // The levels are placed on this range.
    SetGeometryDirty();
}

void cRTAGraphItem::setMaxDb(int value)
{
    if (value == mMaxDb)
        return;
    mMaxDb = value;
    emit maxDbChanged();
    // The levels are placed on this range.
    SetGeometryDirty();
}

void cRTAGraphItem::setBandWidth(float value)
{
    SetFloat(mBandWidth, value, &cRTAGraphItem::bandWidthChanged);
}

void cRTAGraphItem::setBandHeight(float value)
{
    SetFloat(mBandHeight, value, &cRTAGraphItem::bandHeightChanged);
}

void cRTAGraphItem::setLeftBase(float value)
{
    SetFloat(mLeftBase, value, &cRTAGraphItem::leftBaseChanged);
}

void cRTAGraphItem::setRightBase(float value)
{
    SetFloat(mRightBase, value, &cRTAGraphItem::rightBaseChanged);
}

void cRTAGraphItem::setStereoMode(bool value)
{
    SetBool(mStereoMode, value, &cRTAGraphItem::stereoModeChanged);
}

void cRTAGraphItem::setMaxIndicator(bool value)
{
    SetBool(mMaxIndicator, value, &cRTAGraphItem::maxIndicatorChanged);
}

void cRTAGraphItem::setLineMode(bool value)
{
    SetBool(mLineMode, value, &cRTAGraphItem::lineModeChanged);
}

void cRTAGraphItem::setShowRTA(bool value)
{
    SetBool(mShowRTA, value, &cRTAGraphItem::showRTAChanged);
}

void cRTAGraphItem::setMeterDriver(cRtaMeterDriver* driver)
{
    if (driver == mMeterDriver)
        return;
    // Otherwise the previous driver would go on marking this item dirty. On the first call the
    // connection is still empty and disconnecting it does nothing.
    disconnect(mDriverConnection);
    mMeterDriver = driver;
    if (driver)
        mDriverConnection = connect(driver, &cRtaMeterDriver::GuiGainsUpdated, this, &cRTAGraphItem::SetGeometryDirty);
    emit meterDriverChanged();
    SetGeometryDirty();
}

void cRTAGraphItem::SetGeometryDirty()
{
    // A running timer is left alone: restarting it on every signal would push the tick back, and
    // news arriving faster than the interval would never be built.
    mGeometryDirty = true;
    // Runs while there is something to build: the analyser's news at most once per interval.
    if (!mUpdateTimer->isActive())
        mUpdateTimer->start();
}

void cRTAGraphItem::UpdateTimer()
{
    // Nothing to build, or hidden (built when shown again): the timer rests until the next change.
    if (!mGeometryDirty || !isVisible()) {
        // The dirty flag stays set when the item is hidden; itemChange relies on it to restart the
        // timer.
        mUpdateTimer->stop();
        return;
    }
    BuildGeometry();
    // The timer keeps running after a build, and the next tick without a change stops it. Changes
    // in between are gathered into one build.
    mGeometryDirty = false;
}

void cRTAGraphItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    cQSGRenderBaseItem::itemChange(change, value);
    // Needed only for changes that came while hidden, when UpdateTimer had stopped the timer with
    // the flag still set.
    if (change == ItemVisibleHasChanged && value.boolValue && mGeometryDirty)
        SetGeometryDirty();
}

float cRTAGraphItem::getBandXPosition(int BandIndex)
{
    if (mStereoMode)
        return BandIndex >= 0 && BandIndex < kStereoBands ? StereoBandPosition(BandIndex) : 0.f;
    // An index outside the current mode's bands gives 0: band 40 lies at 0.6682 in mono but at 0
    // in stereo, which has 31 bands.
    return BandIndex >= 0 && BandIndex < kMonoBands ? kMonoBandPositions[BandIndex] : 0.f;
}

float cRTAGraphItem::getBandYPosition(int BandIndex)
{
    Q_UNUSED(BandIndex)
    return static_cast<float>(height() * 0.8704);
}

float cRTAGraphItem::GetBandPixelX(int BandIndex)
{
    return getBandXPosition(BandIndex) * static_cast<float>(width());
}

void cRTAGraphItem::BuildGeometry()
{
    mVertexCount = 0;
    const cRtaMeterDriver* driver = mMeterDriver;
    if (!driver)
        return;
    const std::size_t n = bandCount();
    mPoints.resize(n);
    mPointsR.resize(n);
    mMaxPoints.resize(n);
    mMaxPointsR.resize(n);

    const SWORD* leftLevels = driver->GuiLevels(cRtaMeterDriver::VIEW_LEFT);
    const SWORD* leftMaxima = driver->GuiMaxima(cRtaMeterDriver::VIEW_LEFT);
    const SWORD* rightLevels = driver->GuiLevels(cRtaMeterDriver::VIEW_RIGHT);
    const SWORD* rightMaxima = driver->GuiMaxima(cRtaMeterDriver::VIEW_RIGHT);
    const SWORD* monoLevels = driver->GuiLevels(cRtaMeterDriver::VIEW_MONO);
    const SWORD* monoMaxima = driver->GuiMaxima(cRtaMeterDriver::VIEW_MONO);
    const float range = float(mMaxDb - mMinDb);
    // With mMinDb -60 and mMaxDb 0, a level of -15 gives 45 / 60 = 0.75. The clamp uses the
    // class's fixed limits, so a dB range narrower than those can yield values below 0 or above 1.
    const auto norm = [&](int level) { return double(float(ClampLevel(level) - mMinDb) / range); };
    const int driverBands = driver->bandCount();

    for (std::size_t i = 0; i < n; ++i) {
        // i counts the item's bands and d the driver's; with the graphic EQ's offset of 2, item
        // band 0 shows driver band 2.
        const int d = int(i) + mBandOffset;
        // GetBandPixelX gives the bar's left edge, so half the bar width moves the point to its
        // centre.
        const double x = double(GetBandPixelX(int(i)) + mBandWidth * 0.5f);
        // The value kept by bands that the driver does not have and by every band while the RTA is
        // switched off.
        mPoints[i] = QPointF(x, 0.0);
        // Keeps the level arrays from being read past the driver's last band.
        if (d >= driverBands)
            continue;
        int level = leftLevels[d];
        int maximum = leftMaxima[d];
        if (!mStereoMode && mUseMonoBandView) {
            level = monoLevels[d];
            maximum = monoMaxima[d];
        }
        if (!mShowRTA)
            continue;
        // Line mode draws the mono levels even in stereo mode and leaves the right-hand points
        // untouched.
        if (mLineMode) {
            mPoints[i] = QPointF(x, norm(monoLevels[d]));
            mMaxPoints[i] = QPointF(x, norm(monoMaxima[d]));
            continue;
        }
        mPoints[i] = QPointF(x, norm(level));
        mMaxPoints[i] = QPointF(x, norm(maximum));
        if (mStereoMode) {
            mPointsR[i] = QPointF(x, norm(rightLevels[d]));
            mMaxPointsR[i] = QPointF(x, norm(rightMaxima[d]));
        }
    }
    // All four lists are handed over before pointListChanged, so a handler of that signal finds
    // them from the same build.
    mPointList->SetPoints(mPoints);
    mMaxPointList->SetPoints(mMaxPoints);
    mPointListR->SetPoints(mPointsR);
    mMaxPointListR->SetPoints(mMaxPointsR);

    // Taken from the mono view in every mode and announced only when it changes.
    const UBYTE dominant = driver->GuiDominantBand(cRtaMeterDriver::VIEW_MONO);
    if (dominant != mDominantBand) {
        mDominantBand = dominant;
        emit dominantBandChanged();
    }
    emit pointListChanged();
}

// ---- the three variants ----

cRTAGraphItemSTD::cRTAGraphItemSTD(QQuickItem* parent) : cRTAGraphItem(QStringLiteral(":/SolidColor"), parent)
{
    setMeterDriver(DefaultDriver(DRIVER_STANDARD));
}

cRTAGraphItemGEQ::cRTAGraphItemGEQ(QQuickItem* parent) : cRTAGraphItem(QStringLiteral(":/SolidColor"), parent)
{
    // Makes BuildGeometry show the left levels when stereo mode is off, instead of the mono ones.
    mUseMonoBandView = false;
    mBandOffset = 2;
    setMeterDriver(DefaultDriver(DRIVER_GRAPHIC_EQ));
}

float cRTAGraphItemGEQ::getBandXPosition(int BandIndex)
{
    return BandIndex >= 0 && BandIndex < kGeqBands ? GeqBandPosition(BandIndex) : 0.f;
}

float cRTAGraphItemGEQ::GetBandPixelX(int BandIndex)
{
    // Cut to whole pixels: band 1 at a width of 1000 is 47.488 and becomes 47.
    return float(int(getBandXPosition(BandIndex) * float(width())));
}

cRTAGraphItemPEQ::cRTAGraphItemPEQ(QQuickItem* parent) : cRTAGraphItem(QStringLiteral(":/RTABarGradient"), parent)
{
    // Set directly, without the setter's signal; the base constructor has already marked the
    // geometry dirty.
    mStereoMode = false;
    setMeterDriver(DefaultDriver(DRIVER_PARAMETRIC_EQ));
}

float cRTAGraphItemPEQ::getBandYPosition(int BandIndex)
{
    // One baseline for all bands, cut to a whole pixel: a height of 400 gives 282.
    Q_UNUSED(BandIndex)
    return float(int(height() * 0.705645));
}

float cRTAGraphItemPEQ::GetBandPixelX(int BandIndex)
{
    // The codes of 20 Hz and 20 kHz are the two ends of the axis; a band is placed by where its
    // own code falls between them.
    mLowFrequencyCode = UWORD(FrequencyToUWORD(20.0));
    mHighFrequencyCode = UWORD(FrequencyToUWORD(20000.0));
    if (BandIndex < 0 || BandIndex >= kMonoBands)
        return 0.f;
    const int code = FrequencyToUWORD(kPeqBandFrequencies[BandIndex]);
    // Multiplied before dividing so the fraction of a pixel survives in the float division below.
    // The code difference times the width has to fit in 32 bits.
    const int32_t scaled = (code - mLowFrequencyCode) * int32_t(width());
    // Half the bar width is taken off here and added back in BuildGeometry, so the point lands on
    // the frequency itself: 20 Hz at x = 0, 20 kHz at the full width.
    return float(scaled) / float(mHighFrequencyCode - mLowFrequencyCode) - mBandWidth * 0.5f;
}

#include "moc_RTAGraphItem.cpp"
