// Application protocol system.
#include "CMNet2System.h"

#include "AMMRecipient.h"
#include "BoxInfo.h"
#include "CMNetMessage.h"
#include "ChannelMetersManagerRecipient.h"
#include "CompRecipient.h"
#include "ConsoleLog.h"
#include "CopyPasteResetRecipient.h"
#include "CopyPasteType.h"
#include "DelayRecipient.h"
#include "DiagnosticsRecipient.h"
#include "DigitalSocketRecipient.h"
#include "FXRecipient.h"
#include "GEQRecipient.h"
#include "GangManagerRecipient.h"
#include "GateRecipient.h"
#include "HighLowPassFilterRecipient.h"
#include "InsertRecipient.h"
#include "KXControlRecipient.h"
#include "KXDriveHost.h"
#include "KXDriveMultitrackRecipient.h"
#include "KXDriveStereoRecipient.h"
#include "KXDriveUSB.h"
#include "LayerRecipient.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "MessageTypes.h"
#include "MidiRecipient.h"
#include "MixerConfigRecipient.h"
#include "MixerRecipient.h"
#include "MonitorRecipient.h"
#include "NVData.h"
#include "NameAndColorRecipient.h"
#include "OmniPortManagerRecipient.h"
#include "PEQRecipient.h"
#include "PortBPlusRecipient.h"
#include "PreampModelRecipient.h"
#include "PreampRecipient.h"
#include "RTARecipient.h"
#include "RoutingRecipient.h"
#include "SceneFilterRecipient.h"
#include "SceneManagerRecipient.h"
#include "ShowManagerRecipient.h"
#include "SocketMapFormat.h"
#include "SocketMapperObject.h"
#include "SoftKeyRecipient.h"
#include "SoftRotaryRecipient.h"
#include "SurfaceOptionsRecipient.h"
#include "UserPermissionsRecipient.h"

#include <algorithm>
#include <iterator>

namespace {

// Builds the application's recipient table and handles the messages addressed to destination 0.
// EntrypointMessage applies library recalls, pastes, name and gang changes to the live record or
// to the recipient concerned, tells subscribers, then passes the message on to the base class.
// SendUnhandledLocalMessage takes three kinds of sync reply, which carry whole blocks of state.
// Inform turns a message into a subscriber list and channel. The recipients are all constructed
// over the same live record, so the record has to exist before the table is filled.
constexpr UBYTE kMixRelativeByte = CPR_TYPE_MIX_SENDS; // byte 3 value that makes parameter 5 name a mix
constexpr UWORD kFirstMixChannel = NVImage::kFirstMixChannel;

// Chooses the destination-0 inform list for a message that is not a parameter message. Types
// without a case share list 0.
UBYTE InformParamForType(UBYTE type)
{
    switch (type) {
    case MV_MT_DISCOVERY_REPLY:
        return REGISTRY_INFORM_DISCOVERY_REPLY;
    case MV_MT_SYNC_REPLY:
        return REGISTRY_INFORM_SYNC_REPLY;
    case MV_MT_METER_A:
        return REGISTRY_INFORM_METER_A;
    case MV_MT_METER_B:
        return REGISTRY_INFORM_METER_B;
    case MV_MT_LAMPS:
        return REGISTRY_INFORM_LAMPS;
    case MV_MT_ADMISSION_REPLY:
        return REGISTRY_INFORM_ADMISSION_REPLY;
    case MV_MT_SOCKET_MAPPER_SYNC_REPLY:
        return REGISTRY_INFORM_SOCKET_MAPS;
    case MV_MT_MIDI_STRIP_SYNC_REPLY:
        return REGISTRY_INFORM_MIDI_STRIPS;
    case MV_MT_USERS_SYNC_REPLY:
        return REGISTRY_INFORM_USERS;
    // These three meter types have no enumerator of their own in eRegistryInformParam; the type
    // number itself serves as the list number.
    case MV_MT_METER_C:
    case MV_MT_METER_D:
    case MV_MT_METER_E:
        return type;
    case MV_MT_TIME_REQUEST:
        return REGISTRY_INFORM_TIME_REQUEST;
    case MV_MT_OTA_UPDATE:
        return REGISTRY_INFORM_OTA;
    default:
        return REGISTRY_INFORM_DEFAULT;
    }
}

UWORD Value16(const cCMNetMessage& message)
{
    return message.Word16At(ParamMsg::kValueLo);
}

// Builds a parameter message whose first two payload bytes both hold the destination, followed by
// the parameter and four free bytes. The array reference makes the compiler reject an argument
// that does not have exactly four bytes.
cCMNetMessage MakeParamMessage(UBYTE dest, UBYTE param, const UBYTE (&bytes3to6)[4])
{
    const UBYTE payload[ParamMsg::kLength] = {dest,         dest,         param,       bytes3to6[0],
                                              bytes3to6[1], bytes3to6[2], bytes3to6[3]};
    return cCMNetMessage(payload, ParamMsg::kLength, MV_MT_PARAM);
}

} // namespace

