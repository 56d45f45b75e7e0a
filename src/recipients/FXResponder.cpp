// FX responder: global key and scale, pitch-program follow and the stereo-delay time lock.
#include "FXResponder.h"

#include "ConsoleLog.h"
#include "FXRecipient.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RegistryDest.h"

#include <array>

namespace {

// FX parameter types (rows of the parameter definitions) that the follow reads and writes.
constexpr eMVFXParamType kParamLockGlobal = static_cast<eMVFXParamType>(113);   // stereo delay
// A parameter type, not a slot number: SlotOf has to turn it into a slot of the rack's program
// before the lock can be read.
constexpr eMVFXParamType kParamLockGlobalKS = static_cast<eMVFXParamType>(114); // pitch programs

// What the follow needs to know about one program. The null note and custom types mark a
// harmoniser, for which no note messages are sent.
struct sPitchProgram {
    eMVFXProgType mProgType;
    eMVFXParamType mKey;
    eMVFXParamType mScale;
    eMVFXParamType mFirstNote; // 12 consecutive slots, C to B; null for a harmoniser
    eMVFXParamType mCustom;    // null for a harmoniser
};

constexpr sPitchProgram kPitchPrograms[] = {
    {MVFX_PROG_VOCAL_TUNER, eMVFXParamType(151), eMVFXParamType(152), eMVFXParamType(153), eMVFXParamType(210)},
    {MVFX_PROG_VOCAL_GRIDDER, eMVFXParamType(434), eMVFXParamType(435), eMVFXParamType(437), eMVFXParamType(453)},
    {MVFX_PROG_HARMONISER_4, eMVFXParamType(236), eMVFXParamType(237), MVFX_PARAM_NULL, MVFX_PARAM_NULL},
    {MVFX_PROG_HARMONISER_2, eMVFXParamType(266), eMVFXParamType(267), MVFX_PARAM_NULL, MVFX_PARAM_NULL},
};

// Null means the program has no key and scale to follow. Callers that use the row without a check
// have already tested the program type.
const sPitchProgram* PitchProgramOf(std::uint32_t progType)
{
    for (const sPitchProgram& program : kPitchPrograms)
        if (program.mProgType == progType)
            return &program;
    return nullptr;
}

// Both types need a row with note and custom slots in kPitchPrograms, since FollowGlobal and
// PitchCorrectionSlotChanged use that row without a null test.
bool IsPitchCorrection(std::uint32_t progType)
{
    return progType == MVFX_PROG_VOCAL_TUNER || progType == MVFX_PROG_VOCAL_GRIDDER;
}

// Messages and the record's mParams count slots within one program, so a parameter type goes
// through here before it is sent, read or compared.
UBYTE SlotOf(eMVFXProgType progType, eMVFXParamType paramType)
{
    return cFXRecipient::GetParameterIndexFromProgType(progType, paramType);
}

// Key and scale slots hold 0x8000 + 16 x index.
constexpr UWORD kIndexBase = 0x8000;
constexpr int kIndexStep = 16;
constexpr UWORD IndexValue(UBYTE index)
{
    return static_cast<UWORD>(kIndexBase + kIndexStep * index);
}
constexpr UBYTE IndexOf(UWORD value)
{
    // The division drops anything below a whole step, so 0x8025 gives 37 / 16 = 2. A slot value of
    // 0, which SlotValue returns without a record, gives -2048, whose low byte is 0, and so reads
    // as index 0.
    return static_cast<UBYTE>((static_cast<int>(value) - kIndexBase) / kIndexStep);
}

// The scale index that takes the notes out of use, and its slot value divided by 16.
constexpr UBYTE kChromaticScale = 2;
constexpr UWORD kChromaticScaleStep = 0x802;

// A lock slot counts as unlocked only between its off and on values.
constexpr int kLockUnlockedFirst = 32753;
constexpr std::uint32_t kLockUnlockedSpan = 31;

// The stereo delay copies the global time when its lock slot holds this value.
constexpr UWORD kStereoDelayLockValue = 1;

constexpr std::size_t kNumKeys = 12;
constexpr UWORD kNoteInScale = 0x8000;
constexpr UWORD kNoteOutOfScale = 0x8010;

using tScaleTable = std::array<std::array<UBYTE, kNumKeys>, kNumKeys>;

// Row k, note n: 0 when n lies in the scale built on k, else 1.
constexpr tScaleTable BuildScaleTable(const std::array<int, 7>& pitchClasses)
{
    tScaleTable table{};
    for (std::size_t key = 0; key < kNumKeys; ++key) {
        for (std::size_t note = 0; note < kNumKeys; ++note) {
            // Adding 12 before the subtraction keeps the unsigned value from wrapping below zero.
            // Key 2 and note 1 give (1 + 12 - 2) % 12 = 11, a major interval, so the entry is 0;
            // note 0 gives 10, which is not one, so the entry is 1.
            const int interval = static_cast<int>((note + kNumKeys - key) % kNumKeys);
            bool inScale = false;
            for (int pitchClass : pitchClasses)
                inScale = inScale || pitchClass == interval;
            table[key][note] = inScale ? 0 : 1;
        }
    }
    return table;
}

constexpr tScaleTable kMajorTable = BuildScaleTable({0, 2, 4, 5, 7, 9, 11});
constexpr tScaleTable kMinorTable = BuildScaleTable({0, 2, 3, 5, 7, 8, 10});

sNVFXPreset* LiveUnit(cNVData* live, UBYTE rack)
{
    return live && rack < NVImage::kNumFXUnits ? &live->mData.mFXUnits[rack] : nullptr;
}

} // namespace

