// Earlier-layout state images: what the import takes and from where, what it leaves to the record,
// the export's refusals, the buffer forms, and the container's conversion of an earlier image.
#include "KXV1Fixtures.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace V1Fixtures;
using namespace StateFixtures;
using namespace NVImage;

namespace {

// Offsets count from the start of the 97,376-byte body. Sixteen FX units of 154 bytes from 87404
// end at 89868, which is where the FX globals begin.
constexpr std::size_t kV1Channels = 884;
constexpr std::size_t kV1ChannelSize = 336;
constexpr std::size_t kV1FXUnits = 87404;
constexpr std::size_t kV1FXUnitSize = 154;

// Gives the body offset of a byte within channel c. The compressor type of channel 3 is at 884 +
// 336 * 3 + 301 = 2193.
std::size_t V1Channel(std::size_t c, std::size_t offset)
{
    return kV1Channels + kV1ChannelSize * c + offset;
}

// ASSERT_TRUE needs a function that returns void, and its failure leaves only this function, not
// the calling test. A true result does not prove a conversion either, since a buffer of the wrong
// size also returns true.
void Import(const Image& body, sNVData& record)
{
    cKXV1SceneImporter importer;
    ASSERT_TRUE(importer.DeserialiseFromBuffer(record, body));
}

// The export logs one refusal for the header and one for each of the eight FX units. Capturing
// them here keeps them out of any capture the test opens later.
Image ExportQuietly(const sNVData& record)
{
    LogCapture quiet;
    return Body(record);
}

// States which of the 48 union bytes travel for a compressor type: all of them for 0 to 7, bytes
// 0, 2, 4, 5 and 6 for 8, bytes 0 to 5 for 9, and none from 10 up.
bool CompUnionByteCarried(unsigned type, unsigned index)
{
    switch (type) {
    case 8:
        return index == 0 || index == 2 || (index >= 4 && index <= 6);
    case 9:
        return index <= 5;
    default:
        return type <= 7;
    }
}

// Record bits that the earlier layout has no place for, as a mask over the record's bytes.
class cUncarried
{
public:
    // The record serves only for its addresses; its values are never read. The mask has one byte
    // for each byte of sNVData, and a set bit means that the earlier layout cannot carry that bit.
    cUncarried() : mRecord(ZeroRecord()), mBits(sizeof(sNVData), 0) {}

