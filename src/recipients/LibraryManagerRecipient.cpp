// Library manager recipient: user slots and catalogues from the console's replies, factory libraries
// from the built-in presets, and the library recall options.
#include "LibraryManagerRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "FactoryPresets.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace {

// Keeps the user slots, the factory libraries and their catalogues in step with the console's
// replies. EntrypointMessage hands a reply to its handler and then informs. mOnline, set through
// SetConnectionMode, decides how replies are used: online, a store reply holds a catalogue record
// and catalogues are also written into the libraries; offline, a store reply holds a library image
// and catalogues change only their own lists. User libraries are made on first use by UserSlot,
// factory libraries are filled from the presets by the constructor. The recall options are bits of
// the library state.
constexpr UBYTE kSuccessBit = 0x01; // byte 4 of a store or delete reply
constexpr std::size_t kSlotLow = 5; // slot = 256 x byte 6 + byte 5
constexpr std::size_t kSlotHigh = 6;
constexpr UBYTE kSlotHighLimit = 2;          // byte 6 of 0 or 1 names slots 0 to 511
constexpr std::size_t kFXUnitByte = 3;       // the FX unit an FX library came from
constexpr std::size_t kHeaderNameClear = 14; // header bytes after the 18 name characters that a catalogue write clears

// Filter-mask bits of the catalogue replies: parameters 38, 40 and 42.
constexpr std::size_t kFilterByte38 = 4;
constexpr UBYTE kFilterBit38 = 0x40;
constexpr std::size_t kFilterByte40And42 = 5;
// One bit per parameter, eight to a byte: 38 = 4 x 8 + 6 is bit 6 of byte 4, while 40 and 42 are
// bits 0 and 2 of byte 5, together 0x05.
constexpr UBYTE kFilterBits40And42 = 0x05;

// Recall-option bits of the library state field.
enum eRecallOption : unsigned { OPTION_PREAMP = 0, OPTION_NAME = 1, OPTION_COLOUR = 2, OPTION_HPF = 3 };

// The catalogue fields a cLibrary carries: valid, type, FX program byte (FX libraries only) and name.
void WriteCatalogueFields(cLibrary& library, const sLibraryCacheEntry& entry)
{
    sLibrary& record = library.GetLibrary();
    record.mHeader.mFields.mType = entry.mType;
    // For other types the library's data part is left as it was.
    if (entry.mType == LIB_FX)
        record.mData.mFX.mProgType = entry.mFXProgram;
    UBYTE* name = record.mHeader.mBytes + LibImage::kNameOffset;
    // The name is copied at its fixed length without looking for an end, then the 14 bytes behind
    // it are cleared: 18 + 14 = 32 header bytes are written from the name offset on.
    std::memcpy(name, entry.mName, LibImage::kNameLength);
    std::memset(name + LibImage::kNameLength, 0, kHeaderNameClear);
    library.SetValid(entry.mValid != 0);
}

// An entry that writes nothing into an empty library.
bool IsBlank(const sLibraryCacheEntry& entry)
{
    // The name counts as well: an entry with valid and type 0 but one character of name is not
    // blank.
    return entry.mValid == 0 && entry.mType == 0 &&
           std::all_of(std::begin(entry.mName), std::end(entry.mName), [](char c) { return c == 0; });
}

} // namespace

// The user catalogue starts with an entry for each slot, but the user libraries start as null
// pointers. Go through UserSlot or test the pointer before using one.
cLibraryManagerRecipient::cLibraryManagerRecipient(cNVData* record)
    : cCMNetRecipient(record, kParams, kChannels), mUserCatalogue(kUserSlots), mUserLibraries(kUserSlots)
{
    // Makes the factory libraries available before the first reply arrives.
    InitOfflineFactoryPresets();
}

cLibraryManagerRecipient::~cLibraryManagerRecipient() = default;

cNVData* cLibraryManagerRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

void cLibraryManagerRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    // Bit 0 of the channel byte is the new state; only the four option cases use it.
    const bool on = (message.At(ParamMsg::kChannel) & 1) != 0;
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_LIBRARYMANAGER_RENAME:
    case PARAM_LIBRARYMANAGER_STORE:
    case PARAM_LIBRARYMANAGER_EVENT_26:
    case PARAM_LIBRARYMANAGER_OVERWRITE:
    case PARAM_LIBRARYMANAGER_EVENT_28:
    case PARAM_LIBRARYMANAGER_DELETE:
    case PARAM_LIBRARYMANAGER_RECALL_STATUS:
        break;
    case PARAM_LIBRARYMANAGER_DELETE_REPLY:
        HandleDeleteReply(message);
        break;
    case PARAM_LIBRARYMANAGER_STORE_REPLY:
        HandleStoreReply(message);
        break;
    case PARAM_LIBRARYMANAGER_OPTION_PREAMP:
        SetRecallOption(OPTION_PREAMP, on);
        break;
    case PARAM_LIBRARYMANAGER_OPTION_NAME:
        SetRecallOption(OPTION_NAME, on);
        break;
    case PARAM_LIBRARYMANAGER_OPTION_COLOUR:
        SetRecallOption(OPTION_COLOUR, on);
        break;
    case PARAM_LIBRARYMANAGER_OPTION_HPF:
        SetRecallOption(OPTION_HPF, on);
        break;
    case PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY:
        HandleUserCatalogue(message);
        break;
    case PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY:
        HandleFactoryCatalogue(message, mProcessingCatalogue, mProcessingLibraries);
        break;
    case PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY:
        HandleFactoryCatalogue(message, mFXCatalogue, mFXLibraries);
        break;
    default:
        return;
    }
    // The handlers return nothing, so a reply they refuse is informed all the same. Only a
    // parameter outside the list above leaves early.
    Inform(message, source);
}

cLibrary* cLibraryManagerRecipient::ReplySlot(const cCMNetMessage& message)
{
    // The limit on the high byte keeps the index at 511 or below: high 1 and low 4 give slot 260.
    // Null stands for a failed operation as well as for a slot out of range, and the callers then
    // change nothing.
    if ((message.At(ParamMsg::kMix) & kSuccessBit) == 0 || message.At(kSlotHigh) >= kSlotHighLimit)
        return nullptr;
    return &UserSlot(std::size_t(message.At(kSlotHigh)) * 256 + message.At(kSlotLow));
}

void cLibraryManagerRecipient::HandleDeleteReply(const cCMNetMessage& message)
{
    // The library is marked invalid but not destroyed, so pointers handed out by GetUserLibrary
    // stay usable.
    if (cLibrary* slot = ReplySlot(message))
        slot->SetValid(false);
}

void cLibraryManagerRecipient::HandleStoreReply(const cCMNetMessage& message)
{
    cLibrary* slot = ReplySlot(message);
    if (slot == nullptr)
        return;
    const std::size_t payloadLength = message.GetLength() - kPayloadOffset;
    const UBYTE* payload = message.BytesAt(kPayloadOffset, payloadLength);
    if (payload == nullptr)
        return;
    if (mOnline) {
        // A console sends the catalogue record of the slot only.
        if (payloadLength < kWireUsedSize) {
            LOG_ERROR("cLibraryManagerRecipient::%s store reply too short:%u", "EntrypointMessage",
                      message.GetLength());
            return;
        }
        // A local entry is enough here: this path updates the library alone and leaves
        // mUserCatalogue as it was.
        sLibraryCacheEntry entry;
        CopyLibraryCacheEntry(payload, entry);
        WriteCatalogueFields(*slot, entry);
        return;
    }
    // Offline the reply carries the library image without its checksum.
    if (!slot->DeserialiseFromPayload(payload, payloadLength))
        return;
    // Has to follow the deserialising, as it works on the contents just read.
    slot->SerialiseImage();
    const UBYTE unit = message.At(kFXUnitByte);
    // The unit byte comes from the message and indexes mFXUnits, so it is checked first. Only a
    // valid FX library passes its name on to the unit.
    if (slot->IsValid() && slot->GetType() == LIB_FX && unit < NVImage::kNumFXUnits) {
        UBYTE(&name)[sizeof sNVFXPreset::mName] = Record()->mData.mFXUnits[unit].mName;
        // Clears the whole field first, so bytes beyond the copied length keep nothing of the
        // former name.
        std::memset(name, 0, sizeof name);
        std::memcpy(name, slot->GetLibrary().mHeader.mFields.mName, LibImage::kNameLength);
    }
}

void cLibraryManagerRecipient::HandleUserCatalogue(const cCMNetMessage& message)
{
    if (message.GetLength() <= kUserCatalogueMinLength) {
        LOG_ERROR("cLibraryManagerRecipient::%s library catalogue too short:%u", "EntrypointMessage",
                  message.GetLength());
        return;
    }
    // Asks for all slots in one go, so the loop can walk the entries without further length tests.
    // Without the full block no slot is changed.
    const UBYTE* wire = message.BytesAt(kPayloadOffset, kUserSlots * kWireEntrySize);
    if (wire == nullptr)
        return;
    for (std::size_t slot = 0; slot < kUserSlots; ++slot, wire += kWireEntrySize) {
        CopyLibraryCacheEntry(wire, mUserCatalogue[slot]);
        // A blank entry does not create a library for an unused slot, but it is written to a
        // library that exists, which makes it invalid and empties its name. Offline the libraries
        // are left alone.
        if (mOnline && (mUserLibraries[slot] || !IsBlank(mUserCatalogue[slot])))
            WriteCatalogueFields(UserSlot(slot), mUserCatalogue[slot]);
    }
}

