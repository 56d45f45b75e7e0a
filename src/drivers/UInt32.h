// A boxed unsigned 32-bit value for QML scripts that need exact wrap-around arithmetic; each
// operation changes this object in place and returns it.
#pragma once

#include <QObject>

#include <cstdint>

class cUInt32 : public QObject
{
    Q_OBJECT

public:
    explicit cUInt32(QObject* parent = nullptr) : QObject(parent) {}
    explicit cUInt32(uint32_t value, QObject* parent = nullptr) : QObject(parent), mValue(value) {}

    Q_INVOKABLE cUInt32* assign(int value);
    // value = first16Bits << 16 | the low 16 bits of second16Bits.
    Q_INVOKABLE cUInt32* assign(int first16Bits, int second16Bits);
    // A new parentless object with the same value.
    Q_INVOKABLE cUInt32* clone() const;
    Q_INVOKABLE cUInt32* assign(cUInt32* value);
    // Shift counts are taken modulo 32; right shifts are logical.
    Q_INVOKABLE cUInt32* leftShiftAssign(int shift);
    Q_INVOKABLE cUInt32* rightShiftAssign(int shift);
    // Unsigned; a divisor of 0 leaves the value unchanged.
    Q_INVOKABLE cUInt32* rightModuloAssign(int divisor);
    Q_INVOKABLE cUInt32* bitwiseAndAssign(int value);
    Q_INVOKABLE cUInt32* bitwiseAndAssign(cUInt32* value);
    Q_INVOKABLE cUInt32* bitwiseXorAssign(cUInt32* value);
    // The Move forms delete their argument.
    Q_INVOKABLE cUInt32* assignMove(cUInt32* value);
    Q_INVOKABLE cUInt32* bitwiseOrAssignMove(cUInt32* value);
    Q_INVOKABLE cUInt32* bitwiseNot();
    Q_INVOKABLE bool isNonZero() const { return mValue != 0; }

    uint32_t GetValue() const { return mValue; }
    // A missing object counts as 0.
    static uint32_t ValueOf(const cUInt32* value) { return value ? value->mValue : 0; }
    static uint32_t Join16(int first16Bits, int second16Bits)
    {
        return static_cast<uint32_t>(first16Bits) << 16 | (static_cast<uint32_t>(second16Bits) & 0xFFFFu);
    }
    static uint32_t ShiftCount(int shift) { return static_cast<uint32_t>(shift) & 31u; }

private:
    uint32_t mValue = 0;
};
