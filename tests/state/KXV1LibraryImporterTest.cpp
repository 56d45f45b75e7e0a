// Earlier 512-byte library images: each library type's conversion through the library reader, what
// the earlier payload leaves to the library, the checksum range, and the importer's buffer forms.
#include "KXV1LibraryImporter.h"

#include "ChannelImage.h"
#include "KXV1Fixtures.h"
#include "Library.h"
#include "LogCapture.h"
#include "StateImageFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace V1Fixtures;

namespace {

using Bytes = std::vector<UBYTE>;

// The payload opens with four preamp bytes: the gain as a little-endian word at 24, phantom at 26
// and pad at 27. The channel follows at 28, and the flag at 364 comes 336 bytes after the
// channel's start, just ahead of the name at 368.
constexpr std::size_t kPayload = 24;
constexpr std::size_t kChannel = 28;
constexpr std::size_t kPreampFlag = 364;

using StateFixtures::Word;

// Stores the CRC-32 of the 488 bytes from 20 to 507 in bytes 508 to 511, low byte first. It must
// run after the last change to the covered bytes, or the reader refuses the image.
void StoreCRC(Bytes& image)
{
    const auto crc = static_cast<std::uint32_t>(crc32(0L, image.data() + 20, 508 - 20));
    for (int i = 0; i < 4; ++i)
        image[508 + i] = static_cast<UBYTE>(crc >> (8 * i));
}

// An earlier library of type: version 1.2, header word, patterned payload, name, checksum. It sits in
// a 2,048-byte buffer, as a library file's bytes do.
Bytes EarlierImage(UBYTE type, const std::function<void(Bytes&)>& payload = {})
{
    Bytes image(LibImage::kImageSize, 0);
    image[8] = 0x0A;
    image[12] = 1;
    image[13] = 2;
    image[20] = type;
    // The values run from 1 to 251, so no patterned byte is zero: byte 24 gets 699 % 251 + 1 =
    // 198. The preamp flag at 364 is patterned as well, so a case that needs it clear has to write
    // the zero itself.
    for (std::size_t i = kPayload; i < 368; ++i)
        image[i] = static_cast<UBYTE>((i * 29 + 3) % 251 + 1);
    // The callback runs after the pattern, so its bytes win, and before the checksum, so they are
    // covered by it. Calling an empty std::function would throw, hence the test.
    if (payload)
        payload(image);
    // Only 19 of the 20 letters go in, with no terminator: "Earlier Library Nam". The channel test
    // expects the library to report 18 of them, "Earlier Library Na".
    std::memcpy(&image[368], "Earlier Library Name", 19);
    StoreCRC(image);
    return image;
}

// A library that already holds patterned contents of every kind.
std::unique_ptr<cLibrary> PriorLibrary()
{
    sLibrary record;
    std::memset(&record, 0, sizeof record);
    // The multiplier and offset differ from those of EarlierImage, so bytes kept from this library
    // can be told from imported ones. Byte 0, for instance, becomes 7 % 251 + 1 = 8.
    for (std::size_t i = 0; i < sizeof record.mData.mBytes; ++i)
        record.mData.mBytes[i] = static_cast<UBYTE>((i * 53 + 7) % 251 + 1);
    record.mHeader.mFields.mType = LIB_INPUTCHANNEL;
    return std::make_unique<cLibrary>(record);
}

} // namespace

