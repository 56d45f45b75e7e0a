// Library files on real folders, the user slots of the real recipient behind the library manager's
// menus, the copies between the slots and the working folder, the FX library menus, and the console
// requests answered by the real offline library responder.
#include "LibraryManager.h"
#include "FXLibMenuItem.h"
#include "FileIO.h"
#include "FileSizeLimit.h"
#include "Library.h"
#include "LibraryFxModel.h"
#include "LibraryManagerRecipient.h"
#include "LogCapture.h"
#include "ParamDriver.h"
#include "QtLibraryManagerDriver.h"
#include "QtWorkingFSManager.h"
#include "SceneManagerFixture.h"

#include <QImage>
#include <QImageReader>
#include <QSignalSpy>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Builds a library from nothing but its arguments. The record is zeroed first, so unused bytes are
// the same in each call and images can be compared byte for byte. progType and fxName are used for
// LIB_FX alone and ignored for the other types.
cLibrary MakeLibrary(eLibraryType type, const char* name, UBYTE progType = 0, const char* fxName = "")
{
    sLibrary record;
    std::memset(&record, 0, sizeof record);
    record.mHeader.mFields.mType = type;
    std::strncpy(record.mHeader.mFields.mName, name, LibImage::kNameLength);
    if (type == LIB_FX) {
        record.mData.mFX.mProgType = progType;
        std::strncpy(reinterpret_cast<char*>(record.mData.mFX.mName), fxName, 18);
    }
    return cLibrary(record);
}

// Gives the library as the bytes of its file, 2048 of them. The buffer has its full size before
// the copy, as CopyImage writes through a bare pointer.
QByteArray ImageOf(const cLibrary& library)
{
    QByteArray image(qsizetype(LibImage::kImageSize), char(0));
    library.CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}

// Damages one byte and keeps the length, so a refusal comes from the checksum and not from the
// size. The XOR with a value other than zero is sure to change the byte. The argument is a copy,
// so the caller's image stays good; it has to be longer than 1000 bytes.
QByteArray BadCRC(QByteArray image)
{
    image[1000] = char(image[1000] ^ 0x5A);
    return image;
}

// A file that cannot be opened gives an empty array, so it looks the same as an empty file. The
// comparisons below are with non-empty content, where either one fails.
QByteArray ReadLibraryFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the button texts in row order, so a single comparison covers the names, their order and
// the row count.
QStringList Texts(const cMenuItemInterfaceModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->items()->count(); ++row)
        texts << model->ItemAt(row)->buttonText();
    return texts;
}

// Gives the number behind each row, in row order. It is the slot in the user lists, the file
// number in the working list and the index into the preset list in the factory lists.
QList<int> Values(const cMenuItemInterfaceModel* model)
{
    QList<int> values;
    for (int row = 0; row < model->items()->count(); ++row)
        values << model->ItemAt(row)->value();
    return values;
}

} // namespace

// Puts a library manager between the offline system's user slots and a temporary folder. Tests
// change slots or files directly, have the manager rebuild its lists, and then check the menus,
// the slots and the files against each other.
class LibraryManagerTest : public SceneManagerFixture
{
public:
    void SetUp() override
    {
        SceneManagerFixture::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mWorking = mDir.filePath(QStringLiteral("Work"));
        // Sets up the folder the manager accepts as a working folder. The tests write to its
        // KXP-LIB and remove its KXP-SCN without having made either of them.
        ASSERT_TRUE(cFileIO::CreateValidWorkingDirectory(mWorking));
        mLibFolder = mWorking + QStringLiteral("/KXP-LIB");
        // A plain folder beside the working folder, for loading, saving and listing by path, so
        // these do not touch the working list.
        mOther = mDir.filePath(QStringLiteral("Other"));
        ASSERT_TRUE(QDir().mkpath(mOther));
        // The recipient belongs to the system, so the pointer is borrowed. The cast is unchecked
        // and relies on DEST_LIBRARYMANAGER naming this recipient type.
        mRecipient = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
        // The lambda reads mWorking through the fixture, so the folder object must not outlive the
        // fixture.
        mFolder = std::make_unique<cQtWorkingFSManager>(
            nullptr, cQtWorkingFSManager::sSettingAccess{[this] { return mWorking; }, {}});
        mLibraries = std::make_unique<cLibraryManager>(mFolder.get());
    }
    void TearDown() override
    {
        // The manager was given a pointer to the folder object, so it goes first. Both are gone
        // before the base fixture's teardown runs.
        mLibraries.reset();
        mFolder.reset();
        SceneManagerFixture::TearDown();
    }

    // Writes the bytes as given, valid library or not. A failed assertion here leaves this
    // function and marks the test as failed, but the calling test runs on.
    void Write(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        ASSERT_EQ(cFileIO::SaveToFile(bytes, folder + QLatin1Char('/') + name), 0) << name.toStdString();
    }
    // Writes the same valid library under each number from first to last, both included: 0 and 511
    // give 512 files.
    void WriteNumbers(const QString& folder, int first, int last)
    {
        const QByteArray image = ImageOf(MakeLibrary(LIB_GATE, "G"));
        for (int number = first; number <= last; ++number)
            Write(folder, cLibraryManager::LibraryFileName(number), image);
    }
    // Puts a library straight into a recipient's slot, past the manager and its requests. A test
    // that reads the menus afterwards has to trigger their update itself, through a rebuild, a
    // reply slot or a copy.
    void SetSlot(int slot, const cLibrary& library)
    {
        QMutexLocker lock(&mSystem->DataLock());
        const QByteArray image = ImageOf(library);
        ASSERT_TRUE(mRecipient->CopyUserLibraryFromBuffer(reinterpret_cast<const UBYTE*>(image.constData()),
                                                          std::size_t(slot), true));
    }
    // Like the other slot readers, takes the data lock for the one read and lets it go on return.
    bool SlotValid(int slot)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return mRecipient->GetUserLibrary(std::size_t(slot))->IsValid();
    }
    // Returns the name by value, so the text can be compared after the lock is released and the
    // slot has changed.
    std::string SlotName(int slot)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return mRecipient->GetUserLibrary(std::size_t(slot))->GetName();
    }
    // Gives the slot's library in file form, for comparison with the bytes a copy or a save has
    // written.
    QByteArray SlotImage(int slot)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return ImageOf(*mRecipient->GetUserLibrary(std::size_t(slot)));
    }
    // Goes through all slots, so it also notices libraries that ended up where a test did not
    // look.
    int ValidSlots()
    {
        int count = 0;
        for (int slot = 0; slot < cLibraryManager::kUserSlots; ++slot)
            count += SlotValid(slot) ? 1 : 0;
        return count;
    }
    // Reads KXP-LIB again. Needed after a test has written files there itself, because rows are
    // addressed by their position in the list.
    void RebuildWorking() { mLibraries->RebuildStorageLibModelAtPath(mLibFolder); }
    cMenuModel* Working() const { return mLibraries->storageUserLibModel(); }
    cMenuModel* Local() const { return mLibraries->userLibModel(); }

    QTemporaryDir mDir;
    QString mWorking;
    QString mLibFolder;
    QString mOther;
    cLibraryManagerRecipient* mRecipient = nullptr;
    std::unique_ptr<cQtWorkingFSManager> mFolder;
    // Declared after mFolder, so that it is also destroyed first if the members are destroyed
    // without TearDown having reset them.
    std::unique_ptr<cLibraryManager> mLibraries;
};

// ---- library files ----