    const sNVData& R() const { return *mRecord; }
    // The field must lie inside the record returned by R(), because its offset is the distance
    // from that record's start. Marks are combined with OR, so several bits of one byte can be
    // marked in separate calls.
    void Mark(const void* field, std::size_t size, UBYTE bits = 0xFF)
    {
        const std::size_t offset = static_cast<const UBYTE*>(field) - reinterpret_cast<const UBYTE*>(mRecord.get());
        for (std::size_t i = 0; i < size; ++i)
            mBits[offset + i] |= bits;
    }
    const std::vector<UBYTE>& Bits() const { return mBits; }

private:
    std::unique_ptr<sNVData> mRecord;
    std::vector<UBYTE> mBits;
};

// Builds the mask that the import test expects. The callback gives the compressor type placed in
// each channel, since the union bytes that travel depend on it.
std::vector<UBYTE> UncarriedBits(const std::function<unsigned(std::size_t)>& compTypeOfChannel)
{
    cUncarried u;
    const sNVData& r = u.R();
    // Byte 48, the has-filter byte, does travel, so the uncarried part of the header starts at 49.
    u.Mark(&r.mHeader.mBytes[49], kHeaderSize - 49);
    for (std::size_t c = 0; c < kNumChannels; ++c) {
        const sNVChannel& ch = r.mChannels[c];
        u.Mark(ch.mPreampModel.mSpare, sizeof ch.mPreampModel.mSpare);
        u.Mark(&ch.mGate.mByteF, 1);
        u.Mark(&ch.mGate.mSpareByte, 1);
        u.Mark(ch.mGate.mSpareWords, sizeof ch.mGate.mSpareWords);
        u.Mark(ch.mPEQ.mSpare, sizeof ch.mPEQ.mSpare);
        u.Mark(&ch.mGEQ.mByte239, 1);
        for (unsigned i = 0; i < kCompUnionSize; ++i)
            if (!CompUnionByteCarried(compTypeOfChannel(c), i))
                u.Mark(&ch.mComp.mUnion[i], 1);
    }
    for (std::size_t g = 0; g < kNumFXUnits; ++g) {
        // The first eight units receive the input route and two bytes from the image, so only the
        // 12 bytes after them are marked. From unit 8 on the whole entry is kept from the record.
        const sNVFXRoutes& routes = r.mRoutingTables.mFXUnits[g];
        if (g < 8) {
            u.Mark(&routes.mSpare1, 4);
            u.Mark(&routes.mSideChain, 4);
            u.Mark(&routes.mSpare2, 4);
        } else {
            u.Mark(&routes, sizeof routes);
        }
    }
    // The status word is marked through its bytes, which assumes a little-endian machine: bit 15
    // is the top bit of byte 1 and bit 16 the lowest bit of byte 2.
    const auto* status = reinterpret_cast<const UBYTE*>(&r.mSceneStatus.mStatus);
    u.Mark(status + 1, 1, 0x80); // bit 15
    u.Mark(status + 2, 1, 0x01); // bit 16
    u.Mark(r.mMidi.mChannels, sizeof r.mMidi.mChannels);
    // Both filters have the same layout and the same gaps, so the offsets are applied to each in
    // turn. Bit 55 of a channel word is bit 7 of its byte 6.
    for (const sNVRecallFilter* filter : {&r.mSceneFilter, &r.mRecallFilter}) {
        const auto* f = reinterpret_cast<const UBYTE*>(filter);
        for (std::size_t c = 0; c < kNumChannels; ++c)
            u.Mark(f + 8 * c + 6, 1, 0x80); // bit 55
        u.Mark(f + 1384, 2);
        u.Mark(f + 1388, 1, 0x02);
        u.Mark(f + 1393, 1);
    }
    u.Mark(&r.mFilterSpare, 1);
    for (std::size_t n = 0; n < kNumFXUnits; ++n) {
        if (n < 8)
            u.Mark(&r.mFXUnits[n].mUnitWord, 2);
        else
            u.Mark(&r.mFXUnits[n], sizeof r.mFXUnits[n]);
    }
    u.Mark(&r.mFXGlobals.mKey, 1);
    u.Mark(&r.mFXGlobals.mScale, 1);
    return u.Bits();
}

void ExpectSameBits(const std::vector<UBYTE>& got, const std::vector<UBYTE>& want, const char* what)
{
    // Stops after ten mismatches, so one shifted field does not flood the output with a failure
    // for each byte of the record. The failures are not fatal. The two vectors must have the same
    // length, as the loop is bounded by got alone.
    int mismatches = 0;
    for (std::size_t i = 0; i < got.size() && mismatches < 10; ++i) {
        if (got[i] != want[i]) {
            ++mismatches;
            ADD_FAILURE() << what << " at record offset " << i << ": 0x" << std::hex << int(got[i]) << ", expected 0x"
                          << int(want[i]);
        }
    }
}

} // namespace

TEST(KXV1SceneImporterTest, ImportSetsEveryRecordBitButThoseTheEarlierLayoutCannotCarry)
{
    Image body = PatternBody();
    // The types cycle through 0 to 11, which covers the full union (0 to 7), the two partial rules
    // (8 and 9) and the types that take nothing (10 and 11). UncarriedBits below must be given the
    // same c % 12.
    for (std::size_t c = 0; c < kNumChannels; ++c)
        body[V1Channel(c, 244 + 57)] = static_cast<UBYTE>(c % 12); // every compressor union rule, and more
    for (std::size_t n = 0; n < 8; ++n)
        body[kV1FXUnits + kV1FXUnitSize * n + 1] = 3; // a program that takes parameters 0 to 23
    const auto fed = FedBits([&](sNVData& r) { Import(body, r); });

    // What the current reader leaves alone (padding, kept bits) stays alone here too.
    const Image current = Serialised(*PatternRecord());
    // The current reader gives the baseline: a bit that it does not set either is expected to stay
    // untouched, without having to be listed in UncarriedBits.
    const auto currentFed = FedBits([&](sNVData& r) { DeserialiseStateImage(current.data(), r); });
    const auto uncarried = UncarriedBits([](std::size_t c) { return unsigned(c % 12); });

    std::vector<UBYTE> untouched(fed.size());
    std::vector<UBYTE> expected(fed.size());
    for (std::size_t i = 0; i < fed.size(); ++i) {
        untouched[i] = static_cast<UBYTE>(~fed[i]);
        // A bit is expected to stay if the current reader leaves it or the earlier layout lacks
        // it. For the gate's mByteF the mask is 0xFF, so the import may not set any of its bits.
        // The check works both ways: a bit missed by the import and a bit set without a source
        // both fail.
        expected[i] = static_cast<UBYTE>(~currentFed[i] | uncarried[i]);
    }
    ExpectSameBits(untouched, expected, "bits kept from the record");
}

