// The meter mask inside a fader track: the clipped rounded bar of cMeterClipItem, a grey shade of it
// behind the fader knob, and the knob's three lines, drawn with a colour per vertex.
#pragma once

#include <QColor>
#include <QQuickItem>

class QSGGeometry;

class cFaderMeterClipItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool invertY READ invertY WRITE setInvertY NOTIFY invertYChanged)
    Q_PROPERTY(float clipHeight READ clipHeight WRITE setClipHeight NOTIFY clipHeightChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(float knobHeight READ knobHeight WRITE setKnobHeight NOTIFY knobHeightChanged)
    Q_PROPERTY(float knobStripeHeight READ knobStripeHeight WRITE setKnobStripeHeight NOTIFY knobStripeHeightChanged)
    Q_PROPERTY(float knobYPos READ knobYPos WRITE setKnobYPos NOTIFY knobYPosChanged)
    Q_PROPERTY(float knobStripeYPos READ knobStripeYPos WRITE setKnobStripeYPos NOTIFY knobStripeYPosChanged)
    Q_PROPERTY(int minDb READ minDb WRITE setMinDb NOTIFY minDbChanged)
    Q_PROPERTY(int maxDb READ maxDb WRITE setMaxDb NOTIFY maxDbChanged)
    Q_PROPERTY(int currentDb READ currentDb WRITE setCurrentDb NOTIFY currentDbChanged)
    Q_PROPERTY(QColor knobColor READ knobColor WRITE setKnobColor NOTIFY knobColorChanged)

public:
    // Beyond the outline: its repeat, the grey copy's lead-in and repeat, and 17 knob-line vertices.
    static constexpr int kExtraVertices = 20;

    explicit cFaderMeterClipItem(QQuickItem* parent = nullptr);

    float radius() const { return mRadius; }
    bool invertY() const { return mInvertY; }
    float clipHeight() const { return mClipHeight; }
    QColor color() const { return mColor; }
    float knobHeight() const { return mKnobHeight; }
    float knobStripeHeight() const { return mKnobStripeHeight; }
    float knobYPos() const { return mKnobYPos; }
    float knobStripeYPos() const { return mKnobStripeYPos; }
    int minDb() const { return mMinDb; }
    int maxDb() const { return mMaxDb; }
    int currentDb() const { return mCurrentDb; }
    QColor knobColor() const { return mKnobColor; }

    // Negative and non-finite radii are stored as 0.
    void setRadius(float radius);
    void setInvertY(bool invertY);
    void setClipHeight(float clipHeight);
    void setColor(const QColor& color);
    void setKnobHeight(float knobHeight);
    void setKnobStripeHeight(float knobStripeHeight);
    void setKnobYPos(float knobYPos);
    void setKnobStripeYPos(float knobStripeYPos);
    // The new range counts from the next level or height change.
    void setMinDb(int minDb);
    void setMaxDb(int maxDb);
    // Recomputes the clip height.
    void setCurrentDb(int currentDb);
    void setKnobColor(const QColor& knobColor);

signals:
    void radiusChanged();
    void invertYChanged();
    void clipHeightChanged();
    void colorChanged();
    void knobHeightChanged();
    void knobStripeHeightChanged();
    void knobYPosChanged();
    void knobStripeYPosChanged();
    void minDbChanged();
    void maxDbChanged();
    void currentDbChanged();
    void knobColorChanged();

public slots:
    void SetGeometryDirty();
    void SetHeightDirty();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void ApplyClipRule();
    // Writes the whole strip; false (and nothing written) for an empty item.
    bool WriteGeometry(QSGGeometry* geometry);

    float mRadius = 0.0f;
    bool mInvertY = false;
    float mClipHeight = 0.0f;
    QColor mColor{QStringLiteral("white")};
    bool mGeometryDirty = true;
    float mKnobHeight = 0.0f;
    float mKnobStripeHeight = 0.0f;
    float mKnobYPos = 0.0f;
    float mKnobStripeYPos = 0.0f;
    int mMinDb = -7680;
    int mMaxDb = 4608;
    int mCurrentDb = 0;
    QColor mKnobColor{QStringLiteral("white")};
};
