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

// Parameters sharing one raw range: types mFirst to mLast.
struct sParamRange {
    UWORD mFirst;
    UWORD mLast;
    UWORD mMin;
    UWORD mMax;
    eMVFXParamFormat mFormat = IFX_PF_RAW;
};

// Raw values are offset-binary (0x8000 + 16 x n for a count n), frequency codes, time codes, gains in
// 1/256 dB around 0x8000, or plain numbers. A parameter without a row here has the range 0 to 0.
// clang-format off
constexpr sParamRange kParamRanges[] = {
    // Classic reverbs: "Plate", "Hall", "EMT", "Room".
    {1, 1, 32768, 35488, IFX_PF_LINEAR_OFFSET_TIME_MS},
    {2, 2, 29790, 41705, IFX_PF_MV_TIME_S},
    {3, 4, 41314, 56622, IFX_PF_FREQUENCY},
    {5, 5, 10666, 30615, IFX_PF_FREQUENCY_L20HZ_OFF},
    {6, 6, 32768, 33088, IFX_PF_LINEAR_OFFSET},
    {7, 7, 32784, 32928, IFX_PF_LINEAR_OFFSET},
    {8, 8, 32784, 33088, IFX_PF_LINEAR_OFFSET},
    {9, 10, 32768, 33088, IFX_PF_LINEAR_OFFSET},
    {11, 11, 22528, 32768, IFX_PF_GAIN_M40DB_OFF},
    {12, 12, 33088, 35488, IFX_PF_LINEAR_OFFSET_TIME_MS},
    {13, 14, 32608, 32848, IFX_PF_LINEAR_OFFSET_1DP},
    {15, 15, 10699, 36707, IFX_PF_FREQUENCY},
    {16, 16, 32784, 32928, IFX_PF_LINEAR_OFFSET_1DP},
    {17, 17, 32098, 54709, IFX_PF_FREQUENCY},
    {18, 19, 32784, 33088, IFX_PF_LINEAR_OFFSET},
    {20, 20, 32768, 33408, IFX_PF_LINEAR_OFFSET},
    {21, 21, 33376, 39638, IFX_PF_MV_TIME_S},
    // Modulation: flanger, chorus, doubler, symphonic chorus, phaser.
    {46, 46, 32784, 33088, IFX_PF_LINEAR_OFFSET},
    {47, 47, 32768, 32832, IFX_PF_LINEAR_OFFSET},
    {48, 48, 32768, 32784, IFX_PF_LINEAR_OFFSET},
    {49, 49, 32784, 33088, IFX_PF_LINEAR_OFFSET},
    {50, 50, 32768, 37888, IFX_PF_GAIN_M40DB_OFF_REVERSED},
    {51, 51, 32768, 32784, IFX_PF_LINEAR_OFFSET},
    {52, 53, 32784, 33088, IFX_PF_LINEAR_OFFSET},
    {54, 54, 32768, 33088, IFX_PF_LINEAR_OFFSET},
    {55, 55, 32784, 33088, IFX_PF_LINEAR_OFFSET},
    {56, 56, 32768, 32816, IFX_PF_LINEAR_OFFSET},
    {57, 57, 32768, 32784, IFX_PF_LINEAR_OFFSET},
    {58, 58, 0, 256, IFX_PF_FORMAT_27},
    {72, 72, 32784, 32864, IFX_PF_FORMAT_11},
    {73, 73, 32768, 40960, IFX_PF_LINEAR_OFFSET},
    {74, 74, 32816, 38528, IFX_PF_LINEAR_OFFSET},
    {75, 75, 10699, 49643, IFX_PF_FREQUENCY},
    {76, 76, 30615, 54251, IFX_PF_FREQUENCY},
    {77, 77, 28928, 32768, IFX_PF_FORMAT_23},
    {78, 78, 32768, 32816, IFX_PF_LINEAR_OFFSET},
    {79, 79, 32768, 32784, IFX_PF_LINEAR_OFFSET},
    // Sub-harmonic synth.
    {59, 59, 32672, 32960},
    {60, 60, 18327, 25051},
    {61, 61, 32784, 33088},
    {62, 62, 32768, 32784},
    // Gated reverb.
    {63, 63, 32768, 35488},
    {64, 64, 32768, 32800},
    {65, 67, 32768, 40768},
    {68, 68, 32768, 32800},
    {69, 69, 32768, 32912},
    {70, 70, 30615, 56622},
    {71, 71, 10666, 48617},
    // De-esser.
    {80, 80, 32768, 33408},
    {81, 81, 44010, 50530},
    {82, 82, 32784, 33088},
    {83, 83, 32768, 32784},
    {85, 85, 0, 2},
    // Dynamic EQ.
    {86, 86, 32768, 33280},
    {87, 87, 15307, 55921},
    {88, 88, 32768, 33536},
    {89, 89, 31968, 33056},
    {90, 93, 32768, 32784},
    {95, 95, 32384, 33152},
    {96, 96, 32768, 32784},
    // Multiband compressors.
    {97, 97, 32032, 33056},
    {98, 98, 14759, 32633},
    {99, 99, 27996, 37541},
    {100, 100, 32576, 33344},
    {101, 101, 32768, 33600},
    {102, 104, 10699, 55921},
    {105, 105, 32768, 32800},
    {107, 107, 32768, 32848},
    {108, 110, 32768, 32784},
    {111, 111, 32384, 33152},
    {112, 112, 32768, 32800},
    // Tap delays: "LockGlobal" and "LockGlobKS" are shared with the pitch programs.
    {113, 114, 32768, 32784},
    {115, 115, 5, 2700},
    {116, 116, 32784, 33200},
    {117, 117, 32784, 33088},
    {118, 118, 32768, 32784, IFX_PF_LINEAR_OFFSET},
    {119, 119, 10699, 50530},
    {120, 120, 30615, 56622},
    {121, 121, 36707, 56622},
    {122, 122, 10699, 50530},
    {123, 123, 32768, 32992},
    {124, 125, 32768, 32784},
    {126, 126, 32768, 32800},
    {127, 127, 32768, 32784},
    {128, 128, 5, 2700},
    {129, 129, 32768, 32784},
    {130, 131, 32784, 33088},
    {132, 132, 10699, 50530},
    {133, 133, 30615, 56622},
    {134, 134, 36707, 56622},
    {135, 135, 32784, 32928},
    {136, 136, 32768, 32784, IFX_PF_LINEAR_OFFSET},
    {137, 137, 32768, 32992},
    {138, 139, 32768, 32784},
    // Tape echo.
    {140, 140, 32528, 33008},
    {141, 141, 32768, 34368},
    {142, 142, 32784, 32880},
    {143, 143, 32784, 33280},
    {144, 145, 32768, 32928},
    {146, 146, 32528, 33008},
    {147, 147, 32768, 32784},
    // Vocal tuner.
    {148, 149, 10, 200},
    {150, 150, 32768, 34368},
    {151, 151, 32768, 32944},
    {152, 152, 32768, 32816},
    {153, 164, 32768, 32832},
    {165, 165, 39648, 39968},
    {168, 168, 32768, 32784},
    {210, 210, 0, 1},
    {211, 211, 32768, 33088},
    {212, 212, 32768, 32816},
    // Four-voice harmoniser.
    {213, 213, 32768, 32784},
    {214, 214, 32784, 33088},
    {215, 215, 22528, 32768},
    {216, 216, 32768, 32784}, {217, 217, 32656, 32880}, {218, 218, 30848, 34688}, {219, 219, 32768, 34368}, {220, 220, 22528, 32768},
    {221, 221, 32768, 32784}, {222, 222, 32656, 32880}, {223, 223, 30848, 34688}, {224, 224, 32768, 34368}, {225, 225, 22528, 32768},
    {226, 226, 32768, 32784}, {227, 227, 32656, 32880}, {228, 228, 30848, 34688}, {229, 229, 32768, 34368}, {230, 230, 22528, 32768},
    {231, 231, 32768, 32784}, {232, 232, 32656, 32880}, {233, 233, 30848, 34688}, {234, 234, 32768, 34368}, {235, 235, 22528, 32768},
    {236, 236, 32768, 32944},
    {237, 237, 32768, 32784},
    {238, 239, 32768, 34368},
    {240, 240, 32768, 33408},
    {241, 242, 32768, 32784},
    // Two-voice harmoniser.
    {243, 243, 32768, 32784},
    {244, 244, 32784, 33088},
    {245, 245, 22528, 32768},
    {246, 246, 32768, 32784}, {247, 247, 32656, 32880}, {248, 248, 30848, 34688}, {249, 249, 32768, 34368}, {250, 250, 22528, 32768},
    {251, 251, 32768, 32784}, {252, 252, 32656, 32880}, {253, 253, 30848, 34688}, {254, 254, 32768, 34368}, {255, 255, 22528, 32768},
    {266, 266, 32768, 32944},
    {267, 267, 32768, 32784},
    {268, 269, 32768, 34368},
    {270, 270, 32768, 33408},
    {271, 271, 32768, 32784},
    {272, 272, 32768, 32880},
    {273, 273, 32768, 32944},
    {274, 274, 32768, 32784},
    // Vocal shifter.
    {275, 276, 13568, 51968},
    {277, 277, 0, 80},
    {278, 278, 22528, 32768},
    {279, 280, 13568, 51968},
    {281, 281, 0, 80},
    {282, 282, 22528, 32768},
    {283, 285, 32768, 32784},
    {286, 286, 32784, 33088},
    {287, 288, 32768, 32784},
    // Spaces reverb, in slot order.
    {313, 313, 0x8010, 0x8080},
    {314, 314, 0x8000, 0x8AA0},
    {315, 316, 0x8000, 0x8640},
    {317, 319, 0x8000, 0x8080},
    {320, 320, 0x8000, 0x8640},
    {321, 321, 0x8010, 0x8140},
    {322, 322, 0x29CB, 0x8F63},
    {323, 323, 0x6E00, 0x8600},
    {324, 324, 0xA162, 0xDD2E},
    {325, 325, 0x7100, 0x8000},
    {326, 326, 0x7D62, 0xDD2E},
    {327, 327, 0x7100, 0x8600},
    {328, 328, 0x745E, 0xB507},
    {329, 329, 0x8010, 0x81E0},
    {330, 330, 0x8010, 0x8230},
    {331, 331, 0x3BCB, 0xDD2E},
    {332, 332, 0x7100, 0x8000},
    {333, 334, 0x6C00, 0x8000},
    {335, 336, 0x8000, 0x8640},
    {337, 337, 0x29CB, 0x8F63},
    {338, 338, 0x8F63, 0xDD2E},
    {339, 340, 0x8010, 0x8040},
    {341, 342, 0x7100, 0x8000},
    {343, 345, 0x8010, 0x8040},
    {346, 346, 0x6C00, 0x8A00},
    {347, 347, 0x8000, 0x8C80}, {348, 348, 0x5800, 0x8A00}, {349, 349, 0x8000, 0x8C80}, {350, 350, 0x5800, 0x8A00},
    {351, 351, 0x8000, 0x8C80}, {352, 352, 0x5800, 0x8A00}, {353, 353, 0x8000, 0x8C80}, {354, 354, 0x5800, 0x8A00},
    {355, 355, 0x8000, 0x8C80}, {356, 356, 0x5800, 0x8A00}, {357, 357, 0x8000, 0x8C80}, {358, 358, 0x5800, 0x8A00},
    {359, 360, 0x8000, 0x8640},
    {361, 367, 0x8000, 0x8010},
    {368, 371, 0x8000, 0x80A0},
    {372, 372, 0x8000, 0x8010},
    // Plate reverb, in slot order.
    {373, 373, 0x8000, 0x8070},
    {374, 374, 0x8000, 0x8AA0},
    {375, 376, 0x8000, 0x8140},
    {377, 379, 0x8000, 0x8640},
    {380, 380, 0x8000, 0x82C0},
    {381, 381, 0x29CB, 0x8F63},
    {382, 382, 0x6E00, 0x8600},
    {383, 383, 0xA162, 0xDD2E},
    {384, 384, 0x6E00, 0x8000},
    {385, 385, 0xA162, 0xDD2E},
    {386, 386, 0x6E00, 0x8600},
    {387, 387, 0x745E, 0xAE04},
    {388, 388, 0x3BCB, 0xDD2E},
    {389, 389, 0x6200, 0x8000},
    {390, 391, 0x5800, 0x8000},
    {392, 393, 0x8000, 0x8640},
    {394, 394, 0x29CB, 0x8F63},
    {395, 395, 0x8F63, 0xDD2E},
    {396, 396, 0x8000, 0x8030},
    {397, 398, 0x8010, 0x8030},
    {399, 400, 0x5800, 0x8000},
    {401, 401, 0x8000, 0x80B0},
    {402, 402, 0x8010, 0x8030},
    {403, 403, 0x8000, 0x8C80}, {404, 404, 0x5800, 0x8A00}, {405, 405, 0x8000, 0x8C80}, {406, 406, 0x5800, 0x8A00},
    {407, 407, 0x8000, 0x8C80}, {408, 408, 0x5800, 0x8A00}, {409, 409, 0x8000, 0x8C80}, {410, 410, 0x5800, 0x8A00},
    {411, 411, 0x8000, 0x8C80}, {412, 412, 0x5800, 0x8A00}, {413, 413, 0x8000, 0x8C80}, {414, 414, 0x5800, 0x8A00},
    {415, 415, 0x8000, 0x8640},
    {416, 416, 0x2F97, 0xDD2E},
    {417, 417, 0x6200, 0x8C00},
    {418, 418, 0x8001, 0x8030},
    {419, 419, 0x8000, 0x8640},
    {420, 420, 0x2F97, 0xDD2E},
    {421, 421, 0x6200, 0x8C00},
    {422, 422, 0x8001, 0x8030},
    {423, 423, 0x8010, 0x8020},
    {424, 430, 0x8000, 0x8010},
    // Vocal gridder.
    {431, 431, 1, 20},
    {432, 432, 0, 200},
    {434, 434, 32768, 32944},
    {435, 435, 32768, 32816},
    {436, 436, 32768, 34368},
    {437, 448, 32768, 32816},
    {449, 449, 39648, 39968},
    {452, 452, 32768, 32784},
    {453, 453, 0, 1},
    // Amp and cabinet distortion.
    {454, 455, 22528, 35328},
    {456, 456, 32768, 32832},
    {457, 457, 32768, 32912},
    {458, 461, 32768, 33088},
    {462, 462, 32768, 32784},
    // Saturators.
    {463, 464, 22528, 35328},
    {465, 465, 32768, 32832},
    {466, 466, 32768, 32848},
    {467, 468, 32768, 33088},
    {469, 469, 32768, 32784},
    {470, 470, 32768, 33088},
    {471, 472, 32768, 32784},
    // One-knob programs: sub-preset of the hall, the room and the plate; value; colour; predelay of
    // the spaces-based and of the plate-based programs.
    {543, 543, 0, 3},
    {544, 544, 0, 4},
    {545, 545, 0, 1},
    {546, 546, 0, 100},
    {547, 547, 0, 2},
    {548, 549, 32768, 34368},
};
// clang-format on