TEST(KXV1SceneImporterTest, ExportThenImportGivesBackEveryCarriedField)
{
    // The source and the target are patterned from different seeds, so a field that the import
    // fails to set keeps the target's value and shows up as wrong.
    const auto source = PatternRecord(1);
    const Image body = ExportQuietly(*source);
    const auto fed = FedBits([&](sNVData& r) { Import(body, r); });
    auto got = PatternRecord(2);
    Import(body, *got);

    auto expected = std::make_unique<sNVData>(*source);
    // The reader changes some values on the way in, so the source cannot be compared as it stands.
    // The same conversions are applied to the expected record first.
    ApplyReaderConversions(*expected);
    expected->mSceneStatus.mStatus = source->mSceneStatus.mStatus & 0x00027FFF; // bits 0-14 and 17 travel
    // The export refuses the header (only version and word go out) and the FX units' program and values.
    auto& header = expected->mHeader.mFields;
    // The export leaves the marker byte unwritten, and an earlier marker of zero is imported as
    // 0xFF. The name is not written either and comes back as zeros.
    header.mMarker = 0xFF;
    header.mBoxID = 0;
    std::memset(header.mName, 0, sizeof header.mName);
    // Units 8 to 15 need no adjustment, because the import never sets them and the fed mask below
    // leaves them out.
    for (std::size_t n = 0; n < 8; ++n) {
        sNVFXPreset& unit = expected->mFXUnits[n];
        unit.mHead[0] = unit.mHead[1] = 0;
        unit.mProgType = 0;
        std::memset(unit.mParams, 0, sizeof unit.mParams);
    }

    const auto* g = reinterpret_cast<const UBYTE*>(got.get());
    const auto* w = reinterpret_cast<const UBYTE*>(expected.get());
    std::vector<UBYTE> wrong(sizeof(sNVData));
    // The XOR finds the differing bits and the AND keeps those that the import sets. A field that
    // it leaves to the record differs between the two seeds but does not count.
    for (std::size_t i = 0; i < wrong.size(); ++i)
        wrong[i] = static_cast<UBYTE>((g[i] ^ w[i]) & fed[i]);
    ExpectSameBits(wrong, std::vector<UBYTE>(wrong.size(), 0), "wrong bits");
}

