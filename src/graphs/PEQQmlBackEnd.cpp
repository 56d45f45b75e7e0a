// The response graph's axes, band list, holder binding, grid, labels, combined curve and tick.
#include "PEQQmlBackEnd.h"

#include "ConsoleLog.h"
#include "KXConversions.h"
#include "ScaleSegment.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The default labels and lines apply while no driver is set. Frequencies and texts are paired by
// index, and GetNumFreqLabels counts only this array, so both must keep the same length.
constexpr float kDefaultFreqLabels[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
const char* const kDefaultFreqTexts[] = {"50", "100", "200", "500", "1k", "2k", "5k", "10k"};
// Values that do not fit the gain range may stay in the list: BuildScale drops lines on or beyond
// the edges.
constexpr int kDefaultGainLines[] = {20, 12, 6, 0, -6, -12, -20};

} // namespace

// Starts with a range of 20 Hz to 20 kHz, kept as codes because x positions are linear in the code
// and not in Hz. setDriver replaces it with the driver's range.
cPEQQmlBackEnd::cPEQQmlBackEnd(QQuickItem* Parent)
    : QQuickItem(Parent), mFrequencyMinCode(UWORD(FrequencyToUWORD(20.0))),
      mFrequencyMaxCode(UWORD(FrequencyToUWORD(20000.0))),
      mScaleTextList(new QQmlObjectListModel<cPEQScaleText>(this)),
      mBandListProperty(this, nullptr, &BandListAppend, &BandListCount, &BandListAt, &BandListClear)
{
    // Without this flag Qt does not call updatePaintNode for the item.
    setFlag(ItemHasContents, true);
    connect(this, &QQuickItem::heightChanged, this, &cPEQQmlBackEnd::qmlSizeChanged);
    connect(this, &QQuickItem::widthChanged, this, &cPEQQmlBackEnd::qmlSizeChanged);
}

cPEQQmlBackEnd::~cPEQQmlBackEnd() { mScaleTextList->deleteAll(); }

// Maps the code range linearly onto 0 to mWidthPx. With codes 1000 to 3000 and a width of 400,
// code 1500 lands at 500 * 400 / 2000 = 100.
float cPEQQmlBackEnd::FrequencyToXPos(UWORD Code) const
{
    return float(std::int32_t((int(Code) - int(mFrequencyMinCode)) * mWidthPx)) /
           float(int(mFrequencyMaxCode) - int(mFrequencyMinCode));
}

// The inverse of FrequencyToXPos, in whole numbers and so rounded down to a code. Positions past
// the right edge count as the edge, and 0 is returned before the graph has a width.
UWORD cPEQQmlBackEnd::XPosToFrequency(UWORD XPos) const
{
    if (mWidthPx == 0)
        return 0;
    const int x = std::min(mWidthPx, int(XPos));
    return UWORD(int(mFrequencyMinCode) + ((int(mFrequencyMaxCode) - int(mFrequencyMinCode)) * x) / mWidthPx);
}

// Gain rises upwards while y grows downwards, so the maximum is at the top: with 20 dB and 5
// pixels per dB, 20 dB is at 0.5 and 0 dB at 100.5.
float cPEQQmlBackEnd::GainToYPos(double Db) const { return float((mGainRangeMax - Db) * mPixelsPerDb + 0.5); }

// The result is in 1/256 dB, unlike the plain dB that GainToYPos takes. With a maximum of 20 dB
// and 5 pixels per dB, y = 50 gives (20 - 10) * 256 = 2560. Positions below the graph count as its
// bottom.
double cPEQQmlBackEnd::YPosToGain(int YPos) const
{
    const UWORD u = UWORD(std::min(mHeightPx, YPos));
    return (mGainRangeMax - u / mPixelsPerDb) * 256.0;
}

double cPEQQmlBackEnd::zeroYPos() const { return std::floor(GainToYPos(0)) + 0.5; }

// Must run after each change of height or gain range and before anything is placed by gain. A
// height of 200 for -20 to 20 dB gives 5 pixels per dB.
void cPEQQmlBackEnd::UpdatePixelsPerDb()
{
    // An empty range would divide by zero: keep the previous scale.
    if (mGainRangeMax != mGainRangeMin)
        mPixelsPerDb = double(mHeightPx) / (mGainRangeMax - mGainRangeMin);
}

