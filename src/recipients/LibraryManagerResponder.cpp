// Library manager responder.
#include "LibraryManagerResponder.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "ConsoleLog.h"
#include "FXRecipient.h"
#include "GangManagerRecipient.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "MessageTypes.h"
#include "NVCopyHelper.h"
#include "NVData.h"
#include "RegistryDest.h"

#include <algorithm>
#include <cstring>

namespace {

// Plays the library manager's requests from the local record and answers them in the console's
// message format. EntrypointMessage sorts each request by its param: recalls go through
// HandleRecallMessage to RecallLibrary, which sends the result to destination 0, while store,
// rename, overwrite and delete end in a reply. Rename edits the held library in place; store and
// overwrite build a separate library and put its image in the reply. Outgoing messages are all
// built in the one member mMessage, so each must be sent before the next is filled.
constexpr std::size_t kUserSlotLow = ParamMsg::kValueLo; // user slot = 256 x byte 6 + byte 5
constexpr std::size_t kUserSlotHigh = ParamMsg::kValueHi;
// High bytes 0 and 1 cover slots 0 to 511 (1 x 256 + 255), which matches kUserSlots; a high byte
// of 2 would begin at slot 512.
constexpr UBYTE kUserSlotHighLimit = 2;
constexpr std::size_t kNameOffset = ParamMsg::kLength;
constexpr UBYTE kMaxFXStoreUnit = 11;
constexpr std::size_t kNumPatchChannels = LibImage::kNumPatchRoutes;
constexpr std::uint32_t kStoredWord8 = 10;
// Kind-flag bit of a channel kind whose source socket has a preamp entry.
constexpr std::uint32_t kKindHasPreampEntry = 0x1;

// Copy-mask kind of each library type 0 to 7 (cNVCopyHelper::MaskForCopyType).
constexpr unsigned kLibraryMaskKind[] = {0, 2, 2, 3, 7, 8, 13, 16};

// Recall-option bits of the library state field.
constexpr unsigned kOptionPreamp = 0;
constexpr unsigned kOptionName = 1;
constexpr unsigned kOptionColour = 2;
constexpr unsigned kOptionHighPass = 3;

// A range test, so it depends on the channel types keeping consecutive values from
// LIB_INPUTCHANNEL to LIB_COMP. These types hold their data in mData.mChannel.
bool IsChannelLibrary(std::uint32_t type)
{
    return type >= LIB_INPUTCHANNEL && type <= LIB_COMP;
}

std::uint32_t PackedSource(const sNVRouting& route)
{
    // The type sits in the upper half and the low byte of the index in the lower: type 2, index 5
    // gives 0x00020005.
    return std::uint32_t(route.mIndex & 0xFF) | std::uint32_t(route.mType) << 16;
}

UWORD SlotOf(const cCMNetMessage& message)
{
    // Bytes 0x2C and 0x01 give slot 300. The word is not range checked here, so callers test
    // SlotInRange before using it as a user slot.
    return message.Word16At(kUserSlotLow);
}

bool SlotInRange(const cCMNetMessage& message)
{
    return message.At(kUserSlotHigh) < kUserSlotHighLimit;
}

// The text from byte 7 up to its terminator or the end of the message.
std::string NameOf(const cCMNetMessage& message)
{
    // Tested before the subtraction below, which is unsigned and would wrap to a huge length for a
    // message shorter than the head.
    if (message.GetLength() <= kNameOffset)
        return {};
    const std::size_t available = message.GetLength() - kNameOffset;
    const char* text = reinterpret_cast<const char*>(message.BytesAt(kNameOffset, available));
    return text ? std::string(text, strnlen(text, available)) : std::string();
}

void CopyName(char (&field)[LibImage::kNameSize], const std::string& name)
{
    // Zeroing the whole field first removes the tail of a longer old name: without it, "Bass"
    // written over "Kick Drum" would read "Bass Drum". Text past 18 characters is cut.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), std::min(name.size(), LibImage::kNameLength));
}

cGangManagerRecipient* GangManagerOfSystem()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // Null without a system, or when the recipient at that destination is of another class;
    // RecallLibrary then leaves out the gang step.
    return system ? dynamic_cast<cGangManagerRecipient*>(system->GetRecipient(DEST_GANG_MANAGER)) : nullptr;
}

} // namespace