TEST(KXV1SceneImporterTest, FieldsThatDifferFromTheCurrentLayoutAreConverted)
{
    // Each case runs in a fixed order: poke edits a copy of the exported body, prior prepares the
    // record, the import runs, and check sees the result next to the record as it was just before
    // the import.
    struct Case {
        const char* name;
        std::function<void(Image&)> poke;
        std::function<void(sNVData&)> prior;
        std::function<void(const sNVData& got, const sNVData& before)> check;
    };
    const auto noPrior = [](sNVData&) {};
    // Sets the type of channel 3 and fills its union with 0x11, while unionPrior fills the
    // record's union with 0x99. After the import each union byte then shows where it came from.
    auto union48 = [](UBYTE type) {
        return [type](Image& b) {
            b[V1Channel(3, 244 + 57)] = type;
            std::fill(b.begin() + V1Channel(3, 244), b.begin() + V1Channel(3, 244 + 48), 0x11);
            PutLE16(&b[V1Channel(3, 244 + 48)], 0x2345); // side-chain filter frequency: a common field
        };
    };
    auto unionTaken = [](UBYTE type, std::function<bool(unsigned)> taken) {
        return [type, taken](const sNVData& got, const sNVData&) {
            const sNVComp& comp = got.mChannels[3].mComp;
            EXPECT_EQ(comp.mType, type);
            EXPECT_EQ(comp.mSCFilterFrequency, 0x2345);
            for (unsigned i = 0; i < 48; ++i)
                EXPECT_EQ(comp.mUnion[i], taken(i) ? 0x11 : 0x99) << "union byte " << i;
        };
    };
    const auto unionPrior = [](sNVData& r) { std::memset(r.mChannels[3].mComp.mUnion, 0x99, 48); };
    // The marker byte is widened to the first eight header bytes, with zeros after it. 0xB5 and
    // 0x00 both become 0xFF, while another value such as 0xA1 is kept.
    auto marker = [noPrior](UBYTE byte, std::uint32_t word) {
        return Case{"header marker",
                    [byte](Image& b) {
                        b[0] = byte;
                        PutWord(b, 12, 0x00000601);
                        PutWord(b, 16, 0xCAFEF00D);
                        // The text is exactly 32 characters, so it fills the name field at 20 to
                        // 51 and leaves no room for a terminator. The import must not depend on
                        // finding one.
                        std::memcpy(&b[20], "Earlier name that fills 32 bytes", 32);
                    },
                    noPrior,
                    [word](const sNVData& got, const sNVData& before) {
                        const UBYTE head[8] = {UBYTE(word), 0, 0, 0, 0, 0, 0, 0};
                        EXPECT_EQ(std::memcmp(got.mHeader.mBytes, head, 8), 0);
                        EXPECT_EQ(got.mHeader.mFields.mWord8, 0xCAFEF00D);
                        EXPECT_EQ(got.mHeader.mFields.mVersion, 0x00000601u);
                        EXPECT_EQ(std::memcmp(got.mHeader.mFields.mName, "Earlier name that fills 32 bytes", 32), 0);
                        EXPECT_EQ(std::memcmp(&got.mHeader.mBytes[49], &before.mHeader.mBytes[49], 512 - 49), 0);
                    }};
    };
    // Bits 0 to 54 keep their place, bits 55 to 62 move up by one, and the earlier bit 63 is
    // dropped. Bit 55 of the current word has no source and is kept from the record. So
    // 0x7F40000000000001 becomes 0xFE40000000000001, and 0x0080000000000000 becomes
    // 0x0100000000000000.
    auto filterWord = [](std::uint64_t earlier, bool priorBit55, std::uint64_t want) {
        return Case{"recall filter channel word",
                    [earlier](Image& b) {
                        for (int i = 0; i < 8; ++i)
                            b[86000 + 8 * 121 + i] = UBYTE(earlier >> (8 * i));
                    },
                    [priorBit55](sNVData& r) {
                        // The top byte of the prior word is all ones in both variants, so a result
                        // with those bits clear proves that bits 56 to 63 were replaced and not
                        // merged.
                        r.mRecallFilter.mChannelWords[121] = priorBit55 ? 0xFF80000000000000 : 0xFF00000000000000;
                    },
                    [want](const sNVData& got, const sNVData&) {
                        const std::uint64_t word = got.mRecallFilter.mChannelWords[121];
                        EXPECT_EQ(word, want) << std::hex << word;
                    }};
    };
    // With both image bytes at 0xFF the import sets bits 0 to 14 and 17, clears bits 18 to 31, and
    // keeps bits 15 and 16. A prior word of all ones gives 0x0003FFFF, and a prior zero gives
    // 0x00027FFF.
    auto status = [](std::uint32_t prior, std::uint32_t want) {
        return Case{"scene status bytes 10 and 11", [](Image& b) { b[84584 + 10] = b[84584 + 11] = 0xFF; },
                    [prior](sNVData& r) { r.mSceneStatus.mStatus = prior; },
                    [want](const sNVData& got, const sNVData&) {
                        EXPECT_EQ(got.mSceneStatus.mStatus, want) << std::hex << got.mSceneStatus.mStatus;
                    }};
    };
    // Only the lowest bit of the third byte is taken. 0x01 gives 0x00012345, while 0xFE, with that
    // bit clear, gives 0x00002345. The prior word is all ones, so the upper bits must be cleared
    // and not kept.
    auto midi = [](UBYTE third, std::uint32_t want) {
        return Case{"MIDI word",
                    [third](Image& b) {
                        b[84596] = 0x45;
                        b[84597] = 0x23;
                        b[84598] = third;
                    },
                    [](sNVData& r) { r.mMidi.mWord = 0xFFFFFFFF; },
                    [want](const sNVData& got, const sNVData& before) {
                        EXPECT_EQ(got.mMidi.mWord, want);
                        EXPECT_EQ(std::memcmp(got.mMidi.mChannels, before.mMidi.mChannels, 16), 0);
                    }};
    };

    const Case cases[] = {
        marker(0xB5, 0xFF),
        marker(0xA1, 0xA1),
        marker(0x00, 0xFF),
        {"PEQ band widths are stored one higher",
         [](Image& b) {
             // The four widths are six bytes apart. The subtraction wraps in a byte, so a stored 0
             // becomes 255, while 255 becomes 254.
             b[V1Channel(7, 128)] = 0;
             b[V1Channel(7, 134)] = 1;
             b[V1Channel(7, 140)] = 5;
             b[V1Channel(7, 146)] = 255;
         },
         noPrior,
         [](const sNVData& got, const sNVData&) {
             const auto& bands = got.mChannels[7].mPEQ.mBands;
             EXPECT_EQ(bands[0].mWidth, 255);
             EXPECT_EQ(bands[1].mWidth, 0);
             EXPECT_EQ(bands[2].mWidth, 4);
             EXPECT_EQ(bands[3].mWidth, 254);
         }},
        {"compressor type 7 takes the whole union", union48(7), unionPrior,
         unionTaken(7, [](unsigned) { return true; })},
        {"compressor type 8 takes union bytes 0, 2, 4, 5 and 6", union48(8), unionPrior,
         unionTaken(8, [](unsigned i) { return i == 0 || i == 2 || i == 4 || i == 5 || i == 6; })},
        {"compressor type 9 takes union bytes 0 to 5", union48(9), unionPrior,
         unionTaken(9, [](unsigned i) { return i <= 5; })},
        {"compressor type 12 takes only the common fields", union48(12), unionPrior,
         unionTaken(12, [](unsigned) { return false; })},
        filterWord(0x8000000000000000, true, 0x0080000000000000),
        filterWord(0x8000000000000000, false, 0),
        filterWord(0x0080000000000000, false, 0x0100000000000000),
        filterWord(0x7F40000000000001, false, 0xFE40000000000001),
        status(0xFFFFFFFF, 0x0003FFFF),
        status(0x00000000, 0x00027FFF),
        midi(0x01, 0x00012345),
        midi(0xFE, 0x00002345),
        {"byte after the filters is the header's has-filter byte", [](Image& b) { b[87396] = 0x01; },
         [](sNVData& r) { r.mHeader.mFields.mHasFilter = 0; },
         [](const sNVData& got, const sNVData& before) {
             EXPECT_EQ(got.mHeader.mBytes[48], 0x01);
             EXPECT_EQ(got.mFilterSpare, before.mFilterSpare);
         }},
        {"FX routes: items 0 to 7 give the input route and the two bytes",
         [](Image& b) {
             // The same six bytes go into items 7 and 8, on either side of the limit. Item 7 is
             // converted, its index read low byte first as 0x0201, and item 8 must leave its
             // record entry alone.
             const UBYTE item[6] = {1, 2, 3, 4, 5, 6};
             std::memcpy(&b[82940 + 6 * 7], item, 6);
             std::memcpy(&b[82940 + 6 * 8], item, 6);
         },
         noPrior,
         [](const sNVData& got, const sNVData& before) {
             const sNVFXRoutes& routes = got.mRoutingTables.mFXUnits[7];
             EXPECT_EQ(routes.mInput.mIndex, 0x0201);
             EXPECT_EQ(routes.mInput.mType, 3);
             EXPECT_EQ(routes.mInput.mFlags, 4);
             EXPECT_EQ(routes.mBytes[0], 5);
             EXPECT_EQ(routes.mBytes[1], 6);
             EXPECT_EQ(std::memcmp(&routes.mSpare1, &before.mRoutingTables.mFXUnits[7].mSpare1, 12), 0);
             EXPECT_EQ(std::memcmp(&got.mRoutingTables.mFXUnits[8], &before.mRoutingTables.mFXUnits[8], 18), 0);
         }},
        {"FX globals: the value only", [](Image& b) { PutLE16(&b[89868], 0x7654); }, noPrior,
         [](const sNVData& got, const sNVData& before) {
             EXPECT_EQ(got.mFXGlobals.mDelayTime, 0x7654);
             EXPECT_EQ(got.mFXGlobals.mKey, before.mFXGlobals.mKey);
             EXPECT_EQ(got.mFXGlobals.mScale, before.mFXGlobals.mScale);
         }},
        {"FX units 0 to 7 are converted, 8 to 15 are not read",
         [](Image& b) {
             // Program 8 takes parameter 8 but not 6, so 0x0606 is dropped and the record's
             // parameter 6 is zeroed. Unit 8 holds a valid unit too, which shows that it is
             // skipped for its position and not for its contents.
             PutUnit(&b[kV1FXUnits + kV1FXUnitSize * 7], {9, 8, "Chorus", {{8, 0x0808}, {6, 0x0606}}, 1, 2});
             PutUnit(&b[kV1FXUnits + kV1FXUnitSize * 8], {9, 8, "Chorus", {{8, 0x0808}}, 1, 2});
         },
         noPrior,
         [](const sNVData& got, const sNVData& before) {
             EXPECT_EQ(got.mFXUnits[7].mProgType, 7);
             EXPECT_EQ(got.mFXUnits[7].mParams[8], 0x0808);
             EXPECT_EQ(got.mFXUnits[7].mParams[6], 0);
             EXPECT_EQ(got.mFXUnits[7].mUnitWord, before.mFXUnits[7].mUnitWord);
             EXPECT_EQ(std::memcmp(&got.mFXUnits[8], &before.mFXUnits[8], sizeof(sNVFXPreset)), 0);
         }},
        {"mic mixer, cue list and scene words sit 968 bytes before their current place",
         [](Image& b) {
             b[89904] = 0x5A;                          // first AMM mask byte
             PutLE16(&b[90080], 1540);                 // spare word
             // Only the low 20 bits of a gang word are kept: 0xFFFFFFFF is read as 0x000FFFFF.
             PutWord(b, 90084 + 4 * 15, 0xFFFFFFFF);   // gang 15
             // Cue entries take eight bytes each, so 300 of them from 90700 end at 93100, where
             // the scene words begin. Index 299 reaches the last entry of each table.
             PutLE16(&b[90700 + 8 * 299 + 4], 0x0123); // cue 299 scene
             PutLE16(&b[93100 + 2 * 299], 0x0BCD);     // scene word 299
         },
         noPrior,
         [](const sNVData& got, const sNVData&) {
             EXPECT_EQ(got.mAMM.mAssignedMask & 0xFF, 0x5Au);
             EXPECT_EQ(got.mSpareWord, 1540);
             EXPECT_EQ(got.mGangs[15].mBits, 0x000FFFFFu);
             EXPECT_EQ(got.mCueList[299].SceneIndex, 0x0123);
             EXPECT_EQ(got.mSceneWords[299], 0x0BCD);
         }},
    };

    const auto base = PatternRecord(3);
    const Image body = ExportQuietly(*base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits its own copy of the exported body, so one case's bytes cannot reach the
        // next.
        Image poked = body;
        c.poke(poked);
        auto record = PatternRecord(4);
        c.prior(*record);
        // The copy is taken after prior has run, so checks against before see the prepared values
        // and not the plain pattern.
        const sNVData before = *record;
        Import(poked, *record);
        c.check(*record, before);
    }
}

