// The multiband curves: sums of the bands' responses with their gains, measured reductions and
// potential reductions, recomputed on the 80 ms tick when marked dirty.
#include "MBCBackEnd.h"

#include "ConsoleLog.h"
#include "MBCDriverHolder.h"
#include "MeteringDriver.h"
#include "PEQQmlBandBase.h"
#include "ParamDriver.h"
#include "QMLPointList.h"

#include <QTimer>

#include <algorithm>

using namespace MBCBandMath;

namespace {

// Keeps three multiband curves up to date without recomputing on every change. A change only sets
// the dirty flag and makes sure the timer runs; the tick then reads the bands' factors from the
// driver holder, lets the bands refresh their responses, sums these as complex numbers per column
// and passes the results to the point lists. A refused recomputation leaves the flag set, so the
// next tick tries again. The timer stops once nothing is dirty or the graph is hidden, and
// itemChange starts it again when a dirty graph reappears.
constexpr int kUpdateIntervalMs = 80;

} // namespace

cMBCBackEnd::cMBCBackEnd(QQuickItem* Parent)
    : cMBCLogGraph(Parent),
      mBandListProperty(this, nullptr, &BandListAppend, &BandListCount, &BandListAt, &BandListClear),
      mGrPoints(new cQMLPointList(this)), mPotentialPoints(new cQMLPointList(this)),
      mStaticPoints(new cQMLPointList(this)), mUpdateTimer(new QTimer(this))
{
    // Runs while the curves wait for a recomputation: at most one per interval, none at rest.
    mUpdateTimer->start(kUpdateIntervalMs);
    connect(mUpdateTimer, &QTimer::timeout, this, &cMBCBackEnd::UpdateTimer);
    connect(this, &cMBCLogGraph::svgGraphRedraw, this, &cMBCBackEnd::SPlaneUpdateSlot);
}

cMBCBackEnd::~cMBCBackEnd() = default;

UBYTE cMBCBackEnd::GetBandCount() const
{
    switch (mType) {
    case FOUR_BAND:
        return 4;
    case THREE_BAND:
        return 3;
    default:
        break;
    }
    LOG_ERROR("Invalid Type for MBCType");
    return 0;
}

cMBCQmlBand* cMBCBackEnd::getBand(int Index) const
{
    // Also null for a position whose band has been destroyed, because the list holds weak
    // pointers.
    return Index >= 0 && Index < mBands.size() ? mBands[Index].data() : nullptr;
}

cMBCDriverHolder* cMBCBackEnd::driver() const
{
    return mDriver.data();
}

void cMBCBackEnd::setDriver(cMBCDriverHolder* Driver)
{
    mDriver = Driver;
    // The unique connection keeps a holder that is set twice from calling the slot twice per
    // signal. A null holder is accepted here and refused later by Recompute.
    if (Driver)
        connect(Driver, &cMBCDriverHolder::SPlaneUpdateSignal, this, &cMBCBackEnd::SPlaneUpdateSlot,
                Qt::UniqueConnection);
    emit driverChanged();
}

void cMBCBackEnd::setType(eMBCBandNumber Type)
{
    if (mType == Type)
        return;
    mType = Type;
    emit typeChanged();
}

void cMBCBackEnd::SPlaneUpdateSlot()
{
    mDirty = true;
    // Starting a running timer would reset its interval, and changes arriving faster than every 80
    // ms would then put off the tick for as long as they last.
    if (!mUpdateTimer->isActive())
        mUpdateTimer->start();
}

void cMBCBackEnd::UpdateTimer()
{
    // A hidden graph is recomputed when it shows again (itemChange); a refused recomputation is tried
    // again at the next tick.
    if (mDirty && isVisible() && Recompute())
        mDirty = false;
    if (!mDirty || !isVisible())
        mUpdateTimer->stop();
}

void cMBCBackEnd::itemChange(ItemChange Change, const ItemChangeData& Value)
{
    cMBCLogGraph::itemChange(Change, Value);
    if (Change == ItemVisibleHasChanged && Value.boolValue && mDirty)
        SPlaneUpdateSlot();
}

void cMBCBackEnd::Refuse(const QString& Reason)
{
    // A lasting refusal returns at every tick with the same text and is logged once. Success
    // clears the stored text, so the same problem is logged again if it comes back.
    if (Reason == mRefusal)
        return;
    mRefusal = Reason;
    LOG_ERROR("%s", qPrintable(Reason));
}

bool cMBCBackEnd::ReadBandFactors(int BandCount)
{
    mFactors.resize(size_t(BandCount));
    auto* meters = mDriver->gainMeterDrivers();
    for (int k = 0; k < BandCount; ++k) {
        const cParamDriver* gain = mDriver->GetGainDriver(UWORD(k));
        const cParamDriver* in = mDriver->GetInDriver(UWORD(k));
        const cParamDriver* threshold = mDriver->GetThresholdDriver(UWORD(k));
        const cParamDriver* ratio = mDriver->GetRatioDriver(UWORD(k));
        // Checked before any value is read. Factors of earlier bands may be filled by then, but
        // the false result stops Recompute before it uses them.
        if (!gain || !in || !threshold || !ratio) {
            Refuse(QStringLiteral("Multiband band %1 has no gain, in, threshold or ratio driver").arg(k));
            return false;
        }
        const cMeteringDriver* meter = meters ? meters->at(k) : nullptr;
        if (!meter) {
            Refuse(QStringLiteral("Multiband band %1 has no gain-reduction meter").arg(k));
            return false;
        }
        sBandFactors& f = mFactors[size_t(k)];
        f.mIn = in->value() == kBandIn;
        f.mGain = DbToFactor(BandGainDb(gain->value()));
        // The meter counts in 1/256 dB: -1536 is -6 dB, a factor of about 0.5.
        f.mMeasured = DbToFactor(float(meter->gain()) / 256.0f);
        f.mPotential = PotentialFactor(RatioIndex(ratio->value()), ThresholdDb(threshold->value()));
    }
    return true;
}

