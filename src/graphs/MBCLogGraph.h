// The item under the multiband compressor graph: a log-frequency axis over a gain area (20 to −26 dB)
// and a band area (0 to −6 dB) below it, with the scale grid as SVG path texts and its labels.
#pragma once

#include "KXTypes.h"
#include "PEQScaleText.h"
#include "QQmlObjectListModel.h"

#include <QQuickItem>
#include <QString>

// Keeps one mapping from dB and frequency to pixels, so that grid, curves and bands line up. Width
// and height changes enter through qmlSizeChanged, which is gated by allowSizeChanges, stores the
// size in whole pixels, refreshes the scales and calls the virtual UpdateGraph. Here that only
// rebuilds the grid; a derived graph can override it to recompute more. Whatever is drawn on top
// reads the scales and FrequencyToXPos, and listens to svgGraphRedraw to learn that the layout may
// have moved.
class cMBCLogGraph : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString svgPathDataScaleMinor READ svgPathDataScaleMinor NOTIFY svgPathDataScaleMinorChanged)
    Q_PROPERTY(QString svgPathDataScaleMajor READ svgPathDataScaleMajor NOTIFY svgPathDataScaleMajorChanged)
    Q_PROPERTY(QString svgPathDataScaleZero READ svgPathDataScaleZero NOTIFY svgPathDataScaleZeroChanged)
    Q_PROPERTY(bool allowSizeChanges READ allowSizeChanges WRITE setAllowSizeChanges NOTIFY allowSizeChangesChanged)
    Q_PROPERTY(float yScaleMargin READ yScaleMargin WRITE setYScaleMargin NOTIFY yScaleMarginChanged)
    Q_PROPERTY(float xScaleMargin READ xScaleMargin WRITE setXScaleMargin NOTIFY xScaleMarginChanged)
    Q_PROPERTY(float zeroYPos READ zeroYPos NOTIFY zeroYPosChanged)
    Q_PROPERTY(int gainRangeMin READ gainRangeMin WRITE setGainRangeMin)
    Q_PROPERTY(int gainRangeMax READ gainRangeMax WRITE setGainRangeMax)
    Q_PROPERTY(QQmlObjectListModel<cPEQScaleText>* scaleTextList READ scaleTextList CONSTANT)

public:
    explicit cMBCLogGraph(QQuickItem* Parent = nullptr);
    ~cMBCLogGraph() override;

    // Called from UpdateGraph, so an override of UpdateGraph that skips it leaves the grid at the
    // old size.
    virtual void UpdateScale();
    virtual void UpdateGraph();

    QString svgPathDataScaleMinor() const { return mSvgPathDataScaleMinor; }
    QString svgPathDataScaleMajor() const { return mSvgPathDataScaleMajor; }
    QString svgPathDataScaleZero() const { return mSvgPathDataScaleZero; }
    bool allowSizeChanges() const { return mAllowSizeChanges; }
    void setAllowSizeChanges(bool Value);
    float yScaleMargin() const { return mYScaleMargin; }
    void setYScaleMargin(float Value);
    float xScaleMargin() const { return mXScaleMargin; }
    void setXScaleMargin(float Value);
    float zeroYPos() const;
    int gainRangeMin() const { return mGainRangeMin; }
    // Held in a signed byte, so only -128 to 127 survives the cast.
    void setGainRangeMin(int Db) { mGainRangeMin = static_cast<qint8>(Db); }
    int gainRangeMax() const { return mGainRangeMax; }
    void setGainRangeMax(int Db) { mGainRangeMax = static_cast<qint8>(Db); }
    QQmlObjectListModel<cPEQScaleText>* scaleTextList() const { return mScaleTextList; }

    // The layout the curves and bands are drawn in.
    float BandScale() const { return mBandScale; }
    float GainScale() const { return mGainScale; }
    float GainAreaHeight() const { return mGainAreaHeight; }
    int PixelWidth() const { return mPixelWidth; }
    int PixelHeight() const { return mPixelHeight; }
    // x of a frequency code over the graph's width.
    float FrequencyToXPos(int Code) const;

    // Not virtual: the margin setters call it directly and so bypass any UpdateGraph override.
    void BuildScale();

public slots:
    void qmlSizeChanged();

signals:
    void svgPathDataScaleMinorChanged();
    void svgPathDataScaleMajorChanged();
    void svgPathDataScaleZeroChanged();
    // Emitted at the end of each BuildScale; cMBCQmlBand answers by marking its outline stale.
    void svgGraphRedraw();
    void zeroYPosChanged();
    void allowSizeChangesChanged();
    void xScaleMarginChanged();
    void yScaleMarginChanged();
    void scaleTextListChanged();
    void bandListChanged();

private:
    void UpdateLayout(float Height);

    // Pixels per dB, as is mGainScale; both are derived from the height in UpdateLayout and must
    // be refreshed together.
    float mBandScale = 0.0f;
    float mGainScale = 0.0f;
    float mGainAreaHeight = 0.0f;
    QString mSvgPathDataScaleMinor;
    QString mSvgPathDataScaleMajor;
    QString mSvgPathDataScaleZero;
    QQmlObjectListModel<cPEQScaleText>* mScaleTextList = nullptr;
    bool mAllowSizeChanges = false;
    // Whole-pixel size used by the grid, holding these defaults until qmlSizeChanged accepts
    // another size.
    UWORD mPixelWidth = 649;
    UWORD mPixelHeight = 325;
    float mMinFrequency = 9.9993f;
    float mMaxFrequency = 19997.0f;
    // The codes at the left and right edges. They must agree with kFirstColumnCode and
    // kColumnCodeSpan in MBCBandMath (6091 + 50530 = 56621), or the curves' columns drift away
    // from the grid lines.
    UWORD mMinFrequencyCode = 6091;
    UWORD mMaxFrequencyCode = 56621;
    qint8 mGainRangeMin = -26;
    qint8 mGainRangeMax = 20;
    // Height of the strip below the grid where the frequency labels are centred; mYScaleMargin is
    // the matching strip on the left for the gain labels.
    float mXScaleMargin = 0.0f;
    float mYScaleMargin = 0.0f;
};