cFXResponder::cFXResponder() : cDestinationResponder(DEST_FX)
{
    // The parts that stay the same are set once here; AnswerSlot and SetGlobal fill in the rest
    // before each send.
    PrepareParamMessage(mRackMessage, DEST_FX, DEST_FX, PARAM_FX_PARAM_VALUE);
    PrepareParamMessage(mGlobalMessage, DEST_FX, DEST_FX, 0);
}

void cFXResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder())
        return;
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_FX_GLOBAL_KEY:
    case PARAM_FX_GLOBAL_SCALE:
        SetGlobal(message.At(ParamMsg::kParam), message.At(ParamMsg::kValue32));
        return;
    case PARAM_FX_PARAM_VALUE: {
        const UBYTE rack = message.At(ParamMsg::kChannel);
        if (rack >= NVImage::kNumFXUnits) {
            LOG_ERROR("cFXResponder::%s - FX Index(Channel:%d)  out of bounds", "EntrypointMessage", rack);
            return;
        }
        RackParamChanged(rack, message.At(ParamMsg::kMix), message.Word16At(ParamMsg::kValueLo));
        return;
    }
    default:
        return;
    }
}

UBYTE cFXResponder::GetGlobalKey()
{
    const cNVData* live = LiveRecord();
    return live ? live->mData.mFXGlobals.mKey : 0;
}

UBYTE cFXResponder::GetGlobalScale()
{
    const cNVData* live = LiveRecord();
    return live ? live->mData.mFXGlobals.mScale : 0;
}

// Confirms the change first, then brings the locked racks in line. The member that did not change
// is read from the record, because the note slots depend on both key and scale.
void cFXResponder::SetGlobal(UBYTE param, UBYTE value)
{
    // The changed member comes from the message: the record may take it only once the echo is applied.
    const UBYTE key = param == PARAM_FX_GLOBAL_KEY ? value : GetGlobalKey();
    const UBYTE scale = param == PARAM_FX_GLOBAL_SCALE ? value : GetGlobalScale();
    mGlobalMessage.Put(ParamMsg::kParam, param);
    mGlobalMessage.Put(ParamMsg::kValue32, value);
    mGlobalMessage.Put(ParamMsg::kValue32 + 1, 0);
    mGlobalMessage.Put(ParamMsg::kValue32 + 2, 0);
    mGlobalMessage.Put(ParamMsg::kValue32 + 3, 0);
    Answer(mGlobalMessage);
    FollowGlobal(param, key, scale);
}

