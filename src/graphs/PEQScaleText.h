// One axis label of a response graph: its text and its centre in the graph's pixels, fixed when made.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

class cPEQScaleText : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString scaleText READ scaleText NOTIFY scaleTextChanged)

public:
    cPEQScaleText(QObject* Parent, const QString& Text, const QPointF& Position)
        : QObject(Parent), mScaleText(Text), mPosition(Position)
    {
    }
    QPointF position() const { return mPosition; }
    QString scaleText() const { return mScaleText; }

signals:
    void positionChanged();
    void scaleTextChanged();

private:
    QString mScaleText;
    QPointF mPosition;
};