// The index is unsigned, so a negative one cast by a caller becomes very large and fails the same
// single check.
cPEQQmlBandBase* cPEQQmlBackEnd::Band(uint BandIndex) const
{
    return BandIndex < uint(mBands.size()) ? mBands[qsizetype(BandIndex)] : nullptr;
}

cPEQQmlBandBase* cPEQQmlBackEnd::BandOrLog(uint BandIndex, bool WithIndex) const
{
    cPEQQmlBandBase* band = Band(BandIndex);
    if (!band) {
        if (WithIndex)
            LOG_ERROR("Band index out of range %d", int(BandIndex));
        else
            LOG_ERROR("Band index out of range");
    }
    return band;
}

// This and the getters after it answer 0 for a band that does not exist and log the error, so a
// caller cannot tell that from a real 0.
GAIN cPEQQmlBackEnd::GetBandMeter(int BandIndex) const
{
    const auto* band = BandOrLog(uint(BandIndex), false);
    return band ? band->mMeter : 0;
}

// Bands take their gain as UWORD; this cast turns it back into GAIN, the reverse of the one in
// SetBandGain.
GAIN cPEQQmlBackEnd::GetBandGain(int BandIndex) const
{
    const auto* band = BandOrLog(uint(BandIndex), false);
    return band ? GAIN(band->mGain) : 0;
}

UWORD cPEQQmlBackEnd::GetBandFreq(int BandIndex) const
{
    const auto* band = BandOrLog(uint(BandIndex), false);
    return band ? band->mFrequency : 0;
}

UWORD cPEQQmlBackEnd::GetBandWidth(int BandIndex) const
{
    const auto* band = BandOrLog(uint(BandIndex), false);
    return band ? band->mWidth : 0;
}

UBYTE cPEQQmlBackEnd::GetBandType(int BandIndex) const
{
    const auto* band = BandOrLog(uint(BandIndex), false);
    return band ? band->GetType() : 0;
}

UWORD cPEQQmlBackEnd::GetBandFreqRangeMin(int BandIndex) const
{
    const auto* band = BandOrLog(uint(BandIndex), false);
    return band ? band->mFrequencyRangeMin : 0;
}

UWORD cPEQQmlBackEnd::GetBandFreqRangeMax(int BandIndex) const
{
    const auto* band = BandOrLog(uint(BandIndex), false);
    return band ? band->mFrequencyRangeMax : 0;
}

// A driver replaces the default labels completely; count, frequency and text must come from the
// same source for the indices to match.
int cPEQQmlBackEnd::GetNumFreqLabels() const
{
    return mDriver ? mDriver->GetScaleTextCount() : int(std::size(kDefaultFreqLabels));
}

float cPEQQmlBackEnd::GetFreqLabelFrequency(int Index) const
{
    if (mDriver)
        return mDriver->GetScaleTextFreq(uint(Index));
    return Index >= 0 && Index < int(std::size(kDefaultFreqLabels)) ? kDefaultFreqLabels[Index] : 0.0f;
}

QString cPEQQmlBackEnd::GetFreqLabelText(int Index) const
{
    if (mDriver)
        return mDriver->GetScaleText(uint(Index));
    return Index >= 0 && Index < int(std::size(kDefaultFreqTexts)) ? QString::fromLatin1(kDefaultFreqTexts[Index])
                                                                   : QString();
}

int cPEQQmlBackEnd::GetNumGainLines() const
{
    return mDriver ? mDriver->GetScaleLineCount() : int(std::size(kDefaultGainLines));
}

int cPEQQmlBackEnd::GetGainLine(int Index) const
{
    if (mDriver)
        return mDriver->GetScaleLineGain(uint(Index));
    return Index >= 0 && Index < int(std::size(kDefaultGainLines)) ? kDefaultGainLines[Index] : 0;
}

