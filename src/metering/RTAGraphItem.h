// The analyser's band levels and held maxima as point lists for a QML canvas: one point per band at
// the band's centre, y the level between minDb (0) and maxDb (1). The item's own node stays empty.
#pragma once

#include "KXTypes.h"
#include "QSGRenderBaseItem.h"

#include <QPointF>
#include <QPointer>

#include <array>
#include <vector>

// Feeds a QML canvas from one meter driver through four point lists: levels and held maxima, each
// with a second list whose name ends in R. The list pointers are fixed properties, so QML binds to
// them once and follows their contents. The base class holds the settings and the driver link,
// while the three variants differ by overriding the band count and the position methods. The
// default drivers are static, shared by all items, and have to be entered through
// SetDefaultDrivers before DefaultDriver can yield one.
class QTimer;
class cQMLPointList;
class cRtaMeterDriver;

// The properties below use pointers to classes that are only forward-declared here. Moc needs the
// full types for its meta-object code, and these lines make the generated source include them.
Q_MOC_INCLUDE("QMLPointList.h")
Q_MOC_INCLUDE("RtaMeterDriver.h")

class cRTAGraphItem : public cQSGRenderBaseItem
{
    Q_OBJECT
    Q_PROPERTY(QColor bandColor READ bandColor WRITE setBandColor NOTIFY bandColorChanged)
    Q_PROPERTY(
        QColor dominantBandColor READ dominantBandColor WRITE setDominantBandColor NOTIFY dominantBandColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(int minDb READ minDb WRITE setMinDb NOTIFY minDbChanged)
    Q_PROPERTY(int maxDb READ maxDb WRITE setMaxDb NOTIFY maxDbChanged)
    Q_PROPERTY(float bandWidth READ bandWidth WRITE setBandWidth NOTIFY bandWidthChanged)
    Q_PROPERTY(float bandHeight READ bandHeight WRITE setBandHeight NOTIFY bandHeightChanged)
    Q_PROPERTY(int bandCount READ bandCountProperty NOTIFY stereoModeChanged)
    Q_PROPERTY(bool stereoMode READ stereoMode WRITE setStereoMode NOTIFY stereoModeChanged)
    Q_PROPERTY(bool maxIndicator READ maxIndicator WRITE setMaxIndicator NOTIFY maxIndicatorChanged)
    Q_PROPERTY(bool lineMode READ lineMode WRITE setLineMode NOTIFY lineModeChanged)
    Q_PROPERTY(bool showRTA READ showRTA WRITE setShowRTA NOTIFY showRTAChanged)
    Q_PROPERTY(float leftBase READ leftBase WRITE setLeftBase NOTIFY leftBaseChanged)
    Q_PROPERTY(float rightBase READ rightBase WRITE setRightBase NOTIFY rightBaseChanged)
    Q_PROPERTY(cRtaMeterDriver* meterDriver READ meterDriver WRITE setMeterDriver NOTIFY meterDriverChanged)
    Q_PROPERTY(cQMLPointList* pointList READ pointList CONSTANT)
    Q_PROPERTY(cQMLPointList* maxPointList READ maxPointList CONSTANT)
    Q_PROPERTY(cQMLPointList* pointListR READ pointListR CONSTANT)
    Q_PROPERTY(cQMLPointList* maxPointListR READ maxPointListR CONSTANT)
    Q_PROPERTY(int dominantBand READ dominantBand NOTIFY dominantBandChanged)

public:
    // Levels count in 1/256 dB, so -40 dB is -40 * 256 = -10240 and +18 dB is 18 * 256 = 4608. The
    // default range thus spans 14848 units, or 58 dB.
    static constexpr int kLowestLevel = -10240; // -40 dB
    static constexpr int kHighestLevel = 4608;  // +18 dB
    static constexpr int kUpdateIntervalMs = 80;

    // The drivers the three variants draw, entered by the owner of the application's analyser drivers;
    // null entries until then. Held guarded, so a driver that goes reads null.
    static void SetDefaultDrivers(cRtaMeterDriver* standard, cRtaMeterDriver* graphicEq, cRtaMeterDriver* parametricEq);

    cRTAGraphItem(const QString& textureName, QQuickItem* parent);
    ~cRTAGraphItem() override;

    // The colour getters rebuild a QColor from four stored bytes, so precision beyond 8 bits a
    // channel is not kept.
    QColor bandColor() const { return ColorOf(mBandColor); }
    void setBandColor(const QColor& color);
    QColor dominantBandColor() const { return ColorOf(mDominantBandColor); }
    void setDominantBandColor(const QColor& color);
    QColor backgroundColor() const { return ColorOf(mBackgroundColor); }
    void setBackgroundColor(const QColor& color);
    int minDb() const { return mMinDb; }
    // Takes 1/256 dB in spite of its name, as does setMaxDb: a floor of -60 dB is passed as
    // -15360, whereas -60 would mean about -0.23 dB.
    void setMinDb(int value);
    int maxDb() const { return mMaxDb; }
    void setMaxDb(int value);
    float bandWidth() const { return mBandWidth; }
    void setBandWidth(float value);
    float bandHeight() const { return mBandHeight; }
    void setBandHeight(float value);
    virtual UBYTE bandCount() const { return mStereoMode ? 31 : 61; }
    // Goes through the virtual bandCount, so QML reads 28 from the graphic-EQ variant whatever its
    // stereo mode.
    int bandCountProperty() const { return bandCount(); }
    bool stereoMode() const { return mStereoMode; }
    void setStereoMode(bool value);
    bool maxIndicator() const { return mMaxIndicator; }
    void setMaxIndicator(bool value);
    bool lineMode() const { return mLineMode; }
    void setLineMode(bool value);
    bool showRTA() const { return mShowRTA; }
    void setShowRTA(bool value);
    float leftBase() const { return mLeftBase; }
    void setLeftBase(float value);
    float rightBase() const { return mRightBase; }
    void setRightBase(float value);
    // Null when no driver is set or the driver has been deleted, because the member is a QPointer;
    // test the result before use.
    cRtaMeterDriver* meterDriver() const { return mMeterDriver; }
    // The refresh on new band values moves to the new driver.
    void setMeterDriver(cRtaMeterDriver* driver);
    cQMLPointList* pointList() const { return mPointList; }
    cQMLPointList* maxPointList() const { return mMaxPointList; }
    cQMLPointList* pointListR() const { return mPointListR; }
    cQMLPointList* maxPointListR() const { return mMaxPointListR; }
    int dominantBand() const { return mDominantBand; }

    // The left edge of a band's bar as a fraction of the width; 0 outside the layout.
    Q_INVOKABLE virtual float getBandXPosition(int BandIndex);
    Q_INVOKABLE virtual float getBandYPosition(int BandIndex);

    // The point computation; public for the benchmark.
    void BuildGeometry() override;

public slots:
    void SetGeometryDirty();
    void UpdateTimer();

signals:
    void minDbChanged();
    void maxDbChanged();
    void bandWidthChanged();
    void bandHeightChanged();
    // Also the notify signal of bandCount, whose base value follows mStereoMode (31 or 61). The
    // field has to hold its new value before this is emitted, or bindings would read the old
    // count.
    void stereoModeChanged();
    void maxIndicatorChanged();
    void leftBaseChanged();
    void rightBaseChanged();
    void bandColorChanged();
    void dominantBandColorChanged();
    void meterDriverChanged();
    void lineModeChanged();
    void showRTAChanged();
    void backgroundColorChanged();
    void pointListChanged();
    void dominantBandChanged();

protected:
    // Qt calls this when, for example, the item's visibility or window changes. ItemChangeData is
    // a union, so only the member that belongs to the given change may be read.
    void itemChange(ItemChange change, const ItemChangeData& value) override;

    using tColor = std::array<UBYTE, 4>;
    // Same order as the parameters of SetDefaultDrivers; keep the two in step.
    enum eDefaultDriver { DRIVER_STANDARD, DRIVER_GRAPHIC_EQ, DRIVER_PARAMETRIC_EQ };

    // The left edge of band i's bar in pixels.
    virtual float GetBandPixelX(int BandIndex);
    static cRtaMeterDriver* DefaultDriver(eDefaultDriver which);
    static QColor ColorOf(const tColor& color);
    // The three store helpers take the field by reference and its signal as a member pointer, so
    // one body serves several properties. Pass the field and signal of the same property, or
    // bindings on it would miss the change.
    void StoreColor(tColor& target, const QColor& color, void (cRTAGraphItem::*changed)());
    void SetFloat(float& field, float value, void (cRTAGraphItem::*changed)());
    void SetBool(bool& field, bool value, void (cRTAGraphItem::*changed)());

    int mMinDb = kLowestLevel;
    int mMaxDb = kHighestLevel;
    float mBandWidth = 2.0f;
    float mBandHeight = 100.0f;
    float mLeftBase = 10.0f;
    float mRightBase = 100.0f;
    bool mStereoMode = true;
    bool mUseMonoBandView = true;
    bool mMaxIndicator = true;
    bool mLineMode = false;
    bool mShowRTA = true;
    int mBandOffset = 0;
    // A byte like the driver's GuiDominantBand, where 255 stands for no dominant band; an index
    // taken from there has to be checked against the band count before it is used on a list.
    UBYTE mDominantBand = 0;
    QPointer<cRtaMeterDriver> mMeterDriver;
    // Handle of the connection to the current driver, so that exactly this one can be cut when
    // setMeterDriver moves on to another.
    QMetaObject::Connection mDriverConnection;
    // The four list pointers have no default value, so the constructor has to set them. Their
    // properties are CONSTANT, which means a later replacement would go unnoticed by QML.
    cQMLPointList* mMaxPointList;
    cQMLPointList* mPointList;
    cQMLPointList* mMaxPointListR;
    cQMLPointList* mPointListR;
    std::vector<QPointF> mPoints;
    std::vector<QPointF> mPointsR;
    std::vector<QPointF> mMaxPoints;
    std::vector<QPointF> mMaxPointsR;
    QTimer* mUpdateTimer;
    tColor mBandColor{128, 128, 0, 128};
    tColor mDominantBandColor{128, 0, 0, 128};
    tColor mBackgroundColor{0, 0, 0, 0};
};

// The analyser page's graph: 31 bands in stereo, 61 in mono.
class cRTAGraphItemSTD : public cRTAGraphItem
{
    Q_OBJECT
public:
    explicit cRTAGraphItemSTD(QQuickItem* parent = nullptr);
};

// The graphic equaliser's analyser: 28 bands from driver band 2.
class cRTAGraphItemGEQ : public cRTAGraphItem
{
    Q_OBJECT
public:
    explicit cRTAGraphItemGEQ(QQuickItem* parent = nullptr);
    // Overridden together with GetBandPixelX: one gives the bar's edge as a fraction of the width,
    // the other in pixels, and both must describe the same 28-band layout.
    Q_INVOKABLE float getBandXPosition(int BandIndex) override;
    UBYTE bandCount() const override { return 28; }

protected:
    float GetBandPixelX(int BandIndex) override;
};

// The parametric equaliser's analyser: 61 bands on a logarithmic axis from 20 Hz to 20 kHz.
class cRTAGraphItemPEQ : public cRTAGraphItem
{
    Q_OBJECT
public:
    // The band count is inherited here, so 61 bands require mStereoMode to be false, although the
    // field's default is true.
    explicit cRTAGraphItemPEQ(QQuickItem* parent = nullptr);
    Q_INVOKABLE float getBandYPosition(int BandIndex) override;

protected:
    float GetBandPixelX(int BandIndex) override;

    UWORD mLowFrequencyCode = 0;
    UWORD mHighFrequencyCode = 0;
};