TEST(KXV1SceneImporterTest, ControlTabSlotsComeInTheCurrentSlotFormAndSurviveAWriteAndRead)
{
    const Image body = PatternBody(7);
    auto record = ZeroRecord();
    Import(body, *record);

    for (std::size_t t = 0; t < kNumControlTabs; ++t) {
        for (std::size_t s = 0; s < kNumControlSlots; ++s) {
            SCOPED_TRACE(testing::Message() << "tab " << t << " slot " << s);
            // A tab takes 612 bytes and a slot 12, so slot 2 of tab 1 starts at 93700 + 612 + 24 =
            // 94336. The tab's name sits 576 bytes in, after the space of 48 slots.
            const UBYTE* slot = &body[93700 + 612 * t + 12 * s];
            const sNVControlSlot& got = record->mControlTabs[t].mSlots[s];
            EXPECT_EQ(got.mFunction, slot[0]);
            EXPECT_EQ(got.mMixBits, slot[1]);
            EXPECT_EQ(got.mByte2, slot[2]);
            EXPECT_EQ(got.mByte3, slot[3]);
            EXPECT_EQ(got.mValue1, LE16(slot + 4));
            EXPECT_EQ(got.mValue2, LE16(slot + 6));
            EXPECT_EQ(got.mWord, Word(body, 93700 + 612 * t + 12 * s + 8));
        }
        EXPECT_EQ(std::memcmp(record->mControlTabs[t].mName, &body[93700 + 612 * t + 576], 24), 0);
    }

    // The imported tabs are written in the current layout and read into a zeroed record. Equality
    // shows that the import left no slot in a form that the current writer or reader would alter.
    auto again = ZeroRecord();
    DeserialiseStateImage(Serialised(*record).data(), *again);
    EXPECT_EQ(std::memcmp(again->mControlTabs, record->mControlTabs, sizeof record->mControlTabs), 0);
}

