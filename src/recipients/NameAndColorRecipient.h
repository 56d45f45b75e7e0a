// Destination 24: the names of channels, DCAs, mute groups and MIDI strips and the colours of channels
// and DCAs. A name written here keeps at most 6 characters.
#pragma once

#include "CMNetRecipient.h"
#include "NVImageLayout.h"

#include <cstddef>

class cNVData;
struct sNVColour;

enum eNameColourParam : UBYTE {
    PARAM_NAMECOLOUR_NAME = 7,
    PARAM_NAMECOLOUR_NAME_REQUEST = 12,
    PARAM_NAMECOLOUR_COLOUR = 13,
};

// What byte 3 of a name or colour message names; byte 4 is the index.
enum eNameKind : UBYTE {
    NAME_KIND_CHANNEL = 0,
    NAME_KIND_DCA = 1,
    NAME_KIND_MUTE_GROUP = 2,
    NAME_KIND_MIDI_STRIP = 3,
};

class cNameAndColorRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 14;
    static constexpr std::size_t kChannels = 256;
    static constexpr std::size_t kMaxNameChars = 6;
    static constexpr std::size_t kNameLength = NVImage::kNameLength;
    static constexpr std::size_t kColourBytes = 5; // 32-bit value and flag byte
    static constexpr unsigned kNamedDCAs = 8;
    static constexpr unsigned kNamedMuteGroups = 8;

    // Payload of a name or colour message.
    static constexpr std::size_t kDataOffset = 7;

    explicit cNameAndColorRecipient(cNVData* record);
    ~cNameAndColorRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cNameAndColorRecipient"; }
    // Channel 0..121: the colour of every present channel is cleared.
    void ResetToDefaults() override;
    // channel = the index, mix = the kind; data: a name (read up to 6 characters or a zero) or a colour.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Tells the subscribers of (parameter, index).
    void Inform(cCMNetMessage& message, cCMNetObject* source) override;

    // The 13 name bytes of (kind, index), or null (an unknown kind is logged).
    UBYTE* GetNamePointer(UBYTE kind, UWORD index) const;
    // The colour of a channel or DCA, or null (a kind without colours is logged).
    sNVColour* GetColorPointer(UBYTE kind, UWORD index) const;

private:
    cNVData* Record() const;
    // dataLength bounds what is read of data; data may be null.
    bool SetValue(UWORD index, UBYTE kind, UBYTE param, const UBYTE* data, std::size_t dataLength);
    void SetName(UWORD index, UBYTE kind, const UBYTE* data, std::size_t dataLength);
    void SetColour(UWORD index, UBYTE kind, const UBYTE* data, std::size_t dataLength);
};
