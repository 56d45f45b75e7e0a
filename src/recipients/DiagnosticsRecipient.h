// Destination 39: passes the console's diagnostics record to its subscribers without storing it, and
// converts that record to and from the layout the diagnostics driver keeps.
#pragma once

#include "CMNetRecipient.h"

#include <cstddef>

enum eDiagnosticsParam : UBYTE {
    PARAM_DIAGNOSTICS_RECORD = 12, // the record follows byte 7 of the message
};

class cDiagnosticsRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kChannels = 256;
    static constexpr std::size_t kRecordOffset = 7; // in the message
    static constexpr std::size_t kRecordSize = 138; // the console's packed record, at least
    static constexpr std::size_t kDriverRecordSize = 178;

    explicit cDiagnosticsRecipient(cNVDataBase* record);
    ~cDiagnosticsRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cDiagnosticsRecipient"; }
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // The packed record (length bytes) into the driver's record, flags as 0 or 1; a record shorter
    // than kRecordSize is refused (logged) and out is left as it was.
    static bool CopyDiagnosticsRecord(const UBYTE* record, std::size_t length, UBYTE (&out)[kDriverRecordSize]);
    // The fields the console takes back, to their packed positions, as they are.
    static void CopyDiagnosticsRecordBack(const UBYTE (&driverRecord)[kDriverRecordSize], UBYTE (&out)[kRecordSize]);
};