cLibraryManagerResponder::cLibraryManagerResponder() : cDestinationResponder(DEST_LIBRARYMANAGER) {}

cLibraryManagerRecipient* cLibraryManagerResponder::Libraries() const
{
    // Null when the attached recipient is of another class. EntrypointMessage tests this before
    // dispatching, which is why Rename, Store and Update use the result unchecked.
    return dynamic_cast<cLibraryManagerRecipient*>(mRecipient);
}

void cLibraryManagerResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder() || !Libraries())
        return;
    switch (message.At(ParamMsg::kParam)) {
    case kParamRecallFactoryProcessing:
    case kParamRecallFactoryProcessing2:
    case kParamRecallFactoryProcessing3:
        // The lookup is passed as a member pointer, so one recall routine serves every library
        // list; HandleRecallMessage also compares it to recognise factory processing presets.
        HandleRecallMessage(message, &cLibraryManagerRecipient::GetFactoryProcessingLibrary);
        return;
    case kParamRecallFactoryFX:
        HandleRecallMessage(message, &cLibraryManagerRecipient::GetFactoryFXLibrary);
        return;
    case kParamRecallUser:
    case kParamRecallUserFX:
    case kParamRecallUser2:
    case kParamRecallUser3:
        // A recall beyond slot 511 is dropped without a reply, whereas rename, overwrite and
        // delete answer such a slot with a failure.
        if (SlotInRange(message))
            HandleRecallMessage(message, &cLibraryManagerRecipient::GetUserLibrary);
        return;
    case PARAM_LIBRARYMANAGER_RENAME:
        Rename(message);
        return;
    case PARAM_LIBRARYMANAGER_STORE:
        Store(message);
        return;
    case PARAM_LIBRARYMANAGER_OVERWRITE:
        Update(message);
        return;
    case PARAM_LIBRARYMANAGER_DELETE:
        Delete(message);
        return;
    default:
        return;
    }
}

// ---- building libraries ----

bool cLibraryManagerResponder::StoreLibraryFromChannel(cLibrary* library, std::uint32_t type, UBYTE channel,
                                                       const std::string& name)
{
    if (!library) {
        LOG_ERROR("%s pLibrary == nullptr Type:%d Channel:%d Name:%s", "StoreLibraryFromChannel",
                  static_cast<int>(type), channel, name.c_str());
        return false;
    }
    cNVData* live = LiveRecord();
    if (!live)
        return false;
    // The data is written first and the header last, so a false return can leave new data under
    // the old header. Store and Update therefore pass a local library that they drop on failure.
    sLibrary& record = library->GetLibrary();
    if (IsChannelLibrary(type)) {
        const std::uint32_t kind = ChannelKind(channel);
        if (channel >= NVImage::kNumChannels || kind == CHANNEL_KIND_NONE)
            return false;
        sLibraryChannel& stored = record.mData.mChannel;
        stored.mChannel = live->mData.mChannels[channel];
        // Cleared before the lookup because Update passes a copy that may still carry the flag of
        // an earlier store. RecallLibrary ignores the stored entry unless this flag is 1.
        stored.mPreampFlag = 0;
        const sNVSocketPreamp* entry =
            (ChannelKindCapabilities(kind) & kKindHasPreampEntry) != 0
                ? live->GetPreampEntryForSource(PackedSource(stored.mChannel.mSourceRoutes[0]))
                : nullptr;
        // Without an entry for the source the channel is still stored, only with its preamp flag
        // at 0.
        if (entry) {
            stored.mPreampEntry = *entry;
            stored.mPreampFlag = 1;
        }
    } else if (type == LIB_FX) {
        if (channel > kMaxFXStoreUnit)
            return false;
        // A reference into the live record, so the naming below acts on the live unit itself,
        // before the unit is copied into the library.
        sNVFXPreset& unit = live->mData.mFXUnits[channel];
        cFXRecipient::SetFXUnitName(unit, name.c_str());
        record.mData.mFX = unit;
    } else if (type == LIB_INPUTPATCH) {
        // An input patch library keeps just the first source route of each channel; the channel
        // number in the request plays no part.
        for (std::size_t i = 0; i < kNumPatchChannels; ++i)
            record.mData.mInputPatch[i] = live->mData.mChannels[i].mSourceRoutes[0];
    } else if (type != LIB_USERPERMISSIONS) {
        // A user permissions library does not come here: it passes on with no data copied and only
        // its header written.
        LOG_ERROR("Unhandled library type!");
        return false;
    }
    // A long name is refused here rather than cut, although CopyName would shorten it.
    if (name.size() > LibImage::kNameLength)
        return false;
    auto& header = record.mHeader.mFields;
    CopyName(header.mName, name);
    header.mWord8 = kStoredWord8;
    std::memcpy(header.mVersion, LibImage::kWrittenVersion, LibImage::kVersionSize);
    header.mType = type;
    return true;
}

