// One band of an equaliser-like response graph: the band's console values, its response per pixel
// column and the mapping of drags and pinches back to values.
#pragma once

#include "KXTypes.h"

#include <QColor>
#include <QObject>
#include <QPointF>

#include <vector>

// Holds a band's state and the steps its subclasses share. The graph pointer must be set before
// SetNumberOfPoints, which prepares the columns; after that UpdateSPlaneCalculation can fill the
// dB values and point lists from the current frequency, gain and width. Values arrive by two
// routes: the Set slots store codes silently, while drags and pinches change the same fields and
// emit FreqChanged, GainChanged or WidthChanged. Both routes end in MarkDirty.
class cPEQQmlBackEnd;

using tScreenPoints = std::vector<QPointF>;

// Drops every second point lying within 0.1 pixel of the line through its neighbours, until nothing
// more is dropped.
tScreenPoints SimplifyCurve(const tScreenPoints& Points);

class cPEQQmlBandBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPointF graphDragPoint READ graphDragPoint NOTIFY graphDragPointChanged)
    Q_PROPERTY(bool drawBand READ drawBand WRITE setDrawBand NOTIFY drawBandChanged)
    Q_PROPERTY(bool bypassed READ bypassed NOTIFY bypassedChanged)
    Q_PROPERTY(double frequencyRangeMin READ frequencyRangeMin WRITE setFrequencyRangeMin NOTIFY frequencyRangeMinChanged)
    Q_PROPERTY(double frequencyRangeMax READ frequencyRangeMax WRITE setFrequencyRangeMax NOTIFY frequencyRangeMaxChanged)
    Q_PROPERTY(double gainRangeMin READ gainRangeMin WRITE setGainRangeMin NOTIFY gainRangeMinChanged)
    Q_PROPERTY(double gainRangeMax READ gainRangeMax WRITE setGainRangeMax NOTIFY gainRangeMaxChanged)
    Q_PROPERTY(bool addToCombined MEMBER mAddToCombined)
    Q_PROPERTY(QColor bandLineColor READ bandLineColor WRITE setBandLineColor NOTIFY bandLineColorChanged)
    Q_PROPERTY(QColor bandFillColor READ bandFillColor WRITE setBandFillColor NOTIFY bandFillColorChanged)
    Q_PROPERTY(double bandLineWidth READ bandLineWidth WRITE setBandLineWidth NOTIFY bandLineWidthChanged)
    Q_PROPERTY(QColor handleLineColor READ handleLineColor WRITE setHandleLineColor NOTIFY handleLineColorChanged)
    Q_PROPERTY(bool kxPlusTheme MEMBER mKxPlusTheme NOTIFY kxPlusThemeChanged)
    Q_PROPERTY(bool bypassHandleHighlight MEMBER mBypassHandleHighlight NOTIFY bypassHandleHighlightChanged)
    Q_PROPERTY(bool drawBandHighlightColor READ drawBandHighlightColor WRITE setDrawBandHighlightColor NOTIFY
                   drawBandHighlightColorChanged)
    Q_PROPERTY(bool bandSelected READ bandSelected WRITE setBandSelected NOTIFY bandSelectedChanged)

