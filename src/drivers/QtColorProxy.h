// Holds one colour for QML, set by its owner.
#pragma once

#include <QColor>
#include <QObject>

class cQtColorProxy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit cQtColorProxy(QColor color, QObject* parent = nullptr) : QObject(parent), mColor(color) {}

    QColor color() const { return mColor; }
    void setColor(QColor color) { UpdateColor(color); }
    // The owner's update; announces only a change.
    void UpdateColor(QColor color);

signals:
    void colorChanged();

private:
    QColor mColor;
};