bool cLibraryManagerResponder::StoreLibraryName(cLibrary* library, const std::string& name)
{
    if (!library) {
        LOG_ERROR("%s(%p,%s)", "StoreLibraryName", static_cast<void*>(library), name.c_str());
        return false;
    }
    // An empty slot also yields a library object, so the null test alone would let a name be
    // written to a slot that holds nothing.
    if (!library->IsValid()) {
        LOG_ERROR("%s(%p,%s) - Invalid library", "StoreLibraryName", static_cast<void*>(library), name.c_str());
        return false;
    }
    // Unlike StoreLibraryFromChannel this does not refuse a long name: CopyName keeps its first 18
    // characters.
    CopyName(library->GetLibrary().mHeader.mFields.mName, name);
    return true;
}

// ---- recall ----

namespace {

// The field groups of a channel record that hold something: a factory record leaves the blocks its
// voicing does not set all zero, and the name and colour of a channel it does not name. Each group is
// compared in image form, over the same base.
std::uint64_t HeldGroups(const sNVChannel& record, const sNVChannel& base)
{
    // Finds the held groups by trial: each group is copied once from the record and once from an
    // empty channel onto the same base, and it counts as held when the two results differ. A group
    // deliberately set to all zero therefore looks the same as one left unset.
    static const sNVChannel kEmpty{};
    constexpr std::uint64_t kGroups = cNVCopyHelper::kChannelMask | CopyBit(COPY_NAME) | CopyBit(COPY_COLOUR);
    const cNVCopyHelper* helper = cNVCopyHelper::Instance();
    std::uint64_t held = 0;
    for (unsigned bit = 0; bit < 64; ++bit) {
        const std::uint64_t group = CopyBit(bit);
        if ((kGroups & group) == 0)
            continue;
        // Both copies start from the same base, so whatever lies outside the group is equal in the
        // two and cannot cause a difference.
        sNVChannel withRecord = base;
        sNVChannel withEmpty = base;
        helper->CopyChannel(record, withRecord, group);
        helper->CopyChannel(kEmpty, withEmpty, group);
        UBYTE recordImage[NVImage::kChannelSize] = {};
        UBYTE emptyImage[NVImage::kChannelSize] = {};
        SerialiseChannel(withRecord, recordImage);
        SerialiseChannel(withEmpty, emptyImage);
        // Comparing serialised images instead of the structs keeps any padding bytes out of the
        // result.
        if (std::memcmp(recordImage, emptyImage, sizeof recordImage) != 0)
            held |= group;
    }
    return held;
}

} // namespace

