// Destination 32: the assignments of the console's 32 soft keys in the mirror, their validity for the
// current mixer configuration and the names of the soft-key functions.
#pragma once

#include "CMNetRecipient.h"
#include "NVMixerBlocks.h"

class cNVData;

enum eSoftKeyParam : UBYTE {
    PARAM_SOFTKEY_ASSIGN = 12,
    PARAM_SOFTKEY_PRESS = 13,
};

// Soft-key functions (the type byte of a key).
enum eSoftKeyType : UBYTE {
    SOFTKEY_UNASSIGNED = 0,
    SOFTKEY_CHANNEL_MUTE = 1,
    SOFTKEY_MUTE_GROUP_MUTE = 2,
    SOFTKEY_DCA_MUTE = 3,
    SOFTKEY_TAP_TEMPO = 4,
    SOFTKEY_RECALL_SCENE = 5,
    SOFTKEY_SCENE_STORE_CURRENT = 6,
    SOFTKEY_SCENE_RECALL_GO = 7,
    SOFTKEY_SCENE_NEXT = 8,
    SOFTKEY_SCENE_PREVIOUS = 9,
    SOFTKEY_CHANNEL_PAFL = 10,
    SOFTKEY_DCA_PAFL = 11,
    SOFTKEY_PAFL_CLEAR = 12,
    SOFTKEY_STEREO_PLAY = 13,
    SOFTKEY_STEREO_RECORD = 14,
    SOFTKEY_MULTITRACK_PLAY_REC = 15,
    SOFTKEY_MMC = 16,
    SOFTKEY_DAW_CONTROL = 17,
    SOFTKEY_TALK = 18,
    SOFTKEY_MIX_SELECT = 19,
    SOFTKEY_GLOBAL_TAP_TEMPO = 20,
    SOFTKEY_AMM_IN_OUT = 21,
    SOFTKEY_AMM_CHANNEL_ON_OFF = 22,
    SOFTKEY_MIDI_NOTE_ON_OFF = 23,
    SOFTKEY_MIDI_PROGRAM_CHANGE = 24,
    SOFTKEY_DCA_SPILL = 25,
    SOFTKEY_STRIP_SELECT = 26,
    SOFTKEY_SET_DUV_BYPASS = 27,
    SOFTKEY_GEQ_FADER_FLIP = 28,
};

// Whether a key of this type, sub byte and value can act in the current channel layout.
bool IsSoftKeyValid(UBYTE type, UBYTE sub, UWORD value);

// Value, type and sub differ; the four further bytes take no part.
bool operator!=(const sNVSoftKey& a, const sNVSoftKey& b);
// The first four bytes of a key (value, type, sub) as one 32-bit word.
bool SoftKeyAssignmentDiffers(const sNVSoftKey& a, const sNVSoftKey& b);
void CopySoftKeyAssignment(sNVSoftKey& to, const sNVSoftKey& from);

class cSoftKeyRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 21;
    static constexpr std::size_t kChannels = 256;
    static constexpr std::size_t kNumKeys = NVImage::kNumSoftKeys;
    static constexpr UBYTE kNVUpdateShow = 1;

    explicit cSoftKeyRecipient(cNVData* mirror);
    ~cSoftKeyRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cSoftKeyRecipient"; }
    // Param 12: *data = the key's sNVSoftKey (channel = key index); the result is always 0.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // After a show recall every key that is not valid becomes Unassigned.
    void NVUpdated(cCMNetMessage& notice) override;

    // Writes param 12 for one key into a parameter-message payload (bytes 2 to 6).
    static void FillSoftKeyMessage(const sNVSoftKey& key, UBYTE keyIndex, UBYTE* payload);

    // Display names; an index beyond a table logs and gives "".
    static const char* SoftKeyTypeStringFromType(UBYTE type);
    static const char* SoftKeyMMCStringFromIndex(UBYTE index);
    static const char* SoftKeyDAWStringFromIndex(UBYTE index);
    static const char* SoftKeySUBStringFromIndex(UBYTE index);
    static const char* SoftKeyTransportStringFromType(UBYTE type);

private:
    cNVData& Mirror() const;
};
