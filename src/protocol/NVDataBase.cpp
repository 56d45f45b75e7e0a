// State record base: the default virtual operations and the CRC-32 of state and library images.
#include "NVDataBase.h"

#include "ConsoleLog.h"

#include <zlib.h>

// Supplies the defaults of a state record and the CRC-32 helpers for its images. IsValid and
// GetRecord quietly answer that there is no record, while the other defaults log an error and
// change nothing. CalcSceneCRC fixes the end of the range and leaves the sum to CalcCRC.
bool cNVDataBase::IsValid() const
{
    return false;
}

const sNVData* cNVDataBase::GetRecord() const
{
    return nullptr;
}

void cNVDataBase::AssignRecord(const sNVData&)
{
    LOG_ERROR("%s Override me!", "cNVDataBase::AssignRecord");
}

bool cNVDataBase::IsVersionCompatible(const sNVData&) const
{
    LOG_ERROR("%s Override me!", "cNVDataBase::IsVersionCompatible");
    return false;
}

void cNVDataBase::UpgradeFromVersion(const sNVData&, const sNVRecallFilter*)
{
    LOG_ERROR("%s Override me!", "cNVDataBase::UpgradeFromVersion");
}

void cNVDataBase::MergeScene(const cNVDataBase*)
{
    LOG_ERROR("%s Override me!", "cNVDataBase::MergeScene");
}

void cNVDataBase::EntrypointMessage(cCMNetMessage&)
{
    LOG_ERROR("%s Override me!", "cNVDataBase::EntrypointMessage");
}

std::uint32_t cNVDataBase::CalcImageCRC(const UBYTE*) const
{
    LOG_ERROR("%s Override me!", "cNVDataBase::CalcImageCRC");
    return 0;
}

std::uint32_t cNVDataBase::CalcSceneCRC(const UBYTE* buffer, int start)
{
    // A null buffer gives 0xFFFFFFFF here, but 0 in CalcCRC.
    if (buffer == nullptr) {
        LOG_ERROR("CalcSceneCRC: pBuf is nullptr");
        return 0xFFFFFFFFu;
    }
    if (start >= kSceneCRCOffset)
        return 0;
    // The stored checksum is left out of its own sum: a start of 0x1FFF8 covers the four bytes up
    // to 0x1FFFB. A negative start gets this far and is refused by CalcCRC.
    return CalcCRC(buffer, start, kSceneCRCOffset);
}

std::uint32_t cNVDataBase::CalcCRC(const UBYTE* buffer, int start, int end)
{
    // Tested first, so an empty range gives 0 without an error even for a null buffer.
    if (start >= end)
        return 0;
    if (buffer == nullptr || start < 0) {
        LOG_ERROR("cNVDataBase::%s refused: buffer:%p start:%d", "CalcCRC", static_cast<const void*>(buffer), start);
        return 0;
    }
    // zlib keeps the running value in its finished form, exactly as CRC32Update does.
    return static_cast<std::uint32_t>(crc32(0L, buffer + start, static_cast<uInt>(end - start)));
}

std::uint32_t CRC32Update(std::uint32_t crc, UBYTE byte)
{
    return static_cast<std::uint32_t>(crc32(crc, &byte, 1));
}