// Works on a copy of the preset: its channel is replaced by a full base channel, the held groups
// are laid over that, and the in switches are settled last. The header stays the preset's own, so
// RecallLibrary still sees its type.
sLibrary cLibraryManagerResponder::FactoryPresetForChannel(const sLibrary& preset, UBYTE channel) const
{
    // A factory record holds only the blocks its voicing sets: the others recall the channel's defaults,
    // never zeros over the live settings. Each block the preset sets is switched in; every other block,
    // of whatever kind, stays in or out as the engineer left it.
    sLibrary library = preset;
    const cNVData* live = LiveRecord();
    // A channel beyond the record has no defaults to read, so the preset goes back unchanged and
    // RecallLibrary sends it as stored.
    if (channel >= NVImage::kNumChannels)
        return library;
    sNVChannel& target = library.mData.mChannel.mChannel;
    const cCMNet2SystemBase* system = GetCMNet2System();
    // The base is the reference record's channel if there is one, else the live channel; with
    // neither, the preset's own channel stays in place.
    if (const auto* reference = system ? dynamic_cast<const cNVData*>(system->GetReferenceRecord()) : nullptr)
        target = reference->mData.mChannels[channel];
    else if (live)
        target = live->mData.mChannels[channel];
    const sNVChannel& voiced = preset.mData.mChannel.mChannel;
    cNVCopyHelper::Instance()->CopyChannel(voiced, target, HeldGroups(voiced, target));
    if (live) {
        const sNVChannel& current = live->mData.mChannels[channel];
        // Must run after the copy above, which can overwrite mIn. If the preset has its gate in
        // and its compressor out while the live compressor is in, both end up in; a block the
        // preset leaves out still receives the values it holds.
        const auto keepIn = [](const auto& set, auto& recalled, const auto& engineers) {
            if (!set.mIn)
                recalled.mIn = engineers.mIn;
        };
        keepIn(voiced.mGate, target.mGate, current.mGate);
        keepIn(voiced.mPEQ, target.mPEQ, current.mPEQ);
        keepIn(voiced.mGEQ, target.mGEQ, current.mGEQ);
        keepIn(voiced.mComp, target.mComp, current.mComp);
    }
    return library;
}

void cLibraryManagerResponder::HandleRecallMessage(const cCMNetMessage& message, tLibraryLookup lookup)
{
    cLibraryManagerRecipient* libraries = Libraries();
    // An index beyond the factory lists gives null, and the recall then ends without a log entry
    // or a reply.
    cLibrary* library = libraries && lookup ? (libraries->*lookup)(SlotOf(message)) : nullptr;
    if (!library)
        return;
    if (!library->IsValid()) {
        // Its record holds nothing worth applying: recalling it would write an empty channel over live settings.
        LOG_ERROR("%s Calling invalid library!", "HandleRecallMessage");
        return;
    }
    const UBYTE channel = message.At(ParamMsg::kChannel);
    const sLibrary& record = library->GetLibrary();
    // Only factory processing presets need completing with defaults: a user channel library was
    // stored from a whole channel, so its zeros are real settings.
    if (lookup == &cLibraryManagerRecipient::GetFactoryProcessingLibrary &&
        IsChannelLibrary(record.mHeader.mFields.mType)) {
        RecallLibrary(FactoryPresetForChannel(record, channel), channel);
        return;
    }
    RecallLibrary(record, channel);
}