TEST(KXV1SceneImporterTest, BufferOperationsTakeOnlyAnEarlierBodySizedBuffer)
{
    const Image body = PatternBody();
    cKXV1SceneImporter importer;
    // The sizes include both neighbours of 97,376. Each buffer starts with the bytes of a real
    // body, as far as they fit, so it is the length alone that makes the importer ignore it. The
    // call returns true all the same.
    for (std::size_t size : {std::size_t(0), std::size_t(97375), std::size_t(97377), std::size_t(131072)}) {
        SCOPED_TRACE(size);
        Image buffer = body;
        buffer.resize(size, 0x33);
        auto record = PatternRecord(8);
        const sNVData before = *record;
        EXPECT_TRUE(importer.DeserialiseFromBuffer(*record, buffer));
        EXPECT_EQ(std::memcmp(record.get(), &before, sizeof before), 0);
    }
    auto record = PatternRecord(8);
    const sNVData before = *record;
    EXPECT_TRUE(importer.DeserialiseFromBuffer(*record, body));
    EXPECT_NE(std::memcmp(record.get(), &before, sizeof before), 0);

    // The export brings the buffer to 97,376 bytes from either side, growing the short one and
    // cutting the long one.
    for (std::size_t size : {std::size_t(5), std::size_t(200000)}) {
        Image buffer(size, 0x33);
        LogCapture quiet;
        EXPECT_TRUE(importer.SerialiseToBuffer(before, buffer));
        EXPECT_EQ(buffer.size(), 97376u);
    }
}

