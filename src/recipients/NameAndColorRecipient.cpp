// Name and colour recipient: names cut to six characters, colours of present channels and DCAs, and the
// MIDI strip names held by the MIDI recipient.
#include "NameAndColorRecipient.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "MidiRecipient.h"
#include "NVData.h"
#include "RegistryDest.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps names and colours in the NV record, except MIDI strip names, which belong to the MIDI
// recipient looked up here through the system. Messages and direct calls both end in SetValue,
// which passes the data to SetName or SetColour; reading and writing share GetNamePointer and
// GetColorPointer, where kind and index are checked. Subscribers are informed only after SetValue
// returns true. The lookup gives null when there is no system or the recipient is of another
// class, and strip names then count as absent.
cMidiRecipient* SystemMidiRecipient()
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<cMidiRecipient*>(system->GetRecipient(DEST_MIDI)) : nullptr;
}

} // namespace

cNameAndColorRecipient::cNameAndColorRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cNameAndColorRecipient::~cNameAndColorRecipient() = default;

cNVData* cNameAndColorRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cNameAndColorRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // The length check lets the field reads and the subtraction of kDataOffset below stay in
    // range.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const std::size_t length = message.GetLength();
    // A message that ends at the offset has null data, which clears the name or colour it
    // addresses.
    const UBYTE* data = length > kDataOffset ? message.BytesAt(kDataOffset, length - kDataOffset) : nullptr;
    // The message's mix byte is the index and its channel byte the kind, the reverse of
    // SetNVValueForParam, where channel is the index and mix the kind.
    if (SetValue(message.At(ParamMsg::kMix), message.At(ParamMsg::kChannel), message.At(ParamMsg::kParam), data,
                 length - kDataOffset))
        Inform(message, source);
}

void cNameAndColorRecipient::Inform(cCMNetMessage& message, cCMNetObject* source)
{
    // The kind is not part of the key: a change to channel 3 and one to DCA 3 reach the same
    // subscribers.
    if (message.GetLength() > ParamMsg::kMix)
        InformSubscribers(message.At(ParamMsg::kParam), message.At(ParamMsg::kMix), message, source);
}

bool cNameAndColorRecipient::SetNVValueForParam(ULONG, UWORD channel, UBYTE mix, UBYTE param, const void* data)
{
    // The caller gives no length, so it is assumed from the parameter: a colour must have 5
    // readable bytes, a name 6 or a zero before that.
    const std::size_t length = !data ? 0 : param == PARAM_NAMECOLOUR_COLOUR ? kColourBytes : kMaxNameChars;
    return SetValue(channel, mix, param, static_cast<const UBYTE*>(data), length);
}

