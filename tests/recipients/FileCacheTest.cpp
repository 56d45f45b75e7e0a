// Drive file lists: how records become names, where appends land, replacing past 255 entries, bounds.
#include "FileCache.h"
#include "KXDriveFile.h"
#include "KXDriveFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using LongCache = cFileCache<cKXDriveLongFile, KXDriveFormat::kFileCacheSize>;
using ShortCache = cFileCache<cKXDriveShortFile, KXDriveFormat::kFileCacheSize>;
using namespace KXDriveFormat;

TEST(FileCacheTest, RecordsBecomeTerminatedNamesAndAnEmptyRecordIsNoFile)
{
    struct Case {
        const char* what;
        Bytes record;
        std::string name;
        bool valid;
    };
    // The record is filled to its last byte, so the name has no terminator of its own. The entry
    // must put a zero in the last byte, which leaves 255 of the 256 characters.
    Bytes noZero(kLongRecordSize, 'x');
    Bytes afterZero = Records({"ab"}, kLongRecordSize);
    afterZero[3] = 'z'; // bytes after the first zero are not part of the name
    Bytes firstZero = Records({"name"}, kLongRecordSize);
    // The bytes "ame" still follow the cleared first byte. The expected field is nothing but
    // zeros, so the entry must drop them as well as report itself invalid.
    firstZero[0] = 0;
    const Case cases[] = {
        {"256 bytes without a zero", noZero, std::string(255, 'x'), true},
        {"text after the first zero", afterZero, "ab", true},
        {"first byte zero", firstZero, "", false},
    };
    for (const Case& c : cases) {
        cKXDriveLongFile entry;
        entry.Deserialise(c.record.data());
        // The whole field: the name, then zeros to its end.
        std::string field = c.name;
        // Comparing the full field, not just the text up to the first zero, catches leftovers such
        // as the 'z' that a plain string comparison would miss.
        field.resize(kLongRecordSize, '\0');
        EXPECT_EQ(std::string(entry.GetName(), kLongRecordSize), field) << c.what;
        EXPECT_EQ(entry.IsValid(), c.valid) << c.what;
    }

    cKXDriveShortFile project;
    // Twelve characters come back as eleven, because the last one gives way to the terminator.
    const Bytes twelve = Records({"ABCDEFGHIJKL"}, kShortRecordSize);
    project.Deserialise(twelve.data());
    EXPECT_STREQ(project.GetName(), "ABCDEFGHIJK");
}

TEST(FileCacheTest, AppendStartsAtTheFirstFreeEntryAndStopsAtTheLast)
{
    auto cache = std::make_unique<ShortCache>();
    EXPECT_EQ(cache->FirstValidIndex(), -1);
    const Bytes five = Records(NumberedNames("a", 5), kShortRecordSize);
    cache->Append(five.data(), 5);

    // This opens a hole at entry 2 while 3 and 4 stay taken. An append must fill that hole rather
    // than go behind the last valid entry, and the next free entry is then 5.
    cache->SetValid(false, 2);
    const Bytes one = Records({"mid"}, kShortRecordSize);
    cache->Append(one.data(), 1);
    EXPECT_EQ(ValidNames(*cache), (std::vector<std::string>{"a0", "a1", "mid", "a3", "a4"}));
    EXPECT_EQ(cache->FirstFreeIndex(), 5);

    // 1,200 records from entry 5: entries 5 to 998 are written, the rest ignored.
    const Bytes many = Records(NumberedNames("b", 1200), kShortRecordSize);
    cache->Append(many.data(), 1200);
    const std::vector<std::string> names = ValidNames(*cache);
    // The checks below index into the names, so a wrong count has to end the test here.
    ASSERT_EQ(names.size(), 999u);
    EXPECT_EQ(names[5], "b0");
    // Entry 998 is 5 + 993, so 994 of the 1,200 records found room.
    EXPECT_EQ(names.back(), "b993");
    EXPECT_EQ(cache->FirstFreeIndex(), -1);

    // Full: nothing more goes in.
    cache->Append(one.data(), 1);
    EXPECT_EQ(ValidNames(*cache), names);
}

