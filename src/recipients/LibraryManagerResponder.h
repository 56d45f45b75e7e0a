// Destination 4 offline: the console's library store played locally: factory and user libraries
// recalled onto channels and FX units, a channel stored as a user library, and updates, renames and
// deletes of user libraries, each reported as the console reports it.
#pragma once

#include "DestinationResponder.h"
#include "NVLibrary.h"

#include <cstddef>
#include <string>

class cLibrary;
class cLibraryManagerRecipient;

class cLibraryManagerResponder : public cDestinationResponder
{
public:
    // Library-manager params that only the responder reads.
    static constexpr UBYTE kParamRecallFactoryProcessing = 12;
    static constexpr UBYTE kParamRecallUser = 13;
    static constexpr UBYTE kParamRecallFactoryFX = 15;
    static constexpr UBYTE kParamRecallUserFX = 16;
    static constexpr UBYTE kParamRecallFactoryProcessing2 = 18;
    static constexpr UBYTE kParamRecallUser2 = 19;
    static constexpr UBYTE kParamRecallFactoryProcessing3 = 21;
    static constexpr UBYTE kParamRecallUser3 = 22;

    using tLibraryLookup = cLibrary* (cLibraryManagerRecipient::*)(std::size_t);

    cLibraryManagerResponder();

    void EntrypointMessage(cCMNetMessage& message) override;

    // Builds a library of type from live channel (an FX unit for an FX library) under name; false for a
    // null library, an absent channel, an FX unit above 11, an unknown type or a name over 18 characters.
    static bool StoreLibraryFromChannel(cLibrary* library, std::uint32_t type, UBYTE channel, const std::string& name);
    // Renames a valid library (at most 18 characters).
    static bool StoreLibraryName(cLibrary* library, const std::string& name);
    // Applies a library to a channel or FX unit as the console does: through destination 0, then the
    // channel's gang follows under the same mask.
    void RecallLibrary(const sLibrary& library, UBYTE channel);
    // A factory processing preset as it lands on one channel: the blocks it voices over the channel's defaults.
    sLibrary FactoryPresetForChannel(const sLibrary& preset, UBYTE channel) const;
    // The recall shared by the recall params: the library the lookup gives for bytes 5-6 onto byte 3. An
    // invalid library is logged and not recalled.
    void HandleRecallMessage(const cCMNetMessage& message, tLibraryLookup lookup);

private:
    cLibraryManagerRecipient* Libraries() const;
    void Rename(const cCMNetMessage& request);
    void Store(const cCMNetMessage& request);
    void Update(const cCMNetMessage& request);
    void Delete(const cCMNetMessage& request);
    // The 863-byte library reply (param 31); the image of library when result is true.
    void SendLibraryReply(UBYTE channel, bool result, UWORD slot, const sLibrary* library);
    // The 863-byte message with the 7-byte head and the library image after it.
    void FillLibraryMessage(UBYTE source, UBYTE target, UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value,
                            const sLibrary* library);
};
