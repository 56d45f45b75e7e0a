// The factory preset tables: counts, names, library types, FX program types and format bytes, and the
// channel names of the input-channel presets.
#include "FactoryPresets.h"
#include "Library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>

namespace {

// Copies the word out instead of casting the pointer, so the offset need not be aligned. The value
// is in the byte order of the host.
std::uint32_t WordAt(const UBYTE* bytes, std::size_t offset)
{
    std::uint32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// Reads the name by its byte offset in the record and up to the first zero. The index must be
// below the preset count, because beyond it the lookup returns null and nothing here checks for
// that.
std::string ProcessingName(std::size_t index)
{
    const auto* bytes = reinterpret_cast<const UBYTE*>(GetFactoryProcessingPreset(index));
    return reinterpret_cast<const char*>(bytes + LibImage::kNameOffset);
}

// An FX preset keeps its name in the unit data, not in the library header. The index must be in
// range here too.
std::string FXName(std::size_t index)
{
    return reinterpret_cast<const char*>(GetFactoryFXPreset(index)->mFX.mName);
}

} // namespace

TEST(FactoryPresetsTest, CountsAndIndexesBeyondThem)
{
    EXPECT_EQ(GetFactoryProcessingPresetCount(), 80u);
    EXPECT_EQ(GetFactoryFXPresetCount(), 198u);
    // Pins the record size, since these tests view presets both as sLibrary and as raw bytes at
    // fixed offsets.
    EXPECT_EQ(sizeof(sLibrary), 860u);
    EXPECT_NE(GetFactoryProcessingPreset(79), nullptr);
    EXPECT_EQ(GetFactoryProcessingPreset(80), nullptr);
    EXPECT_NE(GetFactoryFXPreset(197), nullptr);
    EXPECT_EQ(GetFactoryFXPreset(198), nullptr);
    EXPECT_EQ(FindFactoryFXPreset("No Such Preset"), nullptr);
}

TEST(FactoryPresetsTest, ProcessingPresetsCarryTheirNamesAndTypesInRecordLayout)
{
    struct Case {
        std::size_t index;
        const char* name;
        std::uint32_t type;
    };
    // The rows are the first and last preset of each type, so together they fix where one type
    // ends and the next begins: gates run from 2 to 10, input channels from 53 to 70. "Vocal
    // Speech" appears under two types, so a name alone does not identify a processing preset.
    const Case cases[] = {
        {0, "No Model", LIB_PREAMPMODEL},
        {1, "Tube Stage", LIB_PREAMPMODEL},
        {2, "Dual Threshold Expander", LIB_GATE},
        {10, "Gate - Drum", LIB_GATE},
        {11, "Kick Drum 1", LIB_PEQ},
        {32, "Vocal Speech", LIB_PEQ},
        {33, "Constant-Q", LIB_GEQ},
        {36, "Hybrid", LIB_GEQ},
        {37, "16T", LIB_COMP},
        {52, "RMS - Vocal", LIB_COMP},
        {53, "Vocal Speech", LIB_INPUTCHANNEL},
        {70, "Microphone Input", LIB_INPUTCHANNEL},
        {71, "Allow All", LIB_USERPERMISSIONS},
        {75, "Yuvvo", LIB_USERPERMISSIONS},
        {76, "Local", LIB_INPUTPATCH},
        {79, "I/O Port", LIB_INPUTPATCH},
    };
    for (const Case& c : cases) {
        // Goes through raw bytes rather than members, which checks the stored layout itself. The
        // bytes before the type word must be zero.
        const auto* bytes = reinterpret_cast<const UBYTE*>(GetFactoryProcessingPreset(c.index));
        EXPECT_EQ(ProcessingName(c.index), c.name) << c.index;
        EXPECT_EQ(WordAt(bytes, LibImage::kTypeOffset), c.type) << c.index;
        for (std::size_t i = 0; i < LibImage::kTypeOffset; ++i)
            EXPECT_EQ(bytes[i], 0) << c.index << " byte " << i;
    }
}

TEST(FactoryPresetsTest, FXPresetsCarryNameProgramTypeAndFormatBytes)
{
    struct Case {
        std::size_t index;
        const char* name;
        UBYTE progType;
        UBYTE formatA;
        UBYTE formatB;
    };
    const Case cases[] = {
        {0, "DUV Ess HallSpaces", 49, 6, 3},   {7, "ADT Classic", 8, 2, 0},
        {22, "Empty Rack", 0, 2, 0},           {18, "EMT 250", 4, 2, 0},
        {41, "Hall Strings", 2, 1, 0},         {84, "Bass Fix", 17, 3, 0},
        {100, "Multi4Flat", 18, 3, 0},         {115, "Pemvile Gold", 2, 4, 0},
        {197, "Large Natural Hall", 28, 6, 3},
    };
    for (const Case& c : cases) {
        const sNVFXPreset& unit = GetFactoryFXPreset(c.index)->mFX;
        EXPECT_EQ(FXName(c.index), c.name) << c.index;
        EXPECT_EQ(unit.mProgType, c.progType) << c.name;
        EXPECT_EQ(unit.mHead[0], c.formatA) << c.name;
        EXPECT_EQ(unit.mHead[1], c.formatB) << c.name;
        // The lookup by name must return the very record the index gives, not an equal copy, so
        // the pointers are compared.
        EXPECT_EQ(FindFactoryFXPreset(c.name), GetFactoryFXPreset(c.index)) << c.name;
    }
}

TEST(FactoryPresetsTest, EveryFXRecordIsAnFXLibraryWithAnEmptyHeaderName)
{
    for (std::size_t i = 0; i < GetFactoryFXPresetCount(); ++i) {
        // The accessor returns the data part of a record. Stepping back by the data offset reaches
        // the start of the whole record and with it the header.
        const auto* record = reinterpret_cast<const sLibrary*>(reinterpret_cast<const UBYTE*>(GetFactoryFXPreset(i)) -
                                                               LibImage::kDataOffset);
        EXPECT_EQ(record->mHeader.mFields.mType, LIB_FX) << i;
        EXPECT_EQ(record->mHeader.mFields.mName[0], 0) << i;
        const UBYTE formatA = record->mData.mFX.mHead[0];
        // The first format byte takes the values 1 to 4 and 6; a 5 fails here.
        EXPECT_TRUE(formatA == 1 || formatA == 2 || formatA == 3 || formatA == 4 || formatA == 6) << i;
        EXPECT_TRUE(record->mData.mFX.mHead[1] == 0 || record->mData.mFX.mHead[1] == 3) << i;
        EXPECT_LE(std::strlen(FXName(i).c_str()), LibImage::kNameLength) << i;
    }
}

TEST(FactoryPresetsTest, InputPatchAndPermissionPresetsHoldWhatTheirNamesSay)
{
    const sLibrary* zline = GetFactoryProcessingPreset(77);
    // The checked entries of this patch point to their own position, input 0 to index 0 and input
    // 63 to index 63.
    for (UWORD i : {0, 63})
        EXPECT_EQ(zline->mData.mInputPatch[i].mIndex, i);
    EXPECT_EQ(zline->mData.mInputPatch[63].mType, 2);
    EXPECT_EQ(GetFactoryProcessingPreset(78)->mData.mInputPatch[5].mType, 3);
    // Allowing sets the bits of a permission word and blocking clears them, so a checked word is
    // all ones in preset 71 and zero in 72.
    EXPECT_EQ(GetFactoryProcessingPreset(71)->mData.mPermissions[7], 0xFFFFFFFFu);
    EXPECT_EQ(GetFactoryProcessingPreset(72)->mData.mPermissions[0], 0u); // "Block All"
}

// An input-channel preset names the channel it is recalled onto (with the "Name" option on): each names
// it, in characters the channel name editor accepts and within the six a channel name shows, and no two
// alike.
TEST(FactoryPresetsTest, InputChannelPresetsNameTheChannel)
{
    constexpr std::size_t kShownLength = 6;
    // Inside the brackets the dot and the star stand for themselves and the escaped hyphen is no
    // range. The match must span the whole name, and the plus sign refuses an empty one.
    const std::regex kAccepted(R"(^[a-zA-Z\d .*\-!&'()+,/:=?@_]+$)");
    std::set<std::string> names;
    int inputPresets = 0;
    for (std::size_t i = 0; i < GetFactoryProcessingPresetCount(); ++i) {
        const sLibrary& record = *GetFactoryProcessingPreset(i);
        if (record.mHeader.mFields.mType != LIB_INPUTCHANNEL)
            continue;
        ++inputPresets;
        const auto* bytes = reinterpret_cast<const char*>(record.mData.mChannel.mChannel.mName);
        // A name that fills its field has no ending zero, so the length is bounded by the field
        // size.
        const std::string name(bytes, strnlen(bytes, NVImage::kNameLength));
        SCOPED_TRACE(ProcessingName(i));
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), kShownLength) << name;
        EXPECT_TRUE(std::regex_match(name, kAccepted)) << name;
        // Inserting into the set reports false when the name is already there, which catches a
        // duplicate.
        EXPECT_TRUE(names.insert(name).second) << name << " names another preset's channel too";
    }
    // Presets 53 to 70 make 18. The count also keeps the test from passing when the type filter
    // matches nothing.
    EXPECT_EQ(inputPresets, 18);
}
