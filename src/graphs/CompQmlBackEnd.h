// The static transfer curve of a channel compressor in pixels, with the threshold, ratio and makeup
// gain drag handles, for a QML canvas.
#pragma once

#include "PEQQmlBandBase.h"

#include <QList>
#include <QPointF>
#include <QQuickItem>

// Holds compressor settings as QML properties and offers the pixel geometry made from them. QML
// writes the level ranges, knee coefficients, ratio list, canvas size and current settings; the
// results are two coordinate lists, a makeup-gain row and three handle points, none of which has a
// setter. The ratio is held as an index into the ratio list, so list and index have to fit
// together. The coordinate lists are plain invokable getters rather than properties, so a QML
// binding does not follow them by itself.
class cCompQmlBackEnd : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float minDB READ minDB WRITE setMinDB NOTIFY minDBChanged)
    Q_PROPERTY(float maxDB READ maxDB WRITE setMaxDB NOTIFY maxDBChanged)
    Q_PROPERTY(float minThresholdDB READ minThresholdDB WRITE setMinThresholdDB NOTIFY minThresholdDBChanged)
    Q_PROPERTY(float maxThresholdDB READ maxThresholdDB WRITE setMaxThresholdDB NOTIFY maxThresholdDBChanged)
    Q_PROPERTY(float minMakeupGainDB READ minMakeupGainDB WRITE setMinMakeupGainDB NOTIFY minMakeupGainDBChanged)
    Q_PROPERTY(float maxMakeupGainDB READ maxMakeupGainDB WRITE setMaxMakeupGainDB NOTIFY maxMakeupGainDBChanged)
    Q_PROPERTY(QList<float> softKneeCoeffs READ softKneeCoeffs WRITE setSoftKneeCoeffs NOTIFY softKneeCoeffsChanged)
    Q_PROPERTY(QList<float> hardKneeCoeffs READ hardKneeCoeffs WRITE setHardKneeCoeffs NOTIFY hardKneeCoeffsChanged)
    Q_PROPERTY(QList<double> ratios READ ratios WRITE setRatios NOTIFY ratiosChanged)
    Q_PROPERTY(
        int dspLogScalingFactor READ dspLogScalingFactor WRITE setDspLogScalingFactor NOTIFY dspLogScalingFactorChanged)
    Q_PROPERTY(double widthInPixels READ widthInPixels WRITE setWidthInPixels NOTIFY widthInPixelsChanged)
    Q_PROPERTY(double heightInPixels READ heightInPixels WRITE setHeightInPixels NOTIFY heightInPixelsChanged)
    Q_PROPERTY(float makeUpGain READ makeUpGain WRITE setMakeUpGain NOTIFY makeUpGainChanged)
    Q_PROPERTY(float threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(int ratioIndex READ ratioIndex WRITE setRatioIndex NOTIFY ratioIndexChanged)
    Q_PROPERTY(bool softKnee READ softKnee WRITE setSoftKnee NOTIFY softKneeChanged)
    Q_PROPERTY(bool bypassed READ bypassed WRITE setBypassed NOTIFY bypassedChanged)
    Q_PROPERTY(int yPixelMakeupGain READ yPixelMakeupGain NOTIFY yPixelMakeupGainChanged)
    Q_PROPERTY(QPointF thresholdDragPoint READ thresholdDragPoint NOTIFY thresholdDragPointChanged)
    Q_PROPERTY(QPointF ratioDragPoint READ ratioDragPoint NOTIFY ratioDragPointChanged)
    Q_PROPERTY(QPointF makeupGainDragPoint READ makeupGainDragPoint NOTIFY makeupGainDragPointChanged)
    Q_PROPERTY(double makeupGainDragOffset READ makeupGainDragOffset CONSTANT)

public:
    explicit cCompQmlBackEnd(QQuickItem* Parent = nullptr);
    ~cCompQmlBackEnd() override;

    // Entry i here and entry i of the y list form one point, so QML has to fetch both lists after
    // the same update. Thinning can keep different columns each time, and an old x list paired
    // with a new y list would join unrelated points.
    Q_INVOKABLE QList<qreal> getXPixelCoords() const { return mXPixelCoords; }
    Q_INVOKABLE QList<qreal> getYPixelCoords() const { return mYPixelCoords; }
    // The ratio index for a drag of the ratio handle to pixel row Y: a drag as long as the threshold
    // handle's height spans the whole list, downwards raising the index.
    Q_INVOKABLE int getRatioIndex(float Y) const;

    float minDB() const { return mMinDB; }
    void setMinDB(float Value);
    float maxDB() const { return mMaxDB; }
    void setMaxDB(float Value);
    float minThresholdDB() const { return mMinThresholdDB; }
    void setMinThresholdDB(float Value);
    float maxThresholdDB() const { return mMaxThresholdDB; }
    void setMaxThresholdDB(float Value);
    float minMakeupGainDB() const { return mMinMakeupGainDB; }
    void setMinMakeupGainDB(float Value);
    float maxMakeupGainDB() const { return mMaxMakeupGainDB; }
    void setMaxMakeupGainDB(float Value);
    // Returned by value, which is cheap because QList shares its data until written. A C++ caller
    // that edits the returned list changes only its own copy; a new list has to go through the
    // setter.
    QList<float> softKneeCoeffs() const { return mSoftKneeCoeffs; }
    void setSoftKneeCoeffs(const QList<float>& Value);
    QList<float> hardKneeCoeffs() const { return mHardKneeCoeffs; }
    void setHardKneeCoeffs(const QList<float>& Value);
    QList<double> ratios() const { return mRatios; }
    void setRatios(const QList<double>& Value);
    int dspLogScalingFactor() const { return mDspLogScalingFactor; }
    void setDspLogScalingFactor(int Value);
    // The property is a double but the field behind it is an int, so QML reads back whole pixels:
    // a written 300.5 cannot come back as 300.5. The height works the same way.
    double widthInPixels() const { return mWidthInPixels; }
    void setWidthInPixels(double Value);
    double heightInPixels() const { return mHeightInPixels; }
    void setHeightInPixels(double Value);
    float makeUpGain() const { return mMakeUpGain; }
    void setMakeUpGain(float Value);
    float threshold() const { return mThreshold; }
    void setThreshold(float Value);
    int ratioIndex() const { return mRatioIndex; }
    void setRatioIndex(int Value);
    bool softKnee() const { return mSoftKnee; }
    void setSoftKnee(bool Value);
    bool bypassed() const { return mBypassed; }
    void setBypassed(bool Value);
    int yPixelMakeupGain() const { return mYPixelMakeupGain; }
    QPointF thresholdDragPoint() const { return mThresholdDragPoint; }
    QPointF ratioDragPoint() const { return mRatioDragPoint; }
    QPointF makeupGainDragPoint() const { return mMakeupGainDragPoint; }
    // The makeup-gain handle sits this many dB above the bottom-left corner.
    double makeupGainDragOffset() const { return 6.0; }

    // The curve without makeup gain, one point per pixel column before thinning; empty while the
    // inputs name no curve.
    tScreenPoints CurveColumns() const;

public slots:
    // As slots, these two can be called from QML as well as connected to change signals.
    void UpdateYPixelMakeupGain();
    void UpdateLineCalculation();

signals:
    void minDBChanged();
    void maxDBChanged();
    void minThresholdDBChanged();
    void maxThresholdDBChanged();
    void minMakeupGainDBChanged();
    void maxMakeupGainDBChanged();
    void makeUpGainChanged();
    void thresholdChanged();
    void ratioIndexChanged();
    void softKneeChanged();
    void bypassedChanged();
    void softKneeCoeffsChanged();
    void hardKneeCoeffsChanged();
    void ratiosChanged();
    void dspLogScalingFactorChanged();
    // No property names this as its notify signal. QML needs its own handler for it to fetch the
    // coordinate lists again, and there is no separate signal for the x list.
    void yPixelCoordsChanged();
    void yPixelMakeupGainChanged();
    void widthInPixelsChanged();
    void heightInPixelsChanged();
    void thresholdDragPointChanged();
    void ratioDragPointChanged();
    void makeupGainDragPointChanged();

private:
    bool HasCurve() const;

    QList<qreal> mXPixelCoords;
    QList<qreal> mYPixelCoords;
    int mYPixelMakeupGain = 0;
    // Both sizes start at 0 and are held apart from the width and height that QQuickItem itself
    // has.
    int mWidthInPixels = 0;
    int mHeightInPixels = 0;
    // The defaults nest: thresholds from -46 to 18 lie inside the level range of -72 to 20. The
    // two pairs are separate properties, so whoever changes one has to keep the other fitting.
    float mMinDB = -72.0f;
    float mMaxDB = 20.0f;
    float mMinThresholdDB = -46.0f;
    float mMaxThresholdDB = 18.0f;
    float mMinMakeupGainDB = 0.0f;
    float mMaxMakeupGainDB = 18.0f;
    float mMakeUpGain = 0.0f;
    float mThreshold = 0.0f;
    // Index 0 fits the default list, which has one ratio. Index 5 would need a list of at least
    // six.
    int mRatioIndex = 0;
    bool mSoftKnee = false;
    bool mBypassed = false;
    // Both coefficient lists start with three entries, but the type fixes no length, so a list set
    // from QML can be shorter or longer.
    QList<float> mSoftKneeCoeffs{0.05261576f, 0.57880676f, 0.52649117f};
    QList<float> mHardKneeCoeffs{0.0f, 1.0f, 0.0f};
    QList<double> mRatios{1.0};
    int mDspLogScalingFactor = 16;
    // A default QPointF is (0, 0), so an unset handle reads as the top-left corner.
    QPointF mThresholdDragPoint;
    QPointF mRatioDragPoint;
    QPointF mMakeupGainDragPoint;
};
