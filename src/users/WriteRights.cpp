// The rights of each write by its destination and parameter, and the gate that tests them when a write
// is sent.
#include "WriteRights.h"

#include "AMMRecipient.h"
#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "CopyPasteResetRecipient.h"
#include "CopyPasteType.h"
#include "DelayRecipient.h"
#include "GEQRecipient.h"
#include "HighLowPassFilterRecipient.h"
#include "InsertRecipient.h"
#include "KXDriveFormat.h"
#include "LayerRecipient.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "LibraryManagerResponder.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "MidiRecipient.h"
#include "MixerConfigRecipient.h"
#include "MixerRecipient.h"
#include "MonitorRecipient.h"
#include "NVData.h"
#include "NVLibrary.h"
#include "NameAndColorRecipient.h"
#include "PreampRecipient.h"
#include "QtUserPermissionDriver.h"
#include "QtUserPermissionManager.h"
#include "RTARecipient.h"
#include "RegistryDest.h"
#include "RoutingRecipient.h"
#include "RoutingType.h"
#include "SceneFilterRecipient.h"
#include "SceneManagerRecipient.h"
#include "SceneMessages.h"
#include "SoftKeyRecipient.h"
#include "SoftRotaryRecipient.h"

#include <QMetaObject>

using P = cQtUserPermissionManager;
using tRights = cWriteRights::tRights;

