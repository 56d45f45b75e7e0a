// The application's protocol system: destination 0, the recipient table, and the message types
// and destination-0 parameters that the core leaves to the application.
#pragma once

#include "CMNet2SystemBase.h"

#include <cstddef>

class cBoxInfo;
class cNVData;
class cSocketMapperObject;

// Destination-0 inform lists chosen by message type.
enum eRegistryInformParam : UBYTE {
    REGISTRY_INFORM_DEFAULT = 0,
    REGISTRY_INFORM_SYNC_REPLY = 3,
    REGISTRY_INFORM_DISCOVERY_REPLY = 14,
    REGISTRY_INFORM_ADMISSION_REPLY = 15,
    REGISTRY_INFORM_SOCKET_MAPS = 16,
    REGISTRY_INFORM_MIDI_STRIPS = 18,
    REGISTRY_INFORM_METER_A = 20,
    REGISTRY_INFORM_METER_B = 21,
    REGISTRY_INFORM_LAMPS = 25,
    REGISTRY_INFORM_USERS = 27,
    REGISTRY_INFORM_TIME_REQUEST = 28,
    REGISTRY_INFORM_OTA = 29,
};

class cCMNet2System : public cCMNet2SystemBase
{
public:
    // Takes ownership of the model record (kept as the reference record) and the box information;
    // the live record starts as a copy of the model record.
    cCMNet2System(cNVData* modelRecord, cBoxInfo* boxInfo);
    ~cCMNet2System() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cRegistryRecipient/cCMNet2System"; }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void Inform(cCMNetMessage& message, cCMNetObject* source) override;
    bool SendUnhandledLocalMessage(cCMNetMessage& message, cCMNetObject* source) override;

    cNVData* GetNVData() const;
    cSocketMapperObject* GetSocketMapperObject() const;

    // Destination-0 read: the program type of the FX rack entry named by the channel.
    static constexpr UBYTE kParamFXProgType = 26;

    // Library recall bounds.
    static constexpr UBYTE kMaxLibraryChannel = 121;
    static constexpr UBYTE kMaxLibraryType = 10;

private:
    void HandleSocketMaps(cCMNetMessage& message, cCMNetObject* source);
    void HandleLibraryRecall(cCMNetMessage& message);
    // The permission words of a library into user `user` of the users recipient; false when refused.
    bool ApplyPermissionLibrary(const UBYTE* image, std::size_t length, UBYTE user);
};