// Signals report only later changes, so after connecting, the current state is also copied from
// the driver. Band i of the list stands for band i of the driver, which means bands must be in the
// list by now to receive their values. A null driver only disconnects the old one and leaves the
// last values on display.
void cPEQQmlBackEnd::setDriver(cPEQDriverInterface* Driver)
{
    if (Driver == mDriver)
        return;
    // Without this the earlier driver would go on changing the bands alongside the new one.
    if (mDriver)
        disconnect(mDriver, nullptr, this, nullptr);
    mDriver = Driver;
    if (Driver) {
        connect(Driver, &cPEQDriverInterface::MeterChanged, this, &cPEQQmlBackEnd::SetBandMeter);
        connect(Driver, &cPEQDriverInterface::GainChanged, this, &cPEQQmlBackEnd::SetBandGain);
        connect(Driver, &cPEQDriverInterface::FreqChanged, this, &cPEQQmlBackEnd::SetBandFreq);
        connect(Driver, &cPEQDriverInterface::WidthChanged, this, &cPEQQmlBackEnd::SetBandWidth);
        connect(Driver, &cPEQDriverInterface::TypeChanged, this, &cPEQQmlBackEnd::SetBandType);
        connect(Driver, &cPEQDriverInterface::FreqRangeChanged, this, &cPEQQmlBackEnd::SetBandFreqRange);
        connect(Driver, &cPEQDriverInterface::BypassChanged, this, &cPEQQmlBackEnd::SetBypass);
        connect(Driver, &cPEQDriverInterface::FullyBypassedChanged, this, &cPEQQmlBackEnd::SetFullyBypassed);
        // The cast reads the low byte as signed, so 236 becomes -20.
        mGainRangeMin = static_cast<qint8>(Driver->GetGainRangeMin());
        mGainRangeMax = static_cast<qint8>(Driver->GetGainRangeMax());
        UpdatePixelsPerDb();
        mFrequencyMin = Driver->GetFreqRangeMin();
        mFrequencyMax = Driver->GetFreqRangeMax();
        // The codes are derived from the limits in Hz and have to change with them, since
        // positions are computed from the codes alone.
        mFrequencyMinCode = UWORD(FrequencyToUWORD(mFrequencyMin));
        mFrequencyMaxCode = UWORD(FrequencyToUWORD(mFrequencyMax));
        for (int i = 0; i < mBands.size(); ++i) {
            cPEQQmlBandBase* band = mBands[i];
            band->SetGain(UWORD(Driver->GetBandGain(uint(i))));
            band->SetFrequency(Driver->GetBandFreq(uint(i)));
            band->SetWidth(Driver->GetBandWidth(uint(i)));
            band->SetType(Driver->GetType(uint(i)));
            band->SetFrequencyRangeMinMax(Driver->getFreqMin(uint(i)), Driver->getFreqMax(uint(i)));
            band->SetBypassed(Driver->GetBandBypassed(uint(i)));
            // The driver announced its meters when it was made, before this graph listened.
            band->SetMeter(Driver->GetBandMeter(uint(i)));
        }
        if (Driver->GetFullyBypassed() != mFullyBypassed) {
            mFullyBypassed = !mFullyBypassed;
            MarkCombinedDirty();
        }
    }
    emit driverChanged();
}

// Called once size and bands are in place: it prepares the curves and grid, links the bands' own
// changes to the driver and starts the tick. Bands appended later would not get these connections.
void cPEQQmlBackEnd::setQMLPEQObjectAndStart(QQuickItem* QMLPEQ)
{
    // A second start would add a second tick and send every gesture to the console twice.
    if (mTimer)
        return;
    mQmlPeq = QMLPEQ;
    UpdatePixelsPerDb();
    for (cPEQQmlBandBase* band : mBands)
        band->SetNumberOfPoints(mWidthPx);
    BuildScale();
    if (QMLPEQ)
        mOverviewMode = QMLPEQ->property("overviewMode").toBool();
    for (int i = 0; i < mBands.size(); ++i) {
        cPEQQmlBandBase* band = mBands[i];
        // The lambdas keep the band's position, not the band, so the order of the list must not
        // change after the start.
        connect(band, &cPEQQmlBandBase::FreqChanged, this, [this, i] { BandFreqChanged(i); });
        connect(band, &cPEQQmlBandBase::GainChanged, this, [this, i] { BandGainChanged(i); });
        connect(band, &cPEQQmlBandBase::WidthChanged, this, [this, i] { BandWidthChanged(i); });
    }
    mTimer = new QTimer(this);
    mTimer->setInterval(20);
    // Single shot: the timer rests while nothing changes, and ScheduleTick starts it again when
    // something does.
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, &cPEQQmlBackEnd::InternalActionTick);
    // BuildScale has already asked for a tick above, but without a timer that request did nothing,
    // so it is repeated here.
    ScheduleTick();
}

