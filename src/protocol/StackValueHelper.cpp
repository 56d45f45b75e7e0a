// Crash aid. This file is built without sibling-call optimisation and the digit functions are
// never inlined, so every digit stays a frame of its own in a core dump or debugger.
#include "StackValueHelper.h"

#include "ConsoleLog.h"

#include <atomic>

namespace {
std::atomic<unsigned> gTag{0};

constexpr const char* kStepFormat = "%s vTag:%u Val:%lu";
} // namespace

#define KX_DIGIT_FUNC(name)                                                                                            \
    __attribute__((noinline)) void cStackValueHelper::name(ULONG rest)                                                 \
    {                                                                                                                  \
        LOG_ERROR(kStepFormat, #name, gTag.load(), rest);                                                              \
        FuncSelecta(rest);                                                                                             \
    }

void cStackValueHelper::SetTag(ULONG tag)
{
    gTag = static_cast<unsigned>(tag);
}

__attribute__((noinline)) void cStackValueHelper::FuncSelecta(ULONG value)
{
    LOG_ERROR(kStepFormat, "FuncSelecta", gTag.load(), value);
    if (value == 0)
        throw ValueInStackException();

    using Step = void (*)(ULONG);
    static constexpr Step kDigits[16] = {Func_0, Func_1, Func_2, Func_3, Func_4, Func_5, Func_6, Func_7,
                                         Func_8, Func_9, Func_A, Func_B, Func_C, Func_D, Func_E, Func_F};
    kDigits[value & 0xF](value >> 4);
    throw ValueInStackException(); // not reached: every digit function ends in a throw
}

KX_DIGIT_FUNC(Func_0)
KX_DIGIT_FUNC(Func_1)
KX_DIGIT_FUNC(Func_2)
KX_DIGIT_FUNC(Func_3)
KX_DIGIT_FUNC(Func_4)
KX_DIGIT_FUNC(Func_5)
KX_DIGIT_FUNC(Func_6)
KX_DIGIT_FUNC(Func_7)
KX_DIGIT_FUNC(Func_8)
KX_DIGIT_FUNC(Func_9)
KX_DIGIT_FUNC(Func_A)
KX_DIGIT_FUNC(Func_B)
KX_DIGIT_FUNC(Func_C)
KX_DIGIT_FUNC(Func_D)
KX_DIGIT_FUNC(Func_E)
KX_DIGIT_FUNC(Func_F)