namespace {

// The console's channel numbers by kind, as its messages carry them.
constexpr unsigned kLastInput = 55;
constexpr unsigned kFirstGroup = 72;
constexpr unsigned kLastGroup = 87;
constexpr unsigned kLastMixChannel = 122;
constexpr unsigned kFirstMixChannel = kFirstGroup;
// Mixes by index (channel less 72): the DUV sends have rights of their own after the others, and the
// last matrix none.
constexpr unsigned kFirstDuvSendMix = 39;
constexpr unsigned kLastDuvSendMix = 42;
constexpr unsigned kLastMixWithRight = 49;
constexpr unsigned kNoMix = 255;
// The mix number of the main LR, which also addresses a mix's own master level on the mix's own channel.
constexpr unsigned kMainMix = 32;

// What a right of a channel's block is, by the kind of channel: inputs and groups share one right, the
// other mixes another; an FX return has the right of the row or none.
struct sChannelRights {
    int mInputGroup;
    int mMix;
    int mFXReturn;
};
constexpr int kNone = -1;
constexpr sChannelRights kPreamp{P::USER_PERMISSION_INPUT_GRP_PREAMP, P::USER_PERMISSION_MIX_PREAMP, kNone};
constexpr sChannelRights kEQ{P::USER_PERMISSION_INPUT_GRP_EQ, P::USER_PERMISSION_MIX_EQ, P::USER_PERMISSION_FX_PARAMS};
constexpr sChannelRights kGEQ{P::USER_PERMISSION_INPUT_GRP_EQ, P::USER_PERMISSION_MIX_EQ, kNone};
constexpr sChannelRights kProcessing{P::USER_PERMISSION_INPUT_GRP_PROCESSING, P::USER_PERMISSION_MIX_PROCESSING,
                                     kNone};
constexpr sChannelRights kInsertIn{P::USER_PERMISSION_INPUT_GRP_PROCESSING, P::USER_PERMISSION_MIX_PROCESSING,
                                   P::USER_PERMISSION_MIX_PROCESSING};

void Add(tRights& rights, int right)
{
    if (right >= 0 && !rights.contains(right))
        rights.append(right);
}

bool IsInputOrGroup(unsigned channel)
{
    return channel <= kLastInput || (channel >= kFirstGroup && channel <= kLastGroup);
}

bool IsMix(unsigned channel)
{
    return channel > kLastGroup && channel <= kLastMixChannel;
}

void AddForChannel(tRights& rights, const sChannelRights& kind, unsigned channel)
{
    if (IsInputOrGroup(channel))
        Add(rights, kind.mInputGroup);
    else if (IsMix(channel))
        Add(rights, kind.mMix);
    else if (channel < kFirstMixChannel)
        Add(rights, kind.mFXReturn);
}

// The right of a mix, by its index.
int MixRight(unsigned mix)
{
    if (mix >= kFirstDuvSendMix && mix <= kLastDuvSendMix)
        return P::USER_PERMISSION_MIX_51 + int(mix - kFirstDuvSendMix);
    if (mix <= kLastMixWithRight)
        return P::USER_PERMISSION_MIX_01 + int(mix);
    return kNone;
}

// A whole channel's block: what its options menu needs.
void AddChannelBlock(tRights& rights, unsigned channel)
{
    if (channel < kFirstMixChannel && !IsInputOrGroup(channel)) {
        Add(rights, P::USER_PERMISSION_FX_PARAMS);
        return;
    }
    AddForChannel(rights, kProcessing, channel);
    AddForChannel(rights, kEQ, channel);
    AddForChannel(rights, kPreamp, channel);
}

UWORD Value16(const cCMNetMessage& message)
{
    return message.Word16At(ParamMsg::kValueLo);
}

// ---- the rules of the destinations whose rights depend on the message ----

void MixerRights(tRights& rights, UBYTE param, const cCMNetMessage& message)
{
    const UBYTE mix = message.At(ParamMsg::kMix);
    switch (param) {
    // A send's on/off and pre/post are the routing's, whichever mix it feeds: the send strip and the
    // routing settings guard them with that one right.
    case PARAM_MIXER_SEND_ASSIGN:
    case PARAM_MIXER_SEND_PRE:
    case PARAM_MIXER_ALL_ASSIGN:
    case PARAM_MIXER_ALL_PRE:
        Add(rights, P::USER_PERMISSION_ROUTING_ASSIGN_PREPOST);
        return;
    case PARAM_MIXER_SEND_LEVEL: {
        // The level a mix's own channel sends to the main LR is that mix's master, under its own right;
        // an FX return's is the FX unit's level, under the FX right.
        const UBYTE channel = message.At(ParamMsg::kChannel);
        if (mix == kMainMix && channel >= kFirstMixChannel)
            Add(rights, MixRight(channel - kFirstMixChannel));
        else if (mix == kMainMix && channel > kLastInput && channel < kFirstMixChannel)
            Add(rights, P::USER_PERMISSION_FX_PARAMS);
        else
            Add(rights, MixRight(mix));
        return;
    }
    case PARAM_MIXER_SEND_PAN:
        Add(rights, MixRight(mix));
        return;
    case PARAM_MIXER_OUTPUT_BALANCE:
    case PARAM_MIXER_SEND_SOURCE:
    case PARAM_MIXER_SOURCE_TRIM:
    case PARAM_MIXER_DIRECT_OUT_SOURCE:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_MUTE:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_FADER:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTEGROUP_MUTE:
        Add(rights, P::USER_PERMISSION_ROUTING_CH_MIX_SETTINGS);
        return;
    case PARAM_MIXER_MUTEGROUP_ASSIGN:
    case PARAM_MIXER_DCA_ASSIGN:
        Add(rights, P::USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN);
        return;
    case PARAM_MIXER_MUTE: {
        // A mix's mute is that mix's, as its master level is; an FX return's is the FX unit's. An input's
        // mute is open to every user.
        const UBYTE channel = message.At(ParamMsg::kChannel);
        if (channel >= kFirstMixChannel)
            Add(rights, MixRight(channel - kFirstMixChannel));
        else if (channel > kLastInput)
            Add(rights, P::USER_PERMISSION_FX_PARAMS);
        return;
    }
    default: // DCA masters and mute groups: open to every user
        return;
    }
}

// A socket's preamp belongs to whatever it is the source of: an input's or a group's under their preamp
// right, a mix's external input under the mix preamp right, the talkback and the PAFL external input under
// the PAFL and talkback right. A socket that feeds nothing is set only on the patch page, under the input
// preamp right.
void SocketPreampRights(tRights& rights, const cCMNetMessage& message)
{
    const cNVData* record = LiveRecord();
    if (!record)
        return;
    const UBYTE index = message.At(ParamMsg::kChannel);
    const UBYTE type = message.At(ParamMsg::kMix);
    const auto feeds = [&](const sNVRouting& source) {
        return type != 0 && source.mType == type && (source.mIndex & 0xFF) == index;
    };
    bool fed = false;
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        if (feeds(record->mData.mChannels[channel].mSourceRoutes[0])) {
            AddForChannel(rights, kPreamp, channel);
            fed = true;
        }
    }
    for (const std::size_t route : {NVImage::kMixerRoutePaflExtIn, NVImage::kMixerRouteTalkback}) {
        if (feeds(record->mData.mMixerRoutes[route])) {
            Add(rights, P::USER_PERMISSION_AUDIO_PAFL_TB);
            fed = true;
        }
    }
    if (!fed)
        Add(rights, P::USER_PERMISSION_INPUT_GRP_PREAMP);
}

