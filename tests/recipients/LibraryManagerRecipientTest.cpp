// The library manager recipient in its slot of the real system: factory libraries, user slots from
// store and delete replies, catalogue replies, recall options and the library pull.
#include "LibraryManagerRecipient.h"
#include "FactoryPresets.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// Lays out bytes 0 and 1 as the destination, byte 2 as the parameter, bytes 3 to 6 as given and
// the payload from byte 7. The long-frame flag is set only when there is a payload, so a bare
// 7-byte message goes out as a short frame.
cCMNetMessage Message(UBYTE param, UBYTE b3, UBYTE b4, UBYTE b5, UBYTE b6, const Bytes& payload = {})
{
    Bytes bytes = {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, param, b3, b4, b5, b6};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return cCMNetMessage(bytes.data(), static_cast<uint32_t>(bytes.size()), MV_MT_PARAM, bytes.size() > 7);
}

// One 35-byte wire catalogue entry.
Bytes WireEntry(UBYTE valid, UBYTE type, UBYTE fxProgram, const char* name)
{
    // The filler stays in the 14 bytes after the name (3 + 18 + 14 = 35), so a recipient that
    // copied them would leave a visible 0xEE.
    Bytes entry(cLibraryManagerRecipient::kWireEntrySize, 0xEE);
    entry[0] = valid;
    entry[1] = type;
    entry[2] = fxProgram;
    // The name field is zeroed first because the copy below brings no terminator. Names of up to
    // 17 characters therefore stay terminated.
    std::memset(entry.data() + 3, 0, 18);
    std::memcpy(entry.data() + 3, name, std::strlen(name));
    return entry;
}

// Entry i starts at byte i * 35 and is named "Entry i", so a test can tell from a name whether the
// recipient split the payload at the right places.
Bytes Catalogue(std::size_t entries)
{
    Bytes payload;
    for (std::size_t i = 0; i < entries; ++i) {
        const Bytes entry = WireEntry(1, LIB_GATE, 0, ("Entry " + std::to_string(i)).c_str());
        payload.insert(payload.end(), entry.begin(), entry.end());
    }
    return payload;
}

// Reads up to the first zero byte, so the unit's name must be terminated.
std::string UnitName(const sNVFXPreset& unit)
{
    return reinterpret_cast<const char*>(unit.mName);
}

} // namespace

// Tests talk to the recipient in two ways: messages go through the system as they would in use,
// while results are read straight from the recipient or from the live record. Tests start offline
// unless they call GoOnline.
class LibraryManagerRecipientTest : public SystemFixture
{
protected:
    // The base set-up has to run first because it provides mSystem. If the recipient is missing,
    // the fatal check keeps the test body from running with a null pointer.
    void SetUp() override
    {
        SystemFixture::SetUp();
        mLibraries = dynamic_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
        ASSERT_NE(mLibraries, nullptr);
    }
    void Send(cCMNetMessage message) { mSystem->SendLocalMessage(message, nullptr); }
    // The responder flag must be set before the notification, which makes the recipient take up
    // the new mode. Online is the opposite of answering locally. The fatal check leaves only this
    // helper, so the calling test would carry on.
    void GoOnline(bool online)
    {
        mSystem->SetLocalResponder(!online);
        mSystem->NotifyConnectionMode();
        ASSERT_EQ(mLibraries->IsOnline(), online);
    }
    // Counts what destination 4 announces for a parameter.
    int Announced(UBYTE param, cCMNetMessage message)
    {
        // Registered only around the one send, so the result counts that message alone. It is
        // removed before returning because the system was given the address of this local.
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_LIBRARYMANAGER, param, 0);
        Send(message);
        mSystem->RemoveFromInformList(&watcher, DEST_LIBRARYMANAGER, param, 0);
        return watcher.mInformed;
    }
    // Returns the record itself, not a copy. A test that wants to compare before and after has to
    // take its own copy first.
    sNVData& Live() const { return mSystem->GetNVData()->mData; }

    // Borrowed from the system, which the recipient was looked up in; the fixture does not delete
    // it.
    cLibraryManagerRecipient* mLibraries = nullptr;
};