TEST(KXV1SceneImporterTest, ExportRefusesTheHeaderAndTheFXUnits)
{
    auto record = PatternRecord(9);
    // The buffer already has the final size and is filled with 0xCC, so a byte that still reads
    // 0xCC after the export is one that was not written.
    Image buffer(97376, 0xCC);
    LogCapture log;
    cKXV1SceneImporter().SerialiseToBuffer(*record, buffer);

    // The header's refusal is logged first, followed by one message for each of the eight units.
    QStringList expected{"Serialise Not supported serialisation to V1 format"};
    for (int n = 0; n < 8; ++n)
        expected << "Can't Serialise V1 Scene out";
    EXPECT_EQ(log.Texts(), expected);

    // Header: only the version bytes and the word.
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(buffer[i], 0xCC) << i;
    EXPECT_EQ(Word(buffer, 12), record->mHeader.mFields.mVersion);
    EXPECT_EQ(Word(buffer, 16), record->mHeader.mFields.mWord8);
    for (std::size_t i = 20; i < 52; ++i)
        EXPECT_EQ(buffer[i], 0xCC) << i;
    EXPECT_EQ(buffer[87396], record->mHeader.mBytes[48]);

    // FX units 0 to 7: program 0, the name and the two words; units 8 to 15 not at all.
    for (std::size_t n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        // Within a unit, byte 0 is left alone, byte 1 is the program, the name takes 19 bytes from
        // 2, the parameters lie between 21 and 149, and the two words sit at 150 and 152.
        const UBYTE* unit = &buffer[kV1FXUnits + kV1FXUnitSize * n];
        const sNVFXPreset& from = record->mFXUnits[n];
        if (n >= 8) {
            EXPECT_TRUE(std::all_of(unit, unit + kV1FXUnitSize, [](UBYTE b) { return b == 0xCC; }));
            continue;
        }
        EXPECT_EQ(unit[0], 0xCC);
        EXPECT_EQ(unit[1], 0);
        EXPECT_EQ(std::memcmp(unit + 2, from.mName, 19), 0);
        EXPECT_TRUE(std::all_of(unit + 21, unit + 150, [](UBYTE b) { return b == 0xCC; }));
        EXPECT_EQ(LE16(unit + 150), from.mGainRangeParam14);
        EXPECT_EQ(LE16(unit + 152), from.mGainRangeParam13);
    }
    // All sixteen routing items go out, the PEQ widths one higher.
    EXPECT_EQ(LE16(&buffer[82940 + 6 * 15]), record->mRoutingTables.mFXUnits[15].mInput.mIndex);
    EXPECT_EQ(buffer[82940 + 6 * 15 + 5], record->mRoutingTables.mFXUnits[15].mBytes[1]);
    // The addition is done in int, so the cast is needed to wrap it as the stored byte does: a
    // width of 255 goes out as 0.
    EXPECT_EQ(buffer[V1Channel(121, 146)], UBYTE(record->mChannels[121].mPEQ.mBands[3].mWidth + 1));
}

