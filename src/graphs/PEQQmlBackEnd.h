// The item behind every equaliser-like response graph: its axes, its bands kept in step with a driver
// holder, the grid and labels for the QML canvas, the combined curve, and all curves drawn as one
// clipped scene-graph strip.
#pragma once

#include "KXTypes.h"
#include "PEQDriverInterface.h"
#include "PEQQmlBandBase.h"
#include "PEQScaleText.h"
#include "QQmlObjectListModel.h"

#include <QColor>
#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QSGGeometry>

#include <list>
#include <vector>

// Sits between a driver interface, the bands and the QML scene. Bands call back into it to turn
// frequency codes and gains into pixels and pixel positions into values, and a changed band asks
// it for a tick, so that several changes are gathered before one new picture. The picture itself
// is made in updatePaintNode, which the scene graph calls, so slots and setters only change state
// and request work. Bands cache per-column data taken from the frequency mapping; after any change
// to that mapping their columns must be set up again before the curves are evaluated.
class QTimer;

class cPEQQmlBackEnd : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cPEQDriverInterface* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(QString svgPathDataScaleMinor READ svgPathDataScaleMinor NOTIFY svgPathDataScaleMinorChanged)
    Q_PROPERTY(QString svgPathDataScaleMajor READ svgPathDataScaleMajor NOTIFY svgPathDataScaleMajorChanged)
    Q_PROPERTY(QString svgPathDataScaleZero READ svgPathDataScaleZero NOTIFY svgPathDataScaleZeroChanged)
    Q_PROPERTY(QQmlObjectListModel<cPEQScaleText>* scaleTextList READ scaleTextList NOTIFY scaleTextListChanged)
    Q_PROPERTY(QQmlListProperty<cPEQQmlBandBase> bandList READ bandList NOTIFY bandListChanged)
    Q_PROPERTY(double zeroYPos READ zeroYPos NOTIFY zeroYPosChanged)
    Q_PROPERTY(int gainRangeMin READ gainRangeMin WRITE setGainRangeMin)
    Q_PROPERTY(int gainRangeMax READ gainRangeMax WRITE setGainRangeMax)
    Q_PROPERTY(QColor combinedColor READ combinedColor WRITE setCombinedColor NOTIFY combinedColorChanged)
    Q_PROPERTY(QColor combinedFillColor READ combinedFillColor WRITE setCombinedFillColor NOTIFY combinedFillColorChanged)
    Q_PROPERTY(bool fillCurves READ fillCurves WRITE setFillCurves NOTIFY fillCurvesChanged)
    Q_PROPERTY(bool overviewMode MEMBER mOverviewMode NOTIFY overviewModeChanged)
    Q_PROPERTY(float thickLineWidth MEMBER mThickLineWidth NOTIFY thickLineWidthChanged)
    Q_PROPERTY(int dragPointRadius MEMBER mDragPointRadius NOTIFY dragPointRadiusChanged)
    Q_PROPERTY(QColor grayFillColor READ grayFillColor WRITE setGrayFillColor NOTIFY grayFillColorChanged)
    Q_PROPERTY(QColor grayLineColor READ grayLineColor WRITE setGrayLineColor NOTIFY grayLineColorChanged)
    Q_PROPERTY(bool fillFromMin MEMBER mFillFromMin NOTIFY fillFromMinChanged)
    Q_PROPERTY(bool allowSizeChanges READ allowSizeChanges WRITE setAllowSizeChanges NOTIFY allowSizeChangesChanged)
    Q_PROPERTY(float xScaleMargin READ xScaleMargin WRITE setXScaleMargin NOTIFY xScaleMarginChanged)
    Q_PROPERTY(float yScaleMargin READ yScaleMargin WRITE setYScaleMargin NOTIFY yScaleMarginChanged)
    Q_PROPERTY(float xOffset READ xOffset WRITE setXOffset NOTIFY xOffsetChanged)
    Q_PROPERTY(bool xScaleTextTop READ xScaleTextTop WRITE setXScaleTextTop NOTIFY xScaleTextTopChanged)
    Q_PROPERTY(bool showDragHandles READ showDragHandles WRITE setShowDragHandles NOTIFY showDragHandlesChanged)
    Q_PROPERTY(bool drawCombinedCurve READ drawCombinedCurve WRITE setDrawCombinedCurve NOTIFY drawCombinedCurveChanged)
    Q_PROPERTY(float opacityFalloff READ opacityFalloff WRITE setOpacityFalloff NOTIFY opacityFalloffChanged)