// Also fixes the index limits that callers rely on: one past the last library gives a null pointer
// (198 for effects, 512 for user slots), whereas an empty user slot inside the range gives an
// object that is not valid.
TEST_F(LibraryManagerRecipientTest, FactoryLibrariesAreReadyFromConstruction)
{
    ASSERT_EQ(mLibraries->GetFactoryProcessingLibraryCount(), 80u);
    ASSERT_EQ(mLibraries->GetFactoryFXLibraryCount(), 198u);
    const cLibrary* proc = mLibraries->GetFactoryProcessingLibrary(52);
    EXPECT_TRUE(proc->IsValid());
    EXPECT_EQ(proc->GetName(), "RMS - Vocal");
    EXPECT_EQ(proc->GetType(), LIB_COMP);
    const cLibrary* fx = mLibraries->GetFactoryFXLibrary(22);
    EXPECT_TRUE(fx->IsValid());
    EXPECT_EQ(fx->GetType(), LIB_FX);
    EXPECT_EQ(UnitName(fx->GetLibrary().mData.mFX), "Empty Rack");
    EXPECT_EQ(mLibraries->GetFactoryFXLibrary(198), nullptr);
    EXPECT_EQ(mLibraries->GetProcessingCatalogue().size(), 80u);
    for (std::size_t slot : {0, 511})
        EXPECT_FALSE(mLibraries->GetUserLibrary(slot)->IsValid());
    EXPECT_EQ(mLibraries->GetUserLibrary(512), nullptr);
}

// The slot number is split over bytes 5 and 6, low byte first: 44 + 1 * 256 = 300. Byte 4 tells
// success. Online, the reply carries only a 35-byte catalogue entry, so the slot gets its header
// fields and the program type but no image.
TEST_F(LibraryManagerRecipientTest, OnlineStoreReplyWritesOnlyTheCatalogueFields)
{
    GoOnline(true);
    cLibrary* slot = mLibraries->GetUserLibrary(300);
    // Planted so that the check after the reply can tell a cleared byte from one left over. It
    // must end as 0, neither this value nor the wire filler 0xEE.
    slot->GetLibrary().mHeader.mBytes[40] = 0x77; // among the 14 bytes after the name
    const Bytes entry = WireEntry(1, LIB_FX, 42, "Big Room Verb");
    EXPECT_EQ(Announced(31, Message(31, 0, 1, 44, 1, entry)), 1);
    EXPECT_TRUE(slot->IsValid());
    EXPECT_EQ(slot->GetType(), LIB_FX);
    EXPECT_EQ(slot->GetName(), "Big Room Verb");
    EXPECT_EQ(slot->GetLibrary().mData.mFX.mProgType, 42);
    EXPECT_EQ(slot->GetLibrary().mHeader.mBytes[40], 0);
    const UBYTE blank[LibImage::kImageSize] = {};
    EXPECT_EQ(std::memcmp(slot->GetImage(), blank, sizeof blank), 0); // no image read

    // A failure and a slot beyond 511 change nothing but are announced.
    EXPECT_EQ(Announced(31, Message(31, 0, 0, 45, 1, WireEntry(1, LIB_GATE, 0, "X"))), 1);
    EXPECT_FALSE(mLibraries->GetUserLibrary(301)->IsValid());
    // Bytes 0 and 2 make slot 0 + 2 * 256 = 512, one past the last.
    EXPECT_EQ(Announced(31, Message(31, 0, 1, 0, 2, WireEntry(1, LIB_GATE, 0, "X"))), 1);

    LogCapture log;
    // 7 header bytes plus 20 make 27, short of the 42 that a full entry needs. The slot stays
    // empty and the reply is logged, yet it is still announced.
    EXPECT_EQ(Announced(31, Message(31, 0, 1, 46, 1, Bytes(20, 1))), 1);
    EXPECT_FALSE(mLibraries->GetUserLibrary(302)->IsValid());
    EXPECT_TRUE(log.Contains("cLibraryManagerRecipient::EntrypointMessage store reply too short:27"));
}