TEST_F(LibraryManagerTest, FileNamesTypeTextsAndTheFolderListing)
{
    EXPECT_EQ(cLibraryManager::LibraryFileName(7), QStringLiteral("LIB007.DAT"));
    EXPECT_EQ(cLibraryManager::LibraryFileName(511), QStringLiteral("LIB511.DAT"));
    // Indexed by type number. Types 1 to 10 have a text; 0 and 11, on either side of them, both
    // give "LIB_NULL".
    const char* texts[] = {"LIB_NULL", "IpCh", "MixCh", "PreMod", "Gate",    "PEQ",
                           "GEQ",      "Comp", "FX",    "User",   "IpPatch", "LIB_NULL"};
    for (int type = 0; type <= 11; ++type)
        EXPECT_EQ(mLibraries->substringForFileType(UBYTE(type)), QString::fromLatin1(texts[type])) << type;

    // The names probe the filter. Letter case does not matter and the three characters after LIB
    // need not be digits, but LIB12.DAT is one character short, SCENE001.DAT has another prefix
    // and LIB003.DAT is a folder.
    const QByteArray good = ImageOf(MakeLibrary(LIB_PEQ, "Vocal"));
    Write(mOther, "LIB002.DAT", good);
    Write(mOther, "lib004.dat", BadCRC(good));
    Write(mOther, "LIBabc.DAT", good.left(100));
    Write(mOther, "LIB12.DAT", good);
    Write(mOther, "SCENE001.DAT", good);
    ASSERT_TRUE(QDir().mkpath(mOther + "/LIB003.DAT"));
    // The names come back sorted with capitals first, which puts lib004.dat after LIBabc.DAT.
    EXPECT_EQ(cLibraryManager::LibraryFileNames(mOther), (QStringList{"LIB002.DAT", "LIBabc.DAT", "lib004.dat"}));

    LogCapture log;
    QList<cQtWorkingFSManager::sWorkingFSEntry> entries;
    // The filter looks at names and not at content, so the two damaged files are listed as well.
    // They are marked as not valid and each is logged once.
    cLibraryManager::GetLibDirsAndNames(mOther, entries, false);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QStringLiteral("Vocal"));
    EXPECT_EQ(entries[0].type, LIB_PEQ);
    EXPECT_TRUE(entries[0].valid);
    EXPECT_EQ(entries[1].fileName, QStringLiteral("LIBabc.DAT"));
    EXPECT_EQ(entries[1].type, 0);
    EXPECT_FALSE(entries[1].valid);
    EXPECT_FALSE(entries[2].valid);
    EXPECT_EQ(log.Count("Invalid library found at path:" + mOther + "/LIBabc.DAT"), 1);
    EXPECT_EQ(log.Count("Invalid library found at path:" + mOther + "/lib004.dat"), 1);
    EXPECT_EQ(cQtWorkingFSManager::FileNumberFromName("lib004.dat"), 4);
    // A name without digits gives number 0, the same as LIB000.DAT, so the number alone cannot
    // tell which file a row came from.
    EXPECT_EQ(cQtWorkingFSManager::FileNumberFromName("LIBabc.DAT"), 0);
}

// Looks for the lowest number from 0 to 511 that no listed file uses, and expects -1 when there is
// none.
TEST_F(LibraryManagerTest, FirstFreeNumberCountsEveryListedName)
{
    const struct {
        const char* what;
        // Takes the fixture as a parameter instead of capturing it, which lets the lambdas in the
        // table call its Write and WriteNumbers.
        std::function<void(LibraryManagerTest&, const QString&)> fill;
        int expected;
    } cases[] = {
        {"000, 001, 003", [](auto& t, const QString& f) { t.WriteNumbers(f, 0, 1), t.WriteNumbers(f, 3, 3); }, 2},
        {"empty", [](auto&, const QString&) {}, 0},
        {"000 to 511", [](auto& t, const QString& f) { t.WriteNumbers(f, 0, 511); }, -1},
        // The name order puts LIBx01.DAT last: number 1 is still in use.
        {"000 to 003 and LIBx01",
         [](auto& t, const QString& f) {
             // Numbers 0 to 3 are taken, and the extra name, sorted last, repeats number 1. A
             // search that went on from the last name would offer 2, which is in use; the right
             // answer is 4.
             t.WriteNumbers(f, 0, 3);
             t.Write(f, "LIBx01.DAT", "x");
         },
         4},
        {"000 to 511 and LIB600",
         [](auto& t, const QString& f) {
             // A file numbered 600 neither frees a number nor extends the range, so with 0 to 511
             // in use the answer stays -1.
             t.WriteNumbers(f, 0, 511);
             t.Write(f, "LIB600.DAT", "x");
         },
         -1},
        {"001, LIB600",
         [](auto& t, const QString& f) {
             // Number 600 has no part in the search. The gap at 0, below the lowest file, has to
             // be found.
             t.WriteNumbers(f, 1, 1);
             t.Write(f, "LIB600.DAT", "x");
         },
         0},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Each case gets a folder of its own, so the files of one case do not take numbers in the
        // next.
        const QString folder = mDir.filePath(QStringLiteral("free%1").arg(index++));
        ASSERT_TRUE(QDir().mkpath(folder));
        c.fill(*this, folder);
        EXPECT_EQ(cLibraryManager::FirstFreeLibraryNumber(folder), c.expected) << c.what;
    }
}

// A load replaces the whole set of slots: one without a usable file ends up empty, whatever it
// held before. Files that cannot be read as a library are counted.
TEST_F(LibraryManagerTest, LoadingReplacesEverySlotAndCountsTheFailures)
{
    // No file has number 40, so this library must be gone after the load.
    SetSlot(40, MakeLibrary(LIB_GATE, "Old"));
    const QByteArray good = ImageOf(MakeLibrary(LIB_PEQ, "Good"));
    Write(mOther, "LIB001.DAT", good);
    Write(mOther, "LIB002.DAT", BadCRC(good));
    Write(mOther, "LIB003.DAT", BadCRC(good));
    // This file and the next both carry number 12. The first in name order gets the slot, and the
    // one left out is not counted as a failure.
    Write(mOther, "LIB012.DAT", ImageOf(MakeLibrary(LIB_GATE, "First")));
    Write(mOther, "LIBx12.DAT", ImageOf(MakeLibrary(LIB_GATE, "Second")));
    // A good library whose number lies beyond the slots. It is passed over without being counted.
    Write(mOther, "LIB600.DAT", good);
    QSignalSpy counted(mLibraries.get(), &cLibraryManager::lastImportFailureCountChanged);

    mLibraries->LoadLibrariesFromPath(mOther, true);
    // The two failures are the damaged files 2 and 3.
    EXPECT_EQ(mLibraries->lastImportFailureCount(), 2);
    // The signal comes once for the whole load, not once per failed file.
    EXPECT_EQ(counted.count(), 1);
    EXPECT_TRUE(SlotValid(1));
    EXPECT_FALSE(SlotValid(2));
    EXPECT_FALSE(SlotValid(3));
    EXPECT_FALSE(SlotValid(40));
    EXPECT_EQ(SlotName(12), "First");
    // Of the six files, the ones for slots 1 and 12 remain.
    EXPECT_EQ(ValidSlots(), 2);
    // The gate library stands before the PEQ one because the list goes by type first, not by name
    // or slot.
    EXPECT_EQ(Texts(Local()), (QStringList{"First", "Good"}));

    // A clean folder resets the count; a short file (an image of the earlier 512-byte size among them)
    // is never handed to the parser and counts.
    const QString clean = mDir.filePath(QStringLiteral("clean"));
    ASSERT_TRUE(QDir().mkpath(clean));
    Write(clean, "LIB000.DAT", good);
    mLibraries->LoadLibrariesFromPath(clean, true);
    EXPECT_EQ(mLibraries->lastImportFailureCount(), 0);
    EXPECT_EQ(ValidSlots(), 1);
    // Both files are cut from a valid image, so it is their length that gets them refused. With
    // the good LIB000.DAT still in the folder, the count goes from 0 to 2.
    Write(clean, "LIB001.DAT", good.left(100));
    Write(clean, "LIB002.DAT", good.left(512));
    LogCapture log;
    mLibraries->LoadLibrariesFromPath(clean, true);
    EXPECT_EQ(mLibraries->lastImportFailureCount(), 2);
    EXPECT_FALSE(SlotValid(1));
    EXPECT_TRUE(log.Contains("InitLibraryFromPath Cannot read library file:" + clean + "/LIB001.DAT"));

    // With false as the second argument the slots are emptied and nothing is read: the good
    // LIB000.DAT in this folder does not arrive, and the failure count goes back to 0.
    mLibraries->LoadLibrariesFromPath(clean, false);
    EXPECT_EQ(ValidSlots(), 0);
    EXPECT_EQ(mLibraries->lastImportFailureCount(), 0);
    EXPECT_EQ(Local()->items()->count(), 0);
}