void RouteRights(tRights& rights, const cCMNetMessage& message)
{
    const UBYTE sink = message.At(RouteMsg::kSinkType);
    const UBYTE channel = message.At(RouteMsg::kSinkIndex);
    switch (sink) {
    case ROUTING_CH_SOURCE:
        Add(rights, channel <= kLastInput || channel >= kFirstMixChannel ? P::USER_PERMISSION_IOPATCH_INPUT
                                                                         : P::USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX);
        return;
    case ROUTING_GATE_SC_L:
    case ROUTING_GATE_SC_R:
    case ROUTING_COMP_SC_L:
    case ROUTING_COMP_SC_R:
        AddForChannel(rights, kProcessing, channel);
        return;
    case ROUTING_MIX_SOURCE:
        Add(rights, P::USER_PERMISSION_ROUTING_CH_MIX_SETTINGS);
        return;
    default: // output sockets, insert returns, FX inputs and side chains: the patch
        Add(rights, P::USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX);
        return;
    }
}

void RouterRights(tRights& rights, UBYTE param, const cCMNetMessage& message)
{
    switch (param) {
    case PARAM_ROUTER_ROUTE_ASSIGN:
    case PARAM_ROUTER_ROUTE:
        RouteRights(rights, message);
        return;
    case PARAM_ROUTER_SIGGEN_IN:
        Add(rights, P::USER_PERMISSION_AUDIO_SIGGEN);
        return;
    case PARAM_ROUTER_OMNIPORT_CONFIG:
    case PARAM_ROUTER_PORTB_CONFIG:
        Add(rights, P::USER_PERMISSION_IOPORT_SETTINGS);
        return;
    case PARAM_ROUTER_OUTPUT_INVERT:
        Add(rights, P::USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX);
        return;
    default:
        return;
    }
}

// A library recall writes the blocks of its kind into the target, and the channel's name and colour
// when the recall options say so: it needs each of those rights beside the library right.
void RecalledBlockRights(tRights& rights, std::uint32_t type, unsigned channel)
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    const cRecipientBase* libraries = system ? system->GetRecipient(DEST_LIBRARYMANAGER) : nullptr;
    const auto option = [libraries](UBYTE param) {
        return libraries && libraries->GetNVValueForParam(0, 0, param, nullptr) != 0;
    };
    switch (type) {
    case LIB_INPUTCHANNEL:
    case LIB_MIXCHANNEL:
        AddChannelBlock(rights, channel);
        if (option(PARAM_LIBRARYMANAGER_OPTION_NAME) || option(PARAM_LIBRARYMANAGER_OPTION_COLOUR))
            Add(rights, P::USER_PERMISSION_STRIP_NAME_COLOUR);
        return;
    case LIB_PEQ:
        AddForChannel(rights, kEQ, channel);
        return;
    case LIB_GEQ:
        AddForChannel(rights, kGEQ, channel);
        return;
    case LIB_PREAMPMODEL:
    case LIB_GATE:
    case LIB_COMP:
        AddForChannel(rights, kProcessing, channel);
        return;
    case LIB_FX:
        Add(rights, P::USER_PERMISSION_FX_PARAMS);
        return;
    case LIB_USERPERMISSIONS:
        Add(rights, P::USER_PERMISSION_USERPERMISSIONS);
        return;
    case LIB_INPUTPATCH:
        Add(rights, P::USER_PERMISSION_IOPATCH_INPUT);
        return;
    default:
        return;
    }
}

