// Library image: round trips of every type, checksums, header fields, refusals and the message forms.
#include "Library.h"
#include "ChannelImage.h"
#include "LogCapture.h"
#include "StateImageFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// Checksum by zlib itself, so the expected value doesn't come from the code under test. The range
// is half open: start 512 and end 2044 cover bytes 512 to 2043, which leaves out the stored
// checksum word at 2044.
std::uint32_t ZlibCRC(const Bytes& image, std::size_t start, std::size_t end)
{
    return static_cast<std::uint32_t>(crc32(0L, image.data() + start, static_cast<uInt>(end - start)));
}

using StateFixtures::PutWord;
using StateFixtures::Word;

// Distinct non-zero bytes, so a dropped or misplaced field shows.
void FillPattern(UBYTE* bytes, std::size_t size, unsigned seed)
{
    // Results lie between 1 and 251, so a zero in a record means a byte nobody wrote. With seed 0
    // the first two bytes are 12 and 49. The sequence repeats after 251 bytes, and another seed
    // shifts it.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<UBYTE>((i * 37 + 11 + seed * 13) % 251 + 1);
}

// A record as reading a patterned data part of the type gives it.
std::unique_ptr<sLibrary> PatternLibrary(eLibraryType type, unsigned seed = 0)
{
    // The record is zeroed first because the tests compare the whole uLibrary with memcmp: padding
    // and the part of the union that the type doesn't use must hold known bytes. The data then
    // goes through DeserialiseData rather than straight into the structure, so it holds what a
    // real read of that type would leave there. The header is filled in by hand, since
    // DeserialiseData gets just the data part.
    auto record = std::make_unique<sLibrary>();
    std::memset(record.get(), 0, sizeof(sLibrary));
    UBYTE data[sizeof(uLibrary)];
    FillPattern(data, sizeof data, seed);
    cLibrary::DeserialiseData(data, &record->mData, type);
    auto& fields = record->mHeader.mFields;
    fields.mType = type;
    fields.mWord8 = 10;
    std::strcpy(fields.mName, "Preset Name");
    return record;
}

// Goes through a temporary cLibrary built from the record, so the image carries the header,
// version bytes and checksum that the class writes itself. CopyImage needs a buffer of kImageSize
// bytes.
Bytes ImageOf(const sLibrary& record)
{
    Bytes image(LibImage::kImageSize);
    cLibrary(record).CopyImage(image.data());
    return image;
}

// The channel is value-initialised before reading, so a member that DeserialiseChannel leaves
// alone has the same value for both seeds and can't pass for copied data.
sNVChannel LibraryPatternChannel(unsigned seed)
{
    sNVChannel channel{};
    UBYTE image[NVImage::kChannelSize];
    FillPattern(image, sizeof image, seed);
    DeserialiseChannel(image, channel);
    return channel;
}

// Compares raw memory, padding and unserialised members included. That works here because the
// channels compared start as copies of the same object.
bool SameChannel(const sNVChannel& a, const sNVChannel& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Takes each type from record to image and back. The type number is also the pattern seed, so the
// data of two types differ and a mix-up between them shows.
TEST(LibraryTest, EveryTypeRoundTripsThroughItsImage)
{
    for (std::uint32_t type = LIB_INPUTCHANNEL; type <= LIB_INPUTPATCH; ++type) {
        const auto record = PatternLibrary(static_cast<eLibraryType>(type), type);
        const Bytes image = ImageOf(*record);
        EXPECT_EQ(image[0], 0xA1) << type;
        EXPECT_EQ(Word(image, 8), 10u) << type;
        // Version bytes 12 to 15. Byte 12 is the major version that decides how an image is read:
        // 2 is the current layout, 1 the earlier one, and 0 or 3 is refused.
        EXPECT_EQ(Bytes(image.begin() + 12, image.begin() + 16), (Bytes{2, 0, 3, 1})) << type;
        EXPECT_EQ(image[16], type);
        EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + 20), "Preset Name");
        // The checksum word at 2044 covers the data part alone, bytes 512 to 2043. Type and name
        // at 16 and 20 lie before it.
        EXPECT_EQ(Word(image, 2044), ZlibCRC(image, 512, 2044)) << type;

        cLibrary read(image.data(), true);
        ASSERT_TRUE(read.IsValid()) << type << " " << read.GetErrorText();
        EXPECT_EQ(read.GetType(), type);
        EXPECT_EQ(read.GetName(), "Preset Name");
        EXPECT_EQ(read.GetLibrary().mHeader.mFields.mWord8, 10u);
        // Compares the full union, not just the part this type uses, so the reading side must
        // leave the unused rest zero as PatternLibrary does.
        EXPECT_EQ(std::memcmp(&read.GetLibrary().mData, &record->mData, sizeof(uLibrary)), 0) << type;
        Bytes kept(LibImage::kImageSize);
        read.CopyImage(kept.data());
        EXPECT_EQ(kept, image) << type;
    }
}

