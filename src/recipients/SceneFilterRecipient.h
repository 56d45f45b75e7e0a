// Destination 3: each channel's scene-safe flag, the items of the live scene filter, and the
// replacement of a stored scene's own recall filter from an item mask.
#pragma once

#include "CMNetRecipient.h"
#include "SceneFilterItems.h"

#include <array>
#include <cstddef>

class cNVData;

enum eSceneFilterParam : UBYTE {
    PARAM_SCENEFILTER_CHANNEL_SAFE = 12, // byte 3 the channel, bit 0 of byte 5 the flag
    PARAM_SCENEFILTER_GLOBAL_ITEM = 13,  // byte 5 the item, byte 6 non-zero to set
    PARAM_SCENEFILTER_UPDATE = 14,       // long: bytes 3-4 the scene, 7-22 the four-word item mask
};

class cSceneFilterRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kChannels = 300;
    static constexpr std::size_t kUpdateMaskOffset = 7;
    static constexpr std::size_t kUpdateLength = kUpdateMaskOffset + sizeof(sFilterItemMask);

    explicit cSceneFilterRecipient(cNVData* record);
    ~cSceneFilterRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cSceneFilterRecipient"; }
    // 12: the channel's scene-safe flag; 13: item (low byte) set or cleared (high byte non-zero: set);
    // 14 only travels as a message.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    // 12: the scene-safe flag; 13: whether item `channel` is set (0 above 87); 14: the recall filter of
    // stored scene `channel` through data, answering 0, or -1 (data untouched) when there is no such
    // valid scene.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // 12 on the channel, 13 on the item, 14 on the scene number.
    void Inform(cCMNetMessage& message, cCMNetObject* source) override;

    // Rewrites the own filter of a valid stored scene from the message's item mask; a message shorter
    // than kUpdateLength changes nothing.
    void SceneFilterUpdate(UWORD scene, const cCMNetMessage& message);

    const sFilterItemMask& GetFilterItemMask(unsigned item) const { return mFilterItemMasks[item]; }

private:
    cNVData* Record() const;
    cNVData* StoredScene(UWORD number) const;

    std::array<sFilterItemMask, kNumFilterItems> mFilterItemMasks;
};