// The kind of a user library slot: the library held here when there is one (a store made here is held
// before the console's list tells of it), else the console's list.
std::uint32_t UserSlotType(cLibraryManagerRecipient* libraries, UWORD slot)
{
    if (!libraries || slot >= cLibraryManagerRecipient::kUserSlots)
        return LIB_NONE;
    const cLibrary* library = libraries->GetUserLibrary(slot);
    if (library && library->IsValid())
        return library->GetType();
    return libraries->GetUserCatalogueEntry(slot).mType;
}

// The kind of the library a recall names: a user slot's from the console's catalogue, a factory
// preset's from the factory list.
std::uint32_t RecalledType(UBYTE param, UWORD index)
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    auto* libraries = system ? dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER))
                             : nullptr;
    if (!libraries)
        return LIB_NONE;
    using R = cLibraryManagerResponder;
    switch (param) {
    case R::kParamRecallFactoryProcessing: {
        const auto& catalogue = libraries->GetProcessingCatalogue();
        return index < catalogue.size() ? catalogue[index].mType : LIB_NONE;
    }
    case R::kParamRecallFactoryFX:
    case R::kParamRecallUserFX:
        return LIB_FX;
    case R::kParamRecallFactoryProcessing2:
    case R::kParamRecallUser2:
        return LIB_USERPERMISSIONS;
    case R::kParamRecallFactoryProcessing3:
    case R::kParamRecallUser3:
        return LIB_INPUTPATCH;
    case R::kParamRecallUser:
        return UserSlotType(libraries, index);
    default:
        return LIB_NONE;
    }
}

// The store, overwrite, delete and rename of an FX library take the FX library's rights.
bool IsFXSlot(UWORD slot)
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    auto* libraries = system ? dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER))
                             : nullptr;
    return UserSlotType(libraries, slot) == LIB_FX;
}

void LibraryRights(tRights& rights, UBYTE param, const cCMNetMessage& message)
{
    using R = cLibraryManagerResponder;
    const UWORD index = Value16(message);
    switch (param) {
    case R::kParamRecallFactoryProcessing:
    case R::kParamRecallUser:
    case R::kParamRecallFactoryFX:
    case R::kParamRecallUserFX:
    case R::kParamRecallFactoryProcessing2:
    case R::kParamRecallUser2:
    case R::kParamRecallFactoryProcessing3:
    case R::kParamRecallUser3: {
        const std::uint32_t type = RecalledType(param, index);
        Add(rights, type == LIB_FX ? P::USER_PERMISSION_FXLIB_RECALL : P::USER_PERMISSION_LIB_RECALL);
        RecalledBlockRights(rights, type, message.At(ParamMsg::kChannel));
        return;
    }
    case PARAM_LIBRARYMANAGER_STORE:
        Add(rights, message.At(ParamMsg::kMix) == LIB_FX ? P::USER_PERMISSION_FXLIB_STORE : P::USER_PERMISSION_LIB_STORE);
        return;
    // An overwrite changes a library the user has: a modify, as a delete and a rename are.
    case PARAM_LIBRARYMANAGER_OVERWRITE:
    case PARAM_LIBRARYMANAGER_DELETE:
    case PARAM_LIBRARYMANAGER_RENAME:
        Add(rights, IsFXSlot(index) ? P::USER_PERMISSION_FXLIB_MODIFY : P::USER_PERMISSION_LIB_MODIFY);
        return;
    default: // the recall options, the catalogue pulls
        return;
    }
}

