// Destination 23 offline: confirms the global key and scale, keeps the key, scale and note slots of the
// pitch-correction and harmoniser programs in step with them, and copies the global delay time into a
// stereo delay that locks to it.
#pragma once

#include "DestinationResponder.h"
#include "FXDefinitions.h"

class cFXResponder : public cDestinationResponder
{
public:
    cFXResponder();

    void EntrypointMessage(cCMNetMessage& message) override;

    // Writes the 12 note slots of a tuner or gridder rack: in the scale of key 0x8000, outside 0x8010.
    // A key above 11 is logged ("MAP INVALID") and nothing is written.
    void GridderTunerFormatNoteMessage(UBYTE rack, UBYTE key, eMVFXProgType progType, UBYTE scale);

    // The console-wide key and scale as the live record holds them, so that a loaded show's pair counts
    // at once; 0 without a record.
    static UBYTE GetGlobalKey();
    static UBYTE GetGlobalScale();

private:
    void SetGlobal(UBYTE param, UBYTE value);
    void FollowGlobal(UBYTE param, UBYTE key, UBYTE scale);
    void RackParamChanged(UBYTE rack, UBYTE slot, UWORD value);
    void PitchCorrectionSlotChanged(UBYTE rack, eMVFXProgType progType, UBYTE slot, UWORD value);
    void HarmoniserSlotChanged(UBYTE rack, eMVFXProgType progType, UBYTE slot, UWORD value);
    void StereoDelaySlotChanged(UBYTE rack, UBYTE slot, UWORD value);
    void ResetNotes(UBYTE rack, eMVFXProgType progType);
    // The rack message for one slot, sent without a source.
    void AnswerSlot(UBYTE rack, UBYTE slot, UWORD value);
    // The slot value of a live rack; 0 beyond the rack.
    static UWORD SlotValue(UBYTE rack, UBYTE slot);
    static bool IsLockedToGlobal(UBYTE rack, eMVFXProgType progType);

    cCMNetMessage mRackMessage;
    cCMNetMessage mGlobalMessage;
};