// The model record is dereferenced at once to make the copy, so it must not be null. The base
// receives the copy first and the model second; swapping them would make the recipients work on
// the reference record.
cCMNet2System::cCMNet2System(cNVData* modelRecord, cBoxInfo* boxInfo)
    : cCMNet2SystemBase(new cNVData(*modelRecord), modelRecord, boxInfo, new cSocketMapperObject())
{
    // The recipients in creation order, each over the live record: 2, 7, 12, 17, 15, 19, 18, 14, 24, 11,
    // 1, 37, 35, 3, 45, 39, 40, 4, 29, 30, 26, 21, 23, 9, 20, 32, 31, 38, 41, 13, 22, 16, 25, 5, 46, 36,
    // 33, 50, 52. Slots not named keep the null recipient.
    SetRecipient(DEST_REGISTRY, this);
    // From here on each recipient is handed the live record at construction, which works because
    // the base constructor has already run.
    SetRecipient(DEST_SCENEMANAGER, new cSceneManagerRecipient(GetNVData()));
    SetRecipient(DEST_MIXER, new cMixerRecipient(GetNVData()));
    SetRecipient(DEST_PREAMP, new cPreampRecipient(GetNVData()));
    SetRecipient(DEST_PEQ, new cPEQRecipient(GetNVData()));
    SetRecipient(DEST_GATE, new cGateRecipient(GetNVData()));
    SetRecipient(DEST_COMP, new cCompRecipient(GetNVData()));
    SetRecipient(DEST_GEQ, new cGEQRecipient(GetNVData()));
    SetRecipient(DEST_HPF_LPF, new cHighLowPassFilterRecipient(GetNVData()));
    SetRecipient(DEST_NAMECOLOUR, new cNameAndColorRecipient(GetNVData()));
    SetRecipient(DEST_ROUTER, new cRoutingRecipient(GetNVData()));
    SetRecipient(DEST_MIXER_CONFIG, new cMixerConfigRecipient(GetNVData()));
    SetRecipient(DEST_COPYPASTERESET, new cCopyPasteResetRecipient(GetNVData()));
    SetRecipient(DEST_USERS, new cUserPermissionsRecipient(GetNVData()));
    SetRecipient(DEST_SCENEFILTER, new cSceneFilterRecipient(GetNVData()));
    SetRecipient(DEST_GANG_MANAGER, new cGangManagerRecipient(GetNVData()));
    SetRecipient(DEST_DIAGNOSTICS, new cDiagnosticsRecipient(GetNVData()));
    SetRecipient(DEST_CHANNEL_METERS_MANAGER, new cChannelMetersManagerRecipient(GetNVData()));
    SetRecipient(DEST_LIBRARYMANAGER, new cLibraryManagerRecipient(GetNVData()));
    SetRecipient(DEST_KXDRIVE_STEREO, new cKXDriveStereoRecipient(GetNVData()));
    SetRecipient(DEST_KXDRIVE_MULTITRACK, new cKXDriveMultitrackRecipient(GetNVData()));
    SetRecipient(DEST_KXUDRIVE_HOST, new cKXDriveHost(GetNVData()));
    SetRecipient(DEST_MONITOR, new cMonitorRecipient(GetNVData()));
    SetRecipient(DEST_FX, new cFXRecipient(GetNVData()));
    SetRecipient(DEST_LAYER, new cLayerRecipient(GetNVData()));
    SetRecipient(DEST_DELAY, new cDelayRecipient(GetNVData()));
    SetRecipient(DEST_SOFTKEY, new cSoftKeyRecipient(GetNVData()));
    SetRecipient(DEST_MIDI, new cMidiRecipient(GetNVData()));
    SetRecipient(DEST_OMNIPORTMANAGER, new cOmniPortManagerRecipient(GetNVData()));
    SetRecipient(DEST_PORTBPLUS, new cPortBPlusRecipient(GetNVData()));
    SetRecipient(DEST_PREMODEL, new cPreampModelRecipient(GetNVData()));
    SetRecipient(DEST_AMM, new cAMMRecipient(GetNVData()));
    SetRecipient(DEST_INSERT, new cInsertRecipient(GetNVData()));
    SetRecipient(DEST_KXUDRIVE_USB, new cKXDriveUSB(GetNVData()));
    SetRecipient(DEST_SHOWMANAGER, new cShowManagerRecipient(GetNVData()));
    SetRecipient(DEST_DIGITALSOCKET, new cDigitalSocketRecipient(GetNVData()));
    SetRecipient(DEST_SURF_OPTS, new cSurfaceOptionsRecipient(GetNVData()));
    SetRecipient(DEST_SOFTROTARY, new cSoftRotaryRecipient(GetNVData()));
    SetRecipient(DEST_RTA, new cRTARecipient(GetNVData()));
    SetRecipient(DEST_KXCONTROL_SETUP, new cKXControlRecipient(GetNVData()));
}

