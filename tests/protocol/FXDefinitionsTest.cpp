// FX tables: look-ups and their fall-backs, program names, the slot lists and bounds the FX panels
// rely on, slot keys, display names and the generic parameter types.
#include "FXDefinitions.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace {

// Counts the slots in use by asking the slot look-up for one slot after another, so gaps between
// used slots do not end the count.
std::size_t FilledSlots(std::uint32_t progType)
{
    std::size_t count = 0;
    for (std::uint32_t slot = 0; slot < FXDefs::kNumSlots; ++slot) {
        const std::uint32_t param = GetFXProgramParamSlot(progType, slot).mParamType;
        // Type 0 marks an empty slot, and a number at or beyond kNumParamTypes has no parameter
        // behind it, so neither counts.
        if (param != 0 && param < FXDefs::kNumParamTypes)
            ++count;
    }
    return count;
}

// Checks the complete fall-back: number 0, its name, and zero type and sub-type in each slot. The
// text in what goes into the failure message, because the same helper runs for many types.
void ExpectEmptyRack(const sMVFXProgramDefinition& program, const char* what)
{
    EXPECT_EQ(program.mProgType, 0u) << what;
    EXPECT_STREQ(program.mName, "Empty Rack") << what;
    for (const sMVFXParamSlot& slot : program.mSlots) {
        EXPECT_EQ(slot.mParamType, 0u) << what;
        EXPECT_EQ(slot.mSubType, 0u) << what;
    }
}

} // namespace

TEST(FXDefinitions, ProgramsAreValidByTheirOwnNumberAndEveryOtherTypeIsTheEmptyRack)
{
    // Numbers absent from this map, such as 14 to 16, 20 and 24, are expected to give the empty
    // rack. A program added to the table therefore needs an entry here and a new count below.
    const std::map<std::uint32_t, std::string> named = {
        {0, "Empty Rack"},
        {1, "Bypass"},
        {2, "Plate"},
        {3, "Hall"},
        {4, "EMT"},
        {5, "Room"},
        {6, "Flanger"},
        {7, "Chorus"},
        {8, "Doubler"},
        {9, "Chorus"},
        {10, "Sub Harmonic Synth"},
        {11, "GatedVerb"},
        {12, "Phaser"},
        {13, "DeEsser"},
        {17, "Dynamic EQ4"},
        {18, "MultiBand Comp 4"},
        {19, "MultiBand Comp 3"},
        {21, "BBDelay"},
        {22, "Stereo Delay"},
        {23, "Echo"},
        {25, "Memory Scrub"},
        {26, "Dimension Chorus"},
        {27, "SDRAM Test"},
        {28, "Hall Rev"},
        {29, "PLATE Rev"},
        {30, "Pitch Correction"},
        {34, "Harmoniser4"},
        {35, "Harmoniser2"},
        {36, "Hybrid Shifter"},
        {37, "MIDI HARMONISER"},
        {40, "Pitch Correction"},
        {42, "Distortion"},
        {43, "Saturation"},
        {45, "Green Echo"},
        {46, "OneKnob Saturation"},
        {47, "Hall Rev"},
        {48, "PLATE Rev"},
        {49, "Hall Rev"},
        {50, "PLATE Rev"},
    };
    // A map silently drops a repeated key, so the count shows that no entry was lost through a
    // mistyped number.
    EXPECT_EQ(named.size(), 39u);
    // The range runs past the last named program, 50, so that 51 to 69 exercise the fall-back too.
    for (std::uint32_t type = 0; type < 70; ++type) {
        const sMVFXProgramDefinition& program = GetFXProgramDefinition(type);
        const auto it = named.find(type);
        if (it == named.end()) {
            ExpectEmptyRack(program, ("type " + std::to_string(type)).c_str());
            continue;
        }
        // The name alone does not identify a program: 7 and 9 are both "Chorus", and 28, 47 and 49
        // are all "Hall Rev". The stored number shows that the right row came back.
        EXPECT_EQ(program.mProgType, type);
        EXPECT_EQ(program.mName, it->second) << type;
    }
    // The largest 32-bit value must reach the same fall-back as a small gap in the numbering.
    ExpectEmptyRack(GetFXProgramDefinition(0xFFFFFFFFu), "all bits");
}

TEST(FXDefinitions, ParameterRowsZeroTo549AreValidAndEveryOtherTypeIsTheNullRow)
{
    // A row's stored type must equal its index, which catches a row inserted or removed in the
    // middle of the table. Equal bounds are allowed, since row 0 has the range 0 to 0.
    for (std::uint32_t type = 0; type < FXDefs::kNumNamedParamTypes; ++type) {
        const sMVFXParamDefinition& row = GetFXParamDefinition(type);
        EXPECT_EQ(row.mParamType, type);
        EXPECT_NE(row.mName[0], '\0') << type;
        EXPECT_LE(row.mMin, row.mMax) << type;
    }
    // The first number past the named rows and some larger ones must come back as row 0, so a
    // caller gets a usable row with type 0 rather than a failure.
    for (std::uint32_t type : {550u, 552u, 556u, 557u, 100000u}) {
        const sMVFXParamDefinition& row = GetFXParamDefinition(type);
        EXPECT_EQ(row.mParamType, 0u) << type;
        EXPECT_STREQ(row.mName, "Null") << type;
    }
}

