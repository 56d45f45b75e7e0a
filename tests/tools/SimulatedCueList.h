// The cue list as a console keeps it: the scene manager's cue edits (insert, add, remove, move,
// renumber) carried out on the console's record and answered with the cue messages the application
// follows (added, removed, changed number, the whole list).
#pragma once

#include <QByteArray>
#include <QList>

class cCMNetMessage;
struct sNVData;

namespace SimulatedCueList {

// Whether the scene-manager parameter is a cue edit that this answers.
bool IsCueEdit(quint8 param);
// Carries out the edit on the record; answers the frames that tell the application. `currentScene` is
// the scene an added cue points at.
QList<QByteArray> Edit(sNVData& record, const cCMNetMessage& request, quint16 currentScene);
// Cues 0 to count-1 on scenes 0 to count-1, numbered 1.00, 2.00 and so on; the other cues empty.
void Fill(sNVData& record, int count);

} // namespace SimulatedCueList