void cFXResponder::FollowGlobal(UBYTE param, UBYTE key, UBYTE scale)
{
    cNVData* live = LiveRecord();
    for (UBYTE rack = 0; rack < NVImage::kNumFXUnits; ++rack) {
        const sNVFXPreset* unit = LiveUnit(live, rack);
        const auto progType = static_cast<eMVFXProgType>(unit ? unit->mProgType : 0);
        // Harmonisers are passed over here; a locked one takes the global value when its own key
        // or scale slot changes. An unlocked rack keeps its own pair.
        if (!IsPitchCorrection(progType) || !IsLockedToGlobal(rack, progType))
            continue;
        const sPitchProgram& program = *PitchProgramOf(progType);
        if (param == PARAM_FX_GLOBAL_KEY)
            AnswerSlot(rack, SlotOf(progType, program.mKey), IndexValue(key));
        else
            AnswerSlot(rack, SlotOf(progType, program.mScale), IndexValue(scale));
        // A change of either value rewrites all 12 notes. Chromatic is handled first because
        // GridderTunerFormatNoteMessage treats every scale other than 0 as minor.
        if (scale == kChromaticScale)
            ResetNotes(rack, progType);
        else
            GridderTunerFormatNoteMessage(rack, key, progType, scale);
        // The notes now come from the scale, so the custom slot goes back to 0.
        AnswerSlot(rack, SlotOf(progType, program.mCustom), 0);
    }
}

void cFXResponder::RackParamChanged(UBYTE rack, UBYTE slot, UWORD value)
{
    const sNVFXPreset* unit = LiveUnit(LiveRecord(), rack);
    if (!unit)
        return;
    const auto progType = static_cast<eMVFXProgType>(unit->mProgType);
    // Pitch correction is tested first because its programs also have a row in kPitchPrograms; the
    // next test would send them to the harmoniser handler.
    if (IsPitchCorrection(progType))
        PitchCorrectionSlotChanged(rack, progType, slot, value);
    else if (PitchProgramOf(progType))
        HarmoniserSlotChanged(rack, progType, slot, value);
    else if (progType == MVFX_PROG_STEREO_DELAY)
        StereoDelaySlotChanged(rack, slot, value);
}

void cFXResponder::PitchCorrectionSlotChanged(UBYTE rack, eMVFXProgType progType, UBYTE slot, UWORD value)
{
    const sPitchProgram& program = *PitchProgramOf(progType);
    const UBYTE keySlot = SlotOf(progType, program.mKey);
    const UBYTE scaleSlot = SlotOf(progType, program.mScale);
    const UBYTE customSlot = SlotOf(progType, program.mCustom);
    const bool locked = IsLockedToGlobal(rack, progType);
    if (slot == keySlot) {
        // The new key comes from the message, so only the scale is looked up: the global one for a
        // locked rack, otherwise the rack's own slot.
        const UBYTE scale = locked ? GetGlobalScale() : IndexOf(SlotValue(rack, scaleSlot));
        if (scale == kChromaticScale)
            ResetNotes(rack, progType);
        else
            GridderTunerFormatNoteMessage(rack, IndexOf(value), progType, scale);
        AnswerSlot(rack, customSlot, 0);
    } else if (slot == scaleSlot) {
        // Matches 0x8020 to 0x802F, since 0x8020 / 16 = 0x802. No key is needed then, because
        // every note is in use.
        if (value / kIndexStep == kChromaticScaleStep) {
            ResetNotes(rack, progType);
        } else {
            const UBYTE key = locked ? GetGlobalKey() : IndexOf(SlotValue(rack, keySlot));
            GridderTunerFormatNoteMessage(rack, key, progType, IndexOf(value));
        }
        AnswerSlot(rack, customSlot, 0);
    } else if (slot == customSlot) {
        // Keeps just the low byte, so 0x8001 is answered as 1.
        AnswerSlot(rack, customSlot, static_cast<UWORD>(value & 0xFF));
    }
}