TEST(KXV1SceneImporterTest, ContainerConvertsAnEarlierImageUpgradesItAndWritesTheCurrentLayout)
{
    auto source = PatternRecord(5);
    // The major version is the lowest byte, so 0x00000601 reads as 1.6. It makes the upgrade steps
    // for major version 1 run after the conversion.
    source->mHeader.mFields.mVersion = 0x00000601; // 1.6
    const Image image = Envelope(ExportQuietly(*source), 0xB5, "Old Scene");
    ASSERT_TRUE(cNVData::HasV1Sentinels(image.data()));

    // The capture starts after the export has been made, so the empty log checked below covers the
    // load alone: conversion and upgrade must both pass without a message.
    LogCapture log;
    auto scene = std::make_unique<cNVData>();
    scene->LoadImage(image.data(), true);
    EXPECT_TRUE(scene->IsValid());
    EXPECT_EQ(scene->GetErrorText(), "");
    EXPECT_EQ(log.Texts(), QStringList{});

    const sNVData& d = scene->mData;
    EXPECT_EQ(d.mHeader.mFields.mMarker, 0xFFu);
    EXPECT_EQ(scene->GetSceneName(), "Old Scene");
    EXPECT_EQ(d.mHeader.mFields.mVersion, 0x01030002u); // stamped 2.0.3.1 by the upgrade
    EXPECT_EQ(d.mHeader.mFields.mWord8, 10u);
    EXPECT_EQ(d.mMidi.mChannels[0], 0xFF); // an upgrade step for major version 1
    EXPECT_EQ(std::memcmp(d.mChannels[121].mName, source->mChannels[121].mName, 6), 0);
    EXPECT_EQ(d.mMixSends[60][40].mLevel, source->mMixSends[60][40].mLevel);

    // Written back, it is a current-layout image that reads back to the same record.
    scene->SerialiseScene();
    Image written(kImageSize);
    scene->CopyImage(written.data());
    EXPECT_TRUE(cNVData::HasCurrentSentinels(written.data()));
    EXPECT_FALSE(cNVData::HasV1Sentinels(written.data()));
    auto reread = std::make_unique<cNVData>(written.data());
    EXPECT_TRUE(reread->IsValid());
    // Reading the written image applies the reader's conversions once more, so they are applied to
    // a copy of the record before the byte-for-byte comparison.
    auto expected = std::make_unique<sNVData>(d);
    ApplyReaderConversions(*expected);
    EXPECT_EQ(std::memcmp(&reread->mData, expected.get(), sizeof(sNVData)), 0);
}

TEST(KXV1SceneImporterTest, EarlierImageWithABadChecksumIsRefusedAndLeavesTheRecord)
{
    auto source = PatternRecord(6);
    source->mHeader.mFields.mVersion = 0x00000601;
    Image image = Envelope(ExportQuietly(*source));
    // The flip comes after Envelope has built the image, so the stored checksum no longer matches
    // the channel data.
    image[kV1Channels] ^= 0x01; // first byte of channel 0's name, inside the checksum

    auto scene = std::make_unique<cNVData>();
    LogCapture log;
    scene->LoadImage(image.data(), true);
    char text[64];
    // The expected text holds the checksum stored in the image at kCRCOffset, not the computed
    // one. The same text must appear both as the scene's error and in the log.
    std::snprintf(text, sizeof text, "Scene contains invalid checksum: 0x%x", Word(image, kCRCOffset));
    EXPECT_FALSE(scene->IsValid());
    EXPECT_EQ(scene->GetErrorText(), text);
    EXPECT_TRUE(log.Contains(QString("DeserialiseSceneAndCatchExceptions Msg:") + text));
    // Converted and upgraded in the scratch record only: the record is still the zeroed one.
    EXPECT_EQ(std::memcmp(&scene->mData, ZeroRecord().get(), sizeof(sNVData)), 0);
}