// A running timer is not restarted. Changes within 20 ms share one tick, and a steady stream of
// them cannot keep pushing it back. Before the start this does nothing.
void cPEQQmlBackEnd::ScheduleTick()
{
    if (mTimer && !mTimer->isActive())
        mTimer->start();
}

bool cPEQQmlBackEnd::NeedsRepaint() const
{
    // Matches the early return in updatePaintNode: once drawn, a frozen graph would only hand back
    // its old node.
    if (mDrawn && !mAllowSizeChanges)
        return false;
    // The combined curve is recomputed only when it is drawn: its flag alone asks for nothing otherwise.
    if (mNodeDirty || (mCombinedDirty && mDrawCombinedCurve))
        return true;
    return std::any_of(mBands.cbegin(), mBands.cend(), [](const cPEQQmlBandBase* band) { return band->mDirty; });
}

// For changes that affect the sum of the bands. MarkNodeDirty is the cheaper choice when the
// points stay valid and only the drawing differs.
void cPEQQmlBackEnd::MarkCombinedDirty()
{
    mCombinedDirty = true;
    ScheduleTick();
}

void cPEQQmlBackEnd::MarkNodeDirty()
{
    mNodeDirty = true;
    ScheduleTick();
}

void cPEQQmlBackEnd::itemChange(ItemChange Change, const ItemChangeData& Value)
{
    QQuickItem::itemChange(Change, Value);
    if (Change == ItemVisibleHasChanged && Value.boolValue) {
        // The postponed size goes first, so that the frame requested next is already built for it.
        if (mSizePending)
            qmlSizeChanged();
        // What waited for the show is drawn in the frame that shows the graph, not in one a tick later.
        InternalActionTick();
    }
}

void cPEQQmlBackEnd::setPinchDelta(double PinchDelta)
{
    for (cPEQQmlBandBase* band : mBands)
        if (band->mBandSelected)
            band->setPinchDelta(PinchDelta);
}

// Order matters: the scale and the bands' point counts are set before BuildScale and before the
// bands are marked dirty, so the next frame recalculates everything for the new size.
void cPEQQmlBackEnd::qmlSizeChanged()
{
    if (!mAllowSizeChanges)
        return;
    // Sizes are compared in whole pixels, so a change from 400.2 to 400.7 costs nothing. Returning
    // to the size in use also cancels a postponed change.
    const int h = int(height());
    const int w = int(width());
    if (h == mHeightPx && w == mWidthPx) {
        mSizePending = false;
        return;
    }
    // A collapsed item keeps its last usable size; a width of 0 could not carry a scale.
    if (h <= 0 || w <= 0)
        return;
    // A hidden graph follows the layout around it (a page laid out again behind another, a size passing
    // through on its way back) only when it shows: often its size is the same again by then. Its first
    // size it takes at once, so that a graph made ahead of its first show is laid out by then.
    mSizePending = !isVisible() && mWidthPx > 0;
    if (mSizePending)
        return;
    mHeightPx = h;
    mWidthPx = w;
    UpdatePixelsPerDb();
    for (cPEQQmlBandBase* band : mBands)
        band->SetNumberOfPoints(mWidthPx);
    BuildScale();
    for (cPEQQmlBandBase* band : mBands)
        band->mDirty = true;
    ScheduleTick();
}

