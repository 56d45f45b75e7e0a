// Unsigned 32-bit integers for QML: the calculator's new values and the in-place operations, with
// wrap-around, logical shifts, shift counts modulo 32 and the two rules for a zero divisor.
#include "UInt32.h"
#include "UInt32Calculator.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>

namespace {

constexpr uint32_t kMax = 0xFFFFFFFFu;

// Values made by the calculator have no parent; the test owns them.
uint32_t Take(cUInt32* value)
{
    // Owns the object until the return, so it is deleted after its value is read, also when the
    // check of the parent fails.
    std::unique_ptr<cUInt32> owned(value);
    EXPECT_EQ(owned->parent(), nullptr);
    return owned->GetValue();
}

} // namespace

TEST(UInt32Test, CalculatorMakesNewValuesAndLeavesItsArgumentsAlone)
{
    const cUInt32Calculator calc;
    cUInt32 max(kMax), one(1), zero(0u), seven(7), ten(10), high(0x80000000u), pattern(0xF0F0A5A5u);
    struct Case {
        const char* name;
        // A function rather than a ready value, so that each object is made inside the loop, under
        // the trace with its name, and goes straight to Take.
        std::function<cUInt32*()> make;
        uint32_t expected;
    };
    // createInt with two arguments uses the low 16 bits of each, the first as the high half:
    // 0x1234 and 0x15678 give 0x12345678. The unsigned cases use values that signed arithmetic
    // would get wrong, such as 4294967295 modulo 10, which is 5, while -1 would give -1.
    const Case cases[] = {
        {"createInt(65535, -1)", [&] { return calc.createInt(65535, -1); }, kMax},
        {"createInt(0x1234, 0x15678)", [&] { return calc.createInt(0x1234, 0x15678); }, 0x12345678u},
        {"createInt(-1)", [&] { return calc.createInt(-1); }, kMax},
        {"add wraps", [&] { return calc.add(&max, &one); }, 0u},
        {"multiply keeps the low 32 bits", [&] { return calc.multiply(&max, &max); }, 1u},
        {"modulo is unsigned", [&] { return calc.modulo(&max, &ten); }, 5u},
        {"modulo by 0 is 0", [&] { return calc.modulo(&seven, &zero); }, 0u},
        {"rightShift is logical", [&] { return calc.rightShift(&high, 31); }, 1u},
        {"rightShift by 32 shifts by 0", [&] { return calc.rightShift(&high, 32); }, 0x80000000u},
        {"rightShift by 33 shifts by 1", [&] { return calc.rightShift(&high, 33); }, 0x40000000u},
        {"bitwiseAnd", [&] { return calc.bitwiseAnd(&pattern, &max); }, 0xF0F0A5A5u},
        {"bitwiseAnd with an int", [&] { return calc.bitwiseAnd(&pattern, 0xFF); }, 0xA5u},
        {"bitwiseAnd with -1", [&] { return calc.bitwiseAnd(&pattern, -1); }, 0xF0F0A5A5u},
        {"bitwiseOr", [&] { return calc.bitwiseOr(&high, &one); }, 0x80000001u},
        {"a missing argument counts as 0", [&] { return calc.add(nullptr, &seven); }, 7u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Take(c.make()), c.expected);
    }
    // The operands took part in many of the cases above and still hold their first values.
    EXPECT_EQ(max.GetValue(), kMax);
    EXPECT_EQ(high.GetValue(), 0x80000000u);
    EXPECT_TRUE(calc.isEqual(&max, &max));
    EXPECT_FALSE(calc.isEqual(&max, &one));

    // QPointer becomes null when its object is destroyed, so the check shows that destroyInt
    // deletes at once rather than later from the event loop.
    QPointer<cUInt32> doomed = calc.createInt(3);
    calc.destroyInt(doomed.data());
    EXPECT_TRUE(doomed.isNull());
    // Null is accepted and does nothing.
    calc.destroyInt(nullptr);
}