// Whether the console holds a scene in the slot, as its scene list last told.
bool SceneIsStored(unsigned scene)
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    const auto* scenes =
        system ? dynamic_cast<const cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
    const sSceneCache* entry = scenes ? scenes->GetSceneCacheEntry(scene) : nullptr;
    return entry && (entry->mFlags & sSceneCache::kStored) != 0;
}

// A paste or reset writes the block of its kind; a scene's paste stores into its slot.
void CopyPasteResetRights(tRights& rights, UBYTE param, const cCMNetMessage& message)
{
    if (param != PARAM_CPR_PASTE && param != PARAM_CPR_RESET)
        return;
    const UBYTE type = message.At(ParamMsg::kChannel);
    const UWORD index = Value16(message);
    switch (type) {
    case CPR_TYPE_PEQ:
    case CPR_TYPE_PEQ_LF:
    case CPR_TYPE_PEQ_LM:
    case CPR_TYPE_PEQ_HM:
    case CPR_TYPE_PEQ_HF:
    case CPR_TYPE_HPF:
        AddForChannel(rights, kEQ, index);
        return;
    case CPR_TYPE_GEQ:
        AddForChannel(rights, kGEQ, index);
        return;
    case CPR_TYPE_COMP:
    case CPR_TYPE_GATE:
        AddForChannel(rights, kProcessing, index);
        return;
    case CPR_TYPE_PREAMP:
        AddForChannel(rights, kPreamp, index);
        return;
    case CPR_TYPE_IPCHANNEL:
    case CPR_TYPE_MIXCHANNEL:
        AddChannelBlock(rights, index);
        return;
    case CPR_TYPE_DCA_ASSIGN:
        Add(rights, P::USER_PERMISSION_ROUTING_DCA_MUTE_ASSIGN);
        return;
    case CPR_TYPE_MIX_SENDS:
        Add(rights, P::USER_PERMISSION_ROUTING_ASSIGN_PREPOST);
        Add(rights, index >= kFirstMixChannel ? MixRight(index - kFirstMixChannel) : kNone);
        return;
    case CPR_TYPE_SCENE:
        // A paste into an empty slot stores a scene; onto a stored one, and a reset, change it.
        Add(rights, param == PARAM_CPR_PASTE && !SceneIsStored(index) ? P::USER_PERMISSION_SCENE_STORE
                                                                      : P::USER_PERMISSION_SCENE_MODIFY);
        return;
    case CPR_TYPE_SCENEFILTER:
        Add(rights, P::USER_PERMISSION_SCENE_MODIFY);
        return;
    default:
        return;
    }
}

void SceneManagerRights(tRights& rights, UBYTE param, const cCMNetMessage& message)
{
    using namespace SceneMessages;
    switch (param) {
    case kParamRecall:
    case kParamRecallSpecific:
        Add(rights, P::USER_PERMISSION_SCENE_RECALL);
        return;
    // Storing into an empty slot, or naming one, makes a scene; storing over a stored scene (an
    // overwrite) or renaming it changes one.
    case kParamStore:
    case kParamRename:
        Add(rights, SceneIsStored(SceneIndex12(message.GetData())) ? P::USER_PERMISSION_SCENE_MODIFY
                                                                   : P::USER_PERMISSION_SCENE_STORE);
        return;
    case kParamDelete:
    case kParamCrossFade:
        Add(rights, P::USER_PERMISSION_SCENE_MODIFY);
        return;
    // Whether a recall moves on by itself, and whether the scenes or the cue list are followed, are
    // preferences of the scene list; the cue list itself is not changed.
    case kParamAutoIncrement:
    case kParamCueListActive:
        Add(rights, P::USER_PERMISSION_SCENE_PREFS);
        return;
    case kParamInsertCue:
    case kParamAddCue:
    case kParamRemoveCue:
    case kParamRemoveAllCues:
    case kParamMoveCueUp:
    case kParamMoveCueDown:
    case kParamRenumberCues:
        Add(rights, P::USER_PERMISSION_CUELIST_MODIFY);
        return;
    case cSceneManagerResponder::kParamInitialise:
        Add(rights, P::USER_PERMISSION_RESET_MIX_SETTINGS);
        return;
    default: // the next scene or cue (navigation), the pulls
        return;
    }
}

