// Destination and parameter bit matrix.
#include "DestParamFilter.h"

// Edits and tests bits in one flat word array. Single-bit methods go through Word and Bit, while
// the destination methods overwrite a whole row of eight words.
void cDestParamFilter::Clear()
{
    mBits.fill(0);
}

void cDestParamFilter::SetAll()
{
    mBits.fill(0xFFFFFFFFu);
}

void cDestParamFilter::Set(UBYTE dest, UBYTE param)
{
    Word(dest, param) |= Bit(param);
}

void cDestParamFilter::Reset(UBYTE dest, UBYTE param)
{
    Word(dest, param) &= ~Bit(param);
}

void cDestParamFilter::SetDestination(UBYTE dest)
{
    // Destination 20, for example, covers words 160 to 167, which hold its parameters 0 to 255.
    for (unsigned word = 0; word < kWordsPerRow; ++word)
        mBits[dest * kWordsPerRow + word] = 0xFFFFFFFFu;
}

void cDestParamFilter::ClearDestination(UBYTE dest)
{
    for (unsigned word = 0; word < kWordsPerRow; ++word)
        mBits[dest * kWordsPerRow + word] = 0;
}

bool cDestParamFilter::IsSet(UBYTE dest, UBYTE param) const
{
    return (Word(dest, param) & Bit(param)) != 0;
}
