// Diagnostics recipient: informs every parameter message, stores nothing; record layout conversion.
#include "DiagnosticsRecipient.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

#include <cstring>
#include <utility>

namespace {

// A run of bytes copied as it is: packed offset, driver offset, length.
struct sRun {
    std::size_t mPacked;
    std::size_t mDriver;
    std::size_t mLength;
};

constexpr sRun kForwardRuns[] = {
    {0, 36, 4},    // four bytes
    {4, 40, 48},   // twelve 32-bit words
    {56, 96, 24},  // three 64-bit words
    {80, 120, 4},  // one 32-bit word
    {88, 128, 8},  // one 64-bit word
    {96, 136, 20}, // five 32-bit words
    {118, 158, 16},
};
// Flag bytes, stored as 0 or 1: packed offset, driver offset.
constexpr std::pair<std::size_t, std::size_t> kFlags[] = {{116, 156}, {117, 157}, {135, 175}, {136, 176}, {137, 177}};

// clang-format off
constexpr sRun kBackRuns[] = {
    {0, 36, 4},
    {56, 96, 40},  // the words at 96 to 135
    {96, 136, 12}, // the first three words at 136
    {116, 156, 18},
    {135, 175, 3},
};
// clang-format on

} // namespace

cDiagnosticsRecipient::cDiagnosticsRecipient(cNVDataBase* record) : cCMNetRecipient(record, kParams, kChannels) {}

cDiagnosticsRecipient::~cDiagnosticsRecipient() = default;

void cDiagnosticsRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    if (message.GetLength() > ParamMsg::kParam && message.At(ParamMsg::kParam) == PARAM_DIAGNOSTICS_RECORD) {
        Inform(message, source);
        return;
    }
    ApplyParamMessage(message, source);
}

bool cDiagnosticsRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    return true;
}

ULONG cDiagnosticsRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    return 0;
}

bool cDiagnosticsRecipient::CopyDiagnosticsRecord(const UBYTE* record, std::size_t length,
                                                  UBYTE (&out)[kDriverRecordSize])
{
    if (length < kRecordSize) {
        LOG_ERROR("cDiagnosticsRecipient::%s record too short:%d, expected %d", "CopyDiagnosticsRecord",
                  static_cast<int>(length), static_cast<int>(kRecordSize));
        return false;
    }
    for (const sRun& run : kForwardRuns)
        std::memcpy(out + run.mDriver, record + run.mPacked, run.mLength);
    for (const auto& [packed, driver] : kFlags)
        out[driver] = record[packed] != 0 ? 1 : 0;
    return true;
}

void cDiagnosticsRecipient::CopyDiagnosticsRecordBack(const UBYTE (&driverRecord)[kDriverRecordSize],
                                                      UBYTE (&out)[kRecordSize])
{
    for (const sRun& run : kBackRuns)
        std::memcpy(out + run.mPacked, driverRecord + run.mDriver, run.mLength);
}