void SceneFilterRights(tRights& rights, UBYTE param)
{
    switch (param) {
    case PARAM_SCENEFILTER_CHANNEL_SAFE:
        Add(rights, P::USER_PERMISSION_SCENE_SAFES);
        return;
    case PARAM_SCENEFILTER_GLOBAL_ITEM:
        Add(rights, P::USER_PERMISSION_SCENE_GLOBAL_FILTER);
        return;
    case PARAM_SCENEFILTER_UPDATE:
        Add(rights, P::USER_PERMISSION_SCENE_MODIFY);
        return;
    default:
        return;
    }
}

void MonitorRights(tRights& rights, UBYTE param)
{
    switch (param) {
    case PARAM_MONITOR_PAFL:
    case PARAM_MONITOR_EVENT_13: // listening to a channel or a DCA is open to every user
        return;
    case PARAM_MONITOR_SIGGEN_TYPE:
    case PARAM_MONITOR_SIGGEN_FREQ:
    case PARAM_MONITOR_SIGGEN_LEVEL:
    case PARAM_MONITOR_SIGGEN_MUTE:
        Add(rights, P::USER_PERMISSION_AUDIO_SIGGEN);
        return;
    default:
        Add(rights, P::USER_PERMISSION_AUDIO_PAFL_TB);
        return;
    }
}

void AmmRights(tRights& rights, UBYTE param)
{
    switch (param) {
    // A unit's in/out, like its inputs' values, is set on the overview.
    case PARAM_AUTO_MIC_MIXER_BYPASS:
    case PARAM_AUTO_MIC_MIXER_INPUT_FLAG:
    case PARAM_AUTO_MIC_MIXER_INPUT_VALUE:
        Add(rights, P::USER_PERMISSION_AMM_OVERVIEW);
        return;
    default:
        Add(rights, P::USER_PERMISSION_AMM_SETUP_ASSIGN);
        return;
    }
}

void RtaRights(tRights& rights, UBYTE param)
{
    switch (param) {
    case PARAM_RTA_STATUS_REQUEST:
    case PARAM_RTA_FOLLOWED_SELECTION: // the channel this application selected, told to a following analyser
        return;
    case PARAM_RTA_FOLLOW_ME:
        Add(rights, P::USER_PERMISSION_RTA_FOLLOW);
        return;
    default:
        Add(rights, P::USER_PERMISSION_RTA_SETTINGS);
        return;
    }
}

void UsbDriveRights(tRights& rights, UBYTE param)
{
    switch (param) {
    case PARAM_KXD_USB_14: // stereo playback
    case PARAM_KXD_USB_16: // multitrack playback
        Add(rights, P::USER_PERMISSION_KXDRIVE_PLAY);
        return;
    case PARAM_KXD_USB_15:
        Add(rights, P::USER_PERMISSION_KXDRIVE_REC_STEREO);
        return;
    case PARAM_KXD_USB_17:
        Add(rights, P::USER_PERMISSION_KXDRIVE_REC_MULTITRACK);
        return;
    default:
        Add(rights, P::USER_PERMISSION_USB_SETUP);
        return;
    }
}

void MidiRights(tRights& rights, UBYTE param)
{
    switch (param) {
    case PARAM_MIDI_MAIN_CHANNEL:
    case PARAM_MIDI_NRPN_FADER_LAW:
    case PARAM_MIDI_DUV_CHANNEL:
        Add(rights, P::USER_PERMISSION_MIDI);
        return;
    default: // the MIDI strips play, as a fader does
        return;
    }
}

} // namespace

