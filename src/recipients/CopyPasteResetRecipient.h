// Destination 37: the application's paste buffer (a channel block, a DCA assignment, the sends to a mix
// or a whole scene) and the paste and reset blocks built from it for destination 0 to apply.
#pragma once

#include "CMNetRecipient.h"
#include "CopyPasteType.h"
#include "NVData.h"
#include "NVRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

enum eCopyPasteResetParam : UBYTE {
    PARAM_CPR_FIRST = 12,
    PARAM_CPR_COPY = 15, // byte 3 the eCPRType, bytes 5-6 the index
    PARAM_CPR_PASTE = 16,
    PARAM_CPR_RESET = 17,
    PARAM_CPR_UNUSED = 18,
    PARAM_CPR_COPY_RESULT = 19, // byte 3 the type, byte 4 the result, bytes 5-6 the index
    PARAM_CPR_PASTE_RESULT = 20,
    PARAM_CPR_RESET_RESULT = 21,
};

class cCopyPasteResetRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 22;
    static constexpr std::size_t kChannels = 256;

    explicit cCopyPasteResetRecipient(cNVData* record);
    ~cCopyPasteResetRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cCopyPasteResetRecipient"; }
    void ResetToDefaults() override {}
    // Stores nothing; true for the known params.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // Fills the paste buffer from the live record (a scene from its slot). A failure leaves nothing
    // copied, so every later paste is refused until the next copy.
    bool CopyToBuffer(std::uint32_t type, UWORD index);
    // Whether a block copied as copiedType from copiedIndex may be pasted as targetType onto targetIndex.
    bool PasteValid(std::uint32_t copiedType, std::uint32_t targetType, UWORD copiedIndex, UWORD targetIndex) const;
    // Bytes of the paste or reset block of a type; 0 for a type without one.
    static std::size_t BlockSize(std::uint32_t type);
    // Build a block of BlockSize(type) bytes at out (the bytes after the 7-byte header); false when none
    // can be made. Channel blocks also bring the target's gang members along.
    bool PasteBlock(std::uint32_t targetType, UWORD targetIndex, UBYTE* out);
    bool ResetBlock(std::uint32_t type, UWORD index, UBYTE* out);
    // The type's block of a record: a channel record, or the sends of every channel to a mix (0 to 49).
    static bool SerialiseBlock(const sNVData& record, std::uint32_t type, UWORD index, UBYTE* out);

    std::uint32_t GetCopiedType() const { return mCopiedType; }
    UWORD GetCopiedIndex() const { return mCopiedIndex; }
    // The scene a scene copy took; what a scene paste writes into its slot.
    const cNVData& GetSceneBuffer() const { return SceneBuffer(); }

private:
    cNVData& Live() const { return *static_cast<cNVData*>(mNVData); }
    // The two records below, each made (empty) on first use.
    cNVData& SceneBuffer() const;
    sNVData& Scratch();
    bool CopyChannel(std::uint32_t type, UWORD index);
    bool CopyDCA(UWORD index);
    bool CopyMixSends(UWORD index);
    bool CopyScene(UWORD index);
    // Paste and reset of one channel through the scratch record, under a mask.
    bool FinishChannelBlock(UWORD channel, std::uint64_t mask, UBYTE* out);
    bool PasteMixSends(UWORD mixChannel, UBYTE* out);
    // The copy mask of a channel block pasted from the copied channel onto another, 0 when none.
    std::uint64_t ChannelPasteMask(std::uint32_t copiedType, std::uint32_t targetType, UWORD copiedIndex,
                                   UWORD targetIndex) const;
    // The send fields a copied send moves onto a channel's send to the target mix.
    std::uint64_t SendPasteMask(unsigned channel, UWORD targetMixChannel) const;

    // Null until first used: a scene copy or a channel paste is rare, and each record is large.
    mutable std::unique_ptr<cNVData> mSceneBuffer;
    UWORD mCopiedIndex = 0;
    std::uint32_t mCopiedType = CPR_TYPE_NULL;
    sNVChannel mCopiedChannel{};
    std::array<UBYTE, NVImage::kNumChannels> mCopiedDCA{};
    std::array<sNVMixSend, NVImage::kNumChannels> mCopiedSends{};
    std::array<UBYTE, NVImage::kNumChannels> mSendEligibility{};
    UBYTE mCopiedMixStereo = 0;
    std::unique_ptr<sNVData> mScratch;
};