cCMNet2System::~cCMNet2System() = default;

// The cast is unchecked and relies on the constructor giving the base a cNVData.
cNVData* cCMNet2System::GetNVData() const
{
    return static_cast<cNVData*>(mNVData);
}

// Unchecked in the same way: the constructor must go on passing a cSocketMapperObject to the base.
cSocketMapperObject* cCMNet2System::GetSocketMapperObject() const
{
    return static_cast<cSocketMapperObject*>(GetSocketMapper());
}

// Answers two reads and returns 0 for everything else. Failures also return 0, so a caller cannot
// tell them from a stored 0 by the result alone. The data pointer is only forwarded to the name
// recipient; the other paths leave it untouched.
ULONG cCMNet2System::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const
{
    if (param == kParamFXProgType) {
        // The channel is used as an array index below, so the last accepted value is kNumFXUnits -
        // 1.
        if (channel >= NVImage::kNumFXUnits) {
            LOG_ERROR("cCMNet2System::GetNVValueForParam(%d, %d, %d,void) - FX rack index out of range", channel, mix,
                      param);
            return 0;
        }
        return GetNVData()->mData.mFXUnits[channel].mProgType;
    }
    if (param == PARAM_BASE_NAMECOLOUR) {
        if (cRecipientBase* names = GetRecipient(DEST_NAMECOLOUR))
            return names->GetNVValueForParam(channel, mix, param, data);
        return 0;
    }
    LOG_ERROR("cCMNet2System::GetNVValueForParam(%d, %d, %d,void) - Unhandled", channel, mix, param);
    return 0;
}

// Picks the subscriber list and channel for a message. Other message types use a list chosen by
// type and channel 0; a parameter message uses its parameter byte as the list number.
void cCMNet2System::Inform(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM) {
        InformSubscribers(InformParamForType(message.mType), 0, message, source);
        return;
    }
    // The payload reads below need the full parameter header, so a shorter message is logged and
    // reaches no subscriber.
    if (message.GetLength() < ParamMsg::kLength) {
        LOG_ERROR("%s Unexpected Length:%u", "cCMNet2System::Inform", message.GetLength());
        return;
    }
    const UBYTE param = message.At(ParamMsg::kParam);
    UWORD channel = 0;
    // Library recall and gang carry the channel in the channel byte, while paste carries it in the
    // 16-bit value. Other parameters are informed on channel 0.
    if (param == PARAM_BASE_LIB_RECALL || param == PARAM_BASE_GANG) {
        channel = message.At(ParamMsg::kChannel);
    } else if (param == PARAM_BASE_PASTE) {
        channel = Value16(message);
        // For a mix-sends paste the value counts from the first channel of the record, but
        // subscribers are keyed by mix: kFirstMixChannel + 3 becomes 3.
        if (message.At(ParamMsg::kChannel) == kMixRelativeByte)
            channel = static_cast<UWORD>(channel - kFirstMixChannel);
    }
    InformSubscribers(param, channel, message, source);
}

