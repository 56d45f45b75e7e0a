// Scene-manager message forms.
#include "SceneMessages.h"

#include "CMNetMessage.h"
#include "RegistryDest.h"

#include <QString>

#include <cstring>

namespace SceneMessages {

// Index 299 is 0x12B, so it travels as 0x2B in byte 3 and 1 in the low bits of byte 4. The mask
// drops flags sharing byte 4, so 0x11 there still reads as 299.
UWORD SceneIndex12(const UBYTE* message)
{
    return static_cast<UWORD>(message[ParamMsg::kChannel] | ((message[ParamMsg::kMix] & kIndexHighBits) << 8));
}

void PutSceneIndex12(UBYTE* message, UWORD index, UBYTE flags)
{
    message[ParamMsg::kChannel] = static_cast<UBYTE>(index);
    // The flags are ORed in unmasked, so they must stay clear of the index bits, or SceneIndex12
    // reads back another scene.
    message[ParamMsg::kMix] = static_cast<UBYTE>(((index >> 8) & kIndexHighBits) | flags);
}

std::uint32_t PackCueNumber(UWORD hundredths)
{
    // 525 splits into 5, 2 and 5 and packs as 0x00050205, which CueNumberText prints as 5.25.
    const std::uint32_t whole = hundredths / 100u;
    const std::uint32_t tenths = (hundredths % 100u) / 10u;
    const std::uint32_t digit = hundredths % 10u;
    return whole << 16 | tenths << 8 | digit;
}

QString CueNumberText(std::uint32_t packed)
{
    return QStringLiteral("%1.%2%3").arg(packed >> 16).arg((packed >> 8) & 0xFFu).arg(packed & 0xFFu);
}

QString SummaryName(const sSceneSummary& summary)
{
    // The bounded length covers a name that fills its field and has no terminating zero.
    return QString::fromUtf8(summary.Name, qsizetype(strnlen(summary.Name, sSceneSummary::kMaxNameLength)));
}

} // namespace SceneMessages

namespace {

void BuildPull(cCMNetMessage& message, UBYTE param)
{
    message.mType = MV_MT_PARAM;
    message.SetLongFrame(false);
    message.SetLength(ParamMsg::kLength);
    message.Clear();
    message.Put(ParamMsg::kSourceDest, DEST_SCENEMANAGER);
    message.Put(ParamMsg::kTargetDest, DEST_SCENEMANAGER);
    message.Put(ParamMsg::kParam, param);
}

} // namespace

void BuildSceneCachePullMessage(cCMNetMessage& message)
{
    BuildPull(message, SceneMessages::kParamSceneCachePull);
}

void BuildSceneManagerStatusPullMessage(cCMNetMessage& message)
{
    BuildPull(message, SceneMessages::kParamStatusPull);
}