TEST(UInt32Test, InPlaceOperationsChangeTheValueAndReturnTheSameObject)
{
    struct Case {
        const char* name;
        uint32_t start;
        // Takes the value by reference, so the pointer returned can be compared with the address
        // of the very object passed in.
        std::function<cUInt32*(cUInt32&)> apply;
        uint32_t expected;
    };
    // A zero divisor leaves the value as it is, 77 here, whereas the calculator's modulo gives 0.
    // The shift by 4 drops the top digit: 0x12345678 becomes 0x23456780. In assign(0xFFFF, -2) the
    // -2 supplies only its low half, 0xFFFE.
    const Case cases[] = {
        {"assign(-1)", 0, [](cUInt32& v) { return v.assign(-1); }, kMax},
        {"assign(first16, second16)", 0, [](cUInt32& v) { return v.assign(0xFFFF, -2); }, 0xFFFFFFFEu},
        {"leftShiftAssign(4)", 0x12345678u, [](cUInt32& v) { return v.leftShiftAssign(4); }, 0x23456780u},
        {"leftShiftAssign(32) is unchanged", 0x12345678u, [](cUInt32& v) { return v.leftShiftAssign(32); },
         0x12345678u},
        {"rightShiftAssign is logical", kMax, [](cUInt32& v) { return v.rightShiftAssign(28); }, 0xFu},
        {"rightModuloAssign is unsigned", kMax, [](cUInt32& v) { return v.rightModuloAssign(10); }, 5u},
        {"rightModuloAssign(0) is unchanged", 77u, [](cUInt32& v) { return v.rightModuloAssign(0); }, 77u},
        {"rightModuloAssign(-1) divides by 2^32 - 1", kMax, [](cUInt32& v) { return v.rightModuloAssign(-1); }, 0u},
        {"bitwiseAndAssign(int)", 0xABCDu, [](cUInt32& v) { return v.bitwiseAndAssign(0xF0F0); }, 0xA0C0u},
        {"bitwiseNot", 0x0000FFFFu, [](cUInt32& v) { return v.bitwiseNot(); }, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cUInt32 value(c.start);
        // Returning the same object lets calls be chained and shows that no new object was made.
        EXPECT_EQ(c.apply(value), &value);
        EXPECT_EQ(value.GetValue(), c.expected);
    }

    cUInt32 value(0xFF00FF00u), mask(0x0FF00FF0u);
    // These steps build on each other: AND with the mask gives 0x0F000F00, XOR of that with the
    // mask gives 0x00F000F0, and assign then replaces it with the mask's value.
    value.bitwiseAndAssign(&mask);
    EXPECT_EQ(value.GetValue(), 0x0F000F00u);
    value.bitwiseXorAssign(&mask);
    EXPECT_EQ(value.GetValue(), 0x00F000F0u);
    value.assign(&mask);
    EXPECT_EQ(value.GetValue(), 0x0FF00FF0u);
    EXPECT_EQ(mask.GetValue(), 0x0FF00FF0u) << "arguments of the plain forms stay";
    EXPECT_TRUE(value.isNonZero());
    EXPECT_FALSE(cUInt32(0u).isNonZero());

    // The clone has no parent, so the caller owns it and has to delete it.
    std::unique_ptr<cUInt32> copy(value.clone());
    EXPECT_NE(copy.get(), &value);
    EXPECT_EQ(copy->GetValue(), value.GetValue());
    EXPECT_EQ(copy->parent(), nullptr);
}

TEST(UInt32Test, MoveFormsDeleteTheirArgument)
{
    cUInt32 value(0x10u);
    // Must be allocated with new, because the move form deletes it; one on the stack would not do.
    // The QPointer shows when it is gone.
    QPointer<cUInt32> moved = new cUInt32(0x01u);
    EXPECT_EQ(value.bitwiseOrAssignMove(moved.data()), &value);
    EXPECT_EQ(value.GetValue(), 0x11u);
    EXPECT_TRUE(moved.isNull());
    // The same QPointer follows a second object, since the first is deleted by now.
    moved = new cUInt32(0x99u);
    value.assignMove(moved.data());
    EXPECT_EQ(value.GetValue(), 0x99u);
    EXPECT_TRUE(moved.isNull());
    // Moving a value onto itself must skip the delete, which here would hit an object on the
    // stack; the value also stays as it was.
    value.assignMove(&value); // never deletes itself
    EXPECT_EQ(value.GetValue(), 0x99u);
}
