// The FX tables, built at compile time from compact lists: parameter names, the raw ranges that are
// known, and the slot lists of the programs.
#include "FXDefinitions.h"

#include "ConsoleLog.h"

#include <array>
#include <span>

namespace {

using namespace FXDefs;

// clang-format off
constexpr const char* kParamNames[kNumNamedParamTypes] = {
    /*   0 */ "Null", "Predelay", "Decay Time", "HF Decay", "HF Cut", "LF Cut", "Diffusion", "Size", "Shape", "Ref Detail",
    /*  10 */ "Diffusion", "Level", "Echo Time", "LF Decay", "Colour", "LF XOver", "HF Slope", "Colour Freq", "Mod Depth", "Mod Speed",
    /*  20 */ "Decay Delay", "Decay Time", "Ref Level", "Decay Level", "Diff Size", "Vocal Tone", "LF Control", "HF control", "Modulation", "Ref Energy",
    /*  30 */ "Ref Energy", "Ref Energy", "Drum Delay", "Space Sel", "Diff Size", "Diff Size", "Diff Size", "Delay Time", "Delay", "Echo",
    /*  40 */ "Colour", "Pre Delay", "Verb Type", "Ref Energy", "Ref Energy", "Ref Energy", "ModLFOSpeed", "ModLFOSelct", "ModLFOPhase", "ModPanSpeed",
    /*  50 */ "ModPanDepth", "ModMltVoice", "Mod Depth", "ModPredelay", "Mod Width", "Mod Regen", "Mod Mode", "Mod Type", "Manual LFO", "IP Bell  G",
    /*  60 */ "Harmonic F", "SubHarmLev", "SubHarmPh", "GVPredelay", "GV Ref Patt", "GV Attack", "GV Hold", "GV Release", "GV Width", "GV Diffn",
    /*  70 */ "GV HF Cut", "GV LF Cut", "PhaserFltrs", "PhaserDepth", "PhasrOffSet", "HPF Freq", "LPF Freq", "DistortGain", "PhasrLFOSel", "PhasrLFOPha",
    /*  80 */ "Reduction ", "LPF Freq", "Response", "Link", "Listen(NULL)", "Filter Type", "Width", "Frequency", "Cut/Boost", "Threshold",
    /*  90 */ "Above/Below", "Release", "Band In", "Bypass", "Listen(NULL)", "Dyn EQ Trim", "SideChain", "Threshold", "Attack", "Release",
    /* 100 */ "Gain", "Ratio", "Freq 0", "Freq 1", "Freq 2", "Slope", "Listen(NULL)", "Type", "Soft Knee", "Bypass",
    /* 110 */ "Band In", "Trim", "Link", "LockGlobal", "LockGlobKS", "Delay V1", "Delay Regen", "Delay Width", "DlyLink", "DelayInHPF",
    /* 120 */ "DelayInLPF", "HF DampFreq", "LF DampFreq", "Note V1", "BPM/MS MODE", "DistMode", "EQ Mode", "NoteMode", "Delay", "Delay Mode",
    /* 130 */ "Delay Regen", "Delay Width", "DelayInHPF", "DelayInLPF", "DlyDampFreq", "DlyDampSlpe", "DlyLink", "Note", "BPM/MS MODE", "NoteMode",
    /* 140 */ "Input Gain", "Repeat Rate", "Mode Select", "Intensity", "Bass", "Treble", "Echo Volume", "Noise", "Retune", "Transition",
    /* 150 */ "Correction", "Key", "Scale", "C", "C# / Db", "D", "D# / Eb", "E", "F", "F# / Gb",
    /* 160 */ "G", "G# / Ab", "A", "A# / Bb", "B", "Reference Pitch", "Note", "Cor Cents", "Bypass", "MIDIOn",
    /* 170 */ "Note 1", "Note 2", "Note 3", "Note 4", "Note 5", "Note 6", "Note 7", "Note 8", "Note 9", "Note 10",
    /* 180 */ "Note 11", "Note 12", "Note 13", "Note 14", "Note 15", "Note 16", "Note 17", "Note 18", "Note 19", "Note 20",
    /* 190 */ "Is Cor 1", "Is Cor 2", "Is Cor 3", "Is Cor 4", "Is Cor 5", "Is Cor 6", "Is Cor 7", "Is Cor 8", "Is Cor 9", "Is Cor 10",
    /* 200 */ "Is Cor 11", "Is Cor 12", "Is Cor 13", "Is Cor 14", "Is Cor 15", "Is Cor 16", "Is Cor 17", "Is Cor 18", "Is Cor 19", "Is Cor 20",
    /* 210 */ "Custom", "Tracking", "Range", "SMART", "Reverb", "Chorus", "V1 ON", "V1 INTERVAL", "V1 FORMANT", "V1 PAN",
    /* 220 */ "Voice1 Gain", "V2 ON", "V2 INTERVAL", "V2 FORMANT", "V2 PAN", "Voice2 Gain", "V3 ON", "V3 INTERVAL", "V3 FORMANT", "V3 PAN",
    /* 230 */ "Voice3 Gain", "V4 ON", "V4 INTERVAL", "V4 FORMANT", "V4 PAN", "Voice4 Gain", "Key", "Scale", "TIME VAR", "PITCH VAR",
    /* 240 */ "AUTO GATE", "KEY DETECT", "In To Verb", "SMART", "Reverb", "Chorus", "V1 ON", "V1 INTERVAL", "V1 FORMANT", "V1 PAN",
    /* 250 */ "Voice1 Gain", "V2 ON", "V2 INTERVAL", "V2 FORMANT", "V2 PAN", "Voice2 Gain", "V3 ON", "V3 INTERVAL", "V3 FORMANT", "V3 PAN",
    /* 260 */ "V3 GAIN", "V4 ON", "V4 INTERVAL", "V4 FORMANT", "V4 PAN", "V4 GAIN", "Key", "Scale", "TIME VAR", "PITCH VAR",
    /* 270 */ "AUTO GATE", "KEY DETECT", "Confidence", "DetKey", "In To Verb", "Pitch Left", "Formant Left", "DELAY", "Gain Left", "Pitch Right",
    /* 280 */ "Formant Right", "DELAY", "Gain Right", "LINK L", "LINK R", "LINK LR", "WIDTH", "PRECISION", "Bypass", "Reverb",
    /* 290 */ "Chorus", "Width", "Formant", "MODE", "Glide", "Pitch Variation", "Velocity", "Input Note", "Note 1", "Note 2",
    /* 300 */ "Note 3", "Note 4", "MIDI 1 CMD", "MIDI 1 NOTE", "MIDI 2 CMD", "MIDI 2 NOTE", "MIDI 3 CMD", "MIDI 3 NOTE", "MIDI 4 CMD", "MIDI 4 NOTE",
    /* 310 */ "TO CENTRE", "SDRAMStart", "SDRAMReady", "Ref TYPE", "Predelay", "ERF Width", "Input Diff", "Early Dif", "Mid Dif", "Late Dif",
    /* 320 */ "DecaySource", "MODDEPTH A", "LowXover", "LowGain", "HiXOver", "HiGain", "Colour Freq", "Colour Gain", "Decay Time", "Hall Width",
    /* 330 */ "Hall Length", "PostFDNFreq", "PostFDNGain", "Early Level", "Late Level", "MODDEPTH B", "MOD SPEED", "LF Cut", "HF Cut", "LF CutType",
    /* 340 */ "HF CutType", "LF CutGain", "HF CutGain", "HXoverType", "LXoverType", "PostFDNType", "LF Boost", "Echo1Delay ", "Echo1Gain ", "Echo2Delay ",
    /* 350 */ "Echo2Gain ", "Echo3Delay ", "Echo3Gain ", "Echo4Delay ", "Echo4Gain ", "Echo5Delay ", "Echo5Gain ", "Echo6Delay ", "Echo6Gain ", "Width",
    /* 360 */ "ERFThicken", "GlobalIn", "Echo1In", "Echo2In", "Echo3In", "Echo4In", "Echo5In", "Echo6In", "QS Space", "QS Echoes",
    /* 370 */ "QS Texture", "QS EQ", "W/L Link", "DecayModel", "Predelay", "Refl Dif", "Input Diff", "Body Dif", "Size", "Shape",
    /* 380 */ "DecaySource", "LowXover", "LowGain", "HiXOver", "HiGain", "Colour Freq", "Colour Gain", "Decay Time", "CorrectFreq", "CorrectGain",
    /* 390 */ "Ref Level", "Decay Level", "MOD DEPTH", "MOD SPEED", "LF Cut", "HF Cut", "Plate Type", "LF CutType", "HF CutType", "LF CutGain",
    /* 400 */ "HF CutGain", "PLATESWITCH", "CorrectType", "Echo1Delay ", "Echo1Gain ", "Echo2Delay ", "Echo2Gain ", "Echo3Delay ", "Echo3Gain ", "Echo4Delay ",
    /* 410 */ "Echo4Gain ", "Echo5Delay ", "Echo5Gain ", "Echo6Delay ", "Echo6Gain ", "Width", "LFOut Freq", "LF Boost", "LFOut Q", "Position",
    /* 420 */ "HFOut Freq", "HFOut Gain", "HFOut Q", "HFOut Type", "GlobalIn", "Echo1In", "Echo2In", "Echo3In", "Echo4In", "Echo5In",
    /* 430 */ "Echo6In", "Speed", "Time Tolerance", "Percentage", "Key", "Scale", "Pitch Tolerance", "C", "C# / Db", "D",
    /* 440 */ "D# / Eb", "E", "F", "F# / Gb", "G", "G# / Ab", "A", "A# / Bb", "B", "Reference Pitch",
    /* 450 */ "Note", "Cor Cents", "Bypass", "Custom", "Gain", "Output", "AMP", "CAB", "Sub", "Bass",
    /* 460 */ "Mid", "Treble", "Widen", "Drive", "Level", "Model", "Bias", "Tilt", "LF Cut", "LF Q",
    /* 470 */ "HF Cut", "HF Type", "PAD", "Delay Time", "Feedback", "Note Sel", "Note Type", "Amp Patt", "Amp Shape", "Length",
    /* 480 */ "# Repeat", "G_N1", "Pan N1", "LOC N1", "G_N2", "Pan N2", "LOC N2", "G_N3", "Pan N3", "LOC N3",
    /* 490 */ "G_N4", "Pan N4", "LOC N4", "G_N5", "Pan N5", "LOC N5", "G_N6", "Pan N6", "LOC N6", "G_N7",
    /* 500 */ "Pan N7", "LOC N7", "G_N8", "Pan N8", "LOC N8", "G_N9", "Pan N9", "LOC N9", "G_N10", "Pan 10",
    /* 510 */ "LOC N10", "G_N11", "Pan 11", "LOC N11", "G_N12", "Pan 12", "LOC N12", "G_N13", "Pan 13", "LOC N13",
    /* 520 */ "G_N14", "Pan 14", "LOC N14", "G_N15", "Pan 15", "LOC N15", "G_N16", "Pan 16", "LOC N16", "LFCut Freq",
    /* 530 */ "HFCut Freq", "Drive", "AutoPan", "ScreenMode", "RegenBeatOn", "HPF TYPE", "LPF TYPE", "Bell Freq", "BELL Q", "BELL G",
    /* 540 */ "BELL_TYPE", "AdvWarnVis", "PatTapState", "OneKnob BigKnob", "OneKnob BigKnob", "OneKnob BigKnob", "OneKnob Value", "OneKnob Colour", "Oneknob Predelay", "Oneknob Predelay",
};
// clang-format on

// Parameters sharing one raw range and one default: types mFirst to mLast.
struct sParamRange {
    // Both ends are included: {9, 10, ...} covers types 9 and 10, and a single parameter repeats
    // its number, as in {1, 1, ...}. The builders walk kParamRanges in order, so if two rows
    // covered one type the later would win.
    UWORD mFirst;
    UWORD mLast;
    // The limits are inclusive raw values: type 7 runs from 32784 to 32928, which is counts 1 to
    // 10. SlotValuesInRange takes a maximum that is not above the minimum as a range that is not
    // known.
    UWORD mMin;
    UWORD mMax;
    // Reaches the program slots through kParamDefaults. It has to lie within mMin to mMax for a
    // type that some slot uses without a value of its own, or the static_assert on
    // SlotValuesInRange stops the build.
    UWORD mDefault;
    // Becomes mDisplayType of the parameter's definition. Rows that leave it out, such as those of
    // the gated reverb, get IFX_PF_RAW.
    eMVFXParamFormat mFormat = IFX_PF_RAW;
};

// Raw values are offset-binary (0x8000 + 16 x n for a count n), frequency codes, time codes, gains in
// 1/256 dB around 0x8000, or plain numbers. A parameter without a row here has the range 0 to 0 and the
// offset-binary zero as its default. The defaults are what a program holds before anyone voices it:
// levels a little below 0 dB, filters open or at a gentle cut, switches off except those that put a band
// or a voice in, the pitch programs in C major at A = 440 Hz, and the spaces and plate reverbs on the
// quick setups their panels offer ("Large Hall", echoes "Off", texture "Neutral", EQ "Natural").
constexpr UWORD Off(int count)
{
    // Off(20) is 32768 + 320 = 33088 and Off(-96) is 32768 - 1536 = 31232. The tables use it for
    // values a multiple of 16 away from 0x8000 whatever their unit, so on a gain Off(-96) equals
    // Db(-6). Counts from -2048 to 2047 fit in 16 bits; beyond them the cast would wrap without a
    // message.
    return static_cast<UWORD>(0x8000 + 16 * count);
}
constexpr UWORD Db(int decibels)
{
    // One dB is 256 steps, or 16 counts of Off. Db(-40) is 22528 and Db(0) is 32768, the two ends
    // of the level range of type 11. Whole decibels from -128 to 127 fit in 16 bits.
    return static_cast<UWORD>(0x8000 + 256 * decibels);
}
// Frequency codes (4608 per octave from 4 Hz) and time codes (KXConversions.h) of the defaults.
constexpr UWORD kHz20 = 10699, kHz63 = 18327, kHz80 = 19915, kHz100 = 21398, kHz200 = 26006, kHz500 = 32098,
                kHz1k = 36707, kHz2k = 41314, kHz5k = 47405, kHz6k = 48617, kHz8k = 50530, kHz10k = 52013,
                kHz12k = 53225, kHz14k = 54251;
// Time codes are logarithmic: the factor of 20 from 10 ms to 200 ms takes 7751 steps and the
// factor of 10 from 200 ms to 2 s takes 5958, about 1793 for a doubling in both cases. A time
// between them cannot be found by linear interpolation.
constexpr UWORD kTime10ms = 23831, kTime200ms = 31582, kTime2s = 37540;
// A stereo tap delay's two taps: the right one a dotted eighth after the left at 120 BPM.
constexpr UWORD kLeftTapMs = 375, kRightTapMs = 500;
// The echoes of the spaces and plate reverbs (the "Off" quick setup): delays, then gains, as counts.
constexpr int kEchoDelays[6] = {27, 60, 82, 32, 54, 90};
// Passed through Off, a count is a sixteenth of a dB: -96 gives -1536 steps, which is -6 dB, and
// -132 gives -8.25 dB. Entry n belongs to the delay at the same index, so the two arrays must be
// kept in step.
constexpr int kEchoGains[6] = {-132, -96, -107, -185, -107, -96};

// clang-format off
constexpr sParamRange kParamRanges[] = {
    // Classic reverbs: "Plate", "Hall", "EMT", "Room".
    {1, 1, 32768, 35488, Off(20), IFX_PF_LINEAR_OFFSET_TIME_MS},
    {2, 2, 29790, 41705, kTime2s, IFX_PF_MV_TIME_S},
    {3, 3, 41314, 56622, kHz6k, IFX_PF_FREQUENCY},
    {4, 4, 41314, 56622, kHz12k, IFX_PF_FREQUENCY},
    {5, 5, 10666, 30615, kHz80, IFX_PF_FREQUENCY_L20HZ_OFF},
    {6, 6, 32768, 33088, Off(10), IFX_PF_LINEAR_OFFSET},
    {7, 7, 32784, 32928, Off(6), IFX_PF_LINEAR_OFFSET},
    {8, 8, 32784, 33088, Off(10), IFX_PF_LINEAR_OFFSET},
    {9, 10, 32768, 33088, Off(10), IFX_PF_LINEAR_OFFSET},
    {11, 11, 22528, 32768, Db(-6), IFX_PF_GAIN_M40DB_OFF},
    {12, 12, 33088, 35488, Off(40), IFX_PF_LINEAR_OFFSET_TIME_MS},
    {13, 14, 32608, 32848, Off(0), IFX_PF_LINEAR_OFFSET_1DP},
    {15, 15, 10699, 36707, kHz200, IFX_PF_FREQUENCY},
    {16, 16, 32784, 32928, Off(5), IFX_PF_LINEAR_OFFSET_1DP},
    {17, 17, 32098, 54709, kHz1k, IFX_PF_FREQUENCY},
    {18, 19, 32784, 33088, Off(5), IFX_PF_LINEAR_OFFSET},
    {20, 20, 32768, 33408, Off(10), IFX_PF_LINEAR_OFFSET},
    {21, 21, 33376, 39638, kTime2s, IFX_PF_MV_TIME_S},
    // Modulation: flanger, chorus, doubler, symphonic chorus, phaser.
    {46, 46, 32784, 33088, Off(5), IFX_PF_LINEAR_OFFSET},
    {47, 47, 32768, 32832, Off(0), IFX_PF_LINEAR_OFFSET},
    {48, 48, 32768, 32784, Off(1), IFX_PF_LINEAR_OFFSET},
    {49, 49, 32784, 33088, Off(5), IFX_PF_LINEAR_OFFSET},
    {50, 50, 32768, 37888, Db(10), IFX_PF_GAIN_M40DB_OFF_REVERSED},
    {51, 51, 32768, 32784, Off(0), IFX_PF_LINEAR_OFFSET},
    {52, 52, 32784, 33088, Off(8), IFX_PF_LINEAR_OFFSET},
    {53, 53, 32784, 33088, Off(5), IFX_PF_LINEAR_OFFSET},
    {54, 54, 32768, 33088, Off(15), IFX_PF_LINEAR_OFFSET},
    {55, 55, 32784, 33088, Off(5), IFX_PF_LINEAR_OFFSET},
    {56, 56, 32768, 32816, Off(0), IFX_PF_LINEAR_OFFSET},
    {57, 57, 32768, 32784, Off(0), IFX_PF_LINEAR_OFFSET},
    {58, 58, 0, 256, 128, IFX_PF_FORMAT_27},
    {72, 72, 32784, 32864, Off(2), IFX_PF_FORMAT_11},
    {73, 73, 32768, 40960, Off(256), IFX_PF_LINEAR_OFFSET},
    {74, 74, 32816, 38528, Off(180), IFX_PF_LINEAR_OFFSET},
    {75, 75, 10699, 49643, kHz20, IFX_PF_FREQUENCY},
    {76, 76, 30615, 54251, kHz14k, IFX_PF_FREQUENCY},
    {77, 77, 28928, 32768, Db(0), IFX_PF_FORMAT_23},
    {78, 78, 32768, 32816, Off(0), IFX_PF_LINEAR_OFFSET},
    {79, 79, 32768, 32784, Off(1), IFX_PF_LINEAR_OFFSET},
    // Sub-harmonic synth.
    {59, 59, 32672, 32960, Off(0)},
    {60, 60, 18327, 25051, kHz100},
    {61, 61, 32784, 33088, Off(10)},
    {62, 62, 32768, 32784, Off(0)},
    // Gated reverb: pre-delay, pattern, attack, hold, release, width, diffusion, HF and LF cut.
    {63, 63, 32768, 35488, Off(10)},
    {64, 64, 32768, 32800, Off(0)},
    {65, 65, 32768, 40768, Off(10)},
    {66, 66, 32768, 40768, Off(200)},
    {67, 67, 32768, 40768, Off(100)},
    {68, 68, 32768, 32800, Off(1)},
    {69, 69, 32768, 32912, Off(5)},
    {70, 70, 30615, 56622, kHz10k},
    {71, 71, 10666, 48617, kHz80},
    // De-esser.
    {80, 80, 32768, 33408, Off(10)},
    {81, 81, 44010, 50530, kHz5k},
    {82, 82, 32784, 33088, Off(10)},
    {83, 83, 32768, 32784, Off(1)},
    {85, 85, 0, 2, 0},
    // Dynamic EQ: width "1 oct", frequency (the program spreads its bands), depth 6 dB, threshold
    // -20 dB, above/below, speed, band in, bypass, trim, side chain.
    {86, 86, 32768, 33280, Off(11)},
    {87, 87, 15307, 55921, kHz1k},
    {88, 88, 32768, 33536, Off(12)},
    {89, 89, 31968, 33056, Off(-20)},
    {90, 91, 32768, 32784, Off(0)},
    {92, 92, 32768, 32784, Off(1)},
    {93, 93, 32768, 32784, Off(0)},
    {95, 95, 32384, 33152, Off(0)},
    {96, 96, 32768, 32784, Off(0)},
    // Multiband compressors: threshold -20 dB, attack 10 ms, release 200 ms, gain 0 dB, ratio 2:1,
    // crossovers at 200 Hz, 1 kHz and 5 kHz, slope, type, soft knee in, bypass off, bands in, trim, link.
    {97, 97, 32032, 33056, Off(-20)},
    {98, 98, 14759, 32633, kTime10ms},
    {99, 99, 27996, 37541, kTime200ms},
    {100, 100, 32576, 33344, Off(0)},
    {101, 101, 32768, 33600, Off(22)},
    {102, 102, 10699, 55921, kHz200},
    {103, 103, 10699, 55921, kHz1k},
    {104, 104, 10699, 55921, kHz5k},
    {105, 105, 32768, 32800, Off(1)},
    {107, 107, 32768, 32848, Off(0)},
    {108, 108, 32768, 32784, Off(1)},
    {109, 109, 32768, 32784, Off(0)},
    {110, 110, 32768, 32784, Off(1)},
    {111, 111, 32384, 33152, Off(0)},
    {112, 112, 32768, 32800, Off(0)},
    // Tap delays: "LockGlobal" and "LockGlobKS" are shared with the pitch programs. A tap's note is a
    // quarter.
    {113, 114, 32768, 32784, Off(0)},
    {115, 115, 5, 2700, kLeftTapMs},
    {116, 116, 32784, 33200, Off(8)},
    {117, 117, 32784, 33088, Off(10)},
    {118, 118, 32768, 32784, Off(0), IFX_PF_LINEAR_OFFSET},
    {119, 119, 10699, 50530, kHz80},
    {120, 120, 30615, 56622, kHz12k},
    {121, 121, 36707, 56622, kHz6k},
    {122, 122, 10699, 50530, kHz100},
    {123, 123, 32768, 32992, Off(7)},
    {124, 125, 32768, 32784, Off(0)},
    {126, 126, 32768, 32800, Off(0)},
    {127, 127, 32768, 32784, Off(0)},
    {128, 128, 5, 2700, kLeftTapMs},
    {129, 129, 32768, 32784, Off(0)},
    {130, 130, 32784, 33088, Off(6)},
    {131, 131, 32784, 33088, Off(10)},
    {132, 132, 10699, 50530, kHz80},
    {133, 133, 30615, 56622, kHz12k},
    {134, 134, 36707, 56622, kHz6k},
    {135, 135, 32784, 32928, Off(3)},
    {136, 136, 32768, 32784, Off(0), IFX_PF_LINEAR_OFFSET},
    {137, 137, 32768, 32992, Off(7)},
    {138, 139, 32768, 32784, Off(0)},
    // Tape echo.
    {140, 140, 32528, 33008, Off(0)},
    {141, 141, 32768, 34368, Off(50)},
    {142, 142, 32784, 32880, Off(4)},
    {143, 143, 32784, 33280, Off(10)},
    {144, 145, 32768, 32928, Off(5)},
    {146, 146, 32528, 33008, Off(0)},
    {147, 147, 32768, 32784, Off(0)},
    // Vocal tuner: the notes of C major in the scale (0), the others out of it (1).
    {148, 149, 10, 200, 50},
    {150, 150, 32768, 34368, Off(80)},
    {151, 151, 32768, 32944, Off(0)},
    {152, 152, 32768, 32816, Off(0)},
    {153, 153, 32768, 32832, Off(0)}, {154, 154, 32768, 32832, Off(1)}, {155, 155, 32768, 32832, Off(0)},
    {156, 156, 32768, 32832, Off(1)}, {157, 158, 32768, 32832, Off(0)}, {159, 159, 32768, 32832, Off(1)},
    {160, 160, 32768, 32832, Off(0)}, {161, 161, 32768, 32832, Off(1)}, {162, 162, 32768, 32832, Off(0)},
    {163, 163, 32768, 32832, Off(1)}, {164, 164, 32768, 32832, Off(0)},
    {165, 165, 39648, 39968, Off(440)},
    {168, 168, 32768, 32784, Off(0)},
    {210, 210, 0, 1, 0},
    {211, 211, 32768, 33088, Off(10)},
    {212, 212, 32768, 32816, Off(1)},
    // Four-voice harmoniser: every voice in, a third and a fifth above, a third and a fifth below,
    // spread across the image at -6 dB.
    {213, 213, 32768, 32784, Off(1)},
    {214, 214, 32784, 33088, Off(5)},
    {215, 215, 22528, 32768, Db(-20)},
    {216, 216, 32768, 32784, Off(1)}, {217, 217, 32656, 32880, Off(2)}, {218, 218, 30848, 34688, Off(0)}, {219, 219, 32768, 34368, Off(35)}, {220, 220, 22528, 32768, Db(-6)},
    {221, 221, 32768, 32784, Off(1)}, {222, 222, 32656, 32880, Off(4)}, {223, 223, 30848, 34688, Off(0)}, {224, 224, 32768, 34368, Off(65)}, {225, 225, 22528, 32768, Db(-6)},
    {226, 226, 32768, 32784, Off(1)}, {227, 227, 32656, 32880, Off(-2)}, {228, 228, 30848, 34688, Off(0)}, {229, 229, 32768, 34368, Off(20)}, {230, 230, 22528, 32768, Db(-6)},
    {231, 231, 32768, 32784, Off(1)}, {232, 232, 32656, 32880, Off(-4)}, {233, 233, 30848, 34688, Off(0)}, {234, 234, 32768, 34368, Off(80)}, {235, 235, 22528, 32768, Db(-6)},
    {236, 236, 32768, 32944, Off(0)},
    {237, 237, 32768, 32784, Off(0)},
    {238, 239, 32768, 34368, Off(20)},
    {240, 240, 32768, 33408, Off(0)},
    {241, 242, 32768, 32784, Off(0)},
    // Two-voice harmoniser: a third and a fifth above.
    {243, 243, 32768, 32784, Off(1)},
    {244, 244, 32784, 33088, Off(5)},
    {245, 245, 22528, 32768, Db(-20)},
    {246, 246, 32768, 32784, Off(1)}, {247, 247, 32656, 32880, Off(2)}, {248, 248, 30848, 34688, Off(0)}, {249, 249, 32768, 34368, Off(35)}, {250, 250, 22528, 32768, Db(-6)},
    {251, 251, 32768, 32784, Off(1)}, {252, 252, 32656, 32880, Off(4)}, {253, 253, 30848, 34688, Off(0)}, {254, 254, 32768, 34368, Off(65)}, {255, 255, 22528, 32768, Db(-6)},
    {266, 266, 32768, 32944, Off(0)},
    {267, 267, 32768, 32784, Off(0)},
    {268, 269, 32768, 34368, Off(20)},
    {270, 270, 32768, 33408, Off(0)},
    {271, 271, 32768, 32784, Off(0)},
    {272, 272, 32768, 32880, Off(0)},
    {273, 273, 32768, 32944, Off(0)},
    {274, 274, 32768, 32784, Off(0)},
    // Vocal shifter: a doubler, 10 cents down on the left and up on the right.
    {275, 275, 13568, 51968, Off(-10)},
    {276, 276, 13568, 51968, Off(0)},
    {277, 277, 0, 80, 10},
    {278, 278, 22528, 32768, Db(0)},
    {279, 279, 13568, 51968, Off(10)},
    {280, 280, 13568, 51968, Off(0)},
    {281, 281, 0, 80, 20},
    {282, 282, 22528, 32768, Db(0)},
    {283, 285, 32768, 32784, Off(0)},
    {286, 286, 32784, 33088, Off(10)},
    {287, 288, 32768, 32784, Off(0)},
    // Spaces reverb, in slot order.
    {313, 313, 0x8010, 0x8080, Off(1)},
    {314, 314, 0x8000, 0x8AA0, Off(26)},
    {315, 315, 0x8000, 0x8640, Off(40)},
    {316, 316, 0x8000, 0x8640, Off(50)},
    {317, 317, 0x8000, 0x8080, Off(1)},
    {318, 318, 0x8000, 0x8080, Off(3)},
    {319, 319, 0x8000, 0x8080, Off(8)},
    {320, 320, 0x8000, 0x8640, Off(20)},
    {321, 321, 0x8010, 0x8140, Off(5)},
    {322, 322, 0x29CB, 0x8F63, Off(-313)},
    {323, 323, 0x6E00, 0x8600, Off(-96)},
    {324, 324, 0xA162, 0xDD2E, Off(1188)},
    {325, 325, 0x7100, 0x8000, Off(-32)},
    {326, 326, 0x7D62, 0xDD2E, Off(250)},
    {327, 327, 0x7100, 0x8600, Off(0)},
    {328, 328, 0x745E, 0xB507, Off(336)},
    {329, 329, 0x8010, 0x81E0, Off(15)},
    {330, 330, 0x8010, 0x8230, Off(30)},
    {331, 331, 0x3BCB, 0xDD2E, Off(947)},
    {332, 332, 0x7100, 0x8000, Off(-96)},
    {333, 333, 0x6C00, 0x8000, Off(-187)},
    {334, 334, 0x6C00, 0x8000, Off(-238)},
    {335, 336, 0x8000, 0x8640, Off(0)},
    {337, 337, 0x29CB, 0x8F63, Off(-902)},
    {338, 338, 0x8F63, 0xDD2E, Off(1141)},
    {339, 340, 0x8010, 0x8040, Off(1)},
    {341, 341, 0x7100, 0x8000, Off(0)},
    {342, 342, 0x7100, 0x8000, Off(-96)},
    {343, 343, 0x8010, 0x8040, Off(3)},
    {344, 345, 0x8010, 0x8040, Off(1)},
    {346, 346, 0x6C00, 0x8A00, Off(-224)},
    {347, 347, 0x8000, 0x8C80, Off(kEchoDelays[0])}, {348, 348, 0x5800, 0x8A00, Off(kEchoGains[0])},
    {349, 349, 0x8000, 0x8C80, Off(kEchoDelays[1])}, {350, 350, 0x5800, 0x8A00, Off(kEchoGains[1])},
    {351, 351, 0x8000, 0x8C80, Off(kEchoDelays[2])}, {352, 352, 0x5800, 0x8A00, Off(kEchoGains[2])},
    {353, 353, 0x8000, 0x8C80, Off(kEchoDelays[3])}, {354, 354, 0x5800, 0x8A00, Off(kEchoGains[3])},
    {355, 355, 0x8000, 0x8C80, Off(kEchoDelays[4])}, {356, 356, 0x5800, 0x8A00, Off(kEchoGains[4])},
    {357, 357, 0x8000, 0x8C80, Off(kEchoDelays[5])}, {358, 358, 0x5800, 0x8A00, Off(kEchoGains[5])},
    {359, 359, 0x8000, 0x8640, Off(80)},
    {360, 360, 0x8000, 0x8640, Off(52)},
    {361, 361, 0x8000, 0x8010, Off(0)},
    {362, 367, 0x8000, 0x8010, Off(1)},
    {368, 368, 0x8000, 0x80A0, Off(2)},
    {369, 369, 0x8000, 0x80A0, Off(0)},
    {370, 370, 0x8000, 0x80A0, Off(1)},
    {371, 371, 0x8000, 0x80A0, Off(2)},
    {372, 372, 0x8000, 0x8010, Off(0)},
    // Plate reverb, in slot order.
    {373, 373, 0x8000, 0x8070, Off(0)},
    {374, 374, 0x8000, 0x8AA0, Off(10)},
    {375, 376, 0x8000, 0x8140, Off(10)},
    {377, 379, 0x8000, 0x8640, Off(50)},
    {380, 380, 0x8000, 0x82C0, Off(20)},
    {381, 381, 0x29CB, 0x8F63, Off(-313)},
    {382, 382, 0x6E00, 0x8600, Off(-96)},
    {383, 383, 0xA162, 0xDD2E, Off(947)},
    {384, 384, 0x6E00, 0x8000, Off(-96)},
    {385, 385, 0xA162, 0xDD2E, kHz5k},
    {386, 386, 0x6E00, 0x8600, Off(0)},
    {387, 387, 0x745E, 0xAE04, kTime2s},
    {388, 388, 0x3BCB, 0xDD2E, kHz1k},
    {389, 389, 0x6200, 0x8000, Off(0)},
    {390, 391, 0x5800, 0x8000, Db(-6)},
    {392, 393, 0x8000, 0x8640, Off(20)},
    {394, 394, 0x29CB, 0x8F63, Off(-902)},
    {395, 395, 0x8F63, 0xDD2E, Off(1141)},
    {396, 396, 0x8000, 0x8030, Off(0)},
    {397, 398, 0x8010, 0x8030, Off(1)},
    {399, 400, 0x5800, 0x8000, Off(0)},
    {401, 401, 0x8000, 0x80B0, Off(0)},
    {402, 402, 0x8010, 0x8030, Off(1)},
    {403, 403, 0x8000, 0x8C80, Off(kEchoDelays[0])}, {404, 404, 0x5800, 0x8A00, Off(kEchoGains[0])},
    {405, 405, 0x8000, 0x8C80, Off(kEchoDelays[1])}, {406, 406, 0x5800, 0x8A00, Off(kEchoGains[1])},
    {407, 407, 0x8000, 0x8C80, Off(kEchoDelays[2])}, {408, 408, 0x5800, 0x8A00, Off(kEchoGains[2])},
    {409, 409, 0x8000, 0x8C80, Off(kEchoDelays[3])}, {410, 410, 0x5800, 0x8A00, Off(kEchoGains[3])},
    {411, 411, 0x8000, 0x8C80, Off(kEchoDelays[4])}, {412, 412, 0x5800, 0x8A00, Off(kEchoGains[4])},
    {413, 413, 0x8000, 0x8C80, Off(kEchoDelays[5])}, {414, 414, 0x5800, 0x8A00, Off(kEchoGains[5])},
    {415, 415, 0x8000, 0x8640, Off(80)},
    {416, 416, 0x2F97, 0xDD2E, kHz100},
    {417, 417, 0x6200, 0x8C00, Off(0)},
    {418, 418, 0x8001, 0x8030, Off(1)},
    {419, 419, 0x8000, 0x8640, Off(50)},
    {420, 420, 0x2F97, 0xDD2E, kHz10k},
    {421, 421, 0x6200, 0x8C00, Off(0)},
    {422, 422, 0x8001, 0x8030, Off(1)},
    {423, 423, 0x8010, 0x8020, Off(1)},
    {424, 424, 0x8000, 0x8010, Off(0)},
    {425, 430, 0x8000, 0x8010, Off(1)},
    // Vocal gridder: the notes of C major in the scale (0), the others out of it (1).
    {431, 431, 1, 20, 10},
    {432, 432, 0, 200, 50},
    {434, 434, 32768, 32944, Off(0)},
    {435, 435, 32768, 32816, Off(0)},
    {436, 436, 32768, 34368, Off(50)},
    {437, 437, 32768, 32816, Off(0)}, {438, 438, 32768, 32816, Off(1)}, {439, 439, 32768, 32816, Off(0)},
    {440, 440, 32768, 32816, Off(1)}, {441, 442, 32768, 32816, Off(0)}, {443, 443, 32768, 32816, Off(1)},
    {444, 444, 32768, 32816, Off(0)}, {445, 445, 32768, 32816, Off(1)}, {446, 446, 32768, 32816, Off(0)},
    {447, 447, 32768, 32816, Off(1)}, {448, 448, 32768, 32816, Off(0)},
    {449, 449, 39648, 39968, Off(440)},
    {452, 452, 32768, 32784, Off(0)},
    {453, 453, 0, 1, 0},
    // Amp and cabinet distortion.
    {454, 455, 22528, 35328, Db(0)},
    {456, 456, 32768, 32832, Off(0)},
    {457, 457, 32768, 32912, Off(0)},
    {458, 461, 32768, 33088, Off(10)},
    {462, 462, 32768, 32784, Off(0)},
    // Saturators: drive, level, model, bias, tilt (flat), LF cut, LF Q, HF cut (open), HF type, pad.
    {463, 464, 22528, 35328, Db(0)},
    {465, 465, 32768, 32832, Off(0)},
    {466, 466, 32768, 32848, Off(0)},
    {467, 467, 32768, 33088, Off(10)},
    {468, 468, 32768, 33088, Off(0)},
    {469, 469, 32768, 32784, Off(0)},
    {470, 470, 32768, 33088, Off(20)},
    {471, 472, 32768, 32784, Off(0)},
    // One-knob programs: sub-preset of the hall, the room and the plate; value; colour; predelay of
    // the spaces-based and of the plate-based programs.
    {543, 543, 0, 3, 0},
    {544, 544, 0, 4, 0},
    {545, 545, 0, 1, 0},
    {546, 546, 0, 100, 50},
    {547, 547, 0, 2, 1},
    {548, 549, 32768, 34368, Off(20)},
};
// clang-format on

// Slots mSlot to mSlot + mCount - 1 hold the parameter types mParam to mParam + mCount - 1; a later
// run of the same program overrides an earlier one, and parameter 0 empties a slot.
struct sSlotRun {
    // The run has to end inside the slot array, so mSlot + mCount may be at most kNumSlots.
    // ApplyRuns makes no check, but a write past the end is not a constant expression and the
    // table would not compile.
    UBYTE mSlot;
    // The type of the first slot; the following slots count upwards from it. With 0 nothing is
    // counted up: {3, 0} empties slot 3 and clears its sub-type as well.
    UWORD mParam;
    // One sub-type serves the whole run while the types step: {0, 80, 40, 3} puts types 80, 81 and
    // 82 in slots 0 to 2, each with sub-type 40.
    UBYTE mSubType = 0;
    // The count comes after the sub-type, so a longer run without a sub-type has to write 0 in its
    // place: {0, 313, 0, 60} fills slots 0 to 59 with types 313 to 372.
    UBYTE mCount = 1;
};

// A program's own value of one slot, where its slots share a parameter but must differ (taps, bands).
struct sSlotDefault {
    // Addresses the slot by number because its type is not unique. Whoever moves a slot in the run
    // list has to change the number here too.
    UBYTE mSlot;
    // Replaces the parameter's default and is held to the same range, since SlotValuesInRange
    // looks at the final slot values.
    UWORD mValue;
};

// One program in compact form, which BuildProgramDefinitions expands. The spans view constexpr
// arrays, so nothing is copied or owned. The slot runs are applied first, the overrides next and
// the single values last, because each step changes what the one before has written.
struct sProgramEntry {
    // Also the index of the expanded row. Two entries with the same number would write into one
    // row and mix their slots.
    UBYTE mProgType;
    // Not a key, as names repeat: "Chorus" stands for 7 and 9, "Hall Rev" for 28, 47 and 49.
    // CopyName keeps at most kProgNameSize - 1 characters.
    const char* mName;
    std::span<const sSlotRun> mSlots;
    // Lets related programs share a base list and state just their differences. A change in
    // kReverbBase therefore reaches Plate, Hall, EMT and Room, except in slots that their own
    // lists replace.
    std::span<const sSlotRun> mOverrides = {};
    std::span<const sSlotDefault> mDefaults = {};
};

// Sub-types: 1 to 15 name the echo, level, diffusion, predelay and size slots of the classic reverbs,
// 16 to 39 the modulation and phaser copies, 40 and 41 the two de-esser channels, 50 to 53 the left
// and right sides of the tap delays.
// clang-format off
constexpr sSlotRun kReverbBase[] = {
    {0, 5}, {1, 4}, {3, 2}, {4, 3}, {5, 16}, {6, 6}, {9, 9},
    {10, 12, 5}, {11, 11, 2}, {12, 12, 6}, {13, 11, 3}, {14, 10, 7}, {15, 10, 8},
    {16, 18}, {17, 19}, {18, 13}, {19, 15}, {20, 14}, {21, 17}, {22, 11, 1}, {23, 11, 4},
};
// kReverbBase leaves slots 2, 7 and 8 open for the variants, and the plate fills all three. Each
// variant has its own sub-type for type 1 in slot 2: 9 here, then 11, 13 and 14.
constexpr sSlotRun kPlate[] = {{2, 1, 9}, {7, 7, 10}, {8, 8}};
// Slot 8 is not filled here, nor in kRoom, so it stays an empty slot with parameter 0 and value 0.
constexpr sSlotRun kHall[] = {{2, 1, 11}, {7, 7, 12}};
// Departs furthest from the base: slot 3 holds type 21 in place of 2, slots 6 and 9 are emptied,
// slot 8 gets type 20 and slot 7 stays open. No slot occurs twice in this list, so the order of
// its runs is free.
constexpr sSlotRun kEMT[] = {{2, 1, 13}, {3, 21}, {6, 0}, {9, 0}, {8, 20}};
constexpr sSlotRun kRoom[] = {{2, 1, 14}, {7, 7, 15}};
// The modulation programs share parameter types and mark their copies by sub-type. Type 46 sits in
// slot 2 of all four, with sub-type 19 in the flanger, 20 in the chorus, 21 in the doubler and 30
// in the symphonic chorus. Slots that are not listed, here 6 to 10, stay empty.
constexpr sSlotRun kFlanger[] = {{0, 47}, {1, 48}, {2, 46, 19}, {3, 52, 16}, {4, 54, 25}, {5, 55}, {11, 53, 22}, {12, 58}};
constexpr sSlotRun kChorus[] = {{0, 47}, {1, 48}, {2, 46, 20}, {3, 52, 17}, {4, 54, 26}, {5, 51}, {8, 49}, {9, 50}, {11, 53, 23}};
// Types 51, 49 and 50 are in slots 6, 7 and 8 here but in 5, 8 and 9 of the chorus. A slot number
// therefore means nothing without its program, and FindFXParamSlot is the way from a type to its
// slot.
constexpr sSlotRun kDoubler[] = {{2, 46, 21}, {3, 52, 18}, {4, 54, 27}, {5, 53, 24}, {6, 51}, {7, 49}, {8, 50}};
constexpr sSlotRun kSymphonic[] = {{2, 46, 30}, {3, 52, 31}, {4, 54}, {5, 51}, {8, 49}, {9, 50}, {11, 53, 29}};
// Type 61 appears twice; sub-types 32 and 33 keep the two apart and supply the names shown for
// them.
constexpr sSlotRun kSubHarmonic[] = {{0, 59}, {1, 61, 32}, {2, 61, 33}, {3, 60}, {4, 62}};
// The first run puts types 63 to 69 in slots 0 to 6. Types 71 and 70 follow in descending order,
// so they need a run each.
constexpr sSlotRun kGatedVerb[] = {{0, 63, 0, 7}, {7, 71}, {8, 70}};
// Types 72 and 77 fill two slots each, told apart by sub-types 35 and 36 and by 37 and 38. Slots 3
// to 6, 10 and 11 stay empty.
constexpr sSlotRun kPhaser[] = {
    {0, 78}, {1, 79}, {2, 46, 39}, {7, 55, 34}, {8, 49}, {9, 50}, {12, 72, 35}, {13, 72, 36},
    {14, 73}, {15, 74}, {16, 77, 37}, {17, 77, 38}, {18, 75}, {19, 76},
};
// Both channels use types 80 to 82, so the sub-type decides: a search for type 81 gives slot 1
// with sub-type 40 and slot 4 with 41. Slots 7 and 8 share type 84 without a sub-type, and a
// search finds slot 7.
constexpr sSlotRun kDeEsser[] = {
    {0, 80, 40, 3}, {3, 80, 41, 3}, {6, 83}, {7, 84}, {8, 84}, {9, 85},
};
// Slots 0 to 31 are blocks of four, one slot for each band: slot = 4 x block + band, both from
// zero. Frequency is block 1, so band 2 has its frequency in slot 6. The slots of a block carry
// the same type and no sub-type, so FindFXParamSlot returns the block's first slot and the band
// has to be added. Slots 32 to 34 stand outside this pattern.
constexpr sSlotRun kDynamicEQ[] = {
    {0, 86}, {1, 86}, {2, 86}, {3, 86}, {4, 87}, {5, 87}, {6, 87}, {7, 87},
    {8, 88}, {9, 88}, {10, 88}, {11, 88}, {12, 89}, {13, 89}, {14, 89}, {15, 89},
    {16, 90}, {17, 90}, {18, 90}, {19, 90}, {20, 91}, {21, 91}, {22, 91}, {23, 91},
    {24, 92}, {25, 92}, {26, 92}, {27, 92}, {28, 94}, {29, 94}, {30, 94}, {31, 94},
    {32, 93}, {33, 95}, {34, 96},
};
// Blocks of four slots, one for each band, fill slots 0 to 19 and 28 to 35. Between them lie the
// crossovers, types 102 to 104 in slots 20 to 22, and the settings in 23 to 27. Type 106 has no
// row in kParamRanges, so slots 16 to 19 hold 0x8000 and pass without a range check. kMultiband3
// empties slots of this list by number and has to follow any move.
constexpr sSlotRun kMultiband4[] = {
    {0, 97}, {1, 97}, {2, 97}, {3, 97}, {4, 110}, {5, 110}, {6, 110}, {7, 110},
    {8, 100}, {9, 100}, {10, 100}, {11, 100}, {12, 101}, {13, 101}, {14, 101}, {15, 101},
    {16, 106}, {17, 106}, {18, 106}, {19, 106}, {20, 102, 0, 3}, {23, 105}, {24, 111}, {25, 107, 0, 3},
    {28, 98}, {29, 98}, {30, 98}, {31, 98}, {32, 99}, {33, 99}, {34, 99}, {35, 99}, {36, 112},
};
// The 3-band program has no band 3 and no third crossover.
constexpr sSlotRun kMultiband3[] = {{3, 0}, {7, 0}, {11, 0}, {15, 0}, {19, 0}, {22, 0}, {31, 0}, {35, 0}};
// The run from slot 2 holds types 116 to 122 and ends at slot 8, which leaves slot 9 empty. Types
// 115, 126 and 123 occur twice, with sub-type 50 for the left side and 51 for the right.
constexpr sSlotRun kBBDelay[] = {
    {0, 115, 50}, {1, 115, 51}, {2, 116, 0, 7}, {10, 125}, {11, 126, 50}, {12, 126, 51},
    {13, 124}, {14, 123, 50}, {15, 123, 51}, {16, 113}, {17, 127},
};
// The long run puts types 129 to 136 in slots 2 to 9. Type 113 is shared with kBBDelay but sits in
// slot 10 here and in slot 16 there.
constexpr sSlotRun kStereoDelay[] = {
    {0, 128, 52}, {1, 128, 53}, {2, 129, 0, 8}, {10, 113}, {11, 137, 52}, {12, 137, 53}, {13, 138, 0, 2},
};
// One run can describe a whole program when its types are numbered in slot order: types 140 to 147
// go to slots 0 to 7.
constexpr sSlotRun kEcho[] = {{0, 140, 0, 8}};
// Types 313 to 372 end at slot 59, so the one-knob lists that extend this program add their slots
// from 60 on.
constexpr sSlotRun kSpaces[] = {{0, 313, 0, 60}};
// Types 373 to 430 end at slot 57, two slots earlier than kSpaces, so the additions to this
// program start at 58.
constexpr sSlotRun kPlateReverb[] = {{0, 373, 0, 58}};
// Types 148 to 209 fill slots 0 to 61, the shared type 114 takes slot 62, and types 210 to 212 go
// to 63 to 65. This list needs kNumSlots to be at least 66.
constexpr sSlotRun kVocalTuner[] = {{0, 148, 0, 62}, {62, 114}, {63, 210, 0, 3}};
// The shared type 114 in slot 29 breaks the count: up to there the slot is the type minus 213, but
// type 242 lands in slot 30.
constexpr sSlotRun kHarmoniser4[] = {{0, 213, 0, 29}, {29, 114}, {30, 242}};
constexpr sSlotRun kHarmoniser2[] = {{0, 243, 0, 31}, {31, 114}, {32, 274}};
// Slot order differs from type order: pitch and formant of both sides come first, then types 283
// to 286, and only then delay and gain of the left (277, 278) and right (281, 282). Hence the
// short runs.
constexpr sSlotRun kShifter[] = {
    {0, 275, 0, 2}, {2, 279, 0, 2}, {4, 283, 0, 4}, {8, 277, 0, 2}, {10, 281, 0, 2}, {12, 287, 0, 2},
};
// Types 431 to 452 fill slots 0 to 21. Types 433, 450 and 451 among them have no range row, so
// their slots hold 0x8000.
constexpr sSlotRun kVocalGridder[] = {{0, 431, 0, 22}, {22, 114}, {23, 453}};
constexpr sSlotRun kDistortion[] = {{0, 454, 0, 9}};
constexpr sSlotRun kSaturation[] = {{0, 463, 0, 10}};
// Slot 10 is the first one behind the ten of kSaturation, so this adds a parameter and replaces
// none.
constexpr sSlotRun kOneKnobSaturation[] = {{10, 546}};
// Slot 1 changes from type 314 to 548, and its value with it, from Off(26) to Off(20). The other
// slots of kSpaces keep their types and values.
constexpr sSlotRun kOneKnobRoom[] = {{1, 548}, {60, 544}, {61, 546}};
constexpr sSlotRun kOneKnobHall[] = {{1, 548}, {60, 543}, {61, 546}, {62, 547}};
// Slot 1 swaps type 374 for 549, and slots 58 to 60 follow directly on the last slot of
// kPlateReverb.
constexpr sSlotRun kOneKnobPlate[] = {{1, 549}, {58, 545}, {59, 546}, {60, 547}};
// Has no sub-preset: slot 58 stays empty, so that types 546 and 547 keep the slots they have in
// kOneKnobPlate.
constexpr sSlotRun kOneKnobVocalPlate[] = {{1, 549}, {59, 546}, {60, 547}};

// Slots that share a parameter but keep an order: the classic reverbs' second echo after the first,
// the right tap of a tap delay after the left, the dynamic EQ's bands from low to high.
constexpr sSlotDefault kReverbDefaults[] = {{12, Off(80)}};
// Serves both tap delays, whose slots 0 and 1 share type 115 or type 128. Without this entry both
// taps would hold 375; with it slot 0 keeps 375 and slot 1 holds 500.
constexpr sSlotDefault kTapDelayDefaults[] = {{1, kRightTapMs}};
// Slots 4 to 7 all have type 87 with the default of 1 kHz, so without these entries the four bands
// would lie on top of each other.
constexpr sSlotDefault kDynamicEQDefaults[] = {{4, kHz100}, {5, kHz500}, {6, kHz2k}, {7, kHz8k}};

// Programs without slots: the empty rack, bypass, and those whose slots are not known here.
constexpr sProgramEntry kPrograms[] = {
    {0, "Empty Rack", {}},
    {1, "Bypass", {}},
    {2, "Plate", kReverbBase, kPlate, kReverbDefaults},
    {3, "Hall", kReverbBase, kHall, kReverbDefaults},
    {4, "EMT", kReverbBase, kEMT, kReverbDefaults},
    {5, "Room", kReverbBase, kRoom, kReverbDefaults},
    {6, "Flanger", kFlanger},
    {7, "Chorus", kChorus},
    {8, "Doubler", kDoubler},
    {9, "Chorus", kSymphonic},
    {10, "Sub Harmonic Synth", kSubHarmonic},
    {11, "GatedVerb", kGatedVerb},
    {12, "Phaser", kPhaser},
    {13, "DeEsser", kDeEsser},
    {17, "Dynamic EQ4", kDynamicEQ, {}, kDynamicEQDefaults},
    {18, "MultiBand Comp 4", kMultiband4},
    {19, "MultiBand Comp 3", kMultiband4, kMultiband3},
    {21, "BBDelay", kBBDelay, {}, kTapDelayDefaults},
    {22, "Stereo Delay", kStereoDelay, {}, kTapDelayDefaults},
    {23, "Echo", kEcho},
    {25, "Memory Scrub", {}},
    {26, "Dimension Chorus", {}},
    {27, "SDRAM Test", {}},
    {28, "Hall Rev", kSpaces},
    {29, "PLATE Rev", kPlateReverb},
    {30, "Pitch Correction", kVocalTuner},
    {34, "Harmoniser4", kHarmoniser4},
    {35, "Harmoniser2", kHarmoniser2},
    {36, "Hybrid Shifter", kShifter},
    {37, "MIDI HARMONISER", {}},
    {40, "Pitch Correction", kVocalGridder},
    {42, "Distortion", kDistortion},
    {43, "Saturation", kSaturation},
    {45, "Green Echo", {}},
    {46, "OneKnob Saturation", kSaturation, kOneKnobSaturation},
    {47, "Hall Rev", kSpaces, kOneKnobRoom},
    {48, "PLATE Rev", kPlateReverb, kOneKnobPlate},
    {49, "Hall Rev", kSpaces, kOneKnobHall},
    {50, "PLATE Rev", kPlateReverb, kOneKnobVocalPlate},
};
// clang-format on

// clang-format off
constexpr const char* kSubParamNames[kNumSubParamTypes] = {
    "Null SubParam",    "Ref Level",        "Echo 1 Level",     "Echo 2 Level",     "Decay Level",
    "Echo 1",           "Echo 2",           "Body Diffusion",   "Tail Diffusion",   "Predelay",
    "Size",             "Predelay",         "Size",             "Predelay",         "Predelay",
    "Size",             "Flanger Depth",    "Chorus Depth",     "Doubler Depth",    "Flanger Speed",
    "Chorus Speed",     "Doubler Speed",    "Flanger Predelay", "Chorus Predelay",  "Doubler Predelay",
    "Flanger Width",    "Chorus Width",     "Doubler Width",    "",                 "Symphonic Predly",
    "Symphonic Speed",  "Symphonic Depth",  "SubHarm InfraLev", "SubHarm SubLev",   "Phaser Regen",
    "Phaser Filters A", "Phaser Filters B", "Positive",         "Negative",         "Phaser Speed",
    "Deesser Ch1",      "Deesser Ch2",      "",                 "",                 "",
    "",                 "",                 "",                 "",                 "",
    "Left",             "Right",            "Left",             "Right",            nullptr,
    nullptr,            nullptr,            nullptr,            nullptr,            nullptr,
    nullptr,            nullptr,
};
// clang-format on

// Generic parameter types: the rows of the dynamics ranges, the rest 0 to 0.
struct sParamTypeRow {
    // Used as the index into kParamTypes, so the rows may stand in any order. A number at or above
    // kNumParamTypeRows would not compile.
    eParamType mType;
    UWORD mMin;
    UWORD mMax;
    UWORD mDefault;
};

// clang-format off
constexpr sParamTypeRow kParamTypeRows[] = {
    {0, 0, 65535, 0},
    {1, 25088, 32768, 32768},
    {9, 32768, 48128, 39936},
    {12, 0, 12, 6},
    // Compressor: threshold, ratio, make-up gain and signed gain of the channel types.
    {48, 0x5200, 0x9200, 0x7A00},
    {50, 0, 40, 20},
    {52, 0x8000, 0x9200, 0x8000},
    {53, 0x6E00, 0x9200, 0x8000},
    // Input gain of the 76-style type.
    {55, 0x5800, 0x9200, 0x8000},
    // Attack and release; threshold and release of the Dyna type.
    {58, 8801, 32633, 0x553F},
    {59, 27996, 37541, 0x7A8E},
    {60, 0x5C00, 0x9200, 0x7600},
    {61, 22038, 36618, 0x7A32},
    // Ducker: attack, hold, release, threshold, depth.
    {62, 8801, 32633, 0x6833},
    {63, 23832, 39912, 0x7A87},
    {64, 27996, 37541, 0x72D7},
    {65, 0x5200, 0x9200, 0x7900},
    {66, 0x8000, 0xBC00, 0x9400},
    // Level-amp type: emphasis and A/B state, make-up gain, peak.
    {67, 0, 31, 22},
    {68, 0, 100, 30},
    {69, 0, 100, 10},
    // Bus type: make-up gain, threshold, ratio, attack, release.
    {71, 0x7B00, 0x8F00, 0x8000},
    {72, 0, 120, 86},
    {73, 0, 3, 2},
    {74, 0, 5, 5},
    {75, 0, 4, 0},
    // Distortion type: output gain, input gain, attack, release.
    {76, 0x3400, 0x9E00, 0x8866},
    {77, 0x3E00, 0x8F80, 0x7A33},
    {78, 0, 100, 50},
    {79, 0, 100, 50},
    // Parallel path: dry and wet levels up to 0 dB.
    {80, 0, 0x8000, 0},
    {81, 0, 0x8000, 0x8000},
    {152, 0, 1000, 0},
};
// clang-format on

constexpr void CopyName(char* out, std::size_t size, const char* name)
{
    // Writes no terminator of its own: it stops one short of size and relies on the destination
    // being zeroed, as the value-initialised tables are. With a size of n, a longer name is cut to
    // n - 1 characters.
    for (std::size_t i = 0; i + 1 < size && name[i] != '\0'; ++i)
        out[i] = name[i];
}

// Works in two passes: the first gives the named types their number and name, the second lays the
// ranges and formats over them. A type without a range row keeps the limits 0 and 0, and a type
// past the named ones keeps mParamType 0, by which GetFXParamDefinition knows it as undefined.
constexpr std::array<sMVFXParamDefinition, kNumParamTypes> BuildParamDefinitions()
{
    std::array<sMVFXParamDefinition, kNumParamTypes> rows{};
    for (std::size_t type = 0; type < kNumNamedParamTypes; ++type) {
        rows[type].mParamType = static_cast<std::uint32_t>(type);
        // A name list shorter than kNumNamedParamTypes would end in null pointers, and reading one
        // here would stop the build.
        CopyName(rows[type].mName, kParamNameSize, kParamNames[type]);
    }
    for (const sParamRange& range : kParamRanges) {
        for (std::size_t type = range.mFirst; type <= range.mLast; ++type) {
            rows[type].mMin = range.mMin;
            rows[type].mMax = range.mMax;
            rows[type].mDisplayType = range.mFormat;
        }
    }
    return rows;
}

// Writes types and sub-types only; the values follow in ApplyDefaults. Each run overwrites what
// its slots held, which is how a second call with the overrides changes single slots and leaves
// the rest of the base list alone.
constexpr void ApplyRuns(sMVFXProgramDefinition& program, std::span<const sSlotRun> runs)
{
    for (const sSlotRun& run : runs) {
        for (std::size_t i = 0; i < run.mCount; ++i) {
            sMVFXParamSlot& slot = program.mSlots[run.mSlot + i];
            // The test for 0 comes before the addition, since a run that empties several slots
            // would otherwise put types 1, 2 and so on into them.
            slot.mParamType = run.mParam == 0 ? 0u : static_cast<std::uint32_t>(run.mParam + i);
            slot.mSubType = run.mParam == 0 ? 0u : run.mSubType;
        }
    }
}

// A parameter whose range is not known here holds the offset-binary zero.
constexpr UWORD kUnknownRangeDefault = 0x8000;

// Later steps replace earlier ones: all types start at the unknown-range value, the null parameter
// is set to 0, and the range rows then bring in their own defaults. No row covers type 0, so empty
// slots end up with the value 0.
constexpr std::array<UWORD, kNumParamTypes> BuildParamDefaults()
{
    std::array<UWORD, kNumParamTypes> defaults{};
    defaults.fill(kUnknownRangeDefault);
    defaults[MVFX_PARAM_NULL] = 0;
    for (const sParamRange& range : kParamRanges) {
        for (std::size_t type = range.mFirst; type <= range.mLast; ++type)
            defaults[type] = range.mDefault;
    }
    return defaults;
}

// Declared ahead of ApplyDefaults, which reads it during constant evaluation and so needs it
// complete by then.
constexpr std::array<UWORD, kNumParamTypes> kParamDefaults = BuildParamDefaults();

// Each filled slot's value is its parameter's default, or the program's own where it keeps an order.
constexpr void ApplyDefaults(sMVFXProgramDefinition& program, std::span<const sSlotDefault> defaults)
{
    // Looks the value up by the slot's final type, so the runs and overrides have to be in place.
    // An empty slot has type 0 and gets 0.
    for (sMVFXParamSlot& slot : program.mSlots)
        slot.mValue = kParamDefaults[slot.mParamType];
    // Comes after the general defaults, which would otherwise overwrite it. In the classic reverbs
    // slots 10 and 12 both hold type 12 and start at Off(40); this raises slot 12 to Off(80), so
    // the second echo follows the first.
    for (const sSlotDefault& entry : defaults)
        program.mSlots[entry.mSlot].mValue = entry.mValue;
}

// Places each entry at the index of its own program number. Numbers that kPrograms leaves out,
// such as 14 to 16, 20 and 24, keep a zeroed row whose mProgType does not match its index;
// GetFXProgramDefinition uses that mismatch to detect them.
constexpr std::array<sMVFXProgramDefinition, kNumProgTypes> BuildProgramDefinitions()
{
    std::array<sMVFXProgramDefinition, kNumProgTypes> programs{};
    for (const sProgramEntry& entry : kPrograms) {
        sMVFXProgramDefinition& program = programs[entry.mProgType];
        program.mProgType = entry.mProgType;
        CopyName(program.mName, kProgNameSize, entry.mName);
        ApplyRuns(program, entry.mSlots);
        ApplyRuns(program, entry.mOverrides);
        ApplyDefaults(program, entry.mDefaults);
    }
    return programs;
}

// Spreads the sparse rows over the full index range, so ParamTypeRow can find a type by direct
// indexing instead of a search.
constexpr std::array<sParamTypeDefinition, kNumParamTypeRows> BuildParamTypes()
{
    std::array<sParamTypeDefinition, kNumParamTypeRows> rows{};
    for (const sParamTypeRow& row : kParamTypeRows) {
        rows[row.mType].mMin = row.mMin;
        rows[row.mType].mMax = row.mMax;
        rows[row.mType].mDefault = row.mDefault;
    }
    return rows;
}

// These three tables are constants fixed at compile time. They need no start-up code, can be used
// while other static objects are being constructed, and can be read from several threads without a
// lock.
constexpr std::array<sMVFXParamDefinition, kNumParamTypes> kParamDefinitions = BuildParamDefinitions();
constexpr std::array<sMVFXProgramDefinition, kNumProgTypes> kProgramDefinitions = BuildProgramDefinitions();
constexpr std::array<sParamTypeDefinition, kNumParamTypeRows> kParamTypes = BuildParamTypes();

// kReverbBase does not mention slot 2, so this holds only if the overrides of kPlate were applied
// and the result was stored under program number 2.
static_assert(kProgramDefinitions[2].mSlots[2].mParamType == 1 && kProgramDefinitions[2].mSlots[2].mSubType == 9);
// Checks that range rows land on the types they name, with one limit and one format taken from the
// link switches of the two tap delays.
static_assert(kParamDefinitions[118].mMax == 32784 && kParamDefinitions[136].mDisplayType == IFX_PF_LINEAR_OFFSET);

// Every slot's value lies in its parameter's range, where the range is known: a console could hold each
// program as defined.
constexpr bool SlotValuesInRange()
{
    for (const sMVFXProgramDefinition& program : kProgramDefinitions) {
        for (const sMVFXParamSlot& slot : program.mSlots) {
            const sMVFXParamDefinition& param = kParamDefinitions[slot.mParamType];
            // Empty slots and types without a range row have the limits 0 and 0, so the first
            // comparison skips them; otherwise their 0x8000 would count as above the maximum. With
            // limits, both ends are allowed: the right tap's 500 lies within 5 to 2700.
            if (param.mMax > param.mMin && (slot.mValue < param.mMin || slot.mValue > param.mMax))
                return false;
        }
    }
    return true;
}
// A default or program value outside its known range becomes a compile error here, so edits to the
// tables above are checked by building.
static_assert(SlotValuesInRange());

// Shared lookup of GetParamTypeMin and GetParamTypeMax; caller is the name put in the log line. A
// type beyond the table is logged and answered with row 0, so the reference returned refers to a
// real row in either case.
const sParamTypeDefinition& ParamTypeRow(eParamType type, const char* caller)
{
    if (type >= kNumParamTypeRows) {
        LOG_ERROR("%s ParamType:%d out of range", caller, type);
        return kParamTypes[0];
    }
    return kParamTypes[type];
}

} // namespace