TEST(LibraryTest, HeaderLiesOutsideTheChecksumAndTheTestCanBeSkipped)
{
    Bytes image = ImageOf(*PatternLibrary(LIB_GATE));
    // Name and type are changed in place and the checksum word is left as it was. With the type
    // byte now LIB_COMP, the gate data is read as a compressor library.
    image[20] = 'X';      // name
    image[16] = LIB_COMP; // type
    cLibrary edited(image.data(), false);
    EXPECT_TRUE(edited.IsValid());
    EXPECT_EQ(edited.GetName()[0], 'X');
    EXPECT_EQ(edited.GetType(), LIB_COMP);

    // Byte 600 lies inside the checksummed range 512 to 2043, so the stored word no longer
    // matches. The image is accepted because the second argument turns the test off.
    image[600] ^= 0xFF; // data
    cLibrary unchecked;
    unchecked.Deserialise(image.data(), false);
    EXPECT_TRUE(unchecked.IsValid());
}

TEST(LibraryTest, ARefusedImageLeavesThePreviousLibraryAndImageInEveryReadForm)
{
    // Bit values, so that a case can name several refusing forms with one OR; 0 in refusedBy means
    // that all three accept the image.
    enum Form : unsigned { WHOLE = 1, KEEP = 2, MESSAGE = 4 };
    // Makes a damage function that sets the type byte at 16 and leaves a matching checksum, so the
    // unknown type is the sole ground for refusal.
    const auto withType = [](UBYTE type) {
        return [type](Bytes& image) {
            image[16] = type;
            PutWord(image, 2044, ZlibCRC(image, 512, 2044));
        };
    };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        // Used by the message form alone; the other two read a full image and ignore it.
        std::size_t length; // of the message form
        unsigned refusedBy;
        const char* error;
    };
    // The bad checksum is refused by the two whole-image forms but accepted as a message, while
    // version and type are tested in all three. The short message case has an undamaged image: the
    // record is an FX library, and its length is one byte less than header and FX data need, 683
    // instead of 684.
    const Case cases[] = {
        {"good", [](Bytes&) {}, LibImage::kMessageImageBytes, 0, ""},
        {"bad checksum", [](Bytes& image) { PutWord(image, 2044, 0xABCD); }, LibImage::kMessageImageBytes,
         WHOLE | KEEP, "Library contains invalid checksum: 0xabcd"},
        {"major version 3", [](Bytes& image) { image[12] = 3; }, LibImage::kMessageImageBytes, WHOLE | KEEP | MESSAGE,
         "Unsupported library version: 3.0.3.1"},
        {"major version 0", [](Bytes& image) { image[12] = 0; }, LibImage::kMessageImageBytes, WHOLE | KEEP | MESSAGE,
         "Unsupported library version: 0.0.3.1"},
        {"type 11", withType(NUMBER_OF_LIB_TYPES), LibImage::kMessageImageBytes, WHOLE | KEEP | MESSAGE,
         "Unknown library type: 11"},
        {"type 200", withType(200), LibImage::kMessageImageBytes, WHOLE | KEEP | MESSAGE, "Unknown library type: 200"},
        {"short message form", [](Bytes&) {}, LibImage::kDataOffset + LibImage::kFXDataSize - 1, MESSAGE,
         "Library message too short: 683 bytes"},
    };
    // Differs from the FX image under test in both type and seed, so any part of the new image
    // that leaks into the library after a refusal shows.
    const auto previous = PatternLibrary(LIB_GEQ, 9);
    const Bytes previousImage = ImageOf(*previous);
    for (const Case& c : cases) {
        Bytes image = ImageOf(*PatternLibrary(LIB_FX, 3));
        c.damage(image);
        for (Form form : {WHOLE, KEEP, MESSAGE}) {
            SCOPED_TRACE(std::string(c.what) + " form " + std::to_string(form));
            cLibrary library;
            // Each form starts from a new library primed through the keep-image read, so that both
            // the decoded record and the kept image are known beforehand.
            ASSERT_TRUE(cLibrary::DeserialiseKeepImage(library, previousImage.data(), true));
            const sLibrary before = library.GetLibrary();
            // Opened after the priming read, so the count of one message further down belongs to
            // the refused read.
            LogCapture log;
            bool accepted = false;
            if (form == WHOLE)
                accepted = library.Deserialise(image.data(), true);
            else if (form == KEEP)
                accepted = cLibrary::DeserialiseKeepImage(library, image.data(), true);
            else
                accepted = library.DeserialiseFromPayload(image.data(), c.length);
            const bool refused = (c.refusedBy & form) != 0;
            EXPECT_EQ(accepted, !refused);
            EXPECT_TRUE(library.IsValid());
            Bytes kept(LibImage::kImageSize);
            library.CopyImage(kept.data());
            if (!refused) {
                EXPECT_EQ(library.GetType(), LIB_FX);
                // Decoded library and kept image are separate state. Deserialise and
                // DeserialiseFromPayload replace the library but leave the previous image in
                // place; DeserialiseKeepImage replaces both.
                EXPECT_EQ(kept, form == KEEP ? image : previousImage);
                EXPECT_TRUE(library.GetErrorText().empty());
                continue;
            }
            // After a refusal the library stays valid with its old content, and the error text is
            // the sign of what went wrong. A caller who looks at IsValid alone can't tell that the
            // read failed.
            EXPECT_EQ(std::memcmp(&library.GetLibrary(), &before, sizeof(sLibrary)), 0);
            EXPECT_EQ(kept, previousImage);
            EXPECT_EQ(library.GetErrorText(), c.error);
            EXPECT_EQ(log.Texts().size(), 1) << log.Texts().join('\n').toStdString();
        }
    }
}

