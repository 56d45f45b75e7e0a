// The QML face shared by every driver of one 16-bit value.
#pragma once

#include "KXTypes.h"

#include <QObject>

class iQtValueDriverInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit iQtValueDriverInterface(QObject* parent = nullptr) : QObject(parent) {}

    virtual UWORD value() const = 0;
    virtual void setValue(UWORD value) = 0;

signals:
    void valueChanged();
    // The driver now reaches another console parameter (another channel, mix or source), or none: a
    // gesture that was writing it has lost what it was pressed on.
    void targetChanged();
};