bool cMBCBackEnd::Recompute()
{
    const int N = mType == THREE_BAND ? 3 : 4;
    const double w = width();
    // Nothing to draw until the graph has a width; the first accepted size marks it dirty again.
    if (!(w > 0.0 && w < kMaxColumns + 1.0))
        return true;
    // A width of 300.7 gives 300 columns; the limit above keeps the truncated value within
    // kMaxColumns.
    const int W = int(w);
    if (!mDriver) {
        Refuse(QStringLiteral("Multiband graph without a driver holder"));
        return false;
    }
    // The size test has to come first, since begin() + N is valid only with at least N entries.
    if (mBands.size() < N || std::any_of(mBands.begin(), mBands.begin() + N, [](const auto& b) { return !b; })) {
        Refuse(QStringLiteral("Multiband graph with %1 bands, %2 needed").arg(mBands.size()).arg(N));
        return false;
    }
    if (!ReadBandFactors(N))
        return false;
    if (mStaticBuffer.size() != size_t(W)) {
        mStaticBuffer.resize(size_t(W));
        mEdgeBuffer.resize(size_t(W));
        mPotentialBuffer.resize(size_t(W));
        mAreaBuffer.resize(2 * size_t(W));
    }
    // In the loop the call stands left of the ||, so each band is updated. The other way round,
    // the first recomputed band would keep the rest from being called.
    bool anyBandRecomputed = false;
    for (int k = 0; k < N; ++k)
        anyBandRecomputed = mBands[k]->UpdateSPlaneCalculation() || anyBandRecomputed;
    const tResponse* responses[4] = {};
    for (int k = 0; k < N; ++k) {
        // Checked after the update, because the loop below reads the raw pointers at every index
        // up to W - 1.
        if (mBands[k]->Response().size() != size_t(W)) {
            Refuse(QStringLiteral("Multiband band %1 has no response at the graph's width").arg(k));
            return false;
        }
        responses[k] = mBands[k]->Response().data();
    }
    mRefusal.clear();

    const float gainScale = GainScale();
    const float areaHeight = GainAreaHeight();
    for (int j = 0; j < W; ++j) {
        // The reduced and potential curves are stored from right to left. With W = 4 the area
        // holds the static curve at x = 0 to 3, then the reduced edge at x = 3 to 0, which makes
        // one closed outline.
        const int r = W - 1 - j;
        // The sums stay complex because the bands differ in phase around a crossover; adding
        // magnitudes would miss where they partly cancel.
        tResponse staticSum(0, 0);
        tResponse reducedSum(0, 0);
        tResponse potentialSum(0, 0);
        for (int k = 0; k < N; ++k) {
            const sBandFactors& f = mFactors[size_t(k)];
            // A band that is not switched in still passes its signal, so it counts with a gain of
            // 1 rather than 0.
            const float gain = f.mIn ? f.mGain : 1.0f;
            staticSum += responses[k][j] * gain;
            const tResponse atR = responses[k][r] * gain;
            reducedSum += atR * f.mMeasured;
            potentialSum += atR * f.mPotential;
        }
        const QPointF staticPoint(j, ClampToGainArea(LevelToY(staticSum, gainScale), areaHeight));
        const float yReduced = ClampToGainArea(LevelToY(reducedSum, gainScale), areaHeight);
        const float yPotential = LevelToY(potentialSum, gainScale);
        mStaticBuffer[size_t(j)] = staticPoint;
        mAreaBuffer[size_t(j)] = staticPoint;
        // The reduced curve is never drawn below what the compressors could reduce at most.
        mEdgeBuffer[size_t(j)] = QPointF(r, std::min(yReduced, yPotential));
        mAreaBuffer[size_t(W + j)] = mEdgeBuffer[size_t(j)];
        mPotentialBuffer[size_t(j)] = QPointF(r, yPotential);
    }

    mPotentialPoints->SetPoints(SimplifyCurve(mPotentialBuffer));
    mGrPoints->SetPoints(SimplifyCurve(mAreaBuffer));
    mStaticPoints->SetPoints(SimplifyCurve(mStaticBuffer));
    // A change of gain or meter alone reshapes the curves but not the bands' own responses, and is
    // not signalled here.
    if (anyBandRecomputed)
        emit bandsChanged();
    emit grPointsChanged();
    return true;
}

void cMBCBackEnd::BandListAppend(QQmlListProperty<cMBCQmlBand>* List, cMBCQmlBand* Band)
{
    if (!Band)
        return;
    auto* self = static_cast<cMBCBackEnd*>(List->object);
    self->mBands.append(Band);
    // The band learns its graph only here, after it has joined the list; null entries have been
    // dropped before.
    Band->SetGraph(self);
}

qsizetype cMBCBackEnd::BandListCount(QQmlListProperty<cMBCQmlBand>* List)
{
    return static_cast<cMBCBackEnd*>(List->object)->mBands.size();
}

cMBCQmlBand* cMBCBackEnd::BandListAt(QQmlListProperty<cMBCQmlBand>* List, qsizetype Index)
{
    return static_cast<cMBCBackEnd*>(List->object)->getBand(int(Index));
}

void cMBCBackEnd::BandListClear(QQmlListProperty<cMBCQmlBand>* List)
{
    // Drops the weak pointers only; the band objects live on.
    static_cast<cMBCBackEnd*>(List->object)->mBands.clear();
}

#include "moc_MBCBackEnd.cpp"
