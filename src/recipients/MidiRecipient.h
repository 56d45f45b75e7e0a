// Destination 31: the 32 MIDI strips (kept here, not in the state record: fader, four flags and a name
// each) and the MIDI settings of the record.
#pragma once

#include "CMNetRecipient.h"
#include "NVImageLayout.h"

#include <cstddef>

class cNVData;

enum eMidiParam : UBYTE {
    PARAM_MIDI_MAIN_CHANNEL = 13, // 32-bit
    PARAM_MIDI_STRIP_FADER = 16,
    PARAM_MIDI_STRIP_SEL_LED = 17,
    PARAM_MIDI_STRIP_MUTE_LED = 18,
    PARAM_MIDI_STRIP_PAFL_LED = 19,
    PARAM_MIDI_STRIP_SEL = 20,
    PARAM_MIDI_STRIP_MUTE = 21,
    PARAM_MIDI_STRIP_PAFL = 22,
    PARAM_MIDI_NRPN_FADER_LAW = 24, // 32-bit
    PARAM_MIDI_DUV_CHANNEL = 25,
};

// The MIDI strip sync reply (message type 16).
namespace MidiStripSync {
constexpr std::size_t kLength = 928;
constexpr std::size_t kStripsOffset = 12; // strip k: fader at 12 + 16k, flag bits at 13 + 16k
constexpr std::size_t kStripStride = 16;
constexpr std::size_t kNamesOffset = 512; // name i: 13 bytes at 512 + 13i
} // namespace MidiStripSync

class cMidiRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 26;
    static constexpr std::size_t kChannels = 256;
    static constexpr unsigned kNumStrips = 32;
    static constexpr unsigned kNumMidiChannels = 16;

    // The four flags of a strip, in the order of the sync reply's bits 0 to 3.
    enum eStripFlag : unsigned { STRIP_FLAG_SYNC = 0, STRIP_FLAG_MUTE_LED, STRIP_FLAG_SELECT_LED, STRIP_FLAG_PAFL_LED };
    struct sMidiStrip {
        UBYTE mFader;
        UBYTE mFlags[4];
    };

    explicit cMidiRecipient(cNVData* record);
    ~cMidiRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cMidiRecipient"; }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsParam32Bit(UBYTE param) const override
    {
        return param == PARAM_MIDI_MAIN_CHANNEL || param == PARAM_MIDI_NRPN_FADER_LAW;
    }

    // An empty strip sync reply: type 16, 928 zero bytes (the offline discovery fills and sends it).
    static void FillMidiStripSyncMessage(cCMNetMessage& message);

    // Null for a strip of 32 or more.
    UBYTE* StripName(unsigned strip);
    const sMidiStrip* Strip(unsigned strip) const;

private:
    cNVData* Record() const;
    void ApplyStripSync(const cCMNetMessage& message);
    // Answers whether the parameter is one this destination handles.
    bool ApplyParam(const cCMNetMessage& message);

    sMidiStrip mStrips[kNumStrips] = {};
    UBYTE mStripNames[kNumStrips][NVImage::kNameLength] = {};
};