// Returns true when the type belongs to this class, even if its handler then refuses the content,
// as with socket maps that are too short. False means the type is unknown here.
bool cCMNet2System::SendUnhandledLocalMessage(cCMNetMessage& message, cCMNetObject* source)
{
    switch (message.mType) {
    case MV_MT_SOCKET_MAPPER_SYNC_REPLY:
        HandleSocketMaps(message, source);
        return true;
    case MV_MT_MIDI_STRIP_SYNC_REPLY:
        // The recipient gets the reply before the subscribers do, so a subscriber that turns to
        // the recipient finds it has already been handed the new strips.
        GetRecipient(DEST_MIDI)->EntrypointMessage(message, source);
        Inform(message, nullptr);
        return true;
    case MV_MT_USERS_SYNC_REPLY:
        GetRecipient(DEST_USERS)->EntrypointMessage(message, source);
        Inform(message, nullptr);
        return true;
    default:
        LOG_ERROR("cCMNet2System::%s Unhandled Message.mType:%d", "SendUnhandledLocalMessage", message.mType);
        return false;
    }
}

// Spreads one socket map reply over three consumers: the subscribers, the socket mapper and the
// router, in that order.
void cCMNet2System::HandleSocketMaps(cCMNetMessage& message, cCMNetObject*)
{
    using namespace SocketMapWire;
    if (message.GetLength() < kSyncLength) {
        LOG_ERROR("cCMNet2System::%s socket maps too short:%u, expected %u", "SendUnhandledLocalMessage",
                  message.GetLength(), kSyncLength);
        return;
    }
    // The mapper has not been updated yet at this point, so subscribers should take the new maps
    // from the message and not from the mapper.
    Inform(message, nullptr);

    const UBYTE* payload = message.BytesAt(0, kSyncLength);
    if (payload == nullptr)
        return;
    cSocketMapperObject* mapper = GetSocketMapperObject();
    // Flag bytes count as set for any nonzero value, here and in the notices below: a 2 in the
    // payload reaches the router as 1.
    mapper->UpdateOmniPortMaps(payload + kOmniPortMapsOffset, kPortMapsLength, payload[kOmniPortTypeOffset],
                               payload[kOmniPortFlagOffset] != 0);
    mapper->UpdatePortBMaps(payload + kPortBMapsOffset, kPortMapsLength, payload[kPortBPresentOffset] != 0,
                            payload[kPortBCardTypeOffset], payload[kPortBPortTypeOffset],
                            payload[kPortBFlagOffset] != 0);

    // The router is notified only after both mapper updates, so it can already rely on the new
    // maps. The last two bytes are unused by this notice and stay 0.
    const UBYTE zline[4] = {payload[kOmniPortTypeOffset], UBYTE(payload[kOmniPortFlagOffset] != 0), 0, 0};
    cCMNetMessage omniNotice = MakeParamMessage(DEST_ROUTER, PARAM_ROUTER_OMNIPORT_CONFIG, zline);
    GetRecipient(DEST_ROUTER)->EntrypointMessage(omniNotice, nullptr);

    const UBYTE portB[4] = {UBYTE(payload[kPortBPresentOffset] != 0), payload[kPortBCardTypeOffset],
                            payload[kPortBPortTypeOffset], UBYTE(payload[kPortBFlagOffset] != 0)};
    cCMNetMessage portBNotice = MakeParamMessage(DEST_ROUTER, PARAM_ROUTER_PORTB_CONFIG, portB);
    GetRecipient(DEST_ROUTER)->EntrypointMessage(portBNotice, nullptr);
}