public:
    using tVertex = QSGGeometry::ColoredPoint2D;
    using tVertexList = std::list<tVertex>;

    explicit cPEQQmlBackEnd(QQuickItem* Parent = nullptr);
    ~cPEQQmlBackEnd() override;

    // The graph mapping its bands use.
    float FrequencyToXPos(UWORD Code) const;
    // Returns a frequency code, not hertz; bands convert it with UWORDToFrequency. XPos is
    // unsigned, so a negative column has to be raised to 0 first, as
    // cPEQQmlBandBase::DragFrequency does. Bands sample this for each of their columns in
    // SetNumberOfPoints and keep the results, so a changed mapping reaches their curves only after
    // that call is repeated.
    UWORD XPosToFrequency(UWORD XPos) const;
    // Takes decibels, while bands store their gain in 1/256 dB: a stored 768 has to be passed as
    // 3.0.
    float GainToYPos(double Db) const;
    // Differs in unit from GainToYPos: cPEQQmlBand::setDragPos truncates the result and stores it
    // directly as a band gain, which is read back as 1/256 dB. A position worth 3 dB therefore has
    // to come back as about 768, not 3.
    double YPosToGain(int YPos) const;

    // Band values by index; 0 after a logged error for an index beyond the list.
    GAIN GetBandMeter(int BandIndex) const;
    // The 0 given for a bad index looks the same as a band set to 0 dB, so a caller that must tell
    // them apart has to check the index itself.
    GAIN GetBandGain(int BandIndex) const;
    UWORD GetBandFreq(int BandIndex) const;
    UWORD GetBandWidth(int BandIndex) const;
    UBYTE GetBandType(int BandIndex) const;
    UWORD GetBandFreqRangeMin(int BandIndex) const;
    UWORD GetBandFreqRangeMax(int BandIndex) const;

    // Axis labels: the holder's when there is one, else the defaults.
    int GetNumFreqLabels() const;
    float GetFreqLabelFrequency(int Index) const;
    QString GetFreqLabelText(int Index) const;
    int GetNumGainLines() const;
    int GetGainLine(int Index) const;

    void BuildScale();
    void UpdateCombinedCurve();

    // The strip clipped against the line through Point in Direction: vertices on the side
    // D.y·(V.x − P.x) − D.x·(V.y − P.y) > 0 are removed.
    static tVertexList ClipTriangleStrip(const tVertexList& Strip, const QSGGeometry::Point2D& Point,
                                         const QSGGeometry::Point2D& Direction);

    cPEQDriverInterface* driver() const { return mDriver; }
    void setDriver(cPEQDriverInterface* Driver);
    QString svgPathDataScaleMinor() const { return mSvgPathDataScaleMinor; }
    QString svgPathDataScaleMajor() const { return mSvgPathDataScaleMajor; }
    QString svgPathDataScaleZero() const { return mSvgPathDataScaleZero; }
    QQmlObjectListModel<cPEQScaleText>* scaleTextList() const { return mScaleTextList; }
    // Returns a copy of a small descriptor, not of the bands: a QQmlListProperty carries an object
    // pointer and function pointers, so list operations made through the copy still act on the
    // same list.
    QQmlListProperty<cPEQQmlBandBase> bandList() { return mBandListProperty; }
    double zeroYPos() const;
    int gainRangeMin() const { return mGainRangeMin; }
    // Db must lie within −128 to 127, since the cast to 8 bits would turn 200 into −56. The setter
    // only stores: it neither recomputes mPixelsPerDb nor schedules a tick, and the property has
    // no NOTIFY signal, so QML bindings that read it are not evaluated again.
    void setGainRangeMin(int Db) { mGainRangeMin = static_cast<qint8>(Db); }
    int gainRangeMax() const { return mGainRangeMax; }
    // Follows the same rules as setGainRangeMin; nothing here checks that the maximum stays above
    // the minimum.
    void setGainRangeMax(int Db) { mGainRangeMax = static_cast<qint8>(Db); }
    QColor combinedColor() const { return mCombinedColor; }
    void setCombinedColor(const QColor& Color);
    QColor combinedFillColor() const { return mCombinedFillColor; }
    void setCombinedFillColor(const QColor& Color);
    bool fillCurves() const { return mFillCurves; }
    void setFillCurves(bool Value);
    QColor grayFillColor() const { return mGrayFillColor; }
    void setGrayFillColor(const QColor& Color);
    QColor grayLineColor() const { return mGrayLineColor; }
    void setGrayLineColor(const QColor& Color);
    bool allowSizeChanges() const { return mAllowSizeChanges; }
    void setAllowSizeChanges(bool Value);
    float xScaleMargin() const { return mXScaleMargin; }
    void setXScaleMargin(float Value);
    float yScaleMargin() const { return mYScaleMargin; }
    void setYScaleMargin(float Value);
    float xOffset() const { return mXOffset; }
    void setXOffset(float Value);
    bool xScaleTextTop() const { return mXScaleTextTop; }
    void setXScaleTextTop(bool Value);
    bool showDragHandles() const { return mShowDragHandles; }
    void setShowDragHandles(bool Value);
    bool drawCombinedCurve() const { return mDrawCombinedCurve; }
    void setDrawCombinedCurve(bool Value);
    float opacityFalloff() const { return mOpacityFalloff; }
    void setOpacityFalloff(float Value);

    Q_INVOKABLE void setQMLPEQObjectAndStart(QQuickItem* QMLPEQ);
    Q_INVOKABLE void setPinchDelta(double PinchDelta);

    // Gives a reference to the member, not a snapshot: a caller that needs the points beyond the
    // next recomputation has to copy them.
    const tScreenPoints& CombinedPoints() const { return mCombinedPoints; }
    int WidthPx() const { return mWidthPx; }
    int HeightPx() const { return mHeightPx; }
    double PixelsPerDb() const { return mPixelsPerDb; }
    // The timer's existence is the started flag, so creating mTimer earlier would also make the
    // graph report itself as started.
    bool Started() const { return mTimer != nullptr; }
    // Asks for one tick 20 ms on (none while one is due): the tick turns every change made until then
    // into at most one repaint. Nothing ticks while nothing changes.
    void ScheduleTick();
    // Something drawn has changed and the picture may still change (see updatePaintNode).
    bool NeedsRepaint() const;