// A locked harmoniser answers a key or scale change with the global value in place of the one
// sent. An unlocked one gets its value rounded down to a whole step, so 0x8025 comes back as
// 0x8020.
void cFXResponder::HarmoniserSlotChanged(UBYTE rack, eMVFXProgType progType, UBYTE slot, UWORD value)
{
    const sPitchProgram& program = *PitchProgramOf(progType);
    const bool locked = IsLockedToGlobal(rack, progType);
    if (slot == SlotOf(progType, program.mKey))
        AnswerSlot(rack, slot, IndexValue(locked ? GetGlobalKey() : IndexOf(value)));
    else if (slot == SlotOf(progType, program.mScale))
        AnswerSlot(rack, slot, IndexValue(locked ? GetGlobalScale() : IndexOf(value)));
}

void cFXResponder::StereoDelaySlotChanged(UBYTE rack, UBYTE slot, UWORD value)
{
    // The lock's on value is 0x8010, so this copy never runs; it is kept as the console model has it.
    if (slot != SlotOf(MVFX_PROG_STEREO_DELAY, kParamLockGlobal) || value != kStereoDelayLockValue)
        return;
    const cNVData* live = LiveRecord();
    const UWORD delayTime = live ? live->mData.mFXGlobals.mDelayTime : 0;
    // Sent with this responder as the source, so they also go to the console.
    for (UBYTE target = 0; target < 2; ++target) {
        mRackMessage.Put(ParamMsg::kChannel, rack);
        mRackMessage.Put(ParamMsg::kMix, target);
        mRackMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(delayTime));
        mRackMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(delayTime >> 8));
        SendMessage(mRackMessage);
    }
}

void cFXResponder::GridderTunerFormatNoteMessage(UBYTE rack, UBYTE key, eMVFXProgType progType, UBYTE scale)
{
    const tScaleTable& table = scale == 0 ? kMajorTable : kMinorTable;
    // The key picks the table row, so it is checked before any lookup.
    if (key >= kNumKeys) {
        LOG_ERROR("MAP INVALID");
        return;
    }
    const sPitchProgram* program = PitchProgramOf(progType);
    if (!program || program->mFirstNote == MVFX_PARAM_NULL)
        return;
    const UBYTE firstNote = SlotOf(progType, program->mFirstNote);
    for (std::size_t note = 0; note < kNumKeys; ++note)
        AnswerSlot(rack, static_cast<UBYTE>(firstNote + note), table[key][note] ? kNoteOutOfScale : kNoteInScale);
}

void cFXResponder::ResetNotes(UBYTE rack, eMVFXProgType progType)
{
    const sPitchProgram* program = PitchProgramOf(progType);
    if (!program || program->mFirstNote == MVFX_PARAM_NULL)
        return;
    const UBYTE firstNote = SlotOf(progType, program->mFirstNote);
    for (std::size_t note = 0; note < kNumKeys; ++note)
        AnswerSlot(rack, static_cast<UBYTE>(firstNote + note), kNoteInScale);
}

// One message object serves every slot, which works because each field that varies is overwritten
// here. The value 0x8010 goes out as low byte 0x10 and high byte 0x80.
void cFXResponder::AnswerSlot(UBYTE rack, UBYTE slot, UWORD value)
{
    mRackMessage.Put(ParamMsg::kChannel, rack);
    mRackMessage.Put(ParamMsg::kMix, slot);
    mRackMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(value));
    mRackMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(value >> 8));
    Answer(mRackMessage);
}

UWORD cFXResponder::SlotValue(UBYTE rack, UBYTE slot)
{
    const sNVFXPreset* unit = LiveUnit(LiveRecord(), rack);
    // The slot is tested before it indexes the stored parameters. The fallback 0 reads as index 0
    // in IndexOf and as locked in IsLockedToGlobal.
    return unit && slot < NVImage::kNumFXParams ? unit->mParams[slot] : 0;
}

bool cFXResponder::IsLockedToGlobal(UBYTE rack, eMVFXProgType progType)
{
    const UWORD value = SlotValue(rack, SlotOf(progType, kParamLockGlobalKS));
    // One unsigned comparison tests both ends of the range 32753 to 32783. 0x8000 gives 15, below
    // 31, so unlocked; 0x8010 gives 31, so locked; 0 goes negative, wraps to a huge number and
    // also counts as locked.
    return static_cast<std::uint32_t>(static_cast<int>(value) - kLockUnlockedFirst) >= kLockUnlockedSpan;
}