// The earlier layout has major version 1 in byte 12, the type at 20 instead of 16, the name at 368
// and the checksum at 508 over bytes 20 to 507. The word must be written last, once the bytes it
// covers are set.
TEST(LibraryTest, EarlierImagesAreRecognisedByTheirVersionByteAndChecksummedOverTheirOwnRange)
{
    Bytes image(LibImage::kImageSize, 0);
    image[12] = 1;
    image[20] = LIB_GATE;
    std::strcpy(reinterpret_cast<char*>(image.data() + 368), "Old Gate Preset Name");
    PutWord(image, 508, ZlibCRC(image, 20, 508));

    cLibrary library;
    library.Deserialise(image.data(), true);
    EXPECT_EQ(library.GetType(), LIB_GATE);
    EXPECT_EQ(library.GetName(), "Old Gate Preset Na"); // 18 characters
    // rfind with position 0 is a prefix test: it gives 0 if the text starts with the phrase and
    // npos if it doesn't.
    EXPECT_EQ(library.GetErrorText().rfind("Library contains invalid checksum", 0), std::string::npos);

    // Byte 100 lies within 20 to 507, so flipping one bit there is enough to break the match with
    // the word at 508.
    image[100] ^= 1;
    library.Deserialise(image.data(), true);
    EXPECT_EQ(library.GetErrorText().rfind("Library contains invalid checksum: 0x", 0), 0u);
}

TEST(LibraryTest, EarlierImagesGoToTheEarlierConverter)
{
    // No data reader throws, so the converter-failure text ("Library Type:<type> <reason>") cannot be
    // provoked from an image; an earlier compressor library is converted.
    Bytes image(LibImage::kImageSize, 0);
    image[12] = 1;
    image[20] = LIB_COMP;
    // The offsets add up to byte 329 of the earlier image. The value must arrive in mComp.mType of
    // the current record, which shows that the converter moved it across the two layouts.
    image[24 + 4 + 244 + 57] = 3; // compressor type of the channel
    LogCapture log;
    cLibrary library;
    // The checksum test is off because the word at 508 was left at zero.
    library.Deserialise(image.data(), false);
    EXPECT_TRUE(library.IsValid());
    EXPECT_EQ(library.GetErrorText(), "");
    EXPECT_EQ(library.GetLibrary().mData.mChannel.mChannel.mComp.mType, 3);
    EXPECT_EQ(log.Texts(), QStringList{});
}