// Slots mSlot to mSlot + mCount - 1 hold the parameter types mParam to mParam + mCount - 1; a later
// run of the same program overrides an earlier one, and parameter 0 empties a slot.
struct sSlotRun {
    UBYTE mSlot;
    UWORD mParam;
    UBYTE mSubType = 0;
    UBYTE mCount = 1;
};

struct sProgramEntry {
    UBYTE mProgType;
    const char* mName;
    std::span<const sSlotRun> mSlots;
    std::span<const sSlotRun> mOverrides = {};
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
constexpr sSlotRun kPlate[] = {{2, 1, 9}, {7, 7, 10}, {8, 8}};
constexpr sSlotRun kHall[] = {{2, 1, 11}, {7, 7, 12}};
constexpr sSlotRun kEMT[] = {{2, 1, 13}, {3, 21}, {6, 0}, {9, 0}, {8, 20}};
constexpr sSlotRun kRoom[] = {{2, 1, 14}, {7, 7, 15}};
constexpr sSlotRun kFlanger[] = {{0, 47}, {1, 48}, {2, 46, 19}, {3, 52, 16}, {4, 54, 25}, {5, 55}, {11, 53, 22}, {12, 58}};
constexpr sSlotRun kChorus[] = {{0, 47}, {1, 48}, {2, 46, 20}, {3, 52, 17}, {4, 54, 26}, {5, 51}, {8, 49}, {9, 50}, {11, 53, 23}};
constexpr sSlotRun kDoubler[] = {{2, 46, 21}, {3, 52, 18}, {4, 54, 27}, {5, 53, 24}, {6, 51}, {7, 49}, {8, 50}};
constexpr sSlotRun kSymphonic[] = {{2, 46, 30}, {3, 52, 31}, {4, 54}, {5, 51}, {8, 49}, {9, 50}, {11, 53, 29}};
constexpr sSlotRun kSubHarmonic[] = {{0, 59}, {1, 61, 32}, {2, 61, 33}, {3, 60}, {4, 62}};
constexpr sSlotRun kGatedVerb[] = {{0, 63, 0, 7}, {7, 71}, {8, 70}};
constexpr sSlotRun kPhaser[] = {
    {0, 78}, {1, 79}, {2, 46, 39}, {7, 55, 34}, {8, 49}, {9, 50}, {12, 72, 35}, {13, 72, 36},
    {14, 73}, {15, 74}, {16, 77, 37}, {17, 77, 38}, {18, 75}, {19, 76},
};
constexpr sSlotRun kDeEsser[] = {
    {0, 80, 40, 3}, {3, 80, 41, 3}, {6, 83}, {7, 84}, {8, 84}, {9, 85},
};
constexpr sSlotRun kDynamicEQ[] = {
    {0, 86}, {1, 86}, {2, 86}, {3, 86}, {4, 87}, {5, 87}, {6, 87}, {7, 87},
    {8, 88}, {9, 88}, {10, 88}, {11, 88}, {12, 89}, {13, 89}, {14, 89}, {15, 89},
    {16, 90}, {17, 90}, {18, 90}, {19, 90}, {20, 91}, {21, 91}, {22, 91}, {23, 91},
    {24, 92}, {25, 92}, {26, 92}, {27, 92}, {28, 94}, {29, 94}, {30, 94}, {31, 94},
    {32, 93}, {33, 95}, {34, 96},
};
constexpr sSlotRun kMultiband4[] = {
    {0, 97}, {1, 97}, {2, 97}, {3, 97}, {4, 110}, {5, 110}, {6, 110}, {7, 110},
    {8, 100}, {9, 100}, {10, 100}, {11, 100}, {12, 101}, {13, 101}, {14, 101}, {15, 101},
    {16, 106}, {17, 106}, {18, 106}, {19, 106}, {20, 102, 0, 3}, {23, 105}, {24, 111}, {25, 107, 0, 3},
    {28, 98}, {29, 98}, {30, 98}, {31, 98}, {32, 99}, {33, 99}, {34, 99}, {35, 99}, {36, 112},
};
// The 3-band program has no band 3 and no third crossover.
constexpr sSlotRun kMultiband3[] = {{3, 0}, {7, 0}, {11, 0}, {15, 0}, {19, 0}, {22, 0}, {31, 0}, {35, 0}};
constexpr sSlotRun kBBDelay[] = {
    {0, 115, 50}, {1, 115, 51}, {2, 116, 0, 7}, {10, 125}, {11, 126, 50}, {12, 126, 51},
    {13, 124}, {14, 123, 50}, {15, 123, 51}, {16, 113}, {17, 127},
};
constexpr sSlotRun kStereoDelay[] = {
    {0, 128, 52}, {1, 128, 53}, {2, 129, 0, 8}, {10, 113}, {11, 137, 52}, {12, 137, 53}, {13, 138, 0, 2},
};
constexpr sSlotRun kEcho[] = {{0, 140, 0, 8}};
constexpr sSlotRun kSpaces[] = {{0, 313, 0, 60}};
constexpr sSlotRun kPlateReverb[] = {{0, 373, 0, 58}};
constexpr sSlotRun kVocalTuner[] = {{0, 148, 0, 62}, {62, 114}, {63, 210, 0, 3}};
constexpr sSlotRun kHarmoniser4[] = {{0, 213, 0, 29}, {29, 114}, {30, 242}};
constexpr sSlotRun kHarmoniser2[] = {{0, 243, 0, 31}, {31, 114}, {32, 274}};
constexpr sSlotRun kShifter[] = {
    {0, 275, 0, 2}, {2, 279, 0, 2}, {4, 283, 0, 4}, {8, 277, 0, 2}, {10, 281, 0, 2}, {12, 287, 0, 2},
};
constexpr sSlotRun kVocalGridder[] = {{0, 431, 0, 22}, {22, 114}, {23, 453}};
constexpr sSlotRun kDistortion[] = {{0, 454, 0, 9}};
constexpr sSlotRun kSaturation[] = {{0, 463, 0, 10}};
constexpr sSlotRun kOneKnobSaturation[] = {{10, 546}};
constexpr sSlotRun kOneKnobRoom[] = {{1, 548}, {60, 544}, {61, 546}};
constexpr sSlotRun kOneKnobHall[] = {{1, 548}, {60, 543}, {61, 546}, {62, 547}};
constexpr sSlotRun kOneKnobPlate[] = {{1, 549}, {58, 545}, {59, 546}, {60, 547}};
constexpr sSlotRun kOneKnobVocalPlate[] = {{1, 549}, {59, 546}, {60, 547}};

// Programs without slots: the empty rack, bypass, and those whose slots are not known here.
constexpr sProgramEntry kPrograms[] = {
    {0, "Empty Rack", {}},
    {1, "Bypass", {}},
    {2, "Plate", kReverbBase, kPlate},
    {3, "Hall", kReverbBase, kHall},
    {4, "EMT", kReverbBase, kEMT},
    {5, "Room", kReverbBase, kRoom},
    {6, "Flanger", kFlanger},
    {7, "Chorus", kChorus},
    {8, "Doubler", kDoubler},
    {9, "Chorus", kSymphonic},
    {10, "Sub Harmonic Synth", kSubHarmonic},
    {11, "GatedVerb", kGatedVerb},
    {12, "Phaser", kPhaser},
    {13, "DeEsser", kDeEsser},
    {17, "Dynamic EQ4", kDynamicEQ},
    {18, "MultiBand Comp 4", kMultiband4},
    {19, "MultiBand Comp 3", kMultiband4, kMultiband3},
    {21, "BBDelay", kBBDelay},
    {22, "Stereo Delay", kStereoDelay},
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
    for (std::size_t i = 0; i + 1 < size && name[i] != '\0'; ++i)
        out[i] = name[i];
}

constexpr std::array<sMVFXParamDefinition, kNumParamTypes> BuildParamDefinitions()
{
    std::array<sMVFXParamDefinition, kNumParamTypes> rows{};
    for (std::size_t type = 0; type < kNumNamedParamTypes; ++type) {
        rows[type].mParamType = static_cast<std::uint32_t>(type);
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

constexpr void ApplyRuns(sMVFXProgramDefinition& program, std::span<const sSlotRun> runs)
{
    for (const sSlotRun& run : runs) {
        for (std::size_t i = 0; i < run.mCount; ++i) {
            sMVFXParamSlot& slot = program.mSlots[run.mSlot + i];
            slot.mParamType = run.mParam == 0 ? 0u : static_cast<std::uint32_t>(run.mParam + i);
            slot.mSubType = run.mParam == 0 ? 0u : run.mSubType;
        }
    }
}

constexpr std::array<sMVFXProgramDefinition, kNumProgTypes> BuildProgramDefinitions()
{
    std::array<sMVFXProgramDefinition, kNumProgTypes> programs{};
    for (const sProgramEntry& entry : kPrograms) {
        sMVFXProgramDefinition& program = programs[entry.mProgType];
        program.mProgType = entry.mProgType;
        CopyName(program.mName, kProgNameSize, entry.mName);
        ApplyRuns(program, entry.mSlots);
        ApplyRuns(program, entry.mOverrides);
    }
    return programs;
}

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

constexpr std::array<sMVFXParamDefinition, kNumParamTypes> kParamDefinitions = BuildParamDefinitions();
constexpr std::array<sMVFXProgramDefinition, kNumProgTypes> kProgramDefinitions = BuildProgramDefinitions();
constexpr std::array<sParamTypeDefinition, kNumParamTypeRows> kParamTypes = BuildParamTypes();

static_assert(kProgramDefinitions[2].mSlots[2].mParamType == 1 && kProgramDefinitions[2].mSlots[2].mSubType == 9);
static_assert(kParamDefinitions[118].mMax == 32784 && kParamDefinitions[136].mDisplayType == IFX_PF_LINEAR_OFFSET);

const sParamTypeDefinition& ParamTypeRow(eParamType type, const char* caller)
{
    if (type >= kNumParamTypeRows) {
        LOG_ERROR("%s ParamType:%d out of range", caller, type);
        return kParamTypes[0];
    }
    return kParamTypes[type];
}

} // namespace

const sMVFXProgramDefinition& GetFXProgramDefinition(std::uint32_t progType)
{
    if (progType < kNumProgTypes && kProgramDefinitions[progType].mProgType == progType)
        return kProgramDefinitions[progType];
    return kProgramDefinitions[MVFX_PROG_EMPTY_RACK];
}

const sMVFXParamDefinition& GetFXParamDefinition(std::uint32_t paramType)
{
    if (paramType < kNumParamTypes && kParamDefinitions[paramType].mParamType == paramType)
        return kParamDefinitions[paramType];
    return kParamDefinitions[MVFX_PARAM_NULL];
}

sMVFXParamSlot GetFXProgramParamSlot(std::uint32_t progType, std::uint32_t slot)
{
    if (slot >= kNumSlots)
        return {};
    return GetFXProgramDefinition(progType).mSlots[slot];
}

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

const char* GetFXSubParamName(std::uint32_t subType)
{
    return subType < kNumSubParamTypes ? kSubParamNames[subType] : nullptr;
}

const char* GetFXParamSlotDisplayName(std::uint32_t progType, std::uint32_t slot)
{
    const sMVFXParamSlot entry = GetFXProgramParamSlot(progType, slot);
    if (entry.mSubType != MVFX_SUBPARAM_NONE) {
        if (const char* name = GetFXSubParamName(entry.mSubType))
            return name;
    }
    return GetFXParamDefinition(entry.mParamType).mName;
}

UWORD GetParamTypeMin(eParamType type)
{
    return ParamTypeRow(type, "GetParamTypeMin").mMin;
}

UWORD GetParamTypeMax(eParamType type)
{
    return ParamTypeRow(type, "GetParamTypeMax").mMax;
}