TEST(KXV1LibraryImporterTest, ChannelLibrariesGoThroughTheEarlierChannelForm)
{
    struct Case {
        UBYTE type;
        UBYTE flag;
        bool preampCopied;
    };
    // Any nonzero flag byte counts as set, whichever bit it has: 0x80, 0x01, 0xFF and 0x02 all
    // bring the preamp entry in. Only 0x00 leaves it out.
    const Case cases[] = {
        {LIB_INPUTCHANNEL, 0x00, false}, {LIB_INPUTCHANNEL, 0x80, true}, {LIB_MIXCHANNEL, 0x01, true},
        {LIB_PREAMPMODEL, 0x00, false},  {LIB_GATE, 0xFF, true},         {LIB_PEQ, 0x00, false},
        {LIB_GEQ, 0x02, true},           {LIB_COMP, 0x00, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " flag " << int(c.flag));
        const Bytes image = EarlierImage(c.type, [&](Bytes& b) {
            b[kPreampFlag] = c.flag;
            b[kChannel + 128 + 6] = 5;           // PEQ band 2 width, stored one higher
            b[kChannel + 244 + 57] = 12;         // compressor type without union bytes in the earlier form
            b[kChannel + 102] = 0x66;            // gate byte F: not in the earlier form
            std::memcpy(&b[kChannel], "Vox", 3); // channel name
        });
        auto library = PriorLibrary();
        // This has to be a copy taken before the import, because Deserialise changes the library's
        // own record in place.
        const sLibraryChannel before = library->GetLibrary().mData.mChannel;
        library->Deserialise(image.data(), true);
        ASSERT_TRUE(library->IsValid()) << library->GetErrorText();

        const sLibraryChannel& got = library->GetLibrary().mData.mChannel;
        EXPECT_EQ(library->GetType(), c.type);
        EXPECT_EQ(library->GetName(), "Earlier Library Na");
        EXPECT_EQ(library->GetLibrary().mHeader.mFields.mWord8, 0x0Au);
        // The flag is normalised on import: 0x80 or 0xFF in the image becomes 1 in the record.
        EXPECT_EQ(got.mPreampFlag, c.preampCopied ? 1 : 0);
        if (c.preampCopied) {
            EXPECT_EQ(got.mPreampEntry.mGain, LE16(&image[kPayload]));
            EXPECT_EQ(got.mPreampEntry.mPhantom, image[kPayload + 2]);
            EXPECT_EQ(got.mPreampEntry.mPad, image[kPayload + 3]);
        } else {
            // With the flag clear, the four preamp bytes in the image are ignored and the library
            // keeps its earlier entry.
            EXPECT_EQ(std::memcmp(&got.mPreampEntry, &before.mPreampEntry, sizeof before.mPreampEntry), 0);
        }
        EXPECT_EQ(std::memcmp(got.mChannel.mName, "Vox", 3), 0);
        EXPECT_EQ(got.mChannel.mPEQ.mBands[1].mWidth, 4);
        EXPECT_EQ(got.mChannel.mComp.mType, 12);
        // Type 12 is stored in the record, but it selects no union bytes, so all 48 stay as the
        // library had them.
        EXPECT_EQ(std::memcmp(got.mChannel.mComp.mUnion, before.mChannel.mComp.mUnion, 48), 0);
        EXPECT_EQ(got.mChannel.mGate.mByteF, before.mChannel.mGate.mByteF);
        EXPECT_EQ(got.mChannel.mDelay.mTime, LE16(&image[kChannel + 304]));
    }
}