// Type 11 equals NUMBER_OF_LIB_TYPES, one past the last valid type. Serialise still writes the
// header and zeroes the data part, and logs the type. The buffer starts as 0x55, so zeros that
// were written can be told from bytes left alone.
TEST(LibraryTest, UnexpectedTypesWriteNoDataAndAreRefusedOnReading)
{
    auto record = PatternLibrary(LIB_INPUTCHANNEL);
    record->mHeader.mFields.mType = 11;
    Bytes out(LibImage::kImageSize, 0x55);
    LogCapture log;
    cLibrary::Serialise(record.get(), out.data());
    EXPECT_TRUE(log.Contains("SerialiseData Unexpected LibType (11)"));
    EXPECT_EQ(out[16], 11);
    EXPECT_STREQ(reinterpret_cast<const char*>(out.data() + 20), "Preset Name");
    for (std::size_t i = 512; i < LibImage::kSerialisedEnd; ++i)
        ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[LibImage::kSerialisedEnd], 0x55); // nothing written beyond the serialised part

    out[2044] = 0; // any checksum: read with the test off, and still refused for its type
    cLibrary read;
    // The library has no earlier content, so it stays invalid after the refusal.
    EXPECT_FALSE(read.Deserialise(out.data(), false));
    EXPECT_FALSE(read.IsValid());
    EXPECT_TRUE(log.Contains("Deserialise Msg:Unknown library type: 11"));
}

TEST(LibraryTest, PreampEntryTravelsOnlyWithItsFlag)
{
    auto record = PatternLibrary(LIB_INPUTCHANNEL);
    record->mData.mChannel.mPreampFlag = 0;
    // The entry is filled although the flag is clear, so the four zero bytes at 512 show that the
    // flag decides, not the content.
    record->mData.mChannel.mPreampEntry = {0x1234, 5, 6};
    Bytes image = ImageOf(*record);
    EXPECT_EQ(Bytes(image.begin() + 512, image.begin() + 516), (Bytes{0, 0, 0, 0}));

    image[512] = 0xEE; // not read while the flag is clear
    cLibrary read;
    // A marker set before reading. It must survive the read, because with a clear flag the entry
    // in the record isn't overwritten by the 0xEE now in the image.
    read.GetLibrary().mData.mChannel.mPreampEntry = {0x4321, 1, 2};
    read.Deserialise(image.data(), false);
    EXPECT_EQ(read.GetLibrary().mData.mChannel.mPreampEntry.mGain, 0x4321);

    record->mData.mChannel.mPreampFlag = 1;
    image = ImageOf(*record);
    // Low byte first: the gain 0x1234 becomes 0x34, 0x12, followed by the two single bytes 5 and
    // 6. The flag itself lies 340 bytes into the data part.
    EXPECT_EQ(Bytes(image.begin() + 512, image.begin() + 516), (Bytes{0x34, 0x12, 5, 6}));
    EXPECT_EQ(image[512 + 340], 1);
}

// The expected channel is the live one with just the type's own block replaced from the stored
// one. Comparing the whole channel then catches both a field that wasn't copied and one that was
// copied too much.
TEST(LibraryTest, ProcessingLibraryCopiesExactlyItsBlock)
{
    const sNVChannel live = LibraryPatternChannel(1);
    const sNVChannel stored = LibraryPatternChannel(2);
    UBYTE storedImage[NVImage::kChannelSize];
    SerialiseChannel(stored, storedImage);

    struct Case {
        eLibraryType type;
        void (*expect)(sNVChannel& expected, const sNVChannel& stored);
    };
    const Case cases[] = {
        {LIB_PREAMPMODEL, [](sNVChannel& e, const sNVChannel& s) { e.mPreampModel = s.mPreampModel; }},
        {LIB_GATE, [](sNVChannel& e, const sNVChannel& s) { e.mGate = s.mGate; }},
        {LIB_PEQ,
         [](sNVChannel& e, const sNVChannel& s) {
             // A PEQ library brings the three high-pass fields along with the PEQ. The low-pass
             // fields of mFilters keep their live values.
             e.mFilters.mHPFFrequency = s.mFilters.mHPFFrequency;
             e.mFilters.mHPFByte = s.mFilters.mHPFByte;
             e.mFilters.mHPFIn = s.mFilters.mHPFIn;
             e.mPEQ = s.mPEQ;
         }},
        {LIB_GEQ, [](sNVChannel& e, const sNVChannel& s) { e.mGEQ = s.mGEQ; }},
        {LIB_COMP,
         [](sNVChannel& e, const sNVChannel& s) {
             std::memcpy(&e.mComp, &s.mComp, NVImage::kCompImageSize); // the last byte is never serialised
         }},
    };
    for (const Case& c : cases) {
        sNVChannel channel = live;
        sNVChannel expected = live;
        c.expect(expected, stored);
        cLibrary::DeserialiseProcessing(storedImage, &channel, c.type);
        EXPECT_TRUE(SameChannel(channel, expected)) << c.type;
    }

    sNVChannel channel = live;
    LogCapture log;
    // An FX library has no block in a channel, so the call logs its type number 8 and leaves the
    // channel as it was.
    cLibrary::DeserialiseProcessing(storedImage, &channel, LIB_FX);
    EXPECT_TRUE(SameChannel(channel, live));
    EXPECT_TRUE(log.Contains("Unexpected LibType (8)"));
}