void cLibraryManagerRecipient::HandleFactoryCatalogue(const cCMNetMessage& message,
                                                      std::vector<sLibraryCacheEntry>& catalogue,
                                                      std::vector<cLibrary>& libraries)
{
    // Counts whole entries only; a payload of two and a half entries gives 2.
    const auto count = static_cast<UWORD>((message.GetLength() - kPayloadOffset) / kWireEntrySize);
    // Both lists take the size of the reply, so they keep matching indexes. A shorter reply drops
    // the entries at the end, a longer one adds fresh ones.
    catalogue.resize(count);
    libraries.resize(count);
    const UBYTE* wire = message.BytesAt(kPayloadOffset, count * kWireEntrySize);
    if (wire == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i, wire += kWireEntrySize) {
        CopyLibraryCacheEntry(wire, catalogue[i]);
        // Offline, the libraries that remain after the resize keep the contents of the built-in
        // presets.
        if (mOnline)
            WriteCatalogueFields(libraries[i], catalogue[i]);
    }
}

void cLibraryManagerRecipient::SetRecallOption(unsigned bit, bool on)
{
    UBYTE& field = Record()->mData.mLibraryState.mField;
    // OPTION_COLOUR is 2 and gives mask 4: switching it on turns a field of 1 into 5, switching it
    // off gives 1 again, with the other options kept.
    const auto mask = static_cast<UBYTE>(1u << bit);
    field = on ? UBYTE(field | mask) : UBYTE(field & ~mask);
}

ULONG cLibraryManagerRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void** data) const
{
    const UBYTE options = Record()->mData.mLibraryState.mField;
    switch (param) {
    case PARAM_LIBRARYMANAGER_STORE_REPLY:
        // Here the channel is an FX unit: data receives a pointer to the unit's name in the record
        // and the result is 1. A unit out of range or a null data ends in the log line with 0.
        if (channel < NVImage::kNumFXUnits && data) {
            *data = Record()->mData.mFXUnits[channel].mName;
            return 1;
        }
        break;
    case PARAM_LIBRARYMANAGER_OPTION_PREAMP:
        return (options >> OPTION_PREAMP) & 1;
    case PARAM_LIBRARYMANAGER_OPTION_NAME:
        return (options >> OPTION_NAME) & 1;
    case PARAM_LIBRARYMANAGER_OPTION_COLOUR:
        return (options >> OPTION_COLOUR) & 1;
    case PARAM_LIBRARYMANAGER_OPTION_HPF:
        return (options >> OPTION_HPF) & 1;
    default:
        break;
    }
    LOG_ERROR("%s Unhandled Param:%d", "GetNVValueForParam", param);
    return 0;
}

void cLibraryManagerRecipient::SetConnectionMode(bool localResponder, bool syncSession)
{
    // Either flag is enough to leave the online mode. Set this before replies arrive, since a
    // store reply is read in a different layout in each mode.
    mOnline = !(localResponder || syncSession);
}

void cLibraryManagerRecipient::FillFilterMask(UBYTE* buffer, std::size_t length, bool selected)
{
    // The base handles only the unselected case. When selected, bits are added with OR, so those
    // already set in the buffer survive.
    if (!selected) {
        cCMNetRecipient::FillFilterMask(buffer, length, selected);
        return;
    }
    // Each byte has its own length test: a buffer of 5 bytes gets the bit for 38 but not those for
    // 40 and 42.
    if (length > kFilterByte38)
        buffer[kFilterByte38] |= kFilterBit38;
    if (length > kFilterByte40And42)
        buffer[kFilterByte40And42] |= kFilterBits40And42;
}

