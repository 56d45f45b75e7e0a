// A value driver with no console parameter behind it: its owner sets the value and QML binds to it.
#pragma once

#include "QtValueDriverInterface.h"

class cQtDriverProxy : public iQtValueDriverInterface
{
    Q_OBJECT

public:
    explicit cQtDriverProxy(QObject* parent = nullptr) : iQtValueDriverInterface(parent) {}

    UWORD value() const override { return mValue; }
    // A QML write; nothing is sent anywhere.
    void setValue(UWORD value) override { UpdateValue(value); }
    // The owner's update; announces only a change.
    void UpdateValue(UWORD value);

private:
    UWORD mValue = 0;
};
