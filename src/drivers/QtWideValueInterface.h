// The QML face shared by every driver of one 32-bit value.
#pragma once

#include "KXTypes.h"

#include <QObject>

class iQtWideValueInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ULONG value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit iQtWideValueInterface(QObject* parent = nullptr) : QObject(parent) {}

    virtual ULONG value() const = 0;
    virtual void setValue(ULONG value) = 0;

signals:
    void valueChanged();
};