TEST(FXDefinitions, TellingParameterRowsKeepTheirNamesRangesAndFormats)
{
    struct Row {
        std::uint32_t type;
        const char* name;
        UWORD min;
        UWORD max;
        std::uint32_t display;
    };
    // Types 118 and 136 agree in name, range and display type, so code that needs to tell
    // parameters apart has to go by the type number and not by the name.
    const Row rows[] = {
        {0, "Null", 0, 0, 0},
        {1, "Predelay", 32768, 35488, 6},
        {2, "Decay Time", 29790, 41705, 15},
        {3, "HF Decay", 41314, 56622, 18},
        {5, "LF Cut", 10666, 30615, 20},
        {11, "Level", 22528, 32768, 24},
        {118, "DlyLink", 32768, 32784, 4},
        {136, "DlyLink", 32768, 32784, 4},
        // Names keep their blanks; a name longer than 15 characters is cut there.
        {59, "IP Bell  G", 32672, 32960, 0},
        {80, "Reduction ", 32768, 33408, 0},
        {548, "Oneknob Predela", 32768, 34368, 0},
    };
    for (const Row& r : rows) {
        const sMVFXParamDefinition& row = GetFXParamDefinition(r.type);
        EXPECT_STREQ(row.mName, r.name) << r.type;
        EXPECT_EQ(row.mMin, r.min) << r.type;
        EXPECT_EQ(row.mMax, r.max) << r.type;
        EXPECT_EQ(row.mDisplayType, r.display) << r.type;
    }
}

// The number of parameters the FX driver holder counts for each program that has a panel.
TEST(FXDefinitions, EachProgramFillsTheNumberOfSlotsItsPanelCounts)
{
    // The count is not the highest slot number plus one. Program 19 fills 29 slots, yet slot 22 is
    // empty and slot 36 is in use. Programs 0 and 1 have names but no filled slots.
    const std::pair<std::uint32_t, std::size_t> counts[] = {
        {2, 24},  {3, 23},  {4, 21},  {5, 23},  {6, 8},   {7, 9},   {8, 7},   {9, 7},   {10, 5},
        {11, 9},  {12, 14}, {13, 10}, {17, 35}, {18, 37}, {19, 29}, {21, 17}, {22, 15}, {23, 8},
        {28, 60}, {29, 58}, {30, 66}, {34, 31}, {35, 33}, {36, 14}, {40, 24}, {42, 9},  {43, 10},
        {46, 11}, {47, 62}, {48, 61}, {49, 63}, {50, 60}, {0, 0},   {1, 0},
    };
    for (const auto& [program, count] : counts)
        EXPECT_EQ(FilledSlots(program), count) << "program " << program;
}