TEST(FileCacheTest, ReplaceByPositionPlacesEveryRecordPast255WithoutWrapping)
{
    auto cache = std::make_unique<ShortCache>();
    // The list starts longer than its replacement, so entries 300 to 399 show whether a replace
    // also empties what lies past the new end.
    const Bytes old = Records(NumberedNames("old", 400), kShortRecordSize);
    cache->Append(old.data(), 400);

    const Bytes records = Records(NumberedNames("r", 300), kShortRecordSize);
    // With false, a record's position chooses its entry. An index kept in one byte would wrap at
    // 256 and put r256 on top of r0.
    cache->Replace(records.data(), 300, false);
    EXPECT_EQ(ValidNames(*cache), NumberedNames("r", 300));

    const Bytes tooMany = Records(NumberedNames("t", 1100), kShortRecordSize);
    // Of the 1,100 records the first 999, t0 to t998, fit, and the rest are dropped.
    cache->Replace(tooMany.data(), 1100, false);
    EXPECT_EQ(ValidNames(*cache), NumberedNames("t", 999));
}

TEST(FileCacheTest, ReplaceIndexedPlacesEachRecordAtTheEntryItsFirstByteNames)
{
    auto cache = std::make_unique<ShortCache>();
    Bytes records = Records({"?x", "?y"}, kShortRecordSize);
    // The '?' is a placeholder for the entry number. The higher number comes first, so the order
    // of the records cannot be what places them.
    records[0] = 200;
    records[kShortRecordSize] = 7;
    cache->Replace(records.data(), 2, true);
    EXPECT_EQ(cache->FirstValidIndex(), 7);
    QMutexLocker lock(&cache->GetMutex());
    // The index byte is not stripped: it stays as the first character of the name, 7 here and 200
    // (0xc8) below.
    EXPECT_STREQ(cache->GetItem(7).GetName(), "\x07y");
    EXPECT_STREQ(cache->GetItem(200).GetName(), "\xc8x");
}

TEST(FileCacheTest, IndexesPastTheLastEntryAreIgnored)
{
    auto cache = std::make_unique<LongCache>();
    const Bytes record = Records({"last"}, kLongRecordSize);
    EXPECT_EQ(cache->GetSize(), 999u);
    // With 999 entries the last index is 998. The result tells the caller whether the entry
    // exists.
    EXPECT_FALSE(cache->SetItem(record.data(), 999));
    EXPECT_TRUE(cache->SetItem(record.data(), 998));
    cache->SetValid(true, 999);
    EXPECT_EQ(ValidNames(*cache), std::vector<std::string>{"last"});
    EXPECT_EQ(cache->FirstValidIndex(), 998);

    cache->SetAllValid(false);
    EXPECT_EQ(cache->FirstValidIndex(), -1);
    cache->SetAllValid(true); // names stay: entry 998 still holds its name
    QMutexLocker lock(&cache->GetMutex());
    EXPECT_STREQ(cache->GetItem(998).GetName(), "last");
}

// The entries take their room only on the first write; until then the list must read as all empty,
// and whatever makes the room must keep every entry it did not write empty.
TEST(FileCacheTest, AnUnwrittenListReadsEmptyAndTheFirstWriteKeepsTheOthersEmpty)
{
    const Bytes record = Records({"first"}, kShortRecordSize);
    struct Case {
        const char* what;
        void (*write)(ShortCache&, const Bytes&);
        int firstValid;
        int firstFree;
    };
    const Case cases[] = {
        {"nothing written", [](ShortCache&, const Bytes&) {}, -1, 0},
        {"all made invalid", [](ShortCache& c, const Bytes&) { c.SetAllValid(false); }, -1, 0},
        {"one made invalid", [](ShortCache& c, const Bytes&) { c.SetValid(false, 4); }, -1, 0},
        {"empty replace", [](ShortCache& c, const Bytes& r) { c.Replace(r.data(), 0, false); }, -1, 0},
        {"one entry set", [](ShortCache& c, const Bytes& r) { c.SetItem(r.data(), 5); }, 5, 0},
        {"one entry made valid", [](ShortCache& c, const Bytes&) { c.SetValid(true, 3); }, 3, 0},
        {"all made valid", [](ShortCache& c, const Bytes&) { c.SetAllValid(true); }, 0, -1},
    };
    for (const Case& c : cases) {
        auto cache = std::make_unique<ShortCache>();
        c.write(*cache, record);
        EXPECT_EQ(cache->FirstValidIndex(), c.firstValid) << c.what;
        EXPECT_EQ(cache->FirstFreeIndex(), c.firstFree) << c.what;
        // Only const members can be called through this reference, so the check reads the list and
        // does not go through a writing call.
        const ShortCache& reader = *cache;
        QMutexLocker lock(&reader.GetMutex());
        EXPECT_STREQ(reader.GetItem(998).GetName(), "") << c.what;
        // Entry 5 is valid in two rows: the one that sets it, and the one that makes the whole
        // list valid, recognised by having no free entry.
        EXPECT_EQ(reader.GetItem(5).IsValid(), c.firstValid == 5 || c.firstFree == -1) << c.what;
    }
}

} // namespace
