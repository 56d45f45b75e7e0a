// Copy masks: masks by copy kind and channel kind, copies checked byte by byte in the channel's image
// form, and the comparison rules under a mask.
#include "NVCopyHelper.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using ChannelImage = std::array<UBYTE, NVImage::kChannelSize>;

// Asks for the instance on each call instead of holding a pointer, because the last test releases
// the helper.
cNVCopyHelper& Helper()
{
    return *cNVCopyHelper::Instance();
}

// A channel read from an image whose every byte is distinct from its neighbours and from the other seed.
sNVChannel PatternChannel(unsigned seed)
{
    // The first byte is 102 for seed 1 and 203 for seed 2. The seeds stay 101 apart modulo 251 at
    // each position, so a byte taken from the wrong channel can't match by accident.
    ChannelImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<UBYTE>((i * 37 + seed * 101) % 251 + 1);
    sNVChannel channel{};
    DeserialiseChannel(image.data(), channel);
    return channel;
}

// Checks work on the image rather than the structure, so they have fixed offsets and padding plays
// no part. Zeroing it first makes bytes that SerialiseChannel doesn't write equal in all images.
ChannelImage ImageOf(const sNVChannel& channel)
{
    ChannelImage image{};
    SerialiseChannel(channel, image.data());
    return image;
}

// A stretch of the channel image: offset, length and the bits of each byte it covers.
struct Span {
    std::size_t offset;
    std::size_t length;
    // Whole bytes by default. The flag byte at 332 needs less, since its bits are copied under
    // separate mask bits.
    UBYTE bits = 0xFF;
};

} // namespace

