// Cue edits of a console.
#include "SimulatedCueList.h"

#include "CMNetMessage.h"
#include "FakeConsole.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "SceneMessages.h"

#include <algorithm>
#include <vector>

namespace {

using namespace SceneMessages;

// An entry of the cue list is free when its SceneIndex holds this value. CueNumber says nothing
// about that, because a removed cue keeps its old number. A cue is named by its slot in the
// record, while its place in the running order comes from its number alone.
constexpr quint16 kNoSceneIndex = cSceneManagerRecipient::kNoScene;
// A cue put after the last one is numbered one whole cue on.
constexpr quint32 kCueStep = 100;
// The whole part of a packed number has 16 bits, so 65535.99 is the highest cue number that fits.
constexpr quint32 kMaxHundredths = 0xFFFFu * 100u + 99u;

// Low byte first, whatever the byte order of the host.
QByteArray Bytes32(quint32 value)
{
    return WireBytes({quint8(value), quint8(value >> 8), quint8(value >> 16), quint8(value >> 24)});
}

// The packed cue number (hundredths digit, tenths digit, whole part) in hundredths.
quint32 Hundredths(quint32 packed)
{
    // For example 0x00020500 gives 2 * 100 + 5 * 10 + 0 = 250, which is cue 2.50.
    return (packed >> 16) * 100u + ((packed >> 8) & 0xFFu) * 10u + (packed & 0xFFu);
}

quint32 Packed(quint32 hundredths)
{
    // Without the limit, a whole part above 0xFFFF would lose its upper bits in the shift and the
    // cue would jump to a low number.
    hundredths = std::min(hundredths, kMaxHundredths);
    const quint32 whole = hundredths / 100u;
    return whole << 16 | PackCueNumber(UWORD(hundredths % 100u));
}

// The listed cues (those on a scene), in cue-number order.
std::vector<quint16> Listed(const sNVData& record)
{
    std::vector<quint16> cues;
    for (quint16 c = 0; c < NVImage::kNumCueEntries; ++c)
        if (record.mCueList[c].SceneIndex != kNoSceneIndex)
            cues.push_back(c);
    // Packed numbers compare correctly without conversion, since the whole part sits above the
    // tenths and the tenths above the hundredths. Cues with equal numbers stay in slot order.
    std::stable_sort(cues.begin(), cues.end(),
                     [&](quint16 a, quint16 b) { return record.mCueList[a].CueNumber < record.mCueList[b].CueNumber; });
    return cues;
}

QByteArray Head(quint8 param, quint16 word3, quint16 word5)
{
    return WireBytes({DEST_SCENEMANAGER, DEST_SCENEMANAGER, param, quint8(word3), quint8(word3 >> 8), quint8(word5),
                      quint8(word5 >> 8)});
}

// Tells the new number of one cue. The slot goes out as 32 bits here, so Head with its 16-bit
// words does not serve.
QByteArray ChangedFrame(const sNVData& record, quint16 cue)
{
    const QByteArray head = WireBytes({DEST_SCENEMANAGER, DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CUELIST_DATA}) +
                            Bytes32(cue) + Bytes32(record.mCueList[cue].CueNumber);
    return LongFrame(MV_MT_PARAM, head);
}

// Free slots are sent too, in slot order, so an entry's position in the frame is its slot. Each
// entry takes eight bytes: the number, the scene and two zeros.
QByteArray WholeListFrame(const sNVData& record)
{
    QByteArray data = Head(PARAM_SCENEMANAGER_CUELIST_PULL_REPLY, 0, 0);
    for (const sCueListEntry& cue : record.mCueList) {
        data += Bytes32(cue.CueNumber);
        data += WireBytes({quint8(cue.SceneIndex), quint8(cue.SceneIndex >> 8), 0, 0});
    }
    return LongFrame(MV_MT_PARAM, data);
}

// A new cue on `scene` after cue `after` (the end when it is no listed cue): numbered halfway to the
// next listed cue, or one whole cue after the last.
QList<QByteArray> InsertAfter(sNVData& record, quint16 scene, quint16 after)
{
    if (scene >= cSceneManagerRecipient::kNumScenes)
        return {};
    const std::vector<quint16> listed = Listed(record);
    const auto freeCue = std::find_if(std::begin(record.mCueList), std::end(record.mCueList),
                                      [](const sCueListEntry& cue) { return cue.SceneIndex == kNoSceneIndex; });
    if (freeCue == std::end(record.mCueList))
        return {};
    auto position = std::find(listed.begin(), listed.end(), after);
    // An unlisted `after` falls back to the last listed cue. With no cue listed at all, position
    // stays at the end and the new cue gets number 1.00.
    if (position == listed.end() && !listed.empty())
        position = listed.end() - 1;
    quint32 number = kCueStep;
    if (position != listed.end()) {
        const quint32 from = Hundredths(record.mCueList[*position].CueNumber);
        const auto next = position + 1;
        // Between 1.00 and 2.00 this gives 100 + (200 - 100) / 2 = 150, so 1.50; after a last cue
        // 2.00 it gives 3.00.
        number =
            next == listed.end() ? from + kCueStep : from + (Hundredths(record.mCueList[*next].CueNumber) - from) / 2;
    }
    freeCue->SceneIndex = scene;
    freeCue->CueNumber = Packed(number);
    const auto cue = quint16(freeCue - std::begin(record.mCueList));
    return {LongFrame(MV_MT_PARAM, Head(PARAM_SCENEMANAGER_CUELIST_ADDED, scene, cue) + Bytes32(freeCue->CueNumber))};
}

// Swaps the numbers of the cue and its neighbour in cue-number order.
QList<QByteArray> Move(sNVData& record, quint16 cue, int step)
{
    const std::vector<quint16> listed = Listed(record);
    const auto position = std::find(listed.begin(), listed.end(), cue);
    if (position == listed.end())
        return {};
    // Signed, so that moving the first cue up gives -1 and is refused below instead of wrapping
    // round.
    const qsizetype neighbour = (position - listed.begin()) + step;
    if (neighbour < 0 || neighbour >= qsizetype(listed.size()))
        return {};
    const quint16 other = listed[std::size_t(neighbour)];
    // Both cues keep their slots and scenes; only the numbers change hands, hence one frame for
    // each.
    std::swap(record.mCueList[cue].CueNumber, record.mCueList[other].CueNumber);
    return {ChangedFrame(record, cue), ChangedFrame(record, other)};
}

QList<QByteArray> Renumber(sNVData& record, const cCMNetMessage& request)
{
    if (request.GetLength() < kRenumberLength)
        return {};
    const std::vector<quint16> listed = Listed(record);
    auto first = std::find(listed.begin(), listed.end(), request.Word16At(kRenumberFirst));
    auto last = std::find(listed.begin(), listed.end(), request.Word16At(kRenumberLast));
    if (first == listed.end() || last == listed.end())
        return {};
    // The two ends may come in either order.
    if (last < first)
        std::swap(first, last);
    const quint32 start = Hundredths(request.Word32At(kRenumberNumber));
    const quint32 step = Hundredths(request.Word32At(kRenumberIncrement));
    quint32 number = start;
    // The range includes its last cue. The order was taken beforehand, so writing new numbers does
    // not disturb the walk: start 10.00 and step 0.50 over three cues give 10.00, 10.50 and 11.00.
    for (auto it = first; it <= last; ++it, number += step)
        record.mCueList[*it].CueNumber = Packed(number);
    return {WholeListFrame(record)};
}

} // namespace

