// Unsigned 32-bit calculator for QML.
#include "UInt32Calculator.h"

// Computes with cUInt32's static helpers, so null operands, shift counts and 16-bit joins follow
// the same rules as the in-place operations. Apart from isEqual, each call here allocates its
// result, so a chain of calls leaves one object per step.
cUInt32* cUInt32Calculator::createInt(int value) const
{
    return new cUInt32(static_cast<uint32_t>(value));
}

cUInt32* cUInt32Calculator::createInt(int first16Bits, int second16Bits) const
{
    return new cUInt32(cUInt32::Join16(first16Bits, second16Bits));
}

cUInt32* cUInt32Calculator::add(cUInt32* a, cUInt32* b) const
{
    return new cUInt32(cUInt32::ValueOf(a) + cUInt32::ValueOf(b));
}

cUInt32* cUInt32Calculator::multiply(cUInt32* a, cUInt32* b) const
{
    return new cUInt32(cUInt32::ValueOf(a) * cUInt32::ValueOf(b));
}

cUInt32* cUInt32Calculator::modulo(cUInt32* a, cUInt32* b) const
{
    // Division by zero is undefined, so the divisor is tested first. A null b is read as 0 and
    // gives 0 too, whereas rightModuloAssign keeps its old value.
    const uint32_t divisor = cUInt32::ValueOf(b);
    return new cUInt32(divisor == 0 ? 0 : cUInt32::ValueOf(a) % divisor);
}

cUInt32* cUInt32Calculator::rightShift(cUInt32* a, int shift) const
{
    return new cUInt32(cUInt32::ValueOf(a) >> cUInt32::ShiftCount(shift));
}

cUInt32* cUInt32Calculator::bitwiseAnd(cUInt32* a, cUInt32* b) const
{
    return new cUInt32(cUInt32::ValueOf(a) & cUInt32::ValueOf(b));
}

cUInt32* cUInt32Calculator::bitwiseAnd(cUInt32* a, int b) const
{
    return new cUInt32(cUInt32::ValueOf(a) & static_cast<uint32_t>(b));
}

cUInt32* cUInt32Calculator::bitwiseOr(cUInt32* a, cUInt32* b) const
{
    return new cUInt32(cUInt32::ValueOf(a) | cUInt32::ValueOf(b));
}

bool cUInt32Calculator::isEqual(cUInt32* a, cUInt32* b) const
{
    return cUInt32::ValueOf(a) == cUInt32::ValueOf(b);
}

#include "moc_UInt32Calculator.cpp"