// Name (as the holder reports it) and raw bounds of slots the panels edit.
TEST(FXDefinitions, SlotsCarryTheParametersAndBoundsThePanelsUse)
{
    struct Slot {
        std::uint32_t program;
        std::uint32_t slot;
        const char* name; // null: an empty slot
        UWORD min;
        UWORD max;
    };
    // Equal names do not mean equal bounds: "Delay Regen" ends at 33088 in program 22 but at 33200
    // in program 21. Likewise 0x745E is 29790, the lower bound "Decay Time" also has in program 2,
    // while 0xB507 is 46343 against 41705 there. Each case therefore states its own bounds.
    const Slot cases[] = {
        // The stereo delay, whole.
        {22, 0, "Delay", 5, 2700},
        {22, 1, "Delay", 5, 2700},
        {22, 2, "Delay Mode", 32768, 32784},
        {22, 3, "Delay Regen", 32784, 33088},
        {22, 4, "Delay Width", 32784, 33088},
        {22, 5, "DelayInHPF", 10699, 50530},
        {22, 6, "DelayInLPF", 30615, 56622},
        {22, 7, "DlyDampFreq", 36707, 56622},
        {22, 8, "DlyDampSlpe", 32784, 32928},
        {22, 9, "DlyLink", 32768, 32784},
        {22, 10, "LockGlobal", 32768, 32784},
        {22, 11, "Note", 32768, 32992},
        {22, 12, "Note", 32768, 32992},
        {22, 13, "BPM/MS MODE", 32768, 32784},
        {22, 14, "NoteMode", 32768, 32784},
        {22, 15, nullptr, 0, 0},
        // The classic reverbs differ in slots 3 and 6 to 9.
        {2, 3, "Decay Time", 29790, 41705},
        {2, 8, "Shape", 32784, 33088},
        {3, 8, nullptr, 0, 0},
        {4, 3, "Decay Time", 33376, 39638},
        {4, 7, nullptr, 0, 0},
        {4, 8, "Decay Delay", 32768, 33408},
        {5, 7, "Size", 32784, 32928},
        {2, 23, "Level", 22528, 32768},
        {2, 24, nullptr, 0, 0},
        // Modulation, echo and the bucket brigade.
        {6, 12, "Manual LFO", 0, 256},
        {7, 6, nullptr, 0, 0},
        {9, 0, nullptr, 0, 0},
        {8, 8, "ModPanDepth", 32768, 37888},
        {12, 16, "DistortGain", 28928, 32768},
        {12, 19, "LPF Freq", 30615, 54251},
        {23, 1, "Repeat Rate", 32768, 34368},
        {21, 2, "Delay Regen", 32784, 33200},
        {21, 9, nullptr, 0, 0},
        {21, 17, "NoteMode", 32768, 32784},
        // Dynamics.
        {10, 3, "Harmonic F", 18327, 25051},
        {11, 7, "GV LF Cut", 10666, 48617},
        {13, 9, "Filter Type", 0, 2},
        {17, 33, "Dyn EQ Trim", 32384, 33152},
        {17, 28, "Listen(NULL)", 0, 0},
        {18, 22, "Freq 2", 10699, 55921},
        {19, 22, nullptr, 0, 0},
        {19, 36, "Link", 32768, 32800},
        // Spaces and plate reverbs and their one-knob programs.
        {28, 15, "Decay Time", 0x745E, 0xB507},
        {28, 59, "W/L Link", 0x8000, 0x8010},
        {29, 28, "PLATESWITCH", 0x8000, 0x80B0},
        {29, 57, "Echo6In", 0x8000, 0x8010},
        {49, 1, "Oneknob Predela", 32768, 34368},
        {49, 60, "OneKnob BigKnob", 0, 3},
        {47, 60, "OneKnob BigKnob", 0, 4},
        {48, 58, "OneKnob BigKnob", 0, 1},
        {49, 62, "OneKnob Colour", 0, 2},
        {47, 62, nullptr, 0, 0},
        {50, 58, nullptr, 0, 0},
        {50, 59, "OneKnob Value", 0, 100},
        {47, 15, "Decay Time", 0x745E, 0xB507},
        // Vocal programs.
        {30, 17, "Reference Pitch", 39648, 39968},
        {30, 62, "LockGlobKS", 32768, 32784},
        {30, 63, "Custom", 0, 1},
        {30, 65, "Range", 32768, 32816},
        {40, 5, "Pitch Tolerance", 32768, 34368},
        {40, 22, "LockGlobKS", 32768, 32784},
        {40, 23, "Custom", 0, 1},
        {36, 8, "DELAY", 0, 80},
        {36, 13, "Bypass", 32768, 32784},
        {34, 29, "LockGlobKS", 32768, 32784},
        {34, 30, "In To Verb", 32768, 32784},
        {35, 29, "Confidence", 32768, 32880},
        {35, 32, "In To Verb", 32768, 32784},
        // Drive.
        {42, 3, "CAB", 32768, 32912},
        {43, 9, "PAD", 32768, 32784},
        {46, 10, "OneKnob Value", 0, 100},
    };
    for (const Slot& s : cases) {
        // The look-up takes two steps: program and slot give a parameter type, and that type gives
        // the row with name and bounds. A wrong result can come from either table.
        const sMVFXParamSlot slot = GetFXProgramParamSlot(s.program, s.slot);
        const sMVFXParamDefinition& row = GetFXParamDefinition(slot.mParamType);
        SCOPED_TRACE(testing::Message() << "program " << s.program << " slot " << s.slot);
        // For an empty slot the type alone is compared; the zeros given as its bounds are
        // placeholders.
        if (!s.name) {
            EXPECT_EQ(slot.mParamType, 0u);
            continue;
        }
        // Zero bounds do not mark an empty slot: slot 28 of program 17 is filled with
        // "Listen(NULL)", whose range is 0 to 0. The type is what decides.
        EXPECT_NE(slot.mParamType, 0u);
        EXPECT_STREQ(row.mName, s.name);
        EXPECT_EQ(row.mMin, s.min);
        EXPECT_EQ(row.mMax, s.max);
    }
}