public slots:
    void InternalActionTick();
    void SetBandMeter(uint BandIndex, GAIN Meter);
    void SetBandGain(uint BandIndex, GAIN Gain);
    void SetBandFreq(uint BandIndex, UWORD Freq);
    void SetBandWidth(uint BandIndex, UWORD Width);
    void SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax);
    void SetBandType(uint BandIndex, UBYTE Type);
    void SetBypass(uint BandIndex, bool Bypass);
    void SetFullyBypassed(bool Bypass);
    // Carries only the index, unlike the Set slots above, which bring the new value along. The
    // value has to be read from the band, which must therefore hold it before this slot is called.
    void BandFreqChanged(int BandIndex);
    void BandGainChanged(int BandIndex);
    void BandWidthChanged(int BandIndex);
    void BandFreqRangeChanged(int BandIndex);
    void BandTypeChanged(int BandIndex);
    void qmlSizeChanged();

signals:
    void driverChanged();
    void svgPathDataScaleMinorChanged();
    void svgPathDataScaleMajorChanged();
    void svgPathDataScaleZeroChanged();
    void scaleTextListChanged();
    void zeroYPosChanged();
    void bandListChanged();
    void combinedColorChanged();
    void combinedFillColorChanged();
    void fillCurvesChanged();
    void overviewModeChanged();
    void thickLineWidthChanged();
    void dragPointRadiusChanged();
    void grayFillColorChanged();
    void grayLineColorChanged();
    void fillFromMinChanged();
    void allowSizeChangesChanged();
    void xScaleMarginChanged();
    void yScaleMarginChanged();
    void xOffsetChanged();
    void xScaleTextTopChanged();
    void showDragHandlesChanged();
    void drawCombinedCurveChanged();
    void opacityFalloffChanged();

protected:
    // With the threaded render loop Qt calls this on the render thread while the GUI thread is
    // blocked, which is why item members may be read here. Scene-graph nodes may be created or
    // changed only here, not in slots or setters. The returned node passes to the scene graph,
    // which hands it back as OldNode next time.
    QSGNode* updatePaintNode(QSGNode* OldNode, UpdatePaintNodeData* Data) override;
    // A graph shown again paints what changed while it was hidden.
    void itemChange(ItemChange Change, const ItemChangeData& Value) override;