// A file longer than an image is read at every listing and recall; its rest is said to be ignored once
// per file in a session, each file for itself.
TEST_F(LibraryManagerTest, TheIgnoredRestOfALongFileIsSaidOncePerFile)
{
    const QByteArray good = ImageOf(MakeLibrary(LIB_PEQ, "Good"));
    // The paths lie in this test's own temporary folder, so no other test can have used up their
    // one message.
    const QString first = mOther + "/LIB020.DAT";
    const QString second = mOther + "/LIB021.DAT";
    // Four bytes after the image make 2048 + 4 = 2052, the size in the expected line.
    ASSERT_EQ(cFileIO::SaveToFile(good + "more", first), 0);
    ASSERT_EQ(cFileIO::SaveToFile(good + "more", second), 0);
    LogCapture log;
    // Each path is read directly and again through the folder listing, three times over. Both ways
    // share the same memory of what was said, so a single line per path remains.
    for (int read = 0; read < 3; ++read) {
        for (const QString& path : {first, second}) {
            cLibrary library;
            EXPECT_TRUE(cLibraryManager::InitLibraryFromPath(&library, path));
        }
        mLibraries->RebuildStorageLibModelAtPath(mOther);
    }
    for (const QString& path : {first, second}) {
        const QString line =
            QStringLiteral("ReadLibraryFile Library file is 2052 bytes, expected 2048 - the rest after "
                           "the image is ignored:") +
            path;
        EXPECT_EQ(log.Count(line), 1) << log.Texts().join('\n').toStdString();
    }
}

// InitLibraryFromPath takes the first 2048 bytes of a file or nothing at all. After a refusal the
// caller's library must be what it was, so it can be passed in without a spare copy.
TEST_F(LibraryManagerTest, AFileReadsAsItsOneImageAndARefusalLeavesTheGivenLibraryAsItWas)
{
    const QByteArray good = ImageOf(MakeLibrary(LIB_PEQ, "Good"));
    // 2048 bytes of image and 1048576 more make the 1050624 in the expected line.
    const QByteArray longer = good + QByteArray(1 << 20, char(0x11));
    const QString missing = mOther + "/LIB009.DAT";
    const struct {
        QString path;
        // Null and empty differ here: QByteArray("") is not null, so an empty file is written for
        // LIB004.DAT, while the null array of the last row leaves LIB009.DAT absent.
        QByteArray bytes; // not written when null
        bool accepted;
        // Null means that nothing may be logged at all, as for the file of exactly one image.
        const char* logged; // the start of one line logged, %1 the path
    } cases[] = {
        {mOther + "/LIB000.DAT", good, true, nullptr},
        {mOther + "/LIB001.DAT", longer, true,
         "ReadLibraryFile Library file is 1050624 bytes, expected 2048 - the rest after the image is ignored:%1"},
        {mOther + "/LIB002.DAT", BadCRC(good), false,
         "InitLibraryFromPath Library file refused:%1 - Library contains invalid checksum"},
        {mOther + "/LIB003.DAT", good.left(2047), false, "InitLibraryFromPath Cannot read library file:%1"},
        {mOther + "/LIB004.DAT", QByteArray(""), false, "InitLibraryFromPath Cannot read library file:%1"},
        {missing, QByteArray(), false, "InitLibraryFromPath Cannot read library file:%1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (!c.bytes.isNull()) {
            ASSERT_EQ(cFileIO::SaveToFile(c.bytes, c.path), 0);
        }
        // Starts from a valid library of another type and name, so that both a missed change and
        // an unwanted one would show.
        cLibrary library = MakeLibrary(LIB_GATE, "Previous");
        const cLibrary before = library;
        LogCapture log;
        EXPECT_EQ(cLibraryManager::InitLibraryFromPath(&library, c.path), c.accepted);
        const QStringList texts = log.Texts();
        if (c.logged) {
            const QString line = QString::fromLatin1(c.logged).arg(c.path);
            // Compares the start of the line, so a reason that follows the expected text does not
            // matter. The count must be exactly one: no line and a repeated line both fail.
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(line); }),
                      1)
                << texts.join('\n').toStdString();
        } else {
            EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
        }
        if (c.accepted) {
            EXPECT_TRUE(library.IsValid());
            EXPECT_EQ(library.GetName(), "Good");
            // For the longer file this shows that nothing of the tail got into the library.
            EXPECT_EQ(ImageOf(library), good);
        } else {
            EXPECT_TRUE(library.IsValid());
            EXPECT_EQ(library.GetErrorText(), before.GetErrorText());
            // Compares the record in memory as well as its image below, so that a change which
            // CopyImage would not write out is noticed too.
            EXPECT_EQ(std::memcmp(&library.GetLibrary(), &before.GetLibrary(), sizeof(sLibrary)), 0);
            EXPECT_EQ(ImageOf(library), ImageOf(before));
        }
    }
}

TEST_F(LibraryManagerTest, ALongerWorkingFileGoesIntoTheSlotAndTheCurrentShowAsItsImageOnly)
{
    // With slots 0 and 1 taken, the copy goes to slot 2. Slot 1 is the one overwritten later.
    SetSlot(0, MakeLibrary(LIB_GATE, "Taken"));
    SetSlot(1, MakeLibrary(LIB_GATE, "Kept"));
    // Brings the two slots into the local list, which the overwrite below needs to find the row of
    // slot 1.
    mLibraries->RebuildUserLibModelsSlot();
    const QByteArray image = ImageOf(MakeLibrary(LIB_PEQ, "Vocal"));
    Write(mLibFolder, "LIB042.DAT", image + QByteArray(1 << 20, char(0x11)));
    const QString ignored = "ReadLibraryFile Library file is 1050624 bytes, expected 2048 - the rest after the image "
                            "is ignored:" +
                            mLibFolder + "/LIB042.DAT";
    // Made before the first listing, because that is where the one message is expected.
    LogCapture log;
    RebuildWorking();
    ASSERT_EQ(Texts(Working()), QStringList{"Vocal"});

    EXPECT_TRUE(mLibraries->copyWorkingToLocal(0));
    EXPECT_EQ(SlotImage(2), image);
    // The current show gets the 2048 bytes of the image and not a copy of the long file. The name
    // follows slot 2, not file number 42.
    EXPECT_EQ(ReadLibraryFile(cFileIO::CurrentShowPath() + "/LIB002.DAT"), image);

    // The first argument is a row of the local list and the second a row of the working list, so
    // the slot number is turned into its row first.
    mLibraries->overwriteLocal(Local()->indexForValue(1), 0);
    EXPECT_EQ(SlotImage(1), image);
    EXPECT_EQ(ReadLibraryFile(cFileIO::CurrentShowPath() + "/LIB001.DAT"), image);
    // Said at the listing, and not again at each read of the same file.
    EXPECT_EQ(log.Count(ignored), 1);
}