void cLibraryManagerResponder::RecallLibrary(const sLibrary& library, UBYTE channel)
{
    const std::uint32_t type = library.mHeader.mFields.mType;
    if (type == LIB_USERPERMISSIONS) {
        LOG_ERROR("LIB_USERPERMISSIONS Unhandled");
        return;
    }
    cNVData* live = LiveRecord();
    if (!live)
        return;
    // FX and input patch libraries have no channel groups to mask, so they skip the merge, the
    // recall options and the gang step.
    const bool sendAsStored = type == LIB_FX || type == LIB_INPUTPATCH;
    if (!sendAsStored && !IsChannelLibrary(type)) {
        LOG_ERROR("Unhandled library type!");
        return;
    }
    // A channel beyond the record is sent as stored too: destination 0 refuses it, and nothing here reads it.
    if (sendAsStored || channel >= NVImage::kNumChannels) {
        FillLibraryMessage(DEST_REGISTRY, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, channel, static_cast<UBYTE>(type), 0,
                           &library);
        SendMessage(mMessage);
        return;
    }

    const cNVCopyHelper* helper = cNVCopyHelper::Instance();
    // One bit for each option: a field of 5 (binary 0101) turns on preamp and colour and leaves
    // name and high-pass off.
    const UBYTE options = live->mData.mLibraryState.mField;
    const auto option = [options](unsigned bit) { return ((options >> bit) & 1u) != 0; };
    // A group is recalled only if the library type with its options allows it and the target
    // channel allows it too. The same mask then governs the preamp entry, the channel merge and
    // the gang copy.
    const std::uint64_t mask =
        helper->MaskForCopyType(kLibraryMaskKind[type], option(kOptionPreamp), option(kOptionName),
                                option(kOptionColour), option(kOptionHighPass)) &
        helper->MaskForChannel(channel);

    // The preamp entry belongs to the channel's source socket, not to the channel record.
    const sNVRouting& source = live->mData.mChannels[channel].mSourceRoutes[0];
    // Stays null unless a preamp entry is really written below, and so also decides the preamp
    // flag in the outgoing message.
    const sNVSocketPreamp* liveEntry = nullptr;
    if ((mask & CopyBit(COPY_PREAMP_ENTRY)) != 0 && library.mData.mChannel.mPreampFlag == 1) {
        if (sNVSocketPreamp* entry = live->GetPreampEntry(source.mType, source.mIndex)) {
            helper->CopyWord(library.mData.mChannel.mPreampEntry, *entry, mask);
            // A stereo channel takes the next socket as well: with source index 4, entries 4 and 5
            // both receive the stored preamp values.
            if (ChannelIsStereo(channel))
                if (sNVSocketPreamp* next = live->GetPreampEntry(source.mType, source.mIndex + 1u))
                    helper->CopyWord(library.mData.mChannel.mPreampEntry, *next, mask);
            liveEntry = entry;
        }
    }

    // The message carries a whole channel, so the live channel is taken first and only the masked
    // groups are laid over it. Sending the library's own channel would also overwrite the groups
    // the options exclude.
    sLibrary merged = library;
    sLibraryChannel& mergedChannel = merged.mData.mChannel;
    mergedChannel.mChannel = live->mData.mChannels[channel];
    helper->CopyChannel(library.mData.mChannel.mChannel, mergedChannel.mChannel, mask);
    // Carries the live entry after the masked copy, not the stored one, so words outside the mask
    // keep their live values.
    mergedChannel.mPreampEntry = liveEntry ? *liveEntry : sNVSocketPreamp{};
    mergedChannel.mPreampFlag = liveEntry ? 1 : 0;

    FillLibraryMessage(DEST_REGISTRY, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, channel, static_cast<UBYTE>(type), 0,
                       &merged);
    SendMessage(mMessage);

    if (cGangManagerRecipient* gangs = GangManagerOfSystem()) {
        uControlSelection selection{};
        // Carrying the recall's own mask limits the gang copy to the groups this recall was
        // allowed to change.
        selection.mWords[kSelectionChannelWord] = mask;
        gangs->GangCopy(live->mData, gangs->GetGangs(), channel, &selection, true);
    }
}

// ---- user library store, rename, update and delete ----

void cLibraryManagerResponder::Rename(const cCMNetMessage& request)
{
    const UWORD slot = SlotOf(request);
    cLibrary* library = SlotInRange(request) ? Libraries()->GetUserLibrary(slot) : nullptr;
    // StoreLibraryName refuses null, so a slot out of range needs no branch of its own and ends in
    // the same failure reply, with the requested slot echoed.
    const bool renamed = StoreLibraryName(library, NameOf(request));
    SendLibraryReply(0, renamed, slot, renamed ? &library->GetLibrary() : nullptr);
}

