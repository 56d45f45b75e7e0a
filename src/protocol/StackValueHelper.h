// Crash aid: carries one number into the call stack of a forced stop, one frame per hex digit.
#pragma once

#include "KXTypes.h"

#include <stdexcept>

class ValueInStackException : public std::runtime_error
{
public:
    ValueInStackException() : std::runtime_error("ValueInStackException") {}
};

class cStackValueHelper
{
public:
    // Logs each step and finally throws ValueInStackException; digits appear least significant first.
    [[noreturn]] static void FuncSelecta(ULONG value);
    static void SetTag(ULONG tag);

    [[noreturn]] static void Func_0(ULONG rest);
    [[noreturn]] static void Func_1(ULONG rest);
    [[noreturn]] static void Func_2(ULONG rest);
    [[noreturn]] static void Func_3(ULONG rest);
    [[noreturn]] static void Func_4(ULONG rest);
    [[noreturn]] static void Func_5(ULONG rest);
    [[noreturn]] static void Func_6(ULONG rest);
    [[noreturn]] static void Func_7(ULONG rest);
    [[noreturn]] static void Func_8(ULONG rest);
    [[noreturn]] static void Func_9(ULONG rest);
    [[noreturn]] static void Func_A(ULONG rest);
    [[noreturn]] static void Func_B(ULONG rest);
    [[noreturn]] static void Func_C(ULONG rest);
    [[noreturn]] static void Func_D(ULONG rest);
    [[noreturn]] static void Func_E(ULONG rest);
    [[noreturn]] static void Func_F(ULONG rest);
};