TEST(KXV1LibraryImporterTest, OtherTypesConvertTheirPayloadOrNothing)
{
    struct Case {
        UBYTE type;
        std::function<void(Bytes&)> payload;
        std::function<void(const uLibrary& got, const uLibrary& before, const Bytes& image)> check;
        QStringList logs;
    };
    // Compares the whole payload union, so a single stray byte written for a type that converts
    // nothing fails the case.
    const auto unchanged = [](const uLibrary& got, const uLibrary& before, const Bytes&) {
        EXPECT_EQ(std::memcmp(&got, &before, sizeof got), 0);
    };
    const Case cases[] = {
        {LIB_FX,
         [](Bytes& b) {
             PutUnit(&b[kPayload], {4, 8, "Chorus 1", {{0, 0x1111}, {8, 0x8888}, {7, 0x7777}}, 0x0166, 0x0168});
         },
         [](const uLibrary& got, const uLibrary& before, const Bytes&) {
             // The program byte 8 comes out as mProgType 7. That program takes parameters 0 and 8
             // but not 7, so the 0x7777 in the image is dropped and the record's parameter 7 is
             // set to zero, not kept.
             const sNVFXPreset& unit = got.mFX;
             EXPECT_EQ(unit.mHead[0], 4);
             EXPECT_EQ(unit.mHead[1], 0);
             EXPECT_EQ(unit.mProgType, 7);
             EXPECT_STREQ(reinterpret_cast<const char*>(unit.mName), "Chorus 1");
             EXPECT_EQ(unit.mParams[0], 0x1111);
             EXPECT_EQ(unit.mParams[8], 0x8888);
             EXPECT_EQ(unit.mParams[7], 0);
             EXPECT_EQ(unit.mGainRangeParam14, 0x0166);
             EXPECT_EQ(unit.mGainRangeParam13, 0x0168);
             EXPECT_EQ(unit.mUnitWord, before.mFX.mUnitWord);
         },
         {}},
        {LIB_USERPERMISSIONS,
         {},
         [](const uLibrary& got, const uLibrary& before, const Bytes& image) {
             // Eight 32-bit words make up the whole conversion, 32 bytes in all. The rest of the
             // payload union must keep the library's earlier contents.
             for (std::size_t i = 0; i < 8; ++i)
                 EXPECT_EQ(got.mPermissions[i], Word(image, kPayload + 4 * i)) << i;
             EXPECT_EQ(std::memcmp(got.mBytes + 32, before.mBytes + 32, sizeof got.mBytes - 32), 0);
         },
         {}},
        {LIB_INPUTPATCH,
         {},
         [](const uLibrary& got, const uLibrary&, const Bytes& image) {
             for (std::size_t i = 0; i < 64; ++i) {
                 UBYTE entry[4];
                 CopySourceRoute(got.mInputPatch[i], entry);
                 EXPECT_EQ(std::memcmp(entry, &image[kPayload + 4 * i], 4), 0) << "entry " << i;
             }
         },
         {}},
        {LIB_NONE, {}, unchanged, {}},
        // A type beyond the known ones is refused, the library left as it was.
        {12, {}, unchanged, {"Deserialise Msg:Unknown library type: 12"}},
        {255, {}, unchanged, {"Deserialise Msg:Unknown library type: 255"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const Bytes image = EarlierImage(c.type, c.payload);
        auto library = PriorLibrary();
        const uLibrary before = library->GetLibrary().mData;
        LogCapture log;
        // The return value tells a known type from an unknown one. LIB_NONE is known, so it
        // succeeds although it changes nothing, while 12 and 255 fail and log one message each.
        const bool known = c.type < NUMBER_OF_LIB_TYPES;
        EXPECT_EQ(library->Deserialise(image.data(), true), known);
        if (known) {
            EXPECT_TRUE(library->IsValid()) << library->GetErrorText();
        }
        EXPECT_EQ(log.Texts(), c.logs);
        c.check(library->GetLibrary().mData, before, image);
    }
}

TEST(KXV1LibraryImporterTest, ChecksumCoversBytes20To507)
{
    // Offset 19 lies just before the covered range and 507 is its last byte. Offset 600 is past
    // the 512-byte image but still inside the 2,048-byte buffer.
    const std::pair<std::size_t, bool> cases[] = {
        {0, true}, {19, true}, {24, false}, {367, false}, {400, false}, {507, false}, {600, true},
    };
    for (auto [offset, accepted] : cases) {
        SCOPED_TRACE(offset);
        Bytes image = EarlierImage(LIB_USERPERMISSIONS);
        // The bit is flipped after EarlierImage has stored the checksum, so the two disagree
        // whenever the offset is covered.
        image[offset] ^= 0x01;
        cLibrary library;
        LogCapture log;
        library.Deserialise(image.data(), true);
        EXPECT_EQ(library.IsValid(), accepted);
        if (!accepted) {
            char text[64];
            // The message quotes the checksum stored in the image at 508, not the one computed
            // from its bytes.
            std::snprintf(text, sizeof text, "Library contains invalid checksum: 0x%x", Word(image, 508));
            EXPECT_EQ(library.GetErrorText(), text);
        }
    }
}

TEST(KXV1LibraryImporterTest, BufferFormsTakeOnlyTheirOwnSizeAndWriteNothing)
{
    const Bytes image = EarlierImage(LIB_USERPERMISSIONS);
    cKXV1LibraryImporter importer;
    // Only 97,376 bytes, the size of an earlier scene body, is accepted. A bare 512-byte image and
    // a buffer one byte short are ignored, yet the call still returns true, so the result does not
    // show whether anything was converted.
    for (std::size_t size : {std::size_t(512), std::size_t(97375), std::size_t(97376)}) {
        SCOPED_TRACE(size);
        Bytes buffer(size, 0);
        std::copy(image.begin(), image.begin() + 512, buffer.begin());
        auto library = PriorLibrary();
        sLibrary& record = library->GetLibrary();
        // PriorLibrary sets the type to LIB_INPUTCHANNEL; the record has to be switched to the
        // type of the image being passed in.
        record.mHeader.mFields.mType = LIB_USERPERMISSIONS;
        const uLibrary before = record.mData;
        EXPECT_TRUE(importer.DeserialiseFromBuffer(record, buffer));
        EXPECT_EQ(std::memcmp(&record.mData, &before, sizeof before) == 0, size != 97376);
        if (size == 97376) {
            EXPECT_EQ(record.mData.mPermissions[7], Word(image, kPayload + 28));
        }
    }
    Bytes out(10, 0x5A);
    // The export only resizes the buffer: the ten bytes already there survive and the added ones
    // are zero. It reports success even so.
    EXPECT_TRUE(importer.SerialiseToBuffer(PriorLibrary()->GetLibrary(), out));
    EXPECT_EQ(out.size(), 97376u);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 10, [](UBYTE b) { return b == 0x5A; }));
    EXPECT_TRUE(std::all_of(out.begin() + 10, out.end(), [](UBYTE b) { return b == 0; }));
}
