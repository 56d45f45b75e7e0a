// Boxed unsigned 32-bit value: in-place operations.
#include "UInt32.h"

// Each operation changes the held number in place and returns the same object, so script calls can
// be chained. Operands given as objects are read through ValueOf, while signed arguments are
// reinterpreted as unsigned: assigning -1 stores 0xFFFFFFFF. Only clone makes a new object.
cUInt32* cUInt32::assign(int value)
{
    mValue = static_cast<uint32_t>(value);
    return this;
}

cUInt32* cUInt32::assign(int first16Bits, int second16Bits)
{
    mValue = Join16(first16Bits, second16Bits);
    return this;
}

cUInt32* cUInt32::clone() const
{
    return new cUInt32(mValue);
}

cUInt32* cUInt32::assign(cUInt32* value)
{
    mValue = ValueOf(value);
    return this;
}

cUInt32* cUInt32::leftShiftAssign(int shift)
{
    mValue <<= ShiftCount(shift);
    return this;
}

cUInt32* cUInt32::rightShiftAssign(int shift)
{
    mValue >>= ShiftCount(shift);
    return this;
}

cUInt32* cUInt32::rightModuloAssign(int divisor)
{
    if (divisor != 0)
        mValue %= static_cast<uint32_t>(divisor);
    return this;
}

cUInt32* cUInt32::bitwiseAndAssign(int value)
{
    mValue &= static_cast<uint32_t>(value);
    return this;
}

cUInt32* cUInt32::bitwiseAndAssign(cUInt32* value)
{
    mValue &= ValueOf(value);
    return this;
}

cUInt32* cUInt32::bitwiseXorAssign(cUInt32* value)
{
    mValue ^= ValueOf(value);
    return this;
}

cUInt32* cUInt32::assignMove(cUInt32* value)
{
    mValue = ValueOf(value);
    // The value has been read before the delete. An object passed to itself must survive, since it
    // is also the object being returned.
    if (value != this)
        delete value;
    return this;
}

cUInt32* cUInt32::bitwiseOrAssignMove(cUInt32* value)
{
    mValue |= ValueOf(value);
    // Same rule as in assignMove: x |= x must not delete x.
    if (value != this)
        delete value;
    return this;
}

cUInt32* cUInt32::bitwiseNot()
{
    mValue = ~mValue;
    return this;
}

#include "moc_UInt32.cpp"