TEST(LibraryTest, ChecksumOfANullImageIsRefused)
{
    LogCapture log;
    const uLibraryHeader header{};
    // 0xFFFFFFFF is the return value for a null image, together with a log entry.
    EXPECT_EQ(cLibrary::CalcLibraryCRC(nullptr, header), 0xFFFFFFFFu);
    EXPECT_TRUE(log.Contains("CalcLibraryCRC: pBuf is nullptr"));
}

TEST(LibraryTest, MessageFormCarriesWhatFitsAndIsReadWithoutChecksum)
{
    for (eLibraryType type : {LIB_MIXCHANNEL, LIB_FX, LIB_INPUTPATCH}) {
        const auto record = PatternLibrary(type, 5);
        // The image starts 7 bytes into the message. The 16 extra bytes of 0xCC behind the message
        // length are a guard that must be intact after writing.
        Bytes message(LibImage::kMessageLength + 16, 0xCC);
        cLibrary::SerialiseToPayload(*record, message.data() + 7, LibImage::kMessageImageBytes);
        for (std::size_t i = LibImage::kMessageLength; i < message.size(); ++i)
            ASSERT_EQ(message[i], 0xCC) << "written past the message at " << i;
        const Bytes image = ImageOf(*record);
        // The message form is the beginning of the full image, byte for byte, cut off at
        // kMessageImageBytes.
        EXPECT_TRUE(std::equal(image.begin(), image.begin() + LibImage::kMessageImageBytes, message.begin() + 7));

        cLibrary read;
        read.DeserialiseFromPayload(message.data() + 7, LibImage::kMessageImageBytes);
        EXPECT_TRUE(read.IsValid()) << read.GetErrorText();
        // Equality of the whole union shows that nothing of these three types' data lies beyond
        // the cut.
        EXPECT_EQ(std::memcmp(&read.GetLibrary().mData, &record->mData, sizeof(uLibrary)), 0) << type;
    }
}

TEST(LibraryTest, KeepImageKeepsTheRawBytesOfAnAcceptedImage)
{
    Bytes image = ImageOf(*PatternLibrary(LIB_GEQ));
    // A wrong checksum word. The first read refuses it and, as the library is new, its kept image
    // is still all zeros.
    PutWord(image, 2044, 1);
    cLibrary library;
    EXPECT_FALSE(cLibrary::DeserialiseKeepImage(library, image.data(), true));
    EXPECT_FALSE(library.IsValid());
    Bytes kept(LibImage::kImageSize);
    library.CopyImage(kept.data());
    EXPECT_EQ(kept, Bytes(LibImage::kImageSize, 0));

    EXPECT_TRUE(cLibrary::DeserialiseKeepImage(library, image.data(), false));
    library.CopyImage(kept.data());
    // The kept image still has the wrong word 1 at 2044. An image serialised again from the record
    // would carry a computed checksum instead.
    EXPECT_EQ(kept, image);
    library.SetValid(false);
    // ReloadImage reads the kept image again and makes the library valid. With the checksum test
    // it would refuse, since the word at 2044 is still 1.
    library.ReloadImage(); // the kept image without the checksum test
    EXPECT_TRUE(library.IsValid());
}
