// Destination 9: which channel, DCA or MIDI strip each strip of the six surface layers shows.
#pragma once

#include "CMNetRecipient.h"

#include <cstddef>

class cNVData;

enum eLayerParam : UBYTE {
    PARAM_LAYER_EVENT_12 = 12,
    PARAM_LAYER_EVENT_15 = 15,
    PARAM_LAYER_STRIP_ASSIGN = 33, // byte 3 strip, 4 layer, 5 kind, 6 value
};

// What a strip shows.
enum eLayerStripKind : UBYTE {
    LAYER_STRIP_EMPTY = 0,
    LAYER_STRIP_CHANNEL = 1,
    LAYER_STRIP_DCA = 2,
    LAYER_STRIP_MIDI = 3,
};

class cLayerRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 55;
    static constexpr std::size_t kChannels = 256;
    static constexpr unsigned kStrips = 32;
    static constexpr unsigned kLayers = 6;
    static constexpr unsigned kDCAStrips = 8;

    // Bytes of parameter 33.
    static constexpr std::size_t kStripByte = 3;
    static constexpr std::size_t kLayerByte = 4;
    static constexpr std::size_t kKindByte = 5;
    static constexpr std::size_t kValueByte = 6;

    explicit cLayerRecipient(cNVData* record);
    ~cLayerRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cLayerRecipient"; }
    // Layers 0 to 5: every strip empty (their flag bytes and layers 6 and 7 untouched).
    void ResetToDefaults() override;
    // Parameter 33: channel = strip, mix = layer; data gets the strip's record.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

private:
    cNVData* Record() const;
    void AssignStrip(const cCMNetMessage& message);
};
