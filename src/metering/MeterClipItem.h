// The translucent mask over the unlit part of a bar meter: the item's rounded rectangle cut to the
// clip height of the level shown, in Qt's flat colour.
#pragma once

#include "QSGRenderBaseItem.h"

class cMeterClipItem : public cQSGRenderBaseItem
{
    Q_OBJECT
    Q_PROPERTY(float radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool invertY READ invertY WRITE setInvertY NOTIFY invertYChanged)
    Q_PROPERTY(int minDb READ minDb WRITE setMinDb NOTIFY minDbChanged)
    Q_PROPERTY(int maxDb READ maxDb WRITE setMaxDb NOTIFY maxDbChanged)
    Q_PROPERTY(int currentDb READ currentDb WRITE setCurrentDb NOTIFY currentDbChanged)
    Q_PROPERTY(float clipHeight READ clipHeight WRITE setClipHeight NOTIFY clipHeightChanged)

public:
    explicit cMeterClipItem(QQuickItem* parent = nullptr);

    float radius() const { return mRadius; }
    bool invertY() const { return mInvertY; }
    int minDb() const { return mMinDb; }
    int maxDb() const { return mMaxDb; }
    int currentDb() const { return mCurrentDb; }
    float clipHeight() const { return mClipHeight; }

    // Negative and non-finite radii are stored as 0.
    void setRadius(float radius);
    void setInvertY(bool invertY);
    // The new range counts from the next level or height change.
    void setMinDb(int minDb);
    void setMaxDb(int maxDb);
    // Recomputes the clip height.
    void setCurrentDb(int currentDb);
    void setClipHeight(float clipHeight);

signals:
    void radiusChanged();
    void invertYChanged();
    void minDbChanged();
    void maxDbChanged();
    void currentDbChanged();
    void clipHeightChanged();

protected:
    void UpdateGeometry(QSGGeometry* geometry) override;
    void HeightUpdated() override;

private:
    void ApplyClipRule();

    float mRadius = 0.0f;
    bool mInvertY = false;
    int mMinDb = -7680;
    int mMaxDb = 4608;
    int mCurrentDb = 0;
    float mClipHeight = 0.0f;
};