public:
    explicit cPEQQmlBandBase(QObject* Parent = nullptr);
    ~cPEQQmlBandBase() override = default;

    // Has to be repeated when the graph's width or frequency mapping changes, since the column
    // frequencies are cached. It does not mark the curve for recalculation.
    virtual void SetNumberOfPoints(int NumPoints);
    virtual QPointF graphDragPoint() const;
    Q_INVOKABLE virtual void setDragPos(int XPos, int YPos);
    Q_INVOKABLE virtual void setPinchDelta(double PinchDelta) { Q_UNUSED(PinchDelta) }
    // An implementation has to return early while there is no graph or no column, as the helpers
    // below use both unchecked.
    virtual void UpdateSPlaneCalculation() = 0;
    virtual void SetType(UBYTE Type) = 0;
    virtual UBYTE GetType() const = 0;

    void SetBypassed(bool Bypassed);

    bool drawBand() const { return mDrawBand; }
    void setDrawBand(bool Value);
    bool bypassed() const { return mBypassed; }
    double frequencyRangeMin() const;
    void setFrequencyRangeMin(double Hz);
    double frequencyRangeMax() const;
    void setFrequencyRangeMax(double Hz);
    double gainRangeMin() const { return mGainRangeMin / 256.0; }
    void setGainRangeMin(double Db);
    double gainRangeMax() const { return mGainRangeMax / 256.0; }
    void setGainRangeMax(double Db);
    QColor bandLineColor() const { return mBandLineColor; }
    void setBandLineColor(const QColor& Color);
    QColor bandFillColor() const { return mBandFillColor; }
    void setBandFillColor(const QColor& Color);
    double bandLineWidth() const { return mBandLineWidth; }
    void setBandLineWidth(double Width);
    QColor handleLineColor() const { return mHandleLineColor; }
    void setHandleLineColor(const QColor& Color);
    bool drawBandHighlightColor() const { return mDrawBandHighlightColor; }
    void setDrawBandHighlightColor(bool Value);
    bool bandSelected() const { return mBandSelected; }
    void setBandSelected(bool Value);

    // A frequency code, not hertz; the default equals the lower range limit.
    UWORD mFrequency = 10699;
    UWORD mWidth = 0;
    // Holds a signed gain in 1/256 dB as raw bits and must be cast to GAIN before comparing or
    // scaling: −3 dB is −768, stored as 64768.
    UWORD mGain = 0;
    GAIN mMeter = 0;
    // Follows mMeter with a fixed offset of 4608 and is written together with it in SetMeter.
    SWORD mDynamicGain = 0;
    bool mDirty = false;
    UWORD mFrequencyRangeMin = 10699;
    UWORD mFrequencyRangeMax = 56622;
    // In 1/256 dB, so the defaults stand for −15 and +15 dB.
    SWORD mGainRangeMin = -3840;
    SWORD mGainRangeMax = 3840;
    UWORD mWidthMin = 0;
    // The upper byte is the index into the width table of cPEQQmlBand; 6272 reaches its last
    // entry, 24.
    UWORD mWidthMax = 6272;
    double mBandLineWidth = -1.0;
    bool mBypassed = false;
    bool mDrawBand = true;
    // One value per column, indexed from 0 to mNumPoints, and not thinned like the point lists.
    std::vector<double> mMagnitudeDb;
    // Null until a graph takes the band; methods that need the mapping do nothing before that.
    cPEQQmlBackEnd* mBackEnd = nullptr;
    // The index of the last column rather than a count; 0 means no columns have been set up.
    int mNumPoints = 0;
    // Radians per second for each column, with the squares kept beside it so that a new evaluation
    // needs no frequency conversion.
    std::vector<double> mOmega;
    std::vector<double> mOmegaSquared;
    // A MEMBER property without a signal: writing it from QML schedules no tick by itself.
    bool mAddToCombined = true;
    QColor mBandLineColor = QColor(0, 255, 0);
    QColor mBandFillColor = QColor(0, 255, 0, 127);
    QColor mHandleLineColor = QColor(0, 0, 0);
    bool mKxPlusTheme = false;
    bool mBypassHandleHighlight = false;
    bool mDrawBandHighlightColor = true;
    tScreenPoints mCurvePoints;
    tScreenPoints mFillPoints;
    bool mBandSelected = false;
    // A plain int because each subclass gives the number its own meaning.
    int mType = 0;

public slots:
    void SetFrequency(UWORD Frequency);
    void SetWidth(UWORD Width);
    void SetGain(UWORD Gain);
    virtual void SetMeter(GAIN Meter);
    void SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax);

signals:
    void drawBandChanged();
    void graphDragPointChanged();
    void bypassedChanged();
    void bandLineColorChanged();
    void bandFillColorChanged();
    void bandSelectedChanged();
    void frequencyRangeMinChanged();
    void frequencyRangeMaxChanged();
    void gainRangeMinChanged();
    void gainRangeMaxChanged();
    void bandLineWidthChanged();
    void handleLineColorChanged();
    void kxPlusThemeChanged();
    void bypassHandleHighlightChanged();
    void drawBandHighlightColorChanged();
    void FreqChanged();
    void GainChanged();
    void WidthChanged();

protected:
    // Marks the curve for recalculation and asks the graph for one tick, which repaints it.
    void MarkDirty();
    // The frequency code of column XPos (negative columns read as 0), limited to the band's range.
    UWORD DragFrequency(int XPos) const;
    // Evaluates H(jω) = (b2·s² + b1·s + b0) / (a2·s² + a1·s + a0) in every column into mMagnitudeDb and
    // both point lists.
    struct sCoefficients {
        // Filled by position, numerator first and highest power first: {1, 0, 0, 1, …} puts s² on
        // top, as the high pass does. Reordering the fields would silently change the filters.
        double b2, b1, b0, a2, a1, a0;
    };
    void EvaluateCurve(const sCoefficients& C);
    // Appends column i's dB value and its screen point.
    void AppendColumn(tScreenPoints& Points, int Column, double Db);
    // Must come after the last AppendColumn, since it copies a thinned version of the points into
    // both the curve and fill lists.
    void PublishCurve(const tScreenPoints& Points);
};