TEST(FXDefinitions, SlotKeysFindTheFirstMatchingSlot)
{
    struct Key {
        std::uint32_t program;
        std::uint32_t param;
        std::uint32_t sub;
        int slot; // -1: not found
    };
    // Parameter and sub-parameter must both match. Type 128 sits in slots 0 and 1 of program 22
    // under sub-parameters 52 and 53, so asking with sub-parameter 0 finds nothing: zero is
    // compared like other values and is no wildcard.
    const Key keys[] = {
        {2, 1, 9, 2},     // "Predelay" of the plate
        {3, 1, 11, 2},    // of the hall
        {2, 1, 11, -1},   // the hall's predelay is not the plate's
        {21, 115, 50, 0}, // tap-delay times and notes, left and right
        {21, 115, 51, 1}, {21, 123, 50, 14}, {21, 123, 51, 15}, {22, 128, 52, 0},
        {22, 128, 53, 1}, {22, 137, 52, 11}, {22, 137, 53, 12}, {18, 112, 0, 36}, // the multiband link
        {19, 112, 0, 36}, {17, 86, 0, 0},                    // four bands share one key: the first is found
        {12, 72, 36, 13}, {22, 128, 0, -1},  {60, 1, 9, -1}, // an unknown program searches the empty rack
    };
    for (const Key& k : keys) {
        // The start value 99 is no expected slot. After a failed search it must still be there,
        // which shows that the output is written on success alone and that callers have to look at
        // the returned bool first.
        UBYTE slot = 99;
        const bool found = FindFXParamSlot(k.program, k.param, k.sub, slot);
        EXPECT_EQ(found, k.slot >= 0) << k.program << "/" << k.param << "/" << k.sub;
        EXPECT_EQ(slot, k.slot >= 0 ? k.slot : 99) << k.program << "/" << k.param << "/" << k.sub;
    }
    // A slot number this high gives a zeroed slot, the same answer as an empty one, so callers
    // need no separate error path.
    const sMVFXParamSlot beyond = GetFXProgramParamSlot(2, 72);
    EXPECT_EQ(beyond.mParamType, 0u);
    EXPECT_EQ(beyond.mSubType, 0u);
    EXPECT_EQ(GetFXProgramParamSlot(2, 2).mSubType, 9u);
}

TEST(FXDefinitions, SlotDisplayNameIsTheSubParameterNameWhenThereIsOne)
{
    struct Case {
        std::uint32_t program;
        std::uint32_t slot;
        const char* name;
    };
    // The sub-parameter name wins over the parameter name: slot 0 of program 22 holds "Delay" but
    // is shown as "Left". Slot 40 of program 2 shows "Null", the name of parameter row 0, and not
    // "Null SubParam", so sub-parameter 0 counts as having no name of its own.
    const Case cases[] = {
        {2, 2, "Predelay"},
        {2, 10, "Echo 1"},
        {2, 15, "Tail Diffusion"},
        {6, 3, "Flanger Depth"},
        {12, 12, "Phaser Filters A"},
        {12, 17, "Negative"},
        {10, 2, "SubHarm SubLev"},
        {13, 4, "Deesser Ch2"},
        {22, 0, "Left"},
        {21, 15, "Right"},
        {23, 0, "Input Gain"},
        {2, 40, "Null"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetFXParamSlotDisplayName(c.program, c.slot), c.name) << c.program << "/" << c.slot;

    EXPECT_STREQ(GetFXSubParamName(0), "Null SubParam");
    // Two kinds of missing name exist. Number 28 gives an empty string, while 54 and 62 give a
    // null pointer, so a caller must test for null before reading the text.
    EXPECT_STREQ(GetFXSubParamName(28), "");
    EXPECT_STREQ(GetFXSubParamName(53), "Right");
    EXPECT_EQ(GetFXSubParamName(54), nullptr);
    EXPECT_EQ(GetFXSubParamName(62), nullptr);
}

TEST(FXDefinitions, ParameterTypeRangesAndTheFallBackBeyondTheTable)
{
    // These are bounds per generic parameter type, separate from the FX rows above. Type 2 has the
    // empty range 0 to 0.
    const std::tuple<eParamType, UWORD, UWORD> rows[] = {
        {0, 0, 65535},  {1, 25088, 32768},    {9, 32768, 48128}, {12, 0, 12},
        {152, 0, 1000}, {48, 0x5200, 0x9200}, {72, 0, 120},      {2, 0, 0},
    };
    for (const auto& [type, min, max] : rows) {
        EXPECT_EQ(GetParamTypeMin(type), min) << int(type);
        EXPECT_EQ(GetParamTypeMax(type), max) << int(type);
    }
    // Capturing starts after the valid look-ups, so the one expected line belongs to type 153,
    // just past 152 in the table above. The value returned with it, 65535, equals the maximum of
    // type 0.
    LogCapture log;
    EXPECT_EQ(GetParamTypeMax(153), 65535);
    EXPECT_EQ(log.Texts(), QStringList{"GetParamTypeMax ParamType:153 out of range"});
}