bool cNameAndColorRecipient::SetValue(UWORD index, UBYTE kind, UBYTE param, const UBYTE* data, std::size_t dataLength)
{
    switch (param) {
    case PARAM_NAMECOLOUR_NAME:
        // True says that the parameter is known, not that something was stored; an index out of
        // range also ends in true.
        SetName(index, kind, data, dataLength);
        return true;
    case PARAM_NAMECOLOUR_NAME_REQUEST:
        return true; // answered offline by the name responder
    case PARAM_NAMECOLOUR_COLOUR:
        SetColour(index, kind, data, dataLength);
        return true;
    default:
        LOG_ERROR("cNameAndColorRecipient %s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
}

void cNameAndColorRecipient::SetName(UWORD index, UBYTE kind, const UBYTE* data, std::size_t dataLength)
{
    UBYTE* name = GetNamePointer(kind, index);
    if (!name)
        return;
    // Clearing the whole field first removes the rest of a longer old name and leaves zeros after
    // the new one: "KICKDRUM" is kept as "KICKDR" and seven zeros.
    std::memset(name, 0, kNameLength);
    const std::size_t limit = data ? std::min(dataLength, kMaxNameChars) : 0;
    for (std::size_t i = 0; i < limit && data[i] != 0; ++i)
        name[i] = data[i];
}

void cNameAndColorRecipient::SetColour(UWORD index, UBYTE kind, const UBYTE* data, std::size_t dataLength)
{
    // These tests cover the index limits of GetColorPointer, which is why its result can be
    // dereferenced below without a null check.
    const bool present = (kind == NAME_KIND_CHANNEL && index < NVImage::kNumChannels && ChannelExists(index)) ||
                         (kind == NAME_KIND_DCA && index < kNamedDCAs);
    if (!present)
        return;
    // A short colour is refused before anything is written, so the old one stays whole. Null data
    // is a different case and means clear.
    if (data && dataLength < kColourBytes) {
        LOG_ERROR("cNameAndColorRecipient::%s Colour too short:%zu bytes, expected %zu", "SetNVValueForParam",
                  dataLength, kColourBytes);
        return;
    }
    sNVColour& colour = *GetColorPointer(kind, index);
    if (!data) {
        colour.mValue = 0;
        colour.mFlags = 0;
        return;
    }
    // The low byte comes first: 0x11, 0x22, 0x33, 0x44 give 0x44332211. Each byte is widened
    // before the shift so that the top one does not run into the sign bit of an int.
    colour.mValue = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 |
                    std::uint32_t(data[3]) << 24;
    colour.mFlags = data[4];
}

ULONG cNameAndColorRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** out) const
{
    switch (param) {
    case PARAM_NAMECOLOUR_NAME:
    case PARAM_NAMECOLOUR_NAME_REQUEST: {
        UBYTE* name = GetNamePointer(mix, channel);
        // The caller gets a pointer into the stored name, not a copy, or null if there is none.
        // The returned length is the same in both cases, so the pointer has to be checked.
        if (out)
            *out = name;
        return kNameLength;
    }
    case PARAM_NAMECOLOUR_COLOUR: {
        // This exit leaves out untouched, whereas a channel index out of range sets it to null
        // below.
        if (mix == NAME_KIND_DCA && channel >= kNamedDCAs)
            return 0;
        const sNVColour* colour = GetColorPointer(mix, channel);
        if (out)
            *out = colour;
        return colour ? colour->mFlags : 0;
    }
    default:
        LOG_ERROR("cNameAndColorRecipient %s Unhandled Param:%d", "GetNVValueForParam", param);
        return 0;
    }
}

void cNameAndColorRecipient::ResetToDefaults()
{
    for (UWORD channel = 0; channel < NVImage::kNumChannels; ++channel) {
        // The request parameter returns before SetName, so this call changes no name; only the
        // colour call below has an effect.
        SetNVValueForParam(0, channel, NAME_KIND_CHANNEL, PARAM_NAMECOLOUR_NAME_REQUEST, nullptr);
        SetNVValueForParam(0, channel, NAME_KIND_CHANNEL, PARAM_NAMECOLOUR_COLOUR, nullptr);
    }
}

UBYTE* cNameAndColorRecipient::GetNamePointer(UBYTE kind, UWORD index) const
{
    sNVData& data = Record()->mData;
    switch (kind) {
    case NAME_KIND_CHANNEL:
        return index < NVImage::kNumChannels ? data.mChannels[index].mName : nullptr;
    case NAME_KIND_DCA:
        return index < kNamedDCAs ? data.mDCAs[index].mName : nullptr;
    case NAME_KIND_MUTE_GROUP:
        return index < kNamedMuteGroups ? data.mMuteGroups[index].mName : nullptr;
    // The one kind whose names lie outside the record; the index is passed on to StripName as it
    // is.
    case NAME_KIND_MIDI_STRIP: {
        cMidiRecipient* midi = SystemMidiRecipient();
        return midi ? midi->StripName(index) : nullptr;
    }
    default:
        LOG_ERROR("cNameAndColorRecipient::%s - Unhandled Type (%d)", "GetNamePointer", kind);
        return nullptr;
    }
}

sNVColour* cNameAndColorRecipient::GetColorPointer(UBYTE kind, UWORD index) const
{
    sNVData& data = Record()->mData;
    switch (kind) {
    case NAME_KIND_CHANNEL:
        return index < NVImage::kNumChannels ? &data.mChannels[index].mColour : nullptr;
    case NAME_KIND_DCA:
        return index < kNamedDCAs ? &data.mDCAs[index].mColour : nullptr;
    default:
        LOG_ERROR("cNameAndColorRecipient::%s - Unhandled Type (%d)", "GetColorPointer", kind);
        return nullptr;
    }
}
