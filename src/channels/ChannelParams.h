// The console parameters that channel strips drive, by destination.
#pragma once

#include "KXTypes.h"

namespace ChannelParams {

// Console mix numbers: a mix's channel index less 72; 255 addresses no mix.
constexpr int kMixIndexBase = 72;
constexpr int kMainMix = 32;
constexpr int kNoMix = 255;
constexpr UBYTE kNoExtraChannel = 255;

// DEST_MIXER
constexpr UBYTE kMute = 12;
constexpr UBYTE kSendAssign = 13;
constexpr UBYTE kSendLevel = 14;
constexpr UBYTE kSendPre = 15;
constexpr UBYTE kSendPan = 16;
constexpr UBYTE kOutputBalance = 17;
constexpr UBYTE kSourceTrim = 25;
constexpr UBYTE kMuteGroupMute = 26;
constexpr UBYTE kMuteGroupAssign = 27;
constexpr UBYTE kDCAMute = 28;
constexpr UBYTE kDCAAssign = 29;
constexpr UBYTE kDCALevel = 30;
// DEST_MONITOR
constexpr UBYTE kPafl = 12;
constexpr UBYTE kDCAPafl = 13;
constexpr UBYTE kMonitorFader = 24;
// DEST_GATE, DEST_COMP
constexpr UBYTE kProcessingIn = 12;
// DEST_NAMECOLOUR
constexpr UBYTE kNameRequest = 12;
constexpr UBYTE kColour = 13;
// DEST_SCENEFILTER
constexpr UBYTE kSafe = 12;
// DEST_ROUTER
constexpr UBYTE kSigGenIn = 14;
// DEST_MIDI
constexpr UBYTE kMidiFader = 16;
constexpr UBYTE kMidiSelLed = 17;
constexpr UBYTE kMidiMuteLed = 18;
constexpr UBYTE kMidiPaflLed = 19;
constexpr UBYTE kMidiSel = 20;
constexpr UBYTE kMidiMute = 21;
constexpr UBYTE kMidiPafl = 22;
// DEST_AMM
constexpr UBYTE kAmmActive = 16;
constexpr UBYTE kAmmPriority = 17;

// Name banks of the name and colour drivers.
constexpr UBYTE kAudioNames = 0;
constexpr UBYTE kDCANames = 1;
constexpr UBYTE kMuteGroupNames = 2;
constexpr UBYTE kMidiNames = 3;

// Pan positions 0 to 74, centre 37.
constexpr UWORD kPanMax = 74;
constexpr int kPanCentre = 37;
// Gains are offset binary in 1/256 dB; 0 is minus infinity.
constexpr int kZeroDb = 0x8000;

} // namespace ChannelParams