// Offline, the reply carries the library itself, so the slot must receive the effect data as well
// as the name. Byte 3 names the effects unit that was stored, which takes the library's name in
// the live record.
TEST_F(LibraryManagerRecipientTest, OfflineStoreReplyReadsTheLibraryItCarriesAndRenamesItsFXUnit)
{
    sLibrary record{};
    record.mHeader.mFields.mType = LIB_FX;
    std::strcpy(record.mHeader.mFields.mName, "My Plate");
    record.mData.mFX = GetFactoryFXPreset(53)->mFX;

    struct Case {
        UBYTE unit;
        std::size_t slot;
        bool renamed;
    };
    // Unit 3 exists and is renamed. Unit 16 is one past the last, so the library is still stored
    // but no unit name may change.
    for (const Case& c : {Case{3, 7, true}, Case{16, 8, false}}) {
        Bytes payload(LibImage::kMessageImageBytes);
        cLibrary::SerialiseToPayload(record, payload.data(), payload.size());
        // Taken before the send, because the reply may rename this unit in the live record.
        const std::string before = UnitName(Live().mFXUnits[3]);
        Send(Message(31, c.unit, 1, UBYTE(c.slot), 0, payload));
        const cLibrary* slot = mLibraries->GetUserLibrary(c.slot);
        ASSERT_TRUE(slot->IsValid()) << slot->GetErrorText();
        EXPECT_EQ(slot->GetName(), "My Plate");
        EXPECT_EQ(std::memcmp(&slot->GetLibrary().mData.mFX, &record.mData.mFX, sizeof(sNVFXPreset)), 0);
        cLibrary rebuilt(slot->GetImage(), false); // the slot's image was rebuilt with its checksum
        EXPECT_TRUE(rebuilt.IsValid());
        EXPECT_EQ(UnitName(Live().mFXUnits[3]), c.renamed ? "My Plate" : before) << int(c.unit);
    }
}

// Byte 4 decides: 0 reports failure and keeps slot 300, while 0xFF counts as success and clears
// it. SetValid stands in for a stored library, since only the flag matters here.
TEST_F(LibraryManagerRecipientTest, DeleteReplyClearsASlotOnSuccess)
{
    mLibraries->GetUserLibrary(300)->SetValid(true);
    Send(Message(30, 0, 0, 44, 1));
    EXPECT_TRUE(mLibraries->GetUserLibrary(300)->IsValid());
    EXPECT_EQ(Announced(30, Message(30, 0, 0xFF, 44, 1)), 1);
    EXPECT_FALSE(mLibraries->GetUserLibrary(300)->IsValid());
}

// Each option owns one bit of the low half of mField, and the high half must survive. Starting at
// 0xF0, option 34 gives 0xF2 when switched on and 0xF0 again when switched off, which also leaves
// a clean start for the next option.
TEST_F(LibraryManagerRecipientTest, RecallOptionsLiveInTheRecordAndReadBack)
{
    const std::pair<UBYTE, UBYTE> options[] = {{32, 0x1}, {34, 0x2}, {35, 0x4}, {36, 0x8}};
    Live().mLibraryState.mField = 0xF0;
    for (auto [param, bit] : options) {
        Send(Message(param, 3, 0, 0, 0)); // bit 0 of byte 3
        EXPECT_EQ(Live().mLibraryState.mField & 0x0F, bit) << int(param);
        EXPECT_EQ(mLibraries->GetNVValueForParam(0, 0, param, nullptr), 1u);
        // The value 2 has bit 0 clear and bit 1 set, so the option goes off only if the other bits
        // of byte 3 are ignored.
        EXPECT_EQ(Announced(param, Message(param, 2, 0, 0, 0)), 1);
        EXPECT_EQ(Live().mLibraryState.mField, 0xF0) << int(param);
    }
    LogCapture log;
    EXPECT_EQ(mLibraries->GetNVValueForParam(0, 0, 33, nullptr), 0u);
    EXPECT_TRUE(log.Contains("GetNVValueForParam Unhandled Param:33"));

    const void* name = nullptr;
    EXPECT_EQ(mLibraries->GetNVValueForParam(15, 0, 31, &name), 1u);
    // Compares addresses, not text: the caller gets a pointer into the live record, so a later
    // rename shows through it. Unit 15 is the last one, and 16 reads as 0.
    EXPECT_EQ(name, Live().mFXUnits[15].mName);
    EXPECT_EQ(mLibraries->GetNVValueForParam(16, 0, 31, &name), 0u);
}

