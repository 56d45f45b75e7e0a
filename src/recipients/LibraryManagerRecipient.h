// Destination 4: the local copy of the console's preset libraries: 512 user library slots, the
// catalogues of the user and factory libraries, the factory libraries themselves, and the library
// recall options of the state record.
#pragma once

#include "CMNetRecipient.h"
#include "Library.h"

#include <cstddef>
#include <memory>
#include <vector>

class cNVData;

enum eLibraryManagerParam : UBYTE {
    PARAM_LIBRARYMANAGER_RENAME = 24,
    PARAM_LIBRARYMANAGER_STORE = 25,
    PARAM_LIBRARYMANAGER_EVENT_26 = 26,
    PARAM_LIBRARYMANAGER_OVERWRITE = 27,
    PARAM_LIBRARYMANAGER_EVENT_28 = 28,
    PARAM_LIBRARYMANAGER_DELETE = 29,
    PARAM_LIBRARYMANAGER_DELETE_REPLY = 30,
    PARAM_LIBRARYMANAGER_STORE_REPLY = 31,
    PARAM_LIBRARYMANAGER_OPTION_PREAMP = 32,
    PARAM_LIBRARYMANAGER_RECALL_STATUS = 33,
    PARAM_LIBRARYMANAGER_OPTION_NAME = 34,
    PARAM_LIBRARYMANAGER_OPTION_COLOUR = 35,
    PARAM_LIBRARYMANAGER_OPTION_HPF = 36,
    PARAM_LIBRARYMANAGER_LIBCACHE_PULL = 37,
    PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY = 38,
    PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL = 39,
    PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY = 40,
    PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL = 41,
    PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY = 42,
};

// One catalogue entry as the library screens read it.
struct sLibraryCacheEntry {
    UBYTE mValid;
    std::uint32_t mType; // eLibraryType
    UBYTE mFXProgram;    // for an FX library
    char mName[LibImage::kNameLength];
    UBYTE mTerminator; // always 0
};
static_assert(sizeof(sLibraryCacheEntry) == 28);

class cLibraryManagerRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 43;
    static constexpr std::size_t kChannels = 256;
    static constexpr std::size_t kUserSlots = 512;

    // A catalogue entry on the wire: valid, type, FX program byte, 18 name characters, 14 unread bytes.
    static constexpr std::size_t kWireEntrySize = 35;
    static constexpr std::size_t kWireValid = 0;
    static constexpr std::size_t kWireType = 1;
    static constexpr std::size_t kWireFXProgram = 2;
    static constexpr std::size_t kWireName = 3;
    static constexpr std::size_t kWireUsedSize = kWireName + LibImage::kNameLength;
    static constexpr std::size_t kPayloadOffset = 7; // in the message
    // A user catalogue reply is acted on only when it is longer than this.
    static constexpr std::size_t kUserCatalogueMinLength = kPayloadOffset + kUserSlots * kWireEntrySize - 1;

    // Builds the factory libraries from the built-in presets.
    explicit cLibraryManagerRecipient(cNVData* record);
    ~cLibraryManagerRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cLibraryManagerRecipient"; }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsParam32Bit(UBYTE) const override { return true; }
    // Online while neither the local-responder nor the sync-session flag is set.
    void SetConnectionMode(bool localResponder, bool syncSession) override;
    // Selected: the catalogue replies (38, 40, 42) only.
    void FillFilterMask(UBYTE* buffer, std::size_t length, bool selected) override;

    // Resizes and refills the factory libraries from the built-in presets; catalogues keep their entries.
    void InitOfflineFactoryPresets();
    // Reads a 2,048-byte image into a user slot, keeping the raw image; testCRC is passed to the reader.
    // The first answers whether the image was stored, the second the slot or null. A refused image
    // leaves the slot's library and image as they were (its error text holds the reason); it and a
    // slot of 512 or more are logged.
    bool CopyUserLibraryFromBuffer(const UBYTE* image, std::size_t slot, bool testCRC);
    cLibrary* CopyAndReturnUserLibraryFromBuffer(const UBYTE* image, std::size_t slot, bool testCRC);
    // One wire catalogue entry into a catalogue entry.
    static void CopyLibraryCacheEntry(const UBYTE* wire, sLibraryCacheEntry& entry);

    bool IsOnline() const { return mOnline; }
    // Null beyond the slots or lists. A user slot's library is made (empty, invalid) when first asked for.
    cLibrary* GetUserLibrary(std::size_t slot);
    cLibrary* GetFactoryProcessingLibrary(std::size_t index);
    cLibrary* GetFactoryFXLibrary(std::size_t index);
    std::size_t GetFactoryProcessingLibraryCount() const { return mProcessingLibraries.size(); }
    std::size_t GetFactoryFXLibraryCount() const { return mFXLibraries.size(); }
    const sLibraryCacheEntry& GetUserCatalogueEntry(std::size_t slot) const { return mUserCatalogue[slot]; }
    const std::vector<sLibraryCacheEntry>& GetProcessingCatalogue() const { return mProcessingCatalogue; }
    const std::vector<sLibraryCacheEntry>& GetFXCatalogue() const { return mFXCatalogue; }

private:
    cNVData* Record() const;
    void HandleDeleteReply(const cCMNetMessage& message);
    void HandleStoreReply(const cCMNetMessage& message);
    void HandleUserCatalogue(const cCMNetMessage& message);
    void HandleFactoryCatalogue(const cCMNetMessage& message, std::vector<sLibraryCacheEntry>& catalogue,
                                std::vector<cLibrary>& libraries);
    void SetRecallOption(unsigned bit, bool on);
    // The user slot a reply names when it reports success, else null.
    cLibrary* ReplySlot(const cCMNetMessage& message);
    // The user slot's library, made on first use; slot below kUserSlots.
    cLibrary& UserSlot(std::size_t slot);

    std::vector<sLibraryCacheEntry> mUserCatalogue;
    std::vector<sLibraryCacheEntry> mProcessingCatalogue;
    std::vector<sLibraryCacheEntry> mFXCatalogue;
    // Null until the slot is first used: most user slots stay empty.
    std::vector<std::unique_ptr<cLibrary>> mUserLibraries;
    std::vector<cLibrary> mProcessingLibraries;
    std::vector<cLibrary> mFXLibraries;
    bool mOnline = false;
};