// Builds the grid as three path strings and places the labels. Frequency lines leave the margin
// with their labels free, at the top or the bottom. Runs again after each change of size, margin
// or text position.
void cPEQQmlBackEnd::BuildScale()
{
    const int yTop = mXScaleTextTop ? int(mXScaleMargin) : 0;
    const int yBottom = mXScaleTextTop ? mHeightPx : mHeightPx - int(mXScaleMargin);
    const int xLeft = int(mYScaleMargin);
    QString major;
    QString minor;
    // Begins with the present path, which stays in use if no 0 dB line is placed below.
    QString zero = mSvgPathDataScaleZero;
    for (float f = float(mFrequencyMin); mFrequencyMax > double(f);) {
        const float L = std::log10(f);
        // The step is the power of ten at or below f, so the lines run 20, 30 up to 100, then 200,
        // 300: at 50 it is 10, at 100 it is 100. The lower limit must be above 0, otherwise the
        // step would be 0 and the loop would not end. The upper limit itself gets no line.
        const float step = std::pow(10.0f, std::floor(L));
        const int x = int(float((FrequencyToUWORD(f) - int(mFrequencyMinCode)) * mWidthPx) /
                          float(int(mFrequencyMaxCode) - int(mFrequencyMinCode)));
        if (x > xLeft) {
            // Powers of ten are major: f is then the decade's own step.
            QString& target = (f / step == 1.0f) ? major : minor;
            // The half pixel puts a thin vertical line on the centre of its pixel column.
            target += ScaleSegment(x + 0.5, yTop, x + 0.5, yBottom);
        }
        f = f + step;
    }

    QList<cPEQScaleText::sLabel> labels;
    const int freqLabels = GetNumFreqLabels();
    for (int i = 0; i < freqLabels; ++i) {
        const double x = FrequencyToXPos(UWORD(FrequencyToUWORD(GetFreqLabelFrequency(i))));
        // Centres the text in its margin: with a margin of 20 and a height of 200, y is 10 at the
        // top or 190 at the bottom.
        const double y = mXScaleTextTop ? mXScaleMargin / 2.0 : mHeightPx - mXScaleMargin / 2.0;
        labels.append({GetFreqLabelText(i), QPointF(x, y)});
    }
    const int gainLines = GetNumGainLines();
    for (int i = 0; i < gainLines; ++i) {
        const int g = GetGainLine(i);
        const float y = GainToYPos(g);
        // Lines on the border go together with their labels. At a height of 200 for -20 to 20 dB,
        // 20 dB gives y = 0.5 and -20 dB gives 200.5, both dropped, while 12 dB at 40.5 stays.
        if (std::floor(y) <= 0 || std::ceil(y) >= mHeightPx - 1)
            continue;
        if (g != 0)
            minor += ScaleSegment(xLeft, y + 0.5, mWidthPx, y + 0.5);
        else
            zero = ScaleSegment(0, std::floor(y) + 0.5, mWidthPx, std::floor(y) + 0.5);
        labels.append({QString::number(g), QPointF(mYScaleMargin * 0.5 + mXOffset, y)});
    }
    // Assigned before the comparison below, since label texts or positions can change while the
    // lines stay the same.
    cPEQScaleText::Assign(mScaleTextList, this, labels);
    // The same layout again (a margin or size that came back to its value) leaves the drawn grid alone.
    if (major == mSvgPathDataScaleMajor && minor == mSvgPathDataScaleMinor && zero == mSvgPathDataScaleZero)
        return;
    mSvgPathDataScaleMajor = major;
    mSvgPathDataScaleMinor = minor;
    mSvgPathDataScaleZero = zero;
    // The change signals wait for the tick, so several rebuilds in a row reach the view once.
    mScaleChanged = true;
    ScheduleTick();
}

// Gains in dB of filters in series add up, so the curve is a plain sum for each pixel column: +6
// and -2 dB make 4, which at 5 pixels per dB and a maximum of 20 is y = 80.5. The bands must be
// recalculated first, as updatePaintNode does.
void cPEQQmlBackEnd::UpdateCombinedCurve()
{
    if (mWidthPx == 0)
        return;
    tScreenPoints points;
    points.reserve(size_t(mWidthPx) + 1);
    // Both edges are included, hence one point more than the width.
    for (int i = 0; i <= mWidthPx; ++i) {
        double sum = 0.0;
        for (const cPEQQmlBandBase* band : mBandVector)
            if (band->mAddToCombined && !band->mBypassed && size_t(i) < band->mMagnitudeDb.size())
                sum += band->mMagnitudeDb[size_t(i)];
        points.emplace_back(double(i), double(float((mGainRangeMax - sum) * mPixelsPerDb + 0.5)));
    }
    mCombinedPoints = SimplifyCurve(points);
}