void cLibraryManagerRecipient::InitOfflineFactoryPresets()
{
    // The resize must come first, because GetFactoryProcessingLibrary returns null for an index
    // beyond the list.
    mProcessingLibraries.resize(GetFactoryProcessingPresetCount());
    mProcessingCatalogue.resize(GetFactoryProcessingPresetCount());
    for (std::size_t i = 0; i < GetFactoryProcessingPresetCount(); ++i) {
        const sLibrary* preset = GetFactoryProcessingPreset(i);
        cLibrary* library = GetFactoryProcessingLibrary(i);
        if (library == nullptr) {
            LOG_ERROR("%s GetFactoryLibrary(%d) -> nullptr", "InitOfflineFactoryPresets", static_cast<int>(i));
            continue;
        }
        if (preset == nullptr) {
            LOG_ERROR("%s LibPreset_GetFactoryPreset(%d) -> nullptr", "InitOfflineFactoryPresets", static_cast<int>(i));
            // The missing preset keeps its place as an invalid library, so later presets stay at
            // their own index.
            library->SetValid(false);
            continue;
        }
        library->GetLibrary() = *preset;
        library->SetValid(true);
    }

    mFXLibraries.resize(GetFactoryFXPresetCount());
    mFXCatalogue.resize(GetFactoryFXPresetCount());
    for (std::size_t i = 0; i < GetFactoryFXPresetCount(); ++i) {
        const uLibrary* preset = GetFactoryFXPreset(i);
        if (preset == nullptr)
            LOG_ERROR("%s LibPreset_GetFactoryPreset(%d) -> nullptr", "InitOfflineFactoryPresets", static_cast<int>(i));
        cLibrary* library = GetFactoryFXLibrary(i);
        if (library == nullptr) {
            LOG_ERROR("%s GetFactoryLibrary(%d) -> nullptr", "InitOfflineFactoryPresets", static_cast<int>(i));
            continue;
        }
        // Only the FX part is copied from an FX preset, so the type has to be set here.
        library->GetLibrary().mHeader.mFields.mType = LIB_FX;
        if (preset)
            library->GetLibrary().mData.mFX = preset->mFX;
        // A missing preset leaves a library of type FX that is marked invalid.
        library->SetValid(preset != nullptr);
    }
}

bool cLibraryManagerRecipient::CopyUserLibraryFromBuffer(const UBYTE* image, std::size_t slot, bool testCRC)
{
    return CopyAndReturnUserLibraryFromBuffer(image, slot, testCRC) != nullptr;
}

cLibrary* cLibraryManagerRecipient::CopyAndReturnUserLibraryFromBuffer(const UBYTE* image, std::size_t slot,
                                                                       bool testCRC)
{
    // Must stand before UserSlot, which indexes the list without a test of its own.
    if (slot >= kUserSlots) {
        LOG_ERROR("%s(%p,%llu) No library at index:%llu", "CopyAndReturnUserLibraryFromBuffer",
                  static_cast<const void*>(image), static_cast<unsigned long long>(slot),
                  static_cast<unsigned long long>(slot));
        return nullptr;
    }
    // Creates the library if the slot was unused, so a refused image can still leave a new library
    // behind in it.
    cLibrary& library = UserSlot(slot);
    if (!cLibrary::DeserialiseKeepImage(library, image, testCRC)) {
        LOG_ERROR("%s(%p,%llu) refused, the slot is kept: %s", "CopyAndReturnUserLibraryFromBuffer",
                  static_cast<const void*>(image), static_cast<unsigned long long>(slot),
                  library.GetErrorText().c_str());
        return nullptr;
    }
    return &library;
}

void cLibraryManagerRecipient::CopyLibraryCacheEntry(const UBYTE* wire, sLibraryCacheEntry& entry)
{
    entry.mValid = wire[kWireValid];
    entry.mType = wire[kWireType];
    entry.mFXProgram = wire[kWireFXProgram];
    // The copy may fill the name to its last byte, so the closing zero has a member of its own.
    std::memcpy(entry.mName, wire + kWireName, sizeof entry.mName);
    entry.mTerminator = 0;
}

cLibrary& cLibraryManagerRecipient::UserSlot(std::size_t slot)
{
    // A reference to the pointer in the list, so the new library is stored there and the next call
    // finds it. The list owns the library; callers must pass a slot within its size.
    std::unique_ptr<cLibrary>& library = mUserLibraries[slot];
    if (!library)
        library = std::make_unique<cLibrary>();
    return *library;
}

cLibrary* cLibraryManagerRecipient::GetUserLibrary(std::size_t slot)
{
    // Null means out of range only. An unused slot gets a library at this call, so ask the library
    // itself whether it is valid.
    return slot < mUserLibraries.size() ? &UserSlot(slot) : nullptr;
}

cLibrary* cLibraryManagerRecipient::GetFactoryProcessingLibrary(std::size_t index)
{
    // Points into the vector, unlike a user library with its own allocation. A factory reply may
    // resize the vector and move its elements, so fetch the pointer again after one.
    return index < mProcessingLibraries.size() ? &mProcessingLibraries[index] : nullptr;
}

cLibrary* cLibraryManagerRecipient::GetFactoryFXLibrary(std::size_t index)
{
    return index < mFXLibraries.size() ? &mFXLibraries[index] : nullptr;
}