void cLibraryManagerResponder::Store(const cCMNetMessage& request)
{
    cLibraryManagerRecipient* libraries = Libraries();
    UWORD slot = 0;
    bool found = false;
    // The first invalid library marks the free slot; a slot never used counts, since
    // GetUserLibrary makes an empty one on request. With slots 0 to 2 valid, slot 3 is chosen,
    // whatever slot the request names.
    for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserSlots && !found; ++i) {
        const cLibrary* candidate = libraries->GetUserLibrary(i);
        if (candidate && !candidate->IsValid()) {
            slot = static_cast<UWORD>(i);
            found = true;
        }
    }
    const UBYTE channel = request.At(ParamMsg::kChannel);
    cLibrary library;
    // With every slot taken, found stops the build and the reply reports failure with slot 0. The
    // library type comes from the mix byte.
    const bool stored =
        found && StoreLibraryFromChannel(&library, request.At(ParamMsg::kMix), channel, NameOf(request));
    SendLibraryReply(channel, stored, slot, stored ? &library.GetLibrary() : nullptr);
}

void cLibraryManagerResponder::Update(const cCMNetMessage& request)
{
    const UWORD slot = SlotOf(request);
    const UBYTE channel = request.At(ParamMsg::kChannel);
    const cLibrary* original = SlotInRange(request) ? Libraries()->GetUserLibrary(slot) : nullptr;
    if (!original) {
        SendLibraryReply(channel, false, slot, nullptr);
        return;
    }
    // Working on a copy leaves the held library untouched if the build fails. Type and name are
    // taken from the copy, so only the contents are renewed from the channel.
    cLibrary copy = *original;
    const bool stored = StoreLibraryFromChannel(&copy, copy.GetType(), channel, copy.GetName());
    SendLibraryReply(channel, stored, slot, stored ? &copy.GetLibrary() : nullptr);
}

void cLibraryManagerResponder::Delete(const cCMNetMessage& request)
{
    PrepareParamMessage(mMessage, DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY);
    // Success depends on the slot range alone: an empty slot below 512 is answered with 1 as well.
    // The library itself is not changed here.
    mMessage.Put(ParamMsg::kMix, SlotInRange(request) ? 1 : 0);
    mMessage.Put(ParamMsg::kValueLo, request.At(kUserSlotLow));
    mMessage.Put(ParamMsg::kValueHi, request.At(kUserSlotHigh));
    Answer(mMessage);
}

// ---- messages ----

void cLibraryManagerResponder::SendLibraryReply(UBYTE channel, bool result, UWORD slot, const sLibrary* library)
{
    // A failure goes out at the same length as a success, but without an image.
    FillLibraryMessage(DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY, channel,
                       result ? 1 : 0, slot, result ? library : nullptr);
    Answer(mMessage);
}

void cLibraryManagerResponder::FillLibraryMessage(UBYTE source, UBYTE target, UBYTE param, UBYTE byte3, UBYTE byte4,
                                                  UWORD value, const sLibrary* library)
{
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLength(LibImage::kMessageLength);
    // mMessage is reused, so it is cleared once sized and before any byte is put; a reply without
    // an image would otherwise risk carrying the previous one.
    mMessage.Clear();
    mMessage.SetLongFrame(true);
    mMessage.Put(ParamMsg::kSourceDest, source);
    mMessage.Put(ParamMsg::kTargetDest, target);
    mMessage.Put(ParamMsg::kParam, param);
    mMessage.Put(ParamMsg::kChannel, byte3);
    mMessage.Put(ParamMsg::kMix, byte4);
    // The value is split low byte first, as SlotOf reads it: slot 300 becomes 0x2C and 0x01.
    mMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(value));
    mMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(value >> 8));
    if (library)
        cLibrary::SerialiseToPayload(*library, mMessage.GetData() + LibImage::kMessageHeaderLength,
                                     LibImage::kMessageImageBytes);
}
