// Destination 26: the USB drive's status, packed file lists, transport reports and channel routing names.
#pragma once

#include "CMNetRecipient.h"
#include "KXDriveFormat.h"
#include "KXDriveTypes.h"

#include <cstdint>
#include <string>

class cKXDriveHost : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 41;
    static constexpr std::size_t kChannels = 256;

    explicit cKXDriveHost(cNVDataBase* record);
    ~cKXDriveHost() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cKXDriveHost"; }
    // Nothing here belongs to a show: a reset keeps the drive state as the console last reported it.
    void ResetToDefaults() override {}
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // The user text of a drive error code.
    static std::string ErrorStringFromCode(int code);

    // Copies from the start of a record (message byte 7); the caller has checked the message holds it.
    // The two flag bytes become 0 or 1; the Raw forms keep them as they are.
    static void CopyTransportTimeRecord(const UBYTE* source, sUsbTransportTimeRecord& record);
    static void CopyTransportTimeRecordRaw(const UBYTE* source, sUsbTransportTimeRecord& record);
    static void CopyParam28Record(const UBYTE* source, sUsbAudioStatistics& record);
    static void CopyParam28RecordRaw(const UBYTE* source, sUsbAudioStatistics& record);
    // Playback mode, play state and record state, widened.
    static void CopyParam38Record(const UBYTE* source, std::uint32_t (&words)[KXDriveFormat::ModeAndState::kNumWords]);
    // The same from a whole message; false, and nothing copied, when the message is too short for the record.
    static bool CopyTransportTimeRecord(const cCMNetMessage& message, sUsbTransportTimeRecord& record);
    static bool CopyParam28Record(const cCMNetMessage& message, sUsbAudioStatistics& record);
    static bool CopyParam38Record(const cCMNetMessage& message,
                                  std::uint32_t (&words)[KXDriveFormat::ModeAndState::kNumWords]);

    // Read under the global data lock, or on the dispatching thread.
    UWORD GetDriveStatus() const { return mDriveStatus; }
    std::uint32_t GetDriveInfo(std::size_t word) const { return mDriveInfo[word]; }
    bool IsUSBKeyPresent() const { return mUSBKeyPresent; }
    // index below KXDriveFormat::kNumRoutingNames.
    const char* GetInputRoutingName(std::size_t index) const { return mInputRoutingNames[index]; }
    const char* GetOutputRoutingName(std::size_t index) const { return mOutputRoutingNames[index]; }

private:
    using tRoutingNames = char[KXDriveFormat::kNumRoutingNames][KXDriveFormat::kMaxRoutingNameLength + 1];

    bool HandleStatus(const cCMNetMessage& message, bool withDriveInfo);
    bool HandleDriveInfo(const cCMNetMessage& message);
    bool HandlePackedNames(const cCMNetMessage& message, UBYTE param);
    bool HandleRoutingNames(const cCMNetMessage& message, tRoutingNames& names, const char* paramName);
    void ReadDriveInfo(const UBYTE* data);
    void ApplyKeyRule(UBYTE status0);

    UWORD mDriveStatus = 0;
    std::uint32_t mDriveInfo[KXDriveFormat::kNumDriveInfoWords] = {};
    bool mUSBKeyPresent = false;
    tRoutingNames mInputRoutingNames = {};
    tRoutingNames mOutputRoutingNames = {};
};