// For kind 2 the options for preamp, name and colour add bits 0, 1 and 2, so all three turn
// 0x23FFFC00 into 0x23FFFC07. The high-pass option adds bit 12 to the PEQ of kind 8, 0x10000 to
// 0x11000. Kinds 7 and 16 are unions of the two kinds before them, for example 0x8000 and 0x4000
// give 0xC000. Kind 17 ignores the options, and kinds 0 and 18 give an empty mask.
TEST(NVCopyHelperTest, MaskForCopyTypeByKindAndOptions)
{
    struct Case {
        unsigned kind;
        bool preamp, name, colour, peqWithHighPass;
        std::uint64_t mask;
    };
    const Case cases[] = {
        {0, true, true, true, true, 0},
        {1, false, false, false, false, 0x1},
        {2, false, false, false, false, 0x23FFFC00},
        {2, true, true, true, false, 0x23FFFC07},
        {2, false, true, false, true, 0x23FFFC02},
        {3, false, false, false, false, 0x800},
        {4, false, false, false, false, 0x1000},
        {5, true, true, true, true, 0x8000},
        {6, false, false, false, false, 0x4000},
        {7, false, false, false, false, 0xC000},
        {8, false, false, false, false, 0x10000},
        {8, false, false, false, true, 0x11000},
        {9, false, false, false, false, 0x20000},
        {10, false, false, false, false, 0x40000},
        {11, false, false, false, false, 0x80000},
        {12, false, false, false, false, 0x100000},
        {13, false, false, false, false, 0x200000},
        {14, false, false, false, false, 0x800000},
        {15, false, false, false, false, 0x400000},
        {16, false, false, false, false, 0xC00000},
        {17, false, false, false, false, 0x227FFFC00},
        {17, true, true, true, true, 0x227FFFC00},
        {18, true, true, true, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper().MaskForCopyType(c.kind, c.preamp, c.name, c.colour, c.peqWithHighPass), c.mask)
            << "kind " << c.kind;
}

TEST(NVCopyHelperTest, MaskForChannelFollowsTheKindOfTheChannel)
{
    // Indexed by kind. The smallest mask, 0x6, is name and colour; kinds 0, 7 and 8 get no more
    // than that.
    const std::uint64_t expected[kNumChannelKinds] = {0x6,        0x23DFDC07, 0x1F0006, 0x23FF0007, 0x23FF0007,
                                                      0x23FF0007, 0x23FF0007, 0x6,      0x6};
    // A channel whose table entry the loop overwrites with one kind after another. The table is
    // global, hence the reset after the loop.
    constexpr unsigned kProbe = 130;
    for (std::uint32_t kind = 0; kind < kNumChannelKinds; ++kind) {
        ChannelConfigTable[kProbe].mKind = kind;
        EXPECT_EQ(Helper().MaskForChannel(kProbe), expected[kind]) << "kind " << kind;
    }
    ResetChannelConfigTable();
    // A channel's mask and a copy kind's mask are meant to be combined by AND. Channel 64 is an FX
    // return with 0x1F0006; against 0x23FFFC01 this leaves 0x1F0000, bits 16 to 20, which are the
    // PEQ and its four bands.
    EXPECT_EQ(Helper().MaskForChannel(64) & Helper().MaskForCopyType(2, true, false, false, false), 0x1F0000u);
    // A channel number as high as 3000 gives the name and colour mask instead of failing.
    EXPECT_EQ(Helper().MaskForChannel(3000), 0x6u);
}

TEST(NVCopyHelperTest, CopyChannelMovesExactlyTheFieldGroupsOfTheMask)
{
    struct Case {
        const char* name;
        std::uint64_t mask;
        std::vector<Span> spans;
    };
    // Routes take 4 bytes each from 24, but their bits aren't consecutive: bit 7 is skipped, so
    // route 2 at 24 + 2 * 4 = 32 belongs to bit 8. PEQ bands take 6 bytes each from 124 under bits
    // 17 to 20, which puts bands 2 and 4 at 130 and 142. Gate side and compressor side chain lie
    // inside the gate and compressor blocks but also have bits of their own. With all bits set,
    // bytes 40 to 51 are still not copied.
    const Case cases[] = {
        {"nothing", 0, {}},
        {"preamp entry and unused bits", CopyBit(0) | CopyBit(7) | (0x3Full << 34), {}},
        {"name", CopyBit(1), {{0, 13}}},
        {"colour", CopyBit(2), {{16, 5}}},
        {"DCAs", CopyBit(3), {{316, 4}}},
        {"mute groups", CopyBit(4), {{320, 4}}},
        {"routes 0 to 3", CopyBit(5) | CopyBit(6) | CopyBit(8) | CopyBit(9), {{24, 16}}},
        {"route 2", CopyBit(8), {{32, 4}}},
        {"preamp", CopyBit(10), {{52, 3}}},
        {"preamp model", CopyBit(11), {{56, 26}}},
        {"high-pass", CopyBit(12), {{84, 4}}},
        {"low-pass", CopyBit(13), {{88, 4}}},
        {"gate side", CopyBit(14), {{116, 4}}},
        {"gate", CopyBit(15), {{92, 30}}},
        {"PEQ", CopyBit(16), {{124, 50}}},
        {"PEQ and band 1 copy the PEQ once", CopyBit(16) | CopyBit(17), {{124, 50}}},
        {"PEQ bands 2 and 4", CopyBit(18) | CopyBit(20), {{130, 6}, {142, 6}}},
        {"GEQ", CopyBit(21), {{176, 66}}},
        {"compressor side chain", CopyBit(22), {{292, 4}}},
        {"compressor", CopyBit(23), {{244, 59}}},
        {"delay", CopyBit(24), {{304, 3}}},
        {"trim", CopyBit(25), {{324, 2}}},
        {"mixer value", CopyBit(26), {{326, 2}}},
        {"mixer bytes", CopyBit(31) | CopyBit(32), {{328, 2}}},
        {"routing bytes", CopyBit(27) | CopyBit(28), {{330, 2}}},
        {"flag bit 1", CopyBit(30), {{332, 1, 0x02}}},
        {"flag bits 0 and 2", CopyBit(29) | CopyBit(33), {{332, 1, 0x05}}},
        {"whole channel",
         ~0ull,
         {{0, 40}, {52, 3}, {56, 26}, {84, 40}, {124, 50}, {176, 66}, {244, 59}, {304, 3}, {316, 16}, {332, 1, 0x07}}},
    };
    const sNVChannel source = PatternChannel(1);
    const sNVChannel original = PatternChannel(2);
    const ChannelImage sourceImage = ImageOf(source);
    const ChannelImage originalImage = ImageOf(original);
    for (const Case& c : cases) {
        // One bit mask per image byte: bits set here must come from the source, the rest from the
        // original. Bytes outside the case's spans stay 0.
        std::array<UBYTE, NVImage::kChannelSize> copied{};
        for (const Span& span : c.spans)
            for (std::size_t i = span.offset; i < span.offset + span.length; ++i)
                copied[i] = span.bits;
        sNVChannel dest = original;
        Helper().CopyChannel(source, dest, c.mask);
        const ChannelImage result = ImageOf(dest);
        for (std::size_t i = 0; i < result.size(); ++i) {
            // Merges the two images bit by bit. With bits 0x02, a source byte 0x57 and an original
            // byte 0xBC give 0x02 | 0xBC = 0xBE. Checking the whole image also catches writes
            // outside the requested groups.
            const UBYTE expected = static_cast<UBYTE>((sourceImage[i] & copied[i]) | (originalImage[i] & ~copied[i]));
            ASSERT_EQ(result[i], expected) << c.name << ": image byte " << i;
        }
    }
}

TEST(NVCopyHelperTest, NameIsCopiedAsAStringOfAtMostThirteenCharacters)
{
    sNVChannel source = PatternChannel(1);
    sNVChannel dest = PatternChannel(2);
    // memcpy, because a string copy would stop at the terminator and leave out the bytes behind
    // it. These must not reach the destination: the expected name is "Kick" followed by zeros, so
    // both "Xyz" and the rest of the old name are gone.
    std::memcpy(source.mName, "Kick\0Xyz", 8);
    Helper().CopyChannel(source, dest, CopyBit(COPY_NAME));
    const UBYTE expected[NVImage::kNameLength] = {'K', 'i', 'c', 'k'};
    EXPECT_EQ(std::memcmp(dest.mName, expected, sizeof expected), 0);
}

TEST(NVCopyHelperTest, CopyWordAndCopyMixSendKeepWhatTheMaskLeavesOut)
{
    const sNVSocketPreamp entry{0x1234, 1, 0};
    sNVSocketPreamp target{0x9C00, 0, 1};
    // CopyWord looks at one bit. Bit 1 leaves the entry alone, while COPY_PREAMP_ENTRY moves gain,
    // phantom and pad together.
    Helper().CopyWord(entry, target, CopyBit(1));
    EXPECT_EQ(target.mGain, 0x9C00);
    Helper().CopyWord(entry, target, CopyBit(COPY_PREAMP_ENTRY));
    EXPECT_EQ(target.mGain, 0x1234);
    EXPECT_EQ(target.mPhantom, 1);
    EXPECT_EQ(target.mPad, 0);

    const sNVMixSend source{0x8000, 37, 0x01, 0};
    // The upper flag bits are set so that a plain assignment of the flag byte would show.
    sNVMixSend send{0x1000, 10, 0xF6, 0};
    Helper().CopyMixSend(source, send, CopyBit(COPY_SEND_FLAG_0));
    EXPECT_EQ(send.mFlags, 0xF7); // bit 0 copied, bits 1 to 7 untouched
    EXPECT_EQ(send.mLevel, 0x1000);
    Helper().CopyMixSend(source, send, CopyBit(COPY_SEND_FLAG_1) | CopyBit(COPY_SEND_LEVEL));
    // Copying a flag can also clear it: bit 1 is 0 in the source, so 0xF7 becomes 0xF5. Bit 0
    // keeps the 1 it got from the copy before.
    EXPECT_EQ(send.mFlags, 0xF5);
    EXPECT_EQ(send.mLevel, 0x8000);
    // Neither call had the pan bit in its mask, so the pan is still the original 10 and not the
    // source's 37.
    EXPECT_EQ(send.mPan, 10);
}

TEST(NVCopyHelperTest, ChannelComparisonRulesUnderAMask)
{
    struct Case {
        const char* name;
        std::uint64_t mask;
        // Prepares the state that both channels share, usually a type, so that the case tests how
        // the comparison behaves for that type.
        std::function<void(sNVChannel&)> both;   // applied to both channels
        std::function<void(sNVChannel&)> second; // applied to the second only
        bool equal;
    };
    auto none = [](sNVChannel&) {};
    // False doesn't always mean that the channels differ. For gate type 1, PEQ byte 2, GEQ type 4,
    // compressor type 8 and preamp model type 1 even identical blocks compare as unequal. The
    // narrower bits for gate side and PEQ band 1 don't have this rule. Elsewhere differences are
    // ignored: text behind a name's terminator, the value of a colour without its flag, the flag
    // byte of a route, GEQ bands from index 28, and compressor bytes that the type in question
    // doesn't use, such as byte 28 for type 2.
    const Case cases[] = {
        {"names equal up to the terminator", CopyBit(1), none, [](sNVChannel& c) { c.mName[5] = 'X'; }, true},
        {"names differ", CopyBit(1), none, [](sNVChannel& c) { c.mName[1] = 'X'; }, false},
        {"colour of an unflagged colour", CopyBit(2), [](sNVChannel& c) { c.mColour.mFlags = 0; },
         [](sNVChannel& c) { c.mColour.mValue ^= 7; }, true},
        {"colours both flagged", CopyBit(2), [](sNVChannel& c) { c.mColour.mFlags = 1; },
         [](sNVChannel& c) { c.mColour.mValue ^= 7; }, false},
        {"route flag byte", CopyBit(5), none, [](sNVChannel& c) { c.mSourceRoutes[0].mFlags ^= 1; }, true},
        {"route type", CopyBit(9), none, [](sNVChannel& c) { c.mSourceRoutes[3].mType ^= 1; }, false},
        {"route outside the mask", CopyBit(5), none, [](sNVChannel& c) { c.mSourceRoutes[1].mIndex ^= 1; }, true},
        {"identical gates of type 1", CopyBit(15), [](sNVChannel& c) { c.mGate.mType = 1; }, none, false},
        {"gate side of a type-1 gate", CopyBit(14), [](sNVChannel& c) { c.mGate.mType = 1; }, none, true},
        {"type-0 gates differing in a spare word", CopyBit(15), none,
         [](sNVChannel& c) { c.mGate.mSpareWords[1] ^= 1; }, true},
        {"type-0 gates differing in value C", CopyBit(15), none, [](sNVChannel& c) { c.mGate.mValues[2] ^= 1; }, false},
        {"PEQ with a spare type byte", CopyBit(16), [](sNVChannel& c) { c.mPEQ.mByte = 2; }, none, false},
        {"PEQ band 1 with a spare type byte", CopyBit(17), [](sNVChannel& c) { c.mPEQ.mByte = 2; }, none, true},
        {"PEQ band 2 width", CopyBit(18), none, [](sNVChannel& c) { c.mPEQ.mBands[1].mWidth ^= 1; }, false},
        {"PEQ band 2 width under band 1", CopyBit(17), none, [](sNVChannel& c) { c.mPEQ.mBands[1].mWidth ^= 1; }, true},
        {"GEQ band 29", CopyBit(21), none, [](sNVChannel& c) { c.mGEQ.mBands[28] ^= 1; }, true},
        {"GEQ band 28", CopyBit(21), none, [](sNVChannel& c) { c.mGEQ.mBands[27] ^= 1; }, false},
        {"GEQ of type 4", CopyBit(21), [](sNVChannel& c) { c.mGEQ.mType = 4; }, none, false},
        {"compressor type 2 at 28", CopyBit(23), [](sNVChannel& c) { c.mComp.mType = 2; },
         [](sNVChannel& c) { c.mComp.mUnion[28] ^= 1; }, true},
        {"compressor type 2 at 26", CopyBit(23), [](sNVChannel& c) { c.mComp.mType = 2; },
         [](sNVChannel& c) { c.mComp.mUnion[26] ^= 1; }, false},
        {"compressor type 1 at 1", CopyBit(23), [](sNVChannel& c) { c.mComp.mType = 1; },
         [](sNVChannel& c) { c.mComp.mUnion[1] ^= 1; }, false},
        {"compressor type 3 at 1", CopyBit(23), [](sNVChannel& c) { c.mComp.mType = 3; },
         [](sNVChannel& c) { c.mComp.mUnion[1] ^= 1; }, true},
        {"compressor type 5 at 7", CopyBit(23), [](sNVChannel& c) { c.mComp.mType = 5; },
         [](sNVChannel& c) { c.mComp.mUnion[7] ^= 1; }, true},
        {"compressor type 6 at 22", CopyBit(23), [](sNVChannel& c) { c.mComp.mType = 6; },
         [](sNVChannel& c) { c.mComp.mUnion[22] ^= 1; }, false},
        {"compressor type 7 at 23", CopyBit(23), [](sNVChannel& c) { c.mComp.mType = 7; },
         [](sNVChannel& c) { c.mComp.mUnion[23] ^= 1; }, true},
        {"identical compressors of type 8", CopyBit(23), [](sNVChannel& c) { c.mComp.mType = 8; }, none, false},
        {"compressor in byte", CopyBit(23), none, [](sNVChannel& c) { c.mComp.mIn ^= 1; }, false},
        {"compressor side chain", CopyBit(22), none, [](sNVChannel& c) { c.mComp.mSCFilterType ^= 1; }, false},
        {"preamp model of type 0", CopyBit(11), [](sNVChannel& c) { c.mPreampModel.mByte80 = 0; },
         [](sNVChannel& c) { c.mPreampModel.mValues[0] ^= 1; }, true},
        {"preamp model of type 2, byte 63", CopyBit(11), [](sNVChannel& c) { c.mPreampModel.mByte80 = 2; },
         [](sNVChannel& c) { c.mPreampModel.mBytes[1] ^= 1; }, false},
        {"preamp model of type 2, spare", CopyBit(11), [](sNVChannel& c) { c.mPreampModel.mByte80 = 2; },
         [](sNVChannel& c) { c.mPreampModel.mSpare[0] ^= 1; }, true},
        {"identical preamp models of type 1", CopyBit(11), [](sNVChannel& c) { c.mPreampModel.mByte80 = 1; }, none,
         false},
        {"flag bit 1", CopyBit(30), none, [](sNVChannel& c) { c.mFlags ^= 0x02; }, false},
        {"flag bit 1 under bits 29 and 33", CopyBit(29) | CopyBit(33), none, [](sNVChannel& c) { c.mFlags ^= 0x02; },
         true},
        {"trim", CopyBit(25), none, [](sNVChannel& c) { c.mTrim ^= 1; }, false},
        {"gang byte is never compared", ~0ull & ~CopyBit(15) & ~CopyBit(16) & ~CopyBit(23) & ~CopyBit(11), none,
         [](sNVChannel& c) { c.mGang ^= 1; }, true},
    };
    for (const Case& c : cases) {
        sNVChannel a = PatternChannel(3);
        // The pattern would put arbitrary numbers in the type fields, and some types compare as
        // unequal even to themselves. Fixed types make the result depend on the change that the
        // case makes.
        a.mGate.mType = 0;
        a.mPEQ.mByte = 0;
        a.mGEQ.mType = 1;
        a.mComp.mType = 0;
        a.mPreampModel.mByte80 = 0;
        // The terminator is at index 3, so a change at index 5 lies behind the name and one at
        // index 1 lies within it.
        std::memcpy(a.mName, "Vox\0abcdefgh", 12);
        c.both(a);
        // Copied after the shared change and before the second one, so the two channels differ in
        // nothing but what c.second does.
        sNVChannel b = a;
        c.second(b);
        EXPECT_EQ(Helper().ChannelsEqualUnderMask(a, b, c.mask), c.equal) << c.name;
    }
}

TEST(NVCopyHelperTest, MixSendComparisonLooksAtLevelPanAndTwoFlagBits)
{
    const sNVMixSend a{0x8000, 37, 0x03, 0};
    struct Case {
        sNVMixSend b;
        std::uint64_t mask;
        bool equal;
    };
    // Each field counts only under its own bit, so a different level goes unnoticed under the pan
    // bit. In the last row flags 0x03 and 0x07 differ in bit 2, and the spare bytes are 0 and 9;
    // neither matters, because bits 0 and 1 agree.
    const Case cases[] = {
        {{0x8001, 37, 0x03, 0}, CopyBit(COPY_SEND_LEVEL), false},
        {{0x8001, 37, 0x03, 0}, CopyBit(COPY_SEND_PAN), true},
        {{0x8000, 38, 0x03, 0}, CopyBit(COPY_SEND_PAN), false},
        {{0x8000, 37, 0x02, 0}, CopyBit(COPY_SEND_FLAG_0), false},
        {{0x8000, 37, 0x02, 0}, CopyBit(COPY_SEND_FLAG_1), true},
        {{0x8000, 37, 0x07, 9}, CopyBit(COPY_SEND_FLAG_0) | CopyBit(COPY_SEND_FLAG_1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper().MixSendsEqualUnderMask(a, c.b, c.mask), c.equal) << c.mask;
}

TEST(NVCopyHelperTest, OneHelperForTheProcessUntilReleased)
{
    cNVCopyHelper* first = cNVCopyHelper::Instance();
    EXPECT_EQ(cNVCopyHelper::Instance(), first);
    std::uint64_t mask = 0x1234;
    // Takes the mask by reference and sets it to zero in place.
    cNVCopyHelper::ClearMask(mask);
    EXPECT_EQ(mask, 0u);
    cNVCopyHelper::Release();
    // After Release the next call must supply a helper again. Its address isn't compared with the
    // old one, which must not be used from here on.
    EXPECT_NE(cNVCopyHelper::Instance(), nullptr);
}