// Separates two groups that both leave the record unchanged. The first is not announced at all;
// the second is announced without storing anything, including 33, which cannot be read back
// either.
TEST_F(LibraryManagerRecipientTest, UnknownParametersAreNeitherStoredNorAnnounced)
{
    const auto before = std::make_unique<sNVData>(Live());
    for (UBYTE param : {23, 37, 39, 41, 42 + 1})
        EXPECT_EQ(Announced(param, Message(param, 1, 1, 1, 0)), 0) << int(param);
    for (UBYTE param : {24, 25, 26, 27, 28, 29, 33})
        EXPECT_EQ(Announced(param, Message(param, 1, 1, 1, 0)), 1) << int(param);
    // Compares the entire record after both loops, so a stray write by any of these messages would
    // show.
    EXPECT_EQ(std::memcmp(before.get(), &Live(), sizeof(sNVData)), 0);
}

TEST_F(LibraryManagerRecipientTest, UserCatalogueNeedsAllItsEntries)
{
    GoOnline(true);
    // 512 * 35 - 1 = 17,919 bytes, one short of a full catalogue. All are 1, so entry 0 would read
    // as valid if the recipient took the part that arrived; it must refuse the whole catalogue,
    // though it still announces it.
    const Bytes almost(cLibraryManagerRecipient::kUserSlots * 35 - 1, 1); // 17,926 bytes with the header
    LogCapture log;
    EXPECT_EQ(Announced(38, Message(38, 0, 0, 0, 0, almost)), 1);
    EXPECT_EQ(mLibraries->GetUserCatalogueEntry(0).mValid, 0);
    EXPECT_TRUE(log.Contains("cLibraryManagerRecipient::EntrypointMessage library catalogue too short:17926"));

    Bytes full = Catalogue(cLibraryManagerRecipient::kUserSlots);
    // The first byte of an entry is its valid flag, so this empties slot 511 and leaves its name
    // and type in place.
    full[511 * 35] = 0; // the last slot is empty
    Send(Message(38, 0, 0, 0, 0, full));
    EXPECT_EQ(mLibraries->GetUserCatalogueEntry(0).mValid, 1);
    EXPECT_EQ(std::string(mLibraries->GetUserCatalogueEntry(510).mName), "Entry 510");
    EXPECT_EQ(mLibraries->GetUserCatalogueEntry(510).mType, LIB_GATE);
    EXPECT_TRUE(mLibraries->GetUserLibrary(510)->IsValid()); // online: the slots follow
    EXPECT_EQ(mLibraries->GetUserLibrary(510)->GetName(), "Entry 510");
    EXPECT_FALSE(mLibraries->GetUserLibrary(511)->IsValid());
}

// A catalogue replaces the state of all slots, so one that a blank entry describes must end up
// like a newly built cLibrary, whether or not it held something before.
TEST_F(LibraryManagerRecipientTest, BlankCatalogueEntriesEmptyUsedSlotsAndLeaveUntouchedOnesEmpty)
{
    GoOnline(true);
    const Bytes blank(cLibraryManagerRecipient::kUserSlots * 35, 0);
    Bytes one = blank;
    const Bytes entry = WireEntry(1, LIB_GATE, 0, "Used");
    // Entry 3 starts at byte 3 * 35 = 105; the entries around it stay blank.
    std::copy(entry.begin(), entry.end(), one.begin() + 3 * 35);
    Send(Message(38, 0, 0, 0, 0, one));
    ASSERT_TRUE(mLibraries->GetUserLibrary(3)->IsValid());

    Send(Message(38, 0, 0, 0, 0, blank)); // slot 4 has never been asked for until below
    const cLibrary empty;
    for (const std::size_t slot : {std::size_t(3), std::size_t(4)}) {
        SCOPED_TRACE(slot);
        const cLibrary* library = mLibraries->GetUserLibrary(slot);
        EXPECT_FALSE(library->IsValid());
        EXPECT_EQ(library->GetType(), empty.GetType());
        EXPECT_EQ(library->GetName(), "");
    }
}

