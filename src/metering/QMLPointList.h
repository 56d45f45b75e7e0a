// One curve for a QML canvas: equally long lists of x and y, refilled by its owner.
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

#include <vector>

class cQMLPointList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<qreal> x READ x NOTIFY pointsChanged)
    Q_PROPERTY(QList<qreal> y READ y NOTIFY pointsChanged)

public:
    explicit cQMLPointList(QObject* Parent = nullptr) : QObject(Parent) {}
    ~cQMLPointList() override = default;

    // Overwrites in place when the count is unchanged, so a steady curve costs no allocation; always
    // announces, since the canvas repaints on it.
    void SetPoints(const std::vector<QPointF>& Points);

    QList<qreal> x() const { return mX; }
    QList<qreal> y() const { return mY; }
    int Count() const { return mPointCount; }

signals:
    void pointsChanged();

private:
    int mPointCount = 0;
    QList<qreal> mX;
    QList<qreal> mY;
};