// The bounds test has to come first because it protects the indexing in the second test. Program
// 14 lies inside the table, but its row says 0, so the caller gets the empty rack, as for a number
// past the end. To tell an unknown program from a real one, compare the returned mProgType with
// the number asked for.
const sMVFXProgramDefinition& GetFXProgramDefinition(std::uint32_t progType)
{
    if (progType < kNumProgTypes && kProgramDefinitions[progType].mProgType == progType)
        return kProgramDefinitions[progType];
    return kProgramDefinitions[MVFX_PROG_EMPTY_RACK];
}

// Follows the pattern of GetFXProgramDefinition: a number past the table, or a row that does not
// carry its own number, yields the null parameter. The reference points into a constant table and
// stays valid for the whole run.
const sMVFXParamDefinition& GetFXParamDefinition(std::uint32_t paramType)
{
    if (paramType < kNumParamTypes && kParamDefinitions[paramType].mParamType == paramType)
        return kParamDefinitions[paramType];
    return kParamDefinitions[MVFX_PARAM_NULL];
}

// Returns a copy, so a slot number out of range can be answered with a value-initialised slot. An
// unknown program is answered from the empty rack.
sMVFXParamSlot GetFXProgramParamSlot(std::uint32_t progType, std::uint32_t slot)
{
    if (slot >= kNumSlots)
        return {};
    return GetFXProgramDefinition(progType).mSlots[slot];
}