// These catalogues have no required size, unlike the user one. Three entries and 34 spare bytes
// make 139, and 139 / 35 gives 3. The rows with no entries send only the 34 bytes and must empty
// both the catalogue and the library count.
TEST_F(LibraryManagerRecipientTest, FactoryCataloguesTakeTheirCountFromTheLength)
{
    struct Case {
        UBYTE param;
        std::size_t entries;
    };
    for (const Case& c : {Case{40, 3}, Case{42, 5}, Case{40, 0}, Case{42, 0}}) {
        Bytes payload = Catalogue(c.entries);
        payload.resize(payload.size() + 34, 0); // a partial entry does not count
        Send(Message(c.param, 0, 0, 0, 0, payload));
        const bool proc = c.param == 40;
        EXPECT_EQ((proc ? mLibraries->GetProcessingCatalogue() : mLibraries->GetFXCatalogue()).size(), c.entries);
        EXPECT_EQ(proc ? mLibraries->GetFactoryProcessingLibraryCount() : mLibraries->GetFactoryFXLibraryCount(),
                  c.entries);
    }
    // Shrinks the libraries to 2 so that the reset below has something to restore. It brings back
    // all 80 libraries but does not touch the catalogue that was received.
    Send(Message(40, 0, 0, 0, 0, Catalogue(2)));
    mLibraries->InitOfflineFactoryPresets();
    EXPECT_EQ(mLibraries->GetFactoryProcessingLibraryCount(), 80u);
    EXPECT_EQ(std::string(mLibraries->GetProcessingCatalogue()[1].mName), "Entry 1"); // kept
    EXPECT_EQ(mLibraries->GetFactoryProcessingLibrary(79)->GetName(), "I/O Port");
}

// Online, a catalogue entry also reaches the factory library at the same index: its name and its
// program type are overwritten.
TEST_F(LibraryManagerRecipientTest, OnlineFactoryCatalogueRewritesTheLibraryHeaders)
{
    GoOnline(true);
    Send(Message(42, 0, 0, 0, 0, WireEntry(1, LIB_FX, 28, "Console Hall")));
    const cLibrary* fx = mLibraries->GetFactoryFXLibrary(0);
    EXPECT_EQ(fx->GetName(), "Console Hall");
    EXPECT_EQ(fx->GetLibrary().mData.mFX.mProgType, 28);
}