// The channel byte names the target and the mix byte the library type; the library image follows
// the parameter header. Both bounds are inclusive, so channel 121 passes and 122 is refused.
void cCMNet2System::HandleLibraryRecall(cCMNetMessage& message)
{
    const UBYTE channel = message.At(ParamMsg::kChannel);
    const UBYTE type = message.At(ParamMsg::kMix);
    if (channel > kMaxLibraryChannel || type > kMaxLibraryType) {
        LOG_ERROR("PARAM_BASE_LIB_RECALL - Invalid Lib Params Ch:%d LibType:%d", channel, type);
        return;
    }
    // Cannot wrap below zero, because EntrypointMessage calls this only for messages of at least
    // kLength bytes. A new caller has to make the same check.
    const std::size_t length = message.GetLength() - ParamMsg::kLength;
    const UBYTE* image = message.BytesAt(ParamMsg::kLength, uint32_t(length));
    if (image == nullptr)
        return;
    // Permission words live in the users recipient and not in the record, so that type takes its
    // own path.
    const bool applied = type == LIB_USERPERMISSIONS ? ApplyPermissionLibrary(image, length, channel)
                                                     : GetNVData()->DeserialiseLibrary(image, length, channel, type);
    // A refused library changes nothing subscribers need to know about, so they are told only on
    // success.
    if (applied)
        Inform(message, nullptr);
}

// Decodes the permission data behind the library header and stores it for one user; for this
// library type the channel byte is the user number.
bool cCMNet2System::ApplyPermissionLibrary(const UBYTE* image, std::size_t length, UBYTE user)
{
    const std::size_t needed = LibImage::kDataOffset + LibImage::kPermissionDataSize;
    // The dynamic cast yields null if the slot holds some other recipient, and the recall is then
    // refused just like an image that is too short.
    auto* users = dynamic_cast<cUserPermissionsRecipient*>(GetRecipient(DEST_USERS));
    if (length < needed || users == nullptr) {
        LOG_ERROR("PARAM_BASE_LIB_RECALL - user permissions library refused: %zu bytes, expected %zu", length, needed);
        return false;
    }
    // Zeroed first, so that no indeterminate bytes can end up in the permission words.
    uLibrary data{};
    cLibrary::DeserialiseData(image + LibImage::kDataOffset, &data, LIB_USERPERMISSIONS);
    sUserPermissionSet set{};
    // Copies as many words as the library holds, so mWords must have at least that many elements.
    std::copy(std::begin(data.mPermissions), std::end(data.mPermissions), std::begin(set.mWords));
    SetUserPermissionWords(users->GetUsersBlock(), set, user);
    return true;
}

// Does the application's share of the work first and then hands the message to the base in every
// case. A case must therefore leave with break; a return would keep the message from the base.
void cCMNet2System::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // The length test protects the header reads in the cases; shorter messages and other types go
    // straight to the base.
    if (message.mType == MV_MT_PARAM && message.GetLength() >= ParamMsg::kLength) {
        switch (message.At(ParamMsg::kParam)) {
        case PARAM_BASE_LIB_RECALL:
            HandleLibraryRecall(message);
            break;
        case PARAM_BASE_PASTE:
            // A scene paste is not applied to the record here, but its subscribers are informed
            // like those of other pastes.
            if (message.At(ParamMsg::kChannel) != CPR_TYPE_SCENE)
                mNVData->EntrypointMessage(message);
            Inform(message, source);
            break;
        case PARAM_BASE_NAMECOLOUR:
            GetRecipient(DEST_NAMECOLOUR)->EntrypointMessage(message, source);
            // Inform would use channel 0 for this parameter, so the list is called directly with
            // the mix byte as the channel.
            InformSubscribers(PARAM_BASE_NAMECOLOUR, message.At(ParamMsg::kMix), message, source);
            break;
        case PARAM_BASE_GANG:
            GetRecipient(DEST_GANG_MANAGER)->EntrypointMessage(message, source);
            Inform(message, source);
            break;
        case PARAM_BASE_NV_UPDATE:
            // A record update can leave AMM assignments that no longer hold, so they are cleared
            // before the base sees the message.
            GetNVData()->ClearInvalidAmmAssignments();
            break;
        default:
            break;
        }
    }
    cCMNet2SystemBase::EntrypointMessage(message, source);
}
