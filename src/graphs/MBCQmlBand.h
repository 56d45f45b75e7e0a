// One band of the multiband compressor graph: its crossover filter evaluated at every pixel column,
// kept for the back-end's curves and published as a closed outline in the graph's band area.
#pragma once

#include "KXTypes.h"
#include "MBCBandMath.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <vector>

class cMBCBackEnd;
class cMBCDriverHolder;
class cQMLPointList;

Q_MOC_INCLUDE("MBCDriverHolder.h")
Q_MOC_INCLUDE("QMLPointList.h")

class cMBCQmlBand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int bandIndex READ bandIndex WRITE setBandIndex)
    Q_PROPERTY(cMBCDriverHolder* driverHolder READ driverHolder WRITE setDriverHolder NOTIFY driverHolderChanged)
    Q_PROPERTY(QColor bandColor READ bandColor WRITE setBandColor NOTIFY bandColorChanged)
    Q_PROPERTY(cQMLPointList* bandCurve READ bandCurve NOTIFY bandCurveChanged)

public:
    explicit cMBCQmlBand(QObject* Parent = nullptr);
    ~cMBCQmlBand() override;

    // Recomputes the response and the outline when dirty and complete (a graph, a holder with this
    // band's gain driver, the crossover and type drivers); true when it did.
    bool UpdateSPlaneCalculation();
    // Called by the back-end whose band list takes this band.
    void SetGraph(cMBCBackEnd* Graph);

    // One entry per pixel column of the last computation.
    const std::vector<MBCBandMath::tResponse>& Response() const { return mResponse; }
    bool Dirty() const { return mDirty; }

    int bandIndex() const { return mBandIndex; }
    void setBandIndex(int Index);
    cMBCDriverHolder* driverHolder() const;
    void setDriverHolder(cMBCDriverHolder* Holder);
    QColor bandColor() const { return mBandColor; }
    void setBandColor(const QColor& Color);
    cQMLPointList* bandCurve() const { return mBandCurve; }

public slots:
    void UpdateSPlaneCalculationSlot();

signals:
    void driverHolderChanged();
    void bandCurveChanged();
    void bandColorChanged();

private:
    // The crossover angular frequencies and the type value, or false when a driver is missing.
    bool ReadCrossovers(float (&Omega)[MBCBandMath::kCrossovers], UWORD& Type) const;

    std::vector<MBCBandMath::tResponse> mResponse;
    QPointer<cMBCBackEnd> mGraph;
    QPointer<cMBCDriverHolder> mDriverHolder;
    QColor mBandColor;
    UBYTE mBandIndex = 0;
    std::vector<QPointF> mCurvePoints;
    cQMLPointList* mBandCurve = nullptr;
    bool mDirty = true;
};
