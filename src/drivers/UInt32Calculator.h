// Makes new boxed unsigned 32-bit values for QML scripts; the arguments are left unchanged and the
// results have no parent.
#pragma once

#include "UInt32.h"

#include <QObject>

class cUInt32Calculator : public QObject
{
    Q_OBJECT

public:
    explicit cUInt32Calculator(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE cUInt32* createInt(int value) const;
    Q_INVOKABLE cUInt32* createInt(int first16Bits, int second16Bits) const;
    Q_INVOKABLE void destroyInt(cUInt32* a) const { delete a; }
    // Results wrap modulo 2^32; a missing argument counts as 0.
    Q_INVOKABLE cUInt32* add(cUInt32* a, cUInt32* b) const;
    Q_INVOKABLE cUInt32* multiply(cUInt32* a, cUInt32* b) const;
    // 0 when b is 0.
    Q_INVOKABLE cUInt32* modulo(cUInt32* a, cUInt32* b) const;
    Q_INVOKABLE cUInt32* rightShift(cUInt32* a, int shift) const;
    Q_INVOKABLE cUInt32* bitwiseAnd(cUInt32* a, cUInt32* b) const;
    Q_INVOKABLE cUInt32* bitwiseAnd(cUInt32* a, int b) const;
    Q_INVOKABLE cUInt32* bitwiseOr(cUInt32* a, cUInt32* b) const;
    Q_INVOKABLE bool isEqual(cUInt32* a, cUInt32* b) const;
};
