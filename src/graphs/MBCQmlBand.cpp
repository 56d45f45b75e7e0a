// The multiband band's crossover response per column and its outline in the band area.
#include "MBCQmlBand.h"

#include "ConsoleLog.h"
#include "MBCBackEnd.h"
#include "MBCDriverHolder.h"
#include "ParamDriver.h"
#include "QMLPointList.h"

using namespace MBCBandMath;

namespace {

// The band curve's floor: a response this far down lies on the band area's bottom edge anyway.
constexpr float kBandFloorDb = -80.0f;

} // namespace

cMBCQmlBand::cMBCQmlBand(QObject* Parent) : QObject(Parent), mBandCurve(new cQMLPointList(this)) {}

cMBCQmlBand::~cMBCQmlBand() = default;

cMBCDriverHolder* cMBCQmlBand::driverHolder() const
{
    // Null once the holder has been destroyed, because the member is a QPointer.
    return mDriverHolder.data();
}

void cMBCQmlBand::setBandIndex(int Index)
{
    // Only marks the band; the outline keeps its old shape until the next UpdateSPlaneCalculation.
    mBandIndex = UBYTE(Index);
    mDirty = true;
}

void cMBCQmlBand::setDriverHolder(cMBCDriverHolder* Holder)
{
    mDriverHolder = Holder;
    emit driverHolderChanged();
    if (Holder)
        // Direct, so that the layout is recomputed before a queued curve update reads it.
        connect(Holder, &cMBCDriverHolder::BandUpdateSignal, this, &cMBCQmlBand::UpdateSPlaneCalculationSlot,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    UpdateSPlaneCalculation();
}

void cMBCQmlBand::setBandColor(const QColor& Color)
{
    if (mBandColor == Color)
        return;
    mBandColor = Color;
    emit bandColorChanged();
}

void cMBCQmlBand::UpdateSPlaneCalculationSlot()
{
    // Recomputing is left to UpdateSPlaneCalculation, so a burst of parameter changes costs one
    // pass over the columns.
    mDirty = true;
}

void cMBCQmlBand::SetGraph(cMBCBackEnd* Graph)
{
    mGraph = Graph;
    mDirty = true;
    if (Graph)
        connect(Graph, &cMBCLogGraph::svgGraphRedraw, this, &cMBCQmlBand::UpdateSPlaneCalculationSlot,
                Qt::UniqueConnection);
}

bool cMBCQmlBand::ReadCrossovers(float (&Omega)[kCrossovers], UWORD& Type) const
{
    // The caller must have checked mDriverHolder, which is used here unguarded. On false, Omega
    // may be partly filled and must not be used.
    const cParamDriver* type = mDriverHolder->GetTypeDriver();
    if (!type)
        return false;
    for (int i = 0; i < kCrossovers; ++i) {
        const cParamDriver* crossover = mDriverHolder->GetFreqDriver(UWORD(i));
        if (!crossover)
            return false;
        Omega[i] = AngularFrequency(crossover->value());
    }
    Type = type->value();
    return true;
}

bool cMBCQmlBand::UpdateSPlaneCalculation()
{
    // Each early return leaves mDirty as it was, so a band that is still incomplete is tried again
    // on a later call.
    if (!mDirty || !mGraph)
        return false;
    if (!mDriverHolder || !mDriverHolder->GetGainDriver(mBandIndex))
        return false;
    float omega[kCrossovers];
    UWORD type = 0;
    if (!ReadCrossovers(omega, type))
        return false;
    const float areaHeight = mGraph->GainAreaHeight();
    const double h = mGraph->height();
    const double width = mGraph->width();
    // The negated test also refuses NaN; the largest width let through truncates to 65535.
    if (!(width < kMaxColumns + 1.0))
        return false;
    const int W = width > 0.0 ? int(width) : 0;
    if (W == 0) {
        LOG_ERROR("%s mPixelWidth is 0", "UpdateSPlaneCalculation");
        return false;
    }
    mResponse.resize(size_t(W));
    // One point per column plus one corner on the bottom edge: band 0 puts it first at the left,
    // the other bands last at the right. Either way all W + 1 points are written.
    mCurvePoints.resize(size_t(W) + 1);

    size_t next = 0;
    if (mBandIndex == 0)
        mCurvePoints[next++] = QPointF(0, h);
    const sSectionRun run = BandSections(mGraph->type() == cMBCBackEnd::THREE_BAND, mBandIndex);
    const int limit = int(float(h) - areaHeight);
    const int base = int(areaHeight);
    const float bandScale = mGraph->BandScale();
    for (int j = 0; j < W; ++j) {
        const tResponse H = BandResponse(run, type, AngularFrequency(ColumnCode(j, W)), omega);
        mResponse[size_t(j)] = H;
        // Truncation toward zero keeps a tiny overshoot on the top edge: +0.02 dB at 19.59 pixels
        // per dB is -0.39, so 0. A level of -3 dB gives 58, and with a base of 207 the point lies
        // at y 265.
        int offset = int(-MagnitudeDb(H, kBandFloorDb) * bandScale);
        // Unsigned: a level above 0 dB lands on the bottom edge like one below −6 dB.
        if (unsigned(offset) >= unsigned(limit))
            offset = limit;
        mCurvePoints[next++] = QPointF(j, offset + base);
    }
    if (mBandIndex != 0)
        mCurvePoints[next] = QPointF(width, h);

    mBandCurve->SetPoints(mCurvePoints);
    emit bandCurveChanged();
    // Cleared only after a full computation, which makes Dirty() false mean that response and
    // outline were completed.
    mDirty = false;
    return true;
}

#include "moc_MBCQmlBand.cpp"
