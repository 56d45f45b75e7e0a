// The recent history of one meter as a bar graph: one bar per sample, the newest at the right edge,
// each bar's length the sample's value between 0 and 1.
#pragma once

#include "HistoryMeteringDriver.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>

class QSGGeometry;

class cHistoryGraphItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cHistoryMeteringDriver* historyMeteringDriver READ historyMeteringDriver WRITE setHistoryMeteringDriver
                   NOTIFY historyMeteringDriverChanged)
    Q_PROPERTY(int numDataPointsToDisplay READ numDataPointsToDisplay WRITE setNumDataPointsToDisplay NOTIFY
                   numDataPointsToDisplayChanged)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY barColorChanged)
    Q_PROPERTY(bool invertY READ invertY WRITE setInvertY NOTIFY invertYChanged)

public:
    explicit cHistoryGraphItem(QQuickItem* parent = nullptr);

    cHistoryMeteringDriver* historyMeteringDriver() const { return mDriver; }
    void setHistoryMeteringDriver(cHistoryMeteringDriver* driver);
    int numDataPointsToDisplay() const { return mNumDataPoints; }
    void setNumDataPointsToDisplay(int count);
    QColor barColor() const { return mBarColor; }
    void setBarColor(const QColor& color);
    bool invertY() const { return mInvertY; }
    void setInvertY(bool invert);

    // The samples shown, oldest first.
    const QList<double>& Data() const { return mData; }
    // Four vertices per sample in one triangle strip, the bars right-aligned.
    void FillGeometry(QSGGeometry& geometry) const;

    Q_INVOKABLE void refreshData();

public slots:
    // Marks the driver's news for the next global tick: the graph is redrawn with the meters, in their
    // frame, and not at all while it is hidden.
    void NewData();
    // The global tick: a visible graph with news takes the driver's history and repaints.
    void UpdateTimer();

signals:
    void historyMeteringDriverChanged();
    void numDataPointsToDisplayChanged();
    void barColorChanged();
    void invertYChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void DropOldest();

    // A destroyed driver reads as none.
    QPointer<cHistoryMeteringDriver> mDriver;
    QList<double> mData;
    int mNumDataPoints = 10;
    QColor mBarColor{255, 0, 0};
    bool mInvertY = true;
    // The driver has news not yet taken.
    bool mNewsPending = false;
};