private:
    cPEQQmlBandBase* Band(uint BandIndex) const;
    cPEQQmlBandBase* BandOrLog(uint BandIndex, bool WithIndex) const;
    void UpdatePixelsPerDb();
    void MarkCombinedDirty();
    // A drawing property changed: the strip is built anew.
    void MarkNodeDirty();

    // Drawing into the frame's vertex list.
    void Join(const tVertex& First);
    void DrawBand(cPEQQmlBandBase* Band, bool Fill, float Baseline);
    void DrawFill(const tScreenPoints& Points, const QColor& Color, float Baseline, float Falloff);
    void DrawLineSide(const tScreenPoints& Points, const QColor& Color, int Side, bool Solid, float Width);
    void DrawThemedDragHandle(cPEQQmlBandBase* Band);
    void DrawDragHandle(cPEQQmlBandBase* Band);
    static bool GetIntersection(const QSGGeometry::Point2D& Point, const QSGGeometry::Point2D& Direction,
                                const tVertex& Start, const tVertex& End, tVertex& Crossing);

    // These four have the signatures QQmlListProperty expects for its append, count, at and clear
    // callbacks. It stores plain function pointers, so they must be static and find their graph
    // through the List argument.
    static void BandListAppend(QQmlListProperty<cPEQQmlBandBase>* List, cPEQQmlBandBase* Band);
    static qsizetype BandListCount(QQmlListProperty<cPEQQmlBandBase>* List);
    static cPEQQmlBandBase* BandListAt(QQmlListProperty<cPEQQmlBandBase>* List, qsizetype Index);
    static void BandListClear(QQmlListProperty<cPEQQmlBandBase>* List);

    cPEQDriverInterface* mDriver = nullptr;
    // Stays null until the graph is started; Started() tests just this pointer.
    QTimer* mTimer = nullptr;
    QQuickItem* mQmlPeq = nullptr;
    bool mAllowSizeChanges = false;
    tScreenPoints mCombinedPoints;
    QColor mCombinedColor;
    QColor mCombinedFillColor;
    bool mFillCurves = true;
    // Written directly by the property system through MEMBER, as are mOverviewMode,
    // mThickLineWidth and mDragPointRadius. No setter runs, so a redraw after such a write can
    // only hang on the property's NOTIFY signal.
    bool mFillFromMin = false;
    bool mOverviewMode = false;
    float mThickLineWidth = 2.0f;
    int mDragPointRadius = 5;
    QColor mGrayFillColor;
    QColor mGrayLineColor;
    float mOpacityFalloff = 0.0f;
    QString mSvgPathDataScaleMinor;
    QString mSvgPathDataScaleMajor;
    QString mSvgPathDataScaleZero;
    int mWidthPx = 0;
    int mHeightPx = 325;
    // Height divided by the gain span: the defaults give 325 / (20 − (−20)) = 8.125. It has to be
    // renewed when the height or either end of the gain range changes, or gains map to the wrong
    // rows.
    double mPixelsPerDb = 8.125;
    float mXScaleMargin = 0.0f;
    float mYScaleMargin = 0.0f;
    bool mXScaleTextTop = false;
    float mXOffset = 0.0f;
    double mFrequencyMin = 20.0;
    double mFrequencyMax = 20000.0;
    // The two codes have no initialiser here, so the constructor must fill them before anything
    // reads them. They have to stay in step with the hertz limits above.
    UWORD mFrequencyMinCode;
    UWORD mFrequencyMaxCode;
    // Whole decibels in 8 bits, unlike the bands' own gain limits, which are kept in 1/256 dB: 20
    // here corresponds to 5120 there.
    qint8 mGainRangeMin = -20;
    qint8 mGainRangeMax = 20;
    // Kept apart from mNodeDirty because a new colour or line width calls for new vertices but
    // leaves the combined curve's values as they were.
    bool mCombinedDirty = false;
    bool mNodeDirty = false;
    bool mDrawn = false; // the first picture is made
    bool mScaleChanged = false;
    bool mSizePending = false; // a size that came while hidden, taken on at the next show
    QQmlObjectListModel<cPEQScaleText>* mScaleTextList = nullptr;
    // Holds plain pointers, as mBandVector does: removing an entry deletes no band, and a band
    // deleted elsewhere has to be taken out of both.
    QList<cPEQQmlBandBase*> mBands;
    std::vector<cPEQQmlBandBase*> mBandVector;
    QQmlListProperty<cPEQQmlBandBase> mBandListProperty;
    bool mFullyBypassed = false;
    bool mShowDragHandles = true;
    bool mDrawCombinedCurve = true;

    // The Draw functions return nothing and take no strip, so this member is what carries their
    // output from one to the next within a frame.
    tVertexList mVertices; // the frame being built
};