// Asks Qt for a frame and announces a new grid. The grid signals do not depend on visibility, so a
// hidden graph still hands over its scale.
void cPEQQmlBackEnd::InternalActionTick()
{
    // A hidden graph keeps its flags and paints them when it shows again (itemChange).
    if (isVisible() && NeedsRepaint())
        update();
    if (mScaleChanged) {
        emit svgPathDataScaleMajorChanged();
        emit svgPathDataScaleMinorChanged();
        emit svgPathDataScaleZeroChanged();
        emit zeroYPosChanged();
        mScaleChanged = false;
    }
}

// From here to SetFullyBypassed, changes flow from the driver into the bands.
void cPEQQmlBackEnd::SetBandMeter(uint BandIndex, GAIN Meter)
{
    if (auto* band = BandOrLog(BandIndex, true))
        band->SetMeter(Meter);
}

void cPEQQmlBackEnd::SetBandGain(uint BandIndex, GAIN Gain)
{
    if (auto* band = BandOrLog(BandIndex, true))
        band->SetGain(UWORD(Gain));
}

// Unlike the gain and width setters, this one and SetBandType pass over an unknown band without
// logging.
void cPEQQmlBackEnd::SetBandFreq(uint BandIndex, UWORD Freq)
{
    if (auto* band = Band(BandIndex))
        band->SetFrequency(Freq);
}

void cPEQQmlBackEnd::SetBandWidth(uint BandIndex, UWORD Width)
{
    if (auto* band = BandOrLog(BandIndex, false))
        band->SetWidth(Width);
}

void cPEQQmlBackEnd::SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    if (auto* band = BandOrLog(BandIndex, false))
        band->SetFrequencyRangeMinMax(FreqMin, FreqMax);
}

void cPEQQmlBackEnd::SetBandType(uint BandIndex, UBYTE Type)
{
    if (auto* band = Band(BandIndex))
        band->SetType(Type);
}

void cPEQQmlBackEnd::SetBypass(uint BandIndex, bool Bypass)
{
    if (auto* band = BandOrLog(BandIndex, false))
        band->SetBypassed(Bypass);
}

void cPEQQmlBackEnd::SetFullyBypassed(bool Bypass)
{
    if (Bypass == mFullyBypassed)
        return;
    mFullyBypassed = Bypass;
    MarkCombinedDirty();
}

// The opposite direction: a change made on the graph is read back from the band and sent to the
// driver. Without a driver it stays on the graph.
void cPEQQmlBackEnd::BandFreqChanged(int BandIndex)
{
    if (mDriver)
        mDriver->SetBandFreq(uint(BandIndex), GetBandFreq(BandIndex));
}

void cPEQQmlBackEnd::BandGainChanged(int BandIndex)
{
    if (mDriver)
        mDriver->SetBandGain(uint(BandIndex), GetBandGain(BandIndex));
}

void cPEQQmlBackEnd::BandWidthChanged(int BandIndex)
{
    if (mDriver)
        mDriver->SetBandWidth(uint(BandIndex), GetBandWidth(BandIndex));
}

void cPEQQmlBackEnd::BandFreqRangeChanged(int BandIndex)
{
    if (mDriver)
        mDriver->SetBandFreqRange(uint(BandIndex), GetBandFreqRangeMin(BandIndex), GetBandFreqRangeMax(BandIndex));
}

void cPEQQmlBackEnd::BandTypeChanged(int BandIndex)
{
    if (mDriver)
        mDriver->SetBandType(uint(BandIndex), GetBandType(BandIndex));
}

// Colours are read while painting, so a redraw is enough and the curve points are kept.
void cPEQQmlBackEnd::setCombinedColor(const QColor& Color)
{
    mCombinedColor = Color;
    emit combinedColorChanged();
    MarkNodeDirty();
}

void cPEQQmlBackEnd::setCombinedFillColor(const QColor& Color)
{
    mCombinedFillColor = Color;
    emit combinedFillColorChanged();
    MarkNodeDirty();
}