tRights cWriteRights::RequiredRights(const cCMNetMessage& message)
{
    tRights rights;
    if (message.mType == MV_MT_OTA_UPDATE) {
        Add(rights, P::USER_PERMISSION_USB_FIRMWARE);
        return rights;
    }
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return rights;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    const UBYTE channel = message.At(ParamMsg::kChannel);
    switch (dest) {
    case DEST_MIXER_CONFIG:
        if (param == PARAM_MIXER_CONFIG_GROUP_COUNT)
            Add(rights, P::USER_PERMISSION_MIXER_CONFIG_BUS_CONFIG);
        else if (param == PARAM_MIXER_CONFIG_INPUT_STEREO)
            Add(rights, P::USER_PERMISSION_MIXER_CONFIG_INPUT_STEREOS);
        else if (param == PARAM_MIXER_CONFIG_MIX_STEREO)
            Add(rights, P::USER_PERMISSION_MIXER_CONFIG_MIX_STEREOS);
        break;
    case DEST_SCENEMANAGER:
        SceneManagerRights(rights, param, message);
        break;
    case DEST_SCENEFILTER:
        SceneFilterRights(rights, param);
        break;
    case DEST_LIBRARYMANAGER:
        LibraryRights(rights, param, message);
        break;
    case DEST_AUDIOSYNC:
        Add(rights, P::USER_PERMISSION_AUDIO_SYNC);
        break;
    case DEST_MIXER:
        MixerRights(rights, param, message);
        break;
    case DEST_LAYER:
        if (param == PARAM_LAYER_STRIP_ASSIGN)
            Add(rights, P::USER_PERMISSION_STRIP_ASSIGN);
        break;
    case DEST_ROUTER:
        RouterRights(rights, param, message);
        break;
    case DEST_PREAMP:
        if (param == PARAM_PREAMP_GAIN || param == PARAM_PREAMP_PP_IN || param == PARAM_PREAMP_PAD)
            SocketPreampRights(rights, message);
        else
            AddForChannel(rights, kPreamp, channel);
        break;
    case DEST_PREMODEL:
    case DEST_GATE:
    case DEST_COMP:
    case DEST_DELAY:
        // The one delay of no channel is the listen bus's, set with the PAFL.
        if (dest == DEST_DELAY && param == PARAM_DELAY_GLOBAL)
            Add(rights, P::USER_PERMISSION_AUDIO_PAFL_TB);
        else
            AddForChannel(rights, kProcessing, channel);
        break;
    case DEST_HPF_LPF:
    case DEST_PEQ:
        AddForChannel(rights, kEQ, channel);
        break;
    case DEST_GEQ:
        AddForChannel(rights, kGEQ, channel);
        break;
    case DEST_INSERT:
        if (param == PARAM_INSERT_IN)
            AddForChannel(rights, kInsertIn, channel);
        else if (param == PARAM_INSERT_ROUTING)
            Add(rights, P::USER_PERMISSION_IOPATCH_OUTPUT_INSERT_FX);
        break;
    case DEST_MONITOR:
        MonitorRights(rights, param);
        break;
    case DEST_AMM:
        AmmRights(rights, param);
        break;
    case DEST_FX:
        Add(rights, P::USER_PERMISSION_FX_PARAMS);
        break;
    case DEST_NAMECOLOUR:
        if (param != PARAM_NAMECOLOUR_NAME_REQUEST)
            Add(rights, P::USER_PERMISSION_STRIP_NAME_COLOUR);
        break;
    case DEST_KXUDRIVE_USB:
        UsbDriveRights(rights, param);
        break;
    case DEST_UTIL_FORMAT:
        Add(rights, P::USER_PERMISSION_USB_FORMAT);
        break;
    case DEST_MIDI:
        MidiRights(rights, param);
        break;
    case DEST_SOFTKEY:
        if (param != PARAM_SOFTKEY_PRESS)
            Add(rights, P::USER_PERMISSION_SOFT_CONTROLS);
        break;
    case DEST_SOFTROTARY:
        Add(rights, P::USER_PERMISSION_SOFT_CONTROLS);
        break;
    case DEST_COPYPASTERESET:
        CopyPasteResetRights(rights, param, message);
        break;
    case DEST_OMNIPORTMANAGER:
    case DEST_PORTBPLUS:
    case DEST_DIGITALSOCKET:
        Add(rights, P::USER_PERMISSION_IOPORT_SETTINGS);
        break;
    case DEST_NETWORK:
    case DEST_ETHERNET:
        Add(rights, P::USER_PERMISSION_NETWORK_SETTTINGS);
        break;
    case DEST_GANG_MANAGER:
        Add(rights, P::USER_PERMISSION_GANGING);
        break;
    case DEST_RTA:
        RtaRights(rights, param);
        break;
    case DEST_KXCONTROL_SETUP:
        Add(rights, P::USER_PERMISSION_KXCONTROL_SETUP);
        break;
    default: // the registry, the users, the meters and the screens' destinations: no right of their own
        break;
    }
    return rights;
}

