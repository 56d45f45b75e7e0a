// One axis label of a response graph: its text and its centre in the graph's pixels.
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

template <class T> class QQmlObjectListModel;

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

    struct sLabel {
        QString mText;
        QPointF mPosition;
    };
    // Makes List show Labels, in order, keeping the labels it has: a row whose text or place differs is
    // changed in place, labels are made (children of Parent) only for rows it lacked, and surplus rows go.
    // A graph that lays its scale out again at an unchanged size so makes nothing, and its view keeps
    // every label it drew.
    static void Assign(QQmlObjectListModel<cPEQScaleText>* List, QObject* Parent, const QList<sLabel>& Labels);

signals:
    void positionChanged();
    void scaleTextChanged();

private:
    void Set(const sLabel& Label);

    QString mScaleText;
    QPointF mPosition;
};