// Chooses between filling each band and filling only the combined curve; both fills are never
// drawn together.
void cPEQQmlBackEnd::setFillCurves(bool Value)
{
    mFillCurves = Value;
    emit fillCurvesChanged();
    MarkNodeDirty();
}

void cPEQQmlBackEnd::setGrayFillColor(const QColor& Color)
{
    if (Color == mGrayFillColor)
        return;
    mGrayFillColor = Color;
    MarkCombinedDirty();
}

void cPEQQmlBackEnd::setGrayLineColor(const QColor& Color)
{
    if (Color == mGrayLineColor)
        return;
    mGrayLineColor = Color;
    MarkCombinedDirty();
}

// Picks up a size that was ignored while frozen. The extra tick is needed because qmlSizeChanged
// returns early when the size is unchanged, and flags set meanwhile would stay unpainted.
void cPEQQmlBackEnd::setAllowSizeChanges(bool Value)
{
    mAllowSizeChanges = Value;
    if (Value) {
        qmlSizeChanged();
        ScheduleTick();
    }
}

// An unchanged value returns before the signal, so a binding that writes the same value again
// causes no work. Rebuild chooses between laying out the grid anew and only repainting the curves.
#define KX_SCALE_SETTER(Setter, Member, Signal, Type, Rebuild)                                                         \
    void cPEQQmlBackEnd::Setter(Type Value)                                                                            \
    {                                                                                                                  \
        if (Member == Value)                                                                                           \
            return;                                                                                                    \
        Member = Value;                                                                                                \
        emit Signal();                                                                                                 \
        if (Rebuild)                                                                                                   \
            BuildScale();                                                                                              \
        else                                                                                                           \
            MarkNodeDirty();                                                                                           \
    }
// Margins, offset and text position move grid lines or labels, so they rebuild the scale; the last
// three affect only what updatePaintNode draws.
KX_SCALE_SETTER(setXScaleMargin, mXScaleMargin, xScaleMarginChanged, float, true)
KX_SCALE_SETTER(setYScaleMargin, mYScaleMargin, yScaleMarginChanged, float, true)
KX_SCALE_SETTER(setXOffset, mXOffset, xOffsetChanged, float, true)
KX_SCALE_SETTER(setXScaleTextTop, mXScaleTextTop, xScaleTextTopChanged, bool, true)
KX_SCALE_SETTER(setShowDragHandles, mShowDragHandles, showDragHandlesChanged, bool, false)
KX_SCALE_SETTER(setDrawCombinedCurve, mDrawCombinedCurve, drawCombinedCurveChanged, bool, false)
KX_SCALE_SETTER(setOpacityFalloff, mOpacityFalloff, opacityFalloffChanged, float, false)
#undef KX_SCALE_SETTER

void cPEQQmlBackEnd::BandListAppend(QQmlListProperty<cPEQQmlBandBase>* List, cPEQQmlBandBase* Band)
{
    // The list's object is the graph given to mBandListProperty in the constructor. The band is
    // entered in two containers, mBands for access by index and mBandVector for the combined sum,
    // and both must hold the same bands in the same order.
    auto* self = static_cast<cPEQQmlBackEnd*>(List->object);
    Band->mBackEnd = self;
    self->mBands.append(Band);
    self->mBandVector.push_back(Band);
}

qsizetype cPEQQmlBackEnd::BandListCount(QQmlListProperty<cPEQQmlBandBase>* List)
{
    return static_cast<cPEQQmlBackEnd*>(List->object)->mBands.size();
}

cPEQQmlBandBase* cPEQQmlBackEnd::BandListAt(QQmlListProperty<cPEQQmlBandBase>* List, qsizetype Index)
{
    return static_cast<cPEQQmlBackEnd*>(List->object)->mBands.at(Index);
}

// Empties both containers together, or the combined curve would still add bands that are no longer
// listed. The bands themselves are not deleted here.
void cPEQQmlBackEnd::BandListClear(QQmlListProperty<cPEQQmlBandBase>* List)
{
    auto* self = static_cast<cPEQQmlBackEnd*>(List->object);
    self->mBands.clear();
    self->mBandVector.clear();
}

#include "moc_PEQQmlBackEnd.cpp"