// Each damaged image differs from the good one in a single byte, so each refusal has one cause.
// The checksum test can be switched off by the caller, but an unknown type is refused even then.
TEST_F(LibraryManagerRecipientTest, PulledLibraryIsReadIntoItsSlotAndARefusedOneKeepsTheSlot)
{
    sLibrary record{};
    record.mHeader.mFields.mType = LIB_GEQ;
    std::strcpy(record.mHeader.mFields.mName, "Pulled");
    Bytes good(LibImage::kImageSize);
    cLibrary(record).CopyImage(good.data());

    Bytes badCRC = good;
    badCRC[600] ^= 1;
    Bytes wrongVersion = good;
    wrongVersion[12] = 3;
    Bytes unknownType = good;
    unknownType[16] = NUMBER_OF_LIB_TYPES;
    struct Case {
        const char* what;
        // A reference, so the row uses the buffer declared above. Its address matters because the
        // refusal text in the log contains it.
        const Bytes& image;
        bool testCRC;
        bool stored;
    };
    const Case cases[] = {
        {"bad checksum", badCRC, true, false},      {"bad checksum, test off", badCRC, false, true},
        {"wrong version", wrongVersion, true, false}, {"unknown type", unknownType, false, false},
        {"good", good, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the good library back before each case, so that a refused image can be shown to
        // leave slot 511 valid and byte for byte unchanged. The log capture starts after this
        // call.
        ASSERT_TRUE(mLibraries->CopyUserLibraryFromBuffer(good.data(), 511, true));
        LogCapture log;
        EXPECT_EQ(mLibraries->CopyUserLibraryFromBuffer(c.image.data(), 511, c.testCRC), c.stored);
        const cLibrary* slot = mLibraries->GetUserLibrary(511);
        EXPECT_TRUE(slot->IsValid());
        EXPECT_EQ(slot->GetName(), "Pulled");
        const Bytes& kept = c.stored ? c.image : good;
        EXPECT_EQ(std::memcmp(slot->GetImage(), kept.data(), kept.size()), 0);
        // A refusal leaves its reason on the slot although the library in it is still usable, and
        // a successful copy leaves none. Error text therefore does not mean that the slot is
        // empty.
        EXPECT_EQ(slot->GetErrorText().empty(), c.stored);
        if (!c.stored) {
            EXPECT_EQ(log.Count(QString("CopyAndReturnUserLibraryFromBuffer(%1,511) refused, the slot is kept: %2")
                                    .arg(QString::asprintf("%p", static_cast<const void*>(c.image.data())),
                                         QString::fromStdString(slot->GetErrorText()))),
                      1);
        }
    }
    // The returning variant gives the slot itself on success and a null pointer both for a refused
    // image and for an index past 511.
    EXPECT_EQ(mLibraries->CopyAndReturnUserLibraryFromBuffer(good.data(), 4, true), mLibraries->GetUserLibrary(4));
    EXPECT_EQ(mLibraries->CopyAndReturnUserLibraryFromBuffer(badCRC.data(), 4, true), nullptr);

    LogCapture log;
    EXPECT_EQ(mLibraries->CopyAndReturnUserLibraryFromBuffer(good.data(), 512, true), nullptr);
    EXPECT_FALSE(mLibraries->CopyUserLibraryFromBuffer(good.data(), 600, true));
    EXPECT_EQ(log.Count(QString("CopyAndReturnUserLibraryFromBuffer(%1,512) No library at index:512")
                            .arg(QString::asprintf("%p", static_cast<const void*>(good.data())))),
              1);
}

// The length needed depends on the type: an effects library needs its header and effect data, 684
// bytes. With 683 the slot must keep "First" in its fields and in its image, with no trace of
// "Second".
TEST_F(LibraryManagerRecipientTest, OfflineStoreReplyTooShortForItsTypeKeepsTheSlot)
{
    sLibrary record{};
    record.mHeader.mFields.mType = LIB_FX;
    std::strcpy(record.mHeader.mFields.mName, "First");
    Bytes payload(LibImage::kMessageImageBytes);
    cLibrary::SerialiseToPayload(record, payload.data(), payload.size());
    // Unit 16 does not exist, so these replies rename no effects unit and only slot 9 is involved.
    Send(Message(31, 16, 1, 9, 0, payload));
    const cLibrary* slot = mLibraries->GetUserLibrary(9);
    ASSERT_TRUE(slot->IsValid());
    // A copy of the bytes, since comparing the slot's own image with itself later would prove
    // nothing.
    const Bytes image(slot->GetImage(), slot->GetImage() + LibImage::kImageSize);

    std::strcpy(record.mHeader.mFields.mName, "Second");
    cLibrary::SerialiseToPayload(record, payload.data(), payload.size());
    payload.resize(LibImage::kDataOffset + LibImage::kFXDataSize - 1);
    LogCapture log;
    Send(Message(31, 16, 1, 9, 0, payload));
    EXPECT_TRUE(slot->IsValid());
    EXPECT_EQ(slot->GetName(), "First");
    EXPECT_EQ(std::memcmp(slot->GetImage(), image.data(), image.size()), 0);
    EXPECT_TRUE(log.Contains("cLibrary::DeserialiseFromPayload library message too short:683, expected 684"));
}

// The recipient is online only when it is neither local nor syncing; either flag alone takes it
// offline.
TEST_F(LibraryManagerRecipientTest, ConnectionModeAndFilterMask)
{
    const std::tuple<bool, bool, bool> modes[] = {
        {false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (auto [local, sync, online] : modes) {
        mLibraries->SetConnectionMode(local, sync);
        EXPECT_EQ(mLibraries->IsOnline(), online);
    }

    UBYTE mask[32] = {};
    mLibraries->FillFilterMask(mask, sizeof mask, true);
    UBYTE expected[32] = {};
    // Bit n of byte b stands for parameter b * 8 + n. 0x40 in byte 4 is 38, and 0x05 in byte 5 is
    // 40 and 42, the three catalogue parameters.
    expected[4] = 0x40;
    expected[5] = 0x05;
    EXPECT_EQ(std::memcmp(mask, expected, sizeof mask), 0);
    // The same buffer is used again, and its byte 0 was 0 after the first call, so the 0xFF must
    // have been written by this one.
    mLibraries->FillFilterMask(mask, sizeof mask, false);
    EXPECT_EQ(mask[0], 0xFF);
}