// A save makes the folder match the slots. The files of valid slots are written, and after that,
// if all went well, library files without a slot behind them are removed.
TEST_F(LibraryManagerTest, SavingAllWritesFirstAndRemovesOnlyWhatIsNoLongerStored)
{
    Write(mOther, "LIB300.DAT", ImageOf(MakeLibrary(LIB_GATE, "Stale")));
    Write(mOther, "LIB005.DAT", "old five");
    SetSlot(5, MakeLibrary(LIB_COMP, "Five"));
    ASSERT_TRUE(mLibraries->SaveAllLibrariesToPath(mOther + "/"));
    // Slot 5 replaced the old content of its file, and LIB300.DAT went because no slot is behind
    // it.
    EXPECT_EQ(cLibraryManager::LibraryFileNames(mOther), QStringList{"LIB005.DAT"});
    EXPECT_EQ(ReadLibraryFile(mOther + "/LIB005.DAT"), SlotImage(5));

    // A folder where slot 7's file belongs: that write fails and every old file stays.
    Write(mOther, "LIB300.DAT", "stale again");
    SetSlot(7, MakeLibrary(LIB_COMP, "Seven"));
    ASSERT_TRUE(QDir().mkpath(mOther + "/LIB007.DAT"));
    LogCapture log;
    EXPECT_FALSE(mLibraries->SaveAllLibrariesToPath(mOther + "/"));
    // Had the removal come before the writes, this file would be lost although the save failed.
    EXPECT_EQ(ReadLibraryFile(mOther + "/LIB300.DAT"), QByteArray("stale again"));
    EXPECT_TRUE(log.Contains("cLibraryManager::SaveLibraryToPath ERROR Failed to save Library File: " + mOther +
                             "/LIB007.DAT"));
}

// ---- the library manager's menus and copies ----

TEST_F(LibraryManagerTest, UserModelsAreGroupedByTypeInNaturalOrder)
{
    SetSlot(3, MakeLibrary(LIB_PEQ, "Vocal"));
    SetSlot(10, MakeLibrary(LIB_INPUTCHANNEL, "Kick"));
    SetSlot(7, MakeLibrary(LIB_PEQ, "Acoustic"));
    SetSlot(8, MakeLibrary(LIB_PEQ, "acoustic 10"));
    SetSlot(9, MakeLibrary(LIB_PEQ, "Acoustic 9"));
    QSignalSpy relabelled(mLibraries.get(), &cLibraryManager::libraryStoreDoneSignal);
    // The reply names slot 9 alone, yet all five libraries put into the slots are listed below.
    mLibraries->LibraryStoreDoneSlot(9, true, QStringLiteral("Acoustic 9"));
    ASSERT_EQ(relabelled.count(), 1);

    // Kick is first because LIB_INPUTCHANNEL comes before LIB_PEQ. Within PEQ, 9 comes before 10;
    // a comparison by characters would put "10" first.
    EXPECT_EQ(Texts(Local()), (QStringList{"Kick", "Acoustic", "Acoustic 9", "acoustic 10", "Vocal"}));
    EXPECT_EQ(Values(Local()), (QList<int>{10, 7, 9, 8, 3}));
    EXPECT_EQ(Texts(mLibraries->ModelForLibraryType(LIB_PEQ, true)),
              (QStringList{"Acoustic", "Acoustic 9", "acoustic 10", "Vocal"}));
    EXPECT_EQ(mLibraries->ModelForLibraryType(LIB_PEQ, true)->modelName(), QStringLiteral("PEQ"));
    EXPECT_EQ(mLibraries->ModelForLibraryType(LIB_INPUTPATCH, false)->modelName(),
              QStringLiteral("Input Channel Patch"));
    // There are menus for known types only; 11 lies past the last one and gives null.
    EXPECT_EQ(mLibraries->ModelForLibraryType(11, true), nullptr);
    EXPECT_FALSE(mLibraries->UserLibrariesFull());

    mLibraries->ClearAllUserLibraries();
    EXPECT_EQ(Local()->items()->count(), 0);
    EXPECT_EQ(ValidSlots(), 0);
}

// Checks the updates as a view sees them, through row signals and persistent indexes. A list that
// was reset or rebuilt could end with the right texts and still cost a view its selection and
// scroll position.
TEST_F(LibraryManagerTest, AStoreOrAClearChangesOnlyTheRowsOfItsSlot)
{
    for (int slot = 0; slot < 40; ++slot) {
        const QByteArray name = QStringLiteral("Lib %1").arg(slot, 2, 10, QLatin1Char('0')).toLatin1();
        // Each fourth slot, from 0 on, becomes a gate library and the rest PEQ, which makes 10 and
        // 30. The numbers in the names have two digits, so within a type the name order is the
        // slot order.
        SetSlot(slot, MakeLibrary(slot % 4 ? LIB_PEQ : LIB_GATE, name.constData()));
    }
    mLibraries->LibraryCachePullReplySlot();
    ASSERT_EQ(Local()->items()->count(), 40);
    cMenuModel* peq = mLibraries->ModelForLibraryType(LIB_PEQ, true);
    ASSERT_EQ(peq->items()->count(), 30);
    // Rows a view holds, by their persistent indexes: every one must stay where its library stays.
    QList<QPersistentModelIndex> held;
    // Qt moves a persistent index along with its row and makes it invalid when the row is removed
    // or the model is reset.
    for (int row = 0; row < Local()->items()->count(); ++row)
        held.append(QPersistentModelIndex(Local()->items()->index(row)));
    // Reads the texts through the held indexes, not by row number, so the result stays the same
    // when rows shift and turns to "-" where a row was removed.
    const auto heldTexts = [&] {
        QStringList texts;
        for (const QPersistentModelIndex& index : held)
            texts.append(index.isValid() ? Local()->items()->at(index.row())->buttonText() : QStringLiteral("-"));
        return texts;
    };
    const QStringList before = heldTexts();
    // Watches the five ways in which a list model reports changes. Each step makes its own set in
    // a block, so its counts start at 0.
    struct sSpies {
        explicit sSpies(QAbstractItemModel* model)
            : inserted(model, &QAbstractItemModel::rowsInserted), removed(model, &QAbstractItemModel::rowsRemoved),
              moved(model, &QAbstractItemModel::rowsMoved), changed(model, &QAbstractItemModel::dataChanged),
              reset(model, &QAbstractItemModel::modelReset)
        {
        }
        QSignalSpy inserted, removed, moved, changed, reset;
    };

    // A new library: one row enters each list that shows its type, the others stay.
    SetSlot(40, MakeLibrary(LIB_PEQ, "Lib 15b"));
    {
        sSpies all(Local()->items());
        sSpies type(peq->items());
        mLibraries->LibraryStoreDoneSlot(40, true, QStringLiteral("Lib 15b"));
        EXPECT_EQ(all.inserted.count(), 1);
        EXPECT_EQ(type.inserted.count(), 1);
        for (const sSpies* spies : {&all, &type})
            EXPECT_EQ(spies->removed.count() + spies->moved.count() + spies->changed.count() + spies->reset.count(), 0);
        // The rows below the new one have moved down by one, and the held indexes must have gone
        // with them.
        EXPECT_EQ(heldTexts(), before);
        const int row = Local()->indexForValue(40);
        // Guards the look at the row above, and also fails if slot 40 is not listed, which gives
        // -1.
        ASSERT_GE(row, 1);
        EXPECT_EQ(Local()->items()->at(row - 1)->buttonText(), QStringLiteral("Lib 15"));
    }
    // Stored again under another name: its row moves and refreshes, no other row changes.
    SetSlot(40, MakeLibrary(LIB_PEQ, "Lib 38b"));
    {
        // Taken before the reply, to tell below whether the refresh was reported for the old row
        // or for the new one.
        const int rowBefore = Local()->indexForValue(40);
        sSpies all(Local()->items());
        mLibraries->LibraryStoreDoneSlot(40, true, QStringLiteral("Lib 38b"));
        EXPECT_EQ(all.inserted.count() + all.removed.count() + all.reset.count(), 0);
        EXPECT_EQ(all.moved.count(), 1);
        ASSERT_EQ(all.changed.count(), 1);
        // Relabelled in its old row, then moved.
        EXPECT_EQ(all.changed.at(0).at(0).value<QModelIndex>().row(), rowBefore);
        EXPECT_EQ(Local()->items()->at(Local()->indexForValue(40) - 1)->buttonText(), QStringLiteral("Lib 38"));
        EXPECT_EQ(heldTexts(), before);
    }
    // A cleared slot: its row leaves, and only it.
    {
        // Empties the slot directly. The block ends before the manager is told, so the lock is not
        // held while it updates its lists.
        QMutexLocker lock(&mSystem->DataLock());
        *mRecipient->GetUserLibrary(5) = cLibrary();
    }
    {
        sSpies all(Local()->items());
        mLibraries->LibraryClearSlot(5, true);
        EXPECT_EQ(all.removed.count(), 1);
        EXPECT_EQ(all.inserted.count() + all.moved.count() + all.changed.count() + all.reset.count(), 0);
        QStringList expected = before;
        // Slot 5 holds "Lib 05", and its index is the one that becomes invalid.
        expected[before.indexOf(QStringLiteral("Lib 05"))] = QStringLiteral("-");
        EXPECT_EQ(heldTexts(), expected);
        EXPECT_EQ(Local()->indexForValue(5), -1);
    }
}