// Names the same commands as the switch in Edit; a new cue command has to be added to both.
bool SimulatedCueList::IsCueEdit(quint8 param)
{
    switch (param) {
    case kParamInsertCue:
    case kParamAddCue:
    case kParamRemoveCue:
    case kParamRemoveAllCues:
    case kParamMoveCueUp:
    case kParamMoveCueDown:
    case kParamRenumberCues:
        return true;
    default:
        return false;
    }
}

// Changes the record in place and returns the frames that tell of it. An empty list means the
// request was refused and the record is untouched.
QList<QByteArray> SimulatedCueList::Edit(sNVData& record, const cCMNetMessage& request, quint16 currentScene)
{
    if (request.GetLength() < ParamMsg::kLength)
        return {};
    // The meaning depends on the command: the scene for an insert, the cue to follow for an add,
    // the slot for a removal or a move.
    const quint16 word3 = request.Word16At(ParamMsg::kChannel);
    switch (request.At(ParamMsg::kParam)) {
    case kParamInsertCue:
        return InsertAfter(record, word3, request.Word16At(ParamMsg::kValueLo));
    case kParamAddCue:
        return InsertAfter(record, currentScene, word3);
    case kParamRemoveCue:
        if (word3 >= NVImage::kNumCueEntries)
            return {};
        // The other cues are not moved up, so slots already known to the application stay valid.
        record.mCueList[word3].SceneIndex = kNoSceneIndex;
        return {ShortFrame(Head(PARAM_SCENEMANAGER_CUELIST_REMOVED, word3, 0))};
    case kParamRemoveAllCues:
        for (sCueListEntry& cue : record.mCueList)
            cue.SceneIndex = kNoSceneIndex;
        return {ShortFrame(Head(PARAM_SCENEMANAGER_CUELIST_CLEARED, 0, 0))};
    case kParamMoveCueUp:
        return Move(record, word3, -1);
    case kParamMoveCueDown:
        return Move(record, word3, 1);
    case kParamRenumberCues:
        return Renumber(record, request);
    default:
        return {};
    }
}

// Overwrites the whole list: the first `count` slots get the scene of the same index and the
// numbers 1.00, 2.00 and so on, and the rest become free. A count beyond the list fills every
// slot.
void SimulatedCueList::Fill(sNVData& record, int count)
{
    for (int c = 0; c < int(NVImage::kNumCueEntries); ++c) {
        sCueListEntry& cue = record.mCueList[c];
        cue.SceneIndex = c < count ? quint16(c) : kNoSceneIndex;
        cue.CueNumber = c < count ? Packed(quint32(c + 1) * kCueStep) : 0;
    }
}