// The slot values were written from UWORD constants, so the cast loses nothing.
UWORD GetFXProgramSlotDefault(std::uint32_t progType, std::uint32_t slot)
{
    return static_cast<UWORD>(GetFXProgramParamSlot(progType, slot).mValue);
}

// Type and sub-type must both match: in program 2, type 11 with sub-type 3 gives slot 13, while
// sub-type 2 gives slot 11. If several slots match, the lowest wins. Asking for 0 and 0 finds the
// first empty slot, 24 in program 2. Without a match slot is left as it was, so the result has to
// be tested before slot is used.
bool FindFXParamSlot(std::uint32_t progType, std::uint32_t paramType, std::uint32_t subType, UBYTE& slot)
{
    const sMVFXProgramDefinition& program = GetFXProgramDefinition(progType);
    for (std::size_t i = 0; i < kNumSlots; ++i) {
        if (program.mSlots[i].mParamType == paramType && program.mSlots[i].mSubType == subType) {
            slot = static_cast<UBYTE>(i);
            return true;
        }
    }
    return false;
}

// Null comes back for a number past the table and also for entries inside it that have no name, so
// callers have to test the result.
const char* GetFXSubParamName(std::uint32_t subType)
{
    return subType < kNumSubParamTypes ? kSubParamNames[subType] : nullptr;
}

// Prefers the sub-type's name, since the parameter's own name is the same for all its copies: slot
// 12 of program 2 reads "Echo 2" and not "Echo Time". With no sub-type, or one without a name, the
// parameter's name is used. Both point into constant tables, so the caller neither copies nor
// frees them.
const char* GetFXParamSlotDisplayName(std::uint32_t progType, std::uint32_t slot)
{
    const sMVFXParamSlot entry = GetFXProgramParamSlot(progType, slot);
    if (entry.mSubType != MVFX_SUBPARAM_NONE) {
        if (const char* name = GetFXSubParamName(entry.mSubType))
            return name;
    }
    return GetFXParamDefinition(entry.mParamType).mName;
}

// A type past the table gives 0 here and 65535 from GetParamTypeMax, the full range of row 0. A
// type inside the table but without a row gives 0 from both.
UWORD GetParamTypeMin(eParamType type)
{
    return ParamTypeRow(type, "GetParamTypeMin").mMin;
}

// Belongs with GetParamTypeMin: type 12 gives 0 there and 12 here.
UWORD GetParamTypeMax(eParamType type)
{
    return ParamTypeRow(type, "GetParamTypeMax").mMax;
}