// Names the natural order holds equal (letter case, leading zeros) keep the rows they have: a store of
// another library moves none of them.
TEST_F(LibraryManagerTest, RowsOfNamesThatSortAlikeStayWhereTheyAreOnAStore)
{
    // Two groups that sort alike: three spellings of "Kick", and three of "Kick 1" that differ in
    // letter case and leading zeros.
    const char* const names[] = {"Kick", "kick", "KICK", "Kick 1", "kick 01", "Kick 001"};
    // Hands out the six names in turn, ten times each, so equal names come from slots far apart. A
    // sort that is not stable would have many rows to mix up.
    for (int slot = 0; slot < 60; ++slot)
        SetSlot(slot, MakeLibrary(LIB_PEQ, names[std::size_t(slot) % std::size(names)]));
    mLibraries->LibraryCachePullReplySlot();
    ASSERT_EQ(Local()->items()->count(), 60);
    const QList<int> before = Values(Local());

    SetSlot(60, MakeLibrary(LIB_PEQ, "Snare"));
    QSignalSpy moved(Local()->items(), &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(Local()->items(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(Local()->items(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(Local()->items(), &QAbstractItemModel::modelReset);
    mLibraries->LibraryStoreDoneSlot(60, true, QStringLiteral("Snare"));
    EXPECT_EQ(moved.count() + removed.count() + reset.count(), 0);
    EXPECT_EQ(inserted.count(), 1);
    // "Snare" sorts after all the others, so the old order must be unchanged with slot 60 added at
    // the end.
    EXPECT_EQ(Values(Local()), before + QList<int>{60});
}

TEST_F(LibraryManagerTest, TheWorkingListShowsEveryFileAndNothingOfAnInvalidFolder)
{
    const QByteArray good = ImageOf(MakeLibrary(LIB_PEQ, "Vocal"));
    Write(mLibFolder, "LIB001.DAT", good);
    Write(mLibFolder, "LIB002.DAT", ImageOf(MakeLibrary(LIB_GATE, "")));
    Write(mLibFolder, "LIB003.DAT", good.left(100));
    RebuildWorking();
    // The unreadable file has no type and comes first; then the types follow in order, gate before
    // PEQ. A file shows its own name when it cannot be read, and also when its library has an
    // empty name.
    EXPECT_EQ(Texts(Working()), (QStringList{"LIB003.DAT", "LIB002.DAT", "Vocal"}));
    EXPECT_EQ(Values(Working()), (QList<int>{3, 2, 1}));
    // An unreadable file is listed but disabled, so the user can see that it is there.
    EXPECT_FALSE(Working()->ItemAt(0)->enabled());
    EXPECT_TRUE(Working()->ItemAt(2)->enabled());
    // The subtext holds the full path, which tells rows apart even where two files share a number.
    EXPECT_EQ(Working()->ItemAt(2)->subtext(), mLibFolder + "/LIB001.DAT");

    // Without its scenes folder the working folder is not valid: nothing is listed.
    ASSERT_TRUE(QDir(mWorking + "/KXP-SCN").removeRecursively());
    RebuildWorking();
    EXPECT_EQ(Working()->items()->count(), 0);
}

// A copy goes into the lowest empty slot and is also written to the current show under that slot's
// number. A refused copy changes neither.
TEST_F(LibraryManagerTest, CopyingAWorkingFileFillsTheFirstFreeSlotAndTheCurrentShow)
{
    for (int slot = 0; slot < 5; ++slot)
        SetSlot(slot, MakeLibrary(LIB_GATE, "Taken"));
    const QByteArray image = ImageOf(MakeLibrary(LIB_PEQ, "Vocal"));
    Write(mLibFolder, "LIB042.DAT", image);
    Write(mLibFolder, "LIB043.DAT", BadCRC(image));
    Write(mLibFolder, "LIB044.DAT", image.left(1000));
    RebuildWorking();
    ASSERT_EQ(Texts(Working()), (QStringList{"LIB043.DAT", "LIB044.DAT", "Vocal"}));

    // Row 0 has a bad checksum, row 1 is too short, and row 3 lies past the end of the three rows.
    EXPECT_FALSE(mLibraries->copyWorkingToLocal(0));
    EXPECT_FALSE(mLibraries->copyWorkingToLocal(1));
    EXPECT_FALSE(mLibraries->copyWorkingToLocal(3));
    EXPECT_FALSE(SlotValid(5));
    EXPECT_TRUE(mLibraries->copyWorkingToLocal(2));
    EXPECT_EQ(SlotName(5), "Vocal");
    // The file is number 5 here, after its slot, although it came from LIB042.DAT.
    EXPECT_EQ(ReadLibraryFile(cFileIO::CurrentShowPath() + "/LIB005.DAT"), image);
    // Row 5, because the five gate libraries stand above the PEQ one. The copy updated the list
    // itself, without a rebuild call from the test.
    EXPECT_EQ(Local()->indexForValue(5), 5);

    // All slots taken: nothing changes.
    for (int slot = 6; slot < cLibraryManager::kUserSlots; ++slot)
        SetSlot(slot, MakeLibrary(LIB_GATE, "Taken"));
    // No rebuild is asked for after filling the slots, so the answer comes from the slots and not
    // from the rows listed.
    EXPECT_TRUE(mLibraries->UserLibrariesFull());
    // Removed so that a file written by the refused copy would show up in the listing below.
    QFile::remove(cFileIO::CurrentShowPath() + "/LIB005.DAT");
    EXPECT_FALSE(mLibraries->copyWorkingToLocal(2));
    EXPECT_EQ(cLibraryManager::LibraryFileNames(cFileIO::CurrentShowPath()), QStringList());
}

// Copies the other way: a local row goes to the lowest free file number in KXP-LIB, whatever its
// slot.
TEST_F(LibraryManagerTest, CopyingALocalLibraryTakesTheFirstFreeFileNumber)
{
    SetSlot(4, MakeLibrary(LIB_COMP, "Bus"));
    mLibraries->RebuildUserLibModelsSlot();
    ASSERT_EQ(Texts(Local()), QStringList{"Bus"});

    // A folder where LIB000.DAT belongs: the write fails and is reported.
    ASSERT_TRUE(QDir().mkpath(mLibFolder + "/LIB000.DAT"));
    LogCapture log;
    EXPECT_FALSE(mLibraries->copyLocalToWorking(0));
    ASSERT_TRUE(QDir(mLibFolder + "/LIB000.DAT").removeRecursively());

    EXPECT_TRUE(mLibraries->copyLocalToWorking(0));
    // The library of slot 4 went into file 0.
    EXPECT_EQ(ReadLibraryFile(mLibFolder + "/LIB000.DAT"), SlotImage(4));
    // The working list shows the new file without a rebuild call from the test.
    EXPECT_EQ(Texts(Working()), QStringList{"Bus"});

    EXPECT_FALSE(mLibraries->copyLocalToWorking(1));
    EXPECT_TRUE(log.Contains("copyLocalToWorking No local library found at index:1"));

    // Together with LIB000.DAT all 512 numbers are now in use, so the copy is refused and the
    // number of files must stay the same.
    WriteNumbers(mLibFolder, 1, 511);
    EXPECT_FALSE(mLibraries->copyLocalToWorking(0));
    EXPECT_EQ(QDir(mLibFolder).entryList(QDir::Files).size(), 512);
}

// Rows are tied to their files by path. Two of the files here share number 12, so an action that
// went by number could hit the wrong one.
TEST_F(LibraryManagerTest, OverwritesAndDeletionsActOnTheRowsOwnFile)
{
    SetSlot(3, MakeLibrary(LIB_GATE, "Stored"));
    SetSlot(9, MakeLibrary(LIB_COMP, "Fresh"));
    mLibraries->RebuildUserLibModelsSlot();
    // Gate comes before compressor: row 0 is slot 3 and row 1 is slot 9.
    ASSERT_EQ(Texts(Local()), (QStringList{"Stored", "Fresh"}));
    const QByteArray stored = SlotImage(3);
    const QByteArray other = ImageOf(MakeLibrary(LIB_GATE, "Other"));
    Write(mLibFolder, "LIB012.DAT", other);
    Write(mLibFolder, "LIBx12.DAT", ImageOf(MakeLibrary(LIB_PEQ, "Twelve")));
    Write(mLibFolder, "LIB042.DAT", ImageOf(MakeLibrary(LIB_GATE, "Forty-two")));
    Write(mLibFolder, "LIB050.DAT", BadCRC(other));
    RebuildWorking();
    // A refused image has no type: it is listed first.
    ASSERT_EQ(Texts(Working()), (QStringList{"LIB050.DAT", "Forty-two", "Other", "Twelve"}));

    // A bad checksum never reaches the slot.
    EXPECT_FALSE(mLibraries->overwriteLocal(0, 0));
    EXPECT_EQ(SlotImage(3), stored);
    EXPECT_EQ(SlotName(3), "Stored");
    // Working row 2 is "Other". Its library goes into slot 3 and into the show file of that slot.
    EXPECT_TRUE(mLibraries->overwriteLocal(0, 2));
    EXPECT_EQ(SlotName(3), "Other");
    EXPECT_EQ(ReadLibraryFile(cFileIO::CurrentShowPath() + "/LIB003.DAT"), other);

    // Slot 9 over the row of file 42: that file is rewritten and its row stays current.
    EXPECT_TRUE(mLibraries->overwriteWorking(1, Local()->indexForValue(9)));
    EXPECT_EQ(ReadLibraryFile(mLibFolder + "/LIB042.DAT"), SlotImage(9));
    // The file now holds a compressor library, so its row has moved behind the gate and PEQ rows.
    // The current row is therefore checked by path and not by number.
    ASSERT_GE(Working()->currentIndex(), 0);
    EXPECT_EQ(Working()->ItemAt(Working()->currentIndex())->subtext(), mLibFolder + "/LIB042.DAT");

    // Deleting the row listed from LIBx12.DAT removes that file, not LIB012.DAT.
    const int twelve = Working()->IndexForButtonText(QStringLiteral("Twelve"));
    EXPECT_TRUE(mLibraries->deleteWorking(twelve));
    EXPECT_FALSE(QFile::exists(mLibFolder + "/LIBx12.DAT"));
    EXPECT_TRUE(QFile::exists(mLibFolder + "/LIB012.DAT"));

    LogCapture log;
    EXPECT_FALSE(mLibraries->deleteWorking(-1));
    EXPECT_FALSE(mLibraries->overwriteWorking(99, 0));
    EXPECT_FALSE(mLibraries->overwriteLocal(0, 99));
    // The whole log is compared, so each refused call must give exactly its one line, in the order
    // of the calls.
    EXPECT_EQ(log.Texts(), (QStringList{"deleteWorking Invalid working list index:-1",
                                        "overwriteWorking Invalid working list index:99",
                                        "overwriteLocal Invalid working list index:99"}));

    // A write past a size limit keeps the row's file; a listed file gone before its deletion: both answer
    // false and are reported.
    log.Clear();
    // Kept as a row number and used again after the failed overwrite and after the file is gone.
    const int fortyTwo = Working()->IndexForSubtext(mLibFolder + "/LIB042.DAT");
    const QByteArray nine = ReadLibraryFile(mLibFolder + "/LIB042.DAT");
    {
        // 1000 bytes is less than the 2048 of an image, so the write cannot finish. The block
        // limits this to the one call.
        cFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(mLibraries->overwriteWorking(fortyTwo, Local()->indexForValue(3)));
    }
    // The old content must survive whole. A write straight into the file would have left it cut
    // short.
    EXPECT_EQ(ReadLibraryFile(mLibFolder + "/LIB042.DAT"), nine);
    // Removes the file without telling the manager, so its row is still listed when the deletion
    // is asked for.
    ASSERT_TRUE(QFile::remove(mLibFolder + "/LIB042.DAT"));
    EXPECT_FALSE(mLibraries->deleteWorking(fortyTwo));
    EXPECT_TRUE(log.Contains("Library Overwrite Working: Failed to save library: a file could not be written"));
    EXPECT_TRUE(log.Contains("Library Delete Working: Failed to delete library file: the file " + mLibFolder +
                             "/LIB042.DAT is no longer there"));
}

// ---- FX library menus ----

TEST_F(LibraryManagerTest, FxMenusListTheClassesOfTheirKind)
{
    const cLibraryFxModel* classic = mLibraries->factoryLibraryMVFXModel();
    const cLibraryFxModel* duv = mLibraries->userLibraryDUVModel();
    EXPECT_EQ(classic->model()->modelName(), QStringLiteral("FX Library"));
    EXPECT_EQ(Texts(classic->model()), (QStringList{"Empty Rack", "Reverbs", "Delays", "Modulators", "Gated Verb",
                                                    "Sub Harmonics", "De-Esser", "Dynamic EQ", "Multi Band Comp"}));
    EXPECT_EQ(duv->model()->items()->count(), 13);
    EXPECT_EQ(duv->model()->ItemAt(1)->buttonText(), QStringLiteral("Spaces Reverb"));
    EXPECT_EQ(duv->model()->ItemAt(12)->buttonText(), QStringLiteral("Essential Saturator"));
    // Icons follow the class, not the row number. A program or class without an icon gives an
    // empty string, as program 20 and class 18 do.
    EXPECT_EQ(duv->model()->ItemAt(10)->imageSource(), QStringLiteral("qrc:/FXLib_Distortion"));
    EXPECT_EQ(classic->model()->ItemAt(0)->imageSource(), QStringLiteral("qrc:/FXLib_EmptyRackIcon"));
    EXPECT_EQ(cLibraryFxModel::FxProgramIcon(22), QStringLiteral("qrc:/VODaz/FX/StereoDelay_Icon"));
    EXPECT_EQ(cLibraryFxModel::FxProgramIcon(20), QString());
    EXPECT_EQ(cLibraryFxModel::FxClassIcon(18), QString());

    LogCapture log;
    // Spaces Reverb is a DUV class. Asking the classic model for it gives null and a log line with
    // the class number 9.
    EXPECT_EQ(classic->MenuModelForFXClassType(FXCT_SPACES_REVERB), nullptr);
    EXPECT_TRUE(log.Contains("MenuModelForFXClassType FXClassTypes:9 IsDUV:0"));
}

// Every class icon the menus name must be packed: a missing one leaves an empty square in the class list.
TEST(LibraryFxModelIcons, EveryClassIconLoadsAsAListIcon)
{
    int named = 0;
    // Runs past the last class on purpose; numbers without an icon give an empty string and are
    // skipped.
    for (int classType = 0; classType <= 40; ++classType) {
        const QString source = cLibraryFxModel::FxClassIcon(classType);
        if (source.isEmpty())
            continue;
        ++named;
        ASSERT_TRUE(source.startsWith(QStringLiteral("qrc:/"))) << source.toStdString();
        // Dropping the first three characters turns "qrc:/FXLib_..." into ":/FXLib_...", the form
        // in which QImageReader opens a resource.
        QImageReader reader(source.mid(3));
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << source.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(64, 64)) << source.toStdString();
    }
    // Keeps the loop from passing when names are lost, since an empty name is skipped. The 9
    // classic and 13 DUV classes share the empty rack, which gives 9 + 13 - 1 = 21.
    EXPECT_EQ(named, 21);
}

// A user FX library is sorted into a class by its program type. Its slot and its name play no part
// in the choice of the class.
TEST_F(LibraryManagerTest, UserFxLibrariesGoToTheirClassInNaturalOrder)
{
    // Program types by class: 22 delays, 28 spaces reverb (DUV), 25 empty rack, 37 MIDI harmoniser.
    SetSlot(0, MakeLibrary(LIB_FX, "Verb 10", 22));
    SetSlot(1, MakeLibrary(LIB_FX, "verb 2", 22));
    SetSlot(2, MakeLibrary(LIB_FX, "Verb 1", 22));
    // The library name is empty here, so the row takes its text from the FX data's own name,
    // "Preset Name".
    SetSlot(3, MakeLibrary(LIB_FX, "", 22, "Preset Name"));
    SetSlot(4, MakeLibrary(LIB_FX, "Room", 28));
    SetSlot(5, MakeLibrary(LIB_FX, "Blank", 25));
    SetSlot(6, MakeLibrary(LIB_FX, "Harm", 37));
    mLibraries->RebuildUserLibModelsSlot();

    cLibraryFxModel* classic = mLibraries->userLibraryMVFXModel();
    cLibraryFxModel* duv = mLibraries->userLibraryDUVModel();
    const cMenuModel* delays = classic->MenuModelForFXClassType(FXCT_DELAYS);
    // Natural order again: 2 before 10, and "verb" in lower case among the others.
    EXPECT_EQ(Texts(delays), (QStringList{"Preset Name", "Verb 1", "verb 2", "Verb 10"}));
    EXPECT_EQ(Values(delays), (QList<int>{3, 2, 1, 0}));
    EXPECT_EQ(delays->ItemAt(0)->progType(), 22);
    EXPECT_EQ(delays->ItemAt(0)->type(), LIB_FX);
    EXPECT_EQ(delays->ItemAt(0)->imageSource(), QStringLiteral("qrc:/VODaz/FX/StereoDelay_Icon"));
    EXPECT_EQ(Texts(classic->MenuModelForFXClassType(FXCT_EMPTY_RACK)), QStringList{"Blank"});
    // Program type 25 belongs to both kinds, so the one library in slot 5 is listed twice.
    EXPECT_EQ(Texts(duv->MenuModelForFXClassType(FXCT_EMPTY_RACK)), QStringList{"Blank"});
    EXPECT_EQ(Texts(duv->MenuModelForFXClassType(FXCT_SPACES_REVERB)), QStringList{"Room"});
    EXPECT_EQ(duv->MenuModelForFXClassType(FXCT_DELAYS), nullptr);
    // Adds up the rows of all class menus of both kinds, each reached through the child object of
    // its class row. A library put into an unexpected class would raise the sum.
    int listed = 0;
    for (const cLibraryFxModel* model : {classic, duv})
        for (int row = 0; row < model->model()->items()->count(); ++row)
            listed += static_cast<cMenuModel*>(model->model()->ItemAt(row)->childObject())->items()->count();
    // Four delays, one room and the blank one in two lists make 7.
    EXPECT_EQ(listed, 4 + 1 + 1 + 1); // the MIDI harmoniser is listed nowhere

    // A rebuild replaces the items.
    mLibraries->ClearAllUserLibraries();
    EXPECT_EQ(classic->MenuModelForFXClassType(FXCT_DELAYS)->items()->count(), 0);
}

// The FX lists follow the user slots as the type lists do: a store, a rename and a clear each change the
// rows of their slot only, and every other row keeps its item (and so the delegate a view made for it).
TEST_F(LibraryManagerTest, AStoreOrAClearChangesOnlyTheFxRowsOfItsSlot)
{
    for (int slot = 0; slot < 30; ++slot) {
        // Two digits in each name make the name order equal to the slot order, so at the start the
        // row number is also the slot number. The last loop relies on this.
        const QByteArray name = QStringLiteral("Delay %1").arg(slot, 2, 10, QLatin1Char('0')).toLatin1();
        SetSlot(slot, MakeLibrary(LIB_FX, name.constData(), 22));
    }
    mLibraries->LibraryCachePullReplySlot();
    cMenuModel* delays = mLibraries->userLibraryMVFXModel()->MenuModelForFXClassType(FXCT_DELAYS);
    ASSERT_NE(delays, nullptr);
    ASSERT_EQ(delays->items()->count(), 30);
    // Keeps the item pointers. Equal pointers at the end show that the rows were kept and not made
    // again with the same texts.
    const QList<iQtMenuItemInterface*> itemsBefore = delays->items()->items();
    struct sCase {
        const char* what;
        int slot;
        const char* name; // null: the slot is cleared
        int inserted, removed, moved;
        const char* aboveSlot30; // the row above slot 30's afterwards
    };
    // The cases build on each other: slot 30 enters after "Delay 15", moves behind "Delay 28", and
    // stays there when slot 5 is cleared.
    const sCase cases[] = {
        {"a new library", 30, "Delay 15b", 1, 0, 0, "Delay 15"},
        {"stored again under another name", 30, "Delay 28b", 0, 0, 1, "Delay 28"},
        {"a cleared slot", 5, nullptr, 0, 1, 0, "Delay 28"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.name) {
            SetSlot(c.slot, MakeLibrary(LIB_FX, c.name, 22));
        } else {
            QMutexLocker lock(&mSystem->DataLock());
            *mRecipient->GetUserLibrary(std::size_t(c.slot)) = cLibrary();
        }
        // Made after the slot is changed and before the manager is told, and made afresh in each
        // case, so they count that one update.
        QSignalSpy inserted(delays->items(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(delays->items(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(delays->items(), &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(delays->items(), &QAbstractItemModel::modelReset);
        if (c.name)
            mLibraries->LibraryStoreDoneSlot(UWORD(c.slot), true, QString::fromLatin1(c.name));
        else
            mLibraries->LibraryClearSlot(UWORD(c.slot), true);
        EXPECT_EQ(inserted.count(), c.inserted);
        EXPECT_EQ(removed.count(), c.removed);
        EXPECT_EQ(moved.count(), c.moved);
        EXPECT_EQ(reset.count(), 0);
        const int row = delays->indexForValue(30);
        ASSERT_GE(row, 1);
        EXPECT_EQ(delays->ItemAt(row - 1)->buttonText(), QString::fromLatin1(c.aboveSlot30));
    }
    // Slot 5 is left out because its row is gone. Slot 30 was not among the items kept and is not
    // looked at.
    for (int slot = 0; slot < 30; ++slot) {
        if (slot != 5) {
            EXPECT_EQ(delays->items()->at(delays->indexForValue(slot)), itemsBefore.at(slot)) << slot;
        }
    }
}

TEST_F(LibraryManagerTest, FactoryFxListsSortByProgramThenNameExceptReverbs)
{
    // Program types 21 (bucket brigade), 22 and 23 are delays; 2 and 5 are reverbs.
    cFactoryLibraryFxModel factory(nullptr, false);
    const struct {
        const char* name;
        // The names and programs are chosen so that the two orders differ: "Zeta" has the highest
        // delay program, and "Plate A" has a lower program than "Hall B" but a later name.
        UBYTE prog;
    } presets[] = {{"Tape", 22}, {"Zeta", 23}, {"Bucket", 21}, {"Analog", 22}, {"Plate A", 2}, {"Hall B", 5}};
    std::vector<cLibrary> fixtures;
    for (const auto& preset : presets)
        fixtures.push_back(MakeLibrary(LIB_FX, preset.name, preset.prog));
    {
        // The recipient's list, its entries replaced by the fixture.
        QMutexLocker lock(&mSystem->DataLock());
        // The fixture has to fit into the existing list, as the loop below replaces entries and
        // adds none.
        ASSERT_GE(mRecipient->GetFactoryFXLibraryCount(), fixtures.size());
        // Entries past the fixture become invalid, so none of the built-in presets gets into the
        // expected lists.
        for (std::size_t index = 0; index < mRecipient->GetFactoryFXLibraryCount(); ++index)
            *mRecipient->GetFactoryFXLibrary(index) = index < fixtures.size() ? fixtures[index] : cLibrary();
    }
    factory.Rebuild();
    // Program 21 comes first, then the two of program 22 by name, then 23.
    EXPECT_EQ(Texts(factory.MenuModelForFXClassType(FXCT_DELAYS)), (QStringList{"Bucket", "Analog", "Tape", "Zeta"}));
    // The values are positions in the preset list: "Bucket" is entry 2, "Analog" 3, "Tape" 0 and
    // "Zeta" 1.
    EXPECT_EQ(Values(factory.MenuModelForFXClassType(FXCT_DELAYS)), (QList<int>{2, 3, 0, 1}));
    // The reverbs go by name alone; by program, "Plate A" with 2 would come before "Hall B" with
    // 5.
    EXPECT_EQ(Texts(factory.MenuModelForFXClassType(FXCT_REVERBS)), (QStringList{"Hall B", "Plate A"}));
}

// Factory lists keep the order of the presets and are not sorted by name as the user lists are.
TEST_F(LibraryManagerTest, FactoryModelsFollowThePresetListInItsOrder)
{
    // Filled from the recipient's own presets, so the test does not depend on which ones there
    // are.
    std::vector<std::pair<eLibraryType, std::string>> expected;
    {
        QMutexLocker lock(&mSystem->DataLock());
        for (std::size_t index = 0; index < mRecipient->GetFactoryProcessingLibraryCount(); ++index) {
            const cLibrary* preset = mRecipient->GetFactoryProcessingLibrary(index);
            if (preset->IsValid() && preset->GetType() == LIB_PEQ)
                expected.emplace_back(preset->GetType(), preset->GetName());
        }
    }
    const cMenuModel* peq = mLibraries->ModelForLibraryType(LIB_PEQ, false);
    ASSERT_EQ(std::size_t(peq->items()->count()), expected.size());
    // With no PEQ presets the loop below would compare nothing and pass.
    ASSERT_FALSE(expected.empty());
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(peq->ItemAt(int(row))->buttonText().toStdString(), expected[row].second);

    // A list of one PEQ preset and one of an unknown type: only the PEQ model is refilled.
    const int gates = mLibraries->ModelForLibraryType(LIB_GATE, false)->items()->count();
    ASSERT_GT(gates, 0);
    {
        QMutexLocker lock(&mSystem->DataLock());
        for (std::size_t index = 0; index < mRecipient->GetFactoryProcessingLibraryCount(); ++index)
            *mRecipient->GetFactoryProcessingLibrary(index) = cLibrary();
        *mRecipient->GetFactoryProcessingLibrary(3) = MakeLibrary(LIB_PEQ, "Only");
        *mRecipient->GetFactoryProcessingLibrary(4) = MakeLibrary(LIB_GATE, "Strange");
        // The type is changed inside a finished library, since 11 is not a type MakeLibrary is
        // meant to be given.
        mRecipient->GetFactoryProcessingLibrary(4)->GetLibrary().mHeader.mFields.mType = 11;
    }
    LogCapture log;
    mLibraries->RebuildFactoryLibModelsSlot();
    // The preset with the unknown type gives this one line and is skipped; the rebuild does not
    // stop at it.
    EXPECT_EQ(log.Texts(), QStringList{"RebuildFactoryLibModelsSlot Invalid Type:11"});
    EXPECT_EQ(Texts(peq), QStringList{"Only"});
    // The value is the index in the preset list, so the single row has 3 and not 0.
    EXPECT_EQ(Values(peq), QList<int>{3});
    // No gate preset is left in the list, yet the gate menu has as many rows as before: it was not
    // touched.
    EXPECT_EQ(mLibraries->ModelForLibraryType(LIB_GATE, false)->items()->count(), gates);
}

// ---- console requests, answered offline by the real responder ----

TEST_F(LibraryManagerTest, RequestsGoOutAtTheTickAndTheRepliesRebuildTheMenus)
{
    // The recall goes out first; offline the responder answers it at once.
    mLibraries->recallLibrary(3, LIB_FX, 2);
    const std::vector<Bytes> sent = SentAtNextTick();
    ASSERT_FALSE(sent.empty());
    // Library number 3 was given first and channel 2 last. In the message the channel is in byte 3
    // and the number in byte 5.
    EXPECT_EQ(sent.front(), (Bytes{DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, 15, 2, 1, 3, 0}));

    QSignalSpy stored(mLibraries.get(), &cLibraryManager::libraryStoreDoneSignal);
    EXPECT_TRUE(mLibraries->StoreUserLibrary(LIB_GATE, 0, QStringLiteral("Snare")));
    SentAtNextTick();
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(Texts(Local()), QStringList{"Snare"});
    // The responder chose the slot, so it is read from the row before the rename and the deletion
    // use it.
    const int slot = Local()->ItemAt(0)->value();

    EXPECT_TRUE(mLibraries->RenameUserLibrary(slot, QStringLiteral("Tom")));
    SentAtNextTick();
    // Still a single row: the rename changed the library in its slot and did not add another.
    EXPECT_EQ(Texts(Local()), QStringList{"Tom"});

    QSignalSpy cleared(mLibraries.get(), &cLibraryManager::libraryClearSignal);
    EXPECT_TRUE(mLibraries->DeleteUserLibrary(slot));
    SentAtNextTick();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(Local()->items()->count(), 0);
    EXPECT_EQ(mLibraries->optionHpfDriver()->GetParam(), PARAM_LIBRARYMANAGER_OPTION_HPF);
}
