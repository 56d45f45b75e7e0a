// The reset blocks of the gate, compressor and graphic equaliser.
#include "DynamicsReset.h"

#include <cstring>
#include <iterator>

namespace {

// Reset values of one compressor type: 16-bit words and bytes at offsets of the type's 48-byte union.
struct sUnionValue {
    // Byte offset into the union; 0xFF lies beyond its 48 bytes, so it can mark the end of a row.
    UBYTE mOffset;
    UWORD mValue;
    // True writes two bytes, at mOffset and the one after; false writes only the low byte.
    bool mWord;
};

// Seven slots hold at most six values plus kEnd. Each row needs its kEnd: slots left unset are
// zero and would be applied as a write of 0 to union byte 0.
struct sCompReset {
    sUnionValue mValues[7];
};

constexpr sUnionValue W(UBYTE offset, UWORD value)
{
    return {offset, value, true};
}
constexpr sUnionValue B(UBYTE offset, UBYTE value)
{
    return {offset, value, false};
}
constexpr sUnionValue kEnd{0xFF, 0, false};

// clang-format off
constexpr sCompReset kCompResets[] = {
    /* 0 */ {{W(0, 0x4440), W(2, 0x7A8E), W(4, 0x7A00), W(6, 0x8000), W(8, 0x8000), B(23, 20), kEnd}},
    /* 1 */ {{W(0, 0x553F), W(2, 0x7A8E), W(4, 0x7A00), W(6, 0x8000), W(8, 0x8000), B(23, 20), kEnd}},
    /* 2 */ {{W(4, 0x7200), W(6, 0x8000), B(23, 30), B(25, 1), B(26, 1), kEnd}},
    /* 3 */ {{W(4, 0x7280), W(6, 0x8000), B(23, 20), B(28, 1), kEnd}},
    /* 4 */ {{W(4, 0x6EC0), W(6, 0x8000), B(23, 24), kEnd}},
    /* 5 */ {{W(0, 0x6833), W(2, 0x72D7), W(4, 0x7900), W(12, 0x9400), W(14, 0x7A87), kEnd}},
    /* 6 */ {{W(8, 0x8000), W(10, 0x8000), W(16, 1), W(18, 0xB4A3), W(20, 0x7985), B(22, 1), kEnd}},
    /* 7 */ {{W(2, 0x7A32), W(4, 0x7600), W(6, 0x8000), kEnd}},
    /* 8 */ {{W(0, 30), W(2, 10), W(6, 22), kEnd}},
    /* 9 */ {{W(0, 0x8000), B(2, 2), B(3, 86), B(4, 5), kEnd}},
    /* 10 */ {{W(0, 50), W(2, 50), W(4, 0x7A33), W(6, 0x8866), kEnd}},
};
// clang-format on
constexpr UBYTE kCompFallbackType = 1;
constexpr UWORD kSideChainFrequency = 0x4197;
constexpr UBYTE kSideChainFilterType = 11;
constexpr UWORD kParallelWet = 0x8000;

// The five words are copied as one block into the gate's mValues, so their order and count must
// match that array.
struct sGateReset {
    UWORD mValues[5];
    UBYTE mByteF;
    UBYTE mSpareByte;
};

// clang-format off
constexpr sGateReset kGateResets[] = {
    {{0x32A6, 0x7B60, 0x7878, 0x6200, 0x9400}, 0, 0},
    {{0x6833, 0x72D7, 0x7A87, 0x7900, 0x9400}, 0, 0},
    {{0x50ED, 0x745E, 0x6200, 0x5200, 0x9400}, 0, 0},
    {{0x6200, 0x9400, 0x0002, 0, 0}, 0, 0},
    {{0x6200, 0x9400, 0x50ED, 0x7878, 0x745E}, 16, 2},
};
// clang-format on

constexpr UWORD kGEQFlatGain = 0x8000;

} // namespace

// Only the type survives; everything without a reset value ends at zero, including mIn and
// mParallelDry. An unknown type such as 12 takes row 1's values but still reads 12 afterwards.
void ResetComp(sNVComp& comp)
{
    // Read before the memset, which would otherwise turn each type into 0.
    const UBYTE type = comp.mType;
    const sCompReset& reset = kCompResets[type < std::size(kCompResets) ? type : kCompFallbackType];
    std::memset(&comp, 0, sizeof comp);
    for (const sUnionValue& value : reset.mValues) {
        if (value.mOffset == kEnd.mOffset)
            break;
        // Low byte first whatever the host's byte order: W(0, 0x4440) puts 0x40 in byte 0 and 0x44
        // in byte 1.
        comp.mUnion[value.mOffset] = static_cast<UBYTE>(value.mValue);
        if (value.mWord)
            comp.mUnion[value.mOffset + 1] = static_cast<UBYTE>(value.mValue >> 8);
    }
    comp.mSCFilterFrequency = kSideChainFrequency;
    comp.mSCFilterType = kSideChainFilterType;
    comp.mParallelWet = kParallelWet;
    comp.mType = type;
}

void ResetGate(sNVGate& gate)
{
    const UBYTE type = gate.mType;
    // Types 5 and up leave here, ahead of the memset, so such a gate keeps all its settings.
    if (type >= std::size(kGateResets))
        return;
    const sGateReset& reset = kGateResets[type];
    std::memset(&gate, 0, sizeof gate);
    std::memcpy(gate.mValues, reset.mValues, sizeof gate.mValues);
    gate.mByteF = reset.mByteF;
    gate.mSpareByte = reset.mSpareByte;
    gate.mValue = kSideChainFrequency;
    gate.mByte118 = kSideChainFilterType;
    gate.mType = type;
}

// Fields are set one by one instead of clearing the block, so mType is kept without saving it.
// Unlike the other two resets, this one leaves mIn at 1.
void ResetGEQ(sNVGEQ& geq)
{
    for (UWORD& band : geq.mBands)
        band = kGEQFlatGain;
    geq.mByte238 = 0;
    geq.mByte239 = 0;
    geq.mIn = 1;
}
