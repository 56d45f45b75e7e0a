// Abstract face of a console state record, as the protocol core and the recipients see it.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>

class cCMNetMessage;
struct sNVData;
struct sNVRecallFilter;

class cNVDataBase
{
public:
    static constexpr std::size_t kConfigByteCount = 10;
    static constexpr std::size_t kConfigWordCount = 8;

    // Size of the whole state record (sNVData).
    static constexpr std::size_t kNVRecordSize = 100136;

    virtual ~cNVDataBase() = default;

    // Whether the record holds an accepted image.
    virtual bool IsValid() const;
    // The whole record; null where there is none.
    virtual const sNVData* GetRecord() const;
    // Replaces the whole record with a copy of record.
    virtual void AssignRecord(const sNVData& record);

    // Whether a record's header version word names a data version this system reads.
    virtual bool IsVersionCompatible(const sNVData& record) const;
    // Brings this record up from the data version of source, skipping what filter protects (null: all).
    virtual void UpgradeFromVersion(const sNVData& source, const sNVRecallFilter* filter);
    // Recalls a scene record into this (live) record under the recall filters.
    virtual void MergeScene(const cNVDataBase* scene);
    // Image-level messages (the whole-state sync reply, library and paste blocks).
    virtual void EntrypointMessage(cCMNetMessage& message);
    // CRC-32 of a state image from its layout's CRC start up to the stored checksum.
    virtual std::uint32_t CalcImageCRC(const UBYTE* image) const;
    // The mixer configuration: the first `length` of the ten configuration bytes (at most ten),
    // and configuration word `index` (0 to 7; 0 beyond).
    virtual void CopyConfigBytes(UBYTE* out, std::size_t length) const = 0;
    virtual uint32_t GetConfigWord(std::size_t index) const = 0;

    // CRC-32 of a 0x20000-byte image from start up to the checksum word at 0x1FFFC.
    static std::uint32_t CalcSceneCRC(const UBYTE* buffer, int start);
    // CRC-32 of [start, end); 0 when the range is empty.
    static std::uint32_t CalcCRC(const UBYTE* buffer, int start, int end);

    static constexpr int kSceneImageSize = 0x20000;
    static constexpr int kSceneCRCOffset = 0x1FFFC;
};

// One CRC-32 step: the CRC of a prefix (finished form, 0 for the empty prefix) extended by one byte.
std::uint32_t CRC32Update(std::uint32_t crc, UBYTE byte);