cWriteRights::cWriteRights(const cQtUserPermissionDriver* Driver, QObject* parent) : QObject(parent), mDriver(Driver)
{
    SetWriteGate(this);
}

cWriteRights::~cWriteRights()
{
    if (GetWriteGate() == this)
        SetWriteGate(nullptr);
}

void cWriteRights::SetChecked(bool Checked)
{
    mChecked.store(Checked, std::memory_order_release);
}

void cWriteRights::SetCurrentUser(int UserId, bool Revoked)
{
    mUserId.store(UserId, std::memory_order_release);
    mRevoked.store(Revoked, std::memory_order_release);
}

int cWriteRights::FirstMissing(const tRights& Rights) const
{
    if (Rights.isEmpty())
        return -1;
    const sUserPermissionSet held = mDriver && !mRevoked.load(std::memory_order_acquire)
                                        ? mDriver->CachedActiveUserPermissions(mUserId.load(std::memory_order_acquire))
                                        : sUserPermissionSet{};
    for (int right : Rights) {
        if (!IsUserPermissionSet(held, unsigned(right)))
            return right;
    }
    return -1;
}

bool cWriteRights::MayWrite(const cCMNetMessage& message)
{
    if (!mChecked.load(std::memory_order_acquire))
        return true;
    const int missing = FirstMissing(RequiredRights(message));
    if (missing < 0)
        return true;
    LOG_INFO("Write refused without \"%s\": destination %d parameter %d channel %d",
             qPrintable(P::permissionStrings().value(missing)), message.At(ParamMsg::kTargetDest),
             message.At(ParamMsg::kParam), message.At(ParamMsg::kChannel));
    Refuse(missing);
    return false;
}

bool cWriteRights::MayUse(int Permission)
{
    tRights rights;
    Add(rights, Permission);
    const int missing = FirstMissing(rights);
    if (missing < 0)
        return true;
    LOG_INFO("Refused without \"%s\"", qPrintable(P::permissionStrings().value(missing)));
    Refuse(missing);
    return false;
}

// Any thread: the first refusal of a pass is told once the loop of this object's thread comes round.
void cWriteRights::Refuse(int Permission)
{
    int none = -1;
    if (mPendingRefusal.compare_exchange_strong(none, Permission, std::memory_order_acq_rel))
        QMetaObject::invokeMethod(this, &cWriteRights::TellRefusalSlot, Qt::QueuedConnection);
}

void cWriteRights::TellRefusalSlot()
{
    const int permission = mPendingRefusal.exchange(-1, std::memory_order_acq_rel);
    if (permission >= 0)
        emit refused(permission);
}

#include "moc_WriteRights.cpp"
